/*
 * Runs the client without a window, from an argument list to an exit code. ProductionMain parses
 * the arguments, builds a ProductionClient, checks its build configuration and only then calls
 * Start, so a refused configuration creates no Game. The client owns the engine and the services,
 * and Start wires them into a Game component on an engine object. Time moves only when the
 * engine's loop is stepped, first by Start while it waits for the login dialog, then by Frames.
 */
#include "apps/client_production/production_client.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "apps/client/screens/battle_screens.h"
#include "apps/client/screens/client_platform.h"
#include "apps/client/screens/container_screens.h"
#include "battleclient/session/offline_ports.h"
#include "hud/dialogs/dialogs_presentation.h"
#include "hud/dialogs/root_battle_dialogs.h"
#include "hud/hud_presentation.h"
#include "net/backend/backend_context.h"
#include "net/flows/flows_ui.h"
#include "platform/engine/main_loop.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/ui/event_system.h"
#include "presentation/world/scene_presentation.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/templates.h"
#include "screens/lobby/root_lobby_screens.h"
#include "screens/login/login_dialogs.h"
#include "screens/login/login_ui.h"
#include "screens/login/root_backend_ui.h"
#include "shell/battle_start.h"
#include "shell/game.h"
#include "shell/global_backend_context.h"
#include "shell/global_context.h"
#include "shell/services/build_config.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/popup_native_dialogs.h"
#include "ui/dialogs/root_scene.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/screen_services.h"
#include "ui/dialogs/shell_root_adapter.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/heroes/hero_display.h"
#include "wiring/client_types.h"

namespace trelk::client {
namespace {

// What a shipped build reads when its folder carries no configuration of its own.
constexpr std::string_view kProductionBuildConfig = R"({"envName": "prod", "devMode": false})";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
// The limit on the wait in Start. At 1/60 s a frame, 600 frames are ten simulated seconds,
// whatever the real time taken.
constexpr int kMaxStartupFrames = 600;

// The choice is made once, here. The rest of the client sees only the interface, so a run without
// the network takes the same paths and differs in how its transfers end.
std::unique_ptr<platform::http::IHttpClient> MakeHttp(bool network) {
  if (network) return std::make_unique<platform::http::CurlHttpClient>();
  return std::make_unique<NoNetworkHttpClient>("no network");
}

class ProductionClient {
 public:
  // Members are initialised in the order they are declared, not in the order of this list: files_
  // has to precede prefs_, and m_ has to precede deviceClock_, which is built from its clock.
  explicit ProductionClient(const ProductionOptions& options)
      : resources_(options.resourcesDir, std::string(kProductionBuildConfig)),
        files_(options.dataDir),
        prefs_(files_),
        http_(MakeHttp(options.network)),
        deviceClock_(m_.clock) {
    auto& ui = m_.engine.CreateObject("EventSystem").AddComponent<platform::ui::UiSystem>();
    platform::ui::Screen screen;
    screen.width = kScreenWidth;
    screen.height = kScreenHeight;
    // The safe area is the whole screen, so the layout gets no inset at any edge.
    screen.safeArea = {0, 0, screen.width, screen.height};
    ui.SetScreen(screen);
    try {
      // If this throws BuiltInSheetError, the loop below is skipped and sheetNames_ stays empty.
      // Any other exception leaves the constructor and ends the run with code 1.
      trelk::art::RegisterBuiltInSheets(sheets_, resources_);
      for (const auto& e :
           trelk::art::ParseSheetIndex(resources_.LoadText(trelk::art::kSheetIndex).value_or(""))) {
        sheetNames_.push_back(e.name);
      }
    } catch (const trelk::art::BuiltInSheetError&) {
      // A folder without the built-in art: the screens draw plain fills.
    }
    trelk::templates::RegisterBuiltInTemplates(templates_);
    // Built last, once the sheets, their names and the templates are registered. It is an optional
    // because those steps have to run in the constructor's body first.
    screenServices_.emplace(
        ScreenPlatform{m_.engine, resources_, sheets_, sheetNames_, templates_, nullptr});
  }

