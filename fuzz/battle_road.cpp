// The battle road's outside input. The first byte picks the road:
//   0 to 2  the backend's replies to the battle's ready report and to the
//           result verifications (online and single player), answering the
//           request the battle backend sends over a recording session; the
//           rest is the reply body. A verification hears exactly once (the
//           reply or its absence), the ready report at most once.
//   3, 4    the TCP and UDP battle transports: the battle client sends its
//           requests (the second byte picks which), then the rest, cut into
//           frames after two-byte big-endian lengths, arrives as the network
//           threads hand frames on, and the frame's pump dispatches them.
//           Frames in the gateway envelope when the second byte's top bit is
//           set. Nothing escapes, nothing is dispatched twice.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battleclient/backend/battle_backend.h"
#include "battleclient/session/event_batchers.h"
#include "battleclient/testing/battle_client_rig.h"
#include "battleclient/transport/battle_rpc_service.h"
#include "battleclient/transport/battle_transport.h"
#include "foundation/common/logger.h"
#include "net/social/testing/social_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"
#include "wiring/client_types.h"

namespace {

namespace gp = trelk::game::proto;
using Bytes = std::span<const uint8_t>;

[[noreturn]] void Broken(const std::string& why) {
  std::fprintf(stderr, "battle road: %s\n", why.c_str());
  std::abort();
}

// ---------------------------------------------------------------- backend replies

void BackendReply(int road, Bytes body) {
  social_testing::RecordingRpcService rpc;
  GameRpcBattleBackend backend([&rpc]() -> GameRpcService* { return &rpc; });
  int32_t heard = 0;
  switch (road) {
    case 0: {
      gp::ReqBattleReady request;
      request.battleId = "b1";
      backend.SendBattleReady(request, [&heard](gp::BattleReadyRespStatus) { ++heard; });
      break;
    }
    case 1: {
      gp::ReqVerifyBattleResult request;
      backend.VerifyBattleResult(request, [&heard](const std::optional<gp::RespVerifyBattleResult>&) { ++heard; });
      break;
    }
    default: {
      gp::ReqVerifySinglePlayerBattleResult request;
      backend.VerifySinglePlayerBattleResult(
          request, [&heard](const std::optional<gp::RespVerifySinglePlayerBattleResult>&) { ++heard; });
      break;
    }
  }
  if (rpc.commands.size() != 1) Broken("the battle backend sent no request");
  bool refused = false;
  auto& command = *rpc.commands.front();
  command.OnFailed = [&refused, own = std::move(command.OnFailed)](const net::rpc::RpcResponse& r) {
    refused = true;
    if (own) own(r);
  };
  rpc.Answer(protobuf::Bytes(body.begin(), body.end()));
  if (heard > 1) Broken("a battle backend reply heard twice");
  if (road != 0 && heard != 1) Broken("a verification heard no answer");
  if (road == 0 && refused && heard != 0) Broken("a refused ready reply reached the battle");
}

// ---------------------------------------------------------------- transports

// A port that takes nothing: TCP finds no one listening (and does not try
// again), UDP datagrams go to a socket that never reads.
int32_t SinkPort(int type) {
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    Broken("no sink port");
  }
  return ntohs(addr.sin_port);
}

// One battle client over a real transport, wired as the session wires it.
struct Transport {
  battleclient::testing::RigClock clock;
  platform::engine::ManualEngine engine;
  common::ServerTime serverTime{clock};
  net::rpc::TrelkTicketService tickets;
  BattleClientContext context;
  BattleBuildConfig build;
  std::shared_ptr<RpcStateUpdateListener> listener = std::make_shared<RpcStateUpdateListener>();
  BattleRpcServiceManager* manager = nullptr;
  BattleRpcServiceTcpManager* tcp = nullptr;
  BattleRpcServiceUdpManager* udp = nullptr;
  std::unique_ptr<BattleRpcService> service;
  std::unique_ptr<MissingEventBatcher> missing;

