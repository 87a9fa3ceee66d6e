/*
 * Sends each command as one datagram, keeps it in waitingCommands_ under its id, and resends it
 * from Flush until a reply with that id arrives or the entry is cleared. OnReceived only matches a
 * reply to its command and queues it in responses_; Update later hands the queue over on the
 * caller's thread. A send or receive error replaces the connection but leaves the waiting commands
 * in place, so the next pass resends them over the new one.
 */
#include "net/rpc/udp_rpc_service.h"

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"

namespace net::rpc {

using org::vazozevi::network::ListenerGate;
using org::vazozevi::network::NetworkUdpConnection;

RestrictedUdpRpcService::RestrictedUdpRpcService(RpcServiceConfig rpcServiceConfig,
                                                 org::vazozevi::network::NetworkConfig netConfig,
                                                 const platform::engine::IDeviceClock& clock)
    : rpcServiceConfig_(std::move(rpcServiceConfig)),
      netConfig_(std::move(netConfig)),
      clock_(clock),
      gate_(std::make_shared<ListenerGate>(this)) {
  Reconnect();
}

RestrictedUdpRpcService::~RestrictedUdpRpcService() {
  // Destroy comes first: with stopped_ set, a Reconnect started by a late network error returns
  // without opening another connection.
  Destroy();
  gate_->Detach();
}

void RestrictedUdpRpcService::Reconnect() {
  std::lock_guard lock(currentConnectionLock);
  if (network_) {
    network_->Close();
    network_.reset();
  }
  if (stopped_) return;
  try {
    network_ = std::make_shared<NetworkUdpConnection>(netConfig_, gate_);
    network_->Connect();
  } catch (const std::exception&) {
    network_.reset();  // logged by the connection; requests keep waiting
  }
  std::lock_guard flushLock(flushTimeLock);
  // Backdated by one interval so the next Update flushes almost at once. With an interval of 500,
  // a reconnect at 10000 stores 9500, and an Update at 10001 sees 501 > 500.
  lastFlushTime_ = NowMs() - rpcServiceConfig_.udpRequestIntervalMS;
}

void RestrictedUdpRpcService::SendOn(const RpcRequest& request) {
  const Payload payload = protobuf::MessageWriter::ToBytes(request);
  std::lock_guard lock(currentConnectionLock);
  // With no connection the payload is dropped; a waiting command gets another chance in Flush, a
  // singleton message does not.
  if (network_) network_->Send(payload);
}

bool RestrictedUdpRpcService::SendRpcRequest(std::shared_ptr<IRpcCommand> command) {
  command->PrepareRpcRequest();
  RpcRequest& request = command->GetRpcRequest();
  request.requestType = command->RpcType();
  request.authenticationTicket.reset();
  // The id is set before the size is taken because it is part of the encoded request. A refused
  // request leaves reqSeqId_ as it was, so the next command gets the same id.
  request.id = reqSeqId_;
  const int32_t size = request.CalculateSize();
  if (size > netConfig_.maxUdpDatagramSize) {
    common::MWLogger::Warn("udp request of type", request.requestType, "is", size,
                           "bytes, over the datagram limit of", netConfig_.maxUdpDatagramSize);
    RpcResponse refused;
    refused.id = request.id;
    refused.requestType = request.requestType;
    auto& error = refused.error.emplace();
    error.code = kRequestTooLarge;
    error.message = "request too large for one datagram";
    // Called before this method returns, unlike errors from the server, which arrive through
    // Update.
    command->ReceivedError(refused);
    return false;
  }
  ++reqSeqId_;
  {
    std::lock_guard lock(waitingCommandsLock);
    // Registered before sending, since a reply may be read on another thread at once and would be
    // dropped if its id were not yet here.
    waitingCommands_[request.id] = WaitingCommand{request.id, NowMs(), command};
  }
  SendOn(request);
  if (reqSeqId_ == 0x7fffffff) reqSeqId_ = 0;
  return true;
}

void RestrictedUdpRpcService::SendSingletonRpc(IRpc& message) {
  message.PrepareRpcRequest();
  RpcRequest& request = message.GetRpcRequest();
  request.requestType = message.RpcType();
  request.authenticationTicket.reset();
  SendOn(request);
}

void RestrictedUdpRpcService::Update() {
  if (stopped_) return;
  int64_t flushed;
  {
    std::lock_guard lock(flushTimeLock);
    flushed = lastFlushTime_;
  }
  if (NowMs() - flushed > rpcServiceConfig_.udpRequestIntervalMS) {
    Flush();
    // A reconnect meanwhile (a send or receive error) asked for the next
    // pass at once: that stands.
    std::lock_guard lock(flushTimeLock);
    if (lastFlushTime_ == flushed) lastFlushTime_ = NowMs();
  }
  std::vector<NetworkResponse> taken;
  {
    std::lock_guard lock(respQueueLock);
    // Swapped out so that the handlers run without the lock and may send new requests or take
    // their time while replies keep arriving.
    taken.swap(responses_);
  }
  for (const NetworkResponse& r : taken) {
    if (r.requestCommand) {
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

void RestrictedUdpRpcService::Flush() {
  const int64_t now = NowMs();
  std::vector<WaitingCommand> entries;
  {
    std::lock_guard lock(waitingCommandsLock);
    // Copied so that neither the callbacks nor SendOn run under the lock. A command answered
    // meanwhile may be sent once more; OnReceived finds no entry for the extra reply and drops it.
    for (const auto& [id, entry] : waitingCommands_) entries.push_back(entry);
  }
  for (const WaitingCommand& entry : entries) {
    // The age runs from the first send, as resending does not touch sendingTime. With a warning
    // limit of 3000 and a timeout of 10000, an age of 4000 warns and 10001 stops the service.
    const int64_t age = now - entry.sendingTime;
    if (age > rpcServiceConfig_.udpTimeoutMS) {
      stopped_ = true;
      if (OnLoseConnectionEvent) OnLoseConnectionEvent();
    } else if (age > rpcServiceConfig_.udpWaitingWarningMS) {
      if (OnBadConnectionWarning) OnBadConnectionWarning();
    }
    entry.cmd->PrepareRpcRequest();
    RpcRequest& request = entry.cmd->GetRpcRequest();
    // The original id is put back after preparing, so a reply to any of the copies matches the
    // same entry.
    request.id = entry.reqId;
    request.requestType = entry.cmd->RpcType();
    request.authenticationTicket.reset();
    SendOn(request);
  }
}

void RestrictedUdpRpcService::Clear() {
  std::lock_guard lock(waitingCommandsLock);
  waitingCommands_.clear();
}

size_t RestrictedUdpRpcService::Waiting() const {
  std::lock_guard lock(waitingCommandsLock);
  return waitingCommands_.size();
}

void RestrictedUdpRpcService::Destroy() {
  std::lock_guard lock(currentConnectionLock);
  stopped_ = true;
  if (network_) {
    network_->Close();
    network_.reset();
  }
}

void RestrictedUdpRpcService::OnReceived(const Payload& payload) {
  try {
    RpcResponse response = ReadRpcResponse(payload);
    std::lock_guard lock(respQueueLock);
    if (response.serverPush) {
      responses_.push_back(NetworkResponse{std::move(response), nullptr, false});
      return;
    }
    // Taken while respQueueLock is held; code needing both locks must keep this order to avoid a
    // deadlock.
    std::lock_guard waitingLock(waitingCommandsLock);
    const auto it = waitingCommands_.find(response.id);
    if (it == waitingCommands_.end()) return;  // a late copy, or an unknown id
    std::shared_ptr<IRpcCommand> command = std::move(it->second.cmd);
    waitingCommands_.erase(it);
    responses_.push_back(NetworkResponse{std::move(response), std::move(command), true});
  } catch (const std::exception& e) {
    common::MWLogger::Error(1, std::string("failed to process received data. [") + e.what() + "]");
  }
}

void RestrictedUdpRpcService::OnSendError(const Payload&, const std::string&) { Reconnect(); }
void RestrictedUdpRpcService::OnReceiveError(const std::string&) { Reconnect(); }

}  // namespace net::rpc