  // The body runs before any member is destroyed, so the dialogs close while the engine and the
  // services still exist. The pointer is null when Start was not called or threw early.
  ~ProductionClient() {
    if (lobbyScreens_) lobbyScreens_->CloseAllDialogs();
  }

  // Needs only the resources, so it can be asked before Start.
  bool IsProductionConfig() const { return EnvBuildConfig::Load(resources_).IsProduction(); }

  // The start-up up to the login dialog with its bar full.
  Game& Start() {
    auto& object = m_.engine.CreateObject("Game");
    root_ = BuildRootScene(object, templates_, {kScreenWidth, kScreenHeight},
                           {trelk::templates::kParticleCurrencyAnimatorPath});
    RootUI* root = root_.root;
    // overlays[0] answers to the single path passed to BuildRootScene above. Without that overlay
    // the animator is passed on as null.
    ParticleCurrencyAnimator* particles =
        root_.overlays[0] != nullptr ? root_.overlays[0]->GetComponent<ParticleCurrencyAnimator>()
                                     : nullptr;
    // The connection's signal over the dialogs.
    NetPanel& netPanel = trelk::templates::hud::BuildNetPanel(root->Object());
    root->SetSceneComponents(root_.music, particles, root_.messages, &netPanel);
    byId_ = std::make_unique<ShellRootUIAdapter>(*root);
    // Both services are constructed with the client, before there is a root, and are given it
    // here, ahead of the Game that will use them.
    nativeDialogs_.SetRoot(root);
    flows_.SetRoot(root);

    platform::services::PlatformServices p = platform_.Services();
    // The offline platform supplies these services except for the native dialogs, which are shown
    // as popups on the root through nativeDialogs_.
    GameServices services(GlobalContextServices{
        resources_,
        files_,
        prefs_,
        *http_,
        patcher_,
        {p.socialLogin, p.gameServices, p.rewardedVideos, p.attribution, p.analytics,
         nativeDialogs_, p.localNotifications, p.device, p.console},
        deviceClock_});
    services.rootUI = byId_.get();
    services.screensRootUI = root;
    services.flowsUi = &flows_;
    services.battlePresentation = &battle_.dialogs;
    services.containerUi = &container_;
    // Runs later, when there is a GlobalContext to fill. It captures this, so the client has to
    // stay alive and in place for as long as the callback may be called.
    services.makeScreenServices = [this](GlobalContext& context) {
      screenServices_->Install(context);
      container_.Bind(context);
      context.playerViewService = std::make_shared<PlayerHeroViewService>(context.heroTemplatePool);
      battle_.Bind(context, sheets_, sheetNames_, kScreenWidth, kScreenHeight);
    };
    services.makeLoginDialog = LoginDialogMaker(templates_);
    services.makeLoginUi = LoginUi::Make;
    services.makeBackendUi = RootBackendUi::Make;
    // The services have to be complete by here, since the component is constructed from them. The
    // engine object owns the component; game_ only points to it.
    game_ = &object.AddComponent<Game>(services);
    // StartupDone alone is not enough: the dialog must also exist and have finished loading. The
    // cast gives null for a missing dialog or one of another type, and both count as not ready
    // yet.
    const bool started = m_.loop.StepUntil(
        [this] {
          auto* dialog = dynamic_cast<LoginDialog*>(game_->GetLoginDialog());
          return game_->StartupDone() && dialog != nullptr && dialog->loaded;
        },
        kMaxStartupFrames);
    if (!started) throw std::runtime_error("the start-up did not reach the login dialog");
    GlobalContext& context = *game_->GetGlobalContext();
    sessions_ = std::make_unique<ContainerBattleSessions>(*context.GetGameContainer(),
                                                          context.localisationRepository.get());
    lobbyScreens_ = std::make_unique<RootLobbyScreens>(context);
    // The context gets plain pointers; sessions_ and lobbyScreens_ keep the ownership.
    context.BindLobbyScreens(lobbyScreens_.get(), sessions_.get());
    return *game_;
  }

  void Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) m_.loop.Step();
  }

