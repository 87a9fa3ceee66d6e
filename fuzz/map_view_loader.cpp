// Loads arbitrary bytes as a map's view-data resource (gzip of a serialised
// MapViewData). A load either fails with a clear error or gives view data
// whose bytes are canonical.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/compression.h"
#include "gameconfig/loading/map_view_loader.h"

namespace {
class OneResource final : public platform::resources::IResources {
 public:
  std::span<const uint8_t> bytes;
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view) const override {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
  bool Exists(std::string_view) const override { return true; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneResource resources;
  // A leading 'Z' asks for the rest to be compressed first: checksummed gzip
  // is hard to mutate into, and the message behind it is fuzzed this way.
  std::vector<uint8_t> packed;
  if (size > 0 && data[0] == 'Z') {
    packed = common::Compression::Compress(std::span<const uint8_t>(data + 1, size - 1));
    resources.bytes = packed;
  } else {
    resources.bytes = std::span<const uint8_t>(data, size);
  }
  // A small cap, so that bombs are cut short instead of filling memory.
  trelk::gameconfig::MapViewLoader loader(resources, size_t{4} << 20);
  std::optional<trelk::gameconfig::MapViewData> view;
  try {
    view = loader.Load("map");
  } catch (const protobuf::InvalidMessageError&) {
    return 0;
  } catch (const common::CompressionError&) {
    return 0;
  }
  if (!view) std::abort();
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(*view);
  trelk::gameconfig::MapViewData again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  return 0;
}
