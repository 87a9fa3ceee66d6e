#pragma once

// One non-blocking gather write straight to a socket, for the writer whose
// queue is empty: the bytes go out from its own thread, without a hand-off
// to the I/O thread, and only what the socket did not take is queued.

#include <sys/socket.h>
#include <sys/uio.h>

#include <cerrno>
#include <cstdint>
#include <span>

namespace org::vazozevi::network {

// Bytes written (possibly fewer than offered, 0 when the socket is full), or
// -1 with errno set on an error.
inline ssize_t WriteNow(int fd, std::span<const uint8_t> head, std::span<const uint8_t> body) {
  iovec parts[2] = {{const_cast<uint8_t*>(head.data()), head.size()},
                    {const_cast<uint8_t*>(body.data()), body.size()}};
  msghdr message{};
  message.msg_iov = parts;
  message.msg_iovlen = body.empty() ? 1 : 2;
  for (;;) {
    const ssize_t n = ::sendmsg(fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

}  // namespace org::vazozevi::network
