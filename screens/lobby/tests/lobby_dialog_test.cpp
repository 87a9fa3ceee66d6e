// The lobby dialog as a player sees it, under the client's root UI: the
// count label while the lobby fills, the loading bar's percentage while the
// battle is made, the popups, the leave button; and the root UI's side of
// the lobby road.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "net/rooms/testing/lobby_rig.h"
#include "platform/ui/rect_transform.h"
#include "resources/localisation/english.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/templates.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "screens/lobby/root_lobby_screens.h"
#include "screens/lobby/waiting_for_players_dialog.h"
#include "shell/battle_start.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using rooms::BattleWaitingNotificationTO;
using rooms::testing::Participant;
using rooms::testing::RecordingGameRpcService;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using trelk::gameconfig::MatchMakingType;

// The lobby configuration with "big", a map of six.
trelk::gameconfig::GameConfig Config() {
  trelk::gameconfig::GameConfig c = rooms::testing::LobbyConfig();
  trelk::gameconfig::MapTemplate map;
  map.id = "big";
  map.playerCount = 6;
  c.maps.Add("big", map);
  // Node, level and map are linked by id: "node-big" leads to "big-1", which leads to "big".
  // LobbyScene::Open builds the same names from the map's id, so they have to keep this pattern.
  trelk::gameconfig::MapLevelTemplate level;
  level.levelId = "big-1";
  level.mapId = "big";
  c.mapLevels.Add("big-1", level);
  trelk::gameconfig::WorldMapNode node;
  node.id = "node-big";
  node.mapLevelTemplateId = "big-1";
  c.worldNodes.Add("node-big", node);
  return c;
}

dialogs_testing::DialogSceneSetup Setup() {
  // Setup runs while the scene member is being initialised, so the types are registered before any
  // scene object exists.
  trelk::wiring::RegisterClientTypes();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = Config();
  // The tests compare labels with the real English content, so changing a text there can break
  // them. Entries without a translation are left out.
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(setup.config).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// Records what the lobby asks of the home screen.
class TestHome final : public AbstractMainDialog {
 public:
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override { ++checks; }
  // Pages are kept in order, so a test can tell one switch from several.
  void ToPanel(PanelType panel) override { pages.push_back(panel); }
  std::vector<PanelType> pages;
  int checks = 0;
};

// A room dialog whose room part is a component of its own.
class TestRoomDialog final : public GameUIDialog {
 public:
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return rooms::kRoomDialogId; }
  // Counted to show that opening the dialog a second time does not initialise it again.
  void InitDependencies(GlobalContext&) override { ++inits; }
  int inits = 0;
};
// Holds the room interface without being a dialog, so RootLobbyScreens can find it only by
// searching the object's components. The methods are stubs because the tests only look the part up
// and compare pointers.
class TestRoom final : public platform::engine::Component, public rooms::IMatchmakingRoomDialog {
 public:
  void Init(trelk::game::proto::PrivateRoomType, const rooms::OptText&, const rooms::OptText&,
            const rooms::OptText&) override {}
  void InitRoom(const rooms::OptText&, const rooms::OptText&) override {}
  bool IsInRoom() const override { return false; }
};

template <class... C>
GameObject& Dialog(platform::engine::Engine& e, GameObject* parent, const char* name) {
  ui::RectTransform& top = ui::CreateUiObject(e, name, parent);
  top.Stretch();
  (top.Object().AddComponent<C>(), ...);
  return top.Object();
}

