// Serves arbitrary bytes as the whole HTTP response (status line, headers,
// body) from a server on 127.0.0.1 and fetches it with the client. Every
// transfer ends; a body over the cap is an error and is never kept whole;
// a transfer without an error has a status below 400.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/http.h"

namespace {

constexpr size_t kMaxBody = size_t{64} << 10;

// Answers every connection with the current response, then closes it.
class RawServer {
 public:
  RawServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_, 16) != 0) {
      std::abort();
    }
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    std::thread([this] { Serve(); }).detach();
  }
  void Set(std::vector<uint8_t> response) {
    std::lock_guard lock(mutex_);
    response_ = std::move(response);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/r"; }

 private:
  void Serve() {
    for (;;) {
      int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      // Read the request head (bounded), then answer.
      char buf[4096];
      std::string head;
      while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
      }
      std::vector<uint8_t> out;
      {
        std::lock_guard lock(mutex_);
        out = response_;
      }
      size_t sent = 0;
      while (sent < out.size()) {
        ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::shutdown(c, SHUT_WR);
      ::close(c);
    }
  }
  int listen_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<uint8_t> response_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RawServer* server = [] {
    // Only the loopback server is ever asked: no proxy, no redirects.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                          "ALL_PROXY"}) {
      ::unsetenv(v);
    }
    ::setenv("no_proxy", "*", 1);
    return new RawServer();
  }();
  static platform::http::CurlHttpClient client;
  server->Set(std::vector<uint8_t>(data, data + size));
  platform::http::HttpOptions options;
  options.maxBodyBytes = kMaxBody;
  options.maxRedirects = 0;
  options.connectTimeout = std::chrono::milliseconds(2000);
  options.totalTimeout = std::chrono::milliseconds(3000);
  platform::http::HttpRequestPtr request = client.Get(server->Url(), options);
  while (!request->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  if (request->Body().size() > kMaxBody) std::abort();
  if (request->Error().empty() && (request->Status() < 100 || request->Status() >= 400)) {
    std::abort();
  }
  return 0;
}
