// The run's start over a manual engine: the three start-up frames, the idle
// re-login on focus, and the quit sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "net/backend/repositories.h"
#include "net/backend/testing/offline_backend_ui.h"
#include "net/login/testing/offline_login_ui.h"
#include "platform/engine/main_loop.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/game.h"
#include "shell/global_backend_context.h"
#include "shell/services/testing/log_recorder.h"
#include "shell/testing/recording_shell.h"
#include "shell/tests/shell_platform.h"

namespace {

// Counts disconnects and ignores the other calls. The count sits behind a shared pointer because
// the engine destroys this component when the game quits: a test copies the pointer beforehand and
// can still read the number afterwards.
class RecordingRpc final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand>, bool) override {}
  void Disconnect() override { ++*disconnects; }
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}
  std::shared_ptr<int> disconnects = std::make_shared<int>(0);
};

// Writes each login or reload down as one string, with "-" for an absent name, so one comparison
// checks order, kind and name together. The same type stands in for both the mock and the net
// login, which lets a test see which of the two the Game picked.
class RecordingLogin final : public LoginSequence {
 public:
  void InitDependencies(LoginContext&) override {}
  void Login(const std::optional<std::string>& name) override { calls.push_back("login " + name.value_or("-")); }
  void ReloadPlayer(const std::optional<std::string>& name) override {
    calls.push_back("reload " + name.value_or("-"));
  }
  void CloseLoginDialog() override {}
  std::vector<std::string> calls;
};

// One scene and its services; a table's cases each take a new one.
struct Scene : ShellPlatform {
  // Puts the resource files in place before any Game exists: a developer build configuration, a
  // game config at version 7 and English texts at version 1. A test that needs another build
  // overwrites the first of these before it starts the Game.
  Scene() {
    std::filesystem::create_directories(resourcesDir);
    SetBuildConfig(R"({"envName": "dev", "devMode": true})");
    trelk::gameconfig::GameConfig config;
    config.root.GetOrCreate().version = "7";
    platform::testing::WriteFile(resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(config));
    trelk::i18n::TranslationConfiguration english;
    english.version = "1";
    platform::testing::WriteFile(resourcesDir / "localisation-ENGLISH.bytes",
                                 protobuf::MessageWriter::ToBytes(english));
  }

  // Call it before StartGame or RunStartUp, since the start-up picks its login dialog and console
  // from this file. The text is written byte for byte, so a test can also store something that is
  // not JSON.
  void SetBuildConfig(const std::string& text) {
    platform::testing::WriteFile(resourcesDir / "envBuildConfig.json", std::vector<uint8_t>(text.begin(), text.end()));
  }

  // The scene: the Game object with a canvas child, then its first frame.
  Game& StartGame() {
    // The canvas has to be a child of the Game object before the component is added, because the
    // login dialog is expected to end up beneath it.
    auto& object = m.engine.CreateObject("Game");
    m.engine.CreateObject("Canvas", &object).AddComponent<UiCanvas>();
    GameServices services(Services());
    // The scene's own recorders go in before Fill, which keeps what is already set and supplies
    // the rest. The two UI makers below are assigned after it, so a test that leaves them empty
    // hands the Game empty functions.
    services.rootUI = &rootUi;
    services.fpsDisplay = &fps;
    services.debugConsole = &console;
    services.mockLogin = &mockLogin;
    services.netLogin = &netLogin;
    screens.Fill(services);
    services.makeLoginUi = makeLoginUi;
    services.makeBackendUi = makeBackendUi;
    Game& game = object.AddComponent<Game>(services);
    m.loop.Step();
    return game;
  }
  // Runs nine frames in all, one in StartGame and eight here. The start-up itself is done after
  // three; the others let the login that follows play out.
  Game& RunStartUp() {
    Game& game = StartGame();
    m.loop.Frames(8);
    return game;
  }

