/*
 * Gets the backend's verdict on a finished battle and delivers it through one stored callback.
 * Both Verify methods store that callback, settle at once when there is no result to send, and
 * otherwise send the request and start a delayed poll. The reply handlers end in Finish, except
 * that an online reply asking for patience leads to another send. A non-empty done_ marks a check
 * as still open, so replies that come after the outcome are dropped.
 */
#include "battleclient/session/result_verifier.h"

#include <utility>

#include "foundation/common/logger.h"

using trelk::game::proto::VerifyBattleResultStatus;
using trelk::model::BattleResultTO;

SessionResultVerifier::SessionResultVerifier(IBattleBackend& backend,
                                             platform::engine::TaskHost& host,
                                             BattleRecordingRepository* recording)
    : backend_(backend), host_(host), recording_(recording) {}

void SessionResultVerifier::Finish(Outcome outcome, const BattleResultTO* result) {
  if (outcome == Outcome::Verified && recording_) recording_->RecordBattleResult(result);
  // done_ is emptied before the call, so a callback that starts another check keeps the new done_
  // instead of having it wiped afterwards.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(outcome, result);
}

// Holds only the backend, which outlives the verifier: the poll goes out even
// when the verifier's screen closed meanwhile.
platform::engine::Task<> SessionResultVerifier::PollLater(IBattleBackend& backend) {
  co_await platform::engine::WaitSeconds(kPollAfterSeconds);
  backend.Poll();
}

trelk::game::proto::ReqVerifyBattleResult SessionResultVerifier::OnlineRequest(
    const trelk::simulation::BattleModel& model, std::optional<std::string> battleTicket,
    BattleResultTO result) {
  trelk::game::proto::ReqVerifyBattleResult request;
  request.battleTicket = std::move(battleTicket);
  request.result = std::move(result);
  request.histogram = trelk::game::proto::PopulateTO(model.localPlayerLagHistogram);
  // Without a map level template the request's id keeps its default.
  if (model.mapLevelTemplate != nullptr) request.mapLevelTemplateId = model.mapLevelTemplate->levelId;
  return request;
}

void SessionResultVerifier::VerifyOnline(trelk::game::proto::ReqVerifyBattleResult request,
                                         Done done) {
  done_ = std::move(done);
  online_ = std::move(request);
  if (!online_.result) {
    common::MWLogger::Warn("no battle result to verify");
    Finish(Outcome::Unverified, nullptr);
    return;
  }
  if (online_.result->isVerified) {
    Finish(Outcome::Verified, online_.result.get());
    return;
  }
  replies = 0;
  SendOnline();
  host_.StartTask(PollLater(backend_));
}

void SessionResultVerifier::SendOnline() {
  backend_.VerifyBattleResult(
      online_, [this, alive = std::weak_ptr<const int>(life_)](
                   const std::optional<trelk::game::proto::RespVerifyBattleResult>& reply) {
        // The life_ test has to come first: done_ is read through `this`, which is gone once the
        // verifier is destroyed.
        if (alive.expired() || !done_) return;
        ++replies;
        const bool answered = reply.has_value() && reply->result;
        if (answered && reply->status == VerifyBattleResultStatus::OK) {
          // The reply is const, so the mark goes on a copy. The callback gets a pointer to this
          // local and must copy whatever it wants to keep.
          BattleResultTO verified = *reply->result;
          verified.isVerified = true;
          Finish(Outcome::Verified, &verified);
          return;
        }
        // Only the waiting status is resent. With kMaxReplies at 4, waiting replies 1, 2 and 3
        // each send again, and the fourth falls through to Unverified. An absent reply ends the
        // check at once.
        if (reply && reply->status == VerifyBattleResultStatus::WaitingForFinalBattleSave &&
            replies < kMaxReplies) {
          SendOnline();
          return;
        }
        common::MWLogger::Warn("battle result left unverified after ", replies, " replies");
        Finish(Outcome::Unverified, online_.result.get());
      });
}

void SessionResultVerifier::VerifySinglePlayer(
    trelk::game::proto::ReqVerifySinglePlayerBattleResult request, Done done) {
  done_ = std::move(done);
  if (!request.result) {
    Finish(Outcome::Unverified, nullptr);
    return;
  }
  // The reply handler shares this copy, which keeps the local result alive until the answer comes;
  // the request itself is only a parameter of this call.
  auto local = std::make_shared<BattleResultTO>(*request.result);
  backend_.VerifySinglePlayerBattleResult(
      request,
      [this, local, alive = std::weak_ptr<const int>(life_)](
          const std::optional<trelk::game::proto::RespVerifySinglePlayerBattleResult>& reply) {
        if (alive.expired() || !done_) return;
        ++replies;
        if (reply && reply->result) {
          BattleResultTO verified = *reply->result;
          verified.isVerified = true;
          Finish(Outcome::Verified, &verified);
          return;
        }
        Finish(Outcome::Unverified, local.get());
      });
  host_.StartTask(PollLater(backend_));
}
