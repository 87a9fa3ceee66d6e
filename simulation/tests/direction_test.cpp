/*
 * Pins down, with exact integer results, how vectors become one of sixteen directions and how a
 * direction and a length become a position again. The pure geometry cases build a DirectionService
 * or call PointHelper directly. The random draw and the hero facing cases need a BattleFixture,
 * since they read the draw counter in its progress or queue events in its context. Rounding, ties
 * and out-of-range directions are fixed as well, so a change to any of them shows up here.
 */
#include <gtest/gtest.h>

#include <set>

#include "simulation/direction_service.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using D = model::Direction;
// One past the values 0 to 15 that the mirror loop further down casts to directions. Functions
// given it answer with a fallback: a turn gives N, the opposite gives the value itself, and a step
// is zero.
constexpr auto kOut = static_cast<D>(16);

// Sector borders lie halfway between neighbouring directions, the first at 11.25 degrees, whose
// tangent is about 0.1989. So 198/1000 is still E and 199/1000 is ENE. The border at 56.25 degrees
// has tangent 1.4966, which puts 1496 in NE and 1497 in NNE. A zero vector has no angle and gives
// N.
TEST(DirectionService, DirectionOfAVectorAtTheSectorThresholds) {
  struct Case {
    LongPosition to;
    D expected;
  } cases[] = {
      {{1000, 0}, D::E},     {{1000, 198}, D::E},    {{1000, 199}, D::ENE},
      {{1000, 1000}, D::NE}, {{1000, 1497}, D::NNE}, {{1000, 1496}, D::NE},
      {{198, 1000}, D::N},   {{199, 1000}, D::NNE},  {{0, 0}, D::N},
      {{0, -5}, D::S},       {{-1000, 0}, D::W},     {{-1000, -1000}, D::SW},
      {{-2000, -1000}, D::WSW}, {{1000, -2000}, D::SSE}, {{-1000, 2000}, D::NNW},
  };
  DirectionService s;
  for (const Case& c : cases) {
    EXPECT_EQ(s.GetDirection({0, 0}, c.to), c.expected) << c.to.x << "," << c.to.y;
  }
  // Far apart points do not overflow into the wrong sector.
  EXPECT_EQ(s.GetDirection({-4000000000000, 0}, {4000000000000, 1}), D::E);
}

TEST(DirectionService, NeighboursFormOneRingAndOutOfRangeFallsBack) {
  DirectionService s;
  std::set<int32_t> seen;
  D d = D::E;
  for (int i = 0; i < 16; ++i) {
    // Sixteen distinct values together with the return to E after the loop prove a single ring;
    // two shorter rings would leave fewer values in the set.
    seen.insert(static_cast<int32_t>(d));
    EXPECT_EQ(s.GetCounterClockwiseDirectionFromCurrent(s.GetClockwiseDirectionFromCurrent(d)), d);
    EXPECT_EQ(s.GetOppositeDirectionFromCurrent(s.GetOppositeDirectionFromCurrent(d)), d);
    const LongPosition step = s.ConvertDirectionToPosition(d);
    const LongPosition back = s.ConvertDirectionToPosition(s.GetOppositeDirectionFromCurrent(d));
    EXPECT_EQ(step + back, LongPosition(0, 0));
    // Ties the two conversions together: the step of each direction, read as a vector, must fall
    // inside that direction's own sector.
    EXPECT_EQ(s.GetDirection({0, 0}, step), d) << "the unit step points its own way";
    d = s.GetClockwiseDirectionFromCurrent(d);
  }
  EXPECT_EQ(d, D::E);
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(s.GetClockwiseDirectionFromCurrent(D::E), D::ESE);

  EXPECT_EQ(s.GetClockwiseDirectionFromCurrent(kOut), D::N);
  EXPECT_EQ(s.GetCounterClockwiseDirectionFromCurrent(kOut), D::N);
  EXPECT_EQ(s.GetOppositeDirectionFromCurrent(kOut), kOut);
  EXPECT_EQ(s.ConvertDirectionToPosition(kOut), LongPosition(0, 0));
  EXPECT_EQ(s.BuildEnrouteDirections(D::E), (std::vector<D>{D::E, D::ESE, D::SE, D::ENE, D::NE}));
  // The list holds the direction, then one and two turns clockwise, then one and two
  // counterclockwise. From 16, either first turn falls back to N and the second goes on from
  // there, so N appears twice.
  EXPECT_EQ(s.BuildEnrouteDirections(kOut), (std::vector<D>{kOut, D::N, D::NNE, D::N, D::NNW}));
}

