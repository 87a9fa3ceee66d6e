#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/loading/battle_config_handler.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/testing/fixture_builder.h"
#include "platform/engine/main_loop.h"
#include "platform/http/http.h"
#include "platform/json/json.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/tests/test_support.h"

namespace trelk::gameconfig {
namespace {

using platform::testing::LoopbackServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Action = LoopbackServer::Action;
using game::proto::ConfigInfo;
using namespace std::chrono_literals;

// A small configuration whose content differs by version, so that patches
// between versions carry real changes.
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

// A patch from `from` to `to` made by the bsdiff tool.
std::vector<uint8_t> MakePatch(const platform::testing::TempDir& dir,
                               const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  static int counter = 0;
  const std::string n = std::to_string(++counter);
  const std::string oldPath = dir / ("old-" + n), newPath = dir / ("new-" + n),
                    patchPath = dir / ("patch-" + n);
  platform::testing::WriteFile(oldPath, from);
  platform::testing::WriteFile(newPath, to);
  const std::string command =
      "/usr/bin/bsdiff '" + oldPath + "' '" + newPath + "' '" + patchPath + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("bsdiff failed");
  return platform::testing::ReadFile(patchPath);
}

struct LogLine {
  std::string level;
  int32_t code;
  std::string text;
};

class RecordingSink : public common::Loggable {
 public:
  void Init() override {}
  void Destroy() override {}
  void Log(common::LogParts) override {}
  void Debug(common::LogParts p) override { Add("Debug", 0, p); }
  void Info(common::LogParts) override {}
  void Warn(common::LogParts) override {}
  void Error(int32_t code, common::LogParts p) override { Add("Error", code, p); }
  void LogCh(std::string_view, common::LogParts) override {}
  void DebugCh(std::string_view, common::LogParts) override {}
  void InfoCh(std::string_view, common::LogParts) override {}
  void WarnCh(std::string_view, common::LogParts) override {}
  void ErrorCh(std::string_view ch, int32_t code, common::LogParts p) override {
    Add("ErrorCh " + std::string(ch), code, p);
  }
  std::vector<LogLine> lines;

