#pragma once

// The login's screens over the root UI, for GlobalLoginContext::BindUi: the
// login dialog (open, its loading label, shown again, closed), the home
// screen, the first-hero choice and the account linking. The UI tutorial
// and the tutorial battle go to the fallback given (the recording screens)
// until their own screens exist.

#include <functional>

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
  // Both must outlive it.
  LoginUi(GlobalContext& context, ILoginUi& fallback) : context_(context), fallback_(fallback) {}

  bool HasLoginDialog() override;
  void UpdateLoadingLabel(const std::string& key) override;
  // Opens it through the root and fills its bar as at the start.
  void ShowLoginDialog(bool developerBuild) override;
  void CloseLoginDialog() override;
  // "UI/Tutorial/ChooseFirstHeroPopup" in the tutorial frame; the fallback
  // is told while there is no such popup template.
  void ShowChooseFirstHeroPopup(std::function<void()> onClosed) override;
  // The home screen with its tutorial-and-bundle check; the fallback is
  // told while there is no home screen template.
  void ShowMainDialog() override;
  void StartUITutorial(trelk::model::tutorial::TutorialStage stage) override;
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
  ILoginUi& fallback_;
};