class LobbyScene {
 public:
  // `scene` is declared before `screens` and so is built first, which the second initialiser needs
  // for its context.
  LobbyScene() : scene(Setup()), screens(*scene.context) {
    trelk::templates::RegisterPopupTemplates(scene.templates);
    trelk::templates::RegisterCommonTemplates(scene.templates);
    trelk::templates::match::RegisterLobbyTemplates(scene.templates);
    // Puts the recording home screen in place of the real one. It has to be registered before
    // ShowMainDialog is called below.
    scene.templates.Register(AbstractMainDialog::kTemplatePath, [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
      return Dialog<TestHome>(e, p, "MainDialog");
    });
    scene.templates.Register(rooms::kRoomDialogResource, [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
      return Dialog<TestRoomDialog, TestRoom>(e, p, rooms::kRoomDialogId);
    });
    scene.player.SetPlayer(rooms::testing::LobbyPlayer());
    scene.player.playerId = rooms::testing::kLocalPlayerId;
    scene.player.isOnline = true;
    // A fixed server time lets the polling test move the clock by exact milliseconds.
    Context().serverTime.SetCurrentTime(1'766'000'000'000, 10);
    rpc = &scene.M().engine.CreateObject("GameNet").AddComponent<RecordingGameRpcService>();
    Context().BindGameRpcService(rpc);
    Context().BindLobbyScreens(&screens, &sessions);
    home = dynamic_cast<TestHome*>(scene.root->ShowMainDialog(false));
  }
  ~LobbyScene() {
    // Dialogs are closed and a frame is run while the screens and the RPC service are still bound,
    // so whatever the dialogs do on closing still finds them.
    scene.root->CloseAll();
    scene.Step(1);
    Context().BindLobbyScreens(nullptr, nullptr);
    Context().UnbindGameRpcService();
  }

  GlobalContext& Context() { return *scene.context; }
  // Turns seconds into frames at 60 a second, rounded to the nearest: 0.25 gives 15 frames and 4.1
  // gives 246.
  void Seconds(double s) { scene.Step(static_cast<int>(s * 60 + 0.5)); }

  // The lobby opened for a map's slot, as the battle start does.
  rooms::IWaitingForPlayersDialog& Open(const std::string& map, bool fromPrivateRoom = false) {
    auto& lobby = screens.OpenWaitingDialog();
    // Only "coop" uses the maximum-players type. Open("arena") yields "node-arena" and "arena-1",
    // so the configuration must contain both.
    lobby.Init(rooms::WaitingDialogInit{map == "coop" ? MatchMakingType::MaxNumOfPlayers : MatchMakingType::ExactNumOfPlayers,
                                        "slot-1", "node-" + map, map + "-1", false, fromPrivateRoom});
    return lobby;
  }
  WaitingForPlayersDialog* Shown() {
    return dynamic_cast<WaitingForPlayersDialog*>(scene.root->FindDialog(rooms::kWaitingDialogId));
  }
  // What the count label reads; empty when it is hidden.
  std::string Count() {
    WaitingForPlayersDialog* d = Shown();
    if (d == nullptr || d->playerCountText == nullptr || !d->playerCountText->Object().ActiveInHierarchy()) return "";
    return d->playerCountText->Text();
  }
  std::string Percent() {
    WaitingForPlayersDialog* d = Shown();
    // A hidden bar reads as an empty string, which keeps it distinct from a visible one at "0%".
    if (d == nullptr || !d->loadingBarObject->ActiveInHierarchy()) return "";
    return d->loadingBarLabel->Text();
  }
  ConfirmationPopup* Popup() {
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    return frame != nullptr ? frame->Object().GetComponentInChildren<ConfirmationPopup>() : nullptr;
  }
  std::string PopupMessage() {
    ConfirmationPopup* p = Popup();
    return p != nullptr && p->messageText.Get() != nullptr ? p->messageText.Get()->Text() : "";
  }
  bool PressPopupOk() {
    ConfirmationPopup* p = Popup();
    if (p == nullptr || p->okButton.Get() == nullptr) return false;
    // Pressed through the UI driver like a real click, then given half a second to close.
    scene.ui.driver.Click(p->okButton.Get()->Object());
    Seconds(0.5);
    return true;
  }
  template <class C>
  size_t Sent() {
    return rpc->Of<C>().size();
  }

  dialogs_testing::DialogScene scene;
  RootLobbyScreens screens;
  rooms::RecordingBattleSessions sessions;
  RecordingGameRpcService* rpc = nullptr;
  TestHome* home = nullptr;
};

