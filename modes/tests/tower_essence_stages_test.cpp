// The tower and essence stage handlers: the essence stage with and without a
// well, the defence that opens the first row of obstacles, the tower stage and
// the base stage with its boss.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "modes/tests/tutorial_stages_fixture.h"
#include "modes/tutorial/tower_essence_stages.h"
#include "simulation/collision_world.h"

namespace trelk::modes {
namespace {

using model::TrelkTO;
using testing::NpcPositions;
using testing::TutorialStagesTest;

// No tile is added, so the handler finds no well to freeze. It still has to count as set up and
// leave the player free to move, or the player would be held with no message to tap away.
TEST_F(TutorialStagesTest, TheEssenceStageWithoutAWellStandsAside) {
  b.StartTutorial(TutorialStage::CollectEssence);
  for (int i = 0; i < 3; ++i) b.TutorialTick();
  auto* stage = static_cast<CollectEssenceStateHandler*>(
      GetTutorialStateHandler(b.Machine(), TutorialStage::CollectEssence));
  EXPECT_TRUE(stage->IsInited());
  EXPECT_TRUE(stage->canMove);
  EXPECT_TRUE(b.hud.messages.empty());
  EXPECT_TRUE(b.progress.items.empty());
}

TEST_F(TutorialStagesTest, TheEssenceStageFreezesTheWellAndReleasesItAtAbsoluteTickFifty) {
  b.AddPlayer(2, 2, {"bunny"});
  b.AddChain(2, LongPosition(5000, 0));
  b.AddTile(1, "well", model::BoundingBoxTO(2000, 2000, 2000, 2000));
  b.AddTile(2, "well", model::BoundingBoxTO(-4000, 2000, 2000, 2000));
  // Starting at 200 makes the later release tick of 50 one that has already passed.
  b.progress.tickNum = 200;
  b.StartTutorial(TutorialStage::CollectEssence);
  b.TutorialTick();
  EXPECT_EQ(b.progress.activeTiles[0]->nextActiveTick, 6000);
  EXPECT_EQ(b.progress.activeTiles[1]->nextActiveTick, 6000);
  TrelkTO& enemy = *b.progress.GetUniquePlayerTrelkByPlayerId(2);
  EXPECT_EQ(enemy.hero->nextSpellAvailableTick, 6000);

  auto* stage = static_cast<CollectEssenceStateHandler*>(
      GetTutorialStateHandler(b.Machine(), TutorialStage::CollectEssence));
  // Set-up spans three messages: it stays unfinished until the third is closed, and that tap
  // places the essence.
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(b.Tap());
  EXPECT_FALSE(stage->IsInited());
  EXPECT_TRUE(b.Tap());
  ASSERT_TRUE(stage->IsInited());
  // The essence one tile below the centre of the last well.
  ASSERT_EQ(b.progress.items.size(), 1u);
  // The box starts at x -4000 and y 2000 and is 2000 wide and high, so its centre is (-3000,
  // 3000); one tile of 1000 down gives y 2000.
  EXPECT_EQ(*b.progress.items.begin()->second->position, LongPosition(-3000, 2000));

  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_CollectAurex_4");
  EXPECT_TRUE(b.progress.GetUniquePlayerTrelkByPlayerId(2)->isStopped);
  // The handler remembers the item's id; the next tick finds that item gone, takes it as collected
  // and goes on to message 5.
  b.progress.items.Remove(stage->essenceId);  // picked up
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_CollectAurex_5");
  EXPECT_FALSE(stage->canMove);
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(b.Tap());
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_CollectAurex_7");
  EXPECT_TRUE(b.Tap());
  // The tick is absolute, not an offset from now: with the battle past 200, a value of 50 makes
  // the well due at once.
  EXPECT_EQ(b.progress.activeTiles[1]->nextActiveTick, 50);
  EXPECT_EQ(b.progress.activeTiles[0]->nextActiveTick, 6000);  // the other stays frozen
  EXPECT_TRUE(stage->canMove);
  EXPECT_FALSE(b.progress.GetUniquePlayerTrelkByPlayerId(2)->isStopped);
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 7u);
}

TEST_F(TutorialStagesTest, DefendingTheBaseEndsOnlyWhenTheFourthMessageIsClosedAndOpensRowOne) {
  // The first row is matched by y exactly 3000: obstacle 2 sits one unit off and has to outlive
  // the other two.
  for (auto [id, y] : {std::pair{1, 3000}, std::pair{2, 3001}, std::pair{3, 3000}}) {
    model::ObstacleTO o;
    o.id = id;
    o.position = LongPosition(id * 1000, y);
    b.progress.destructableObstacles.push_back(o);
    // The collidable shares the obstacle's id, since opening the row has to take both away; one
    // left behind would still block attacks where no obstacle stands.
    b.attackBlocking->Add<simulation::DestructibleObstacleNGCollidable>(id, *o.position, 475);
  }
  b.StartTutorial(TutorialStage::DefendTower);
  b.TutorialTick();
  EXPECT_EQ(NpcPositions(b.progress),
            (std::vector<LongPosition>{{1000, 4000}, {-1000, 4000}, {0, 4500}}));
  // Raising the counter stands in for three kills. The two ticks after it show that the kills
  // bring up message 4 but do not end the stage.
  b.progress.numOfKilledNPCTrelks = 3;
  b.TutorialTick();
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::DefendTower);
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_Defend_Tower_4");
  // The closing callback removes the row at once, between ticks; the stage itself changes on the
  // tick after.
  EXPECT_TRUE(b.Tap());
  std::vector<int32_t> left;
  for (const auto& o : b.progress.destructableObstacles) left.push_back(o.id);
  EXPECT_EQ(left, (std::vector<int32_t>{2}));
  EXPECT_EQ(b.attackBlocking->FindCollisions(model::BoundingBoxTO(LongPosition(0, 3000), 10000))
                .size(),
            1u);
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::DestroyEnemyTower);
}

