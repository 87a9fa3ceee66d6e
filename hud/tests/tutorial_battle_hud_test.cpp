// The tutorial battle's overlay over a built-in battle with the whole HUD:
// the tutorial's view events are queued on the battle as its stage handlers
// queue them, the world plays them into the battle's UI service, and the
// person taps the overlay through the event system on the manual clock. And
// the built-in first tutorial started by the single-player manager over the
// client's presentation shows its first message in the overlay.
#include "hud/tutorial_battle_hud.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battleclient/session/offline_ports.h"
#include "battleclient/session/single_player_manager.h"
#include "battleclient/testing/recording_presentation.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "hud/testing/hud_battle.h"
#include "hud/testing/stand_in_battle_dialogs.h"
#include "modes/mode_events.h"
#include "net/rpc/rpc_commands.h"
#include "presentation/world/scene_presentation.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "simulation/init_helpers.h"

namespace {

namespace modes = trelk::modes;
using hud_testing::HudBattle;
using modes::TutorialAdditionalInfo;

// Turns the overlay's waits into frames with whole-number division: a third of a second is 20
// frames, a sixth is 10 and a tenth is 6.
constexpr int kFramesPerSecond = 60;

// A callback that says which one it is.
struct Marked {
  int id;
  void operator()(trelk::model::BattleProcessContext&) const {}
};

// The overlay over a running battle, with its callbacks noted down rather than run. The lambda
// below captures this object's address, so an Overlay must stay where it was built.
struct Overlay {
  HudBattle battle{hud_testing::kKillPlayerLevel};
  TutorialBattleHud* hud = nullptr;
  std::vector<int> ran;

  Overlay() {
    BattleContext& context = battle.Scene().Context();
    hud = dynamic_cast<TutorialBattleHud*>(battle.presentation.ShowTutorialBattleHud(context));
    // The constructor cannot fail a test, so hud stays null and each test asserts it first.
    if (hud == nullptr) return;
    // Binds the overlay to the battle context and to the battle's HUD. These are the two
    // references it clears when destroyed, which the closing test checks.
    context.BindTutorialBattleHud(hud);
    battle.hud->tutorialBattleHud = hud;
    // Takes the place of the overlay's own way into the simulation, which needs a single-player
    // manager that this battle does not set up here.
    hud->runBetweenTicks = [this](modes::TutorialCallback callback) {
      const Marked* marked = callback.target<Marked>();
      // An id of -1 marks a callback that is not one of the test's own.
      ran.push_back(marked ? marked->id : -1);
    };
  }

  trelk::simulation::ActionEventQueue& Events() { return battle.Scene().Model().actionEvents; }
  // Without a callback an empty one is queued, and the overlay then keeps the one it already has.
  void Message(const std::string& id, bool closeOnTap, modes::TutorialCallback callback = {}) {
    Events().Enqueue<modes::ShowTutorialMsg>(id, "dialog_guide", closeOnTap, std::move(callback));
  }
  void Frames(int n) { battle.Scene().Frames(n); }
  // Plays what is queued.
  void Play() { Frames(1); }
  void Tap() {
    platform::ui::UiDriver& driver = battle.Driver();
    // Taps the middle of the overlay's own object, as a person would anywhere on the screen, and
    // does not press the button directly. The frame after it lets the effects show.
    driver.Tap(driver.CenterOf(hud->Object()));
    Frames(1);
  }
  bool Paused() { return battle.Scene().Context().battleTimeMultiplier.IsPaused(); }
  bool ButtonShown() const { return hud->unpauseButton->Object().ActiveInHierarchy(); }
  bool BubbleShown() const { return hud->messageBubble->messageParent->ActiveSelf(); }
  std::string BubbleText() const { return hud->messageBubble->messageTextDisplay->Text(); }
  // Reads the repository of the scene's context, so the expected text is not written out twice.
  std::string English(const std::string& key) {
    return battle.Scene().dialogs.context->localisationRepository->GetTranslation(key);
  }
};

TEST(TutorialBattleHud, AMessageHoldsTheTapOffThenOneTapResumesTheBattleAndCallsBackOnce) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  EXPECT_FALSE(o.ButtonShown());
  EXPECT_FALSE(o.BubbleShown());
  // Queued before the message, so the battle is already paused when the message holds taps off.
  // The waits below pass on the scene's frames although the battle stands still.
  o.Events().Enqueue<modes::PauseTutorial>();
  o.Message("Tutorial_Battle_Swipe_1", true, Marked{1});
  o.Play();
  ASSERT_TRUE(o.BubbleShown());
  EXPECT_EQ(o.BubbleText(), o.English("Tutorial_Battle_Swipe_1"));
  // An id without a translation could come back as itself and satisfy the line above; this check
  // rules that out.
  EXPECT_NE(o.BubbleText(), "Tutorial_Battle_Swipe_1") << "the message's English";
  EXPECT_TRUE(o.ButtonShown());
  EXPECT_TRUE(o.Paused());

