/*
 * Builds configurations that differ by version, serves them and bsdiff patches between them from a
 * loopback server, and runs coroutine tasks on an engine stepped by hand while a logger sink keeps
 * the error lines. A test first fills the routes and the built-in resource, then makes a handler
 * and passes its task to Run. The route table is shared with the server's callback, so writers and
 * that lookup take the same mutex.
 */
#include "gameconfig/loading/tests/loading_fixture.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "foundation/protobuf/message.h"
#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig::loading_tests {

using platform::testing::LoopbackServer;
using game::proto::ConfigInfo;
using namespace std::chrono_literals;

// Gives equal content for equal text, so a test can rebuild the expected value and compare. "57"
// yields "league-57" with 570 and a tick interval of 16 + 57 % 7 = 17. "57.b" differs from it only
// in the stored version text, because the rest comes from the number.
GameConfig ConfigOf(const std::string& version) {
  GameConfig c = fixtures::SmallGameConfig();
  c.root->version = version;
  const int32_t n = ContentVersion(version).num;
  c.leagues.Add("league-" + std::to_string(n),
                fixtures::FullLeague("league-" + std::to_string(n), 10 * n));
  c.root->battleConfig->battleTickIntervalMs = 16 + n % 7;
  return c;
}

std::vector<uint8_t> BytesOf(const GameConfig& c) {
  return protobuf::MessageWriter::ToBytes(c);
}
std::string Text(const std::vector<uint8_t>& b) {
  return std::string(b.begin(), b.end());
}

std::vector<uint8_t> MakePatch(const platform::testing::TempDir& dir,
                               const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  // Counts over the whole process, so several patches made in one directory never share file
  // names: the first call uses old-1, new-1 and patch-1.
  static int counter = 0;
  const std::string n = std::to_string(++counter);
  const std::string oldPath = dir / ("old-" + n), newPath = dir / ("new-" + n),
                    patchPath = dir / ("patch-" + n);
  platform::testing::WriteFile(oldPath, from);
  platform::testing::WriteFile(newPath, to);
  const std::string command =
      "/usr/bin/bsdiff '" + oldPath + "' '" + newPath + "' '" + patchPath + "'";
  // The tool must be installed at this path; a non-zero result throws here instead of handing a
  // missing patch to the test.
  if (std::system(command.c_str()) != 0) throw std::runtime_error("bsdiff failed");
  return platform::testing::ReadFile(patchPath);
}

// Only Debug, Error and ErrorCh are kept. Text sent at another level is dropped, so Logged cannot
// find it.
void RecordingSink::Init() {}
void RecordingSink::Destroy() {}
void RecordingSink::Log(common::LogParts) {}
void RecordingSink::Debug(common::LogParts p) { Add("Debug", 0, p); }
void RecordingSink::Info(common::LogParts) {}
void RecordingSink::Warn(common::LogParts) {}
void RecordingSink::Error(int32_t code, common::LogParts p) { Add("Error", code, p); }
void RecordingSink::LogCh(std::string_view, common::LogParts) {}
void RecordingSink::DebugCh(std::string_view, common::LogParts) {}
void RecordingSink::InfoCh(std::string_view, common::LogParts) {}
void RecordingSink::WarnCh(std::string_view, common::LogParts) {}
// The channel becomes part of the level, as in "ErrorCh GAMECONFIG", which ErrorTexts matches
// exactly.
void RecordingSink::ErrorCh(std::string_view ch, int32_t code, common::LogParts p) {
  Add("ErrorCh " + std::string(ch), code, p);
}
void RecordingSink::Add(std::string level, int32_t code, common::LogParts p) {
  lines.push_back({std::move(level), code, common::MWLogger::GetStringOf(p)});
}

// The callback uses mutex, routes and gate. They are declared before server, so they exist before
// a request can arrive and outlive the server.
LoadingTest::LoadingTest()
    : server([this](const LoopbackServer::Request& r) {
        // Waits before taking the lock, so routes can still be changed while requests are held.
        // The wait ends after 10000 sleeps of 1 ms even if the gate stays set.
        for (int i = 0; gate && i < 10000; ++i) std::this_thread::sleep_for(1ms);
        std::lock_guard lock(mutex);
        auto it = routes.find(r.path);
        if (it == routes.end()) return LoopbackServer::Reply{Action::Respond, 404, "not found"};
        return it->second;
      }) {
  std::filesystem::create_directories(resourcesDir);
  sink = std::make_shared<RecordingSink>();
  common::MWLogger::Init(common::LoggerList{sink});
}
// The logger is shared by the process, so it is reset to keep this test's sink out of the next
// test.
LoadingTest::~LoadingTest() { common::MWLogger::ResetForTesting(); }

