#pragma once

// The one I/O thread of the TCP transport: every connect, handshake, read and
// write completion runs on it. Started on first use, never stopped.

namespace asio {
class io_context;
}

namespace org::vazozevi::network {

asio::io_context& SharedIoContext();

}  // namespace org::vazozevi::network
