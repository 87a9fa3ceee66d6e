// Applies arbitrary bytes as a bsdiff patch over the canonical bytes of the
// configuration in force, then runs the install checks on the result, as an
// update does. Each step either fails with its clear error or gives a
// configuration with the announced version whose bytes are canonical.
#include <cstdlib>

#include "gameconfig/loading/config_handler.h"
#include "gameconfig/testing/fixture_builder.h"
#include "platform/patch/bspatch.h"
#include "wiring/client_types.h"

namespace {
const protobuf::Bytes& InForce() {
  static const protobuf::Bytes bytes = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig config = trelk::gameconfig::fixtures::FullGameConfig(2);
    config.root.GetOrCreate().version = "58";
    return protobuf::MessageWriter::ToBytes(config);
  }();
  return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const protobuf::Bytes& old = InForce();
  // The patcher's cap as the handler uses it, lowered to keep runs small.
  platform::patch::BsdiffPatchApplier patcher(size_t{8} << 20);
  std::vector<uint8_t> patched;
  try {
    patched = patcher.Apply(old, std::span<const uint8_t>(data, size));
  } catch (const platform::patch::PatchError&) {
    return 0;
  }
  std::shared_ptr<trelk::gameconfig::GameConfig> config;
  try {
    config = trelk::gameconfig::ParseAnnouncedConfig(patched, trelk::gameconfig::ContentVersion("58"));
  } catch (const protobuf::InvalidMessageError&) {
    return 0;
  } catch (const trelk::gameconfig::ConfigRejectedError&) {
    return 0;
  }
  if (!config || !config->root) std::abort();
  if (trelk::gameconfig::ContentVersion(config->root->version).num != 58) std::abort();
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(*config);
  trelk::gameconfig::GameConfig again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  return 0;
}
