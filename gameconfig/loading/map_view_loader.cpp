/*
 * Turns a map id into view data by checking the name, loading the resource, unpacking it under the
 * size cap and parsing the bytes, with TryLoad as the variant that logs instead of throwing.
 */
#include "gameconfig/loading/map_view_loader.h"

#include <exception>
#include <string>

#include "foundation/common/compression.h"
#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "platform/safe_path.h"

namespace trelk::gameconfig {

std::optional<MapViewData> MapViewLoader::Load(std::string_view mapId) const {
  platform::RequirePlainRelativeName(mapId, "map id");
  const auto gzip = resources_.LoadBytes(mapId);
  // A missing resource is an ordinary result, so TryLoad passes it on without logging.
  if (!gzip) return std::nullopt;
  const std::vector<uint8_t> raw = common::Compression::Decompress(*gzip, maxBytes_);
  MapViewData data;
  protobuf::MessageReader::MergeFrom(data, raw);
  return data;
}

std::optional<MapViewData> MapViewLoader::TryLoad(std::string_view mapId) const {
  std::optional<std::string> failure;
  try {
    return Load(mapId);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  common::MWLogger::ErrorCh(
      "GAMECONFIG", 0, "Cannot read the view data of map " + std::string(mapId) + ": " + *failure);
  return std::nullopt;
}

}  // namespace trelk::gameconfig
