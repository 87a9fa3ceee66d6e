#pragma once

// The containers of the client's services. The global context is made once,
// in the run's second frame, and lives until the app ends: its constructor
// makes the plain services, its creation-time set-up (Awake) the task host,
// the build configuration, the configuration handler, the language, the
// localisation, the mock tickets and the platform service wrappers. The start
// and the login bind the rest into it.
//
// Members whose services come with later parts of the client are declared in
// their place and stay empty until those parts bind them.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "devtools/flags/flags.h"
#include "devtools/flags/mock_tickets.h"
#include "foundation/common/clocks.h"
#include "gameconfig/loading/config_handler.h"
#include "net/rpc/rpc_commands.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "player/game_logic.h"
#include "player/hero_helpers.h"
#include "player/player_services.h"
#include "shell/services/analytics.h"
#include "shell/services/build_config.h"
#include "shell/services/localisation.h"
#include "shell/services/platform_wrappers.h"
#include "shell/services/remote_log.h"
#include "shell/services/task_host.h"
#include "simulation/init_helpers.h"

// Parts of the client that bind themselves here when they land.
class FindBattleDialogViewService;
class SpritePool;
class SpritesheetPool;
class AudioClipPool;
class TemplatePool;
class TimeService;
class NotificationRepository;
class UIHelper;
class PlayerHeroViewService;
class PlayerProfileService;
class PlayerService;
class PlayerAdditionalInfoService;
class PullingRepository;
class SecureStorage;
class AllianceService;
class AudioService;
class ReplayService;
class GameRpcService;
class BackendRpcService;
class RootUI;
class IRootUI;
class IStore;
class FakeStore;
class Purchaser;
class GameContainer;
class GameReloader;
class BackendContext;
class IGameContainerUi;
struct BattleGlobalContext;
struct BattleSessionConfig;
struct GameContainerDependencies;
class GlobalBackendContext;
struct FlowServices;
class ILoginStarter;
namespace platform::credentials {
class ICredentialStore;
}
namespace rooms {
class ILobbyScreens;
class IBattleSessions;
}

// Told the login bar's progress while the assets are cached.
class ILoadingProgress {
 public:
  virtual ~ILoadingProgress() = default;
  virtual void UpdateLoadingProgress(float progress) = 0;
};

class GameContext : public platform::engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GameContext";

  virtual void SetupBindings(GameContext* /*parentContext*/) {}
  // What stopped the creation-time set-up, if anything.
  virtual std::exception_ptr CreationError() const { return nullptr; }

  // A new scene object named `name` (T's type name when empty) with a T on
  // it, whose creation-time set-up runs now; then the pre-binding action and
  // SetupBindings with the parent.
  template <class T, class... Args>
    requires std::is_base_of_v<GameContext, T>
  static T& Create(platform::engine::Engine& engine, std::string_view name,
                   GameContext* parentContext, const std::function<void(T&)>& preBinding,
                   Args&&... args) {
    auto& object = engine.CreateObject(std::string(name.empty() ? T::kTypeName : name));
    T& context = object.AddComponent<T>(std::forward<Args>(args)...);
    if (std::exception_ptr error = context.CreationError()) {
      // A context without its services must not be handed out.
      object.Destroy();
      std::rethrow_exception(error);
    }
    if (preBinding) preBinding(context);
    context.SetupBindings(parentContext);
    return context;
  }
};

// What the global context is made over; all of it outlives the context.
struct GlobalContextServices {
  const platform::resources::IResources& resources;
  platform::storage::IFileSystem& files;
  platform::storage::IPreferences& preferences;
  platform::http::IHttpClient& http;
  const platform::patch::IPatchApplier& patcher;
  platform::services::PlatformServices platform;
  const common::IDeviceClock& deviceClock;
  // Reads the mock login's tickets; only the developer client binds it, so a
  // production link holds neither the reader nor the resource's name. Called
  // in developer builds only.
  std::function<MockTickets(const platform::resources::IResources&, bool developerBuild)> mockTicketSource = {};
};

