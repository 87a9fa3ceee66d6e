#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "net/rooms/testing/lobby_rig.h"
#include "player/audits.h"
#include "shell/services/testing/log_recorder.h"

namespace {

using net::backend_testing::RecordedRequest;
using net::backend_testing::ScriptedReply;
using rooms::BattleWaitingNotificationTO;
using rooms::LobbyFlow;
using rooms::WaitingDialogInit;
using rooms::testing::LobbyRig;
using rooms::testing::Participant;
using trelk::game::model::Currency;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using trelk::gameconfig::MatchMakingType;

BattleWaitingNotificationTO Lobby(bool ready, int32_t seed) {
  BattleWaitingNotificationTO s;
  s.ready = ready;
  s.battleId = "b-1";
  s.battleHost = ready ? "battle2.host" : "battle.host";
  s.battlePort = ready ? 7001 : 7000;
  s.battleSeed = seed;
  if (ready) s.configInfo.emplace().version = "58";
  s.participants = {Participant("me", 1), Participant("p2", 1), Participant("bot-1", 2, true),
                    Participant("bot-2", 2, true)};
  return s;
}

NotificationTO Notification(NotificationType type, const std::string& id) {
  NotificationTO n;
  n.notificationType = type;
  n.notificationId = id;
  return n;
}

NotificationTO Cancelled(const std::string& id, const std::string& battleId) {
  NotificationTO n = Notification(NotificationType::BattleCancelled, id);
  n.battleCancelledNotificationTO.emplace().battleId = battleId;
  return n;
}

// The lobby dialog opened for a slot and fed the join reply, as the shell
// starts a multiplayer battle.
struct Joined {
  explicit Joined(LobbyRig& rig, const std::string& level = "arena-1", bool fromPrivateRoom = false,
                  std::optional<BattleWaitingNotificationTO> state = Lobby(false, 0),
                  tproto::JoinLobbyRespStatus status = tproto::JoinLobbyRespStatus::NoError) {
    tproto::RespJoinLobby reply;
    reply.status = status;
    if (state) reply.notification = *state;
    rig.f.backend.Script(GameRequestType::JoinBattleLobby, {ScriptedReply::AnswerWith(reply)});
    auto& dialog = rig.screens.OpenWaitingDialog();
    const bool coop = level == "coop-1";
    dialog.Init(WaitingDialogInit{coop ? MatchMakingType::MaxNumOfPlayers : MatchMakingType::ExactNumOfPlayers,
                                  "slot-1", coop ? "node-coop" : "node-arena", level, false, fromPrivateRoom});
    auto join = std::make_shared<JoinLobbyCommand>("slot-1");
    join->OnResponded = [&rig](const tproto::RespJoinLobby& r) {
      if (auto* lobby = rig.screens.GetWaitingDialog()) {
        lobby->UpdateWaiting(r.notification.get());
        lobby->EnableUpdate();
      }
    };
    ok = rig.f.Run(join);
  }
  bool ok = false;
};

size_t CountOf(LobbyRig& rig, GameRequestType type) {
  return rig.f.backend.RequestsOfType(static_cast<int32_t>(type)).size();
}

// The delete-notification audits the backend received.
size_t DeletionsSent(LobbyRig& rig) {
  size_t n = 0;
  for (const RecordedRequest& r : rig.f.backend.Requests()) {
    for (const auto& a : r.request.auditChanges) {
      n += a.auditType == static_cast<int32_t>(GameAuditChangeType::DeleteNotification) ? 1 : 0;
    }
  }
  return n;
}

TEST(LobbyRoadTest, JoinRefreshReadyAndStartWithTheCostsCharged) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  rig.Connection().battleSeed = 99;
  shell_testing::LogRecorder log;
  Joined joined(rig);
  ASSERT_TRUE(joined.ok);
  LobbyFlow* lobby = rig.Lobby();
  ASSERT_NE(lobby, nullptr);

  // The join reply's state is in the battle connection, its seed of 0 too.
  auto& connection = rig.Connection();
  EXPECT_EQ(connection.battleHost, "battle.host");
  EXPECT_EQ(connection.battlePort, 7000);
  EXPECT_EQ(connection.lastBattleId, "b-1");
  EXPECT_EQ(connection.battleSeed, 0);
  EXPECT_EQ(connection.lastBattleParticipants.size(), 4u);
  EXPECT_EQ(lobby->battleId, "b-1");

