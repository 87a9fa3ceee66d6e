#pragma once

// A UDP responder on 127.0.0.1: every datagram goes to the handler (on the
// responder's thread), whose returned datagrams are sent back to the sender.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "net/transport/network_config.h"

namespace net::testing {

class LoopbackUdpResponder {
 public:
  using Payload = org::vazozevi::network::Payload;
  using Handler = std::function<std::vector<Payload>(const Payload& datagram)>;

  explicit LoopbackUdpResponder(Handler handler);
  ~LoopbackUdpResponder();
  LoopbackUdpResponder(const LoopbackUdpResponder&) = delete;
  LoopbackUdpResponder& operator=(const LoopbackUdpResponder&) = delete;

  int32_t Port() const { return port_; }
  void SetHandler(Handler handler);
  std::vector<Payload> Datagrams();
  size_t Count();
  bool WaitForCount(size_t n);
  // Sends to the last sender.
  void SendToLastPeer(const Payload& datagram);

 private:
  void Serve();

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  int32_t port_ = 0;
  std::mutex mutex_;
  Handler handler_;
  std::vector<Payload> datagrams_;
  std::vector<uint8_t> peer_;
  std::thread thread_;
};

}  // namespace net::testing
