// A recorded battle replayed in the client's game container with this HUD:
// leaving it through the exit button (confirmed or cancelled), jumping to a
// tick, and the end of a replay watched on its own, which goes back home.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/testing/recording_presentation.h"
#include "hud/battle_hud.h"
#include "hud/hud_presentation.h"
#include "hud/testing/stand_in_battle_dialogs.h"
#include "platform/ui/widgets.h"
#include "presentation/world/testing/battle_scene.h"
#include "resources/templates/templates.h"
#include "screens/home/home_pages.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "shell/testing/recording_shell.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/testing/determinism_harness.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace simtest = trelk::simulation::testing;
namespace gc = trelk::gameconfig;

// The map's duration in ticks. Record lets the script run 100 ticks past it, 400 in all, so the
// simulated script goes beyond the map's duration.
constexpr int32_t kBattleTicks = 300;

// What differs between the recordings of these tests. The defaults give a map that is not
// single-player and no node.
struct Recorded {
  bool pveMap = false;
  // When empty, Record leaves the worldMapNodeId that the harness produced.
  std::string node;
};

// A short battle of one player, recorded; its map single-player or not, and
// the node it was started from.
trelk::model::BattleRecordingTO Record(const Recorded& r) {
  simtest::ScriptBuilder b;
  b.Level("open-1")
      .Player(simtest::Participant("a", 1, {"knight"}))
      .Configure([r](gc::GameConfig& c) {
        // The HUD's dash button needs a chain spell.
        c.root->battleConfig->defaultTrelkSpellId = "knight-spell";
        // If the level or its map is not found, only the spell above is changed: duration,
        // single-player flag and nodes are all skipped.
        const auto* level = c.GetMapLevelById(std::string("open-1"));
        if (level == nullptr || !level->mapId) return;
        gc::MapTemplate& map = *c.maps.Find(*level->mapId);
        map.battleDurationInTicks = kBattleTicks;
        map.isSinglePlayerMap = r.pveMap;
        // Both nodes go in for each recording, whichever one r.node names. They lead to the same
        // level and differ only in id and battle mode.
        for (auto [id, mode] : {std::pair{"node-pvp", gc::BattleModeType::Lives},
                                std::pair{"node-pve", gc::BattleModeType::PvELevel}}) {
          gc::WorldMapNode node;
          node.id = id;
          node.mapLevelTemplateId = "open-1";
          node.battleMode = mode;
          c.worldNodes.Set(id, std::move(node));
        }
      })
      .Ticks(kBattleTicks + 100);
  simtest::DeterminismHarness harness(b.Build());
  // Copied out of the harness's result, because the harness is local to this function.
  trelk::model::BattleRecordingTO recording = *harness.Straight().recording;
  // The node is written after the simulation has run, so it changes what a reader of the recording
  // finds, not how this battle was fought.
  if (!r.node.empty()) recording.battleTO->initSettings->worldMapNodeId = r.node;
  return recording;
}

// The built-in content, with its templates: the HUD, the popups and the
// home screen are the client's own.
dialogs_testing::DialogSceneSetup BuiltInSetup() {
  dialogs_testing::DialogSceneSetup setup;
  setup.config = presentation::testing::BattleScene::Content();
  return setup;
}

