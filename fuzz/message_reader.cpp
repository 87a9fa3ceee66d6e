// Reads arbitrary bytes as a message with one field of every kind. A read
// either fails with InvalidMessageError or gives a message whose bytes are
// canonical: writing, reading and writing again gives the same bytes.
#include <cstdlib>

#include "foundation/testing/test_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt_test::AllKinds m;
  try {
    protobuf::MessageReader::MergeFrom(m, std::span<const uint8_t>(data, size));
  } catch (const protobuf::InvalidMessageError&) {
    return 0;
  }
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(m);
  if (static_cast<int32_t>(first.size()) != m.CalculateSize()) std::abort();
  rt_test::AllKinds again;
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  return 0;
}
