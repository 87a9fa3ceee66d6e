/*
 * A typed request is encoded into the reqPayload of a BattleRpcRequest, and reqType tells the
 * receiver how to read those bytes; the response repeats reqType beside its own respPayload and a
 * status. Remote pushes and battle events travel next to the payload, so one response can bring
 * them along with its answer. Each PB_FIELDS list ties members to their protobuf field numbers.
 * Those numbers, not the member names, identify a field on the wire, so changing or reusing one
 * breaks the exchange with a peer that still uses the old meaning.
 */
#pragma once

// The battle server protocol: the envelope every request and reply travels
// in, the request types and result statuses, and the typed request and
// response messages that ride in the envelope's payloads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "model/battle_state.h"
#include "model/families.h"
#include "gameconfig/game_config.h"

namespace trelk::proto {

using BattleEventPtr = protobuf::Poly<trelk::model::events::BattleEvent>;
using trelk::model::events::EventKey;

// The values go over the wire in the reqType fields, so they are fixed once used; 8 to 10 and 14
// are not assigned. A new type also needs a row in the name table below.
enum class BattleRequestType : int32_t {
  Unknown = 0,
  StartBattle = 1,
  Ping = 2,
  Sync = 3,
  AppleBattleEvent = 4,
  GetEvent = 5,
  TickBatch = 6,
  Poll = 7,
  EndBattle = 11,
  ConfirmTrelkKilled = 12,
  ConfirmRemotePush = 13,
  TerminateBattle = 15,
};
// The size is written out by hand: 12 rows for 12 enumerators, to be raised with each added row.
inline constexpr common::EnumNameTable<BattleRequestType, 12> kBattleRequestTypeNames{{
    {BattleRequestType::Unknown, "Unknown"},
    {BattleRequestType::StartBattle, "StartBattle"},
    {BattleRequestType::Ping, "Ping"},
    {BattleRequestType::Sync, "Sync"},
    {BattleRequestType::AppleBattleEvent, "AppleBattleEvent"},
    {BattleRequestType::GetEvent, "GetEvent"},
    {BattleRequestType::TickBatch, "TickBatch"},
    {BattleRequestType::Poll, "Poll"},
    {BattleRequestType::EndBattle, "EndBattle"},
    {BattleRequestType::ConfirmTrelkKilled, "ConfirmTrelkKilled"},
    {BattleRequestType::ConfirmRemotePush, "ConfirmRemotePush"},
    {BattleRequestType::TerminateBattle, "TerminateBattle"},
}};
// The argument's value is ignored; its type alone picks the table, so generic code can call
// EnumNames on either enum.
constexpr const auto& EnumNames(BattleRequestType) { return kBattleRequestTypeNames; }

// OK is 0 and also the default of BattleRpcResponse::status, so a response that arrives without
// that field reads as a success. The values 13 to 29 are not assigned.
enum class BattleRequestResultStatus : int32_t {
  OK = 0,
  Error = 1,
  BattleActorNotReady = 2,
  BattleActorNotFound = 3,
  BattleActorExists = 4,
  Timeout = 5,
  OutOfSync = 6,
  PlayerNotFound = 7,
  BattleTicketExpired = 8,
  TemplateMissing = 9,
  BattleNotFound = 10,
  ConfigVersionMissing = 11,
  RejoinBattleRequired = 12,
  BattleIsEnded = 30,
  BattleNotStarted = 31,
  TickNumExpired = 32,
  TrelkNotFound = 33,
};
inline constexpr common::EnumNameTable<BattleRequestResultStatus, 17>
    kBattleRequestResultStatusNames{{
        {BattleRequestResultStatus::OK, "OK"},
        {BattleRequestResultStatus::Error, "Error"},
        {BattleRequestResultStatus::BattleActorNotReady, "BattleActorNotReady"},
        {BattleRequestResultStatus::BattleActorNotFound, "BattleActorNotFound"},
        {BattleRequestResultStatus::BattleActorExists, "BattleActorExists"},
        {BattleRequestResultStatus::Timeout, "Timeout"},
        {BattleRequestResultStatus::OutOfSync, "OutOfSync"},
        {BattleRequestResultStatus::PlayerNotFound, "PlayerNotFound"},
        {BattleRequestResultStatus::BattleTicketExpired, "BattleTicketExpired"},
        {BattleRequestResultStatus::TemplateMissing, "TemplateMissing"},
        {BattleRequestResultStatus::BattleNotFound, "BattleNotFound"},
        {BattleRequestResultStatus::ConfigVersionMissing, "ConfigVersionMissing"},
        {BattleRequestResultStatus::RejoinBattleRequired, "RejoinBattleRequired"},
        {BattleRequestResultStatus::BattleIsEnded, "BattleIsEnded"},
        {BattleRequestResultStatus::BattleNotStarted, "BattleNotStarted"},
        {BattleRequestResultStatus::TickNumExpired, "TickNumExpired"},
        {BattleRequestResultStatus::TrelkNotFound, "TrelkNotFound"},
    }};
constexpr const auto& EnumNames(BattleRequestResultStatus) {
  return kBattleRequestResultStatusNames;
}

// ------------------------------------------------------------ envelope

class BattleRpcRequest : public protobuf::Message<BattleRpcRequest> {
 public:
  // Being optional, an absent ticket stays distinct from an empty one. This is a plain string, not
  // the BattleTicket message declared further down.
  std::optional<std::string> battleTicket;
  BattleRequestType reqType = BattleRequestType::Unknown;
  int32_t actionSeqId = 0;
  std::optional<protobuf::Bytes> reqPayload;
  int64_t timestamp = 0;

