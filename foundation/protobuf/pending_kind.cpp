/*
 * Re-encodes the fields a wire reader yields into one flat buffer, tag first and payload after,
 * without knowing what they mean. The low three bits of a tag choose how the payload is read and
 * put back. Repeated reads add to the buffer.
 */
#include "foundation/protobuf/pending_kind.h"

namespace protobuf {

namespace {

// Seven bits per byte, lowest group first, with the high bit set while more follow: 300 becomes AC
// 02. Zero still takes one byte.
void PutVarint(Bytes& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

template <class T>
void PutFixed(Bytes& out, T v) {
  // Shifting by value gives little-endian bytes on a host of either byte order.
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void KeptFields::Read(WireReader& r) {
  // A tag of 0 ends the loop.
  while (uint32_t tag = r.ReadTag()) {
    switch (tag & 7) {
      case 0: {
        uint64_t v = r.ReadVarint64();
        PutVarint(bytes_, tag);
        PutVarint(bytes_, v);
        break;
      }
      case 1: {
        uint64_t v = r.ReadFixed64();
        PutVarint(bytes_, tag);
        PutFixed(bytes_, v);
        break;
      }
      case 2: {
        std::span<const uint8_t> v = r.ReadLengthDelimitedView();
        PutVarint(bytes_, tag);
        // The view carries only the payload, so its length has to be put back in front of it.
        PutVarint(bytes_, v.size());
        bytes_.insert(bytes_.end(), v.begin(), v.end());
        break;
      }
      case 5: {
        uint32_t v = r.ReadFixed32();
        PutVarint(bytes_, tag);
        PutFixed(bytes_, v);
        break;
      }
      default:
        // Groups are not part of this format; they are skipped as elsewhere.
        r.SkipLastField();
        break;
    }
  }
}

}  // namespace protobuf
