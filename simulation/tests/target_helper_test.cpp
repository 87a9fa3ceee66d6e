/*
 * Tests how TargetHelper picks an enemy and what stops an attack line or a position. Each test
 * places teams, chains and blocking things in a BattleFixture, then asks the helper through the
 * fixture's context. The context sees later changes, so a test can add an obstacle or hide a hero
 * and ask again. Chains become targets in the searches through AddHeroCollidable, and the order of
 * those calls decides ties. Hero ids are ten times the chain id here: chain 2 leads with hero 20.
 */
#include <gtest/gtest.h>

#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using testing::BattleFixture;

// The chain must have a living hero with combined stats, as both are used unchecked.
void Invisible(model::TrelkTO& t) { t.hero->combinedStats->isInvisible = true; }

TEST(TargetHelper, TheClosestVisibleEnemyWithAnOpenLineIsFoundPastATileInTheWay) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.SetTeam(2, 2);
  f.SetTeam(3, 2);
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 2, {-3000, 3000});  // A: north-west, met first, farther
  f.AddChain(3, 3, {2000, -1000});  // B: south-east, met later, nearer
  f.AddHeroCollidable(2);
  f.AddHeroCollidable(3);
  // Only a destructible tile lies between the attacker and A.
  f.attackBlocking.Add<DestructibleTileNGCollidable>(1, LongPosition(-1500, 1500), 500);
  BattleProcessContext& ctx = f.Context();
  TargetHelper& helper = *f.factory.targetHelper;
  // Without an open line to A the last search below would have nobody left to find, so the test
  // stops here if the tile blocks.
  ASSERT_TRUE(helper.AttackIsNotBlocked({0, 0}, {-3000, 3000}, ctx));

  model::HeroTO* found = helper.FindClosestVisibleNonBlockedEnemy(ctx, 1, {0, 0}, 10000);
  ASSERT_NE(found, nullptr);
  // Squared distances are 5,000,000 for B and 18,000,000 for A, both well within 10000.
  EXPECT_EQ(found->heroId, 30) << "the nearer enemy B, not the first one met";

  // With B's line blocked by an obstacle, A is the answer.
  f.attackBlocking.Add<DestructibleObstacleNGCollidable>(2, LongPosition(1000, -500), 475);
  // The obstacle sits halfway to B, while A lies in the opposite direction, so its line stays
  // open.
  found = helper.FindClosestVisibleNonBlockedEnemy(ctx, 1, {0, 0}, 10000);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->heroId, 20);
}

TEST(TargetHelper, AStaticObstacleBlocksTheLineAndASameXLineIsOneUnitWide) {
  BattleFixture f;
  f.staticRepo.AddCollidableObject(std::make_unique<ObstacleCollidable>(
      testing::ObstaclePoint(5000, 5500)));  // box (4500, 5000) to (5500, 6000)
  BattleProcessContext& ctx = f.Context();
  TargetHelper& helper = *f.factory.targetHelper;
  // The line at x 5000 runs through the middle of the box. Its right side is at 5500: a line there
  // shares only the edge and passes, one at 5499 overlaps by a unit and is blocked.
  EXPECT_FALSE(helper.AttackIsNotBlocked({5000, 0}, {5000, 9000}, ctx));
  EXPECT_TRUE(helper.AttackIsNotBlocked({5600, 0}, {5600, 9000}, ctx));
  EXPECT_TRUE(helper.AttackIsNotBlocked({5500, 0}, {5500, 9000}, ctx)) << "touching is no hit";
  EXPECT_FALSE(helper.AttackIsNotBlocked({5499, 0}, {5499, 9000}, ctx));
}

TEST(TargetHelper, ClosestEnemyKeepsTheFirstOfEqualsAndSkipsUnseenInvisibles) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.SetTeam(2, 2);
  f.SetTeam(3, 2);
  f.SetTeam(4, 2);
  // Late enough that the window of recent ticks does not reach back to the values a new chain
  // starts with; otherwise the invisible hero could count as seen from the outset.
  f.progress.tickNum = 1000;
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 2, {-2000, 2000});
  f.AddChain(3, 3, {2000, 2000});
  f.AddChain(4, 4, {100, 100});
  Invisible(f.progress.trelks[3]);
  // Heroes 20 and 30 are equally far away (8,000,000 squared), so adding chain 2 first is what
  // makes 20 the answer.
  for (int32_t t = 2; t <= 4; ++t) f.AddHeroCollidable(t);
  BattleProcessContext& ctx = f.Context();
  TargetHelper& helper = *f.factory.targetHelper;
  model::HeroTO* found = helper.FindClosestVisibleEnemy(ctx, 1, {0, 0}, 10000);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->heroId, 20);

  // Seen within the bots' window (50 ticks): the invisible one counts.
  f.progress.trelks[3].lastSeenAtTick = 960;
  found = helper.FindClosestVisibleEnemy(ctx, 1, {0, 0}, 10000);
  ASSERT_NE(found, nullptr);
  // At tick 1000 the window starts at 950, so 960 is inside it. Hero 40, at 20,000 squared, then
  // beats the other two on distance.
  EXPECT_EQ(found->heroId, 40);
}

