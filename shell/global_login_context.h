#pragma once

// The global context as the login sees it. "GameNet" is made by the
// battle-session container once one is bound (here before); the screens and
// the sign-ins are the recording ones until the root UI and the platform's
// social services bind their own.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "net/login/login_context.h"
#include "net/login/offline_login.h"

class GlobalContext;

class GlobalLoginContext final : public LoginContext {
 public:
  // The context must have run its creation-time set-up.
  explicit GlobalLoginContext(GlobalContext& context) : context_(&context) {}

  BackendContext& GetBackendContext() override;
  // The bound screens, or the recording ones; the root UI keeps track of
  // the login dialog either way.
  ILoginUi& GetLoginUi() override { return rootTracking_; }
  ILoginPlatform& GetLoginPlatform() override {
    return platform_ != nullptr ? *platform_ : recordedPlatform;
  }
  SecureStorage& GetSecureStorage() override;
  platform::engine::TaskHost& GetLoginTasks() override;
  BackendRpcService* GetBackendRpcService() override;
  BackendRpcService& StartGameNet() override;
  BackendRpcService::ConfigCallback ConfigUpdater() override;
  BackendRpcService::LocalisationCallback LocalisationUpdater() override;
  bool SkipTutorialFlag() override;
  bool LinkAccountOnLoginFlag() override;
  void SetBattleServer(const std::optional<std::string>& host,
                       std::optional<int32_t> port) override;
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
  // Forwards to the screens; showing and closing the login dialog are also
  // told to the root UI, which the idle re-login asks.
  class RootTrackingUi final : public ILoginUi {
   public:
    explicit RootTrackingUi(GlobalLoginContext& owner) : owner_(owner) {}
    bool HasLoginDialog() override { return Target().HasLoginDialog(); }
    void UpdateLoadingLabel(const std::string& key) override { Target().UpdateLoadingLabel(key); }
    void ShowLoginDialog(bool developerBuild) override;
    void CloseLoginDialog() override;
    void ShowChooseFirstHeroPopup(std::function<void()> onClosed) override {
      Target().ShowChooseFirstHeroPopup(std::move(onClosed));
    }
    void ShowMainDialog() override { Target().ShowMainDialog(); }
    void StartUITutorial(trelk::model::tutorial::TutorialStage stage) override {
      Target().StartUITutorial(stage);
    }
    void StartSinglePlayerBattle(const TutorialBattleStart& battle) override {
      Target().StartSinglePlayerBattle(battle);
    }
    void LinkWithGooglePlay() override { Target().LinkWithGooglePlay(); }

   private:
    ILoginUi& Target() { return owner_.ui_ != nullptr ? *owner_.ui_ : owner_.recordedUi; }
    GlobalLoginContext& owner_;
  };

  GlobalContext* context_;
  RootTrackingUi rootTracking_{*this};
  ILoginUi* ui_ = nullptr;
  ILoginPlatform* platform_ = nullptr;
};
