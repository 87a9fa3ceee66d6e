// Reads arbitrary bytes as a battle recording (shared replays come from
// outside) and as a bare battle state. A read either fails with a clear error
// or gives messages whose bytes are canonical.
#include <cstdlib>

#include "foundation/common/compression.h"
#include "model/battle_state.h"
#include "model/recording.h"
#include "wiring/client_types.h"

namespace {
template <class M>
void RoundTrip(const M& m) {
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(m);
  M again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  M copy = again;
  if (protobuf::MessageWriter::ToBytes(copy) != first) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trelk::wiring::RegisterClientTypes();
  std::span<const uint8_t> bytes(data, size);
  try {
    trelk::model::BattleTO state;
    protobuf::MessageReader::MergeFrom(state, bytes);
    RoundTrip(state);
  } catch (const protobuf::InvalidMessageError&) {
  }
  try {
    RoundTrip(trelk::model::BattleRecordingTO::FromCompressedBytes(bytes, 1 << 20));
  } catch (const protobuf::InvalidMessageError&) {
  } catch (const common::CompressionError&) {
  }
  return 0;
}
