/*
 * Puts together one client's battle connection for tests, over the chosen transport and the
 * loopback host. The constructor creates the manager, hooks the listener, service and batchers to
 * it and starts it last; failures are only counted, for a test to read. The destructor closes the
 * manager before the rest goes.
 */
#include "battleclient/testing/battle_client_rig.h"

#include "battleclient/testing/loopback_battle_server.h"
#include "platform/engine/engine.h"

namespace battleclient::testing {

common::DateTime RigClock::UtcNow() const { return common::DateUtils::UnixMsToDateTime(now_.load()); }

ClientRig::ClientRig(platform::engine::ManualEngine& engine, RigClock& clock,
                     ClientRigOptions options_, trelk::simulation::BattleModel* model)
    : options(std::move(options_)), serverTime(clock) {
  // Tickets follow the player id, so player 2 logs in with "login-2" and several rigs stay
  // distinct.
  tickets.ticket = "login-" + std::to_string(options.mappedPlayerId);
  tickets.battleTicket = TicketOf(options.mappedPlayerId);
  context.battleModel = model;
  context.serverTime = &serverTime;
  context.deviceClock = &clock;

  object_ = &engine.engine.CreateObject("BattleSession-" + std::to_string(options.mappedPlayerId));
  switch (options.transport) {
    case RigTransport::Tcp:
      manager = &object_->AddComponent<BattleRpcServiceTcpManager>();
      break;
    case RigTransport::Udp:
      manager = &object_->AddComponent<BattleRpcServiceUdpManager>();
      break;
    case RigTransport::Offline:
      manager = &object_->AddComponent<BattleRpcServiceOfflineManager>(&serverTime);
      break;
  }
  BattleNetworkConfig net;
  net.host = "127.0.0.1";
  net.port = options.port;
  net.isTcp = options.transport == RigTransport::Tcp;
  manager->Init(net, &tickets, &serverTime, &clock);
  stateListener = std::make_shared<RpcStateUpdateListener>();
  // Four callbacks raise this one counter: the listener, the service, the batcher and the
  // missing-event batcher. A test sees the total, not the source.
  stateListener->rejoinBattleExecutor = [this] { ++rejoins; };
  manager->RegisterRpcStateUpdateListener(stateListener);

  service = std::make_unique<BattleRpcService>(context, manager, options.build, tickets);
  context.battleRpcService = service.get();
  service->OnRejoinBattle = [this] { ++rejoins; };
  service->OnResponseStatusBad = [this] { ++statusBad; };
  manager->RegisterServerPushReceiver(
      [this](int32_t id, const trelk::proto::BattleRpcResponse& r) { service->OnRpcResponded(id, r); });
  // Without a model there is no batcher, so `batcher` stays null.
  if (model) {
    batcher = std::make_unique<BattleEventBatcher>(service.get(), &context);
    batcher->sendingFailureAction = [this] { ++rejoins; };
  }
  missing = std::make_unique<MissingEventBatcher>(service.get());
  missing->unreceivableAction = [this] { ++rejoins; };
  context.missingEventBatcher = missing.get();
  // Started only when all callbacks are in place, so no early reply is missed.
  manager->StartService(options.rpc);
}

ClientRig::~ClientRig() {
  // The manager's callbacks point into this rig, so it is closed while the service and batchers
  // still exist.
  if (manager) manager->Close();
  object_->Destroy();
}

}  // namespace battleclient::testing
