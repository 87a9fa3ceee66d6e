/*
 * Plays a private room from creation or joining to the battle, against a scripted backend and
 * recorded screens. A room polls the backend with update requests, and the reply or a notification
 * attached to it can hand the room over to a waiting lobby, which then creates the battle session.
 * Other replies end the room through a kick or a reject code. Scripts must be queued before the
 * request they answer goes out, so most tests start from CreateRoom, which by default returns once
 * the first poll has been read. Time is advanced by hand with Run, and the spans are chosen around
 * the 5 s poll and the 1 s offline delay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/rooms/testing/lobby_rig.h"
#include "player/audits.h"

namespace {

using net::backend_testing::RecordedRequest;
using net::backend_testing::ScriptedReply;
using rooms::BattleWaitingNotificationTO;
using rooms::LobbyFlow;
using rooms::MainDialogPage;
using rooms::RoomCreationService;
using rooms::RoomFlow;
using rooms::testing::LobbyRig;
using rooms::testing::Participant;
using tproto::JoinPrivateRoomRejectCode;
using tproto::PrivateRoomType;

// Decodes the recorded requests of one type, in the order the backend lists them. A request
// without a body still adds a default message, so the size of the result equals the number of
// requests.
template <class M>
std::vector<M> Sent(LobbyRig& rig, GameRequestType type) {
  std::vector<M> out;
  for (const RecordedRequest& r : rig.f.backend.RequestsOfType(static_cast<int32_t>(type))) {
    M m;
    if (r.request.requestBody) protobuf::MessageReader::MergeFrom(m, *r.request.requestBody);
    out.push_back(m);
  }
  return out;
}

// Sets nothing but the participants; the tests add the joined, ready or kicked fields they need to
// the notification, which is present from here on.
tproto::RespUpdatePrivateRoom RoomState(std::vector<trelk::game::model::BattleParticipantTO> members) {
  tproto::RespUpdatePrivateRoom reply;
  auto& state = reply.notification.emplace();
  state.participants = std::move(members);
  return reply;
}

// The local player creates a ranked room on the arena and the backend names
// it; the room polls at once. By default the poll lists p2 and me, and the
// room is returned once that reply is read, so whatever is scripted next
// answers the next poll, not this one (which may or may not have reached the
// backend yet). With `firstPoll` the room is returned as soon as it is named,
// its first poll sent with that reply and not read yet.
RoomFlow* CreateRoom(LobbyRig& rig, std::optional<tproto::RespUpdatePrivateRoom> firstPoll = std::nullopt) {
  tproto::RespCreatePrivateRoom created;
  created.roomId = "room-7";
  rig.f.backend.Script(GameRequestType::CreatePrivateRoom, {ScriptedReply::AnswerWith(created)});
  // Queued before the room is created, because the first poll follows the naming at once. p2 is
  // listed ahead of me so that a test can see the leader being moved to the front.
  rig.f.backend.Script(GameRequestType::UpdatePrivateRoom,
                       {ScriptedReply::AnswerWith(
                           firstPoll.value_or(RoomState({Participant("p2", 1), Participant("me", 1)})))});
  RoomCreationService(rig.services).CreatePrivateRoom("node-arena", std::nullopt, "arena-1", PrivateRoomType::Ranked);
  RoomFlow* room = rig.Room();
  // A null result stands for any setup step that did not finish, so callers assert on it before
  // using the room.
  if (room == nullptr || !rig.f.PumpUntil([&] { return room->IsInRoom(); })) return nullptr;
  if (firstPoll) return room;
  // The member list stays empty until a poll reply is read, which makes it the sign that the first
  // scripted reply has been used up.
  if (!rig.f.PumpUntil([&] { return !room->members.empty(); })) return nullptr;
  return room;
}

TEST(RoomRoadTest, CreatePollStartAndTheLobbyTakesOver) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  RoomFlow* room = CreateRoom(rig);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(rig.Connection().selectedMapLevelTemplateId, "arena-1");
  EXPECT_EQ(rig.Connection().selectedWorldMapNodeId, "node-arena");
  EXPECT_EQ(rig.screens.pages, std::vector<MainDialogPage>{MainDialogPage::Main});
  const auto create = Sent<tproto::ReqCreatePrivateRoom>(rig, GameRequestType::CreatePrivateRoom);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].worldMapNodeId, "node-arena");
  EXPECT_EQ(create[0].roomType, PrivateRoomType::Ranked);
  EXPECT_EQ(create[0].mapLevelId, "arena-1");
  EXPECT_EQ(room->roomId, "room-7");
  EXPECT_EQ(room->leaderPlayerId, "me");
  EXPECT_FALSE(room->isFriendlyBattle);

  // Polled every 5 s; the members are listed leader first.
  rig.Run(10.5);
  const auto polls = Sent<tproto::ReqUpdatePrivateRoom>(rig, GameRequestType::UpdatePrivateRoom);
  // The first poll went out when the room was named, so 10.5 s adds those at about 5 s and 10 s,
  // which makes three.
  ASSERT_EQ(polls.size(), 3u);
  for (const auto& p : polls) {
    EXPECT_EQ(p.roomId, "room-7");
    EXPECT_FALSE(p.startBattle);
  }
  EXPECT_EQ(room->members, (std::vector<std::string>{"me", "p2"}));

  // The leader starts: the reply moves the room into a waiting battle lobby.
  tproto::RespUpdatePrivateRoom joined = RoomState({Participant("me", 1), Participant("p2", 1)});
  // These values describe the battle as the room knows it. The lobby's own notification later
  // brings another host, port and seed, so the final checks can tell which source was used.
  joined.notification->joinedBattleLobby = true;
  joined.notification->battleId = "b-9";
  joined.notification->battleHost = "room.battle";
  joined.notification->battlePort = 7300;
  joined.notification->battleSeed = 0;
  rig.f.backend.Script(GameRequestType::UpdatePrivateRoom, {ScriptedReply::AnswerWith(joined)});
  // A marker put in place before the start, so that a seed of 0 in the reply can be seen to leave
  // it alone.
  rig.Connection().battleSeed = 12;
  room->StartBattle();
  ASSERT_TRUE(rig.f.PumpUntil([&] { return rig.Lobby() != nullptr; }));
  // Starting has no request type of its own: it is an ordinary room update with a flag set, and
  // the earlier polls had that flag off.
  EXPECT_TRUE(Sent<tproto::ReqUpdatePrivateRoom>(rig, GameRequestType::UpdatePrivateRoom).back().startBattle);
  EXPECT_EQ(rig.screens.GetRoomDialog(), nullptr);
  EXPECT_EQ(rig.Connection().lastBattleId, "b-9");
  EXPECT_EQ(rig.Connection().battleHost, "room.battle");
  EXPECT_EQ(rig.Connection().battleSeed, 12);  // a room's seed of 0 is not taken

  // The lobby: a room's friendly flag, marked as coming from a room, waiting
  // and refreshing; its ready state creates the battle.
  LobbyFlow* lobby = rig.Lobby();
  EXPECT_TRUE(lobby->init.fromPrivateRoom);
  EXPECT_FALSE(lobby->init.friendlyBattle);
  EXPECT_EQ(lobby->init.battleSlotId, std::nullopt);
  EXPECT_EQ(lobby->init.mapLevelId, "arena-1");
  EXPECT_TRUE(lobby->enabledUpdate);
  // Gives the lobby time to send its first update, which has to carry the battle id taken over
  // from the room.
  rig.Run(0.2);
  EXPECT_EQ(lobby->battleId, "b-9");
  ASSERT_FALSE(Sent<tproto::ReqUpdateLobby>(rig, GameRequestType::UpdateLobby).empty());
  EXPECT_EQ(Sent<tproto::ReqUpdateLobby>(rig, GameRequestType::UpdateLobby).back().battleId, "b-9");
  trelk::game::model::NotificationTO ready;
  ready.notificationType = trelk::game::model::NotificationType::BattleLobby;
  ready.notificationId = "n-room-ready";
  auto& readyState = ready.battleWaitingNotificationTO.emplace();
  readyState.ready = true;
  readyState.battleId = "b-9";
  readyState.battleSeed = 808;
  readyState.battleHost = "room.battle2";
  readyState.battlePort = 7301;
  readyState.participants = {Participant("me", 1), Participant("p2", 1)};
  // The ready state travels with the reply to a lobby update, so it arrives through the refresh
  // checked above.
  rig.NotifyOn(GameRequestType::UpdateLobby, ready);
  ASSERT_TRUE(rig.f.PumpUntil([&] { return !rig.sessions.created.empty(); }));
  EXPECT_EQ(rig.sessions.created[0].battleId, "b-9");
  EXPECT_EQ(rig.sessions.created[0].seed, 808u);
  ASSERT_TRUE(rig.build.battleNetConfig);
  // Host and port come from the ready state, replacing room.battle and 7300, which the room had
  // stored.
  EXPECT_EQ(rig.build.battleNetConfig->host, "room.battle2");
  EXPECT_EQ(rig.build.battleNetConfig->port, 7301);
}

TEST(RoomRoadTest, OfflineTheJoinedLobbyIsReadyOneSecondLater) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  RoomFlow* room = CreateRoom(rig);
  ASSERT_NE(room, nullptr);
  // The room is set up before the profile goes offline, so the offline path begins with the join.
  rig.Profile().isOnline = false;
  tproto::RespUpdatePrivateRoom joined = RoomState({Participant("me", 1)});
  joined.notification->joinedBattleLobby = true;
  rig.f.backend.Script(GameRequestType::UpdatePrivateRoom, {ScriptedReply::AnswerWith(joined)});
  room->StartBattle();
  ASSERT_TRUE(rig.f.PumpUntil([&] { return rig.Lobby() != nullptr; }));
  EXPECT_TRUE(rig.sessions.created.empty());
  // The two runs straddle the delay: nothing may exist after 0.9 s, and the battle must exist
  // after 1.1 s.
  rig.Run(0.9);
  EXPECT_TRUE(rig.sessions.created.empty());
  rig.Run(0.2);
  ASSERT_EQ(rig.sessions.created.size(), 1u);
  // The joined reply carried no battle id, and no ready notification was scripted; the offline
  // path supplies this id itself and takes the participants from the joined state.
  EXPECT_EQ(rig.sessions.created[0].battleId, "mockbattle");
  ASSERT_EQ(rig.sessions.created[0].participants.size(), 1u);
  EXPECT_EQ(rig.sessions.created[0].participants[0].playerId, "me");
  // Two more seconds show that the delay fires once and does not repeat.
  rig.Run(2);
  EXPECT_EQ(rig.sessions.created.size(), 1u);
}

TEST(RoomRoadTest, KickLeaveAndAKickedPlayer) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  RoomFlow* room = CreateRoom(rig);
  ASSERT_NE(room, nullptr);
  rig.Run(0.2);
  ASSERT_EQ(room->members, (std::vector<std::string>{"me", "p2"}));
  // Only another member can be kicked, once.
  room->OnKickPlayerClicked("me");
  room->OnKickPlayerClicked("p2");
  room->OnKickPlayerClicked("p2");
  ASSERT_TRUE(rig.f.PumpUntil(
      [&] { return !rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::KickPlayerFromPrivateRoom)).empty(); }));
  // Runs on a little after the first kick request, so that a wrongly sent second one would be
  // recorded before the count.
  rig.Run(0.1);
  const auto kicks = Sent<tproto::ReqKickPlayerFromPrivateRoom>(rig, GameRequestType::KickPlayerFromPrivateRoom);
  ASSERT_EQ(kicks.size(), 1u);
  EXPECT_EQ(kicks[0].roomId, "room-7");
  EXPECT_EQ(kicks[0].playerIdToBeKicked, "p2");
  // The next poll is not due for several seconds, so p2 leaves the list because of the kick and
  // not because of a new member list.
  EXPECT_EQ(room->members, std::vector<std::string>{"me"});

  // A member who is not the leader leaves with the leader's id.
  room->leaderPlayerId = "lead-1";
  room->Leave();
  ASSERT_TRUE(rig.f.PumpUntil(
      [&] { return !rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::LeavePrivateRoom)).empty(); }));
  const auto leave = Sent<tproto::ReqLeavePrivateRoom>(rig, GameRequestType::LeavePrivateRoom);
  EXPECT_EQ(leave[0].leadPlayerId, "lead-1");
  EXPECT_EQ(leave[0].roomId, "room-7");
  EXPECT_EQ(rig.screens.GetRoomDialog(), nullptr);
  // The order counts: pages are switched back on before the dialog closes. Taking the last two
  // entries relies on at least two screen calls having been recorded.
  const std::vector<std::string> last(rig.screens.calls.end() - 2, rig.screens.calls.end());
  EXPECT_EQ(last, (std::vector<std::string>{"pages on", "close MatchmakingRoomDialog"}));
}

TEST(RoomRoadTest, AKickedMemberSeesThePopupAndKeepsNoBattle) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  RoomFlow* room = CreateRoom(rig);
  ASSERT_NE(room, nullptr);
  // A marker: if the kicked state were also handled as a ready one, it would be overwritten with
  // "b-kick".
  rig.Connection().lastBattleId = "earlier";
  // Kicked and ready in one state: only the kick counts.
  tproto::RespUpdatePrivateRoom kicked = RoomState({Participant("p2", 1)});
  // The kick is recognised by comparing this id with the local player's, and the member list no
  // longer holds me either.
  kicked.notification->kickedPlayerId = "me";
  kicked.notification->ready = true;
  kicked.notification->battleId = "b-kick";
  rig.f.backend.Script(GameRequestType::UpdatePrivateRoom, {ScriptedReply::AnswerWith(kicked)});
  ASSERT_TRUE(rig.f.PumpUntil([&] { return !rig.screens.OpenPopups().empty(); }));
  // Longer than one poll interval, so a room that went on polling or handled the kick again would
  // have had time to open a second popup.
  rig.Run(6);
  ASSERT_EQ(rig.screens.OpenPopups().size(), 1u);
  EXPECT_EQ(rig.screens.OpenPopups()[0]->message, "[KickedMsg_MatchmakingLobbyDialog]");
  EXPECT_EQ(rig.Connection().lastBattleId, "earlier");
  EXPECT_EQ(rig.Lobby(), nullptr);
  EXPECT_TRUE(rig.sessions.created.empty());
  // Confirming the popup is what closes the room and ends the session, and the session is ended
  // once.
  ASSERT_TRUE(rig.screens.PressOk());
  EXPECT_EQ(rig.screens.GetRoomDialog(), nullptr);
  EXPECT_EQ(rig.sessions.ended, std::vector<bool>{true});
}

// Separates the two ways a refused poll can end a room: closed straight away, or held open behind
// the kicked popup.
struct RejectCase {
  const char* name;
  JoinPrivateRoomRejectCode code;
  bool gone;  // else kicked
};

TEST(RoomRoadTest, ARejectedPollEndsTheRoomByItsCode) {
  const std::vector<RejectCase> cases = {
      {"not found", JoinPrivateRoomRejectCode::NotFound, true},
      {"kicked out", JoinPrivateRoomRejectCode::KickedOut, false},
      {"invalid", JoinPrivateRoomRejectCode::InvalidPrivateRoom, true},
  };
  // Each case gets its own rig, because popups, ended sessions and recorded requests pile up
  // within one.
  for (const RejectCase& c : cases) {
    LobbyRig rig;
    ASSERT_TRUE(rig.Connect()) << c.name;
    RoomFlow* room = CreateRoom(rig);
    ASSERT_NE(room, nullptr) << c.name;
    tproto::RespUpdatePrivateRoom refused;
    refused.rejectCode = c.code;
    rig.f.backend.Script(GameRequestType::UpdatePrivateRoom, {ScriptedReply::AnswerWith(refused)});
    // A room that is gone closes (its flow goes with it); a kicked one waits for the popup.
    ASSERT_TRUE(rig.f.PumpUntil([&] { return rig.Room() == nullptr || !rig.screens.OpenPopups().empty(); }))
        << c.name;
    EXPECT_EQ(rig.screens.OpenPopups().size(), c.gone ? 0u : 1u) << c.name;
    EXPECT_EQ(rig.Room() == nullptr, c.gone) << c.name;
    // The room pointer may be read just in the kicked case; when the room is gone its flow has
    // been destroyed and the pointer dangles.
    if (!c.gone) {
      EXPECT_EQ(room->ending, RoomFlow::Ending::Kicked) << c.name;
    }
    // This first run outlasts the 5 s interval, so a straggling poll would land in the baseline
    // count. The second run of 6 s must then add nothing.
    rig.Run(6);
    // Nothing more is polled once the room has ended.
    const size_t polls = rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::UpdatePrivateRoom)).size();
    rig.Run(6);
    EXPECT_EQ(rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::UpdatePrivateRoom)).size(), polls)
        << c.name;
    // In the kicked case OK is not pressed, so the session has not been ended yet.
    EXPECT_EQ(rig.sessions.ended.size(), c.gone ? 1u : 0u) << c.name;
  }
}

// The flag and the message are separate because an unknown node neither opens the room nor shows a
// popup.
struct JoinCase {
  const char* name;
  JoinPrivateRoomRejectCode code;
  const char* node;
  bool opened;
  const char* message;  // the popup's, or null
};

// A reject code leads to a popup and leaves the page alone; an accepted reply shows the main page
// even if its node is unknown, but then opens no room.
TEST(RoomRoadTest, JoiningARoomOpensItOnlyWhenAcceptedOnAKnownNode) {
  const std::vector<JoinCase> cases = {
      {"accepted", JoinPrivateRoomRejectCode::NotRejected, "node-coop", true, nullptr},
      {"full", JoinPrivateRoomRejectCode::Full, "node-coop", false, "[JoinPrivateRoomRejectCode_Full_enum]"},
      {"not unlocked", JoinPrivateRoomRejectCode::NotUnlocked, "node-coop", false,
       "[JoinPrivateRoomRejectCode_NotUnlocked_enum]"},
      {"unknown node", JoinPrivateRoomRejectCode::NotRejected, "node-gone", false, nullptr},
  };
  for (const JoinCase& c : cases) {
    LobbyRig rig;
    ASSERT_TRUE(rig.Connect()) << c.name;
    tproto::RespJoinPrivateRoom reply;
    reply.rejectCode = c.code;
    auto& room = reply.privateRoomTO.emplace();
    room.roomId = "room-3";
    room.leadPlayerId = "lead-1";
    room.worldMapNodeId = c.node;
    room.mapLevelId = "coop-1";
    room.battleSlotId = "slot-c";
    room.privateRoomType = PrivateRoomType::Friendly;
    rig.f.backend.Script(GameRequestType::JoinPrivateRoom, {ScriptedReply::AnswerWith(reply)});
    // Scripted for every case, though it matters to the accepted one, where the opened room starts
    // polling at once.
    rig.f.backend.Script(GameRequestType::UpdatePrivateRoom,
                         {ScriptedReply::AnswerWith(RoomState({Participant("lead-1", 1), Participant("me", 1)}))});
    RoomCreationService(rig.services).JoinPrivateRoom("room-3");
    // Waiting for the room itself would not end in three of the four cases, so the wait ends on a
    // popup or a page, one of which each case produces.
    ASSERT_TRUE(rig.f.PumpUntil([&] {
      return !rig.screens.OpenPopups().empty() || !rig.screens.pages.empty();
    })) << c.name;
    EXPECT_EQ(Sent<tproto::ReqJoinPrivateRoom>(rig, GameRequestType::JoinPrivateRoom)[0].roomId, "room-3");
    RoomFlow* flow = rig.Room();
    EXPECT_EQ(flow != nullptr, c.opened) << c.name;
    if (c.message) {
      ASSERT_EQ(rig.screens.OpenPopups().size(), 1u) << c.name;
      EXPECT_EQ(rig.screens.OpenPopups()[0]->title, "[JoinLobby_FailureTitle]") << c.name;
      EXPECT_EQ(rig.screens.OpenPopups()[0]->message, c.message) << c.name;
      EXPECT_TRUE(rig.screens.pages.empty()) << c.name;
    } else {
      EXPECT_EQ(rig.screens.pages, std::vector<MainDialogPage>{MainDialogPage::Main}) << c.name;
    }
    // An attempt that opens no room must leave the stored map choice unset. The loop moves on here
    // because flow is null from this point.
    if (!c.opened) {
      EXPECT_FALSE(rig.Connection().selectedMapLevelTemplateId.has_value()) << c.name;
      continue;
    }
    EXPECT_EQ(flow->roomId, "room-3");
    EXPECT_EQ(flow->leaderPlayerId, "lead-1");
    EXPECT_EQ(flow->battleSlotId, "slot-c");
    EXPECT_TRUE(flow->isFriendlyBattle);
    // The leader comes from the reply, and the local player is me, so joining must not make them
    // leader.
    EXPECT_FALSE(flow->LocalPlayerIsLeader());
    EXPECT_EQ(rig.Connection().selectedMapLevelTemplateId, "coop-1");
    EXPECT_EQ(rig.Connection().selectedWorldMapNodeId, "node-coop");
  }
}

TEST(RoomRoadTest, AnUnfilledDeckOrAnOpenRoomSendsNothing) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  // Two owned heroes and a deck of one.
  trelk::game::model::PlayerHeroTO mage;
  // A second owned hero is what makes the one-hero deck count as unfilled.
  mage.heroTemplateId = "mage";
  rig.Profile().player->heroes->unlockedHeroes.Add("mage", mage);
  RoomCreationService service(rig.services);
  service.CreatePrivateRoom("node-arena", std::nullopt, "arena-1", PrivateRoomType::Ranked);
  service.JoinPrivateRoom("room-1");
  // Creating and joining are each stopped by the deck check, so each leaves its own popup.
  ASSERT_EQ(rig.screens.OpenPopups().size(), 2u);
  EXPECT_EQ(rig.screens.OpenPopups()[0]->message, "[BattleDeck_Empty]");
  EXPECT_EQ(rig.screens.OpenPopups()[0]->title, "");
  // Confirming one of the popups leads to the deck page; until then no page had been shown.
  ASSERT_TRUE(rig.screens.PressOk());
  EXPECT_EQ(rig.screens.pages, std::vector<MainDialogPage>{MainDialogPage::Deck});
  EXPECT_EQ(rig.screens.GetRoomDialog(), nullptr);
  EXPECT_FALSE(rig.Connection().selectedMapLevelTemplateId.has_value());

  // With the deck filled and a room already open: the choice is stored and
  // the main page shown, nothing else.
  rig.Profile().player->profile->GetCurrentDeck()->heroes.push_back("mage");
  // Lets the room opened by hand below have an answer for its poll.
  rig.f.backend.Script(GameRequestType::UpdatePrivateRoom, {ScriptedReply::AnswerWith(RoomState({Participant("me", 1)}))});
  // The room is opened directly on the screens, without a create request, so the request counts
  // below can stay at zero.
  rig.screens.OpenRoomDialog().InitRoom("room-0", "me");
  service.CreatePrivateRoom("node-coop", "slot-2", "coop-1", PrivateRoomType::Friendly);
  service.JoinPrivateRoom("room-1");
  // Gives a create or join request that should not exist the time to reach the backend before the
  // counts are read.
  rig.Run(0.2);
  EXPECT_EQ(rig.Connection().selectedMapLevelTemplateId, "coop-1");
  EXPECT_EQ(rig.Connection().selectedWorldMapNodeId, "node-coop");
  // The one opened is the test's own; neither service call added another.
  EXPECT_EQ(rig.screens.roomDialogsOpened, 1);
  EXPECT_EQ(rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::CreatePrivateRoom)).size(), 0u);
  EXPECT_EQ(rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::JoinPrivateRoom)).size(), 0u);
  // One page from confirming the popup and one from each of the two service calls.
  EXPECT_EQ(rig.screens.pages.size(), 3u);
}

}  // namespace

namespace {

// The flag picks one of two exclusive states: true gives a ready battle, false a joined lobby that
// still waits. The battle fields are filled in either way, so tests can see which of them are
// taken.
trelk::game::model::NotificationTO RoomLobbyNotification(const std::string& id, bool ready) {
  trelk::game::model::NotificationTO n;
  n.notificationType = trelk::game::model::NotificationType::BattleLobby;
  n.notificationId = id;
  auto& state = n.battleWaitingNotificationTO.emplace();
  state.ready = ready;
  state.joinedBattleLobby = !ready;
  state.battleId = "b-11";
  state.battleSeed = 61;
  state.battleHost = "notified.battle";
  state.battlePort = 7400;
  state.participants = {Participant("me", 1), Participant("p2", 1)};
  return n;
}

TEST(RoomRoadTest, AReadyLobbyNotificationInTheRoomHandsOverAReadyLobby) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  RoomFlow* room = CreateRoom(rig);
  ASSERT_NE(room, nullptr);
  // The reply's own body is a plain room state with no joined or ready flag, so the handover can
  // come from nothing but the attached notification.
  rig.NotifyOn(GameRequestType::UpdatePrivateRoom, RoomLobbyNotification("n-room", true),
               protobuf::MessageWriter::ToBytes(RoomState({Participant("me", 1), Participant("p2", 1)})));
  ASSERT_TRUE(rig.f.PumpUntil([&] { return !rig.sessions.created.empty(); }));
  // Handed over ready: the lobby creates the battle from the stored state at once.
  EXPECT_EQ(rig.screens.GetRoomDialog(), nullptr);
  ASSERT_NE(rig.Lobby(), nullptr);
  EXPECT_TRUE(rig.Lobby()->init.fromPrivateRoom);
  // No lobby update was scripted here, so id, seed, host and port must all be those of the
  // notification received in the room.
  EXPECT_EQ(rig.sessions.created[0].battleId, "b-11");
  EXPECT_EQ(rig.sessions.created[0].seed, 61u);
  EXPECT_EQ(rig.build.battleNetConfig->host, "notified.battle");
  EXPECT_EQ(rig.build.battleNetConfig->port, 7400);
  // The notification is deleted at the backend.
  ASSERT_TRUE(rig.f.PumpUntil([&] {
    // The deletion is an audit change carried by some request, so every recorded request is
    // searched instead of one type.
    for (const RecordedRequest& r : rig.f.backend.Requests()) {
      for (const auto& a : r.request.auditChanges) {
        if (a.auditType == static_cast<int32_t>(GameAuditChangeType::DeleteNotification)) return true;
      }
    }
    return false;
  }));
}

// A joined state can arrive twice before the room is gone. The second must not open another lobby
// or start another one-second delay, which would create a second battle.
TEST(RoomRoadTest, OfflineTwoJoinedStatesOpenOneLobbyThatCreatesOneBattle) {
  tproto::RespUpdatePrivateRoom joined = RoomState({Participant("me", 1)});
  joined.notification->joinedBattleLobby = true;
  for (const bool pollAndStart : {true, false}) {
    const char* name = pollAndStart ? "the poll's reply and the start's" : "a notification and its reply";
    LobbyRig rig;
    ASSERT_TRUE(rig.Connect()) << name;
    rig.Profile().isOnline = false;
    if (pollAndStart) {
      // The start goes while the first poll's reply is still unread; both
      // replies carry the joined lobby.
      RoomFlow* room = CreateRoom(rig, joined);
      ASSERT_NE(room, nullptr) << name;
      // Confirms that the first poll's reply is still unread; had it been handled already, the
      // start below would not overlap with it.
      ASSERT_EQ(room->ending, RoomFlow::Ending::None) << name;
      room->StartBattle();
    } else {
      ASSERT_NE(CreateRoom(rig), nullptr) << name;
      // One reply delivers the joined state twice, once as the notification and once in its body.
      rig.NotifyOn(GameRequestType::UpdatePrivateRoom, RoomLobbyNotification("n-joined", false),
                   protobuf::MessageWriter::ToBytes(joined));
    }
    ASSERT_TRUE(rig.f.PumpUntil([&] { return rig.Lobby() != nullptr; })) << name;
    // Well past the offline delay of one second, so a second battle would have been created by
    // now.
    rig.Run(3);
    const auto updates = Sent<tproto::ReqUpdatePrivateRoom>(rig, GameRequestType::UpdatePrivateRoom);
    if (pollAndStart) {
      // The first poll and the start, and nothing after them: polling stops with the handover.
      ASSERT_EQ(updates.size(), 2u) << name;
      EXPECT_TRUE(updates.back().startBattle) << name;
    }
    EXPECT_EQ(rig.screens.waitingDialogsOpened, 1) << name;
    ASSERT_EQ(rig.sessions.created.size(), 1u) << name;
    // Offline the id is this one even when the notification named "b-11".
    EXPECT_EQ(rig.sessions.created[0].battleId, "mockbattle") << name;
  }
}

// Guards the teardown order: a lobby destroyed late may remove its own handlers, but not those a
// newer room has registered in the meantime.
TEST(RoomRoadTest, AClosingLobbyLeavesTheHandlersOfTheRoomOpenedAfterIt) {
  LobbyRig rig;
  rig.screens.OpenWaitingDialog();
  // In one frame the lobby closes and a room opens; the lobby goes at the
  // frame's end, after the room registered its handlers.
  rig.screens.CloseDialog(rooms::kWaitingDialogId);
  // Opened before the frame is run, so the closing lobby and the new room overlap.
  rig.screens.OpenRoomDialog().InitRoom("room-1", "me");
  rig.f.Frame();
  // Counted after the frame, when the old lobby is gone, so what is left belongs to the room.
  EXPECT_EQ(rig.f.context.notifications.receiveListeners.size(), 4u);
  // Handed straight to the listeners, as this test does not connect to the backend.
  rig.f.context.notifications.OnCallNotificationListner(RoomLobbyNotification("n-join", false));
  // The room closing and a lobby with the notified id opening show that the room's handlers still
  // work, beyond merely being registered.
  EXPECT_EQ(rig.screens.GetRoomDialog(), nullptr);
  ASSERT_NE(rig.Lobby(), nullptr);
  EXPECT_EQ(rig.Lobby()->battleId, "b-11");
}

}  // namespace
