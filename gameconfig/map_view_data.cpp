/*
 * Turns a background tile's stored flips into a drawing scale, and map ids and sheet names into
 * resource paths through the name check shared with the map templates.
 */
#include "gameconfig/map_view_data.h"

#include "gameconfig/map_templates.h"
#include "foundation/protobuf/operations.h"

namespace trelk::gameconfig {

std::optional<MapViewTile::Scale> MapViewTile::GetScale() const {
  // One set axis is enough to give a scale, the other falling back to 1: flips of -1 and 0 give
  // (-1, 1).
  if (flipX != 0.0f) return Scale{flipX, flipY != 0.0f ? flipY : 1.0f};
  if (flipY != 0.0f) return Scale{1.0f, flipY};
  return std::nullopt;
}

std::optional<std::string> MapViewData::ResourceNameForMap(
    const std::optional<std::string>& mapId) {
  // The empty folder leaves a passing id unchanged.
  return PlainResourcePath("", mapId);
}

std::optional<std::string> MapViewData::SpritesheetResource(
    const std::optional<std::string>& sheet) {
  return PlainResourcePath("Background/", sheet);
}

}  // namespace trelk::gameconfig

PB_DEFINE_MESSAGE(trelk::gameconfig::MapViewTile);
PB_DEFINE_MESSAGE(trelk::gameconfig::MapViewLayer);
PB_DEFINE_MESSAGE(trelk::gameconfig::MapViewData);

PB_DEFINE_VECTOR(trelk::gameconfig::MapViewLayer);
PB_DEFINE_VECTOR(trelk::gameconfig::MapViewTile);
