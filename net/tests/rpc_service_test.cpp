#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <atomic>
#include <future>
#include <optional>

#include "net/rpc/rpc_service.h"
#include "net/testing/atomic_clock.h"
#include "net/testing/loopback_gateway.h"
#include "net/testing/loopback_host.h"
#include "net/testing/test_authority.h"
#include "net/testing/wait.h"
#include "net/transport/io_service.h"
#include "platform/engine/main_loop.h"

namespace net::rpc {
namespace {

using gateway::proto::GatewayStatus;
using net::testing::AnswerTo;
using net::testing::GatewayFrame;
using net::testing::GatewayFrameOptions;
using net::testing::GatewayRequest;
using net::testing::LoopbackGateway;
using net::testing::LoopbackSession;
using net::testing::TestAuthority;

constexpr double kFrame = 1.0 / 60;

const TestAuthority& Authority() {
  static TestAuthority authority;
  return authority;
}

class TestCommand final : public IRpcCommand {
 public:
  explicit TestCommand(int32_t type, int64_t wait = -1) : type_(type), wait_(wait) {}
  std::string ServiceName() const override { return "gameservice"; }
  int32_t RpcType() const override { return type_; }
  RpcRequest& GetRpcRequest() override { return request_; }
  void PrepareRpcRequest() override { ++prepared; }
  void ReceivedError(const RpcResponse& r) override { errors.push_back(r); }
  void ReceivedResponseBody(const RpcResponse& r) override { bodies.push_back(r); }
  int64_t WaitTime() const override { return wait_; }
  size_t Callbacks() const { return errors.size() + bodies.size(); }

  std::vector<RpcResponse> bodies;
  std::vector<RpcResponse> errors;
  int prepared = 0;

 private:
  int32_t type_;
  int64_t wait_;
  RpcRequest request_;
};

// What the service raised, from whichever thread.
struct Events {
  std::mutex mutex;
  int lost = 0;
  int connected = 0;
  int receiveFailures = 0;
  int maintenance = 0;
  std::vector<std::pair<std::string, int32_t>> redirects;
  std::vector<std::pair<bool, std::string>> versions;
  bool versionAfterDelivery = true;
  std::vector<NetworkIssueSignalType> signals;
  template <class F>
  void Note(F&& f) {
    std::lock_guard lock(mutex);
    f();
  }
  template <class T>
  T Read(T Events::*field) {
    std::lock_guard lock(mutex);
    return this->*field;
  }
};

std::string Text(const std::optional<protobuf::Bytes>& b) {
  return b ? std::string(b->begin(), b->end()) : std::string("<none>");
}

// An RPC service on a manual engine against the loopback gateway, in the
// clear or over TLS. Game time moves only when a test steps frames; socket
// I/O is waited for on conditions with a generous deadline.
class RpcServiceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::optional<net::testing::ServerIdentity> identity;
    if (GetParam()) identity = Authority().Issue({net::testing::kTestServerName}, {});
    gateway_.emplace([this](LoopbackSession& s, const GatewayRequest& r) { Script(s, r); }, identity);
    net::testing::UseLoopbackHost(netConfig_);
    netConfig_.port = gateway_->Port();
    netConfig_.useSsl = GetParam();
    netConfig_.trustedAuthoritiesPem = Authority().CertificatePem();
    tickets_.ticket = "secret-ticket";
    MakeService();
  }
  void TearDown() override {
    engine_.engine.FreeTasks().StopAllTasks();
    service_.reset();
  }