TEST(DirectionService, FourDirectionsAndRoutes) {
  DirectionService s;
  // When both offsets are equally long the vertical one wins: (10, 10) is N and (10, -10) is S,
  // while (11, -10) tips over to E. Identical points give S, so N needs a target that is really
  // higher.
  EXPECT_EQ(s.Get4Directions({0, 0}, {10, 10}), D::N);
  EXPECT_EQ(s.Get4Directions({0, 0}, {10, -10}), D::S);
  EXPECT_EQ(s.Get4Directions({0, 0}, {11, -10}), D::E);
  EXPECT_EQ(s.Get4Directions({5, 5}, {5, 5}), D::S);
  // Distance on the ring doesn't decide this alone: NE and N are two steps apart and differ, yet N
  // and WNW are three steps apart and match.
  EXPECT_FALSE(s.IsOnSameRoute(D::NE, D::N));
  EXPECT_TRUE(s.IsOnSameRoute(D::N, D::WNW));
  EXPECT_FALSE(s.IsOnSameRoute(D::E, D::N));
  EXPECT_TRUE(s.IsOnSameRoute(D::S, D::WSW));
  // A value outside the enum counts as diagonal, so a true result doesn't show that the direction
  // is valid.
  EXPECT_TRUE(DirectionService::IsDiagonal(static_cast<D>(-1)));
  EXPECT_FALSE(DirectionService::IsSteepDiagonal(D::NE));
  model::TrelkTO t;
  t.facing = D::NE;
  t.trelkPosition = LongPosition(0, 0);
  // The offset (100, 500) is mostly upward, so the diagonal NE resolves to N. Facing W keeps W,
  // although the point lies to the other side.
  EXPECT_EQ(s.GetCollideIntoDirection(t, {100, 500}), D::N);
  t.facing = D::W;
  EXPECT_EQ(s.GetCollideIntoDirection(t, {100, 500}), D::W);
}

// Speed is the length of the step, not of each axis: NE at 1000 moves 1000/√2 = 707 on both. For
// the directions between, the long leg equals twice the truncated short one: ENE at 100 has 100/√5
// = 44.7, cut to 44, and so 88 rather than 89.
TEST(PointHelper, MovesAlongEachKindOfDirection) {
  struct Case {
    D facing;
    int32_t speed;
    LongPosition expected;
  } cases[] = {
      {D::NE, 1000, {707, 707}},   {D::NNE, 1000, {447, 894}},  {D::WSW, 1000, {-894, -447}},
      {D::ENE, 100, {88, 44}},     {D::E, -1000, {-1000, 0}},  {D::S, 250, {0, -250}},
      {D::SSW, 1000, {-447, -894}}, {kOut, 1000, {0, 0}},
  };
  for (const Case& c : cases) {
    LongPosition p(0, 0);
    PointHelper::MovePosition(p, c.facing, c.speed);
    EXPECT_EQ(p, c.expected) << static_cast<int32_t>(c.facing) << " at " << c.speed;
  }
  // A negative speed mirrors the positive step exactly.
  for (int32_t n = 0; n < 16; ++n) {
    // Holds only if rounding goes toward zero. NE at 777 is 549.4 an axis; rounding down would
    // give 549 and -550, which leave a sum of -1.
    LongPosition a(0, 0);
    LongPosition b(0, 0);
    PointHelper::MovePosition(a, static_cast<D>(n), 777);
    PointHelper::MovePosition(b, static_cast<D>(n), -777);
    EXPECT_EQ(a + b, LongPosition(0, 0)) << n;
  }
  LongPosition front(10, 10);
  // Here a negative distance still leads forward, to 10 - 300 = -290, where MovePosition would
  // step backward.
  EXPECT_EQ(PointHelper::GetFrontDestination(D::W, front, -300), LongPosition(-290, 10));
}

