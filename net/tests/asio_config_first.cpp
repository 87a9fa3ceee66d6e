// asio comes before any standard header here on purpose: the way
// net/transport/net_utils.h includes it.
#include <asio/detail/config.hpp>

namespace net_tests {

bool AsioAlignedAllocWhenIncludedFirst() {
#if defined(ASIO_HAS_STD_ALIGNED_ALLOC)
  return true;
#else
  return false;
#endif
}

}  // namespace net_tests
