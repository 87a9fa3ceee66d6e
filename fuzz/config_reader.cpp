// Reads arbitrary bytes as a whole game configuration, as the loader does with
// a download or a patched file. A read either fails with InvalidMessageError
// or gives a configuration whose bytes are canonical.
#include <cstdlib>

#include "gameconfig/game_config.h"
#include "wiring/client_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trelk::wiring::RegisterClientTypes();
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
