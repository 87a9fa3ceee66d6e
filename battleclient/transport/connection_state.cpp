#include "battleclient/transport/connection_state.h"

#include "foundation/common/int_math.h"

void RpcStateUpdateListener::Update() {
  const RpcState state = rpcState.load();
  if (state == RpcState::Connected) {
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
  if (responseTime >= minResponseTime) return false;
  minResponseTime = responseTime;
  return true;
}

trelk::game::proto::BattlePingStatsTO BattlePingStats::PopulateTO() const {
  trelk::game::proto::BattlePingStatsTO to;
  to.numOfRequests = numOfRequests;
  to.minResponseTime = minResponseTime;
  to.responseTimes = responseTimes;
  return to;
}

void LagHistogram::AddLag(int32_t lag) {
  if (scaler == 0) return;
  if (lag > max) max = lag;
  if (lag < min || min == 0) min = lag;
  int32_t bucket = common::SafeDiv(lag, scaler);
  if (common::SafeRem(lag, scaler) >= 1) bucket = common::WrapAdd(bucket, 1);
  Count(bucket);
}

void LagHistogram::Count(int32_t key) {
  for (auto& [bucket, count] : histogramData) {
    if (bucket == key) {
      count = common::WrapAdd(count, 1);
      return;
    }
  }
  histogramData.emplace_back(key, 1);
}

trelk::game::proto::LagHistogramTO LagHistogram::PopulateTO() const {
  trelk::game::proto::LagHistogramTO to;
  for (const auto& [bucket, count] : histogramData) {
    auto& interval = to.intervals.emplace_back();
    interval.key = common::WrapMul(bucket, scaler);
    interval.count = count;
  }
  to.min = min;
  to.max = max;
  return to;
}

int32_t LagHistogram::CalculateApproximateAverageLag() const {
  int64_t sum = 0;
  int64_t counts = 0;
  for (const auto& [bucket, count] : histogramData) {
    sum += int64_t{bucket} * count * scaler;
    counts += count;
  }
  if (counts == 0) return -1;
  return static_cast<int32_t>(sum / counts);
}
