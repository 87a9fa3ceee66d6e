#include "apps/client/session/client_script.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "apps/client/screens/battle_screens.h"
#include "apps/client/screens/client_platform.h"
#include "apps/client/screens/container_screens.h"
#include "apps/client/session/client_window.h"
#include "apps/client/session/console_screen.h"
#include "apps/client/session/screenshots.h"
#include "battleclient/session/battle_manager.h"
#include "battleclient/session/battle_simulator.h"
#include "battleclient/session/offline_ports.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/session/single_player_manager.h"
#include "devtools/console/debug_console.h"
#include "devtools/mock/mock_game_rpc_service.h"
#include "devtools/mock/mock_login_sequence.h"
#include "devtools/mock/mock_random.h"
#include "devtools/pilot/tutorial_pilot.h"
#include "devtools/simulation_screen/simulation_screen_opener.h"
#include "devtools/testtools/test_tools.h"
#include "foundation/common/clocks.h"
#include "foundation/common/fnv.h"
#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/new_player.h"
#include "gameconfig/root_config.h"
#include "hud/areas/fight_areas.h"
#include "hud/areas/objective_areas.h"
#include "hud/areas/player_ui_area.h"
#include "hud/battle_hud.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/dash_powerup.h"
#include "hud/controls/joystick.h"
#include "hud/controls/spell_buttons.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/dialogs_presentation.h"
#include "hud/dialogs/result_rewards.h"
#include "hud/dialogs/root_battle_dialogs.h"
#include "hud/hud_presentation.h"
#include "hud/tutorial_battle_hud.h"
#include "modes/tutorial/tutorial_goals.h"
#include "net/backend/backend_context.h"
#include "net/backend/game_commands.h"
#include "net/flows/purchase_flows.h"
#include "net/login/net_login_sequence.h"
#include "net/rooms/lobby_flow.h"
#include "net/rooms/replay_service.h"
#include "platform/audio/audio.h"
#include "platform/engine/main_loop.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/present/frame.h"
#include "platform/present/input_bridge.h"
#include "platform/render/arabic_shaper.h"
#include "platform/resources/resources.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_driver.h"
#include "platform/window/system_browser.h"
#include "platform/window/window.h"
#include "platform/world/world_pass.h"
#include "player/audits.h"
#include "player/game_logic.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/hero_view.h"
#include "presentation/world/scene_presentation.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/templates.h"
#include "screens/alliance/alliance_creator.h"
#include "screens/alliance/alliance_panel.h"
#include "screens/alliance/alliance_search.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/gacha/gacha_purchase_confirmation.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "screens/gacha/gacha_reward_elements.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/heroes/choose_first_hero.h"
#include "screens/heroes/deck_editor.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/home/battle_slots.h"
#include "screens/home/league_display.h"
#include "screens/home/main_dialog.h"
#include "screens/home/main_panel.h"
#include "screens/home/map_stand_ins.h"
#include "screens/home/menu_bar.h"
#include "screens/home/top_bar.h"
#include "screens/lobby/matchmaking_room_dialog.h"
#include "screens/lobby/root_lobby_screens.h"
#include "screens/lobby/waiting_for_players_dialog.h"
#include "screens/login/login_dialogs.h"
#include "screens/login/login_ui.h"
#include "screens/login/root_backend_ui.h"
#include "screens/profile/profile_area.h"
#include "screens/profile/profile_popup.h"
#include "screens/progress/league_change.h"
#include "screens/progress/replay_popup.h"
#include "screens/progress/ui_tutorial.h"
#include "screens/shop/shop_panel.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/social/chat_elements.h"
#include "screens/social/inbox.h"
#include "screens/social/leaderboards.h"
#include "shell/battle_start.h"
#include "shell/game.h"
#include "shell/global_backend_context.h"
#include "shell/services/platform_wrappers.h"
#include "ui/animation/ui_random.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/popup_native_dialogs.h"
#include "ui/dialogs/root_scene.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/screen_services.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/shell_root_adapter.h"
#include "ui/dialogs/ui_events.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/scroll_items.h"
#include "ui/widgets/spinners.h"
#include "ui/widgets/toggle_button.h"
#include "wiring/client_types.h"

namespace trelk::client {
namespace {

constexpr std::string_view kDeveloperBuildConfig = R"({"envName": "dev", "devMode": true})";
// The simulated start of every run, so two runs print the same.
constexpr int64_t kStartUnixMs = 1798761600000;  // 2027-01-01T00:00:00Z
constexpr int kMaxFramesPerStep = 600;

int64_t MachineUtcNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
// As long as a dialog takes to come in (the screenshots wait as long).
constexpr int kResultReadFrames = 30;
// A battle's longest road from its start request to its result screen, in
// frames of 1/60 s: ten minutes.
constexpr int kMaxBattleFrames = 60 * 60 * 10;
// The lobby battle's world-map node, one of the built-in content's
// multiplayer levels.
constexpr std::string_view kLobbyNode = "meadow";
// The step that takes a language's name after it.
constexpr std::string_view kLanguageStep = "language";

const std::vector<StepInfo> kSteps = {
    {"login-mock",
     "log in as \"mock\" against the offline backend; prints the balances and heroes"},
    {"home",
     "visit every page of the home screen by its menu button and come back; prints what each shows"},
    {"first-hero",
     "the first hero: the one the new player got, or the first choosable one when none"},
    {"tutorial-battle",
     "play the tutorial battle the login opened; prints its result, rewards and stage"},
    {"ui-tutorial",
     "tap through the home screen's guided tutorial (messages, arrows, the name popup closed) to its battle and play "
     "it; prints each stage reached"},
    {"gacha",
     "open the cheapest shop gacha the player can pay by its tile on the shop page, and tap through its reveal; prints "
     "its price, rewards and balances"},
    {"level-up",
     "level up the first deck hero that can be, through its card's profile on the deck page; prints its levels and "
     "the balances"},
    {"deck", "on the deck page, drag the first deck hero onto the second slot; prints the deck before and after"},
    {"profile",
     "open the own profile from the home screen's profile area and rename the player; prints what the card shows"},
    {"lobby-battle",
     "a battle through the lobby on a multiplayer level; prints its result and rewards"},
    {"battle-essence",
     "an essence hunt on quarry from the mode selector, fought through the HUD; prints its area, result and rewards"},
    {"battle-survive", "a survive battle on marsh, fought through the HUD; prints its area, result and rewards"},
    {"battle-towers", "a towers battle on bastion, fought through the HUD; prints its area, result and rewards"},
    {"battle-zombies", "a zombies battle on graveyard, fought through the HUD; prints its area, result and rewards"},
    {"battle-deathmatch",
     "a deathmatch on arena, fought through the HUD; prints its area, result and rewards"},
    {"battle-boss",
     "the boss fight of the lair from the mode selector, fought through the HUD to its end, circling the boss "
     "within reach; prints the boss's health, the result and rewards"},
    {"private-room",
     "make a private room on the Main page: a friend joins, the leader starts it, then leaves the lobby"},
    {"replay", "list the recent replays, then watch the last lobby battle's recording to its end"},
    {"alliance",
     "on the alliance page, make an alliance with a typed name, read its feed, send a line, then leave; prints what "
     "the page shows"},
    {"leaderboards",
     "open the rankings from the Main page and show each of the four tabs; prints the rows each shows"},
    {"inbox",
     "open the inbox from the top bar, select every message and delete them; prints the count before and after"},
    {"language NAME",
     "switch the language on the settings popup's list to NAME as it shows it (e.g. Deutsch): the login runs again"},
    {"idle",
     "leave the app for three minutes and come back: the session ends and the login opens again"},
    {"popup", "show a native one-button dialog: it opens as a popup over the screens"},
    {"popup-ok", "press the open popup's OK button through the event system"},
    {"quit", "quit the app: the backend connection ends and every dialog closes"},
};

// The offline backend's "GameNet", owned by the battle-session container.
class ContainerMockGameNet final : public IMockGameNetHost {
 public:
  ContainerMockGameNet(Game& game, MockServices services) : game_(&game), services_(services) {}
  MockGameRpcService& StartMockGameNet() override {
    GlobalContext* context = game_->GetGlobalContext();
    if (context == nullptr || context->GetGameContainer() == nullptr) {
      throw std::logic_error("the start-up has not made the battle-session container");
    }
    return context->GetGameContainer()->StartGameNetWith<MockGameRpcService>(services_);
  }

 private:
  Game* game_;
  MockServices services_;
};

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// The screens' side of the run: the UI system, the built-in sheets and
// templates, the services the global context keeps for the screens, and the
// root UI the game's dialogs and popups open in. Silent without a sound
// device.
struct ClientScreens {
  ClientScreens(platform::engine::Engine& engine, const platform::resources::IResources& files,
                platform::audio::AudioDevice* sound) {
    if (platform::ui::UiSystem::Of(engine) == nullptr) {
      auto& ui = engine.CreateObject("EventSystem").AddComponent<platform::ui::UiSystem>();
      platform::ui::Screen screen;
      screen.width = kScreenWidth;
      screen.height = kScreenHeight;
      screen.safeArea = {0, 0, screen.width, screen.height};
      ui.SetScreen(screen);
    }
    try {
      hasArt = trelk::art::RegisterBuiltInSheets(sheets, files) > 0;
      for (const auto& e : trelk::art::ParseSheetIndex(files.LoadText(trelk::art::kSheetIndex).value_or(""))) {
        sheetNames.push_back(e.name);
      }
    } catch (const trelk::art::BuiltInSheetError&) {
      hasArt = false;  // resources without the built-in art: plain fills
    }
    trelk::templates::RegisterBuiltInTemplates(templates);
    services.emplace(ScreenPlatform{engine, files, sheets, sheetNames, templates, sound});
  }

  // The start-up object's canvas with the root UI on it, its dialogs on a
  // stretched child.
  void MakeRoot(platform::engine::GameObject& game) {
    scene = BuildRootScene(game, templates, {kScreenWidth, kScreenHeight},
                           {trelk::templates::kParticleCurrencyAnimatorPath});
    root = scene.root;
    // The currency fly-in over every dialog.
    ParticleCurrencyAnimator* particles =
        scene.overlays[0] != nullptr ? scene.overlays[0]->GetComponent<ParticleCurrencyAnimator>() : nullptr;
    // The developer's lag panel, over the dialogs.
    NetPanel& netPanel = trelk::templates::hud::BuildNetPanel(root->Object());
    root->SetSceneComponents(scene.music, particles, scene.messages, &netPanel);
    byId = std::make_unique<ShellRootUIAdapter>(*root);
    nativeDialogs.SetRoot(root);
    flows.SetRoot(root);
    rootRef = root;
    openedListener = root->AddOpenedListener([this](UIDialog& dialog) {
      if (auto* frame = dynamic_cast<PopUpDialog*>(&dialog)) openedFrames.emplace_back(frame);
    });
    if (onRootMade) onRootMade();
  }

  ~ClientScreens() {
    if (RootUI* r = rootRef.Get()) r->RemoveOpenedListener(openedListener);
  }

  // The platform's services with the native dialogs shown as popups.
  platform::services::PlatformServices With(platform::services::PlatformServices p) {
    return {p.socialLogin, p.gameServices,       p.rewardedVideos, p.attribution, p.analytics,
            nativeDialogs, p.localNotifications, p.device,         p.console,     p.browser};
  }

  platform::render::SheetRegistry sheets;
  std::vector<std::string> sheetNames;
  bool hasArt = false;
  platform::engine::TemplateRegistry templates;
  std::optional<ScreenServices> services;
  RootScene scene;
  RootUI* root = nullptr;
  std::unique_ptr<ShellRootUIAdapter> byId;
  // Told once the root exists, before any dialog opens in it.
  std::function<void()> onRootMade;
  // Told of a moment worth a picture that opens no dialog, by its name.
  std::function<void(std::string_view)> onMoment;
  PopupNativeDialogService nativeDialogs;
  // The flows' screens over the root UI.
  PopupFlowsUi flows;
  // The popup frames the root made since the session last looked.
  std::vector<platform::engine::WeakRef<PopUpDialog>> openedFrames;
  platform::engine::WeakRef<RootUI> rootRef;
  int openedListener = 0;
  // The battle-session container's dialogs, pools and sounds.
  ContainerScreens container;
};

// The sound output. The window plays on the driver SDL picks (SDL_AUDIODRIVER
// steers it); a headless run plays on SDL's silent driver, so that it runs
// every sound without a sound card. None when no device opens: said once,
// and the client runs silent.
std::unique_ptr<platform::audio::AudioDevice> OpenSound(bool window) {
  try {
    auto device = std::make_unique<platform::audio::AudioDevice>(window ? "" : "dummy");
    if (window) common::MWLogger::Info("sound: SDL's", device->Driver(), "audio driver");
    return device;
  } catch (const std::exception& e) {
    common::MWLogger::Warn("no sound device,", e.what(), "- the client runs silent");
    return nullptr;
  }
}

class ClientSession final : public IWindowSession {
 public:
  ClientSession(const ClientOptions& options, std::ostream& out)
      : sound_(OpenSound(options.window)),
        out_(out),
        resources_(options.resourcesDir, std::string(kDeveloperBuildConfig)),
        files_(options.dataDir),
        prefs_(files_),
        afterFrame_(options.afterFrame),
        deviceClock_(m_.clock),
        random_(options.seed),
        ui_(m_.engine, resources_, sound_.get()) {
    // A person at the window reads chat and message times against the
    // machine's clock; the scripted runs keep one start so that they repeat.
    m_.clock.SetUtcMs(options.window ? MachineUtcNowMs() : kStartUnixMs);
    FlagsService(prefs_).SetFlag(FlagsService::Flag::SkipTutorial, options.skipTutorial);
    if (options.window) {
      desktopBrowser_ = std::make_unique<platform::window::SystemBrowser>(
          platform::window::SystemBrowser::DesktopCanOpen(), [](const std::string& why) {
            common::MWLogger::Warn("the desktop's browser did not open the page:", why);
          });
      desktopDevice_ = std::make_unique<platform::window::DesktopDevice>(
          platform_.device, desktopBrowser_->Available(), [](const std::string& why) {
            common::MWLogger::Warn("the desktop did not open the address:", why);
          });
      if (!desktopBrowser_->Available())
        common::MWLogger::Info("no web browser on this desktop: the news and link buttons are hidden");
    }
  }

  ~ClientSession() {
    // The lobby's dialogs leave the notifications while they are there.
    if (lobbyScreens_) lobbyScreens_->CloseAllDialogs();
    // The scene's objects (the game, a battle still going and its debug
    // menu) use the members below; they close while those are there.
    m_.engine.Unload();
  }

  void Run(std::string_view step) override {
    step_ = std::string(step);
    // A one-time tutorial the home screen opened since the last step is
    // gone through first, as a person would before doing anything else.
    if (step != "login-mock" && step != "quit" && step != "ui-tutorial") PassiveTutorials();
    // The open popup is the next step's own.
    if (step != "login-mock" && step != "quit" && step != "ui-tutorial" && step != "popup-ok") CloseWhatOpened();
    if (step == "login-mock") {
      LoginMock();
    } else if (step == "home") {
      VisitHomePages();
    } else if (step == "first-hero") {
      FirstHero();
    } else if (step == "tutorial-battle") {
      TutorialBattle();
    } else if (step == "ui-tutorial") {
      GuidedTutorial();
    } else if (step == "gacha") {
      OpenGacha();
    } else if (step == "level-up") {
      LevelUp();
    } else if (step == "deck") {
      ReorderDeck();
    } else if (step == "profile") {
      RenamePlayer();
    } else if (step == "lobby-battle") {
      LobbyBattle();
    } else if (step == "battle-essence") {
      ModeBattle("essence battle", "quarry");
    } else if (step == "battle-survive") {
      ModeBattle("survive battle", "marsh");
    } else if (step == "battle-towers") {
      ModeBattle("towers battle", "bastion");
    } else if (step == "battle-zombies") {
      ModeBattle("zombies battle", "graveyard");
    } else if (step == "battle-deathmatch") {
      ModeBattle("deathmatch battle", "arena");
    } else if (step == "battle-boss") {
      ModeBattle("boss battle", "lair");
    } else if (step == "private-room") {
      PrivateRoom();
    } else if (step == "replay") {
      WatchReplay();
    } else if (step == "alliance") {
      AllianceRound();
    } else if (step == "leaderboards") {
      Leaderboards();
    } else if (step == "inbox") {
      ClearInbox();
    } else if (step.starts_with(kLanguageStep) && step.size() > kLanguageStep.size() &&
               step[kLanguageStep.size()] == ' ') {
      SwitchLanguage(std::string(step.substr(kLanguageStep.size() + 1)));
    } else if (step == "idle") {
      Idle();
    } else if (step == "popup") {
      OpenPopup();
    } else if (step == "popup-ok") {
      PressPopupOk();
    } else if (step == "quit") {
      Quit();
    } else {
      throw std::invalid_argument("unknown step '" + std::string(step) + "'");
    }
  }

  // Runs the start-up up to the full login bar, once.
  void Start() override { StartedGame(); }
  void OpenConsole() override {
    if (!platform_.console.Exists()) platform_.console.Start(false);
  }
  int64_t Frames() const { return frames_; }
  platform::engine::Engine& GetEngine() override { return m_.engine; }
  ClientScreens& Screens() { return ui_; }
  // A frame of real time in the window, between steps.
  void IdleFrame(double seconds) override {
    m_.loop.Step(seconds);
    ++frames_;
    if (afterFrame_) afterFrame_(m_.engine, step_);
    // A person may log in through the screens between steps; the lines the
    // login step prints follow.
    if (!loggedIn_ && !quit_ && game_ != nullptr && LoginFinished()) LoggedInNow();
  }
  platform::services::OfflineInGameConsole* DeveloperMenu() override {
    GlobalContext* context = game_ != nullptr && !quit_ ? game_->GetGlobalContext() : nullptr;
    if (context == nullptr || context->buildConfig.IsProduction()) return nullptr;
    return &platform_.console;
  }
  GlobalContext* Context() override { return game_ != nullptr && !quit_ ? game_->GetGlobalContext() : nullptr; }
  GizmosWorld* BattleWorld() override { return quit_ ? nullptr : battle_.scene.CurrentWorld(); }
  void QuitApp() override {
    if (!quit_) Quit();
  }
  const platform::audio::AudioDevice* Sound() const override { return sound_.get(); }
  void ScreenResized(int width, int height) override {
    battle_.scene.MutableServices().screenWidth = width;
    battle_.scene.MutableServices().screenHeight = height;
  }
  double SimulatedSeconds() const { return static_cast<double>(m_.clock.Now().count()) / 1e9; }