 private:
  void Add(std::string level, int32_t code, common::LogParts p) {
    lines.push_back({std::move(level), code, common::MWLogger::GetStringOf(p)});
  }
};

// A server of configuration files by path, the loopback HTTP client, a
// frame-stepped engine, a resources directory with the built-in "config",
// a cache directory and recorded logs.
class LoadingTest : public ::testing::Test {
 protected:
  LoadingTest()
      : server([this](const LoopbackServer::Request& r) {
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
  ~LoadingTest() override { common::MWLogger::ResetForTesting(); }

  void Serve(const std::string& path, const std::vector<uint8_t>& body, int status = 200) {
    std::lock_guard lock(mutex);
    routes[path] = {Action::Respond, status, Text(body)};
  }
  void Hang(const std::string& path) {
    std::lock_guard lock(mutex);
    routes[path] = {Action::Hang, 0, {}};
  }
  void ServeWhole(const std::string& version) {
    Serve("/config-" + version + ".bytes", BytesOf(ConfigOf(version)));
  }
  void ServePatch(const std::string& from, const std::string& to) {
    Serve(
        "/diffs/diff-" + ContentVersion(from).version + "-" + ContentVersion(to).version + ".bytes",
        MakePatch(dir, BytesOf(ConfigOf(from)), BytesOf(ConfigOf(to))));
  }
  void SetBuiltIn(const std::vector<uint8_t>& bytes) {
    platform::testing::WriteFile(resourcesDir / "config.bytes", bytes);
  }
  void SetBuiltIn(const std::string& version) { SetBuiltIn(BytesOf(ConfigOf(version))); }

  std::unique_ptr<GameConfigHandler> MakeHandler() {
    return std::make_unique<GameConfigHandler>(
        GameConfigHandler::Services{resources, files, http, patcher}, cacheDir,
        [this](const std::string& type, const std::string& message) {
          remote.push_back(type + "|" + message);
        },
        [this] { ++loadedEvents; });
  }

  ConfigInfo Info(const std::string& version) const {
    ConfigInfo info;
    info.version = version;
    info.urlToDownload = server.Url();
    return info;
  }

  // Runs the task to its end in stepped frames, the transfers meanwhile in
  // real time; gives the error it ended with, if any.
  template <class R>
  std::exception_ptr Run(platform::engine::Task<R> task, int* frames = nullptr) {
    bool done = false;
    std::exception_ptr error;
    auto outer = [](platform::engine::Task<R> inner, bool& finished,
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
      if (!done) std::this_thread::sleep_for(200us);
    }
    EXPECT_TRUE(done) << "the task did not end";
    if (frames != nullptr) *frames = n;
    return error;
  }
  bool RunBattle(BattleConfigHandler& h, std::optional<ConfigInfo> info) {
    bool result = false;
    auto outer = [](BattleConfigHandler& handler, std::optional<ConfigInfo> i,
                    bool& out) -> platform::engine::Task<> {
      out = co_await handler.DownloadBattleConfig(std::move(i));
    };
    EXPECT_EQ(Run(outer(h, std::move(info), result)), nullptr);
    return result;
  }

  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (const LogLine& l : sink->lines) {
      if (l.level == "ErrorCh GAMECONFIG") out.push_back(l.text);
    }
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const LogLine& l : sink->lines) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string Index() {
    return Text(platform::testing::ReadFile(cacheDir + "configVersions.json"));
  }
  std::string CachedFile(int32_t v) { return cacheDir + std::to_string(v) + "v-config.bytes"; }

  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  std::string cacheDir = (dir.Path() / "data" / "prod").string() + "/";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::patch::BsdiffPatchApplier patcher;
  std::mutex mutex;
  std::map<std::string, LoopbackServer::Reply> routes;
  // While set, the server holds every request back.
  std::atomic<bool> gate{false};
  LoopbackServer server;
  platform::http::CurlHttpClient http;
  platform::engine::ManualEngine m;
  std::shared_ptr<RecordingSink> sink;
  std::vector<std::string> remote;
  int loadedEvents = 0;
};

// Start-up.

TEST_F(LoadingTest, WithoutACacheTheBuiltInConfigurationIsChosen) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  ASSERT_TRUE(h->config);
  EXPECT_EQ(*h->config, ConfigOf("57"));
  EXPECT_EQ(h->GetVersion().version, "57");
  EXPECT_EQ(h->LastConfigVersion(), 57);
  EXPECT_TRUE(h->ConfigVersions().empty());
  EXPECT_EQ(h->ConfigVersionsFilePath(), cacheDir + "configVersions.json");
  EXPECT_TRUE(std::filesystem::is_directory(cacheDir));
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(LoadingTest, StartUpChoosesTheNewestValidCacheOrTheBuiltInConfiguration) {
  struct Case {
    const char* name;
    std::optional<std::string> builtIn;  // none: no resource
    std::optional<std::string> index;    // none: no index file
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> files;
    std::string chosen;  // "" : no configuration
    int32_t last;
    std::vector<int32_t> carried;
    const char* logged;
  };
  const auto path = [this](int32_t v) { return CachedFile(v); };
  const std::string index12And40 = R"({"12":")" + path(12) + R"(","40":")" + path(40) + R"("})";
  const std::vector<Case> cases = {
      {"built-in as new as the cache",
       "40",
       index12And40,
       {{40, BytesOf(ConfigOf("40"))}},
       "40",
       40,
       {},
       nullptr},
      {"cache newer", "39", index12And40, {{40, BytesOf(ConfigOf("40"))}}, "40", 0, {40}, nullptr},
      {"empty index", "39", "{}", {}, "39", 39, {}, nullptr},
      {"index not JSON",
       "39",
       "{\"40\":",
       {{40, BytesOf(ConfigOf("40"))}},
       "39",
       39,
       {},
       "Cannot read config index "},
      {"index of the wrong form",
       "39",
       R"({"40": 40})",
       {{40, BytesOf(ConfigOf("40"))}},
       "39",
       39,
       {},
       "Cannot read config index "},
      {"newest file missing",
       "39",
       index12And40,
       {{12, BytesOf(ConfigOf("12"))}},
       "39",
       39,
       {},
       "Cannot merge previous config file. Exception "},
      {"newest file corrupt",
       "39",
       index12And40,
       {{40, {0x0A, 0xFF, 0x01}}},
       "39",
       39,
       {},
       "Cannot merge previous config file. Exception "},
      {"newest file of another version",
       "39",
       index12And40,
       {{40, BytesOf(ConfigOf("41"))}},
       "39",
       39,
       {},
       "Cannot merge previous config file. Exception "},
      {"no built-in, a cache",
       std::nullopt,
       index12And40,
       {{40, BytesOf(ConfigOf("40"))}},
       "40",
       0,
       {40},
       "failed to load baked config. Exception: "},
      {"no built-in, no cache",
       std::nullopt,
       std::nullopt,
       {},
       "",
       0,
       {},
       "failed to load baked config. Exception: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.Path() / "data");
    std::filesystem::remove_all(resourcesDir);
    std::filesystem::create_directories(resourcesDir);
    std::filesystem::create_directories(cacheDir);
    sink->lines.clear();
    if (c.builtIn) SetBuiltIn(*c.builtIn);
    if (c.index)
      platform::testing::WriteFile(cacheDir + "configVersions.json",
                                   {c.index->begin(), c.index->end()});
    for (const auto& [v, bytes] : c.files) platform::testing::WriteFile(path(v), bytes);

    auto h = MakeHandler();
    if (c.chosen.empty()) {
      EXPECT_FALSE(h->config);
    } else {
      ASSERT_TRUE(h->config);
      EXPECT_EQ(*h->config, ConfigOf(c.chosen));
    }
    EXPECT_EQ(h->LastConfigVersion(), c.last);
    std::vector<int32_t> carried;
    for (const auto& [v, p] : h->ConfigVersions()) carried.push_back(v);
    EXPECT_EQ(carried, c.carried);
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
    } else {
      EXPECT_THAT(ErrorTexts(), IsEmpty());
    }
  }
}

TEST_F(LoadingTest, AnEmptyDirectoryPathIsLoggedAndTheBuiltInConfigurationUsed) {
  SetBuiltIn("57");
  GameConfigHandler h({resources, files, http, patcher}, "");
  EXPECT_THAT(ErrorTexts(), ElementsAre("Could not create cache config path "));
  EXPECT_EQ(h.ConfigVersionsFilePath(), "configVersions.json");
  EXPECT_EQ(h.GetVersion().num, 57);
}

// Updates.

TEST_F(LoadingTest, UpdatesPatchUpToTwoVersionsAheadAndFetchTheWholeFileBeyond) {
  struct Case {
    std::string server;
    std::vector<std::string> paths;
  };
  const std::vector<Case> cases = {
      {"58", {"/diffs/diff-57-58.bytes"}},       {"59", {"/diffs/diff-57-59.bytes"}},
      {"0058.x", {"/diffs/diff-57-58.x.bytes"}}, {"60", {"/config-60.bytes"}},
      {"75.rc", {"/config-75.rc.bytes"}},
  };
  SetBuiltIn("57");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    std::filesystem::remove_all(dir.Path() / "data");
    server.ClearRequests();
    sink->lines.clear();
    ServePatch("57", c.server);
    Serve("/config-" + ContentVersion(c.server).version + ".bytes", BytesOf(ConfigOf(c.server)));
    auto h = MakeHandler();
    const auto before = h->config;
    int upgraded = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info(c.server), [&] { ++upgraded; })), nullptr);
    EXPECT_EQ(server.Paths(), c.paths);
    ASSERT_TRUE(h->config);
    EXPECT_EQ(*h->config, ConfigOf(c.server));
    EXPECT_EQ(*before, ConfigOf("57")) << "an earlier holder keeps its configuration";
    EXPECT_EQ(upgraded, 1);
    EXPECT_FALSE(h->IsConfigVersionUpdating());
    const int32_t n = ContentVersion(c.server).num;
    EXPECT_EQ(h->LastConfigVersion(), n);
    EXPECT_EQ(platform::testing::ReadFile(CachedFile(n)), BytesOf(ConfigOf(c.server)));
    EXPECT_EQ(Index(), "{\"" + std::to_string(n) + "\":\"" + CachedFile(n) + "\"}");
    EXPECT_THAT(ErrorTexts(), IsEmpty());
  }
}

