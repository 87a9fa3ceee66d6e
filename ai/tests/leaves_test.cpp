#include <gtest/gtest.h>

#include "ai/tests/leaf_fixture.h"
#include "foundation/protobuf/message.h"
#include "simulation/collision_world.h"
#include "foundation/protobuf/operations.h"
#include "simulation/view_events.h"

PB_DEFINE_POLY(trelk::ai::testing::DropItemTO);
PB_DEFINE_POLY(trelk::ai::testing::DropItem);

namespace trelk::ai::testing {
namespace {

using model::TrelkTO;
constexpr auto F = BehaviourReturnCode::Failure;
constexpr auto S = BehaviourReturnCode::Success;

gameconfig::MapTemplate MapOfArea(int64_t w, int64_t h) {
  gameconfig::MapTemplate m = simulation::testing::OpenMap();
  m.playableArea = LongPosition(w, h);
  return m;
}

// The open map with one 1000 x 1000 obstacle centred at (x, 0).
gameconfig::MapTemplate WithWallAt(int64_t x) {
  gameconfig::MapTemplate m = simulation::testing::OpenMap();
  const std::string key(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Obstacle));
  gameconfig::EditorPoint wall = simulation::testing::ObstaclePoint(x, 0);
  wall.name = "wall";
  if (gameconfig::EditorPointList* list = m.elements.Find(key)) {
    list->editorPoints.push_back(wall);
  } else {
    gameconfig::EditorPointList l;
    l.pointType = key;
    l.editorPoints.push_back(wall);
    m.elements.Add(key, l);
  }
  return m;
}

TEST(ProgressDrawTest, MixesCounterTickAndHeadPositions) {
  LeafFixture f;
  f.Chain(1, LongPosition(1234, 0));
  f.Chain(2, LongPosition(-2500, 0));
  f.rules.progress.pseudoRandomCalls = 5;
  f.rules.progress.tickNum = 10;
  // 5 + 10 * (234 - 500) = -2655, made positive, mod 100.
  EXPECT_EQ(f.rules.factory.randomNumberGenerator->GetInRangeUsingProgressPseudoRandom(
                f.rules.progress, 0, 100, 0),
            55);
  EXPECT_EQ(f.Draws(), 6);
}

TEST(FindRandomPathTest, DrawsXThenYOnlyWithoutAPath) {
  LeafFixture f(MapOfArea(20000, 10000));
  f.Chain(1, LongPosition(1234, 0));
  f.Chain(2, LongPosition(-2500, 0));
  f.rules.progress.pseudoRandomCalls = 5;
  f.rules.progress.tickNum = 10;
  auto node = LeafFixture::Build<model::FindRandomPathActionTO>(bt::FindRandomPathActionTemplate());

  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 7);
  ASSERT_EQ(f.planner.requests.size(), 1u);
  EXPECT_EQ(f.planner.requests[0], LongPosition(-7095, -2096));

  // The path is still there: no draw, no request.
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 7);
  EXPECT_EQ(f.planner.requests.size(), 1u);
}

TEST(FindRandomPathTest, SucceedsWhenThePlannerRefuses) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  f.planner.refuse = true;
  auto node = LeafFixture::Build<model::FindRandomPathActionTO>(bt::FindRandomPathActionTemplate());
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 2);
  EXPECT_TRUE(f.First().pathPoints.empty());
}

TEST(FreeSpaceCheckerTest, ProbesAStripThatTouchingDoesNotMeet) {
  struct Case {
    int64_t wallMinX;
    BehaviourReturnCode expected;
  };
  // The strip runs from x 0 to 3000, y -500 to 500; a 1000 wide wall.
  for (const Case c : {Case{1999, F}, Case{3000, S}, Case{-1000, S}}) {
    LeafFixture f(WithWallAt(c.wallMinX + 500));
    f.Chain(1, LongPosition(0, 0));
    bt::FreeSpaceChecker t;
    t.direction = Direction::E;
    t.distance = 3000;
    auto node = LeafFixture::Build<model::FreeSpaceCheckerActionTO>(t);
    EXPECT_EQ(f.Run(node), c.expected) << "wall from x " << c.wallMinX;
  }
}

