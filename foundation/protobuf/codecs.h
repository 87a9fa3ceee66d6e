// Element codecs and the helpers that write, size and read a whole repeated
// field. Codecs are stateless policy types: their operations are static so that
// every field compiles to straight-line code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/protobuf/wire.h"

namespace protobuf {

// `kElementSize` is the encoded size of every value when it never varies (0
// when it does); unlike FixedSize() it also covers bool, float and double.
#define PB_SCALAR_CODEC(Name, Type, Wire, Read, Write, Size, Fixed, PutExpr) \
  struct Name {                                                    \
    PB_ALWAYS_INLINE static uint8_t* Put(uint8_t* p, Type v) { return PutExpr; } \
    using ValueType = Type;                                        \
    static constexpr WireType kWireType = WireType::Wire;          \
    PB_ALWAYS_INLINE static Type ReadValue(WireReader& r) { return r.Read(); } \
    static constexpr int32_t FixedSize() { return Fixed; }         \
    static constexpr int32_t kElementSize =                        \
        WireType::Wire == WireType::Fixed32   ? 4                  \
        : WireType::Wire == WireType::Fixed64 ? 8                  \
        : std::is_same_v<Type, bool>          ? 1                  \
                                              : 0;                 \
    PB_ALWAYS_INLINE static int32_t MessageSize(Type v) {          \
      (void)v;                                                     \
      return Size;                                                 \
    }                                                              \
    PB_ALWAYS_INLINE static void WriteMessage(WireWriter& w, Type v) { w.Write(v); } \
  };

// Put returns the position just past the value; here the comma expression stores one byte and
// yields p + 1. It receives no end pointer, so the caller must already have room for
// MessageSize(v) bytes. Put, WriteMessage and MessageSize must agree on the encoding, because
// lengths are written before the data they cover. Bool, float and double pass 0 as Fixed although
// their size is constant, so packed sizing adds them up one at a time.
PB_SCALAR_CODEC(BoolMessageCodec, bool, Varint, ReadBool, WriteBool, 1, 0, (*p = v ? 1 : 0, p + 1))
PB_SCALAR_CODEC(DoubleMessageCodec, double, Fixed64, ReadDouble, WriteDouble, 8, 0,
                raw::PutFixed64(p, std::bit_cast<uint64_t>(v)))
PB_SCALAR_CODEC(Fixed32MessageCodec, uint32_t, Fixed32, ReadFixed32, WriteFixed32, 4, 4,
                raw::PutFixed32(p, v))
PB_SCALAR_CODEC(Fixed64MessageCodec, uint64_t, Fixed64, ReadFixed64, WriteFixed64, 8, 8,
                raw::PutFixed64(p, v))
PB_SCALAR_CODEC(FloatMessageCodec, float, Fixed32, ReadFloat, WriteFloat, 4, 0,
                raw::PutFixed32(p, std::bit_cast<uint32_t>(v)))
PB_SCALAR_CODEC(Int32MessageCodec, int32_t, Varint, ReadInt32, WriteInt32, Int32Size(v), 0,
                raw::PutInt32(p, v))
PB_SCALAR_CODEC(Int64MessageCodec, int64_t, Varint, ReadInt64, WriteInt64,
                VarintSize64(static_cast<uint64_t>(v)), 0,
                raw::PutVarint64(p, static_cast<uint64_t>(v)))
PB_SCALAR_CODEC(SFixed32MessageCodec, int32_t, Fixed32, ReadSFixed32, WriteSFixed32, 4, 4,
                raw::PutFixed32(p, static_cast<uint32_t>(v)))
PB_SCALAR_CODEC(SFixed64MessageCodec, int64_t, Fixed64, ReadSFixed64, WriteSFixed64, 8, 8,
                raw::PutFixed64(p, static_cast<uint64_t>(v)))
PB_SCALAR_CODEC(SInt32MessageCodec, int32_t, Varint, ReadSInt32, WriteSInt32,
                VarintSize32(ZigZag32(v)), 0, raw::PutVarint32(p, ZigZag32(v)))
PB_SCALAR_CODEC(SInt64MessageCodec, int64_t, Varint, ReadSInt64, WriteSInt64,
                VarintSize64(ZigZag64(v)), 0, raw::PutVarint64(p, ZigZag64(v)))
PB_SCALAR_CODEC(UInt32MessageCodec, uint32_t, Varint, ReadUInt32, WriteUInt32, VarintSize32(v), 0,
                raw::PutVarint32(p, v))
PB_SCALAR_CODEC(UInt64MessageCodec, uint64_t, Varint, ReadUInt64, WriteUInt64, VarintSize64(v), 0,
                raw::PutVarint64(p, v))

#undef PB_SCALAR_CODEC

struct StringMessageCodec {
  using ValueType = std::string;
  // The length prefix lets a reader find the end of the text without a terminator, so embedded
  // zero bytes are kept.
  static constexpr WireType kWireType = WireType::LengthDelimited;
  static std::string ReadValue(WireReader& r) { return r.ReadString(); }
  PB_ALWAYS_INLINE static uint8_t* Put(uint8_t* p, const std::string& v) {
    return raw::PutLengthDelimited(p, v.data(), v.size());
  }
  // Zero means that the size varies and each element has to be measured.
  static constexpr int32_t FixedSize() { return 0; }
  // CalculateSize adds only the tag to this figure, so it has to cover the length prefix as well
  // as the characters.
  PB_ALWAYS_INLINE static int32_t MessageSize(const std::string& v) {
    return WireWriter::ComputeStringSize(v);
  }
  PB_ALWAYS_INLINE static void WriteMessage(WireWriter& w, const std::string& v) {
    w.WriteString(v);
  }
};

// Follows the same pattern as the string codec, but reads and writes through the bytes calls, so
// the content is not treated as text.
struct BytesMessageCodec {
  using ValueType = Bytes;
  static constexpr WireType kWireType = WireType::LengthDelimited;
  static Bytes ReadValue(WireReader& r) { return r.ReadBytes(); }
  PB_ALWAYS_INLINE static uint8_t* Put(uint8_t* p, const Bytes& v) {
    return raw::PutLengthDelimited(p, v.data(), v.size());
  }
  static constexpr int32_t FixedSize() { return 0; }
  static int32_t MessageSize(const Bytes& v) {
    return WireWriter::ComputeBytesSize(v);
  }
  static void WriteMessage(WireWriter& w, const Bytes& v) { w.WriteBytes(v); }
};

// Enumerations travel as the varint of their stored number; numbers that name
// no value pass through unchanged.
template <class E>
struct EnumMessageCodec {
  // The casts below would also compile for plain integers; this stops such a type from being given
  // the enum codec by mistake.
  static_assert(std::is_enum_v<E>);
  using ValueType = E;
  static constexpr WireType kWireType = WireType::Varint;
  // The value goes through 32 bits, so an enumeration with a wider underlying type must keep its
  // numbers within int32_t.
  static int32_t toInt32(E v) { return static_cast<int32_t>(v); }
  static E fromInt32(int32_t v) { return static_cast<E>(v); }
  PB_ALWAYS_INLINE static E ReadValue(WireReader& r) { return fromInt32(r.ReadEnum()); }
  PB_ALWAYS_INLINE static uint8_t* Put(uint8_t* p, E v) { return raw::PutInt32(p, toInt32(v)); }
  static constexpr int32_t FixedSize() { return 0; }
  // Has to match what Put emits. In the protobuf encoding a negative number is sign-extended to 64
  // bits and takes ten bytes, whereas 1 takes one byte.
  PB_ALWAYS_INLINE static int32_t MessageSize(E v) {
    return Int32Size(toInt32(v));
  }
  PB_ALWAYS_INLINE static void WriteMessage(WireWriter& w, E v) { w.WriteEnum(toInt32(v)); }
};

// The descriptor of one repeated or map field (of a map: its values).
template <class C>
struct FieldMeta {
  using Codec = C;  // the element codec
  // When set, one tag and one length cover all the elements; otherwise each element has its own
  // tag. Protobuf packs only numeric, bool and enum elements, so it must stay false for strings
  // and bytes.
  bool isPacked = false;
  int32_t fieldNumber = 0;
  // The default suits unpacked fields. A packed field must set LengthDelimited here, because
  // WriteTo puts this tag in front of a length, not in front of an element.
  WireType wireType = Codec::kWireType;
  // The number sits above the three wire type bits: field 4 gives 4 * 8 + 0 = 32 as a varint and 4
  // * 8 + 2 = 34 when length-delimited.
  constexpr uint32_t MakeTag() const { return protobuf::MakeTag(fieldNumber, wireType); }
};

// Writes, sizes and reads a whole collection of one field.
struct FieldCodec {
  // project turns a stored item into the value that the codec takes. The packed form may call it
  // twice per item, once to size and once to write, so it must give the same value both times.
  template <class Codec, class Collection, class Project>
  static void WriteTo(WireWriter& w, const FieldMeta<Codec>& meta, const Collection& items,
                      Project&& project) {
    // An empty collection leaves no trace, not even a packed tag with length 0. CalculateSize
    // returns 0 for the same case.
    if (items.empty()) return;
    uint32_t tag = meta.MakeTag();
    if (!meta.isPacked) {
      for (const auto& item : items) {
        w.WriteTag(tag);
        Codec::WriteMessage(w, project(item));
      }
      return;
    }
    w.WriteTag(tag);
    // The length precedes the data, so it is computed in a separate pass. Packed field 4 holding 1
    // and 300 becomes 22 03 01 AC 02 in hex: tag, length 3, then one and two bytes.
    w.WriteLength(CalculatePackedDataSize<Codec>(items, project));
    for (const auto& item : items) Codec::WriteMessage(w, project(item));
  }