class GlobalContext final : public GameContext, public ClientContext {
 public:
  static constexpr std::string_view kTypeName = "GlobalContext";
  static constexpr std::string_view kLobbyOnlySheets[] = {"WorldMapNodeImages", "League",
                                                          "HeroProfilePopup", "HeroSkinIcons"};
  static constexpr std::string_view kLobbySheetsToLoad[] = {"HeroProfilePopup", "HeroSkinIcons",
                                                            "League", "WorldMapNodeImages"};
  using AuditForwarder = std::function<void(std::shared_ptr<net::rpc::IAuditChange>)>;
  using SheetFunction = std::function<void(std::string_view)>;

  explicit GlobalContext(GlobalContextServices services);
  ~GlobalContext() override;

  void SetupBindings(GameContext* parentContext) override { GameContext::SetupBindings(parentContext); }
  std::exception_ptr CreationError() const override { return creationError_; }

  // ClientContext. The local player must be bound.
  UserProfile& GetLocalPlayer() override;
  const trelk::gameconfig::GameConfig* GetGameConfig() override;
  PlayerCoreService& GetPlayerCoreService() override { return playerCoreService; }
  // Through the bound RPC service's forwarder; kept until one is bound.
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override;
  RuleAnalytics& GetRuleAnalytics() override { return analyticsHelper; }
  // A new rule handler over this context on every call; nothing is cached.
  GameLogicHandler GetGameLogicHandler() { return GameLogicHandler(*this); }

  UserProfile* GetLocalPlayerOrNull() const { return localPlayer; }
  // The screens' root (null without screens), and the same dialogs by id as
  // the shell calls them.
  RootUI* GetRootUI() const { return rootUI; }
  IRootUI* GetRootUIById() const { return rootUIById; }
  GameContainer* GetGameContainer() const { return gameContainer; }
  GameReloader* GetGameReloader() const { return gameReloader; }
  // What the meta flows run over (purchases, gachas); null before the
  // start-up made them.
  FlowServices* GetFlowServices() const { return flowServices; }
  // Null while no backend service is bound.
  GameRpcService* GetGameRpcService() const { return gameRpcService; }
  // The bound service when it is the backend service of "GameNet".
  BackendRpcService* GetBackendRpcService() const;
  // The context as the backend session sees it; made by the set-up.
  BackendContext& GetBackendContext();
  GlobalBackendContext& GetGlobalBackendContext() { return *backendContext_; }
  const common::IDeviceClock& DeviceClock() const { return services_.deviceClock; }
  const platform::resources::IResources& Resources() const { return services_.resources; }
  platform::storage::IPreferences& Preferences() const { return services_.preferences; }
  platform::services::IDeviceInfo& Device() const { return services_.platform.device; }
  platform::storage::IFileSystem& Files() const { return services_.files; }
  platform::http::IHttpClient& Http() const { return services_.http; }
  const platform::services::PlatformServices& Platform() const { return services_.platform; }