// Waiting(2, 3) lists "me", "p1", "bot-0", "bot-1" and "bot-2". With at least one human, the first
// is the local player.
BattleWaitingNotificationTO Waiting(int32_t humans, int32_t bots, bool ready = false) {
  BattleWaitingNotificationTO s;
  s.battleId = "b-1";
  s.ready = ready;
  for (int32_t i = 0; i < humans; ++i) s.participants.push_back(Participant(i == 0 ? "me" : "p" + std::to_string(i), 1));
  for (int32_t i = 0; i < bots; ++i) s.participants.push_back(Participant("bot-" + std::to_string(i), 2, true));
  return s;
}

TEST(LobbyDialogTest, BotsArriveOneAfterAnotherAndTheCountStopsAtTheMapsSize) {
  struct Case {
    const char* map;
    // The state holds two humans and three bots. One bot counts at once, giving 3; the others
    // follow after about four and then six seconds. On "big" that makes 4 and 5 of 6, while on
    // "arena" the third bot would be a fifth player and the count stays at 4.
    std::vector<std::string> shown;  // at once, after 4 s, after 6 more
  };
  for (const Case& c : {Case{"big", {"Players: 3/6", "Players: 4/6", "Players: 5/6"}},
                        Case{"arena", {"Players: 3/4", "Players: 4/4", "Players: 4/4"}}}) {
    LobbyScene s;
    auto& lobby = s.Open(c.map);
    s.scene.Step(1);
    // Before any state arrives, only the local player is counted.
    EXPECT_EQ(s.Count(), c.map == std::string("big") ? "Players: 1/6" : "Players: 1/4");
    const BattleWaitingNotificationTO state = Waiting(2, 3);
    lobby.UpdateWaiting(&state);
    s.scene.Step(1);
    EXPECT_EQ(s.Count(), c.shown[0]) << c.map;
    // The waits land just before and just after each arrival: about 3.9 and 4.1 seconds, then 9.9
    // and 10.1.
    s.Seconds(3.9);
    EXPECT_EQ(s.Count(), c.shown[0]) << c.map;
    s.Seconds(0.2);
    EXPECT_EQ(s.Count(), c.shown[1]) << c.map;
    s.Seconds(5.8);
    EXPECT_EQ(s.Count(), c.shown[1]) << c.map;
    s.Seconds(0.2);
    EXPECT_EQ(s.Count(), c.shown[2]) << c.map;
    EXPECT_EQ(s.Percent(), "") << "no bar before the lobby is ready";
  }
}

TEST(LobbyDialogTest, PollingStartsOnTheFirstFrameAfterEnabling) {
  LobbyScene s;
  auto& lobby = s.Open("arena");
  const BattleWaitingNotificationTO state = Waiting(2, 0);
  lobby.UpdateWaiting(&state);
  // Knowing the battle is not enough to start polling: a full second passes without a command
  // until EnableUpdate is called.
  s.Seconds(1);
  EXPECT_EQ(s.Sent<UpdateLobbyCommand>(), 0u);
  lobby.EnableUpdate();
  EXPECT_TRUE(s.rpc->silentMode);
  s.scene.Step(1);
  ASSERT_EQ(s.Sent<UpdateLobbyCommand>(), 1u);
  EXPECT_EQ(s.rpc->Of<UpdateLobbyCommand>()[0]->request.battleId, "b-1");
  // Then once the server clock has gone past a flush period.
  const auto period = static_cast<int64_t>(s.Context().gameRpcServiceConfig.FlushAuditDelaySeconds * 1000);
  // Frames alone send nothing more while the server clock stands still.
  s.Seconds(1);
  EXPECT_EQ(s.Sent<UpdateLobbyCommand>(), 1u);
  // Exactly one period after the first poll is still too early; one millisecond more triggers the
  // second.
  s.Context().serverTime.SetCurrentTime(1'766'000'000'000 + period, 9);
  s.scene.Step(1);
  EXPECT_EQ(s.Sent<UpdateLobbyCommand>(), 1u);
  s.Context().serverTime.SetCurrentTime(1'766'000'000'000 + period + 1, 8);
  s.scene.Step(1);
  EXPECT_EQ(s.Sent<UpdateLobbyCommand>(), 2u);
}