  shell_testing::RecordingGameScreens screens;
  // Both makers are copied into the services by StartGame, so a test has to assign them before
  // that call; a later change would not reach the Game.
  std::function<std::unique_ptr<ILoginUi>(GlobalContext&)> makeLoginUi;
  std::function<std::unique_ptr<IBackendUi>(GlobalContext&)> makeBackendUi;
  RecordingRootUI rootUi;
  RecordingFpsDisplay fps;
  RecordingDebugConsole console;
  RecordingLogin mockLogin;
  RecordingLogin netLogin;
  shell_testing::LogRecorder log;
  // Declared last so that it is destroyed first: the Game in this engine was given the addresses
  // of the recorders above, and they have to outlive it.
  platform::engine::ManualEngine m;
};

// Each test is itself a Scene and can use its members directly. The table tests make a further
// local Scene per case instead, so that no listener, open dialog or clock reading carries over
// from one case to the next.
class GameTest : public ::testing::Test, public Scene {};

// Steps frame by frame to pin down what exists when: the login dialog after the first frame, the
// global context and its bindings after the second, the notification listeners and the done flag
// after the third.
TEST_F(GameTest, TheStartUpRunsOverThreeFramesAndEndsWithTheLoginBarFull) {
  Game& game = StartGame();
  EXPECT_EQ(m.engine.GetTime().TargetFrameRate(), 60);
  ASSERT_NE(game.GetLoginDialog(), nullptr);
  EXPECT_EQ(game.GetGlobalContext(), nullptr);
  // A focus gain before the global context exists changes nothing.
  m.clock.Advance(std::chrono::seconds(500));
  // The clock has moved 500 s, well past the 180 s of idleness that a re-login needs, so too short
  // a wait is not what keeps the context null here.
  m.engine.SetApplicationFocus(true);
  EXPECT_EQ(game.GetGlobalContext(), nullptr);

  m.loop.Step();
  GlobalContext* context = game.GetGlobalContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->GetRootUIById(), &rootUi);
  EXPECT_EQ(rootUi.context, context);
  EXPECT_NE(context->GetGameContainer(), nullptr);
  EXPECT_NE(context->GetGameReloader(), nullptr);
  EXPECT_NE(context->GetLocalPlayerOrNull(), nullptr);
  EXPECT_EQ(console.starts, 1);
  EXPECT_EQ(rootUi.open, std::vector<std::string>{"LoginDialog"});
  auto* dialog = dynamic_cast<RecordingLoginDialog*>(game.GetLoginDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Context(), context);
  // Below the canvas, beneath its siblings.
  ASSERT_NE(dialog->Object().Parent(), nullptr);
  EXPECT_EQ(dialog->Object().Parent()->Name(), "Canvas");
  EXPECT_EQ(dialog->Object().SiblingIndex(), 0u);
  EXPECT_FALSE(game.StartupDone());
  // The listeners are still absent after the second frame; they come with the third, together with
  // StartupDone.
  EXPECT_EQ(context->notificationRepository->GetReceiveListenersCount(), 0);

  m.loop.Step();
  EXPECT_TRUE(game.StartupDone());
  // The optional tells "told to hide" from "never told": an unset value would fail here, while
  // false shows that the start-up did decide. The ShowFPS flag has not been set in this scene.
  EXPECT_EQ(fps.shown, std::optional<bool>(false));
  using NT = trelk::game::model::NotificationType;
  using AT = trelk::game::model::AllianceNotificationType;
  // Collecting the types into a set drops duplicates and order, so the check covers which
  // notifications are listened to, not how many listeners each one has.
  std::set<NT> types;
  for (const auto& [type, _] : context->notificationRepository->receiveListeners) types.insert(type);
  EXPECT_EQ(types, (std::set<NT>{NT::BattleRewards, NT::UpdateQuestProgress, NT::Message, NT::KickedFromAlliance,
                                 NT::UnlockedBundle, NT::LeaderboardRewards, NT::LeagueChange, NT::FriendRequest}));
  std::set<AT> alliance;
  for (const auto& [type, _] : context->notificationRepository->allianceReceiveListeners) alliance.insert(type);
  EXPECT_EQ(alliance, (std::set<AT>{AT::MessageAlliance, AT::JoinAlliance, AT::LeaveAlliance,
                                    AT::PrivateBattleRequest, AT::AllianceReplay}));
  m.loop.Frames(6);
  // Must be an ASSERT, since front and back on an empty vector are undefined behaviour.
  ASSERT_FALSE(dialog->Progress().empty());
  EXPECT_FLOAT_EQ(dialog->Progress().front(), 0.1f);
  EXPECT_FLOAT_EQ(dialog->Progress().back(), 1.0f);
}