  void MakeService() {
    service_.emplace(RpcServiceConfig{}, netConfig_, tickets_, clock_);
    RpcService& s = *service_;
    s.OnLoseConnectionEvent = [this] { events_.Note([&] { ++events_.lost; }); };
    s.OnServerConnectedEvent = [this] { events_.Note([&] { ++events_.connected; }); };
    s.OnReceivingFailureEvent = [this] { events_.Note([&] { ++events_.receiveFailures; }); };
    s.OnMaintenanceEvent = [this] { events_.Note([&] { ++events_.maintenance; }); };
    s.OnRedirectHostEvent = [this](const std::string& h, int32_t p) {
      events_.Note([&] { events_.redirects.emplace_back(h, p); });
    };
    s.OnNewerVersionEvent = [this](bool forced, const gateway::proto::VersionInfoTO* v) {
      const bool delivered = !service_->HasOutgoingRequest();
      events_.Note([&] {
        events_.versions.emplace_back(forced, v && v->latestVersion ? *v->latestVersion : "");
        if (!forced) events_.versionAfterDelivery = events_.versionAfterDelivery && delivered;
      });
    };
    s.OnSignalNetworkIssueEvent = [this](NetworkIssueSignalType t) {
      events_.Note([&] { events_.signals.push_back(t); });
    };
    s.OnServerPushEvent = [this](const RpcResponse& r) { pushes_.push_back(r); };
    s.OnRequestSendingFailureEvent = [this](std::shared_ptr<IRpcCommand> c) { failed_.push_back(c); };
  }

  // Default script: answer every request with its type as the body.
  virtual void Script(LoopbackSession& s, const GatewayRequest& r) {
    std::function<void(LoopbackSession&, const GatewayRequest&)> script;
    {
      std::lock_guard lock(scriptMutex_);
      script = script_;
    }
    if (script) {
      script(s, r);
    } else {
      s.SendFrame(GatewayFrame(AnswerTo(r.request, "re" + std::to_string(r.request.requestType))));
    }
  }
  void SetScript(std::function<void(LoopbackSession&, const GatewayRequest&)> script) {
    std::lock_guard lock(scriptMutex_);
    script_ = std::move(script);
  }

  void ConnectService() {
    service_->Connect(false);
    ASSERT_TRUE(WaitReal([&] { return events_.Read(&Events::connected) >= 1; }));
  }
  platform::engine::TaskHandle Start(const std::shared_ptr<TestCommand>& c) {
    return engine_.engine.FreeTasks().StartTask(service_->SendRpcRequestTask(c));
  }
  void Frame() {
    engine_.loop.Step(kFrame);
    service_->Update(kFrame);
  }
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }
  // Real time, for socket I/O only: waits until `done` holds.
  bool WaitReal(const std::function<bool()>& done) {
    return net::testing::WaitUntil(done);
  }
  // Steps one frame at a time, waiting between frames for the network, until
  // `done` holds after a frame.
  bool FrameUntil(const std::function<bool()>& done, const std::function<bool()>& io) {
    for (int i = 0; i < 1000; ++i) {
      if (io && !WaitReal(io)) return false;
      Frame();
      if (done()) return true;
    }
    return false;
  }
  std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (const GatewayRequest& r : gateway_->Requests()) ids.push_back(r.request.id);
    return ids;
  }

  platform::engine::ManualEngine engine_;
  net::testing::AtomicUtcClock clock_;
  org::vazozevi::network::NetworkConfig netConfig_;
  AuthTicketService tickets_;
  Events events_;
  std::vector<RpcResponse> pushes_;
  std::vector<std::shared_ptr<IRpcCommand>> failed_;
  std::mutex scriptMutex_;
  std::function<void(LoopbackSession&, const GatewayRequest&)> script_;
  std::optional<LoopbackGateway> gateway_;
  std::optional<RpcService> service_;
};