  Transport(bool isTcp, bool gateway) {
    tickets.ticket = "login-1";
    tickets.battleTicket = "battle-1";
    context.serverTime = &serverTime;
    context.deviceClock = &clock;
    auto& object = engine.engine.CreateObject(isTcp ? "BattleSession-tcp" : "BattleSession-udp");
    if (isTcp) {
      manager = tcp = &object.AddComponent<BattleRpcServiceTcpManager>();
    } else {
      manager = udp = &object.AddComponent<BattleRpcServiceUdpManager>();
    }
    BattleNetworkConfig net;
    net.host = "127.0.0.1";
    net.port = SinkPort(isTcp ? SOCK_STREAM : SOCK_DGRAM);  // TCP: bound, never listening
    net.isTcp = isTcp;
    net.autoReconnecting = false;
    manager->Init(net, &tickets, &serverTime, &clock);
    manager->RegisterRpcStateUpdateListener(listener);
    service = std::make_unique<BattleRpcService>(context, manager, build, tickets);
    context.battleRpcService = service.get();
    manager->RegisterServerPushReceiver(
        [this](int32_t id, const trelk::proto::BattleRpcResponse& r) { service->OnRpcResponded(id, r); });
    missing = std::make_unique<MissingEventBatcher>(service.get());
    context.missingEventBatcher = missing.get();
    net::rpc::RpcServiceConfig rpc;
    rpc.isGatewayRequest = gateway;
    rpc.maxUnpackedReplyBytes = 256 << 10;
    manager->StartService(rpc);
  }

  void Receive(Bytes frame) {
    const org::vazozevi::network::Payload payload(frame.begin(), frame.end());
    if (tcp) {
      tcp->rpcService->OnReceived(payload);
    } else {
      udp->rpcService->OnReceived(payload);
    }
  }
};

constexpr size_t kMaxFrames = 16;

void TransportFrames(bool isTcp, Bytes input) {
  if (input.empty()) return;
  const uint8_t requests = input[0];
  const bool gateway = (requests & 0x80) != 0;
  static Transport* transports[2][2] = {};
  Transport*& slot = transports[isTcp][gateway];
  if (slot == nullptr) slot = new Transport(isTcp, gateway);
  Transport& t = *slot;
  // Past the confirmations' expiry and the requests' waits, so nothing piles up.
  t.clock.AdvanceMs(10000);
  t.engine.clock.AdvanceSeconds(10.0);
  t.engine.loop.Step();

  BattleRpcService& service = *t.service;
  if (requests & 1) service.ApplyBattleEvents(1, {});
  if (requests & 2) service.GetMissingEvent(2, {trelk::proto::EventKey(2, 1), trelk::proto::EventKey(2, 2)});
  if (requests & 4) service.EndBattle(1);
  if (requests & 8) service.ConfirmTrelkKilled(3, 2, 4, 1);
  if (requests & 16) {
    BattlePingStats stats(1);
    service.RequestPingStats(stats, 0);
  }
  if (requests & 32) service.BattlePoll();
  t.engine.loop.Step();

  Bytes rest = input.subspan(1);
  for (size_t frames = 0; !rest.empty() && frames < kMaxFrames; ++frames) {
    size_t n = rest.size();
    if (rest.size() >= 2) {
      n = std::min<size_t>(static_cast<size_t>(rest[0]) << 8 | rest[1], rest.size() - 2);
      rest = rest.subspan(2);
    }
    t.Receive(rest.first(std::min(n, rest.size())));
    rest = rest.subspan(std::min(n, rest.size()));
  }
  t.engine.loop.Step();
  t.engine.loop.Step();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  common::MWLogger::Init(common::LoggerList{});  // refusals are logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int road = data[0] % 5;
  const Bytes rest(data + 1, size - 1);
  try {
    if (road < 3) {
      BackendReply(road, rest);
    } else {
      TransportFrames(road == 3, rest);
    }
  } catch (const std::exception& e) {
    Broken(std::string("an exception escaped: ") + e.what());
  }
  return 0;
}
