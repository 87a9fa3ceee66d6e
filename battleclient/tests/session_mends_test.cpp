#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/result_verifier.h"
#include "battleclient/testing/session_net.h"
#include "simulation/testing/determinism_harness.h"

namespace battleclient::testing {
namespace {

namespace sim = trelk::simulation;
namespace simtest = trelk::simulation::testing;
namespace gp = trelk::game::proto;

class KeysAsTexts final : public LocalisationRepository {
 public:
  std::string GetTranslation(const std::optional<std::string>& key) const override {
    return key.value_or(kInvalidText);
  }
};

struct OneSession {
  explicit OneSession(RigTransport transport = RigTransport::Tcp)
      : net(BattleServerScript{}, {1, 2}) {
    simtest::ScriptBuilder b;
    b.Level("open-1")
        .Player(simtest::Participant("a", 1, {"knight"}))
        .Player(simtest::Participant("b", 2, {"archer"}))
        .Ticks(200);
    harness = std::make_unique<simtest::DeterminismHarness>(b.Build());
    battle = harness->Battle();
    battle.initSettings->durationInTicks = 200;
    player = &net.AddPlayer(transport, 1, "a", harness->Config());
    player->global.localisation = &texts;
  }
  // Frames until the session has sent its ready signal.
  bool Ready() {
    for (int i = 0; i < 100 && player->backend.readies.empty(); ++i) {
      net.Frame();
      if (!net.Settle()) return false;
    }
    return !player->backend.readies.empty();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      net.Frame();
      ASSERT_TRUE(net.Settle());
    }
  }

  KeysAsTexts texts;
  SessionNet net;
  std::unique_ptr<simtest::DeterminismHarness> harness;
  trelk::model::BattleTO battle;
  SessionPlayer* player = nullptr;
};

// A TCP reconnect reports connected again: the battle goes on with its
// model, world and ready signal as they are.
TEST(SessionMendsTest, ReconnectDoesNotRepeatTheSetUp) {
  OneSession s;
  BattleManager& m = s.player->host->StartNewBattle(s.battle);
  ASSERT_TRUE(s.Ready());
  const sim::BattleModel* model = m.battleModel.get();
  m.rpcStateListener->SetRpcConnected();
  s.Frames(30);
  EXPECT_EQ(m.connectedReports, 2);
  EXPECT_EQ(m.battleModel.get(), model);
  EXPECT_EQ(s.player->backend.readies.size(), 1u);
  EXPECT_EQ(s.player->presentation.worlds.size(), 1u);
}

// A refused registration leaves no battle ticket: no session starts.
TEST(SessionMendsTest, NoTicketNoBattle) {
  OneSession s;
  s.player->tickets.battleTicket.reset();
  BattleManager& m = s.player->host->StartNewBattle(s.battle);
  EXPECT_EQ(s.player->host->lastStartError, "no battle ticket is provided");
  EXPECT_EQ(m.rpcServiceManager, nullptr);
  EXPECT_EQ(m.battleModel, nullptr);
  s.net.Frame();
  EXPECT_TRUE(s.net.server->Requests().empty());
}

// The camera comes back over the real seconds left until the start; a start
// already passed waits for nothing.
TEST(SessionMendsTest, TimeUntilTheStartIsTheRealSecondsLeft) {
  struct Case {
    int64_t startInMs;
    std::vector<float> moves;
    int32_t resumes;
    size_t waiting;
  };
  for (const Case& c : {Case{90'500, {90.5f}, 0, 1}, Case{-4'000, {}, 1, 0}}) {
    OneSession s;
    BattleManager& m = s.player->host->StartNewBattle(s.battle);
    ASSERT_TRUE(s.Ready());
    m.StartPreparedBattle(s.player->serverTime.NowMs() + c.startInMs);
    EXPECT_EQ(s.player->presentation.cameraMoves, c.moves) << c.startInMs;
    EXPECT_EQ(s.player->presentation.cameraResumes, c.resumes) << c.startInMs;
    EXPECT_EQ(s.player->presentation.waiting.size(), c.waiting) << c.startInMs;
  }
  EXPECT_EQ(SecondsUntil(1'000, 61'000), 0.f);
  EXPECT_EQ(SecondsUntil(125'250, 1'000), 124.25f);
}

// A rejoin the backend cannot serve closes the dialog, shows the failure and
// goes back to the lobby; a late event shows the lost-connection text.
TEST(SessionMendsTest, FailedRejoinShowsItsPopup) {
  for (const bool lostConnection : {false, true}) {
    OneSession s;
    s.player->host->fetchBattle = [](const std::optional<std::string>&) {
      gp::RespGetBattle r;
      r.status = gp::GetBattleRespStatus::BattleWaitingToStart;
      return r;
    };
    BattleManager& m = s.player->host->StartNewBattle(s.battle);
    ASSERT_TRUE(s.Ready());
    m.RejoinBattleExecutor(lostConnection);
    m.RejoinBattleExecutor(lostConnection);  // a second report of the same loss
    RecordingBattlePresentation& ui = s.player->presentation;
    ASSERT_EQ(ui.rejoinDialogs.size(), 1u);
    EXPECT_FALSE(ui.rejoinDialogs[0]->IsOpen());
    EXPECT_EQ(ui.rejoinDialogs[0]->lostConnectionShown, lostConnection);
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.popups[0].title, "Failed_RejoinBattleTitle");
    EXPECT_EQ(ui.popups[0].message, "Failed_RejoinBattleMessage");
    EXPECT_EQ(ui.popups[0].button, "OK_Default");
    EXPECT_EQ(s.player->host->ends, (std::vector<bool>{false}));
    ASSERT_TRUE(ui.PressPopup());
    EXPECT_EQ(s.player->host->ends, (std::vector<bool>{false, true}));
    EXPECT_EQ(ui.mainDialogs, 1);
    EXPECT_EQ(s.player->host->sessions, 1);
  }
}

