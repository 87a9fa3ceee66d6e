#pragma once

// A preferences store in memory and a context that puts the login, with the
// recording screens and sign-ins, in front of the scripted backend over TLS.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/login/login_context.h"
#include "net/login/net_login_sequence.h"
#include "net/login/offline_login.h"
#include "net/login/secure_storage.h"
#include "net/login/testing/offline_login_ui.h"
#include "platform/credentials/credential_store.h"
#include "platform/storage/preferences.h"

namespace net::login_testing {

// Kept in memory; nothing is written anywhere.
class MemoryPreferences final : public platform::storage::IPreferences {
 public:
  bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
  void SetString(std::string_view key, std::string_view value) override {
    values[std::string(key)] = std::string(value);
  }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values.clear(); }
  void Save() override {}

  std::map<std::string, std::variant<int32_t, std::string>, std::less<>> values;
};

// The login's context over a BackendFixture: "GameNet" is the fixture's
// service, bound on first use.
class OfflineLoginContext final : public LoginContext {
 public:
  explicit OfflineLoginContext(net::backend_testing::BackendFixture& fixture);

  BackendContext& GetBackendContext() override { return fixture_->context; }
  ILoginUi& GetLoginUi() override { return ui; }
  ILoginPlatform& GetLoginPlatform() override { return social; }
  SecureStorage& GetSecureStorage() override { return storage; }
  platform::engine::TaskHost& GetLoginTasks() override { return fixture_->engine.engine.FreeTasks(); }
  BackendRpcService* GetBackendRpcService() override { return bound; }
  BackendRpcService& StartGameNet() override;
  BackendRpcService::ConfigCallback ConfigUpdater() override;
  BackendRpcService::LocalisationCallback LocalisationUpdater() override;
  bool SkipTutorialFlag() override { return skipTutorial; }
  bool LinkAccountOnLoginFlag() override { return linkAccountOnLogin; }
  void SetBattleServer(const std::optional<std::string>& host, std::optional<int32_t> port) override {
    if (host) battleHost = host;
    if (port) battlePort = port;
  }
  void InitComponentsAfterLogin() override { ++componentsInited; }
  void LogOnLoggly(const std::string& type, const std::string& text) override {
    remoteLogs.push_back(type + " " + text);
  }

  OfflineLoginUi ui;
  OfflineLoginPlatform social;
  platform::credentials::MemoryCredentialStore credentials;
  MemoryPreferences preferences;
  SecureStorage storage{credentials, preferences};
  BackendRpcService* bound = nullptr;
  int32_t gameNetsStarted = 0;
  bool skipTutorial = false;
  bool linkAccountOnLogin = false;
  std::optional<std::string> battleHost;
  std::optional<int32_t> battlePort;
  int32_t componentsInited = 0;
  std::vector<std::string> remoteLogs;
  std::vector<std::string> configUpdates;

 private:
  net::backend_testing::BackendFixture* fixture_;
};

// A configuration with the given choosable heroes (each with one spell), the
// initial heroes and the tutorial's map level and node.
trelk::gameconfig::GameConfig LoginConfig(const std::vector<std::string>& choosable,
                                          const std::vector<std::string>& initHeroes = {});

}  // namespace net::login_testing
