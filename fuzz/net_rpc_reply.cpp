// The RPC client's reply handling: arbitrary frames taken in as the decoder
// thread hands them on (OnReceived), then dispatched by the per-frame pump
// (Update), with or without a request in flight. The first byte: bit 0 the
// gateway envelope, bit 1 a request waits, bit 2 it was sent again (its
// first id no longer matches); the second byte is the request's type; then
// frames, each after a two-byte big-endian length (the last takes the rest).
// A command hears at most once, only a reply of its latest send under its
// type, and never a push; everything else goes to the push handler.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/common/logger.h"
#include "net/rpc/rpc_service.h"
#include "net/testing/atomic_clock.h"

namespace {

[[noreturn]] void Broken(const char* why) {
  std::fprintf(stderr, "rpc reply: %s\n", why);
  std::abort();
}

class Command final : public net::rpc::IRpcCommand {
 public:
  explicit Command(int32_t type) : type_(type) {}
  std::string ServiceName() const override { return "gameservice"; }
  int32_t RpcType() const override { return type_; }
  net::rpc::RpcRequest& GetRpcRequest() override { return request_; }
  void PrepareRpcRequest() override {}
  void ReceivedError(const net::rpc::RpcResponse& r) override { Heard(r); }
  void ReceivedResponseBody(const net::rpc::RpcResponse& r) override { Heard(r); }
  int64_t WaitTime() const override { return -1; }

  int32_t calls = 0;
  int32_t latestId = 0;

 private:
  void Heard(const net::rpc::RpcResponse& r) {
    ++calls;
    if (r.serverPush) Broken("a push reached the command");
    if (r.requestType != type_ || r.id != latestId) Broken("a reply of another request reached the command");
  }
  int32_t type_;
  net::rpc::RpcRequest request_;
};

constexpr size_t kMaxFrames = 16;

std::vector<std::span<const uint8_t>> Frames(std::span<const uint8_t> rest) {
  std::vector<std::span<const uint8_t>> frames;
  while (!rest.empty() && frames.size() < kMaxFrames) {
    if (rest.size() < 2) {
      frames.push_back(rest);
      break;
    }
    const size_t n = std::min<size_t>(static_cast<size_t>(rest[0]) << 8 | rest[1], rest.size() - 2);
    frames.push_back(rest.subspan(2, n));
    rest = rest.subspan(2 + n);
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  common::MWLogger::Init(common::LoggerList{});  // refusals are logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static net::testing::AtomicUtcClock clock;
  static const org::vazozevi::network::NetworkConfig config;  // never connected
  static net::rpc::TrelkTicketService tickets;
  if (size < 2) return 0;
  const bool gateway = data[0] & 1;
  const bool waiting = data[0] & 2;
  const bool resent = data[0] & 4;
  const int32_t type = data[1];

  net::rpc::RpcServiceConfig rpcConfig;
  rpcConfig.isGatewayRequest = gateway;
  rpcConfig.maxUnpackedReplyBytes = 256 << 10;
  net::rpc::RpcService service(rpcConfig, config, tickets, clock);
  int32_t pushes = 0;
  int32_t events = 0;
  service.OnServerPushEvent = [&](const net::rpc::RpcResponse&) { ++pushes; };
  service.OnMaintenanceEvent = [&] { ++events; };
  service.OnRedirectHostEvent = [&](const std::string&, int32_t) { ++events; };
  // A newer version may also be noted beside a reply; only a forced upgrade
  // takes the frame's place.
  service.OnNewerVersionEvent = [&](bool forced, const gateway::proto::VersionInfoTO*) { events += forced; };
  service.OnReceivingFailureEvent = [&] { ++events; };

  auto command = std::make_shared<Command>(type);
  if (waiting) {
    if (!service.SendRpcRequest(command)) Broken("an idle service refused a request");
    if (resent) service.ForceFlush();
    command->latestId = service.SequenceId();
  }
  const auto frames = Frames(std::span<const uint8_t>(data + 2, size - 2));
  for (const auto frame : frames) {
    service.OnReceived(org::vazozevi::network::Payload(frame.begin(), frame.end()));
  }
  service.Update(0.016);
  const int32_t heard = command->calls;
  if (heard > 1) Broken("a command heard twice");
  if (heard == 1 && service.HasOutgoingRequest()) Broken("an answered request is still out");
  if (!waiting && heard != 0) Broken("a command that sent nothing heard");
  // Each frame is a reply, a push, a gateway event or a refusal, once.
  if (heard + pushes + events > static_cast<int32_t>(frames.size())) Broken("a frame was handed on twice");
  service.Update(0.016);
  if (command->calls != heard) Broken("a reply was dispatched twice");
  return 0;
}
