// The configuration handlers' test fixture: a loopback server of
// configuration files, a stepped engine, a resources and a cache directory
// and recorded logs. Its bodies are in loading_fixture.cpp, compiled once for
// the test files that share it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/logger.h"
#include "gameconfig/config_info.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/battle_config_handler.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/task.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/tests/test_support.h"

namespace trelk::gameconfig::loading_tests {

// A small configuration whose content differs by version, so that patches
// between versions carry real changes.
GameConfig ConfigOf(const std::string& version);

std::vector<uint8_t> BytesOf(const GameConfig& c);
std::string Text(const std::vector<uint8_t>& b);

// A patch from `from` to `to` made by the bsdiff tool.
std::vector<uint8_t> MakePatch(const platform::testing::TempDir& dir,
                               const std::vector<uint8_t>& from, const std::vector<uint8_t>& to);

struct LogLine {
  std::string level;
  int32_t code;
  std::string text;
};

class RecordingSink : public common::Loggable {
 public:
  void Init() override;
  void Destroy() override;
  void Log(common::LogParts) override;
  void Debug(common::LogParts p) override;
  void Info(common::LogParts) override;
  void Warn(common::LogParts) override;
  void Error(int32_t code, common::LogParts p) override;
  void LogCh(std::string_view, common::LogParts) override;
  void DebugCh(std::string_view, common::LogParts) override;
  void InfoCh(std::string_view, common::LogParts) override;
  void WarnCh(std::string_view, common::LogParts) override;
  void ErrorCh(std::string_view ch, int32_t code, common::LogParts p) override;
  std::vector<LogLine> lines;

 private:
  void Add(std::string level, int32_t code, common::LogParts p);
};

// A server of configuration files by path, the loopback HTTP client, a
// frame-stepped engine, a resources directory with the built-in "config",
// a cache directory and recorded logs.
class LoadingTest : public ::testing::Test {
 protected:
  using Action = platform::testing::LoopbackServer::Action;

  LoadingTest();
  ~LoadingTest() override;

  void Serve(const std::string& path, const std::vector<uint8_t>& body, int status = 200);
  void Hang(const std::string& path);
  void ServeWhole(const std::string& version);
  void ServePatch(const std::string& from, const std::string& to);
  void SetBuiltIn(const std::vector<uint8_t>& bytes);
  void SetBuiltIn(const std::string& version);

  std::unique_ptr<GameConfigHandler> MakeHandler();

  game::proto::ConfigInfo Info(const std::string& version) const;

  // Runs the task to its end in stepped frames, the transfers meanwhile in
  // real time; gives the error it ended with, if any.
  std::exception_ptr Run(platform::engine::Task<> task, int* frames = nullptr);
  bool RunBattle(BattleConfigHandler& h, std::optional<game::proto::ConfigInfo> info);

  std::vector<std::string> ErrorTexts() const;
  bool Logged(const std::string& part) const;
  std::string Index();
  std::string CachedFile(int32_t v);

  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  std::string cacheDir = (dir.Path() / "data" / "prod").string() + "/";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::patch::BsdiffPatchApplier patcher;
  std::mutex mutex;
  std::map<std::string, platform::testing::LoopbackServer::Reply> routes;
  // While set, the server holds every request back.
  std::atomic<bool> gate{false};
  platform::testing::LoopbackServer server;
  platform::http::CurlHttpClient http;
  platform::engine::ManualEngine m;
  std::shared_ptr<RecordingSink> sink;
  std::vector<std::string> remote;
  int loadedEvents = 0;
};

}  // namespace trelk::gameconfig::loading_tests
