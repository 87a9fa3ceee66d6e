/*
 * Wraps battle requests in two nested envelopes and hands replies back through callbacks. Commands
 * with a typed request serialise it into payload_ when built or refilled; each preparation copies
 * those bytes into the battle envelope, adds ticket and timestamp, and writes the result into the
 * RPC body. Because payload_ survives, a command can be prepared again, reusing the buffers of the
 * previous preparation. A reply ends either in the response callbacks or in OnCommandFailed.
 */
#include "battleclient/transport/battle_commands.h"

#include <exception>
#include <utility>

#include "foundation/common/logger.h"

using trelk::proto::BattleRpcRequest;
using trelk::proto::BattleRpcResponse;

namespace {

// `dst` (reset) becomes a copy of `src`, in `kept`'s storage when it has
// some: a command prepared again reuses the buffers of its last request.
template <class T>
void AssignKeeping(std::optional<T>& dst, std::optional<T>& kept, const std::optional<T>& src) {
  // With no source value dst is left as it was, which is why it must come in already reset.
  if (!src) return;
  if (kept) {
    kept->assign(src->begin(), src->end());
    dst = std::move(kept);
  } else {
    dst = src;
  }
}

}  // namespace

void AbstractBattleCommand::InitDependencies(common::ClockTime* serverTime,
                                             common::RequestTime* requestTime,
                                             net::rpc::TrelkTicketService* ticketService,
                                             const BattleBuildConfig* buildConfig,
                                             BattleTrafficStats* stats) {
  // Borrowed pointers, each of which may be null: without a clock the times are 0, and without a
  // ticket service or build settings the matching fields stay unset.
  serverTime_ = serverTime;
  requestTime_ = requestTime;
  ticketService_ = ticketService;
  buildConfig_ = buildConfig;
  stats_ = stats;
}

void AbstractBattleCommand::PrepareRpcRequest() {
  const int64_t now = serverTime_ ? serverTime_->GetCurrentTimeLongMs() : 0;
  if (requestTime_) requestTime_->timestamp = now;
  reqStartTime = now;

  // The old buffers are moved out first, since the reset below would discard them.
  std::optional<std::string> version = std::move(rpcRequest.clientVersion);
  std::optional<std::string> ticket = std::move(rpcRequest.authenticationTicket);
  std::optional<protobuf::Bytes> body = std::move(rpcRequest.requestBody);
  rpcRequest = net::rpc::RpcRequest();
  if (buildConfig_) AssignKeeping(rpcRequest.clientVersion, version, buildConfig_->clientVersion);
  if (ticketService_)
    AssignKeeping(rpcRequest.authenticationTicket, ticket, ticketService_->ticket);

  std::optional<std::string> battleTicket = std::move(battleRequest_.battleTicket);
  // Must come before the reset and the virtual call below, in which Stamp copies the payload into
  // this spare buffer.
  spareReqPayload_ = std::move(battleRequest_.reqPayload);
  battleRequest_ = BattleRpcRequest();
  PrepareBattleRpcRequest(battleRequest_);
  if (ticketService_)
    AssignKeeping(battleRequest_.battleTicket, battleTicket, ticketService_->battleTicket);
  battleRequest_.timestamp = requestTime_ ? requestTime_->timestamp : now;
  if (!body) body.emplace();
  // Type, payload, ticket and timestamp must be in place by now, as later changes to
  // battleRequest_ would not reach the body. A reused body still holds the previous request, so
  // WriteInto has to replace those bytes, not append.
  protobuf::MessageWriter::WriteInto(battleRequest_, *body);
  rpcRequest.requestBody = std::move(body);
  if (stats_) ++stats_->prepared;
}

BattleRpcRequest& AbstractBattleCommand::Stamp(
    BattleRpcRequest& request, const std::optional<protobuf::Bytes>& payload) const {
  if (payload) return Stamp(request, *payload);
  request.reqType = RequestType();
  request.reqPayload.reset();
  return request;
}

BattleRpcRequest& AbstractBattleCommand::Stamp(BattleRpcRequest& request,
                                               const protobuf::Bytes& payload) const {
  request.reqType = RequestType();
  // The payload is copied, not moved, because it belongs to the command and the next preparation
  // needs it again.
  if (spareReqPayload_) {
    spareReqPayload_->assign(payload.begin(), payload.end());
    request.reqPayload = std::move(spareReqPayload_);
  } else {
    request.reqPayload = payload;
  }
  // A moved-from optional still counts as holding a value; the reset makes it empty.
  spareReqPayload_.reset();
  return request;
}

void AbstractBattleCommand::Fail() {
  if (OnCommandFailed) OnCommandFailed();
}

void AbstractBattleCommand::ReceivedError(const net::rpc::RpcResponse& response) {
  if (stats_) ++stats_->replies;
  // A response without error details is reported as code 0 with an empty message. respEndTime is
  // not set on this path, and no lag is reported.
  const int32_t code = response.error ? response.error->code : 0;
  const std::string message =
      response.error && response.error->message ? *response.error->message : std::string();
  if (OnNetworkIssue) OnNetworkIssue(code, message);
  Fail();
}

