#pragma once

// The global context as the login sees it. "GameNet" is made by the
// battle-session container once one is bound (here before); the screens and
// the sign-ins are the recording ones until the root UI and the platform's
// social services bind their own.

#include <cstdint>
#include <optional>
#include <string>

#include "net/login/login_context.h"
#include "net/login/offline_login.h"

class GlobalContext;

class GlobalLoginContext final : public LoginContext {
 public:
  // The context must have run its creation-time set-up.
  explicit GlobalLoginContext(GlobalContext& context) : context_(&context) {}

  BackendContext& GetBackendContext() override;
  ILoginUi& GetLoginUi() override { return ui_ != nullptr ? *ui_ : recordedUi; }
  ILoginPlatform& GetLoginPlatform() override { return platform_ != nullptr ? *platform_ : recordedPlatform; }
  SecureStorage& GetSecureStorage() override;
  platform::engine::TaskHost& GetLoginTasks() override;
  BackendRpcService* GetBackendRpcService() override;
  BackendRpcService& StartGameNet() override;
  BackendRpcService::ConfigCallback ConfigUpdater() override;
  BackendRpcService::LocalisationCallback LocalisationUpdater() override;
  bool SkipTutorialFlag() override;
  bool LinkAccountOnLoginFlag() override;
  void SetBattleServer(const std::optional<std::string>& host, std::optional<int32_t> port) override;
  void InitComponentsAfterLogin() override;
  void LogOnLoggly(const std::string& type, const std::string& text) override;

  void BindUi(ILoginUi* ui) { ui_ = ui; }
  void BindPlatform(ILoginPlatform* platform) { platform_ = platform; }

  OfflineLoginUi recordedUi;
  // No social network or game services on this machine.
  OfflineLoginPlatform recordedPlatform = [] {
    OfflineLoginPlatform p;
    p.googlePlay = false;
    p.facebook = false;
    return p;
  }();

 private:
  GlobalContext* context_;
  ILoginUi* ui_ = nullptr;
  ILoginPlatform* platform_ = nullptr;
};