  // Numbering starts at 2 in all three envelope messages; field 1 is not declared.
  PB_FIELDS(PB_FIELD(2, battleTicket), PB_FIELD(3, reqType), PB_FIELD(4, actionSeqId),
            PB_FIELD(5, reqPayload), PB_FIELD(6, timestamp))
};

// Unlike the request and the response, a push has room for both payloads, with reqType saying
// which message types they hold.
class BattleRemotePush : public protobuf::Message<BattleRemotePush> {
 public:
  int32_t fromPlayerId = 0;
  BattleRequestType reqType = BattleRequestType::Unknown;
  std::optional<protobuf::Bytes> reqPayload;
  std::optional<protobuf::Bytes> respPayload;

  PB_FIELDS(PB_FIELD(2, fromPlayerId), PB_FIELD(3, reqType), PB_FIELD(4, reqPayload),
            PB_FIELD(5, respPayload))
};

class BattleRpcResponse : public protobuf::Message<BattleRpcResponse> {
 public:
  int64_t requestTime = 0;
  BattleRequestType reqType = BattleRequestType::Unknown;
  std::optional<protobuf::Bytes> respPayload;
  BattleRequestResultStatus status = BattleRequestResultStatus::OK;
  // Pushes are nested in the response, so each one has its own reqType, which need not match that
  // of the response.
  std::vector<BattleRemotePush> remotePushes;
  std::optional<std::string> errorMessage;
  int64_t serverTime = 0;
  std::vector<BattleEventPtr> battleEvent;

  // The numbers skip 5 and 10, so they can't be worked out from the order of the members.
  PB_FIELDS(PB_FIELD(2, requestTime), PB_FIELD(3, reqType), PB_FIELD(4, respPayload),
            PB_FIELD(6, status), PB_FIELD(7, remotePushes), PB_FIELD(8, errorMessage),
            PB_FIELD(9, serverTime), PB_FIELD(11, battleEvent))
};

class BattleTicket : public protobuf::Message<BattleTicket> {
 public:
  std::optional<std::string> battleId;
  int32_t mappedPlayerId = 0;
  int64_t timestamp = 0;

  PB_FIELDS(PB_FIELD(1, battleId), PB_FIELD(2, mappedPlayerId), PB_FIELD(3, timestamp))
};

// ------------------------------------------------------------ requests and replies

class ReqStartBattle : public protobuf::Message<ReqStartBattle> {
 public:
  int32_t currentEventSeqId = 0;

  PB_FIELDS(PB_FIELD(1, currentEventSeqId))
};

class RespStartBattle : public protobuf::Message<RespStartBattle> {
 public:
  std::vector<BattleEventPtr> missingEvents;

  PB_FIELDS(PB_FIELD(1, missingEvents))
};

class ReqApplyBattleEvent : public protobuf::Message<ReqApplyBattleEvent> {
 public:
  std::vector<BattleEventPtr> events;

