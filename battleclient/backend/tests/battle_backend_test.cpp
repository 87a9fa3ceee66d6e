// The battle road's backend calls over a real session: commands through the
// backend service to the scripted backend behind the loopback TLS gateway.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/backend/battle_backend.h"
#include "battleclient/session/result_verifier.h"
#include "foundation/protobuf/message.h"
#include "net/backend/testing/scripted_backend.h"

namespace {

namespace gp = trelk::game::proto;
using net::backend_testing::BackendFixture;
using net::backend_testing::ScriptedReply;
using Outcome = SessionResultVerifier::Outcome;

// The reply carries a result whatever its status, so a waiting reply also has a winner in it. That
// lets a test see whether a result was taken over from a reply that was not OK.
gp::RespVerifyBattleResult VerifyReply(gp::VerifyBattleResultStatus status, int32_t winner) {
  gp::RespVerifyBattleResult r;
  r.status = status;
  trelk::model::BattleResultTO result;
  result.winnerTeamId = winner;
  r.result = result;
  return r;
}

// The local winner is 3, unlike the 5 and 7 used in the scripted replies, so the winner handed on
// tells whose result it came from.
gp::ReqVerifyBattleResult VerifyRequest() {
  gp::ReqVerifyBattleResult req;
  req.battleTicket = "ticket-9";
  trelk::model::BattleResultTO local;
  local.winnerTeamId = 3;
  req.result = local;
  req.mapLevelTemplateId = "arena";
  return req;
}

// The backend's source captures this and reads f.service at call time, so a Road has to stay where
// it was built. The constructor uses EXPECT_TRUE because GoogleTest's ASSERT macros return from
// the function and can't be used in a constructor; a failed connection is recorded and the test
// runs on.
struct Road {
  Road() {
    EXPECT_TRUE(f.StartAndConnect());
  }
  size_t Sent(gp::GameRequestType type) { return f.backend.RequestsOfType(static_cast<int32_t>(type)).size(); }

  BackendFixture f;
  GameRpcBattleBackend backend{[this]() -> GameRpcService* { return f.service; }};
};

// One scripted exchange and what must come of it. In "always waiting" a single scripted reply has
// to serve all four sends, and the winner is then the local 3, not the 5 inside the waiting reply.
struct RoadCase {
  const char* name;
  std::vector<ScriptedReply> replies;
  Outcome outcome;
  size_t sends;
  int32_t winner;  // of the result handed on
};

// Resent at once while the backend waits for the final save, four replies at
// most; verified only on its OK; an error reply leaves the local result
// unverified. One poll follows a second after the first send.
TEST(BattleBackendTest, OnlineVerificationOverTheBackendSession) {
  using S = gp::VerifyBattleResultStatus;
  const ScriptedReply waiting = ScriptedReply::AnswerWith(VerifyReply(S::WaitingForFinalBattleSave, 5));
  const std::vector<RoadCase> cases = {
      {"ok", {ScriptedReply::AnswerWith(VerifyReply(S::OK, 7))}, Outcome::Verified, 1, 7},
      {"waiting twice then ok", {waiting, waiting, ScriptedReply::AnswerWith(VerifyReply(S::OK, 7))},
       Outcome::Verified, 3, 7},
      {"always waiting", {waiting}, Outcome::Unverified, 4, 3},
      {"error reply", {ScriptedReply::Error(500, "boom", false)}, Outcome::Unverified, 1, 3},
  };
  for (const RoadCase& c : cases) {
    // A new session for each case, so the request counts below start from zero.
    Road road;
    road.f.backend.Script(gp::GameRequestType::VerifyBattleResult, c.replies);
    BattleRecordingRepository recording;
    SessionResultVerifier verifier(road.backend, road.f.engine.engine.FreeTasks(), &recording);
    std::optional<Outcome> outcome;
    int32_t winner = 0;
    bool marked = false;
    // Read before the send, so the time measured at the poll can't come out shorter than the real
    // wait.
    const int64_t sentAt = road.f.context.deviceClock.UtcNowMs();
    verifier.VerifyOnline(VerifyRequest(), [&](Outcome o, const trelk::model::BattleResultTO* r) {
      outcome = o;
      // A missing result gives winner 0, which matches no case and so fails the check below.
      winner = r ? r->winnerTeamId : 0;
      marked = r && r->isVerified;
    });
    // The outcome is dereferenced next, so a timeout has to end the test here.
    ASSERT_TRUE(road.f.PumpUntil([&] { return outcome.has_value(); })) << c.name;
    EXPECT_EQ(*outcome, c.outcome) << c.name;
    EXPECT_EQ(winner, c.winner) << c.name;
    EXPECT_EQ(marked, c.outcome == Outcome::Verified) << c.name;
    // The recording takes a result in the verified cases and stays without one in the others.
    EXPECT_EQ(static_cast<bool>(recording.battleRecording.battleResult), c.outcome == Outcome::Verified) << c.name;
    const auto sent = road.f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::VerifyBattleResult));
    // Fatal, since the first request is read right after it.
    ASSERT_EQ(sent.size(), c.sends) << c.name;
    gp::ReqVerifyBattleResult first;
    protobuf::MessageReader::MergeFrom(first, *sent.front().request.requestBody);
    EXPECT_EQ(first, VerifyRequest()) << c.name;
    // The verification, resends included, has to be over before the first poll goes out; this
    // check relies on the pump having stopped as soon as the outcome was there.
    EXPECT_EQ(road.Sent(gp::GameRequestType::Poll), 0u) << c.name << ": no poll before a second has passed";
    ASSERT_TRUE(road.f.PumpUntil([&] { return road.Sent(gp::GameRequestType::Poll) > 0; }, 200)) << c.name;
    EXPECT_GE(road.f.context.deviceClock.UtcNowMs() - sentAt, 1000) << c.name;
    // Runs on after the first poll: another one within these frames would raise the count to 2.
    road.f.Frames(150);
    EXPECT_EQ(road.Sent(gp::GameRequestType::Poll), 1u) << c.name;
  }
}

