#pragma once

// Requests to the battle server over UDP: one bare request per datagram, any
// number waiting at once, all resent at a fixed interval until answered.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "net/rpc/rpc_commands.h"
#include "net/transport/udp_connection.h"
#include "platform/engine/clock.h"

namespace net::rpc {

class RestrictedUdpRpcService final : public org::vazozevi::network::ConnectionListener {
 public:
  using Payload = org::vazozevi::network::Payload;

  std::function<void(const RpcResponse&)> OnServerPushEvent;
  std::function<void()> OnLoseConnectionEvent;
  std::function<void()> OnBadConnectionWarning;

  // `clock` gives the waits' ages and must outlive the service.
  RestrictedUdpRpcService(RpcServiceConfig rpcServiceConfig,
                          org::vazozevi::network::NetworkConfig netConfig,
                          const platform::engine::IDeviceClock& clock);
  ~RestrictedUdpRpcService() override;

  // Main thread. A request whose datagram would exceed maxUdpDatagramSize is
  // refused: logged, its command told through ReceivedError, false returned.
  bool SendRpcRequest(std::shared_ptr<IRpcCommand> command);
  void SendSingletonRpc(IRpc& message);
  void Update();
  void Stop() { stopped_ = true; }
  void Start() { stopped_ = false; }
  void Clear();
  void Destroy();

  int32_t NextRequestId() const { return reqSeqId_; }
  void SetNextRequestId(int32_t id) { reqSeqId_ = id; }
  size_t Waiting() const;

  // ConnectionListener.
  void OnConnectingFailure(org::vazozevi::network::ConnectingFailure) override {}
  void OnConnected() override {}
  void OnDisconnected() override {}
  void OnSendError(const Payload& payload, const std::string& error) override;
  void OnReceived(const Payload& payload) override;
  void OnReceiveError(const std::string& error) override;

  // The error code of a refused, oversized request.
  static constexpr int32_t kRequestTooLarge = -413;

 private:
  void Reconnect();
  void Flush();
  void SendOn(const RpcRequest& request);
  int64_t NowMs() const { return clock_.UtcNowMs(); }

  RpcServiceConfig rpcServiceConfig_;
  org::vazozevi::network::NetworkConfig netConfig_;
  const platform::engine::IDeviceClock& clock_;
  std::shared_ptr<org::vazozevi::network::ListenerGate> gate_;

  std::recursive_mutex currentConnectionLock;
  std::shared_ptr<org::vazozevi::network::NetworkUdpConnection> network_;

  mutable std::mutex waitingCommandsLock;
  std::map<int32_t, WaitingCommand> waitingCommands_;

  std::mutex respQueueLock;
  std::vector<NetworkResponse> responses_;

  int32_t reqSeqId_ = 1;
  // Written by a reconnect on the thread of the error too.
  std::mutex flushTimeLock;
  int64_t lastFlushTime_ = 0;
  std::atomic<bool> stopped_ = false;
};

}  // namespace net::rpc
