#pragma once

// Reads a map's view data: the built-in resource named exactly as the map's
// id, holding a gzip-compressed serialised MapViewData.

#include <cstddef>
#include <optional>
#include <string_view>

#include "gameconfig/map_view_data.h"
#include "platform/resources/resources.h"

namespace trelk::gameconfig {

class MapViewLoader {
 public:
  // Largest decompressed view data accepted; a background is a few hundred KB.
  static constexpr size_t kMaxMapViewDataBytes = size_t{16} << 20;

  // `resources` must outlive the loader.
  explicit MapViewLoader(const platform::resources::IResources& resources,
                         size_t maxBytes = kMaxMapViewDataBytes)
      : resources_(resources), maxBytes_(maxBytes) {}

  // None when the map has no view-data resource. The id comes from data:
  // one that is not a plain relative name throws platform::UnsafePathError
  // before any resource is touched. Data that is not gzip, or larger than
  // the cap once decompressed, throws common::CompressionError; a malformed
  // message protobuf::InvalidMessageError.
  std::optional<MapViewData> Load(std::string_view mapId) const;

  // As Load, with every failure logged and giving none.
  std::optional<MapViewData> TryLoad(std::string_view mapId) const;

 private:
  const platform::resources::IResources& resources_;
  size_t maxBytes_;
};

}  // namespace trelk::gameconfig