 private:
  platform::engine::ManualEngine m_;
  FolderResources resources_;
  platform::storage::LocalFileSystem files_;
  platform::storage::FilePreferences prefs_;
  std::unique_ptr<platform::http::IHttpClient> http_;
  platform::patch::BsdiffPatchApplier patcher_;
  platform::services::OfflinePlatformServices platform_;
  EngineDeviceClockAdapter deviceClock_;
  BattleScreens battle_;
  platform::render::SheetRegistry sheets_;
  std::vector<std::string> sheetNames_;
  platform::engine::TemplateRegistry templates_;
  std::optional<ScreenServices> screenServices_;
  RootScene root_;
  std::unique_ptr<ShellRootUIAdapter> byId_;
  PopupNativeDialogService nativeDialogs_;
  PopupFlowsUi flows_;
  ContainerScreens container_;
  std::unique_ptr<ContainerBattleSessions> sessions_;
  std::unique_ptr<RootLobbyScreens> lobbyScreens_;
  // Null until Start has added the component.
  Game* game_ = nullptr;
};

// The defaults named in this text repeat those of ProductionOptions, so a change there has to be
// made here too.
constexpr std::string_view kHelp =
    "usage: trelk_client_production [--frames N] [--resources DIR] [--data DIR] [--network]\n"
    "  Starts the client as it ships, shows the login dialog for N frames of 1/60 s (default 60) "
    "and exits.\n"
    "  --resources DIR  the shipped resources folder\n"
    "  --data DIR       where preferences and caches are kept (default trelk-client-data)\n"
    "  --network        send transfers through libcurl (off: every transfer fails at once)\n";

}  // namespace

// Arguments are read left to right and a later one replaces an earlier: "--frames 5 --frames 9"
// gives 9. --help does not stop the parsing, so a bad argument after it still throws.
ProductionOptions ParseProductionArguments(const std::vector<std::string>& args,
                                           std::string defaultResourcesDir) {
  ProductionOptions options;
  options.resourcesDir = std::move(defaultResourcesDir);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it again as an option. The word is taken
    // as it stands, which is how "-1" reaches the number check of --frames.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--frames") {
      const std::string& v = value();
      size_t used = 0;
      // Starts at -1 so that an empty value is refused: stoll throws, used and the size are both
      // 0, and only the sign check catches it.
      int64_t n = -1;
      try {
        n = std::stoll(v, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoll stops at the first character that is no digit: "3x" gives 3 with used 1, but the
      // size is 2, so it is refused. Zero is accepted and steps no frames.
      if (used != v.size() || n < 0)
        throw std::invalid_argument("--frames takes a count of frames, not '" + v + "'");
      options.frames = n;
    } else if (a == "--resources") {
      options.resourcesDir = value();
    } else if (a == "--data") {
      options.dataDir = value();
    } else if (a == "--network") {
      options.network = true;
    } else {
      throw std::invalid_argument("unknown argument '" + a + "'");
    }
  }
  return options;
}

int ProductionMain(const std::vector<std::string>& args, const std::string& defaultResourcesDir,
                   std::ostream& out, std::ostream& err) {
  ProductionOptions options;
  try {
    options = ParseProductionArguments(args, defaultResourcesDir);
  } catch (const std::invalid_argument& e) {
    err << "trelk_client_production: " << e.what() << "\n";
    return 2;
  }
  // Help is answered before any type is registered or the data folder is created.
  if (options.help) {
    out << kHelp;
    return 0;
  }
  trelk::wiring::RegisterClientTypes();
  try {
    // A folder that already exists is no error. A failure to create it throws and is reported
    // below with code 1.
    std::filesystem::create_directories(options.dataDir);
    ProductionClient client(options);
    if (!client.IsProductionConfig()) {
      err << "trelk_client_production: the resources' build configuration is not a production "
             "one\n";
      return 2;
    }
    Game& game = client.Start();
    out << "start-up: production build, " << game.GetLoginDialog()->Object().Name() << " ready\n";
    client.Frames(options.frames);
    out << "frames: " << options.frames << " after the start-up\n";
  } catch (const std::exception& e) {
    err << "trelk_client_production: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trelk::client
