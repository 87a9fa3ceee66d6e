#pragma once

// The first screen of the run. The standard dialog fills its bar while the
// start-up caches the assets, then logs in with the identity stored on the
// device or offers the guest and Facebook buttons; the developer dialog
// takes a user name and a host and offers four login buttons. Both show the
// download of a newer game configuration that the backend announces, and
// both come back in a reload mode for a re-login. Logins are started through
// the global context's login starter.

#include <functional>
#include <optional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/task.h"
#include "platform/engine/templates.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "shell/game.h"
#include "shell/login_starter.h"
#include "ui/dialogs/ui_dialog.h"

class ClientLocalisationRepository;
struct EnvBuildConfig;

class LoginDialogBase : public GameUIDialog, public ILoginDialog {
 public:
  static constexpr const char* kDialogId = "LoginDialog";

  using platform::engine::Component::Object;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(GlobalContext& globalContext) override = 0;

  // The download of a newer configuration: `onFinished` runs once it is in
  // place.
  virtual void StartLoadingContent(std::function<void()> onFinished) = 0;
  virtual void FinishedContentLoading() = 0;
  // A translation key.
  virtual void UpdateLoadingLabel(const std::string& key) = 0;
  // From 0 to 1.
  void UpdateLoadingProgress(float value) override = 0;
  virtual platform::engine::Task<> FinishContentTask() = 0;
  // The login it started could not connect and was given up.
  virtual void ReturnFromFailedLogin() = 0;

  platform::engine::Component& DialogComponent() override { return *this; }
};

// Marks the Facebook button in the templates.
class FacebookButton final : public platform::engine::Component {};

class LoginDialog final : public LoginDialogBase {
 public:
  static constexpr const char* kTemplatePath = "UI/LoginDialog";
  static constexpr const char* LOGIN_CHANNEL = "LOGIN";

  void InitDependencies(GlobalContext& globalContext) override;
  bool IsDeveloperDialog() const override { return false; }
  void SetReloadMode() override { reload = true; }

  // Hides the buttons and syncs the player again over the network.
  void Reload();
  bool GuestAccountExists() const;
  bool FacebookAccountExists() const;
  bool GooglePlayAccountExists() const;
  bool GameCenterAccountExists() const;

  // Each hides the buttons and starts the network login.
  void Login();
  void GuestLogin();
  void FacebookLogin();
  void GooglePlayLogin();
  void GameCenterLogin();

  // The bar at 0 and shown; with the flag its self-running task starts.
  void InitLoadingTask(bool start);
  platform::engine::Task<> LoadingTask();
  void UpdateLoadingProgress(float value) override;
  void ShowLoginButtons();
  void EnableLoginButtons();
  void UpdateLoadingLabel(const std::string& key) override;
  void StartLoadingContent(std::function<void()> onFinished) override;
  void FinishedContentLoading() override;
  void OnContentFinished();
  platform::engine::Task<> FinishContentTask() override;
  // The guest and Facebook buttons again, bound even where an identity is stored.
  void ReturnFromFailedLogin() override;
  void ResetDialog();

  GlobalContext* globalContext = nullptr;
  ClientLocalisationRepository* localisationRepository = nullptr;

  // Set in the template. The music is a clip name of the music folder.
  std::string audioClip;
  platform::engine::GameObject* buttonsParent = nullptr;
  platform::ui::Button* btnGuestLogin = nullptr;
  platform::ui::Label* btnGuestLoginLabel = nullptr;
  platform::ui::Button* btnFacebookLogin = nullptr;
  platform::ui::Label* btnFacebookLoginLabel = nullptr;
  platform::engine::GameObject* loadingBarParent = nullptr;
  platform::ui::Slider* loadingBar = nullptr;
  platform::ui::Label* loadingBarLabel = nullptr;
  platform::animation::Animator* animator = nullptr;
  float loadingTimeSecs = 2;

