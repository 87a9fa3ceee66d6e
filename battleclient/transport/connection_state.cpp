/*
 * Passes connection reports to main-thread callbacks, one per Update, and gathers ping times for
 * the battle's statistics message.
 */
#include "battleclient/transport/connection_state.h"

void RpcStateUpdateListener::Update() {
  const RpcState state = rpcState.load();
  if (state == RpcState::Connected) {
    // Cleared before the callback, so a state the callback itself sets survives until the next
    // frame.
    rpcState.store(RpcState::Normal);
    if (serviceReady) serviceReady();
  } else if (state == RpcState::LeaveBattle) {
    rpcState.store(RpcState::Normal);
    if (rejoinBattleExecutor) rejoinBattleExecutor();
  }
}

void NetSignalUpdateListener::Update() {
  const net::rpc::NetworkIssueSignalType type = signalType.load();
  if (type == net::rpc::NetworkIssueSignalType::NoIssue) return;
  if (ShowSignal) ShowSignal(type);
  signalType.store(net::rpc::NetworkIssueSignalType::NoIssue);
}

BattlePingStats::BattlePingStats(int32_t numOfRequests_) : numOfRequests(numOfRequests_) {
  if (numOfRequests_ > 0) responseTimes.reserve(static_cast<size_t>(numOfRequests_));
}

bool BattlePingStats::OnReceivedResponse(int64_t responseTime) {
  responseTimes.push_back(responseTime);
  // Strictly smaller only: times 80, 60, 60 return true, true, false, yet all three are recorded.
  if (responseTime >= minResponseTime) return false;
  minResponseTime = responseTime;
  return true;
}

trelk::game::proto::BattlePingStatsTO BattlePingStats::PopulateTO() const {
  trelk::game::proto::BattlePingStatsTO to;
  // The count given at construction, which can exceed the number of recorded times.
  to.numOfRequests = numOfRequests;
  to.minResponseTime = minResponseTime;
  to.responseTimes = responseTimes;
  return to;
}