TEST(FindPathToEnemyTest, ShiftsOnlyANearEnemyAlongTheHerosFacing) {
  struct Case {
    int64_t enemyX;
    Direction facing;
    LongPosition expected;
  };
  for (const Case c : {Case{507, Direction::E, LongPosition(2007, 0)},
                       Case{508, Direction::E, LongPosition(508, 0)},
                       Case{300, Direction::NE, LongPosition(300, 0)}}) {
    LeafFixture f;
    f.Chain(1, LongPosition(0, 0), c.facing);
    f.Chain(2, LongPosition(c.enemyX, 0));
    bt::FindPathToEnemyActionTemplate t;
    t.distanceToEnemy = 1500;
    auto node = LeafFixture::Build<model::FindPathToEnemyActionTO>(t);
    EXPECT_EQ(f.Run(node), S);
    ASSERT_EQ(f.planner.requests.size(), 1u);
    EXPECT_EQ(f.planner.requests[0], c.expected) << "enemy at x " << c.enemyX;
  }
}

TEST(FindPathToEnemyTest, SkipsInvisibleAndAlliedChainsAndFailsWithoutTarget) {
  LeafFixture f;
  f.rules.AddPlayer(3, 1, {"bunny"});
  f.Chain(1, LongPosition(0, 0));
  f.Chain(3, LongPosition(2000, 0));                                // ally
  f.Chain(2, LongPosition(3000, 0)).hero->combinedStats->isInvisible = true;
  auto node = LeafFixture::Build<model::FindPathToEnemyActionTO>(bt::FindPathToEnemyActionTemplate());
  EXPECT_EQ(f.Run(node), F);
  EXPECT_TRUE(f.planner.requests.empty());
}

void PlaceItem(LeafFixture& f, int32_t id, std::string templateId, LongPosition at) {
  DropItemTO item;
  item.id = id;
  item.templateId = std::move(templateId);
  item.position = at;
  f.rules.progress.items.Set(id, protobuf::Poly<model::items::ItemTO>(item));
}

bt::ConditionalItemTemplate Entry(std::string itemTemplate, std::optional<bool> dizzyCondition) {
  bt::ConditionalItemTemplate e;
  e.itemTemplate = std::move(itemTemplate);
  if (dizzyCondition) {
    bt::TrelkDizzyConditionTemplate c;
    c.isDizzy = *dizzyCondition;
    e.conditionTemplate = protobuf::Poly<gameconfig::BehaviourConditionTemplate>(c);
  }
  return e;
}

TEST(FindPathToClosestItemTest, ConsidersQualifyingEntriesAndTheFirstOfEquallyNearItems) {
  struct Case {
    bool aQualifies;
    LongPosition expected;
  };
  // The chain moves, so "dizzy" (its stop flag) is false.
  for (const Case c : {Case{true, LongPosition(3000, 0)}, Case{false, LongPosition(-3000, 0)}}) {
    LeafFixture f;
    f.Chain(1, LongPosition(0, 0)).isStopped = false;
    PlaceItem(f, 1, "a", LongPosition(3000, 0));
    PlaceItem(f, 2, "b", LongPosition(-3000, 0));
    bt::FindPathToClosestItemActionTemplate t;
    t.conditionalItems = {Entry("a", !c.aQualifies), Entry("b", std::nullopt)};
    auto node = LeafFixture::Build<model::FindPathToClosestItemActionTO>(t);
    EXPECT_EQ(f.Run(node), S);
    ASSERT_EQ(f.planner.requests.size(), 1u);
    EXPECT_EQ(f.planner.requests[0], c.expected) << "a qualifies: " << c.aQualifies;
  }
}

