/*
 * Brings the run up in one coroutine split by two frame waits: first the login dialog, then the
 * global context with the player, root UI, battle container and login services bound to it, then
 * the flows and notification listeners. What these services point at lives in the shared run
 * state, which the battle container also holds, while the context gets plain pointers that
 * OnDestroy partly takes back. Logins from the dialogs and from Login go through a sequence that
 * is remembered with its user name, so that a later reload repeats the same pair. Focus and pause
 * can arrive before the context exists and are then ignored.
 */
#include "shell/game.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/common/logger.h"
#include "net/backend/repositories.h"
#include "net/login/net_login_sequence.h"
#include "shell/global_backend_context.h"

using platform::engine::Task;

// The listeners are registered before any login: they reach whatever
// backend service is bound when a notification arrives.
class Game::BoundRpcService final : public GameRpcService {
 public:
  explicit BoundRpcService(GlobalContext& context) : context_(&context) {}
  // Nothing is taken from a backend context here: the global context from the constructor is all
  // this forwarder needs.
  void InitDependencies(BackendContext&) override {}
  // Audit changes go to the context itself, unlike the commands below, so this class does not drop
  // them when no backend service is bound.
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    context_->QueueAuditChange(std::move(change));
  }
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override {
    for (auto& c : changes) context_->QueueAuditChange(std::move(c));
  }
  // With no service bound the command is dropped here, and neither its reply nor its failure
  // callback is called.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) override {
    if (GameRpcService* s = Bound()) s->ExecuteCmd(std::move(command), discardIfBusy);
  }
  void Disconnect() override {
    if (GameRpcService* s = Bound()) s->Disconnect();
  }
  void SwitchOnSilentMode() override {
    if (GameRpcService* s = Bound()) s->SwitchOnSilentMode();
  }
  void SwitchOffSilentMode() override {
    if (GameRpcService* s = Bound()) s->SwitchOffSilentMode();
  }

 private:
  // Null when no service is bound, and also when the context's service is this very forwarder:
  // passing a call on to itself would recurse without end.
  GameRpcService* Bound() const {
    GameRpcService* s = context_->GetGameRpcService();
    return s == this ? nullptr : s;
  }
  GlobalContext* context_;
};

// The first missing service is named in the exception: with a root UI and a flows' UI but no
// container UI the text is "Game: no container UI given". Later steps dereference these without a
// check, so a gap has to stop the run here.
Game::Game(GameServices services) : services_(std::move(services)) {
  const char* missing = services_.rootUI == nullptr               ? "root UI"
                        : services_.flowsUi == nullptr            ? "flows' UI"
                        : services_.containerUi == nullptr        ? "container UI"
                        : services_.battlePresentation == nullptr ? "battle presentation"
                        : !services_.makeLoginDialog              ? "login dialog maker"
                                                                  : nullptr;
  if (missing != nullptr)
    throw std::invalid_argument(std::string("Game: no ") + missing + " given");
  // The fallback recorder is part of the run state, which its member initialiser has already made
  // when this body runs; the flows then need no null check.
  if (services_.flowAnalytics == nullptr) services_.flowAnalytics = &run_->analytics;
}

Game::~Game() = default;

bool Game::IsDevMode(const platform::resources::IResources& resources) {
  return EnvBuildConfig::IsDevMode(resources);
}

double Game::Now() const {
  return GetEngine().GetTime().RealTimeSinceStart();
}

void Game::NoteButtonPress() {
  lastClickTime_ = Now();
}

void Game::Awake() {
  GetEngine().GetTime().SetTargetFrameRate(60);
}

void Game::Start() {
  StartTask(InitGameRoutine());
}

// When the maker gives no dialog the error is logged and both dialog fields stay as they were;
// callers must take null as "go on without one".
ILoginDialog* Game::CreateLoginDialog(bool developer) {
  ILoginDialog* dialog = services_.makeLoginDialog(GetEngine(), developer);
  if (dialog == nullptr) {
    common::MWLogger::Error(0, "Game: no login dialog template");
    return nullptr;
  }
  // Without a canvas the dialog stays a root; the start goes on.
  if (auto* canvas = Object().GetComponentInChildren<UiCanvas>())
    dialog->Object().SetParent(&canvas->Object());
  // Both fields are set together: the plain pointer may be used only while this weak reference
  // still finds the component, which is what GetLoginDialog checks.
  loginDialogLife_ = &dialog->DialogComponent();
  loginDialog_ = dialog;
  return dialog;
}

