#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <optional>

#include "net/rpc/udp_rpc_service.h"
#include "net/testing/atomic_clock.h"
#include "net/testing/loopback_udp.h"
#include "net/testing/recording_listener.h"
#include "net/testing/wait.h"

namespace net::rpc {
namespace {

using net::testing::LoopbackUdpResponder;
using net::testing::WaitUntil;
using org::vazozevi::network::NetworkConfig;
using Payload = org::vazozevi::network::Payload;

NetworkConfig LoopbackConfig(int32_t port) {
  NetworkConfig config;
  config.host = "127.0.0.1";
  config.port = port;
  return config;
}

TEST(UdpConnectionTest, DatagramLimitAndOneDisconnection) {
  LoopbackUdpResponder responder([](const Payload& d) { return std::vector<Payload>{d}; });
  net::testing::RecordingListener listener;
  auto gate = std::make_shared<org::vazozevi::network::ListenerGate>(&listener);
  auto connection =
      std::make_shared<org::vazozevi::network::NetworkUdpConnection>(LoopbackConfig(responder.Port()), gate);
  connection->Connect();
  connection->Send(Payload(509, 1));
  connection->Send(Payload(508, 2));
  ASSERT_TRUE(listener.WaitFor([](const auto& r) { return r.received.size() == 1; }));
  EXPECT_EQ(responder.Datagrams(), std::vector<Payload>{Payload(508, 2)});
  EXPECT_EQ(listener.Get().received, std::vector<Payload>{Payload(508, 2)});
  EXPECT_GT(connection->LastReceiveTimeMs(), 0);
  EXPECT_TRUE(listener.Get().sendErrors.empty());
  connection->Close();
  connection->Close();
  EXPECT_EQ(listener.Get().disconnected, 1);
  gate->Detach();
}

// Received into a buffer of inBufferSize bytes, a longer datagram would
// come out cut to its head: it is dropped, and the next one is read.
TEST(UdpConnectionTest, DatagramLongerThanTheBufferIsDropped) {
  LoopbackUdpResponder responder([](const Payload&) {
    return std::vector<Payload>{Payload(33, 0xee), Payload(32, 0x11)};
  });
  NetworkConfig config = LoopbackConfig(responder.Port());
  config.inBufferSize = 32;
  net::testing::RecordingListener listener;
  auto gate = std::make_shared<org::vazozevi::network::ListenerGate>(&listener);
  auto connection = std::make_shared<org::vazozevi::network::NetworkUdpConnection>(config, gate);
  connection->Connect();
  connection->Send(Payload{1});
  ASSERT_TRUE(listener.WaitFor([](const auto& r) { return !r.received.empty(); }));
  EXPECT_EQ(listener.Get().received, std::vector<Payload>{Payload(32, 0x11)});
  EXPECT_TRUE(listener.Get().receiveErrors.empty());
  connection->Close();
  gate->Detach();
}

TEST(UdpConnectionTest, UnresolvableHostFailsCreationNamingTheCause) {
  auto gate = std::make_shared<org::vazozevi::network::ListenerGate>(nullptr);
  NetworkConfig config = LoopbackConfig(1);
  config.host = "no-such-host.invalid";
  try {
    org::vazozevi::network::NetworkUdpConnection connection(config, gate);
    ADD_FAILURE() << "created";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("no address for no-such-host.invalid: ", 0), 0u) << what;
    EXPECT_GT(what.size(), std::string("no address for no-such-host.invalid: ").size()) << "the cause follows";
  }
}

class UdpCommand final : public IRpcCommand {
 public:
  explicit UdpCommand(int32_t type, size_t bodySize = 0) : type_(type) {
    if (bodySize > 0) request_.requestBody = protobuf::Bytes(bodySize, 7);
  }
  std::string ServiceName() const override { return "battleservice"; }
  int32_t RpcType() const override { return type_; }
  RpcRequest& GetRpcRequest() override { return request_; }
  void PrepareRpcRequest() override { ++prepared; }
  void ReceivedError(const RpcResponse& r) override { errors.push_back(r); }
  void ReceivedResponseBody(const RpcResponse& r) override { bodies.push_back(r); }
  int64_t WaitTime() const override { return -1; }

  std::vector<RpcResponse> bodies;
  std::vector<RpcResponse> errors;
  int prepared = 0;  // once per send

 private:
  int32_t type_;
  RpcRequest request_;
};

RpcRequest ReadRequest(const Payload& datagram) {
  RpcRequest request;
  protobuf::MessageReader::MergeFrom(request, datagram);
  return request;
}

Payload Reply(int32_t id, bool withError = false, bool push = false) {
  RpcResponse response;
  response.id = id;
  response.serverPush = push;
  if (withError) response.error.emplace().code = 5;
  return protobuf::MessageWriter::ToBytes(response);
}

// The service against a loopback responder, on a manual clock.
class UdpServiceTest : public ::testing::Test {
 protected:
  UdpServiceTest() : responder_([this](const Payload& d) { return Answer(d); }) {}
  void SetUp() override { Make(); }