// Holds the whole client side of a replay. The order of the members matters: next comes before
// dialogs and presentation because both are built on it, and scene, whose engine holds the
// container's object, is destroyed last.
class ReplayPathsTest : public ::testing::Test {
 protected:
  ReplayPathsTest() : scene(BuiltInSetup()) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    presentation.SetDialogs(&dialogs);
    presentation.BindGlobal(scene.context);
    // The battle context is filled in before it goes into the container's dependencies below.
    battle.deviceClock = &scene.M().engine.DeviceClock();
    battle.buildConfig.quadTreeDefaultCapacity = 8;
    battle.presentation = &presentation;
    auto& holder = scene.M().engine.CreateObject("GameContainer");
    container = &holder.AddComponent<GameContainer>();
    // Both battle and containerUi are members, so they outlive the test body. The tests read
    // containerUi.poolClears to see whether leaving a replay cleared the caches.
    container->InitDependencies(scene.context->ContainerDependencies(battle, containerUi, nullptr));
    scene.context->BindGameContainer(container);
    // The developer build: the go-to-tick controls are there.
    scene.context->buildConfig.devMode = true;
    // The last test dereferences this player to set its tutorial stage, so it has to exist.
    scene.player.player.GetOrCreate();
  }
  // A destructor's body runs before the members are destroyed, so the context lets go of the
  // container before the scene that holds it is torn down.
  ~ReplayPathsTest() override { scene.context->BindGameContainer(nullptr); }

  // Null without a session and also when the current session is not a replay, since the cast
  // covers both.
  BattleReplayManager* Replay() const {
    return dynamic_cast<BattleReplayManager*>(container->GetCurrentBattleSession());
  }
  // Each link is checked because the loops in Watch and the tick test call this while a session
  // may still lack its context or its HUD.
  BattleHud* Hud() const {
    BattleReplayManager* r = Replay();
    return r != nullptr && r->battleContext != nullptr
               ? dynamic_cast<BattleHud*>(r->battleContext->boundHud)
               : nullptr;
  }
  // The -1 for "no replay or no model yet" is below any tick waited for, so Watch simply keeps
  // stepping.
  int32_t Tick() const {
    BattleReplayManager* r = Replay();
    return r != nullptr && r->battleModel ? r->battleModel->GetCurrentTickNum() : -1;
  }
  // Starts the replay and plays until its HUD shows and the clock has run a while.
  BattleHud& Watch(const trelk::model::BattleRecordingTO& recorded) {
    container->StartBattleReplay(recorded, false, false, 0, nullptr);
    // Stops when the HUD is bound and the clock has reached tick 30. The limit of 600 steps keeps
    // a replay that never starts from hanging the test.
    for (int i = 0; i < 600 && (Hud() == nullptr || Tick() < 30); ++i) scene.Step();
    EXPECT_TRUE(container->lastError.empty()) << container->lastError;
    // Throws because gtest's ASSERT macros need a function returning void, and this one must
    // return a reference.
    if (Hud() == nullptr) throw std::runtime_error("the replay's HUD did not show");
    // The reference belongs to this replay's HUD. After a jump to a tick there is a new replay, so
    // the tests then ask Hud() again.
    return *Hud();
  }
  ConfirmationPopup* Confirmation() {
    // Gives the popup half a minute's worth of nothing but frames, 30 of them, to open. They pass
    // even if it is already up, so a caller reading the tick afterwards reads it 30 steps after
    // the click.
    for (int i = 0; i < 30; ++i) scene.Step();
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    return frame != nullptr ? frame->Object().GetComponentInChildren<ConfirmationPopup>() : nullptr;
  }
  void Press(const char* button, ConfirmationPopup& popup) {
    platform::engine::GameObject* b = popup.Object().FindChild(button);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_NE(b, nullptr) << button;
    scene.ui.driver.Click(*b);
    // The click's consequences, such as ending the session, get two frames before the caller
    // looks.
    scene.Step(2);
  }
  // The home screen when it is up.
  IHomeScreen* Home() {
    AbstractMainDialog* home = scene.root->GetMainDialog();
    // An inactive main dialog, or one that is not a home screen, counts as no home.
    return home != nullptr && home->Object().ActiveInHierarchy() ? dynamic_cast<IHomeScreen*>(home)
                                                                 : nullptr;
  }

  dialogs_testing::DialogScene scene;
  RecordingBattlePresentation next;
  StandInBattleDialogs dialogs{&next};
  HudPresentation presentation{next};
  BattleGlobalContext battle;
  OfflineGameContainerUi containerUi;
  // Points to a component of an object made by the scene's engine; the fixture does not own it.
  GameContainer* container = nullptr;
};

TEST_F(ReplayPathsTest, ExitConfirmedEndsTheSessionAndGoesHome) {
  BattleHud& hud = Watch(Record({}));
  // Taken once the replay is running, so that clears made while starting it do not count.
  const int32_t clears = containerUi.poolClears;
  scene.ui.driver.Click(hud.btnExitReplay->Object());
  ConfirmationPopup* popup = Confirmation();
  ASSERT_NE(popup, nullptr) << "the exit asks first";
  // Confirmation has already stepped 30 frames with the popup opening, so the clock must stand
  // still from here on.
  const int32_t asked = Tick();
  scene.Step(30);
  EXPECT_EQ(Tick(), asked) << "the replay waits for the answer";
  Press("Buttons/OKButton", *popup);
  EXPECT_EQ(container->GetCurrentBattleSession(), nullptr) << "the session ended";
  // Exactly one clear more than before the exit. The jump to a tick below expects none.
  EXPECT_EQ(containerUi.poolClears, clears + 1) << "with the battle caches cleared";
  ASSERT_NE(Home(), nullptr);
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr) << "nothing left open over the home screen";
}

TEST_F(ReplayPathsTest, ExitCancelledRunsTheClockAgainWithThePauseButtonShown) {
  BattleHud& hud = Watch(Record({}));
  scene.ui.driver.Click(hud.btnExitReplay->Object());
  ConfirmationPopup* popup = Confirmation();
  ASSERT_NE(popup, nullptr);
  Press("Buttons/CancelButton", *popup);
  // Press has stepped two frames since the cancel, so the growth checked next is that of a clock
  // already running, not the click itself.
  const int32_t after = Tick();
  scene.Step(30);
  EXPECT_GT(Tick(), after) << "the clock runs";
  // The same HUD object as before the exit was pressed, so the replay was not started afresh.
  ASSERT_EQ(Hud(), &hud) << "the replay goes on";
  // While the clock runs, pause is offered and resume is hidden.
  EXPECT_TRUE(hud.btnPauseReplay->Object().ActiveSelf());
  EXPECT_FALSE(hud.btnResumeReplay->Object().ActiveSelf());
  EXPECT_EQ(Home(), nullptr);
}