// The login's screens are made once, over the bound root UI, and are what
// the login context's calls reach.
TEST_F(GameTest, TheStartUpMakesTheLoginsScreensOnceTheRootUIIsBound) {
  // A borrowed pointer: the maker hands ownership to the start-up and keeps this address so that
  // the test can read the recorded events.
  OfflineLoginUi* made = nullptr;
  int makes = 0;
  // Checking the root UI inside the maker proves the order, because the expectation runs at the
  // very moment the screens are made. Looking after the start-up would only show that both exist.
  makeLoginUi = [&](GlobalContext& context) -> std::unique_ptr<ILoginUi> {
    ++makes;
    EXPECT_EQ(context.GetRootUIById(), &rootUi);
    auto ui = std::make_unique<OfflineLoginUi>();
    made = ui.get();
    return ui;
  };
  Game& game = RunStartUp();
  ASSERT_EQ(makes, 1);
  ASSERT_NE(made, nullptr);
  game.GetLoginContext()->GetLoginUi().ShowMainDialog();
  game.GetLoginContext()->GetLoginUi().CloseLoginDialog();
  EXPECT_EQ(made->events, (std::vector<std::string>{"home", "close login dialog"}));
  // The close is told to the root UI too.
  EXPECT_TRUE(std::find(rootUi.open.begin(), rootUi.open.end(), "LoginDialog") ==
              rootUi.open.end());
  EXPECT_EQ(log.sink->Count(common::LogLevel::Error), 0u);
}

// The backend's dialogs are made with the login's screens and let go with
// the start-up object, so the context never points at a freed one.
TEST_F(GameTest, TheStartUpBindsTheBackendsDialogsAndLetsThemGoWithItsObject) {
  OfflineBackendUi* made = nullptr;
  makeBackendUi = [&](GlobalContext&) -> std::unique_ptr<IBackendUi> {
    auto ui = std::make_unique<OfflineBackendUi>();
    made = ui.get();
    return ui;
  };
  Game& game = RunStartUp();
  ASSERT_NE(made, nullptr);
  GlobalContext* context = game.GetGlobalContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(&context->GetGlobalBackendContext().GetUi(), made);
  // Kept for its address alone. After the Game object is destroyed the dialogs are gone, so this
  // pointer may be compared but not dereferenced.
  const IBackendUi* bound = made;
  game.Object().Destroy();
  // Destruction takes effect with the frame, so the step has to come before the checks.
  m.loop.Step();
  // The context lives on an object of its own and outlasts the Game. This is asserted first
  // because the next line reads through the context pointer.
  ASSERT_NE(m.engine.FindObject("GlobalContext"), nullptr);
  EXPECT_NE(&context->GetGlobalBackendContext().GetUi(), bound);
}

// Shows that the three choices hang on different inputs. The developer dialog follows devMode, and
// a missing devMode counts as false. The console follows the environment: dev with devMode false
// still starts it, prod does not. The counter needs the ShowFPS flag and a build other than prod.
TEST_F(GameTest, TheBuildChoosesTheLoginDialogTheConsoleAndTheFrameCounter) {
  struct Case {
    const char* config;
    bool showFpsFlag;
    bool developerDialog;
    bool consoleStarted;
    bool fpsShown;
  };
  const Case cases[] = {
      {R"({"envName": "dev", "devMode": true})", true, true, true, true},
      {R"({"envName": "dev", "devMode": true})", false, true, true, false},
      {R"({"envName": "dev", "devMode": false})", true, false, true, true},
      {R"({"envName": "dev"})", false, false, true, false},
      // Production never shows the counter, whatever the flag says.
      {R"({"envName": "prod"})", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.config) + (c.showFpsFlag ? " ShowFPS" : ""));
    Scene t;
    t.SetBuildConfig(c.config);
    // The flag goes into the scene's preferences before the start-up, which reads it when it
    // decides on the counter.
    FlagsService(t.prefs).SetFlag(FlagsService::Flag::ShowFPS, c.showFpsFlag);
    Game& game = t.RunStartUp();
    ASSERT_NE(game.GetLoginDialog(), nullptr);
    EXPECT_EQ(game.GetLoginDialog()->IsDeveloperDialog(), c.developerDialog);
    EXPECT_EQ(game.GetLoginDialog()->Object().Name(), c.developerDialog ? "DevLoginDialog" : "LoginDialog");
    EXPECT_EQ(t.console.starts, c.consoleStarted ? 1 : 0);
    EXPECT_EQ(t.fps.shown, std::optional<bool>(c.fpsShown));
  }
}