// A rebuilt session has the container watch its rejoin dialog (the watch
// that gives a rejoin up after the configuration's time-out) and shows
// nothing of its own however long its start takes. Its start reply closes
// the dialog, which ends the watch; a session the container left starts
// nothing.
TEST(SessionMendsTest, TheContainerWatchesTheNewSessionsRejoinDialog) {
  for (const bool givenUp : {false, true}) {
    SCOPED_TRACE(givenUp ? "given up" : "started");
    OneSession s;
    SessionHost& host = *s.player->host;
    host.fetchBattle = [&s](const std::optional<std::string>&) { return s.net.ServerBattle(s.battle); };
    BattleManager& first = host.StartNewBattle(s.battle);
    ASSERT_TRUE(s.Ready());
    // The new session pings for longer than any rejoin may take.
    s.player->global.buildConfig.battlePingDurationMS = 30'000;
    first.RejoinBattleExecutor(false);
    s.net.engine.engine.Step(platform::engine::Nanos{0});
    const platform::engine::WeakRef<BattleManager> second(host.Current());
    ASSERT_TRUE(second);
    ASSERT_NE(second.Get(), &first);
    RecordingBattlePresentation& ui = s.player->presentation;
    ASSERT_EQ(ui.rejoinDialogs.size(), 1u);
    const std::shared_ptr<RecordingRejoinDialog> dialog = ui.rejoinDialogs[0];
    EXPECT_EQ(host.watchedRejoinDialogs, (std::vector<std::shared_ptr<IRejoinDialog>>{dialog}));
    s.Frames(500);  // 25 s
    EXPECT_TRUE(ui.popups.empty()) << ui.popups.front().title;
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(host.rejoinWatchesEnded, 0);
    if (givenUp) second.Get()->LeaveBattle(true);  // what the watch does at its limit
    s.Frames(200);  // past the pings
    const auto starts = s.net.server->Requests(1, trelk::proto::BattleRequestType::StartBattle).size();
    if (givenUp) {
      EXPECT_FALSE(second);
      EXPECT_EQ(starts, 0u);
      continue;
    }
    EXPECT_EQ(starts, 1u);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(host.rejoinWatchesEnded, 1);
    EXPECT_TRUE(ui.popups.empty());
  }
}

