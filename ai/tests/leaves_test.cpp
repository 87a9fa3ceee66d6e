// The steering, target and evasion leaves, and leaf nodes through bytes.
#include <gtest/gtest.h>

#include "ai/tests/leaf_fixture.h"
#include "foundation/protobuf/message.h"
#include "simulation/collision_world.h"
#include "simulation/view_events.h"
#include "wiring/client_types.h"

namespace trelk::ai::testing {
namespace {

using model::TrelkTO;
constexpr auto F = BehaviourReturnCode::Failure;
constexpr auto S = BehaviourReturnCode::Success;

TEST(AttackEnemyTowerTest, PatrolsToTheFartherPointAcrossTheTowersFront) {
  LeafFixture f;
  // The chain starts 1000 from the patrol point at y = 3000 and 5000 from the one at y = -3000, so
  // the farther point is the second.
  f.Chain(1, LongPosition(1500, 2000));
  model::HeroTO tower;
  tower.heroId = 900;
  tower.mappedPlayerId = 2;
  tower.templateId = "tower";
  tower.hp = 100;
  tower.position = LongPosition(0, 0);
  tower.direction = Direction::E;
  // The battle gets a copy, so turning the local tower later on changes just the argument of the
  // static helper.
  f.rules.progress.towers.push_back(tower);

  const LongPosition front = model::AttackEnemyTowerActionTO::GetPositionInFrontOfTower(tower);
  EXPECT_EQ(front, LongPosition(1500, 0));
  EXPECT_EQ(model::AttackEnemyTowerActionTO::GetTargetPosition(front, Direction::E, 3000),
            LongPosition(1500, 3000));
  EXPECT_EQ(model::AttackEnemyTowerActionTO::GetTargetPosition(front, Direction::E, -3000),
            LongPosition(1500, -3000));

  auto node =
      LeafFixture::Build<model::AttackEnemyTowerActionTO>(bt::AttackEnemyTowerActionTemplate());
  // Starting the patrol must also set a stopped chain moving again.
  f.First().isStopped = true;
  EXPECT_EQ(f.Run(node), S);
  EXPECT_FALSE(f.First().isStopped);
  ASSERT_EQ(f.planner.requests.size(), 1u);
  EXPECT_EQ(f.planner.requests[0], LongPosition(1500, -3000));
  // On its way: no new request.
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.planner.requests.size(), 1u);

  // A diagonal facing puts every point on the tower itself.
  tower.direction = Direction::NE;
  EXPECT_EQ(model::AttackEnemyTowerActionTO::GetPositionInFrontOfTower(tower), LongPosition(0, 0));
}

TEST(AvoidEnemyTest, FleesToTheFarSideAndKeepsAFlightUnderWay) {
  // The area spans 10000 either side of the origin in x and 6000 in y. The upper bounds checked
  // below, 9750 and 5750, keep the target 250 inside the edges.
  LeafFixture f(MapOfArea(20000, 12000));
  f.Chain(1, LongPosition(2000, 0));
  f.Chain(2, LongPosition(0, 0));  // due W
  bt::AvoidEnemyActionTemplate t;
  // The enemy is 2000 away, within this distance, so the chain flees.
  t.distanceToEnemy = 3000;
  auto node = LeafFixture::Build<model::AvoidEnemyActionTO>(t);
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 2);
  ASSERT_EQ(f.planner.requests.size(), 1u);
  const LongPosition target = f.planner.requests[0];
  // The target is random, so the test checks its range: from the chain's own x eastwards, away
  // from the enemy, and over the full height.
  EXPECT_GE(target.x, 2000);
  EXPECT_LT(target.x, 9750);
  EXPECT_GE(target.y, -5750);
  EXPECT_LT(target.y, 5750);
  // With a path: success without drawing.
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 2);

  // Now the enemy at 2000 is too far away to matter. The node fails although the chain still has
  // its path, so the distance is judged before the flight under way.
  t.distanceToEnemy = 1000;
  auto farNode = LeafFixture::Build<model::AvoidEnemyActionTO>(t);
  EXPECT_EQ(f.Run(farNode), F);
}