TEST(BattleBackendTest, SinglePlayerVerificationSendsTheBattleWithoutEvents) {
  Road road;
  gp::RespVerifySinglePlayerBattleResult answer;
  trelk::model::BattleResultTO verified;
  verified.winnerTeamId = 1;
  answer.result = verified;
  // A reward beside the result makes the comparison of whole replies cover more than the winner.
  answer.rewardedCurrencies.emplace_back("coins", 40);
  road.f.backend.Script(gp::GameRequestType::VerifySinglePlayerBattleResult, {ScriptedReply::AnswerWith(answer)});

  gp::ReqVerifySinglePlayerBattleResult req;
  trelk::model::BattleResultTO local;
  local.winnerTeamId = 1;
  req.result = local;
  req.gameConfigVersion = "57";
  req.mapLevelTemplateId = "training";
  trelk::model::BattleTO battle;
  battle.initSettings.GetOrCreate().battleId = "b-1";
  req.initBattleTO = battle;
  req.events.emplace_back();  // never sent

  std::optional<gp::RespVerifySinglePlayerBattleResult> reply;
  // The reply alone can't tell "not answered yet" from "answered absent", as it is empty in both
  // cases; the flag ends the wait either way, and the next check then requires a value.
  bool replied = false;
  road.backend.VerifySinglePlayerBattleResult(req, [&](const auto& r) {
    replied = true;
    reply = r;
  });
  ASSERT_TRUE(road.f.PumpUntil([&] { return replied; }));
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, answer);
  const auto sent =
      road.f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::VerifySinglePlayerBattleResult));
  ASSERT_EQ(sent.size(), 1u);
  gp::ReqVerifySinglePlayerBattleResult got;
  protobuf::MessageReader::MergeFrom(got, *sent[0].request.requestBody);
  // Clearing the events in the expected request as well makes the comparison demand that every
  // other field arrived unchanged.
  req.events.clear();
  EXPECT_EQ(got, req);
}

TEST(BattleBackendTest, ReadyReportsTheStatusAndSilentModeReachesTheSession) {
  Road road;
  gp::RespBattleReady timeout;
  timeout.status = gp::BattleReadyRespStatus::Timeout;
  road.f.backend.Script(gp::GameRequestType::BattleReady, {ScriptedReply::AnswerWith(timeout)});
  gp::ReqBattleReady ready;
  ready.battleId = "b-2";
  gp::BattlePingStatsTO stats;
  stats.numOfRequests = 20;
  stats.minResponseTime = 12;
  stats.responseTimes = {12, 15};
  // Nested statistics with a repeated field go along, so the comparison of the decoded request
  // covers them too.
  ready.pingStats = stats;
  std::optional<gp::BattleReadyRespStatus> status;
  road.backend.SendBattleReady(ready, [&](gp::BattleReadyRespStatus s) { status = s; });
  ASSERT_TRUE(road.f.PumpUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, gp::BattleReadyRespStatus::Timeout);
  const auto sent = road.f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::BattleReady));
  ASSERT_EQ(sent.size(), 1u);
  gp::ReqBattleReady got;
  protobuf::MessageReader::MergeFrom(got, *sent[0].request.requestBody);
  EXPECT_EQ(got, ready);

  // Off first, then on: the two checks expect opposite values, so a call that never reached the
  // session would fail one of them.
  road.backend.SetSilentMode(false);
  EXPECT_FALSE(road.f.service->silentMode);
  road.backend.SetSilentMode(true);
  EXPECT_TRUE(road.f.service->silentMode);
}

// Without a session nothing is sent and a verification is answered absent
// at once, so the result is left unverified instead of waiting for ever.
TEST(BattleBackendTest, WithoutASessionVerificationsAreAnsweredAbsent) {
  // The source itself is callable and returns null, as it does between logins.
  GameRpcBattleBackend none([]() -> GameRpcService* { return nullptr; });
  bool online = false, single = false;
  // Both flags turn true only if the callback runs with an absent reply. Nothing is pumped before
  // they are checked, so the answer has to come inside the call.
  none.VerifyBattleResult(VerifyRequest(), [&](const auto& r) { online = !r.has_value(); });
  none.VerifySinglePlayerBattleResult({}, [&](const auto& r) { single = !r.has_value(); });
  none.SendBattleReady({}, [](gp::BattleReadyRespStatus) { ADD_FAILURE() << "no reply without a session"; });
  // Neither call has a callback; returning without touching the null session is all that is asked
  // of them.
  none.Poll();
  none.SetSilentMode(true);
  EXPECT_TRUE(online);
  EXPECT_TRUE(single);
}

}  // namespace
