#pragma once

// The login's offline collaborators: screens and sign-ins that record what
// they were asked, a preferences store in memory, and a context that puts
// the login in front of the scripted backend over TLS.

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
#include "net/login/secure_storage.h"
#include "platform/credentials/credential_store.h"
#include "platform/storage/preferences.h"

namespace net::login_testing {

class OfflineLoginUi final : public ILoginUi {
 public:
  bool HasLoginDialog() override { return loginDialogOpen; }
  void UpdateLoadingLabel(const std::string& key) override { events.push_back("label " + key); }
  void ShowLoginDialog(bool developerBuild) override {
    loginDialogOpen = true;
    events.push_back(developerBuild ? "dev login dialog" : "login dialog");
  }
  void CloseLoginDialog() override {
    loginDialogOpen = false;
    events.push_back("close login dialog");
  }
  void ShowChooseFirstHeroPopup(std::function<void()> onClosed) override {
    events.push_back("first hero popup");
    firstHeroClosed = std::move(onClosed);
  }
  void ShowMainDialog() override { events.push_back("home"); }
  void StartUITutorial(trelk::model::tutorial::TutorialStage stage) override {
    events.push_back("ui tutorial " + std::to_string(static_cast<int32_t>(stage)));
  }
  void StartSinglePlayerBattle(const TutorialBattleStart& battle) override {
    events.push_back("battle " + battle.mapLevelTemplateId.value_or("-") + " " + battle.worldMapNodeId.value_or("-"));
    battles.push_back(battle);
  }
  void LinkWithGooglePlay() override { events.push_back("link google play"); }

  bool loginDialogOpen = true;
  std::vector<std::string> events;
  std::vector<TutorialBattleStart> battles;
  std::function<void()> firstHeroClosed;
};

class OfflineLoginPlatform final : public ILoginPlatform {
 public:
  bool HasGooglePlay() override { return googlePlay; }
  void GooglePlayLogin(std::function<void(bool)> done) override;
  std::string GooglePlayUserId() override { return googlePlaySignedIn ? googlePlayId : std::string(); }
  bool HasFacebook() override { return facebook; }
  bool IsFacebookLoggedIn() override { return facebookLoggedIn; }
  void FacebookLogin(std::function<void()> done) override;
  std::string FacebookUserId() override { return facebookLoggedIn ? facebookId : std::string(); }
  std::string FacebookAccessToken() override { return facebookLoggedIn ? facebookToken : std::string(); }
  void GetAppLink(std::function<void(const std::string&)> done) override;
  void GraphGet(const std::string& path, std::function<void(const std::string&)> done) override;

  bool googlePlay = true;
  bool googlePlaySucceeds = true;
  bool googlePlaySignedIn = false;
  std::string googlePlayId = "gp-id";
  bool facebook = true;
  bool facebookSucceeds = true;
  bool facebookLoggedIn = false;
  std::string facebookId = "fb-id";
  std::string facebookToken = "fb-token";
  std::string appLink;
  std::map<std::string, std::string> graphReplies;
  int32_t googlePlayLogins = 0;
  int32_t facebookLogins = 0;
  int32_t appLinkQueries = 0;
  std::vector<std::string> graphPaths;
};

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
