// The simulator's screen driven as a developer drives it: drop-downs opened
// and options picked, the count typed, the start button pressed, frames
// stepped; its summary and report against the command line's for the same
// settings.
#include "devtools/simulation_screen/simulation_screen.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "devtools/simulation/headless_program.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/root_config.h"
#include "platform/http/http.h"
#include "platform/json/json.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/ui/testing/ui_scene.h"
#include "resources/templates/templates.h"
#include "simulation/testing/battle_fixture.h"

namespace devtools {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::devtools::HeadlessSimulation;

// Ends every battle at tick 2 with a BattleEndEvent, for runs whose battles
// only need to be counted.
class EndAtTwo final : public trelk::simulation::TickRunner {
 public:
  // Equality, not "at least", makes the end event go out once, on the call that brings the count
  // to 2.
  void RunTick(trelk::simulation::BattleModel&, trelk::model::BattleOngoingTO& progress,
               trelk::simulation::ActionEventQueue& viewEvents) override {
    progress.tickNum += 1;
    if (progress.tickNum == 2) viewEvents.Enqueue<trelk::simulation::BattleEndEvent>(progress.tickNum);
  }
  void OnSnapshotRestored(trelk::simulation::BattleModel&, trelk::model::BattleOngoingTO&) override {}
  void RunBetweenTicks(trelk::simulation::BattleModel&, trelk::model::BattleOngoingTO&,
                       trelk::simulation::ActionEventQueue&,
                       const trelk::simulation::BetweenTicksAction&) override {}
};

// Has the shape of the screen's runner factory. The repository factory is ignored because these
// battles need no game logic.
std::unique_ptr<trelk::simulation::TickRunner> QuickBattles(BattleRepositoryFactory&) {
  return std::make_unique<EndAtTwo>();
}

// The built-in content is the fixture configuration with decks of three and
// a level of four players ("duo-1"), in a temporary folder with the screen's
// data folder and the command line's beside it.
class SimulationScreen : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running side by side apart, and the
  // removal clears what an earlier process with the same id left behind.
  void SetUp() override {
    root = fs::temp_directory_path() / ("simulation-screen-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "resources");
    fs::create_directories(root / "screen");
    trelk::gameconfig::GameConfig config = *trelk::simulation::testing::FixtureConfig();
    // Gives every player row three hero slots, which is why the tests address slots 0 to 2 and
    // expect lists of three.
    config.root->battleConfig->maxNumberHeroesPerDeck = 3;
    config.root->version = "7";
    // The level names its map by id, so both have to be added under matching names.
    config.maps.Add("duo", trelk::simulation::testing::OpenMap("duo", 2));
    config.mapLevels.Add("duo-1", trelk::simulation::testing::LevelOf("duo-1", "duo"));
    const std::vector<uint8_t> bytes = protobuf::MessageWriter::ToBytes(config);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the resources are read.
    std::ofstream(root / "resources" / "config.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    resources = std::make_unique<platform::resources::DirectoryResources>(root / "resources");
    files = std::make_unique<platform::storage::LocalFileSystem>((root / "screen").string());
    trelk::templates::RegisterDevtoolsSimulationTemplates(templates);
  }
  void TearDown() override {
    // The scene owns the screen and `screen` only points at it, so a test that destroys the screen
    // itself must also set the pointer to null. The frame after this lets the engine work through
    // the destruction while the folder still exists.
    if (screen != nullptr) screen->Object().Destroy();
    scene.driver.Frames(1);
    fs::remove_all(root);
  }

  // Plays real battles by default. Tests that only count battles or look at the controls pass
  // QuickBattles instead.
  HeadlessSimulationUI& Open(trelk::devtools::TickRunnerFactory makeLogic = trelk::devtools::MakeBattleLogicService) {
    screen = OpenHeadlessSimulationScreen(templates, scene.canvas.Object(),
                                          {*resources, *files, http, patcher, console, std::move(makeLogic)});
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a reference.
    EXPECT_NE(screen, nullptr);
    scene.driver.Frames(1);
    return *screen;
  }

  // Opens the drop-down at `path` with a tap and taps the option `text`.
  void Pick(const std::string& path, const std::string& text) {
    // The path must lead to a drop-down that can be clicked now. A failed ASSERT in here leaves
    // only Pick, so the calling test goes on with the failure recorded.
    ui::Dropdown& d = scene.driver.Component<ui::Dropdown>(path);
    scene.driver.Click(d.Object());
    scene.driver.Frames(1);
    ASSERT_TRUE(d.IsExpanded()) << path;
    const std::vector<ui::Dropdown::Option>& options = d.Options();
    for (size_t i = 0; i < options.size(); ++i) {
      if (options[i].text != text) continue;
      // Items are named by index and text: "open-1", second in the level list, is "Item 1:
      // open-1". The index keeps entries with equal texts apart.
      GameObject* item = FindItem(*d.List(), "Item " + std::to_string(i) + ": " + text);
      ASSERT_NE(item, nullptr) << path << " " << text;
      scene.driver.Click(*item);
      scene.driver.Frames(1);
      // Checks that the tap was taken as a choice and did not merely close the list.
      ASSERT_EQ(d.Value(), static_cast<int32_t>(i)) << path;
      return;
    }
    FAIL() << path << " offers no " << text;
  }
  // Searches depth first, each child before its own subtree, and returns null when nothing
  // matches. The name of `list` itself is not compared.
  static GameObject* FindItem(const GameObject& list, const std::string& name) {
    for (size_t i = 0; i < list.ChildCount(); ++i) {
      GameObject* c = list.Child(i);
      if (c->Name() == name) return c;
      if (GameObject* deeper = FindItem(*c, name)) return deeper;
    }
    return nullptr;
  }
  // Rows count from 0 and carry the player's id as their name, so row 1 with "TeamSelection" ends
  // in "/auto-player1/TeamSelection".
  static std::string RowPath(int32_t row, const std::string& part) {
    return std::string("Canvas/HeadlessSimulation/") + trelk::templates::simulation_screen::kPlayerConfigParent +
           "/auto-player" + std::to_string(row) + "/" + part;
  }
  // Slots count from 0 as well: row 0, slot 1 and "HeroSelection" end in
  // "/auto-player0/Slot1/HeroSelection".
  static std::string SlotPath(int32_t row, int32_t slot, const char* part) {
    return RowPath(row, std::string("Slot") + std::to_string(slot) + "/" + part);
  }
  void TypeCount(const std::string& text) {
    auto& field = scene.driver.Component<ui::InputField>("Canvas/HeadlessSimulation/Controls/NumSimulations");
    scene.driver.TypeInto(field.Object(), text);
  }
  // Presses start and steps the frame that shows the waiting text and the
  // one that plays the battles.
  std::string Start() {
    // The text is kept in `waiting` before any frame runs, because the result later takes its
    // place in the same label.
    scene.driver.Click("Canvas/HeadlessSimulation/Controls/StartSimulationButton");
    waiting = Summary();
    scene.driver.Frames(2);
    return Summary();
  }
  std::string Summary() const { return scene.driver.LabelText("Canvas/HeadlessSimulation/Controls/SimulationResult"); }
  // The path is joined by plain concatenation, as it is for the command line's report, so the
  // constant has to bring its own separator.
  std::string ScreenReport() const { return files->ReadText(files->PersistentDataPath() + HeadlessSimulation::kReportPath); }
  // Matches any part of any entry since the console was last cleared. A test that wants to see a
  // message a second time must clear the entries first.
  bool Logged(const std::string& text) const {
    for (const auto& e : console.entries) {
      if (e.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The resources and files are pointers because their folder is only known in SetUp. The scene is
  // declared after the templates, console and services, so it is destroyed before them.
  fs::path root;
  std::unique_ptr<platform::resources::DirectoryResources> resources;
  std::unique_ptr<platform::storage::LocalFileSystem> files;
  platform::http::CurlHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflineInGameConsole console;
  platform::engine::TemplateRegistry templates;
  ui::testing::UiScene scene;
  HeadlessSimulationUI* screen = nullptr;
  std::string waiting;
};

TEST_F(SimulationScreen, SetsUpOverTheBuiltInConfigurationAndOffersItsLevelsAndHeroes) {
  HeadlessSimulationUI& s = Open();
  EXPECT_EQ(scene.m.engine.GetTime().TargetFrameRate(), 60);
  EXPECT_TRUE(console.Exists());
  EXPECT_FALSE(console.IsVisible());
  // SetUp wrote version "7", so this shows that the configuration came from the file in the
  // temporary folder.
  EXPECT_TRUE(Logged("Using config version: 7"));
  std::vector<std::string> levels;
  for (const auto& o : s.mapSelection->Options()) levels.push_back(o.text);
  // "duo-1" stands last because SetUp added it after the fixture's own levels.
  EXPECT_EQ(levels, (std::vector<std::string>{"None", "open-1", "walled-1", "teleport-1", "duo-1"}));
  EXPECT_EQ(scene.driver.LabelText("Canvas/HeadlessSimulation/Controls/MapSelection"), "None");
  // Rows depend on the level's number of players, so there are none until a level is picked.
  EXPECT_TRUE(s.Rows().empty());
}

TEST_F(SimulationScreen, PlaysTheChosenPlayersAsTheCommandLineDoes) {
  Open();
  Pick("Canvas/HeadlessSimulation/Controls/MapSelection", "open-1");
  ASSERT_EQ(screen->Rows().size(), 2u);
  EXPECT_EQ(scene.driver.LabelText(RowPath(1, "PlayerIdLabel")), "auto-player1");
  Pick(SlotPath(0, 0, "HeroSelection"), "knight");
  Pick(SlotPath(0, 0, "HeroLevelSelection"), "2");
  Pick(SlotPath(0, 1, "HeroSelection"), "archer");
  Pick(SlotPath(0, 1, "HeroLevelSelection"), "3");
  // No spell was picked; choosing the hero filled it in.
  EXPECT_EQ(scene.driver.LabelText(SlotPath(0, 1, "HeroSpellSelection")), "archer-spell");
  Pick(SlotPath(1, 0, "HeroSelection"), "healer");
  Pick(RowPath(1, "TeamSelection"), "2");
  Pick(RowPath(0, "TeamSelection"), "1");
  const auto& first = screen->Simulation()->playerSimulationConfigs[0];
  // The third slot was left alone, so it keeps the placeholders "invalid" and -1. The lists still
  // have three entries, one for each slot of the deck.
  EXPECT_EQ(first.selectedHeroes, (std::vector<std::string>{"knight", "archer", "invalid"}));
  EXPECT_EQ(first.selectedHeroeLevels, (std::vector<int32_t>{2, 3, -1}));
  EXPECT_EQ(screen->Simulation()->playerSimulationConfigs[1].selectedTeam, 2);
  TypeCount("3");
  const std::string summary = Start();
  EXPECT_EQ(waiting, HeadlessSimulationUI::kSimulating);

  std::ostringstream out, err;
  const std::string cliData = (root / "cli").string();
  // The same set-up in the command line's form: hero and level joined by a colon, heroes by
  // commas, the team after "@". The healer's level is given on neither side, so both must fall
  // back to the same one for the reports to agree.
  ASSERT_EQ(trelk::devtools::HeadlessMain({"--level", "open-1", "--battles", "3", "--player", "knight:2,archer:3@1",
                                           "--player", "healer@2", "--data-dir", cliData},
                                          *resources, out, err),
            0)
      << err.str();
  // Only the beginning is compared; whatever follows "3 battles in " is left out.
  const std::string expected = "== open-1\n" + summary + "\n3 battles in ";
  EXPECT_EQ(out.str().substr(0, expected.size()), expected) << out.str();
  std::ifstream cliReport(cliData + HeadlessSimulation::kReportPath);
  // The extra brackets round the first iterator keep this from being read as a function
  // declaration.
  const std::string cliText((std::istreambuf_iterator<char>(cliReport)), std::istreambuf_iterator<char>());
  // Compares the full text, so battles with equal settings must come out the same in both
  // programs.
  EXPECT_EQ(ScreenReport(), cliText);
  EXPECT_EQ(platform::json::Parse(ScreenReport()).size(), 3u);
  EXPECT_EQ(screen->LastReportPath(), files->PersistentDataPath() + HeadlessSimulation::kReportPath);
}

TEST_F(SimulationScreen, WithoutALevelNothingRuns) {
  Open(QuickBattles);
  TypeCount("2");
  scene.driver.Click("Canvas/HeadlessSimulation/Controls/StartSimulationButton");
  scene.driver.Frames(2);
  EXPECT_TRUE(Logged(HeadlessSimulationUI::kInvalidMap));
  // An empty label means the waiting text was not left standing either.
  EXPECT_EQ(Summary(), "");
  // "None" after a level drops the level again.
  Pick("Canvas/HeadlessSimulation/Controls/MapSelection", "open-1");
  Pick("Canvas/HeadlessSimulation/Controls/MapSelection", "None");
  scene.driver.Frames(1);
  EXPECT_TRUE(screen->Rows().empty());
  // The first attempt logged the same message, so without this the check below would pass on the
  // old entry.
  console.entries.clear();
  scene.driver.Click("Canvas/HeadlessSimulation/Controls/StartSimulationButton");
  scene.driver.Frames(2);
  EXPECT_TRUE(Logged(HeadlessSimulationUI::kInvalidMap));
  // Covers both attempts, since either one would have left the file behind.
  EXPECT_FALSE(fs::exists(files->PersistentDataPath() + HeadlessSimulation::kReportPath));
}

TEST_F(SimulationScreen, TheCountFieldGivesTheNumberOfBattles) {
  struct Case {
    const char* typed;
    size_t battles;
  };
  // Text that is not a whole number, such as "abc", "" or "2.5", counts as one battle. Zero and
  // negative numbers give none, and spaces round a number are ignored.
  const Case cases[] = {{"4", 4}, {"abc", 1}, {"", 1}, {"2.5", 1}, {"0", 0}, {"-3", 0}, {" 2 ", 2}};
  Open(QuickBattles);
  Pick("Canvas/HeadlessSimulation/Controls/MapSelection", "walled-1");
  // Both players need a hero and the second is put on team 2, so that a failure cannot come from
  // the players and only the count varies.
  Pick(SlotPath(0, 0, "HeroSelection"), "bunny");
  Pick(SlotPath(1, 0, "HeroSelection"), "knight");
  Pick(RowPath(1, "TeamSelection"), "2");
  auto& field = scene.driver.Component<ui::InputField>("Canvas/HeadlessSimulation/Controls/NumSimulations");
  for (const Case& c : cases) {
    // The field keeps its text from the previous case, so it is emptied before typing.
    field.SetText("");
    TypeCount(c.typed);
    // The field must hold exactly what was typed, letters and spaces included, so that the case
    // tests how the screen reads it.
    ASSERT_EQ(field.Text(), c.typed);
    const std::string summary = Start();
    ASSERT_EQ(summary.find(HeadlessSimulationUI::kFailed), std::string::npos) << summary;
    // An exact size for each case also shows that a run replaces the earlier report and does not
    // add to it: after "4" comes "abc" with a single entry.
    EXPECT_EQ(platform::json::Parse(ScreenReport()).size(), c.battles) << c.typed;
    EXPECT_NE(summary.find("\nDraws: "), std::string::npos) << c.typed << ": " << summary;
  }
}

TEST_F(SimulationScreen, PlayersWhoseBattleCannotBeMadeAreToldSoNotLeftWaiting) {
  Open(QuickBattles);
  Pick("Canvas/HeadlessSimulation/Controls/MapSelection", "open-1");
  // Only the first player gets a hero; the second is left with an empty deck.
  Pick(SlotPath(0, 0, "HeroSelection"), "bunny");
  TypeCount("2");
  const std::string summary = Start();
  EXPECT_EQ(waiting, HeadlessSimulationUI::kSimulating);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // summary begins with the failure text.
  EXPECT_EQ(summary.rfind(HeadlessSimulationUI::kFailed, 0), 0u) << summary;
  EXPECT_TRUE(Logged(HeadlessSimulationUI::kFailed));
  EXPECT_FALSE(fs::exists(files->PersistentDataPath() + HeadlessSimulation::kReportPath));
}

TEST_F(SimulationScreen, AnotherLevelRebuildsTheRows) {
  Open(QuickBattles);
  Pick("Canvas/HeadlessSimulation/Controls/MapSelection", "open-1");
  // Sets a choice that must not reach the new rows, whose first slot is checked for "None" and
  // "invalid" below.
  Pick(SlotPath(0, 0, "HeroSelection"), "bunny");
  Pick("Canvas/HeadlessSimulation/Controls/MapSelection", "duo-1");
  scene.driver.Frames(1);
  ASSERT_EQ(screen->Rows().size(), 4u);
  auto& rows = scene.driver.Get(std::string("Canvas/HeadlessSimulation/") +
                                trelk::templates::simulation_screen::kPlayerConfigParent);
  // Counts the objects in the scene as well as the screen's list, so rows of the old level left in
  // the tree would show up here.
  ASSERT_EQ(rows.ChildCount(), 4u);
  for (int32_t p = 0; p < 4; ++p) {
    EXPECT_EQ(scene.driver.LabelText(RowPath(p, "PlayerIdLabel")), "auto-player" + std::to_string(p));
    EXPECT_EQ(scene.driver.LabelText(SlotPath(p, 0, "HeroSelection")), "None");
    EXPECT_EQ(screen->Simulation()->playerSimulationConfigs[static_cast<size_t>(p)].selectedHeroes[0], "invalid");
  }
  std::vector<std::string> teams;
  for (const auto& o : scene.driver.Component<ui::Dropdown>(RowPath(3, "TeamSelection")).Options()) {
    teams.push_back(o.text);
  }
  EXPECT_EQ(teams, (std::vector<std::string>{"1", "2"}));
  // A hero chosen on the new rows is still heard.
  Pick(SlotPath(3, 2, "HeroSelection"), "healer");
  EXPECT_EQ(screen->Simulation()->playerSimulationConfigs[3].selectedHeroes[2], "healer");
}

TEST_F(SimulationScreen, ALongListScrollsInsideTheScreen) {
  Open(QuickBattles);
  ui::Dropdown& levels = *screen->mapSelection;
  std::vector<std::string> many;
  // The five existing entries keep indices 0 to 4, so "level-0" lands at 5 and "level-45" at 50.
  for (int32_t i = 0; i < 60; ++i) many.push_back("level-" + std::to_string(i));
  levels.AddOptions(many);
  // Set without notice, so that the screen does not act on a made-up level name while the list is
  // being prepared.
  levels.SetValueWithoutNotify(50);
  scene.driver.Click(levels.Object());
  scene.driver.Frames(1);
  ASSERT_TRUE(levels.IsExpanded());
  const ui::Rect shown = ui::RectTransform::Of(levels.List())->WorldRect();
  // The scene is 720 high, and 65 entries must be cut to a scrolling view that stays within it.
  EXPECT_GE(shown.YMin(), 0);
  EXPECT_LE(shown.YMax(), 720);
  // The chosen entry's neighbours are in view and take a tap.
  GameObject* item = FindItem(*levels.List(), "Item 52: level-47");
  ASSERT_NE(item, nullptr);
  scene.driver.Click(*item);
  EXPECT_EQ(levels.Value(), 52);
}

}  // namespace
}  // namespace devtools
