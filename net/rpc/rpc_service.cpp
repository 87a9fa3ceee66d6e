/*
 * Sends one RPC command at a time over the network client and brings replies back to their
 * commands. A command takes the single current slot, FlushCurrentRequest stamps and sends it,
 * Queue matches the reply, and Update later dispatches it to the command. The slot, its status,
 * the send ids and the reply queue are shared with the client's callbacks and guarded by
 * respQueueLock. Virtual command methods, event handlers and client calls run outside that lock,
 * as they may come back into the service.
 */
#include "net/rpc/rpc_service.h"

#include <algorithm>
#include <utility>

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"

namespace net::rpc {

using platform::engine::NextFrame;
using platform::engine::WaitSeconds;

// One run of the request task; a cancelled one takes no slot and ends at
// its next look (its host may stop it only once it reaches a wait).
struct RpcService::Slot {
  bool cancelled = false;  // guarded by respQueueLock
};

// Clearing first keeps a resend from doubling the list: three changes get ids 0, 1 and 2 at every
// call. With no changes held, the request is left untouched.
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

RpcService::~RpcService() {
  std::lock_guard lock(respQueueLock);
  // Set before the members are destroyed: HandleDisconnection stops at a closed service, so no
  // reconnect starts from here on.
  closed_ = true;
}

bool RpcService::IsClosed() const {
  std::lock_guard lock(respQueueLock);
  return closed_;
}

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
  {
    std::lock_guard lock(respQueueLock);
    // Must come before the connect, or a failure of it would be taken for a deliberate close and
    // not be retried.
    closed_ = false;
  }
  if (!netClient_.IsConnected()) netClient_.ConnectAsync(force);
}

void RpcService::Close() {
  {
    std::lock_guard lock(respQueueLock);
    // Has to be set before the client is closed; otherwise the disconnection that follows could
    // start a reconnect. Clearing the request makes its task end at its next look.
    closed_ = true;
    currentRequest_.reset();
    rpcRequestStatus_ = RpcRequestStatus::NoRequest;
  }
  // Replies already read stay queued: they answer their commands.
  netClient_.Close();
}

// A reply that arrives afterwards matches no command and is handed out through OnServerPushEvent.
void RpcService::CancelCurrentRequest() {
  std::lock_guard lock(respQueueLock);
  currentRequest_.reset();
  rpcRequestStatus_ = RpcRequestStatus::NoRequest;
}

void RpcService::CancelAllRequests() {
  std::lock_guard lock(respQueueLock);
  currentRequest_.reset();
  rpcRequestStatus_ = RpcRequestStatus::NoRequest;
  // The flag reaches tasks that are suspended now. Clearing currentSlot_ as well stops the running
  // task, which checks that it still owns the slot.
  if (auto slot = currentSlot_.lock()) slot->cancelled = true;
  currentSlot_.reset();
  for (const auto& waiting : waiting_) {
    if (auto slot = waiting.lock()) slot->cancelled = true;
  }
  waiting_.clear();
}

// True between the match in Queue and the next TakeResponses; compares by address, so two equal
// commands are kept apart.
bool RpcService::HasUndispatchedReply(const IRpcCommand& command) const {
  std::lock_guard lock(respQueueLock);
  return std::any_of(responses_.begin(), responses_.end(), [&](const NetworkResponse& r) {
    return r.IsRequestedResponse() && r.requestCommand.get() == &command;
  });
}

std::vector<NetworkResponse> RpcService::TakeResponses() {
  std::vector<NetworkResponse> taken;
  std::lock_guard lock(respQueueLock);
  // Swapping empties the queue under the lock in one step and lets the caller dispatch without
  // holding it.
  taken.swap(responses_);
  return taken;
}

