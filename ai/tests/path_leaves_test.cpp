// The path finding and movement leaves, and the progress draw they use.
#include <gtest/gtest.h>

#include "ai/tests/leaf_fixture.h"
#include "simulation/collision_world.h"

namespace trelk::ai::testing {
namespace {

constexpr auto F = BehaviourReturnCode::Failure;
constexpr auto S = BehaviourReturnCode::Success;

// The open map with one 1000 x 1000 obstacle centred at (x, 0).
gameconfig::MapTemplate WithWallAt(int64_t x) {
  // The caller passes the centre, so the wall reaches from x - 500 to x + 500.
  gameconfig::MapTemplate m = simulation::testing::OpenMap();
  const std::string key(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Obstacle));
  gameconfig::EditorPoint wall = simulation::testing::ObstaclePoint(x, 0);
  wall.name = "wall";
  // If the map already has obstacles the wall joins their list; a new list is added only when
  // there is none under this key.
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

// Each head adds the remainder of its x by 1000 with the sign kept: 1234 gives 234 and -2500 gives
// -500. The sum of -266 is multiplied by the tick and added to the counter.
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
  // The draw moves the counter from 5 to 6, so the next draw in the same tick gives another value.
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
  // The draws follow the formula of the test above. With the counter at 5 the first gives 2655,
  // and with it at 6 the second gives 2654. Added to lower bounds of -9750 and -4750, 250 inside
  // the map's edges, they make -7095 and -2096.
  EXPECT_EQ(f.planner.requests[0], LongPosition(-7095, -2096));

  // The path is still there: no draw, no request.
  EXPECT_EQ(f.Run(node), S);
  EXPECT_EQ(f.Draws(), 7);
  EXPECT_EQ(f.planner.requests.size(), 1u);
}

// Success does not promise a path: when the planner refuses, both draws are spent and the path
// stays empty.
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
    // The table gives the wall's left edge, and adding 500 turns it into the centre. A wall from
    // 1999 to 2999 lies inside the strip and fails the check. Walls starting at 3000 or ending at
    // 0 only touch its ends and leave it free.
    LeafFixture f(WithWallAt(c.wallMinX + 500));
    f.Chain(1, LongPosition(0, 0));
    bt::FreeSpaceChecker t;
    t.direction = Direction::E;
    t.distance = 3000;
    auto node = LeafFixture::Build<model::FreeSpaceCheckerActionTO>(t);
    EXPECT_EQ(f.Run(node), c.expected) << "wall from x " << c.wallMinX;
  }
}

// At 507 the enemy is near, so the target moves 1500 further along the facing: 507 + 1500 = 2007.
// At 508 it is no longer near and its own position is requested. With the diagonal facing NE even
// an enemy at 300 is not shifted.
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
  // Player 3 joins team 1, the side of the searching chain. Its chain is the nearest of all, so a
  // search that did not skip allies would send a request to it.
  f.rules.AddPlayer(3, 1, {"bunny"});
  f.Chain(1, LongPosition(0, 0));
  f.Chain(3, LongPosition(2000, 0));                                // ally
  f.Chain(2, LongPosition(3000, 0)).hero->combinedStats->isInvisible = true;
  auto node = LeafFixture::Build<model::FindPathToEnemyActionTO>(bt::FindPathToEnemyActionTemplate());
  EXPECT_EQ(f.Run(node), F);
  EXPECT_TRUE(f.planner.requests.empty());
}

// The item is put into the battle state only, not into the collision world, so the leaf has to
// find it through the state.
void PlaceItem(LeafFixture& f, int32_t id, std::string templateId, LongPosition at) {
  DropItemTO item;
  item.id = id;
  item.templateId = std::move(templateId);
  item.position = at;
  f.rules.progress.items.Set(id, protobuf::Poly<model::items::ItemTO>(item));
}

// Without a value the entry has no condition and always qualifies. With one, it qualifies only
// while the chain's stop flag equals that value.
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
    // Both items are 3000 away. When "a" qualifies, its condition asks for a chain that is not
    // dizzy, and the tie goes to item 1. Otherwise the condition asks for a dizzy chain, which
    // this one is not, and only "b" is left.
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
  // Both entries qualify for a moving chain. The first run has no items and simply fails; the
  // double listing raises an error only once an item "a" exists.
  t.conditionalItems = {Entry("a", std::nullopt), Entry("a", false)};
  auto node = LeafFixture::Build<model::FindPathToClosestItemActionTO>(t);
  EXPECT_EQ(f.Run(node), F);
  PlaceItem(f, 1, "a", LongPosition(3000, 0));
  EXPECT_THROW(f.Run(node), model::BehaviourError);
}

TEST(MoveAwayTest, TriesEveryOtherDirectionOnceWithOneDrawEach) {
  LeafFixture f;
  f.Chain(1, LongPosition(0, 0));
  // With each request refused, the leaf has to go through all its directions before it fails. Of
  // the 16, the facing one is left out, which gives the 15 draws.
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
  // The tower is needed twice under the same id, 900: the collision world places it in the attack
  // area, and the battle state tells its owner and health.
  f.rules.heroes->Add<simulation::TowerNGCollidable>(900, LongPosition(500, 0), 500);
  EXPECT_EQ(f.Run(node), S);
  EXPECT_TRUE(f.First().hero->combinedStats->isStopped);
  // Only the health changes, and the tower stays in the collision world. The chain moves on
  // because a tower without health no longer counts, even inside the area.
  f.rules.progress.towers[0].hp = 0;
  EXPECT_EQ(f.Run(node), S);
  EXPECT_FALSE(f.First().hero->combinedStats->isStopped);
}

}  // namespace
}  // namespace trelk::ai::testing
