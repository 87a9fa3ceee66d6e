/*
 * Defines the field layout of the battle requests and replies and the conversion of a lag
 * histogram into its message. A battleTicket string runs through several steps: RespCreateBattle
 * delivers one, and ReqGetBattle and ReqVerifyBattleResult carry one, while ReqUpdateLobby and
 * ReqBattleReady name the battle by battleId. Battle state, events and results are model types
 * nested inside these messages. The status members start at the value numbered 0, so a reply that
 * leaves its status out reads as NoError, BattleStarted or OK.
 */
#pragma once

// The messages of the battle road: joining and refreshing a matchmaking
// lobby, registering the built battle, reporting ready with the ping
// measurement, fetching a running battle again and having results verified.
// The lobby payloads themselves travel in the notifications.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "model/battle_state.h"
#include "model/families.h"
#include "model/recording.h"
#include "model/results.h"
#include "player/notifications.h"
#include "player/records/player_records.h"

namespace trelk::simulation {
class LagHistogram;
}

namespace trelk::game::proto {

enum class JoinLobbyRespStatus : int32_t { NoError = 0, ReadyInBattle = 1 };
inline constexpr common::EnumNameTable<JoinLobbyRespStatus, 2> kJoinLobbyRespStatusNames{{
    {JoinLobbyRespStatus::NoError, "NoError"},
    {JoinLobbyRespStatus::ReadyInBattle, "ReadyInBattle"},
}};
// Argument-dependent lookup finds this from an unqualified EnumNames(status), provided the
// function stays in the same namespace as its enumeration.
constexpr const auto& EnumNames(JoinLobbyRespStatus) {
  return kJoinLobbyRespStatusNames;
}

enum class BattleReadyRespStatus : int32_t { NoError = 0, Timeout = 1 };
inline constexpr common::EnumNameTable<BattleReadyRespStatus, 2> kBattleReadyRespStatusNames{{
    {BattleReadyRespStatus::NoError, "NoError"},
    {BattleReadyRespStatus::Timeout, "Timeout"},
}};
constexpr const auto& EnumNames(BattleReadyRespStatus) {
  return kBattleReadyRespStatusNames;
}

// BattleStarted is 0 and so the default. A RespGetBattle that was only constructed, and never
// filled from a reply, already claims that the battle has started.
enum class GetBattleRespStatus : int32_t {
  BattleStarted = 0,
  BattleWaitingToStart = 1,
  FailedToGetBattle = 2,
};
inline constexpr common::EnumNameTable<GetBattleRespStatus, 3> kGetBattleRespStatusNames{{
    {GetBattleRespStatus::BattleStarted, "BattleStarted"},
    {GetBattleRespStatus::BattleWaitingToStart, "BattleWaitingToStart"},
    {GetBattleRespStatus::FailedToGetBattle, "FailedToGetBattle"},
}};
constexpr const auto& EnumNames(GetBattleRespStatus) {
  return kGetBattleRespStatusNames;
}

enum class VerifyBattleResultStatus : int32_t { OK = 0, WaitingForFinalBattleSave = 1 };
inline constexpr common::EnumNameTable<VerifyBattleResultStatus, 2> kVerifyBattleResultStatusNames{{
    {VerifyBattleResultStatus::OK, "OK"},
    {VerifyBattleResultStatus::WaitingForFinalBattleSave, "WaitingForFinalBattleSave"},
}};
constexpr const auto& EnumNames(VerifyBattleResultStatus) {
  return kVerifyBattleResultStatusNames;
}

// ------------------------------------------------------------ lobby

class ReqJoinLobby : public protobuf::Message<ReqJoinLobby> {
 public:
  std::optional<std::string> battleSlotId;

  // The only field has number 2, not 1. The peer matches fields by number, so it has to stay 2
  // even though nothing here uses 1.
  PB_FIELDS(PB_FIELD(2, battleSlotId))
};

class RespJoinLobby : public protobuf::Message<RespJoinLobby> {
 public:
  protobuf::Owned<model::BattleWaitingNotificationTO> notification;
  JoinLobbyRespStatus status = JoinLobbyRespStatus::NoError;

  PB_FIELDS(PB_FIELD(1, notification), PB_FIELD(2, status))
};

class ReqUpdateLobby : public protobuf::Message<ReqUpdateLobby> {
 public:
  std::optional<std::string> battleId;

  PB_FIELDS(PB_FIELD(1, battleId))
};

// ------------------------------------------------------------ create and ready

class ReqCreateBattle : public protobuf::Message<ReqCreateBattle> {
 public:
  protobuf::Owned<trelk::model::BattleTO> battle;

  // Both halves of this exchange, request and reply, begin at field 2; keep the numbers as they
  // are.
  PB_FIELDS(PB_FIELD(2, battle))
};

class RespCreateBattle : public protobuf::Message<RespCreateBattle> {
 public:
  std::optional<std::string> battleTicket;

  PB_FIELDS(PB_FIELD(2, battleTicket))
};

class BattlePingStatsTO : public protobuf::Message<BattlePingStatsTO> {
 public:
  // What a measurement with no answer reports as its smallest time.
  static constexpr int64_t kNoAnswer = std::numeric_limits<int64_t>::max();

  int32_t numOfRequests = 0;
  // Starts at 0, not at kNoAnswer, so a measurement without an answer has to store the constant
  // itself. As the largest int64_t it suits a running minimum: the smaller of kNoAnswer and 42 is
  // 42. Adding to it would overflow.
  int64_t minResponseTime = 0;
  // Nothing in the type ties the number of entries to numOfRequests, so take the count of recorded
  // times from the vector.
  std::vector<int64_t> responseTimes;

