/*
 * Checks how a value of an abstract family is written and read: a type number, a length-prefixed
 * block with the subtype's own fields, and the base fields beside them. Most tests feed hex to
 * Read or build a message, then compare values, bytes or the error thrown. Numbers are resolved
 * through one registry shared by the whole process, so the fixture prepares it before each test,
 * and tests that change registrations put them back before they end. Later tests assemble nested
 * bytes by hand with Cat, Ld and Block to reach input that the writer does not produce.
 */
#include <gtest/gtest.h>

#include "foundation/testing/test_messages.h"
#include "foundation/protobuf/operations.h"

namespace rt_test {
namespace {

using protobuf::InvalidMessageError;
using protobuf::MessageReader;
using protobuf::MessageWriter;

class Poly_ : public ::testing::Test {
 protected:
  void SetUp() override { EnsureTestRegistry(); }
};

// tickNum belongs to the base class and direction to the subtype, so one value exercises both the
// part beside the block and the part inside it.
ChangeDirectionEvent Cde(int32_t tick, int32_t dir) {
  ChangeDirectionEvent e;
  e.tickNum = tick;
  e.direction = dir;
  return e;
}

// Throws InvalidMessageError on malformed bytes; unknown or missing type numbers are not errors
// and give an UnknownBattleEvent.
Poly<BattleEvent> Read(const char* hex) { return protobuf::PolyFromBytes<BattleEvent>(Hex(hex)); }

TEST_F(Poly_, LayoutOfARegisteredValue) {
  ChangeDirectionEvent e = Cde(5, 3);
  // The number comes first, then the block with direction, then the base field tickNum, although
  // its field number is lower.
  EXPECT_EQ(ToHex(protobuf::PolyToBytes<BattleEvent>(e)),
            "F8 A3 E8 03 64 F2 A3 E8 03 02 50 03 08 05");
  // Five bytes for the type number and its tag, seven for the block (tag 4, length 1, content 2)
  // and two for tickNum: 5 + 7 + 2 = 14.
  EXPECT_EQ(e.CalculateTotalPolySize(), 14);
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(e)), "08 05 50 03");  // the flat form

  // As a field, the value gets an ordinary length prefix, and that length is the 14 from above
  // (0E).
  BattleRecordedEvent rec;
  rec.battleEvent = e;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(rec)),
            "0A 0E F8 A3 E8 03 64 F2 A3 E8 03 02 50 03 08 05");
  BattleRecordedEvent back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(rec));
  ASSERT_TRUE(back.battleEvent.IsExactly<ChangeDirectionEvent>());
  EXPECT_EQ(back, rec);
}

TEST_F(Poly_, FieldOrderInsideTheValueDoesNotMatter) {
  Poly<BattleEvent> want(Cde(5, 3));
  for (const char* hex : {"F8 A3 E8 03 64 F2 A3 E8 03 02 50 03 08 05",
                          "F8 A3 E8 03 64 08 05 F2 A3 E8 03 02 50 03",
                          "08 05 F2 A3 E8 03 02 50 03 F8 A3 E8 03 64",
                          // a later 999999 and 999998 replace earlier ones
                          "F8 A3 E8 03 65 F2 A3 E8 03 02 50 07 08 05 F8 A3 E8 03 64 F2 A3 E8 03 02 "
                          "50 03",
                          // ... also after a known number, its block and a base field
                          "F8 A3 E8 03 64 F2 A3 E8 03 02 50 07 08 05 F8 A3 E8 03 64 F2 A3 E8 03 02 "
                          "50 03",
                          // a base field after the block wins over the block's own
                          "F8 A3 E8 03 64 F2 A3 E8 03 04 50 03 08 09 08 05",
                          // a block that is no value's fields, replaced by a later one
                          "F8 A3 E8 03 64 F2 A3 E8 03 09 BD 41 E5 0D AD B9 41 3C B8 F2 A3 E8 03 02 "
                          "50 03 08 05",
                          "F8 A3 E8 03 64 F2 A3 E8 03 09 BD 41 E5 0D AD B9 41 3C B8 08 05 F2 A3 E8 "
                          "03 02 50 03",
                          // a replaced block leaves none of its fields, base ones included
                          "F8 A3 E8 03 64 F2 A3 E8 03 06 50 07 08 09 10 04 08 05 F2 A3 E8 03 02 50 "
                          "03"}) {
    EXPECT_EQ(Read(hex), want) << hex;
  }
}

