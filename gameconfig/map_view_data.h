#pragma once

// The sprite background of one map, a built-in resource of its own named as
// the map's id (gzip-compressed serialised bytes); not part of the
// configuration file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"

namespace trelk::gameconfig {

class MapViewTile : public protobuf::Message<MapViewTile> {
 public:
  float x = 0.0f;
  float y = 0.0f;
  // Scales; 0 stands for 1.
  float flipX = 0.0f;
  float flipY = 0.0f;
  std::optional<std::string> spritesheet;
  std::optional<std::string> spriteName;
  int32_t sortingLayerID = 0;
  int32_t sortingOrder = 0;
  // Degrees about the axis facing the viewer.
  float rotation = 0.0f;

  struct Scale {
    float x = 1.0f;
    float y = 1.0f;
    friend bool operator==(const Scale&, const Scale&) = default;
  };
  // The scale the sprite is drawn with; none keeps its unscaled size.
  std::optional<Scale> GetScale() const;

  PB_FIELDS(PB_FIELD(1, x), PB_FIELD(2, y), PB_FIELD(3, flipX), PB_FIELD(4, flipY),
            PB_FIELD(5, spritesheet), PB_FIELD(6, spriteName), PB_FIELD(7, sortingLayerID),
            PB_FIELD(8, sortingOrder), PB_FIELD(9, rotation))
};

class MapViewLayer : public protobuf::Message<MapViewLayer> {
 public:
  std::optional<std::string> name;
  std::vector<MapViewTile> tiles;
  float z = 0.0f;

  PB_FIELDS(PB_FIELD(1, name), PB_FIELD(2, tiles), PB_FIELD(3, z))
};

class MapViewData : public protobuf::Message<MapViewData> {
 public:
  std::vector<MapViewLayer> layers;
  std::vector<std::string> spritesheets;

  // The name of a map's view-data resource: the map id itself, or none when
  // the id is absent or not a plain relative resource name.
  static std::optional<std::string> ResourceNameForMap(const std::optional<std::string>& mapId);
  // The resource path of a sprite sheet ("Background/" and the name), or none
  // when the name is absent or not plain.
  static std::optional<std::string> SpritesheetResource(const std::optional<std::string>& sheet);

  PB_FIELDS(PB_FIELD(1, layers), PB_FIELD(2, spritesheets))
};

}  // namespace trelk::gameconfig

PB_EXTERN_VECTOR(trelk::gameconfig::MapViewLayer);
PB_EXTERN_VECTOR(trelk::gameconfig::MapViewTile);
