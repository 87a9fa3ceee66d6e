/*
 * Builds the client's shared services and hands them, with the later bindings, to the screens, the
 * login and the battles. Construction makes what needs no build configuration; the set-up run by
 * Awake loads that configuration and makes what depends on it, with the backend's view of the
 * context last. Later parts of the client bind themselves through raw pointers that are not owned
 * here, and the getters fall back, return null or throw while a binding is absent. Audit changes
 * and sprite sheet names that arrive before their receiver is bound are kept in lists. The classes
 * in the unnamed namespace stand in for the lobby's screens and battle sessions, logging errors
 * where a real one would act.
 */
#include "shell/global_context.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "foundation/common/logger.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/repositories.h"
#include "net/flows/fake_store.h"
#include "net/flows/purchase_flows.h"
#include "net/login/secure_storage.h"
#include "net/social/alliance_service.h"
#include "net/rooms/find_battle_dialog_view_service.h"
#include "net/rooms/lobby_screens.h"
#include "net/rooms/replay_service.h"
#include "platform/credentials/credential_store.h"
#include "shell/game_container.h"
#include "shell/global_backend_context.h"

using platform::engine::Task;
using trelk::i18n::Language;

// The initialisers read the parameter, not services_: members are initialised in declaration
// order, and services_ is declared after the public members, so it is still unset while
// serverTime, flagsService and analyticsHelper are made. playerCoreService may take eventNotifier
// because that one is declared earlier.
GlobalContext::GlobalContext(GlobalContextServices services)
    : findBattleDialogViewService(std::make_shared<FindBattleDialogViewService>()),
      serverTime(services.deviceClock),
      flagsService(services.preferences),
      analyticsHelper(services.platform.analytics, services.platform.socialLogin,
                      services.platform.attribution),
      playerCoreService(eventNotifier),
      services_(services) {
  notificationRepository = std::make_shared<NotificationRepository>();
  pullingRepository = std::make_shared<PullingRepository>();
  allianceService = std::make_shared<AllianceService>();
  // Must come before secureStorage, which is made over this store. The set-up then reads the
  // language through secureStorage.
  credentialStore_ =
      std::make_unique<platform::credentials::FileCredentialStore>(services_.files.PersistentDataPath());
  secureStorage = std::make_shared<SecureStorage>(*credentialStore_, services_.preferences);
}

// backendContext_ is the last thing SetUp makes, so this throws before the set-up and also after
// one that stopped halfway.
BackendContext& GlobalContext::GetBackendContext() {
  if (!backendContext_) throw std::logic_error("GlobalContext: the set-up has not run");
  return *backendContext_;
}

GlobalContext::~GlobalContext() {
  // A backend service whose object outlives this context must not call it.
  if (backendRpcService_ != nullptr && gameRpcService == backendRpcService_) backendRpcService_->UnbindGlobalContext();
  // The static helpers must not outlive the services they were bound to.
  NativePopupHelper::Bind(nullptr);
  LocalNotificationHelper::Bind(nullptr, nullptr);
}

// Binding the same pointer again keeps the purchaser. Any other value, null included, drops it,
// because it was made over the old services; the next GetPurchaser makes a new one, or returns
// null when no services are bound.
void GlobalContext::BindFlowServices(FlowServices* services) {
  if (services != flowServices && purchaser_ != nullptr) {
    // The store still names the purchaser as its listener.
    purchaser_.reset();
    // Only a store made here is forgotten along with its object; one given through BindStore stays
    // bound and serves the next purchaser.
    if (store_ == ownStore_.get()) store_ = nullptr;
    ownStore_.reset();
  }
  flowServices = services;
}

// Returns null without flow services, and makes the purchaser on the first call that finds them.
// Later calls return the same object until BindFlowServices drops it.
Purchaser* GlobalContext::GetPurchaser() {
  if (purchaser_ == nullptr && flowServices != nullptr) {
    if (store_ == nullptr) {
      // The catalogue is computed once, when the store is made. With no configuration loaded yet
      // it is empty, and it stays so until other flow services are bound and a new store is made.
      const trelk::gameconfig::GameConfig* config = GetGameConfig();
      ownStore_ = std::make_unique<FakeStore>(config != nullptr ? FakeStore::CatalogueOf(*config)
                                                                : std::vector<StoreProduct>{});
      store_ = ownStore_.get();
    }
    purchaser_ = std::make_unique<Purchaser>(*flowServices, *store_);
  }
  return purchaser_.get();
}

