/*
 * Checks the helpers that decide where a computer-controlled chain may turn or run, when it stops,
 * casts, buys or attacks, and how long the answer of an obstacle test is remembered. Apart from
 * the map edge test, each test builds a small battle in a LeafFixture, with player 1's chain under
 * test and player 2 as the enemy, and calls a service directly. Results are read from the chain,
 * from the calls the reactor recorded, and from the number of random draws. The draws are counted
 * because they advance a counter that is part of the battle state.
 */
#include <gtest/gtest.h>

#include "ai/tests/leaf_fixture.h"

namespace trelk::ai::testing {
namespace {

using D = Direction;
using model::TrelkTO;

// A head at (-9600, -5600) is 400 from both the left and the bottom edge, less than the distance
// of 500. Of the 16 directions only the five without a westward or southward part remain. The
// second case mirrors this at the opposite corner, and the third is exactly 500 from the left
// edge.
TEST(NPCMovementServiceTest, MapEdgesRemoveTheDirectionsTowardThem) {
  struct Case {
    LongPosition head;
    NPCMovementService::Directions kept;
  };
  const LongPosition bottomLeft(-10000, -6000);
  const LongPosition topRight(10000, 6000);
  for (const Case& c : {
           Case{LongPosition(-9600, -5600), {D::E, D::N, D::NE, D::NNE, D::ENE}},
           Case{LongPosition(9600, 5600), {D::S, D::W, D::SW, D::SSW, D::WSW}},
           // Exactly at the distance is not near.
           Case{LongPosition(-9500, 0), NPCMovementService::AllDirections()},
       }) {
    TrelkTO t;
    t.trelkPosition = c.head;
    NPCMovementService::Directions list = NPCMovementService::AllDirections();
    NPCMovementService::RemoveMapEdgeDirections(t, 500, list, bottomLeft, topRight);
    EXPECT_EQ(list, c.kept) << "head " << c.head.x << ", " << c.head.y;
  }
}

// The enemy in the east stands exactly at the distance of 3000 and still counts. It removes E and
// the direction on either side of it, so 16 - 3 = 13 remain. The chain in the west must not cost
// any direction.
TEST(NPCMovementServiceTest, NearEnemiesBlockTheirDirectionAndItsNeighbours) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  f.Chain(2, LongPosition(3000, 0));
  f.Chain(2, LongPosition(-9000, 0));  // too far to matter
  NPCMovementService::Directions list = NPCMovementService::AllDirections();
  NPCMovementService::RemoveDirectionsBlockedByEnemies(f.First(), f.rules.Context(),
                                                       *f.rules.factory.directionService, 3000,
                                                       list);
  EXPECT_EQ(list.size(), 13u);
  for (D gone : {D::E, D::ENE, D::ESE}) {
    EXPECT_EQ(std::count(list.begin(), list.end(), gone), 0) << static_cast<int>(gone);
  }
}

TEST(NPCMovementServiceTest, TwoToOneDirectionsDrawInTheirDiagonalsQuadrant) {
  for (D d : {D::NNE, D::NE, D::ENE}) {
    LeafFixture f;
    f.Chain(1, LongPosition(1000, 1000));
    // The upper right corner is passed before the lower left one, the reverse of
    // RemoveMapEdgeDirections. Swapping them would still compile, as both have the same type.
    std::optional<LongPosition> p = NPCMovementService::GetRandomPositionInDirection(
        *f.rules.factory.randomNumberGenerator, d, LongPosition(1000, 1000), f.rules.progress,
        LongPosition(10000, 6000), LongPosition(-10000, -6000));
    ASSERT_TRUE(p);
    EXPECT_GE(p->x, 1000);
    EXPECT_GE(p->y, 1000);
    // One draw for each coordinate.
    EXPECT_EQ(f.Draws(), 2);
  }
}

// The path leads east and the enemy stands in the west, so the chain is already running the right
// way. An empty result means that no new target is needed, and it must come before any draw is
// made.
TEST(NPCMovementServiceTest, RunningKeepsAPathThatLeadsAFreeWay) {
  LeafFixture f;
  TrelkTO& self = f.Chain(1, LongPosition(0, 0));
  self.pathPoints = {LongPosition(0, 0), LongPosition(4000, 0)};
  f.Chain(2, LongPosition(-3000, 0));
  std::optional<LongPosition> p = NPCMovementService().FindPositionToRunTo(
      f.First(), f.rules.Context(), *f.rules.factory.directionService, 500, 4000, {}, 1000);
  EXPECT_FALSE(p);
  EXPECT_EQ(f.Draws(), 0);
}

// The tick is 10. A chain stopped until 10 still counts as stopped, so nothing is drawn, while one
// stopped until 9 may stop again. A probability of 0 skips the draws altogether; otherwise two are
// used.
TEST(NPCStopServiceTest, RandomStopsDrawOnlyWhenAllowed) {
  struct Case {
    int32_t probability;
    int32_t stoppedUntil;
    int32_t draws;
    bool stops;
  };
  for (const Case c : {Case{0, 0, 0, false}, Case{100, 0, 2, true}, Case{100, 10, 0, false},
                       Case{100, 9, 2, true}}) {
    LeafFixture f;
    TrelkTO& t = f.Chain(1, LongPosition(0, 0));
    t.isStopped = false;
    t.npcAttributes.emplace().trelkStoppedUntilTick = c.stoppedUntil;
    f.rules.progress.tickNum = 10;
    NPCStopService().RandomStopTrelk(t, c.probability, 4, 5, f.rules.progress,
                                     *f.rules.factory.randomNumberGenerator, true);
    EXPECT_EQ(f.Draws(), c.draws) << "probability " << c.probability;
    if (c.stops) {
      // The range of 4 to 5 is expected to give a stop of 4 ticks: it ends at 10 + 4 = 14, and the
      // delayed action falls halfway, at 12.
      EXPECT_EQ(t.npcAttributes->trelkStoppedUntilTick, 14);
      EXPECT_EQ(t.npcAttributes->delayedActionTick, 12);
    }
    EXPECT_FALSE(t.isStopped) << "the stop flag is UpdateTrelkStop's";
  }
}

// At chance 0 a spell is cast exactly when an enemy is near, and at chance 100 the decision is
// reversed: withheld with an enemy at 2000, cast with none closer than 9000. The search range is
// 3000.
TEST(NPCSpellServiceTest, MisfireChanceWithholdsOrInventsACast) {
  struct Case {
    int32_t chance;
    bool enemyNear;
    bool casts;
  };
  for (const Case c : {Case{0, true, true}, Case{0, false, false}, Case{100, true, false},
                       Case{100, false, true}}) {
    LeafFixture f;
    TrelkTO& self = f.Chain(1, LongPosition(0, 0));
    self.hero->nextSpellAvailableTick = 0;
    f.Chain(2, LongPosition(c.enemyNear ? 2000 : 9000, 0));
    for (TrelkTO& t : f.rules.progress.trelks) {
      // Chains in the battle state are not enough here; the heroes also go into the collision
      // world, at the positions their chains were given.
      f.rules.heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
    }
    f.rules.progress.tickNum = 100;
    // The fixture's spell carries every field; this rule needs an unaimed attack.
    (*f.rules.factory.battleConfigHandler->config->spells.Find("bunny-spell"))->castingType =
        gameconfig::spells::SpellCastType::AttackWithoutAim;
    NPCSpellService().CastApplicableSpells(f.reactor, f.First(), f.rules.Context(), 3000, 0, 0, 0,
                                           50, c.chance, 20);
    EXPECT_EQ(f.reactor.spells.size(), c.casts ? 1u : 0u)
        << "chance " << c.chance << ", enemy near " << c.enemyNear;
    EXPECT_EQ(f.First().nextAttackAvailableTick, c.casts ? 136 : 0);
    // The next misfire tick moves on to 100 + 20 = 120 whether or not a spell was cast, while the
    // next attack tick changes only with a cast.
    EXPECT_EQ(f.First().npcAttributes->nextPotentialSpellMisfireTick, 120);
  }
}

TEST(NPCSpellServiceTest, PowerUpChecksAdvanceByTheIntervalAndOfferAffordableOnes) {
  LeafFixture f;
  TrelkTO& self = f.Chain(1, LongPosition(0, 0));
  self.battleCoins = 5;
  auto& root = *f.rules.factory.battleConfigHandler->config->root;
  // An existing bots configuration is kept, so its other fields hold their values and only the
  // three set below change.
  if (!root.botsConfig) root.botsConfig.emplace();
  auto& bots = *root.botsConfig;
  bots.ticksBetweenCheckingPowerUps = 10;
  bots.minBuyPowerUpDelayTicks = 3;
  bots.maxBuyPowerUpDelayTicks = 4;
  f.rules.progress.tickNum = 25;
  NPCSpellService().PurchasePowerUps(f.First(), f.rules.Context(), f.reactor);
  ASSERT_EQ(f.reactor.powerUps.size(), 1u);
  // The pair is the power-up id and the tick to buy it at: 25 plus the smallest delay, 3, gives
  // 28.
  EXPECT_EQ(f.reactor.powerUps[0], std::make_pair(2, 28)) << "only power-up 2 costs 5 or less";
  // The check tick steps from 0 to 10 by the interval; counting from the current tick would have
  // given 35.
  EXPECT_EQ(f.First().npcAttributes->nextCheckPowerUpTick, 10) << "advanced, not reset";
}

TEST(NPCAttackServiceTest, ALongStopDefersTheAttackToHalfwayEvenWithoutATarget) {
  LeafFixture f;
  TrelkTO& self = f.Chain(1, LongPosition(0, 0));
  self.hero->stats->attackRange = 3000;
  self.hero->numAvailableBullets = 3;
  f.Chain(2, LongPosition(2000, 0));
  for (TrelkTO& t : f.rules.progress.trelks) {
    f.rules.heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
  }
  const NPCStopService stops;
  // The attack service is given a pointer to the stop service, so the stop service is declared
  // first and outlives it.
  const NPCAttackService attacks(&stops);
  auto& rng = *f.rules.factory.randomNumberGenerator;
  f.rules.progress.tickNum = 100;
  attacks.IfEnemyInRangeAttackWithPotentialStopDelay(f.rules.Context(), f.First(), 100, 10, 11, rng,
                                                     nullptr);
  // A probability of 100 makes the stop certain. It lasts 10 ticks, to 110, and the attack waits
  // for the middle, 105. All three bullets are still there because the enemy in range is not
  // attacked at once.
  EXPECT_EQ(f.First().npcAttributes->trelkStoppedUntilTick, 110);
  EXPECT_EQ(f.First().npcAttributes->delayedActionTick, 105);
  EXPECT_EQ(f.First().hero->numAvailableBullets, 3) << "no attack yet";

  // The enemy leaves; the deferred attack goes off at its tick, target or not.
  f.rules.heroes->Clear();
  // Tick 104 is the last one of waiting, so the delayed tick stays at 105. At 105 the action is
  // due and the field goes back to 0, which stands for nothing pending.
  for (int32_t tick : {104, 105}) {
    f.rules.progress.tickNum = tick;
    attacks.IfEnemyInRangeAttackWithPotentialStopDelay(f.rules.Context(), f.First(), 100, 10, 11,
                                                       rng, nullptr);
    EXPECT_EQ(f.First().npcAttributes->delayedActionTick, tick == 104 ? 105 : 0) << tick;
  }
  EXPECT_EQ(f.Draws(), 2) << "no stop is drawn while the deferred attack waits";
}

// Within one behaviour the obstacle test of a chain standing still is asked
// once; an attack, a move, another chain or the scope's end asks again.
TEST(ObstacleMemoScopeTest, TheObstacleTestIsAskedAgainAfterAnAttackAMoveOrTheScope) {
  LeafFixture f;
  TrelkTO& self = f.Chain(1, LongPosition(0, 0));
  TrelkTO& other = f.Chain(1, LongPosition(-6000, 0));
  self.hero->stats->attackRange = 3000;
  self.hero->numAvailableBullets = 3;
  f.Chain(2, LongPosition(2000, 0));
  for (TrelkTO& t : f.rules.progress.trelks) {
    f.rules.heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
  }
  model::BattleProcessContext& context = f.rules.Context();
  simulation::BattleTrelkService& rules = f.rules.Trelks();
  // The obstacle goes straight into the collision world, which does not make the scope forget
  // anything. That is how the test tells a remembered answer from a fresh one.
  const auto block = [&](int32_t id, LongPosition at) {
    f.rules.attackBlocking->Add<simulation::DestructibleObstacleNGCollidable>(id, at, 475);
  };
  {
    const ObstacleMemoScope scope(context);
    // This first question stores the answer "no obstacle" for the chain at its present place.
    EXPECT_FALSE(rules.CollidingWithObstacle(self, context));
    // Beside the chain, off its line of fire.
    block(7, LongPosition(-600, 0));
    EXPECT_FALSE(rules.CollidingWithObstacle(self, context)) << "remembered while nothing attacked";
    // The attack below makes the scope forget only if it really takes place, so a visible,
    // unblocked target is required first.
    ASSERT_NE(f.rules.factory.targetHelper->FindClosestVisibleNonBlockedEnemy(
                  context, 1, LongPosition(0, 0), 3000),
              nullptr)
        << "an enemy to attack";
    NPCAttackService().IfEnemyInRangeAttack(context, self);
    EXPECT_TRUE(rules.CollidingWithObstacle(self, context)) << "an attack forgets the test";

    block(8, LongPosition(-6000, 0));
    EXPECT_TRUE(rules.CollidingWithObstacle(other, context)) << "another chain is its own test";
    self.trelkPosition = LongPosition(4000, 4000);
    EXPECT_FALSE(rules.CollidingWithObstacle(self, context)) << "a new place is a new test";
    {
      // Obstacle 9 lies right on the chain, but the answer from just before is still remembered
      // when the inner scope closes. Once the outer scope is gone too, the last check finds the
      // obstacle.
      const ObstacleMemoScope inner(context);
      block(9, LongPosition(4000, 4000));
    }
    EXPECT_FALSE(rules.CollidingWithObstacle(self, context)) << "an inner scope keeps the outer's";
  }
  EXPECT_TRUE(rules.CollidingWithObstacle(self, context))
      << "nothing is remembered after the scope";
}

TEST(NPCAttackServiceTest, FightScoreIsHealthPercentPlusLevelShare) {
  LeafFixture f;
  TrelkTO& self = f.Chain(1, LongPosition(0, 0));
  const auto& config = *f.rules.factory.battleConfigHandler->config;
  // A copy is changed, so the chain's own hero keeps its health and level. Half of the maximum
  // health gives the 50 points that both scores start from.
  model::HeroTO hero = *self.hero;
  hero.hp = simulation::BattleHeroService::GetHeroMaxHealth(&hero) / 2;
  hero.heroLevel = 3;
  // Levels 1 to 3 are listed, so 3 / 4 adds nothing.
  EXPECT_EQ(NPCAttackService::CalculateHeroFightScore(&hero, config), 50);
  hero.templateId = "unlisted";
  // For a template without listed levels the whole level is added: 50 + 3 = 53.
  EXPECT_EQ(NPCAttackService::CalculateHeroFightScore(&hero, config), 53);
  EXPECT_EQ(NPCAttackService::CalculateHeroFightScore(nullptr, config), 0);
}

}  // namespace
}  // namespace trelk::ai::testing
