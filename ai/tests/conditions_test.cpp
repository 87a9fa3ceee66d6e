/*
 * Checks when behaviour-tree conditions hold, by building runtime nodes from their config
 * templates and evaluating them against a small battle. A test shapes the chain through Self() and
 * Hero(), adds enemies or towers, and asks the node for its answer through a Context(). Several
 * tests keep one node and alter the battle between calls, often to the two values on either side
 * of a limit. The boundary conditions remember whether an overlap was already there, so in those
 * tests the order of calls matters.
 */
#include <gtest/gtest.h>

#include "ai/tests/tree_fixture.h"
#include "gameconfig/spell_templates.h"

namespace trelk::ai::testing {
namespace {

using common::LongPosition;
using model::BehaviourReturnCode;

class ConditionTest : public ::testing::Test, public TreeFixture {
 protected:
  // Makes the node through its template and returns a copy, which outlives the owning pointer.
  // Node must match the type the template creates, because the cast result is dereferenced
  // directly.
  template <class Node, class T>
  Node Build(const T& t) {
    auto built = t.CreateBehaviourConditionTO();
    return *dynamic_cast<Node*>(built.get());
  }
  // An enemy chain of player 2 (team 2).
  model::TrelkTO& Enemy(int32_t trelkId, LongPosition at) {
    // The first enemy a test adds is reached later as battle.progress.trelks[1].
    model::TrelkTO& e = battle.AddChain(trelkId, 2, at);
    // This is the maximum health; the current value is the hero's hp, which tests set separately.
    e.hero->stats.emplace().health = 100;
    return e;
  }
};

TEST_F(ConditionTest, HeroHasLowHealthTruncatesThePercentage) {
  struct Case {
    int32_t hp, max;
    bool met;
  };
  bt::HeroHasLowHealthConditionTemplate t;
  t.healthPercentage = 30;
  auto node = Build<model::HeroHasLowHealthConditionTO>(t);
  // The limit is strict and the percentage is cut to a whole number: 299 of 1000 is 29.9, which
  // becomes 29 and passes below 30, while exactly 30 fails. A maximum of zero counts as low
  // health.
  for (Case c :
       {Case{29, 100, true}, Case{30, 100, false}, Case{299, 1000, true}, Case{5, 0, true}}) {
    Hero().hp = c.hp;
    Hero().stats->health = c.max;
    EXPECT_EQ(node.ConditionIsMet(Context()), c.met) << c.hp << "/" << c.max;
  }
}

TEST_F(ConditionTest, ClosestEnemyWeakerComparesFightScoresAtAShare) {
  bt::IsClosestEnemyWeakerConditionTemplate t;
  // With 50 hp on the own side the limit is 80 percent of 50, which is 40. An enemy at 40 still
  // counts as weaker, one at 41 does not.
  t.weakerScorePercentage = 80;
  Hero().hp = 50;
  Enemy(2, LongPosition(1000, 0));
  auto node = Build<model::IsClosestEnemyWeakerConditionTO>(t);
  for (auto [enemyHp, met] : {std::pair{40, true}, std::pair{41, false}}) {
    battle.progress.trelks[1].hero->hp = enemyHp;
    EXPECT_EQ(node.ConditionIsMet(Context()), met) << enemyHp;
  }
  battle.progress.trelks[1].hero->combinedStats->isInvisible = true;
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "an invisible enemy is not found";

  bt::IsClosestEnemyWeakerConditionTemplate ratio;
  // A summon's score is divided by this ratio: 80 hp / 2 gives 40. The scoring method is called
  // directly, so no enemy takes part.
  ratio.minionValueRatioComparedToHero = 2;
  auto scorer = Build<model::IsClosestEnemyWeakerConditionTO>(ratio);
  Hero().hp = 80;
  Hero().isSummon = true;
  EXPECT_EQ(scorer.CalculateHeroFightScore(Hero()), 40);
}

TEST_F(ConditionTest, EnemyNearUsesTheApproximateLength) {
  bt::IsEnemyNearConditionTemplate t;
  t.distance = 3000;
  auto node = Build<model::IsEnemyNearConditionTO>(t);
  // The approximation comes out a little short of the true length, so an enemy up to 51 units
  // beyond the configured distance still counts as near. The limit itself is included.
  Enemy(2, LongPosition(3051, 0));
  EXPECT_TRUE(node.ConditionIsMet(Context())) << "3051 approximates to 3000";
  battle.progress.trelks[1].trelkPosition = LongPosition(3052, 0);
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "3052 approximates to 3001";
  battle.progress.trelks[1].trelkPosition = LongPosition(10, 0);
  // At 10 units the enemy is well within range, so moving player 2 to team 1 is what turns the
  // answer to false.
  battle.SetTeam(2, 1);
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "an ally never counts";
}

TEST_F(ConditionTest, TargetReachedWithinTheSquaredDistance) {
  model::IsTargetReachedTO probe;
  EXPECT_EQ(Tick(probe), BehaviourReturnCode::Success) << "a new state has no positions";
  State().startingPosition = LongPosition(0, 0);
  // The squares are 22 * 22 = 484, which counts as reached, and 23 * 23 = 529, which does not, so
  // the limit on the squared distance lies between them.
  for (auto [x, code] :
       {std::pair{22, BehaviourReturnCode::Success}, std::pair{23, BehaviourReturnCode::Failure}}) {
    State().targetPosition = LongPosition(x, 0);
    EXPECT_EQ(Tick(probe), code) << x;
  }
}

TEST_F(ConditionTest, ClosestEnemyTowerIsWeakBelowTheThresholdAndTheLaterOfEqualsWins) {
  bt::ClosestEnemyTowerIsWeakConditionTemplate t;
  t.healthPercentage = 30;
  auto node = Build<model::ClosestEnemyTowerIsWeakConditionTO>(t);
  model::HeroTO& tower = battle.AddTower(500, 2, LongPosition(2000, 0));
  tower.stats.emplace().health = 100;
  // 30 of 100 equals the threshold and is not weak; 29 is.
  tower.hp = 30;
  EXPECT_FALSE(node.ConditionIsMet(Context()));
  battle.progress.towers[0].hp = 29;
  EXPECT_TRUE(node.ConditionIsMet(Context()));

  // Placed as far from the origin as the first tower, on the other side. The first is still weak
  // at 29 hp, so a false answer can only come from judging this one, at 90 of 100.
  model::HeroTO& twin = battle.AddTower(501, 99, LongPosition(-2000, 0));
  twin.stats.emplace().health = 100;
  twin.hp = 90;
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "the later, neutral tower is judged";
  battle.AddTower(502, 1, LongPosition(1, 0)).hp = 1;
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "the chain's own tower never counts";
}

TEST_F(ConditionTest, AndOrShortCircuitAndPassErrors) {
  // An empty And holds and an empty Or does not, the usual neutral values of the two operators.
  model::AndConditionTO a;
  EXPECT_TRUE(a.ConditionIsMet(Context()));
  // Cond(kThrow) throws when it is evaluated, so a plain false proves that the second condition
  // was not reached. With a true first condition it is reached, and its error leaves the And
  // unchanged.
  a.condition = {Cond(0), Cond(kThrow)};
  EXPECT_FALSE(a.ConditionIsMet(Context()));
  a.condition = {Cond(1), Cond(kThrow)};
  EXPECT_THROW(a.ConditionIsMet(Context()), model::BehaviourError);

  model::OrConditionTO o;
  EXPECT_FALSE(o.ConditionIsMet(Context()));
  // The mirror case: the first true condition settles an Or before the throwing one is asked.
  o.condition = {Cond(1), Cond(kThrow)};
  EXPECT_TRUE(o.ConditionIsMet(Context()));

  bt::NotConditionTemplate n;
  // A default dizzy template holds while the chain is not stopped, so its negation is false here.
  n.condition = bt::TrelkDizzyConditionTemplate();
  auto negated = Build<model::NotConditionTO>(n);
  Self().isStopped = false;
  EXPECT_FALSE(negated.ConditionIsMet(Context()));
}

TEST_F(ConditionTest, StageAndStopFlag) {
  bt::BehaviourStageConditionTemplate stage;
  auto same = Build<model::BehaviourStageConditionTO>(stage);
  EXPECT_TRUE(same.ConditionIsMet(Context()));
  // Inverts the same stage match that held a moment ago. The underscore is needed because not is a
  // reserved word in C++.
  stage.not_ = true;
  EXPECT_FALSE(Build<model::BehaviourStageConditionTO>(stage).ConditionIsMet(Context()));

  bt::TrelkDizzyConditionTemplate dizzy;
  dizzy.isDizzy = true;
  auto node = Build<model::TrelkDizzyConditionTO>(dizzy);
  Self().isDizzy = true;
  Self().isStopped = false;
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "the stop flag decides, not the dizzy flag";
  Self().isStopped = true;
  EXPECT_TRUE(node.ConditionIsMet(Context()));
}

TEST_F(ConditionTest, EssenceLeaderIsTheFirstTeamToReachTheBestSum) {
  bt::OwnTeamHasWinningAmountOfEssenceConditionTemplate ownT;
  bt::EnemyTeamHasWinningAmountOfEssenceConditionTemplate enemyT;
  auto own = Build<model::OwnTeamHasWinningAmountOfEssenceConditionTO>(ownT);
  auto enemy = Build<model::EnemyTeamHasWinningAmountOfEssenceConditionTO>(enemyT);
  Self().isNpcTrelk = false;
  Self().lootCollected = 10;
  Enemy(2, LongPosition(5000, 0)).lootCollected = 10;
  EXPECT_FALSE(own.ConditionIsMet(Context())) << "no countdown, no leader";
  EXPECT_FALSE(enemy.ConditionIsMet(Context()));
  // Setting this tick starts the countdown, and without it neither side leads. Both teams hold 10,
  // and the own team stays leader because a later team must exceed the best sum, not just equal
  // it.
  battle.progress.battleEndByPlayerTick = 500;
  EXPECT_TRUE(own.ConditionIsMet(Context())) << "a tie goes to the team first in the list";
  EXPECT_FALSE(enemy.ConditionIsMet(Context()));
  battle.progress.trelks[1].isMirror = true;
  // 50 would beat the own 10 if mirror chains were summed.
  battle.progress.trelks[1].lootCollected = 50;
  EXPECT_TRUE(own.ConditionIsMet(Context())) << "a mirror chain's essence never counts";
  // Now no counted chain holds any essence. During the countdown the enemy condition is true
  // whenever the own one is false in these checks, whereas before it both were false.
  Self().lootCollected = 0;
  EXPECT_FALSE(own.ConditionIsMet(Context()));
  EXPECT_TRUE(enemy.ConditionIsMet(Context())) << "no leader counts as the enemy's";
}

TEST_F(ConditionTest, LeaderBoundaryHoldsOnlyWhenTheOverlapBegins) {
  bt::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate t;
  t.additionalRadiusForLeaderBoundary = 100;
  // One node serves all four calls, since it has to remember whether the boxes overlapped last
  // time.
  auto node = Build<model::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO>(t);
  model::TrelkTO& e = Enemy(2, LongPosition(800, 0));
  // The hero's box reaches x = 400 + 100; the enemy's starts at 800 - r.
  e.bound = model::BoundingBoxTO(LongPosition(800, 0), 301);
  std::vector<bool> got;
  for (int i = 0; i < 2; ++i) got.push_back(node.ConditionIsMet(Context()));
  // Radius 301 starts the enemy's box at 499, one unit inside the reach of 500; radius 300 starts
  // it at 500. That gap ends the overlap and rearms the condition, so the fourth call reports a
  // new one.
  battle.progress.trelks[1].bound = model::BoundingBoxTO(LongPosition(800, 0), 300);
  got.push_back(node.ConditionIsMet(Context()));  // touching is no overlap
  battle.progress.trelks[1].bound = model::BoundingBoxTO(LongPosition(800, 0), 301);
  got.push_back(node.ConditionIsMet(Context()));
  EXPECT_EQ(got, (std::vector<bool>{true, false, false, true}));
}

TEST_F(ConditionTest, ShouldDashRangeChecksThePathIndex) {
  bt::ShouldDashConditionTemplate t;
  t.spellTemplateId = "dash";
  auto node = Build<model::ShouldDashConditionTO>(t);
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "the spell is not configured";
  // The template's kind does not matter here; being found under the id is enough for the condition
  // to go on to the path check.
  gameconfig::spells::UnknownSpellTemplate dash;
  dash.id = "dash";
  battle.factory.battleConfigHandler->config->spells.Add("dash", dash);
  Self().pathPoints = {LongPosition(100, 0), LongPosition(5000, 0)};
  t.minDistanceToNextPathPoint = 100;
  auto fresh = Build<model::ShouldDashConditionTO>(t);
  struct Case {
    int32_t index;
    bool met;
  };
  // The points lie 5000 and 100 from the origin. Index 0 is exactly at the minimum distance of 100
  // and fails, so the next point must be farther than that.
  for (Case c : {Case{1, true}, Case{0, false}}) {
    Self().currentPathPointIdx = c.index;
    EXPECT_EQ(fresh.ConditionIsMet(Context()), c.met) << c.index;
  }
  // These are the nearest indexes outside the two-point path. They raise an error instead of
  // giving a false answer.
  for (int32_t bad : {-1, 2}) {
    Self().currentPathPointIdx = bad;
    EXPECT_THROW(fresh.ConditionIsMet(Context()), model::BehaviourError) << bad;
  }
  Self().nextSpellAvailableTick = 10;
  // Back to the index that passed above, so the cooldown alone explains the false answer.
  Self().currentPathPointIdx = 1;
  EXPECT_FALSE(fresh.ConditionIsMet(Context())) << "the spell is not ready";
}

TEST_F(ConditionTest, TowerBoundaryTriggersOnTheNearestTowerOfAnyTeam) {
  bt::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate t;
  auto node = Build<model::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO>(t);
  EXPECT_FALSE(node.ConditionIsMet(Context())) << "no tower";
  // Own box reaches 400, the tower's starts at 900 - 500.
  battle.AddTower(500, 1, LongPosition(900, 0));
  EXPECT_FALSE(node.ConditionIsMet(Context()));
  // One unit closer, the tower's box starts at 399 and overlaps the own box by one. The next call
  // is false because the overlap is no longer new.
  battle.progress.towers[0].position = LongPosition(899, 0);
  EXPECT_TRUE(node.ConditionIsMet(Context())) << "the chain's own tower counts";
  EXPECT_FALSE(node.ConditionIsMet(Context()));
  // This flag is the node's memory of the overlap between calls.
  EXPECT_TRUE(node.conditionAlready);
}

TEST_F(ConditionTest, DirectionProbeLooksAlongTheFacingBand) {
  gameconfig::behaviours::IsCurrentDirectionFree t;
  t.distance = 2000;
  auto built = t.CreateBehaviourTO();
  // The probe refers to the node inside built instead of a copy, so built must stay alive while it
  // is ticked.
  auto& probe = *dynamic_cast<model::IsCurrentDirectionFreeTO*>(built.get());
  // North is towards positive y, so obstacles at y = 1500 lie ahead, within the probe's 2000
  // units.
  Self().facing = model::Direction::N;
  EXPECT_EQ(Tick(probe), BehaviourReturnCode::Success);
  battle.staticRepo.AddCollidableObject(std::make_unique<simulation::ObstacleCollidable>(
      simulation::testing::ObstaclePoint(1000, 1500)));  // from x = 500: touching
  EXPECT_EQ(Tick(probe), BehaviourReturnCode::Success);
  // Moved 100 units closer, this obstacle starts at x = 400 and reaches into the band that the
  // first one merely touched.
  battle.staticRepo.AddCollidableObject(std::make_unique<simulation::ObstacleCollidable>(
      simulation::testing::ObstaclePoint(900, 1500)));
  EXPECT_EQ(Tick(probe), BehaviourReturnCode::Failure);

  gameconfig::behaviours::IsCollidableNear near;
  near.radius = 300;
  auto nearBuilt = near.CreateBehaviourTO();
  // The meaning is reversed from the direction probe: here Success says that something is near.
  // From the start position both obstacles are beyond the radius of 300.
  EXPECT_EQ(Tick(*dynamic_cast<model::IsCollidableNearTO*>(nearBuilt.get())),
            BehaviourReturnCode::Failure);
  // x = 700 lies past the near edges of both obstacles, at 500 and 400.
  Self().trelkPosition = LongPosition(700, 1200);
  EXPECT_EQ(Tick(*dynamic_cast<model::IsCollidableNearTO*>(nearBuilt.get())),
            BehaviourReturnCode::Success);
}

}  // namespace
}  // namespace trelk::ai::testing
