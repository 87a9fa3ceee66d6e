#pragma once

// The login's screens over the root UI, for GlobalLoginContext::BindUi: the
// login dialog (open, its loading label, shown again, closed), the home
// screen, the first-hero choice, the UI tutorial, the tutorial battle and the
// account linking. A screen whose template is missing is logged as an error.

#include <functional>
#include <memory>

#include "net/login/login_context.h"

class GlobalContext;
class RootUI;
class LoginDialogBase;

// What the login asks of the first-hero choice popup, which the heroes
// screens build above this library and implement beside its UIPopup base.
class IChooseFirstHeroPopup {
 public:
  virtual ~IChooseFirstHeroPopup() = default;
  // `onClosed` runs once, when the popup closes after the choice.
  virtual void Init(std::function<void()> onClosed) = 0;
};

class LoginUi final : public ILoginUi {
 public:
  // The context must outlive it.
  explicit LoginUi(GlobalContext& context) : context_(context) {}
  // For GameServices::makeLoginUi.
  static std::unique_ptr<ILoginUi> Make(GlobalContext& context) {
    return std::make_unique<LoginUi>(context);
  }

  bool HasLoginDialog() override;
  void UpdateLoadingLabel(const std::string& key) override;
  // Opens it through the root and fills its bar as at the start.
  void ShowLoginDialog(bool developerBuild) override;
  void CloseLoginDialog() override;
  void ReturnToLoginDialog() override;
  // "UI/Tutorial/ChooseFirstHeroPopup" in the tutorial frame. Without one
  // the player could confirm, `onClosed` never runs: the login waits.
  void ShowChooseFirstHeroPopup(std::function<void()> onClosed) override;
  // The home screen with its tutorial-and-bundle check.
  void ShowMainDialog() override;
  void StartUITutorial(trelk::model::tutorial::TutorialStage stage) override;
  // Through the lobby screens, as the map's level buttons start one.
  void StartSinglePlayerBattle(const TutorialBattleStart& battle) override;
  // The linking task, on the global context's object.
  void LinkWithGooglePlay() override;

  // A newer configuration's download on the open login dialog, for the
  // backend's screens: `onFinished` runs once the dialog has shown the end.
  void StartLoginContentLoading(std::function<void()> onFinished = {});
  void FinishLoginContentLoading();

  // The open login dialog, or null.
  LoginDialogBase* OpenLoginDialog();

 private:
  RootUI* Root();

  GlobalContext& context_;
};