TEST(AttackEnemyWithMostEssenceTest, HuntsTheRichestAndFailsWhenNobodyHasLoot) {
  LeafFixture f;
  f.rules.AddPlayer(3, 2, {"bunny"});
  f.Chain(1, LongPosition(0, 0));
  f.Chain(2, LongPosition(5000, 0));
  // Both enemies are 5000 away, so loot and not distance must decide between them.
  f.Chain(3, LongPosition(-5000, 0));
  auto node = LeafFixture::Build<model::AttackEnemyWithMostEssenceActionTO>(
      bt::AttackEnemyWithMostEssenceActionTemplate());
  EXPECT_EQ(f.Run(node), F);
  f.rules.progress.trelks[1].lootCollected = 3;
  // 4 beats 3, which makes player 3's chain at x = -5000 the target.
  f.rules.progress.trelks[2].lootCollected = 4;
  EXPECT_EQ(f.Run(node), S);
  ASSERT_EQ(f.planner.requests.size(), 1u);
  EXPECT_EQ(f.planner.requests[0], LongPosition(-5000, 0));
}

TEST(DashTest, AsksForTheChainSpellAndFailsWithoutItsTemplate) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  f.rules.progress.tickNum = 40;
  bt::DashActionTemplate t;
  t.spellTemplateId = "bunny-spell";
  auto node = LeafFixture::Build<model::DashActionTO>(t);
  EXPECT_EQ(f.Run(node), S);
  ASSERT_EQ(f.reactor.trelkSpells.size(), 1u);
  EXPECT_EQ(f.reactor.trelkSpells[0].spell, "bunny-spell");
  EXPECT_EQ(f.reactor.trelkSpells[0].tick, 40);

  t.spellTemplateId = "no-such-spell";
  auto missing = LeafFixture::Build<model::DashActionTO>(t);
  // An unknown template fails before any command is sent, so the log still holds the one earlier
  // request.
  EXPECT_EQ(f.Run(missing), F);
  EXPECT_EQ(f.reactor.trelkSpells.size(), 1u);
}

TEST(StationaryTest, StopsOnceAndTellsTheViewsOnce) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0)).isStopped = false;
  auto node = LeafFixture::Build<model::StationaryActionTO>(bt::StationaryActionTemplate());
  // Counting first lets the test skip events that the setup may have raised; the node's own event
  // is then the one at index before.
  const size_t before = f.rules.events.Count();
  EXPECT_EQ(f.Run(node), S);
  // The chain is already stopped, so this run succeeds without a second event.
  EXPECT_EQ(f.Run(node), S);
  EXPECT_TRUE(f.First().isStopped);
  ASSERT_EQ(f.rules.events.Count(), before + 1);
  const auto* e = dynamic_cast<const simulation::TriggerTrelkMovementEvent*>(
      &f.rules.events.At(before));
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->moving);
}

TEST(TurnWhenHeroCollisionTest, BacksAwayOnlyAfterACrash) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0), Direction::N);
  auto node = LeafFixture::Build<model::TurnWhenHeroCollisionActionTO>(
      bt::TurnWhenHeroCollisionActionTemplate());
  EXPECT_EQ(f.Run(node), F);
  EXPECT_TRUE(f.planner.requests.empty());

  f.First().hero->behaviourState.emplace().isCollidedHero = true;
  // The node is called directly because the test needs the same context afterwards. Run() followed
  // by another Context() would show a new one instead of the cleared flag.
  model::BehaviourContext& c = f.Context();
  EXPECT_EQ(node.Behave(c, f.reactor), S);
  EXPECT_FALSE(c.isCollidedHero);
  ASSERT_EQ(f.planner.requests.size(), 1u);
  // Facing north is towards positive y, so backing away by 1500 ends at y = -1500.
  EXPECT_EQ(f.planner.requests[0], LongPosition(0, -1500));
}

