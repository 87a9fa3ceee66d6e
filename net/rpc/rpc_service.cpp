#include "net/rpc/rpc_service.h"

#include <utility>

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"

namespace net::rpc {

using platform::engine::NextFrame;
using platform::engine::WaitSeconds;

struct RpcService::Slot {};

void IRpcWithAuditsCommand::PrepareRpcRequest() {
  if (audits.empty()) return;
  RpcRequest& request = GetRpcRequest();
  request.auditChanges.clear();
  int32_t id = 0;
  for (const auto& change : audits) {
    sharedlibs::rpc::AuditChangeRequest entry;
    entry.id = id++;
    entry.auditType = change->AuditType();
    entry.body = change->GetRequestBody();
    entry.header = change->GetHeader();
    request.auditChanges.push_back(std::move(entry));
  }
}

RpcService::RpcService(RpcServiceConfig rpcServiceConfig, const NetworkConfig& netConfig,
                       AuthTicketService& tickets, const platform::engine::IDeviceClock& clock)
    : rpcServiceConfig_(std::move(rpcServiceConfig)),
      config_(netConfig),
      ticketService_(tickets),
      clock_(clock),
      netClient_(netConfig, *this) {}

RpcService::~RpcService() { closed_ = true; }

RpcRequestStatus RpcService::Status() const {
  std::lock_guard lock(respQueueLock);
  return rpcRequestStatus_;
}

int32_t RpcService::SequenceId() const {
  std::lock_guard lock(respQueueLock);
  return rpcSequenceId_;
}

bool RpcService::HasOutgoingRequest() const {
  std::lock_guard lock(respQueueLock);
  return currentRequest_ != nullptr;
}

void RpcService::Connect(bool force) {
  closed_ = false;
  if (!netClient_.IsConnected()) netClient_.ConnectAsync(force);
}

void RpcService::Close() {
  closed_ = true;
  {
    std::lock_guard lock(respQueueLock);
    currentRequest_.reset();
    rpcRequestStatus_ = RpcRequestStatus::NoRequest;
  }
  netClient_.Close();
}

void RpcService::CancelCurrentRequest() {
  std::lock_guard lock(respQueueLock);
  currentRequest_.reset();
  rpcRequestStatus_ = RpcRequestStatus::NoRequest;
}

bool RpcService::SendRpcRequest(std::shared_ptr<IRpcCommand> command) {
  {
    std::lock_guard lock(respQueueLock);
    if (currentRequest_) return false;
    currentRequest_ = std::move(command);
    currentSlot_.reset();
    numOfResend_ = 0;
    writeErrorNoted_ = false;
  }
  FlushCurrentRequest(false);
  return true;
}

bool RpcService::QueueAuditChange(const std::string& serviceName,
                                  std::shared_ptr<IAuditChange> change) {
  std::shared_ptr<IRpcWithAuditsCommand> withAudits;
  {
    std::lock_guard lock(respQueueLock);
    if (!currentRequest_) {
      auto command = std::make_shared<AuditChangeRpcCommand>(serviceName);
      command->audits.push_back(std::move(change));
      currentRequest_ = command;
      currentSlot_.reset();
      rpcRequestStatus_ = RpcRequestStatus::Queueing;
      return true;
    }
    withAudits = std::dynamic_pointer_cast<IRpcWithAuditsCommand>(currentRequest_);
    if (withAudits && (rpcRequestStatus_ == RpcRequestStatus::Sending ||
                       rpcRequestStatus_ == RpcRequestStatus::Sent)) {
      return false;
    }
  }
  if (withAudits && withAudits->ServiceName() == serviceName) {
    withAudits->audits.push_back(std::move(change));
    if (static_cast<float>(withAudits->audits.size()) >= rpcServiceConfig_.FlushAuditsAtCount) {
      FlushCurrentRequest(false);
    }
    return true;
  }
  FlushCurrentRequest(false);
  return false;
}

double RpcService::WaitLimit(const IRpcCommand& command) const {
  const int64_t own = command.WaitTime();
  return static_cast<double>(own < 1 ? rpcServiceConfig_.MaxRequestWaitingSecs : own);
}

platform::engine::Task<> RpcService::SendRpcRequestTask(std::shared_ptr<IRpcCommand> command) {
  const double limit = WaitLimit(*command);
  const float step = rpcServiceConfig_.RequestTaskInterval;

  // The previous request keeps its place while its own task still runs it
  // (that task resends it or reports its failure); one whose task is gone
  // is failed, so that its owner hears of it, and the slot is taken.
  for (;;) {
    float waited = 0;
    while (HasOutgoingRequest() && waited < limit) {
      waited += step;
      co_await WaitSeconds(step);
    }
    std::shared_ptr<IRpcCommand> orphan;
    {
      std::lock_guard lock(respQueueLock);
      if (!currentRequest_) break;
      if (currentSlot_.expired()) {
        orphan = std::exchange(currentRequest_, nullptr);
        rpcRequestStatus_ = RpcRequestStatus::NoRequest;
      }
    }
    if (orphan) {
      if (OnRequestSendingFailureEvent) OnRequestSendingFailureEvent(orphan);
      break;
    }
  }

  const auto slot = std::make_shared<Slot>();
  {
    std::lock_guard lock(respQueueLock);
    currentRequest_ = command;
    currentSlot_ = slot;
    numOfResend_ = 0;  // every command has its full count of resends
    writeErrorNoted_ = false;
  }
  FlushCurrentRequest(false);

  for (;;) {
    float waited = 0;
    for (;;) {
      bool mine;
      bool writeError;
      {
        std::lock_guard lock(respQueueLock);
        mine = currentRequest_ == command && currentSlot_.lock() == slot;
        writeError = mine && std::exchange(writeErrorNoted_, false);
      }
      if (writeError) {
        HandleSendError();
        continue;
      }
      if (!mine) co_return;  // answered, given up, cancelled or closed
      if (waited >= limit) break;
      waited += step;
      co_await WaitSeconds(step);
    }
    HandleSendError();  // the reply is overdue
    co_await NextFrame();
  }
}

void RpcService::FlushCurrentRequest(bool force) {
  std::shared_ptr<IRpcCommand> command;
  {
    std::lock_guard lock(respQueueLock);
    command = currentRequest_;
  }
  if (!command) return;
  const int32_t type = command->RpcType();
  int32_t id = 0;
  bool delayed = false;
  {
    std::lock_guard lock(respQueueLock);
    if (currentRequest_ != command) return;
    if (!force && (rpcRequestStatus_ == RpcRequestStatus::Sending ||
                   rpcRequestStatus_ == RpcRequestStatus::Sent)) {
      delayed = true;
    } else {
      rpcRequestStatus_ = RpcRequestStatus::Sending;
      rpcSequenceId_ = static_cast<int32_t>(static_cast<uint32_t>(rpcSequenceId_) + 1u);
      id = rpcSequenceId_;
      // From here a reply to an earlier send no longer matches.
      currentId_ = id;
      currentType_ = type;
    }
  }
  if (delayed) {
    Signal(NetworkIssueSignalType::FlushDelay);
    return;
  }
  command->PrepareRpcRequest();
  RpcRequest& request = command->GetRpcRequest();
  request.id = id;
  request.requestType = type;
  request.authenticationTicket = ticketService_.ticket;
  {
    std::lock_guard lock(respQueueLock);
    if (currentRequest_ == command && rpcRequestStatus_ == RpcRequestStatus::Sending) {
      rpcRequestStatus_ = RpcRequestStatus::Sent;
    }
  }
  netClient_.SendAsync(BuildPayload(*command, request));
}

Payload RpcService::BuildPayload(IRpc& command, const RpcRequest& request) const {
  if (rpcServiceConfig_.isGatewayRequest) {
    return CreateGatewayRequest(command.ServiceName(), request, ticketService_.ticket,
                                ticketService_.userId);
  }
  return protobuf::MessageWriter::ToBytes(request);
}

void RpcService::SendSingletonRpc(IRpc& message) {
  RpcRequest& request = message.GetRpcRequest();
  request.authenticationTicket = ticketService_.ticket;
  netClient_.SendAsync(CreateGatewayRequest(message.ServiceName(), request, ticketService_.ticket,
                                            ticketService_.userId));
}

void RpcService::HandleSendError() {
  std::shared_ptr<IRpcCommand> failed;
  {
    std::lock_guard lock(respQueueLock);
    if (!currentRequest_) return;
    if (numOfResend_ < rpcServiceConfig_.RpcMaxRetries) {
      ++numOfResend_;
    } else {
      failed = std::exchange(currentRequest_, nullptr);
      rpcRequestStatus_ = RpcRequestStatus::NoRequest;
      numOfResend_ = 0;
    }
  }
  Signal(NetworkIssueSignalType::Sending);
  if (!failed) {
    FlushCurrentRequest(true);
  } else if (OnRequestSendingFailureEvent) {
    OnRequestSendingFailureEvent(failed);
  }
}

void RpcService::Update(double frameSeconds) {
  if (HasOutgoingRequest()) {
    if (timeToAutoFlush_ <= 0) timeToAutoFlush_ = rpcServiceConfig_.FlushAuditDelaySeconds;
    timeToAutoFlush_ -= static_cast<float>(frameSeconds);
    if (timeToAutoFlush_ <= 0) FlushCurrentRequest(false);
  }
  std::vector<NetworkResponse> taken;
  {
    std::lock_guard lock(respQueueLock);
    taken.swap(responses_);
  }
  for (const NetworkResponse& r : taken) {
    if (!r.rpcResponse.serverPush && r.IsRequestedResponse()) {
      if (r.rpcResponse.error) {
        r.requestCommand->ReceivedError(r.rpcResponse);
      } else {
        r.requestCommand->ReceivedResponseBody(r.rpcResponse);
      }
    } else if (OnServerPushEvent) {
      OnServerPushEvent(r.rpcResponse);
    }
  }
}

void RpcService::Signal(NetworkIssueSignalType type) {
  if (OnSignalNetworkIssueEvent) OnSignalNetworkIssueEvent(type);
}

void RpcService::Queue(RpcResponse response) {
  std::lock_guard lock(respQueueLock);
  NetworkResponse entry{std::move(response), currentRequest_, false};
  const RpcResponse& r = entry.rpcResponse;
  if (!r.serverPush && currentRequest_ && r.id == currentId_ && r.requestType == currentType_ &&
      rpcRequestStatus_ != RpcRequestStatus::Queueing) {
    entry.requested = true;
    currentRequest_.reset();
    rpcRequestStatus_ = RpcRequestStatus::Responded;
  }
  responses_.push_back(std::move(entry));
}

void RpcService::OnReceived(const Payload& payload) {
  {
    std::lock_guard lock(respQueueLock);
    numOfResend_ = 0;
  }
  try {
    if (!rpcServiceConfig_.isGatewayRequest) {
      Queue(ReadRpcResponse(payload));
      return;
    }
    GatewayReply reply = ReadGatewayReply(
        payload, static_cast<size_t>(std::max<int64_t>(rpcServiceConfig_.maxUnpackedReplyBytes, 0)));
    switch (reply.kind) {
      case GatewayReply::Kind::Maintenance:
        if (OnMaintenanceEvent) OnMaintenanceEvent();
        return;
      case GatewayReply::Kind::Redirect:
        if (OnRedirectHostEvent) OnRedirectHostEvent(reply.redirectHost, reply.redirectPort);
        return;
      case GatewayReply::Kind::ForcedUpgrade:
        if (OnNewerVersionEvent) OnNewerVersionEvent(true, reply.newversion.get());
        return;
      case GatewayReply::Kind::Deliver:
        break;
    }
    if (reply.response) Queue(std::move(*reply.response));
    if (reply.newversion && OnNewerVersionEvent) OnNewerVersionEvent(false, reply.newversion.get());
  } catch (const std::exception& e) {
    OnReceiveError(e.what());
  }
}

void RpcService::OnReceiveError(const std::string& error) {
  common::MWLogger::Warn("rpc receive error:", error);
  Signal(NetworkIssueSignalType::Receiving);
  if (OnReceivingFailureEvent) OnReceivingFailureEvent();
}

void RpcService::OnSendError(const Payload&, const std::string&) {
  std::lock_guard lock(respQueueLock);
  if (currentRequest_) writeErrorNoted_ = true;
}

void RpcService::OnConnected() {
  lastDisconnectionTime_ = -1;
  if (OnServerConnectedEvent) OnServerConnectedEvent();
}

void RpcService::OnDisconnected() { HandleDisconnection(); }
void RpcService::OnConnectingFailure(ConnectingFailure) { HandleDisconnection(); }

void RpcService::HandleDisconnection() {
  if (closed_) return;
  if (config_.autoReconnecting) {
    Signal(NetworkIssueSignalType::Reconnecting);
    const int64_t now = clock_.UtcNowMs();
    int64_t first = -1;
    if (lastDisconnectionTime_.compare_exchange_strong(first, now)) first = now;
    if (now - first < config_.maxAutoReconnectingMillsecs) {
      netClient_.ConnectAsync(false);
      return;
    }
  }
  if (OnLoseConnectionEvent) OnLoseConnectionEvent();
}

}  // namespace net::rpc
