#pragma once

// Battle clients of one manual engine against the loopback battle server.
// Game time moves only in Frame(); Settle() waits (polling with a bound) until
// the server has read every frame the clients sent and the clients' transports
// have handed on every frame the server sent them.

#include <atomic>
#include <memory>
#include <vector>

#include "battleclient/testing/battle_client_rig.h"
#include "battleclient/testing/loopback_battle_server.h"
#include "net/testing/wait.h"
#include "platform/engine/engine.h"

namespace battleclient::testing {

class LoopbackClients {
 public:
  static constexpr int64_t kFrameMs = 50;

  ~LoopbackClients() {
    clients.clear();
    engine.engine.Step(platform::engine::Nanos{0});  // objects destroyed at the frame's end
    server.reset();
  }

  void MakeServer(BattleServerScript script, std::vector<int32_t> players) {
    server = std::make_unique<LoopbackBattleServer>(
        [this] { return clock.UtcNowMs() + serverOffsetMs.load(); }, std::move(script),
        std::move(players));
  }

  ClientRig& AddClient(RigTransport transport, int32_t player, trelk::simulation::BattleModel* model,
                       BattleBuildConfig build = {}) {
    ClientRigOptions options;
    options.transport = transport;
    options.mappedPlayerId = player;
    options.port = transport == RigTransport::Udp ? server->UdpPort(player) : server->TcpPort();
    options.rpc.RequestTaskInterval = 0.01f;
    options.build = std::move(build);
    clients.push_back(std::make_unique<ClientRig>(engine, clock, options, model));
    ClientRig& rig = *clients.back();
    if (transport == RigTransport::Tcp) {
      auto* tcp = static_cast<BattleRpcServiceTcpManager*>(rig.manager);
      EXPECT_TRUE(net::testing::WaitUntil([tcp] { return tcp->rpcService->IsConnected(); }));
    }
    return rig;
  }

  void Frame(int64_t ms = kFrameMs) {
    clock.AdvanceMs(ms);
    engine.loop.Step(static_cast<double>(ms) / 1000.0);
  }

  bool Quiet() {
    for (const auto& c : clients) {
      if (c->options.transport == RigTransport::Offline) continue;
      const int32_t p = c->options.mappedPlayerId;
      if (server->Received(p) < c->Prepared() || c->Delivered() < server->SentTo(p)) return false;
    }
    return true;
  }

  // Zero-time frames until quiet: replies are handed on, tasks started
  // this frame send, and nothing is left on the wire. Then, while requests
  // still wait for their turn (TCP sends one at a time), frames of game
  // time and the same again.
  bool Settle() {
    const auto quiet = [this] {
      engine.engine.Step(platform::engine::Nanos{0});
      return Quiet();
    };
    if (!net::testing::WaitUntil(quiet)) return false;
    for (int i = 0; i < 200 && Busy(); ++i) {
      Frame();
      if (!net::testing::WaitUntil(quiet)) return false;
    }
    return !Busy();
  }
  bool Busy() const {
    for (const auto& c : clients) {
      if (c->manager->RunningTaskCount() > 0) return true;
    }
    return false;
  }

  RigClock clock;
  std::atomic<int64_t> serverOffsetMs{0};
  platform::engine::ManualEngine engine;
  std::unique_ptr<LoopbackBattleServer> server;
  std::vector<std::unique_ptr<ClientRig>> clients;
};

}  // namespace battleclient::testing
