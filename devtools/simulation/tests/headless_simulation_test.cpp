#include "devtools/simulation/headless_simulation.h"

#include <sstream>

#include <filesystem>

#include <gtest/gtest.h>

#include "devtools/simulation/command_line.h"

#include "gameconfig/editor_points.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/world_map.h"
#include "platform/json/json.h"
#include "platform/storage/files.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/battle_fixture.h"
#include "wiring/client_types.h"

namespace trelk::devtools {
namespace {

namespace st = simulation::testing;
using simulation::BattleModel;

// Ends every battle at a chosen tick, and records the seeds it saw.
class EndAtTick final : public simulation::TickRunner {
 public:
  explicit EndAtTick(int32_t endTick_, std::vector<uint32_t>* seeds_)
      : endTick(endTick_), seeds(seeds_) {}
  void RunTick(BattleModel&, model::BattleOngoingTO& progress,
               simulation::ActionEventQueue& viewEvents) override {
    if (progress.tickNum == 0 && seeds != nullptr) seeds->push_back(static_cast<uint32_t>(progress.randomSeed));
    progress.tickNum += 1;
    if (endTick >= 0 && progress.tickNum == endTick) {
      viewEvents.Enqueue<simulation::BattleEndEvent>(progress.tickNum);
    }
  }
  void OnSnapshotRestored(BattleModel&, model::BattleOngoingTO&) override {}
  void RunBetweenTicks(BattleModel&, model::BattleOngoingTO&, simulation::ActionEventQueue&,
                       const simulation::BetweenTicksAction&) override {}

  int32_t endTick;
  std::vector<uint32_t>* seeds;
};

// The fixture's configuration with decks of three heroes.
gameconfig::GameConfig Config() {
  gameconfig::GameConfig c = *st::FixtureConfig();
  c.root->battleConfig->maxNumberHeroesPerDeck = 3;
  return c;
}

struct Headless {
  explicit Headless(int32_t endTick = 5)
      : factory(localisation, 8),
        simulation(factory, Config(), [this](BattleRepositoryFactory&) {
          return std::make_unique<EndAtTick>(endTickOfRuns, &seeds);
        }) {
    endTickOfRuns = endTick;
  }
  int32_t endTickOfRuns = 5;
  std::vector<uint32_t> seeds;
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory;
  HeadlessSimulation simulation;
};

int32_t IndexOf(const std::vector<std::string>& list, const std::string& id);

// The open level with one hero per player and the players on teams 1 and 2.
void ChooseOpenLevel(Headless& h) {
  h.simulation.OnMapSelected(IndexOf(h.simulation.mapLevelIds, "open-1"));
  auto& rows = h.simulation.playerSimulationConfigs;
  for (size_t p = 0; p < rows.size(); ++p) {
    rows[p].OnHeroChanged(*h.factory.battleConfigHandler, 0, static_cast<int32_t>(p) + 1);
    rows[p].OnTeamChanged(static_cast<int32_t>(p));
  }
}

int32_t IndexOf(const std::vector<std::string>& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == id) return static_cast<int32_t>(i);
  }
  return -1;
}

TEST(HeadlessSimulation, OffersNoneFirstThenTheConfigurationsLevelsAndHeroes) {
  Headless h;
  ASSERT_FALSE(h.simulation.mapLevelIds.empty());
  EXPECT_EQ(h.simulation.mapLevelIds.front(), "None");
  EXPECT_EQ(h.simulation.heroTemplateIds.front(), "None");
  EXPECT_GE(IndexOf(h.simulation.mapLevelIds, "open-1"), 1);
  EXPECT_EQ(IndexOf(h.simulation.heroTemplateIds, "bunny"), 1);
}