// A slash is added to the data path only when it lacks one: "/data" and "/data/" with the
// environment "dev" both give "/data/dev/". buildConfig must be loaded first, since its
// environment name is part of the path.
std::string GlobalContext::EnvironmentDirectory() const {
  std::string dir = services_.files.PersistentDataPath();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  dir += buildConfig.envName.value_or("");
  dir += '/';
  return dir;
}

// A stored name that parses is returned without being written again. An empty one takes the
// device's language, and one that does not parse goes on with what the variable holds, which
// starts as English.
Language GlobalContext::ChooseLanguage(SecureStorage& storage, platform::services::DeviceLanguage systemLanguage) {
  const std::string stored = storage.GetUserLanguage();
  Language language = Language::ENGLISH;
  if (stored.empty()) {
    language = ClientLocalisationRepository::MapSystemLanguage(systemLanguage);
  } else if (trelk::i18n::TryParseLanguage(stored, language)) {
    return language;
  }
  // Reached only when nothing usable was stored, so the choice made now is the one read back on
  // the next run, even if the device's language has changed by then.
  storage.SetUserLanguage(std::string(trelk::i18n::LanguageName(language)));
  return language;
}

void GlobalContext::Awake() {
  // The engine swallows what escapes a hook; Create hands the error on.
  try {
    SetUp();
  } catch (...) {
    // Kept for CreationError, which Create reads right after adding the component: it destroys the
    // object and rethrows, so no caller of Create receives a half-made context.
    creationError_ = std::current_exception();
  }
}

// The order matters. The build configuration comes before the remote log, the environment
// directory and the mock ticket check; the language comes before the localisation, and the
// localisation before the rewarded video component.
void GlobalContext::SetUp() {
  taskHost = &Object().AddComponent<::TaskHost>();
  // The audio service joins here (over audioClipPool and taskHost) when it lands.
  buildConfig = EnvBuildConfig::Load(services_.resources);
  // Made before the configuration handler, whose log callback ends here. Both callbacks read the
  // context when they are called, not now, so a player or ticket that is set later is seen.
  remoteLog_ = std::make_unique<RemoteLogReporter>(
      services_.http, services_.platform.device, buildConfig.IsProduction(),
      [this]() -> std::optional<std::string> {
        if (localPlayer == nullptr) return std::nullopt;
        return localPlayer->playerId;
      },
      [this] {
        std::vector<std::string> secrets;
        // Unset values are skipped, so the list holds only strings that exist at the moment of the
        // call.
        for (const auto* v : {&ticketService.ticket, &ticketService.battleTicket,
                              &ticketService.deviceId}) {
          if (*v) secrets.push_back(**v);
        }
        if (mockTickets.credentials) {
          for (const auto& c : *mockTickets.credentials) {
            if (c.ticket) secrets.push_back(*c.ticket);
          }
        }
        return secrets;
      });
  gameConfigHandler = std::make_unique<trelk::gameconfig::GameConfigHandler>(
      trelk::gameconfig::GameConfigHandler::Services{services_.resources, services_.files,
                                                     services_.http, services_.patcher},
      EnvironmentDirectory(),
      [this](const std::string& type, const std::string& text) { LogOnLoggly(type, text); });
  const Language language =
      ChooseLanguage(*secureStorage, services_.platform.device.SystemLanguage());
  localisationRepository = std::make_unique<ClientLocalisationRepository>(
      ClientLocalisationRepository::Services{services_.resources, services_.files, services_.http},
      language, EnvironmentDirectory());
  // All three conditions must hold: a bound source, developer mode and a build that is not
  // production. Otherwise mockTickets keeps its default state.
  if (services_.mockTicketSource && buildConfig.devMode && !buildConfig.IsProduction())
    mockTickets = services_.mockTicketSource(services_.resources, buildConfig.devMode);
  // These helpers are static and hold plain pointers, so each Bind here is paired with a null Bind
  // in the destructor.
  NativePopupHelper::Bind(&services_.platform.nativeDialogs);
  LocalNotificationHelper::Bind(&services_.platform.localNotifications, &services_.platform.device);
  facebookComponent = &Object().AddComponent<FacebookComponent>(services_.platform.socialLogin);
  facebookComponent->AwakeInit();
  googlePlayComponent = &Object().AddComponent<GooglePlayComponent>(services_.platform.gameServices);
  googlePlayComponent->AwakeInit();
  ironSourceComponent =
      &Object().AddComponent<IronSourceComponent>(services_.platform.rewardedVideos);
  ironSourceComponent->AwakeInitDependencies(*localisationRepository);
  // This component and the next are only added here. Their Init waits for
  // InitComponentsAfterLogin, because it takes the player's id.
  appsFlyerComponent = &Object().AddComponent<AppsFlyerComponent>(services_.platform.attribution,
                                                                  services_.platform.device);
  deltaDNACompoment = &Object().AddComponent<DeltaDNAComponent>(services_.platform.analytics,
                                                                services_.platform.device);
  // Last, because its constructor expects a context whose set-up has been done.
  backendContext_ = std::make_unique<GlobalBackendContext>(*this);
}