// A reader's kept lookups follow the registry: a number registered again
// for another subtype reads as that subtype from then on.
TEST_F(Poly_, ReadsFollowARegistrationThatReplacesANumber) {
  auto& registry = protobuf::PolymorphismRegistry::GetInstance();
  // Registering the class under 100 replaces the number it had, so that number is saved here for
  // the restore below.
  const int32_t toggleNumber =
      registry.GetPolymorphism(typeid(ToggleTrelkMovementEvent)).id.typeNumber;
  const char* hex = "F8 A3 E8 03 64 F2 A3 E8 03 00";  // number 100, no fields
  const bool before = Read(hex).IsExactly<ChangeDirectionEvent>();
  registry.Register<ToggleTrelkMovementEvent, BattleEvent>(100);
  const bool replaced = Read(hex).IsExactly<ToggleTrelkMovementEvent>();
  // Both classes get their own numbers back before anything is checked; tests that run later in
  // this process read number 100 as ChangeDirectionEvent.
  registry.Register<ChangeDirectionEvent, BattleEvent>(100);
  registry.Register<ToggleTrelkMovementEvent, BattleEvent>(toggleNumber);
  EXPECT_TRUE(before);
  EXPECT_TRUE(replaced);
  EXPECT_TRUE(Read(hex).IsExactly<ChangeDirectionEvent>());
}

TEST_F(Poly_, UnknownTypeNumberIsKeptAndWrittenBackVerbatim) {
  const char* input = "F8 A3 E8 03 96 01 F2 A3 E8 03 02 50 03 08 05";
  Poly<BattleEvent> v = Read(input);
  auto* u = v.As<UnknownBattleEvent>();
  ASSERT_NE(u, nullptr);
  // 96 01 is the varint for 150: 0x16 + (1 << 7) = 22 + 128.
  EXPECT_EQ(u->_inheritanceType, 150);
  // With no class to interpret it, the block stays as raw bytes. The base fields do not depend on
  // the subtype, so tickNum is still read.
  EXPECT_EQ(ToHex(*u->_inheritanceBytes), "50 03");
  EXPECT_EQ(u->tickNum, 5);
  EXPECT_EQ(ToHex(protobuf::PolyToBytes<BattleEvent>(*v)), input);
  // And again after a copy and a second round.
  Poly<BattleEvent> copy = v;
  EXPECT_EQ(copy, v);
  EXPECT_EQ(ToHex(protobuf::PolyToBytes<BattleEvent>(*Read(input))), input);
}

TEST_F(Poly_, MissingTypeOrSubMessage) {
  // Without a type number the value is treated as number 0, which has no class here, and becomes
  // the unknown subtype; the base field is kept.
  Poly<BattleEvent> noType = Read("F2 A3 E8 03 02 50 03 08 05");
  ASSERT_NE(noType.As<UnknownBattleEvent>(), nullptr);
  EXPECT_EQ(noType.As<UnknownBattleEvent>()->_inheritanceType, 0);
  EXPECT_EQ(noType->tickNum, 5);

  // A known number is enough to make the subtype. Its own fields keep their defaults when the
  // block is absent.
  Poly<BattleEvent> noSub = Read("F8 A3 E8 03 64 08 05");
  ASSERT_TRUE(noSub.IsExactly<ChangeDirectionEvent>());
  EXPECT_EQ(noSub.As<ChangeDirectionEvent>()->direction, 0);
  EXPECT_EQ(noSub->tickNum, 5);

  // Empty input still yields a value, not a null one, and its kept block can be dereferenced.
  Poly<BattleEvent> empty = Read("");
  ASSERT_NE(empty.As<UnknownBattleEvent>(), nullptr);
  EXPECT_EQ(ToHex(*empty.As<UnknownBattleEvent>()->_inheritanceBytes), "");
}

TEST_F(Poly_, UndeclaredNumbersAreDropped) {
  // Field 9 is no base field; field 11 is not ChangeDirectionEvent's.
  Poly<BattleEvent> v = Read("F8 A3 E8 03 64 F2 A3 E8 03 04 50 03 58 01 48 07 08 05");
  EXPECT_EQ(ToHex(protobuf::PolyToBytes<BattleEvent>(*v)),
            "F8 A3 E8 03 64 F2 A3 E8 03 02 50 03 08 05");
}

// 1 and 2 stand next to each other and form one run. The tickNum between them and the 3 ends it,
// and the new run replaces the old one instead of adding to it.
TEST_F(Poly_, RepeatedBaseFieldKeepsItsLastRun) {
  Poly<BattleEvent> v = Read("F8 A3 E8 03 64 10 01 10 02 08 05 10 03");
  EXPECT_EQ(v->marks, (std::vector<int32_t>{3}));
}