TEST(HeadlessSimulation, MapSelectionBuildsOneRowPerPlayerAndKeepsTheLastMatchingNode) {
  Headless h;
  gameconfig::GameConfig config = Config();
  gameconfig::WorldMapNode first = gameconfig::fixtures::FullWorldNode("node-a");
  first.mapLevelTemplateId = "walled-1";
  first.easyMapLevels = {};
  first.hardMapLevels = {"open-1"};
  first.hellMapLevels = {};
  config.worldNodes.Add("node-a", first);
  gameconfig::WorldMapNode second = first;
  second.id = "node-b";
  config.worldNodes.Add("node-b", second);
  HeadlessSimulation s(h.factory, config, [](BattleRepositoryFactory&) {
    return std::make_unique<EndAtTick>(1, nullptr);
  });

  s.OnMapSelected(IndexOf(s.mapLevelIds, "open-1"));
  ASSERT_NE(s.lastSelectedMapLevel, nullptr);
  EXPECT_EQ(s.lastSelectedWorldMapNode, "node-a");  // the first node listing it
  ASSERT_EQ(s.playerSimulationConfigs.size(), 2u);
  EXPECT_EQ(s.playerSimulationConfigs[0].playerIdLabel, "auto-player0");
  EXPECT_EQ(s.playerSimulationConfigs[1].teamsIds, (std::vector<std::string>{"1", "2"}));

  // "None" finds no level: rows dropped, the node of the last choice stays.
  s.OnMapSelected(0);
  EXPECT_EQ(s.lastSelectedMapLevel, nullptr);
  EXPECT_TRUE(s.playerSimulationConfigs.empty());
  EXPECT_EQ(s.lastSelectedWorldMapNode, "node-a");
  s.OnMapSelected(IndexOf(s.mapLevelIds, "teleport-1"));  // listed by no node
  EXPECT_EQ(s.lastSelectedWorldMapNode, "node-a");
  s.OnMapSelected(99);
  EXPECT_EQ(s.lastSelectedMapLevel, nullptr);
}

TEST(HeadlessSimulation, TeamsOfValidSpawnPointsInFirstSeenOrder) {
  gameconfig::MapTemplate map = st::OpenMap("open", 2);
  gameconfig::EditorPointList* spawns =
      map.elements.Find(gameconfig::EditorPointTypeKey(gameconfig::EditorPointType::PlayerSpawn));
  ASSERT_NE(spawns, nullptr);
  gameconfig::EditorPoint bad = spawns->editorPoints.front();
  bad.data.As<gameconfig::PlayerSpawnEditorPointData>()->teamId = 0;
  spawns->editorPoints.insert(spawns->editorPoints.begin(), bad);
  EXPECT_EQ(HeadlessSimulation::GetAllTeamsInMap(map), (std::vector<std::string>{"1", "2"}));
}

TEST(HeadlessSimulation, RowSelectionsFollowTheDropDowns) {
  Headless h;
  const simulation::BattleConfigHandler& handler = *h.factory.battleConfigHandler;
  PlayerSimulationConfig row;
  row.Init("auto-player0", h.simulation.heroTemplateIds, {"1", "2"}, handler);
  const size_t n = row.selectedHeroes.size();
  EXPECT_EQ(row.selectedTeam, 1);
  EXPECT_EQ(row.selectedSpells, std::vector<std::string>(n, "invalid"));
  EXPECT_EQ(row.selectedHeroeLevels, std::vector<int32_t>(n, -1));

  row.OnHeroChanged(handler, 0, IndexOf(row.listHeroTemplateIds, "archer"));
  EXPECT_EQ(row.selectedHeroes[0], "archer");
  EXPECT_EQ(row.selectedSpells[0], "archer-spell");
  EXPECT_EQ(row.selectedHeroeLevels[0], 1);
  EXPECT_EQ(row.selectedSpellLevels[0], 1);
  EXPECT_EQ(row.heroLevelOptions[0], (std::vector<std::string>{"1", "2", "3"}));
  row.OnHeroLevelChanged(0, 2);
  EXPECT_EQ(row.selectedHeroeLevels[0], 3);

  // "None" clears the slot's options and keeps its values.
  row.OnHeroChanged(handler, 0, 0);
  EXPECT_EQ(row.selectedHeroes[0], "None");
  EXPECT_TRUE(row.heroLevelOptions[0].empty());
  EXPECT_EQ(row.selectedHeroeLevels[0], 3);
  EXPECT_EQ(row.selectedSpells[0], "archer-spell");

  row.OnTeamChanged(1);
  EXPECT_EQ(row.selectedTeam, 2);
  row.OnTeamChanged(7);  // outside the list
  EXPECT_EQ(row.selectedTeam, 2);
}

TEST(HeadlessSimulation, RunsSeedsOfMultiplesOf134AndNothingBelowOne) {
  Headless h;
  ChooseOpenLevel(h);
  HeadlessBattleManagerConfig config = h.simulation.CreateSimulationConfig();
  EXPECT_EQ(config.battleId, "open-1");
  EXPECT_EQ(config.localPlayerId, "auto-player1");
  EXPECT_EQ(config.quadTreeDefaultCapacity, 100);
  ASSERT_EQ(config.participants.size(), 2u);
  EXPECT_EQ(config.participants[0].playerId, "auto-player1");
  EXPECT_TRUE(config.participants[1].isBot);

  EXPECT_TRUE(h.simulation.RunSimulations(config, 0).empty());
  EXPECT_TRUE(h.simulation.RunSimulations(config, -3).empty());
  int32_t told = 0;
  const auto results =
      h.simulation.RunSimulations(config, 3, [&](int32_t done, int32_t total) {
        EXPECT_EQ(total, 3);
        told = done;
      });
  EXPECT_EQ(results.size(), 3u);
  EXPECT_EQ(told, 3);
  EXPECT_EQ(h.seeds, (std::vector<uint32_t>{0, 134, 268}));
  ASSERT_EQ(results[0].perPlayerResult.size(), 2u);
}