TEST_F(LoadingTest, TheSameVersionOrNoInfoFetchesNothingButReleasesTheWaiter) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  const auto before = h->config;
  int upgraded = 0;
  for (std::optional<ConfigInfo> info :
       {std::optional<ConfigInfo>(Info("57.b")), std::optional<ConfigInfo>()}) {
    int frames = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(info, [&] { ++upgraded; }), &frames), nullptr);
    EXPECT_EQ(frames, 1);
  }
  EXPECT_EQ(upgraded, 2);
  EXPECT_TRUE(server.Paths().empty());
  EXPECT_EQ(h->config, before);
  EXPECT_FALSE(std::filesystem::exists(cacheDir + "configVersions.json"));
}

TEST_F(LoadingTest, AFailedPatchFallsBackToTheWholeFile) {
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> patch;  // none: 404
    std::string logged;
  };
  const std::vector<uint8_t> wrongVersion =
      MakePatch(dir, BytesOf(ConfigOf("57")), BytesOf(ConfigOf("60")));
  std::vector<uint8_t> corrupt = MakePatch(dir, BytesOf(ConfigOf("57")), BytesOf(ConfigOf("59")));
  corrupt.resize(corrupt.size() / 2);
  const std::vector<uint8_t> foreign =
      MakePatch(dir, BytesOf(ConfigOf("50")), BytesOf(ConfigOf("59")));
  const std::string url = server.Url("/diffs/diff-57-59.bytes");
  const std::vector<Case> cases = {
      {"corrupt", corrupt,
       "Failed to apply diff from url: " + url + " , diff size " + std::to_string(corrupt.size()) +
           ", Exception "},
      {"made from other bytes", foreign, "Failed to apply diff from url: " + url + " , diff size "},
      {"of the wrong version", wrongVersion, "not the announced 59"},
      {"empty", std::vector<uint8_t>{},
       "Failed to apply diff from url: " + url + " , diff size 0, Exception "},
      {"missing", std::nullopt,
       "Failed to apply diff from url: " + url + " , diff size 9, Exception "},
  };
  SetBuiltIn("57");
  ServeWhole("59");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.Path() / "data");
    server.ClearRequests();
    sink->lines.clear();
    remote.clear();
    if (c.patch) {
      Serve("/diffs/diff-57-59.bytes", *c.patch);
    } else {
      Serve("/diffs/diff-57-59.bytes",
            std::vector<uint8_t>{'n', 'o', 't', ' ', 'f', 'o', 'u', 'n', 'd'}, 404);
    }
    auto h = MakeHandler();
    int upgraded = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("59"), [&] { ++upgraded; })), nullptr);
    EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-57-59.bytes", "/config-59.bytes"));
    ASSERT_TRUE(h->config);
    EXPECT_EQ(*h->config, ConfigOf("59"));
    EXPECT_EQ(h->LastConfigVersion(), 59);
    EXPECT_EQ(upgraded, 1);
    EXPECT_FALSE(h->IsConfigVersionUpdating());
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    ASSERT_FALSE(remote.empty());
    EXPECT_THAT(remote.back(), HasSubstr("GAMECONFIG|Failed to apply diff from url: "));
    if (!c.patch) {
      EXPECT_TRUE(Logged("Error downloading config: "));
    }
  }
}