TEST_F(Poly_, UnregisteredClassCannotBeWritten) {
  ReviveTrelkEvent e;
  try {
    protobuf::PolyToBytes<BattleEvent>(e);
    FAIL() << "expected a lookup failure";
  } catch (const InvalidMessageError& err) {
    // The text is compared exactly and carries the bare class name, without its namespace.
    EXPECT_STREQ(err.what(), "Polymorphism lookup for ReviveTrelkEvent is not found");
  }
  // The same failure must come out of a list inside another message, instead of the element being
  // skipped.
  BattleRecordedEvent rec;
  rec.more.push_back(ReviveTrelkEvent{});
  EXPECT_THROW(MessageWriter::ToBytes(rec), InvalidMessageError);
  // A lookup by class throws. A lookup by family and number returns null instead, because an
  // unknown number in input is normal.
  EXPECT_THROW(protobuf::PolymorphismRegistry::GetInstance().GetPolymorphism(typeid(ReviveTrelkEvent)),
               InvalidMessageError);
}

TEST_F(Poly_, BuilderWithoutValueFails) {
  // Built from a field reader alone, the builder holds no value yet, so there is nothing to
  // measure or clone.
  protobuf::PolyMessageBuilder<BattleEvent> b(BattleEventFieldReader::instance);
  try {
    b.CalculateSize();
    FAIL();
  } catch (const InvalidMessageError& e) {
    EXPECT_STREQ(e.what(), "CalculateSize failure . poly msg is missing for abstract type BattleEvent");
  }
  try {
    b.CloneMessage();
    FAIL();
  } catch (const InvalidMessageError& e) {
    EXPECT_STREQ(e.what(), "CloneMessage failure. poly msg is missing for abstract type BattleEvent");
  }
  protobuf::PolyMessageBuilder<BattleEvent> w(Poly<BattleEvent>(Cde(5, 3)),
                                              BattleEventFieldReader::instance);
  Bytes bytes = MessageWriter::ToBytes(w);
  EXPECT_EQ(ToHex(bytes), "F8 A3 E8 03 64 F2 A3 E8 03 02 50 03 08 05");
  // The builder that failed above becomes usable by reading: merging creates the value it lacked.
  MessageReader::MergeFrom(b, bytes);
  EXPECT_EQ(b.GetMessage(), w.GetMessage());
}

TEST_F(Poly_, ListsAndMapsOfValuesRoundTrip) {
  RequirementHolder h;
  OrRequirement orReq;
  orReq.id = "or";
  PlayerLevelGateRequirement gate;
  gate.level = 7;
  NotRequirement notReq;
  notReq.requirement = gate;
  // Assigning or pushing an lvalue copies it, so notReq, gate and orReq can be used again further
  // down.
  orReq.requirements.push_back(notReq);
  orReq.requirements.push_back(gate);
  h.byId.Add("or", orReq);
  PlayerLevelGateRequirement g2;
  g2.id = "g2";
  h.byId.Add("g2", g2);
  h.root = orReq;
  Bytes b = MessageWriter::ToBytes(h);
  EXPECT_EQ(h.CalculateSize(), static_cast<int32_t>(b.size()));
  RequirementHolder back;
  MessageReader::MergeFrom(back, b);
  EXPECT_EQ(back, h);
  // Equal messages must have equal hashes, also when one of them was built by reading.
  EXPECT_EQ(back.GetHashCode(), h.GetHashCode());
  EXPECT_EQ(MessageWriter::ToBytes(back), b);
  auto* o = back.byId.At("or").As<OrRequirement>();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->requirements[0].As<NotRequirement>()->requirement.As<PlayerLevelGateRequirement>()->level, 7);

  // A copy shares nothing.
  RequirementHolder copy = h;
  copy.byId.At("g2").As<PlayerLevelGateRequirement>()->level = 1;
  EXPECT_EQ(h.byId.At("g2").As<PlayerLevelGateRequirement>()->level, 0);
  // Same fields, other subtype: not equal.
  RequirementHolder other = h;
  other.root = PlayerLevelGateRequirement{};
  other.root->id = "or";
  EXPECT_NE(other, h);
}

