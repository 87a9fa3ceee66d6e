#include "platform/http/http.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/engine/main_loop.h"

namespace platform::http {
namespace {

using namespace std::chrono_literals;

// A one-thread HTTP/1.1 server on 127.0.0.1, scripted per request.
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

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<Request> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  bool Wait(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    return ::poll(fds, 2, 5000) > 0 && (fds[0].revents & (POLLIN | POLLHUP)) && !(fds[1].revents & POLLIN);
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
        const std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                                std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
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

LoopbackServer::Reply Route(const LoopbackServer::Request& r) {
  using A = LoopbackServer::Action;
  if (r.path == "/config-58.bytes") return {A::Respond, 200, std::string("\x01\x02\x00\x03", 4)};
  if (r.path == "/drop") return {A::Drop, 0, {}};
  if (r.path == "/hang") return {A::Hang, 0, {}};
  if (r.path == "/big") return {A::Respond, 200, std::string(1000, 'b')};
  if (r.path == "/log") return {A::Respond, 200, "ok"};
  return {A::Respond, 404, "no such thing"};
}

HttpRequestPtr Finished(HttpRequestPtr r) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!r->IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  return r;
}

TEST(Http, PolledFromTheFrameLoopAGetGivesTheBody) {
  LoopbackServer server(Route);
  CurlHttpClient client;
  engine::ManualEngine m;
  HttpRequestPtr req = client.Get(server.Url("/config-58.bytes"));
  bool finished = false;
  std::vector<float> progress;
  auto download = [&]() -> engine::Task<> {
    co_await WaitFor(req).OnProgress([&](const float& p) { progress.push_back(p); });
    finished = true;
  };
  m.engine.FreeTasks().StartTask(download());
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!finished && std::chrono::steady_clock::now() < deadline) {
    m.loop.Step();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(finished);
  EXPECT_FALSE(progress.empty());
  EXPECT_EQ(req->Status(), 200);
  EXPECT_EQ(req->Error(), "");
  EXPECT_EQ(req->Body(), (std::vector<uint8_t>{1, 2, 0, 3}));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST(Http, FailuresGiveAStatusAnErrorTextAndWhatBodyArrived) {
  LoopbackServer server(Route);
  CurlHttpClient client;
  HttpOptions quick;
  quick.totalTimeout = 300ms;
  struct Case {
    const char* path;
    int status;
    const char* errorPart;
    std::string body;
  };
  for (const Case& c : {Case{"/missing", 404, "HTTP 404", "no such thing"}, Case{"/drop", 0, "Empty reply", ""},
                        Case{"/hang", 0, "timed out", ""}}) {
    const auto started = std::chrono::steady_clock::now();
    HttpRequestPtr r = Finished(client.Get(server.Url(c.path), quick));
    ASSERT_TRUE(r->IsDone()) << c.path;
    EXPECT_EQ(r->Status(), c.status) << c.path;
    EXPECT_THAT(r->Error(), ::testing::HasSubstr(c.errorPart)) << c.path;
    EXPECT_EQ(std::string(r->Body().begin(), r->Body().end()), c.body) << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << c.path;
  }
  HttpOptions small;
  small.maxBodyBytes = 100;
  HttpRequestPtr big = Finished(client.Get(server.Url("/big"), small));
  EXPECT_THAT(big->Error(), ::testing::HasSubstr("larger than 100 bytes"));
}

TEST(Http, AFormPostArrivesUrlEncodedInOrder) {
  LoopbackServer server(Route);
  CurlHttpClient client;
  HttpRequestPtr r = Finished(client.PostForm(server.Url("/log"), {{"UserID", "42"},
                                                                   {"TYPE", "GAMECONFIG"},
                                                                   {"Message", "a b&c=d/\xC3\xA9+%"},
                                                                   {"Device_Model", ""}}));
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(std::string(r->Body().begin(), r->Body().end()), "ok");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& got = requests[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_THAT(got.head, ::testing::HasSubstr("Content-Type: application/x-www-form-urlencoded"));
  EXPECT_EQ(got.body, "UserID=42&TYPE=GAMECONFIG&Message=a%20b%26c%3Dd%2F%C3%A9%2B%25&Device_Model=");
}

TEST(Http, OnlyHttpSchemesAndAbortEndsATransfer) {
  LoopbackServer server(Route);
  CurlHttpClient client;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    HttpRequestPtr r = Finished(client.Get(url));
    EXPECT_FALSE(r->Error().empty()) << url;
    EXPECT_TRUE(r->Body().empty()) << url;
  }
  HttpRequestPtr hanging = client.Get(server.Url("/hang"));
  std::this_thread::sleep_for(50ms);
  hanging->Abort();
  EXPECT_EQ(Finished(hanging)->Error(), "aborted");

  HttpRequestPtr leftOver;
  {
    CurlHttpClient shortLived;
    leftOver = shortLived.Get(server.Url("/hang"));
  }
  EXPECT_TRUE(leftOver->IsDone());
  EXPECT_FALSE(leftOver->Error().empty());
}

}  // namespace
}  // namespace platform::http
