// Reads arbitrary bytes as messages holding polymorphic values (nested ones
// included). A read either fails with InvalidMessageError or round-trips.
#include <cstdlib>

#include "foundation/testing/test_messages.h"

namespace {
template <class M>
void Check(const uint8_t* data, size_t size) {
  M m;
  try {
    protobuf::MessageReader::MergeFrom(m, std::span<const uint8_t>(data, size));
  } catch (const protobuf::InvalidMessageError&) {
    return;
  }
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(m);
  if (static_cast<int32_t>(first.size()) != m.CalculateSize()) std::abort();
  M again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  M copy = again;
  if (protobuf::MessageWriter::ToBytes(copy) != first) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt_test::EnsureTestRegistry();
  Check<rt_test::RequirementHolder>(data, size);
  Check<rt_test::BattleRecordedEvent>(data, size);
  return 0;
}