TEST(HeadlessSimulation, ABattleWithoutAnEndEventStopsAfterItsDuration) {
  Headless h(-1);
  ChooseOpenLevel(h);
  HeadlessBattleManagerConfig config = h.simulation.CreateSimulationConfig();
  HeadlessBattleManager manager(h.factory, [](BattleRepositoryFactory&) {
    return std::make_unique<EndAtTick>(-1, nullptr);
  });
  std::unique_ptr<BattleModel> model = manager.CreateBattle(config);
  int32_t ticks = 0;
  manager.Simulator().OnPreTicking = [&](BattleModel&) { ++ticks; };
  manager.SimulateBattle(*model);
  const int32_t duration = model->battle.initSettings->durationInTicks;
  EXPECT_EQ(ticks, duration + 1);
  EXPECT_EQ(model->GetCurrentTickNum(), duration + 1);
}

TEST(HeadlessSimulation, AnUnknownLevelIsRefused) {
  Headless h;
  HeadlessBattleManagerConfig config;
  config.mapLevelTemplateId = "nowhere";
  HeadlessBattleManager manager(h.factory, [](BattleRepositoryFactory&) {
    return std::make_unique<EndAtTick>(1, nullptr);
  });
  EXPECT_THROW(manager.StartBattle(config), simulation::BattleCreationException);
}

TEST(HeadlessSimulation, SummaryCountsWinsInFirstWinOrderAndTeamZeroAsADraw) {
  std::vector<BattleSimulationResult> results(4);
  results[0].winnerIds = {2, 4};
  results[0].winnerTeamId = 2;
  results[1].winnerIds = {1};
  results[1].winnerTeamId = 0;  // no team: a draw
  results[2].winnerTeamId = 1;  // nobody: a draw
  results[3].winnerIds = {4};
  results[3].winnerTeamId = 2;
  EXPECT_EQ(HeadlessSimulation::GenerateResultsReport(results),
            "Results\nPlayers:\n"
            "\t\t  Player: auto-player2 won number ot times:1\n"
            "\t\t  Player: auto-player4 won number ot times:2\n"
            "Teams:\n"
            "\t\t Team Id:2 won number ot times:2\n"
            "\nDraws: 2\n");
  EXPECT_EQ(HeadlessSimulation::GenerateResultsReport({}),
            "Results\nPlayers:\nTeams:\n\nDraws: 0\n");
}

TEST(HeadlessSimulation, ReportWritesEveryMemberInOrderAndReplacesTheFile) {
  std::vector<BattleSimulationResult> results(1);
  results[0].perPlayerResult = {{1, 0}, {2, 3}};
  const std::string text = HeadlessSimulation::SerializeReport(results);
  EXPECT_EQ(text,
            "[\n"
            "  {\n"
            "    \"winnerIds\": [],\n"
            "    \"winnerTeamId\": 0,\n"
            "    \"perPlayerResult\": [\n"
            "      {\n"
            "        \"mappedPlayerId\": 1,\n"
            "        \"numberOfTimesDied\": 0\n"
            "      },\n"
            "      {\n"
            "        \"mappedPlayerId\": 2,\n"
            "        \"numberOfTimesDied\": 3\n"
            "      }\n"
            "    ]\n"
            "  }\n"
            "]");

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-report-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  HeadlessSimulation::SaveSimulationReport({}, files);
  const std::string path = HeadlessSimulation::SaveSimulationReport(results, files);
  EXPECT_EQ(path, dir.string() + "/Configs/Resources/simulationResults.json");
  EXPECT_EQ(files.ReadText(path), text);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessSimulation, ABattleOfBotsRunsToItsEndOnTheBattlesOwnTickLoop) {
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 8);
  HeadlessSimulation s(factory, Config());
  s.OnMapSelected(IndexOf(s.mapLevelIds, "walled-1"));
  ASSERT_EQ(s.playerSimulationConfigs.size(), 2u);
  for (size_t p = 0; p < 2; ++p) {
    s.playerSimulationConfigs[p].OnHeroChanged(*factory.battleConfigHandler, 0,
                                               static_cast<int32_t>(p) + 1);
    s.playerSimulationConfigs[p].OnTeamChanged(static_cast<int32_t>(p));
  }
  HeadlessBattleManagerConfig config = s.CreateSimulationConfig();
  HeadlessBattleManager manager(factory);
  std::unique_ptr<BattleModel> model = manager.CreateBattle(config);
  const model::BattleResultTO result = manager.SimulateBattle(*model);
  const int32_t duration = model->battle.initSettings->durationInTicks;
  EXPECT_GE(model->GetCurrentTickNum(), 1);
  EXPECT_LE(model->GetCurrentTickNum(), duration + 1);
  const auto players = HeadlessBattleManager::CalculatePlayerResults(
      model->battle.progress->playerProgress);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0].mappedPlayerId, 1);
  EXPECT_EQ(players[1].mappedPlayerId, 2);
  (void)result;
}

