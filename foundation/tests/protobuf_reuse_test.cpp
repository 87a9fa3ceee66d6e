// A message cleared and read again, or copied over, ends up exactly as a fresh
// one would, while keeping the storage it already had.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/testing/fuzz_inputs.h"
#include "foundation/testing/test_messages.h"

namespace rt_test {
namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using protobuf::Poly;

AllKinds Filled(int32_t seed) {
  AllKinds m;
  m.i32 = seed;
  m.bufferMS = 0;
  m.profile.reset();
  m.str = "a string longer than any small-string buffer " + std::to_string(seed);
  m.leaf = Leaf{};
  m.leaf->a = seed;
  m.ints = {seed, 2, 3, 4};
  m.strs = {"x", "y"};
  m.leaves.resize(3);
  for (int32_t k = 0; k < 20; ++k) {
    Item it;
    it.id = "item" + std::to_string(k);
    it.value = seed + k;
    m.items.Add(*it.id, it);
  }
  return m;
}

TEST(Reuse, ClearGivesAFreshMessageWithDeclaredDefaults) {
  AllKinds m = Filled(7);
  m.Clear();
  EXPECT_EQ(m, AllKinds{});
  EXPECT_EQ(m.bufferMS, 600000);
  EXPECT_EQ(m.profile, "default");
  EXPECT_FALSE(m.leaf);
  EXPECT_TRUE(m.items.empty());
  EXPECT_TRUE(MessageWriter::ToBytes(m).empty());
}

TEST(Reuse, ReadAfterClearEqualsAFreshReadAndKeepsListStorage) {
  protobuf::Bytes first = MessageWriter::ToBytes(Filled(1));
  protobuf::Bytes second = MessageWriter::ToBytes(Filled(2));
  AllKinds m;
  MessageReader::MergeFrom(m, first);
  const int32_t* ints = m.ints.data();
  m.Clear();
  MessageReader::MergeFrom(m, second);

  AllKinds fresh;
  MessageReader::MergeFrom(fresh, second);
  EXPECT_EQ(m, fresh);
  EXPECT_EQ(m.GetHashCode(), fresh.GetHashCode());
  EXPECT_EQ(MessageWriter::ToBytes(m), second);
  EXPECT_EQ(m.ints.data(), ints);
  // The map's order is the new bytes' order, not that of the cleared entries.
  std::vector<std::string> keys;
  for (const auto& e : m.items) keys.push_back(e.first);
  ASSERT_EQ(keys.size(), 20u);
  EXPECT_EQ(keys.front(), "item0");
  EXPECT_EQ(keys.back(), "item19");
}

TEST(Reuse, AClearedMapStillRefusesADuplicateKeyAndKeepsWhatCameBefore) {
  AllKinds m = Filled(1);
  m.Clear();
  // Two entries under one key: the second fails, the first stays.
  protobuf::Bytes bytes = testing_hex::Hex("62 05 0A 01 61 10 01  62 05 0A 01 61 10 02");
  EXPECT_THROW(MessageReader::MergeFrom(m, bytes), protobuf::InvalidMessageError);
  ASSERT_EQ(m.items.size(), 1u);
  EXPECT_EQ(m.items.At("a").value, 1);
}

TEST(Reuse, PolymorphicMapValuesAreReadIntoTheClearedValueOfTheSameSubtype) {
  EnsureTestRegistry();
  RequirementHolder m;
  for (int k = 0; k < 12; ++k) {
    PlayerLevelGateRequirement gate;
    gate.id = "r" + std::to_string(k);
    gate.level = k;
    m.byId.Add(*gate.id, Poly<Requirement>(gate));
  }
  protobuf::Bytes bytes = MessageWriter::ToBytes(m);
  std::vector<const Requirement*> before;
  for (const auto& e : m.byId) before.push_back(e.second.get());

  m.Clear();
  MessageReader::MergeFrom(m, bytes);
  RequirementHolder fresh;
  MessageReader::MergeFrom(fresh, bytes);
  EXPECT_EQ(m, fresh);
  EXPECT_EQ(MessageWriter::ToBytes(m), bytes);
  size_t reused = 0;
  for (const auto& e : m.byId) {
    reused += std::count(before.begin(), before.end(), e.second.get());
  }
  EXPECT_EQ(reused, before.size());

  // Values of another subtype are made anew, cleared values of the old one
  // never leak through.
  RequirementHolder other;
  OrRequirement any;
  any.id = "r0";
  other.byId.Add("r0", Poly<Requirement>(any));
  m.Clear();
  MessageReader::MergeFrom(m, MessageWriter::ToBytes(other));
  EXPECT_EQ(m, other);
  ASSERT_TRUE(m.byId.At("r0").IsExactly<OrRequirement>());
}

// The long strings and byte arrays of a message, by the address of their
// storage.
std::multiset<const void*> Buffers(const AllKinds& m) {
  std::multiset<const void*> out;
  if (m.str && m.str->size() > 15) out.insert(m.str->data());
  for (const std::string& s : m.strs) {
    if (s.size() > 15) out.insert(s.data());
  }
  if (m.bytes && !m.bytes->empty()) out.insert(m.bytes->data());
  return out;
}

TEST(Reuse, AClearedMessageKeepsItsNestedValueAndBuffersForTheNextRead) {
  // Only this message's buffers are kept on the thread.
  protobuf::SpareBuffers<std::string>::Drop();
  protobuf::SpareBuffers<protobuf::Bytes>::Drop();
  AllKinds m = Filled(1);
  m.bytes = protobuf::Bytes(300, 7);
  m.strs.push_back(std::string(40, 'q'));
  const Leaf* leaf = m.leaf.get();
  const std::multiset<const void*> buffers = Buffers(m);
  ASSERT_EQ(buffers.size(), 3u);

  m.Clear();
  // Kept, but absent in every respect.
  EXPECT_FALSE(m.leaf);
  EXPECT_EQ(m.leaf.get(), nullptr);
  EXPECT_FALSE(m.bytes.has_value());
  EXPECT_EQ(m, AllKinds{});
  EXPECT_TRUE(MessageWriter::ToBytes(m).empty());
  EXPECT_EQ(AllKinds(m), AllKinds{});

  AllKinds next = Filled(2);
  next.bytes = protobuf::Bytes(200, 9);
  next.strs.push_back(std::string(30, 'r'));
  const protobuf::Bytes bytes = MessageWriter::ToBytes(next);
  MessageReader::MergeFrom(m, bytes);
  AllKinds fresh;
  MessageReader::MergeFrom(fresh, bytes);
  EXPECT_EQ(m, fresh) << protobuf::FirstDifference(m, fresh).value_or("");
  EXPECT_EQ(MessageWriter::ToBytes(m), bytes);
  EXPECT_EQ(m.leaf.get(), leaf);
  EXPECT_EQ(Buffers(m), buffers);
}

// Strings of every length around the small-string limit, read into a fresh
// message and into one cleared after holding strings of other lengths: each
// comes back byte for byte (short ones are copied a word at a time).
TEST(Reuse, StringsOfEveryLengthReadBackExactly) {
  auto text = [](size_t n, char first) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(first + i % 23));
    return s;
  };
  AllKinds used;
  for (size_t n = 0; n <= 34; ++n) {
    AllKinds src;
    src.str = text(n, 'a');
    src.profile = text(34 - n, 'A');  // a field with a declared default
    src.strs = {text(n, 'b'), text(34 - n, 'c'), text(n / 2, 'd')};
    const protobuf::Bytes bytes = MessageWriter::ToBytes(src);
    AllKinds fresh;
    MessageReader::MergeFrom(fresh, bytes);
    used.Clear();
    MessageReader::MergeFrom(used, bytes);
    for (const AllKinds* m : {&fresh, &used}) {
      EXPECT_EQ(m->str, src.str) << n;
      EXPECT_EQ(m->profile, src.profile) << n;
      EXPECT_EQ(m->strs, src.strs) << n;
      ASSERT_TRUE(m->str.has_value());
      EXPECT_EQ(m->str->c_str()[n], '\0') << n;
      for (const std::string& e : m->strs) EXPECT_EQ(e.c_str()[e.size()], '\0') << n;
    }
  }
}