  std::function<void()> onContentFinished;
  bool reload = false;
  bool loaded = false;
  bool loginStraightAway = false;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool Stored(const char* key) const;
  void SetBar(float value);
  void SetButtonsShown(bool shown);
  void BindButton(platform::ui::Button* button, int& listener, void (LoginDialog::*handler)());
  // The finish action at most once per download, whatever failed.
  void RunContentFinished();
  void ReportContentFailure(const std::string& what);
  platform::engine::Task<> GuardedFinishContentTask();
  void PlayMusic();
  ILoginStarter* Starter() const;

  int guestListener_ = 0;
  int facebookListener_ = 0;
  bool contentFinishedRun_ = false;
};

class DevLoginDialog final : public LoginDialogBase {
 public:
  static constexpr const char* kTemplatePath = "UI/DevLoginDialog";
  static constexpr const char* kUserNameKey = "username";
  static constexpr const char* kHostKey = "host";
  static constexpr const char* kMockUserName = "mock";
  static constexpr const char* kVersionResource = "version";

  void InitDependencies(GlobalContext& globalContext) override;
  bool IsDeveloperDialog() const override { return true; }
  void SetReloadMode() override { Reload(); }

  void Init();
  void StartLoadingContent(std::function<void()> onFinished) override;
  void FinishedContentLoading() override;
  platform::engine::Task<> FinishContentTask() override;
  void UpdateLoadingLabel(const std::string& key) override;
  void UpdateLoadingProgress(float value) override;
  void OnUsernameLoginClicked();
  // Return in the user-name field: the user-name button's press, while it
  // takes one.
  void OnUsernameSubmitted();
  void OnFacebookLoginClicked();
  void OnGoogleLoginClicked();
  void OnGameCenterLogin();
  // Opens the headless simulator's screen the client bound on the Game.
  void OnSimulatorClicked();
  void DisableButtons();
  void EnableButtons();
  // The host field onto the shared build configuration.
  void SetHosts();
  void Reload();
  platform::engine::Task<> Reload_Routine();
  // The buttons again, and the user-name field focused with the name it
  // tried selected: what is typed replaces it, a press retries it.
  void ReturnFromFailedLogin() override;
  void ResetDialog();

  // The percent text of a progress value: 0.1 reads "10%".
  static std::string PercentText(float value);

  GlobalContext* globalContext = nullptr;
  EnvBuildConfig* buildConfig = nullptr;
  ClientLocalisationRepository* localisationRepository = nullptr;

  // Set in the template.
  std::string audioClip;
  platform::ui::Button* btnUsernameLogin = nullptr;
  platform::ui::Button* btnFacebookLogin = nullptr;
  platform::ui::Button* btnGoogleLogin = nullptr;
  platform::ui::Button* btnGameCenterLogin = nullptr;
  // Shown only where the client bound a simulator screen to open.
  platform::ui::Button* btnSimulator = nullptr;
  platform::ui::InputField* usernameTxt = nullptr;
  platform::ui::InputField* hostTxt = nullptr;
  platform::ui::Label* versionLbl = nullptr;
  platform::ui::Label* btnLoginLabel = nullptr;
  platform::ui::Label* enterUsernameLabel = nullptr;
  platform::ui::Label* enterHostLabel = nullptr;
  platform::ui::Label* titleLabel = nullptr;
  platform::ui::Label* loadingBarLabel = nullptr;

  std::function<void()> onContentFinished;
  bool loaded = false;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetControlsInteractable(bool on);
  void Bind(platform::ui::Button* button, int& listener, void (DevLoginDialog::*handler)());
  std::string Translate(const char* key) const;
  ILoginStarter* Starter() const;

  int userNameListener_ = 0;
  int facebookListener_ = 0;
  int googleListener_ = 0;
  int gameCenterListener_ = 0;
  int simulatorListener_ = 0;
  int submitListener_ = 0;
};

// For GameServices::makeLoginDialog: "UI/DevLoginDialog" or "UI/LoginDialog"
// from the registry, a root object of its own that wakes with its template's
// values; null when the registry lacks the template.
std::function<ILoginDialog*(platform::engine::Engine&, bool developer)> LoginDialogMaker(
    const platform::engine::TemplateRegistry& templates);
