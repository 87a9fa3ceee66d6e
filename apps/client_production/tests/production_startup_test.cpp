// A production build configuration switches every developer tool off, even
// when a developer client has bound them all and its resources carry tickets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/client_production/production_client.h"
#include "devtools/console/debug_console.h"
#include "devtools/flags/flags.h"
#include "devtools/flags/mock_tickets.h"
#include "devtools/testtools/test_tools.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "platform/engine/main_loop.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/tests/test_support.h"
#include "shell/game.h"
#include "shell/global_context.h"
#include "shell/testing/recording_shell.h"

namespace {

namespace fs = std::filesystem;

// Fails each request at once, whatever its kind, so a start-up under test gets its answers without
// waiting or touching the network.
class OfflineHttp final : public platform::http::IHttpClient {
 public:
  platform::http::HttpRequestPtr Get(std::string url,
                                     const platform::http::HttpOptions& = {}) override {
    return Failed(std::move(url));
  }
  platform::http::HttpRequestPtr PostForm(std::string url, const platform::http::FormFields&,
                                          const platform::http::HttpOptions& = {}) override {
    return Failed(std::move(url));
  }
  platform::http::HttpRequestPtr PostBytes(std::string url, std::vector<uint8_t>, std::string,
                                           const platform::http::HttpOptions& = {}) override {
    return Failed(std::move(url));
  }
  int requests = 0;

 private:
  platform::http::HttpRequestPtr Failed(std::string url) {
    ++requests;
    auto request = std::make_shared<platform::http::HttpRequest>(std::move(url));
    // The request is finished, with status 0 and an error text, before the caller receives it, so
    // a caller has to cope with one that is already complete.
    request->Finish(0, "offline");
    return request;
  }
};

// A resources folder with tickets beside the given build configuration.
struct ProductionRun {
  // The members are constructed before this body runs, so resources already points at the folder
  // while its files are still being written. All of them are in place before StartWithEveryTool
  // creates the Game.
  explicit ProductionRun(const std::string& buildConfig) {
    fs::create_directories(resourcesDir);
    Write("envBuildConfig.json", buildConfig);
    // The tickets are written for each configuration, so when they are absent from the context it
    // is the configuration that kept them out, not a missing file.
    Write(std::string(MockTickets::kResourceName) + ".json",
          R"({"credentials": [{"id": "tester", "ticket": "ticket-of-tester"}]})");
    // The game configuration and the English texts carry little more than a version, which is
    // enough for the start-up this test needs.
    trelk::gameconfig::GameConfig config;
    config.root.GetOrCreate().version = "7";
    platform::testing::WriteFile(resourcesDir / "config.bytes",
                                 protobuf::MessageWriter::ToBytes(config));
    trelk::i18n::TranslationConfiguration english;
    english.version = "1";
    platform::testing::WriteFile(resourcesDir / "localisation-ENGLISH.bytes",
                                 protobuf::MessageWriter::ToBytes(english));
    // Everything a developer would switch on.
    FlagsService(prefs).SetFlag(FlagsService::Flag::ShowFPS, true);
    platform.console.Start(true);
  }

  void Write(const std::string& name, const std::string& text) {
    platform::testing::WriteFile(resourcesDir / name,
                                 std::vector<uint8_t>(text.begin(), text.end()));
  }

  // The developer client's bindings, every one of them.
  Game& StartWithEveryTool() {
    // Binds the frame counter, the debug console, the battle menu and the ticket loader in the
    // same way for each configuration, so any difference in the outcome comes from the build
    // configuration alone.
    auto& object = m.engine.CreateObject("Game");
    auto& canvas = m.engine.CreateObject("Canvas", &object);
    canvas.AddComponent<UiCanvas>();
    GameServices services(GlobalContextServices{resources, files, prefs, http, patcher,
                                                platform.Services(), clock,
                                                &MockTickets::LoadTickets});
    // Kept as a weak reference, so that the test can still ask for the display after the Game may
    // have destroyed it.
    fps = &devtools::MakeFpsDisplay(canvas);
    services.fpsDisplay = fps.Get();
    services.debugConsole = &console;
    // Returns no menu and only counts the calls. The test looks at whether the Game passes this
    // factory on, and the count shows that nothing called it.
    services.battleDebugMenu = [this](BattleContext&) -> std::unique_ptr<IBattleDebugMenu> {
      ++battleMenus;
      return nullptr;
    };
    screens.Fill(services);
    Game& game = object.AddComponent<Game>(services);
    // The result is not checked here; the test asserts StartupDone itself, so running out of the
    // 20 steps shows up as a failure there.
    m.loop.StepUntil([&game] { return game.StartupDone(); }, 20);
    return game;
  }

