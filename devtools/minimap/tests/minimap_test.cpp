/*
 * These tests build small maps in memory and check MinimapCreator at two levels: the grid of
 * pieces after its single steps, and the pixels of the finished texture. The helpers put editor
 * points into a MapTemplate, and BlockIs compares one 8 x 8 block of a texture with the atlas cell
 * of the expected piece. Positions are relative to the map centre at 1000 units a tile, so a cell
 * is (position + half the map size) / 1000 on each axis. Tests that look at the grid call the
 * steps in order: default grid, obstacles, then edges or artifacts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/minimap/minimap_creator.h"
#include "gameconfig/editor_points.h"
#include "resources/art/minimap_art.h"

namespace trelk::devtools {
namespace {

using common::LongPosition;
using gameconfig::EditorPoint;
using gameconfig::EditorPointType;
using gameconfig::MapTemplate;
using Piece = MinimapCreator::TilePiece;

// Points are filed under the name of their type. The first point of a type creates its list, and
// later ones join it, as the two spawn points of one test do.
void AddPoint(MapTemplate& map, EditorPointType type, LongPosition at,
              protobuf::Poly<gameconfig::EditorPointData> data) {
  const std::string key(gameconfig::EditorPointTypeName(type));
  // Adding a list only when none is found keeps the points already filed under this type, and
  // makes sure the second Find below has a list to return.
  if (map.elements.Find(key) == nullptr) {
    gameconfig::EditorPointList list;
    list.pointType = key;
    map.elements.Add(key, list);
  }
  EditorPoint p;
  p.position = at;
  p.pointType = type;
  p.data = std::move(data);
  map.elements.Find(key)->editorPoints.push_back(std::move(p));
}

// Sizes are in position units, not tiles: Map(4000, 2000) is 4 x 2 tiles and gives a 32 x 16 pixel
// texture. The map starts without any points added.
MapTemplate Map(int64_t width, int64_t height) {
  MapTemplate map;
  map.width = width;
  map.height = height;
  return map;
}

// Both arguments use position units: bounds {2000, 1000} cover two tiles across and one up,
// counted from the cell of the position.
void AddObstacle(MapTemplate& map, LongPosition at, LongPosition bounds) {
  gameconfig::ObstacleEditorPointData d;
  d.bounds = bounds;
  AddPoint(map, EditorPointType::Obstacle, at, d);
}

// The texture's block of a cell equals the atlas cell of the piece.
::testing::AssertionResult BlockIs(const platform::render::Texture& texture, int64_t x, int64_t y,
                                   Piece piece) {
  const auto cell = MinimapCreator::GetTilePieces().at(piece);
  const auto& atlas = art::MinimapAtlas();
  for (int k = 0; k < 8; ++k) {
    for (int i = 0; i < 8; ++i) {
      // Cells and k count rows from the bottom while the y given to At runs the other way, so both
      // reads mirror it. In the 64-pixel-high atlas, row 0 with k = 0 reads y = 63.
      const uint32_t want = atlas.At(cell.column * 8 + i, atlas.Height() - 1 - (cell.row * 8 + k));
      const uint32_t got = texture.At(static_cast<int>(x) * 8 + i,
                                      texture.Height() - 1 - (static_cast<int>(y) * 8 + k));
      if (want != got) {
        // The first differing pixel ends the comparison, so a failure names one pixel and not up
        // to 64.
        return ::testing::AssertionFailure()
               << "cell (" << x << ", " << y << ") pixel (" << i << ", " << k
               << " from the bottom) is not piece " << static_cast<int>(piece);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(MinimapAtlas, PiecesThatLookDifferentHaveDifferentCells) {
  const auto& atlas = art::MinimapAtlas();
  // The sizes are asserted, not just expected, because the block reader below relies on a height
  // of 64 for its fixed 63.
  ASSERT_EQ(atlas.Width(), 24);
  ASSERT_EQ(atlas.Height(), 64);
  // Every piece the builder puts down must be told apart on the minimap.
  const Piece shown[] = {
      Piece::OuterTop,      Piece::OuterRight,   Piece::OuterBottom,      Piece::OuterLeft,
      Piece::OuterTopRight, Piece::OuterTopLeft, Piece::OuterBottomRight, Piece::OuterBottomLeft,
      Piece::InnerTopRight, Piece::InnerTopLeft, Piece::InnerBottomRight, Piece::InnerBottomLeft,
      Piece::Middle,        Piece::Empty,        Piece::SpawnPoint,       Piece::Teleporter};
  // Collects the 64 pixels of a piece's cell, bottom row first, so that two pieces can be compared
  // by looks instead of by cell number.
  auto block = [&](Piece p) {
    const auto c = MinimapCreator::GetTilePieces().at(p);
    std::vector<uint32_t> px;
    for (int k = 0; k < 8; ++k) {
      for (int i = 0; i < 8; ++i) px.push_back(atlas.At(c.column * 8 + i, 63 - (c.row * 8 + k)));
    }
    return px;
  };
  // Starting b after a compares each pair once and no piece with itself: 16 pieces give 120 pairs.
  for (size_t a = 0; a < std::size(shown); ++a) {
    for (size_t b = a + 1; b < std::size(shown); ++b) {
      EXPECT_NE(block(shown[a]), block(shown[b]))
          << static_cast<int>(shown[a]) << " vs " << static_cast<int>(shown[b]);
    }
  }
}

TEST(MinimapCreator, OneTileObstacleInTheMiddleOfThreeByThree) {
  MapTemplate map = Map(3000, 3000);
  // (0 + 1500) / 1000 = 1: the centre tile.
  AddObstacle(map, {0, 0}, {1000, 1000});
  // The grid is built here by hand as well, so a failure shows whether the wrong piece was chosen
  // or the right piece was drawn wrongly. With only an obstacle on the map, the artifact step is
  // left out.
  const MinimapCreator::Grid grid = [&] {
    MinimapCreator::Grid g = MinimapCreator::CreateDefaultGridFromMap(map);
    MinimapCreator::EmptyTilesFromObstaclesInGrid(g, map);
    return MinimapCreator::GetEdgifiedGrid(g);
  }();
  const platform::render::Texture texture = MinimapCreator::CreateMinimapTexture(map);
  EXPECT_EQ(texture.Width(), 24);
  EXPECT_EQ(texture.Height(), 24);
  // An Outer piece names the side where the empty tile lies: (1, 2) has it below, hence
  // OuterBottom. An Inner piece names the corner opposite the empty diagonal: (2, 2) has it
  // down-left, hence InnerTopRight.
  const struct {
    int64_t x, y;
    Piece piece;
  } cases[] = {
      {1, 1, Piece::Empty},        {1, 2, Piece::OuterBottom},      {2, 1, Piece::OuterLeft},
      {1, 0, Piece::OuterTop},     {0, 1, Piece::OuterRight},       {2, 2, Piece::InnerTopRight},
      {0, 2, Piece::InnerTopLeft}, {2, 0, Piece::InnerBottomRight}, {0, 0, Piece::InnerBottomLeft},
  };
  // Equal sizes prove that the table covers the whole grid and that no extra cell was added.
  ASSERT_EQ(grid.size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE("cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    EXPECT_EQ(grid.at(LongPosition(c.x, c.y)), c.piece);
    EXPECT_TRUE(BlockIs(texture, c.x, c.y, c.piece));
  }
}

// In a 4 x 2 map every tile touches the border, so this shows that a neighbour missing from the
// grid does not count as empty.
TEST(MinimapCreator, OpenMapIsMiddleEverywhereAndBorderTilesStayMiddle) {
  const MapTemplate map = Map(4000, 2000);
  const platform::render::Texture texture = MinimapCreator::CreateMinimapTexture(map);
  ASSERT_EQ(texture.Width(), 32);
  ASSERT_EQ(texture.Height(), 16);
  for (int64_t y = 0; y < 2; ++y) {
    for (int64_t x = 0; x < 4; ++x) EXPECT_TRUE(BlockIs(texture, x, y, Piece::Middle));
  }
}

// Several cases satisfy more than one rule and so fix their order: a corner wins over its sides,
// up over left, right over down, and with all four diagonals empty the up-right one decides.
TEST(MinimapCreator, EdgeRulesTakeTheFirstThatHolds) {
  // The centre (1, 1) of a 3 x 3 grid, with the given neighbours empty.
  const struct {
    const char* name;
    std::vector<LongPosition> empty;
    Piece want;
  } cases[] = {
      {"up, left and up-left", {{1, 2}, {0, 1}, {0, 2}}, Piece::OuterTopLeft},
      {"up and left without up-left", {{1, 2}, {0, 1}}, Piece::OuterTop},
      {"down, left and down-left", {{1, 0}, {0, 1}, {0, 0}}, Piece::OuterBottomLeft},
      {"right, down and down-right", {{2, 1}, {1, 0}, {2, 0}}, Piece::OuterBottomRight},
      {"up, right and up-right", {{1, 2}, {2, 1}, {2, 2}}, Piece::OuterTopRight},
      {"right and down without down-right", {{2, 1}, {1, 0}}, Piece::OuterRight},
      {"all four diagonals", {{2, 2}, {0, 2}, {2, 0}, {0, 0}}, Piece::InnerBottomLeft},
      {"up-left and down-right", {{0, 2}, {2, 0}}, Piece::InnerBottomRight},
      {"down-left only", {{0, 0}}, Piece::InnerTopRight},
      {"none", {}, Piece::Middle},
  };
  for (const auto& c : cases) {
    MinimapCreator::Grid grid;
    for (int64_t y = 0; y < 3; ++y) {
      for (int64_t x = 0; x < 3; ++x) grid[{x, y}] = Piece::Default;
    }
    for (const LongPosition& e : c.empty) grid[e] = Piece::Empty;
    EXPECT_EQ(MinimapCreator::GetEdgifiedGrid(grid).at(LongPosition(1, 1)), c.want) << c.name;
  }
}

// The obstacle starts at (0 + 1000) / 1000 = 1 on both axes and covers (1, 1) and (2, 1), while
// the map's columns end at 1.
TEST(MinimapCreator, ObstacleCellsOutsideTheMapAreKeptInTheGridButNotDrawn) {
  MapTemplate map = Map(2000, 2000);
  // Cell (1, 1), two tiles wide: its second tile lies past the right edge.
  AddObstacle(map, {0, 0}, {2000, 1000});
  MinimapCreator::Grid grid = MinimapCreator::CreateDefaultGridFromMap(map);
  MinimapCreator::EmptyTilesFromObstaclesInGrid(grid, map);
  EXPECT_EQ(grid.at(LongPosition(2, 1)), Piece::Empty);
  const platform::render::Texture texture = MinimapCreator::CreateMinimapTexture(map);
  EXPECT_EQ(texture.Width(), 16);
  EXPECT_TRUE(BlockIs(texture, 1, 1, Piece::Empty));
  EXPECT_TRUE(BlockIs(texture, 1, 0, Piece::OuterTop));
}

// Each axis is corrected by itself: {1000, 1500} lowers x from 5 to 4 but leaves y at 7, since
// 1500 is not on a border.
TEST(MinimapCreator, AdjustedPositionMovesOnlyPositiveTileBorders) {
  const struct {
    LongPosition p;
    LongPosition want;
  } cases[] = {
      {{1000, 2000}, {4, 6}},                      // both on borders past the centre
      {{1000, 1500}, {4, 7}},   {{0, 0}, {5, 7}},  // zero is no positive multiple
      {{-1000, -2000}, {5, 7}}, {{999, 3000}, {5, 6}},
  };
  for (const auto& c : cases) {
    const LongPosition got = MinimapCreator::GetAdjustedLongPosition(c.p, 5, 7);
    EXPECT_EQ(got.x, c.want.x) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(got.y, c.want.y) << c.p.x << ", " << c.p.y;
  }
}

TEST(MinimapCreator, SpawnPointsLandOnTheirCorrectedCell) {
  MapTemplate map = Map(6000, 6000);
  gameconfig::PlayerSpawnEditorPointData spawn;
  spawn.playerId = 1;
  spawn.teamId = 1;
  // (1000 + 3000) / 1000 = 4, on a border: (3, 3).
  AddPoint(map, EditorPointType::PlayerSpawn, {1000, 1000}, spawn);
  // (-2500 + 3000) / 1000 = 0, (500 + 3000) / 1000 = 3: not on a border.
  AddPoint(map, EditorPointType::PlayerSpawn, {-2500, 500}, spawn);
  const platform::render::Texture texture = MinimapCreator::CreateMinimapTexture(map);
  EXPECT_TRUE(BlockIs(texture, 3, 3, Piece::SpawnPoint));
  // The uncorrected cell must stay plain, which shows that the marker was moved and not drawn
  // twice.
  EXPECT_TRUE(BlockIs(texture, 4, 4, Piece::Middle));
  EXPECT_TRUE(BlockIs(texture, 0, 3, Piece::SpawnPoint));
}

TEST(MinimapCreator, TeleporterMarksBottomRowAndLeftColumnOfBothEnds) {
  MapTemplate map = Map(8000, 8000);
  gameconfig::TeleportEditorPointData d;
  d.bounds = LongPosition(2000, 2000);
  d.exitPosition = LongPosition(1500, 1500);
  // Entry (-3500 + 4000) / 1000 = (0, 0); exit (5, 5).
  AddPoint(map, EditorPointType::Teleport, {-3500, -3500}, d);
  MinimapCreator::Grid grid = MinimapCreator::CreateDefaultGridFromMap(map);
  MinimapCreator::AddArtifactsToGrid(grid, map);
  std::vector<LongPosition> marked;
  for (const auto& [cell, piece] : grid) {
    // The grid is ordered by x and then y, so the marked cells come out in the same order as the
    // expected list.
    if (piece == Piece::Teleporter) marked.push_back(cell);
  }
  const std::vector<std::pair<int64_t, int64_t>> want = {{0, 0}, {0, 1}, {1, 0},
                                                         {5, 5}, {5, 6}, {6, 5}};
  // The size is asserted because the loop below indexes marked by the length of want.
  ASSERT_EQ(marked.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(marked[i].x, want[i].first);
    EXPECT_EQ(marked[i].y, want[i].second);
  }
  const platform::render::Texture texture = MinimapCreator::CreateMinimapTexture(map);
  EXPECT_TRUE(BlockIs(texture, 5, 6, Piece::Teleporter));
  EXPECT_TRUE(BlockIs(texture, 6, 6, Piece::Middle));
}

// The entry is at (2000 + 4000) / 1000 = 6 and 5, corrected to (5, 4). The exit is at (-2500 +
// 4000) / 1000 = 1 on both axes and moves to (0, 0), though it lies on no border itself.
TEST(MinimapCreator, TeleporterExitIsCorrectedByTheEntryPosition) {
  MapTemplate map = Map(8000, 8000);
  gameconfig::TeleportEditorPointData d;
  d.bounds = LongPosition(1000, 1000);
  d.exitPosition = LongPosition(-2500, -2500);
  // The entry lies on positive borders, so both ends move down and left.
  AddPoint(map, EditorPointType::Teleport, {2000, 1000}, d);
  MinimapCreator::Grid grid = MinimapCreator::CreateDefaultGridFromMap(map);
  MinimapCreator::AddArtifactsToGrid(grid, map);
  EXPECT_EQ(grid.at(LongPosition(5, 4)), Piece::Teleporter);
  EXPECT_EQ(grid.at(LongPosition(0, 0)), Piece::Teleporter);
  EXPECT_EQ(grid.at(LongPosition(1, 1)), Piece::Default);
}

// The obstacle falls on (-1500 + 2000) / 1000 = 0 and the teleport on 3, on both axes. Counting
// the marked cells over the whole grid proves that nothing else was touched.
TEST(MinimapCreator, PointsWithoutTheirDataCoverOneTileAndNoExit) {
  MapTemplate map = Map(4000, 4000);
  // An obstacle with no data, and a teleport whose data has no exit.
  AddPoint(map, EditorPointType::Obstacle, {-1500, -1500}, {});
  AddPoint(map, EditorPointType::Teleport, {1500, 1500}, gameconfig::TeleportEditorPointData{});
  MinimapCreator::Grid grid = MinimapCreator::CreateDefaultGridFromMap(map);
  MinimapCreator::EmptyTilesFromObstaclesInGrid(grid, map);
  MinimapCreator::AddArtifactsToGrid(grid, map);
  int empty = 0, teleporters = 0;
  for (const auto& [cell, piece] : grid) {
    empty += piece == Piece::Empty ? 1 : 0;
    teleporters += piece == Piece::Teleporter ? 1 : 0;
  }
  EXPECT_EQ(grid.at(LongPosition(0, 0)), Piece::Empty);
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(grid.at(LongPosition(3, 3)), Piece::Teleporter);
  EXPECT_EQ(teleporters, 1);
}

}  // namespace
}  // namespace trelk::devtools