  // 20 frames are about 0.33 s, well inside the 0.6 s wait.
  o.Frames(kFramesPerSecond / 3);
  o.Tap();
  EXPECT_TRUE(o.Paused()) << "a tap in the first 0.6 s is dropped";
  EXPECT_TRUE(o.ButtonShown());
  EXPECT_TRUE(o.ran.empty());

  // With the frame of the first tap that makes 20 + 1 + 20 = 41 frames, about 0.68 s after the
  // message, so the wait is over.
  o.Frames(kFramesPerSecond / 3);
  o.Tap();
  // Resuming, the callback and hiding the button all belong to the same tap. Only the bubble gets
  // another second before it is checked.
  EXPECT_FALSE(o.Paused());
  EXPECT_EQ(o.ran, std::vector<int>{1});
  EXPECT_FALSE(o.ButtonShown());
  o.Frames(kFramesPerSecond);
  EXPECT_FALSE(o.BubbleShown()) << "closed on the tap, as the message asked";

  o.Tap();
  EXPECT_EQ(o.ran, std::vector<int>{1}) << "the callback runs once";
}

TEST(TutorialBattleHud, TheEarliestWaitOfTwoMessagesLetsTheTapIn) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  // Starts the first wait. The 20 frames below are about 0.33 s of it.
  o.Message("Tutorial_Battle_Defend_Tower_1", true, Marked{1});
  o.Play();
  o.Frames(kFramesPerSecond / 3);
  // Without a callback of its own the second keeps the first one's.
  o.Message("Tutorial_Battle_Defend_Tower_2", true);
  o.Play();
  EXPECT_EQ(o.BubbleText(), o.English("Tutorial_Battle_Defend_Tower_2"));
  // 20 frames, one for the second message and 10 more: 31 in all, about 0.52 s after the first
  // message and still too early.
  o.Frames(kFramesPerSecond / 6);
  o.Tap();
  EXPECT_TRUE(o.ran.empty()) << "0.5 s after the first message";
  // Only about 17 frames, 0.28 s, after the second message, but about 38, or 0.63 s, after the
  // first. The tap can pass only because the first wait was not cancelled.
  o.Frames(kFramesPerSecond / 10);
  o.Tap();
  EXPECT_EQ(o.ran, std::vector<int>{1}) << "0.3 s after the second message, 0.6 s after the first";
}

TEST(TutorialBattleHud, ATapOnHintsAloneIsTakenAtOnceAndClosesThem) {
  using platform::engine::GameObject;
  // Pointers to members, because each case builds its own overlay and the hint objects do not
  // exist when the table is written.
  struct Case {
    TutorialAdditionalInfo kind;
    GameObject* TutorialBattleHud::*shown;
    GameObject* TutorialBattleHud::*other;
  };
  const Case cases[] = {
      {TutorialAdditionalInfo::UIDoubleTap, &TutorialBattleHud::handDoubleTapInfo,
       &TutorialBattleHud::moveJoystickInfo},
      {TutorialAdditionalInfo::UIMoveJoystick, &TutorialBattleHud::moveJoystickInfo,
       &TutorialBattleHud::handDoubleTapInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Overlay o;
    ASSERT_NE(o.hud, nullptr);
    o.Events().Enqueue<modes::PauseTutorial>();
    // No message is shown, so nothing has switched input off and the tap below needs no wait.
    o.Events().Enqueue<modes::ShowTutorialExtraUI>(c.kind, true, Marked{7});
    o.Play();
    EXPECT_TRUE((o.hud->*c.shown)->ActiveSelf());
    // Only the hint asked for may appear; the other must stay hidden.
    EXPECT_FALSE((o.hud->*c.other)->ActiveSelf());
    EXPECT_TRUE(o.ButtonShown());
    o.Tap();
    EXPECT_EQ(o.ran, std::vector<int>{7});
    EXPECT_FALSE(o.Paused());
    EXPECT_FALSE((o.hud->*c.shown)->ActiveSelf());
    EXPECT_FALSE(o.ButtonShown());
  }
}

TEST(TutorialBattleHud, ATapClosesOnlyWhatAskedToBeClosed) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  // The message stays for the hint's tap; the hint goes with it.
  o.Message("Tutorial_Battle_Kill_Minion_1", false);
  o.Events().Enqueue<modes::ShowTutorialExtraUI>(TutorialAdditionalInfo::UIDoubleTap, true, Marked{2});
  o.Play();
  // The message does not close on a tap but still starts the wait, so a full second passes before
  // the tap.
  o.Frames(kFramesPerSecond);
  o.Tap();
  EXPECT_EQ(o.ran, std::vector<int>{2});
  EXPECT_FALSE(o.hud->handDoubleTapInfo->ActiveSelf());
  // Another second, so that a bubble that was wrongly closing would be gone by the check.
  o.Frames(kFramesPerSecond);
  EXPECT_TRUE(o.BubbleShown());
  // The tutorial's own hide events close what is left.
  o.Events().Enqueue<modes::HideTutorialMsg>();
  o.Play();
  o.Frames(kFramesPerSecond);
  EXPECT_FALSE(o.BubbleShown());
}

