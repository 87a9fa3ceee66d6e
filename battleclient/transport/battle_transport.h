#pragma once

// The battle transports: a component on the session's object that sends the
// battle commands over TCP (the request/response client), UDP (the datagram
// client) or nowhere (offline, answering a few request types itself), turns
// the server's pushes into battle responses and hands connection events to
// the state listeners once per frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "battleclient/protocol/battle_protocol.h"
#include "battleclient/transport/battle_commands.h"
#include "battleclient/transport/connection_state.h"
#include "foundation/common/clocks.h"
#include "net/rpc/rpc_service.h"
#include "net/rpc/udp_rpc_service.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"

class BattleRpcServiceManager : public platform::engine::Component {
 public:
  using OnServerPushReceived =
      std::function<void(int32_t responseId, const trelk::proto::BattleRpcResponse&)>;

  std::function<void(int64_t)> OnLagUpdate;
  std::function<void()> OnBadSignal;

  // `ticketService`, `serverTime` and `deviceClock` must outlive the component.
  void Init(BattleNetworkConfig networkConfig, net::rpc::TrelkTicketService* ticketService,
            common::ClockTime* serverTime, const platform::engine::IDeviceClock* deviceClock);
  void RegisterServerPushReceiver(OnServerPushReceived receiver_) { receiver = std::move(receiver_); }
  void RegisterRpcStateUpdateListener(std::shared_ptr<RpcStateUpdateListener> listener) {
    rpcStateUpdateListener = std::move(listener);
  }
  void RegisterNetSignalUpdateListener(std::shared_ptr<NetSignalUpdateListener> listener) {
    signalListener = std::move(listener);
  }
  void OnLoseConnection();
  void OnServerPush(const net::rpc::RpcResponse& response);
  void OnServerPush(int32_t responseId, int32_t type, const std::optional<protobuf::Bytes>& payload);

  virtual void RegisterOnBadSignalListener(std::function<void()> listener) = 0;
  virtual platform::engine::Task<> RpcRequestTask(std::shared_ptr<AbstractBattleCommand> cmd) = 0;
  virtual void SendSingletonRpc(AbstractBattleCommand& cmd) = 0;
  virtual void Close() = 0;
  virtual void StartService(net::rpc::RpcServiceConfig rpcConfig) = 0;
  // No battle server behind it: replies are made locally.
  virtual bool IsOffline() const { return false; }

  // Push frames handed on (empty ones included), main thread.
  int64_t PushFrames() const { return pushFrames_; }

  BattleNetworkConfig config;
  std::shared_ptr<RpcStateUpdateListener> rpcStateUpdateListener;
  std::shared_ptr<NetSignalUpdateListener> signalListener;
  OnServerPushReceived receiver;
  net::rpc::TrelkTicketService* ticketService = nullptr;
  common::ClockTime* serverTime = nullptr;

 protected:
  const platform::engine::IDeviceClock* deviceClock_ = nullptr;
  int64_t pushFrames_ = 0;

 private:
  // The frame being handed on; read into again for the next, so its list
  // keeps its room. A frame arriving while one is handled reads on its own.
  trelk::proto::BattleRpcResponse pushFrame_;
  bool handingOnPush_ = false;
};

class BattleRpcServiceTcpManager final : public BattleRpcServiceManager {
 public:
  ~BattleRpcServiceTcpManager() override;
  void RegisterOnBadSignalListener(std::function<void()>) override {}
  platform::engine::Task<> RpcRequestTask(std::shared_ptr<AbstractBattleCommand> cmd) override;
  // Prepared like every request, so the heartbeat carries the battle
  // ticket and its request type.
  void SendSingletonRpc(AbstractBattleCommand& cmd) override;
  void Close() override;
  void StartService(net::rpc::RpcServiceConfig rpcConfig) override;
  void OnRequestSendingFailure(std::shared_ptr<net::rpc::IRpcCommand>);
  void OnReceivingFailure();
  void OnPause();
  void OnResume();

  std::unique_ptr<net::rpc::RpcService> rpcService;

 protected:
  void Update() override;
  void OnDestroy() override;
};

class BattleRpcServiceUdpManager final : public BattleRpcServiceManager {
 public:
  ~BattleRpcServiceUdpManager() override;
  void RegisterOnBadSignalListener(std::function<void()> listener) override;
  platform::engine::Task<> RpcRequestTask(std::shared_ptr<AbstractBattleCommand> cmd) override;
  void SendSingletonRpc(AbstractBattleCommand& cmd) override;
  void Close() override;
  void StartService(net::rpc::RpcServiceConfig rpcConfig) override;

  std::unique_ptr<net::rpc::RestrictedUdpRpcService> rpcService;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  std::function<void()> badSignal_;
};

class BattleRpcServiceOfflineManager final : public BattleRpcServiceManager {
 public:
  using OfflineRespCreator = std::function<trelk::proto::BattleRpcResponse(
      int32_t reqType, const std::optional<protobuf::Bytes>& reqData)>;

  // `clock` (may be null) stamps the replies' server time: the battle's own
  // clock, so that nothing reads a server time of 0 from them.
  explicit BattleRpcServiceOfflineManager(common::ClockTime* clock = nullptr);
  void RegisterOnBadSignalListener(std::function<void()>) override {}
  platform::engine::Task<> RpcRequestTask(std::shared_ptr<AbstractBattleCommand> cmd) override;
  void SendSingletonRpc(AbstractBattleCommand&) override {}
  void Close() override {}
  void StartService(net::rpc::RpcServiceConfig) override {}
  bool IsOffline() const override { return true; }
  trelk::proto::BattleRpcResponse OfflineResponse(AbstractBattleCommand& cmd);

  std::map<int32_t, OfflineRespCreator> respCreators;

 private:
  common::ClockTime* clock_;
};