  // Must follow WriteTo branch by branch, or an enclosing message would announce a wrong length.
  template <class Codec, class Collection, class Project>
  static int32_t CalculateSize(const FieldMeta<Codec>& meta, const Collection& items,
                               Project&& project) {
    if (items.empty()) return 0;
    int32_t t = TagSize(meta.fieldNumber);
    if (!meta.isPacked) {
      int32_t total = t * static_cast<int32_t>(items.size());
      for (const auto& item : items) total += Codec::MessageSize(project(item));
      return total;
    }
    int32_t l = CalculatePackedDataSize<Codec>(items, project);
    // For 1 and 300 in packed field 4 this is 1 + 3 + 1 = 5 bytes.
    return t + l + LengthSize(l);
  }

  template <class Codec, class Collection, class Project>
  static int32_t CalculatePackedDataSize(const Collection& items, Project&& project) {
    // A fixed size needs no pass over the items, and project is not called: five Fixed32 values
    // take 5 * 4 = 20 bytes.
    if constexpr (Codec::FixedSize() != 0) {
      return Codec::FixedSize() * static_cast<int32_t>(items.size());
    } else {
      int32_t total = 0;
      for (const auto& item : items) total += Codec::MessageSize(project(item));
      return total;
    }
  }

  // Called right after the field's tag was consumed: reads the whole run of
  // consecutive elements with exactly that tag.
  template <class Codec, class Store>
  PB_ALWAYS_INLINE static void ReadInto(WireReader& r, const FieldMeta<Codec>& meta,
                                        Store&& store) {
    // Kept so that later elements are compared with the tag that opened the run.
    uint32_t tag = r.LastTag();
    if (!meta.isPacked) {
      // The first element's tag is already consumed, so store runs before any tag is looked for.
      // Each call to store must read exactly one element.
      do {
        store(r);
      } while (r.MaybeConsumeTag(tag));
      return;
    }
    int32_t len = r.ReadLength();
    // A packed field may be present with no elements; there is then nothing to store and no limit
    // to set.
    if (len <= 0) return;
    // The limit ends the loop at the last packed byte, and store must advance the reader for it to
    // get there. Restoring the old limit lets the enclosing message go on after the field.
    const uint8_t* old = r.PushLimit(len);
    while (!r.ReachedLimit()) store(r);
    r.PopLimit(old);
  }
};

}  // namespace protobuf