 private:
  void Frame() {
    m_.loop.Step();
    ++frames_;
    if (afterFrame_) afterFrame_(m_.engine, step_);
  }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  // The offline services; in the window, pages and links open in the
  // desktop's browser.
  platform::services::PlatformServices Platform() {
    platform::services::PlatformServices p = platform_.Services();
    if (!desktopBrowser_) return p;
    return {p.socialLogin, p.gameServices,       p.rewardedVideos, p.attribution,       p.analytics,
            p.nativeDialogs, p.localNotifications, *desktopDevice_,  p.console, desktopBrowser_.get()};
  }

  Game& StartedGame() {
    if (quit_) throw std::runtime_error("the app has quit");
    if (game_ != nullptr) return *game_;
    auto& object = m_.engine.CreateObject("Game");
    ui_.MakeRoot(object);
    GameServices services(GlobalContextServices{resources_, files_, prefs_, http_, patcher_,
                                                ui_.With(Platform()), deviceClock_});
    services.global.mockTicketSource = &MockTickets::LoadTickets;
    services.rootUI = ui_.byId.get();
    services.screensRootUI = ui_.root;
    services.flowsUi = &ui_.flows;
    services.containerUi = &ui_.container;
    services.fpsDisplay = &devtools::MakeFpsDisplay(ui_.root->Object());
    debugConsole_ = std::make_unique<devtools::DebugConsole>(platform_.console);
    services.debugConsole = debugConsole_.get();
    services.battleDebugMenu = [this](BattleContext& battle) -> std::unique_ptr<IBattleDebugMenu> {
      GlobalContext* context = game_ != nullptr ? game_->GetGlobalContext() : nullptr;
      if (context == nullptr) return nullptr;
      return std::make_unique<devtools::DebugBattleConsole>(platform_.console, battle, *context);
    };
    services.makeScreenServices = [this](GlobalContext& context) {
      RegisterConfigLooks(*context.gameConfigHandler);
      ui_.services->Install(context);
      ui_.container.Bind(context);
      context.playerViewService = std::make_shared<PlayerHeroViewService>(context.heroTemplatePool);
      battle_.Bind(context, ui_.sheets, ui_.sheetNames, kScreenWidth, kScreenHeight);
    };
    services.battlePresentation = &battle_.dialogs;
    services.mockLogin = &mockLogin_;
    services.makeLoginDialog = LoginDialogMaker(ui_.templates);
    services.makeLoginUi = LoginUi::Make;
    services.makeBackendUi = RootBackendUi::Make;
    game_ = &object.AddComponent<Game>(services);
    game_->openSimulationScreen = devtools::SimulationScreenOpener(ui_.templates, ui_.scene.canvas->Object(), resources_,
                                                                   files_, http_, patcher_, platform_.console);
    const bool started =
        FramesUntil([this] { return game_->StartupDone() && LoginBarFull(game_->GetLoginDialog()); },
                    kMaxFramesPerStep);
    if (!started) throw std::runtime_error("the start-up did not finish");
    GlobalContext& context = *game_->GetGlobalContext();
    mockNet_ = std::make_unique<ContainerMockGameNet>(
        *game_, MockServices{&files_, &random_, &context.flagsService});
    mockLogin_.SetServices({mockNet_.get(), &files_, &random_});
    BindLobby(context);
    out_ << "start-up: " << (context.buildConfig.devMode ? "developer" : "standard") << " build, "
         << game_->GetLoginDialog()->Object().Name() << " ready\n";
    return *game_;
  }

  GlobalContext& LoggedIn() {
    if (game_ == nullptr || quit_ || !loggedIn_)
      throw std::runtime_error("log in first (login-mock)");
    return *game_->GetGlobalContext();
  }
  UserProfile& Player() { return LoggedIn().GetLocalPlayer(); }
  trelk::game::model::PlayerTO& State() {
    UserProfile& profile = Player();
    if (!profile.player) throw std::runtime_error("no player after the login");
    return *profile.player;
  }
  const trelk::gameconfig::GameConfig& Config() {
    const auto* config = LoggedIn().GetGameConfig();
    if (config == nullptr) throw std::runtime_error("no game configuration");
    return *config;
  }

  // Whether the login dialog's bar is full.
  static bool LoginBarFull(ILoginDialog* dialog) {
    if (auto* d = dynamic_cast<DevLoginDialog*>(dialog)) return d->loaded;
    if (auto* d = dynamic_cast<LoginDialog*>(dialog)) return d->loaded;
    return false;
  }

  platform::ui::UiDriver Hands() { return platform::ui::UiDriver(*platform::ui::UiSystem::Of(m_.engine)); }

  // The lobby and the private rooms reach their dialogs through these.
  void BindLobby(GlobalContext& context) {
    sessions_ = std::make_unique<ContainerBattleSessions>(*context.GetGameContainer(),
                                                          context.localisationRepository.get());
    lobbyScreens_ = std::make_unique<RootLobbyScreens>(context);
    context.BindLobbyScreens(lobbyScreens_.get(), sessions_.get());
  }

  // As a person does it: the developer login dialog, "mock" typed into its
  // user name field (after what a previous run stored there is deleted),
  // its login button pressed.
  void LoginMock() {
    Game& game = StartedGame();
    if (LoginFinished()) {
      out_ << "login: already logged in\n";
      return;
    }
    // Looked up each frame: a new login (after a language switch) may replace
    // the dialog while its bar fills.
    const auto open = [&game] { return dynamic_cast<DevLoginDialog*>(game.GetLoginDialog()); };
    if (open() == nullptr) throw std::runtime_error("the developer login dialog is not open");
    if (!FramesUntil([&open] { return open() != nullptr && open()->loaded; }, kMaxFramesPerStep))
      throw std::runtime_error("the login dialog's bar did not fill");
    DevLoginDialog* dialog = open();
    if (dialog->usernameTxt == nullptr || dialog->btnUsernameLogin == nullptr)
      throw std::runtime_error("the developer login dialog is not open");
    platform::ui::UiDriver hands = Hands();
    hands.Click(dialog->usernameTxt->Object());
    for (size_t n = dialog->usernameTxt->Text().size(); n > 0; --n) {
      hands.Press(platform::ui::Key::End);
      hands.Press(platform::ui::Key::Backspace);
    }
    hands.Type(Game::kMockUserName);
    hands.Click(dialog->btnUsernameLogin->Object());
    if (!FramesUntil([this] { return LoginFinished(); }, kMaxFramesPerStep))
      throw std::runtime_error("the login did not finish");
    Frame();
    LoggedInNow();
  }

  // What the screens show once a login finished.
  void LoggedInNow() {
    loggedIn_ = true;
    const auto& load = mockLogin_.LastPlayerLoad();
    if (load.status == MockPlayerLoad::Status::Refused) {
      out_ << "mock player: the saved one did not read (" << load.problem << "), a new one made\n";
    } else {
      out_ << "mock player: "
           << (load.status == MockPlayerLoad::Status::Loaded ? "saved one resumed" : "new") << "\n";
    }
    PrintScreens();
    PrintHome();
    PrintPlayer();
  }

  // The looks the configuration names (heroes' models, spell areas, items,
  // towers), from each configuration installed on: the login may open a
  // battle before it finishes, and a look asked for too early is remembered
  // as missing.
  void RegisterConfigLooks(trelk::gameconfig::GameConfigHandler& configs) {
    const auto looks = [this, &configs] {
      if (!configs.config) return;
      trelk::templates::RegisterHeroModelTemplates(ui_.templates, *configs.config);
      trelk::templates::RegisterBattleTemplates(ui_.templates, *configs.config);
    };
    configs.OnGameConfigLoaded = [looks, then = configs.OnGameConfigLoaded] {
      looks();
      if (then) then();
    };
    looks();
  }

  // The login closed its dialog with a player and a configuration in place.
  bool LoginFinished() {
    GlobalContext* context = game_->GetGlobalContext();
    IRootUI* root = context != nullptr ? context->GetRootUIById() : nullptr;
    return root != nullptr && !root->IsDialogOpen(Game::kLoginDialogId) && context->GetGameConfig() != nullptr &&
           context->GetLocalPlayerOrNull() != nullptr && static_cast<bool>(context->GetLocalPlayerOrNull()->player);
  }

  MainDialog* Home() {
    RootUI* root = LoggedIn().GetRootUI();
    return root != nullptr ? dynamic_cast<MainDialog*>(root->GetMainDialog()) : nullptr;
  }

  // The home screen as the player sees it: the page, the top bar's amounts,
  // the chosen battle mode.
  void PrintHome() {
    MainDialog* home = Home();
    if (home == nullptr) return;
    out_ << "screen: home screen, page " << PanelTypeName(home->GetCurrentlySelectedPanel());
    if (TopBarPanel* bar = home->GetTopBar()) {
      for (auto type : {trelk::gameconfig::CurrencyType::Premium, trelk::gameconfig::CurrencyType::Coins}) {
        if (TopBarElement* e = bar->GetElement(type))
          out_ << ", " << common::NameOf(type) << " " << e->AmountText();
      }
    }
    if (auto* main = dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main))) {
      out_ << ", mode " << main->selectedBattleSlot.value_or("-");
      if (main->worldMapNode) out_ << " on " << main->worldMapNode->id.value_or("-");
    }
    out_ << "\n";
  }

  // The visible texts of a page, in drawing order, as one line.
  static std::string PageTexts(platform::engine::GameObject& page) {
    std::string out;
    for (const platform::ui::Label* l : page.GetComponentsInChildren<platform::ui::Label>()) {
      if (!l->IsActiveAndEnabled() || l->PlainText().empty()) continue;
      if (!out.empty()) out += " | ";
      out += l->PlainText();
    }
    return out;
  }

  void VisitHomePages() {
    MainDialog* home = Home();
    if (home == nullptr) throw std::runtime_error("the home screen is not open");
    NavigationArea* nav = home->GetNavigationArea();
    if (nav == nullptr || nav->backButton.Get() == nullptr) throw std::runtime_error("the home screen has no menu");
    platform::ui::UiDriver hands = Hands();
    for (PanelType page : {PanelType::Shop, PanelType::Deck, PanelType::Friends, PanelType::Clan,
                           PanelType::ModeSelector}) {
      platform::engine::GameObject* button = home->GetMenuBarButton(page);
      if (button == nullptr) throw std::runtime_error("no menu button for " + std::string(PanelTypeName(page)));
      hands.Click(*button);
      // Past the page's fade.
      for (int i = 0; i < 30; ++i) Frame();
      UIDialogCanvasPanel* shown = home->GetPanel(home->GetCurrentlySelectedPanel());
      out_ << "home page " << PanelTypeName(home->GetCurrentlySelectedPanel()) << ": "
           << (shown != nullptr ? PageTexts(shown->Object()) : std::string("(none)")) << "\n";
      hands.Click(nav->backButton.Get()->Object());
      for (int i = 0; i < 30; ++i) Frame();
    }
    PrintHome();
  }

  // The first active one under the root UI, or null.
  template <class T>
  T* OpenPopup() {
    RootUI* root = LoggedIn().GetRootUI();
    if (root == nullptr) return nullptr;
    for (T* p : root->Object().GetComponentsInChildren<T>()) {
      if (p->Object().ActiveInHierarchy()) return p;
    }
    return nullptr;
  }

  // As a person closes it: the close button of its frame.
  void ClosePopup(UIPopup& popup) {
    for (platform::engine::GameObject* o = &popup.Object(); o != nullptr; o = o->Parent()) {
      auto* frame = o->GetComponent<PopUpDialog>();
      if (frame == nullptr || frame->closeButton.Get() == nullptr) continue;
      Hands().Click(frame->closeButton.Get()->Object());
      for (int i = 0; i < 60; ++i) Frame();
      return;
    }
    throw std::runtime_error("the popup has no frame to close it with");
  }

  // The page shown by its menu button, past its fade.
  UIDialogCanvasPanel& ShowPage(PanelType type) {
    MainDialog* home = Home();
    if (home == nullptr) throw std::runtime_error("the home screen is not open");
    if (home->GetCurrentlySelectedPanel() != type && home->GetCurrentlySelectedPanel() != PanelType::Main) {
      // Another page (the map, where a PvE battle returns) shows only its
      // back button: back to the Main page first, as a person goes.
      NavigationArea* nav = home->GetNavigationArea();
      if (nav != nullptr && nav->backButton.Get() != nullptr) {
        Hands().Click(nav->backButton.Get()->Object());
        for (int i = 0; i < 30; ++i) Frame();
      }
    }
    if (home->GetCurrentlySelectedPanel() != type) {
      platform::engine::GameObject* button = home->GetMenuBarButton(type);
      if (button == nullptr) throw std::runtime_error("no menu button for " + std::string(PanelTypeName(type)));
      Hands().Click(*button);
      for (int i = 0; i < 30; ++i) Frame();
    }
    UIDialogCanvasPanel* page = home->GetPanel(type);
    if (page == nullptr || home->GetCurrentlySelectedPanel() != type)
      throw std::runtime_error("the " + std::string(PanelTypeName(type)) + " page did not open");
    return *page;
  }

  // A finger's drag across the screen, a frame a step.
  void DragScreen(platform::ui::Vector2 from, platform::ui::Vector2 to) {
    platform::ui::EventSystem& events = platform::ui::UiSystem::Of(m_.engine)->Events();
    constexpr int32_t kFinger = 0;
    events.PointerDown(kFinger, from);
    Frame();
    for (int i = 1; i <= 6; ++i) {
      events.PointerMove(kFinger, from + (to - from) * (static_cast<float>(i) / 6));
      Frame();
    }
    events.PointerUp(kFinger, to);
    for (int i = 0; i < 30; ++i) Frame();
  }

  // Back to the Main page by the back button.
  void BackHome() {
    PassiveTutorials();
    MainDialog* home = Home();
    NavigationArea* nav = home != nullptr ? home->GetNavigationArea() : nullptr;
    if (nav == nullptr || home->GetCurrentlySelectedPanel() == PanelType::Main) return;
    if (nav->backButton.Get() != nullptr) Hands().Click(nav->backButton.Get()->Object());
    for (int i = 0; i < 30; ++i) Frame();
  }

  // The deck page's slots in order.
  std::string DeckText() {
    MainDialog* home = Home();
    auto* page = home != nullptr ? dynamic_cast<BattleDeckPanel*>(home->GetPanel(PanelType::Deck)) : nullptr;
    std::string out;
    if (page != nullptr && page->playerDeck != nullptr) {
      for (const SquadHero* slot : page->playerDeck->inDeckHeroElements) {
        if (slot != nullptr && !slot->isEmpty()) out += (out.empty() ? "" : ", ") + slot->heroTemplateId();
      }
    }
    return out.empty() ? "(empty)" : out;
  }

  // As a person does it: the first slot's hero picked up by its model and
  // let go over the second slot.
  void ReorderDeck() {
    auto* page = dynamic_cast<BattleDeckPanel*>(&ShowPage(PanelType::Deck));
    if (page == nullptr || page->playerDeck == nullptr || page->playerDeck->inDeckHeroElements.size() < 2)
      throw std::runtime_error("the deck page has no deck editor");
    const std::string before = DeckText();
    SquadHero& first = *page->playerDeck->inDeckHeroElements[0];
    SquadHero& second = *page->playerDeck->inDeckHeroElements[1];
    if (first.isEmpty() || second.isEmpty()) {
      out_ << "deck: " << before << " (fewer than two heroes to reorder)\n";
      BackHome();
      return;
    }
    platform::ui::UiDriver hands = Hands();
    // Clear of the slot's buttons: the hero's model in its upper part.
    const platform::ui::Vector2 from = hands.CenterOf(first.Object()) + platform::ui::Vector2{0, -120};
    const platform::ui::Vector2 to = hands.CenterOf(second.Object());
    platform::ui::EventSystem& events = platform::ui::UiSystem::Of(m_.engine)->Events();
    constexpr int32_t kFinger = 0;
    events.PointerDown(kFinger, from);
    events.PointerMove(kFinger, from + platform::ui::Vector2{20, 0});
    Frame();
    for (int i = 1; i <= 4; ++i) {
      events.PointerMove(kFinger, from + (to - from) * (static_cast<float>(i) / 4));
      Frame();
    }
    events.PointerUp(kFinger, to);
    for (int i = 0; i < 30; ++i) Frame();
    out_ << "deck: " << before << " -> " << DeckText() << "\n";
    WaitForClientPoll();
    BackHome();
  }

  static constexpr std::string_view kAllianceName = "Mock Alliance";
  static constexpr std::string_view kAllianceLine = "Hello from the script";

  // The alliance tab shows the feed to a member and the create-or-find card
  // to anyone else.
  static bool InAlliance(AlliancePanel& tab) { return tab.activePanel() == tab.allianceMessages.Get(); }

  // A person's wait for the client's own poll, which carries the queued
  // changes and brings the feeds: the backend's service sends it once nothing
  // went out for a while, so the wait only lets frames pass until it is back.
  void WaitForClientPoll() {
    auto* mock = dynamic_cast<MockGameRpcService*>(LoggedIn().GetGameRpcService());
    if (mock == nullptr) throw std::runtime_error("no offline backend to wait on");
    const int32_t before = mock->pollsAnswered;
    if (!FramesUntil([&] { return mock->pollsAnswered > before; }, kMaxFramesPerStep))
      throw std::runtime_error("the client's poll never came back");
    for (int i = 0; i < 30; ++i) Frame();
  }