  PB_FIELDS(PB_FIELD(1, numOfRequests), PB_FIELD(2, minResponseTime), PB_FIELD(3, responseTimes))
};

class ReqBattleReady : public protobuf::Message<ReqBattleReady> {
 public:
  std::optional<std::string> battleId;
  protobuf::Owned<BattlePingStatsTO> pingStats;

  PB_FIELDS(PB_FIELD(1, battleId), PB_FIELD(2, pingStats))
};

class RespBattleReady : public protobuf::Message<RespBattleReady> {
 public:
  BattleReadyRespStatus status = BattleReadyRespStatus::NoError;

  PB_FIELDS(PB_FIELD(1, status))
};

// ------------------------------------------------------------ rejoin

class ReqGetBattle : public protobuf::Message<ReqGetBattle> {
 public:
  std::optional<std::string> battleTicket;

  PB_FIELDS(PB_FIELD(1, battleTicket))
};

class RespGetBattle : public protobuf::Message<RespGetBattle> {
 public:
  // The starting state, the events and the progress are three separate fields, and the type does
  // not link their presence to the status. Read the status first, then check the parts that are
  // needed.
  protobuf::Owned<trelk::model::BattleTO> initialBattle;
  std::vector<protobuf::Poly<trelk::model::events::BattleEvent>> receivedEvents;
  protobuf::Owned<trelk::model::BattleOngoingTO> progress;
  GetBattleRespStatus status = GetBattleRespStatus::BattleStarted;

  PB_FIELDS(PB_FIELD(1, initialBattle), PB_FIELD(2, receivedEvents), PB_FIELD(3, progress),
            PB_FIELD(4, status))
};

// ------------------------------------------------------------ verification

class LagHistogramIntervalTO : public protobuf::Message<LagHistogramIntervalTO> {
 public:
  int32_t key = 0;
  int32_t count = 0;

  PB_FIELDS(PB_FIELD(1, key), PB_FIELD(2, count))
};

class LagHistogramTO : public protobuf::Message<LagHistogramTO> {
 public:
  // Don't expect ascending keys: with a scaler of 10, buckets first counted in the order 4, 1, 2
  // are sent as keys 40, 10, 20. A reader that needs them sorted has to sort them.
  std::vector<LagHistogramIntervalTO> intervals;
  // The extremes come from the histogram itself and cannot be worked out from the keys, which are
  // bucket bounds: with a scaler of 10, a largest lag of 37 falls under key 40 while max stays 37.
  int64_t min = 0;
  int64_t max = 0;

  PB_FIELDS(PB_FIELD(1, intervals), PB_FIELD(2, min), PB_FIELD(3, max))
};

// A battle's lag histogram as the result check sends it: one interval per
// bucket, keyed by the bucket's upper bound (bucket * scaler), in the order
// the buckets were first counted, with the smallest and largest lag.
LagHistogramTO PopulateTO(const trelk::simulation::LagHistogram& histogram);

class ReqVerifyBattleResult : public protobuf::Message<ReqVerifyBattleResult> {
 public:
  std::optional<std::string> battleTicket;
  protobuf::Owned<trelk::model::BattleResultTO> result;
  protobuf::Owned<LagHistogramTO> histogram;
  std::optional<std::string> mapLevelTemplateId;

  PB_FIELDS(PB_FIELD(1, battleTicket), PB_FIELD(2, result), PB_FIELD(3, histogram),
            PB_FIELD(4, mapLevelTemplateId))
};

class RespVerifyBattleResult : public protobuf::Message<RespVerifyBattleResult> {
 public:
  std::optional<std::string> battleTicket;
  // A result of the reply's own, held apart from the one in the request, so a caller that wants
  // the server's answer must read this one.
  protobuf::Owned<trelk::model::BattleResultTO> result;
  VerifyBattleResultStatus status = VerifyBattleResultStatus::OK;

  PB_FIELDS(PB_FIELD(1, battleTicket), PB_FIELD(2, result), PB_FIELD(3, status))
};

class ReqVerifySinglePlayerBattleResult
    : public protobuf::Message<ReqVerifySinglePlayerBattleResult> {
 public:
  // With no battleTicket to refer to, this request carries the initial battle and the recorded
  // events along with the result. Its field numbers run from 2 to 6.
  protobuf::Owned<trelk::model::BattleResultTO> result;
  std::optional<std::string> gameConfigVersion;
  std::optional<std::string> mapLevelTemplateId;
  protobuf::Owned<trelk::model::BattleTO> initBattleTO;
  std::vector<trelk::model::BattleRecordedEvent> events;

  PB_FIELDS(PB_FIELD(2, result), PB_FIELD(3, gameConfigVersion), PB_FIELD(4, mapLevelTemplateId),
            PB_FIELD(5, initBattleTO), PB_FIELD(6, events))
};

class RespVerifySinglePlayerBattleResult
    : public protobuf::Message<RespVerifySinglePlayerBattleResult> {
 public:
  protobuf::Owned<trelk::model::BattleResultTO> result;
  // A repeated field has no separate "not set" state: no rewards and no list sent both arrive as
  // an empty vector.
  std::vector<model::Currency> rewardedCurrencies;

  PB_FIELDS(PB_FIELD(1, result), PB_FIELD(2, rewardedCurrencies))
};

}  // namespace trelk::game::proto

// Counterparts of the PB_DEFINE_OWNED and PB_DEFINE_VECTOR lines in battle_messages.cpp. A type
// added on one side needs its line on the other.
PB_EXTERN_OWNED(trelk::game::proto::BattlePingStatsTO);
PB_EXTERN_OWNED(trelk::game::proto::LagHistogramTO);
PB_EXTERN_VECTOR(trelk::game::proto::LagHistogramIntervalTO);
