#include <cstddef>
#include <string>

#include <asio/detail/config.hpp>
#include <gtest/gtest.h>

namespace net_tests {
bool AsioAlignedAllocWhenIncludedFirst();
}

namespace {

// asio's inline allocation helpers are merged across files by the linker;
// if files disagree on this choice, memory from new is released by free().
TEST(AsioConfigTest, AllocationChoiceDoesNotDependOnIncludeOrder) {
#if defined(ASIO_HAS_STD_ALIGNED_ALLOC)
  const bool after_std_header = true;
#else
  const bool after_std_header = false;
#endif
  EXPECT_EQ(net_tests::AsioAlignedAllocWhenIncludedFirst(), after_std_header);
}

}  // namespace
