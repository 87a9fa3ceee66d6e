/*
 * Checks that a list whose elements stay at fixed addresses can stand in for a std::vector as a
 * repeated message field. Two messages declare the same field numbers over the two list types, so
 * their bytes, sizes and merges can be held against each other. The other tests take element
 * pointers first and compare them after the list has grown, shrunk or been assigned.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/protobuf/message.h"
#include "foundation/protobuf/operations.h"
#include "foundation/protobuf/stable_list.h"
#include "foundation/testing/test_messages.h"

namespace stable_test {

// The same list field held both ways.
class PlainLeaves : public protobuf::Message<PlainLeaves> {
 public:
  int32_t n = 0;
  std::vector<rt_test::Leaf> leaves;
  PB_FIELDS(PB_FIELD(1, n), PB_FIELD(2, leaves))
};

class StableLeaves : public protobuf::Message<StableLeaves> {
 public:
  int32_t n = 0;
  protobuf::StableList<rt_test::Leaf> leaves;
  PB_FIELDS(PB_FIELD(1, n), PB_FIELD(2, leaves))
};

}  // namespace stable_test

PB_DEFINE_MESSAGE(stable_test::PlainLeaves);
PB_DEFINE_MESSAGE(stable_test::StableLeaves);

namespace {

using rt_test::Leaf;
using stable_test::PlainLeaves;
using stable_test::StableLeaves;

Leaf L(int32_t a) {
  Leaf l;
  l.a = a;
  return l;
}

std::vector<int32_t> Values(const protobuf::StableList<Leaf>& list) {
  std::vector<int32_t> out;
  for (const Leaf& l : list) out.push_back(l.a);
  return out;
}

TEST(StableList, ElementsKeepTheirAddressesWhileTheListGrowsAndShrinks) {
  protobuf::StableList<Leaf> list{L(1), L(2), L(3)};
  Leaf* second = &list[1];
  Leaf* third = &list[2];
  for (int32_t i = 4; i < 200; ++i) list.push_back(L(i));
  // Erasing 1 moves 2 to index 0, and inserting 0 in front moves it back to index 1, so the
  // pointers taken above still belong to the same indexes.
  list.erase(list.begin());
  list.insert(list.begin(), L(0));
  erase_if(list, [](const Leaf& l) { return l.a > 3 && l.a % 2 == 0; });
  EXPECT_EQ(&list[1], second);
  EXPECT_EQ(&list[2], third);
  EXPECT_EQ(second->a, 2);
  EXPECT_EQ(list.size(), 101u);  // 0, 2, 3 and the odd ones from 5
  EXPECT_EQ(list.back().a, 199);
}

TEST(StableList, CopiesAreDeepAndAssignmentKeepsTheTargetsElements) {
  protobuf::StableList<Leaf> source{L(1), L(2), L(3)};
  protobuf::StableList<Leaf> copy = source;
  copy[0].a = 10;
  EXPECT_EQ(source[0].a, 1);
  EXPECT_NE(&copy[1], &source[1]);

  protobuf::StableList<Leaf> target{L(7), L(8)};
  Leaf* first = &target[0];
  // The target has two elements and the source three: the first is overwritten where it stands,
  // and the list grows to three.
  target = source;
  EXPECT_EQ(&target[0], first);
  EXPECT_EQ(Values(target), (std::vector<int32_t>{1, 2, 3}));
  target = protobuf::StableList<Leaf>{L(5)};
  EXPECT_EQ(Values(target), (std::vector<int32_t>{5}));
  EXPECT_TRUE(source == protobuf::StableList<Leaf>({L(1), L(2), L(3)}));
  EXPECT_FALSE(source == target);
}

TEST(StableList, IsTheSameFieldAsAVectorOnTheWireAndInMerges) {
  PlainLeaves plain;
  StableLeaves stable;
  plain.n = stable.n = 4;
  // 0 is what a Leaf holds by default, so that element has to survive although it says no more
  // than an empty one.
  for (int32_t a : {0, 5, -1, 300}) {
    plain.leaves.push_back(L(a));
    stable.leaves.push_back(L(a));
  }
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(plain);
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(stable), bytes);
  EXPECT_EQ(stable.CalculateSize(), plain.CalculateSize());

  StableLeaves read;
  protobuf::MessageReader::MergeFrom(read, bytes);
  EXPECT_EQ(read, stable);
  EXPECT_EQ(read.GetHashCode(), stable.GetHashCode());
  protobuf::MessageReader::MergeFrom(read, bytes);  // a second run appends
  EXPECT_EQ(read.leaves.size(), 8u);

  StableLeaves merged = stable;
  merged.MergeFrom(stable);
  EXPECT_EQ(Values(merged.leaves), (std::vector<int32_t>{0, 5, -1, 300, 0, 5, -1, 300}));
  // Both lists hold the same eight values up to here; changing only the last, 300 to 1, has to
  // make the messages unequal.
  read.leaves[7].a = 1;
  EXPECT_NE(read, merged);
}

}  // namespace