void AbstractBattleCommand::ReceivedResponseBody(const net::rpc::RpcResponse& response) {
  if (stats_) ++stats_->replies;
  BattleRpcResponse reply;
  try {
    // A reply without a body is no failure: it goes on as a default BattleRpcResponse. Bytes that
    // cannot be read end in Fail, before the clocks or the response callbacks are touched.
    if (response.responseBody) {
      protobuf::MessageReader::MergeFrom(reply, *response.responseBody);
    }
  } catch (const std::exception& e) {
    common::MWLogger::Warn("unreadable battle reply to request type", RpcType(), ":", e.what());
    Fail();
    return;
  }
  // Taken before the callbacks so that their running time does not count as lag. Prepared at 1000
  // and answered at 1080 gives 80.
  respEndTime = serverTime_ ? serverTime_->GetCurrentTimeLongMs() : 0;
  if (requestTime_) requestTime_->timestamp = reply.serverTime;
  if (OnRpcResponded) OnRpcResponded(response.id, reply);
  if (OnCommandResponded) OnCommandResponded(reply);
  if (OnLagCalculated) OnLagCalculated(GetLag());
}

// ---------------------------------------------------------------- the commands

StartBattleCommand::StartBattleCommand(int32_t currentEventSeqId) {
  req.currentEventSeqId = currentEventSeqId;
  // The bytes are fixed here: changing the public req afterwards does not alter what is sent.
  payload_ = protobuf::MessageWriter::ToBytes(req);
}
BattleRpcRequest& StartBattleCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, payload_);
}

BattleRpcRequest& BattlePingCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, std::nullopt);
}
BattleRpcRequest& SyncBattleCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, std::nullopt);
}

ApplyBattleEventCommand::ApplyBattleEventCommand(std::vector<trelk::proto::BattleEventPtr> events) {
  req.events = std::move(events);
  payload_ = protobuf::MessageWriter::ToBytes(req);
}
ApplyBattleEventCommand::ApplyBattleEventCommand(trelk::proto::BattleEventPtr event) {
  req.events.push_back(std::move(event));
  payload_ = protobuf::MessageWriter::ToBytes(req);
}
void ApplyBattleEventCommand::Refill(std::vector<trelk::proto::BattleEventPtr>& events) {
  // After the swap payload_ must be rewritten, or the previous batch would be sent again.
  // Callbacks, playerId and failureAction stay as they were, so a batch for another player needs
  // them set anew.
  req.events.swap(events);
  protobuf::MessageWriter::WriteInto(req, payload_);
  reqStartTime = 0;
  respEndTime = 0;
}
BattleRpcRequest& ApplyBattleEventCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, payload_);
}

GetMissingEventCommand::GetMissingEventCommand(std::vector<trelk::proto::EventKey> keys) {
  reqGetEvent.eventKey = std::move(keys);
  payload_ = protobuf::MessageWriter::ToBytes(reqGetEvent);
}
BattleRpcRequest& GetMissingEventCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, payload_);
}

BattleRpcRequest& BattlePollCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, std::nullopt);
}

EndBattleCommand::EndBattleCommand(int32_t currentTick) {
  endReq.currentTick = currentTick;
  payload_ = protobuf::MessageWriter::ToBytes(endReq);
}
BattleRpcRequest& EndBattleCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, payload_);
}

ConfirmTrelkKilledCommand::ConfirmTrelkKilledCommand(int64_t tickNum, int32_t trelkId,
                                                     int32_t killedByMappedPlayerId) {
  reqConfirm.trelkId = trelkId;
  // The tick passed as tickNum travels in the respawnTick field.
  reqConfirm.respawnTick = tickNum;
  reqConfirm.killedByMappedPlayerId = killedByMappedPlayerId;
  payload_ = protobuf::MessageWriter::ToBytes(reqConfirm);
}
BattleRpcRequest& ConfirmTrelkKilledCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, payload_);
}

ConfirmRemotePushCommand::ConfirmRemotePushCommand(int32_t fromPlayerId, int32_t requestId) {
  Retarget(fromPlayerId, requestId);
}
void ConfirmRemotePushCommand::Retarget(int32_t fromPlayerId, int32_t requestId) {
  reqConfirm.fromPlayerId = fromPlayerId;
  reqConfirm.requestId = requestId;
  protobuf::MessageWriter::WriteInto(reqConfirm, payload_);
  // Clearing both times makes GetLag return 0 instead of the previous frame's round trip until the
  // command is prepared again.
  reqStartTime = 0;
  respEndTime = 0;
}
BattleRpcRequest& ConfirmRemotePushCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, payload_);
}

BattleRpcRequest& TerminateBattleCommand::PrepareBattleRpcRequest(BattleRpcRequest& request) {
  return Stamp(request, std::nullopt);
}