// A second call for the same path replaces the earlier reply.
void LoadingTest::Serve(const std::string& path, const std::vector<uint8_t>& body, int status) {
  std::lock_guard lock(mutex);
  routes[path] = {Action::Respond, status, Text(body)};
}
void LoadingTest::Hang(const std::string& path) {
  std::lock_guard lock(mutex);
  routes[path] = {Action::Hang, 0, {}};
}
void LoadingTest::ServeWhole(const std::string& version) {
  Serve("/config-" + version + ".bytes", BytesOf(ConfigOf(version)));
}
// The path uses the parsed versions while the content keeps the given text: from "57" to "0058.x"
// is served at /diffs/diff-57-58.x.bytes.
void LoadingTest::ServePatch(const std::string& from, const std::string& to) {
  Serve("/diffs/diff-" + ContentVersion(from).version + "-" + ContentVersion(to).version + ".bytes",
        MakePatch(dir, BytesOf(ConfigOf(from)), BytesOf(ConfigOf(to))));
}
void LoadingTest::SetBuiltIn(const std::vector<uint8_t>& bytes) {
  platform::testing::WriteFile(resourcesDir / "config.bytes", bytes);
}
void LoadingTest::SetBuiltIn(const std::string& version) { SetBuiltIn(BytesOf(ConfigOf(version))); }

// Each call uses the same cache directory, so a second handler sees what the first left on disk.
// The callbacks write to this fixture, which must outlive the handler.
std::unique_ptr<GameConfigHandler> LoadingTest::MakeHandler() {
  return std::make_unique<GameConfigHandler>(
      GameConfigHandler::Services{resources, files, http, patcher}, cacheDir,
      [this](const std::string& type, const std::string& message) {
        remote.push_back(type + "|" + message);
      },
      [this] { ++loadedEvents; });
}

ConfigInfo LoadingTest::Info(const std::string& version) const {
  ConfigInfo info;
  info.version = version;
  info.urlToDownload = server.Url();
  return info;
}

std::exception_ptr LoadingTest::Run(platform::engine::Task<> task, int* frames) {
  bool done = false;
  std::exception_ptr error;
  // The task is moved into the wrapper's coroutine frame, which owns it across suspensions.
  // Catching the error lets `finished` be set on failure too, so the loop below ends either way.
  auto outer = [](platform::engine::Task<> inner, bool& finished,
                  std::exception_ptr& failure) -> platform::engine::Task<> {
    try {
      co_await std::move(inner);
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
  };
  m.engine.FreeTasks().StartTask(outer(std::move(task), done, error));
  int n = 0;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    m.loop.Step();
    ++n;
    // Gives the transfers real time between frames. The count is of steps taken, so a task that
    // ended while being started would give 0.
    if (!done) std::this_thread::sleep_for(200us);
  }
  EXPECT_TRUE(done) << "the task did not end";
  if (frames != nullptr) *frames = n;
  return error;
}
bool LoadingTest::RunBattle(BattleConfigHandler& h, std::optional<ConfigInfo> info) {
  bool result = false;
  auto outer = [](BattleConfigHandler& handler, std::optional<ConfigInfo> i,
                  bool& out) -> platform::engine::Task<> {
    out = co_await handler.DownloadBattleConfig(std::move(i));
  };
  // An error fails the test here and leaves the result false.
  EXPECT_EQ(Run(outer(h, std::move(info), result)), nullptr);
  return result;
}

std::vector<std::string> LoadingTest::ErrorTexts() const {
  std::vector<std::string> out;
  for (const LogLine& l : sink->lines) {
    if (l.level == "ErrorCh GAMECONFIG") out.push_back(l.text);
  }
  return out;
}
bool LoadingTest::Logged(const std::string& part) const {
  for (const LogLine& l : sink->lines) {
    if (l.text.find(part) != std::string::npos) return true;
  }
  return false;
}
std::string LoadingTest::Index() {
  return Text(platform::testing::ReadFile(cacheDir + "configVersions.json"));
}
std::string LoadingTest::CachedFile(int32_t v) {
  return cacheDir + std::to_string(v) + "v-config.bytes";
}

}  // namespace trelk::gameconfig::loading_tests
