// Watching a row over a scripted backend: the recording of a battle played
// here comes back from the backend, the landed replay road builds it in the
// client's game container and the replay plays to its end.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_ports.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/testing/recording_presentation.h"
#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "screens/progress/replay_popup.h"
#include "screens/progress/tests/replay_fixture.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "shell/testing/recording_shell.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/testing/determinism_harness.h"
#include "ui/dialogs/root_ui.h"

namespace {

namespace simtest = trelk::simulation::testing;
using replay_testing::ReplayScene;

// Used for the map's duration, for the script's length and for the check that the replay got to
// its end.
constexpr int32_t kBattleTicks = 600;

class ReplayWatchTest : public ::testing::Test {
 protected:
  // Plays a short battle to get a real recording, then puts a game container into the scene's
  // engine and binds it to the context. The container gets its dependencies before it is bound, so
  // the popup cannot reach one that is half set up.
  ReplayWatchTest() {
    simtest::ScriptBuilder b;
    // A battle short enough to end within the script.
    b.Level("open-1")
        .Player(simtest::Participant("a", 1, {"knight"}))
        .Configure([](trelk::gameconfig::GameConfig& c) {
          const auto* level = c.GetMapLevelById(std::string("open-1"));
          if (level != nullptr && level->mapId) c.maps.Find(*level->mapId)->battleDurationInTicks = kBattleTicks;
        })
        .Ticks(kBattleTicks + 100);
    // The script runs 700 ticks against a battle of 600, so the recording covers the end of the
    // battle.
    simtest::DeterminismHarness harness(b.Build());
    recording = harness.Straight().recording;

    // The battle reads the same device clock as the scene, so stepping the scene also moves the
    // replay on.
    battle.deviceClock = &s.scene.M().engine.DeviceClock();
    auto& holder = s.scene.M().engine.CreateObject("GameContainer");
    container = &holder.AddComponent<GameContainer>();
    GameContainerDependencies deps = s.scene.context->ContainerDependencies(battle, containerUi, nullptr);
    battle.buildConfig.quadTreeDefaultCapacity = 8;
    // The battle's views as the offline client records them.
    battle.presentation = &presentation;
    container->InitDependencies(std::move(deps));
    s.scene.context->BindGameContainer(container);
  }
  ~ReplayWatchTest() override { s.scene.context->BindGameContainer(nullptr); }

  // Null while no session exists or when the current one is not a replay, so callers must check
  // it.
  BattleReplayManager* Replay() { return dynamic_cast<BattleReplayManager*>(container->GetCurrentBattleSession()); }

  ReplayScene s;
  std::optional<trelk::model::BattleRecordingTO> recording;
  RecordingBattlePresentation presentation;
  BattleGlobalContext battle;
  OfflineGameContainerUi containerUi;
  GameContainer* container = nullptr;
};

TEST_F(ReplayWatchTest, AWatchedRowPlaysTheRecordingToItsEnd) {
  // Checked here because a fixture's constructor cannot use ASSERT; without a recording the
  // dereference below would have nothing to read.
  ASSERT_TRUE(recording.has_value());
  ReplayPopup& popup = s.Open();
  // The node only serves the row in the list. The level that is played comes from the recording,
  // which was made on open-1.
  s.Answer({s.Replay("r1", "quarry", s.scene.context->serverTime.NowMs() - 60000)});
  s.Seconds(1);
  ASSERT_FALSE(popup.rows()->items().empty());
  ReplayScrollItem& row = *popup.rows()->items().front();
  ASSERT_TRUE(row.Object().ActiveInHierarchy());
  s.Click(row.watchButton->Object());
  ASSERT_NE(s.scene.root->FindDialog(ReplayLoadingDialog::kDialogId), nullptr);

  trelk::game::proto::RespGetReplay reply;
  reply.recording = recording->ToCompressedBytes();
  ASSERT_TRUE(s.rpc.AnswerWith(reply));
  s.scene.Step(2);
  EXPECT_EQ(s.scene.root->GetTopLevelFrame(), nullptr) << "the browser goes with the replay's start";

  BattleReplayManager* replay = nullptr;
  bool ended = false;
  // At most 7200 frames, two minutes at the 60 frames to the second that Seconds counts with; the
  // loop leaves as soon as the battle is over.
  for (int frame = 0; frame < 60 * 120 && !ended; ++frame) {
    s.scene.Step();
    // Asserted on every frame, so a container error stops the test with its own text instead of
    // running into the frame limit.
    ASSERT_TRUE(container->lastError.empty()) << container->lastError;
    // Fetched again on each frame, because the session appears only after the container has built
    // it.
    replay = Replay();
    const BattleContext* ctx = replay != nullptr ? replay->battleContext : nullptr;
    // The context and the model are checked for null first, since a session can exist before they
    // do. A battle counts as over when it says so or when its stage is Paused.
    ended = ctx != nullptr && replay->battleModel != nullptr &&
            (replay->battleModel->IsEnded() ||
             replay->battleModel->battleStage == trelk::simulation::BattleStage::Paused);
  }
  ASSERT_TRUE(ended) << "the replay stopped at tick "
                     << (replay != nullptr && replay->battleModel ? replay->battleModel->GetCurrentTickNum() : -1);
  // The stage alone could also be reached early; the tick number proves that the full 600 ticks
  // were played.
  EXPECT_GE(replay->battleModel->GetCurrentTickNum(), kBattleTicks);
  EXPECT_FALSE(replay->isPostBattleReplay);
  EXPECT_EQ(s.scene.root->FindDialog(ReplayLoadingDialog::kDialogId), nullptr) << "closed once the world stood";
}

}  // namespace
