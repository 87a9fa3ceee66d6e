#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/common/node_pool.h"

namespace {

using common::PooledNodeAllocator;

using PooledMap = std::map<int32_t, std::string, std::less<int32_t>,
                           PooledNodeAllocator<std::pair<const int32_t, std::string>>>;

TEST(NodePool, ContainersBehaveAsWithTheStandardAllocator) {
  PooledMap pooled;
  std::map<int32_t, std::string> plain;
  // Inserts and erases interleaved, so that freed nodes are taken again.
  for (int32_t i = 0; i < 500; ++i) {
    const int32_t key = (i * 37) % 211;
    pooled[key] += std::to_string(i);
    plain[key] += std::to_string(i);
    if (i % 3 == 0) {
      pooled.erase((i * 11) % 211);
      plain.erase((i * 11) % 211);
    }
  }
  ASSERT_EQ(pooled.size(), plain.size());
  EXPECT_TRUE(std::equal(pooled.begin(), pooled.end(), plain.begin(), plain.end()));

  // Copies, moves and swaps work across containers (the allocator has no state).
  PooledMap copy = pooled;
  PooledMap moved = std::move(copy);
  PooledMap other;
  other[1] = "x";
  std::swap(moved, other);
  EXPECT_EQ(other, pooled);
  EXPECT_EQ(moved.size(), 1u);
}

TEST(NodePool, AFreedNodeIsTakenAgainBeforeANewOne) {
  std::set<int64_t, std::less<int64_t>, PooledNodeAllocator<int64_t>> keys;
  keys.insert(1);
  const int64_t* first = &*keys.find(1);
  keys.erase(1);
  keys.insert(2);
  EXPECT_EQ(&*keys.find(2), first);
}

TEST(NodePool, ListsOfSeveralElementsStillWork) {
  // Only single nodes come from the pool; anything larger is an ordinary array.
  std::vector<int32_t, PooledNodeAllocator<int32_t>> v;
  for (int32_t i = 0; i < 100; ++i) v.push_back(i);
  int64_t sum = 0;
  for (int32_t x : v) sum += x;
  EXPECT_EQ(sum, 4950);
}

}  // namespace