TEST(Reuse, AKeptNestedValueIsNeverReadBack) {
  // Cleared and read again without the nested field: it stays absent, and a
  // later merge into it starts from a fresh value.
  AllKinds m = Filled(1);
  m.leaf->a = 99;
  m.Clear();
  AllKinds without;
  without.i32 = 5;
  MessageReader::MergeFrom(m, MessageWriter::ToBytes(without));
  EXPECT_EQ(m, without);
  EXPECT_FALSE(m.leaf);

  AllKinds with;
  with.leaf = Leaf{};
  MessageReader::MergeFrom(m, MessageWriter::ToBytes(with));  // an empty nested value
  ASSERT_TRUE(m.leaf);
  EXPECT_EQ(m.leaf->a, 0);

  // Copied over: a present source fills the kept value, an absent one stays absent.
  m.Clear();
  AllKinds source = Filled(3);
  m = source;
  EXPECT_EQ(m, source);
  m.Clear();
  m = without;
  EXPECT_FALSE(m.leaf);
  EXPECT_EQ(m, without);
}

TEST(Reuse, AClearedPolymorphicFieldIsReadIntoWhenTheSubtypeMatches) {
  EnsureTestRegistry();
  PlayerLevelGateRequirement gate;
  gate.id = "gate";
  gate.level = 4;
  RequirementHolder m;
  m.root = Poly<Requirement>(gate);
  const Requirement* at = m.root.get();

  m.Clear();
  EXPECT_FALSE(m.root);
  EXPECT_EQ(m, RequirementHolder{});
  gate.level = 9;
  RequirementHolder same;
  same.root = Poly<Requirement>(gate);
  MessageReader::MergeFrom(m, MessageWriter::ToBytes(same));
  EXPECT_EQ(m, same);
  EXPECT_EQ(m.root.get(), at);

  RequirementHolder other;
  OrRequirement any;
  any.id = "any";
  other.root = Poly<Requirement>(any);
  m.Clear();
  MessageReader::MergeFrom(m, MessageWriter::ToBytes(other));
  EXPECT_EQ(m, other);
  EXPECT_TRUE(m.root.IsExactly<OrRequirement>());
}