// Works in both directions: the stored switches are put on the profile now, and the profile's
// callback writes later ones back. The callback holds the preferences by reference, so they must
// outlive its last call.
void KeepSettingsOnTheDevice(UserProfile& player, platform::storage::IPreferences& preferences) {
  // One stored key is enough, and the other then counts as on: DeviceMusicOn at 0 with no effects
  // key gives music off and effects on. With neither key the profile's device settings are left
  // untouched.
  if (preferences.HasKey(kDeviceMusicOnKey) || preferences.HasKey(kDeviceSoundEffectsOnKey)) {
    trelk::game::model::PlayerSettingsTO known;
    known.musicOn = preferences.GetInt(kDeviceMusicOnKey, 1) != 0;
    known.soundEffectsOn = preferences.GetInt(kDeviceSoundEffectsOnKey, 1) != 0;
    player.deviceSettings = known;
  }
  player.onSettingsKnown = [&preferences](const trelk::game::model::PlayerSettingsTO& settings) {
    const int32_t music = settings.musicOn ? 1 : 0;
    const int32_t effects = settings.soundEffectsOn ? 1 : 0;
    // A missing key does not count as unchanged, so the first known settings are stored whatever
    // their values; after that, equal settings cost no write.
    if (preferences.HasKey(kDeviceMusicOnKey) && preferences.GetInt(kDeviceMusicOnKey) == music &&
        preferences.HasKey(kDeviceSoundEffectsOnKey) && preferences.GetInt(kDeviceSoundEffectsOnKey) == effects) {
      return;
    }
    preferences.SetInt(kDeviceMusicOnKey, music);
    preferences.SetInt(kDeviceSoundEffectsOnKey, effects);
    preferences.Save();
  };
}

Task<> Game::InitGameRoutine() {
  // The idle clock starts with the run; left at zero, it would count the time before this point as
  // idle.
  lastClickTime_ = Now();
  // The context and its build configuration do not exist yet, so the developer check reads the
  // resources directly. The frame wait that follows comes before the heavier set-up.
  CreateLoginDialog(IsDevMode(services_.global.resources));
  co_await platform::engine::NextFrame();

  globalContext_ = &GameContext::Create<GlobalContext>(GetEngine(), "GlobalContext", nullptr,
                                                       services_.makeScreenServices, services_.global);
  // The plain pointer serves the running game; the weak one tells OnDestroy whether the context is
  // still there.
  globalContextRef_ = globalContext_;
  GlobalContext& context = *globalContext_;
  // The player comes before its alliance feed and before the container's dependencies, both of
  // which are made from it.
  run_->localPlayer = std::make_unique<UserProfile>();
  KeepSettingsOnTheDevice(*run_->localPlayer, context.Preferences());
  context.BindLocalPlayer(*run_->localPlayer);
  // A feed given from outside wins. The one made here is written back into the services, since the
  // flow services below dereference that pointer unchecked.
  if (services_.allianceFeed == nullptr) {
    run_->feed = std::make_unique<ProfileAllianceFeed>(*run_->localPlayer);
    services_.allianceFeed = run_->feed.get();
  }
  context.BindRootUI(services_.screensRootUI, services_.rootUI);
  services_.rootUI->InitDependencies(context);
  InitGameContainer();
  // The reloader gets this component as its host and calls back into it, so its binding must not
  // outlast the component.
  reloader_ = std::make_unique<GameReloader>(context.GetBackendContext(), *this);
  context.BindGameReloader(reloader_.get());
  if (context.IsProduction()) {
    logForwarder_ =
        std::make_unique<EngineLogForwarder>(GetEngine().Log(), context.RemoteLog(), *this);
  } else if (services_.debugConsole != nullptr) {
    services_.debugConsole->Start(context);
  }
  // Until this exists Login throws, while the dialogs' logins, LoginWithMock and ReloadPlayer
  // return without doing anything.
  run_->loginContext = std::make_unique<GlobalLoginContext>(context);
  if (services_.makeLoginUi) {
    run_->loginUi = services_.makeLoginUi(context);
    run_->loginContext->BindUi(run_->loginUi.get());
  }
  if (services_.makeBackendUi) {
    run_->backendUi = services_.makeBackendUi(context);
    context.GetGlobalBackendContext().BindUi(run_->backendUi.get());
  }
  // Bound before the dialog gets its dependencies, so that a dialog which starts a login right
  // then finds both the starter and the login context.
  context.BindLoginStarter(&logins_);
  // Asked for again rather than kept from the first step: the dialog may have gone during the
  // frame wait.
  if (ILoginDialog* dialog = GetLoginDialog()) {
    dialog->InitDependencies(context);
    services_.rootUI->BindDialog(kLoginDialogId);
    // Drawn beneath its siblings.
    dialog->Object().SetAsFirstSibling();
  }
  co_await platform::engine::NextFrame();

  // Started but not awaited: the set-up below goes on while the assets are cached, so startupDone_
  // says nothing about them.
  StartTask(context.CacheAssets(GetLoginDialog(), loginDialogLife_));
  // On the context's object: the listeners live as long as the context.
  auto& boundRpc = context.Object().AddComponent<BoundRpcService>(context);
  run_->flowServices.emplace(FlowServices{context, context.GetBackendContext(), boundRpc,
                                          *services_.flowsUi, *services_.allianceFeed,
                                          *services_.flowAnalytics});
  // The context is handed the address of the object inside the optional, so the flow services must
  // not be emplaced again while they are bound.
  context.BindFlowServices(&*run_->flowServices);
  run_->listeners = std::make_unique<NotificationListeners>(*run_->flowServices);
  run_->listeners->Register(*context.notificationRepository);
  if (services_.fpsDisplay != nullptr) {
    services_.fpsDisplay->Init(!context.IsProduction() &&
                               context.flagsService.GetFlag(FlagsService::Flag::ShowFPS));
  }
  InitGameEventListener();
  startupDone_ = true;
}

