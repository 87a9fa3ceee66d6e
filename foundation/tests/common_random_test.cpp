/*
 * Pins exact outputs of the Mersenne Twister and of the random helpers built on it, so a change in
 * the number of draws or in their order shows up as a failure. The twister is tested on its own
 * first. The helpers then run against small fakes: a battle generator that derives values from
 * shared progress counters or from a seeded twister, a generator that returns a scripted number,
 * and an engine source with a fixed value. The tests check what was picked and also what the fakes
 * logged or counted, because an extra or missing draw would shift later results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/common/errors.h"
#include "foundation/common/mersenne_twister.h"
#include "foundation/common/random_helpers.h"

namespace common {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Takes the generator by reference, so successive calls continue one stream; a copy would return
// the same values each time.
std::vector<int32_t> Draws(MersenneTwister& mt, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(mt.Random());
  return out;
}

TEST(CommonMersenneTwister, StreamForGivenSeeds) {
  // Seeds 0 and 1 share one set of expected values, so both must produce the same stream.
  for (uint32_t seed : {0u, 1u}) {
    MersenneTwister mt;
    mt.Seed(seed);
    const auto draws = Draws(mt, 627);
    EXPECT_THAT(std::vector<int32_t>(draws.begin(), draws.begin() + 4),
                ElementsAre(1898087491, 1457633358, 1455536135, 1457633359))
        << "seed " << seed;
    // Indices 623 to 626 straddle the point where the twister has used up its 624-word state and
    // must refill it. The slice holds 627 - 623 = 4 values.
    EXPECT_THAT(std::vector<int32_t>(draws.begin() + 623, draws.end()),
                ElementsAre(1160157957, 570930422, 2091264893, 2089167669))
        << "seed " << seed;
  }
  MersenneTwister mt;
  mt.Seed(12345);
  EXPECT_THAT(Draws(mt, 4), ElementsAre(1252620910, 1073564357, 1071467148, 1073564356));
}

TEST(CommonMersenneTwister, UnseededBehavesAsSeed4357) {
  MersenneTwister unseeded;
  // The field is -1 before any seeding and 0 after Seed(), as the reseeding test checks, which
  // tells the two states apart.
  EXPECT_EQ(unseeded.left, -1);
  EXPECT_THAT(Draws(unseeded, 3), ElementsAre(1755202938, 547605654, 545508575));
  MersenneTwister seeded;
  seeded.Seed(4357);
  // Discards three values to bring this stream level with the other generator, which has already
  // given three.
  Draws(seeded, 3);
  EXPECT_THAT(Draws(unseeded, 1300), ElementsAreArray(Draws(seeded, 1300)));
}

TEST(CommonMersenneTwister, ReseedingRestartsTheStream) {
  MersenneTwister mt;
  mt.Seed(777);
  const auto first = Draws(mt, 700);
  mt.Seed(777);
  EXPECT_EQ(mt.left, 0);
  EXPECT_EQ(Draws(mt, 700), first);
  // The parameterless Random() returns an int32_t that is never below zero.
  for (int32_t d : first) EXPECT_GE(d, 0);
}

TEST(CommonMersenneTwister, RandomInRange) {
  MersenneTwister mt;
  mt.Seed(0);
  std::vector<int32_t> r;
  for (int i = 0; i < 5; ++i) r.push_back(mt.Random(0, 100));
  // Each value is min plus the raw draw modulo the range: 1898087491 % 100 = 91, then 1457633358 %
  // 100 = 58.
  EXPECT_THAT(r, ElementsAre(91, 58, 35, 59, 44));

  MersenneTwister a;
  MersenneTwister b;
  a.Seed(9);
  b.Seed(9);
  // An empty or reversed range yields 0, not min, and leaves the stream where it was.
  EXPECT_EQ(a.Random(5, 5), 0);
  EXPECT_EQ(a.Random(7, 3), 0);
  EXPECT_EQ(a.Random(), b.Random());  // no draw was taken

  // Ranges wider than 2^31 wrap but never leave [min, max).
  for (int i = 0; i < 200; ++i) {
    const int32_t v = a.Random(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // Only the upper bound needs a check here, since min is already the smallest int32_t.
    EXPECT_LT(v, std::numeric_limits<int32_t>::max());
    const int32_t w = a.Random(-5, 10);
    EXPECT_GE(w, -5);
    EXPECT_LT(w, 10);
  }
}

// The battle state and its generator, reduced to what the helpers touch.
struct FakeProgress {
  // The order of the fields matters: the shuffle test fills this struct by position with {7, 3,
  // {}, {1500, -2250}}.
  int32_t tickNum = 0;
  int32_t pseudoRandomCalls = 0;
  std::vector<std::string> randomCalls;  // "seqId:min:max"
  std::vector<int64_t> trelkHeadX;
};

// Offers two independent sources. The recorded one logs the range and draws from the twister; the
// progress one computes its value from the counters and never touches the twister. The progress
// object is held by reference, so it must outlive the generator, and tests can read the counters
// afterwards.
class FakeBattleRandom : public IBattleStateRandom {
 public:
  FakeBattleRandom(FakeProgress& progress, uint32_t seed) : progress_(progress) { mt_.Seed(seed); }

  int32_t GetInRangeWithRecord(int32_t min, int32_t max) override {
    // The id is the list's size before the push, so the first call is logged as "0:min:max".
    progress_.randomCalls.push_back(std::to_string(progress_.randomCalls.size()) + ":" +
                                    std::to_string(min) + ":" + std::to_string(max));
    return mt_.Random(min, max);
  }
  int32_t GetInRangeUsingProgressPseudoRandom(int32_t min, int32_t max, int32_t extra) override {
    int32_t sum = 0;
    for (int64_t x : progress_.trelkHeadX) sum = AddPositionRemainder(sum, x);
    const int32_t v =
        ProgressPseudoRandomValue(progress_.pseudoRandomCalls, progress_.tickNum, extra, sum);
    // The value above uses the count before this increment. Without the increment, repeated draws
    // in one tick would all return the same value.
    progress_.pseudoRandomCalls = WrapAdd(progress_.pseudoRandomCalls, 1);
    return PseudoRandomInRange(v, min, max);
  }

 private:
  FakeProgress& progress_;
  MersenneTwister mt_;
};

TEST(CommonRandomHelpers, StateBasedDrawFormula) {
  // v = calls + tick * (extra + sum(x rem 1000)); the remainder keeps the sign of x.
  int32_t sum = 0;
  // The remainders are 345, -750 and 999, which add up to 594.
  for (int64_t x : {int64_t{12345}, int64_t{-2750}, int64_t{999}}) sum = AddPositionRemainder(sum, x);
  EXPECT_EQ(sum, 345 - 750 + 999);
  EXPECT_EQ(ProgressPseudoRandomValue(3, 10, 2, sum), 3 + 10 * (2 + 594));
  // INT32_MAX * 2 is 2^32 - 2, which is -2 in 32 bits.
  EXPECT_EQ(ProgressPseudoRandomValue(0, INT32_MAX, 2, 0), -2);  // wraps

  struct Case {
    int32_t v, min, max, expected;
  };
  // The result is min + |v| % |max - min|: -17 in [10, 15) would give 10 + 2 = 12. With equal
  // bounds no remainder is taken, so 9 in [4, 4) gives 4 + 9 = 13, and a reversed range gives 5 +
  // 17 % 5 = 7. Both lie outside the bounds, so callers can't rely on the range in those cases.
  const Case cases[] = {
      {17, 0, 5, 2},     {-17, 0, 5, 2},   {17, 10, 15, 12},  {9, 4, 4, 13},
      {-9, 4, 4, 13},    {17, 5, 0, 7},    {0, 0, 1, 0},
      // |INT32_MIN| = 2^31, taken unsigned: 2^31 rem 5 = 3.
      {INT32_MIN, 0, 5, 3}, {INT32_MIN, 0, 2, 0}, {INT32_MIN, -10, 10, -2},
      {INT32_MIN, 0, INT32_MAX, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PseudoRandomInRange(c.v, c.min, c.max), c.expected)
        << c.v << " in [" << c.min << ", " << c.max << ")";
  }
}

TEST(CommonRandomHelpers, ShuffleIsDeterministicAndAdvancesTheCounter) {
  FakeProgress progress;
  progress.tickNum = 7;
  progress.pseudoRandomCalls = 3;
  progress.trelkHeadX = {1500, -2250};
  FakeBattleRandom rand(progress, 1);

  std::vector<int> list = {0, 1, 2, 3, 4, 5};
  RandomHelper::Shuffle(rand, list);
  // Draws with v = calls + 7 * (0 + 500 - 250) = calls + 1750, calls from 3:
  // n=6: 1753 % 6 = 1 -> swap(1, 5); n=5: 1754 % 5 = 4 -> swap(4, 4);
  // n=4: 1755 % 4 = 3 -> swap(3, 3); n=3: 1756 % 3 = 1 -> swap(1, 2);
  // n=2: 1757 % 2 = 1 -> swap(1, 1).
  EXPECT_THAT(list, ElementsAre(0, 2, 5, 3, 4, 1));
  // Six items take five draws, as the last remaining item has nothing to swap with.
  EXPECT_EQ(progress.pseudoRandomCalls, 3 + 5);
  EXPECT_TRUE(progress.randomCalls.empty());

  // Same state, same order.
  FakeProgress again = {7, 3, {}, {1500, -2250}};
  // The different seed shows that the order depends on the progress state alone.
  FakeBattleRandom rand2(again, 99);
  std::vector<int> list2 = {0, 1, 2, 3, 4, 5};
  RandomHelper::Shuffle(rand2, list2);
  EXPECT_EQ(list2, list);

  for (size_t n : {size_t{0}, size_t{1}}) {
    std::vector<int> small(n, 42);
    const int32_t before = progress.pseudoRandomCalls;
    RandomHelper::Shuffle(rand, small);
    EXPECT_EQ(progress.pseudoRandomCalls, before);
    EXPECT_EQ(small, std::vector<int>(n, 42));
  }
}

TEST(CommonRandomHelpers, ShuffleStaysInRangeForTheSmallestState) {
  // tickNum x sum lands on INT32_MIN: the draw must still index the list.
  FakeProgress progress;
  progress.tickNum = INT32_MIN;
  progress.trelkHeadX = {1};  // v = 0 + INT32_MIN x 1 on the first draw
  FakeBattleRandom rand(progress, 0);
  std::vector<int> list(7);
  std::iota(list.begin(), list.end(), 0);
  RandomHelper::Shuffle(rand, list);  // would index out of range with a signed |v|
  // Sorting a copy checks that the shuffle kept each element exactly once, without pinning the
  // order.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_THAT(sorted, ElementsAre(0, 1, 2, 3, 4, 5, 6));
}

TEST(CommonRandomHelpers, RandomPick) {
  FakeProgress progress;
  FakeBattleRandom rand(progress, 0);
  std::string picked = "unset";
  // The template argument is spelled out because a braced list gives the compiler nothing to
  // deduce it from. An empty list returns index -1 and writes the fallback to the output.
  EXPECT_EQ(RandomPicker::RandomPick<std::string>({}, rand, "missing", picked), -1);
  EXPECT_EQ(picked, "missing");
  EXPECT_EQ(RandomPicker::RandomPick<std::string>({"only"}, rand, "missing", picked), 0);
  EXPECT_EQ(picked, "only");
  // Lists of zero or one element take no recorded draw, so the picks below start at the first
  // value of the stream.
  EXPECT_TRUE(progress.randomCalls.empty());

  // Seed 0 draws 91, 58, 35 modulo the count.
  const std::vector<std::string> ts = {"a", "b", "c", "d", "e", "f", "g"};
  // Both picks land on index 6, or "g"; the log below confirms that each made its own call.
  EXPECT_EQ(RandomPicker::RandomPick(ts, rand, std::string("missing"), picked), 1898087491 % 7);
  EXPECT_EQ(picked, ts[1898087491 % 7]);
  EXPECT_EQ(RandomPicker::RandomPick(ts, rand, std::string("missing"), picked), 1457633358 % 7);
  EXPECT_THAT(progress.randomCalls, ElementsAre("0:0:7", "1:0:7"));
}

// Returns the scripted number whatever range is asked for, which lets a test feed values outside
// it, and logs the ranges.
class ScriptedPrng : public PRNG {
 public:
  int32_t GetInRange(int32_t min, int32_t max) override {
    ranges.push_back({min, max});
    return next;
  }
  int32_t GetRandom() override { return next; }
  void Seed(uint32_t) override {}
  int32_t next = 0;
  std::vector<std::pair<int32_t, int32_t>> ranges;
};

TEST(CommonRandomHelpers, WeightedSelection) {
  ScriptedPrng prng;
  WeightBasedSelection<std::string> sel(prng);
  sel.AddItem(3, "a");
  sel.AddItem(0, "zero");
  sel.AddItem(5, "b");
  sel.AddItem(2, "c");
  EXPECT_EQ(sel.TotalWeight, 10);
  // The running totals are 3, 3, 8 and 10, and the first one greater than r wins. So r = 3 passes
  // over "a" and the weightless "zero" and selects "b", while -1 falls to the first item.
  const struct {
    int32_t r;
    const char* expected;
  } cases[] = {{0, "a"}, {2, "a"}, {3, "b"}, {7, "b"}, {8, "c"}, {9, "c"}, {-1, "a"}};
  for (const auto& c : cases) {
    prng.next = c.r;
    EXPECT_EQ(sel.Select(), c.expected) << c.r;
  }
  EXPECT_EQ(prng.ranges.front(), std::make_pair(0, 10));

  // 10 is not below the final total of 10, so no item matches and Select() throws.
  prng.next = 10;
  try {
    sel.Select();
    FAIL() << "no error";
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Cannot find any element suitable in the weighted selection!");
  }
  WeightBasedSelection<int> empty(prng);
  prng.next = 0;
  EXPECT_THROW(empty.Select(), InvalidOperationError);
  // An item of weight 0 leaves the total at 0, so even a draw of 0 finds nothing.
  WeightBasedSelection<int> zeros(prng);
  zeros.AddItem(0, 1);
  EXPECT_THROW(zeros.Select(), InvalidOperationError);
}

class FixedEngineRandom : public IEngineRandom {
 public:
  // Returning min shows that the wrapper passes its lower bound through.
  int32_t RangeInt(int32_t min, int32_t) override { return min; }
  float Value() override { return value; }
  float value = 0;
};

TEST(CommonRandomHelpers, PlatformGenerators) {
  FixedEngineRandom engine;
  EngineRandomGenerator gen(engine);
  EXPECT_EQ(gen.GetInRange(4, 9), 4);
  engine.value = 0.5f;
  EXPECT_EQ(gen.GetRandom(), 1073741824);
  // 0.5 gives 2^30, so 1.0 on the same scale would be 2^31, one more than int32_t can hold.
  engine.value = 1.0f;
  EXPECT_EQ(gen.GetRandom(), 2147483647);  // saturated
  engine.value = 0.0f;
  EXPECT_EQ(gen.GetRandom(), 0);

  // No seed is given here, so only the bounds are checked, not the values.
  SystemRandomGenerator sys;
  for (int i = 0; i < 100; ++i) {
    const int32_t v = sys.GetInRange(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    EXPECT_GE(sys.GetRandom(), 0);
    EXPECT_LT(sys.GetRandom(), 2147483647);
  }
}

}  // namespace
}  // namespace common
