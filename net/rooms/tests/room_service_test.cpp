/*
 * Tests how room replies and lobby states turn into handler calls, battle connection data and the
 * offline ready state. Most tests build a LobbyRig, hand a BattleWaitingNotificationTO made by
 * State to RoomCreationService, and then compare the recorded callbacks or the values left in the
 * rig's connection. The offline test steps the rig frame by frame, so its timing is counted in
 * frames and needs no real waiting. The last test calls FindBattleDialogViewService directly,
 * without a rig.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/rooms/find_battle_dialog_view_service.h"
#include "net/rooms/room_creation_service.h"
#include "net/rooms/testing/lobby_rig.h"

namespace {

using rooms::BattleWaitingNotificationTO;
using rooms::RoomCallbacks;
using rooms::RoomCreationService;
using rooms::RoomFlow;
using rooms::testing::LobbyRig;
using rooms::testing::Participant;
using tproto::JoinPrivateRoomRejectCode;
using Code = JoinPrivateRoomRejectCode;

// What the room's handlers were told, in order.
struct Calls {
  std::vector<std::string> seen;
  // The lambdas hold a pointer to this Calls, so it must outlive the callbacks and must not be
  // moved while they are in use. ownerGone is copied into its lambda and stays fixed for the life
  // of the callbacks.
  RoomCallbacks Make(bool ownerGone = false) {
    RoomCallbacks c;
    c.onKickedFromRoom = [this] { seen.push_back("kicked"); };
    c.onRoomNoLongerExists = [this] { seen.push_back("gone"); };
    c.responseAction = [this](const BattleWaitingNotificationTO&) { seen.push_back("state"); };
    c.responseOwnerGone = [ownerGone] { return ownerGone; };
    c.onBattleReady = [this] { seen.push_back("ready"); };
    c.onLobbyJoined = [this] { seen.push_back("joined"); };
    return c;
  }
};

// Builds a state whose battle fields are all set to values above zero or non-empty, so a test sees
// at once which of them were taken over. Without a kicked id the field keeps its default; "me" is
// the local player in these tests and "p2" the other one.
BattleWaitingNotificationTO State(bool ready = false, const char* kicked = nullptr) {
  BattleWaitingNotificationTO s;
  s.ready = ready;
  if (kicked) s.kickedPlayerId = kicked;
  s.battleId = "b-1";
  s.battleHost = "battle.host";
  s.battlePort = 7100;
  s.battleSeed = 31;
  s.participants = {Participant("me", 1), Participant("p2", 1)};
  return s;
}

struct RouteCase {
  const char* name;
  // Empty means the reply carries no notification at all, which takes another route than a state
  // with default fields.
  std::optional<BattleWaitingNotificationTO> state;
  Code code;
  bool ownerGone;
  // Compared as a whole list, so a wrong order, a repeated call and a missing call all fail the
  // case. An empty list demands that no handler that records is called.
  std::vector<std::string> expected;
};

TEST(RoomRepliesTest, EachReplyReachesEachHandlerAtMostOnce) {
  const std::vector<RouteCase> cases = {
      // A kick of the local player wins over any code.
      {"kicked, code NotFound", State(false, "me"), Code::NotFound, false, {"kicked"}},
      {"kicked while ready", State(true, "me"), Code::NotRejected, false, {"kicked"}},
      // Without a lobby state the room is reported gone once, whatever the code.
      {"no state, NotRejected", std::nullopt, Code::NotRejected, false, {"gone"}},
      {"no state, NotFound", std::nullopt, Code::NotFound, false, {"gone"}},
      {"no state, Full", std::nullopt, Code::Full, false, {"gone"}},
      {"no state, KickedOut", std::nullopt, Code::KickedOut, false, {"kicked"}},
      {"state, NotRejected", State(), Code::NotRejected, false, {"state"}},
      {"state of an owner gone", State(), Code::NotRejected, true, {}},
      {"ready state", State(true), Code::NotRejected, false, {"state", "ready"}},
      {"another player kicked", State(false, "p2"), Code::NotRejected, false, {"state"}},
      {"state, KickedOut", State(), Code::KickedOut, false, {"kicked"}},
      {"state, InvalidPrivateRoom", State(), Code::InvalidPrivateRoom, false, {"gone"}},
  };
  for (const RouteCase& c : cases) {
    // A new rig and a new recorder for each row keep one case's calls and connection data out of
    // the next.
    LobbyRig rig(false);
    Calls calls;
    tproto::RespUpdatePrivateRoom reply;
    if (c.state) reply.notification = *c.state;
    reply.rejectCode = c.code;
    RoomCreationService(rig.services).OnUpdateCoopRoomResponded(reply, calls.Make(c.ownerGone));
    EXPECT_EQ(calls.seen, c.expected) << c.name;
  }
}

// The kicked state is also ready and carries battle "b-1" on port 7100. The kick has to be looked
// at before anything is stored, so the earlier id and port 900 survive, no transport config is
// created and the ready callback stays silent.
TEST(RoomRepliesTest, AKickedPlayerKeepsNothingOfTheRoomsBattle) {
  LobbyRig rig(false);
  rig.Connection().lastBattleId = "earlier";
  rig.Connection().battlePort = 900;
  Calls calls;
  const BattleWaitingNotificationTO kicked = State(true, "me");
  RoomCreationService(rig.services)
      .HandleLobbyNotification(&kicked, [&] { calls.seen.push_back("kicked"); }, [&] { calls.seen.push_back("ready"); },
                               [&] { calls.seen.push_back("joined"); });
  EXPECT_EQ(calls.seen, std::vector<std::string>{"kicked"});
  EXPECT_EQ(rig.Connection().lastBattleId, "earlier");
  EXPECT_EQ(rig.Connection().battlePort, 900);
  EXPECT_FALSE(rig.build.battleNetConfig.has_value());
}

TEST(RoomRepliesTest, ALobbyStateFillsTheBattleConnectionAndTheBattleTransport) {
  LobbyRig rig(false);
  // A reference, so the checks below see what the service writes later.
  auto& connection = rig.Connection();
  connection.battlePort = 900;
  connection.battleSeed = 77;
  connection.battleHost = "old.host";
  // The transport config must exist beforehand with its own port; otherwise a kept port could not
  // be told from one that was never written.
  rig.build.battleNetConfig.emplace().port = 900;
  RoomCreationService service(rig.services);
  int ready = 0;
  BattleWaitingNotificationTO state = State(true);
  state.battlePort = 0;  // keeps the port in both places
  state.battleSeed = 0;  // a room keeps a seed above 0 only
  state.configInfo.emplace().version = "58";
  service.HandleLobbyNotification(&state, {}, [&] { ++ready; }, {});
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(connection.battleHost, "battle.host");
  EXPECT_EQ(connection.battlePort, 900);
  EXPECT_EQ(connection.battleSeed, 77);
  EXPECT_EQ(connection.lastBattleId, "b-1");
  ASSERT_TRUE(connection.lastBattleConfigInfo);
  EXPECT_EQ(connection.lastBattleConfigInfo->version, "58");
  EXPECT_EQ(connection.lastBattleParticipants.size(), 2u);
  EXPECT_EQ(rig.build.battleNetConfig->host, "battle.host");
  EXPECT_EQ(rig.build.battleNetConfig->port, 900);

  // Empty participants keep the stored ones; an absent state changes nothing.
  BattleWaitingNotificationTO bare;
  // A seed of 5 is above 0 and replaces the 77 that the seed of 0 left in place above.
  bare.battleSeed = 5;
  service.HandleLobbyNotification(&bare, {}, {}, {});
  service.HandleLobbyNotification(nullptr, {}, {}, {});
  EXPECT_EQ(connection.lastBattleParticipants.size(), 2u);
  EXPECT_EQ(connection.battleSeed, 5);
}

// Runs the same steps online and offline: only the offline round may produce the mock ready state.
// An ASSERT that fails in the online round leaves the whole test, so the offline round is then not
// run.
TEST(RoomRepliesTest, OfflineTheRoomsLobbyIsFedOneReadyStateAfterOneSecond) {
  for (bool online : {true, false}) {
    // The room is a real flow; the lobby dialog records.
    LobbyRig rig;
    rig.screens.makeWaitingDialog = nullptr;
    rig.Profile().isOnline = online;
    rig.screens.OpenRoomDialog().InitRoom("room-1", "me");
    ASSERT_NE(rig.Room(), nullptr);
    // The joined lobby arrives twice, as the poll's reply and the start's
    // may both carry it: one hand-over, one ready state.
    int joined = 0;
    const auto onJoined = [&] {
      ++joined;
      // The room is looked up at the time of the call, and a room that is already gone is skipped.
      if (RoomFlow* room = rig.Room()) room->OnLobbyJoined();
    };
    BattleWaitingNotificationTO state = State();
    state.joinedBattleLobby = true;
    RoomCreationService service(rig.services);
    service.HandleLobbyNotification(&state, {}, {}, onJoined);
    service.HandleLobbyNotification(&state, {}, {}, onJoined);
    // The service passes on both notifications, so it is the room that keeps the second one from
    // opening another dialog.
    EXPECT_EQ(joined, 2);
    EXPECT_EQ(rig.screens.waitingDialogsOpened, 1);
    auto* waiting = rig.screens.RecordedWaiting();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->enableUpdates, 1);
    // After 99 frames nothing may have arrived, and after 101 the state must be there. This pins
    // the delay to a window of two frames.
    rig.f.Frames(99);
    EXPECT_TRUE(waiting->states.empty());
    rig.f.Frames(2);
    if (online) {
      // Waits well past the offline delay, to show that online the state is absent and not merely
      // late.
      rig.f.Frames(200);
      EXPECT_TRUE(waiting->states.empty());
      continue;
    }
    // Must be an ASSERT: the next line reads the first element, which an empty list does not have.
    ASSERT_EQ(waiting->states.size(), 1u);
    const auto& ready = *waiting->states.front();
    EXPECT_TRUE(ready.ready);
    EXPECT_EQ(ready.battleId, "mockbattle");
    ASSERT_EQ(ready.participants.size(), 1u);
    EXPECT_EQ(ready.participants.front().playerId, "me");
    // The count was 1 after the hand-over, so the offline ready state enabled the updates once
    // more.
    EXPECT_EQ(waiting->enableUpdates, 2);
    // Another 200 frames would reveal a timer that repeats.
    rig.f.Frames(200);
    EXPECT_EQ(waiting->states.size(), 1u);
  }
}

TEST(OfflineLobbyStateTest, IsTheLocalPlayerAloneInTheMockBattle) {
  const auto player = rooms::testing::LobbyPlayer();
  FindBattleDialogViewService service;
  const auto waiting = service.CreateBattleWaitingNotificationOffline(player, false);
  EXPECT_EQ(waiting.battleId, "mockbattle");
  EXPECT_FALSE(waiting.ready);
  ASSERT_EQ(waiting.participants.size(), 1u);
  EXPECT_EQ(waiting.participants.front(),
            player.AsParticipantInBattle(trelk::gameconfig::BattleModeType::PvELevel));
  // Every other field keeps its default.
  BattleWaitingNotificationTO expected;
  expected.battleId = "mockbattle";
  expected.participants = waiting.participants;
  EXPECT_EQ(waiting, expected);
  EXPECT_TRUE(service.CreateBattleWaitingNotificationOffline(player, true).ready);
}

}  // namespace