TEST(FindPathToClosestItemTest, FailsWithoutItemsAndRaisesForATemplateListedTwice) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0)).isStopped = false;
  bt::FindPathToClosestItemActionTemplate t;
  t.conditionalItems = {Entry("a", std::nullopt), Entry("a", false)};
  auto node = LeafFixture::Build<model::FindPathToClosestItemActionTO>(t);
  EXPECT_EQ(f.Run(node), F);
  PlaceItem(f, 1, "a", LongPosition(3000, 0));
  EXPECT_THROW(f.Run(node), model::BehaviourError);
}

TEST(AttackEnemyTowerTest, PatrolsToTheFartherPointAcrossTheTowersFront) {
  LeafFixture f;
  f.Chain(1, LongPosition(1500, 2000));
  model::HeroTO tower;
  tower.heroId = 900;
  tower.mappedPlayerId = 2;
  tower.templateId = "tower";
  tower.hp = 100;
  tower.position = LongPosition(0, 0);
  tower.direction = Direction::E;
  f.rules.progress.towers.push_back(tower);

  const LongPosition front = model::AttackEnemyTowerActionTO::GetPositionInFrontOfTower(tower);
  EXPECT_EQ(front, LongPosition(1500, 0));
  EXPECT_EQ(model::AttackEnemyTowerActionTO::GetTargetPosition(front, Direction::E, 3000),
            LongPosition(1500, 3000));
  EXPECT_EQ(model::AttackEnemyTowerActionTO::GetTargetPosition(front, Direction::E, -3000),
            LongPosition(1500, -3000));

  auto node =
      LeafFixture::Build<model::AttackEnemyTowerActionTO>(bt::AttackEnemyTowerActionTemplate());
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
  LeafFixture f(MapOfArea(20000, 12000));
  f.Chain(1, LongPosition(2000, 0));
  f.Chain(2, LongPosition(0, 0));  // due W
  bt::AvoidEnemyActionTemplate t;
  t.distanceToEnemy = 3000;
  auto node = LeafFixture::Build<model::AvoidEnemyActionTO>(t);
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 2);
  ASSERT_EQ(f.planner.requests.size(), 1u);
  const LongPosition target = f.planner.requests[0];
  EXPECT_GE(target.x, 2000);
  EXPECT_LT(target.x, 9750);
  EXPECT_GE(target.y, -5750);
  EXPECT_LT(target.y, 5750);
  // With a path: success without drawing.
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 2);

  t.distanceToEnemy = 1000;
  auto farNode = LeafFixture::Build<model::AvoidEnemyActionTO>(t);
  EXPECT_EQ(f.Run(farNode), F);
}

TEST(AttackEnemyWithMostEssenceTest, HuntsTheRichestAndFailsWhenNobodyHasLoot) {
  LeafFixture f;
  f.rules.AddPlayer(3, 2, {"bunny"});
  f.Chain(1, LongPosition(0, 0));
  f.Chain(2, LongPosition(5000, 0));
  f.Chain(3, LongPosition(-5000, 0));
  auto node = LeafFixture::Build<model::AttackEnemyWithMostEssenceActionTO>(
      bt::AttackEnemyWithMostEssenceActionTemplate());
  EXPECT_EQ(f.Run(node), F);
  f.rules.progress.trelks[1].lootCollected = 3;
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
  EXPECT_EQ(f.Run(missing), F);
  EXPECT_EQ(f.reactor.trelkSpells.size(), 1u);
}

TEST(StationaryTest, StopsOnceAndTellsTheViewsOnce) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0)).isStopped = false;
  auto node = LeafFixture::Build<model::StationaryActionTO>(bt::StationaryActionTemplate());
  const size_t before = f.rules.events.Count();
  EXPECT_EQ(f.Run(node), S);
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
  model::BehaviourContext& c = f.Context();
  EXPECT_EQ(node.Behave(c, f.reactor), S);
  EXPECT_FALSE(c.isCollidedHero);
  ASSERT_EQ(f.planner.requests.size(), 1u);
  EXPECT_EQ(f.planner.requests[0], LongPosition(0, -1500));
}

