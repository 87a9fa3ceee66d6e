#pragma once

// Where a client finds the loopback servers: their address, never a name the
// machine must resolve (a root without /etc/hosts knows no "localhost"). The
// test certificates name kTestServerName, which TLS still checks.

#include "net/transport/network_config.h"

namespace net::testing {

inline constexpr const char* kLoopbackHost = "127.0.0.1";
inline constexpr const char* kTestServerName = "localhost";

inline void UseLoopbackHost(org::vazozevi::network::NetworkConfig& config) {
  config.host = kLoopbackHost;
  config.tlsServerName = kTestServerName;
}

}  // namespace net::testing