TEST(DirectionService, PositionsInADirection) {
  DirectionService s;
  EXPECT_EQ(s.GetPositionInDirection({100, 100}, D::N, 500), LongPosition(100, 600));
  // 1414/√2 is 999.8, yet the result is 1000, so this doesn't cut the fraction off as MovePosition
  // does. Expected values can't be carried over between the two.
  EXPECT_EQ(s.GetPositionInDirection({0, 0}, D::SW, 1414), LongPosition(-1000, -1000));
  EXPECT_EQ(s.GetPositionInDirection({0, 0}, D::WNW, 2236), LongPosition(-2000, 1000));
  EXPECT_EQ(s.GetPositionInDirection({0, 0}, D::E, -20), LongPosition(-20, 0));
  EXPECT_EQ(s.GetPositionInDirection({3, 4}, kOut, 1000), LongPosition(3, 4));
}

TEST(PointHelper, TurningPointsSkipARepeatedDirection) {
  std::vector<model::TurningPoint> points;
  PointHelper::AddTurningPoint({1, 1}, D::E, points);
  // Same direction as the point before it, so nothing is added and (3, 3) ends up at index 1.
  PointHelper::AddTurningPoint({2, 2}, D::E, points);
  PointHelper::AddTurningPoint({3, 3}, D::N, points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(*points[1].position, LongPosition(3, 3));
  EXPECT_EQ(PointHelper::GetLongDistance({0, 0}, {3000, 4000}), LongPosition(3000, 4000).Magnitude());
}

// Rewinding the counter forces the first attempt to draw the current direction again, so at least
// one redraw is certain on each of the 40 ticks. The loop then repeats the draws by hand to learn
// how many attempts were due. A rejected draw must count too, or later draws would come from other
// counter values.
TEST(DirectionService, RandomDirectionNeverRepeatsTheCurrentAndCountsEveryAttempt) {
  testing::BattleFixture f;
  f.AddChain(1, 1, {1234, 0});
  DirectionService s;
  RandomNumberGenerator& rng = *f.factory.randomNumberGenerator;
  for (int32_t tick = 0; tick < 40; ++tick) {
    f.progress.tickNum = tick;
    BattleProcessContext& ctx = f.Context();
    const int32_t before = f.progress.pseudoRandomCalls;
    const D current = s.GetRandomDirection(ctx);
    // From the same counter the first attempt draws `current` again.
    f.progress.pseudoRandomCalls = before;
    const D next = s.GetRandomDirectionFromCurrent(current, ctx);
    EXPECT_NE(next, current);
    // Drawing on a copy leaves the fixture's own counter as the service left it, for the
    // comparison at the end.
    model::BattleOngoingTO probe = f.progress;
    probe.pseudoRandomCalls = before;
    int32_t attempts = 0;
    D drawn = current;
    while (drawn == current) {
      ++attempts;
      // The order matters: a drawn number is an index into this ring, clockwise from E, and must
      // name the same direction the service picks for it.
      static constexpr D kRing[] = {D::E, D::ESE, D::SE, D::SSE, D::S, D::SSW, D::SW, D::WSW,
                                    D::W, D::WNW, D::NW, D::NNW, D::N, D::NNE, D::NE, D::ENE};
      drawn = kRing[rng.GetInRangeUsingProgressPseudoRandom(probe, 0, 16, 0)];
    }
    EXPECT_GE(attempts, 2);
    EXPECT_EQ(drawn, next);
    EXPECT_EQ(f.progress.pseudoRandomCalls - before, attempts);
  }
}

TEST(PointHelper, FacingATargetQueuesAChangeOnlyWhenTheDirectionDiffers) {
  testing::BattleFixture f;
  BattleProcessContext& ctx = f.Context();
  model::HeroTO hero;
  hero.heroId = 3;
  hero.position = LongPosition(0, 0);
  hero.direction = D::E;
  EXPECT_EQ(PointHelper::FaceToTarget(ctx, hero, {1000, 0}, 5), D::E);
  EXPECT_EQ(f.events.Count(), 0u);
  EXPECT_EQ(PointHelper::FaceToTarget(ctx, hero, {0, 1000}, 5), D::N);
  const auto* e = f.events.As<ChangeHero3DViewFacingEvent>(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->heroId, 3);
  EXPECT_EQ(e->direction, D::N);
  EXPECT_EQ(e->noChangeInTicks, 5);
  // The record isn't turned; the new direction leaves only through the return value and the queued
  // event.
  EXPECT_EQ(hero.direction, D::E);
}

}  // namespace
}  // namespace trelk::simulation