TEST(WalkRandomlyTest, TurnsOnTheExactIntervalTickAndWhenBlocked) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  bt::WalkRandomly t;
  t.intervalToChangeDiraction = 5;
  auto node = LeafFixture::Build<model::WalkRandomlyAndAttackTO>(t);
  f.rules.progress.tickNum = 10;
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(node.lastChangeDirectionTick, 10);
  EXPECT_TRUE(f.reactor.turns.empty());
  // Tick 14 and 16 are not the interval's tick; 15 is.
  for (int32_t tick : {14, 16, 15}) {
    f.rules.progress.tickNum = tick;
    f.Run(node);
  }
  ASSERT_EQ(f.reactor.turns.size(), 1u);
  EXPECT_EQ(node.lastChangeDirectionTick, 15);
  EXPECT_NE(f.reactor.turns[0].second, Direction::E);
}

TEST(MoveAwayTest, TriesEveryOtherDirectionOnceWithOneDrawEach) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  f.planner.refuse = true;
  bt::MoveAwayActionTemplate t;
  t.distance = 3000;
  auto node = LeafFixture::Build<model::MoveAwayActionTO>(t);
  EXPECT_EQ(f.Run(node), F);
  EXPECT_EQ(f.Draws(), 15);
  // Only the non-cardinal tries stay at the head; none is the facing E.
  for (const LongPosition& p : f.planner.requests) EXPECT_NE(p, LongPosition(3000, 0));
}

TEST(MobaTest, HaltsForALivingEnemyTowerInTheAttackArea) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  auto node = LeafFixture::Build<model::MobaActionTO>(bt::MobaNpcActionTemplate());
  EXPECT_EQ(f.Run(node), S);
  ASSERT_TRUE(f.First().hero->combinedStats);
  EXPECT_FALSE(f.First().hero->combinedStats->isStopped);

  model::HeroTO tower;
  tower.heroId = 900;
  tower.mappedPlayerId = 2;
  tower.templateId = "tower";
  tower.hp = 100;
  tower.position = LongPosition(500, 0);
  f.rules.progress.towers.push_back(tower);
  f.rules.heroes->Add<simulation::TowerNGCollidable>(900, LongPosition(500, 0), 500);
  EXPECT_EQ(f.Run(node), S);
  EXPECT_TRUE(f.First().hero->combinedStats->isStopped);
  f.rules.progress.towers[0].hp = 0;
  EXPECT_EQ(f.Run(node), S);
  EXPECT_FALSE(f.First().hero->combinedStats->isStopped);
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
  EXPECT_FALSE(f.reactor.spells[0].aim);
}

TEST(LeafTemplateTest, NodesKeepTheirFieldNumbersAndTemplatesThroughBytes) {
  wiring::RegisterClientTypes();
  bt::DashActionTemplate dash;
  dash.spellTemplateId = "dash";
  bt::WalkRandomly walk;
  walk.intervalToChangeDiraction = 7;
  auto walkNode = LeafFixture::Build<model::WalkRandomlyAndAttackTO>(walk);
  walkNode.lastChangeDirectionTick = 12;
  model::BehaviourStateTO state;
  state.behaviour = LeafFixture::Build<model::DashActionTO>(dash);
  model::BehaviourStateTO read;
  protobuf::MessageReader::MergeFrom(read, protobuf::MessageWriter::ToBytes(state));
  EXPECT_EQ(read, state) << protobuf::FirstDifference(read, state).value_or("");
  ASSERT_TRUE(read.behaviour.IsExactly<model::DashActionTO>());

  state.behaviour = walkNode;
  model::BehaviourStateTO readWalk;
  protobuf::MessageReader::MergeFrom(readWalk, protobuf::MessageWriter::ToBytes(state));
  EXPECT_EQ(readWalk, state) << protobuf::FirstDifference(readWalk, state).value_or("");
}

}  // namespace
}  // namespace trelk::ai::testing
