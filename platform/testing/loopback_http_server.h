#pragma once

// A one-thread HTTP/1.1 server on 127.0.0.1 for tests, scripted per request:
// each request goes to the handler, whose reply says whether to answer, drop
// the connection or leave it hanging. One connection per request.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::testing {

class LoopbackServer {
 public:
  struct Request {
    std::string method, path, head, body;
  };
  enum class Action { Respond, Drop, Hang };
  struct Reply {
    Action action = Action::Respond;
    int status = 200;
    std::string body;
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_, 16) != 0 || ::pipe(wake_) != 0) {
      if (listen_ >= 0) ::close(listen_);
      throw std::runtime_error("loopback server cannot start");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    const char stop = 1;
    [[maybe_unused]] auto n = ::write(wake_[1], &stop, 1);
    thread_.join();
    for (int fd : hung_) ::close(fd);
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<Request> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::string> Paths() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const Request& r : requests_) out.push_back(r.path);
    return out;
  }
  void ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

 private:
  bool Wait(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    return ::poll(fds, 2, 5000) > 0 && (fds[0].revents & (POLLIN | POLLHUP)) &&
           !(fds[1].revents & POLLIN);
  }

  void Serve() {
    while (Wait(listen_)) {
      const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      Request req;
      if (!ReadRequest(c, req)) {
        ::close(c);
        continue;
      }
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
      }
      const Reply reply = handler_(req);
      if (reply.action == Action::Hang) {
        hung_.push_back(c);
        continue;
      }
      if (reply.action == Action::Respond) {
        const std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                                " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                "\r\nConnection: close\r\n\r\n" + reply.body;
        [[maybe_unused]] auto n = ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
      }
      ::close(c);
    }
  }

  bool ReadRequest(int c, Request& req) {
    std::string data;
    char buf[4096];
    size_t headEnd = std::string::npos;
    size_t need = 0;
    for (;;) {
      if (headEnd == std::string::npos) {
        headEnd = data.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
          req.head = data.substr(0, headEnd);
          const auto sp1 = req.head.find(' ');
          const auto sp2 = req.head.find(' ', sp1 + 1);
          req.method = req.head.substr(0, sp1);
          req.path = req.head.substr(sp1 + 1, sp2 - sp1 - 1);
          const auto cl = req.head.find("Content-Length: ");
          need = cl == std::string::npos ? 0 : std::stoul(req.head.substr(cl + 16));
        }
      }
      if (headEnd != std::string::npos && data.size() >= headEnd + 4 + need) {
        req.body = data.substr(headEnd + 4, need);
        return true;
      }
      if (!Wait(c)) return false;
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      data.append(buf, static_cast<size_t>(n));
    }
  }

  Handler handler_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Request> requests_;
  std::vector<int> hung_;
};

}  // namespace platform::testing
