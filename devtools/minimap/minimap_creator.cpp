/*
 * Draws a map as a small image by giving each tile a piece and copying that piece's cell from an
 * atlas. One grid, keyed by tile coordinates, goes through fixed steps: fill with default tiles,
 * empty the obstacles, pick edge pieces from emptied neighbours, mark spawn points and
 * teleporters, render. The marks must follow the edge step, which replaces every piece that is not
 * empty and would erase them. Cells off the map may enter the grid and are dropped when rendering.
 */
#include "devtools/minimap/minimap_creator.h"

#include <algorithm>
#include <optional>

#include "gameconfig/editor_points.h"
#include "resources/art/minimap_art.h"

namespace trelk::devtools {

namespace {

using common::LongPosition;
using gameconfig::EditorPoint;
using Piece = MinimapCreator::TilePiece;

constexpr int64_t kTile = 1000;

// A size in whole tiles; a point without one covers a single tile.
LongPosition TilesOf(const LongPosition* bounds) {
  if (bounds == nullptr) return {1, 1};
  // Part tiles are dropped: 2500 gives 2 tiles, and a side under 1000 gives 0.
  return {bounds->x / kTile, bounds->y / kTile};
}

}  // namespace

platform::render::Texture MinimapCreator::CreateMinimapTexture(const gameconfig::MapTemplate& map) {
  const TilePieces pieces = GetTilePieces();
  Grid grid = CreateDefaultGridFromMap(map);
  EmptyTilesFromObstaclesInGrid(grid, map);
  Grid edged = GetEdgifiedGrid(grid);
  AddArtifactsToGrid(edged, map);
  return GetGridAsTexture(edged, pieces, map);
}

MinimapCreator::TilePieces MinimapCreator::GetTilePieces() {
  // Atlas rows count up from the bottom. Default and Middle share a cell, so a grid that skipped
  // the edge step would still be drawn.
  return {
      {Piece::Default, {1, 1}},         {Piece::OuterTop, {1, 2}},
      {Piece::OuterRight, {2, 1}},      {Piece::OuterBottom, {1, 0}},
      {Piece::OuterLeft, {0, 1}},       {Piece::OuterTopRight, {2, 2}},
      {Piece::OuterTopLeft, {0, 2}},    {Piece::OuterBottomRight, {2, 0}},
      {Piece::OuterBottomLeft, {0, 0}}, {Piece::InnerTop, {1, 5}},
      {Piece::InnerRight, {2, 4}},      {Piece::InnerBottom, {1, 3}},
      {Piece::InnerLeft, {0, 4}},       {Piece::InnerTopRight, {2, 5}},
      {Piece::InnerTopLeft, {0, 5}},    {Piece::InnerBottomRight, {2, 3}},
      {Piece::InnerBottomLeft, {0, 3}}, {Piece::Middle, {1, 1}},
      {Piece::Single, {0, 6}},          {Piece::Empty, {1, 4}},
      {Piece::SpawnPoint, {2, 6}},      {Piece::Teleporter, {0, 7}},
  };
}

LongPosition MinimapCreator::CellOf(const LongPosition& position,
                                    const gameconfig::MapTemplate& map) {
  // Positions are relative to the map's centre, and adding half the size moves the origin to the
  // bottom left corner. On a 10000 by 10000 map, (-5000, 0) becomes (0, 5000), which is cell (0,
  // 5).
  return (position + LongPosition(map.width / 2, map.height / 2)) / kTile;
}

MinimapCreator::Grid MinimapCreator::CreateDefaultGridFromMap(const gameconfig::MapTemplate& map) {
  Grid grid;
  const int64_t columns = map.width / kTile, rows = map.height / kTile;
  for (int64_t y = 0; y < rows; ++y) {
    for (int64_t x = 0; x < columns; ++x) grid[{x, y}] = Piece::Default;
  }
  return grid;
}

void MinimapCreator::EmptyTilesFromObstaclesInGrid(Grid& grid, const gameconfig::MapTemplate& map) {
  for (const EditorPoint& obstacle : map.GetObstacles()) {
    if (!obstacle.position) continue;
    const LongPosition cell = CellOf(*obstacle.position, map);
    const auto* data = obstacle.data.As<gameconfig::ObstacleEditorPointData>();
    const LongPosition size = TilesOf(data != nullptr ? data->bounds.get() : nullptr);
    for (int64_t i = 0; i < size.x; ++i) {
      // The obstacle's cell is its lower left tile, and the size extends right and up. Cells past
      // the map's edge are added to the grid too: two tiles wide at column 9 of 10 also writes
      // column 10.
      for (int64_t j = 0; j < size.y; ++j) grid[{cell.x + i, cell.y + j}] = Piece::Empty;
    }
  }
}

MinimapCreator::Grid MinimapCreator::GetEdgifiedGrid(const Grid& grid) {
  Grid out;
  // A cell missing from the grid is not open, so the border of the map alone makes no edge; only
  // emptied tiles do.
  auto open = [&](int64_t x, int64_t y) {
    const auto it = grid.find(LongPosition(x, y));
    return it != grid.end() && it->second == Piece::Empty;
  };
  for (const auto& [cell, piece] : grid) {
    if (piece == Piece::Empty) {
      out.emplace(cell, Piece::Empty);
      continue;
    }
    const int64_t x = cell.x, y = cell.y;
    const bool up = open(x, y + 1), right = open(x + 1, y), down = open(x, y - 1),
               left = open(x - 1, y);
    const bool upRight = open(x + 1, y + 1), upLeft = open(x - 1, y + 1);
    const bool downRight = open(x + 1, y - 1), downLeft = open(x - 1, y - 1);
    Piece result = Piece::Middle;
    // The first match wins, so the order matters. Corners come first and need both sides and the
    // diagonal between them, then single sides, then lone diagonals. With up and left open but
    // upLeft filled, the tile becomes OuterTop; with left and right open, OuterRight. A lone
    // diagonal takes the inner piece named after the opposite corner, so upRight gives
    // InnerBottomLeft.
    if (up && left && upLeft)
      result = Piece::OuterTopLeft;
    else if (down && left && downLeft)
      result = Piece::OuterBottomLeft;
    else if (right && down && downRight)
      result = Piece::OuterBottomRight;
    else if (up && right && upRight)
      result = Piece::OuterTopRight;
    else if (up)
      result = Piece::OuterTop;
    else if (right)
      result = Piece::OuterRight;
    else if (down)
      result = Piece::OuterBottom;
    else if (left)
      result = Piece::OuterLeft;
    else if (upRight)
      result = Piece::InnerBottomLeft;
    else if (upLeft)
      result = Piece::InnerBottomRight;
    else if (downRight)
      result = Piece::InnerTopLeft;
    else if (downLeft)
      result = Piece::InnerTopRight;
    out.emplace(cell, result);
  }
  return out;
}

LongPosition MinimapCreator::GetAdjustedLongPosition(const LongPosition& position, int64_t x,
                                                     int64_t y) {
  LongPosition cell(x, y);
  // A positive coordinate exactly on a tile boundary belongs to the tile before it; zero and
  // negative ones stay. On a 10000 by 10000 map, (2000, -1000) is in cell (7, 4) and moves to (6,
  // 4).
  if (position.y > 0 && position.y % kTile == 0) cell.y -= 1;
  if (position.x > 0 && position.x % kTile == 0) cell.x -= 1;
  return cell;
}

void MinimapCreator::AddArtifactsToGrid(Grid& grid, const gameconfig::MapTemplate& map) {
  for (const EditorPoint& spawn : map.GetPlayerSpawnPoints()) {
    if (!spawn.position) continue;
    const LongPosition cell = CellOf(*spawn.position, map);
    grid[GetAdjustedLongPosition(*spawn.position, cell.x, cell.y)] = Piece::SpawnPoint;
  }
  // Written after the spawn points, so a teleporter wins where both fall on one cell.
  for (const EditorPoint& teleport : map.GetTeleports()) {
    if (!teleport.position) continue;
    const LongPosition& at = *teleport.position;
    const LongPosition size = TilesOf(teleport.GetBounds());
    const LongPosition entry = CellOf(at, map);
    const auto* data = teleport.data.As<gameconfig::TeleportEditorPointData>();
    const LongPosition* exitPosition = data != nullptr ? data->exitPosition.get() : nullptr;
    const std::optional<LongPosition> exit =
        exitPosition ? std::optional<LongPosition>(CellOf(*exitPosition, map)) : std::nullopt;
    // The bottom row and the left column of each end; both corrected by the
    // entry's position.
    auto mark = [&](int64_t x, int64_t y) {
      grid[GetAdjustedLongPosition(at, x, y)] = Piece::Teleporter;
    };
    // The exit is drawn with the entry's size. Before correction, a 3 by 2 entry at (4, 5) marks
    // (4, 5), (5, 5) and (6, 5), then (4, 5) again and (4, 6).
    for (int64_t i = 0; i < size.x; ++i) {
      mark(entry.x + i, entry.y);
      if (exit) mark(exit->x + i, exit->y);
    }
    for (int64_t i = 0; i < size.y; ++i) {
      mark(entry.x, entry.y + i);
      if (exit) mark(exit->x, exit->y + i);
    }
  }
}

platform::render::Texture MinimapCreator::GetGridAsTexture(const Grid& grid,
                                                           const TilePieces& pieces,
                                                           const gameconfig::MapTemplate& map) {
  return GetGridAsTexture(grid, pieces, map, art::MinimapAtlas());
}

platform::render::Texture MinimapCreator::GetGridAsTexture(const Grid& grid,
                                                           const TilePieces& pieces,
                                                           const gameconfig::MapTemplate& map,
                                                           const platform::render::Texture& atlas) {
  const int64_t columns = std::max<int64_t>(0, map.width / kTile);
  const int64_t rows = std::max<int64_t>(0, map.height / kTile);
  // The most cells that fit along one texture side. Capping at side + 1 keeps the conversion to
  // int in range for a huge map, yet stays above the limit so that the constructor still refuses
  // it.
  const int64_t side = platform::render::Texture::kMaxSide / kCellPixels;
  // Throws for a map too large for one texture.
  platform::render::Texture out(static_cast<int>(std::min(columns, side + 1) * kCellPixels),
                                static_cast<int>(std::min(rows, side + 1) * kCellPixels));
  const int width = out.Width(), height = out.Height();
  for (const auto& [cell, piece] : grid) {
    // Without this, obstacles and marks that reach past the map would be written outside the
    // texture.
    if (cell.x < 0 || cell.y < 0 || cell.x >= columns || cell.y >= rows) continue;
    const auto found = pieces.find(piece);
    if (found == pieces.end()) continue;
    const AtlasCell source = found->second;
    const int sx = source.column * kCellPixels, sy = source.row * kCellPixels;
    // A piece whose cell is not fully inside the atlas is left undrawn instead of being read from
    // beyond its pixels.
    if (sx < 0 || sy < 0 || sx + kCellPixels > atlas.Width() || sy + kCellPixels > atlas.Height())
      continue;
    const int dx = static_cast<int>(cell.x) * kCellPixels,
              dy = static_cast<int>(cell.y) * kCellPixels;
    // Rows count up from the bottom in both; the textures store them top down.
    for (int k = 0; k < kCellPixels; ++k) {
      // Row 0 from the bottom is the last stored row: in an atlas 64 pixels high, sy + k = 0 reads
      // stored row 63.
      const uint32_t* from =
          atlas.Data() + static_cast<size_t>(atlas.Height() - 1 - (sy + k)) * atlas.Width() + sx;
      uint32_t* to = out.Data() + static_cast<size_t>(height - 1 - (dy + k)) * width + dx;
      std::copy(from, from + kCellPixels, to);
    }
  }
  out.Touch();
  return out;
}

}  // namespace trelk::devtools