// The end is asked for at most every 2001 ms; a bad connection after the
// first request shows nothing.
TEST(SessionMendsTest, EndRequestsAreThrottled) {
  OneSession s;
  BattleServerScript script;
  script.ended = false;
  s.net.server->SetScript(script);
  BattleManager& m = s.player->host->StartNewBattle(s.battle);
  ASSERT_TRUE(s.Ready());
  m.StartPreparedBattle(s.player->serverTime.NowMs());
  ASSERT_TRUE(s.net.Settle());
  const auto ends = [&] {
    return s.net.server->Requests(1, trelk::proto::BattleRequestType::EndBattle).size();
  };
  m.EndBattle(10);
  m.EndBattle(10);
  ASSERT_TRUE(s.net.Settle());
  EXPECT_EQ(ends(), 1u);
  m.OnBadConnection();
  EXPECT_EQ(s.player->presentation.huds.back()->badConnectionSignals, 0);
  s.net.clock.AdvanceMs(2001);
  m.EndBattle(10);
  ASSERT_TRUE(s.net.Settle());
  EXPECT_EQ(ends(), 2u);
}

struct VerifyCase {
  const char* name;
  std::vector<std::optional<gp::VerifyBattleResultStatus>> replies;  // nullopt: no reply
  bool replyHasResult;
  SessionResultVerifier::Outcome outcome;
  size_t sends;
};

// Verified only on the backend's OK; resent while it waits for the final
// save, up to four replies; otherwise unverified with the local result.
TEST(SessionMendsTest, VerificationOnlyOnTheBackendsOk) {
  using O = SessionResultVerifier::Outcome;
  using S = gp::VerifyBattleResultStatus;
  const std::vector<VerifyCase> cases = {
      {"ok", {S::OK}, true, O::Verified, 1},
      {"waiting then ok", {S::WaitingForFinalBattleSave, S::OK}, true, O::Verified, 2},
      {"always waiting", {S::WaitingForFinalBattleSave}, true, O::Unverified, 4},
      {"ok without a result", {S::OK}, false, O::Unverified, 1},
      {"no reply", {std::nullopt}, true, O::Unverified, 1},
  };
  for (const VerifyCase& c : cases) {
    platform::engine::ManualEngine engine;
    platform::engine::FreeTaskHost host(engine.engine.Scheduler());
    RecordingBattleBackend backend;
    for (const auto& status : c.replies) {
      if (!status) {
        backend.verifyReplies.push_back(std::nullopt);
        continue;
      }
      gp::RespVerifyBattleResult r;
      r.status = *status;
      if (c.replyHasResult) {
        trelk::model::BattleResultTO result;
        result.winnerTeamId = 7;
        r.result = result;
      }
      backend.verifyReplies.push_back(r);
    }
    BattleRecordingRepository recording;
    SessionResultVerifier verifier(backend, host, &recording);
    gp::ReqVerifyBattleResult req;
    trelk::model::BattleResultTO local;
    local.winnerTeamId = 3;
    req.result = local;
    std::optional<O> outcome;
    bool verifiedMark = false;
    int32_t winner = 0;
    verifier.VerifyOnline(req, [&](O o, const trelk::model::BattleResultTO* r) {
      outcome = o;
      verifiedMark = r && r->isVerified;
      winner = r ? r->winnerTeamId : 0;
    });
    ASSERT_TRUE(outcome) << c.name;
    EXPECT_EQ(*outcome, c.outcome) << c.name;
    EXPECT_EQ(backend.verifies.size(), c.sends) << c.name;
    EXPECT_EQ(verifiedMark, c.outcome == O::Verified) << c.name;
    EXPECT_EQ(winner, c.outcome == O::Verified ? 7 : 3) << c.name;
    EXPECT_EQ(static_cast<bool>(recording.battleRecording.battleResult), c.outcome == O::Verified)
        << c.name;
    engine.loop.Step(1.0);
    engine.loop.Step(0.1);
    EXPECT_EQ(backend.polls, 1) << c.name << ": one poll a second after the first send";
  }
  // Nothing to verify.
  platform::engine::ManualEngine engine;
  platform::engine::FreeTaskHost host(engine.engine.Scheduler());
  RecordingBattleBackend backend;
  SessionResultVerifier verifier(backend, host, nullptr);
  std::optional<O> outcome;
  verifier.VerifyOnline(gp::ReqVerifyBattleResult{},
                        [&](O o, const trelk::model::BattleResultTO* r) {
                          outcome = o;
                          EXPECT_EQ(r, nullptr);
                        });
  EXPECT_EQ(outcome, O::Unverified);
  EXPECT_TRUE(backend.verifies.empty());
}