// Throws rather than returning null; code that may run before the login asks GetLocalPlayerOrNull
// instead.
UserProfile& GlobalContext::GetLocalPlayer() {
  if (localPlayer == nullptr) throw std::logic_error("GlobalContext: no local player bound");
  return *localPlayer;
}

// Null in two cases: before the set-up has made the handler, and while the handler holds no
// configuration.
const trelk::gameconfig::GameConfig* GlobalContext::GetGameConfig() {
  return gameConfigHandler ? gameConfigHandler->config.get() : nullptr;
}

// With a forwarder the change leaves at once. Without one it waits in pendingAudits_, in order of
// arrival, until BindGameRpcService brings a forwarder.
void GlobalContext::QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) {
  if (forwardAudit_) {
    forwardAudit_(std::move(change));
  } else {
    pendingAudits_.push_back(std::move(change));
  }
}

// The pointers are not owned, and each may be null by itself: the two getters fall back
// separately.
void GlobalContext::BindLobbyScreens(rooms::ILobbyScreens* screens, rooms::IBattleSessions* sessions) {
  lobbyScreens_ = screens;
  lobbySessions_ = sessions;
}

namespace {

// The lobby's screens and sessions before the client binds its own: the
// flows may be made (dialogs build theirs as they open), but nothing they
// ask for is shown or started, and each call says so.
void Unbound(const char* call) {
  common::MWLogger::Error(0, "GlobalContext: no lobby screens or battle sessions bound for", call);
}

// The dialogs it opens: kept, so that the flows hold them as they would
// real ones, and silent but for the errors.
class UnboundWaitingDialog final : public rooms::IWaitingForPlayersDialog {
 public:
  void Init(const rooms::WaitingDialogInit&) override { Unbound("the lobby dialog's Init"); }
  void UpdateWaiting(const rooms::BattleWaitingNotificationTO*) override {}
  void UpdateWaiting(rooms::LobbyValues) override {}
  void EnableUpdate() override {}
};

class UnboundRoomDialog final : public rooms::IMatchmakingRoomDialog {
 public:
  void Init(trelk::game::proto::PrivateRoomType, const rooms::OptText&, const rooms::OptText&,
            const rooms::OptText&) override {
    Unbound("the room dialog's Init");
  }
  void InitRoom(const rooms::OptText&, const rooms::OptText&) override {}
  bool IsInRoom() const override { return false; }
};

// Serves the flows until real screens are bound. It owns the two dialogs it hands out, so
// references to them live as long as this object does.
class UnboundLobbyScreens final : public rooms::ILobbyScreens {
 public:
  void ShowConfirmation(std::string, std::string, std::function<void()>) override { Unbound("ShowConfirmation"); }
  bool SwitchMainDialog(rooms::MainDialogPage) override {
    Unbound("SwitchMainDialog");
    // False, because no page was switched.
    return false;
  }
  // No dialog is reported as open, even after OpenWaitingDialog or OpenRoomDialog has returned
  // one; a caller reaches it only through the reference it was given.
  rooms::IWaitingForPlayersDialog* GetWaitingDialog() override { return nullptr; }
  rooms::IMatchmakingRoomDialog* GetRoomDialog() override { return nullptr; }
  rooms::IWaitingForPlayersDialog& OpenWaitingDialog() override {
    Unbound("OpenWaitingDialog");
    return waiting_;
  }
  rooms::IMatchmakingRoomDialog& OpenRoomDialog() override {
    Unbound("OpenRoomDialog");
    return room_;
  }
  void CloseDialog(const std::string&) override { Unbound("CloseDialog"); }
  void CloseAllDialogs() override { Unbound("CloseAllDialogs"); }
  void ShowHome(const rooms::OptText&, bool) override { Unbound("ShowHome"); }
  void SetPageChangesAllowed(bool) override { Unbound("SetPageChangesAllowed"); }

