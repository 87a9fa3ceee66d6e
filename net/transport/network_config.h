#pragma once

// The settings, states and listener interfaces of one connection, and the
// byte-order helpers of the frame prefix.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"

namespace org::vazozevi::network {

using Payload = std::vector<uint8_t>;

struct NetworkConfig {
  // A frame length above this is refused before anything is allocated for it.
  static constexpr int32_t kDefaultMaxFrameLength = 4 << 20;

  std::string host = "localhost";
  int32_t port = 8000;
  bool useSsl = false;
  int32_t frameLengthSize = 4;
  int32_t inBufferSize = 10000;
  int32_t maxUdpDatagramSize = 508;
  int32_t sendTimeout = 500;
  int32_t receiveTimeout = 500;
  bool autoReconnecting = true;
  int64_t maxAutoReconnectingMillsecs = 180000;
  bool tcpNoDelay = true;
  int32_t tcpSendTimeoutSeconds = 1000;
  int32_t tcpConnectingTimeoutSeconds = 10;
  bool tcpKeepAlive = true;

  // Not in the build configuration: the largest frame accepted, the
  // authorities trusted over TLS (PEM; empty means the system's store), and
  // the name the server's certificate must carry, sent as the TLS server
  // name (empty means the host; set apart when the host is an address).
  int32_t maxFrameLength = kDefaultMaxFrameLength;
  std::string trustedAuthoritiesPem;
  std::string tlsServerName;

  virtual ~NetworkConfig() = default;
};

// The backend connection. TLS is on unless a developer build turns it off
// explicitly; a gateway redirect moves host and port and keeps TLS.
struct GameNetworkConfig : NetworkConfig {
  GameNetworkConfig() { useSsl = true; }

  // `developerBuild` and `sslSetting` (the build configuration's useSsl, when
  // it names one) decide; outside a developer build TLS stays on.
  void ApplyBuildSetting(bool developerBuild, bool sslSettingPresent, bool sslSetting) {
    useSsl = !(developerBuild && sslSettingPresent && !sslSetting);
  }
  // The certificate of the new host must name the new host.
  void Redirect(const std::string& newHost, int32_t newPort) {
    host = newHost;
    port = newPort;
    tlsServerName.clear();
  }
};

enum class NetworkState : int32_t {
  NotConnected = 0,
  Connecting = 1,
  ConnectingResponded = 2,
  Connected = 3,
  Closed = 4,
};
inline constexpr common::EnumNameTable<NetworkState, 5> kNetworkStateNames{{
    {NetworkState::NotConnected, "NotConnected"},
    {NetworkState::Connecting, "Connecting"},
    {NetworkState::ConnectingResponded, "ConnectingResponded"},
    {NetworkState::Connected, "Connected"},
    {NetworkState::Closed, "Closed"},
}};
constexpr const auto& EnumNames(NetworkState) { return kNetworkStateNames; }

enum class ConnectingFailure : int32_t { TimeOut = 0, InvalidConnectionState = 1, SSLFailed = 2, Error = 3 };
inline constexpr common::EnumNameTable<ConnectingFailure, 4> kConnectingFailureNames{{
    {ConnectingFailure::TimeOut, "TimeOut"},
    {ConnectingFailure::InvalidConnectionState, "InvalidConnectionState"},
    {ConnectingFailure::SSLFailed, "SSLFailed"},
    {ConnectingFailure::Error, "Error"},
}};
constexpr const auto& EnumNames(ConnectingFailure) { return kConnectingFailureNames; }

// What a connection reports to its owner, on the thread that observed it.
class ConnectionListener {
 public:
  virtual ~ConnectionListener() = default;
  virtual void OnConnectingFailure(ConnectingFailure failure) = 0;
  virtual void OnConnected() = 0;
  virtual void OnDisconnected() = 0;
  virtual void OnSendError(const Payload& payload, const std::string& error) = 0;
  virtual void OnReceived(const Payload& payload) = 0;
  virtual void OnReceiveError(const std::string& error) = 0;
};

class DummyConnectionListener final : public ConnectionListener {
 public:
  void OnConnectingFailure(ConnectingFailure) override {}
  void OnConnected() override {}
  void OnDisconnected() override {}
  void OnSendError(const Payload&, const std::string&) override {}
  void OnReceived(const Payload&) override {}
  void OnReceiveError(const std::string&) override {}
};

// How a decoder reports to its connection. The end of the stream is its own
// report: it is a disconnection, never an empty frame.
class StreamReadListener {
 public:
  virtual ~StreamReadListener() = default;
  // The payload is valid during the call only.
  virtual void OnPayLoadReceived(const Payload& payload) = 0;
  virtual void OnReceiveEndWithError(const std::string& error) = 0;
  virtual void OnStreamEnded() = 0;
};

class NetworkConnection {
 public:
  virtual ~NetworkConnection() = default;
  virtual NetworkState GetNetworkState() const = 0;
  virtual void Connect() = 0;
  virtual void Close() = 0;
  virtual void Send(const Payload& payload) = 0;
};

struct NetworkUtils {
  static std::array<uint8_t, 4> intToByteArray(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
  }
  // Folds every byte, most significant first, in unsigned arithmetic (so
  // four bytes with the top bit set give a negative value, as the wire's
  // signed reading does).
  static int32_t byteArrayToInt(std::span<const uint8_t> bytes) {
    uint32_t v = 0;
    for (uint8_t b : bytes) v = (v << 8) | b;
    return static_cast<int32_t>(v);
  }
};

}  // namespace org::vazozevi::network

// The battle server connection's settings; the build configuration holds one
// and the battle client's transports read it.
struct BattleNetworkConfig : org::vazozevi::network::NetworkConfig {
  bool isTcp = false;
  // Seconds between heartbeat polls; 0 or less: none.
  float pollInterval = 0.1f;
};