TEST(TutorialBattleHud, AClosedOverlayIsForgottenByTheBattle) {
  Overlay o;
  ASSERT_NE(o.hud, nullptr);
  ASSERT_TRUE(o.battle.service->HasTutorialBattleHud());
  // The frame after it lets the object's destruction happen, and with it OnDestroy, which clears
  // the references.
  o.hud->Close();
  o.Frames(1);
  EXPECT_EQ(o.battle.Scene().Context().tutorialBattleHud, nullptr);
  EXPECT_EQ(o.battle.hud->tutorialBattleHud, nullptr);
  EXPECT_FALSE(o.battle.service->HasTutorialBattleHud());
  // An event that arrives after the overlay is gone must pass without effect and without a crash.
  o.Message("Tutorial_Battle_Swipe_1", true, Marked{1});
  o.Play();  // nothing to show it in
}

TEST(TutorialBattleHud, TheFirstTutorialBattleShowsItsFirstMessageInTheOverlay) {
  // Only for the client's context and root UI over the built-in content
  // and English; the tutorial battle below is a session of its own.
  hud_testing::HudScene scene(hud_testing::kKillPlayerLevel);
  dialogs_testing::DialogScene& dialogs = scene.dialogs;
  const trelk::gameconfig::GameConfig& content = presentation::testing::BattleScene::Content();
  // The client's presentation: the world over the recording screens, the HUD
  // over the world.
  platform::engine::TemplateRegistry worldTemplates;
  trelk::templates::RegisterBuiltInTemplates(worldTemplates);
  trelk::templates::RegisterHeroModelTemplates(worldTemplates, content);
  trelk::templates::RegisterBattleTemplates(worldTemplates, content);
  RegistryTemplateSource worldSource{worldTemplates};
  TemplatePool battlePool{dialogs.M().engine, worldSource};
  TemplatePool heroPool{dialogs.M().engine, worldSource};
  WorldServices services;
  services.global = dialogs.context;
  services.battleTemplatePool = &battlePool;
  services.heroTemplatePool = &heroPool;
  RecordingBattlePresentation screens;
  // The recording screens count their dialogs down and run the HUD's timer
  // from the world's frame.
  services.everyFrame = [&screens](BattleContext& context) {
    screens.PumpWaitingDialogs();
    if (auto* hud = dynamic_cast<RecordingBattleHud*>(context.boundHud);
        hud && context.battleModel) {
      hud->Poll(context.battleModel->GetCurrentTickNum());
    }
  };
  // The chain is built from the bottom up: the recording screens, the world over them, then the
  // HUD presentation over the world.
  ScenePresentation world(services, screens);
  HudPresentation presentation(world);
  // Given the world as the next layer, not the recording screens, so what it passes on still goes
  // through the world.
  StandInBattleDialogs battleDialogs(&world);
  presentation.SetDialogs(&battleDialogs);
  presentation.BindGlobal(dialogs.context);

  common::ServerTime serverTime;
  net::rpc::TrelkTicketService tickets;
  RecordingBattleBackend backend;
  RecordingSessionContainer container;
  BattleGlobalContext global;
  global.serverTime = &serverTime;
  // The scene's manual clock, so time moves only when the test steps.
  global.deviceClock = &dialogs.M().clock;
  global.ticketService = &tickets;
  // The same id as the battle's one participant below, which makes that participant the local
  // player.
  global.localPlayer.playerId = "person";
  global.localPlayer.isOnline = false;
  global.buildConfig.quadTreeDefaultCapacity = 8;
  global.localisation = dialogs.context->localisationRepository.get();
  global.presentation = &presentation;
  global.backend = &backend;
  global.container = &container;

  BattleContext& context = dialogs.M().engine.CreateObject("BattleContext").AddComponent<BattleContext>();
  context.SetupBindings(&global);
  // The battle gets its own copy of the content. The hero, the level and the battle are all taken
  // from that copy through config.
  context.battleRepositoryFactory->battleConfigHandler->SetConfig(
      std::make_shared<trelk::gameconfig::GameConfig>(content));
  const trelk::gameconfig::GameConfig& config = *context.battleRepositoryFactory->battleConfigHandler->config;
  const trelk::gameconfig::MapLevelTemplate* level = config.GetMapLevelById("training");
  // Checked first because the level's tutorial settings are dereferenced further down.
  ASSERT_TRUE(level && level->HasTutorial());
  const std::string heroId = config.root->newPlayerConfig->initHeroes.front();
  std::vector<trelk::simulation::BattleParticipantTO> people{
      trelk::simulation::CreationService::CreateBattleParticipantTO(
          "person", 1, {heroId}, {config.HeroById(heroId)->spellsTemplateId.front()}, {1}, {1}, config)};
  trelk::model::BattleTO battle = context.battleRepositoryFactory->battleCreationService->CreateNewBattle(
      "tutorial-training", "training", 5, people, *level, nullptr, false);
  // The battle is moved into the session's data, so the local one must not be used after this.
  auto data = std::make_shared<BattleData>(std::move(battle), std::nullopt, std::vector<trelk::proto::BattleEventPtr>{},
                                           context.battleRepositoryFactory->battleConfigHandler.get(), nullptr);
  BattleStartListener listener([](float, const std::string&) {}, nullptr);
  platform::engine::GameObject& sessionObject = dialogs.M().engine.CreateObject("BattleSession");
  auto& manager = sessionObject.AddComponent<BattleSinglePlayerManager>();
  manager.InitDependencies(global);
  manager.StartTask(manager.StartBattleManager(data, &context, &listener));
  // No frame has been stepped, so the task must have announced the prepared battle while it was
  // being started. StartPreparedBattle then needs that announcement.
  ASSERT_EQ(container.startNotifications.size(), 1u);
  manager.StartPreparedBattle(container.startNotifications[0]);

  TutorialBattleHud* overlay = nullptr;
  // At most 60 seconds of frames, left as soon as the first message is visible. The two asserts
  // after it tell a missing overlay from an overlay without a message.
  for (int i = 0; i < 60 * kFramesPerSecond; ++i) {
    dialogs.Step(1);
    overlay = dynamic_cast<TutorialBattleHud*>(context.tutorialBattleHud);
    if (overlay && overlay->messageBubble->messageParent->ActiveSelf()) break;
  }
  ASSERT_NE(overlay, nullptr) << "the manager opened no overlay";
  ASSERT_TRUE(overlay->messageBubble->messageParent->ActiveSelf()) << "no message reached the overlay";
  EXPECT_EQ(overlay->messageBubble->messageTextDisplay->Text(),
            dialogs.context->localisationRepository->GetTranslation(std::string("Tutorial_Battle_Swipe_1")));
  // A level without a default icon must give an empty character name.
  EXPECT_EQ(overlay->messageBubble->lastCharacterName, level->tutorialConfig->defaultDialogIcon.value_or(""));
  EXPECT_EQ(overlay->Hud(), dynamic_cast<BattleHud*>(context.boundHud)) << "over the battle's own HUD";

  // A message the person taps away: its callback runs in the battle, between
  // two of its ticks, once.
  auto ran = std::make_shared<bool>(false);
  manager.battleModel->actionEvents.Enqueue<modes::PauseTutorial>();
  manager.battleModel->actionEvents.Enqueue<modes::ShowTutorialMsg>(
      "Tutorial_Battle_Swipe_2", "dialog_guide", true,
      [ran](trelk::model::BattleProcessContext&) { *ran = !*ran; });
  // A full second, enough to play both events and to outlast the 0.6 s during which taps are
  // dropped.
  dialogs.Step(kFramesPerSecond);
  ASSERT_TRUE(context.battleTimeMultiplier.IsPaused());
  platform::ui::UiDriver& driver = dialogs.ui.driver;
  driver.Tap(driver.CenterOf(overlay->Object()));
  dialogs.Step(10);
  EXPECT_FALSE(context.battleTimeMultiplier.IsPaused());
  EXPECT_TRUE(*ran) << "run once, not twice";
  // Ends the session while the presentation, the pools and the other locals it uses still exist.
  manager.LeaveBattle(false);
  dialogs.Step(2);
}

}  // namespace