  // The refresh: one at once, then one each time more than 5 s have passed,
  // and the session's own idle poll stays off.
  rig.Run(10.5);
  const auto updates = rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::UpdateLobby));
  ASSERT_EQ(updates.size(), 3u);
  for (const RecordedRequest& r : updates) {
    tproto::ReqUpdateLobby sent;
    protobuf::MessageReader::MergeFrom(sent, *r.request.requestBody);
    EXPECT_EQ(sent.battleId, "b-1");
  }
  EXPECT_EQ(CountOf(rig, GameRequestType::Poll), 0u);
  // Two humans at once with the first bot, the second bot 4 s later; never
  // more than the map's four.
  EXPECT_EQ(lobby->shownCounts, (std::vector<int32_t>{1, 3, 4, 4}));
  EXPECT_TRUE(rig.sessions.created.empty());

  // The ready state rides on the next refresh's reply: the battle is created
  // once the bots are counted, on the lobby's battle server.
  NotificationTO ready = Notification(NotificationType::BattleLobby, "n-ready");
  ready.battleWaitingNotificationTO = Lobby(true, 4242);
  rig.NotifyOn(GameRequestType::UpdateLobby, ready);
  // The handled notification is deleted at the backend with the next request.
  ASSERT_TRUE(rig.f.PumpUntil([&] { return DeletionsSent(rig) == 1; }));
  EXPECT_TRUE(rig.sessions.created.empty());
  rig.Run(4.1);
  ASSERT_EQ(rig.sessions.created.size(), 1u);
  const auto& created = rig.sessions.created.front();
  EXPECT_EQ(created.battleId, "b-1");
  EXPECT_EQ(created.seed, 4242u);
  ASSERT_TRUE(created.configInfo);
  EXPECT_EQ(created.configInfo->version, "58");
  EXPECT_EQ(created.participants.size(), 4u);
  EXPECT_FALSE(created.singlePlayer);
  ASSERT_TRUE(rig.build.battleNetConfig);
  EXPECT_EQ(rig.build.battleNetConfig->host, "battle2.host");
  EXPECT_EQ(rig.build.battleNetConfig->port, 7001);
  EXPECT_EQ(lobby->stage, LobbyFlow::Stage::Ready);

  // The start: its costs are paid from the unbound balances of their
  // templates' kinds, a bound template's too; an unknown one is skipped.
  NotificationTO start = Notification(NotificationType::BattleStarted, "n-start");
  auto& payload = start.battleStartNotificationTO.emplace();
  payload.startTime = 1'700'000'123'000;
  payload.costs = {Currency("Coins", 30), Currency("SkinPieceknightGold", 4), Currency("Gems", 5)};
  rig.NotifyOn(GameRequestType::UpdateLobby, start);
  ASSERT_TRUE(rig.f.PumpUntil([&] { return lobby->stage == LobbyFlow::Stage::Started; }));
  const auto& wallet = rig.Profile().player->coreInfo->currencies;
  EXPECT_EQ(wallet.Find("Coins")->amount, 70);
  EXPECT_EQ(wallet.Find("SkinPieceknightGold")->amount, 10);
  EXPECT_EQ(wallet.Find("SkinPiece")->amount, 46);
  EXPECT_EQ(wallet.Find("Gems"), nullptr);
  EXPECT_TRUE(log.sink->Has(common::LogLevel::Warn, "Gems"));
  // The wait from opening to the start, in whole seconds.
  ASSERT_EQ(rig.platform.analytics.events.size(), 1u);
  const auto& waited = rig.platform.analytics.events[0];
  EXPECT_EQ(waited.name, "matchMakingTimeMS");
  EXPECT_EQ(waited.params["battleType"], "pvp");
  const double ms = waited.params["timeMS"].get<double>();
  EXPECT_GE(ms, 19000.0);
  EXPECT_EQ(std::fmod(ms, 1000.0), 0.0);
  // The bar runs to full for a second, then the session starts and the dialog closes.
  EXPECT_TRUE(rig.sessions.startedAt.empty());
  rig.Run(1.05);
  EXPECT_EQ(rig.sessions.startedAt, std::vector<int64_t>{1'700'000'123'000});
  EXPECT_EQ(rig.screens.GetWaitingDialog(), nullptr);
}

