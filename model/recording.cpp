/*
 * Packs a battle recording into compressed bytes and unpacks it again. Writing serialises first
 * and then compresses, and reading undoes the two steps in reverse order.
 */
#include "model/recording.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

protobuf::Bytes BattleRecordingTO::ToCompressedBytes() const {
  protobuf::Bytes raw = protobuf::MessageWriter::ToBytes(*this);
  return common::Compression::Compress(raw);
}

BattleRecordingTO BattleRecordingTO::FromCompressedBytes(std::span<const uint8_t> gzip,
                                                         size_t maxSize) {
  std::vector<uint8_t> raw = common::Compression::Decompress(gzip, maxSize);
  BattleRecordingTO recording;
  protobuf::WireReader reader(raw);
  // Has to be set before ReadFrom, which does the allocating. maxSize limits only the unpacked
  // bytes, not the records built from them.
  reader.SetAllocationCap(kMaxReadAllocation);
  recording.ReadFrom(reader);
  return recording;
}

}  // namespace trelk::model

PB_DEFINE_MESSAGE(trelk::model::BattleRecordedEvent);
PB_DEFINE_MESSAGE(trelk::model::BattleRecordingTO);
PB_DEFINE_MESSAGE(trelk::model::SpellUsageTO);
PB_DEFINE_MESSAGE(trelk::model::SimultedPlayerDataTO);
PB_DEFINE_MESSAGE(trelk::model::BattleNotificationSentTO);

PB_DEFINE_VECTOR(trelk::model::BattleRecordedEvent);