 private:
  UnboundWaitingDialog waiting_;
  UnboundRoomDialog room_;
};

// The Progress arguments are dropped, so a caller gets neither a session nor a progress call.
class UnboundBattleSessions final : public rooms::IBattleSessions {
 public:
  void CreateBattleSession(const rooms::OptText&, uint32_t, const rooms::ConfigInfo*, const rooms::Participants&, bool,
                           Progress) override {
    Unbound("CreateBattleSession");
  }
  void CreateSinglePlayerBattleSession(const rooms::OptText&, uint32_t, const rooms::Participants&,
                                       Progress) override {
    Unbound("CreateSinglePlayerBattleSession");
  }
  void StartPreparedBattleSession(int64_t) override { Unbound("StartPreparedBattleSession"); }
  // Silent, since no creation was ever started that could be stopped.
  void StopBattleSessionCreation() override {}
  void EndCurrentBattleSession(bool) override { Unbound("EndCurrentBattleSession"); }
  void ClearBattleCache() override { Unbound("ClearBattleCache"); }
};

}  // namespace

rooms::ILobbyScreens& GlobalContext::GetLobbyScreens() {
  if (lobbyScreens_ != nullptr) return *lobbyScreens_;
  if (!unboundLobbyScreens_) unboundLobbyScreens_ = std::make_shared<UnboundLobbyScreens>();
  return *unboundLobbyScreens_;
}

rooms::IBattleSessions& GlobalContext::GetLobbySessions() {
  if (lobbySessions_ != nullptr) return *lobbySessions_;
  if (!unboundLobbySessions_) unboundLobbySessions_ = std::make_shared<UnboundBattleSessions>();
  return *unboundLobbySessions_;
}

// A null service leaves the replay service as it was but still replaces the forwarder. The service
// is stored before the replay factory runs, and queued audits go out only after the replay service
// exists.
void GlobalContext::BindGameRpcService(
    GameRpcService* service, AuditForwarder forwardAudit,
    std::function<std::shared_ptr<ReplayService>(GameRpcService&)> makeReplayService) {
  gameRpcService = service;
  forwardAudit_ = std::move(forwardAudit);
  if (service != nullptr) {
    replayService = makeReplayService ? makeReplayService(*service) : std::make_shared<ReplayService>(*service);
  }
  if (forwardAudit_) {
    // The exchange empties the member before the first change is sent, so the loop runs over its
    // own list and not over one that could change under it. Three changes queued before the
    // binding go out as first, second, third, and pendingAudits_ is left empty.
    for (auto& change : std::exchange(pendingAudits_, {})) forwardAudit_(std::move(change));
  }
}

// backendRpcService_ is set first, so once the general binding has stored the same service,
// GetBackendRpcService already answers for the replay factory and the forwarded audits. A null
// service leaves the forwarder empty, and new changes queue again.
void GlobalContext::BindBackendRpcService(
    BackendRpcService* service,
    std::function<std::shared_ptr<ReplayService>(GameRpcService&)> makeReplayService) {
  backendRpcService_ = service;
  AuditForwarder forward;
  if (service != nullptr) {
    forward = [service](std::shared_ptr<net::rpc::IAuditChange> change) { service->QueueAuditChange(std::move(change)); };
  }
  BindGameRpcService(service, std::move(forward), std::move(makeReplayService));
}

