// The UDP request service's reply path: an arbitrary datagram is taken in as
// the receive thread takes it in, then dispatched by the per-frame pump. The
// first byte says whether a request waits for it and under which id. A
// command hears at most once, and nothing that is no reply is dispatched.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

#include "foundation/common/logger.h"
#include "net/rpc/udp_rpc_service.h"
#include "net/testing/atomic_clock.h"

namespace {

class Command final : public net::rpc::IRpcCommand {
 public:
  std::string ServiceName() const override { return "battleservice"; }
  int32_t RpcType() const override { return 3; }
  net::rpc::RpcRequest& GetRpcRequest() override { return request_; }
  void PrepareRpcRequest() override {}
  void ReceivedError(const net::rpc::RpcResponse&) override { ++calls; }
  void ReceivedResponseBody(const net::rpc::RpcResponse&) override { ++calls; }
  int64_t WaitTime() const override { return -1; }
  int calls = 0;

 private:
  net::rpc::RpcRequest request_;
};

// A bound port that never reads: requests go somewhere and nothing answers.
int32_t SinkPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    std::abort();
  }
  return ntohs(addr.sin_port);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static net::testing::AtomicUtcClock clock;
  static net::rpc::RestrictedUdpRpcService* service = [] {
    common::MWLogger::Init(common::LoggerList{});  // the refusals are logged; keep the run quiet
    org::vazozevi::network::NetworkConfig config;
    config.host = "127.0.0.1";
    config.port = SinkPort();
    auto* s = new net::rpc::RestrictedUdpRpcService(net::rpc::RpcServiceConfig{}, config, clock);
    s->OnServerPushEvent = [](const net::rpc::RpcResponse& r) {
      if (!r.serverPush) std::abort();
    };
    return s;
  }();
  if (size == 0) return 0;
  auto command = std::make_shared<Command>();
  if (data[0] & 1) {
    service->SetNextRequestId(data[0] >> 1);
    service->SendRpcRequest(command);
  }
  service->OnReceived(org::vazozevi::network::Payload(data + 1, data + size));
  service->Update();
  if (command->calls > 1) std::abort();
  service->Clear();
  return 0;
}
