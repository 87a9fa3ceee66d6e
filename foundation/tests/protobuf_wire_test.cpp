/*
 * Pins the protobuf wire format byte by byte, from single values up to fields and whole messages.
 * Written values are compared with hand-made hex or read back, and broken input has to end in
 * InvalidMessageError. Varints are read right at the end of the buffer, with bytes to spare and
 * under a nested limit. Further tests cover writers alive together on one thread and the count of
 * a field's consecutive values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "foundation/protobuf/codecs.h"
#include "foundation/testing/test_messages.h"

namespace rt_test {
namespace {

using protobuf::InvalidMessageError;
using protobuf::WireReader;
using protobuf::WireWriter;

template <class Write>
std::string Written(Write&& write) {
  WireWriter w;
  write(w);
  return ToHex(w.Flush());
}

TEST(WireWriter, ScalarEncodings) {
  struct Case {
    const char* name;
    std::function<void(WireWriter&)> write;
    const char* hex;
  };
  // 150 is 1 0010110 in binary: the low seven bits with the continuation bit give 96, the rest 01.
  // A negative int32 is sign-extended to 64 bits, hence ten bytes, while sint32 is zigzagged
  // first, so -1 becomes 1 and the minimum becomes 0xFFFFFFFF in five bytes. A tag is the field
  // number times eight plus the wire type: 999999 as a varint gives 7999992.
  const Case cases[] = {
      {"int32 0", [](WireWriter& w) { w.WriteInt32(0); }, "00"},
      {"int32 150", [](WireWriter& w) { w.WriteInt32(150); }, "96 01"},
      {"int32 -1 is ten bytes", [](WireWriter& w) { w.WriteInt32(-1); },
       "FF FF FF FF FF FF FF FF FF 01"},
      {"int32 min", [](WireWriter& w) { w.WriteInt32(std::numeric_limits<int32_t>::min()); },
       "80 80 80 80 F8 FF FF FF FF 01"},
      {"int64 max", [](WireWriter& w) { w.WriteInt64(std::numeric_limits<int64_t>::max()); },
       "FF FF FF FF FF FF FF FF 7F"},
      {"sint32 -1", [](WireWriter& w) { w.WriteSInt32(-1); }, "01"},
      {"sint32 min", [](WireWriter& w) { w.WriteSInt32(std::numeric_limits<int32_t>::min()); },
       "FF FF FF FF 0F"},
      {"sint64 1", [](WireWriter& w) { w.WriteSInt64(1); }, "02"},
      {"fixed32", [](WireWriter& w) { w.WriteFixed32(0x01020304); }, "04 03 02 01"},
      {"sfixed64 -2", [](WireWriter& w) { w.WriteSFixed64(-2); }, "FE FF FF FF FF FF FF FF"},
      {"float 1.5", [](WireWriter& w) { w.WriteFloat(1.5f); }, "00 00 C0 3F"},
      {"double -0", [](WireWriter& w) { w.WriteDouble(-0.0); }, "00 00 00 00 00 00 00 80"},
      {"string", [](WireWriter& w) { w.WriteString("ab"); }, "02 61 62"},
      {"tag 999999 varint", [](WireWriter& w) { w.WriteTag(999999, protobuf::WireType::Varint); },
       "F8 A3 E8 03"},
      {"tag 999998 bytes",
       [](WireWriter& w) { w.WriteTag(999998, protobuf::WireType::LengthDelimited); },
       "F2 A3 E8 03"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.hex) << c.name;
}

TEST(WireReader, ReadsBackEveryEncoding) {
  // The values carry no tags, so the reads below must come in the order of the writes.
  WireWriter w;
  w.WriteInt32(-5);
  w.WriteInt64(std::numeric_limits<int64_t>::min());
  w.WriteSInt32(std::numeric_limits<int32_t>::min());
  w.WriteSInt64(std::numeric_limits<int64_t>::max());
  w.WriteUInt32(std::numeric_limits<uint32_t>::max());
  w.WriteFixed64(0x0102030405060708ULL);
  w.WriteFloat(-2.25f);
  w.WriteString("");
  w.WriteBool(true);
  Bytes b = w.Flush();
  WireReader r(b);
  EXPECT_EQ(r.ReadInt32(), -5);
  EXPECT_EQ(r.ReadInt64(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(r.ReadSInt32(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r.ReadSInt64(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(r.ReadUInt32(), std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(r.ReadFixed64(), 0x0102030405060708ULL);
  EXPECT_EQ(r.ReadFloat(), -2.25f);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_TRUE(r.ReadBool());
  EXPECT_TRUE(r.IsAtEnd());
  // At the end of the input ReadTag gives 0 and does not throw; no field can have that tag, as
  // field number zero is refused.
  EXPECT_EQ(r.ReadTag(), 0u);
}

// Every varint length, read with exactly its own bytes left, with room to
// spare, and inside a nested limit that ends right after it.
TEST(WireReader, VarintsAndTagsOfEveryLengthAtEveryDistanceFromTheEnd) {
  // Each byte carries seven bits, so the length changes at powers of 128: 127 takes one byte, 128
  // two, 2^56 - 1 eight, 2^56 nine and 2^63 ten.
  const uint64_t values[] = {0,
                             1,
                             127,
                             128,
                             300,
                             16383,
                             16384,
                             (1u << 21) - 1,
                             1u << 21,
                             1u << 28,
                             uint64_t{1} << 35,
                             (uint64_t{1} << 42) + 5,
                             (uint64_t{1} << 49) + 0x1234,
                             (uint64_t{1} << 56) - 1,
                             uint64_t{1} << 56,
                             (uint64_t{1} << 63) - 1,
                             uint64_t{1} << 63,
                             std::numeric_limits<uint64_t>::max()};
  for (uint64_t v : values) {
    WireWriter w;
    w.WriteUInt64(v);
    Bytes exact = w.Flush();
    Bytes spare = exact;
    // Twelve bytes are more than the longest varint, which has ten; the position checked below
    // shows that none of them was taken.
    spare.resize(exact.size() + 12, 0x01);
    for (const Bytes* b : {&exact, &spare}) {
      WireReader r(*b);
      EXPECT_EQ(r.ReadVarint64(), v) << v;
      EXPECT_EQ(r.Position(), exact.size()) << v;
    }
    Bytes nested = spare;
    // The length is at most ten, so one byte holds it as a varint. The filler now lies beyond the
    // limit, where the nested read must not go.
    nested.insert(nested.begin(), static_cast<uint8_t>(exact.size()));
    WireReader r(nested);
    const uint8_t* old = r.PushLimit(r.ReadLength());
    EXPECT_EQ(r.ReadVarint64(), v) << v;
    EXPECT_TRUE(r.ReachedLimit()) << v;
    r.PopLimit(old);
  }
  // Shifted left by three, 15 gives 120 in one byte and 16 gives 128 in two; 2047 and 2048 stand
  // on either side of the step to three bytes, 262143 and 1000000 of the step to four.
  for (int32_t field : {1, 15, 16, 2047, 2048, 262143, 1000000}) {
    const uint32_t tag = protobuf::MakeTag(field, protobuf::WireType::Varint);
    WireWriter w;
    w.WriteTag(tag);
    w.WriteTag(tag);
    w.WriteInt32(1);
    Bytes b = w.Flush();
    WireReader r(b);
    EXPECT_EQ(r.ReadTag(), tag) << field;
    EXPECT_TRUE(r.MaybeConsumeTag(tag)) << field;
    // A tag that does not match must leave the position alone, or the value 1 would be lost to the
    // next read.
    EXPECT_FALSE(r.MaybeConsumeTag(tag)) << field;
    EXPECT_EQ(r.ReadInt32(), 1) << field;
    EXPECT_EQ(r.ReadTag(), 0u) << field;
  }
}

// Some cases turn on one number. The length 80 80 80 80 10 is 2^32, which cut to 32 bits would
// pass for an empty string, and FF FF FF FF 0F is -1 as an int32. In 42 02 08 96 01 the limit of
// two covers 08 96 only, so the varint's last byte is in the buffer but out of reach.
TEST(WireReader, MalformedInputIsInvalidMessage) {
  struct Case {
    const char* name;
    const char* hex;
  };
  // Each is read as an AllKinds message.
  const Case cases[] = {
      {"truncated varint", "08 96"},
      {"varint of eleven bytes", "08 FF FF FF FF FF FF FF FF FF FF 01"},
      {"string past the end", "32 05 61 62"},
      {"negative length", "32 FF FF FF FF 0F"},
      {"length over 2^31", "32 80 80 80 80 10"},
      {"nested length past the end", "42 05 08 01"},
      {"nested message overruns its limit", "42 02 08 96 01"},
      {"truncated fixed32", "25 00 00"},
      {"field number zero", "00 01"},
      {"end group without start", "AC 01"},
      {"invalid wire type 6", "AE 01"},
      {"unterminated group", "AB 01 08 01"},
      {"truncated tag", "80"},
      {"field number zero in two bytes", "80 00"},
      {"nested tag continuing past its limit", "42 01 82 01"},
  };
  for (const Case& c : cases) {
    // A new message for each case, since a read that throws may already have set fields.
    AllKinds m;
    EXPECT_THROW(protobuf::MessageReader::MergeFrom(m, Hex(c.hex)), InvalidMessageError) << c.name;
  }
}

TEST(WireReader, UnknownGroupsAreSkipped) {
  // Field 21 as a group holding a varint, then field 1 = 7.
  AllKinds m;
  // AB 01 is 171, field 21 with wire type 3, and AC 01 is its end tag. The 08 05 between them
  // belongs to the group, although its tag is the same as that of i32.
  protobuf::MessageReader::MergeFrom(m, Hex("AB 01 08 05 AC 01 08 07"));
  EXPECT_EQ(m.i32, 7);
}

// Float and double report 0 although they are written in four and eight bytes, so a zero does not
// mean that the encoding varies in length.
TEST(Codecs, FixedSizes) {
  EXPECT_EQ(protobuf::DoubleMessageCodec::FixedSize(), 0);
  EXPECT_EQ(protobuf::FloatMessageCodec::FixedSize(), 0);
  EXPECT_EQ(protobuf::Fixed32MessageCodec::FixedSize(), 4);
  EXPECT_EQ(protobuf::SFixed32MessageCodec::FixedSize(), 4);
  EXPECT_EQ(protobuf::Fixed64MessageCodec::FixedSize(), 8);
  EXPECT_EQ(protobuf::SFixed64MessageCodec::FixedSize(), 8);
  EXPECT_EQ(protobuf::Int32MessageCodec::FixedSize(), 0);
}

TEST(FieldCodec, PackedAndUnpackedRoundTrip) {
  std::vector<int32_t> values = {1, 300, -1};
  auto id = [](int32_t v) { return v; };
  for (bool packed : {false, true}) {
    // Field 5 gives the tag 28 as a varint, repeated before each value, and 2A when packed,
    // written once before the length 0D: 1 + 2 + 10 bytes.
    protobuf::FieldMeta<protobuf::Int32MessageCodec> meta{
        packed, 5, packed ? protobuf::WireType::LengthDelimited : protobuf::WireType::Varint};
    WireWriter w;
    protobuf::FieldCodec::WriteTo(w, meta, values, id);
    Bytes b = w.Flush();
    EXPECT_EQ(static_cast<int32_t>(b.size()),
              protobuf::FieldCodec::CalculateSize(meta, values, id));
    if (!packed) {
      EXPECT_EQ(ToHex(b), "28 01 28 AC 02 28 FF FF FF FF FF FF FF FF FF 01");
    } else {
      EXPECT_EQ(ToHex(b), "2A 0D 01 AC 02 FF FF FF FF FF FF FF FF FF 01");
    }
    WireReader r(b);
    // ReadInto starts behind the first tag; in the unpacked form it takes the later tags of the
    // field itself.
    r.ReadTag();
    std::vector<int32_t> back;
    protobuf::FieldCodec::ReadInto(r, meta,
                                   [&](WireReader& in) { back.push_back(in.ReadInt32()); });
    EXPECT_EQ(back, values);
  }
}

// Two writers alive on one thread, each past its first block, over several
// rounds: the blocks and block lists kept between writers must never be
// shared by two at once.
TEST(BackWriter, WritersAliveTogetherKeepTheirOwnBytes) {
  auto pattern = [](size_t n, uint8_t salt) {
    protobuf::Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 7 + salt);
    return out;
  };
  auto put = [](protobuf::BackWriter& w, const protobuf::Bytes& bytes) {
    // Back to front in small pieces, as fields are written.
    for (size_t end = bytes.size(); end > 0;) {
      // The odd piece goes last and lands in front: 20000 bytes are 540 pieces of 37 and one of
      // 20.
      const size_t n = std::min<size_t>(end, 37);
      end -= n;
      w.PutBytes(bytes.data() + end, n);
    }
  };
  const protobuf::Bytes tail = pattern(20000, 1), head = pattern(5000, 2),
                        innerWant = pattern(30000, 3);
  // The writer fills from the back, so the tail, put first, ends up behind the head.
  protobuf::Bytes expected = head;
  expected.insert(expected.end(), tail.begin(), tail.end());
  for (int round = 0; round < 3; ++round) {
    protobuf::Bytes inner;
    const protobuf::Bytes outer = protobuf::BackWriter::Encode([&](protobuf::BackWriter& w) {
      put(w, tail);
      // The inner writer starts and finishes while the outer one holds its tail and has yet to
      // write its head, so a shared block would spoil one of the two results.
      inner = protobuf::BackWriter::Encode([&](protobuf::BackWriter& i) { put(i, innerWant); });
      put(w, head);
    });
    EXPECT_EQ(outer, expected) << "round " << round;
    EXPECT_EQ(inner, innerWant) << "round " << round;
  }
}

}  // namespace
TEST(WireReader, CountRunCountsOneFieldsConsecutiveValues) {
  struct Case {
    const char* bytes;
    size_t count;
  };
  // The count follows the tags: a last value that is cut short still counts, so it can exceed the
  // number of values that can be read.
  const Case cases[] = {
      {"08 01 08 96 01 08 7F 10 01", 3},           // varints, then another field
      {"08 01 08", 2},                             // a trailing tag without its value
      {"12 02 AA BB 12 05 00", 2},                 // the second length runs past the end
      {"80 01 05 80 01 06 08 01", 2},              // a two-byte tag
      {"0D 01 02 03 04 0D 05 06 07 08 0D 01", 3},  // fixed32, the last one cut short
      {"08 FF FF FF FF FF FF FF FF FF FF 01", 1},  // an overlong varint ends the count
  };
  for (const Case& c : cases) {
    Bytes b = Hex(c.bytes);
    WireReader r(b);
    // CountRun starts behind a tag already read and counts that one too.
    r.ReadTag();
    EXPECT_EQ(r.CountRun(), c.count) << c.bytes;
  }
}

}  // namespace rt_test