TEST(TargetHelper, RandomEnemyIsTheFirstMatchAndNullWhenThatOneIsInvisible) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.SetTeam(2, 2);
  f.SetTeam(3, 2);
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 2, {-2000, 2000});
  f.AddChain(3, 3, {2000, 2000});
  // The searcher's own hero is in the world too and is met first, so the search has to pass over
  // its own team.
  f.AddHeroCollidable(1);
  f.AddHeroCollidable(2);
  f.AddHeroCollidable(3);
  BattleProcessContext& ctx = f.Context();
  TargetHelper& helper = *f.factory.targetHelper;
  model::HeroTO* found = helper.FindRandomEnemyInCircle(ctx, 1, {0, 0}, 5000);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->heroId, 20);
  Invisible(f.progress.trelks[1]);
  // Hero 30 is still visible and in range, yet is not tried: visibility is tested after the pick,
  // and a hidden pick ends the search. The box search keeps the same rule.
  EXPECT_EQ(helper.FindRandomEnemyInCircle(ctx, 1, {0, 0}, 5000), nullptr);
  EXPECT_EQ(helper.FindRandomEnemyInBox(ctx, 1, {0, 0}, 10000, 10000), nullptr);
}

TEST(TargetHelper, RecentlyVisibleLooksAtTheChainsLastTicks) {
  BattleFixture f;
  f.AddChain(1, 1, {0, 0});
  f.progress.tickNum = 1000;  // window of 50: T = 950
  BattleProcessContext& ctx = f.Context();
  model::TrelkTO& t = f.progress.trelks[0];
  model::HeroTO orphan;
  orphan.belongsTOTrelkId = 99;
  // A hero whose chain is not in the battle counts as visible, since there are no ticks to judge
  // it by.
  EXPECT_TRUE(TargetHelper::RecentlyVisible(orphan, ctx));
  EXPECT_FALSE(TargetHelper::RecentlyVisible(*t.hero, ctx));
  // This tick lies in the future of an attack, so it is not compared with T directly: 987, 37 past
  // T, still counts and 986 does not.
  t.nextAttackAvailableTick = 987;
  EXPECT_TRUE(TargetHelper::RecentlyVisible(*t.hero, ctx));
  t.nextAttackAvailableTick = 986;
  EXPECT_FALSE(TargetHelper::RecentlyVisible(*t.hero, ctx));
  // The attack tick stays at 986, which alone is too old, so one recent tick of either kind is
  // enough.
  t.lastBattleEngagingTick = 951;
  EXPECT_TRUE(TargetHelper::RecentlyVisible(*t.hero, ctx));
  EXPECT_TRUE(TargetHelper::LocationKnown(t, ctx));
}

TEST(TargetHelper, APositionIsBlockedByObstaclesAndTowersButNotByTiles) {
  BattleFixture f;
  f.attackBlocking.Add<DestructibleTileNGCollidable>(1, LongPosition(0, 0), 500);
  f.AddTower(50, 2, {5000, 0});
  f.staticRepo.AddCollidableObject(
      std::make_unique<ObstacleCollidable>(testing::ObstaclePoint(-5000, 0)));
  BattleProcessContext& ctx = f.Context();
  // The position is the very centre of the tile, so only the tile's kind can explain that it is
  // free.
  EXPECT_TRUE(TargetHelper::PositionIsNotBlocked({0, 0}, ctx));
  EXPECT_FALSE(TargetHelper::PositionIsNotBlocked({5000, 700}, ctx)) << "inside the tower's square";
  // Along y the tower blocks up to, but not including, 750 from its centre.
  EXPECT_TRUE(TargetHelper::PositionIsNotBlocked({5000, 750}, ctx)) << "touching it";
  // The obstacle's box ends at x -4500. The position is 100 outside it, so it is blocked by the
  // margin, not by lying in the box.
  EXPECT_FALSE(TargetHelper::PositionIsNotBlocked({-4400, 0}, ctx)) << "within 250 of the box";
}

}  // namespace
}  // namespace trelk::simulation
