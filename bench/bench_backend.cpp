// The backend session's main-thread cost of one command: 50 queued audits
// moved into it, the request with its headers prepared and put in the
// gateway envelope, then a reply whose header holds a full late-game player
// read and applied, with the body read. The network is left out; the
// gateway reader, which runs on the decoder thread, is measured apart.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/rpc/gateway_codec.h"
#include "net/testing/loopback_gateway.h"
#include "player/testing/player_fixture.h"
#include "wiring/client_types.h"

namespace {

using net::backend_testing::OfflineBackendContext;
using net::backend_testing::TestAuditChange;

std::vector<std::shared_ptr<net::rpc::IAuditChange>> Audits(int n) {
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> out;
  for (int i = 0; i < n; ++i) {
    // About the size of a level-up with its wallets before and after.
    out.push_back(std::make_shared<TestAuditChange>(7, "hero_" + std::to_string(i) + std::string(56, 'w')));
  }
  return out;
}

net::rpc::RpcResponse LateGameReply() {
  trelk::game::proto::RespHeaders headers;
  headers.serverTime = 1'700'000'000'000;
  headers.player = trelk::game::model::fixture::LateGamePlayer();
  headers.player->playerId.reset();
  net::rpc::RpcResponse response;
  response.id = 1;
  response.requestType = 17;
  response.rpcHeader = protobuf::MessageWriter::ToBytes(headers);
  response.responseBody = protobuf::Bytes{};
  return response;
}

void BM_CommandWithAuditsAndLateGameReply(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  OfflineBackendContext context;
  const auto audits = Audits(50);
  const net::rpc::RpcResponse reply = LateGameReply();
  size_t requestBytes = 0;
  for (auto _ : state) {
    auto command = std::make_shared<GetHallOfFameCommand>();
    command->audits = audits;
    command->InitDependencies(context);
    command->PrepareRpcRequest();
    const protobuf::Bytes frame = net::rpc::CreateGatewayRequest(command->ServiceName(), command->rpcRequest,
                                                                  context.tickets.ticket, context.tickets.userId);
    requestBytes = frame.size();
    command->ReceivedResponseBody(reply);
    benchmark::DoNotOptimize(context.client.profile.player);
  }
  state.counters["request_bytes"] = static_cast<double>(requestBytes);
  state.counters["header_bytes"] = static_cast<double>(reply.rpcHeader->size());
}
BENCHMARK(BM_CommandWithAuditsAndLateGameReply)->Unit(benchmark::kMicrosecond);

// The decoder thread's share: the gateway envelope and the RPC envelope.
void BM_GatewayReadOfLateGameReply(benchmark::State& state) {
  const protobuf::Bytes frame = net::testing::GatewayFrame(LateGameReply());
  for (auto _ : state) {
    auto read = net::rpc::ReadGatewayReply(frame);
    benchmark::DoNotOptimize(read.response);
  }
  state.counters["frame_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_GatewayReadOfLateGameReply)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