// Refuses with false while another request is current. No task watches a request sent this way, so
// it is not resent when overdue, and a waiting SendRpcRequestTask may fail it as an orphan after
// its time limit.
bool RpcService::SendRpcRequest(std::shared_ptr<IRpcCommand> command) {
  {
    std::lock_guard lock(respQueueLock);
    if (currentRequest_) return false;
    currentRequest_ = std::move(command);
    currentSlot_.reset();
    numOfResend_ = 0;
    writeErrorNoted_ = false;
  }
  // An unforced flush is enough: each place that empties the slot also sets the status to
  // NoRequest or Responded.
  FlushCurrentRequest(false);
  return true;
}

// True means the change is held and will go out; false means it was not taken and the caller still
// has to deal with it. With an empty slot a new command is queued but not sent, so that further
// changes can join it until Update's delay or the count limit flushes it.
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
    // The list of a command in flight has already been serialised; a change added now would not be
    // covered by the reply.
    if (withAudits && (rpcRequestStatus_ == RpcRequestStatus::Sending ||
                       rpcRequestStatus_ == RpcRequestStatus::Sent)) {
      return false;
    }
  }
  if (withAudits && withAudits->ServiceName() == serviceName) {
    withAudits->audits.push_back(std::move(change));
    // With the default of 10, the tenth change sends the batch without waiting for the delay.
    if (static_cast<float>(withAudits->audits.size()) >= rpcServiceConfig_.FlushAuditsAtCount) {
      FlushCurrentRequest(false);
    }
    return true;
  }
  // The slot is held by a command that cannot take this change, so it is pushed out to make room.
  FlushCurrentRequest(false);
  return false;
}

// An own wait time below 1 selects the default: AuditChangeRpcCommand returns -1 and so gets 3
// seconds.
double RpcService::WaitLimit(const IRpcCommand& command) const {
  const int64_t own = command.WaitTime();
  return static_cast<double>(own < 1 ? rpcServiceConfig_.MaxRequestWaitingSecs : own);
}

// The caller must hold respQueueLock. Dead and cancelled entries are dropped from the front first,
// so they cannot block the line; then just the front task may take an empty slot.
bool RpcService::MayTakeLocked(const std::shared_ptr<Slot>& slot) {
  while (!waiting_.empty()) {
    const std::shared_ptr<Slot> front = waiting_.front().lock();
    if (front && !front->cancelled) break;
    waiting_.pop_front();  // its task is gone
  }
  return !slot->cancelled && !currentRequest_ && !waiting_.empty() && waiting_.front().lock() == slot;
}

bool RpcService::MayTake(const std::shared_ptr<Slot>& slot) {
  std::lock_guard lock(respQueueLock);
  // A cancelled task also gets true, which ends its wait so that it can return.
  return slot->cancelled || MayTakeLocked(slot);
}