TEST_F(Poly_, NestingLimitHoldsThroughPolymorphicLevels) {
  // Builds from the inside out: a level gate wrapped in the given number of NotRequirement values.
  // Moving avoids copying the whole chain at every step.
  auto chain = [](int levels) {
    Poly<Requirement> v = PlayerLevelGateRequirement{};
    for (int i = 0; i < levels; ++i) {
      NotRequirement n;
      n.requirement = std::move(v);
      v = std::move(n);
    }
    RequirementHolder h;
    h.root = std::move(v);
    return MessageWriter::ToBytes(h);
  };
  // A polymorphic value counts as one level, like a nested message.
  RequirementHolder ok;
  // chain(60) holds 61 polymorphic values, the gate included, and chain(70) holds 71. The limit
  // lies between the two, so a small change in how levels are counted need not fail here.
  EXPECT_NO_THROW(MessageReader::MergeFrom(ok, chain(60)));
  EXPECT_NE(ok.root.As<NotRequirement>(), nullptr);
  RequirementHolder deep;
  EXPECT_THROW(MessageReader::MergeFrom(deep, chain(70)), InvalidMessageError);
  // A hostile chain far deeper than any writer makes.
  Bytes hostile;
  for (int i = 0; i < 5000; ++i) {
    // Each turn wraps the bytes so far as the requirement (tag 52) of another value numbered 102.
    // The old bytes are copied first because the next line overwrites them, and both lengths are
    // computed anew since they grow with the content.
    Bytes inner = hostile;
    hostile = Hex("F8 A3 E8 03 66 F2 A3 E8 03");
    Bytes sub = Hex("52");
    protobuf::WireWriter w;
    w.WriteLength(static_cast<int32_t>(inner.size()));
    Bytes len = w.Flush();
    sub.insert(sub.end(), len.begin(), len.end());
    sub.insert(sub.end(), inner.begin(), inner.end());
    protobuf::WireWriter w2;
    w2.WriteLength(static_cast<int32_t>(sub.size()));
    Bytes len2 = w2.Flush();
    hostile.insert(hostile.end(), len2.begin(), len2.end());
    hostile.insert(hostile.end(), sub.begin(), sub.end());
    // A level adds at most 16 bytes, so passing 20000 means well over a thousand levels.
    if (hostile.size() > 20000) break;
  }
  // 12 is the tag of the holder's root, a length-delimited field 2.
  Bytes top = Hex("12");
  protobuf::WireWriter w3;
  w3.WriteLength(static_cast<int32_t>(hostile.size()));
  Bytes l3 = w3.Flush();
  top.insert(top.end(), l3.begin(), l3.end());
  top.insert(top.end(), hostile.begin(), hostile.end());
  RequirementHolder h;
  // The reader has to stop at its depth limit instead of following the input down the stack.
  EXPECT_THROW(MessageReader::MergeFrom(h, top), InvalidMessageError);
}