TEST(WalkRandomlyTest, TurnsOnTheExactIntervalTickAndWhenBlocked) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  bt::WalkRandomly t;
  t.intervalToChangeDiraction = 5;
  auto node = LeafFixture::Build<model::WalkRandomlyAndAttackTO>(t);
  // The first run turns nothing; it just notes tick 10 as the start, which makes 10 + 5 = 15 the
  // turning tick.
  f.rules.progress.tickNum = 10;
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(node.lastChangeDirectionTick, 10);
  EXPECT_TRUE(f.reactor.turns.empty());
  // Tick 14 and 16 are not the interval's tick; 15 is.
  for (int32_t tick : {14, 16, 15}) {
    // Tick 16 comes before 15 on purpose: a turn there would show that a late tick is accepted,
    // but the node wants the exact one.
    f.rules.progress.tickNum = tick;
    f.Run(node);
  }
  ASSERT_EQ(f.reactor.turns.size(), 1u);
  EXPECT_EQ(node.lastChangeDirectionTick, 15);
  // The chain was facing east, and a random turn must pick another direction.
  EXPECT_NE(f.reactor.turns[0].second, Direction::E);
}

TEST(PlayerSimulatorActionTest, TurnsEveryTickAndCastsAtANearEnemyOffCooldown) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  f.Chain(2, LongPosition(2900, 0));
  for (TrelkTO& t : f.rules.progress.trelks) {
    f.rules.heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
  }
  auto node = LeafFixture::Build<model::PlayerSimulatorActionTO>(
      bt::PlayerSimulatorActionTemplate());
  // The cooldown ends at tick 100. At 50 the node turns without casting; at 100 exactly it does
  // both, so the end tick already counts as ready.
  f.First().hero->nextSpellAvailableTick = 100;
  f.rules.progress.tickNum = 50;
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.reactor.turns.size(), 1u);
  EXPECT_TRUE(f.reactor.spells.empty());
  f.rules.progress.tickNum = 100;
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.reactor.turns.size(), 2u);
  ASSERT_EQ(f.reactor.spells.size(), 1u);
  EXPECT_EQ(f.reactor.spells[0].spell, "bunny-spell");
  // The spell goes out through UseSpell, the hero's command, and without an aim although an enemy
  // triggered it.
  EXPECT_FALSE(f.reactor.spells[0].aim);
}

TEST(LeafTemplateTest, NodesKeepTheirFieldNumbersAndTemplatesThroughBytes) {
  // No fixture is built in this test, so the types that its constructor would register have to be
  // registered here before reading polymorphic nodes.
  wiring::RegisterClientTypes();
  bt::DashActionTemplate dash;
  dash.spellTemplateId = "dash";
  bt::WalkRandomly walk;
  walk.intervalToChangeDiraction = 7;
  auto walkNode = LeafFixture::Build<model::WalkRandomlyAndAttackTO>(walk);
  // A runtime value next to the template's 7, so the trip through bytes must carry both kinds of
  // field.
  walkNode.lastChangeDirectionTick = 12;
  model::BehaviourStateTO state;
  state.behaviour = LeafFixture::Build<model::DashActionTO>(dash);
  model::BehaviourStateTO read;
  protobuf::MessageReader::MergeFrom(read, protobuf::MessageWriter::ToBytes(state));
  EXPECT_EQ(read, state) << protobuf::FirstDifference(read, state).value_or("");
  // Equality compares the contents; this also checks that the reader rebuilt the concrete node
  // type.
  ASSERT_TRUE(read.behaviour.IsExactly<model::DashActionTO>());

  state.behaviour = walkNode;
  // A new target is used because MergeFrom adds to what a message already holds, and read still
  // contains the dash node.
  model::BehaviourStateTO readWalk;
  protobuf::MessageReader::MergeFrom(readWalk, protobuf::MessageWriter::ToBytes(state));
  EXPECT_EQ(readWalk, state) << protobuf::FirstDifference(readWalk, state).value_or("");
}

}  // namespace
}  // namespace trelk::ai::testing
