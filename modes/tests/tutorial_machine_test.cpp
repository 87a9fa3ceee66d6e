// The tutorial machine: the first tick, stage changes and their reports, the
// spell lock, copies that carry only the stage, and stages without handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "modes/testing/mode_fixture.h"
#include "modes/tutorial/first_battle_stages.h"
#include "modes/tutorial/stage_handler_base.h"
#include "simulation/mode_hooks.h"
#include "wiring/battle_modes.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

using model::TrelkTO;
using testing::ModeBattle;

struct Report {
  std::string step;
  int32_t number;
  bool operator==(const Report&) const = default;
};

std::vector<Report> Reports(const testing::RecordingTutorialHud& hud) {
  std::vector<Report> out;
  for (const auto& e : hud.others) {
    if (const auto* r = dynamic_cast<const LogBattleTutorialStageInAnanlytics*>(e.get())) {
      out.push_back({r->stepName, r->step});
    }
  }
  return out;
}

// Records its calls with the number of view events queued at the time and
// the player's spell tick, and answers `next`.
class ProbeHandler final : public StageHandler<ProbeHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig&, TrelkTO& player,
                 simulation::BattleEventLog&) override {
    calls->push_back("init@" + std::to_string(context.actionEvents->Count()) + " spell " +
                     std::to_string(player.hero->nextSpellAvailableTick));
  }
  bool IsInited() const override { return true; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig&,
                        TrelkTO& player) override {
    calls->push_back("process@" + std::to_string(context.actionEvents->Count()) + " spell " +
                     std::to_string(player.hero->nextSpellAvailableTick));
    return next;
  }
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  TutorialStage next = TutorialStage::JoystickControl;
};

class TutorialMachineTest : public ::testing::Test {
 protected:
  TutorialMachineTest() { wiring::RegisterClientTypes(); }
  ModeBattle b;
};

TEST_F(TutorialMachineTest, TheFirstTickSetsTheStageUpReportsTheStartThenLocksAndProcesses) {
  TutorialStateMachine& machine = b.StartTutorial(TutorialStage::JoystickControl);
  auto probe = std::make_shared<ProbeHandler>();
  machine.stateHandlers.get()[TutorialStage::JoystickControl] = probe;
  b.Player().hero->nextSpellAvailableTick = 7;

  ++b.progress.tickNum;
  simulation::TickTutorial(b.Context(), b.pending);

  // Set-up with nothing queued, then the start report, then the lock, then Process.
  EXPECT_EQ(*probe->calls, (std::vector<std::string>{"init@0 spell 7", "process@1 spell 6000"}));
  const auto* started = b.events.As<LogBattleTutorialStageInAnanlytics>(0);
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->stepName, "TutorialStarted");
  EXPECT_EQ(started->step, 0);

  // Later ticks only process.
  b.events.Clear();
  simulation::TickTutorial(b.Context(), b.pending);
  EXPECT_EQ(probe->calls->size(), 3u);
  EXPECT_EQ(b.events.Count(), 0u);
}

TEST_F(TutorialMachineTest, CollectingTheFirstMarkerReportsStageOneAndSetsStageTwoUpInTheSameTick) {
  b.StartTutorial(TutorialStage::JoystickControl);
  b.TutorialTick();
  EXPECT_TRUE(b.Player().isStopped);
  EXPECT_TRUE(b.progress.items.empty());

  b.Player().isStopped = false;  // the swipe
  b.TutorialTick();
  ASSERT_EQ(b.progress.items.size(), 1u);
  const int32_t marker = b.progress.items.begin()->first;
  EXPECT_EQ(*b.progress.items.begin()->second->position, LongPosition(-4000, -6000));
  EXPECT_TRUE(b.Player().isStopped);
  ASSERT_FALSE(b.hud.messages.empty());
  EXPECT_EQ(b.hud.messages.back().messageId, "Tutorial_Battle_Swipe_2");

  // A second swipe places no second marker.
  b.Player().isStopped = false;
  b.TutorialTick();
  EXPECT_EQ(b.progress.items.size(), 1u);

  b.progress.items.Remove(marker);  // driven over
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::MoveToMarker);
  EXPECT_EQ(Reports(b.hud), (std::vector<Report>{{"TutorialStarted", 0}, {"JoystickControl", 1}}));
  // Stage 2's set-up ran in that tick: its first marker is out, the player released.
  ASSERT_EQ(b.progress.items.size(), 1u);
  EXPECT_EQ(*b.progress.items.begin()->second->position, LongPosition(3000, -4000));
  EXPECT_FALSE(b.Player().isStopped);
}