TEST(LobbyDialogTest, TheBarStepsWithTheSessionsProgressAndShowsItsTips) {
  LobbyScene s;
  auto& lobby = s.Open("arena");
  const BattleWaitingNotificationTO state = Waiting(2, 2, true);
  lobby.UpdateWaiting(&state);
  // Two humans and two bots fill the four places of "arena". The second bot arrives after about
  // four seconds, and only then is the session expected.
  s.Seconds(4.1);
  ASSERT_EQ(s.sessions.created.size(), 1u);
  EXPECT_EQ(s.Percent(), "0%");
  // Copied from the recorded session so the test can report progress in its place.
  auto progress = s.sessions.created[0].progress;
  progress(0.1f, "Tip: stay close to your team mates.");
  EXPECT_EQ(s.Count(), "Tip: stay close to your team mates.");
  // The bar glides to a new value: after a quarter of a second it has left 0%, and after 0.55
  // seconds it stands at exactly 10%.
  s.Seconds(0.25);
  EXPECT_NE(s.Percent(), "0%");
  s.Seconds(0.3);
  EXPECT_EQ(s.Percent(), "10%");
  progress(0.45f, "");
  s.Seconds(0.6);
  EXPECT_EQ(s.Percent(), "45%");
  EXPECT_EQ(s.Count(), "Tip: stay close to your team mates.") << "a step without a tip keeps the last";

  // The start fills the bar over a second, then the battle starts and the
  // dialog goes.
  NotificationTO start;
  start.notificationType = NotificationType::BattleStarted;
  start.battleStartNotificationTO.emplace().startTime = 1'766'000'009'000;
  // Sent through the notification repository, the way the dialog's flow listens for it.
  s.Context().notificationRepository->OnCallNotificationListner(start);
  // Half of the one-second fill: the bar is not yet full and the battle has not started. Another
  // 0.55 seconds take it past the end.
  s.Seconds(0.5);
  EXPECT_LT(s.Shown()->Flow()->loadingBarValue, 1.0f);
  EXPECT_TRUE(s.sessions.startedAt.empty());
  s.Seconds(0.55);
  // The session receives the start time carried by the notification, not the moment the bar
  // filled.
  EXPECT_EQ(s.sessions.startedAt, std::vector<int64_t>{1'766'000'009'000});
  EXPECT_EQ(s.Shown(), nullptr);
}

TEST(LobbyDialogTest, AKickedPlayerSeesThePopupAndGoesHome) {
  LobbyScene s;
  auto& lobby = s.Open("arena");
  // The lobby is marked ready as well, so the test also shows that being kicked wins over
  // starting: no session is created.
  BattleWaitingNotificationTO state = Waiting(2, 0, true);
  state.kickedPlayerId = "me";
  lobby.UpdateWaiting(&state);
  s.Seconds(0.5);
  EXPECT_EQ(s.PopupMessage(), "You were removed from the lobby.");
  ASSERT_TRUE(s.PressPopupOk());
  EXPECT_EQ(s.Shown(), nullptr);
  EXPECT_TRUE(s.sessions.created.empty());
  EXPECT_EQ(s.home->pages, std::vector<PanelType>{PanelType::Main});
  // Going home also runs the tutorial and bundle check, exactly once.
  EXPECT_EQ(s.home->checks, 1);
  EXPECT_EQ(s.Popup(), nullptr);
}

TEST(LobbyDialogTest, ACancelledMatchmakingBattleJoinsTheSlotAgain) {
  LobbyScene s;
  auto& lobby = s.Open("arena");
  const BattleWaitingNotificationTO state = Waiting(2, 2, true);
  lobby.UpdateWaiting(&state);
  lobby.EnableUpdate();
  s.Seconds(4.1);
  ASSERT_EQ(s.sessions.created.size(), 1u);
  ASSERT_EQ(s.Percent(), "0%");
  NotificationTO cancelled;
  cancelled.notificationType = NotificationType::BattleCancelled;
  // Carries the id of the battle this lobby is waiting for.
  cancelled.battleCancelledNotificationTO.emplace().battleId = "b-1";
  s.Context().notificationRepository->OnCallNotificationListner(cancelled);
  // The running session is ended before the lobby asks for a place again.
  EXPECT_EQ(s.sessions.ended, std::vector<bool>{true});
  EXPECT_EQ(s.Percent(), "") << "the bar hides";
  auto joins = s.rpc->Of<JoinLobbyCommand>();
  ASSERT_EQ(joins.size(), 1u);
  // The slot comes from the data given to Init, so the player returns to the same queue.
  EXPECT_EQ(joins[0]->request.battleSlotId, "slot-1");
  tproto::RespJoinLobby again;
  BattleWaitingNotificationTO next = Waiting(1, 0);
  // A new battle id with one human stands for a fresh lobby: the count falls back to 1/4, with no
  // popup and the same dialog still open.
  next.battleId = "b-2";
  again.notification = next;
  joins[0]->OnResponded(again);
  s.scene.Step(1);
  EXPECT_EQ(s.Count(), "Players: 1/4");
  EXPECT_EQ(s.Popup(), nullptr);
  EXPECT_NE(s.Shown(), nullptr);
}

