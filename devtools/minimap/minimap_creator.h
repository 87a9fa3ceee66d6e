#pragma once

// Turns a map's editor data into a minimap texture: every map tile becomes
// an 8 x 8-pixel cell of the built-in atlas "minimap-tex". Static and
// stateless; the caller owns the texture it gets.

#include <cstdint>
#include <map>

#include "foundation/common/long_position.h"
#include "gameconfig/map_templates.h"
#include "platform/render/texture.h"

namespace trelk::devtools {

class MinimapCreator {
 public:
  enum class TilePiece : int32_t {
    Default = 0,
    OuterTop = 1,
    OuterRight = 2,
    OuterBottom = 3,
    OuterLeft = 4,
    OuterTopRight = 5,
    OuterTopLeft = 6,
    OuterBottomRight = 7,
    OuterBottomLeft = 8,
    InnerTop = 9,
    InnerRight = 10,
    InnerBottom = 11,
    InnerLeft = 12,
    InnerTopRight = 13,
    InnerTopLeft = 14,
    InnerBottomRight = 15,
    InnerBottomLeft = 16,
    Middle = 17,
    Single = 18,
    Empty = 19,
    SpawnPoint = 20,
    Teleporter = 21,
  };
  // A cell of the atlas: column from the left, row from the bottom.
  struct AtlasCell {
    int32_t column = 0;
    int32_t row = 0;
    bool operator==(const AtlasCell&) const = default;
  };
  struct CellOrder {
    bool operator()(const common::LongPosition& a, const common::LongPosition& b) const {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
  };
  // Cell (x, y) in whole tiles, (0, 0) the map's bottom-left tile.
  using Grid = std::map<common::LongPosition, TilePiece, CellOrder>;
  using TilePieces = std::map<TilePiece, AtlasCell>;

  static constexpr int kCellPixels = 8;

  static platform::render::Texture CreateMinimapTexture(const gameconfig::MapTemplate& map);

  static TilePieces GetTilePieces();
  static Grid CreateDefaultGridFromMap(const gameconfig::MapTemplate& map);
  static void EmptyTilesFromObstaclesInGrid(Grid& grid, const gameconfig::MapTemplate& map);
  static Grid GetEdgifiedGrid(const Grid& grid);
  static void AddArtifactsToGrid(Grid& grid, const gameconfig::MapTemplate& map);
  // From the built-in atlas, or from the one given.
  static platform::render::Texture GetGridAsTexture(const Grid& grid, const TilePieces& pieces,
                                                    const gameconfig::MapTemplate& map);
  static platform::render::Texture GetGridAsTexture(const Grid& grid, const TilePieces& pieces,
                                                    const gameconfig::MapTemplate& map,
                                                    const platform::render::Texture& atlas);
  // A point on a tile border on the positive side of the map centre falls
  // into the tile below or to the left of (x, y).
  static common::LongPosition GetAdjustedLongPosition(const common::LongPosition& position,
                                                      int64_t x, int64_t y);
  // The cell of an editor point's position (relative to the map centre).
  static common::LongPosition CellOf(const common::LongPosition& position,
                                     const gameconfig::MapTemplate& map);
};

}  // namespace trelk::devtools