  void BindLocalPlayer(UserProfile& profile) { localPlayer = &profile; }
  void BindRootUI(RootUI* ui, IRootUI* byId) {
    rootUI = ui;
    rootUIById = byId;
  }
  void BindGameContainer(GameContainer* container) { gameContainer = container; }
  void BindGameReloader(GameReloader* reloader) { gameReloader = reloader; }
  // Other flows drop the purchaser (and the store of our own with it).
  void BindFlowServices(FlowServices* services);
  // The run's one store purchaser, made on first use over the bound store;
  // null before the start-up made the flows. It outlives the home screens:
  // a purchase the backend left pending comes back to it.
  Purchaser* GetPurchaser();
  // The phone's store, before the first purchase; until one is given, a
  // store of our own that lists the configured products at their US prices.
  void BindStore(IStore* store) { store_ = store; }
  // The logins the login dialogs start; none before the start-up binds them.
  void BindLoginStarter(ILoginStarter* starter) { loginStarter = starter; }
  ILoginStarter* GetLoginStarter() const { return loginStarter; }
  // The lobby's and private rooms' screens and battle sessions as the pages
  // reach them (null unbinds). Unbound, nothing is shown or started and
  // every use is a logged error.
  void BindLobbyScreens(rooms::ILobbyScreens* screens, rooms::IBattleSessions* sessions);
  rooms::ILobbyScreens& GetLobbyScreens();
  rooms::IBattleSessions& GetLobbySessions();
  // Stores the service and makes a new replay service over it (through
  // `makeReplayService` when given); audits queued meanwhile go to
  // `forwardAudit`.
  void BindGameRpcService(GameRpcService* service, AuditForwarder forwardAudit = {},
                          std::function<std::shared_ptr<ReplayService>(GameRpcService&)>
                              makeReplayService = {});
  // The backend service of "GameNet": bound as above, queued audits go to it.
  void BindBackendRpcService(BackendRpcService* service,
                             std::function<std::shared_ptr<ReplayService>(GameRpcService&)>
                                 makeReplayService = {});
  // The replay service stays.
  void UnbindGameRpcService();

  bool IsProduction() const { return buildConfig.IsProduction(); }

  // What the battle-session container takes from this context: its clocks,
  // tickets, translations, configuration, local player, notifications and
  // the backend service binding. The battles' screens and the container's
  // dialogs come from the caller until their parts bind themselves here.
  // Without a backend context of the caller's, the backend session sees this one.
  GameContainerDependencies ContainerDependencies(BattleGlobalContext& battle, IGameContainerUi& ui,
                                                  BackendContext* backendContext);
  // What a battle reads of the build configuration, as it stands: the login
  // and the lobby move the battle server between battles. Settings that are
  // not the build configuration's are left as they are.
  static void ReadBattleSettings(const EnvBuildConfig& build, BattleSessionConfig& battle);

  // The login bar's steps, one a frame: 0.1, 0.25, 0.5, 0.75, 1.0.
  // With `dialogLife`, the bar is told only while that component lives: a
  // login dialog may close (and go) before the caching ends.
  platform::engine::Task<> CacheAssets(
      ILoadingProgress* loginDialog,
      std::optional<platform::engine::WeakRef<platform::engine::Component>> dialogLife = std::nullopt);
  void PrepareSpritesheetsForBattleOnly();
  void PrepareSpritesheetsForLobbyOnly();
  // Once per run, with the logged-in player.
  void InitComponentsAfterLogin();

  void LogOnLoggly(const std::string& type, const std::string& text) {
    LogOnLoggly(type, text, false);
  }
  void LogOnLoggly(const std::string& type, const std::string& text, bool logOnlyOnDeveloper);
  RemoteLogReporter& RemoteLog() { return *remoteLog_; }

  // The sprite sheet cache, until the UI's pool binds itself: loads and
  // unloads by name, in order; a loaded sheet stays as it is.
  void BindSpritesheetFunctions(SheetFunction load, SheetFunction unload);
  const std::vector<std::string>& LoadedSpritesheets() const { return loadedSheets_; }

  // The stored language (an older client's, from the preferences, moves to
  // the identity store), else the device's, stored from then on.
  static trelk::i18n::Language ChooseLanguage(SecureStorage& storage,
                                              platform::services::DeviceLanguage systemLanguage);
  // The directory of cached configurations and translations.
  std::string EnvironmentDirectory() const;

  // What each field holds, in declaration order, for diagnostics and tests.
  struct FieldState {
    std::string field;
    std::string holds;  // "" when empty
    friend bool operator==(const FieldState&, const FieldState&) = default;
  };
  std::vector<FieldState> DescribeFields() const;