TEST_F(LoadingTest, AFailedWholeFileKeepsTheConfigurationInForce) {
  struct Case {
    const char* name;
    int status;
    std::vector<uint8_t> body;
    std::string logged;
  };
  const std::string url = server.Url("/config-60.bytes");
  GameConfig noRoot = ConfigOf("60");
  noRoot.root.reset();
  const std::vector<Case> cases = {
      {"missing", 404, {'x'}, "Error downloading config: "},
      {"empty",
       200,
       {},
       "Failed to merge downloaded config from url: " + url +
           ", Exception the configuration is empty"},
      {"garbage",
       200,
       {0x0A, 0xFF, 0x7F},
       "Failed to merge downloaded config from url: " + url + ", Exception "},
      {"without root", 200, BytesOf(noRoot), "the configuration has no root"},
      {"of another version", 200, BytesOf(ConfigOf("61")),
       "the configuration holds version 61, not the announced 60"},
  };
  SetBuiltIn("57");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink->lines.clear();
    Serve("/config-60.bytes", c.body, c.status);
    auto h = MakeHandler();
    const auto before = h->config;
    int upgraded = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("60"), [&] { ++upgraded; })), nullptr);
    EXPECT_EQ(h->config, before);
    EXPECT_EQ(h->LastConfigVersion(), 57);
    EXPECT_EQ(upgraded, 1);
    EXPECT_FALSE(h->IsConfigVersionUpdating());
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    EXPECT_FALSE(std::filesystem::exists(CachedFile(60)));
  }
}

