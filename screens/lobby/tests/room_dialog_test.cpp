/*
 * Drives the private room dialog in a test scene, with a recording backend, recording battle
 * sessions and a recording lobby dialog behind it. Room states reach the dialog in two ways: fed
 * straight into its flow, or sent as notifications through the context's repository. Taps and
 * clicks go through the UI driver, and a frame is stepped before the cards, labels and recorded
 * commands are read. The fixture opens a room on one of two small maps, and the tests cover the
 * columns, seating, kicks, starting, quitting, cancelling and the handover to the lobby.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/rooms/testing/lobby_rig.h"
#include "platform/ui/widgets.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/templates.h"
#include "screens/lobby/matchmaking_room_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/color_x.h"
#include "wiring/client_types.h"

namespace {

namespace gc = trelk::gameconfig;
using platform::engine::GameObject;
using rooms::BattleWaitingNotificationTO;
using rooms::RoomFlow;
using rooms::testing::Participant;
using rooms::testing::RecordingGameRpcService;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using tproto::PrivateRoomType;

// This is the local player's id and also the default leader in Open, so a test runs as the room's
// leader unless it names another one.
constexpr const char* kMe = "me";

// The room dialog as the root UI's lobby screens open it: the template shown
// through the root, bound to the global context, driven through the
// component of its object that is the room's dialog. The lobby dialog only
// records, and popups are the root's confirmation popups.
class RoomScreens final : public rooms::ILobbyScreens {
 public:
  explicit RoomScreens(dialogs_testing::DialogScene& scene) : scene_(scene) {}

  // The close handler travels with the popup. The kicked player's test depends on this: the room
  // closes after the popup's OK button is clicked.
  void ShowConfirmation(std::string title, std::string message, std::function<void()> onClose) override {
    if (ConfirmationPopup* popup = scene_.root->ShowConfirmationPopup()) {
      popup->InitOKMessage(title, message, std::move(onClose));
    }
  }
  bool SwitchMainDialog(rooms::MainDialogPage) override { return true; }
  // Null until the lobby dialog is first opened, which lets a test show that the room never went
  // on to the lobby.
  rooms::IWaitingForPlayersDialog* GetWaitingDialog() override { return waiting.get(); }
  // The component is looked up by its interface, so a caller gets null when no room dialog is
  // open.
  rooms::IMatchmakingRoomDialog* GetRoomDialog() override {
    GameObject* o = scene_.root->GetDialog(rooms::kRoomDialogId);
    return o != nullptr ? o->GetComponent<rooms::IMatchmakingRoomDialog>() : nullptr;
  }
  // The recorder is made on the first opening and then reused, so its calls add up over several
  // openings within one test.
  rooms::IWaitingForPlayersDialog& OpenWaitingDialog() override {
    calls.push_back("open lobby");
    if (!waiting) waiting = std::make_shared<rooms::RecordingWaitingDialog>();
    return *waiting;
  }
  rooms::IMatchmakingRoomDialog& OpenRoomDialog() override {
    auto* dialog = scene_.root->ShowDialog<MatchmakingRoomDialog>(rooms::kRoomDialogResource);
    // The method returns a reference and cannot report a missing dialog with null, so it throws.
    // The fixture registers the room templates in its constructor, before any test opens a room.
    if (dialog == nullptr) throw std::logic_error("no room dialog template");
    // The context is bound before the dialog is handed out, so the Init and InitRoom calls that
    // follow in Open already have it.
    dialog->InitDependencies(*scene_.context);
    return *dialog->Object().GetComponent<rooms::IMatchmakingRoomDialog>();
  }
  void CloseDialog(const std::string& id) override {
    calls.push_back("close " + id);
    scene_.root->CloseDialog(id);
  }
  void CloseAllDialogs() override {
    calls.push_back("close all");
    scene_.root->CloseAll();
  }
  void ShowHome(const rooms::OptText&, bool) override { calls.push_back("home"); }
  // Starts as true, so a false seen after opening a room was set through this call.
  void SetPageChangesAllowed(bool allowed) override { pagesAllowed = allowed; }

  std::shared_ptr<rooms::RecordingWaitingDialog> waiting;
  std::vector<std::string> calls;
  bool pagesAllowed = true;

 private:
  dialogs_testing::DialogScene& scene_;
};

// Writes one spawn point per seat. Team ids start at 1 and follow the list's order, while player
// ids run on across teams: {3, 3} gives players 1 to 3 to team 1 and 4 to 6 to team 2.
void AddSpawns(gc::MapTemplate& map, const std::vector<int32_t>& teamSizes) {
  gc::EditorPointList spawns;
  spawns.pointType = std::string(gc::EditorPointTypeName(gc::EditorPointType::PlayerSpawn));
  int32_t player = 1;
  for (size_t t = 0; t < teamSizes.size(); ++t) {
    for (int32_t i = 0; i < teamSizes[t]; ++i, ++player) {
      gc::EditorPoint p;
      p.pointType = gc::EditorPointType::PlayerSpawn;
      p.name = "spawn" + std::to_string(player);
      gc::PlayerSpawnEditorPointData d;
      d.playerId = player;
      d.teamId = static_cast<int32_t>(t) + 1;
      p.data = d;
      spawns.editorPoints.push_back(p);
    }
  }
  map.elements.Add(*spawns.pointType, spawns);
}

// All ids come from the map's id: "duel" makes level "duel-1" on node "node-duel". Open builds the
// same strings again, so the two have to change together. The player count is the sum of the
// teams, 3 + 3 = 6 for "duel".
void AddMap(gc::GameConfig& c, const std::string& id, gc::MatchMakingType type, const std::vector<int32_t>& teams) {
  gc::MapTemplate map;
  map.id = id;
  map.matchMakingType = type;
  for (int32_t n : teams) map.playerCount += n;
  AddSpawns(map, teams);
  c.maps.Add(id, map);
  gc::MapLevelTemplate level;
  level.levelId = id + "-1";
  level.mapId = id;
  c.mapLevels.Add(*level.levelId, level);
  gc::WorldMapNode node;
  node.id = "node-" + id;
  node.mapLevelTemplateId = *level.levelId;
  c.worldNodes.Add(*node.id, node);
}

// "duel": two teams of 3; "coop": one team of 4 against the map.
gc::GameConfig RoomConfig() {
  // The types are registered before the first config object is filled, in the same order as in the
  // lobby road tests.
  trelk::wiring::RegisterClientTypes();
  gc::GameConfig c;
  c.root.GetOrCreate().version = "1";
  AddMap(c, "duel", gc::MatchMakingType::ExactNumOfPlayers, {3, 3});
  AddMap(c, "coop", gc::MatchMakingType::MaxNumOfPlayers, {4});
  return c;
}

dialogs_testing::DialogSceneSetup RoomSetup() {
  dialogs_testing::DialogSceneSetup s;
  s.config = RoomConfig();
  // The tests compare against these texts, so a changed label has to be changed in the
  // expectations too. "Start" and "Start with bots" must stay different, as one test tells the two
  // cases apart by them.
  s.translations = {{"Waiting", "Waiting..."},
                    {"Quit", "Quit"},
                    {"Ready_MatchmakingRoomDialog", "Ready"},
                    {"NotReady_MatchmakingRoomDialog", "Not ready"},
                    {"Friendly_MatchmakingRoomDialog", "Friendly"},
                    {"Ranked_MatchmakingRoomDialog", "Ranked"},
                    {"RoomCodeLabel_MatchmakingRoomDialog", "Room code"},
                    {"StartBattle_MatchmakingLobbyDialog", "Start"},
                    {"StartBattleWithBots_MatchmakingLobbyDialog", "Start with bots"},
                    {"KickPlayer_MatchmakingLobbyDialog", "Kick"},
                    {"KickedMsg_MatchmakingLobbyDialog", "You were kicked"},
                    {"Confirmation_OK", "OK"}};
  return s;
}

// Without a battle id the field stays unset, which is the state of a room that has no battle yet.
// Tests about a joined or cancelled battle pass one.
BattleWaitingNotificationTO Members(std::vector<trelk::game::model::BattleParticipantTO> members,
                                    const char* battleId = nullptr) {
  BattleWaitingNotificationTO state;
  state.participants = std::move(members);
  if (battleId) state.battleId = battleId;
  return state;
}

NotificationTO Notification(NotificationType type) {
  NotificationTO n;
  n.notificationType = type;
  return n;
}

class RoomDialogTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so the scene exists before the screens
  // take a reference to it. The context receives pointers to the fixture's own members, which
  // therefore have to last as long as any open dialog.
  RoomDialogTest() : scene(RoomSetup()), screens(scene) {
    trelk::templates::RegisterPopupTemplates(scene.templates);
    trelk::templates::match::RegisterRoomTemplates(scene.templates);
    scene.player.playerId = kMe;
    scene.context->BindGameRpcService(&rpc);
    scene.context->BindLobbyScreens(&screens, &sessions);
  }
  // The body runs before any member is destroyed, so dialogs still open here close while the
  // backend, sessions and screens they may call are alive.
  ~RoomDialogTest() override {
    scene.root->CloseAll();
    scene.Step(1);
  }

  // Opened as the room service opens it; `leader` names the room's leader.
  MatchmakingRoomDialog& Open(PrivateRoomType type, const std::string& map, const std::string& leader = kMe) {
    // The order is that of a real opening: the room is created and bound, then given its type and
    // map, then its id and leader. The frame after that lets the dialog draw before a test looks
    // at it.
    rooms::IMatchmakingRoomDialog& room = screens.OpenRoomDialog();
    room.Init(type, std::nullopt, "node-" + map, map + "-1");
    room.InitRoom("R-42", leader);
    scene.Step(1);
    return *Dialog();
  }
  // Looked up anew on each call, so it turns null once the room has closed. A pointer kept from
  // Open does not.
  MatchmakingRoomDialog* Dialog() const {
    return dynamic_cast<MatchmakingRoomDialog*>(scene.root->FindDialog(rooms::kRoomDialogId));
  }
  // Needs an open room: neither the dialog nor its flow is checked here.
  RoomFlow& Flow() { return *Dialog()->Flow(); }
  // Skips the backend and the notifications and gives the list to the flow directly. The frame
  // afterwards lets the change show on the cards.
  void Feed(const BattleWaitingNotificationTO& state) {
    Flow().UpdateWaitingList(state);
    scene.Step(1);
  }
  // Leaves out cards that are null or hidden and keeps the order. An index into the result thus
  // counts visible cards, and an empty seat counts as long as its card is shown.
  static std::vector<MatchmakingRoomPlayer*> Shown(const std::vector<MatchmakingRoomPlayer*>& cards) {
    std::vector<MatchmakingRoomPlayer*> out;
    for (MatchmakingRoomPlayer* c : cards) {
      if (c != nullptr && c->Object().ActiveInHierarchy()) out.push_back(c);
    }
    return out;
  }
  std::vector<MatchmakingRoomPlayer*> Allies() { return Shown(Dialog()->localTeamPlayerViews); }
  std::vector<MatchmakingRoomPlayer*> Opponents() { return Shown(Dialog()->enemyTeamPlayerViews); }
  bool Visible(const platform::ui::Button* b) { return b != nullptr && b->Object().ActiveInHierarchy(); }
  std::string LabelOf(const platform::ui::Button* b) {
    const auto* label = b->Object().FindChild("Label")->GetComponent<platform::ui::Label>();
    return label->Text();
  }
  // A tap on the card's picture side, away from its kick offer.
  void TapCard(MatchmakingRoomPlayer& card) {
    platform::ui::Vector2 at = scene.ui.driver.CenterOf(card.Object());
    // The shift has to stay below half the card's width, or the tap would land beside the card and
    // the checks that no kick is offered would pass for the wrong reason.
    at.x -= 130;
    scene.ui.driver.Tap(at);
    scene.Step(1);
  }
  template <class C>
  std::vector<std::shared_ptr<C>> Sent() const {
    return rpc.Of<C>();
  }

  // The scene is declared first and so destroyed last, after the screens that refer to it and the
  // recorders its context points to.
  dialogs_testing::DialogScene scene;
  RecordingGameRpcService rpc;
  rooms::RecordingBattleSessions sessions;
  RoomScreens screens;
};

// The number of opposing cards is compared just for a case whose opposing column is expected, so
// the zeros in the other rows are not read.
struct ColumnCase {
  const char* name;
  PrivateRoomType type;
  const char* map;
  bool opposing;
  size_t allyCards;
  size_t opposingCards;
  const char* kind;
};

TEST_F(RoomDialogTest, TheOpposingColumnShowsOnlyInAFriendlyRoomOnATeamMap) {
  const std::vector<ColumnCase> cases = {
      {"ranked", PrivateRoomType::Ranked, "duel", false, 3, 0, "Ranked"},
      {"friendly co-op", PrivateRoomType::Friendly, "coop", false, 4, 0, "Friendly"},
      {"friendly teams", PrivateRoomType::Friendly, "duel", true, 3, 3, "Friendly"},
  };
  for (const ColumnCase& c : cases) {
    MatchmakingRoomDialog& dialog = Open(c.type, c.map);
    // A ranked room may list a member of another team: it is never shown.
    Feed(Members({Participant(kMe, 1), Participant("p2", 2)}));
    EXPECT_EQ(dialog.enemyArea.Get()->ActiveInHierarchy(), c.opposing) << c.name;
    // Seats are counted, not players: in the ranked room on "duel" one ally is listed, yet three
    // cards show, one for each place in the team.
    EXPECT_EQ(Allies().size(), c.allyCards) << c.name;
    if (c.opposing) {
      EXPECT_EQ(Opponents().size(), c.opposingCards) << c.name;
      EXPECT_EQ(Opponents()[0]->playerId, "p2") << c.name;
    }
    EXPECT_EQ(dialog.rankedLabel.Get()->Text(), c.kind) << c.name;
    EXPECT_EQ(dialog.rankedGraphic.Get()->ActiveSelf(), c.type == PrivateRoomType::Ranked) << c.name;
    EXPECT_EQ(dialog.roomCodeText.Get()->Text(), "R-42") << c.name;
    EXPECT_EQ(dialog.roomCodeLabel.Get()->Text(), "Room code") << c.name;
    // The room is closed and a frame run, so the next case opens a new dialog and starts without
    // the members of the last one.
    scene.root->CloseAll();
    scene.Step(1);
  }
}

TEST_F(RoomDialogTest, AFriendlyRoomOfTwoTeamsSeatsTheLeaderFirstAndOffersKicksOfMembersOnly) {
  Open(PrivateRoomType::Friendly, "duel");
  ASSERT_EQ(Allies().size(), 3u);
  ASSERT_EQ(Opponents().size(), 3u);
  // Before anyone is listed the first ally card is the leader's place.
  EXPECT_TRUE(Allies()[0]->localPlayerObject.Get()->ActiveSelf());
  EXPECT_EQ(Allies()[0]->emptyText.Get()->Text(), "Waiting...");

  // The list comes as p3, p2, me. Team 2 takes p3; team 1 would be p2, me in list order, but the
  // leader moves to the front, which gives me, p2 and one empty seat.
  Feed(Members({Participant("p3", 2), Participant("p2", 1), Participant(kMe, 1)}));
  const auto allies = Allies();
  EXPECT_EQ(allies[0]->playerId, kMe);
  EXPECT_EQ(allies[1]->playerId, "p2");
  EXPECT_TRUE(allies[2]->isEmpty());
  EXPECT_TRUE(allies[2]->emptyText.Get()->Object().ActiveInHierarchy());
  EXPECT_EQ(Opponents()[0]->playerId, "p3");
  EXPECT_TRUE(allies[0]->localPlayerObject.Get()->ActiveSelf());
  EXPECT_FALSE(allies[1]->localPlayerObject.Get()->ActiveSelf());
  // The leader's own card has its kick button disabled even though this player may kick others.
  EXPECT_FALSE(allies[0]->kickPlayerButton.Get()->IsInteractable());
  EXPECT_TRUE(allies[1]->kickPlayerButton.Get()->IsInteractable());
  // Everyone listed shows ready, in the room's green.
  EXPECT_EQ(allies[1]->readyStateText.Get()->Text(), "Ready");
  const platform::ui::Color green = ColorX::FromHexWithAlpha("#26FF00FF");
  // Two channels are compared as floats with a small tolerance; blue and alpha are not looked at.
  EXPECT_FLOAT_EQ(allies[1]->readyStateText.Get()->GetColor().g, green.g);
  EXPECT_FLOAT_EQ(allies[1]->readyStateText.Get()->GetColor().r, green.r);
  EXPECT_EQ(allies[2]->readyStateText.Get()->Text(), "");

  // The leader's own card offers nothing; a member's opens and closes.
  TapCard(*allies[0]);
  EXPECT_FALSE(allies[0]->KickButtonsShown());
  TapCard(*allies[1]);
  EXPECT_TRUE(allies[1]->KickButtonsShown());
  TapCard(*allies[1]);
  EXPECT_FALSE(allies[1]->KickButtonsShown());
  TapCard(*allies[2]);
  EXPECT_FALSE(allies[2]->KickButtonsShown());

  // Kicking empties the card at once and asks the backend.
  TapCard(*Opponents()[0]);
  // The offer has to be open before the button inside it is clicked, so the test stops here if the
  // tap missed.
  ASSERT_TRUE(Opponents()[0]->KickButtonsShown());
  EXPECT_EQ(LabelOf(Opponents()[0]->kickPlayerButton.Get()), "Kick");
  scene.ui.driver.Click(Opponents()[0]->kickPlayerButton.Get()->Object());
  scene.Step(1);
  // No new list has been fed since the click, so it is the dialog itself that cleared the seat,
  // without waiting for the backend.
  EXPECT_TRUE(Opponents()[0]->isEmpty());
  EXPECT_FALSE(Opponents()[0]->KickButtonsShown());
  EXPECT_TRUE(Opponents()[0]->emptyText.Get()->Object().ActiveInHierarchy());
  const auto kicks = Sent<KickMemberFromPrivateRoomCommand>();
  ASSERT_EQ(kicks.size(), 1u);
  EXPECT_EQ(kicks[0]->request.roomId, "R-42");
  EXPECT_EQ(kicks[0]->request.playerIdToBeKicked, "p3");
}

TEST_F(RoomDialogTest, AMemberSeesNoKickAndTheLeaderMarkerStaysWithTheLeader) {
  Open(PrivateRoomType::Friendly, "duel", "lead");
  // The leader plays on the other team here.
  Feed(Members({Participant(kMe, 1), Participant("lead", 2)}));
  EXPECT_EQ(Allies()[0]->playerId, kMe);
  EXPECT_FALSE(Allies()[0]->localPlayerObject.Get()->ActiveSelf());
  EXPECT_EQ(Opponents()[0]->playerId, "lead");
  EXPECT_TRUE(Opponents()[0]->localPlayerObject.Get()->ActiveSelf());
  // On team 1 the list leaves me and then p2, so the second ally card is p2's, a member a leader
  // would be able to kick.
  Feed(Members({Participant("lead", 2), Participant(kMe, 1), Participant("p2", 1)}));
  TapCard(*Allies()[1]);
  EXPECT_FALSE(Allies()[1]->KickButtonsShown());
  // Goes past the card straight to the flow, which shows that the flow itself refuses a player who
  // is not the leader, not merely that the offer is hidden.
  Flow().OnKickPlayerClicked("p2");
  EXPECT_TRUE(Sent<KickMemberFromPrivateRoomCommand>().empty());
}

// The member count includes the local player.
struct StartLabelCase {
  const char* name;
  const char* map;
  int members;
  const char* label;
};

TEST_F(RoomDialogTest, ACoopRoomShortOfPlayersStartsWithBots) {
  const std::vector<StartLabelCase> cases = {
      {"co-op, 2 of 4", "coop", 2, "Start with bots"},
      {"co-op, 4 of 4", "coop", 4, "Start"},
      {"teams, 2 of 6", "duel", 2, "Start"},
  };
  for (const StartLabelCase& c : cases) {
    MatchmakingRoomDialog& dialog = Open(PrivateRoomType::Friendly, c.map);
    std::vector<trelk::game::model::BattleParticipantTO> members = {Participant(kMe, 1)};
    // Starts at 1 because the local player is already in the list: 4 members means me plus p1, p2
    // and p3. They all join team 1, which has three seats on "duel", and the case on that map
    // stays at two.
    for (int i = 1; i < c.members; ++i) members.push_back(Participant("p" + std::to_string(i), 1));
    Feed(Members(members));
    EXPECT_EQ(LabelOf(dialog.startBattleButton.Get()), c.label) << c.name;
    scene.root->CloseAll();
    scene.Step(1);
  }
}

TEST_F(RoomDialogTest, TheLeaderMayQuitAloneAndOnlyMembersOnceOthersJoin) {
  MatchmakingRoomDialog& dialog = Open(PrivateRoomType::Friendly, "coop");
  Feed(Members({Participant(kMe, 1)}));
  EXPECT_TRUE(Visible(dialog.quitButton.Get()));
  EXPECT_TRUE(Visible(dialog.startBattleButton.Get()));
  EXPECT_TRUE(dialog.startBattleButton.Get()->IsInteractable());
  Feed(Members({Participant(kMe, 1), Participant("p2", 1)}));
  EXPECT_FALSE(Visible(dialog.quitButton.Get()));
  // Feeding the shorter list again shows that the quit button follows the latest list in both
  // directions and is not hidden for good.
  Feed(Members({Participant(kMe, 1)}));
  EXPECT_TRUE(Visible(dialog.quitButton.Get()));
  scene.root->CloseAll();
  scene.Step(1);

  // A member: quit always, never start.
  MatchmakingRoomDialog& member = Open(PrivateRoomType::Friendly, "coop", "lead");
  Feed(Members({Participant("lead", 1), Participant(kMe, 1)}));
  EXPECT_TRUE(Visible(member.quitButton.Get()));
  EXPECT_FALSE(Visible(member.startBattleButton.Get()));
  EXPECT_EQ(Allies()[0]->playerId, "lead");

  // Quitting tells the backend with the leader's id and closes the room.
  int closed = 0;
  // A counter instead of a flag, so a close reported twice would fail the check for exactly one.
  member.onClosed = [&closed] { ++closed; };
  scene.ui.driver.Click(member.quitButton.Get()->Object());
  scene.Step(1);
  const auto leaves = Sent<LeavePrivateRoomCommand>();
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0]->request.leadPlayerId, "lead");
  EXPECT_EQ(leaves[0]->request.roomId, "R-42");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(closed, 1);
  // Opening a room forbids page changes, so this shows that closing it allows them again.
  EXPECT_TRUE(screens.pagesAllowed);
}

TEST_F(RoomDialogTest, QuittingTheAppLeavesTheRoom) {
  Open(PrivateRoomType::Friendly, "coop", "lead");
  // No button is clicked and the dialog is not closed first; the leave command has to come from
  // the quit event itself. It is counted before the fixture's destructor closes the room.
  scene.M().engine.DispatchQuit();
  scene.Step(1);
  ASSERT_EQ(Sent<LeavePrivateRoomCommand>().size(), 1u);
  EXPECT_EQ(Sent<LeavePrivateRoomCommand>()[0]->request.leadPlayerId, "lead");
}

TEST_F(RoomDialogTest, StartingLocksTheRoom) {
  MatchmakingRoomDialog& dialog = Open(PrivateRoomType::Friendly, "coop");
  // Checked before any list is fed: opening the room is enough to forbid page changes.
  EXPECT_FALSE(screens.pagesAllowed);
  Feed(Members({Participant(kMe, 1), Participant("p2", 1)}));
  scene.ui.driver.Click(dialog.startBattleButton.Get()->Object());
  scene.Step(1);
  const auto updates = Sent<UpdatePrivateRoomCommand>();
  // The room also polls with this type of command, as the last test shows after setting the
  // server's time. No time is set here, and the single command expected is the one that carries
  // the start.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_TRUE(updates[0]->request.startBattle);
  EXPECT_FALSE(dialog.startBattleButton.Get()->IsInteractable());
  EXPECT_FALSE(dialog.quitButton.Get()->IsInteractable());
  TapCard(*Allies()[1]);
  EXPECT_FALSE(Allies()[1]->KickButtonsShown());
  // The second click lands on a button that is already disabled, and the count of one shows that
  // the start is not sent twice.
  scene.ui.driver.Click(dialog.startBattleButton.Get()->Object());
  EXPECT_EQ(Sent<UpdatePrivateRoomCommand>().size(), 1u);
}

TEST_F(RoomDialogTest, AKickedPlayerSeesThePopupAndGoesHome) {
  Open(PrivateRoomType::Friendly, "coop", "lead");
  Feed(Members({Participant("lead", 1), Participant(kMe, 1)}));
  NotificationTO kicked = Notification(NotificationType::BattleLobby);
  // The list no longer holds the local player, and the kicked id names them. The same notification
  // carries both.
  kicked.battleWaitingNotificationTO = Members({Participant("lead", 1)});
  kicked.battleWaitingNotificationTO->kickedPlayerId = kMe;
  // Sent through the repository instead of Feed, so the room's own listener has to pick it up.
  scene.context->notificationRepository->OnCallNotificationListner(kicked);
  scene.Step(2);
  const std::vector<std::string> drawn = scene.ui.driver.DrawnLabels();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "You were kicked"), drawn.end());
  // The popup's text is already drawn while the room is still there underneath. The room waits for
  // the popup to be confirmed, but quitting it is blocked meanwhile.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Dialog()->quitButton.Get()->IsInteractable());
  // Once the popup has opened.
  scene.Step(60);
  ASSERT_NE(Dialog(), nullptr);
  // The popup is searched for under the canvas, and exactly one is expected, so a kick that was
  // handled twice would show as a second popup.
  const auto popups = scene.ui.canvas.Object().GetComponentsInChildren<ConfirmationPopup>();
  ASSERT_EQ(popups.size(), 1u);
  scene.ui.driver.Click(popups[0]->okButton.Get()->Object());
  scene.Step(30);
  EXPECT_EQ(Dialog(), nullptr);
  // The whole list is compared: the session was ended once, with true.
  EXPECT_EQ(sessions.ended, std::vector<bool>{true});
  EXPECT_TRUE(screens.pagesAllowed);
  // A kicked player is already out of the room's list, and going home sends no leave command for
  // it.
  EXPECT_TRUE(Sent<LeavePrivateRoomCommand>().empty());
  EXPECT_EQ(screens.waiting, nullptr);
}

TEST_F(RoomDialogTest, AJoinedLobbyHandsTheRoomOverToTheLobbyDialog) {
  Open(PrivateRoomType::Friendly, "duel");
  Feed(Members({Participant(kMe, 1), Participant("p2", 2)}));
  NotificationTO joined = Notification(NotificationType::BattleLobby);
  // The battle id is set together with the joined flag and the host, and it should arrive
  // unchanged in the lobby dialog's first value.
  joined.battleWaitingNotificationTO = Members({Participant(kMe, 1), Participant("p2", 2)}, "b-5");
  joined.battleWaitingNotificationTO->joinedBattleLobby = true;
  joined.battleWaitingNotificationTO->battleHost = "battle.host";
  joined.battleWaitingNotificationTO->battlePort = 7200;
  scene.context->notificationRepository->OnCallNotificationListner(joined);
  scene.Step(1);
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_NE(screens.waiting, nullptr);
  // The order counts: the lobby dialog is set up, then given its first state, and then allowed to
  // update. The comparison is exact, so an extra or repeated call fails too.
  EXPECT_EQ(screens.waiting->calls, (std::vector<std::string>{"Init", "UpdateWaiting waiting", "EnableUpdate"}));
  ASSERT_EQ(screens.waiting->inits.size(), 1u);
  const rooms::WaitingDialogInit& init = screens.waiting->inits[0];
  // The lobby dialog is told where it came from: the friendly type, level and node are those given
  // to the room in Open, not values from the notification.
  EXPECT_TRUE(init.fromPrivateRoom);
  EXPECT_TRUE(init.friendlyBattle);
  EXPECT_EQ(init.mapLevelId, "duel-1");
  EXPECT_EQ(init.worldMapNodeId, "node-duel");
  ASSERT_EQ(screens.waiting->values.size(), 1u);
  EXPECT_FALSE(screens.waiting->values[0].ready);
  EXPECT_EQ(screens.waiting->values[0].battleId, "b-5");
  EXPECT_EQ(screens.waiting->values[0].battleHost, "battle.host");
  // The room's handlers went with it.
  EXPECT_TRUE(scene.context->notificationRepository->receiveListeners.empty());
}

TEST_F(RoomDialogTest, ACancelledBattleOfTheRoomsLobbyLeavesTheRoom) {
  Open(PrivateRoomType::Friendly, "coop");
  // The room learns its battle's id from the list; Open passes none. The cancellations below are
  // matched against this "b-7".
  Feed(Members({Participant(kMe, 1)}, "b-7"));
  NotificationTO other = Notification(NotificationType::BattleCancelled);
  other.battleCancelledNotificationTO.emplace().battleId = "b-other";
  scene.context->notificationRepository->OnCallNotificationListner(other);
  scene.Step(1);
  // A cancelled battle with another id must leave the room open and send nothing. Without this
  // half, a room that closed on any cancellation would pass.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Sent<LeavePrivateRoomCommand>().empty());

  NotificationTO mine = Notification(NotificationType::BattleCancelled);
  mine.battleCancelledNotificationTO.emplace().battleId = "b-7";
  scene.context->notificationRepository->OnCallNotificationListner(mine);
  scene.Step(1);
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_EQ(Sent<LeavePrivateRoomCommand>().size(), 1u);
  EXPECT_EQ(Sent<LeavePrivateRoomCommand>()[0]->request.roomId, "R-42");
}

TEST_F(RoomDialogTest, AReplyAfterTheRoomClosedDrawsNothing) {
  Open(PrivateRoomType::Friendly, "coop");
  // The server's time is set and two frames are run so that the room sends a poll, which the test
  // then holds on to.
  scene.context->serverTime.SetCurrentTime(1'000'000, 10);
  scene.Step(2);
  auto polls = Sent<UpdatePrivateRoomCommand>();
  ASSERT_FALSE(polls.empty());
  // The poll was fetched before the close, and its shared pointer keeps the command alive after
  // the dialog has gone, so a late reply can still be delivered.
  scene.root->CloseAll();
  scene.Step(1);
  tproto::RespUpdatePrivateRoom reply;
  // The reply lists two members, so there would be something to draw if the closed room still
  // acted on it. Neither the room nor the lobby dialog may appear.
  reply.notification = Members({Participant(kMe, 1), Participant("p2", 1)});
  polls.back()->OnResponded(reply);
  scene.Step(1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(screens.waiting, nullptr);
}

}  // namespace
