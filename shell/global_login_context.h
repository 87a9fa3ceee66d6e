#pragma once

// The global context as the login sees it. "GameNet" is made by the
// battle-session container once one is bound (here before). The start-up
// binds the screens once the root UI exists; a call before that is an error
// that is logged. The sign-ins are the offline ones until the platform's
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
  // The bound screens; the root UI keeps track of the login dialog.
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
    bool HasLoginDialog() override {
      ILoginUi* ui = Target("HasLoginDialog");
      return ui != nullptr && ui->HasLoginDialog();
    }
    void UpdateLoadingLabel(const std::string& key) override {
      if (ILoginUi* ui = Target("UpdateLoadingLabel")) ui->UpdateLoadingLabel(key);
    }
    void ShowLoginDialog(bool developerBuild) override;
    void CloseLoginDialog() override;
    void ReturnToLoginDialog() override {
      if (ILoginUi* ui = Target("ReturnToLoginDialog")) ui->ReturnToLoginDialog();
    }
    void ShowChooseFirstHeroPopup(std::function<void()> onClosed) override {
      if (ILoginUi* ui = Target("ShowChooseFirstHeroPopup"))
        ui->ShowChooseFirstHeroPopup(std::move(onClosed));
    }
    void ShowMainDialog() override {
      if (ILoginUi* ui = Target("ShowMainDialog")) ui->ShowMainDialog();
    }
    void StartUITutorial(trelk::model::tutorial::TutorialStage stage) override {
      if (ILoginUi* ui = Target("StartUITutorial")) ui->StartUITutorial(stage);
    }
    void StartSinglePlayerBattle(const TutorialBattleStart& battle) override {
      if (ILoginUi* ui = Target("StartSinglePlayerBattle")) ui->StartSinglePlayerBattle(battle);
    }
    void LinkWithGooglePlay() override {
      if (ILoginUi* ui = Target("LinkWithGooglePlay")) ui->LinkWithGooglePlay();
    }

   private:
    // The bound screens; without them the call is logged and dropped.
    ILoginUi* Target(const char* call);
    GlobalLoginContext& owner_;
  };

  GlobalContext* context_;
  RootTrackingUi rootTracking_{*this};
  ILoginUi* ui_ = nullptr;
  ILoginPlatform* platform_ = nullptr;
};
