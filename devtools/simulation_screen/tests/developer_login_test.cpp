// The developer login's button opens the simulator's screen through the
// run's own start-up: a Game with the built-in login templates and the
// opener the client binds.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/simulation_screen/simulation_screen.h"
#include "devtools/simulation_screen/simulation_screen_opener.h"
#include "foundation/common/clocks.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "platform/ui/testing/ui_scene.h"
#include "resources/templates/templates.h"
#include "screens/login/login_dialogs.h"
#include "shell/game.h"
#include "shell/services/build_config.h"
#include "shell/testing/recording_shell.h"
#include "simulation/testing/battle_fixture.h"
#include "ui/dialogs/root_scene.h"
#include "ui/dialogs/shell_root_adapter.h"
#include "ui/dialogs/template_pool.h"

namespace devtools {
namespace {

using platform::engine::GameObject;

// Stages a whole run for one environment name. Members are built in declaration order, so the
// folder path is ready before the resources and files that use it, and the constructor body then
// writes the content they read. Destruction runs backwards: the adapter and root go first, then
// the engine scene, then the templates and services it was given.
struct DeveloperStartUp {
  explicit DeveloperStartUp(const std::string& envName) {
    std::filesystem::create_directories(resourcesDir);
    // The name is pasted in without escaping, so it must be plain text. "dev" gives {"envName":
    // "dev", "devMode": true}. Developer mode stays on for every name, so the tests here differ by
    // the environment name alone.
    const std::string build = R"({"envName": ")" + envName + R"(", "devMode": true})";
    platform::testing::WriteFile(resourcesDir / "envBuildConfig.json", std::vector<uint8_t>(build.begin(), build.end()));
    trelk::gameconfig::GameConfig config = *trelk::simulation::testing::FixtureConfig();
    config.root->version = "3";
    platform::testing::WriteFile(resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(config));
    trelk::templates::RegisterLoginTemplates(templates);
    trelk::templates::RegisterDevtoolsSimulationTemplates(templates);
  }

  // Call once, after the constructor has written the configuration. The order matters: the root
  // scene comes first because the adapter and the services point into it, and the game is added
  // only when the services are filled.
  Game& Start() {
    GameObject& object = ui.m.engine.CreateObject("Game");
    root = BuildRootScene(object, templates, {1280, 720});
    byId = std::make_unique<ShellRootUIAdapter>(*root.root);
    GameServices services(GlobalContextServices{resources, files, prefs, http, patcher, platform.Services(), clock});
    services.rootUI = byId.get();
    services.screensRootUI = root.root;
    // The lambda keeps `this`, so the fixture must stay in place and outlive the game.
    services.makeScreenServices = [this](GlobalContext& context) {
      context.templatePool = std::make_shared<TemplatePool>(ui.m.engine, source);
    };
    services.makeLoginDialog = LoginDialogMaker(templates);
    screens.Fill(services);
    Game& game = object.AddComponent<Game>(services);
    // Bound before any frame is stepped, so the callback is in place by the time the login dialog
    // can be pressed.
    game.openSimulationScreen =
        SimulationScreenOpener(templates, root.canvas->Object(), resources, files, http, patcher, platform.console);
    // The tests ask for the login dialog right after this call, so these frames have to be enough
    // for the start-up to reach it.
    ui.m.loop.Frames(10);
    return game;
  }

  // The screens this test does not look at; before the engine, which they outlive.
  shell_testing::RecordingGameScreens screens;
  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::storage::FilePreferences prefs{files};
  platform::testing::ScriptedHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices platform;
  common::ManualDeviceClock clock;
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  platform::ui::testing::UiScene ui;
  RootScene root;
  std::unique_ptr<ShellRootUIAdapter> byId;
};

TEST(DeveloperLogin, ItsSimulatorButtonOpensTheScreenOverTheBuiltInContent) {
  DeveloperStartUp t("dev");
  Game& game = t.Start();
  // The cast gives null for any other kind of dialog, and the assertion then stops the test before
  // the pointer is used further down.
  auto* dialog = dynamic_cast<DevLoginDialog*>(game.GetLoginDialog());
  ASSERT_NE(dialog, nullptr);
  // Nothing is open yet, so the screen found after the click can only come from that click.
  ASSERT_EQ(t.ui.m.engine.FindComponent<HeadlessSimulationUI>(), nullptr);
  t.ui.driver.ClickButton("Simulator");
  t.ui.m.loop.Frames(1);
  auto* screen = t.ui.m.engine.FindComponent<HeadlessSimulationUI>();
  ASSERT_NE(screen, nullptr);
  // "None" is the drop-down's own entry. The other three are the fixture's levels, read back from
  // the config.bytes the constructor wrote.
  EXPECT_EQ(screen->Simulation()->mapLevelIds,
            (std::vector<std::string>{"None", "open-1", "walled-1", "teleport-1"}));
  // It covers the dialog, and its own drop-downs take the presses.
  t.ui.driver.Click(screen->mapSelection->Object());
  t.ui.m.loop.Frames(1);
  EXPECT_TRUE(screen->mapSelection->IsExpanded());
  // The list is closed first, so that what blocks the next click is the screen itself and not its
  // open list.
  screen->mapSelection->Hide();
  EXPECT_THROW(t.ui.driver.Click(dialog->btnUsernameLogin->Object()), platform::ui::UiDriverError);
  // A second press of the (covered) button opens no second screen.
  game.openSimulationScreen();
  // The callback is called directly because the driver refuses to click a covered button.
  t.ui.m.loop.Frames(1);
  EXPECT_EQ(t.ui.m.engine.FindComponent<HeadlessSimulationUI>(), screen);

  t.ui.driver.ClickButton("Close");
  t.ui.m.loop.Frames(1);
  EXPECT_EQ(t.ui.m.engine.FindComponent<HeadlessSimulationUI>(), nullptr);
  // The same click that threw while the screen was up now goes through.
  EXPECT_NO_THROW(t.ui.driver.Click(dialog->btnUsernameLogin->Object()));
}

TEST(DeveloperLogin, AProductionBuildOffersNoSimulator) {
  DeveloperStartUp t(std::string(EnvBuildConfig::kProductionEnvName));
  Game& game = t.Start();
  auto* dialog = dynamic_cast<DevLoginDialog*>(game.GetLoginDialog());
  ASSERT_NE(dialog, nullptr);
  // The button exists but is hidden, so the pointer can be followed here while the search by label
  // finds nothing.
  EXPECT_FALSE(dialog->btnSimulator->Object().ActiveInHierarchy());
  EXPECT_EQ(t.ui.driver.FindButtonByLabel("Simulator"), nullptr);
  // Goes round the hidden button to show that the opener refuses by itself in a production run.
  game.openSimulationScreen();
  t.ui.m.loop.Frames(1);
  EXPECT_EQ(t.ui.m.engine.FindComponent<HeadlessSimulationUI>(), nullptr);
}

}  // namespace
}  // namespace devtools