// Takes the two failures in turn, first no file at all and then one that does not parse. Both have
// to give false without throwing, so a damaged build falls back to the standard dialog and not the
// developer one.
TEST_F(GameTest, AMissingBuildConfigurationReadsAsTheStandardLoginDialog) {
  std::filesystem::remove(resourcesDir / "envBuildConfig.json");
  EXPECT_FALSE(Game::IsDevMode(resources));
  SetBuildConfig("not json");
  EXPECT_FALSE(Game::IsDevMode(resources));
}

// The run has no stand-in of its own to fall back on: a screen left out is
// refused when the Game is made, before any frame runs on it.
TEST_F(GameTest, EveryScreenMustBeGiven) {
  const struct {
    // This text is also what the exception's message has to contain, so rewording the message in
    // the Game means changing it here too.
    const char* missing;
    void (*leaveOut)(GameServices&);
  } cases[] = {
      {"root UI", [](GameServices& s) { s.rootUI = nullptr; }},
      {"flows' UI", [](GameServices& s) { s.flowsUi = nullptr; }},
      {"container UI", [](GameServices& s) { s.containerUi = nullptr; }},
      {"battle presentation", [](GameServices& s) { s.battlePresentation = nullptr; }},
      {"login dialog maker", [](GameServices& s) { s.makeLoginDialog = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    GameServices services(Services());
    // Fill comes first and the removal second; the other way round, Fill would put the missing
    // screen back.
    screens.Fill(services);
    c.leaveOut(services);
    auto& object = m.engine.CreateObject("Game");
    try {
      object.AddComponent<Game>(services);
      ADD_FAILURE() << "made without the " << c.missing;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
    }
    // The throw must leave no half-made component on the object. The lookup goes through this
    // object because each case adds another one named "Game" to the same engine.
    EXPECT_EQ(object.GetComponent<Game>(), nullptr);
  }
}

// A login dialog maker that makes none (its template missing) leaves the run
// without a dialog; the start-up still builds the context.
TEST_F(GameTest, WithoutALoginDialogTheStartUpGoesOn) {
  GameServices services(Services());
  // Set before Fill, which leaves a maker that is already there alone; the null result therefore
  // reaches the Game.
  services.makeLoginDialog = [](platform::engine::Engine&, bool) -> ILoginDialog* {
    return nullptr;
  };
  screens.Fill(services);
  Game& game = m.engine.CreateObject("Game").AddComponent<Game>(services);
  m.loop.Frames(4);
  EXPECT_EQ(game.GetLoginDialog(), nullptr);
  ASSERT_NE(game.GetGlobalContext(), nullptr);
  EXPECT_TRUE(game.StartupDone());
  // No root UI was set by hand here, so the one in use is the recorder that Fill supplied. With no
  // dialog made, nothing may be reported open on it.
  EXPECT_TRUE(screens.rootUi.open.empty());
}

// The limit is 180 s and inclusive: 179 s does nothing, 180 s logs in again. An open login dialog
// blocks it even at 600 s. In the last case the press comes at 200 s of 300 s, so just 100 s count
// as idle.
TEST_F(GameTest, FocusReLogsInOnlyAfterTheIdleTimeWithTheLoginDialogClosed) {
  struct Case {
    double idleSeconds;
    bool loginDialogOpen;
    bool pressInBetween;  // a button press 100 s before the focus gain
    bool reLogin;
  };
  const Case cases[] = {
      {179, false, false, false}, {180, false, false, true},  {600, false, false, true},
      {600, true, false, false},  {300, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.idleSeconds << " s, dialog " << c.loginDialogOpen << ", press "
                                    << c.pressInBetween);
    Scene t;
    Game& game = t.RunStartUp();
    // Start-up leaves "LoginDialog" in the open list, so clearing the list is how a case plays a
    // closed dialog.
    if (!c.loginDialogOpen) t.rootUi.open.clear();
    ILoginDialog* first = game.GetLoginDialog();
    const double start = game.LastClickTime();
    if (c.pressInBetween) {
      t.m.clock.Advance(platform::engine::SecondsToNanos(c.idleSeconds - 100));
      game.NoteButtonPress();
      t.m.clock.Advance(platform::engine::SecondsToNanos(100));
    } else {
      t.m.clock.Advance(platform::engine::SecondsToNanos(c.idleSeconds));
    }
    t.m.engine.SetApplicationFocus(false);
    // Losing focus must not trigger the re-login, however long the idle time; it belongs to the
    // gain that follows.
    EXPECT_EQ(game.GetLoginDialog(), first);
    t.m.engine.SetApplicationFocus(true);
    // A re-login is recognised by its new dialog object, so comparing the pointers is enough.
    EXPECT_EQ(game.GetLoginDialog() != first, c.reLogin);
    if (c.reLogin) {
      EXPECT_EQ(t.rootUi.open, std::vector<std::string>{"LoginDialog"});
      EXPECT_GT(game.LastClickTime(), start);
      // The count starts again from the re-login.
      t.rootUi.open.clear();
      ILoginDialog* second = game.GetLoginDialog();
      // In the 180 s case this makes 359 s since the start-up but 179 s since the re-login. The
      // dialog list was cleared just before, so the restarted count is what keeps the second
      // dialog in place.
      t.m.clock.Advance(platform::engine::SecondsToNanos(179));
      t.m.engine.SetApplicationFocus(true);
      EXPECT_EQ(game.GetLoginDialog(), second);
    }
  }
}

// The connection goes in two steps: the focus gain unbinds the service from the context at once,
// and the GameNet object disappears with the next frame. The reference to the service must not be
// used after that frame.
TEST_F(GameTest, TheReLoginShutsTheBackendConnectionDown) {
  Game& game = RunStartUp();
  // An open login dialog would hold the re-login back, and nothing would be shut down.
  rootUi.open.clear();
  GlobalContext& context = *game.GetGlobalContext();
  BackendRpcService& service = context.GetGameContainer()->StartGameNet();
  EXPECT_EQ(context.GetGameRpcService(), &service);
  EXPECT_NE(context.replayService, nullptr);
  m.clock.Advance(std::chrono::seconds(180));
  m.engine.SetApplicationFocus(true);
  EXPECT_EQ(context.GetGameRpcService(), nullptr);
  m.loop.Step();
  EXPECT_EQ(m.engine.FindObject("GameNet"), nullptr);
}

// Runs with and without a bound service, because quitting before any connection has to work as
// well. The service is unbound and the dialogs are closed during the quit call itself, while the
// Game object goes with the following frame.
TEST_F(GameTest, QuitDisconnectsTheBoundServiceClosesTheDialogsAndEndsTheGame) {
  for (const bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected" : "no backend connection");
    Scene t;
    Game& game = t.RunStartUp();
    GlobalContext& context = *game.GetGlobalContext();
    auto disconnects = std::make_shared<int>(0);
    if (connected) {
      auto& rpc = t.m.engine.CreateObject("Rpc").AddComponent<RecordingRpc>();
      // Takes a share of the counter while the component is still alive, so the count can be read
      // whatever the quit does to the component.
      disconnects = rpc.disconnects;
      context.BindGameRpcService(&rpc);
    }
    t.m.engine.DispatchQuit();
    EXPECT_EQ(*disconnects, connected ? 1 : 0);
    EXPECT_EQ(context.GetGameRpcService(), nullptr);
    EXPECT_EQ(t.rootUi.closeAlls, 1);
    t.m.loop.Step();
    EXPECT_EQ(t.m.engine.FindObject("Game"), nullptr);
  }
}

// The mock login needs both conditions: "alice" in a developer build and "mock" in production each
// go to the net login.
TEST_F(GameTest, TheMockLoginIsForTheMockUserInDeveloperBuildsAndServesTheReloads) {
  struct Case {
    const char* config;
    const char* user;
    bool mock;
  };
  const Case cases[] = {
      {R"({"envName": "dev", "devMode": true})", "mock", true},
      {R"({"envName": "dev", "devMode": true})", "alice", false},
      {R"({"envName": "prod"})", "mock", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.config) + " " + c.user);
    Scene t;
    t.SetBuildConfig(c.config);
    Game& game = t.RunStartUp();
    game.Login(std::string(c.user));
    // Called without a name, yet the recorder expects the user of the login before it, so the Game
    // has to remember both the name and the sequence that served it.
    game.ReloadPlayer();
    RecordingLogin& used = c.mock ? t.mockLogin : t.netLogin;
    RecordingLogin& unused = c.mock ? t.netLogin : t.mockLogin;
    EXPECT_EQ(used.calls, (std::vector<std::string>{"login " + std::string(c.user), "reload " + std::string(c.user)}));
    // Also checks the other recorder, since a Game that called both sequences would pass the check
    // above.
    EXPECT_TRUE(unused.calls.empty());
  }
}

// Plays two starts of the app over one directory. The first profile and its preferences end with
// the inner block, so whatever the second start knows must have come from the files.
TEST(DeviceSettings, TheLastSoundSwitchesAreKeptOnTheDeviceForTheNextStart) {
  platform::testing::TempDir dir;
  platform::storage::LocalFileSystem files{dir.Path().string()};
  {
    platform::storage::FilePreferences prefs{files};
    UserProfile first;
    KeepSettingsOnTheDevice(first, prefs);
    // Nothing known yet: the player's own will decide once they come.
    EXPECT_FALSE(first.deviceSettings.has_value());
    EXPECT_EQ(first.Settings(), nullptr);
    trelk::game::model::PlayerTO synced;
    // Refers into synced, which is moved from below; later changes therefore go through
    // first.player.
    auto& own = synced.additionalInfo.GetOrCreate().settings.GetOrCreate();
    own.musicOn = true;
    own.soundEffectsOn = true;
    first.SetPlayer(std::move(synced));
    // The player turns the music off.
    first.player->additionalInfo->settings->musicOn = false;
    // The switch was changed directly on the player's data, so this call is what passes the new
    // value on to the device.
    first.NoteSettings();
  }
  // The next start, before any sync: the music stays off, the effects on.
  platform::storage::FilePreferences prefs{files};
  UserProfile next;
  KeepSettingsOnTheDevice(next, prefs);
  // Asserted because the lines below dereference it, and a profile without known settings gives
  // null, as the first start showed.
  ASSERT_NE(next.Settings(), nullptr);
  EXPECT_FALSE(next.Settings()->musicOn);
  EXPECT_TRUE(next.Settings()->soundEffectsOn);
  // A header that brings the player's settings replaces the device's.
  trelk::game::model::PlayerTO header;
  // Sets the music alone and leaves the effects at their default of false. The header replaces the
  // settings as a whole and does not merge them, which is why the stored effects value ends as 0
  // although the device had them on.
  header.additionalInfo.GetOrCreate().settings.GetOrCreate().musicOn = true;
  next.SetNonNullPlayerElements(std::move(header));
  EXPECT_TRUE(next.Settings()->musicOn);
  // The preferences follow the header without a call to NoteSettings, so a third start would begin
  // with the player's own values.
  EXPECT_EQ(prefs.GetInt(kDeviceMusicOnKey), 1);
  EXPECT_EQ(prefs.GetInt(kDeviceSoundEffectsOnKey), 0);
}

}  // namespace