BackendRpcService* GlobalContext::GetBackendRpcService() const {
  // BindGameRpcService can put another service in place without touching backendRpcService_. Only
  // when both pointers agree is the backend service the one in use.
  if (backendRpcService_ == nullptr || gameRpcService != backendRpcService_) return nullptr;
  return backendRpcService_;
}

void GlobalContext::UnbindGameRpcService() {
  gameRpcService = nullptr;
  backendRpcService_ = nullptr;
  // The forwarder holds a plain pointer to the service, so it must go with it. From here on
  // QueueAuditChange collects changes for the next binding.
  forwardAudit_ = {};
}

// Names already recorded in loadedSheets_ are not passed on to the new loader. Once a function is
// bound, its calls bypass that list.
void GlobalContext::BindSpritesheetFunctions(SheetFunction load, SheetFunction unload) {
  loadSheet_ = std::move(load);
  unloadSheet_ = std::move(unload);
}

// Without a loader the name is recorded once: loading "League" twice leaves one entry, in its
// first position.
void GlobalContext::LoadSheet(std::string_view name) {
  if (loadSheet_) {
    loadSheet_(name);
    return;
  }
  if (std::find(loadedSheets_.begin(), loadedSheets_.end(), name) == loadedSheets_.end()) {
    loadedSheets_.emplace_back(name);
  }
}

void GlobalContext::UnloadSheet(std::string_view name) {
  if (unloadSheet_) {
    unloadSheet_(name);
    return;
  }
  // A name that is not in the list is simply ignored.
  std::erase(loadedSheets_, name);
}

// A coroutine that uses this context after each wait, so the context must outlive it. dialogLife
// is taken by value and therefore stays with the coroutine across frames.
Task<> GlobalContext::CacheAssets(ILoadingProgress* loginDialog,
                                  std::optional<platform::engine::WeakRef<platform::engine::Component>> dialogLife) {
  struct Step {
    std::vector<std::string_view> sheets;
    float progress;
  };
  // The first step has no sheets, so the bar shows 0.1 before any loading begins. Being static,
  // the table is not rebuilt for each call.
  static const Step steps[] = {
      {{}, 0.1f},
      {{"CommonUI", "HomeScreen", "HeroSkinIcons"}, 0.25f},
      {{"HeroIcons", "HeroProfilePopup", "League"}, 0.5f},
      {{"WorldMapNodeImages", "SpellIcons"}, 0.75f},
      {{"AllianceAndPlayerIcons", "Popups"}, 1.0f},
  };
  for (const Step& step : steps) {
    for (std::string_view sheet : step.sheets) LoadSheet(sheet);
    // Asked again in every step, because the dialog may go during the wait of the step before.
    // Without dialogLife the caller vouches for loginDialog until the end. Loading goes on either
    // way; only the bar is skipped.
    const bool alive = !dialogLife || dialogLife->Get() != nullptr;
    if (loginDialog != nullptr && alive) loginDialog->UpdateLoadingProgress(step.progress);
    // Also waits after the last step, so the task ends a frame after 1.0 was reported.
    co_await platform::engine::NextFrame();
  }
}

// After CacheAssets has recorded its ten sheets, this removes four and leaves six, among them
// "CommonUI" and "HeroIcons", which battles and lobby share.
void GlobalContext::PrepareSpritesheetsForBattleOnly() {
  for (std::string_view sheet : kLobbyOnlySheets) UnloadSheet(sheet);
}

// Loads the same four sheets that the battle preparation unloads. In the recorded list they return
// at the end, after the six that stayed; those still present are not added twice.
void GlobalContext::PrepareSpritesheetsForLobbyOnly() {
  for (std::string_view sheet : kLobbySheetsToLoad) LoadSheet(sheet);
}