  // Fields in the order the constructor and the set-up make them.
  std::shared_ptr<FindBattleDialogViewService> findBattleDialogViewService;
  GameEventNotifier eventNotifier;
  std::shared_ptr<SpritePool> spritePool;
  std::shared_ptr<SpritesheetPool> spritesheetPool;
  std::shared_ptr<AudioClipPool> audioClipPool;
  std::shared_ptr<TemplatePool> templatePool;
  std::shared_ptr<TemplatePool> heroTemplatePool;
  std::shared_ptr<TemplatePool> battleTemplatePool;
  common::ServerTime serverTime;
  net::rpc::TrelkTicketService ticketService;
  std::shared_ptr<TimeService> timeService;
  std::shared_ptr<NotificationRepository> notificationRepository;
  FlagsService flagsService;
  std::shared_ptr<UIHelper> uiHelper;
  AnalyticsHelper analyticsHelper;
  HeroStatsService heroStatsService;
  trelk::simulation::BattleInitializerHelper battleInitializerHelper;
  net::rpc::GameRpcServiceConfig gameRpcServiceConfig;
  std::shared_ptr<PlayerHeroViewService> playerViewService;
  PlayerCoreService playerCoreService;
  std::shared_ptr<PlayerProfileService> playerProfileService;
  std::shared_ptr<PlayerService> playerService;
  std::shared_ptr<PlayerAdditionalInfoService> playerAdditionalInfoService;
  std::shared_ptr<PullingRepository> pullingRepository;
  std::shared_ptr<SecureStorage> secureStorage;
  std::shared_ptr<AllianceService> allianceService;
  // Made by the creation-time set-up.
  ::TaskHost* taskHost = nullptr;
  std::shared_ptr<AudioService> audioService;
  EnvBuildConfig buildConfig;
  std::unique_ptr<trelk::gameconfig::GameConfigHandler> gameConfigHandler;
  std::unique_ptr<ClientLocalisationRepository> localisationRepository;
  FacebookComponent* facebookComponent = nullptr;
  GooglePlayComponent* googlePlayComponent = nullptr;
  IronSourceComponent* ironSourceComponent = nullptr;
  DeltaDNAComponent* deltaDNACompoment = nullptr;
  AppsFlyerComponent* appsFlyerComponent = nullptr;
  MockTickets mockTickets;
  // Bound later.
  std::shared_ptr<ReplayService> replayService;
  UserProfile* localPlayer = nullptr;
  GameRpcService* gameRpcService = nullptr;
  RootUI* rootUI = nullptr;
  IRootUI* rootUIById = nullptr;
  GameContainer* gameContainer = nullptr;
  GameReloader* gameReloader = nullptr;
  FlowServices* flowServices = nullptr;
  ILoginStarter* loginStarter = nullptr;
  bool areComponentsInited = false;

 protected:
  void Awake() override;

 private:
  void SetUp();
  void LoadSheet(std::string_view name);
  void UnloadSheet(std::string_view name);

  GlobalContextServices services_;
  // The stand-in of the protected credential storage, in the data folder.
  std::unique_ptr<platform::credentials::ICredentialStore> credentialStore_;
  std::unique_ptr<GlobalBackendContext> backendContext_;
  BackendRpcService* backendRpcService_ = nullptr;
  std::exception_ptr creationError_;
  std::unique_ptr<RemoteLogReporter> remoteLog_;
  AuditForwarder forwardAudit_;
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> pendingAudits_;
  SheetFunction loadSheet_;
  SheetFunction unloadSheet_;
  std::vector<std::string> loadedSheets_;
  rooms::ILobbyScreens* lobbyScreens_ = nullptr;
  rooms::IBattleSessions* lobbySessions_ = nullptr;
  IStore* store_ = nullptr;
  std::unique_ptr<FakeStore> ownStore_;
  std::unique_ptr<Purchaser> purchaser_;
  // What the getters hand out while nothing is bound: each use is an error.
  std::shared_ptr<rooms::ILobbyScreens> unboundLobbyScreens_;
  std::shared_ptr<rooms::IBattleSessions> unboundLobbySessions_;
};
