/*
 * Carries payloads as datagrams over one connected UDP socket and reports what happens to a
 * listener through the gate. The constructor resolves the host, Connect opens the socket and
 * starts a thread that blocks in Receive, and Close wakes that thread and lets it run out.
 * connectionLock guards the state, the descriptor and the thread handle, and callbacks are raised
 * without holding it. Closed is final, so a connection is used once and connecting again needs a
 * new object.
 */
#include "net/transport/udp_connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "foundation/common/logger.h"

namespace org::vazozevi::network {

NetworkUdpConnection::NetworkUdpConnection(const NetworkConfig& config,
                                           std::shared_ptr<ListenerGate> gate)
    : config_(config), gate_(std::move(gate)) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const int rc = ::getaddrinfo(config_.host.c_str(), nullptr, &hints, &found);
  if (rc != 0 || found == nullptr) {
    const std::string cause = rc != 0 ? ::gai_strerror(rc) : "no address";
    common::MWLogger::Error(1, "failed to decide ipv4 or ipv6 by host " + config_.host + ". " + cause);
    if (found) ::freeaddrinfo(found);
    throw std::runtime_error("no address for " + config_.host + ": " + cause);
  }
  // The first IPv4 address, else the last one of the list.
  const addrinfo* pick = nullptr;
  // For a list of IPv6 A, IPv4 B, IPv6 C the loop stops at B; for IPv6 A, IPv6 C it runs out and
  // leaves C.
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET) {
      pick = a;
      break;
    }
    pick = a;
  }
  family_ = pick->ai_family;
  if (family_ == AF_INET) {
    std::memcpy(address_.data(), &reinterpret_cast<const sockaddr_in*>(pick->ai_addr)->sin_addr, 4);
  } else {
    std::memcpy(address_.data(), &reinterpret_cast<const sockaddr_in6*>(pick->ai_addr)->sin6_addr, 16);
  }
  ::freeaddrinfo(found);
}

// The receive thread holds a shared_ptr to this object, so this cannot run while Receive still
// reads fd_. Destroying a joinable std::thread ends the program, hence the detach.
NetworkUdpConnection::~NetworkUdpConnection() {
  if (thread_.joinable()) thread_.detach();
  if (fd_ >= 0) ::close(fd_);
}


NetworkState NetworkUdpConnection::GetNetworkState() const {
  std::lock_guard lock(connectionLock);
  return state_;
}

// Works once, from NotConnected. Calling connect on a datagram socket sends nothing: it only fixes
// the peer, so Connected does not mean that a server has answered. A failure is logged and ends in
// Closed.
void NetworkUdpConnection::Connect() {
  std::lock_guard lock(connectionLock);
  if (state_ != NetworkState::NotConnected) return;
  fd_ = ::socket(family_, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  int rc = -1;
  if (family_ == AF_INET) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(config_.port));
    std::memcpy(&to.sin_addr, address_.data(), 4);
    rc = fd_ < 0 ? -1 : ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
  } else {
    sockaddr_in6 to{};
    to.sin6_family = AF_INET6;
    to.sin6_port = htons(static_cast<uint16_t>(config_.port));
    std::memcpy(&to.sin6_addr, address_.data(), 16);
    rc = fd_ < 0 ? -1 : ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  if (rc != 0) {
    common::MWLogger::Error(1, std::string("udp connect failed: ") + std::strerror(errno));
    state_ = NetworkState::Closed;
    return;
  }
  state_ = NetworkState::Connected;
  // The captured shared_ptr keeps the object alive while Receive runs. The object must therefore
  // be owned by a shared_ptr, and dropping the last outside reference does not stop the thread;
  // Close does. Starting it under the lock means Close finds either no thread or the finished
  // handle.
  thread_ = std::thread([self = shared_from_this()] {
    // "udp receive thread", cut to the 15 characters a name may have.
    pthread_setname_np(pthread_self(), std::string("udp receive thread").substr(0, 15).c_str());
    self->Receive();
  });
}

void NetworkUdpConnection::Receive() {
  std::vector<uint8_t> buffer(static_cast<size_t>(std::max(config_.inBufferSize, 1)));
  while (GetNetworkState() == NetworkState::Connected) {
    iovec space{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_iov = &space;
    message.msg_iovlen = 1;
    // With MSG_TRUNC the length is the datagram's own, also past the buffer.
    const ssize_t n = ::recvmsg(fd_, &message, MSG_TRUNC);
    // Close's shutdown also makes recvmsg return; without this second check that wake-up would be
    // reported as an error or an empty datagram.
    if (GetNetworkState() != NetworkState::Connected) break;
    if (n < 0) {
      const std::string error = std::strerror(errno);
      gate_->Raise([&](ConnectionListener& l) { l.OnReceiveError(error); });
      continue;
    }
    if ((message.msg_flags & MSG_TRUNC) != 0 || static_cast<size_t>(n) > buffer.size()) {
      // Only its head is here: read as a reply it would be a wrong one.
      common::MWLogger::Warn("udp datagram of", n, "bytes dropped: longer than the receive buffer of",
                             buffer.size());
      continue;
    }
    lastReceiveTime_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const Payload payload(buffer.begin(), buffer.begin() + n);
    gate_->Raise([&](ConnectionListener& l) { l.OnReceived(payload); });
  }
}

void NetworkUdpConnection::Close() {
  std::thread thread;
  {
    std::lock_guard lock(connectionLock);
    // The call that sets Closed is the one that reports OnDisconnected. Later calls return here,
    // as does a Close after a failed Connect.
    if (state_ == NetworkState::Closed) return;
    state_ = NetworkState::Closed;
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);  // wakes the receive
    thread = std::move(thread_);
  }
  gate_->Raise([](ConnectionListener& l) { l.OnDisconnected(); });
  // Not joined: the closing thread may hold a lock the receive thread is
  // about to take. The thread keeps the connection alive until it ends, and
  // reports nothing once the state is Closed.
  if (thread.joinable()) thread.detach();
}

void NetworkUdpConnection::Send(const Payload& payload) {
  if (payload.size() > static_cast<size_t>(std::max(config_.maxUdpDatagramSize, 0))) return;
  int fd;
  {
    // Only the copy is taken under the lock, so a slow send does not block the other methods. The
    // descriptor stays open afterwards because Close merely shuts the socket down; the destructor
    // closes it.
    std::lock_guard lock(connectionLock);
    if (state_ != NetworkState::Connected) return;
    fd = fd_;
  }
  const ssize_t sent = ::send(fd, payload.data(), payload.size(), MSG_NOSIGNAL);
  if (sent < 0) {
    const std::string error = std::strerror(errno);
    gate_->Raise([&](ConnectionListener& l) { l.OnSendError(payload, error); });
  } else if (static_cast<size_t>(sent) != payload.size()) {
    const std::string error = "expect to send " + std::to_string(payload.size()) +
                              " bytes but actually sent " + std::to_string(sent);
    gate_->Raise([&](ConnectionListener& l) { l.OnSendError(payload, error); });
  }
}

}  // namespace org::vazozevi::network