TEST_F(TutorialStagesTest, TheTowerStagePointsAtTheLastTowerAndEndsOnlyWhenNoneIsLeft) {
  for (auto [id, x] : {std::pair{501, -6000}, std::pair{502, 6000}}) {
    model::HeroTO tower;
    tower.heroId = id;
    tower.position = LongPosition(x, 0);
    b.progress.towers.push_back(tower);
  }
  b.StartTutorial(TutorialStage::DestroyEnemyTower);
  b.TutorialTick();
  // The minions stand 1000 to either side of the tower at x 6000 and 1000 up, which shows that the
  // last tower in the list was chosen.
  EXPECT_EQ(NpcPositions(b.progress), (std::vector<LongPosition>{{7000, 1000}, {5000, 1000}}));
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(b.Tap());
  size_t lines = 0;
  for (const auto& e : b.hud.others) {
    if (const auto* l = dynamic_cast<const PlayLineConnectEffectEvent*>(e.get())) {
      EXPECT_EQ(l->toViewId, 502);
      EXPECT_EQ(l->durationMs, 5000);
      EXPECT_TRUE(l->isHero);
      ++lines;
    }
  }
  EXPECT_EQ(lines, 1u);
  // Dropping the marked tower 502 leaves 501, which is enough to hold the stage.
  b.progress.towers.pop_back();
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 2u);  // a tower stands
  b.progress.towers.clear();
  // One of its two minions is already dead: it is left alone.
  auto* stage = static_cast<DestroyEnemyTowerStateHandler*>(
      GetTutorialStateHandler(b.Machine(), TutorialStage::DestroyEnemyTower));
  // A dead chain has a null hero, so the closing tap has to check for that before it sets the
  // minions' hp to 0.
  b.progress.GetTrelk(stage->npcs[0])->hero = nullptr;
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_Attack_Enemy_Tower_3");
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::DestroyEnemyTower);
  EXPECT_TRUE(b.Tap());
  EXPECT_EQ(b.progress.GetTrelk(stage->npcs[1])->hero->hp, 0);
  EXPECT_FALSE(b.progress.GetTrelk(stage->npcs[0])->hero);
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::DestroyEnemyBase);
}

TEST_F(TutorialStagesTest, TheBaseStagePlacesTheBossOnTheSecondTapAndClosesWhenOneBaseIsLeft) {
  auto base = [&](int32_t id, int32_t owner, LongPosition at) {
    model::HeroTO h;
    h.heroId = id;
    h.mappedPlayerId = owner;
    h.position = at;
    // A non-zero start makes the reset to 0 on the first tick visible.
    h.noAutoAttackUntilTick = 6000;
    b.progress.bases.push_back(h);
  };
  base(601, 1, LongPosition(-9000, 0));
  base(602, 2, LongPosition(9000, 0));
  b.StartTutorial(TutorialStage::DestroyEnemyBase);
  b.TutorialTick();
  for (const auto& h : b.progress.bases) EXPECT_EQ(h.noAutoAttackUntilTick, 0);
  EXPECT_TRUE(NpcPositions(b.progress).empty());
  EXPECT_TRUE(b.Tap());
  // Measured from the enemy base at (9000, 0), the boss stands 1500 up and its minions 1500 to
  // each side and 1000 up. The boss is added first, right after the player's chain, hence index 1
  // below.
  EXPECT_EQ(NpcPositions(b.progress),
            (std::vector<LongPosition>{{9000, 1500}, {10500, 1000}, {7500, 1000}}));
  EXPECT_TRUE(b.progress.trelks[1].isBossTrelk);
  EXPECT_EQ(b.hud.messages.back().heroImage, "boss-icon");
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 2u);  // not before the boss's message is closed
  EXPECT_TRUE(b.Tap());
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 2u);  // two bases stand
  // The number of bases decides, not their owner: losing the player's own base brings the closing
  // message too.
  b.progress.bases.erase(b.progress.bases.begin());  // the player's own fell
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_End_Complete");
  EXPECT_TRUE(b.Tap());
  // Nothing follows this stage: a further tick adds no message and leaves the stage unchanged.
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 3u);
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::DestroyEnemyBase);
}

}  // namespace
}  // namespace trelk::modes