TEST_F(TutorialMachineTest, TheSpellLockHoldsInStagesOneToThreeOnly) {
  struct Row {
    TutorialStage stage;
    int32_t spellTickAfter;
  };
  // Stage 4 itself readies the spell while none is active.
  const Row rows[] = {{TutorialStage::JoystickControl, 6000}, {TutorialStage::MoveToMarker, 6000},
                      {TutorialStage::AttackWave, 6000},      {TutorialStage::TriggerSpell, 0},
                      {TutorialStage::EndBattleTutorial, 5},  {TutorialStage::DefendTower, 5},
                      {TutorialStage::CollectEssence, 5},     {TutorialStage::None, 5}};
  for (const Row& row : rows) {
    ModeBattle battle;
    TutorialStateMachine& machine = battle.StartTutorial(row.stage);
    machine.shouldInitFirstState.get() = false;  // the stage is under way
    battle.Player().hero->nextSpellAvailableTick = 5;
    battle.TutorialTick();
    EXPECT_EQ(battle.Player().hero->nextSpellAvailableTick, row.spellTickAfter)
        << model::tutorial::StageName(row.stage);
  }
  // A dead player chain is passed over.
  TutorialStateMachine& machine = b.StartTutorial(TutorialStage::AttackWave);
  machine.shouldInitFirstState.get() = false;
  b.Player().hero = nullptr;
  b.TutorialTick();
  EXPECT_EQ(b.Machine().tutorialStage, TutorialStage::AttackWave);
}

TEST_F(TutorialMachineTest, ACopyOfTheMachineCarriesOnlyItsStage) {
  b.StartTutorial(TutorialStage::JoystickControl);
  b.TutorialTick();
  b.Player().isStopped = false;
  b.TutorialTick();
  ASSERT_FALSE(b.Machine().shouldInitFirstState.get());
  ASSERT_EQ(b.Machine().playerTrelkId.get(), b.Player().trelkId);

  const model::BattleOngoingTO snapshot = b.progress;
  const TutorialStateMachine& copy = *snapshot.tutorialSM;
  EXPECT_EQ(copy.tutorialStage, TutorialStage::JoystickControl);
  EXPECT_TRUE(copy.stateHandlers.get().empty());
  EXPECT_TRUE(copy.shouldInitFirstState.get());
  EXPECT_EQ(copy.playerTrelkId.get(), 0);
  EXPECT_TRUE(copy == b.Machine());
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(copy), protobuf::MessageWriter::ToBytes(b.Machine()));
  // Only the stage is written: field 1, varint.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(copy), (protobuf::Bytes{0x08, 0x01}));
}

// What the battle model keeps beside a snapshot and hands back on a rollback;
// a machine that got nothing back starts its stage afresh.
TEST_F(TutorialMachineTest, ARestoredMachineTakesTheKeptProgressOrStartsItsStageAfresh) {
  b.StartTutorial(TutorialStage::JoystickControl);
  b.TutorialTick();
  b.Player().isStopped = false;
  b.TutorialTick();  // the joystick moved: stage 1 placed its marker
  const auto* live =
      static_cast<JoystickControlStateHandler*>(GetTutorialStateHandler(b.Machine(), b.Machine().tutorialStage));
  ASSERT_TRUE(live->activatedJoystick);
  const TutorialService service;
  const auto kept = simulation::KeepTutorialProgress(&service, b.progress);
  ASSERT_NE(kept, nullptr);

  model::BattleOngoingTO restored = b.progress;
  simulation::RestoreTutorialProgress(&service, restored, kept.get());
  auto* handler = static_cast<JoystickControlStateHandler*>(
      GetTutorialStateHandler(*restored.tutorialSM, TutorialStage::JoystickControl));
  ASSERT_NE(handler, nullptr);
  EXPECT_NE(handler, live);
  EXPECT_TRUE(handler->activatedJoystick);
  EXPECT_EQ(handler->markerId, live->markerId);
  EXPECT_FALSE(restored.tutorialSM->shouldInitFirstState.get());
  handler->markerId = 0;  // the kept progress stays as it was
  model::BattleOngoingTO again = b.progress;
  simulation::RestoreTutorialProgress(&service, again, kept.get());
  EXPECT_EQ(static_cast<JoystickControlStateHandler*>(
                GetTutorialStateHandler(*again.tutorialSM, TutorialStage::JoystickControl))
                ->markerId,
            live->markerId);

  // Progress of another kind is refused; the machine keeps what it has.
  struct Foreign final : simulation::KeptTutorialProgress {};
  model::BattleOngoingTO refused = b.progress;
  service.RestoreProgress(*refused.tutorialSM, Foreign());
  EXPECT_TRUE(refused.tutorialSM->stateHandlers.get().empty());

  // Nothing kept: the next tick builds the handlers and sets stage 1 up again.
  b.progress = model::BattleOngoingTO(b.progress);
  b.hud = testing::RecordingTutorialHud();
  b.TutorialTick();
  EXPECT_EQ(b.Machine().stateHandlers.get().size(), 9u);
  EXPECT_EQ(Reports(b.hud), (std::vector<Report>{{"TutorialStarted", 0}}));
  EXPECT_TRUE(b.Player().isStopped);
}

