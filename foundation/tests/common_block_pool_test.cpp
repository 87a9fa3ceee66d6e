#include <gtest/gtest.h>

#include <cstring>

#include "foundation/common/block_pool.h"

namespace {

using Pool = common::BlockPool<struct BlockPoolTestTag, 16, 4, 8>;

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsClassOnly) {
  void* small = Pool::Allocate(24);  // class of 17-32 bytes
  std::memset(small, 0x5a, 24);
  Pool::Free(small, 24);
  void* other = Pool::Allocate(40);  // a larger class: not the freed block
  EXPECT_NE(other, small);
  void* again = Pool::Allocate(32);  // any size of the class takes it
  EXPECT_EQ(again, small);
  // The block has the class's full size.
  std::memset(again, 0, 32);
  Pool::Free(again, 32);
  Pool::Free(other, 40);
  // Larger than any class: straight from and back to the heap.
  void* large = Pool::Allocate(65);
  std::memset(large, 0, 65);
  Pool::Free(large, 65);
  Pool::Free(nullptr, 16);
}

#if defined(TRELK_BLOCK_POOL_ASAN)
TEST(BlockPool, AParkedBlockStaysPoisonedUntilTakenAgain) {
  auto* block = static_cast<char*>(Pool::Allocate(48));
  Pool::Free(block, 48);
  // A use after free of a pooled object is still caught: all but the list's
  // link word is poisoned while the block waits.
  EXPECT_FALSE(__asan_address_is_poisoned(block));
  for (size_t i = sizeof(void*); i < 48; ++i) {
    EXPECT_TRUE(__asan_address_is_poisoned(block + i)) << i;
  }
  auto* again = static_cast<char*>(Pool::Allocate(48));
  ASSERT_EQ(again, block);
  EXPECT_EQ(__asan_region_is_poisoned(again, 48), nullptr);
  Pool::Free(again, 48);
}
#endif

}  // namespace
