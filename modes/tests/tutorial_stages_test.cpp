// The stage handlers: the attack waves with their purge of pending turns, the
// spell stage's kill target, the essence stage with and without a well, the
// first row of obstacles of the tower stage, and a whole first battle re-run
// from a snapshot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "modes/testing/mode_fixture.h"
#include "modes/tutorial/first_battle_stages.h"
#include "modes/tutorial/tower_essence_stages.h"
#include "simulation/collision_world.h"
#include "simulation/win_conditions.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

using model::TrelkTO;
using testing::ModeBattle;

std::vector<LongPosition> NpcPositions(const model::BattleOngoingTO& progress) {
  std::vector<LongPosition> out;
  for (const TrelkTO& t : progress.trelks) {
    if (t.isNpcTrelk) out.push_back(*t.trelkPosition);
  }
  return out;
}

template <class E>
size_t Count(const testing::RecordingTutorialHud& hud) {
  size_t n = 0;
  for (const auto& e : hud.others) n += dynamic_cast<const E*>(e.get()) != nullptr ? 1 : 0;
  return n;
}

class TutorialStagesTest : public ::testing::Test {
 protected:
  TutorialStagesTest() { wiring::RegisterClientTypes(); }
  ModeBattle b;
};

TEST_F(TutorialStagesTest, AttackWavesPurgeTurnsUpToABatchAheadAndComeAtFourAndEightKills) {
  b.Config().root->battleConfig->battleTicksPerBatch = 3;
  b.progress.tickNum = 9;
  for (int32_t key : {9, 10, 11, 13, 14}) b.pending[key];
  b.progress.numOfKilledNPCTrelks = 2;  // kills before the stage count for nothing
  b.StartTutorial(TutorialStage::AttackWave);
  b.TutorialTick();  // tick 10: the set-up

  std::vector<int32_t> keys;
  for (const auto& [key, events] : b.pending) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int32_t>{9, 14}));
  EXPECT_EQ(NpcPositions(b.progress),
            (std::vector<LongPosition>{{3000, 5500}, {1000, 5500}, {-1000, 5500}, {-3000, 5500}}));
  EXPECT_EQ(b.Player().nextAttackAvailableTick, 0);

  auto tickWithKills = [&](int32_t kills) {
    b.progress.numOfKilledNPCTrelks = 2 + kills;
    b.hud.others.clear();
    b.TutorialTick();
  };
  tickWithKills(1);
  EXPECT_EQ(Count<ShowOrHideAttackButtonTutorialArrow>(b.hud), 1u);
  tickWithKills(3);
  EXPECT_EQ(NpcPositions(b.progress).size(), 4u);
  tickWithKills(4);
  EXPECT_EQ(NpcPositions(b.progress).size(), 8u);
  EXPECT_EQ(NpcPositions(b.progress)[4], LongPosition(2000, 4000));
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_Kill_Minion_2");
  tickWithKills(4);
  EXPECT_EQ(NpcPositions(b.progress).size(), 8u);  // one wave per four kills
  tickWithKills(7);
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::AttackWave);
  tickWithKills(8);
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::TriggerSpell);
  // Stage 4's boss, standing still, and the spell made ready.
  const TrelkTO& boss = b.progress.trelks.back();
  EXPECT_TRUE(boss.isBossTrelk);
  EXPECT_EQ(*boss.trelkPosition, LongPosition(0, 8500));
  EXPECT_EQ(boss.speed, 0);
  EXPECT_EQ(b.Player().hero->nextSpellAvailableTick, 0);
}

TEST_F(TutorialStagesTest, TheSpellStageEndsAtTheKillTargetAndHoldsWithoutOne) {
  // The level's rule is the team-kill kind: no target, the stage holds.
  b.StartTutorial(TutorialStage::TriggerSpell);
  b.progress.numOfKilledNPCTrelks = 50;
  for (int i = 0; i < 3; ++i) b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::TriggerSpell);
  EXPECT_EQ(b.Player().hero->nextSpellAvailableTick, 0);

  simulation::wins::KillNPCTrelks rule;
  rule.numOfNPCTrelksToKill = 51;
  b.level.winCondition = rule;
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::TriggerSpell);
  b.progress.numOfKilledNPCTrelks = 51;
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::EndBattleTutorial);
  ASSERT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_End_Complete");
  EXPECT_TRUE(b.hud.messages.back().closeOnTap);
  auto* end = static_cast<EndBattleTutorialStateHandler*>(
      GetTutorialStateHandler(b.Machine(), TutorialStage::EndBattleTutorial));
  EXPECT_FALSE(end->IsInited());
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(end->IsInited());
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_End_Complete");
  EXPECT_EQ(b.hud.messages.size(), 2u);  // never shown twice
}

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
  b.progress.tickNum = 200;
  b.StartTutorial(TutorialStage::CollectEssence);
  b.TutorialTick();
  EXPECT_EQ(b.progress.activeTiles[0]->nextActiveTick, 6000);
  EXPECT_EQ(b.progress.activeTiles[1]->nextActiveTick, 6000);
  TrelkTO& enemy = *b.progress.GetUniquePlayerTrelkByPlayerId(2);
  EXPECT_EQ(enemy.hero->nextSpellAvailableTick, 6000);

  auto* stage = static_cast<CollectEssenceStateHandler*>(
      GetTutorialStateHandler(b.Machine(), TutorialStage::CollectEssence));
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(b.Tap());
  EXPECT_FALSE(stage->IsInited());
  EXPECT_TRUE(b.Tap());
  ASSERT_TRUE(stage->IsInited());
  // The essence one tile below the centre of the last well.
  ASSERT_EQ(b.progress.items.size(), 1u);
  EXPECT_EQ(*b.progress.items.begin()->second->position, LongPosition(-3000, 2000));

  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_CollectAurex_4");
  EXPECT_TRUE(b.progress.GetUniquePlayerTrelkByPlayerId(2)->isStopped);
  b.progress.items.Remove(stage->essenceId);  // picked up
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_CollectAurex_5");
  EXPECT_FALSE(stage->canMove);
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(b.Tap());
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_CollectAurex_7");
  EXPECT_TRUE(b.Tap());
  EXPECT_EQ(b.progress.activeTiles[1]->nextActiveTick, 50);
  EXPECT_EQ(b.progress.activeTiles[0]->nextActiveTick, 6000);  // the other stays frozen
  EXPECT_TRUE(stage->canMove);
  EXPECT_FALSE(b.progress.GetUniquePlayerTrelkByPlayerId(2)->isStopped);
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 7u);
}

