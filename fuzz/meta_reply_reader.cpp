// Reads arbitrary bytes as the meta-game replies and requests that carry
// polymorphic battle events, and as an alliance feed entry of the reply
// headers. A read either fails with InvalidMessageError or
// gives a message whose bytes are canonical and whose copy is equal.
#include <cstdlib>

#include "proto/alliance_feed_messages.h"
#include "proto/battle_messages.h"
#include "wiring/client_types.h"

namespace {
template <class M>
void Check(std::span<const uint8_t> bytes) {
  M m;
  try {
    protobuf::MessageReader::MergeFrom(m, bytes);
  } catch (const protobuf::InvalidMessageError&) {
    return;
  }
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(m);
  if (static_cast<int32_t>(first.size()) != m.CalculateSize()) std::abort();
  M again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  M copy = again;
  if (!(copy == m)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  Check<trelk::game::proto::RespGetBattle>(bytes);
  Check<trelk::game::proto::ReqVerifySinglePlayerBattleResult>(bytes);
  Check<trelk::game::model::AllianceNotificationTO>(bytes);
  return 0;
}