TEST_F(ReplayPathsTest, GoToTickReplaysTheSameRecordingToThatTickAndHolds) {
  BattleHud& hud = Watch(Record({}));
  // A weak reference, since the jump destroys this replay: it can still be compared and asked
  // whether its object lives, where a raw pointer could not.
  const platform::engine::WeakRef<BattleReplayManager> first(Replay());
  const int32_t clears = containerUi.poolClears;
  ASSERT_NE(hud.tickNumInput, nullptr);
  ASSERT_TRUE(hud.btnGoToTick->Object().ActiveInHierarchy()) << "a developer build shows it";
  // Tick 200 lies ahead of the roughly 30 that Watch plays and within the map's 300.
  hud.tickNumInput->SetText("200");
  scene.ui.driver.Click(hud.btnGoToTick->Object());
  // Between the two replays there may be no HUD at all, so the loop waits for a HUD whose replay
  // is not the first one.
  for (int i = 0; i < 600 && (Hud() == nullptr || Replay() == first.Get()); ++i) scene.Step();
  // Once the first replay is gone its reference reads null, so this also fails when no second
  // replay was started.
  ASSERT_NE(Replay(), first.Get()) << "a new replay, at tick " << Tick();
  ASSERT_NE(Replay(), nullptr);
  scene.Step();
  EXPECT_FALSE(first) << "the first replay ended";
  EXPECT_EQ(containerUi.poolClears, clears) << "the caches kept";
  EXPECT_FALSE(Replay()->isPostBattleReplay);
  EXPECT_EQ(Tick(), 200);
  scene.Step(30);
  EXPECT_EQ(Tick(), 200) << "held at the tick";

  // Not a whole number: nothing happens.
  const platform::engine::WeakRef<BattleReplayManager> second(Replay());
  // The text starts with a number on purpose: reading only the leading digits would give 20 and
  // start another replay. The HUD is asked for again because hud belonged to the first one.
  Hud()->tickNumInput->SetText("20x");
  scene.ui.driver.Click(Hud()->btnGoToTick->Object());
  scene.Step(5);
  // Still alive after five frames, so the bad text did not replace the session.
  EXPECT_TRUE(second);
}

// Without a result to show, the end of the replay leaves it and goes home:
// to the Map page from a single-player map, and the replays are offered
// again in the mode of the node the battle was played from.
TEST_F(ReplayPathsTest, AReplayWatchedOnItsOwnEndsAtHomeWithTheReplaysOffered) {
  struct Case {
    const char* what;
    Recorded recorded;
    PanelType page;
    std::string popup;
  };
  const Case cases[] = {
      {"a PvP node",
       {false, "node-pvp"},
       PanelType::Main,
       "ShowReplayPopup " + std::to_string(static_cast<int32_t>(gc::BattleModeType::Lives))},
      {"a PvE node on a single-player map", {true, "node-pve"}, PanelType::Map, "ShowReplayPopup"},
  };
  // Set once before the loop, so it holds for both cases.
  scene.player.player->additionalInfo.GetOrCreate().lastCompletedTutorialStage =
      trelk::model::tutorial::TutorialStage::End;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one fixture, so the log is emptied and the clear count read again;
    // otherwise the second case would count the first one's calls.
    dialogs.calls.clear();
    const int32_t clears = containerUi.poolClears;
    Watch(Record(c.recorded));
    // Up to 3600 steps for the rest of the recording to play. Nothing is pressed: the session has
    // to end by itself.
    for (int i = 0; i < 60 * 60 && container->GetCurrentBattleSession() != nullptr; ++i)
      scene.Step();
    ASSERT_EQ(container->GetCurrentBattleSession(), nullptr) << "the replay left at its end";
    EXPECT_EQ(containerUi.poolClears, clears + 1) << "with the battle caches cleared";
    scene.Step(2);
    IHomeScreen* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetCurrentlySelectedPanel(), c.page);
    EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "ShowResultDialog"), 0);
    // std::count compares whole strings, so the bare "ShowReplayPopup" does not match an entry
    // with a mode after it. The PvE case therefore also fails if a mode was passed on.
    EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), c.popup), 1);
    // Clears away the first case's home screen before the next replay starts.
    scene.root->CloseAll();
    scene.Step(2);
  }
}

}  // namespace