TEST_F(LoadingTest, ADowngradeDeletesTheCacheAndInstallsTheWholeFile) {
  SetBuiltIn("50");
  ServeWhole("57");
  ServeWhole("55");
  ServePatch("50", "52");
  auto h = MakeHandler();
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("52"))), nullptr);
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("57"))), nullptr);
  EXPECT_EQ(Index(), "{\"52\":\"" + CachedFile(52) + "\",\"57\":\"" + CachedFile(57) + "\"}");
  server.ClearRequests();

  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("55"))), nullptr);
  EXPECT_THAT(server.Paths(), ElementsAre("/config-55.bytes"));
  EXPECT_EQ(*h->config, ConfigOf("55"));
  EXPECT_TRUE(Logged("Cache folder: " + cacheDir + " is deleted"));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(57)));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(52)));
  EXPECT_EQ(Index(), "{\"55\":\"" + CachedFile(55) + "\"}");
  EXPECT_EQ(h->LastConfigVersion(), 55);
  EXPECT_THAT(ErrorTexts(), IsEmpty());

  auto restarted = MakeHandler();
  EXPECT_EQ(*restarted->config, ConfigOf("55"));
}

TEST_F(LoadingTest, ARestartTakesTheNewestCachedVersionUnlessTheBuiltInOneIsNewer) {
  SetBuiltIn("57");
  ServePatch("57", "59");
  ServeWhole("62");
  {
    auto h = MakeHandler();
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("59"))), nullptr);
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("62"))), nullptr);
    EXPECT_EQ(Index(), "{\"59\":\"" + CachedFile(59) + "\",\"62\":\"" + CachedFile(62) + "\"}");
  }
  {
    auto h = MakeHandler();
    EXPECT_EQ(*h->config, ConfigOf("62"));
    EXPECT_EQ(h->LastConfigVersion(), 0);
    EXPECT_EQ(h->ConfigVersions(), (std::map<int32_t, std::string>{{62, CachedFile(62)}}));
    // Patched against the cached configuration written anew.
    ServePatch("62", "63");
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("63"))), nullptr);
    EXPECT_EQ(*h->config, ConfigOf("63"));
    EXPECT_EQ(Index(), "{\"62\":\"" + CachedFile(62) + "\",\"63\":\"" + CachedFile(63) + "\"}");
  }
  SetBuiltIn("70");
  auto h = MakeHandler();
  EXPECT_EQ(*h->config, ConfigOf("70"));
  EXPECT_EQ(h->LastConfigVersion(), 70);
  EXPECT_TRUE(h->ConfigVersions().empty());
}