  // As a person does it: the alliance page; a name typed and the price
  // confirmed; the feed read and a line typed and sent; then the alliance
  // left by its button.
  void AllianceRound() {
    auto* tab = dynamic_cast<AlliancePanel*>(&ShowPage(PanelType::Clan));
    if (tab == nullptr || tab->allianceCreator.Get() == nullptr || tab->allianceMessages.Get() == nullptr)
      throw std::runtime_error("the alliance page is not the alliance tab");
    if (tab->locked()) {
      out_ << "alliance: the page is locked\n";
      BackHome();
      return;
    }
    AllianceCreator& card = *tab->allianceCreator.Get();
    platform::ui::UiDriver hands = Hands();
    const auto leave = [&] {
      if (card.leaveButton.Get() == nullptr || !card.leaveButton.Get()->IsInteractable())
        throw std::runtime_error("the alliance card offers no leave");
      hands.Click(card.leaveButton.Get()->Object());
      if (!FramesUntil([&] { return !InAlliance(*tab); }, kMaxFramesPerStep))
        throw std::runtime_error("the leave was never answered");
      for (int i = 0; i < 30; ++i) Frame();
    };
    if (InAlliance(*tab)) {
      out_ << "alliance: a member already; leaving first\n";
      leave();
    }
    PrintBalances("balances before");
    hands.TypeInto(card.nameInputField.Get()->Object(), kAllianceName);
    for (int i = 0; i < 2; ++i) Frame();
    if (card.btnCreate.Get() == nullptr || !card.btnCreate.Get()->IsInteractable())
      throw std::runtime_error("the alliance card refuses the name");
    hands.Click(card.btnCreate.Get()->Object());
    ConfirmationPurchasePopup* confirm = nullptr;
    if (!FramesUntil([&] { return (confirm = OpenPopup<ConfirmationPurchasePopup>()) != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("the alliance's price was never asked");
    for (int i = 0; i < 30; ++i) Frame();
    hands.Click(confirm->okButton.Get()->Object());
    if (!FramesUntil([&] { return InAlliance(*tab); }, kMaxFramesPerStep))
      throw std::runtime_error("the alliance was never made");
    for (int i = 0; i < 30; ++i) Frame();
    out_ << "alliance: made \"" << card.nameInputField.Get()->Text() << "\", the page shows "
         << (tab->activePanel() == tab->allianceMessages.Get() ? "its feed" : "NOT its feed") << "\n";
    PrintBalances("balances");

    AllianceMessagesUI& feed = *tab->allianceMessages.Get();
    WaitForClientPoll();
    // The feed reads what the poll brought at its next refresh, every 2 s.
    FramesUntil([&] { return !feed.ShownMessages().empty(); }, 60 * 3);
    out_ << "alliance feed: " << feed.ShownMessages().size() << " entries\n";
    hands.TypeInto(feed.chatInputField.Get()->Object(), kAllianceLine);
    for (int i = 0; i < 2; ++i) Frame();
    hands.Click(feed.sendBtn.Get()->Object());
    WaitForClientPoll();
    // Read off the feed as a person reads it: the lines saying what was sent.
    int shownLines = 0;
    for (const ChatElement* line : feed.Object().GetComponentsInChildren<ChatElement>()) {
      const TextComponentInterface* content = line->contentText.Get();
      if (content != nullptr && content->text() == kAllianceLine) ++shownLines;
    }
    out_ << "alliance chat: sent \"" << kAllianceLine << "\", shown " << shownLines << " time(s)\n";

    leave();
    out_ << "alliance: left, the page shows "
         << (tab->activePanel() == tab->findAlliancePanel.Get() ? "create or find" : "NOT create or find") << "\n";
    BackHome();
  }

  // As a person does it: the rankings button of the Main page, then each
  // tab's toggle.
  void Leaderboards() {
    BackHome();
    MainDialog* home = Home();
    LeaderboardDialogOpener* opener =
        home != nullptr ? home->Object().GetComponentInChildren<LeaderboardDialogOpener>() : nullptr;
    if (opener == nullptr || opener->button == nullptr) throw std::runtime_error("the Main page has no rankings");
    platform::ui::UiDriver hands = Hands();
    hands.Click(opener->button->Object());
    LeaderBoardPopup* popup = nullptr;
    if (!FramesUntil([&] { return (popup = OpenPopup<LeaderBoardPopup>()) != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("the rankings did not open");
    for (int i = 0; i < 60; ++i) Frame();
    for (LeaderboardKind kind : {LeaderboardKind::League, LeaderboardKind::GlobalPlayers, LeaderboardKind::Alliances,
                                 LeaderboardKind::HallOfFame}) {
      LeaderboardTabView* tab = popup->Tab(kind);
      if (tab == nullptr) throw std::runtime_error("the rankings lack a tab");
      if (tab->openTabButton() != nullptr && !tab->openTabButton()->IsOn()) {
        ToggleButton& toggle = *tab->openTabButton();
        platform::ui::Button* face = toggle.deselectedButton.Get();
        if (face != nullptr) hands.Click(face->Object());
      }
      for (int i = 0; i < 60; ++i) Frame();
      const size_t rows = kind == LeaderboardKind::Alliances    ? tab->AllianceRows().size()
                          : kind == LeaderboardKind::HallOfFame ? tab->HallOfFameRows().size()
                                                                : tab->PlayerRows().size();
      static constexpr const char* kNames[] = {"league", "players", "alliances", "hall of fame"};
      out_ << "rankings " << kNames[static_cast<int>(kind)] << ": " << rows << " rows\n";
    }
    ClosePopup(*popup);
  }

  // As a person does it: the envelope of the top bar, select all, delete.
  void ClearInbox() {
    BackHome();
    WaitForClientPoll();
    MainDialog* home = Home();
    MessageDialogOpener* opener =
        home != nullptr ? home->Object().GetComponentInChildren<MessageDialogOpener>() : nullptr;
    if (opener == nullptr || opener->button == nullptr) throw std::runtime_error("the top bar has no inbox");
    platform::ui::UiDriver hands = Hands();
    hands.Click(opener->button->Object());
    MessagesPopup* popup = nullptr;
    if (!FramesUntil([&] { return (popup = OpenPopup<MessagesPopup>()) != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("the inbox did not open");
    for (int i = 0; i < 60; ++i) Frame();
    const size_t before = popup->Rows().size();
    if (before > 0) {
      if (popup->toggleSelectAllMessages == nullptr || popup->DeletedSelectedBtn == nullptr)
        throw std::runtime_error("the inbox offers no select-all and delete");
      hands.Click(popup->toggleSelectAllMessages->Object());
      for (int i = 0; i < 2; ++i) Frame();
      hands.Click(popup->DeletedSelectedBtn->Object());
      for (int i = 0; i < 30; ++i) Frame();
    }
    const size_t after = popup->Rows().size();
    ClosePopup(*popup);
    // The deletions travel with the next poll; a later poll brings none back.
    WaitForClientPoll();
    WaitForClientPoll();
    // The envelope's count, shown while there are new messages.
    const bool counted = opener->newMessageNotification == nullptr || opener->newMessageNotification->ActiveInHierarchy();
    const std::string count = counted && opener->messageCountText != nullptr && opener->messageCountText->IsActiveAndEnabled()
                                  ? opener->messageCountText->PlainText()
                                  : std::string();
    out_ << "inbox: " << before << " messages, " << after << " after deleting, " << (count.empty() ? "0" : count)
         << " after the next polls\n";
  }

  static constexpr std::string_view kNewPlayerName = "Mock hero";

  // As a person does it: the profile area pressed, the rename button, the
  // new name typed and OK; then the profile closed.
  void RenamePlayer() {
    MainDialog* home = Home();
    auto* area = home != nullptr ? dynamic_cast<PlayerProfileArea*>(home->GetHeadersBar()) : nullptr;
    if (area == nullptr || area->chooseProfileImageButton == nullptr)
      throw std::runtime_error("the home screen has no profile area");
    platform::ui::UiDriver hands = Hands();
    hands.Click(area->chooseProfileImageButton->Object());
    PlayerProfilePopup* profile = nullptr;
    if (!FramesUntil([&] { return (profile = OpenPopup<PlayerProfilePopup>()) != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("the profile popup did not open");
    for (int i = 0; i < 30; ++i) Frame();
    if (profile->changePlayerNameButton == nullptr || !profile->changePlayerNameButton->IsInteractable())
      throw std::runtime_error("the own profile offers no rename");
    hands.Click(profile->changePlayerNameButton->Object());
    ChangePlayerNamePopup* rename = nullptr;
    if (!FramesUntil([&] { return (rename = OpenPopup<ChangePlayerNamePopup>()) != nullptr; }, kMaxFramesPerStep) ||
        rename->playerNameInput == nullptr || rename->okButton == nullptr)
      throw std::runtime_error("the rename popup did not open");
    for (int i = 0; i < 30; ++i) Frame();
    const std::string before = rename->playerNameInput->Text();
    hands.Click(rename->playerNameInput->Object());
    for (size_t n = before.size(); n > 0; --n) {
      hands.Press(platform::ui::Key::End);
      hands.Press(platform::ui::Key::Backspace);
    }
    hands.Type(kNewPlayerName);
    hands.Click(rename->okButton->Object());
    if (!FramesUntil([this] { return OpenPopup<ChangePlayerNamePopup>() == nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("the rename was never answered");
    for (int i = 0; i < 30; ++i) Frame();
    profile = OpenPopup<PlayerProfilePopup>();
    const std::string card = profile != nullptr && profile->playerDisplay != nullptr &&
                                     profile->playerDisplay->nameText != nullptr
                                 ? profile->playerDisplay->nameText->text()
                                 : std::string("-");
    if (profile != nullptr) ClosePopup(*profile);
    // The home screen's profile area once the popup is gone.
    const std::string shownName = area->playerDisplay != nullptr && area->playerDisplay->nameText != nullptr
                                 ? area->playerDisplay->nameText->text()
                                 : std::string("-");
    out_ << "profile: renamed \"" << before << "\" to \"" << shownName << "\", the card shows \"" << card << "\"\n";
  }

  // What the screens show once the login closed its dialog: the dialogs
  // open over the root and the popup in its frame.
  void PrintScreens() {
    RootUI* root = LoggedIn().GetRootUI();
    if (root == nullptr) return;
    for (const char* id : {UITutorialDialog::kDialogId, IGachaRevealDialog::kDialogId, Game::kLoginDialogId}) {
      if (root->IsDialogOpen(id)) out_ << "screen: dialog " << id << " open\n";
    }
    if (PopUpDialog* frame = root->GetTopLevelFrame(); frame != nullptr && frame->GetCurrentPopup() != nullptr)
      out_ << "screen: popup " << frame->GetCurrentPopup()->Object().Name() << " open\n";
  }

  // The first whole number in a label's text ("Level 3", "12 / 20", "+5").
  static std::optional<int32_t> NumberIn(std::string_view text) {
    size_t at = text.find_first_of("0123456789");
    if (at == std::string_view::npos) return std::nullopt;
    const bool negative = at > 0 && text[at - 1] == '-';
    int64_t value = 0;
    for (; at < text.size(); ++at) {
      if (text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
      } else if (text[at] != ',') {
        break;
      }
    }
    return static_cast<int32_t>(negative ? -value : value);
  }

  // The deck page's hero cards as they show once the page is opened: the
  // deck's slots, then the list of the other heroes the player has.
  std::vector<const PlayerHeroDisplay*> OwnedHeroCards() {
    std::vector<const PlayerHeroDisplay*> cards;
    MainDialog* home = Home();
    auto* page = home != nullptr ? dynamic_cast<BattleDeckPanel*>(home->GetPanel(PanelType::Deck)) : nullptr;
    if (page == nullptr) return cards;
    page->RefreshDeckUI();
    if (page->playerDeck != nullptr) {
      for (const SquadHero* slot : page->playerDeck->inDeckHeroElements) {
        if (slot != nullptr && !slot->isEmpty() && slot->playerHeroDisplay != nullptr)
          cards.push_back(slot->playerHeroDisplay);
      }
    }
    for (const BattleDeckSelectableHero* card : page->heroScrollItems()) {
      if (card != nullptr && !card->locked() && card->heroDisplay != nullptr &&
          card->Object().ActiveInHierarchy())
        cards.push_back(card->heroDisplay);
    }
    return cards;
  }

  // Each owned hero's level as its card on the deck page shows it.
  std::map<std::string, int32_t> ShownHeroLevels() {
    std::map<std::string, int32_t> levels;
    for (const PlayerHeroDisplay* card : OwnedHeroCards()) {
      const std::string id = card->heroTemplateId();
      const std::optional<int32_t> level =
          card->heroLevelText != nullptr ? NumberIn(card->heroLevelText->PlainText()) : std::nullopt;
      if (!id.empty() && level) levels.emplace(id, *level);
    }
    return levels;
  }

  // Before the home screen is up (a new player's tutorial battle comes
  // first) no screen shows the player: the balances then are the record's.
  void PrintPlayer() {
    MainDialog* home = Home();
    if (home == nullptr) {
      out_ << "player: the home screen is not open yet\n";
      PrintBalances("balances");
      return;
    }
    auto* area = home != nullptr ? dynamic_cast<PlayerProfileArea*>(home->GetHeadersBar()) : nullptr;
    out_ << "player: "
         << (area != nullptr && area->playerDisplay != nullptr && area->playerDisplay->nameText != nullptr
                 ? area->playerDisplay->nameText->text()
                 : std::string("-"))
         << "\n";
    PrintBalances("balances");
    out_ << "heroes:";
    for (const auto& [id, level] : ShownHeroLevels()) out_ << " " << id << "@" << level;
    out_ << "\n";
    PrintProgress();
    PrintHomeCards();
  }

  // What the profile area's card and the deck page's slots show.
  void PrintHomeCards() {
    MainDialog* home = Home();
    if (home == nullptr) return;
    auto* area = dynamic_cast<PlayerProfileArea*>(home->GetHeadersBar());
    if (area != nullptr && area->playerDisplay != nullptr && area->playerDisplay->nameText != nullptr)
      out_ << "profile area: \"" << area->playerDisplay->nameText->text() << "\"\n";
    auto* page = dynamic_cast<BattleDeckPanel*>(home->GetPanel(PanelType::Deck));
    if (page == nullptr || page->playerDeck == nullptr) return;
    page->playerDeck->Refresh();
    std::string slots;
    for (const SquadHero* slot : page->playerDeck->inDeckHeroElements) {
      if (slot != nullptr && !slot->isEmpty()) slots += (slots.empty() ? "" : ", ") + slot->heroTemplateId();
    }
    out_ << "deck page: " << (slots.empty() ? "(empty)" : slots) << "\n";
  }

  // The balances by currency id as the screens show them: Premium and Coins
  // on the top bar once its count-ups have settled, each hero's pieces on its
  // card of the deck page ("pieces / needed"). The other currencies (keys,
  // the player's XP, tickets, skin pieces) show as an amount on no screen the
  // session passes, and a hero at its top level shows no pieces: those are
  // read from the player's record.
  std::map<std::string, int32_t> Balances() {
    std::map<std::string, int32_t> balances;
    const auto& player = State();
    if (player.coreInfo) {
      for (const auto& entry : player.coreInfo->currencies) balances[entry.first] = entry.second.amount;
    }
    MainDialog* home = Home();
    if (home == nullptr) return balances;
    if (TopBarPanel* bar = home->GetTopBar()) {
      FramesUntil([bar] { return !bar->IsAnimating(); }, kMaxFramesPerStep);
      for (auto type : {trelk::gameconfig::CurrencyType::Premium, trelk::gameconfig::CurrencyType::Coins}) {
        TopBarElement* e = bar->GetElement(type);
        const CurrencyDisplay* display = e != nullptr ? e->currencyDisplay.Get() : nullptr;
        const std::optional<int32_t> shown = e != nullptr ? NumberIn(e->AmountText()) : std::nullopt;
        if (display != nullptr && display->currencyTemplate && display->currencyTemplate->id && shown)
          balances[*display->currencyTemplate->id] = *shown;
      }
    }
    const auto& config = Config();
    for (const PlayerHeroDisplay* card : OwnedHeroCards()) {
      const platform::ui::Label* pieces = card->heroNextLevelResources;
      const std::string hero = card->heroTemplateId();
      if (hero.empty() || pieces == nullptr || !pieces->Object().ActiveInHierarchy()) continue;
      const std::optional<int32_t> shown = NumberIn(pieces->PlainText());
      if (!shown) continue;
      for (const auto& [id, currency] : config.currencies) {
        if (currency.currencyType == trelk::gameconfig::CurrencyType::HeroPiece &&
            currency.bindToTemplateId == hero)
          balances[id] = *shown;
      }
    }
    return balances;
  }

  void PrintBalances(const char* label) { PrintBalances(label, Balances()); }
  void PrintBalances(const char* label, const std::map<std::string, int32_t>& balances) {
    out_ << label << ":";
    for (const auto& [id, amount] : balances) out_ << " " << id << "=" << amount;
    out_ << "\n";
  }

  // The Main page's league button (its league's name and the trophy bar's
  // count) and the tutorial dialog when one is open; the tutorial's stage
  // itself shows nowhere.
  void PrintProgress() {
    const auto leagueDisplay = [this]() -> LeagueDisplay* {
      MainDialog* home = Home();
      auto* main = home != nullptr ? dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main)) : nullptr;
      LeagueDialogOpener* league = main != nullptr ? main->leagueDialogOpener.Get() : nullptr;
      return league != nullptr ? league->leagueDisplay.Get() : nullptr;
    };
    const auto trophyBar = [&leagueDisplay]() -> UpgradeBar* {
      LeagueDisplay* display = leagueDisplay();
      return display != nullptr ? display->trophyBar.Get() : nullptr;
    };
    // Once the bar has counted the last battle's trophies in: the page starts
    // that count a moment after the home screen is back, and until then the
    // bar still reads the count before the battle.
    if (trophyBar() != nullptr) {
      for (int i = 0; i < static_cast<int>(MainPanel::kTrophyDelaySeconds * 60) + 2; ++i) Frame();
      FramesUntil(
          [&trophyBar] {
            UpgradeBar* counting = trophyBar();
            return counting == nullptr || !counting->IsSliderAnimating();
          },
          kMaxFramesPerStep);
    }
    LeagueDisplay* display = leagueDisplay();
    UpgradeBar* bar = trophyBar();
    out_ << "progress: trophies \"" << (bar != nullptr ? Shown(bar->valueText.Get()) : std::string()) << "\", league \""
         << (display != nullptr ? Shown(display->leagueNameText.Get()) : std::string()) << "\", ";
    RootUI* root = LoggedIn().GetRootUI();
    auto* tutorial =
        root != nullptr ? dynamic_cast<UITutorialDialog*>(root->FindDialog(UITutorialDialog::kDialogId)) : nullptr;
    if (tutorial == nullptr || !tutorial->Object().ActiveInHierarchy()) {
      out_ << "no tutorial open\n";
    } else if (tutorial->MessageShown()) {
      out_ << "the tutorial says \"" << tutorial->MessageShownText() << "\"\n";
    } else {
      out_ << "the tutorial open\n";
    }
  }

  // As a person does it: on the first-hero choice the login opened, the
  // first hero tapped and the choice confirmed; without that choice, the hero
  // the new player got, as the deck page's first slot shows it.
  void FirstHero() {
    if (auto* choice = OpenPopup<ChooseFirstHeroPopup>()) {
      ChooseFirstHeroElement* first = choice->hero1Display.Get();
      platform::ui::Button* confirm = choice->confirmButton.Get();
      if (first == nullptr || confirm == nullptr) throw std::runtime_error("the first-hero choice offers no hero");
      platform::ui::UiDriver hands = Hands();
      for (int i = 0; i < 30; ++i) Frame();
      hands.Click(first->Object());
      for (int i = 0; i < 2; ++i) Frame();
      const std::string name = Shown(first->heroNameText.Get());
      hands.Click(confirm->Object());
      if (!FramesUntil([this] { return OpenPopup<ChooseFirstHeroPopup>() == nullptr; }, kMaxFramesPerStep))
        throw std::runtime_error("the first-hero choice did not close");
      out_ << "first hero: " << name << " (chosen)\n";
      return;
    }
    if (Home() == nullptr) {
      out_ << "first hero: no choice offered\n";
      return;
    }
    const std::string deck = DeckText();
    // A resumed player got his heroes in an earlier session.
    const bool resumed = mockLogin_.LastPlayerLoad().status == MockPlayerLoad::Status::Loaded;
    out_ << "first hero: " << deck.substr(0, deck.find(','))
         << (resumed ? " (the resumed player's first deck hero)" : " (given to the new player)") << "\n";
  }

  rooms::ILobbyScreens& LobbyScreens() {
    LoggedIn();
    return *lobbyScreens_;
  }

  // What the result dialog showed.
  struct ShownResult {
    std::string text;
    std::string footer;
    bool won = false;
    bool verified = false;
    int32_t winnerTeam = 0;
    // The counters and the heroes' bars, by currency id.
    std::map<std::string, int64_t> rewards;
    std::string trophies;
    // Each hero's pieces bar by the hero, as it reads.
    std::map<std::string, std::string> pieceBars;
    bool canClose = false;
  };

  // Steps until the battle has ended, then through its dialogs to the result.
  ShownResult PlayToResult(const char* what) {
    GlobalContext& context = LoggedIn();
    GameContainer& container = *context.GetGameContainer();
    const auto ended = [&container] {
      BattleSession* session = container.GetCurrentBattleSession();
      if (session == nullptr) return false;
      BattleContext* ctx = ContextOf(*session);
      return ctx != nullptr && ctx->battleModel != nullptr && ctx->battleModel->IsEnded();
    };
    const int64_t before = frames_;
    // Ended: the model says so, or the screens after the end are up.
    const auto over = [&] {
      return ended() || OpenDialog<BattleEndDialog>(BattleEndDialog::kDialogId) != nullptr ||
             OpenDialog<BattleResultDialog>(BattleResultDialog::kDialogId) != nullptr;
    };
    if (!FramesUntil([&] { return !container.lastError.empty() || over(); }, kMaxBattleFrames)) {
      BattleSession* session = container.GetCurrentBattleSession();
      BattleContext* ctx = session != nullptr ? ContextOf(*session) : nullptr;
      std::string state = session == nullptr ? "no session"
                          : ctx == nullptr || ctx->battleModel == nullptr
                              ? "no battle model"
                              : "at tick " + std::to_string(ctx->battleModel->GetCurrentTickNum());
      if (ctx != nullptr) state += ctx->battleTimeMultiplier.IsPaused() ? ", paused" : ", running";
      if (auto* lobby = dynamic_cast<rooms::LobbyFlow*>(lobbyScreens_->GetWaitingDialog())) {
        state += ", lobby stage " + std::to_string(static_cast<int32_t>(lobby->stage));
      }
      throw std::runtime_error(std::string(what) + " did not end within ten minutes (" + state +
                               ")");
    }
    if (!container.lastError.empty())
      throw std::runtime_error(std::string(what) + ": " + container.lastError);
    BattleSession& session = *container.GetCurrentBattleSession();
    BattleContext& battleContext = *ContextOf(session);
    lastBattleTicks_ = battleContext.battleModel->GetCurrentTickNum();
    out_ << what << ": " << lastBattleTicks_ << " ticks, " << (frames_ - before) << " frames\n";
    if (auto* hud = dynamic_cast<BattleHud*>(battleContext.boundHud)) {
      PlayerUIArea* area = hud->GetPlayerUIArea();
      out_ << what << " hud: " << hud->GetDialogID() << ", area " << (area ? area->Object().Name() : "none")
           << ", " << hud->framesCount << " frames shown\n";
    }
    return WatchResult(what);
  }

  template <class T>
  T* OpenDialog(const char* id) {
    RootUI* root = LoggedIn().GetRootUI();
    UIDialog* dialog = root != nullptr ? root->FindDialog(id) : nullptr;
    return dialog != nullptr && dialog->Object().ActiveInHierarchy() ? dynamic_cast<T*>(dialog) : nullptr;
  }

  static std::string Shown(const platform::ui::Label* label) {
    return label != nullptr && label->IsActiveAndEnabled() ? label->PlainText() : std::string();
  }

  // Every counter has counted up and every hero's bar has come in and moved
  // to its new count.
  static bool RewardsCounted(const BattleResultDialog& result) {
    for (const auto& ref : result.currencyRewardDisplays) {
      const BattleResultRewardArea* area = ref.Get();
      const NumberAnimator* counter = area != nullptr ? area->numberAnimator.Get() : nullptr;
      if (counter != nullptr && counter->IsCounting()) return false;
    }
    if (const BattleResultRewardArea* trophies = result.trophyRewardDisplay.Get()) {
      const NumberAnimator* counter = trophies->numberAnimator.Get();
      if (counter != nullptr && counter->IsCounting()) return false;
    }
    for (const auto& [hero, bar] : result.heroXPIndicators) {
      const BattleResultHeroRewardElement* element = bar.Get();
      if (element == nullptr) continue;
      if (!element->Object().ActiveInHierarchy()) return false;
      // A bar moves a moment after it comes in.
      const UpgradeBar* pieces = element->progressBar.Get();
      if (pieces != nullptr && pieces->IsSliderAnimating()) return false;
    }
    return true;
  }

  // After the battle's end, as a person sees it: the match over, the
  // two-team scoreboard (read, then passed on by its button) and the result
  // dialog, read once its rewards have been counted up.
  ShownResult WatchResult(const char* what) {
    platform::ui::UiDriver hands = Hands();
    bool scoreboardRead = false;
    BattleResultDialog* result = nullptr;
    int resultFrames = 0;
    const bool shown = FramesUntil(
        [&] {
          if (auto* end = OpenDialog<BattleEndDialog>(BattleEndDialog::kDialogId)) {
            // Once every card has slid in.
            const bool cardsIn = std::all_of(end->allies.begin(), end->allies.end(),
                                             [](PlayerInfo* c) { return c->Object().ActiveInHierarchy(); }) &&
                                 std::all_of(end->enemies.begin(), end->enemies.end(),
                                             [](PlayerInfo* c) { return c->Object().ActiveInHierarchy(); });
            if (!scoreboardRead && cardsIn && end->proceedButton != nullptr) {
              scoreboardRead = true;
              out_ << what << " scoreboard: " << Shown(end->leftResultText) << " "
                   << (end->scoreArea ? Shown(end->scoreArea->leftScore) + " : " + Shown(end->scoreArea->rightScore)
                                      : std::string("-"))
                   << " " << Shown(end->rightResultText) << ", " << end->allies.size() << " + "
                   << end->enemies.size() << " players\n";
              hands.Click(end->proceedButton->Object());
            }
            return false;
          }
          result = OpenDialog<BattleResultDialog>(BattleResultDialog::kDialogId);
          if (result == nullptr) return false;
          // A person reads the result once the dialog has finished coming
          // in, even when it has nothing to count up.
          ++resultFrames;
          return resultFrames >= kResultReadFrames && result->exitButtonShown && RewardsCounted(*result);
        },
        kMaxFramesPerStep * 4);
    if (!shown || result == nullptr) throw std::runtime_error(std::string(what) + ": the result dialog did not finish");
    ShownResult r;
    r.text = Shown(result->battleResultText.Get());
    r.footer = Shown(result->footerMsg.Get());
    r.won = result->battleRewardType == trelk::model::BattleRewardType::Win;
    r.verified = result->shownResult.has_value() && !result->resultUnverified;
    r.winnerTeam = result->shownResult ? result->shownResult->winnerTeamId : 0;
    const auto& config = Config();
    // The counters by their currency, the bars by their hero.
    for (const auto& ref : result->currencyRewardDisplays) {
      BattleResultRewardArea* area = ref.Get();
      CurrencyDisplay* display = area != nullptr ? area->currencyDisplay.Get() : nullptr;
      if (display == nullptr || !display->currencyTemplate || !display->currencyTemplate->id) continue;
      r.rewards[*display->currencyTemplate->id] += std::atoi(Shown(display->amountText.Get()).c_str());
    }
    for (const auto& [hero, element] : result->heroXPIndicators) {
      if (element.Get() == nullptr || !element.Get()->Object().ActiveInHierarchy()) continue;
      const auto pieces = result->xpToAdd.find(hero);
      if (pieces == result->xpToAdd.end()) continue;
      if (const UpgradeBar* bar = element.Get()->progressBar.Get()) r.pieceBars[hero] = Shown(bar->valueText.Get());
      for (const auto& [id, currency] : config.currencies) {
        if (currency.currencyType == trelk::gameconfig::CurrencyType::HeroPiece && currency.bindToTemplateId == hero) {
          r.rewards[id] += pieces->second;
        }
      }
    }
    if (BattleResultRewardArea* trophies = result->trophyRewardDisplay.Get();
        trophies != nullptr && trophies->Object().ActiveInHierarchy()) {
      r.trophies = PageTexts(trophies->Object());
    }
    r.canClose = result->btnClose.Get() != nullptr && result->btnClose.Get()->Object().ActiveInHierarchy();
    resultDialog_ = result;
    return r;
  }

  static BattleContext* ContextOf(BattleSession& session) {
    if (auto* m = dynamic_cast<BattleSinglePlayerManager*>(&session)) return m->battleContext;
    if (auto* m = dynamic_cast<BattleManager*>(&session)) return m->battleContext;
    if (auto* m = dynamic_cast<BattleReplayManager*>(&session)) return m->battleContext;
    return nullptr;
  }

  void PrintOutcome(const char* what, const ShownResult& shown) {
    out_ << what << " result: " << (shown.won ? "won" : "not won") << ", winner team " << shown.winnerTeam << ", "
         << (shown.verified ? "verified" : "not verified") << ", \"" << shown.text << "\"";
    if (!shown.footer.empty()) out_ << ", \"" << shown.footer << "\"";
    out_ << "\n";
    std::string rewards;
    for (const auto& [id, amount] : shown.rewards) rewards += " " + id + "=" + std::to_string(amount);
    if (!rewards.empty()) out_ << what << " rewards:" << rewards << "\n";
    if (!shown.trophies.empty()) out_ << what << " trophies: " << shown.trophies << "\n";
    std::string bars;
    for (const auto& [hero, text] : shown.pieceBars) bars += (bars.empty() ? " " : ", ") + hero + " " + text;
    if (!bars.empty()) out_ << what << " piece bars:" << bars << "\n";
  }

  // Back home as a person goes: the result dialog's home button, which
  // leaves the battle with its caches and shows the home screen.
  void LeaveResult(const char* what) {
    BattleResultDialog* result = resultDialog_.Get();
    platform::ui::Button* close = result != nullptr ? result->btnClose.Get() : nullptr;
    if (close == nullptr || !close->Object().ActiveInHierarchy() || !close->IsInteractable())
      throw std::runtime_error(std::string(what) + ": the result dialog offers no way home");
    Hands().Click(close->Object());
    if (!FramesUntil([this] { return resultDialog_.Get() == nullptr && Home() != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error(std::string(what) + ": the home screen did not come back");
    Frame();
    DrainNotifications();
    CloseWhatOpened();
  }

  // What the home screen shows once it is back: each popup opened since
  // the last look and still open, by its id and texts.
  void DrainNotifications() {
    std::vector<platform::engine::WeakRef<PopUpDialog>> frames = std::move(ui_.openedFrames);
    ui_.openedFrames.clear();
    const auto waiting = [&frames] {
      for (const auto& ref : frames) {
        const PopUpDialog* f = ref.Get();
        if (f != nullptr && !f->IsClosing() && f->GetCurrentPopup() == nullptr) return true;
      }
      return false;
    };
    // A popup opens a moment after its frame.
    if (waiting()) FramesUntil([&waiting] { return !waiting(); }, static_cast<int>(PopUpDialog::kOpeningDelay * 60) + 10);
    std::vector<std::string> lines;
    for (const auto& ref : frames) {
      PopUpDialog* frame = ref.Get();
      UIPopup* popup = frame != nullptr && !frame->IsClosing() ? frame->GetCurrentPopup() : nullptr;
      if (popup == nullptr || !popup->Object().ActiveInHierarchy()) continue;
      std::string id = frame->currentPopupId();
      if (id.empty()) id = popup->Object().Name();
      // The frame holds the popup's title as well.
      lines.push_back(id + ": " + PageTexts(frame->Object()));
    }
    // The same popup shown again and again (one per poll) is one line, counted.
    for (size_t i = 0; i < lines.size();) {
      size_t same = i + 1;
      while (same < lines.size() && lines[same] == lines[i]) ++same;
      out_ << "notification: " << lines[i];
      if (same - i > 1) out_ << " (x" << (same - i) << ")";
      out_ << "\n";
      i = same;
    }
  }

  // The login started it once the first hero was there; the step waits for
  // its HUD and plays it.
  void TutorialBattle() {
    GlobalContext& context = LoggedIn();
    UserProfile& profile = Player();
    if (profile.HasFinishedTutorial() || !profile.IsInBattleTutorialStage()) {
      out_ << "tutorial battle: none to play\n";
      PrintProgress();
      return;
    }
    GameContainer& container = *context.GetGameContainer();
    const auto hudUp = [&container] {
      BattleSession* session = container.GetCurrentBattleSession();
      BattleContext* battle = session != nullptr ? ContextOf(*session) : nullptr;
      return !container.lastError.empty() || (battle != nullptr && battle->boundHud != nullptr);
    };
    if (!FramesUntil(hudUp, kMaxFramesPerStep))
      throw std::runtime_error("the tutorial battle did not start");
    PlayTutorialThroughHud("tutorial battle");
    const ShownResult shown = PlayToResult("tutorial battle");
    PrintOutcome("tutorial battle", shown);
    LeaveResult("tutorial battle");
    PrintBalances("balances");
    PrintProgress();
  }

  // As a person: the name popup closed as it is, each message tapped away,
  // each arrow tapped, until the dialog is gone.
  void GuidedTutorial() {
    GlobalContext& context = LoggedIn();
    RootUI* root = context.GetRootUI();
    const auto dialog = [root] {
      return root != nullptr ? dynamic_cast<UITutorialDialog*>(root->FindDialog(UITutorialDialog::kDialogId)) : nullptr;
    };
    if (dialog() == nullptr) {
      out_ << "ui tutorial: not shown\n";
      return;
    }
    out_ << "ui tutorial: shown\n";
    platform::ui::UiDriver hands = Hands();
    for (int taps = 0; taps < 20 && dialog() != nullptr; ++taps) {
      UITutorialDialog* d = dialog();
      PopUpDialog* frame = root->GetTopLevelFrame();
      if (frame != nullptr && dynamic_cast<ChangePlayerNamePopup*>(frame->GetCurrentPopup()) != nullptr &&
          frame->closeButton.Get() != nullptr) {
        out_ << "ui tutorial: message \"" << d->MessageShownText() << "\"\n";
        out_ << "ui tutorial: name popup closed without renaming\n";
        hands.Click(frame->closeButton.Get()->Object());
      } else if (d->TargetSelector() != nullptr) {
        out_ << "ui tutorial: arrow on " << (d->LiftedTarget() != nullptr ? d->LiftedTarget()->Name() : "-") << "\n";
        hands.Click(*d->TargetSelector());
      } else if (d->MessageShown()) {
        out_ << "ui tutorial: message \"" << d->MessageShownText() << "\"\n";
        hands.Click(d->messageBubble.Get()->Object());
      }
      for (int i = 0; i < 30; ++i) Frame();
    }
    if (dialog() != nullptr) throw std::runtime_error("the guided tutorial did not end");
    const ShownResult shown = PlayToResult("ui tutorial battle");
    PrintOutcome("ui tutorial battle", shown);
    LeaveResult("ui tutorial battle");
    PrintProgress();
  }

  // Taps whatever the open passive tutorial asks for (its messages, its
  // arrows, a reveal it leads to) until it closes; prints each message.
  void PassiveTutorials() {
    if (!loggedIn_ || game_ == nullptr) return;
    RootUI* root = LoggedIn().GetRootUI();
    const auto dialog = [root] {
      return root != nullptr ? dynamic_cast<UITutorialDialog*>(root->FindDialog(UITutorialDialog::kDialogId)) : nullptr;
    };
    if (dialog() == nullptr) return;
    platform::ui::UiDriver hands = Hands();
    int taps = 0;
    for (; taps < 100; ++taps) {
      UITutorialDialog* d = dialog();
      auto* reveal = OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId);
      if (d != nullptr && d->TargetSelector() != nullptr) {
        out_ << "passive tutorial: arrow on " << (d->LiftedTarget() != nullptr ? d->LiftedTarget()->Name() : "-") << "\n";
        hands.Click(*d->TargetSelector());
      } else if (d != nullptr && d->MessageShown()) {
        out_ << "passive tutorial: message \"" << d->MessageShownText() << "\"\n";
        hands.Click(d->messageBubble.Get()->Object());
      } else if (reveal != nullptr) {
        // A gacha the tutorial bought: each reward tapped after its wait.
        for (int i = 0; i < 200; ++i) Frame();
        reveal = OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId);
        if (reveal != nullptr && reveal->backgroundButton.Get() != nullptr) {
          hands.Click(reveal->backgroundButton.Get()->Object());
        }
      } else if (d == nullptr) {
        break;
      }
      for (int i = 0; i < 60; ++i) Frame();
    }
    if (taps == 100) throw std::runtime_error("a passive tutorial did not end");
    // What it left open (the hero's profile it added from) is closed.
    if (PopUpDialog* frame = root->GetTopLevelFrame(); frame != nullptr && frame->GetCurrentPopup() != nullptr) {
      ClosePopup(*frame->GetCurrentPopup());
    }
    out_ << "passive tutorial: done\n";
  }

  // What a battle, a claim or a league's season opened over the home screen,
  // closed as a person closes it before pressing on, each printed: the
  // player level-up dialog waited out (it closes itself), the league change
  // dialog by its button, a gift draw's reveal tapped through, each popup by
  // its frame's close button. The home screen's XP count-up is waited for
  // first, as the level-up it may bring opens after it. Not while a
  // tutorial leads the player.
  void CloseWhatOpened() {
    if (!loggedIn_ || game_ == nullptr || quit_) return;
    RootUI* root = LoggedIn().GetRootUI();
    if (root == nullptr) return;
    platform::ui::UiDriver hands = Hands();
    // A level-up starts on the profile area's next refresh after what held it.
    const int refreshFrames = static_cast<int>(PlayerProfileArea::kRefreshSeconds * 60) + 10;
    for (int round = 0; round < 40; ++round) {
      if (!Player().HasFinishedTutorial() || root->FindDialog(UITutorialDialog::kDialogId) != nullptr) return;
      MainDialog* home = Home();
      auto* area = home != nullptr ? dynamic_cast<PlayerProfileArea*>(home->GetHeadersBar()) : nullptr;
      PopUpDialog* frame = root->GetTopLevelFrame();
      UIPopup* popup = frame != nullptr && !frame->IsClosing() ? frame->GetCurrentPopup() : nullptr;
      if (auto* levelUp = OpenDialog<PlayerLevelUpDialog>(PlayerLevelUpDialog::kDialogId)) {
        // The level it showed last, the new one.
        std::string level;
        platform::engine::WeakRef<PlayerLevelUpDialog> shown(levelUp);
        if (!FramesUntil(
                [&] {
                  if (PlayerLevelUpDialog* d = shown.Get()) level = Shown(d->playerLevelText);
                  return root->FindDialog(PlayerLevelUpDialog::kDialogId) == nullptr;
                },
                kMaxFramesPerStep))
          throw std::runtime_error("the player level-up dialog did not close");
        out_ << "closed: " << PlayerLevelUpDialog::kDialogId << " (level " << level << "), waited until it closed\n";
      } else if (auto* league = OpenDialog<LeagueChangeDialog>(LeagueChangeDialog::kDialogId)) {
        // Its button takes clicks once the dialog has been read.
        for (int i = 0; i < static_cast<int>(league->minDisplayTime * 60) + 10; ++i) Frame();
        league = OpenDialog<LeagueChangeDialog>(LeagueChangeDialog::kDialogId);
        if (league == nullptr) continue;
        const std::string text = league->text1.Get() != nullptr ? Shown(league->text1.Get()) : std::string();
        if (league->button.Get() == nullptr) throw std::runtime_error("the league change dialog has no button");
        hands.Click(league->button.Get()->Object());
        if (!FramesUntil([&] { return root->FindDialog(LeagueChangeDialog::kDialogId) == nullptr; },
                         kMaxFramesPerStep))
          throw std::runtime_error("the league change dialog did not close");
        out_ << "closed: " << LeagueChangeDialog::kDialogId << " \"" << text << "\" by its button\n";
      } else if (auto* reveal = OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId)) {
        // Each reward tapped once it has been shown.
        for (int tap = 0; tap < 50 && OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId) != nullptr; ++tap) {
          for (int i = 0; i < 200; ++i) Frame();
          reveal = OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId);
          if (reveal != nullptr && reveal->backgroundButton.Get() != nullptr)
            hands.Click(reveal->backgroundButton.Get()->Object());
        }
        if (OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId) != nullptr)
          throw std::runtime_error("a gift's reveal did not end");
        out_ << "closed: the gift's reveal, tapped through\n";
      } else if (popup != nullptr && popup->Object().ActiveInHierarchy()) {
        std::string id = frame->currentPopupId();
        if (id.empty()) id = popup->Object().Name();
        const std::string texts = PageTexts(frame->Object());
        ClosePopup(*popup);
        out_ << "closed: " << id << ": " << texts << "\n";
      } else if (area != nullptr && (area->xpAnimationRunning() || area->playingLevelUpAnim())) {
        FramesUntil([area] { return !area->xpAnimationRunning() && !area->playingLevelUpAnim(); }, kMaxFramesPerStep);
      } else {
        return;
      }
      for (int i = 0; i < refreshFrames; ++i) Frame();
    }
    throw std::runtime_error("what opened over the home screen did not close");
  }

  // A tile's price as it shows: the currency of its price display and the
  // amount on it; a free tile shows none.
  static std::optional<std::pair<std::string, int32_t>> TilePrice(const GachaElement& tile) {
    const CurrencyDisplay* display = tile.currencyDisplay.Get();
    const platform::engine::GameObject* area = tile.costArea.Get();
    if (display == nullptr || !display->currencyTemplate || !display->currencyTemplate->id ||
        (area != nullptr && !area->ActiveInHierarchy()))
      return std::nullopt;
    const std::optional<int32_t> amount = NumberIn(Shown(display->amountText.Get()));
    if (!amount) return std::nullopt;
    return std::make_pair(*display->currencyTemplate->id, *amount);
  }

  // As a person does it: on the shop page, the cheapest priced tile the
  // balances pay (by its price's currency, then amount, then position), its
  // price confirmed, then every reward of the reveal tapped open and read.
  void OpenGacha() {
    auto* shop = dynamic_cast<ShopPanel*>(&ShowPage(PanelType::Shop));
    if (shop == nullptr || shop->gachaShop.Get() == nullptr) throw std::runtime_error("the shop page has no gachas");
    const auto balances = Balances();
    GachaElement* tile = nullptr;
    std::pair<std::string, int32_t> price;
    for (GachaElement* e : shop->gachaShop.Get()->Elements()) {
      if (e == nullptr || e->button.Get() == nullptr || !e->Object().ActiveInHierarchy() ||
          !e->button.Get()->IsInteractable())
        continue;
      const auto shown = TilePrice(*e);
      if (!shown || shown->second <= 0) continue;
      const auto have = balances.find(shown->first);
      if (have == balances.end() || have->second < shown->second) continue;
      if (tile == nullptr || *shown < price) {
        tile = e;
        price = *shown;
      }
    }
    if (tile == nullptr) {
      out_ << "gacha: none the player can pay\n";
      BackHome();
      return;
    }
    PrintBalances("balances before");
    out_ << "gacha: " << tile->gachaTemplate().gatchaId.value_or("-") << " costs " << price.first << "="
         << price.second << "\n";
    platform::ui::UiDriver hands = Hands();
    // The chests are further down the page: a drag scrolls them up into view.
    const auto pressable = [&] {
      for (platform::engine::GameObject* o = hands.System().Raycast(hands.CenterOf(tile->button.Get()->Object()));
           o != nullptr; o = o->Parent()) {
        if (o == &tile->button.Get()->Object()) return true;
      }
      return false;
    };
    // Screen points count up from the bottom: the finger goes up the page.
    for (int drags = 0; drags < 8 && !pressable(); ++drags) DragScreen({640, 200}, {640, 500});
    hands.Click(tile->button.Get()->Object());
    for (int i = 0; i < 30; ++i) Frame();
    if (GachaPurchaseConfirmation* confirm = OpenPopup<GachaPurchaseConfirmation>()) {
      if (confirm->okButton.Get() == nullptr || !confirm->okButton.Get()->IsInteractable())
        throw std::runtime_error("the gacha's confirmation refuses its price");
      hands.Click(confirm->okButton.Get()->Object());
    }
    if (!FramesUntil([this] { return OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId) != nullptr; },
                     kMaxFramesPerStep))
      throw std::runtime_error("the gacha's reveal never opened");
    // The overview's tiles, read once it is up: a hero's card with its pieces,
    // or a currency's icon with its amount; and each newly unlocked hero's
    // name as its reveal shows it.
    std::map<std::string, int64_t> rewards;
    std::vector<std::string> unlocked;
    std::vector<std::string> unlockedIds;
    bool overviewRead = false;
    const auto read = [&](GachaRewardDialog& reveal) {
      if (auto* u = dynamic_cast<GachaRewardHeroAnimation*>(reveal.CurrentItem()); u != nullptr && u->isVisible()) {
        if (std::find(unlocked.begin(), unlocked.end(), Shown(u->heroNameText.Get())) == unlocked.end())
          unlocked.push_back(Shown(u->heroNameText.Get()));
        if (!u->showingSkin && std::find(unlockedIds.begin(), unlockedIds.end(), u->heroTemplateId()) == unlockedIds.end())
          unlockedIds.push_back(u->heroTemplateId());
      }
      const platform::engine::GameObject* overview = reveal.overviewArea.Get();
      if (overviewRead || overview == nullptr || !overview->ActiveInHierarchy() || reveal.OverviewRunning()) return;
      overviewRead = true;
      for (const auto& ref : reveal.OverviewElements()) {
        const GachaRewardElement* shown = ref.Get();
        const auto amount = shown != nullptr ? NumberIn(Shown(shown->quantityText.Get())) : std::nullopt;
        if (!amount) continue;
        const PlayerHeroDisplay* card = shown->playerHeroDisplay.Get();
        const std::string hero = card != nullptr ? card->heroTemplateId() : std::string();
        const platform::ui::Image* icon = shown->icon.Get();
        const std::string sprite = icon != nullptr && icon->GetSprite() ? icon->GetSprite()->name : std::string();
        for (const auto& [id, currency] : Config().currencies) {
          const bool heroPieces = currency.currencyType == trelk::gameconfig::CurrencyType::HeroPiece;
          if (hero.empty() ? !heroPieces && !sprite.empty() && currency.icon == sprite
                           : heroPieces && currency.bindToTemplateId == hero) {
            rewards[id] += *amount;
            break;
          }
        }
      }
    };
    // One tap a reward, each after its reveal's wait, until the overview
    // closes the dialog.
    int taps = 0;
    for (; taps < 64; ++taps) {
      auto* reveal = OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId);
      if (reveal == nullptr) break;
      for (int i = 0; i < 200; ++i) Frame();
      reveal = OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId);
      if (reveal == nullptr || reveal->backgroundButton.Get() == nullptr) break;
      read(*reveal);
      hands.Click(reveal->backgroundButton.Get()->Object());
    }
    if (OpenDialog<GachaRewardDialog>(IGachaRevealDialog::kDialogId) != nullptr)
      throw std::runtime_error("the gacha's reveal never closed");
    out_ << "gacha: revealed in " << taps << " taps\n";
    out_ << "gacha rewards:";
    for (const auto& [id, amount] : rewards) out_ << " " << id << "=" << amount;
    out_ << (rewards.empty() ? " none\n" : "\n");
    for (const std::string& hero : unlocked) out_ << "gacha unlocked hero: " << hero << "\n";
    // What each unlock took of the balances: its level-1 price.
    std::map<std::string, int64_t> paid;
    for (const std::string& id : unlockedIds) {
      const auto* hero = Config().HeroById(id);
      const auto* row = hero != nullptr ? Config().GetHeroLevelUpMatrix(hero->rank, 1) : nullptr;
      if (row == nullptr) continue;
      paid["HeroPiece" + id] += row->piecesRequired;
      if (row->cost > 0) paid["Coins"] += row->cost;
    }
    if (!paid.empty()) {
      out_ << "gacha unlocks paid:";
      for (const auto& [id, amount] : paid) out_ << " " << id << "=" << amount;
      out_ << "\n";
    }
    PrintBalances("balances");
    BackHome();
  }

  // As a person does it: on the deck page, each slot's card opened in turn
  // until a hero's profile offers its upgrade; the upgrade pressed and its
  // price confirmed.
  void LevelUp() {
    auto* page = dynamic_cast<BattleDeckPanel*>(&ShowPage(PanelType::Deck));
    if (page == nullptr || page->playerDeck == nullptr) throw std::runtime_error("the deck page has no deck editor");
    // The level on the hero's card of the deck page.
    const auto shownLevel = [this](const std::string& heroId) {
      const auto levels = ShownHeroLevels();
      const auto found = levels.find(heroId);
      return found != levels.end() ? found->second : -1;
    };
    platform::ui::UiDriver hands = Hands();
    for (SquadHero* slot : page->playerDeck->inDeckHeroElements) {
      if (slot == nullptr || slot->isEmpty() || slot->playerHeroDisplay == nullptr ||
          slot->playerHeroDisplay->profileButton == nullptr)
        continue;
      const std::string heroId = slot->heroTemplateId();
      const int32_t before = shownLevel(heroId);
      if (before < 0) continue;
      const auto balancesBefore = Balances();
      hands.Click(slot->playerHeroDisplay->profileButton->Object());
      HeroProfilePopup* profile = nullptr;
      if (!FramesUntil([&] { return (profile = OpenPopup<HeroProfilePopup>()) != nullptr; }, kMaxFramesPerStep))
        throw std::runtime_error("the hero profile of " + heroId + " did not open");
      for (int i = 0; i < 30; ++i) Frame();
      platform::ui::Button* upgrade = profile->upgradeHeroButton;
      if (upgrade == nullptr || !upgrade->IsInteractable()) {
        out_ << "level-up: " << heroId << " refused: its upgrade button is off\n";
        ClosePopup(*profile);
        continue;
      }
      hands.Click(upgrade->Object());
      ConfirmationPurchasePopup* confirm = nullptr;
      if (!FramesUntil([&] { return (confirm = OpenPopup<ConfirmationPurchasePopup>()) != nullptr; },
                       kMaxFramesPerStep))
        throw std::runtime_error("the upgrade of " + heroId + " asked for no confirmation");
      for (int i = 0; i < 30; ++i) Frame();
      platform::ui::Button* ok = confirm->okButton.Get();
      if (ok == nullptr || !ok->IsInteractable()) {
        out_ << "level-up: " << heroId << " refused: the confirmation says \""
             << (confirm->messageText.Get() != nullptr ? confirm->messageText.Get()->PlainText() : std::string())
             << "\"\n";
        ClosePopup(*confirm);
        if ((profile = OpenPopup<HeroProfilePopup>()) != nullptr) ClosePopup(*profile);
        continue;
      }
      hands.Click(ok->Object());
      for (int i = 0; i < 60; ++i) Frame();
      const int32_t after = shownLevel(heroId);
      if (after == before) {
        out_ << "level-up: " << heroId << " refused by the rules\n";
      } else {
        PrintBalances("balances before", balancesBefore);
        out_ << "level-up: " << heroId << " " << before << " -> " << after << "\n";
      }
      // Past the XP's flight to the profile area.
      for (int i = 0; i < 240; ++i) Frame();
      if ((profile = OpenPopup<HeroProfilePopup>()) != nullptr) ClosePopup(*profile);
      WaitForClientPoll();
      if (after != before) {
        PrintBalances("balances");
        BackHome();
        return;
      }
    }
    out_ << "level-up: no deck hero can level up\n";
    BackHome();
  }

  // The mode selector opened by its menu button and the entry of `slot`
  // pressed, the list dragged first while it hides that entry.
  void PressModeEntry(MainDialog& home, const std::string& slot) {
    auto* selector = dynamic_cast<ModeSelectorPanel*>(home.GetPanel(PanelType::ModeSelector));
    platform::engine::GameObject* modes = home.GetMenuBarButton(PanelType::ModeSelector);
    if (selector == nullptr || modes == nullptr)
      throw std::runtime_error("the home screen has no mode selector or battle button");
    platform::ui::UiDriver hands = Hands();
    hands.Click(*modes);
    for (int i = 0; i < 30; ++i) Frame();
    BattleSlotAdapter* entry = nullptr;
    for (const auto& ref : selector->modeButtons) {
      if (BattleSlotAdapter* a = ref.Get(); a != nullptr && a->battleSlotId() == slot) entry = a;
    }
    if (entry == nullptr || entry->ClickTarget() == nullptr)
      throw std::runtime_error("the mode selector has no entry for " + slot);
    // An entry the list's view hides is dragged into it.
    const auto pressable = [&] {
      platform::engine::GameObject& target = entry->ClickTarget()->Object();
      for (platform::engine::GameObject* o = hands.System().Raycast(hands.CenterOf(target)); o != nullptr;
           o = o->Parent()) {
        if (o == &target) return true;
      }
      return false;
    };
    // Short drags toward the entry: the list flies on after a long one.
    for (int drags = 0; drags < 12 && !pressable(); ++drags) {
      const float y = hands.CenterOf(entry->ClickTarget()->Object()).y;
      const float step = y < 360 ? 90.f : -90.f;
      DragScreen({640, 330}, {640, 330 + step});
    }
    hands.Click(entry->ClickTarget()->Object());
    for (int i = 0; i < 30; ++i) Frame();
  }

  // As a person starts it: the mode selector's entry of the lobby level's
  // slot, then the Main page's battle button; the page takes the road.
  void LobbyBattle() {
    GlobalContext& context = LoggedIn();
    MainDialog* home = Home();
    if (home == nullptr) throw std::runtime_error("the home screen is not open");
    auto* main = dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main));
    if (main == nullptr || main->GetBattleButton() == nullptr)
      throw std::runtime_error("the home screen has no mode selector or battle button");
    PressModeEntry(*home, "slot-" + std::string(kLobbyNode));
    platform::ui::UiDriver hands = Hands();
    out_ << "lobby battle: mode " << main->selectedBattleSlot.value_or("-") << " chosen, page "
         << PanelTypeName(home->GetCurrentlySelectedPanel()) << "\n";
    hands.Click(main->GetBattleButton()->Object());
    Frame();
    RootUI* root = context.GetRootUI();
    out_ << "lobby battle: battle pressed, "
         << (root != nullptr && root->GetMainDialog() != nullptr ? "the home screen stays" : "the home screen closed")
         << "\n";
    // The lobby as it fills.
    if (FramesUntil([this] { return OpenDialog<WaitingForPlayersDialog>(WaitingForPlayersDialog::kDialogId); },
                    kMaxFramesPerStep)) {
      out_ << "lobby battle: lobby shows \""
           << Shown(OpenDialog<WaitingForPlayersDialog>(WaitingForPlayersDialog::kDialogId)->playerCountText)
           << "\"\n";
    }
    FightThroughHud("lobby battle", kFightFrames);
    const ShownResult shown = PlayToResult("lobby battle");
    PrintOutcome("lobby battle", shown);
    // What its replay should end with.
    lastRecordingTicks_ = lastBattleTicks_;
    lastWinnerTeam_ = shown.winnerTeam;
    LeaveResult("lobby battle");
    PrintBalances("balances");
    PrintProgress();
  }

  // The battle the lobby or the Map page started, once its HUD steers.
  BattleHud* RunningHud() {
    BattleSession* session = LoggedIn().GetGameContainer()->GetCurrentBattleSession();
    BattleContext* ctx = session != nullptr ? ContextOf(*session) : nullptr;
    if (ctx == nullptr || ctx->battleModel == nullptr || ctx->battleModel->IsEnded()) return nullptr;
    auto* hud = dynamic_cast<BattleHud*>(ctx->boundHud);
    if (hud == nullptr || !hud->IsShowing() || hud->controlSystem == nullptr || hud->attackButtonsUI == nullptr ||
        !hud->attackButtonsUI->Initialised())
      return nullptr;
    return ctx->battleModel->battleStage == trelk::simulation::BattleStage::BattleStarted ? hud : nullptr;
  }

  // The battle is over for the person: its model ended, or the screens
  // after the end are up.
  bool BattleOver() {
    BattleSession* session = LoggedIn().GetGameContainer()->GetCurrentBattleSession();
    BattleContext* ctx = session != nullptr ? ContextOf(*session) : nullptr;
    return (ctx != nullptr && ctx->battleModel != nullptr && ctx->battleModel->IsEnded()) ||
           OpenDialog<BattleEndDialog>(BattleEndDialog::kDialogId) != nullptr ||
           OpenDialog<BattleResultDialog>(BattleResultDialog::kDialogId) != nullptr;
  }

  // What the mode's player area shows: the clock and the mode's counts.
  static std::string AreaText(PlayerUIArea& area) {
    std::ostringstream out;
    out << area.Object().Name();
    const auto clock = [&out](const platform::ui::Label* label) {
      const std::string shown = Shown(label);
      if (!shown.empty()) out << ", clock " << shown;
    };
    if (auto* lives = dynamic_cast<KillPlayerModePlayerUIArea*>(&area)) {
      clock(area.timeText);
      out << ", lives";
      for (const auto& [player, view] : lives->playerViews()) {
        out << " " << player << ":"
            << (view->isDead() ? std::string("out")
                               : std::to_string(view->lifeSlider != nullptr
                                                    ? static_cast<int32_t>(view->lifeSlider->Value())
                                                    : 0));
      }
    } else if (auto* collect = dynamic_cast<CollectModePlayerUIArea*>(&area)) {
      clock(collect->constantTimerText);
      const auto bar = [](const CollectBar* b) {
        return b == nullptr ? std::string("-") : std::to_string(b->collected()) + "/" + std::to_string(b->itemsToCollect);
      };
      out << ", essence " << bar(collect->allyCollectBar) << " against " << bar(collect->enemyCollectBar);
    } else if (auto* survive = dynamic_cast<SurviveModePlayerUIArea*>(&area)) {
      clock(area.timeText);
      out << ", survivors " << Shown(survive->numOfSurvivorsText);
    } else if (auto* towers = dynamic_cast<KillTowerModePlayerUIArea*>(&area)) {
      clock(area.timeText);
      const auto standing = [](const std::vector<platform::ui::Graphic*>& indicators) {
        return std::count_if(indicators.begin(), indicators.end(),
                             [](const platform::ui::Graphic* g) { return g->Object().ActiveInHierarchy(); });
      };
      out << ", bases " << Shown(towers->allyTowerHealth) << " (" << standing(towers->allyTowerIndicators)
          << " towers) against " << Shown(towers->enemyTowerHealth) << " (" << standing(towers->enemyTowerIndicators)
          << " towers)";
    } else if (auto* zombies = dynamic_cast<KillZombiesModePlayerUIArea*>(&area)) {
      clock(area.timeText);
      // One side holds the base: only its number shows.
      const std::string ally = Shown(zombies->allyTowerHealth);
      const std::string enemy = Shown(zombies->enemyTowerHealth);
      out << ", " << (zombies->isDefender() ? "defending" : "attacking") << ", base "
          << (ally.empty() ? enemy : enemy.empty() ? ally : ally + " against " + enemy);
    } else if (auto* deathmatch = dynamic_cast<DeathmatchModePlayerUIArea*>(&area)) {
      clock(area.timeText);
      out << ", kills " << Shown(deathmatch->allyKillsTotal) << " against " << Shown(deathmatch->enemyKillsTotal);
      if (deathmatch->playerScoreArea != nullptr) out << ", own " << Shown(deathmatch->playerScoreArea->playerKills);
    } else if (auto* boss = dynamic_cast<CoopBossModePlayerUIArea*>(&area)) {
      clock(area.timeText);
      if (const UpgradeBar* health = boss->bossHealthBar)
        out << ", boss health " << health->currentValue() << "/" << health->maxValue();
      out << ", " << boss->playerBarLookup().size() << " players";
    } else if (auto* npcs = dynamic_cast<KillNpcModePlayerUIArea*>(&area)) {
      clock(area.timeText);
      out << ", killed " << npcs->currentKilledNpcNum() << ", loot " << npcs->currentLootAmount();
    } else {
      clock(area.timeText);
    }
    return out.str();
  }

  // A press and its release where the finger is now, a frame apart.
  void TapWith(int32_t finger, platform::ui::Vector2 at) {
    platform::ui::EventSystem& events = platform::ui::UiSystem::Of(m_.engine)->Events();
    events.PointerDown(finger, at);
    Frame();
    events.PointerUp(finger, at);
  }

  // The running battle's model, while the person can still play it.
  const trelk::simulation::BattleModel* RunningModel() {
    BattleSession* session = LoggedIn().GetGameContainer()->GetCurrentBattleSession();
    BattleContext* ctx = session != nullptr ? ContextOf(*session) : nullptr;
    if (ctx == nullptr || ctx->battleModel == nullptr || ctx->battleModel->IsEnded() ||
        !ctx->battleModel->battle.progress)
      return nullptr;
    return ctx->battleModel;
  }

  // What the person sees of the field around the own chain: where it
  // stands, the boss and the other enemy chains, how far the lead hero
  // shoots and whether it can now. Read afresh every time: the state is
  // replaced from tick to tick.
  struct FieldView {
    bool alive = false;
    double x = 0, y = 0;
    bool boss = false;
    double bossX = 0, bossY = 0;
    std::vector<std::pair<double, double>> minions;
    double reach = 0;
    bool canShoot = false;
  };
  static FieldView ReadField(const trelk::simulation::BattleModel& model) {
    FieldView view;
    const trelk::model::BattleOngoingTO& progress = *model.battle.progress;
    for (const trelk::model::TrelkTO& t : progress.trelks) {
      if (!t.isNpcTrelk || !t.hero || !t.trelkPosition) continue;
      const double x = static_cast<double>(t.trelkPosition->x), y = static_cast<double>(t.trelkPosition->y);
      if (t.isBossTrelk && !view.boss) {
        view.boss = true;
        view.bossX = x;
        view.bossY = y;
      } else {
        view.minions.emplace_back(x, y);
      }
    }
    const trelk::model::TrelkTO* own = trelk::modes::PersonChainOf(progress, model.localMappedPlayerId);
    if (own == nullptr || !own->hero || !own->trelkPosition) return view;
    view.alive = true;
    view.x = static_cast<double>(own->trelkPosition->x);
    view.y = static_cast<double>(own->trelkPosition->y);
    const auto* type = model.config != nullptr && own->hero->templateId ? model.config->HeroById(*own->hero->templateId)
                                                                        : nullptr;
    view.reach = type != nullptr ? static_cast<double>(type->attackRange) : 0;
    view.canShoot = own->IsAllowedToFireBullet(progress.tickNum);
    return view;
  }

  // As a person fights a boss: the left thumb circles it just inside the
  // lead hero's reach (its bite is short, and its stream of shots is aimed
  // where the hero was), backs off from minions that come close and turns
  // the other way round where the chain is stuck; the right thumb shoots
  // whenever the hero can and has an enemy in reach, drags a ready spell
  // at the boss and dashes when the boss gets close. Until the battle is
  // over: a person fights a boss to its end.
  void FightTheBoss(const char* what, platform::ui::Vector2 stick) {
    constexpr int32_t kLeftThumb = 0;
    constexpr int32_t kRightThumb = 1;
    // Frames between two looks at the field, and between two checks that
    // the chain still moves.
    constexpr int kLookFrames = 3;
    constexpr int kStuckFrames = 30;
    // Nearer than these the boss bites and a minion is backed off from.
    constexpr double kBossClose = 2500;
    constexpr double kMinionClose = 2000;
    platform::ui::EventSystem& events = platform::ui::UiSystem::Of(m_.engine)->Events();
    platform::ui::UiDriver hands = Hands();
    int frames = 0, steered = 0, attacks = 0, spells = 0, dashes = 0;
    double round = 1;  // which way round the boss
    bool thumbDown = false;
    std::optional<trelk::model::Direction> held;
    double lastX = 0, lastY = 0;
    int sinceStuckCheck = 0;
    const auto step = [&] {
      Frame();
      ++frames;
    };
    while (frames < kMaxBattleFrames) {
      BattleHud* hud = RunningHud();
      const trelk::simulation::BattleModel* model = hud != nullptr ? RunningModel() : nullptr;
      if (model == nullptr) break;
      const FieldView field = ReadField(*model);
      if (!field.alive || !field.boss) {
        if (thumbDown) events.PointerUp(kLeftThumb, stick);
        thumbDown = false;
        held.reset();
        step();
        continue;
      }
      const double dx = field.x - field.bossX, dy = field.y - field.bossY;
      const double distance = std::max(1.0, std::hypot(dx, dy));
      // Away from the boss, and round it.
      const double ax = dx / distance, ay = dy / distance;
      double wantX = -ay * round, wantY = ax * round;
      const double radius = field.reach * 0.85;
      if (distance < kBossClose) {
        wantX += ax * 2;
        wantY += ay * 2;
      } else {
        const double pull = std::clamp((radius - distance) / 1500, -1.0, 1.0) * 1.5;
        wantX += ax * pull;
        wantY += ay * pull;
      }
      double nearestEnemy = distance;
      for (const auto& [mx, my] : field.minions) {
        const double ex = field.x - mx, ey = field.y - my;
        const double apart = std::max(1.0, std::hypot(ex, ey));
        nearestEnemy = std::min(nearestEnemy, apart);
        if (apart < kMinionClose) {
          wantX += ex / apart;
          wantY += ey / apart;
        }
      }
      if (++sinceStuckCheck >= kStuckFrames / kLookFrames) {
        if (thumbDown && std::hypot(field.x - lastX, field.y - lastY) < 300) round = -round;
        lastX = field.x;
        lastY = field.y;
        sinceStuckCheck = 0;
      }
      const double length = std::max(1e-6, std::hypot(wantX, wantY));
      const platform::ui::Vector2 way{static_cast<float>(wantX / length * 100),
                                      static_cast<float>(wantY / length * 100)};
      if (!thumbDown) {
        events.PointerDown(kLeftThumb, stick);
        thumbDown = true;
        step();
      }
      events.PointerMove(kLeftThumb, stick + way);
      if (const auto now = ControlSystem::GetDirection(way, {0, 0}); now != held) {
        held = now;
        ++steered;
      }
      AttackButtonsUI& bar = *hud->attackButtonsUI;
      AttackButton* attack = bar.attackButton.Get();
      DashButton* dash = bar.dashButton.Get();
      InventorySpellButton* spell = nullptr;
      for (const auto& ref : bar.spellButtons) {
        InventorySpellButton* button = ref.Get();
        if (button != nullptr && button->CurrentStateType() == SpellButtonStateType::ReadyToFire) spell = button;
      }
      if (distance < kBossClose && dash != nullptr && dash->dashReady()) {
        TapWith(kRightThumb, hands.CenterOf(dash->Object()));
        ++frames;
        ++dashes;
      } else if (spell != nullptr && distance <= field.reach * 1.2) {
        const platform::ui::Vector2 aim{static_cast<float>(-ax * 90), static_cast<float>(-ay * 90)};
        AimFrom(hands.CenterOf(spell->Object()), aim, frames);
        ++spells;
      } else if (field.canShoot && nearestEnemy <= field.reach && attack != nullptr &&
                 attack->Object().ActiveInHierarchy()) {
        TapWith(kRightThumb, hands.CenterOf(attack->Object()));
        ++frames;
        ++attacks;
      }
      for (int i = 0; i < kLookFrames; ++i) step();
    }
    if (thumbDown) events.PointerUp(kLeftThumb, stick);
    out_ << what << " fight: steered " << steered << " times, " << attacks << " attacks, " << spells << " spells, "
         << dashes << " dashes, " << frames << " frames\n";
  }

  // As a person fights: the left thumb holds the joystick towards one side
  // after another, the right one taps the attack button, drags a ready spell
  // button to aim it and dashes when it can. Until the battle is over or the
  // frames run out; prints the player area as it was at the start and at the
  // end of the fight.
  void FightThroughHud(const char* what, int maxFrames) {
    BattleHud* hud = nullptr;
    if (!FramesUntil([&] { return (hud = RunningHud()) != nullptr || BattleOver(); }, kMaxFramesPerStep * 2) ||
        hud == nullptr) {
      out_ << what << ": over before the person could steer\n";
      return;
    }
    // Past the area's first refresh.
    for (int i = 0; i < 2; ++i) Frame();
    PlayerUIArea* area = hud->GetPlayerUIArea();
    if (area == nullptr) throw std::runtime_error(std::string(what) + ": the HUD shows no player area");
    out_ << what << " area: " << AreaText(*area) << "\n";
    platform::ui::EventSystem& events = platform::ui::UiSystem::Of(m_.engine)->Events();
    platform::ui::UiDriver hands = Hands();
    auto* joystick = dynamic_cast<JoystickControl*>(hud->controlSystem);
    PointerEventTrigger* trigger = joystick != nullptr ? joystick->eventTrigger.Get() : nullptr;
    if (trigger == nullptr) throw std::runtime_error(std::string(what) + ": the HUD has no joystick");
    const platform::ui::Vector2 stick = hands.CenterOf(trigger->Object());
    if (const trelk::simulation::BattleModel* model = RunningModel(); model != nullptr && ReadField(*model).boss) {
      FightTheBoss(what, stick);
      return;
    }
    constexpr int32_t kLeftThumb = 0;
    constexpr int32_t kRightThumb = 1;
    // Towards the far side first, then around.
    const platform::ui::Vector2 ways[] = {{120, 0}, {90, 90}, {120, 0}, {90, -90}, {-60, 100}, {0, -120}};
    constexpr int kRoundFrames = 48;
    int frames = 0;
    int steered = 0, attacks = 0, spells = 0, dashes = 0;
    const auto playing = [&] { return frames < maxFrames && (hud = RunningHud()) != nullptr; };
    for (int round = 0; playing(); ++round) {
      const platform::ui::Vector2 way = ways[round % std::size(ways)];
      events.PointerDown(kLeftThumb, stick);
      for (int i = 1; i <= 4; ++i) {
        events.PointerMove(kLeftThumb, stick + way * (static_cast<float>(i) / 4));
        Frame();
        ++frames;
      }
      ++steered;
      for (int i = 0; i < kRoundFrames && playing(); ++i) {
        AttackButtonsUI& bar = *hud->attackButtonsUI;
        AttackButton* attack = bar.attackButton.Get();
        if (i % 16 == 4 && attack != nullptr && attack->Object().ActiveInHierarchy()) {
          TapWith(kRightThumb, hands.CenterOf(attack->Object()));
          ++attacks;
        } else if (i == 24) {
          for (const auto& ref : bar.spellButtons) {
            InventorySpellButton* button = ref.Get();
            if (button == nullptr || button->CurrentStateType() != SpellButtonStateType::ReadyToFire) continue;
            // Aimed ahead of the chain, the way the left thumb steers.
            AimFrom(hands.CenterOf(button->Object()), {-90, 60}, frames);
            ++spells;
            break;
          }
        } else if (i == 40 && bar.dashButton.Get() != nullptr && bar.dashButton.Get()->dashReady()) {
          TapWith(kRightThumb, hands.CenterOf(bar.dashButton.Get()->Object()));
          ++dashes;
        }
        Frame();
        ++frames;
      }
      events.PointerUp(kLeftThumb, stick + way);
    }
    out_ << what << " fight: steered " << steered << " times, " << attacks << " attacks, " << spells << " spells, "
         << dashes << " dashes, " << frames << " frames\n";
    if ((hud = RunningHud()) != nullptr && hud->GetPlayerUIArea() != nullptr)
      out_ << what << " area: " << AreaText(*hud->GetPlayerUIArea()) << "\n";
  }

  // Once the person's hero has its view: whether the world draws its figure
  // (a look the configuration names but the screens never registered is
  // drawn as marks alone).
  bool PrintHeroDrawn(const char* what, BattleContext& ctx) {
    const auto* chain =
        trelk::modes::PersonChainOf(*ctx.battleModel->battle.progress, ctx.battleModel->localMappedPlayerId);
    auto* world = dynamic_cast<BattleView*>(ctx.battleView);
    Trelk3DView* chainView = chain != nullptr && chain->hero && world != nullptr ? world->FindTrelk3DView(chain->trelkId)
                                                                               : nullptr;
    const Hero3DView* hero = chainView != nullptr ? chainView->Find(chain->hero->heroId) : nullptr;
    if (hero == nullptr) return false;
    out_ << what << " world: " << chain->hero->templateId.value_or("-") << " drawn "
         << (hero->HasModel() ? "with its figure" : "without a figure") << "\n";
    return true;
  }

  // The joystick held from its centre towards `want`: of the 16 ways a
  // drag can point, the first the joystick reads as that direction.
  static platform::ui::Vector2 StickTowards(trelk::model::Direction want) {
    constexpr float kReach = 100;
    for (int sector = 0; sector < 16; ++sector) {
      const double angle = sector * M_PI / 8;
      const platform::ui::Vector2 way{static_cast<float>(std::sin(angle) * kReach),
                                      static_cast<float>(std::cos(angle) * kReach)};
      if (ControlSystem::GetDirection(way, {0, 0}) == want) return way;
    }
    throw std::logic_error("no drag of the joystick points that way");
  }

  // The right thumb's drag from a button, released at its end: an aimed
  // attack or cast.
  void AimFrom(platform::ui::Vector2 from, platform::ui::Vector2 way, int& frames) {
    constexpr int32_t kRightThumb = 1;
    platform::ui::EventSystem& events = platform::ui::UiSystem::Of(m_.engine)->Events();
    events.PointerDown(kRightThumb, from);
    for (int j = 1; j <= 4; ++j) {
      events.PointerMove(kRightThumb, from + way * (static_cast<float>(j) / 4));
      Frame();
      ++frames;
    }
    events.PointerUp(kRightThumb, from + way);
  }

  // Where a drag aims at the grub nearest the person's hero: the map's
  // north is the screen's up, and the pointer's y grows upwards.
  static platform::ui::Vector2 AimTowardsNearestGrub(const trelk::simulation::BattleModel& model) {
    constexpr float kDrag = 90;
    const devtools::UnitWay way = devtools::WayToNearestEnemy(model);
    return {way.x * kDrag, way.y * kDrag};
  }

  // As a person plays the tutorial: reads each message and taps on, holds
  // the joystick towards where the tutorial points, lets go to stop and
  // shoot, taps the attack button and drags the spell out when it asks for
  // them. Until the battle is over; prints what the person did and read.
  void PlayTutorialThroughHud(const char* what) {
    using Kind = devtools::TutorialMove::Kind;
    GameContainer& container = *LoggedIn().GetGameContainer();
    platform::ui::EventSystem& events = platform::ui::UiSystem::Of(m_.engine)->Events();
    platform::ui::UiDriver hands = Hands();
    constexpr int32_t kLeftThumb = 0;
    constexpr int32_t kRightThumb = 1;
    // Frames a message is read before its tap, and between two moves.
    constexpr int kReadFrames = 45;
    constexpr int kMoveGapFrames = 4;
    const devtools::PilotSettings settings;
    std::optional<trelk::model::Direction> held;
    std::optional<platform::ui::Vector2> stick;
    bool thumbDown = false;
    int messages = 0, turns = 0, stops = 0, attacks = 0, spells = 0;
    int reading = 0, sinceMove = kMoveGapFrames;
    std::string lastMessage;
    int frames = 0;
    constexpr int kBubbleOpenFrames = 30;
    int messageShownAt = 0;
    bool messagePictured = true;
    const auto lift = [&] {
      if (!thumbDown) return;
      events.PointerUp(kLeftThumb, *stick + StickTowards(*held));
      thumbDown = false;
    };
    bool seenHero = false;
    for (; frames < kMaxBattleFrames; ++frames) {
      BattleSession* session = container.GetCurrentBattleSession();
      BattleContext* ctx = session != nullptr ? ContextOf(*session) : nullptr;
      if (!container.lastError.empty() || BattleOver() || ctx == nullptr || ctx->battleModel == nullptr) break;
      if (!seenHero) seenHero = PrintHeroDrawn(what, *ctx);
      auto* hud = dynamic_cast<BattleHud*>(ctx->boundHud);
      auto* tutorial = OpenDialog<TutorialBattleHud>(TutorialBattleHud::kDialogId);
      const platform::ui::Label* bubble =
          tutorial != nullptr && tutorial->messageBubble != nullptr ? tutorial->messageBubble->messageTextDisplay
                                                                    : nullptr;
      const std::string text = Shown(bubble);
      if (!text.empty() && text != lastMessage) {
        out_ << what << " message: \"" << text << "\"\n";
        lastMessage = text;
        messageShownAt = frames;
        messagePictured = false;
      }
      // Each message in the pictures once its bubble has opened.
      if (!text.empty() && !messagePictured && frames >= messageShownAt + kBubbleOpenFrames) {
        messagePictured = true;
        if (ui_.onMoment) ui_.onMoment("TutorialMessage");
      }
      platform::ui::Button* next = tutorial != nullptr ? tutorial->unpauseButton : nullptr;
      if (next != nullptr && next->Object().ActiveInHierarchy() && tutorial->AllowsInput()) {
        // Read, then tapped on: the thumb comes off the joystick for it.
        if (++reading >= kReadFrames) {
          lift();
          hands.Click(next->Object());
          ++messages;
          reading = 0;
        }
        Frame();
        continue;
      }
      reading = 0;
      JoystickControl* joystick = hud != nullptr ? dynamic_cast<JoystickControl*>(hud->controlSystem) : nullptr;
      PointerEventTrigger* trigger = joystick != nullptr ? joystick->eventTrigger.Get() : nullptr;
      AttackButtonsUI* bar = hud != nullptr ? hud->attackButtonsUI : nullptr;
      if (trigger == nullptr || bar == nullptr || !hud->IsShowing() || ++sinceMove < kMoveGapFrames) {
        Frame();
        continue;
      }
      if (!stick) stick = hands.CenterOf(trigger->Object());
      devtools::TutorialMove move = devtools::NextTutorialMove(*ctx->battleModel, held, settings);
      const bool steering = move.kind == Kind::Turn || move.kind == Kind::Go;
      // While a wave stands the joystick is off: what it cannot walk up to,
      // a spell reaches.
      const auto& machine = ctx->battleModel->battle.progress->tutorialSM;
      if (steering && machine && machine->tutorialStage == trelk::model::tutorial::TutorialStage::AttackWave) {
        move = {Kind::Spell};
      }
      switch (move.kind) {
        case Kind::None:
          break;
        case Kind::Turn:
        case Kind::Go: {
          // Down first, then a drag that way; a held thumb moves a little
          // so the joystick reads it again. A press the joystick did not
          // take (it was off) is made again.
          if (thumbDown && !joystick->hasTouch) lift();
          if (!thumbDown) {
            events.PointerDown(kLeftThumb, *stick);
            thumbDown = true;
            Frame();
            ++frames;
          }
          const float nudge = (frames % 2 == 0) ? 1.0f : -1.0f;
          events.PointerMove(kLeftThumb, *stick + StickTowards(move.direction) + platform::ui::Vector2{nudge, 0});
          held = move.direction;
          ++turns;
          break;
        }
        case Kind::Stop:
          // Letting go stops the chain; a tap does when no thumb is down.
          if (thumbDown) {
            lift();
          } else {
            TapWith(kLeftThumb, *stick);
          }
          ++stops;
          break;
        case Kind::Attack:
          if (AttackButton* attack = bar->attackButton.Get(); attack != nullptr && attack->Object().ActiveInHierarchy()) {
            TapWith(kRightThumb, hands.CenterOf(attack->Object()));
            ++attacks;
          }
          break;
        case Kind::Spell:
          for (const auto& ref : bar->spellButtons) {
            InventorySpellButton* button = ref.Get();
            if (button == nullptr || button->CurrentStateType() != SpellButtonStateType::ReadyToFire) continue;
            AimFrom(hands.CenterOf(button->Object()), AimTowardsNearestGrub(*ctx->battleModel), frames);
            ++spells;
            break;
          }
          break;
      }
      if (move.kind != Kind::None) sinceMove = 0;
      Frame();
    }
    lift();
    out_ << what << " play: " << messages << " messages tapped on, " << turns << " steers, " << stops << " stops, "
         << attacks << " attacks, " << spells << " spells, " << frames << " frames\n";
  }

  // How long the person fights before the battle is left to run to its
  // result: a minute of the battle's time.
  static constexpr int kFightFrames = 60 * 60;

  // As a person plays a mode: its entry on the mode selector, the Main
  // page's battle button, the lobby, the fight through the HUD, the result
  // dialog read and left by its home button.
  void ModeBattle(const char* what, std::string_view node) {
    GlobalContext& context = LoggedIn();
    BackHome();
    MainDialog* home = Home();
    if (home == nullptr) throw std::runtime_error("the home screen is not open");
    const std::string slot = "slot-" + std::string(node);
    auto* main = dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main));
    if (main == nullptr || main->GetBattleButton() == nullptr)
      throw std::runtime_error("the home screen has no mode selector or battle button");
    PressModeEntry(*home, slot);
    platform::ui::UiDriver hands = Hands();
    if (main->selectedBattleSlot != slot) {
      out_ << what << ": " << slot << " is locked, the Main page keeps " << main->selectedBattleSlot.value_or("-")
           << "\n";
      BackHome();
      return;
    }
    out_ << what << ": mode " << slot << " chosen on "
         << (main->worldMapNode ? main->worldMapNode->id.value_or("-") : std::string("-")) << "\n";
    if (home->GetCurrentlySelectedPanel() != PanelType::Main) BackHome();
    PrintBalances("balances before");
    hands.Click(main->GetBattleButton()->Object());
    // A co-op level opens a friendly room first; its leader starts it once
    // it can.
    MatchmakingRoomDialog* room = nullptr;
    const auto lobbyOrRoom = [&] {
      room = OpenDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kDialogId);
      return room != nullptr || OpenDialog<WaitingForPlayersDialog>(WaitingForPlayersDialog::kDialogId) != nullptr;
    };
    if (FramesUntil(lobbyOrRoom, kMaxFramesPerStep) && room != nullptr) {
      platform::ui::Button* start = nullptr;
      const auto startable = [&] {
        room = OpenDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kDialogId);
        start = room != nullptr ? room->startBattleButton.Get() : nullptr;
        return start != nullptr && start->Object().ActiveInHierarchy() && start->IsInteractable();
      };
      if (!FramesUntil(startable, kMaxFramesPerStep * 3))
        throw std::runtime_error(std::string(what) + ": the room's leader cannot start it");
      out_ << what << ": room " << Shown(room->rankedLabel.Get()) << ", " << room->localTeamPlayerViews.size()
           << " + " << room->enemyTeamPlayerViews.size() << " cards, started by its button\n";
      hands.Click(start->Object());
    }
    if (FramesUntil([this] { return OpenDialog<WaitingForPlayersDialog>(WaitingForPlayersDialog::kDialogId); },
                    kMaxFramesPerStep)) {
      out_ << what << ": lobby shows \""
           << Shown(OpenDialog<WaitingForPlayersDialog>(WaitingForPlayersDialog::kDialogId)->playerCountText)
           << "\"\n";
    }
    FightThroughHud(what, kFightFrames);
    const ShownResult shown = PlayToResult(what);
    PrintOutcome(what, shown);
    if (context.GetGameContainer()->GetCurrentBattleSession() == nullptr)
      throw std::runtime_error(std::string(what) + ": the battle's session went before its result");
    LeaveResult(what);
    PrintBalances("balances");
  }

  // As a person makes one: the Main page's room button; the room shows its
  // code and cards, the offline backend's scripted friend joins, the leader
  // starts the battle, the lobby takes over and the player leaves it.
  void PrivateRoom() {
    MainDialog* home = Home();
    if (home == nullptr) throw std::runtime_error("the home screen is not open");
    auto* main = dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main));
    if (main == nullptr || main->roomButton.Get() == nullptr)
      throw std::runtime_error("the Main page has no room button");
    platform::ui::UiDriver hands = Hands();
    if (home->GetCurrentlySelectedPanel() != PanelType::Main) {
      if (platform::engine::GameObject* button = home->GetMenuBarButton(PanelType::Main)) hands.Click(*button);
      for (int i = 0; i < 30; ++i) Frame();
    }
    hands.Click(main->roomButton.Get()->Object());
    MatchmakingRoomDialog* room = nullptr;
    const auto roomOpen = [&] {
      room = OpenDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kDialogId);
      return room != nullptr && !Shown(room->roomCodeText.Get()).empty();
    };
    if (!FramesUntil(roomOpen, kMaxFramesPerStep)) throw std::runtime_error("the room dialog did not open its room");
    out_ << "private room: " << Shown(room->rankedLabel.Get()) << ", " << Shown(room->roomCodeLabel.Get()) << " "
         << Shown(room->roomCodeText.Get()) << ", " << room->localTeamPlayerViews.size() << " + "
         << room->enemyTeamPlayerViews.size() << " cards\n";
    MatchmakingRoomPlayer* friendCard = nullptr;
    const auto joined = [&] {
      room = OpenDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kDialogId);
      if (room == nullptr) return false;
      for (auto* cards : {&room->localTeamPlayerViews, &room->enemyTeamPlayerViews}) {
        for (MatchmakingRoomPlayer* card : *cards) {
          if (card->playerId == MockGameRpcService::kRoomFriendId) friendCard = card;
        }
      }
      return friendCard != nullptr;
    };
    if (!FramesUntil(joined, kMaxFramesPerStep * 3)) throw std::runtime_error("nobody joined the room");
    out_ << "private room: joined: " << PageTexts(friendCard->Object()) << "\n";
    platform::ui::Button* start = room->startBattleButton.Get();
    if (start == nullptr || !start->Object().ActiveInHierarchy() || !start->IsInteractable())
      throw std::runtime_error("the room's leader cannot start it");
    hands.Click(start->Object());
    WaitingForPlayersDialog* lobby = nullptr;
    const auto handedOver = [&] {
      lobby = OpenDialog<WaitingForPlayersDialog>(WaitingForPlayersDialog::kDialogId);
      return lobby != nullptr && OpenDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kDialogId) == nullptr;
    };
    if (!FramesUntil(handedOver, kMaxFramesPerStep)) throw std::runtime_error("the room did not hand over to the lobby");
    out_ << "private room: started, the lobby shows \"" << Shown(lobby->playerCountText) << "\"\n";
    if (lobby->leaveButton == nullptr) throw std::runtime_error("the lobby has no leave button");
    hands.Click(lobby->leaveButton->Object());
    const bool home_ = FramesUntil(
        [this] { return OpenDialog<WaitingForPlayersDialog>(WaitingForPlayersDialog::kDialogId) == nullptr && Home(); },
        kMaxFramesPerStep);
    Frame();
    out_ << "private room: left, " << (home_ ? "the home screen is back" : "the home screen did not come back")
         << "\n";
    PrintHome();
  }

  // As a person watches one: the Main page's replay button, the first row's
  // watch button, the replay to its end, then out by the replay controls'
  // exit and its confirmation. The mock backend hands out the last battle's
  // recording for any row.
  void WatchReplay() {
    GlobalContext& context = LoggedIn();
    BackHome();
    MainDialog* home = Home();
    ReplayDialogOpener* opener =
        home != nullptr ? home->Object().GetComponentInChildren<ReplayDialogOpener>() : nullptr;
    if (opener == nullptr || opener->button == nullptr) throw std::runtime_error("the Main page has no replays");
    platform::ui::UiDriver hands = Hands();
    ReplayPopup* popup = nullptr;
    std::vector<ReplayScrollItem*> rows;
    const auto listed = [&] {
      for (int i = 0; i < 60; ++i) Frame();
      rows.clear();
      for (ReplayScrollItem* row : popup->Object().GetComponentsInChildren<ReplayScrollItem>()) {
        if (row->Object().ActiveInHierarchy() && row->watchButton != nullptr) rows.push_back(row);
      }
    };
    // The offline backend lists a random few of a mode's replays on each
    // asking, none at times: as a person would, the page is opened again.
    for (int opened = 0; rows.empty() && opened < 5; ++opened) {
      if (popup != nullptr) {
        ClosePopup(*popup);
        for (int i = 0; i < 30; ++i) Frame();
      }
      hands.Click(opener->button->Object());
      if (!FramesUntil([&] { return (popup = OpenPopup<ReplayPopup>()) != nullptr && !popup->loading(); },
                       kMaxFramesPerStep))
        throw std::runtime_error("the replays did not open");
      listed();
      // A mode without replays: the mode spinner's next arrow, through every mode.
      platform::ui::Button* next =
          popup->mapSelector != nullptr ? popup->mapSelector->increaseValueButton.Get() : nullptr;
      for (size_t tried = 1; rows.empty() && next != nullptr && tried < popup->modes().size(); ++tried) {
        hands.Click(next->Object());
        FramesUntil([&] { return !popup->loading(); }, kMaxFramesPerStep);
        listed();
      }
    }
    out_ << "replays listed: " << rows.size() << "\n";
    if (rows.empty()) throw std::runtime_error("the replays page lists none: \"" + Shown(popup->noReplaysText) + "\"");
    GameContainer& container = *context.GetGameContainer();
    hands.Click(rows.front()->watchButton->Object());
    // Without a battle recorded yet the row answers with its error.
    if (!FramesUntil([&] { return container.GetCurrentBattleSession() != nullptr || !container.lastError.empty(); },
                     kMaxFramesPerStep))
      throw std::runtime_error("the replay did not start: no recording saved yet?");
    const int64_t before = frames_;
    BattleContext* ctx = nullptr;
    // The replay's end shows on no screen (it stops on its last frame), so
    // the battle's own stage says when it is over.
    const bool ended = FramesUntil(
        [&] {
          if (!container.lastError.empty()) return true;
          BattleSession* s = container.GetCurrentBattleSession();
          ctx = s != nullptr ? ContextOf(*s) : nullptr;
          return ctx != nullptr && ctx->battleModel != nullptr &&
                 (ctx->battleModel->IsEnded() || ctx->battleModel->battleStage == trelk::simulation::BattleStage::Paused);
        },
        kMaxBattleFrames);
    if (!container.lastError.empty()) throw std::runtime_error("replay: " + container.lastError);
    if (!ended || ctx == nullptr) throw std::runtime_error("the replay did not end within ten minutes");
    const auto result = BattleResultOf(*ctx->battleModel, *ctx->battleRepositoryFactory);
    out_ << "replay: " << ctx->battleModel->GetCurrentTickNum() << " ticks, " << (frames_ - before)
         << " frames, winner team " << result.winnerTeamId;
    if (lastRecordingTicks_ >= 0) {
      out_ << ", " << (result.winnerTeamId == lastWinnerTeam_ ? "as the battle ended" : "NOT as the battle ended");
    }
    out_ << "\n";
    auto* hud = dynamic_cast<BattleHud*>(ctx->boundHud);
    if (hud == nullptr || hud->btnExitReplay == nullptr) throw std::runtime_error("the replay has no exit");
    hands.Click(hud->btnExitReplay->Object());
    ConfirmationPopup* confirm = nullptr;
    if (!FramesUntil([&] { return (confirm = OpenPopup<ConfirmationPopup>()) != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("the replay's exit asked nothing");
    for (int i = 0; i < 30; ++i) Frame();
    platform::engine::GameObject* ok = confirm->Object().FindChild("Buttons/OKButton");
    if (ok == nullptr) throw std::runtime_error("the replay's exit has no OK");
    hands.Click(*ok);
    if (!FramesUntil([this] { return Home() != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("the home screen did not come back after the replay");
    for (int i = 0; i < 30; ++i) Frame();
  }

  // A native one-button dialog, as the battle client shows its failures:
  // the client shows it as a popup over the screens.
  void OpenPopup() {
    RootUI* root = LoggedIn().GetRootUI();
    if (root == nullptr) throw std::runtime_error("no root UI");
    NativePopupHelper::ShowNativeDialog("Leave the game?", "Your progress is kept.", "OK",
                                        [this] { out_ << "screen: popup answered OK\n"; });
    auto* frame = dynamic_cast<PopUpDialog*>(root->FindDialog(PopUpDialog::kDialogId));
    ConfirmationPopup* popup = frame != nullptr ? frame->Object().GetComponentInChildren<ConfirmationPopup>() : nullptr;
    if (popup == nullptr) throw std::runtime_error("the dialog's popup did not open");
    popup_ = popup;
    // Past the frame's opening delay.
    for (int i = 0; i < 30; ++i) Frame();
    out_ << "screen: popup \"Leave the game?\" open\n";
  }

  void PressPopupOk() {
    ConfirmationPopup* popup = popup_.Get();
    platform::engine::GameObject* ok = popup != nullptr ? popup->Object().FindChild("Buttons/OKButton") : nullptr;
    if (ok == nullptr) throw std::runtime_error("no confirmation popup is open (popup)");
    auto* ui = platform::ui::UiSystem::Of(m_.engine);
    const platform::ui::Rect r = ok->GetComponent<platform::ui::RectTransform>()->WorldRect();
    ui->Events().Tap({r.x + r.width / 2, r.y + r.height / 2}, platform::ui::EventSystem::kMousePointer);
    const bool closed = FramesUntil([this] { return popup_.Get() == nullptr; }, kMaxFramesPerStep);
    out_ << "screen: popup " << (closed ? "closed" : "still open") << "\n";
  }

  // Away longer than the idle re-login waits, without a press.
  void Idle() {
    LoggedIn();
    constexpr int kAwaySeconds = static_cast<int>(Game::kIdleReloginSeconds) + 1;
    m_.engine.SetApplicationFocus(false);
    Frame();
    for (int i = 0; i < kAwaySeconds; ++i) {
      m_.loop.Step(1.0);
      ++frames_;
      if (afterFrame_) afterFrame_(m_.engine, step_);
    }
    m_.engine.SetApplicationFocus(true);
    IRootUI* root = game_->GetGlobalContext()->GetRootUIById();
    const bool reopened = root != nullptr && root->IsDialogOpen(Game::kLoginDialogId);
    const bool connected = game_->GetGlobalContext()->GetGameRpcService() != nullptr;
    out_ << "idle: back after " << kAwaySeconds << " s, "
         << (connected ? "still connected" : "disconnected") << ", "
         << (reopened ? "the login dialog is open" : "no login dialog") << "\n";
    if (!reopened) return;
    loggedIn_ = false;
    // The developer login dialog logs the stored user in again by itself.
    if (!FramesUntil([this] { return LoginFinished(); }, kMaxFramesPerStep)) {
      out_ << "idle: the login dialog waits\n";
      return;
    }
    out_ << "idle: the login dialog logged in again\n";
    Frame();
    LoggedInNow();
  }

  // As a person switches it: the top bar's settings button, the settings
  // popup's language button and the language's entry in its list. The game
  // logs in again by itself; what the home screen shows then is printed.
  void SwitchLanguage(const std::string& name) {
    GlobalContext& context = LoggedIn();
    MainDialog* home = Home();
    if (home == nullptr) throw std::runtime_error("language: the home screen is not open");
    TopBarPanel* bar = home->GetTopBar();
    platform::ui::Button* settings = bar != nullptr ? bar->settingsButton.Get() : nullptr;
    if (settings == nullptr || !settings->Object().ActiveInHierarchy())
      throw std::runtime_error("language: the top bar has no settings button");
    platform::ui::UiDriver hands = Hands();
    hands.Click(settings->Object());
    SettingsPopup* popup = nullptr;
    if (!FramesUntil([&] { return (popup = OpenPopup<SettingsPopup>()) != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("language: the settings popup did not open");
    for (int i = 0; i < 30; ++i) Frame();
    popup = OpenPopup<SettingsPopup>();
    platform::ui::Button* choose = popup != nullptr ? popup->languageSelectionButton.Get() : nullptr;
    if (choose == nullptr || !choose->Object().ActiveInHierarchy())
      throw std::runtime_error("language: the settings popup has no language button");
    const std::string before = PageTexts(choose->Object());
    hands.Click(choose->Object());
    // The list's entry that shows the name, once the list has opened; a
    // right-to-left name shows in its drawn (shaped) form.
    const std::string drawn = platform::render::FribidiArabicShaper().Shape(name, false, false, false);
    const auto entry = [this, &name, &drawn]() -> SimpleTextScrollItem* {
      LanguageSelectionPopup* list = OpenPopup<LanguageSelectionPopup>();
      platform::engine::GameObject* parent = list != nullptr ? list->languageItemParent.Get() : nullptr;
      if (parent == nullptr) return nullptr;
      for (SimpleTextScrollItem* item : parent->GetComponentsInChildren<SimpleTextScrollItem>()) {
        const std::string shown = Shown(item->label.Get());
        if (item->Object().ActiveInHierarchy() && (shown == name || shown == drawn)) return item;
      }
      return nullptr;
    };
    if (!FramesUntil([&] { return OpenPopup<LanguageSelectionPopup>() != nullptr; }, kMaxFramesPerStep))
      throw std::runtime_error("language: the language list did not open");
    for (int i = 0; i < 30; ++i) Frame();
    SimpleTextScrollItem* item = entry();
    platform::ui::Button* pick = item != nullptr ? item->button.Get() : nullptr;
    if (pick == nullptr) {
      LanguageSelectionPopup* list = OpenPopup<LanguageSelectionPopup>();
      throw std::runtime_error("language: the list shows no \"" + name + "\" (it shows " +
                               (list != nullptr ? PageTexts(list->Object()) : std::string("nothing")) + ")");
    }
    const trelk::i18n::Language was = context.localisationRepository->GetLanguage();
    hands.Click(pick->Object());
    Frame();
    if (context.localisationRepository->GetLanguage() == was) {
      // The language in use: the list stays open, as it does for a person.
      out_ << "language: " << name << " is the language in use (the settings show \"" << before << "\")\n";
      for (UIPopup* open = OpenPopup<LanguageSelectionPopup>(); open != nullptr;
           open = OpenPopup<LanguageSelectionPopup>()) {
        ClosePopup(*open);
      }
      if (SettingsPopup* settingsOpen = OpenPopup<SettingsPopup>()) ClosePopup(*settingsOpen);
      return;
    }
    loggedIn_ = false;
    if (!FramesUntil([this] { return LoginFinished(); }, kMaxFramesPerStep))
      throw std::runtime_error("language: the login after the switch did not finish");
    out_ << "language: " << name << " chosen on the settings popup (it showed \"" << before
         << "\"), the login ran again\n";
    Frame();
    LoggedInNow();
  }

  void Quit() {
    if (game_ == nullptr || quit_) {
      out_ << "quit\n";
      quit_ = true;
      return;
    }
    GlobalContext* context = game_->GetGlobalContext();
    if (lobbyScreens_) lobbyScreens_->CloseAllDialogs();
    m_.engine.DispatchQuit();
    Frame();
    quit_ = true;
    // Their root UI and context went with the start-up object.
    lobbyScreens_.reset();
    battle_.battleDialogs.reset();
    const bool connected = context != nullptr && context->GetGameRpcService() != nullptr;
    out_ << "quit: " << (connected ? "still connected" : "disconnected") << ", "
         << (m_.engine.FindObject("Game") == nullptr ? "start-up object gone"
                                                     : "start-up object left")
         << "\n";
  }

  // First in, last out: every sound source of the engine plays on it.
  std::unique_ptr<platform::audio::AudioDevice> sound_;
  platform::engine::ManualEngine m_;
  std::ostream& out_;
  FolderResources resources_;
  platform::storage::LocalFileSystem files_;
  platform::storage::FilePreferences prefs_;
  std::function<void(platform::engine::Engine&, std::string_view)> afterFrame_;
  // The step being run, for afterFrame_.
  std::string step_;
  NoNetworkHttpClient http_{"offline"};
  platform::patch::BsdiffPatchApplier patcher_;
  platform::services::OfflinePlatformServices platform_;
  std::unique_ptr<platform::window::SystemBrowser> desktopBrowser_;
  std::unique_ptr<platform::window::DesktopDevice> desktopDevice_;
  std::unique_ptr<devtools::DebugConsole> debugConsole_;
  // The device's clock is the engine's simulated one.
  EngineDeviceClockAdapter deviceClock_;
  SeededMockRandom random_;
  MockLoginSequence mockLogin_;
  std::unique_ptr<ContainerMockGameNet> mockNet_;
  BattleScreens battle_;
  std::unique_ptr<RootLobbyScreens> lobbyScreens_;
  std::unique_ptr<ContainerBattleSessions> sessions_;
  ClientScreens ui_;
  platform::engine::WeakRef<ConfirmationPopup> popup_;
  platform::engine::WeakRef<BattleResultDialog> resultDialog_;
  Game* game_ = nullptr;
  bool loggedIn_ = false;
  bool quit_ = false;
  int64_t frames_ = 0;
  int32_t lastBattleTicks_ = 0;
  int32_t lastRecordingTicks_ = -1;
  int32_t lastWinnerTeam_ = 0;
};

bool IsStep(std::string_view name) {
  return std::any_of(kSteps.begin(), kSteps.end(),
                     [&](const StepInfo& s) { return s.name == name; });
}

void AddStep(ClientOptions& options, const std::string& step) {
  if (!IsStep(step)) throw std::invalid_argument("unknown step '" + step + "' (try --help)");
  options.steps.push_back(step);
}

// "language NAME", NAME as the settings popup's list shows it.
std::string LanguageStep(const std::optional<std::string>& name) {
  std::string names;
  for (const auto& [language, label] : LanguageSelectionPopup::languageLabels) {
    names += (names.empty() ? "" : ", ") + label;
  }
  if (!name) throw std::invalid_argument("language needs a language's name (one of " + names + ")");
  for (const auto& [language, label] : LanguageSelectionPopup::languageLabels) {
    if (label == *name) return std::string(kLanguageStep) + " " + *name;
  }
  throw std::invalid_argument("language: no language is named '" + *name + "' (one of " + names + ")");
}

void ReadScript(ClientOptions& options, const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw std::invalid_argument("the script '" + path + "' is a folder, not a file of steps");
  }
  std::ifstream in(path);
  if (!in) throw std::invalid_argument("cannot read the script '" + path + "'");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (word == kLanguageStep) {
        std::string name;
        try {
          options.steps.push_back(LanguageStep(words >> name ? std::optional<std::string>(name) : std::nullopt));
        } catch (const std::invalid_argument& e) {
          throw std::invalid_argument(path + ":" + std::to_string(number) + ": " + e.what());
        }
        continue;
      }
      if (!IsStep(word)) {
        throw std::invalid_argument(path + ":" + std::to_string(number) + ": unknown step '" +
                                    word + "' (try --help)");
      }
      options.steps.push_back(word);
    }
  }
}

void PrintHelp(std::ostream& out) {
  out << "usage: trelk_client [options] [step...]\n"
         "Runs the client headless on a simulated clock; the steps play the person.\n"
         "options:\n"
         "  --script FILE     read steps from FILE (whitespace separated, # starts a comment)\n"
         "  --data DIR        keep the offline player and preferences in DIR\n"
         "  --resources DIR   read the built-in content from DIR\n"
         "  --seed N          seed of the offline backend's draws\n"
         "  --window          show the frames in a window; its step buttons run steps\n"
         "  --window-frames N close the window after N frames\n"
         "  --skip-tutorial   a new player goes straight to the home screen\n"
         "  --screenshots DIR write a PNG after each step and of each dialog it opened\n"
         "                    into DIR, listed by DIR/index.html (--frames is the same)\n"
         "  --help            this text\n"
         "steps:\n";
  for (const StepInfo& s : kSteps)
    out << "  " << s.name << std::string(s.name.size() < 17 ? 17 - s.name.size() : 1, ' ') << s.what
        << "\n";
}

}  // namespace

const std::vector<StepInfo>& Steps() {
  return kSteps;
}

const std::vector<std::string>& DefaultScript() {
  static const std::vector<std::string> script = {
      "login-mock",   "first-hero",   "tutorial-battle", "ui-tutorial", "home",         "gacha",
      "level-up",     "deck",         "profile",         "lobby-battle", "private-room", "replay",
      "battle-essence", "battle-survive", "battle-towers", "battle-zombies", "battle-deathmatch", "battle-boss",
      "alliance",     "leaderboards", "inbox",           "idle",         "login-mock",   "quit"};
  return script;
}

ClientOptions ParseArguments(const std::vector<std::string>& args,
                             std::string defaultResourcesDir) {
  ClientOptions options;
  options.resourcesDir = std::move(defaultResourcesDir);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--script") {
      ReadScript(options, value());
    } else if (a == "--data") {
      options.dataDir = value();
    } else if (a == "--resources") {
      options.resourcesDir = value();
    } else if (a == "--window") {
      options.window = true;
    } else if (a == "--skip-tutorial") {
      options.skipTutorial = true;
    } else if (a == "--screenshots" || a == "--frames") {
      options.screenshotsDir = value();
    } else if (a == "--window-frames") {
      const std::string& text = value();
      size_t used = 0;
      try {
        options.windowFrames = std::stoll(text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != text.size() || options.windowFrames < 0) {
        throw std::invalid_argument("--window-frames needs a non-negative integer, not '" + text + "'");
      }
    } else if (a == "--seed") {
      const std::string& text = value();
      size_t used = 0;
      try {
        options.seed = std::stoull(text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != text.size() || text.front() == '-') {
        throw std::invalid_argument("--seed needs a non-negative integer, not '" + text + "'");
      }
    } else if (a.rfind("--", 0) == 0) {
      throw std::invalid_argument("unknown option '" + a + "' (try --help)");
    } else if (a == kLanguageStep) {
      options.steps.push_back(LanguageStep(i + 1 < args.size() ? std::optional<std::string>(args[++i]) : std::nullopt));
    } else {
      AddStep(options, a);
    }
  }
  return options;
}

namespace {

// Copies what is written to `out` and hands each finished line over.
class LineTee final : public std::streambuf {
 public:
  explicit LineTee(std::ostream& out) : out_(out) {}
  std::function<void(std::string_view)> onLine;

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    out_.put(static_cast<char>(c));
    if (c == '\n') {
      if (onLine) onLine(line_);
      line_.clear();
    } else {
      line_.push_back(static_cast<char>(c));
    }
    return c;
  }
  int sync() override {
    out_.flush();
    return 0;
  }

 private:
  std::ostream& out_;
  std::string line_;
};

// The frames the client draws: its console screen through the renderer;
// with a screenshots folder, each step's frame and each dialog's once it has
// settled, and the index of them.
struct ClientFrames {
  ClientFrames(platform::engine::Engine& engine, ClientScreens& screens, const std::string& dir)
      : console(engine, Steps(), kScreenWidth, kScreenHeight, screens.hasArt ? &screens.sheets : nullptr),
        renderer(engine, kScreenWidth, kScreenHeight, screens.sheets, text),
        world(engine) {
    // A battle's world under the screens; the console of steps beneath them
    // only while no world is drawn, so a battle is seen under its HUD.
    renderer.AddPass([this](platform::render::DrawList& list) {
      const size_t before = list.Size();
      world.DrawAll(list, renderer.Width(), renderer.Height());
      console.SetShownBeneath(list.Size() == before);
    });
    if (dir.empty()) return;
    tour.emplace(dir);
    auto& watcher = engine.CreateObject("ScreenshotWatcher").AddComponent<DialogWatcher>();
    watcherRef = &watcher;
    watcher.Watch([&screens] { return screens.root; }, [this] { return Capture(); },
                  [this](const std::string& id, const platform::render::Texture& image) {
                    image.WritePng(tour->DialogShot(id));
                  });
    screens.onRootMade = [this] {
      if (DialogWatcher* w = watcherRef.Get()) w->Attach();
    };
    screens.onMoment = [this](std::string_view name) { Write(tour->DialogShot(name)); };
    screensRef = &screens;
  }
  ~ClientFrames() {
    if (screensRef != nullptr) {
      screensRef->onRootMade = {};
      screensRef->onMoment = {};
    }
    if (DialogWatcher* w = watcherRef.Get()) {
      w->Stop();
      w->Object().Destroy();
    }
  }

  void BeginStep(int number, const std::string& step) {
    console.SetStatus("Running " + step);
    if (tour) tour->BeginStep(number, step);
  }
  void AddLine(std::string_view line) {
    console.AddLine(line);
    if (tour) tour->AddLine(line);
  }
  // Draws the frame after a step; with a folder, writes what the step
  // opened that is still settling, then the step's own frame.
  void StepDone() {
    if (DialogWatcher* w = watcherRef.Get()) w->Flush();
    if (tour) {
      Write(tour->StepShot());
      tour->WriteIndex();
    } else {
      renderer.Render();
    }
  }
  // The last frame, after the numbered steps.
  void Last(int number, const std::string& name) {
    if (tour) {
      Write(tour->ExtraShot(number, name));
      tour->WriteIndex();
    } else {
      renderer.Render();
    }
  }

  platform::render::PangoText text;
  ConsoleScreen console;
  platform::present::FrameRenderer renderer;
  platform::world::WorldPass world;
  std::optional<ScreenshotTour> tour;
  platform::engine::WeakRef<DialogWatcher> watcherRef;

 private:
  ClientScreens* screensRef = nullptr;
  // The image kept while the frames stay the same, copied once per change.
  std::shared_ptr<const platform::render::Texture> captured;
  int64_t capturedDrawn = -1;

  void Write(const std::string& path) {
    renderer.Render();
    renderer.WritePng(path);
  }
  std::shared_ptr<const platform::render::Texture> Capture() {
    renderer.Render();
    if (captured == nullptr || capturedDrawn != renderer.FramesDrawn()) {
      captured = std::make_shared<const platform::render::Texture>(renderer.Image());
      capturedDrawn = renderer.FramesDrawn();
    }
    return captured;
  }
};

}  // namespace

// The screens' looks (backgrounds, animation phases, loading tips) repeat
// with the session's seed.
void SeedLooks(uint64_t seed) {
  const auto folded = static_cast<uint32_t>(seed ^ (seed >> 32));
  UiRandom::Seed(folded);
  BattleStartListener::SeedTips(folded);
}

struct ClientDriver::Impl {
  Impl(const ClientOptions& options, std::ostream& out) : session(options, out), frames(session.GetEngine(), session.Screens(), {}) {}
  ClientSession session;
  ClientFrames frames;
};

ClientDriver::ClientDriver(const ClientOptions& options, std::ostream& out) {
  trelk::wiring::RegisterClientTypes();
  std::filesystem::create_directories(options.dataDir);
  SeedLooks(options.seed);
  impl_ = std::make_unique<Impl>(options, out);
}

ClientDriver::~ClientDriver() = default;

void ClientDriver::Run(std::string_view step) { impl_->session.Run(step); }

GlobalContext* ClientDriver::Context() { return impl_->session.Context(); }

void ClientDriver::Frame(double seconds) { impl_->session.IdleFrame(seconds); }

bool ClientDriver::Draw(bool force) {
  if (force) impl_->frames.renderer.Invalidate();
  return impl_->frames.renderer.Render();
}

int ClientMain(const std::vector<std::string>& args, const std::string& defaultResourcesDir,
               std::ostream& out, std::ostream& err) {
  ClientOptions options;
  try {
    options = ParseArguments(args, defaultResourcesDir);
  } catch (const std::invalid_argument& e) {
    err << "trelk_client: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    PrintHelp(out);
    return 0;
  }
  if (options.steps.empty() && !options.window) {
    err << "trelk_client: no steps given (try --help)\n";
    return 2;
  }
  return RunClient(options, out, err);
}

namespace {

// A probe file tells a folder the session cannot save into before the login
// fails on it several steps later.
bool DataFolderWritable(const std::string& dir) {
  const std::filesystem::path probe = std::filesystem::path(dir) / ".trelk-write-probe";
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out || !(out << 'w') || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  return true;
}

}  // namespace

int RunClient(const ClientOptions& options, std::ostream& out, std::ostream& err) {
  trelk::wiring::RegisterClientTypes();
  const auto wallStart = std::chrono::steady_clock::now();
  try {
    // Before the session opens its sound: with no display the window would
    // run on unseen.
    if (options.window) platform::window::Window::CheckDisplay();
    std::filesystem::create_directories(options.dataDir);
    if (!DataFolderWritable(options.dataDir)) {
      err << "trelk_client: the data folder '" << options.dataDir
          << "' cannot be written (the player is kept there)\n";
      return 1;
    }
    if (!options.screenshotsDir.empty()) std::filesystem::create_directories(options.screenshotsDir);
    SeedLooks(options.seed);
    LineTee tee(out);
    std::ostream shown(&tee);
    ClientSession session(options, shown);
    if (options.window) session.OpenConsole();
    std::optional<ClientFrames> frames;
    if (options.window || !options.screenshotsDir.empty()) {
      frames.emplace(session.GetEngine(), session.Screens(), options.screenshotsDir);
      tee.onLine = [&frames](std::string_view line) { frames->AddLine(line); };
    }
    int stepNumber = 0;
    for (const std::string& step : options.steps) {
      if (frames) frames->BeginStep(++stepNumber, step);
      shown << "== " << step << "\n";
      session.Run(step);
      shown.flush();
      if (frames) frames->StepDone();
    }
    if (options.window) {
      WindowRunOptions run{options.windowFrames, options.beforeWindowFrame, options.windowFramesPerDraw};
      RunWindow(session, frames->console, frames->renderer, shown, err, run);
      frames->Last(stepNumber + 1, "window");
      // Closing the window quits the app as its quit step does.
      session.QuitApp();
    }
    // Beside the screens' lines: the wall time differs from run to run.
    const auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - wallStart)
                            .count();
    err << "trelk_client: " << options.steps.size() << " steps, " << session.Frames() << " frames, "
        << static_cast<int64_t>(session.SimulatedSeconds()) << " s simulated, " << wallMs
        << " ms wall time\n";
  } catch (const std::exception& e) {
    err << "trelk_client: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trelk::client
