// Reads arbitrary bytes as a whole game configuration, as the loader does with
// a download or a patched file. A read either fails with InvalidMessageError
// or gives a configuration whose bytes are canonical.
#include <cstdlib>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    protobuf::TrelkPolyGroups groups;
    groups.RegisterEditorPoints = &trelk::gameconfig::RegisterEditorPoints;
    protobuf::TrelkPolyRegistry registry(groups);
    return true;
  }();
  (void)registered;
  trelk::gameconfig::GameConfig config;
  try {
    protobuf::MessageReader::MergeFrom(config, std::span<const uint8_t>(data, size));
  } catch (const protobuf::InvalidMessageError&) {
    return 0;
  }
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(config);
  trelk::gameconfig::GameConfig again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  trelk::gameconfig::GameConfig copy = again;
  if (protobuf::MessageWriter::ToBytes(copy) != first) std::abort();
  return 0;
}
