#pragma once

// The composition root of the run: builds the app-wide services over three
// frames, hands the login dialog its dependencies, and afterwards reacts to
// focus (idle re-login), pause and quit. The screens, the developer console
// and the frame-rate counter are reached through the small interfaces below,
// each with a recording implementation for tests and the headless client.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battleclient/session/battle_ports.h"
#include "net/backend/game_reloader.h"
#include "net/flows/flows_ui.h"
#include "net/flows/notification_listeners.h"
#include "net/flows/profile_alliance_feed.h"
#include "net/login/login_sequence.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "shell/global_login_context.h"
#include "shell/login_starter.h"

// The device keeps the player's last sound switches: the next start plays
// the login by them, before the sync brings the player's own.
inline constexpr const char* kDeviceMusicOnKey = "DeviceMusicOn";
inline constexpr const char* kDeviceSoundEffectsOnKey = "DeviceSoundEffectsOn";
void KeepSettingsOnTheDevice(UserProfile& player, platform::storage::IPreferences& preferences);

// The dialog the run starts with, as the start-up and the reloader call it;
// the developer one offers the user-name login. The dialog is a component of
// its own kind (a screen's dialog), reached through DialogComponent.
class ILoginDialog : public ILoadingProgress {
 public:
  virtual void InitDependencies(GlobalContext& context) = 0;
  virtual bool IsDeveloperDialog() const = 0;
  // Before InitDependencies of a re-login: the dialog reloads the player
  // rather than offering a login.
  virtual void SetReloadMode() = 0;
  virtual platform::engine::Component& DialogComponent() = 0;
  platform::engine::GameObject& Object() { return DialogComponent().Object(); }
};

// The scene's UI canvas; the login dialog is put below the first one found.
class UiCanvas final : public platform::engine::Component {};

// The dialogs on screen, by id, as the shell calls them; the screens' own
// root UI serves it.
class IRootUI {
 public:
  virtual ~IRootUI() = default;
  virtual void InitDependencies(GlobalContext& context) = 0;
  virtual void BindDialog(const std::string& id) = 0;
  virtual bool IsDialogOpen(const std::string& id) const = 0;
  virtual void CloseDialog(const std::string& id) = 0;
  virtual void CloseAll() = 0;
};

class IFpsDisplay {
 public:
  virtual ~IFpsDisplay() = default;
  virtual void Init(bool show) = 0;
};

// The in-game developer console of non-production builds.
class IDebugConsole {
 public:
  virtual ~IDebugConsole() = default;
  virtual void Start(GlobalContext& context) = 0;
};

// What the run is made over. The screens' interfaces (root UI, frame-rate
// display, console, flows' UI, container UI, battle presentation and the
// login dialog's maker) must all be given; the Game throws without one.
struct GameServices {
  explicit GameServices(GlobalContextServices services) : global(std::move(services)) {}

  GlobalContextServices global;
  IRootUI* rootUI = nullptr;
  // The screens' root UI, bound into the global context; none without screens.
  RootUI* screensRootUI = nullptr;
  // Fills the new global context's screen services (pools, audio, time)
  // before anything is bound to it; none without screens.
  std::function<void(GlobalContext&)> makeScreenServices;
  // Developer tools, used outside production builds only; none in a build
  // that ships without them.
  IFpsDisplay* fpsDisplay = nullptr;
  IDebugConsole* debugConsole = nullptr;
  // The developer menu of each battle; used outside production builds only.
  BattleDebugMenuFactory battleDebugMenu;
  IFlowsUi* flowsUi = nullptr;
  IAllianceFeed* allianceFeed = nullptr;
  FlowAnalytics* flowAnalytics = nullptr;
  IGameContainerUi* containerUi = nullptr;
  // The battles' screens.
  IBattlePresentation* battlePresentation = nullptr;
  // Makes the login's screens once the root UI is bound; without them the
  // login's calls on its screens are logged as errors.
  std::function<std::unique_ptr<ILoginUi>(GlobalContext&)> makeLoginUi;
  // Makes the backend's confirmations and native dialogs over the root UI;
  // without them the backend's context shows what the platform can.
  std::function<std::unique_ptr<IBackendUi>(GlobalContext&)> makeBackendUi;
  // Makes the login dialog on an object of its own ("UI/DevLoginDialog" or
  // "UI/LoginDialog"); when it makes none the run goes on without a dialog.
  std::function<ILoginDialog*(platform::engine::Engine&, bool developer)> makeLoginDialog;
  // The offline login of developer builds (the developer tools make it).
  LoginSequence* mockLogin = nullptr;
  // The network login; the run's single instance when null.
  LoginSequence* netLogin = nullptr;
};