void Game::InitGameContainer() {
  GlobalContext& context = *globalContext_;
  run_->battleContext.deviceClock = &GetEngine().DeviceClock();
  // In production the factory stays empty, even when the services bring one.
  if (!context.IsProduction()) run_->battleContext.makeDebugMenu = services_.battleDebugMenu;
  run_->battleContext.presentation = services_.battlePresentation;
  auto& container = GetEngine().CreateObject("GameContainer").AddComponent<GameContainer>();
  GameContainerDependencies deps =
      context.ContainerDependencies(run_->battleContext, *services_.containerUi, nullptr);
  // The container uses the battle context inside the run state, down to its own destructor; this
  // share keeps that state alive when the Game component goes first.
  deps.keepAlive = run_;
  container.InitDependencies(std::move(deps));
  context.BindGameContainer(&container);
}

void Game::InitGameEventListener() {
  run_->skinListener = std::make_unique<GainHeroSkinCurrencyListener>(
      *globalContext_, globalContext_->eventNotifier, GetEngine());
}

// In a developer build with an offline login, "mock" gives that login; "mock" in production, any
// other name or no name gives the network one. Before the context exists no build counts as a
// developer build.
LoginSequence& Game::ChooseLoginSequence(const std::optional<std::string>& userName) {
  const bool developer = globalContext_ != nullptr && globalContext_->buildConfig.devMode;
  if (developer && services_.mockLogin != nullptr && userName == kMockUserName)
    return *services_.mockLogin;
  return services_.netLogin != nullptr ? *services_.netLogin : NetLoginSequence::GetInstance();
}

void Game::Login(const std::optional<std::string>& userName) {
  if (run_->loginContext == nullptr)
    throw std::logic_error("Game: the start-up has not made the global context");
  LoginSequence& sequence = ChooseLoginSequence(userName);
  // Remembered before the sequence runs, so that a reload set off during the login already finds
  // the right sequence and name.
  loginInUse_ = &sequence;
  loginUserName_ = userName;
  sequence.InitDependencies(*run_->loginContext);
  sequence.Login(userName);
}

void Game::OnApplicationFocus(bool focused) {
  if (!focused || globalContext_ == nullptr) return;
  IRootUI* ui = globalContext_->GetRootUIById();
  // With the login dialog open there is no running game to renew, however long the player has been
  // away.
  if (ui == nullptr || ui->IsDialogOpen(kLoginDialogId)) return;
  // The limit itself already counts as idle: after a press at 100 s, focus at 279 s does nothing
  // and focus at 280 s logs in again.
  if (Now() - lastClickTime_ < kIdleReloginSeconds) return;
  // The old battle and its connection are shut down before the reloader starts a new login.
  if (GameContainer* container = globalContext_->GetGameContainer()) container->ShutdownGame();
  if (GameReloader* reloader = globalContext_->GetGameReloader()) reloader->ReLoginGame();
  // Restarts the count, or the next return of focus would log in again at once.
  lastClickTime_ = Now();
}

void Game::OnApplicationPause(bool paused) {
  if (globalContext_ != nullptr && globalContext_->ironSourceComponent != nullptr) {
    globalContext_->ironSourceComponent->OnApplicationPauseChanged(paused);
  }
}

void Game::OnApplicationQuit() {
  QuitSequence();
}

void Game::OnDestroy() {
  // The reloader and the dialogs' logins call back into this component.
  GlobalContext* context = globalContextRef_.Get();
  // Bindings are taken back only when they are still this component's own; a reloader or starter
  // bound by someone else since then stays.
  if (context != nullptr && context->GetGameReloader() == reloader_.get())
    context->BindGameReloader(nullptr);
  if (context != nullptr && context->GetLoginStarter() == &logins_) context->BindLoginStarter(nullptr);
  if (context != nullptr && run_ != nullptr && run_->backendUi != nullptr)
    context->GetGlobalBackendContext().UnbindUi(run_->backendUi.get());
}