// The local player must be bound before this call. Without one the components get an empty id and
// analyticsHelper is passed over, yet the flag is set and a later call does nothing.
void GlobalContext::InitComponentsAfterLogin() {
  if (areComponentsInited) return;
  const std::string playerId =
      localPlayer != nullptr ? localPlayer->playerId.value_or("") : std::string();
  const bool developer = !IsProduction();
  deltaDNACompoment->Init(developer, playerId);
  appsFlyerComponent->Init(developer, playerId);
  if (localPlayer != nullptr) analyticsHelper.InitDependencies(*localPlayer, IsProduction());
  ironSourceComponent->InitWithUser(playerId);
  // Set last, so an Init that throws leaves the flag false and the next call runs all of them
  // again.
  areComponentsInited = true;
}

void GlobalContext::LogOnLoggly(const std::string& type, const std::string& text,
                                bool logOnlyOnDeveloper) {
  // Before the set-up has made the reporter, the message is dropped.
  if (remoteLog_) remoteLog_->LogOnLoggly(type, text, logOnlyOnDeveloper, *this);
}

std::vector<GlobalContext::FieldState> GlobalContext::DescribeFields() const {
  std::vector<FieldState> out;
  // Writes the type's name for a held field and an empty string otherwise. Members held by value
  // pass true, since they exist as long as the context does. FieldState compares by content, so a
  // changed name or order shows up as a difference.
  const auto add = [&](const char* field, bool held, const char* type) {
    out.push_back({field, held ? type : ""});
  };
  add("findBattleDialogViewService", findBattleDialogViewService != nullptr,
      "FindBattleDialogViewService");
  add("eventNotifier", true, "GameEventNotifier");
  add("spritePool", spritePool != nullptr, "SpritePool");
  add("spritesheetPool", spritesheetPool != nullptr, "SpritesheetPool");
  add("audioClipPool", audioClipPool != nullptr, "AudioClipPool");
  add("templatePool", templatePool != nullptr, "TemplatePool");
  add("heroTemplatePool", heroTemplatePool != nullptr, "TemplatePool");
  add("battleTemplatePool", battleTemplatePool != nullptr, "TemplatePool");
  add("serverTime", true, "ServerTime");
  add("ticketService", true, "TrelkTicketService");
  add("timeService", timeService != nullptr, "TimeService");
  add("notificationRepository", notificationRepository != nullptr, "NotificationRepository");
  add("flagsService", true, "FlagsService");
  add("uiHelper", uiHelper != nullptr, "UIHelper");
  add("analyticsHelper", true, "AnalyticsHelper");
  add("heroStatsService", true, "HeroStatsService");
  add("battleInitializerHelper", true, "BattleInitializerHelper");
  add("gameRpcServiceConfig", true, "GameRpcServiceConfig");
  add("playerViewService", playerViewService != nullptr, "PlayerHeroViewService");
  add("playerCoreService", true, "PlayerCoreService");
  add("playerProfileService", playerProfileService != nullptr, "PlayerProfileService");
  add("playerService", playerService != nullptr, "PlayerService");
  add("playerAdditionalInfoService", playerAdditionalInfoService != nullptr,
      "PlayerAdditionalInfoService");
  add("pullingRepository", pullingRepository != nullptr, "PullingRepository");
  add("secureStorage", secureStorage != nullptr, "SecureStorage");
  add("allianceService", allianceService != nullptr, "AllianceService");
  add("taskHost", taskHost != nullptr, "TaskHost");
  add("audioService", audioService != nullptr, "AudioService");
  // A value member that always exists, so its environment name tells whether it was loaded. The
  // credentials do the same for mockTickets below.
  add("buildConfig", buildConfig.envName.has_value(), "EnvBuildConfig");
  add("gameConfigHandler", gameConfigHandler != nullptr, "GameConfigHandler");
  add("localisationRepository", localisationRepository != nullptr, "ClientLocalisationRepository");
  add("facebookComponent", facebookComponent != nullptr, "FacebookComponent");
  add("googlePlayComponent", googlePlayComponent != nullptr, "GooglePlayComponent");
  add("ironSourceComponent", ironSourceComponent != nullptr, "IronSourceComponent");
  add("deltaDNACompoment", deltaDNACompoment != nullptr, "DeltaDNAComponent");
  add("appsFlyerComponent", appsFlyerComponent != nullptr, "AppsFlyerComponent");
  add("mockTickets", mockTickets.credentials.has_value(), "MockTickets");
  add("replayService", replayService != nullptr, "ReplayService");
  add("localPlayer", localPlayer != nullptr, "UserProfile");
  add("gameRpcService", gameRpcService != nullptr, "GameRpcService");
  // Either form of the root counts, since BindRootUI takes both and one may be null.
  add("rootUI", rootUI != nullptr || rootUIById != nullptr, "RootUI");
  add("gameContainer", gameContainer != nullptr, "GameContainer");
  add("gameReloader", gameReloader != nullptr, "GameReloader");
  add("areComponentsInited", areComponentsInited, "true");
  return out;
}