TEST_F(LoadingTest, SavingIsRefusedUnlessNewerThanTheLastSavedVersion) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  h->SaveAllConfig();
  ASSERT_EQ(sink->lines.size(), 1u);
  EXPECT_EQ(sink->lines[0].level, "ErrorCh GAMECONFIG");
  EXPECT_EQ(sink->lines[0].code, ErrorCodes::NewContentVersionIsOlderThanCurrent);
  EXPECT_EQ(sink->lines[0].text, "new content version: 57 is old than current version: 57");
  EXPECT_THAT(remote,
              ElementsAre("GAMECONFIG|new content version: 57 is old than current version: 57"));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(57)));
}

TEST_F(LoadingTest, DeletingTheCacheLeavesAUsableEmptyCache) {
  SetBuiltIn("57");
  ServePatch("57", "58");
  auto h = MakeHandler();
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("58"))), nullptr);
  ASSERT_TRUE(std::filesystem::exists(CachedFile(58)));

  h->DeleteCachedConfig();
  EXPECT_TRUE(std::filesystem::is_directory(cacheDir));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(58)));
  EXPECT_EQ(Index(), "{}");
  EXPECT_TRUE(h->ConfigVersions().empty());
  EXPECT_EQ(h->LastConfigVersion(), 0);
  EXPECT_EQ(*h->config, ConfigOf("58"));

  h->SaveAllConfig();
  EXPECT_EQ(platform::testing::ReadFile(CachedFile(58)), BytesOf(ConfigOf("58")));
  EXPECT_EQ(Index(), "{\"58\":\"" + CachedFile(58) + "\"}");
  EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(LoadingTest, ASecondUpdateWaitsForTheFirstAndThenFindsNothingToDo) {
  SetBuiltIn("57");
  ServeWhole("60");
  auto h = MakeHandler();
  struct Probe {
    int raised = 0;
    bool done = false;
  } first, second;
  auto update = [](GameConfigHandler& handler, ConfigInfo info,
                   Probe& probe) -> platform::engine::Task<> {
    co_await handler.OnNewConfigReceived(info, [&probe] { ++probe.raised; });
    probe.done = true;
  };
  gate = true;
  m.engine.FreeTasks().StartTask(update(*h, Info("60"), first));
  EXPECT_TRUE(h->IsConfigVersionUpdating());
  m.engine.FreeTasks().StartTask(update(*h, Info("60"), second));
  m.loop.Frames(30);
  EXPECT_FALSE(first.done);
  EXPECT_FALSE(second.done);
  gate = false;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!(first.done && second.done) && std::chrono::steady_clock::now() < deadline) {
    m.loop.Step();
    std::this_thread::sleep_for(200us);
  }
  EXPECT_TRUE(first.done && second.done);
  EXPECT_EQ(first.raised, 1);
  EXPECT_EQ(second.raised, 1);  // it found nothing to do, and still releases its waiter
  EXPECT_THAT(server.Paths(), ElementsAre("/config-60.bytes"));
  EXPECT_EQ(h->GetVersion().num, 60);
  EXPECT_FALSE(h->IsConfigVersionUpdating());
}

TEST_F(LoadingTest, AStoppedUpdateClearsTheFlag) {
  SetBuiltIn("57");
  Hang("/config-60.bytes");
  ServePatch("57", "58");
  auto h = MakeHandler();
  int upgraded = 0;
  auto handle =
      m.engine.FreeTasks().StartTask(h->OnNewConfigReceived(Info("60"), [&] { ++upgraded; }));
  m.loop.Frames(5);
  EXPECT_TRUE(h->IsConfigVersionUpdating());
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(h->IsConfigVersionUpdating());
  EXPECT_EQ(upgraded, 0);
  EXPECT_EQ(h->GetVersion().num, 57);
  // Nothing is left stuck: the next update runs at once.
  int frames = 0;
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("58")), &frames), nullptr);
  EXPECT_EQ(h->GetVersion().num, 58);

  BattleConfigHandler battle(http, patcher);
  auto download = m.engine.FreeTasks().StartTask(battle.DownloadBattleConfig(Info("60")));
  m.loop.Frames(5);
  EXPECT_TRUE(battle.IsConfigVersionUpdating());
  download.Stop();
  EXPECT_FALSE(battle.IsConfigVersionUpdating());
  EXPECT_FALSE(battle.config);
}

