// A whole first battle re-run from a snapshot, copied or decoded from its
// bytes, with the stage handlers' progress beside it.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/protobuf/message.h"
#include "modes/testing/mode_fixture.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

using testing::ModeBattle;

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