TEST_F(TutorialStagesTest, DefendingTheBaseEndsOnlyWhenTheFourthMessageIsClosedAndOpensRowOne) {
  for (auto [id, y] : {std::pair{1, 3000}, std::pair{2, 3001}, std::pair{3, 3000}}) {
    model::ObstacleTO o;
    o.id = id;
    o.position = LongPosition(id * 1000, y);
    b.progress.destructableObstacles.push_back(o);
    b.attackBlocking->Add<simulation::DestructibleObstacleNGCollidable>(id, *o.position, 475);
  }
  b.StartTutorial(TutorialStage::DefendTower);
  b.TutorialTick();
  EXPECT_EQ(NpcPositions(b.progress),
            (std::vector<LongPosition>{{1000, 4000}, {-1000, 4000}, {0, 4500}}));
  b.progress.numOfKilledNPCTrelks = 3;
  b.TutorialTick();
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::DefendTower);
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_Defend_Tower_4");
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
  b.progress.towers.pop_back();
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 2u);  // a tower stands
  b.progress.towers.clear();
  // One of its two minions is already dead: it is left alone.
  auto* stage = static_cast<DestroyEnemyTowerStateHandler*>(
      GetTutorialStateHandler(b.Machine(), TutorialStage::DestroyEnemyTower));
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
  EXPECT_EQ(NpcPositions(b.progress),
            (std::vector<LongPosition>{{9000, 1500}, {10500, 1000}, {7500, 1000}}));
  EXPECT_TRUE(b.progress.trelks[1].isBossTrelk);
  EXPECT_EQ(b.hud.messages.back().heroImage, "boss-icon");
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 2u);  // not before the boss's message is closed
  EXPECT_TRUE(b.Tap());
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 2u);  // two bases stand
  b.progress.bases.erase(b.progress.bases.begin());  // the player's own fell
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_End_Complete");
  EXPECT_TRUE(b.Tap());
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.size(), 3u);
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::DestroyEnemyBase);
}

// The first battle played by a script, straight and again from a snapshot
// taken in stage 2 with the handlers' progress beside it.
class FirstBattle {
 public:
  FirstBattle() {
    b.Config().root->battleConfig->battleTicksPerBatch = 2;
    b.StartTutorial(TutorialStage::JoystickControl);
  }
  void Play(int32_t untilTick) {
    while (b.progress.tickNum < untilTick) {
      const int32_t next = b.progress.tickNum + 1;
      if (next == 3) b.Player().isStopped = false;
      if (next % 4 == 0) {
        std::vector<int32_t> markers;
        for (const auto& [id, item] : b.progress.items) markers.push_back(id);
        for (int32_t id : markers) b.progress.items.Remove(id);
      }
      if (next > 24 && next % 2 == 0) ++b.progress.numOfKilledNPCTrelks;
      b.pending[next + 1];
      b.TutorialTick();
      b.Player().trelkPosition->x += 10;
    }
  }
  ModeBattle b;
};

TEST(FirstBattleRun, ARunFromAMidwaySnapshotReachesTheSameStateBytes) {
  wiring::RegisterClientTypes();
  FirstBattle run;
  run.Play(10);
  ASSERT_EQ(run.b.Machine().tutorialStage, TutorialStage::MoveToMarker);
  const model::BattleOngoingTO snapshot = run.b.progress;
  const simulation::BattleEventLog pendingAtSnapshot = run.b.pending;
  const TutorialProgress handlers = CopyTutorialProgress(run.b.Machine());
  run.Play(60);
  ASSERT_EQ(run.b.Machine().tutorialStage, TutorialStage::TriggerSpell);
  const model::BattleOngoingTO straight = run.b.progress;

  run.b.progress = snapshot;
  run.b.pending = pendingAtSnapshot;
  AdoptTutorialProgress(*run.b.progress.tutorialSM, handlers);
  run.b.hud = testing::RecordingTutorialHud();
  run.Play(60);
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(run.b.progress),
            protobuf::MessageWriter::ToBytes(straight))
      << protobuf::FirstDifference(run.b.progress, straight).value_or("");

  // From the snapshot's bytes: the decoded machine has the stage only.
  run.b.progress = model::BattleOngoingTO();
  protobuf::MessageReader::MergeFrom(run.b.progress, protobuf::MessageWriter::ToBytes(snapshot));
  ASSERT_TRUE(run.b.progress.tutorialSM);
  EXPECT_TRUE(run.b.progress.tutorialSM->stateHandlers.get().empty());
  run.b.pending = pendingAtSnapshot;
  AdoptTutorialProgress(*run.b.progress.tutorialSM, handlers);
  run.b.hud = testing::RecordingTutorialHud();
  run.Play(60);
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(run.b.progress),
            protobuf::MessageWriter::ToBytes(straight))
      << "decoded: " << protobuf::FirstDifference(run.b.progress, straight).value_or("");
}

}  // namespace
}  // namespace trelk::modes