TEST_F(Poly_, MalformedValueBytes) {
  // In order: a tag that breaks off, a block that announces 5 bytes and has 1, and a varint that
  // never ends because 96 has its continuation bit set.
  for (const char* hex : {"F8 A3 E8", "F8 A3 E8 03 64 F2 A3 E8 03 05 50", "F8 A3 E8 03 64 F2 A3 E8 03 02 50 96",
                          "F8 A3 E8 03 64 08",
                          // the last block is the one that counts
                          "F8 A3 E8 03 64 F2 A3 E8 03 02 50 03 F2 A3 E8 03 09 BD 41 E5 0D AD B9 41 3C B8",
                          // a field after the block that does not end
                          "F8 A3 E8 03 64 F2 A3 E8 03 02 50 03 08"}) {
    EXPECT_THROW(Read(hex), InvalidMessageError) << hex;
  }
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A length-delimited field: its one-byte tag, the length, the payload.
Bytes Ld(uint8_t tag, const Bytes& payload) {
  // The tag is one byte, which limits this helper to field numbers up to 15. The tests use 0x52
  // for field 10 and 0x12 for field 2.
  protobuf::WireWriter w;
  w.WriteLength(static_cast<int32_t>(payload.size()));
  return Cat({{tag}, w.Flush(), payload});
}
// A tag is the field number times 8 plus the wire type: 999999 * 8 + 0 = 7999992 for the number,
// and 999998 * 8 + 2 = 7999986 for the block. Each takes four varint bytes.
const Bytes kTypeTag = Hex("F8 A3 E8 03");
const Bytes kBlockTag = Hex("F2 A3 E8 03");
Bytes Block(const Bytes& fields) {
  protobuf::WireWriter w;
  w.WriteLength(static_cast<int32_t>(fields.size()));
  return Cat({kBlockTag, w.Flush(), fields});
}

// Or 101 (10: the list), Not 102 (10: one), level gate 103 (10: the level).
TEST_F(Poly_, AReplacedBlockCountsForNothingAtAnyDepth) {
  const Bytes notFields = Hex("BD 41 E5 0D AD B9 41 3C B8");
  // The gate carries two blocks and the first does not parse as fields. It sits inside an Or
  // inside a Not, so the reader must hold back at every level until it knows which block is the
  // last.
  const Bytes gate = Cat({kTypeTag, {103}, Block(notFields), Block(Hex("50 07"))});
  const Bytes orValue = Cat({kTypeTag, {101}, Block(Ld(0x52, gate))});
  const Bytes notValue = Cat({kTypeTag, {102}, Block(Ld(0x52, orValue))});
  const Bytes bytes = Ld(0x12, notValue);

  PlayerLevelGateRequirement want;
  want.level = 7;
  OrRequirement orWant;
  orWant.requirements.push_back(want);
  NotRequirement notWant;
  notWant.requirement = orWant;
  RequirementHolder expected;
  expected.root = notWant;

  RequirementHolder fresh;
  MessageReader::MergeFrom(fresh, bytes);
  EXPECT_EQ(fresh, expected);

  // Read into values kept from an earlier read, of the same subtypes.
  RequirementHolder reused = expected;
  // A leftover from the earlier read: if Clear or the merge let this id through, the comparison
  // below would fail.
  reused.root.As<NotRequirement>()->requirement.As<OrRequirement>()->requirements[0]->id = "old";
  reused.Clear();
  MessageReader::MergeFrom(reused, bytes);
  EXPECT_EQ(reused, expected);

  // Without the later block the value is refused.
  RequirementHolder refused;
  // Shows that the first block really is refused on its own, so the reads above succeeded because
  // it was replaced and not because it was tolerated.
  const Bytes onlyWrong = Ld(0x12, Cat({kTypeTag, {103}, Block(notFields)}));
  EXPECT_THROW(MessageReader::MergeFrom(refused, onlyWrong), InvalidMessageError);
}

// How many CountedRequirement values were made.
int countedMade = 0;

// Counts the values the reader makes.
class CountedRequirement : public protobuf::PolyMessage<CountedRequirement, Requirement> {
 public:
  // Counts default construction, which is how a reader starts a value. Copies and moves go through
  // the implicit constructors and leave the count alone.
  CountedRequirement() { ++countedMade; }
  Poly<Requirement> requirement;
  PB_FIELDS(PB_FIELD(10, requirement))
};
PB_DEFINE_LOCAL_POLY(CountedRequirement);

// A value whose number comes again after its block, nested in itself: each
// level's block is read once, not once for the first number and again for
// the last (twice the work per level).
TEST_F(Poly_, ANumberRepeatedAfterTheBlockReadsTheBlockOnce) {
  auto& registry = protobuf::PolymorphismRegistry::GetInstance();
  registry.Register<CountedRequirement, Requirement>(120);
  constexpr int kLevels = 20;
  // The innermost value has an empty block. The loop starts at 1 and adds 19 more around it, each
  // with its number before and after the block, which makes kLevels in total.
  Bytes value = Cat({kTypeTag, {120}, Block({})});
  for (int i = 1; i < kLevels; ++i) {
    value = Cat({kTypeTag, {120}, Block(Ld(0x52, value)), kTypeTag, {120}});
  }
  // Reset right before the read, so that values made during registration or setup do not count.
  countedMade = 0;
  RequirementHolder h;
  MessageReader::MergeFrom(h, Ld(0x12, value));
  // If each level read its block twice, the innermost value alone would be made 2^19 = 524288
  // times instead of once.
  const int made = countedMade;
  // The test families only, as the other tests of this process expect.
  registry.ClearRegistry();
  // Number 120 goes away with the clear, and building this object registers the test groups again.
  // It is done ahead of the checks because a failing ASSERT leaves the test at once.
  protobuf::TrelkPolyRegistry restore(TestGroups());
  EXPECT_EQ(made, kLevels);
  int depth = 0;
  // The static_cast in the loop step relies on the dynamic_cast in the body, which has already
  // checked the same r. The walk ends at the innermost value, whose requirement stayed null.
  for (const Requirement* r = h.root.get(); r != nullptr;
       r = static_cast<const CountedRequirement*>(r)->requirement.get()) {
    ASSERT_TRUE(dynamic_cast<const CountedRequirement*>(r));
    ++depth;
  }
  EXPECT_EQ(depth, kLevels);
}

}  // namespace
}  // namespace rt_test