TEST(LobbyDialogTest, TheLeaveButtonLeavesTheLobbyForTheHomeScreen) {
  LobbyScene s;
  auto& lobby = s.Open("arena");
  const BattleWaitingNotificationTO state = Waiting(2, 1);
  lobby.UpdateWaiting(&state);
  lobby.EnableUpdate();
  s.scene.Step(1);
  // Checked first so that the later false shows leaving switched silent mode off, not that it was
  // never on.
  ASSERT_TRUE(s.rpc->silentMode);
  s.scene.ui.driver.Click(s.Shown()->leaveButton->Object());
  s.scene.Step(1);
  EXPECT_EQ(s.Sent<LeaveLobbyCommand>(), 1u);
  EXPECT_FALSE(s.rpc->silentMode);
  EXPECT_EQ(s.Shown(), nullptr);
  EXPECT_EQ(s.home->pages, std::vector<PanelType>{PanelType::Main});
  // Taken after leaving, so polls sent earlier do not matter; six more seconds must add none.
  const size_t polls = s.Sent<UpdateLobbyCommand>();
  s.Seconds(6);
  EXPECT_EQ(s.Sent<UpdateLobbyCommand>(), polls);
}

TEST(LobbyDialogTest, OfflineTheMockBattleIsCreatedHalfASecondAfterTheJoinReply) {
  LobbyScene s;
  s.scene.player.isOnline = false;
  const auto* level = s.Context().GetGameConfig()->GetMapLevelById(std::string("arena-1"));
  // Goes through the real start request instead of Open, because the join command and its reply
  // are what set off the offline battle.
  BattleStartRequests(s.Context(), s.screens).StartMultiplayerBattle("slot-1", "node-arena", *level);
  ASSERT_NE(s.Shown(), nullptr);
  auto joins = s.rpc->Of<JoinLobbyCommand>();
  ASSERT_EQ(joins.size(), 1u);
  tproto::RespJoinLobby reply;
  reply.notification = Waiting(1, 0);
  joins[0]->OnResponded(reply);
  // The two waits add up to 0.45 and then 0.55 seconds, on either side of the half second.
  s.Seconds(0.45);
  EXPECT_TRUE(s.sessions.created.empty());
  s.Seconds(0.1);
  ASSERT_EQ(s.sessions.created.size(), 1u);
  // The session uses the mock id and not "b-1" from the reply.
  EXPECT_EQ(s.sessions.created[0].battleId, "mockbattle");
  EXPECT_EQ(s.Percent(), "0%");
}

TEST(RootLobbyScreensTest, TheConfirmationRunsItsActionOnceOnOkOrClose) {
  // Each way of closing gets its own scene. Both have to run the action once: a popup that dropped
  // it on Close would leave the flow waiting.
  for (const bool ok : {true, false}) {
    LobbyScene s;
    int runs = 0;
    s.screens.ShowConfirmation("Title", "Message", [&runs] { ++runs; });
    s.Seconds(0.5);
    ASSERT_NE(s.Popup(), nullptr);
    EXPECT_EQ(s.PopupMessage(), "Message");
    if (ok) {
      ASSERT_TRUE(s.PressPopupOk());
    } else {
      s.Popup()->Close();
      s.Seconds(0.5);
    }
    EXPECT_EQ(runs, 1) << ok;
    EXPECT_EQ(s.Popup(), nullptr) << ok;
  }
}

