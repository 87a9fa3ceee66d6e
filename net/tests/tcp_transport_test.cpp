#include <gtest/gtest.h>
#include <netdb.h>

#include <optional>

#include "net/testing/log_lines.h"
#include "net/testing/loopback_host.h"
#include "net/testing/loopback_server.h"
#include "net/testing/recording_listener.h"
#include "net/testing/test_authority.h"
#include "net/transport/frame_codec.h"
#include "net/transport/net_utils.h"
#include "net/transport/network_client.h"

namespace org::vazozevi::network {
namespace {

using net::testing::kLoopbackHost;
using net::testing::kTestServerName;
using net::testing::LoopbackServer;
using net::testing::LoopbackSession;
using net::testing::RecordingListener;
using net::testing::ServerIdentity;
using net::testing::TestAuthority;
using Record = RecordingListener::Record;

const TestAuthority& Authority() {
  static TestAuthority authority;
  return authority;
}

Payload Text(const std::string& s) { return Payload(s.begin(), s.end()); }

Payload Concat(std::initializer_list<Payload> parts) {
  Payload out;
  for (const Payload& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A client against a loopback server, in the clear or over TLS.
class TcpTransportTest : public ::testing::TestWithParam<bool> {
 protected:
  void Start(LoopbackServer::FrameHandler handler) {
    std::optional<ServerIdentity> identity;
    if (GetParam()) identity = Authority().Issue({kTestServerName}, {});
    server_.emplace(std::move(handler), identity);
    net::testing::UseLoopbackHost(config_);
    config_.port = server_->Port();
    config_.useSsl = GetParam();
    config_.trustedAuthoritiesPem = Authority().CertificatePem();
    client_.emplace(config_, listener_);
  }
  // Ends at the first connecting failure too, naming it.
  void Connect() {
    client_->ConnectAsync(false);
    ASSERT_TRUE(listener_.WaitFor([](const Record& r) { return r.connected == 1 || !r.failures.empty(); }));
    const Record r = listener_.Get();
    ASSERT_TRUE(r.failures.empty()) << "connecting failed: " << common::NameOf(r.failures.front());
    ASSERT_TRUE(client_->IsConnected());
  }
  bool WaitReceived(size_t n) {
    return listener_.WaitFor([n](const Record& r) { return r.received.size() >= n; });
  }

  NetworkConfig config_;
  RecordingListener listener_;
  std::optional<LoopbackServer> server_;
  std::optional<NetworkClient> client_;
};

TEST_P(TcpTransportTest, RequestAndReply) {
  Start([](LoopbackSession& s, const Payload& frame) { s.SendFrame(Concat({Text("re:"), frame})); });
  Connect();
  client_->SendAsync(Text("hello"));
  client_->SendAsync(Payload{});
  ASSERT_TRUE(WaitReceived(2));
  EXPECT_EQ(listener_.Get().received, (std::vector<Payload>{Text("re:hello"), Text("re:")}));
  EXPECT_EQ(server_->Frames(), (std::vector<Payload>{Text("hello"), Payload{}}));
}

TEST_P(TcpTransportTest, FrameInOneByteWritesAndTwoFramesInOneWrite) {
  Start([](LoopbackSession& s, const Payload& frame) {
    if (frame == Text("split")) {
      s.SendRaw(NetworkEncoder::Encode(Payload(3000, 0x5a)), 1, std::chrono::microseconds(20));
    } else {
      s.SendRaw(Concat({NetworkEncoder::Encode(Text("one")), NetworkEncoder::Encode(Text("two"))}));
    }
  });
  Connect();
  client_->SendAsync(Text("split"));
  ASSERT_TRUE(WaitReceived(1));
  client_->SendAsync(Text("pair"));
  ASSERT_TRUE(WaitReceived(3));
  EXPECT_EQ(listener_.Get().received,
            (std::vector<Payload>{Payload(3000, 0x5a), Text("one"), Text("two")}));
}

// The end of the stream, between frames or inside one, is one disconnection
// and never an empty payload.
TEST_P(TcpTransportTest, ServerClosingIsOneDisconnection) {
  for (bool midFrame : {false, true}) {
    Start([midFrame](LoopbackSession& s, const Payload&) {
      s.SendFrame(Text("last"));
      if (midFrame) s.SendRaw(Payload{0, 0, 0, 9, 'h', 'a'});
      s.Close();
    });
    RecordingListener listener;
    NetworkClient client(config_, listener);
    client.ConnectAsync(false);
    ASSERT_TRUE(listener.WaitFor([](const Record& r) { return r.connected == 1; }));
    client.SendAsync(Text("bye"));
    ASSERT_TRUE(listener.WaitFor([](const Record& r) { return r.disconnected >= 1; }));
    const Record r = listener.Get();
    EXPECT_EQ(r.received, std::vector<Payload>{Text("last")}) << midFrame;
    EXPECT_EQ(r.disconnected, 1);
    EXPECT_TRUE(r.receiveErrors.empty());
    EXPECT_EQ(client.GetNetworkState(), NetworkState::Closed);
    client.Close();
    EXPECT_EQ(listener.Get().disconnected, 1) << "a closed connection reports nothing more";
    EXPECT_EQ(server_->Frames(), std::vector<Payload>{Text("bye")});
  }
}

TEST_P(TcpTransportTest, LengthOverTheCapIsAReceiveError) {
  Start([](LoopbackSession& s, const Payload&) { s.SendRaw(Payload{0x7f, 0xff, 0xff, 0xf0, 1, 2}); });
  Connect();
  client_->SendAsync(Text("x"));
  ASSERT_TRUE(listener_.WaitFor([](const Record& r) { return r.disconnected == 1; }));
  const Record r = listener_.Get();
  EXPECT_EQ(r.receiveErrors.size(), 1u);
  EXPECT_TRUE(r.received.empty());
  EXPECT_EQ(client_->GetNetworkState(), NetworkState::Closed);
}

TEST_P(TcpTransportTest, CloseReportsOnceAndSendingAfterwardsReportsDisconnection) {
  Start([](LoopbackSession&, const Payload&) {});
  Connect();
  client_->Close();
  EXPECT_EQ(listener_.Get().disconnected, 1);
  EXPECT_EQ(client_->GetNetworkState(), NetworkState::NotConnected);
  client_->SendAsync(Text("nobody"));  // no connection: nothing at all
  EXPECT_EQ(listener_.Get().disconnected, 1);
  // A reconnect makes a fresh connection.
  client_->ConnectAsync(false);
  ASSERT_TRUE(listener_.WaitFor([](const Record& r) { return r.connected == 2; }));
  EXPECT_TRUE(server_->WaitFor([&] { return server_->Accepted() == 2; }));
}

// The connection given is closed and reports to its own listener; the
// client's current one is left connected.
TEST_P(TcpTransportTest, CloseCurrentConnectionClosesTheGivenOne) {
  Start([](LoopbackSession& s, const Payload& frame) { s.SendFrame(frame); });
  Connect();
  RecordingListener otherListener;
  auto other = MakeTcpConnection(config_, std::make_shared<ListenerGate>(&otherListener));
  other->Connect();
  ASSERT_TRUE(otherListener.WaitFor([](const Record& r) { return r.connected == 1; }));
  client_->CloseCurrentConnection(other);
  client_->CloseCurrentConnection(nullptr);
  EXPECT_EQ(other->GetNetworkState(), NetworkState::Closed);
  EXPECT_EQ(otherListener.Get().disconnected, 1);
  EXPECT_EQ(listener_.Get().disconnected, 0);
  EXPECT_TRUE(client_->IsConnected());
  client_->SendAsync(Text("still"));
  ASSERT_TRUE(WaitReceived(1));
}

TEST_P(TcpTransportTest, ConnectWithoutForceLeavesAConnectingOne) {
  Start([](LoopbackSession&, const Payload&) {});
  client_->ConnectAsync(false);
  client_->ConnectAsync(false);
  ASSERT_TRUE(listener_.WaitFor([](const Record& r) { return r.connected == 1; }));
  client_->ConnectAsync(false);
  EXPECT_TRUE(client_->IsConnected());
  client_->ConnectAsync(true);
  ASSERT_TRUE(listener_.WaitFor([](const Record& r) { return r.connected == 2; }));
  EXPECT_TRUE(server_->WaitFor([&] { return server_->Accepted() == 2; }));
  EXPECT_EQ(listener_.Get().disconnected, 0) << "a replaced connection is no loss";
}

INSTANTIATE_TEST_SUITE_P(ClearAndTls, TcpTransportTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Tls" : "Clear"; });

TEST(TcpConnectTest, RefusedConnectIsReportedAtOnce) {
  NetworkConfig config;
  config.host = "127.0.0.1";
  config.port = net::testing::UnusedLoopbackPort();
  config.tcpConnectingTimeoutSeconds = 60;  // a refusal must not wait for it
  RecordingListener listener;
  NetworkClient client(config, listener);
  client.ConnectAsync(false);
  ASSERT_TRUE(listener.WaitFor([](const Record& r) { return !r.failures.empty(); }));
  EXPECT_EQ(listener.Get().failures, std::vector<ConnectingFailure>{ConnectingFailure::TimeOut});
  EXPECT_EQ(client.GetNetworkState(), NetworkState::Closed);
}

// A host that does not resolve fails as soon as the resolver says so, not at
// the connect time-out, and the error line names the host and the cause.
TEST(TcpConnectTest, UnresolvableHostFailsAtOnceWithTheCause) {
  auto lines = std::make_shared<net::testing::LineRecorder>();
  const net::testing::ScopedLog scoped(lines);
  NetworkConfig config;
  config.host = "no-such-host.invalid";
  config.tcpConnectingTimeoutSeconds = 60;
  RecordingListener listener;
  NetworkClient client(config, listener);
  client.ConnectAsync(false);
  ASSERT_TRUE(listener.WaitFor([](const Record& r) { return !r.failures.empty(); }));
  EXPECT_EQ(listener.Get().failures, std::vector<ConnectingFailure>{ConnectingFailure::TimeOut});
  const std::vector<std::string> errors = lines->Lines(common::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("failed to decide ipv4 or ipv6 by host no-such-host.invalid. ", 0), 0u) << errors[0];
  EXPECT_GT(errors[0].size(), std::string("failed to decide ipv4 or ipv6 by host no-such-host.invalid. ").size())
      << "the cause follows";
}

TEST(TcpConnectTest, SilentServerTimesOut) {
  net::testing::SilentListener silent;
  NetworkConfig config;
  config.host = "127.0.0.1";
  config.port = silent.Port();
  config.tcpConnectingTimeoutSeconds = 1;
  RecordingListener listener;
  NetworkClient client(config, listener);
  client.ConnectAsync(false);
  ASSERT_TRUE(listener.WaitFor([](const Record& r) { return !r.failures.empty(); }));
  EXPECT_EQ(listener.Get().failures, std::vector<ConnectingFailure>{ConnectingFailure::TimeOut});
  EXPECT_EQ(listener.Get().connected, 0);
}

TEST(TcpConnectTest, SecondConnectOfOneConnectionIsInvalid) {
  LoopbackServer server([](LoopbackSession&, const Payload&) {});
  NetworkConfig config;
  config.host = "127.0.0.1";
  config.port = server.Port();
  RecordingListener listener;
  auto gate = std::make_shared<ListenerGate>(&listener);
  auto connection = MakeTcpConnection(config, gate);
  connection->Connect();
  connection->Connect();
  ASSERT_TRUE(listener.WaitFor([](const Record& r) { return r.connected == 1; }));
  EXPECT_EQ(listener.Get().failures,
            std::vector<ConnectingFailure>{ConnectingFailure::InvalidConnectionState});
  connection->Close();
  gate->Detach();
}

// The certificate must chain to a trusted authority and carry the expected
// name: the server name when one is set apart from the address, else the host.
TEST(TlsTest, WrongHostOrAuthorityIsSslFailed) {
  TestAuthority other("another authority");
  struct Case {
    const char* name;
    ServerIdentity identity;
    std::string serverName;
  };
  const std::vector<Case> cases = {
      {"another host", Authority().Issue({"elsewhere.test"}, {kLoopbackHost}), kTestServerName},
      {"another authority", other.Issue({kTestServerName}, {kLoopbackHost}), kTestServerName},
      {"an address it does not name", Authority().Issue({kTestServerName}, {}), ""},
  };
  for (const Case& c : cases) {
    LoopbackServer server([](LoopbackSession& s, const Payload& f) { s.SendFrame(f); }, c.identity);
    NetworkConfig config;
    config.host = kLoopbackHost;
    config.tlsServerName = c.serverName;
    config.port = server.Port();
    config.useSsl = true;
    config.trustedAuthoritiesPem = Authority().CertificatePem();
    RecordingListener listener;
    NetworkClient client(config, listener);
    client.ConnectAsync(false);
    ASSERT_TRUE(listener.WaitFor([](const Record& r) { return !r.failures.empty(); })) << c.name;
    EXPECT_EQ(listener.Get().failures, std::vector<ConnectingFailure>{ConnectingFailure::SSLFailed})
        << c.name;
    EXPECT_EQ(listener.Get().connected, 0) << c.name;
    EXPECT_TRUE(server.Frames().empty());
  }
}

TEST(TlsTest, AddressNamedByTheCertificateIsAccepted) {
  LoopbackServer server([](LoopbackSession& s, const Payload& f) { s.SendFrame(f); },
                        Authority().Issue({}, {"127.0.0.1"}));
  NetworkConfig config;
  config.host = "127.0.0.1";
  config.port = server.Port();
  config.useSsl = true;
  config.trustedAuthoritiesPem = Authority().CertificatePem();
  RecordingListener listener;
  NetworkClient client(config, listener);
  client.ConnectAsync(false);
  ASSERT_TRUE(listener.WaitFor([](const Record& r) { return r.connected == 1 || !r.failures.empty(); }));
  EXPECT_TRUE(listener.Get().failures.empty());
}

// The TCP connect makes the state Connected while the TLS handshake still
// runs: frames sent then wait for the handshake and go out after it, in
// order, and the connection stays.
TEST(TlsTest, FramesSentDuringTheHandshakeWaitForIt) {
  LoopbackServer server([](LoopbackSession& s, const Payload& f) { s.SendFrame(Concat({Text("re:"), f})); },
                        Authority().Issue({kTestServerName}, {}));
  server.HoldHandshakes();
  NetworkConfig config;
  net::testing::UseLoopbackHost(config);
  config.port = server.Port();
  config.useSsl = true;
  config.trustedAuthoritiesPem = Authority().CertificatePem();
  RecordingListener listener;
  NetworkClient client(config, listener);
  client.ConnectAsync(false);
  ASSERT_TRUE(server.WaitFor([&] { return server.Accepted() == 1 && client.IsConnected(); }));
  client.SendAsync(Text("first"));
  client.SendAsync(Text("second"));
  EXPECT_EQ(listener.Get().connected, 0) << "the handshake is held";
  server.ReleaseHandshakes();
  ASSERT_TRUE(listener.WaitFor([](const Record& r) { return r.received.size() == 2 || r.disconnected > 0; }));
  const Record r = listener.Get();
  EXPECT_EQ(r.received, (std::vector<Payload>{Text("re:first"), Text("re:second")}));
  EXPECT_EQ(r.connected, 1);
  EXPECT_EQ(r.disconnected, 0);
  EXPECT_TRUE(r.sendErrors.empty());
  EXPECT_TRUE(client.IsConnected());
  EXPECT_EQ(server.Accepted(), 1);
}

TEST(TlsTest, PlainServerFailsTheHandshake) {
  LoopbackServer server([](LoopbackSession&, const Payload&) {});
  NetworkConfig config;
  net::testing::UseLoopbackHost(config);
  config.port = server.Port();
  config.useSsl = true;
  config.trustedAuthoritiesPem = Authority().CertificatePem();
  RecordingListener listener;
  NetworkClient client(config, listener);
  client.ConnectAsync(false);
  ASSERT_TRUE(listener.WaitFor([](const Record& r) { return !r.failures.empty(); }));
  EXPECT_EQ(listener.Get().failures, std::vector<ConnectingFailure>{ConnectingFailure::SSLFailed});
}

TEST(GameNetworkConfigTest, TlsStaysOnOutsideAnExplicitDeveloperChoice) {
  struct Case {
    bool developer, present, value, expected;
  };
  for (const Case c : {Case{false, false, false, true}, Case{false, true, false, true},
                       Case{true, false, false, true}, Case{true, true, true, true},
                       Case{true, true, false, false}}) {
    GameNetworkConfig config;
    config.ApplyBuildSetting(c.developer, c.present, c.value);
    EXPECT_EQ(config.useSsl, c.expected) << c.developer << c.present << c.value;
    config.tlsServerName = "gateway.example";
    config.Redirect("other.example", 9443);
    EXPECT_EQ(config.useSsl, c.expected);
    EXPECT_EQ(config.host, "other.example");
    EXPECT_EQ(config.tlsServerName, "") << "the new host is the name to check";
  }
}

TEST(NetUtilsTest, FirstAddressWithThePort) {
  const auto literal = NetUtils::GetIPEndPointFromHostName("127.0.0.1", 8123);
  EXPECT_EQ(literal.address().to_string(), "127.0.0.1");
  EXPECT_EQ(literal.port(), 8123);
  // A name gives the system resolver's first address; a root without
  // /etc/hosts may know no "localhost", and then the name has none.
  addrinfo* found = nullptr;
  const bool known = ::getaddrinfo("localhost", nullptr, nullptr, &found) == 0 && found != nullptr;
  if (found != nullptr) ::freeaddrinfo(found);
  if (!known) {
    EXPECT_THROW(NetUtils::GetIPEndPointFromHostName("localhost", 9), ArgumentError);
    return;
  }
  const auto named = NetUtils::GetIPEndPointFromHostName("localhost", 9);
  EXPECT_TRUE(named.address().is_loopback());
  EXPECT_EQ(named.port(), 9);
}

TEST(NetUtilsTest, NameWithoutAddressIsAnArgumentError) {
  for (const char* name : {"no-such-host.invalid", ""}) {
    try {
      NetUtils::GetIPEndPointFromHostName(name, 80);
      ADD_FAILURE() << "resolved '" << name << "'";
    } catch (const ArgumentError& e) {
      EXPECT_STREQ(e.what(), "Unable to retrieve address from specified host name.");
      EXPECT_EQ(e.ParamName(), "hostName");
    }
  }
}

}  // namespace
}  // namespace org::vazozevi::network