  // The screens the run does not look at; before the engine, which they outlive.
  shell_testing::RecordingGameScreens screens;
  // The order of these members matters: resourcesDir is made from dir, resources from
  // resourcesDir, and prefs from files. Destruction runs in reverse, so the engine goes before the
  // services declared above it.
  platform::testing::TempDir dir;
  fs::path resourcesDir = dir.Path() / "resources";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::storage::FilePreferences prefs{files};
  OfflineHttp http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices platform;
  common::ManualDeviceClock clock;
  platform::engine::ManualEngine m;
  devtools::DebugConsole console{platform.console};
  platform::engine::WeakRef<devtools::FPSDisplay> fps;
  int battleMenus = 0;
};

// Each check compares a tool's state with the row's production flag. The same line thus expects
// the tool on in the developer row and off in the production rows.
TEST(ProductionStartupTest, AProductionBuildConfigurationSwitchesEveryDeveloperToolOff) {
  struct Case {
    const char* config;
    bool production;
  };
  // The developer row shows the same bindings do switch each tool on.
  for (const Case& c :
       {Case{R"({"envName": "dev", "devMode": true})", false}, Case{R"({"envName": "prod"})", true},
        // A production environment wins over a stray developer switch.
        Case{R"({"envName": "prod", "devMode": true})", true}}) {
    SCOPED_TRACE(c.config);
    ProductionRun run(c.config);
    Game& game = run.StartWithEveryTool();
    ASSERT_TRUE(game.StartupDone());
    GlobalContext& context = *game.GetGlobalContext();
    EXPECT_EQ(context.IsProduction(), c.production);
    EXPECT_EQ(context.mockTickets.credentials.has_value(), !c.production);
    EXPECT_EQ(run.platform.console.MenuLabels().empty(), c.production);
    EXPECT_EQ(static_cast<bool>(game.GetBattleGlobalContext().makeDebugMenu), !c.production);
    // Gives the components a few frames to act before the frame counter is looked at.
    run.m.loop.Frames(3);
    // A destroyed display and an inactive one both count as switched off.
    devtools::FPSDisplay* fps = run.fps.Get();
    EXPECT_EQ(fps != nullptr && fps->Object().ActiveSelf(), !c.production) << "the frame counter";
    EXPECT_EQ(run.battleMenus, 0) << "no battle was started";
  }
}

// Runs the whole program in process on the shipped resources. The data folder "d" does not exist
// yet, so its creation is covered as well.
TEST(ProductionStartupTest, TheShippedClientStartsToItsLoginDialogAndEnds) {
  platform::testing::TempDir data;
  std::ostringstream out;
  std::ostringstream err;
  const int rc =
      trelk::client::ProductionMain({"--frames", "5", "--data", (data.Path() / "d").string()},
                                    TRELK_PRODUCTION_RESOURCES_DIR, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_NE(out.str().find("start-up: production build, LoginDialog ready"), std::string::npos)
      << out.str();
}

// The folder holds nothing but a build configuration. That is enough, because the refusal comes
// before Start, and it shows that a configuration in the folder is used in place of the built-in
// production one.
TEST(ProductionStartupTest, ADeveloperBuildConfigurationIsRefused) {
  platform::testing::TempDir dir;
  const std::string developer = R"({"envName": "dev", "devMode": true})";
  platform::testing::WriteFile(dir.Path() / "envBuildConfig.json",
                               std::vector<uint8_t>(developer.begin(), developer.end()));
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(trelk::client::ProductionMain({"--frames", "1", "--data", (dir.Path() / "d").string()},
                                          dir.Path().string(), out, err),
            2);
  // Code 2 also stands for a bad argument, so the message is checked to tell the two apart.
  EXPECT_NE(err.str().find("not a production one"), std::string::npos) << err.str();
}

// The rows are a missing value, a negative count, a number with trailing text and an unknown
// option. The last line shows that a well-formed count does get through.
TEST(ProductionStartupTest, BadArgumentsAreRefused) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--frames"},
                                               {"--frames", "-1"},
                                               {"--frames", "3x"},
                                               {"--login-mock"}}) {
    EXPECT_THROW(trelk::client::ParseProductionArguments(args, "r"), std::invalid_argument)
        << args.back();
  }
  EXPECT_EQ(trelk::client::ParseProductionArguments({"--frames", "9"}, "r").frames, 9);
}

}  // namespace
