// The generated members every message has by convention, provided once by
// the runtime: list and map descriptors, map key accessors, and merging a
// message into itself.
#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/testing/test_messages.h"

namespace rt_test {
namespace {

using protobuf::FieldMetaOf;
using protobuf::WireType;

TEST(Conventions, ListAndMapFieldsHaveAnUnpackedDescriptorWithTheirCodec) {
  // Binding as constexpr makes the descriptor's members usable in the static_asserts below, so a
  // wrong flag or codec stops the build instead of failing at run time.
  constexpr auto& ints = FieldMetaOf<&AllKinds::ints>();
  constexpr auto& strs = FieldMetaOf<&AllKinds::strs>();
  constexpr auto& leaves = FieldMetaOf<&AllKinds::leaves>();
  constexpr auto& items = FieldMetaOf<&AllKinds::items>();
  constexpr auto& kinds = FieldMetaOf<&AllKinds::kinds>();
  constexpr auto& more = FieldMetaOf<&BattleRecordedEvent::more>();
  constexpr auto& marks = FieldMetaOf<&BattleEvent::marks>();  // a family base's list
  static_assert(!ints.isPacked && !strs.isPacked && !items.isPacked && !more.isPacked);
  EXPECT_EQ(ints.fieldNumber, 9);
  EXPECT_EQ(ints.wireType, WireType::Varint);
  EXPECT_EQ(strs.fieldNumber, 10);
  EXPECT_EQ(strs.wireType, WireType::LengthDelimited);
  // A tag joins the field number and the wire type: 11 << 3 | 2 = 90 for a length-delimited field
  // 11.
  EXPECT_EQ(leaves.MakeTag(), protobuf::MakeTag(11, WireType::LengthDelimited));
  EXPECT_EQ(items.fieldNumber, 12);
  EXPECT_EQ(items.wireType, WireType::LengthDelimited);
  EXPECT_EQ(kinds.wireType, WireType::Varint);
  EXPECT_EQ(more.fieldNumber, 2);
  EXPECT_EQ(marks.fieldNumber, 2);
  // decltype of these names is a const reference, which has no nested Codec, so the qualifiers are
  // stripped first.
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(ints)>::Codec,
                               protobuf::Int32MessageCodec>);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(strs)>::Codec,
                               protobuf::StringMessageCodec>);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(kinds)>::Codec,
                               protobuf::EnumMessageCodec<Kind>>);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(items)>::Codec,
                               protobuf::MessageClassCodec<Item>>);
  using MoreCodec = std::remove_cvref_t<decltype(more)>::Codec;
  // A list of a message family uses the polymorphic codec, unlike the plain message list of Item
  // above.
  static_assert(std::is_same_v<MoreCodec, protobuf::PolyMessageClassCodec<BattleEvent>>);
  // Compares addresses: the codec must hand out the shared reader itself, not an equal copy.
  EXPECT_EQ(&MoreCodec::FieldReader(), &BattleEventFieldReader::instance);
}

TEST(Conventions, MapKeyAccessorsReadAndSetTheItemsKeyField) {
  Item item;
  // The map field given as template argument decides which member is the key: id for items, a for
  // byA.
  protobuf::SetItemKey<&AllKinds::items>(item, "k");
  EXPECT_EQ(item.id, "k");
  EXPECT_EQ(protobuf::GetItemKey<&AllKinds::items>(item), "k");
  Leaf leaf;
  protobuf::SetItemKey<&AllKinds::byA>(leaf, 42);
  EXPECT_EQ(leaf.a, 42);
  EXPECT_EQ(protobuf::GetItemKey<&AllKinds::byA>(leaf), 42);

  // A polymorphic map's items are family values; the key is a base field.
  PlayerLevelGateRequirement gate;
  protobuf::SetItemKey<&RequirementHolder::byId>(gate, "gate");
  EXPECT_EQ(gate.id, "gate");
  EXPECT_EQ(protobuf::GetItemKey<&RequirementHolder::byId>(gate), "gate");

  // The map's key of an entry does not follow a later change of the field.
  AllKinds m;
  m.items.Add("k", item);
  protobuf::SetItemKey<&AllKinds::items>(m.items.At("k"), "other");
  EXPECT_TRUE(m.items.Contains("k"));
  EXPECT_FALSE(m.items.Contains("other"));
}

TEST(Conventions, MergingAMessageIntoItselfIsMergingACopy) {
  AllKinds m;
  m.i32 = 3;
  // Merging appends to lists, so a self-merge reads this list while it grows. Eight elements
  // becoming sixteen may force a reallocation in the middle of that.
  m.ints = {1, 2, 3, 4, 5, 6, 7, 8};
  m.strs = {"a", "b"};
  m.leaves.resize(3);
  Item x;
  x.id = "x";
  x.value = 1;
  m.items.Add("x", x);
  m.leaf = Leaf{};
  m.leaf->a = 9;
  // The copy must be taken before m merges into itself, or it would start from the merged state.
  AllKinds expected = m;
  expected.MergeFrom(AllKinds(m));
  m.MergeFrom(m);
  EXPECT_EQ(m, expected);
  EXPECT_EQ(m.ints.size(), 16u);
  // The list doubles, but the map entry meets its own key "x" and stays a single entry.
  EXPECT_EQ(m.items.size(), 1u);
}

}  // namespace
}  // namespace rt_test