void Game::QuitSequence() {
  // Quitting must never be held up by a half-torn-down session.
  try {
    GameRpcService* service =
        globalContext_ != nullptr ? globalContext_->GetGameRpcService() : nullptr;
    if (GameContainer* container =
            globalContext_ != nullptr ? globalContext_->GetGameContainer() : nullptr) {
      container->ShutdownGame();
    }
    if (service != nullptr) service->Disconnect();
    services_.rootUI->CloseAll();
    Object().Destroy();
  } catch (...) {
  }
}

std::optional<std::string> Game::StoredUserName() {
  const std::string name = services_.global.preferences.GetString(kUserNameKey);
  // A stored empty name counts as no name at all.
  if (name.empty()) return std::nullopt;
  return name;
}

// Asks neither for the build kind nor for the name "mock", unlike ChooseLoginSequence: being given
// an offline login is enough. Without one, or before the start-up made the login context, nothing
// happens.
void Game::LoginWithMock(const std::string& userName) {
  if (services_.mockLogin == nullptr || run_->loginContext == nullptr) return;
  loginInUse_ = services_.mockLogin;
  loginUserName_ = userName;
  services_.mockLogin->InitDependencies(*run_->loginContext);
  services_.mockLogin->Login(userName);
}

void Game::ReloadPlayer() {
  if (run_->loginContext == nullptr) return;
  // After a login of this run both the sequence and its name come from that login, even when the
  // name is absent. Otherwise the stored name picks the sequence and is passed to it.
  LoginSequence& sequence =
      loginInUse_ != nullptr ? *loginInUse_ : ChooseLoginSequence(StoredUserName());
  sequence.InitDependencies(*run_->loginContext);
  sequence.ReloadPlayer(loginInUse_ != nullptr ? loginUserName_ : StoredUserName());
}

void Game::EndBattleSessionAndClearCaches() {
  if (globalContext_ == nullptr) return;
  if (GameContainer* container = globalContext_->GetGameContainer()) {
    // The session is left first, so that it is told to go before the battle's pools are cleared.
    container->LeaveBattleSession();
    container->ClearBattleCache();
  }
}

// Repeats the start-up's dialog steps on a context that already lives. The reload mode has to be
// set before InitDependencies, where the dialog learns what it works with.
void Game::OpenLoginDialogForReload(bool developerBuild) {
  if (globalContext_ == nullptr) return;
  ILoginDialog* dialog = CreateLoginDialog(developerBuild);
  if (dialog == nullptr) return;
  dialog->SetReloadMode();
  dialog->InitDependencies(*globalContext_);
  services_.rootUI->BindDialog(kLoginDialogId);
  dialog->Object().SetAsFirstSibling();
  StartTask(globalContext_->CacheAssets(dialog, loginDialogLife_));
}

void Game::LogRemote(const std::string& type, const std::string& text) {
  if (globalContext_ != nullptr) globalContext_->LogOnLoggly(type, text);
}

// Picks and remembers the sequence for a dialog's login. Asking for the mock backend without an
// offline login falls back to the network one; null means that the start-up has not made the login
// context yet.
LoginSequence* Game::DialogLogins::Prepare(LoginBackend backend, const std::optional<std::string>& userName) {
  if (game_.run_->loginContext == nullptr) return nullptr;
  LoginSequence* sequence = backend == LoginBackend::Mock && game_.services_.mockLogin != nullptr
                                ? game_.services_.mockLogin
                                : (game_.services_.netLogin != nullptr ? game_.services_.netLogin
                                                                       : &NetLoginSequence::GetInstance());
  game_.loginInUse_ = sequence;
  game_.loginUserName_ = userName;
  sequence->InitDependencies(*game_.run_->loginContext);
  return sequence;
}

void Game::DialogLogins::LoginWithFlags(bool tryGameCenter, bool tryGooglePlay, bool tryFacebook) {
  // No name goes with this login, so a later reload also passes none instead of the stored one.
  LoginSequence* sequence = Prepare(LoginBackend::Network, std::nullopt);
  if (sequence == nullptr) return;
  // A stand-in sequence has no identities to choose from.
  if (auto* net = dynamic_cast<NetLoginSequence*>(sequence)) {
    net->Login(tryGameCenter, tryGooglePlay, tryFacebook);
  } else {
    sequence->Login(std::nullopt);
  }
}

void Game::DialogLogins::LoginWithName(LoginBackend backend, const std::string& userName) {
  if (LoginSequence* sequence = Prepare(backend, userName)) sequence->Login(userName);
}

void Game::DialogLogins::ReloadPlayer(LoginBackend backend, const std::optional<std::string>& userName) {
  if (LoginSequence* sequence = Prepare(backend, userName)) sequence->ReloadPlayer(userName);
}
