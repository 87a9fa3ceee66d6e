/*
 * Pins the wire format and value semantics of generated messages: exact bytes, defaults, merging,
 * failed reads, equality, cloning and ownership. Most tests build an AllKinds, write it with
 * MessageWriter, read bytes back with MessageReader and compare fields or hex text. Populated
 * supplies the shared sample, built anew on each call, so tests share no message. SplitFields,
 * Join and ReadInto serve the largest test, which reads many arrangements of the same fields along
 * two routes and demands one outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "foundation/testing/test_messages.h"

namespace rt_test {
namespace {

using protobuf::InvalidMessageError;
using protobuf::MessageReader;
using protobuf::MessageWriter;

std::string HexOf(const AllKinds& m) {
  return ToHex(MessageWriter::ToBytes(m));
}

// Each value differs from its field's default, so each field gets written: enabled is false
// because its default is true, and bufferMS is 5 rather than 600000. Keys must match the keyed
// values ("x" and x.id, 3 and l.a), because a map is written as its values and the key is taken
// from the value when read.
AllKinds Populated() {
  AllKinds m;
  m.i32 = -7;
  m.i64 = 1LL << 40;
  m.flag = true;
  m.f = 2.5f;
  m.kind = Kind::Large;
  m.str = "héllo";
  m.bytes = Bytes{0, 1, 2};
  m.leaf = Leaf{};
  m.leaf->a = 150;
  m.ints = {1, 300, -1};
  m.strs = {"", "a"};
  m.leaves.resize(2);
  m.leaves[1].a = 9;
  Item x;
  x.id = "x";
  x.value = 1;
  Item y;
  y.id = "y";
  m.items.Add("x", x);
  m.items.Add("y", y);
  m.bufferMS = 5;
  m.enabled = false;
  m.profile = "custom";
  m.longs = {-1, 0};
  m.bools = {true, false};
  m.kinds = {Kind::Small, static_cast<Kind>(77)};
  Leaf l;
  l.a = 3;
  m.byA.Add(3, l);
  return m;
}

TEST(Message, EmptyAndDefaultValuesWriteNothing) {
  AllKinds m;
  EXPECT_EQ(m.CalculateSize(), 0);
  EXPECT_TRUE(MessageWriter::ToBytes(m).empty());
}

TEST(Message, ByteVectors) {
  struct Case {
    const char* name;
    // Applied to a fresh AllKinds, so the expected hex shows the effect of this one change.
    std::function<void(AllKinds&)> set;
    const char* hex;
  };
  // A field is left out when it equals its own default, not when it is zero: bufferMS 600000
  // writes nothing, while bufferMS 0 writes 68 00. Strings and bytes are left out when null, so an
  // empty one still takes a tag and a zero length.
  const Case cases[] = {
      {"list of int32 1, 300, -1",
       [](AllKinds& m) {
         // Each element carries its own tag 48. 300 becomes AC 02, since 0x2C + 2 * 128 = 300, and
         // -1 is widened to 64 bits, which takes ten bytes.
         m.ints = {1, 300, -1};
       },
       "48 01 48 AC 02 48 FF FF FF FF FF FF FF FF FF 01"},
      {"strings '' and 'a'",
       [](AllKinds& m) {
         // An empty element is written as 52 00; dropping it would change the list's length after
         // a read.
         m.strs = {"", "a"};
       },
       "52 00 52 01 61"},
      {"message element a=150",
       [](AllKinds& m) {
         m.leaves.resize(1);
         m.leaves[0].a = 150;
       },
       "5A 03 08 96 01"},
      {"empty string is written", [](AllKinds& m) { m.str = ""; }, "32 00"},
      {"empty bytes are written", [](AllKinds& m) { m.bytes = Bytes{}; }, "3A 00"},
      {"negative int32 takes ten bytes", [](AllKinds& m) { m.i32 = -1; },
       "08 FF FF FF FF FF FF FF FF FF 01"},
      {"true-by-default bool written when false", [](AllKinds& m) { m.enabled = false; }, "70 00"},
      {"non-zero default not written while it holds", [](AllKinds& m) { m.bufferMS = 600000; }, ""},
      {"non-zero default written when changed", [](AllKinds& m) { m.bufferMS = 0; }, "68 00"},
      {"string default not written", [](AllKinds& m) { m.profile = "default"; }, ""},
      {"string default changed to null is not written", [](AllKinds& m) { m.profile.reset(); }, ""},
      {"minus zero float is not written", [](AllKinds& m) { m.f = -0.0f; }, ""},
      {"NaN float is written", [](AllKinds& m) { m.f = std::numeric_limits<float>::quiet_NaN(); },
       "25 00 00 C0 7F"},
      {"enum number naming no value", [](AllKinds& m) { m.kind = static_cast<Kind>(42); }, "28 2A"},
      {"empty nested message", [](AllKinds& m) { m.leaf = Leaf{}; }, "42 00"},
      {"map written as its values",
       [](AllKinds& m) {
         // The key has no bytes of its own: 08 02 is the leaf's a, so the leaf must hold the same
         // 2 it is keyed by.
         Leaf l;
         l.a = 2;
         m.byA.Add(2, l);
       },
       "9A 01 02 08 02"},
  };
  for (const Case& c : cases) {
    AllKinds m;
    c.set(m);
    EXPECT_EQ(HexOf(m), c.hex) << c.name;
    EXPECT_EQ(m.CalculateSize(), static_cast<int32_t>(MessageWriter::ToBytes(m).size())) << c.name;
  }
}

TEST(Message, RoundTripRewritesIdenticalBytes) {
  AllKinds m = Populated();
  Bytes first = MessageWriter::ToBytes(m);
  AllKinds back;
  MessageReader::MergeFrom(back, first);
  // Equality ignores the order of map entries; the byte comparison on the next line is what holds
  // the order fixed.
  EXPECT_EQ(back, m);
  EXPECT_EQ(MessageWriter::ToBytes(back), first);
  EXPECT_EQ(back.kinds[1], static_cast<Kind>(77));
  EXPECT_EQ(back.str, "héllo");
  EXPECT_EQ(back.strs[0], "");
  EXPECT_EQ(m.CalculateSize(), static_cast<int32_t>(first.size()));
}

// Absence means "default", so a profile reset to null, which writes nothing, reads back into a
// fresh message as "default".
TEST(Message, ReadingWithoutAFieldKeepsItsDefault) {
  AllKinds m;
  MessageReader::MergeFrom(m, Hex("08 01"));
  EXPECT_EQ(m.bufferMS, 600000);
  EXPECT_TRUE(m.enabled);
  EXPECT_EQ(m.profile, "default");
}

TEST(Message, UnknownFieldsAreSkippedAndNotWrittenBack) {
  // Field 1 = 1, unknown field 99 (varint), unknown 100 (bytes), unknown 101 (fixed64), field 2
  // = 2.
  AllKinds m;
  // The three unknown fields use different wire types, so each is skipped in its own way. Field 2
  // behind them is read correctly only if every skip ended on the right byte.
  MessageReader::MergeFrom(
      m, Hex("08 01 98 06 05 A2 06 02 AA BB A9 06 01 02 03 04 05 06 07 08 10 02"));
  EXPECT_EQ(m.i32, 1);
  EXPECT_EQ(m.i64, 2);
  EXPECT_EQ(HexOf(m), "08 01 10 02");
}

TEST(Message, TwoRunsOfOneListAreBothRead) {
  AllKinds m;
  // Field 1 (08 05) interrupts the list; the later element must be appended, not start the list
  // over.
  MessageReader::MergeFrom(m, Hex("48 01 48 02 08 05 48 03"));
  EXPECT_EQ(m.ints, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(m.i32, 5);
}

TEST(Message, ReadingTwiceDoublesListsAndMergesNested) {
  AllKinds src;
  src.ints = {4, 5};
  src.leaves.resize(1);
  src.leaf = Leaf{};
  src.leaf->a = 8;
  Bytes b = MessageWriter::ToBytes(src);
  AllKinds m;
  MessageReader::MergeFrom(m, b);
  MessageReader::MergeFrom(m, b);
  EXPECT_EQ(m.ints, (std::vector<int32_t>{4, 5, 4, 5}));
  EXPECT_EQ(m.leaves.size(), 2u);
  EXPECT_EQ(m.leaf->a, 8);
}

TEST(Message, DuplicateOrNullMapKeyFailsTheRead) {
  AllKinds m;
  // Two items keyed "k"; the first stays, nothing is overwritten.
  EXPECT_THROW(MessageReader::MergeFrom(m, Hex("62 05 0A 01 6B 10 01 62 05 0A 01 6B 10 02")),
               InvalidMessageError);
  ASSERT_EQ(m.items.size(), 1u);
  EXPECT_EQ(m.items.At("k").value, 1);

  AllKinds n;
  // This item has a value but no id, so there is no key to store it under.
  EXPECT_THROW(MessageReader::MergeFrom(n, Hex("62 02 10 01")), InvalidMessageError);
  EXPECT_TRUE(n.items.empty());
}

TEST(Message, FailureKeepsWhatWasReadBefore) {
  AllKinds m;
  // The last element claims 5 bytes and has 1. Fields are stored as they are read and not rolled
  // back, so a caller that catches the error holds a partly filled message.
  EXPECT_THROW(MessageReader::MergeFrom(m, Hex("08 07 48 01 48 02 5A 05 08")), InvalidMessageError);
  EXPECT_EQ(m.i32, 7);
  EXPECT_EQ(m.ints, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(m.leaves.empty());  // the element that failed is not stored
}

TEST(Message, AValueThatFailsToReadLeavesItsFieldAsItWas) {
  struct Case {
    const char* bytes;
    std::function<void(const AllKinds&)> check;
  };
  // Each input breaks off inside its last value. Whole values before it stay, as "a" and "x" do,
  // and the broken one leaves neither an empty element nor a half-read string.
  const Case cases[] = {
      {"32 05 61", [](const AllKinds& m) { EXPECT_EQ(m.str, "old"); }},
      {"52 01 61 52 05 62",
       [](const AllKinds& m) {
         EXPECT_EQ(m.strs, (std::vector<std::string>{"", "a"}));
       }},
      {"62 03 0A 01 78 62 05 0A 03 79",
       [](const AllKinds& m) {
         ASSERT_EQ(m.items.size(), 2u);
         EXPECT_TRUE(m.items.Contains("x"));
       }},
  };
  for (const Case& c : cases) {
    AllKinds m;
    m.str = "old";
    m.strs = {""};
    m.items.Add("k", Item{});
    EXPECT_THROW(MessageReader::MergeFrom(m, Hex(c.bytes)), InvalidMessageError) << c.bytes;
    c.check(m);
  }
}

TEST(Message, AMapValueReadAfterARemovalComesLast) {
  AllKinds m;
  for (const char* id : {"a", "b"}) {
    Item it;
    it.id = id;
    m.items.Add(id, it);
  }
  m.items.Remove("a");
  // The removed "a" was first; its place must not go to "c", or the order would depend on past
  // removals.
  MessageReader::MergeFrom(m, Hex("62 03 0A 01 63 62 03 0A 01 64"));  // "c", then "d"
  std::vector<std::string> order;
  for (const auto& e : m.items) order.push_back(e.first);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "d"}));
}

// The fields of a message's bytes, each with its tag, in their order.
std::vector<Bytes> SplitFields(const Bytes& bytes) {
  std::vector<Bytes> fields;
  protobuf::WireReader r(bytes);
  // ReadTag must come before SkipLastField, which skips the value of the tag just read. The start
  // is moved to the reader's position after each piece, so the pieces leave no gaps and Join gives
  // back the input. A tag of 0 marks the end.
  for (size_t start = 0; r.ReadTag() != 0; start = r.Position()) {
    r.SkipLastField();
    fields.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                        bytes.begin() + static_cast<std::ptrdiff_t>(r.Position()));
  }
  return fields;
}
Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// What a read of `bytes` into `m` leaves: the message's bytes after it, and
// the error it failed with.
struct ReadOutcome {
  std::string bytes;
  std::string error;
  bool operator==(const ReadOutcome&) const = default;
};
// The message is taken by value, so each read starts from its own copy and the caller's stays
// unchanged for the second route.
template <class M>
ReadOutcome ReadInto(M m, const Bytes& bytes) {
  ReadOutcome out;
  try {
    MessageReader::MergeFrom(m, bytes);
  } catch (const InvalidMessageError& e) {
    // The text includes the place, so two routes that fail for the same reason at different fields
    // do not compare equal.
    out.error = e.what();
  }
  out.bytes = ToHex(MessageWriter::ToBytes(m));
  return out;
}

// Fields that arrive in their table order are taken without dispatching on
// their numbers; every other arrangement goes through the message loop. A
// leading unknown field sends the whole read through the loop, so the two
// reads of each arrangement, with and without it, must agree on the result
// and on any error, into a fresh message and into a cleared one.
TEST(Message, FieldsInTableOrderReadAsTheMessageLoopReadsThem) {
  const std::vector<Bytes> fields = SplitFields(MessageWriter::ToBytes(Populated()));
  // Guards the fixed indexes used below: the first six fields give one piece each, so retyped[0]
  // is i32 and retyped[5] is str.
  ASSERT_GE(fields.size(), 19u);
  std::vector<Bytes> reversed(fields.rbegin(), fields.rend());
  std::vector<Bytes> twice;
  // Doubling also repeats the map entries, so this arrangement fails on a duplicate key and
  // compares the errors too.
  for (const Bytes& f : fields) twice.insert(twice.end(), {f, f});
  // The string field (6) sent as a varint, the varint field (1) as a string:
  // read by number, whatever the wire type says.
  std::vector<Bytes> retyped = fields;
  retyped[0] = Hex("0A 01 07");
  retyped[5] = Hex("30 05");
  // Tags in a longer form than the writer's.
  std::vector<Bytes> longTags = fields;
  for (Bytes& f : longTags) {
    // A first byte of 0x80 or more already belongs to a longer tag and is left alone. For the
    // rest, 08 becomes 88 00: the continuation bit is set and a zero group added, so the number
    // stays 8.
    if (f[0] >= 0x80) continue;
    f[0] |= 0x80;
    f.insert(f.begin() + 1, 0x00);
  }

  std::vector<Bytes> arrangements = {Join(fields), Join(reversed), Join(twice), Join(retyped),
                                     Join(longTags)};
  const Bytes whole = Join(fields);
  // Every proper prefix, the empty one included, so the input is cut within tags, lengths and
  // values alike.
  for (size_t n = 0; n < whole.size(); ++n) {
    arrangements.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
  }
  AllKinds used = Populated();
  used.Clear();
  const Bytes unknown = Hex("F8 07 2A");  // field 127, varint
  for (const Bytes& a : arrangements) {
    Bytes loop = unknown;
    loop.insert(loop.end(), a.begin(), a.end());
    // The populated target already holds the key "x", so reads that reach that item fail there,
    // and the partial results must agree as well.
    for (const AllKinds& into : {AllKinds{}, used, Populated()}) {
      EXPECT_EQ(ReadInto(into, a), ReadInto(into, loop)) << ToHex(a);
    }
  }
  // Agreement alone would also hold if both routes were wrong in the same way; this pins the
  // actual result.
  EXPECT_EQ(ReadInto(AllKinds{}, Join(fields)), (ReadOutcome{ToHex(Join(fields)), ""}));
}

TEST(Message, NestingDeeperThan64Fails) {
  auto nested = [](int levels) {
    Node root;
    Node* cur = &root;
    // The root is not counted: nested(64) has 64 nodes below it and is the deepest input that
    // reads. Each child is in place before cur moves down to it.
    for (int i = 0; i < levels; ++i) {
      cur->child = Node{};
      cur = cur->child.get();
      cur->depth = i + 1;
    }
    return MessageWriter::ToBytes(root);
  };
  Node ok;
  EXPECT_NO_THROW(MessageReader::MergeFrom(ok, nested(64)));
  Node bad;
  EXPECT_THROW(MessageReader::MergeFrom(bad, nested(65)), InvalidMessageError);
}

TEST(Message, EqualityAndHash) {
  AllKinds a = Populated();
  AllKinds b = Populated();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

  // Maps compare regardless of order, and hash alike.
  AllKinds c = Populated();
  // Refilled in the opposite order, y before x, with the same contents. The hash must ignore order
  // too, since equal messages need equal hashes.
  c.items.Clear();
  Item y;
  y.id = "y";
  Item x;
  x.id = "x";
  x.value = 1;
  c.items.Add("y", y);
  c.items.Add("x", x);
  EXPECT_EQ(a, c);
  EXPECT_EQ(a.GetHashCode(), c.GetHashCode());

  // Lists follow order.
  AllKinds d = Populated();
  std::swap(d.leaves[0], d.leaves[1]);
  EXPECT_NE(a, d);

  AllKinds e = Populated();
  e.leaves.push_back(e.leaves[1]);
  EXPECT_NE(a, e);

  AllKinds nan1, nan2;
  // NaN is unequal to itself, so a message holding one differs even from a message with the same
  // bits.
  nan1.f = nan2.f = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(nan1, nan2);

  AllKinds zero, negZero;
  // -0.0 == 0.0 although their bits differ, so hashing the raw bits would give equal messages
  // different hashes.
  negZero.f = -0.0f;
  EXPECT_EQ(zero, negZero);
  EXPECT_EQ(zero.GetHashCode(), negZero.GetHashCode());

  AllKinds nullStr, emptyStr;
  emptyStr.str = "";
  EXPECT_NE(nullStr, emptyStr);
}

TEST(Message, CloneIsDeep) {
  AllKinds a = Populated();
  AllKinds b = a.Clone();
  b.leaf->a = 1;
  b.items.At("x").value = 99;
  b.leaves[0].a = 5;
  EXPECT_EQ(a.leaf->a, 150);
  EXPECT_EQ(a.items.At("x").value, 1);
  EXPECT_EQ(a.leaves[0].a, 0);
  auto cloned = a.CloneMessage();
  EXPECT_EQ(*cloned, a);
}

TEST(Owned, HeldInPlaceBehavesAsOnTheHeap) {
  // The two sizes prove that Point and Leaf take different storage forms, so the checks below
  // cover both.
  static_assert(sizeof(Owned<Point>) > sizeof(Point), "held in place");
  static_assert(sizeof(Owned<Leaf>) == sizeof(void*), "held on the heap");
  Placed p;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(p)), "");
  p.at.GetOrCreate().x = 3;
  p.leaf.emplace().a = 4;
  p.children.emplace_back().at = Point{};
  const std::string hex = "0A 02 08 03 12 02 08 04 1A 02 0A 00";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(p)), hex);

  Placed copy = p;
  copy.at->x = 9;
  copy.children[0].at.reset();
  EXPECT_EQ(p.at->x, 3);
  EXPECT_TRUE(p.children[0].at);
  EXPECT_NE(copy, p);

  Placed moved = std::move(copy);
  // Moving must empty the source. A std::optional would still hold a moved-from value, so the
  // in-place form has to reset itself to match a moved pointer.
  EXPECT_FALSE(copy.at);  // NOLINT: a moved-from value is null in both forms
  EXPECT_FALSE(copy.leaf);
  EXPECT_EQ(moved.at->x, 9);

  // A second read merges into the value already there.
  Placed read;
  MessageReader::MergeFrom(read, Hex(hex));
  // This block carries y alone; x stays 3 because the existing Point is merged into, not replaced.
  MessageReader::MergeFrom(read, Hex("0A 02 10 05"));
  EXPECT_EQ(read.at->x, 3);
  EXPECT_EQ(read.at->y, 5);
  read.at = nullptr;
  EXPECT_EQ(read.at, nullptr);
}

TEST(Message, MergeFromRules) {
  AllKinds into = Populated();
  AllKinds from;
  from.items.Add("y", Item{});
  from.items.At("y").id = "y";
  from.items.At("y").value = 3;
  Item z;
  z.id = "z";
  from.items.Add("z", z);
  from.ints = {9};
  // Unlike a read, where a repeated key is an error, merging replaces the value: "y" goes from 0
  // to 3 in its old place and "z" follows at the end.
  into.MergeFrom(from);
  EXPECT_EQ(into.i32, 0);        // numbers are taken even when 0
  EXPECT_FALSE(into.str);        // and strings even when null
  EXPECT_EQ(into.leaf->a, 150);  // a null nested message leaves ours
  EXPECT_EQ(into.ints, (std::vector<int32_t>{1, 300, -1, 9}));
  std::vector<std::string> order;
  for (const auto& e : into.items) order.push_back(e.first);
  EXPECT_EQ(order, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(into.items.At("y").value, 3);

  AllKinds nested;
  nested.leaf = Leaf{};
  nested.leaf->a = 4;
  AllKinds target;
  // The target has no leaf yet, so merging must create one before taking a = 4.
  target.MergeFrom(nested);
  EXPECT_EQ(target.leaf->a, 4);
  // Merging from a null pointer changes nothing.
  target.MergeFrom(static_cast<const AllKinds*>(nullptr));
  EXPECT_EQ(target.leaf->a, 4);
}

TEST(Comparator, ClonerAndConcat) {
  protobuf::KeyedMap<std::string, Item> a;
  Item one;
  one.value = 1;
  Item two;
  two.value = 2;
  Item three;
  three.value = 3;
  Item four;
  four.value = 4;
  a.Add("a", one);
  a.Add("b", two);
  protobuf::KeyedMap<std::string, Item> b;
  b.Add("b", three);
  b.Add("c", four);
  // Concat works on its first argument and returns a reference to it, so a is changed. On the
  // shared key "b" the second map wins, 3 over 2, and the key keeps its place.
  auto& merged = protobuf::DictionaryConcat::Concat(a, b);
  EXPECT_EQ(&merged, &a);
  std::vector<std::pair<std::string, int32_t>> got;
  for (const auto& e : a) got.emplace_back(e.first, e.second.value);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", 3}, {"c", 4}}));

  auto copy = protobuf::Cloner::Clone(a);
  // Written to the copy alone; a keeps 1, so the clone shares no values with its source.
  copy.At("a").value = 100;
  EXPECT_EQ(a.At("a").value, 1);
  EXPECT_TRUE(protobuf::Comparator::Equals(protobuf::Cloner::Clone(a), a));

  std::vector<int32_t> empty;
  auto emptyCopy = protobuf::Cloner::CloneImmutables(empty);
  EXPECT_TRUE(emptyCopy.empty());
  EXPECT_NE(&emptyCopy, &empty);
}

}  // namespace
}  // namespace rt_test