TEST(LobbyRoadTest, APortOfZeroAndNoParticipantsKeepWhatIsStored) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  rig.Connection().battlePort = 6500;
  rig.Connection().lastBattleParticipants = {Participant("old", 1)};
  BattleWaitingNotificationTO state;
  state.battleId = "b-2";
  Joined joined(rig, "arena-1", false, state);
  ASSERT_TRUE(joined.ok);
  EXPECT_EQ(rig.Connection().battlePort, 6500);
  ASSERT_EQ(rig.Connection().lastBattleParticipants.size(), 1u);
  EXPECT_EQ(rig.Connection().lastBattleParticipants.front().playerId, "old");
  EXPECT_EQ(rig.Lobby()->battleId, "b-2");
}

TEST(LobbyRoadTest, AKickedPlayerGoesHomeAndNoBattleStarts) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  BattleWaitingNotificationTO kicked = Lobby(true, 5);
  kicked.kickedPlayerId = "me";
  Joined joined(rig, "arena-1", false, kicked);
  ASSERT_TRUE(joined.ok);
  rig.Run(0.5);
  ASSERT_EQ(rig.screens.OpenPopups().size(), 1u);
  EXPECT_EQ(rig.screens.OpenPopups().front()->message, "[KickedMsg_MatchmakingLobbyDialog]");
  EXPECT_FALSE(rig.Lobby()->enabledUpdate);
  EXPECT_FALSE(rig.f.service->silentMode);
  ASSERT_TRUE(rig.screens.PressOk());
  EXPECT_TRUE(rig.sessions.created.empty());
  EXPECT_EQ(rig.sessions.ended, std::vector<bool>{true});
  EXPECT_EQ(rig.screens.GetWaitingDialog(), nullptr);
  EXPECT_EQ(rig.screens.calls.back(), "home arena-1 main");
}

TEST(LobbyRoadTest, AJoinWithoutLobbyStateIsALobbyGone) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  Joined joined(rig, "arena-1", false, std::nullopt);
  ASSERT_TRUE(joined.ok);
  EXPECT_EQ(rig.screens.GetWaitingDialog(), nullptr);
  EXPECT_EQ(rig.screens.calls.back(), "home arena-1 main");
  EXPECT_EQ(rig.sessions.ended, std::vector<bool>{true});
}

struct CancelCase {
  const char* name;
  std::string level;
  bool fromPrivateRoom;
  std::optional<tproto::JoinLobbyRespStatus> rejoin;  // none: no rejoin expected
  std::string title, message;                         // empty: no popup
};