TEST(RootLobbyScreensTest, DialogsAreOpenedOnceAndFoundByTheirParts) {
  LobbyScene s;
  EXPECT_EQ(s.screens.GetWaitingDialog(), nullptr);
  EXPECT_EQ(s.screens.GetRoomDialog(), nullptr);
  auto& lobby = s.screens.OpenWaitingDialog();
  // Opening again returns the object already shown instead of stacking a second one.
  EXPECT_EQ(&s.screens.OpenWaitingDialog(), &lobby);
  EXPECT_EQ(s.screens.GetWaitingDialog(), &lobby);
  auto& room = s.screens.OpenRoomDialog();
  EXPECT_EQ(&s.screens.OpenRoomDialog(), &room);
  EXPECT_EQ(s.screens.GetRoomDialog(), &room);
  EXPECT_NE(dynamic_cast<TestRoom*>(&room), nullptr);
  auto* roomDialog = dynamic_cast<TestRoomDialog*>(s.scene.root->FindDialog(rooms::kRoomDialogId));
  ASSERT_NE(roomDialog, nullptr);
  EXPECT_EQ(roomDialog->inits, 1);
  s.screens.CloseDialog(rooms::kWaitingDialogId);
  s.scene.Step(1);
  // Closing by id takes only the waiting dialog; the room is still found below.
  EXPECT_EQ(s.screens.GetWaitingDialog(), nullptr);
  EXPECT_EQ(s.screens.GetRoomDialog(), &room);
  s.screens.CloseAllDialogs();
  s.scene.Step(1);
  EXPECT_EQ(s.screens.GetRoomDialog(), nullptr);
  EXPECT_FALSE(s.screens.SwitchMainDialog(rooms::MainDialogPage::Deck)) << "the home screen closed too";
  // Brings the home screen back after everything was closed. TestHome is not a MainDialog, so
  // ShowHome stops after switching the page and opens no level menu.
  s.screens.ShowHome(std::string("coop-1"), true);
  ASSERT_NE(s.scene.root->GetMainDialog(), nullptr);
  // Looked up again because the home screen held in `s.home` was closed above.
  auto* home = dynamic_cast<TestHome*>(s.scene.root->GetMainDialog());
  EXPECT_EQ(home->pages, std::vector<PanelType>{PanelType::Map});
  EXPECT_TRUE(s.screens.SwitchMainDialog(rooms::MainDialogPage::Deck));
  EXPECT_EQ(home->pages.back(), PanelType::Deck);
}

}  // namespace

namespace {

// The home screen locked while a room is open, and free again after.
TEST(RootLobbyScreensTest, PageChangesAreRefusedWithTheRoomsMessageWhileLocked) {
  // Needs the real MainDialog, as SetPageChangesAllowed passes over other home screens such as
  // TestHome.
  home_testing::HomeScene hs;
  RootLobbyScreens screens(*hs.scene.context);
  MainDialog& home = hs.Open();
  screens.SetPageChangesAllowed(false);
  EXPECT_FALSE(home.CanChangePanel());
  EXPECT_EQ(home.ScrollingDisabledMessage(),
            hs.scene.context->localisationRepository->GetTranslation(RootLobbyScreens::kCannotChangePageKey));
  // The refused press and the one after unlocking hit the same button, so the lock alone explains
  // the difference.
  hs.scene.ui.driver.Click(hs.NavButton(PanelType::Deck));
  hs.StepSeconds(0.5);
  EXPECT_EQ(home.GetCurrentlySelectedPanel(), PanelType::Main);
  screens.SetPageChangesAllowed(true);
  hs.scene.ui.driver.Click(hs.NavButton(PanelType::Deck));
  hs.StepSeconds(0.5);
  EXPECT_EQ(home.GetCurrentlySelectedPanel(), PanelType::Deck);
  // Home from a PvP lobby: the Main page again.
  screens.ShowHome(std::string("arena-1"), false);
  hs.StepSeconds(0.5);
  EXPECT_EQ(home.GetCurrentlySelectedPanel(), PanelType::Main);
}

}  // namespace
