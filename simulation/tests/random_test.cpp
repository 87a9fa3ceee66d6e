/*
 * Checks that a battle's random draws can be reproduced: recorded draws rebuild the twister's
 * position when replayed from the seed, while state-based draws leave the twister alone. Several
 * tests run a second generator with the same seed beside the first, so an equal GetRandom() at the
 * end shows that both have consumed the same draws. Recorded draws append to progress.randomCalls
 * and state-based ones advance progress.pseudoRandomCalls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "simulation/random_number_generator.h"

namespace trelk::simulation {
namespace {

using common::LongPosition;

// These run at compile time, so DrawKindOf has to stay constexpr, and a changed classification of
// one of these names stops the build.
static_assert(DrawKindOf("LootService.GetRandomDrop") == DrawKind::Recorded);
static_assert(DrawKindOf("BattleCreationService.GenerateSpawnTicks") == DrawKind::Unrecorded);
static_assert(DrawKindOf("DirectionService.GetRandomDirection") == DrawKind::StateBased);

model::TrelkTO ChainAt(int64_t x) {
  model::TrelkTO t;
  t.trelkPosition = LongPosition(x, 0);
  return t;
}

TEST(RandomNumberGenerator, RecordedDrawOfAnEmptyRangeIsLoggedButDrawsNothing) {
  RandomNumberGenerator rng(42);
  RandomNumberGenerator twin(42);
  model::BattleOngoingTO progress;
  // One entry is logged beforehand, so the new draw has to take sequence number 1 and not restart
  // at 0.
  progress.randomCalls.emplace_back(0, true, 0, 10);

  // An empty recorded range yields 0, not min; the state-based draw further down returns min
  // instead.
  EXPECT_EQ(rng.GetInRangeWithRecord(progress, 5, 5), 0);
  ASSERT_EQ(progress.randomCalls.size(), 2u);
  EXPECT_EQ(progress.randomCalls[1], model::RandomCallTO(1, true, 5, 5));
  EXPECT_EQ(rng.GetRandom(), twin.GetRandom());

  // Its replay is draw-free too.
  model::BattleOngoingTO snapshot;
  snapshot.randomSeed = 42;
  snapshot.randomCalls.emplace_back(0, true, 5, 5);
  // rng has already drawn once here, so matching a fresh generator also shows that the replay
  // restarts from the seed.
  rng.ReseedAndReplay(snapshot);
  RandomNumberGenerator fresh(42);
  EXPECT_EQ(rng.GetRandom(), fresh.GetRandom());
}

TEST(RandomNumberGenerator, ReplayingASnapshotsLogResumesTheUninterruptedSequence) {
  model::BattleOngoingTO progress;
  progress.randomSeed = 7;
  RandomNumberGenerator live(7);
  // The mix has a width of one, a negative min and the empty {9, 9}, which is logged without a
  // draw; a replay that drew for it would shift what follows.
  const int32_t ranges[][2] = {{0, 100}, {3, 4}, {-50, 50}, {9, 9}, {0, 2}, {10, 1000000}};
  for (const auto& r : ranges) (void)live.GetInRangeWithRecord(progress, r[0], r[1]);
  // Copied before the 700 draws are logged, so the replay covers just the six calls above and
  // stops where liveDraws begins.
  const model::BattleOngoingTO snapshot = progress;
  // 700 draws cross the twister's reload at 624.
  std::vector<int32_t> liveDraws;
  for (int i = 0; i < 700; ++i) liveDraws.push_back(live.GetInRangeWithRecord(progress, 0, 1000));

  RandomNumberGenerator restored(0);
  restored.ReseedAndReplay(snapshot);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(restored.GetInRange(0, 1000), liveDraws[i]) << i;
}

TEST(RandomNumberGenerator, RejoinReplaysRecordsInSeqIdOrderAndRawDrawsRaw) {
  model::BattleOngoingTO received;
  received.randomSeed = 99;
  // Logged out of order on purpose: id 1 is the raw draw and id 0 the ranged one, so the ranged
  // draw has to be replayed first.
  received.randomCalls.emplace_back(1, false, 0, 0);
  received.randomCalls.emplace_back(0, true, 0, 7);
  RandomNumberGenerator rng(0);
  rng.ReseedAndReplaySorted(received);

  RandomNumberGenerator expected(99);
  (void)expected.GetInRange(0, 7);
  (void)expected.GetRandom();
  EXPECT_EQ(rng.GetRandom(), expected.GetRandom());
}

struct PseudoCase {
  const char* name;
  int32_t tick;
  int32_t calls;
  // Head x coordinates, of which the remainder by 1000 counts, sign kept: 1500 gives 500 and -2500
  // gives -500.
  std::vector<int64_t> heads;
  int32_t min, max, extra;
  int32_t expected;
};

TEST(RandomNumberGenerator, StateBasedDraws) {
  // The value is min + |calls + tick * (extra + remainders)| % (max - min). For tick 3, one call,
  // x 1500 and extra 4 that is 1 + 3 * 504 = 1513, so 13.
  const PseudoCase cases[] = {
      {"tick 0 gives the counter", 0, 37, {1234}, 0, 100, 0, 37},
      {"counter wraps the range", 0, 137, {}, 0, 100, 0, 37},
      {"remainders of 1500 and -2500 cancel", 3, 1, {1500, -2500}, 0, 100, 0, 1},
      {"tick times (extra + remainders)", 3, 1, {1500}, 0, 100, 4, (1 + 3 * 504) % 100},
      {"negative sum taken by magnitude", 2, 0, {-300}, 0, 1000, 0, 600},
      {"offset range", 0, 5, {}, 10, 13, 0, 12},
      {"empty range gives min", 5, 123, {777}, 40, 40, 0, 40},
      // 123 + 5 * 777 = 4008; 4008 - (4008 / -30) * -30 = 18.
      {"falling range: the remainder by the width, from min", 5, 123, {777}, 40, 10, 0, 58},
      {"most negative value stays in range", 0, INT32_MIN, {}, 0, 100, 0,
       static_cast<int32_t>(2147483648u % 100u)},
  };
  RandomNumberGenerator rng(1);
  RandomNumberGenerator twin(1);
  for (const PseudoCase& c : cases) {
    model::BattleOngoingTO progress;
    progress.tickNum = c.tick;
    progress.pseudoRandomCalls = c.calls;
    for (int64_t x : c.heads) progress.trelks.push_back(ChainAt(x));
    EXPECT_EQ(rng.GetInRangeUsingProgressPseudoRandom(progress, c.min, c.max, c.extra), c.expected)
        << c.name;
    // Even the empty range advances the counter. The expected value is added unsigned so that the
    // test's own sum cannot overflow a signed int.
    EXPECT_EQ(progress.pseudoRandomCalls, static_cast<int32_t>(static_cast<uint32_t>(c.calls) + 1u))
        << c.name;
  }
  EXPECT_EQ(rng.GetRandom(), twin.GetRandom()) << "state-based draws leave the twister";
}

TEST(RandomNumberGenerator, AnIndexIntoAnEmptyListIsNoneButStillCounts) {
  RandomNumberGenerator rng(1);
  model::BattleOngoingTO progress;
  progress.pseudoRandomCalls = 8;
  EXPECT_EQ(rng.GetPseudoRandomIndex(progress, 0), std::nullopt);
  EXPECT_EQ(progress.pseudoRandomCalls, 9);
  // The refused draw moved the counter to 9, so this one gives 9 % 4 = 1.
  EXPECT_EQ(rng.GetPseudoRandomIndex(progress, 4), std::optional<size_t>(1));
}

TEST(RandomNumberGenerator, ShuffleThroughTheBattleStateDrawsStateBasedOnly) {
  RandomNumberGenerator rng(5);
  RandomNumberGenerator twin(5);
  model::BattleOngoingTO progress;
  progress.tickNum = 11;
  BattleStateRandom random(rng, progress);
  std::vector<int> list = {1, 2, 3, 4, 5};
  common::RandomHelper::Shuffle(random, list);
  // Five elements need four draws, since the last one left has no choice of place.
  EXPECT_EQ(progress.pseudoRandomCalls, 4);
  EXPECT_TRUE(progress.randomCalls.empty());
  EXPECT_EQ(rng.GetRandom(), twin.GetRandom());
}

}  // namespace
}  // namespace trelk::simulation