// Fills the caller's battle context and returns pointers to it, to the caller's ui and to members
// of this context, so all three must outlive the result. Call it after the set-up, which makes the
// handler, the localisation and the backend context.
GameContainerDependencies GlobalContext::ContainerDependencies(BattleGlobalContext& battle, IGameContainerUi& ui,
                                                               BackendContext* backendContext) {
  battle.serverTime = &serverTime;
  battle.ticketService = &ticketService;
  battle.localisation = localisationRepository.get();
  ReadBattleSettings(buildConfig, battle.buildConfig);
  // The id and the online state are copied as they are now; later changes to the profile do not
  // reach the battle's copy.
  if (localPlayer != nullptr) {
    battle.localPlayer.playerId = localPlayer->playerId;
    battle.localPlayer.isOnline = localPlayer->isOnline;
  }
  GameContainerDependencies deps;
  deps.battle = &battle;
  deps.gameConfigHandler = gameConfigHandler.get();
  deps.http = &services_.http;
  deps.patcher = &services_.patcher;
  deps.localPlayer = localPlayer;
  deps.notificationRepository = notificationRepository.get();
  deps.backendContext = backendContext != nullptr ? backendContext : backendContext_.get();
  // A function rather than a pointer, so the container sees the service bound at the time it asks.
  deps.gameRpcService = [this] { return gameRpcService; };
  deps.bindGameRpcService = [this](GameRpcService* service) {
    if (service == nullptr) {
      UnbindGameRpcService();
      return;
    }
    // The concrete type decides the route. A backend service also sets backendRpcService_, so
    // GetBackendRpcService finds it; any other service is bound with a forwarder of its own, and
    // null unbinds.
    if (auto* backend = dynamic_cast<BackendRpcService*>(service)) {
      BindBackendRpcService(backend);
      return;
    }
    BindGameRpcService(service, [service](std::shared_ptr<net::rpc::IAuditChange> change) {
      service->QueueAuditChange(std::move(change));
    });
  };
  deps.prepareSpritesheetsForLobbyOnly = [this] { PrepareSpritesheetsForLobbyOnly(); };
  // Reads buildConfig at each call, so a battle server changed since the last battle is picked up.
  deps.readBattleSettings = [this](BattleSessionConfig& settings) { ReadBattleSettings(buildConfig, settings); };
  deps.ui = &ui;
  return deps;
}

void GlobalContext::ReadBattleSettings(const EnvBuildConfig& build, BattleSessionConfig& battle) {
  // An absent setting is replaced by a default-constructed one, so a value from an earlier battle
  // does not linger in the target. The same holds for the next line.
  battle.battleNetConfig = build.battleNetConfig.value_or(BattleNetworkConfig{});
  battle.rpcServiceConfig = build.rpcServiceConfig.value_or(net::rpc::RpcServiceConfig{});
  battle.battlePingTimes = build.battlePingTimes;
  battle.battlePingDurationMS = build.battlePingDurationMS;
  battle.quadTreeDefaultCapacity = build.quadTreeDefaultCapacity;
  battle.replayWithReverting = build.replayWithReverting;
  battle.isProduction = build.IsProduction();
  battle.battle.clientVersion = build.clientVersion;
  battle.battle.missingEventFetchSize = build.missingEventFetchSize;
}