TEST(Reuse, MapValuesOfMixedSubtypesAreEachReadIntoTheirOwnClearedValue) {
  EnsureTestRegistry();
  RequirementHolder m;
  for (int k = 0; k < 10; ++k) {
    const std::string id = "r" + std::to_string(k);
    if (k % 2 == 0) {
      PlayerLevelGateRequirement gate;
      gate.id = id;
      gate.level = k;
      m.byId.Add(id, Poly<Requirement>(gate));
    } else {
      OrRequirement any;
      any.id = id;
      m.byId.Add(id, Poly<Requirement>(any));
    }
  }
  const protobuf::Bytes bytes = MessageWriter::ToBytes(m);
  std::vector<const Requirement*> before;
  for (const auto& e : m.byId) before.push_back(e.second.get());
  m.Clear();
  MessageReader::MergeFrom(m, bytes);
  EXPECT_EQ(MessageWriter::ToBytes(m), bytes);
  std::vector<const Requirement*> after;
  for (const auto& e : m.byId) after.push_back(e.second.get());
  EXPECT_EQ(after, before);
}

TEST(Reuse, CopyOverEqualsACopyAndKeepsStorage) {
  AllKinds to = Filled(1);
  const AllKinds from = Filled(2);
  const int32_t* ints = to.ints.data();
  const Leaf* leaf = to.leaf.get();
  const Item* item = to.items.Find("item5");
  to = from;
  EXPECT_EQ(to, from);
  EXPECT_EQ(MessageWriter::ToBytes(to), MessageWriter::ToBytes(from));
  EXPECT_EQ(to.ints.data(), ints);
  EXPECT_EQ(to.leaf.get(), leaf);
  EXPECT_EQ(to.items.Find("item5"), item);

  // Holes in the source are not copied, and later keys still come last.
  AllKinds holed = Filled(3);
  holed.items.Remove("item0");
  to = holed;
  EXPECT_EQ(to, holed);
  Item late;
  late.id = "late";
  to.items.Add("late", late);
  holed.items.Add("late", late);
  EXPECT_EQ(MessageWriter::ToBytes(to), MessageWriter::ToBytes(holed));
}

TEST(Reuse, PolymorphicCopyOverStaysInPlaceOnlyForTheSameSubtype) {
  EnsureTestRegistry();
  BattleRecordedEvent to;
  ChangeDirectionEvent turn;
  turn.tickNum = 4;
  turn.direction = 2;
  to.battleEvent = Poly<BattleEvent>(turn);
  const BattleEvent* at = to.battleEvent.get();

  BattleRecordedEvent same;
  turn.direction = 3;
  same.battleEvent = Poly<BattleEvent>(turn);
  to = same;
  EXPECT_EQ(to, same);
  EXPECT_EQ(to.battleEvent.get(), at);

  BattleRecordedEvent other;
  ToggleTrelkMovementEvent halt;
  halt.halted = true;
  other.battleEvent = Poly<BattleEvent>(halt);
  to = other;
  EXPECT_EQ(to, other);
  EXPECT_TRUE(to.battleEvent.IsExactly<ToggleTrelkMovementEvent>());
}

