/*
 * Runs one thread that polls the UDP socket together with the read end of a pipe, so that a write
 * to the pipe can end a wait that has no timeout. Each datagram is recorded with its sender's
 * address under the mutex, then answered outside it. Other threads read those records, replace the
 * handler, or send to the recorded address through the same socket.
 */
#include "net/testing/loopback_udp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "net/testing/wait.h"

namespace net::testing {

LoopbackUdpResponder::LoopbackUdpResponder(Handler handler) : handler_(std::move(handler)) {
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::pipe(wake_) != 0) {
    throw std::runtime_error("udp responder cannot start");
  }
  // The port was left at zero for bind, so the kernel chose a free one; getsockname then stored it
  // in addr.
  port_ = ntohs(addr.sin_port);
  // Started last, since Serve reads the descriptors without a lock.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackUdpResponder::~LoopbackUdpResponder() {
  const char stop = 1;
  [[maybe_unused]] auto n = ::write(wake_[1], &stop, 1);
  // Serve must have returned before the descriptors it polls are closed.
  thread_.join();
  ::close(fd_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void LoopbackUdpResponder::Serve() {
  // Larger than any UDP payload over IPv4, so no datagram is cut short.
  std::vector<uint8_t> buffer(65536);
  for (;;) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                 reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) continue;
    const Payload datagram(buffer.begin(), buffer.begin() + n);
    // The handler is copied under the lock and called without it, so it may itself call SetHandler
    // or Datagrams without deadlocking.
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      datagrams_.push_back(datagram);
      peer_.assign(reinterpret_cast<uint8_t*>(&from), reinterpret_cast<uint8_t*>(&from) + len);
      handler = handler_;
    }
    if (!handler) continue;
    for (const Payload& reply : handler(datagram)) {
      ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
  }
}

void LoopbackUdpResponder::SetHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::vector<LoopbackUdpResponder::Payload> LoopbackUdpResponder::Datagrams() {
  std::lock_guard lock(mutex_);
  return datagrams_;
}

size_t LoopbackUdpResponder::Count() {
  std::lock_guard lock(mutex_);
  return datagrams_.size();
}

bool LoopbackUdpResponder::WaitForCount(size_t n) {
  return WaitUntil([&] { return Count() >= n; });
}

void LoopbackUdpResponder::SendToLastPeer(const Payload& datagram) {
  std::vector<uint8_t> peer;
  {
    std::lock_guard lock(mutex_);
    peer = peer_;
  }
  // Empty until the first datagram has arrived; then there is nobody to send to.
  if (peer.empty()) return;
  ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(peer.data()),
           static_cast<socklen_t>(peer.size()));
}

}  // namespace net::testing