  PB_FIELDS(PB_FIELD(1, events))
};

// The flags come without event keys, so within this message only their position can tie one to an
// entry of ReqApplyBattleEvent::events.
class RespApplyBattleEvent : public protobuf::Message<RespApplyBattleEvent> {
 public:
  std::vector<bool> rejected;

  PB_FIELDS(PB_FIELD(1, rejected))
};

// Asks by key; the reply brings whole events in a plain list, with no separate mark for a key that
// found none.
class ReqGetMissingEvent : public protobuf::Message<ReqGetMissingEvent> {
 public:
  std::vector<EventKey> eventKey;

  PB_FIELDS(PB_FIELD(1, eventKey))
};

class RespGetMissingEvent : public protobuf::Message<RespGetMissingEvent> {
 public:
  std::vector<BattleEventPtr> battleEvent;

  PB_FIELDS(PB_FIELD(1, battleEvent))
};

class ReqEndBattle : public protobuf::Message<ReqEndBattle> {
 public:
  int32_t currentTick = 0;

  PB_FIELDS(PB_FIELD(1, currentTick))
};

class RespEndBattle : public protobuf::Message<RespEndBattle> {
 public:
  bool ended = false;

  PB_FIELDS(PB_FIELD(1, ended))
};

class ReqConfirmTrelkKilled : public protobuf::Message<ReqConfirmTrelkKilled> {
 public:
  int32_t trelkId = 0;
  // Ticks are 64 bits wide here but 32 in ReqEndBattle::currentTick, so copying this one there
  // would narrow it.
  int64_t respawnTick = 0;
  int32_t killedByMappedPlayerId = 0;

  PB_FIELDS(PB_FIELD(1, trelkId), PB_FIELD(2, respawnTick), PB_FIELD(3, killedByMappedPlayerId))
};

class RespConfirmTrelkKilled : public protobuf::Message<RespConfirmTrelkKilled> {
 public:
  int32_t trelkId = 0;
  int32_t killedByMappedPlayerId = 0;

  // The killer is field 2 here and field 3 in the request, where 2 is the respawn tick. Request
  // bytes read as this reply would put the tick in the killer's place.
  PB_FIELDS(PB_FIELD(1, trelkId), PB_FIELD(2, killedByMappedPlayerId))
};

class ReqConfirmRemotePush : public protobuf::Message<ReqConfirmRemotePush> {
 public:
  int32_t fromPlayerId = 0;
  int32_t requestId = 0;

  PB_FIELDS(PB_FIELD(1, fromPlayerId), PB_FIELD(2, requestId))
};

// With no fields it encodes to zero bytes, so only the envelope's reqType shows that a ping was
// sent.
class ReqPing : public protobuf::Message<ReqPing> {
 public:
  PB_FIELDS()
};

class ReqBattleTerminate : public protobuf::Message<ReqBattleTerminate> {
 public:
  PB_FIELDS()
};

// Has the same empty encoding as ReqBattleTerminate; the bytes can't tell the two apart, only the
// type that the code names does.
class ReqTerminateBattle : public protobuf::Message<ReqTerminateBattle> {
 public:
  PB_FIELDS()
};

class RespPong : public protobuf::Message<RespPong> {
 public:
  std::optional<std::string> battleId;

  PB_FIELDS(PB_FIELD(1, battleId))
};

}  // namespace trelk::proto

// The data of one battle simulation check; the client never makes one.
namespace trelk::proto::test {

// Holds a starting state, the configuration, the events and a list of states together, so that a
// simulation run can be checked from this one message.
class BattleSimulationData : public protobuf::Message<BattleSimulationData> {
 public:
  protobuf::Owned<trelk::model::BattleOngoingTO> initialBattle;
  protobuf::Owned<trelk::gameconfig::GameConfig> gameConfig;
  std::vector<BattleEventPtr> allEvents;
  std::vector<trelk::model::BattleOngoingTO> allBattleStates;

  PB_FIELDS(PB_FIELD(1, initialBattle), PB_FIELD(2, gameConfig), PB_FIELD(3, allEvents),
            PB_FIELD(4, allBattleStates))
};

}  // namespace trelk::proto::test
