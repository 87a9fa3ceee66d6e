#include "proto/battle_messages.h"

#include <algorithm>

#include "foundation/protobuf/operations.h"

namespace trelk::game::proto {

void CountLag(LagHistogramTO& histogram, int64_t lag, int32_t scaler) {
  if (scaler <= 0) return;
  const int64_t bucket = lag > 0 ? (lag + scaler - 1) / scaler : lag / scaler;
  const auto key = static_cast<int32_t>(bucket * scaler);
  if (histogram.intervals.empty()) {
    histogram.min = lag;
    histogram.max = lag;
  } else {
    histogram.min = std::min(histogram.min, lag);
    histogram.max = std::max(histogram.max, lag);
  }
  for (LagHistogramIntervalTO& interval : histogram.intervals) {
    if (interval.key == key) {
      ++interval.count;
      return;
    }
  }
  LagHistogramIntervalTO& added = histogram.intervals.emplace_back();
  added.key = key;
  added.count = 1;
}

}  // namespace trelk::game::proto

PB_DEFINE_MESSAGE(trelk::game::proto::ReqJoinLobby);
PB_DEFINE_MESSAGE(trelk::game::proto::RespJoinLobby);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqUpdateLobby);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqCreateBattle);
PB_DEFINE_MESSAGE(trelk::game::proto::RespCreateBattle);
PB_DEFINE_MESSAGE(trelk::game::proto::BattlePingStatsTO);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqBattleReady);
PB_DEFINE_MESSAGE(trelk::game::proto::RespBattleReady);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetBattle);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetBattle);
PB_DEFINE_MESSAGE(trelk::game::proto::LagHistogramIntervalTO);
PB_DEFINE_MESSAGE(trelk::game::proto::LagHistogramTO);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqVerifyBattleResult);
PB_DEFINE_MESSAGE(trelk::game::proto::RespVerifyBattleResult);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqVerifySinglePlayerBattleResult);
PB_DEFINE_MESSAGE(trelk::game::proto::RespVerifySinglePlayerBattleResult);

PB_DEFINE_OWNED(trelk::game::proto::BattlePingStatsTO);
PB_DEFINE_OWNED(trelk::game::proto::LagHistogramTO);
PB_DEFINE_VECTOR(trelk::game::proto::LagHistogramIntervalTO);