TEST(LobbyRoadTest, ACancelledBattleIsJoinedAgainOrEndsWithItsMessage) {
  const std::vector<CancelCase> cases = {
      {"matchmaking", "arena-1", false, tproto::JoinLobbyRespStatus::NoError, "", ""},
      {"matchmaking refused", "arena-1", false, tproto::JoinLobbyRespStatus::ReadyInBattle,
       "[JoinLobby_FailureTitle]", "[JoinLobby_FailureMessage]"},
      {"co-op", "coop-1", false, std::nullopt, "[BattleCancelled_Title]", "[BattleCancelled_Message]"},
      {"from a room", "arena-1", true, std::nullopt, "[BattleCancelled_Title]",
       "[BattleCancelledMsg_MatchmakingRoomDialog]"},
  };
  for (const CancelCase& c : cases) {
    LobbyRig rig;
    ASSERT_TRUE(rig.Connect()) << c.name;
    Joined joined(rig, c.level, c.fromPrivateRoom);
    ASSERT_TRUE(joined.ok) << c.name;
    LobbyFlow* lobby = rig.Lobby();
    // Another battle's cancellation changes nothing.
    rig.NotifyOn(GameRequestType::UpdateLobby, Cancelled("n-other", "b-other"));
    rig.Run(5.2);
    EXPECT_TRUE(lobby->enabledUpdate) << c.name;
    EXPECT_TRUE(rig.sessions.ended.empty()) << c.name;

    if (c.rejoin) {
      tproto::RespJoinLobby again;
      again.status = *c.rejoin;
      BattleWaitingNotificationTO state = Lobby(false, 3);
      state.battleId = "b-3";
      again.notification = state;
      rig.f.backend.Script(GameRequestType::JoinBattleLobby, {ScriptedReply::AnswerWith(again)});
    }
    rig.NotifyOn(GameRequestType::UpdateLobby, Cancelled("n-cancel", "b-1"));
    const size_t joins = CountOf(rig, GameRequestType::JoinBattleLobby);
    ASSERT_TRUE(rig.f.PumpUntil([&] { return !rig.sessions.ended.empty(); })) << c.name;
    EXPECT_FALSE(lobby->enabledUpdate) << c.name;
    EXPECT_FALSE(rig.f.service->silentMode) << c.name;
    rig.Run(1.0);
    EXPECT_EQ(CountOf(rig, GameRequestType::JoinBattleLobby), joins + (c.rejoin ? 1 : 0)) << c.name;
    if (c.title.empty()) {
      // Back in the lobby of the same slot, its refresh left off.
      EXPECT_TRUE(rig.screens.OpenPopups().empty()) << c.name;
      ASSERT_EQ(rig.Lobby(), lobby) << c.name;
      EXPECT_EQ(lobby->battleId, "b-3") << c.name;
      EXPECT_FALSE(lobby->enabledUpdate) << c.name;
      continue;
    }
    ASSERT_EQ(rig.screens.OpenPopups().size(), 1u) << c.name;
    EXPECT_EQ(rig.screens.OpenPopups().front()->title, c.title) << c.name;
    EXPECT_EQ(rig.screens.OpenPopups().front()->message, c.message) << c.name;
    ASSERT_TRUE(rig.screens.PressOk());
    EXPECT_EQ(rig.screens.GetWaitingDialog(), nullptr) << c.name;
    EXPECT_EQ(rig.screens.calls.back(), "home " + c.level + (c.level == "coop-1" ? " map" : " main")) << c.name;
  }
}

TEST(LobbyRoadTest, ARepeatedReadyStateCreatesOneBattle) {
  LobbyRig rig;
  auto& dialog = rig.screens.OpenWaitingDialog();
  dialog.Init(WaitingDialogInit{MatchMakingType::ExactNumOfPlayers, "slot-1", "node-arena", "arena-1", false, false});
  // No bots to wait for: each ready state reaches the battle at once, as a
  // ready notification and a refresh's reply carrying it would.
  BattleWaitingNotificationTO ready = Lobby(true, 8);
  ready.participants = {Participant("me", 1), Participant("p2", 2)};
  dialog.UpdateWaiting(&ready);
  dialog.UpdateWaiting(&ready);
  rig.f.Frames(10);
  ASSERT_EQ(rig.sessions.created.size(), 1u);
  EXPECT_EQ(rig.sessions.created[0].battleId, "b-1");
  EXPECT_EQ(rig.Lobby()->stage, LobbyFlow::Stage::Ready);
}

platform::engine::Task<> Forever(int* frames) {
  for (;;) {
    co_await platform::engine::NextFrame();
    ++*frames;
  }
}

// Going home ends the lobby's own tasks on the shared host, and leaves the
// host's others (the texts' fetch, log posts, a rejoin's time-out) running.
TEST(LobbyRoadTest, GoingHomeStopsOnlyTheLobbysTasks) {
  for (const bool leave : {true, false}) {
    LobbyRig rig;
    ASSERT_TRUE(rig.Connect());
    int frames = 0;
    const auto other = rig.services.tasks->StartTask(Forever(&frames));
    // Bots still to be counted: the lobby's waiting task is running.
    BattleWaitingNotificationTO state = Lobby(false, 0);
    state.participants.push_back(Participant("bot-3", 2, true));
    Joined joined(rig, "arena-1", false, state);
    ASSERT_TRUE(joined.ok);
    LobbyFlow* lobby = rig.Lobby();
    if (leave) {
      lobby->Leave();
    } else {
      lobby->UpdateWaiting(static_cast<const BattleWaitingNotificationTO*>(nullptr));
    }
    EXPECT_EQ(rig.screens.GetWaitingDialog(), nullptr);
    const int before = frames;
    rig.Run(11);
    EXPECT_TRUE(other.IsRunning()) << leave;
    EXPECT_GT(frames, before) << leave;
    EXPECT_TRUE(rig.sessions.created.empty()) << leave;
  }
}