TEST_F(LoadingTest, AnErrorGoesOnAfterTheFlagIsClearedAndTheActionRaised) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  h->RemoteLogFunc = [](const std::string&, const std::string&) {
    throw std::runtime_error("collector down");
  };
  bool flagAtAction = true;
  int upgraded = 0;
  std::exception_ptr error = Run(h->OnNewConfigReceived(Info("60"), [&] {
    ++upgraded;
    flagAtAction = h->IsConfigVersionUpdating();
  }));
  ASSERT_NE(error, nullptr);
  EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
  EXPECT_EQ(upgraded, 1);
  EXPECT_FALSE(flagAtAction);
  EXPECT_FALSE(h->IsConfigVersionUpdating());
}

TEST_F(LoadingTest, ADestroyedHandlerEndsItsTasksQuietly) {
  SetBuiltIn("57");
  Hang("/config-60.bytes");
  auto h = MakeHandler();
  auto handle = m.engine.FreeTasks().StartTask(h->OnNewConfigReceived(Info("60")));
  m.loop.Frames(3);
  h.reset();
  m.loop.Frames(3);
  handle.Stop();
  m.loop.Frames(1);
  EXPECT_FALSE(handle.IsRunning());
}

// Battle configuration.

TEST_F(LoadingTest, ABattleFetchesItsNewerVersionByPatchOrWholeFileAndKeepsItNowhere) {
  ServeWhole("57");
  ServePatch("55", "57");
  {
    BattleConfigHandler fresh(http, patcher);
    EXPECT_TRUE(RunBattle(fresh, Info("57")));
    EXPECT_THAT(server.Paths(), ElementsAre("/config-57.bytes"));
    ASSERT_TRUE(fresh.config);
    EXPECT_EQ(*fresh.config, ConfigOf("57"));
    EXPECT_EQ(fresh.GetVersion().version, "57");
    EXPECT_FALSE(fresh.IsConfigVersionUpdating());
  }
  server.ClearRequests();
  {
    BattleConfigHandler held(http, patcher);
    held.config = std::make_shared<GameConfig>(ConfigOf("55"));
    EXPECT_TRUE(RunBattle(held, Info("57")));
    EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-55-57.bytes"));
    EXPECT_EQ(*held.config, ConfigOf("57"));
  }
  EXPECT_FALSE(std::filesystem::exists(cacheDir));
}

TEST_F(LoadingTest, ABattleVersionAtOrBelowTheOneHeldFetchesNothing) {
  struct Case {
    std::string held;
    std::string battle;
    bool ok;
  };
  for (const Case& c :
       {Case{"57", "57", true}, Case{"57.a", "57.b", true}, Case{"57", "56", false}}) {
    SCOPED_TRACE(c.held + " " + c.battle);
    BattleConfigHandler h(http, patcher);
    h.config = std::make_shared<GameConfig>(ConfigOf(c.held));
    const auto before = h.config;
    int frames = 0;
    bool result = false;
    auto outer = [](BattleConfigHandler& handler, ConfigInfo i,
                    bool& out) -> platform::engine::Task<> {
      out = co_await handler.DownloadBattleConfig(i);
    };
    EXPECT_EQ(Run(outer(h, Info(c.battle), result), &frames), nullptr);
    EXPECT_EQ(result, c.ok);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(h.config, before);
  }
  EXPECT_TRUE(server.Paths().empty());
}