// Waits for its turn, sends, and then stays until the reply is matched or the command is given up.
// Time is counted in steps: with a limit of 3 and a step of 0.2 seconds there are about fifteen
// looks per round.
platform::engine::Task<> RpcService::SendRpcRequestTask(std::shared_ptr<IRpcCommand> command) {
  const double limit = WaitLimit(*command);
  const float step = rpcServiceConfig_.RequestTaskInterval;

  // Commands take the slot in the order their tasks started: a later one
  // never overtakes one that is pausing between its looks. The previous
  // request keeps its place while its own task still runs it (that task
  // resends it or reports its failure); one whose task is gone is failed,
  // so that its owner hears of it, and the slot is taken.
  const auto slot = std::make_shared<Slot>();
  {
    std::lock_guard lock(respQueueLock);
    waiting_.push_back(slot);
  }
  for (;;) {
    float waited = 0;
    while (!MayTake(slot) && waited < limit) {
      waited += step;
      co_await WaitSeconds(step);
    }
    std::shared_ptr<IRpcCommand> orphan;
    bool cancelled = false;
    bool taken = false;
    {
      std::lock_guard lock(respQueueLock);
      cancelled = slot->cancelled;
      // Checked again under the same lock that takes the slot, since the answer from MayTake may
      // be outdated by now.
      if (!cancelled && MayTakeLocked(slot)) {
        waiting_.pop_front();
        currentRequest_ = command;
        currentSlot_ = slot;
        numOfResend_ = 0;  // every command has its full count of resends
        writeErrorNoted_ = false;
        taken = true;
      } else if (!cancelled && currentRequest_ && currentSlot_.expired()) {
        // An expired slot means no task runs the current request. If its task is alive, nothing is
        // done here and another full round of waiting begins.
        orphan = std::exchange(currentRequest_, nullptr);
        rpcRequestStatus_ = RpcRequestStatus::NoRequest;
      }
    }
    if (cancelled) co_return;
    if (taken) break;
    // Looked at again at once: the slot may be this task's now.
    if (orphan && OnRequestSendingFailureEvent) OnRequestSendingFailureEvent(orphan);
  }
  FlushCurrentRequest(false);

  for (;;) {
    float waited = 0;
    for (;;) {
      bool mine;
      bool writeError;
      {
        std::lock_guard lock(respQueueLock);
        // Both are compared because the same command object could be current again under another
        // task.
        mine = currentRequest_ == command && currentSlot_.lock() == slot;
        // The exchange clears the note, so one write error leads to one call of HandleSendError.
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
    // With a limit of 3 seconds and 2 retries, sends go out at about 0, 3 and 6 seconds and the
    // failure is reported at about 9, provided nothing is received meanwhile, as that resets the
    // count.
    HandleSendError();  // the reply is overdue
    // With a limit of 0 the inner loop never waits, and this is then the only pause between
    // resends.
    co_await NextFrame();
  }
}

// Without force a request already in flight is left alone and FlushDelay is signalled; a resend
// needs force, as its status is still Sent.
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
    // The lock was released for the virtual RpcType call, so the slot may have changed hands.
    if (currentRequest_ != command) return;
    if (!force && (rpcRequestStatus_ == RpcRequestStatus::Sending ||
                   rpcRequestStatus_ == RpcRequestStatus::Sent)) {
      delayed = true;
    } else {
      rpcRequestStatus_ = RpcRequestStatus::Sending;
      // Counting in unsigned makes the id wrap from the largest int32 to the smallest instead of
      // overflowing. After send 7 is repeated as 8, a late reply to 7 is no longer taken as the
      // answer.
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
  // Runs before the stamping, so nothing it writes can replace the id, type or ticket of this
  // send.
  command->PrepareRpcRequest();
  RpcRequest& request = command->GetRpcRequest();
  request.id = id;
  request.requestType = type;
  request.authenticationTicket = ticketService_.ticket;
  {
    std::lock_guard lock(respQueueLock);
    // A close or cancel during the preparation has changed the state, which must not be
    // overwritten with Sent.
    if (currentRequest_ == command && rpcRequestStatus_ == RpcRequestStatus::Sending) {
      rpcRequestStatus_ = RpcRequestStatus::Sent;
    }
  }
  netClient_.SendAsync(BuildPayload(*command, request));
}

// isGatewayRequest also chooses how OnReceived reads replies, so both directions use the same
// format.
Payload RpcService::BuildPayload(IRpc& command, const RpcRequest& request) const {
  if (rpcServiceConfig_.isGatewayRequest) {
    return CreateGatewayRequest(command.ServiceName(), request, ticketService_.ticket,
                                ticketService_.userId);
  }
  return protobuf::MessageWriter::ToBytes(request);
}

// Bypasses the current slot: no new id, no status and no resend. The message's id and type go out
// as it holds them.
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
    // With 2 retries the first two failures resend and the third gives the command up. The slot is
    // emptied before the failure event, so its handler can already send something new.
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

// While a request is current, a countdown of FlushAuditDelaySeconds runs and then tries an
// unforced flush, which is what sends queued audit changes. Replies are dispatched from here, in
// the order they were queued.
void RpcService::Update(double frameSeconds) {
  if (HasOutgoingRequest()) {
    if (timeToAutoFlush_ <= 0) timeToAutoFlush_ = rpcServiceConfig_.FlushAuditDelaySeconds;
    timeToAutoFlush_ -= static_cast<float>(frameSeconds);
    if (timeToAutoFlush_ <= 0) FlushCurrentRequest(false);
  }
  DispatchResponses(TakeResponses());
}

void RpcService::DispatchResponses(const std::vector<NetworkResponse>& taken) {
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
  // Queueing is excluded because currentId_ still belongs to the previous send: a late reply to
  // that one must not answer a batch that has not been sent.
  if (!r.serverPush && currentRequest_ && r.id == currentId_ && r.requestType == currentType_ &&
      rpcRequestStatus_ != RpcRequestStatus::Queueing) {
    entry.requested = true;
    // The slot is free from the match on, before the dispatch; the queued entry keeps the command
    // alive until then.
    currentRequest_.reset();
    rpcRequestStatus_ = RpcRequestStatus::Responded;
  }
  responses_.push_back(std::move(entry));
}

void RpcService::OnReceived(const Payload& payload) {
  {
    std::lock_guard lock(respQueueLock);
    // Done before parsing, so even an unreadable payload restores the full count of resends.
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
        // The pointer belongs to the local reply and is valid only during the call.
        if (OnNewerVersionEvent) OnNewerVersionEvent(true, reply.newversion.get());
        return;
      case GatewayReply::Kind::Deliver:
        break;
    }
    if (reply.response) Queue(std::move(*reply.response));
    if (reply.newversion && OnNewerVersionEvent) OnNewerVersionEvent(false, reply.newversion.get());
  } catch (const std::exception& e) {
    // Also reached by standard exceptions thrown in the event handlers called above.
    OnReceiveError(e.what());
  }
}

// Leaves the current request in place; if its answer was lost, the overdue check of its task
// resends it.
void RpcService::OnReceiveError(const std::string& error) {
  common::MWLogger::Warn("rpc receive error:", error);
  Signal(NetworkIssueSignalType::Receiving);
  if (OnReceivingFailureEvent) OnReceivingFailureEvent();
}

void RpcService::OnSendError(const Payload&, const std::string&) {
  std::lock_guard lock(respQueueLock);
  // Only noted here; the request's task picks it up at its next look and does the resend.
  if (currentRequest_) writeErrorNoted_ = true;
}

void RpcService::OnConnected() {
  // -1 stands for no outage, so the next disconnection opens a new reconnect window.
  lastDisconnectionTime_ = -1;
  if (OnServerConnectedEvent) OnServerConnectedEvent();
}

void RpcService::OnDisconnected() { HandleDisconnection(); }
void RpcService::OnConnectingFailure(ConnectingFailure) { HandleDisconnection(); }

void RpcService::HandleDisconnection() {
  if (IsClosed()) return;
  if (config_.autoReconnecting) {
    Signal(NetworkIssueSignalType::Reconnecting);
    const int64_t now = clock_.UtcNowMs();
    int64_t first = -1;
    // Stores the time of the first disconnection only. On failure the exchange loads the stored
    // time into first: with 1000 stored and now at 4000, the outage has lasted 3000 ms.
    if (lastDisconnectionTime_.compare_exchange_strong(first, now)) first = now;
    if (now - first < config_.maxAutoReconnectingMillsecs) {
      // A Close on the main thread may come at any point of this: looked at
      // again before the connect, and after it, when it may have missed
      // the new connection.
      if (IsClosed()) return;
      netClient_.ConnectAsync(false);
      if (IsClosed()) netClient_.Close();
      return;
    }
  }
  if (IsClosed()) return;
  // Reached with reconnecting switched off or with the window used up.
  if (OnLoseConnectionEvent) OnLoseConnectionEvent();
}

}  // namespace net::rpc
