// The first battle's stage handlers: the attack waves with their purge of
// pending turns and the spell stage's kill target.

#include <gtest/gtest.h>

#include <vector>

#include "modes/tests/tutorial_stages_fixture.h"
#include "modes/tutorial/first_battle_stages.h"
#include "simulation/win_conditions.h"

namespace trelk::modes {
namespace {

using model::TrelkTO;
using testing::NpcPositions;
using testing::TutorialStagesTest;

// The cast matches E and anything derived from it, so one mixed list of recorded HUD commands can
// be counted by type.
template <class E>
size_t Count(const testing::RecordingTutorialHud& hud) {
  size_t n = 0;
  for (const auto& e : hud.others) n += dynamic_cast<const E*>(e.get()) != nullptr ? 1 : 0;
  return n;
}

TEST_F(TutorialStagesTest, AttackWavesPurgeTurnsUpToABatchAheadAndComeAtFourAndEightKills) {
  b.Config().root->battleConfig->battleTicksPerBatch = 3;
  b.progress.tickNum = 9;
  // The set-up runs at tick 10 with a batch of 3, so keys 10 to 13 are dropped; 9 lies before that
  // range and 14 just past it.
  for (int32_t key : {9, 10, 11, 13, 14}) b.pending[key];
  b.progress.numOfKilledNPCTrelks = 2;  // kills before the stage count for nothing
  b.StartTutorial(TutorialStage::AttackWave);
  b.TutorialTick();  // tick 10: the set-up

  std::vector<int32_t> keys;
  for (const auto& [key, events] : b.pending) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int32_t>{9, 14}));
  // The wave's centre (0, 4000) plus offsets such as (3000, 1500), which gives (3000, 5500).
  EXPECT_EQ(NpcPositions(b.progress),
            (std::vector<LongPosition>{{3000, 5500}, {1000, 5500}, {-1000, 5500}, {-3000, 5500}}));
  EXPECT_EQ(b.Player().nextAttackAvailableTick, 0);

  // Kills are counted from the 2 made before the stage, and the HUD list is emptied so that a
  // count covers one tick. Only the counter moves: no NPC is removed, so the positions add up from
  // 4 to 8.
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
  // Index 4 is the first NPC of the second wave: (0 + 2000, 4000 + 0).
  EXPECT_EQ(NpcPositions(b.progress)[4], LongPosition(2000, 4000));
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_Kill_Minion_2");
  tickWithKills(4);
  EXPECT_EQ(NpcPositions(b.progress).size(), 8u);  // one wave per four kills
  tickWithKills(7);
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::AttackWave);
  // The total of 10 is the 2 earlier kills plus both waves of four. The tick that leaves the stage
  // also sets up the next one, which the boss checks below rely on.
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
  // One above the 50 kills already counted, so the next tick still holds and the 51st kill ends
  // the stage.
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
  // Showing the message is not enough: the flag is set by the callback that runs on the tap.
  EXPECT_FALSE(end->IsInited());
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(end->IsInited());
  b.TutorialTick();
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_End_Complete");
  // The spell stage's message and the closing one.
  EXPECT_EQ(b.hud.messages.size(), 2u);  // never shown twice
}

}  // namespace
}  // namespace trelk::modes
