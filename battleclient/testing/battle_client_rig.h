#pragma once

// One player's battle client for tests and benchmarks: a transport component
// (TCP, UDP or offline) on its own object of a manual engine, the battle RPC
// service over it, both batchers and the context they share. Every clock is
// one hand-moved millisecond count.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battleclient/session/event_batchers.h"
#include "battleclient/transport/battle_rpc_service.h"
#include "battleclient/transport/battle_transport.h"
#include "foundation/common/clocks.h"
#include "platform/engine/main_loop.h"

namespace battleclient::testing {

// The device clock of the network clients and of the server clock at once;
// network threads may read it.
class RigClock final : public platform::engine::IDeviceClock, public common::IDeviceClock {
 public:
  explicit RigClock(int64_t startMs = 1'700'000'000'000) : now_(startMs) {}
  int64_t UtcNowMs() const override { return now_.load(); }
  int32_t UtcOffsetSeconds(int64_t) const override { return 0; }
  common::DateTime UtcNow() const override;
  common::DateTime LocalNow() const override { return UtcNow(); }
  void AdvanceMs(int64_t ms) { now_ += ms; }

 private:
  std::atomic<int64_t> now_;
};

enum class RigTransport { Tcp, Udp, Offline };

struct ClientRigOptions {
  RigTransport transport = RigTransport::Tcp;
  int32_t mappedPlayerId = 1;
  int32_t port = 0;
  net::rpc::RpcServiceConfig rpc;
  BattleBuildConfig build;
};

class ClientRig {
 public:
  // `model` may be null (a client without a battle model).
  ClientRig(platform::engine::ManualEngine& engine, RigClock& clock, ClientRigOptions options,
            trelk::simulation::BattleModel* model);
  ~ClientRig();
  ClientRig(const ClientRig&) = delete;
  ClientRig& operator=(const ClientRig&) = delete;

  // Frames the transport has handed on: command replies and push frames.
  int64_t Delivered() const { return service->traffic.replies + manager->PushFrames(); }
  int64_t Prepared() const { return service->traffic.prepared; }

  ClientRigOptions options;
  common::ServerTime serverTime;
  net::rpc::TrelkTicketService tickets;
  BattleClientContext context;
  std::shared_ptr<RpcStateUpdateListener> stateListener;
  BattleRpcServiceManager* manager = nullptr;
  std::unique_ptr<BattleRpcService> service;
  std::unique_ptr<BattleEventBatcher> batcher;
  std::unique_ptr<MissingEventBatcher> missing;
  int32_t rejoins = 0;
  int32_t statusBad = 0;

 private:
  platform::engine::GameObject* object_ = nullptr;
};

}  // namespace battleclient::testing
