/*
 * Answers each backend request on the spot, inside the call, after storing it; verification
 * replies are picked by the number of requests so far.
 */
#include "battleclient/session/offline_ports.h"

#include <algorithm>
#include <utility>

void RecordingBattleBackend::SendBattleReady(const trelk::game::proto::ReqBattleReady& request,
                                             std::function<void(trelk::game::proto::BattleReadyRespStatus)> reply) {
  readies.push_back(request);
  if (reply) reply(readyStatus);
}

void RecordingBattleBackend::VerifyBattleResult(const trelk::game::proto::ReqVerifyBattleResult& request,
                                                std::function<void(const VerifyReply&)> reply) {
  verifies.push_back(request);
  if (!reply) return;
  if (verifyReplies.empty()) {
    reply(std::nullopt);
    return;
  }
  // The request just stored makes the count at least 1, so the index cannot go below zero. With
  // two replies, calls 1, 2 and 3 read indexes 0, 1 and 1.
  const size_t i = std::min(verifies.size(), verifyReplies.size()) - 1;
  reply(verifyReplies[i]);
}

void RecordingBattleBackend::VerifySinglePlayerBattleResult(
    const trelk::game::proto::ReqVerifySinglePlayerBattleResult& request,
    std::function<void(const SingleVerifyReply&)> reply) {
  singleVerifies.push_back(request);
  if (!reply) return;
  if (singleVerifyReplies.empty()) {
    reply(std::nullopt);
    return;
  }
  // Counted apart from VerifyBattleResult, so neither kind uses up the other's replies.
  const size_t i = std::min(singleVerifies.size(), singleVerifyReplies.size()) - 1;
  reply(singleVerifyReplies[i]);
}

platform::engine::Task<> RecordingSessionContainer::TimeoutBattleRejoin(std::shared_ptr<IRejoinDialog> dialog) {
  watchedRejoinDialogs.push_back(std::move(dialog));
  co_return;
}
