/*
 * Turns a simulation lag histogram into the message sent with the result check, and expands the
 * protobuf macros for the battle messages. PopulateTO only reads the histogram and returns a new
 * message by value; a histogram with no buckets gives an empty interval list.
 */
#include "proto/battle_messages.h"

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "simulation/battle_model.h"

namespace trelk::game::proto {

LagHistogramTO PopulateTO(const trelk::simulation::LagHistogram& histogram) {
  LagHistogramTO to;
  to.intervals.reserve(histogram.Buckets().size());
  for (const auto& [bucket, count] : histogram.Buckets()) {
    // The reference is used only until the next emplace_back, so it never outlives a possible
    // reallocation.
    LagHistogramIntervalTO& interval = to.intervals.emplace_back();
    // Bucket 3 with a scaler of 50 gives key 150. WrapMul stands in for a plain product, whose
    // overflow on signed integers would be undefined behaviour.
    interval.key = common::WrapMul(bucket, histogram.scaler);
    interval.count = count;
  }
  to.min = histogram.GetMinLag();
  to.max = histogram.GetMaxLag();
  return to;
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

// These three lines pair with the PB_EXTERN lines at the end of the header; change both together.
PB_DEFINE_OWNED(trelk::game::proto::BattlePingStatsTO);
PB_DEFINE_OWNED(trelk::game::proto::LagHistogramTO);
PB_DEFINE_VECTOR(trelk::game::proto::LagHistogramIntervalTO);
