// Read errors that name where they happened, text dumps and first differences.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/testing/test_messages.h"

namespace rt_test {
namespace {

using protobuf::InvalidMessageError;
using protobuf::MessageReader;
using protobuf::MessageWriter;

// The error's place, or "no error" when the bytes read.
template <class M>
std::string WhereReadFails(const Bytes& bytes) {
  // The message starts empty and is dropped afterwards, so the place is the sole result. An
  // exception of another type is not caught here and fails the calling test.
  M m;
  try {
    MessageReader::MergeFrom(m, bytes);
  } catch (const InvalidMessageError& e) {
    return e.Where();
  }
  return "no error";
}

TEST(ReadErrors, NameTheMessagesAndFieldsOnTheWayDown) {
  struct Case {
    const char* name;
    std::string hex;
    std::string where;
  };
  // The place tells which layer broke. In "bad varint" the leaf's length is right, 0c = 12 bytes
  // for the tag 08 and eleven ff, so the error lies inside Leaf.a. In "list element length" the
  // element claims 2 bytes and 1 is left, so no Leaf field is reached and the path stops at the
  // list. Elements are named without an index.
  const Case cases[] = {
      // AllKinds.str (6) claims 5 bytes, has 1.
      {"truncated string", "3205 61", "AllKinds.str"},
      // AllKinds.leaf (8) holds Leaf.a (1) with an eleven-byte varint.
      {"bad varint in a nested message", "420c 08 ffffffffffffffffffffff",
       "AllKinds.leaf > Leaf.a"},
      // The third element of AllKinds.leaves (11) is cut short inside.
      {"list element", "5a00 5a00 5a03 08ffff", "AllKinds.leaves > Leaf.a"},
      // The third element claims more bytes than the input has.
      {"list element length", "5a00 5a00 5a02 08", "AllKinds.leaves"},
      // A duplicate key in AllKinds.items (12).
      {"duplicate map key", "6203 0a0178 6203 0a0178", "AllKinds.items"},
      // A tag of field 0 at the top.
      {"zero tag", "00", "AllKinds"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WhereReadFails<AllKinds>(Hex(c.hex)), c.where) << c.name;
  }
}

TEST(ReadErrors, WhatKeepsTheReasonAndAddsThePlace) {
  AllKinds m;
  try {
    MessageReader::MergeFrom(m, Hex("420c 08 ffffffffffffffffffffff"));
    FAIL() << "read should fail";
  } catch (const InvalidMessageError& e) {
    // Reason() stays free of the place, so comparing it does not depend on the nesting; what()
    // joins the reason, " (in ", the place and ")".
    EXPECT_EQ(e.Reason(), "CodedInputStream encountered a malformed varint.");
    EXPECT_EQ(std::string(e.what()),
              "CodedInputStream encountered a malformed varint. (in AllKinds.leaf > Leaf.a)");
  }
}

TEST(ReadErrors, NameThePolymorphicValueAndItsSubtype) {
  EnsureTestRegistry();
  // BattleRecordedEvent.battleEvent (1): a ToggleTrelkMovementEvent (102) whose
  // sub-message block holds `reason` (11) cut short.
  Bytes bytes = Hex("0a0c f8a3e803 66 f2a3e803 02 5a05");
  // The outer block is complete with its 0c = 12 bytes. The inner one holds 2 bytes, a tag and a
  // length of 5 with nothing behind it, so the failure surfaces at the subtype's field.
  EXPECT_EQ(WhereReadFails<BattleRecordedEvent>(bytes),
            "BattleRecordedEvent.battleEvent > ToggleTrelkMovementEvent.reason");
}

TEST(TextDump, ShowsSetFieldsNestedAndPolymorphic) {
  EnsureTestRegistry();
  AllKinds m;
  m.i32 = -7;
  m.str = "a\"b";
  m.leaf = Leaf{};
  m.leaf->a = 3;
  m.ints = {1, 2};
  // Unset fields leave no line, a list gives one line per element, and a quote inside a string is
  // escaped.
  EXPECT_EQ(protobuf::ToText(m),
            "i32: -7\n"
            "str: \"a\\\"b\"\n"
            "leaf {\n"
            "  a: 3\n"
            "}\n"
            "ints: 1\n"
            "ints: 2\n");

  BattleRecordedEvent r;
  ToggleTrelkMovementEvent t;
  t.tickNum = 4;
  t.halted = true;
  r.battleEvent = t;
  EXPECT_EQ(protobuf::ToText(r),
            "battleEvent {\n"
            "  [ToggleTrelkMovementEvent]\n"
            "  tickNum: 4\n"
            "  halted: true\n"
            "}\n");
}

TEST(FirstDifference, NamesThePathOfTheFirstDifferingField) {
  AllKinds a;
  a.leaves.resize(3);
  a.leaves[2].a = 5;
  Item x;
  x.id = "x";
  x.value = 1;
  a.items.Add("x", x);
  AllKinds b = a;
  EXPECT_EQ(protobuf::FirstDifference(a, b), std::nullopt);

  // Two fields differ now, yet one is reported: leaves (11) comes ahead of items (12). Undoing the
  // first change below brings the second to light.
  b.leaves[2].a = 6;
  b.items.Find("x")->value = 2;
  EXPECT_EQ(protobuf::FirstDifference(a, b), "AllKinds.leaves[2].a: 5 != 6");

  b.leaves[2].a = 5;
  EXPECT_EQ(protobuf::FirstDifference(a, b), "AllKinds.items[\"x\"].value: 1 != 2");

  b = a;
  // Elements 0 and 1 still match, so the report is about the count and carries no index.
  b.leaves.pop_back();
  EXPECT_EQ(protobuf::FirstDifference(a, b), "AllKinds.leaves: 3 elements != 2 elements");

  b = a;
  b.leaf = Leaf{};
  EXPECT_EQ(protobuf::FirstDifference(a, b), "AllKinds.leaf: absent != set");
}

TEST(FirstDifference, ComparesPolymorphicValuesBySubtypeThenFields) {
  BattleRecordedEvent a;
  ToggleTrelkMovementEvent t;
  t.halted = true;
  a.battleEvent = t;
  BattleRecordedEvent b = a;
  // The change reaches b alone: a still reports true, so copying the holder copied the value it
  // holds.
  b.battleEvent.As<ToggleTrelkMovementEvent>()->halted = false;
  EXPECT_EQ(protobuf::FirstDifference(a, b),
            "BattleRecordedEvent.battleEvent.halted: true != false");
  // With different subtypes the comparison ends at the type names and enters no field.
  b.battleEvent = ChangeDirectionEvent{};
  EXPECT_EQ(protobuf::FirstDifference(a, b),
            "BattleRecordedEvent.battleEvent: ToggleTrelkMovementEvent != ChangeDirectionEvent");
}

}  // namespace
}  // namespace rt_test