class Game final : public platform::engine::Component, public IReloadHost {
 public:
  static constexpr double kIdleReloginSeconds = 180;
  static constexpr const char* kLoginDialogId = "LoginDialog";
  static constexpr const char* kMockUserName = "mock";
  static constexpr const char* kUserNameKey = "username";

  explicit Game(GameServices services);
  ~Game() override;

  // Reads the build configuration on its own; a missing or unreadable one
  // is not a developer build.
  static bool IsDevMode(const platform::resources::IResources& resources);

  platform::engine::Task<> InitGameRoutine();

  // The login for that user name: the offline one for "mock" in a
  // developer build (when there is one), else the network one.
  LoginSequence& ChooseLoginSequence(const std::optional<std::string>& userName);
  // Logs in through the chosen sequence, which serves later reloads.
  void Login(const std::optional<std::string>& userName);

  // A program button was pressed.
  void NoteButtonPress();

  GlobalContext* GetGlobalContext() const { return globalContext_; }
  // The dialog made last, while it exists.
  ILoginDialog* GetLoginDialog() const { return loginDialogLife_.Get() != nullptr ? loginDialog_ : nullptr; }
  // The logins the dialogs start, bound on the global context.
  ILoginStarter& GetLoginStarter() { return logins_; }
  GlobalLoginContext* GetLoginContext() const { return run_->loginContext.get(); }
  NotificationListeners* GetNotificationListeners() const { return run_->listeners.get(); }
  // What the meta flows run over (the listeners' own); absent before the
  // start-up made them.
  std::optional<FlowServices> GetFlowServices() const { return run_->flowServices; }
  double LastClickTime() const { return lastClickTime_; }
  // What every battle of the run is made over (its debug menu included).
  const BattleGlobalContext& GetBattleGlobalContext() const { return run_->battleContext; }
  // Opens the headless simulator's screen from the developer login; the
  // client binds it outside production builds.
  std::function<void()> openSimulationScreen;
  bool StartupDone() const { return startupDone_; }

  // IReloadHost.
  std::optional<std::string> StoredUserName() override;
  void LoginWithMock(const std::string& userName) override;
  void ReloadPlayer() override;
  void EndBattleSessionAndClearCaches() override;
  void OpenLoginDialogForReload(bool developerBuild) override;
  void LogRemote(const std::string& type, const std::string& text) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  class BoundRpcService;
  // The dialogs' logins over the chosen sequences; each becomes the one
  // later reloads use.
  class DialogLogins final : public ILoginStarter {
   public:
    explicit DialogLogins(Game& game) : game_(game) {}
    void LoginWithFlags(bool tryGameCenter, bool tryGooglePlay, bool tryFacebook) override;
    void LoginWithName(LoginBackend backend, const std::string& userName) override;
    void ReloadPlayer(LoginBackend backend, const std::optional<std::string>& userName) override;

   private:
    LoginSequence* Prepare(LoginBackend backend, const std::optional<std::string>& userName);
    Game& game_;
  };

  double Now() const;
  ILoginDialog* CreateLoginDialog(bool developer);
  void InitGameContainer();
  void InitGameEventListener();
  void QuitSequence();

  // What the run's services point at; the battle-session container keeps it
  // alive past this component.
  struct RunState {
    // The local player's own feed, made with the player.
    std::unique_ptr<ProfileAllianceFeed> feed;
    RecordingFlowAnalytics analytics;
    BattleGlobalContext battleContext;
    std::optional<FlowServices> flowServices;
    std::unique_ptr<UserProfile> localPlayer;
    std::unique_ptr<ILoginUi> loginUi;
    std::unique_ptr<IBackendUi> backendUi;
    std::unique_ptr<GlobalLoginContext> loginContext;
    std::unique_ptr<NotificationListeners> listeners;
    std::unique_ptr<GainHeroSkinCurrencyListener> skinListener;
  };

  GameServices services_;
  std::shared_ptr<RunState> run_ = std::make_shared<RunState>();
  double lastClickTime_ = 0;
  platform::engine::WeakRef<GlobalContext> globalContextRef_;
  GlobalContext* globalContext_ = nullptr;
  platform::engine::WeakRef<platform::engine::Component> loginDialogLife_;
  ILoginDialog* loginDialog_ = nullptr;
  DialogLogins logins_{*this};
  std::unique_ptr<GameReloader> reloader_;
  std::unique_ptr<EngineLogForwarder> logForwarder_;
  LoginSequence* loginInUse_ = nullptr;
  std::optional<std::string> loginUserName_;
  bool startupDone_ = false;
};