// Out of the lobby the backend session polls on its own again.
TEST(LobbyRoadTest, LeavingSwitchesTheSilentModeOff) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  Joined joined(rig);
  ASSERT_TRUE(joined.ok);
  ASSERT_TRUE(rig.f.service->silentMode);
  rig.Lobby()->Leave();
  EXPECT_FALSE(rig.f.service->silentMode);
}

// The session's steps move the bar in half-second steps; the start fills it
// over a second, and only then is the session started.
TEST(LobbyRoadTest, TheLoadingBarFollowsTheSessionsStepsThenFillsAtTheStart) {
  LobbyRig rig;
  auto& dialog = rig.screens.OpenWaitingDialog();
  dialog.Init(WaitingDialogInit{MatchMakingType::ExactNumOfPlayers, "slot-1", "node-arena", "arena-1", false, false});
  BattleWaitingNotificationTO ready = Lobby(true, 8);
  ready.participants = {Participant("me", 1), Participant("p2", 2)};
  dialog.UpdateWaiting(&ready);
  rig.f.Frames(2);
  ASSERT_EQ(rig.sessions.created.size(), 1u);
  LobbyFlow* lobby = rig.Lobby();
  EXPECT_EQ(lobby->loadingBarValue, 0.0f);
  auto& progress = rig.sessions.created[0].progress;
  ASSERT_TRUE(progress);
  progress(0.2f, "");
  rig.Run(0.25);
  EXPECT_GT(lobby->loadingBarValue, 0.0f);
  EXPECT_LT(lobby->loadingBarValue, 0.2f);
  rig.Run(0.3);
  EXPECT_FLOAT_EQ(lobby->loadingBarValue, 0.2f);
  // A new step replaces the running one from where the bar is.
  progress(0.3f, "");
  rig.Run(0.1);
  progress(0.45f, "tip");
  rig.Run(0.55);
  EXPECT_FLOAT_EQ(lobby->loadingBarValue, 0.45f);

  NotificationTO start = Notification(NotificationType::BattleStarted, "n-start");
  start.battleStartNotificationTO.emplace().startTime = 1234;
  rig.f.context.notifications.OnCallNotificationListner(start);
  rig.Run(0.5);
  EXPECT_GT(lobby->loadingBarValue, 0.45f);
  EXPECT_LT(lobby->loadingBarValue, 1.0f);
  EXPECT_TRUE(rig.sessions.startedAt.empty());
  rig.Run(0.55);
  EXPECT_EQ(rig.sessions.startedAt, std::vector<int64_t>{1234});
  EXPECT_EQ(rig.screens.GetWaitingDialog(), nullptr);
}

TEST(LobbyRoadTest, LeavingClearsTheLastBattleAndSendsAnEmptyLeave) {
  LobbyRig rig;
  ASSERT_TRUE(rig.Connect());
  rig.Connection().lastBattleTicket = "ticket";
  Joined joined(rig);
  ASSERT_TRUE(joined.ok);
  rig.Lobby()->Leave();
  ASSERT_TRUE(rig.f.PumpUntil([&] { return CountOf(rig, GameRequestType::LeaveBattleLobby) == 1; }));
  const auto leave = rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::LeaveBattleLobby)).front();
  EXPECT_FALSE(leave.request.requestBody.has_value());
  EXPECT_FALSE(rig.Connection().lastBattleId.has_value());
  EXPECT_FALSE(rig.Connection().lastBattleTicket.has_value());
  EXPECT_EQ(rig.screens.GetWaitingDialog(), nullptr);
  EXPECT_EQ(rig.screens.calls.back(), "home arena-1 main");
  // The closed lobby refreshes no more.
  const size_t updates = CountOf(rig, GameRequestType::UpdateLobby);
  rig.Run(6);
  EXPECT_EQ(CountOf(rig, GameRequestType::UpdateLobby), updates);
}

}  // namespace