// The HUD keeps a closing callback across a rollback that replaced its
// handler: the tap acts on the restored copy.
TEST_F(TutorialMachineTest, ACallbackKeptAcrossARollbackActsOnTheRestoredHandler) {
  b.StartTutorial(TutorialStage::EndBattleTutorial);
  b.TutorialTick();
  ASSERT_TRUE(b.hud.kept);
  const TutorialProgress kept = CopyTutorialProgress(b.Machine());
  b.progress = model::BattleOngoingTO(b.progress);  // the rollback's state
  AdoptTutorialProgress(b.Machine(), kept);
  auto* restored = static_cast<EndBattleTutorialStateHandler*>(
      GetTutorialStateHandler(b.Machine(), TutorialStage::EndBattleTutorial));
  ASSERT_FALSE(restored->IsInited());
  EXPECT_TRUE(b.Tap());
  EXPECT_TRUE(restored->IsInited());

  // Without a machine of its kind the callback does nothing.
  b.TutorialTick();
  b.progress.tutorialSM.reset();
  b.StartTutorial(TutorialStage::EndBattleTutorial);
  b.TutorialTick();
  b.progress.tutorialSM.reset();
  EXPECT_TRUE(b.Tap());
}

TEST_F(TutorialMachineTest, StagesWithoutHandlerChangeNothingAndAMissingNextStageKeepsTheOld) {
  TutorialStateMachine& machine = b.StartTutorial(TutorialStage::Dash);
  b.Player().hero->nextSpellAvailableTick = 5;
  b.TutorialTick();
  b.TutorialTick();
  EXPECT_TRUE(b.hud.others.empty());
  EXPECT_TRUE(b.hud.messages.empty());
  EXPECT_TRUE(machine.shouldInitFirstState.get());

  auto probe = std::make_shared<ProbeHandler>();
  probe->next = TutorialStage::Dash;
  machine.stateHandlers.get()[TutorialStage::MoveToMarker] = probe;
  machine.tutorialStage = TutorialStage::MoveToMarker;
  b.TutorialTick();
  b.TutorialTick();
  // Reported each time, never left.
  EXPECT_EQ(Reports(b.hud), (std::vector<Report>{{"TutorialStarted", 0},
                                                 {"MoveToMarker", 2},
                                                 {"MoveToMarker", 2}}));
  EXPECT_EQ(machine.tutorialStage, TutorialStage::MoveToMarker);
}

TEST_F(TutorialMachineTest, TheBattleWiringInstallsTheTutorialIntoTheTick) {
  b.factory.tutorialService = nullptr;
  b.StartTutorial(TutorialStage::JoystickControl);
  b.TutorialTick();
  EXPECT_TRUE(b.hud.others.empty());
  wiring::InstallGameModes(b.factory);
  b.TutorialTick();
  EXPECT_EQ(Reports(b.hud), (std::vector<Report>{{"TutorialStarted", 0}}));
}

TEST_F(TutorialMachineTest, FreePositionsAroundAPointTryUpDownLeftRightThenGiveThePointItself) {
  const LongPosition at(0, 0);
  // Nothing around: the first candidate, one step up.
  EXPECT_EQ(TutorialService::GetFreePositionAroundPosition(at, 2, *b.staticRepo, *b.attackBlocking),
            LongPosition(0, 2000));
  simulation::testing::RulesFixture walled(simulation::testing::WalledMap());
  // Every neighbour of a wall point is blocked by the wall or its neighbours.
  const LongPosition wallPoint(0, -1500);
  const LongPosition found = TutorialService::GetFreePositionAroundPosition(
      wallPoint, 1, *walled.staticRepo, *walled.attackBlocking);
  EXPECT_EQ(found, wallPoint);
}

}  // namespace
}  // namespace trelk::modes
