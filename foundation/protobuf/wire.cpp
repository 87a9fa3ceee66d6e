#include "foundation/protobuf/wire.h"

namespace protobuf {

uint64_t WireReader::ReadVarint64Slow() {
  uint64_t result = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (pos_ >= limit_) Truncated();
    uint8_t b = *pos_++;
    result |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (b < 0x80) return result;
  }
  throw InvalidMessageError("CodedInputStream encountered a malformed varint.");
}

void WireReader::SkipField(uint32_t tag) {
  switch (TagWireType(tag)) {
    case WireType::Varint:
      ReadVarint64();
      return;
    case WireType::Fixed64:
      Need(8);
      pos_ += 8;
      return;
    case WireType::LengthDelimited: {
      int32_t len = ReadLength();
      pos_ += len;
      return;
    }
    case WireType::StartGroup:
      SkipGroup(tag);
      return;
    case WireType::Fixed32:
      Need(4);
      pos_ += 4;
      return;
    case WireType::EndGroup:
      throw InvalidMessageError(
          "SkipLastField called on an end-group tag, indicating that the corresponding "
          "start-group was missing");
  }
  throw InvalidMessageError("Protocol message contained a tag with an invalid wire type.");
}

void WireReader::SkipGroup(uint32_t startTag) {
  EnterNested();
  uint32_t endTag = MakeTag(TagFieldNumber(startTag), WireType::EndGroup);
  for (;;) {
    uint32_t tag = ReadTag();
    if (tag == 0) Truncated();
    if (TagWireType(tag) == WireType::EndGroup) {
      if (tag != endTag) {
        throw InvalidMessageError("Protocol message end-group tag did not match expected tag.");
      }
      break;
    }
    SkipField(tag);
  }
  LeaveNested();
}

}  // namespace protobuf
