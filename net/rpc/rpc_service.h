#pragma once

// The request/response client over one TCP connection: one request in
// flight, stamped, timed out, resent and matched to its reply.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "net/rpc/rpc_commands.h"
#include "net/transport/network_client.h"
#include "platform/engine/clock.h"
#include "platform/engine/task.h"

namespace net::rpc {

using org::vazozevi::network::ConnectingFailure;
using org::vazozevi::network::NetworkConfig;
using org::vazozevi::network::Payload;

class IRpcService {
 public:
  virtual ~IRpcService() = default;
  virtual void OnResume() = 0;
  virtual void OnPause() = 0;
  virtual void Update(double frameSeconds) = 0;
  virtual bool HasOutgoingRequest() const = 0;
  virtual void Connect(bool force) = 0;
  virtual void CancelCurrentRequest() = 0;
  virtual bool SendRpcRequest(std::shared_ptr<IRpcCommand> command) = 0;
  virtual platform::engine::Task<> SendRpcRequestTask(std::shared_ptr<IRpcCommand> command) = 0;
  virtual bool QueueAuditChange(const std::string& serviceName,
                                std::shared_ptr<IAuditChange> change) = 0;
  virtual void ForceFlush() = 0;
  virtual void Flush() = 0;
  virtual void Close() = 0;
};

class RpcService final : public IRpcService, public org::vazozevi::network::ConnectionListener {
 public:
  // The events: at most one subscriber each. Those raised by the network
  // threads (all but OnRequestSendingFailureEvent and OnServerPushEvent,
  // and the signals raised by the request task) must only record.
  std::function<void()> OnLoseConnectionEvent;
  std::function<void(std::shared_ptr<IRpcCommand>)> OnRequestSendingFailureEvent;
  std::function<void()> OnReceivingFailureEvent;
  std::function<void(const RpcResponse&)> OnServerPushEvent;
  std::function<void()> OnServerConnectedEvent;
  std::function<void(NetworkIssueSignalType)> OnSignalNetworkIssueEvent;
  std::function<void()> OnMaintenanceEvent;
  std::function<void(const std::string&, int32_t)> OnRedirectHostEvent;
  std::function<void(bool, const gateway::proto::VersionInfoTO*)> OnNewerVersionEvent;

  // `netConfig`, `tickets` and `clock` must outlive the service; the clock
  // is read on network threads too.
  RpcService(RpcServiceConfig rpcServiceConfig, const NetworkConfig& netConfig,
             AuthTicketService& tickets, const platform::engine::IDeviceClock& clock);
  ~RpcService() override;

  bool IsConnected() const { return netClient_.IsConnected(); }
  org::vazozevi::network::NetworkState GetNetworkState() const { return netClient_.GetNetworkState(); }
  RpcRequestStatus Status() const;
  int32_t SequenceId() const;

  // IRpcService, main thread.
  void OnResume() override { Connect(false); }
  void OnPause() override { FlushCurrentRequest(false); }
  void Update(double frameSeconds) override;
  bool HasOutgoingRequest() const override;
  void Connect(bool force) override;
  void CancelCurrentRequest() override;
  bool SendRpcRequest(std::shared_ptr<IRpcCommand> command) override;
  platform::engine::Task<> SendRpcRequestTask(std::shared_ptr<IRpcCommand> command) override;
  bool QueueAuditChange(const std::string& serviceName, std::shared_ptr<IAuditChange> change) override;
  void ForceFlush() override { FlushCurrentRequest(true); }
  void Flush() override { FlushCurrentRequest(false); }
  void Close() override;
  void SendSingletonRpc(IRpc& message);
  // Forgets the current request and every one waiting for its turn: their
  // tasks end at their next look.
  void CancelAllRequests();

  // A reply to the command's latest send has been read but not yet handed
  // to it (the owner has not pumped since, or the client is not connected).
  bool HasUndispatchedReply(const IRpcCommand& command) const;
  // The replies read and not yet handed over, in arrival order; Update
  // hands them over, an owner letting the client go may do so itself.
  std::vector<NetworkResponse> TakeResponses();
  void DispatchResponses(const std::vector<NetworkResponse>& taken);

  // ConnectionListener, network threads.
  void OnConnectingFailure(ConnectingFailure failure) override;
  void OnConnected() override;
  void OnDisconnected() override;
  void OnSendError(const Payload& payload, const std::string& error) override;
  void OnReceived(const Payload& payload) override;
  void OnReceiveError(const std::string& error) override;

 private:
  struct Slot;  // who runs the current request

  void FlushCurrentRequest(bool force);
  // Under respQueueLock: the slot may be taken by `slot`'s command now.
  bool MayTakeLocked(const std::shared_ptr<Slot>& slot);
  // The task need wait no longer: the slot is its own, or it was cancelled.
  bool MayTake(const std::shared_ptr<Slot>& slot);
  bool IsClosed() const;
  void HandleSendError();
  void HandleDisconnection();
  void Signal(NetworkIssueSignalType type);
  void Queue(RpcResponse response);
  Payload BuildPayload(IRpc& command, const RpcRequest& request) const;
  double WaitLimit(const IRpcCommand& command) const;

  RpcServiceConfig rpcServiceConfig_;
  const NetworkConfig& config_;
  AuthTicketService& ticketService_;
  const platform::engine::IDeviceClock& clock_;
  std::atomic<int64_t> lastDisconnectionTime_ = 0;

  // respQueueLock guards the reply list, the request state and closed_.
  mutable std::mutex respQueueLock;
  bool closed_ = false;
  std::vector<NetworkResponse> responses_;
  std::shared_ptr<IRpcCommand> currentRequest_;
  std::weak_ptr<Slot> currentSlot_;
  // The tasks waiting for the slot, oldest first: the slot goes to them in
  // this order.
  std::deque<std::weak_ptr<Slot>> waiting_;
  int32_t currentId_ = 0;
  int32_t currentType_ = 0;
  RpcRequestStatus rpcRequestStatus_ = RpcRequestStatus::NoRequest;
  int32_t rpcSequenceId_ = 0;
  int32_t numOfResend_ = 0;
  bool writeErrorNoted_ = false;

  float timeToAutoFlush_ = 0;  // main thread only

  // Last: destroyed first, so no network event reaches a half-destroyed service.
  org::vazozevi::network::NetworkClient netClient_;
};

}  // namespace net::rpc
