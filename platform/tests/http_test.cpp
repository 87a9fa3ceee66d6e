/*
 * Runs the HTTP client against a loopback server whose answer depends only on the path, and drives
 * request objects by hand where the result of each frame must be exact. Real transfers are awaited
 * either by stepping a ManualEngine or by polling in Finished; both give up after ten seconds, so
 * a stuck transfer ends the wait instead of blocking the run. Server and client are locals
 * declared in that order, so the client is destroyed before the server it talks to.
 */
#include "platform/http/http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/engine/main_loop.h"
#include "platform/testing/loopback_http_server.h"

namespace platform::http {
namespace {

using namespace std::chrono_literals;

using platform::testing::LoopbackServer;

LoopbackServer::Reply Route(const LoopbackServer::Request& r) {
  using A = LoopbackServer::Action;
  // The explicit length of 4 matters: a string built from the bare literal would stop at the zero
  // and hold two bytes.
  if (r.path == "/config-58.bytes") return {A::Respond, 200, std::string("\x01\x02\x00\x03", 4)};
  if (r.path == "/drop") return {A::Drop, 0, {}};
  if (r.path == "/hang") return {A::Hang, 0, {}};
  if (r.path == "/big") return {A::Respond, 200, std::string(1000, 'b')};
  if (r.path == "/log") return {A::Respond, 200, "ok"};
  // The reply repeats the size the server received, so a 70,000 byte upload reads back as "stored
  // 70000".
  if (r.path == "/upload") return {A::Respond, 200, "stored " + std::to_string(r.body.size())};
  // The 404 carries text so that a test can check that a body sent with an error status still
  // reaches the caller.
  return {A::Respond, 404, "no such thing"};
}

// Polls without stepping an engine, and returns the same request even when the deadline passed
// first. A caller that depends on completion has to check IsDone itself.
HttpRequestPtr Finished(HttpRequestPtr r) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!r->IsDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  return r;
}

TEST(Http, PolledFromTheFrameLoopAGetGivesTheBody) {
  LoopbackServer server(Route);
  CurlHttpClient client;
  engine::ManualEngine m;
  HttpRequestPtr req = client.Get(server.Url("/config-58.bytes"));
  bool finished = false;
  std::vector<float> progress;
  // The captures live in the lambda object, not in the coroutine frame, so the lambda is a named
  // local that outlives the task it starts.
  auto download = [&]() -> engine::Task<> {
    co_await WaitFor(req).OnProgress([&](const float& p) { progress.push_back(p); });
    finished = true;
  };
  m.engine.FreeTasks().StartTask(download());
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // The transfer runs in real time while the waiting task is resumed by Step, so the loop
  // alternates stepping with a short sleep.
  while (!finished && std::chrono::steady_clock::now() < deadline) {
    m.loop.Step();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(finished);
  // A request this small may finish before the task first looks, and then no
  // progress is reported at all; whatever is reported lies in 0..1 and never
  // goes back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  for (float p : progress) {
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
  }
  EXPECT_EQ(req->Status(), 200);
  EXPECT_EQ(req->Error(), "");
  // The zero in third place shows that the body is kept by length and not cut like a C string.
  EXPECT_EQ(req->Body(), (std::vector<uint8_t>{1, 2, 0, 3}));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
}

// The transfer is driven by hand here, so what the wait reports in each frame
// is fixed: one progress value per frame while the request runs, none once it
// is done; the task's end is what tells that the request finished.
TEST(Http, WaitForReportsProgressEachFrameUntilTheRequestIsDone) {
  engine::ManualEngine m;
  // No client is involved and the address is never contacted; SetProgress and Finish play the part
  // of the transfer.
  auto req = std::make_shared<HttpRequest>("http://127.0.0.1/x");
  bool finished = false;
  std::vector<float> progress;
  auto download = [&]() -> engine::Task<> {
    co_await WaitFor(req).OnProgress([&](const float& p) { progress.push_back(p); });
    finished = true;
  };
  m.engine.FreeTasks().StartTask(download());  // looks at once: size not known yet
  req->SetProgress(250, 1000);
  m.loop.Step();
  req->SetProgress(1000, 1000);
  m.loop.Step();
  // Having all 1000 bytes is not the same as being done: the wait goes on until Finish is called.
  EXPECT_FALSE(finished);
  req->Finish(200, "");
  m.loop.Step();
  EXPECT_TRUE(finished);
  // One value per look: 0 at the start, 250/1000 = 0.25 in the first step, 1000/1000 = 1 in the
  // second. The step after Finish adds none.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 1.0f}));
  EXPECT_FALSE(req->AbortRequested());
}

TEST(Http, WaitForARequestDoneBeforeItsFirstLookEndsWithoutProgress) {
  engine::ManualEngine m;
  auto req = std::make_shared<HttpRequest>("http://127.0.0.1/x");
  req->SetProgress(4, 4);
  req->Finish(200, "");
  bool finished = false;
  std::vector<float> progress;
  auto download = [&]() -> engine::Task<> {
    co_await WaitFor(req).OnProgress([&](const float& p) { progress.push_back(p); });
    finished = true;
  };
  m.engine.FreeTasks().StartTask(download());
  // No Step is needed: with the request already done the wait does not suspend, so the task runs
  // to its end inside StartTask.
  EXPECT_TRUE(finished);
  EXPECT_TRUE(progress.empty());
  EXPECT_FLOAT_EQ(req->DownloadProgress(), 1.0f);
}

TEST(Http, FailuresGiveAStatusAnErrorTextAndWhatBodyArrived) {
  LoopbackServer server(Route);
  CurlHttpClient client;
  HttpOptions quick;
  // This is what ends the "/hang" case. The five second bound in the loop shows that it did, well
  // before the limit in Finished.
  quick.totalTimeout = 300ms;
  struct Case {
    const char* path;
    // Status 0 means that no HTTP response came in; a 404 gives its real status and an error text
    // as well.
    int status;
    const char* errorPart;
    std::string body;
  };
  for (const Case& c : {Case{"/missing", 404, "HTTP 404", "no such thing"},
                        Case{"/drop", 0, "Empty reply", ""}, Case{"/hang", 0, "timed out", ""}}) {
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
  HttpRequestPtr r =
      Finished(client.PostForm(server.Url("/log"), {{"UserID", "42"},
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
  EXPECT_EQ(got.body,
            "UserID=42&TYPE=GAMECONFIG&Message=a%20b%26c%3Dd%2F%C3%A9%2B%25&Device_Model=");
}

TEST(Http, ARawPostArrivesByteForByteWithItsTypeAndHeaders) {
  LoopbackServer server(Route);
  CurlHttpClient client;
  // Zero bytes inside, and large enough that curl would otherwise ask the
  // server to confirm with 100-continue first.
  std::vector<uint8_t> binary(70'000);
  // Since 7 is odd, the low byte runs through all 256 values before repeating: 0, 7, 14, and at i
  // = 37 it wraps from 259 to 3.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<uint8_t>(i * 7);
  HttpOptions withHeader;
  withHeader.headers = {"X-Build: 7"};
  // The empty body is a case of its own: it must still go out as a POST with its type and be
  // answered "stored 0".
  for (const std::vector<uint8_t>& body : {binary, std::vector<uint8_t>{}}) {
    // Without this the second round would find two requests and fail the size check.
    server.ClearRequests();
    HttpRequestPtr r =
        Finished(client.PostBytes(server.Url("/upload"), body, "application/x-gzip", withHeader));
    EXPECT_EQ(r->Error(), "");
    EXPECT_EQ(std::string(r->Body().begin(), r->Body().end()), "stored " + std::to_string(body.size()));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& got = requests[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_THAT(got.head, ::testing::HasSubstr("Content-Type: application/x-gzip"));
    EXPECT_THAT(got.head, ::testing::HasSubstr("X-Build: 7"));
    // curl labels a POST as urlencoded by default; the given type has to replace that label, not
    // join it.
    EXPECT_THAT(got.head, ::testing::Not(::testing::HasSubstr("urlencoded")));
    EXPECT_THAT(got.head, ::testing::Not(::testing::HasSubstr("Expect")));
    EXPECT_EQ(got.body, std::string(body.begin(), body.end()));
  }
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
  // Gives the transfer time to get under way, so that the abort meets a running request.
  std::this_thread::sleep_for(50ms);
  hanging->Abort();
  EXPECT_EQ(Finished(hanging)->Error(), "aborted");

  HttpRequestPtr leftOver;
  {
    // The client is destroyed while its transfer still hangs, and the request lives on through the
    // pointer outside. It is checked without polling, so it must already be done, with an error,
    // when the destructor returns.
    CurlHttpClient shortLived;
    leftOver = shortLived.Get(server.Url("/hang"));
  }
  EXPECT_TRUE(leftOver->IsDone());
  EXPECT_FALSE(leftOver->Error().empty());
}

}  // namespace
}  // namespace platform::http