  void Make() {
    service_.emplace(RpcServiceConfig{}, LoopbackConfig(responder_.Port()), clock_);
    service_->OnLoseConnectionEvent = [this] { ++lost_; };
    service_->OnBadConnectionWarning = [this] { ++warnings_; };
    service_->OnServerPushEvent = [this](const RpcResponse& r) { pushes_.push_back(r); };
  }
  std::vector<Payload> Answer(const Payload& d) {
    std::lock_guard lock(mutex_);
    return answer_ ? answer_(ReadRequest(d)) : std::vector<Payload>{};
  }
  void SetAnswer(std::function<std::vector<Payload>(const RpcRequest&)> answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  std::vector<int32_t> SentIds() {
    std::vector<int32_t> ids;
    for (const Payload& d : responder_.Datagrams()) ids.push_back(ReadRequest(d).id);
    return ids;
  }
  // Advances the clock and pumps once, waiting first for the datagrams the
  // previous pump sent to arrive.
  void Tick(int64_t ms) {
    clock_.AdvanceMs(ms);
    service_->Update();
  }

  std::mutex mutex_;
  std::function<std::vector<Payload>(const RpcRequest&)> answer_;
  net::testing::AtomicUtcClock clock_;
  LoopbackUdpResponder responder_;
  std::optional<RestrictedUdpRpcService> service_;
  int lost_ = 0;
  int warnings_ = 0;
  std::vector<RpcResponse> pushes_;
};

TEST_F(UdpServiceTest, RepliesGoToTheirCommandsErrorsToReceivedError) {
  SetAnswer([](const RpcRequest& r) {
    std::vector<Payload> out = {Reply(r.id, r.requestType == 2), Reply(r.id)};  // a duplicate
    if (r.requestType == 3) out.push_back(Reply(0, false, true));
    return out;
  });
  auto a = std::make_shared<UdpCommand>(1);
  auto b = std::make_shared<UdpCommand>(2);
  auto c = std::make_shared<UdpCommand>(3);
  ASSERT_TRUE(service_->SendRpcRequest(a));
  ASSERT_TRUE(service_->SendRpcRequest(b));
  ASSERT_TRUE(service_->SendRpcRequest(c));
  ASSERT_TRUE(WaitUntil([&] { return service_->Waiting() == 0; }));
  ASSERT_TRUE(responder_.WaitForCount(3));
  service_->Update();
  EXPECT_EQ(a->bodies.size(), 1u);
  EXPECT_TRUE(a->errors.empty());
  EXPECT_EQ(b->errors.size(), 1u) << "an error record is an error";
  EXPECT_TRUE(b->bodies.empty());
  EXPECT_EQ(c->bodies.size(), 1u);
  EXPECT_EQ(SentIds(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(ReadRequest(responder_.Datagrams()[0]).authenticationTicket.has_value());
  // Answered before the next flush: never sent again.
  Tick(11);
  Tick(11);
  EXPECT_EQ(responder_.Count(), 3u);
  EXPECT_EQ(a->bodies.size(), 1u) << "the duplicate was dropped";
  ASSERT_TRUE(WaitUntil([&] {
    service_->Update();
    return pushes_.size() == 1;
  }));
}

// Resent every interval; warned after 3 s; lost after 5 s, once, and then stopped.
TEST_F(UdpServiceTest, TimingsOnTheManualClock) {
  auto command = std::make_shared<UdpCommand>(1);
  ASSERT_TRUE(service_->SendRpcRequest(command));
  EXPECT_EQ(command->prepared, 1);
  Tick(11);  // the first pump after connecting is due at once
  EXPECT_EQ(command->prepared, 2);
  Tick(10);
  EXPECT_EQ(command->prepared, 2) << "not more than the interval yet";
  Tick(1);
  EXPECT_EQ(command->prepared, 3);
  ASSERT_TRUE(responder_.WaitForCount(3)) << "each send is a datagram";
  int64_t age = 22;
  while (age + 11 <= 3000) {
    Tick(11);
    age += 11;
  }
  EXPECT_EQ(warnings_, 0);
  Tick(11);  // over 3000
  age += 11;
  EXPECT_EQ(warnings_, 1);
  while (age + 11 <= 5000) {
    Tick(11);
    age += 11;
  }
  EXPECT_EQ(lost_, 0);
  const int warned = warnings_;
  const int sends = command->prepared;
  Tick(11);  // over 5000
  EXPECT_EQ(lost_, 1);
  EXPECT_EQ(warnings_, warned);
  EXPECT_EQ(command->prepared, sends + 1) << "the losing pass still sends";
  Tick(11);
  Tick(5000);
  EXPECT_EQ(lost_, 1) << "stopped";
  EXPECT_EQ(command->prepared, sends + 1);
  EXPECT_TRUE(command->bodies.empty() && command->errors.empty());
}

// A send that fails in a pass reconnects, which asks for the next pass at
// once; the pass ending after it leaves that standing.
TEST_F(UdpServiceTest, ASendErrorInAPassMakesTheNextPumpSendAgain) {
  NetworkConfig config = LoopbackConfig(responder_.Port());
  config.maxUdpDatagramSize = 100000;  // past what one datagram can carry: the send fails
  service_.emplace(RpcServiceConfig{}, config, clock_);
  auto command = std::make_shared<UdpCommand>(1, 70000);
  ASSERT_TRUE(service_->SendRpcRequest(command));
  EXPECT_EQ(command->prepared, 1);
  Tick(1);
  EXPECT_EQ(command->prepared, 2);
  Tick(1);
  EXPECT_EQ(command->prepared, 3);
  Tick(1);
  EXPECT_EQ(command->prepared, 4);
  EXPECT_EQ(responder_.Count(), 0u);
}

TEST_F(UdpServiceTest, EveryRequestPastTheTimeOutRaisesLoss) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(service_->SendRpcRequest(std::make_shared<UdpCommand>(i)));
  Tick(5001);
  EXPECT_EQ(lost_, 3);
}

TEST_F(UdpServiceTest, IdsWrapPastTheLargest) {
  service_->SetNextRequestId(0x7ffffffe);
  ASSERT_TRUE(service_->SendRpcRequest(std::make_shared<UdpCommand>(1)));
  EXPECT_EQ(service_->NextRequestId(), 0);
  ASSERT_TRUE(service_->SendRpcRequest(std::make_shared<UdpCommand>(1)));
  ASSERT_TRUE(service_->SendRpcRequest(std::make_shared<UdpCommand>(1)));
  ASSERT_TRUE(responder_.WaitForCount(3));
  EXPECT_EQ(SentIds(), (std::vector<int32_t>{0x7ffffffe, 0, 1}));
}

// A request over the datagram limit is refused at once, not left to time out.
TEST_F(UdpServiceTest, OversizedRequestIsRefused) {
  const int32_t overhead = [] {
    RpcRequest r;
    r.id = 1;
    r.requestType = 1;
    r.requestBody = protobuf::Bytes(400, 7);
    return r.CalculateSize() - 400;
  }();
  auto fits = std::make_shared<UdpCommand>(1, static_cast<size_t>(508 - overhead));
  auto tooBig = std::make_shared<UdpCommand>(1, static_cast<size_t>(509 - overhead));
  EXPECT_FALSE(service_->SendRpcRequest(tooBig));
  ASSERT_EQ(tooBig->errors.size(), 1u);
  EXPECT_EQ(tooBig->errors[0].error->code, RestrictedUdpRpcService::kRequestTooLarge);
  EXPECT_EQ(service_->Waiting(), 0u);
  EXPECT_TRUE(service_->SendRpcRequest(fits));
  ASSERT_TRUE(responder_.WaitForCount(1));
  EXPECT_EQ(responder_.Datagrams()[0].size(), 508u);
  EXPECT_EQ(SentIds(), std::vector<int32_t>{1});
}

TEST_F(UdpServiceTest, SingletonsWaitForNothingAndStopSilencesHandlers) {
  SetAnswer([](const RpcRequest& r) { return std::vector<Payload>{Reply(r.id)}; });
  auto oneWay = std::make_shared<UdpCommand>(9);
  service_->SendSingletonRpc(*oneWay);
  ASSERT_TRUE(responder_.WaitForCount(1));
  EXPECT_EQ(service_->Waiting(), 0u);
  service_->Stop();
  auto command = std::make_shared<UdpCommand>(1);
  ASSERT_TRUE(service_->SendRpcRequest(command));
  ASSERT_TRUE(WaitUntil([&] { return service_->Waiting() == 0; }));
  service_->Update();
  EXPECT_TRUE(command->bodies.empty());
  EXPECT_TRUE(oneWay->bodies.empty());
}

TEST_F(UdpServiceTest, GarbageDatagramIsDropped) {
  auto command = std::make_shared<UdpCommand>(1);
  SetAnswer([](const RpcRequest& r) { return std::vector<Payload>{Payload{0x0a, 0x7f}, Reply(r.id)}; });
  ASSERT_TRUE(service_->SendRpcRequest(command));
  ASSERT_TRUE(WaitUntil([&] { return service_->Waiting() == 0; }));
  service_->Update();
  EXPECT_EQ(command->bodies.size(), 1u);
}

// Thread names are cut to 15 characters by the system.
TEST_F(UdpServiceTest, ReceiveThreadIsNamed) {
  EXPECT_TRUE(WaitUntil([] {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      std::ifstream comm(entry.path() / "comm");
      std::string line;
      std::getline(comm, line);
      if (line == "udp receive thr") return true;
    }
    return false;
  }));
}

}  // namespace
}  // namespace net::rpc