// ------------------------------------------------------------ command line

TEST(HeadlessCommandLine, ParsesOptionsAndPlayerChoices) {
  const HeadlessRunOptions o = ParseHeadlessArguments(
      {"--level", "open-1", "--level", "walled-1", "--battles", "5", "--player",
       "archer:2:archer-spell:3,bunny@2", "--data-dir", "/tmp/x"});
  EXPECT_EQ(o.levels, (std::vector<std::string>{"open-1", "walled-1"}));
  EXPECT_EQ(o.battles, 5);
  EXPECT_EQ(o.dataDirectory, "/tmp/x");
  ASSERT_EQ(o.players.size(), 1u);
  EXPECT_EQ(o.players[0].team, 2);
  ASSERT_EQ(o.players[0].heroes.size(), 2u);
  EXPECT_EQ(o.players[0].heroes[0].heroId, "archer");
  EXPECT_EQ(o.players[0].heroes[0].level, 2);
  EXPECT_EQ(o.players[0].heroes[0].spellId, "archer-spell");
  EXPECT_EQ(o.players[0].heroes[0].spellLevel, 3);
  EXPECT_EQ(o.players[0].heroes[1].heroId, "bunny");
  EXPECT_EQ(o.players[0].heroes[1].level, 1);
  EXPECT_FALSE(o.players[0].heroes[1].spellId);
}

TEST(HeadlessCommandLine, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {"--battles", "many"}, {"--battles", "0"},   {"--battles"},
      {"--player", "archer:x"}, {"--player", "archer@two"}, {"--player", ":1"},
      {"--player", "a,b,c,d"},  {"--frobnicate"},           {"--data-dir", ""},
  };
  for (const auto& args : bad) {
    EXPECT_THROW(ParseHeadlessArguments(args), UsageError) << args.front();
  }
}

TEST(HeadlessCommandLine, AnUnknownLevelHeroOrTeamFailsBeforeAnyBattleAndWritesNoReport) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-cli-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  const std::vector<std::vector<std::string>> bad = {
      {"--level", "nowhere"},
      {"--level", "open-1", "--player", "dragon"},
      {"--level", "open-1", "--player", "archer:9"},
      {"--level", "open-1", "--player", "archer:1:no-spell"},
      {"--level", "open-1", "--player", "archer@7"},
      {"--level", "open-1", "--player", "archer", "--player", "bunny", "--player", "healer"},
  };
  for (const auto& args : bad) {
    Headless h;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(ParseHeadlessArguments(args), h.simulation, files, out, err), 2)
        << args.back();
    EXPECT_NE(err.str().find("trelk_headless: "), std::string::npos) << err.str();
    EXPECT_TRUE(h.seeds.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "Configs"));
  std::filesystem::remove_all(dir);
}

TEST(HeadlessCommandLine, RunsEveryLevelWithDefaultPlayersAndWritesOneReport) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-run-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  Headless h;
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(ParseHeadlessArguments({"--battles", "2"}), h.simulation, files, out, err),
            0)
      << err.str();
  const size_t levels = h.simulation.mapLevelIds.size() - 1;
  EXPECT_EQ(h.seeds.size(), 2 * levels);
  EXPECT_NE(out.str().find("== open-1\nResults\n"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("open-1: battle 2 of 2"), std::string::npos) << err.str();
  const std::string report = files.ReadText(dir.string() + HeadlessSimulation::kReportPath);
  EXPECT_EQ(platform::json::Parse(report).size(), 2 * levels);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessCommandLine, ListsLevelsAndHeroes) {
  Headless h;
  std::ostringstream out, err;
  platform::storage::LocalFileSystem files("/nonexistent");
  EXPECT_EQ(RunHeadless(ParseHeadlessArguments({"--list"}), h.simulation, files, out, err), 0);
  EXPECT_NE(out.str().find("Map levels:\n  open-1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  archer (spells: archer-spell)\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace trelk::devtools
