#include "foundation/common/expiry_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace common {
namespace {

TEST(CommonExpiryCache, AddRefusesPresentKeysAndEarlierExpiries) {
  SimpleExpiryCache<int, std::string> cache;
  EXPECT_TRUE(cache.Add(1, "v", 5000));
  EXPECT_FALSE(cache.Add(2, "v", 4000));
  EXPECT_TRUE(cache.Add(2, "v", 5000));  // equal expiry accepted
  EXPECT_FALSE(cache.Add(1, "w", 9000));
  EXPECT_EQ(cache.Get(1, "d"), "v");
  EXPECT_EQ(cache.Count(), 2u);
}

TEST(CommonExpiryCache, EntriesGoAtExactlyTheirExpiry) {
  SimpleExpiryCache<int, std::string> cache;
  cache.ExpireAt(100);  // empty: nothing happens
  ASSERT_TRUE(cache.Add(1, "v", 5000));
  ASSERT_TRUE(cache.Add(2, "w", 5000));
  ASSERT_TRUE(cache.Add(3, "x", 7000));
  cache.ExpireAt(4999);
  EXPECT_EQ(cache.Get(1, "d"), "v");
  EXPECT_EQ(cache.Get(3, "d"), "x");  // expired entries stay until ExpireAt
  cache.ExpireAt(5000);
  EXPECT_EQ(cache.Get(1, "d"), "d");
  EXPECT_EQ(cache.Get(2, "d"), "d");
  EXPECT_EQ(cache.Get(3, "d"), "x");
  // A key can come back once it has gone; expiry order is still enforced.
  EXPECT_FALSE(cache.Add(1, "again", 6999));
  EXPECT_TRUE(cache.Add(1, "again", 7000));
  cache.ExpireAt(100000);
  EXPECT_EQ(cache.Count(), 0u);
}

TEST(CommonExpiryCache, PushConfirmationPattern) {
  SimpleExpiryCache<int64_t, bool> confirmed;
  auto handle = [&](int64_t pushId, int64_t now) {
    if (confirmed.Get(pushId, false)) return false;  // already confirmed
    confirmed.ExpireAt(now);
    confirmed.Add(pushId, true, now + 3000);
    return true;
  };
  EXPECT_TRUE(handle(10, 1000));
  EXPECT_FALSE(handle(10, 3999));
  EXPECT_TRUE(handle(11, 4000));   // drops 10 on the way
  EXPECT_TRUE(handle(10, 4001));
}

TEST(CommonExpiryCache, GetIsSafeAgainstConcurrentWriters) {
  // Run under the sanitizers: readers and writers on one cache.
  SimpleExpiryCache<int, int> cache;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) {
      cache.Add(i, i, i);
      cache.ExpireAt(i - 50);
    }
    stop = true;
  });
  int64_t hits = 0;
  while (!stop) {
    for (int k = 0; k < 64; ++k) hits += cache.Get(k * 37, -1) >= 0 ? 1 : 0;
  }
  writer.join();
  EXPECT_GE(hits, 0);
  EXPECT_EQ(cache.Count(), 50u);
}

}  // namespace
}  // namespace common
