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
//   5       a downloaded recording (gzip, else the message's own bytes)
//           played by the replay manager for a few frames. Running with
//           TRELK_WRITE_FUZZ_SEEDS=1 from the repository root writes the
//           seed recording of a short two-player battle first.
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
#include "battleclient/session/replay_manager.h"
#include "battleclient/testing/battle_client_rig.h"
#include "battleclient/testing/recording_presentation.h"
#include "battleclient/transport/battle_rpc_service.h"
#include "battleclient/transport/battle_transport.h"
#include "foundation/common/compression.h"
#include "foundation/common/logger.h"
#include "model/recording.h"
#include "net/social/testing/social_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/testing/determinism_harness.h"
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
  platform::engine::GameObject* object = nullptr;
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
    object = &engine.engine.CreateObject("BattleSession");
    if (isTcp) {
      manager = tcp = &object->AddComponent<BattleRpcServiceTcpManager>();
    } else {
      manager = udp = &object->AddComponent<BattleRpcServiceUdpManager>();
    }
    // TCP: bound, never listening.
    static const int32_t tcpPort = SinkPort(SOCK_STREAM);
    static const int32_t udpPort = SinkPort(SOCK_DGRAM);
    BattleNetworkConfig net;
    net.host = "127.0.0.1";
    net.port = isTcp ? tcpPort : udpPort;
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
  ~Transport() {
    manager->Close();
    object->Destroy();
    engine.engine.Step(platform::engine::Nanos{0});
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
  // Filled by the ping replies, as the session's own outlives its pings.
  BattlePingStats stats(1);
  // A client of its own for each input: its requests' tasks end with it.
  Transport t(isTcp, gateway);
  t.engine.loop.Step();

  BattleRpcService& service = *t.service;
  if (requests & 1) service.ApplyBattleEvents(1, {});
  if (requests & 2) service.GetMissingEvent(2, {trelk::proto::EventKey(2, 1), trelk::proto::EventKey(2, 2)});
  if (requests & 4) service.EndBattle(1);
  if (requests & 8) service.ConfirmTrelkKilled(3, 2, 4, 1);
  if (requests & 16) service.RequestPingStats(stats, 0);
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
  t.clock.AdvanceMs(100);
  t.engine.loop.Step();
  t.engine.loop.Step();
}

// ---------------------------------------------------------------- replays

platform::engine::Task<> Refusing(platform::engine::Task<> start) {
  try {
    co_await std::move(start);
  } catch (const std::exception&) {
    // A recording that holds no playable battle is refused; the container
    // logs it.
  }
}

constexpr int kReplayFrames = 12;

void Replay(Bytes bytes) {
  trelk::model::BattleRecordingTO recording;
  try {
    if (bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b) {
      recording = trelk::model::BattleRecordingTO::FromCompressedBytes(bytes);
    } else {
      protobuf::WireReader reader(bytes);
      reader.SetAllocationCap(trelk::model::BattleRecordingTO::kMaxReadAllocation);
      recording.ReadFrom(reader);
    }
  } catch (const protobuf::InvalidMessageError&) {
    return;
  } catch (const common::CompressionError&) {
    return;
  }
  battleclient::testing::RigClock clock;
  platform::engine::ManualEngine engine;
  engine.log.SetEcho(false);
  common::ServerTime serverTime{clock};
  net::rpc::TrelkTicketService tickets;
  tickets.battleTicket = "replay";
  RecordingBattlePresentation presentation;
  BattleGlobalContext global;
  global.serverTime = &serverTime;
  global.deviceClock = &clock;
  global.ticketService = &tickets;
  global.presentation = &presentation;
  global.buildConfig.quadTreeDefaultCapacity = 8;
  auto& object = engine.engine.CreateObject("BattleSession");
  auto& manager = object.AddComponent<BattleReplayManager>();
  manager.InitDependencies(global);
  manager.StartTask(Refusing(manager.StartBattleWorld(std::move(recording), true, false, 0)));
  for (int i = 0; i < kReplayFrames; ++i) {
    clock.AdvanceMs(16);
    engine.loop.Step(0.016);
  }
  object.Destroy();
  engine.engine.Step(platform::engine::Nanos{0});
}

// The recording of a short battle of two players, as the straight run
// keeps it.
void WriteReplaySeed() {
  namespace st = trelk::simulation::testing;
  st::ScriptBuilder b;
  b.Level("open-1").Ticks(30);
  b.Player(st::Participant("a", 1, {"knight"})).Player(st::Participant("b", 2, {"archer"}));
  b.Turn(5, 1, trelk::model::Direction::N).Turn(9, 2, trelk::model::Direction::S);
  st::DeterminismHarness harness(b.Build());
  const st::RunRecord run = harness.Straight();
  if (!run.recording) Broken("the seed battle kept no recording");
  trelk::model::BattleRecordingTO recording = *run.recording;
  recording.playerId = "a";
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(recording);
  std::string seed(1, '\x05');
  seed.append(bytes.begin(), bytes.end());
  std::FILE* f = std::fopen("fuzz/corpus/battle_road/replay", "wb");
  if (f == nullptr || std::fwrite(seed.data(), 1, seed.size(), f) != seed.size()) Broken("cannot write the seed");
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  common::MWLogger::Init(common::LoggerList{});  // refusals are logged; keep the run quiet
  if (const char* write = std::getenv("TRELK_WRITE_FUZZ_SEEDS"); write && std::string(write) == "1") {
    WriteReplaySeed();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int road = data[0] % 6;
  const Bytes rest(data + 1, size - 1);
  try {
    if (road < 3) {
      BackendReply(road, rest);
    } else if (road < 5) {
      TransportFrames(road == 3, rest);
    } else {
      Replay(rest);
    }
  } catch (const std::exception& e) {
    Broken(std::string("an exception escaped: ") + e.what());
  }
  return 0;
}