trelk::proto::BattleEventPtr LateTurn(int32_t player, int32_t tick) {
  trelk::model::events::ChangeDirectionEvent e;
  e.eventKey = trelk::model::events::EventKey(player, 0);
  e.tickNum = tick;
  e.direction = trelk::model::Direction::N;
  return trelk::proto::BattleEventPtr(std::move(e));
}

// The online check goes out with the local player's lag histogram as the
// battle counted it: the player's own late events, each bucket by its upper
// bound; the opponents' lateness stays at home.
TEST(SessionMendsTest, TheOnlineCheckCarriesTheLocalPlayersLagHistogram) {
  OneSession s;
  s.harness->Config()->root->battleConfig->lagHistogramScaler = 100;
  BattleManager& m = s.player->host->StartNewBattle(s.battle);
  ASSERT_TRUE(s.Ready());
  m.StartPreparedBattle(s.player->serverTime.NowMs());
  s.Frames(20);
  sim::BattleModel& model = *m.battleModel;
  const int32_t now = model.GetCurrentTickNum();
  ASSERT_GT(now, 12);
  ASSERT_TRUE(model.AddBattleEvent(LateTurn(1, now - 10)));
  ASSERT_TRUE(model.AddBattleEvent(LateTurn(2, now - 2)));
  s.Frames(2);
  const int32_t lag = 10 * model.tickConstants->tickIntervalMs;

  platform::engine::FreeTaskHost host(s.net.engine.engine.Scheduler());
  RecordingBattleBackend& backend = s.player->backend;
  SessionResultVerifier verifier(backend, host, nullptr);
  verifier.VerifyOnline(SessionResultVerifier::OnlineRequest(model, "tk-1", trelk::model::BattleResultTO{}),
                        [](SessionResultVerifier::Outcome, const trelk::model::BattleResultTO*) {});
  ASSERT_EQ(backend.verifies.size(), 1u);
  const gp::ReqVerifyBattleResult& sent = backend.verifies[0];
  EXPECT_EQ(sent.battleTicket, "tk-1");
  EXPECT_EQ(sent.mapLevelTemplateId, model.mapLevelTemplate->levelId);
  ASSERT_TRUE(sent.histogram);
  ASSERT_EQ(sent.histogram->intervals.size(), 1u);
  EXPECT_EQ(sent.histogram->intervals[0].key, (lag + 99) / 100 * 100);
  EXPECT_EQ(sent.histogram->intervals[0].count, 1);
  EXPECT_EQ(sent.histogram->min, lag);
  EXPECT_EQ(sent.histogram->max, lag);
}

// The result screen may close before the poll that follows the verification:
// the poll still goes out, and nothing of the gone verifier is touched.
TEST(SessionMendsTest, ThePollAfterTheVerificationOutlivesItsVerifier) {
  platform::engine::ManualEngine engine;
  platform::engine::FreeTaskHost host(engine.engine.Scheduler());
  RecordingBattleBackend backend;
  gp::RespVerifyBattleResult reply;
  reply.status = gp::VerifyBattleResultStatus::OK;
  reply.result = trelk::model::BattleResultTO{};
  backend.verifyReplies.push_back(reply);
  {
    SessionResultVerifier verifier(backend, host, nullptr);
    gp::ReqVerifyBattleResult request;
    request.result = trelk::model::BattleResultTO{};
    verifier.VerifyOnline(
        request, [](SessionResultVerifier::Outcome, const trelk::model::BattleResultTO*) {});
  }
  engine.loop.Step(1.0);
  engine.loop.Step(0.1);
  EXPECT_EQ(backend.polls, 1);
}

}  // namespace
}  // namespace battleclient::testing