TEST_P(RpcServiceTest, RequestAndReply) {
  ConnectService();
  auto command = std::make_shared<TestCommand>(7);
  Start(command);
  ASSERT_TRUE(FrameUntil([&] { return command->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  ASSERT_EQ(command->bodies.size(), 1u);
  EXPECT_EQ(Text(command->bodies[0].responseBody), "re7");
  const std::vector<GatewayRequest> requests = gateway_->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].request.id, 1);
  EXPECT_EQ(requests[0].request.requestType, 7);
  EXPECT_EQ(requests[0].request.authenticationTicket, "secret-ticket");
  EXPECT_EQ(requests[0].header.authentication, "secret-ticket");
  EXPECT_EQ(requests[0].header.service, "gameservice");
  EXPECT_EQ(requests[0].header.tokenid, "1");
  EXPECT_EQ(service_->Status(), RpcRequestStatus::Responded);
}

// A request made once the TCP connect is through but while the gateway
// holds the TLS handshake goes out after it, on the same connection.
TEST_P(RpcServiceTest, RequestDuringTheHandshakeKeepsTheConnection) {
  if (!GetParam()) GTEST_SKIP() << "no handshake in the clear";
  gateway_->Server().HoldHandshakes();
  service_->Connect(false);
  ASSERT_TRUE(WaitReal([&] { return gateway_->Server().Accepted() == 1 && service_->IsConnected(); }));
  auto command = std::make_shared<TestCommand>(7);
  Start(command);
  Frame();
  EXPECT_EQ(events_.Read(&Events::connected), 0) << "the handshake is held";
  gateway_->Server().ReleaseHandshakes();
  ASSERT_TRUE(FrameUntil([&] { return command->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest() || !service_->IsConnected(); }));
  ASSERT_EQ(command->bodies.size(), 1u);
  EXPECT_EQ(Text(command->bodies[0].responseBody), "re7");
  EXPECT_EQ(Ids(), std::vector<int32_t>{1});
  EXPECT_EQ(gateway_->Server().Accepted(), 1);
  EXPECT_EQ(events_.Read(&Events::connected), 1);
  const auto signals = events_.Read(&Events::signals);
  EXPECT_EQ(std::count(signals.begin(), signals.end(), NetworkIssueSignalType::Reconnecting), 0);
}

TEST_P(RpcServiceTest, ErrorReplyAndPushAndGzip) {
  SetScript([](LoopbackSession& s, const GatewayRequest& r) {
    RpcResponse push;
    push.serverPush = true;
    push.id = r.request.id;  // a push never answers, whatever its id
    push.requestType = r.request.requestType;
    s.SendFrame(GatewayFrame(push));
    RpcResponse answer = AnswerTo(r.request, "packed");
    GatewayFrameOptions gzip;
    gzip.gzip = true;
    if (r.request.requestType == 2) answer.error.emplace().code = 40013;
    s.SendFrame(GatewayFrame(answer, gzip));
  });
  ConnectService();
  auto first = std::make_shared<TestCommand>(2);
  auto second = std::make_shared<TestCommand>(3);
  Start(first);
  Start(second);  // waits for the first one's reply
  ASSERT_TRUE(FrameUntil([&] { return first->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  // The second goes out at the next step of its wait (game time); its reply
  // may be back before the frame ends, so the send is seen by its id.
  ASSERT_TRUE(FrameUntil([&] { return service_->SequenceId() >= 2; }, nullptr));
  ASSERT_TRUE(FrameUntil([&] { return second->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  EXPECT_EQ(first->errors.size(), 1u);
  EXPECT_TRUE(first->bodies.empty());
  EXPECT_EQ(Text(second->bodies.at(0).responseBody), "packed");
  EXPECT_EQ(pushes_.size(), 2u);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
}

// Silence: sent at 0, resent with new ids at about 3 and 6 s, failed at about 9 s.
TEST_P(RpcServiceTest, SilenceResendsWithNewIdsThenFails) {
  SetScript([](LoopbackSession&, const GatewayRequest&) {});
  ConnectService();
  auto command = std::make_shared<TestCommand>(4);
  Start(command);
  ASSERT_TRUE(gateway_->WaitForRequests(1));
  std::vector<int> sendFrames;
  int frames = 0;
  while (failed_.empty() && frames < 2000) {
    Frame();
    ++frames;
    if (static_cast<size_t>(service_->SequenceId()) > sendFrames.size() + 1) {
      sendFrames.push_back(frames);
      ASSERT_TRUE(gateway_->WaitForRequests(static_cast<size_t>(service_->SequenceId())));
    }
  }
  // 60 frames a second: resent at 3 s and about 6 s, failed at about 9 s.
  EXPECT_EQ(sendFrames, (std::vector<int>{180, 361}));
  EXPECT_EQ(frames, 542);
  ASSERT_EQ(failed_.size(), 1u);
  EXPECT_EQ(failed_[0], command);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(command->Callbacks(), 0u);
  // Two resends and the failure; the auto-flush at 5 s finds the request sent.
  const auto signals = events_.Read(&Events::signals);
  EXPECT_EQ(std::count(signals.begin(), signals.end(), NetworkIssueSignalType::Sending), 3);
  EXPECT_EQ(std::count(signals.begin(), signals.end(), NetworkIssueSignalType::FlushDelay), 1);
  EXPECT_FALSE(service_->HasOutgoingRequest());
}

// A reply to the first send that arrives after the resend is a push; the
// reply to the resend answers.
TEST_P(RpcServiceTest, LateReplyToAnEarlierIdIsAPush) {
  std::vector<sharedlibs::rpc::RpcRequest> held;
  std::mutex heldMutex;
  SetScript([&](LoopbackSession& s, const GatewayRequest& r) {
    std::lock_guard lock(heldMutex);
    held.push_back(r.request);
    if (held.size() == 2) {
      s.SendFrame(GatewayFrame(AnswerTo(held[0], "late")));
      s.SendFrame(GatewayFrame(AnswerTo(held[1], "fresh")));
    }
  });
  ConnectService();
  auto command = std::make_shared<TestCommand>(5);
  Start(command);
  ASSERT_TRUE(gateway_->WaitForRequests(1));
  Frames(3.2);
  ASSERT_TRUE(FrameUntil([&] { return command->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  EXPECT_EQ(Text(command->bodies.at(0).responseBody), "fresh");
  ASSERT_EQ(pushes_.size(), 1u);
  EXPECT_EQ(Text(pushes_[0].responseBody), "late");
}

// The server closing the connection is a disconnection: the client connects
// again at once and the resend goes out on the new connection.
TEST_P(RpcServiceTest, ReconnectsAfterTheServerCloses) {
  SetScript([](LoopbackSession& s, const GatewayRequest& r) {
    if (r.session == 1) {
      s.SendRaw(Payload{0, 0, 0, 50, 1, 2, 3});  // and the rest never comes
      s.Close();
    } else {
      s.SendFrame(GatewayFrame(AnswerTo(r.request, "second")));
    }
  });
  ConnectService();
  auto command = std::make_shared<TestCommand>(6);
  Start(command);
  ASSERT_TRUE(WaitReal([&] { return events_.Read(&Events::connected) >= 2; }));
  EXPECT_EQ(events_.Read(&Events::receiveFailures), 0) << "an end of stream is no receive error";
  Frames(3.2);
  ASSERT_TRUE(FrameUntil([&] { return command->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  EXPECT_EQ(Text(command->bodies.at(0).responseBody), "second");
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(events_.Read(&Events::lost), 0);
}

// Losses reconnect for the window after the first one, then give up.
TEST_P(RpcServiceTest, GivesUpAfterTheWindow) {
  ConnectService();
  gateway_.reset();  // every attempt from now on is refused
  ASSERT_TRUE(WaitReal([&] {
    const auto s = events_.Read(&Events::signals);
    return std::count(s.begin(), s.end(), NetworkIssueSignalType::Reconnecting) >= 3;
  }));
  EXPECT_EQ(events_.Read(&Events::lost), 0);
  clock_.AdvanceMs(180'000);
  ASSERT_TRUE(WaitReal([&] { return events_.Read(&Events::lost) == 1; }));
  EXPECT_EQ(service_->IsConnected(), false);
}

TEST_P(RpcServiceTest, NeverConnectedFailsAtOnceAndCloseIsQuiet) {
  netConfig_.port = net::testing::UnusedLoopbackPort();
  service_->Connect(false);
  ASSERT_TRUE(WaitReal([&] { return events_.Read(&Events::lost) == 1; }));
  netConfig_.port = gateway_->Port();
  service_->Connect(false);
  ASSERT_TRUE(WaitReal([&] { return events_.Read(&Events::connected) == 1; }));
  service_->Close();
  EXPECT_FALSE(service_->IsConnected());
  gateway_->Server().CloseAll();
  EXPECT_EQ(events_.Read(&Events::lost), 1);
  const auto s = events_.Read(&Events::signals);
  EXPECT_EQ(std::count(s.begin(), s.end(), NetworkIssueSignalType::Reconnecting), 1);
}

// A Close on another thread while the loss is being handled: the closed
// client starts no connection of its own. The handling is caught in its
// signal, and is over once a task posted to the one I/O thread has run.
TEST_P(RpcServiceTest, ACloseWhileALossIsHandledStartsNoConnection) {
  SetScript([](LoopbackSession& s, const GatewayRequest&) { s.Close(); });
  ConnectService();
  std::atomic<bool> closed{false};
  service_->OnSignalNetworkIssueEvent = [this, &closed](NetworkIssueSignalType t) {
    if (t == NetworkIssueSignalType::Reconnecting && !closed.exchange(true)) service_->Close();
  };
  Start(std::make_shared<TestCommand>(1));  // the server closes on it
  ASSERT_TRUE(WaitReal([&] { return closed.load(); }));
  std::promise<void> over;
  std::future<void> handled = over.get_future();
  asio::post(org::vazozevi::network::SharedIoContext(), [&over] { over.set_value(); });
  ASSERT_EQ(handled.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(service_->GetNetworkState(), org::vazozevi::network::NetworkState::NotConnected);
  EXPECT_EQ(events_.Read(&Events::lost), 0);
}

TEST_P(RpcServiceTest, GatewayStatuses) {
  SetScript([](LoopbackSession& s, const GatewayRequest& r) {
    GatewayFrameOptions o;
    switch (r.request.requestType) {
      case 1:
        o.status = GatewayStatus::GW_UNDER_MAINTENANCE;
        break;
      case 2:
        o.status = GatewayStatus::GW_REDIRECT;
        o.redirectHost = "elsewhere.test";
        o.redirectPort = 9443;
        break;
      case 3:
        o.status = GatewayStatus::GW_FORCED_UPGRADE_REQUIRED;
        o.newversion.emplace().latestVersion = "9.9";
        break;
      default:
        o.newversion.emplace().latestVersion = "2.0";
        break;
    }
    s.SendFrame(GatewayFrame(AnswerTo(r.request, "x"), o));
  });
  ConnectService();
  for (int32_t type : {1, 2, 3}) {
    auto command = std::make_shared<TestCommand>(type);
    service_->CancelCurrentRequest();
    ASSERT_TRUE(service_->SendRpcRequest(command));
    ASSERT_TRUE(gateway_->WaitForRequests(static_cast<size_t>(type)));
  }
  ASSERT_TRUE(WaitReal([&] { return events_.Read(&Events::versions).size() == 1; }));
  service_->CancelCurrentRequest();
  auto last = std::make_shared<TestCommand>(4);
  Start(last);
  ASSERT_TRUE(FrameUntil([&] { return last->Callbacks() == 1; },
                         [&] { return events_.Read(&Events::versions).size() == 2; }));
  EXPECT_EQ(events_.Read(&Events::maintenance), 1);
  EXPECT_EQ(events_.Read(&Events::redirects),
            (std::vector<std::pair<std::string, int32_t>>{{"elsewhere.test", 9443}}));
  EXPECT_EQ(events_.Read(&Events::versions),
            (std::vector<std::pair<bool, std::string>>{{true, "9.9"}, {false, "2.0"}}));
  EXPECT_TRUE(events_.Read(&Events::versionAfterDelivery));
}

TEST_P(RpcServiceTest, BadGzipIsAReceiveFailureAndTheRequestStaysOutstanding) {
  SetScript([](LoopbackSession& s, const GatewayRequest& r) {
    if (r.request.id == 1) {
      gateway::proto::RespGatewayMessage m;
      m.header.emplace().compressed = true;
      m.rpcPayload = protobuf::Bytes{0x1f, 0x8b, 8, 0, 1, 2};
      s.SendFrame(protobuf::MessageWriter::ToBytes(m));
    } else {
      s.SendFrame(GatewayFrame(AnswerTo(r.request, "ok")));
    }
  });
  ConnectService();
  auto command = std::make_shared<TestCommand>(1);
  Start(command);
  ASSERT_TRUE(WaitReal([&] { return events_.Read(&Events::receiveFailures) == 1; }));
  EXPECT_TRUE(service_->HasOutgoingRequest());
  Frames(3.2);
  ASSERT_TRUE(FrameUntil([&] { return command->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  EXPECT_TRUE(service_->IsConnected());
}

// A command whose predecessor is still unanswered waits for it: the
// predecessor's own task resends it and reports its failure, and then the
// next command goes out with its full count of resends.
TEST_P(RpcServiceTest, UnansweredPredecessorKeepsItsPlace) {
  SetScript([](LoopbackSession& s, const GatewayRequest& r) {
    if (r.request.requestType == 2) s.SendFrame(GatewayFrame(AnswerTo(r.request, "b")));
  });
  ConnectService();
  auto a = std::make_shared<TestCommand>(1);
  auto b = std::make_shared<TestCommand>(2);
  Start(a);
  Start(b);
  ASSERT_TRUE(gateway_->WaitForRequests(1));
  Frames(3.2);
  ASSERT_TRUE(gateway_->WaitForRequests(2));
  Frames(3.0);
  ASSERT_TRUE(gateway_->WaitForRequests(3));
  Frames(3.0);
  ASSERT_EQ(failed_.size(), 1u);
  EXPECT_EQ(failed_[0], a);
  ASSERT_TRUE(FrameUntil([&] { return b->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4}));
}

// The slot goes to the commands in the order their tasks started: C,
// started while B pauses between its looks at a free slot, goes after B.
TEST_P(RpcServiceTest, ALaterCommandNeverOvertakesOneWaitingForTheSlot) {
  ConnectService();
  auto a = std::make_shared<TestCommand>(1);
  auto b = std::make_shared<TestCommand>(2);
  auto c = std::make_shared<TestCommand>(3);
  Start(a);
  Start(b);
  ASSERT_TRUE(WaitReal([&] { return !service_->HasOutgoingRequest(); }));
  Start(c);
  ASSERT_TRUE(FrameUntil([&] { return a->Callbacks() + b->Callbacks() + c->Callbacks() == 3; },
                         [&] { return !service_->HasOutgoingRequest(); }));
  std::vector<int32_t> types;
  for (const GatewayRequest& r : gateway_->Requests()) types.push_back(r.request.requestType);
  EXPECT_EQ(types, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3}));
}

// A request whose task is gone does not hold the slot for ever: the next
// command fails it through the failure event and takes its place.
TEST_P(RpcServiceTest, OrphanedRequestFailsAndGivesWay) {
  SetScript([](LoopbackSession& s, const GatewayRequest& r) {
    if (r.request.requestType == 2) s.SendFrame(GatewayFrame(AnswerTo(r.request, "b")));
  });
  ConnectService();
  auto a = std::make_shared<TestCommand>(1);
  auto b = std::make_shared<TestCommand>(2);
  platform::engine::TaskHandle first = Start(a);
  ASSERT_TRUE(gateway_->WaitForRequests(1));
  first.Stop();
  Start(b);
  Frames(3.2);
  ASSERT_EQ(failed_.size(), 1u);
  EXPECT_EQ(failed_[0], a);
  ASSERT_TRUE(FrameUntil([&] { return b->Callbacks() == 1; },
                         [&] { return !service_->HasOutgoingRequest(); }));
}

struct Audit final : IAuditChange {
  explicit Audit(int32_t t) : type(t) {}
  int32_t AuditType() const override { return type; }
  std::optional<protobuf::Bytes> GetRequestBody() const override {
    return protobuf::Bytes{static_cast<uint8_t>(type), 0x5a};
  }
  int32_t type;
};

std::vector<int32_t> AuditTypes(const RpcRequest& request) {
  std::vector<int32_t> types;
  for (size_t i = 0; i < request.auditChanges.size(); ++i) {
    const auto& change = request.auditChanges[i];
    EXPECT_EQ(change.id, static_cast<int32_t>(i));
    EXPECT_EQ(change.body, (protobuf::Bytes{static_cast<uint8_t>(change.auditType), 0x5a}));
    types.push_back(change.auditType);
  }
  return types;
}

// Queued audits wait for the auto-flush and then go out together, in the
// order they were queued, in one audit-only request.
TEST_P(RpcServiceTest, QueuedAuditsTravelInOrderAtTheAutoFlush) {
  ConnectService();
  for (int32_t type : {5, 3, 8}) {
    EXPECT_TRUE(service_->QueueAuditChange("gameservice", std::make_shared<Audit>(type)));
  }
  EXPECT_EQ(service_->Status(), RpcRequestStatus::Queueing);
  Frames(4.9);
  EXPECT_EQ(service_->SequenceId(), 0) << "flushed before the delay";
  Frames(0.2);
  ASSERT_EQ(service_->SequenceId(), 1);
  ASSERT_TRUE(gateway_->WaitForRequests(1));
  const GatewayRequest sent = gateway_->Requests().at(0);
  EXPECT_EQ(sent.header.service, "gameservice");
  EXPECT_EQ(sent.request.requestType, 0);
  EXPECT_EQ(AuditTypes(sent.request), (std::vector<int32_t>{5, 3, 8}));
  ASSERT_TRUE(WaitReal([&] { return !service_->HasOutgoingRequest(); }));
}

// A change for another service flushes what is queued and is refused; so is
// one while the audits are on their way. The count limit flushes at once.
TEST_P(RpcServiceTest, AuditsFlushOnAnotherServiceAndAtTheCount) {
  SetScript([](LoopbackSession& s, const GatewayRequest& r) {  // the first stays unanswered
    if (r.request.id != 1) s.SendFrame(GatewayFrame(AnswerTo(r.request, "")));
  });
  ConnectService();
  EXPECT_TRUE(service_->QueueAuditChange("gameservice", std::make_shared<Audit>(1)));
  EXPECT_TRUE(service_->QueueAuditChange("gameservice", std::make_shared<Audit>(2)));
  EXPECT_FALSE(service_->QueueAuditChange("otherservice", std::make_shared<Audit>(3)));
  EXPECT_EQ(service_->SequenceId(), 1);
  EXPECT_FALSE(service_->QueueAuditChange("gameservice", std::make_shared<Audit>(4)))
      << "appended to a request already sent";
  service_->CancelCurrentRequest();

  const int count = static_cast<int>(RpcServiceConfig{}.FlushAuditsAtCount);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(service_->SequenceId(), 1);
    EXPECT_TRUE(service_->QueueAuditChange("gameservice", std::make_shared<Audit>(10 + i)));
  }
  EXPECT_EQ(service_->SequenceId(), 2) << "the count limit flushes without a frame";
  ASSERT_TRUE(gateway_->WaitForRequests(2));
  const std::vector<GatewayRequest> requests = gateway_->Requests();
  EXPECT_EQ(AuditTypes(requests[0].request), (std::vector<int32_t>{1, 2}));
  std::vector<int32_t> expected;
  for (int i = 0; i < count; ++i) expected.push_back(10 + i);
  EXPECT_EQ(AuditTypes(requests[1].request), expected);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(ClearAndTls, RpcServiceTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Tls" : "Clear"; });

}  // namespace
}  // namespace net::rpc
