#include <gtest/gtest.h>

#include <cstdint>

#include "battleclient/transport/battle_rpc_service.h"
#include "foundation/common/expiry_cache.h"

namespace {

// The recycling cache against the plain one, over a long run of adds (ids
// repeated, expiries going back now and then), expiries and lookups: both
// answer every call alike, also after bursts that outgrow the spare nodes
// and the moves of the expiry list.
TEST(PushConfirmationCacheTest, AnswersAsThePlainExpiryCache) {
  PushConfirmationCache cache;
  common::SimpleExpiryCache<int32_t, bool> plain;
  uint64_t state = 12345;
  auto next = [&state](uint32_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33) % bound;
  };
  int64_t now = 0;
  for (int step = 0; step < 60000; ++step) {
    const int burst = step % 5000 < 200 ? 8 : 1;  // now and then far more frames
    for (int i = 0; i < burst; ++i) {
      const auto id = static_cast<int32_t>(next(900));
      const int64_t expiry = now + 3000 - (next(50) == 0 ? 4000 : 0);
      ASSERT_EQ(cache.Add(id, true, expiry), plain.Add(id, true, expiry)) << step;
    }
    const auto probe = static_cast<int32_t>(next(900));
    ASSERT_EQ(cache.Get(probe, false), plain.Get(probe, false)) << step;
    now += next(40);
    if (next(3) == 0) {
      cache.ExpireAt(now);
      plain.ExpireAt(now);
    }
    ASSERT_EQ(cache.Count(), plain.Count()) << step;
  }
  cache.ExpireAt(now + 10'000);
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_TRUE(cache.Add(1, true, now));
  EXPECT_TRUE(cache.Get(1, false));
}

}  // namespace