TEST_F(LoadingTest, ABattleReportsFailureWithoutAConfigurationOfItsVersion) {
  struct Case {
    const char* name;
    std::optional<ConfigInfo> info;
    std::vector<std::string> paths;
  };
  Serve("/config-60.bytes", BytesOf(ConfigOf("61")));
  Serve("/config-61.bytes", {});
  const std::vector<Case> cases = {
      {"no info", std::nullopt, {}},
      {"version 0", Info("0"), {}},
      {"version below 0", Info("-3"), {}},
      {"not a number", Info("beta"), {}},
      {"missing", Info("58"), {"/config-58.bytes"}},
      {"another version served", Info("60"), {"/config-60.bytes"}},
      {"empty body", Info("61"), {"/config-61.bytes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    BattleConfigHandler h(http, patcher);
    EXPECT_FALSE(RunBattle(h, c.info));
    EXPECT_FALSE(h.config);
    EXPECT_EQ(server.Paths(), c.paths);
    EXPECT_FALSE(h.IsConfigVersionUpdating());
  }
  BattleConfigHandler offline;
  EXPECT_FALSE(RunBattle(offline, Info("57")));
  EXPECT_FALSE(offline.config);
}

TEST_F(LoadingTest, ABattlePatchThatFailsFallsBackToTheWholeFile) {
  ServeWhole("57");
  ServeWhole("2");
  std::vector<uint8_t> corrupt = MakePatch(dir, BytesOf(ConfigOf("55")), BytesOf(ConfigOf("57")));
  corrupt[corrupt.size() / 2] ^= 0xFF;
  Serve("/diffs/diff-55-57.bytes", corrupt);
  BattleConfigHandler h(http, patcher);
  h.config = std::make_shared<GameConfig>(ConfigOf("55"));
  EXPECT_TRUE(RunBattle(h, Info("57")));
  EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-55-57.bytes", "/config-57.bytes"));
  EXPECT_EQ(*h.config, ConfigOf("57"));
  EXPECT_TRUE(Logged("Failled to apply diff from url: " + server.Url("/diffs/diff-55-57.bytes") +
                     " , diff size " + std::to_string(corrupt.size())));

  // A new handler cannot patch: the patch path of a small version fails over.
  server.ClearRequests();
  BattleConfigHandler fresh(http, patcher);
  EXPECT_TRUE(RunBattle(fresh, Info("2")));
  EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-0-2.bytes", "/config-2.bytes"));
  EXPECT_EQ(*fresh.config, ConfigOf("2"));
}

TEST_F(LoadingTest, ABattleTakesACopyOnlyOfAGameConfigurationOfItsVersion) {
  const GameConfig game = ConfigOf("57");
  BattleConfigHandler h;
  EXPECT_FALSE(h.UseCopyOf(&game, Info("58")));
  EXPECT_FALSE(h.UseCopyOf(nullptr, Info("57")));
  EXPECT_FALSE(h.config);
  EXPECT_TRUE(h.UseCopyOf(&game, Info("57.b")));
  ASSERT_TRUE(h.config);
  EXPECT_EQ(*h.config, game);
  EXPECT_NE(h.config.get(), &game);

  struct Case {
    const char* game;
    const char* battle;
    BattleConfigSource source;
  };
  for (const Case& c : {Case{"57", "57.x", BattleConfigSource::CopyGameConfig},
                        Case{"57", "58", BattleConfigSource::UpdateGameConfigThenCopy},
                        Case{"57", "56", BattleConfigSource::DownloadForBattle}}) {
    EXPECT_EQ(BattleConfigHandler::ChooseSource(ContentVersion(c.game), ContentVersion(c.battle)),
              c.source)
        << c.game << " " << c.battle;
  }
}

TEST(BattleConfigHandler, TheConfigurationConstructorTakesTheCollisionSwitch) {
  auto config = std::make_shared<GameConfig>(ConfigOf("57"));
  config->root->battleConfig->trelkCollision->enable = true;
  EXPECT_TRUE(BattleConfigHandler(config).trelkCollisionEnable);
  EXPECT_FALSE(BattleConfigHandler().trelkCollisionEnable);
  config->root->battleConfig->trelkCollision.reset();
  EXPECT_THROW(BattleConfigHandler{config}, std::invalid_argument);
}

}  // namespace
}  // namespace trelk::gameconfig