// Copying a part of a value over the value itself: the source sits inside
// the destination's tree, which a copy in place would free while reading it.
TEST(Reuse, CopyingAPartOverItsOwnerIsSafe) {
  Node n;
  n.depth = 1;
  n.child = Node{};
  n.child->depth = 2;
  n.child->child = Node{};
  n.child->child->depth = 3;
  n.child = n.child->child;
  ASSERT_TRUE(n.child);
  EXPECT_EQ(n.child->depth, 3);
  EXPECT_FALSE(n.child->child);

  EnsureTestRegistry();
  NotRequirement inner;
  inner.id = "inner";
  inner.requirement = Poly<Requirement>(PlayerLevelGateRequirement{});
  NotRequirement outer;
  outer.id = "outer";
  outer.requirement = Poly<Requirement>(inner);
  RequirementHolder holder;
  holder.root = Poly<Requirement>(outer);
  holder.root = holder.root.As<NotRequirement>()->requirement;
  EXPECT_EQ(holder.root, Poly<Requirement>(inner));
}
}  // namespace
}  // namespace rt_test

namespace rt_test {
namespace {

// Every seed and hostile shape of the message reader's fuzz target, read
// into one message cleared between inputs: each gives what a fresh message
// gives, or fails where a fresh one fails.
TEST(Reuse, EveryFuzzInputReadsIntoAReusedMessageAsIntoAFreshOne) {
  AllKinds reused;
  const auto inputs = trelk_testing::ReadFuzzInputs(TRELK_SOURCE_DIR, "message_reader");
  for (const auto& input : inputs) {
    const protobuf::Bytes& bytes = input.bytes;
    AllKinds fresh;
    bool freshRead = true;
    try {
      MessageReader::MergeFrom(fresh, bytes);
    } catch (const protobuf::InvalidMessageError&) {
      freshRead = false;
    }
    reused.Clear();
    bool reusedRead = true;
    try {
      MessageReader::MergeFrom(reused, bytes);
    } catch (const protobuf::InvalidMessageError&) {
      reusedRead = false;
    }
    ASSERT_EQ(reusedRead, freshRead) << input.path;
    EXPECT_EQ(reused, fresh) << input.path;
    EXPECT_EQ(MessageWriter::ToBytes(reused), MessageWriter::ToBytes(fresh)) << input.path;
  }
  EXPECT_GE(inputs.size(), 2u);
}
}  // namespace
}  // namespace rt_test

namespace rt_test {
namespace {

// A map cleared and refilled by Add, tick after tick, keeps no more cleared
// values than it has room for entries; an in-place read takes them back.
TEST(Reuse, ClearedValuesNeverPileUp) {
  AllKinds holder;
  for (int round = 0; round < 50; ++round) {
    holder.Clear();
    for (int k = 0; k < 10; ++k) holder.items.Add("k" + std::to_string(k), Item{});
  }
  EXPECT_LE(holder.items.KeptForReuse(), 16u);
  protobuf::Bytes bytes = MessageWriter::ToBytes(Filled(4));
  holder.Clear();
  EXPECT_GE(holder.items.KeptForReuse(), 1u);
  EXPECT_LE(holder.items.KeptForReuse(), 16u);
  MessageReader::MergeFrom(holder, bytes);  // twenty entries take every kept value
  EXPECT_EQ(MessageWriter::ToBytes(holder), bytes);
  EXPECT_EQ(holder.items.KeptForReuse(), 0u);
}

TEST(Reuse, WritingIntoABufferGivesTheBytesOfAFreshOneAndKeepsItsStorage) {
  AllKinds large = Filled(3);  // spans several of the writer's blocks
  large.strs.push_back(std::string(5000, 'z'));
  const struct {
    const char* name;
    AllKinds message;
    size_t startSize;
  } cases[] = {
      {"empty message into junk", AllKinds{}, 40},
      {"into an empty buffer", Filled(1), 0},
      {"into a longer buffer", Filled(1), 4096},
      {"into a shorter buffer", Filled(1), 3},
      {"several blocks", large, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    protobuf::Bytes out(c.startSize, 0xAB);
    out.reserve(8192);
    const uint8_t* storage = out.data();
    MessageWriter::WriteInto(c.message, out);
    EXPECT_EQ(out, MessageWriter::ToBytes(c.message));
    if (out.size() <= 8192) {
      EXPECT_EQ(out.data(), storage);
    }
  }
}

}  // namespace
}  // namespace rt_test
