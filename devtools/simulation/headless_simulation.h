// Plays complete battles of one map level as fast as the processor allows,
// with no views, no network and no backend, and reports who won. Every player
// is computer-controlled. The battles use the same services as a battle of the
// client; only the presentation is missing.
//
// The developer screen drives HeadlessSimulation: it offers the levels and
// heroes, keeps one PlayerSimulationConfig per player of the chosen level and
// runs the battles when asked. The command-line front end drives it the same
// way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/simulation/simulation_results.h"
#include "model/battle_state.h"
#include "model/results.h"
#include "simulation/battle_model.h"
#include "simulation/init_helpers.h"

namespace platform::storage {
class IFileSystem;
}

namespace trelk::devtools {

// The settings of one battle, reused for every run.
struct HeadlessBattleManagerConfig {
  std::string battleId;
  std::string worldMapNodeId;
  uint32_t battleSeed = 0;
  std::string mapLevelTemplateId;
  std::vector<simulation::BattleParticipantTO> participants;
  std::string localPlayerId;
  int32_t quadTreeDefaultCapacity = 0;
};

// Builds the tick loop of a battle over the factory; tools and tests may
// hand in their own.
using TickRunnerFactory =
    std::function<std::unique_ptr<simulation::TickRunner>(BattleRepositoryFactory&)>;
// The battle's own tick loop, BattleLogicService.
std::unique_ptr<simulation::TickRunner> MakeBattleLogicService(BattleRepositoryFactory& factory);

class HeadlessBattleSimulator {
 public:
  HeadlessBattleSimulator(BattleRepositoryFactory& factory,
                          const TickRunnerFactory& makeLogic = MakeBattleLogicService);

  // Ticks until the battle ends or its duration has passed.
  model::BattleResultTO Simulate(simulation::BattleModel& model);
  void TickBattle(simulation::BattleModel& model);
  void CleanActionEvents(simulation::BattleModel& model);
  // A BattleEndEvent among the queued events.
  bool isBattleEnded(simulation::BattleModel& model);
  model::BattleResultTO GetBattleResult(simulation::BattleModel& model);

  // Told before each tick; for tools.
  std::function<void(simulation::BattleModel&)> OnPreTicking;

 private:
  BattleRepositoryFactory* factory;
  std::unique_ptr<simulation::TickRunner> battleLogicService;
};

class HeadlessBattleManager {
 public:
  HeadlessBattleManager(BattleRepositoryFactory& factory,
                        const TickRunnerFactory& makeLogic = MakeBattleLogicService);

  BattleSimulationResult StartBattle(HeadlessBattleManagerConfig& config);
  // Throws simulation::BattleCreationException for a level the configuration
  // lacks or that creation refuses.
  std::unique_ptr<simulation::BattleModel> CreateBattle(HeadlessBattleManagerConfig& config);
  model::BattleResultTO SimulateBattle(simulation::BattleModel& model);
  static std::vector<PlayerSimulationResult> CalculatePlayerResults(
      const protobuf::KeyedMap<int32_t, model::BattlePlayerOngoingTO>& playerProgress);

  HeadlessBattleSimulator& Simulator() { return simulator; }

 private:
  BattleRepositoryFactory* factory;
  HeadlessBattleSimulator simulator;
  std::unique_ptr<simulation::CollisionWorldBuilder> worlds;
};

// One player's row: up to three chosen heroes with their levels, a spell and
// its level per hero, and a team. The option lists are what the row's
// drop-downs offer; the On* calls are their changes.
class PlayerSimulationConfig {
 public:
  static constexpr int32_t kChoosableSlots = 3;
  static constexpr const char* kInvalid = "invalid";

  void Init(const std::string& playerId, const std::vector<std::string>& heroTemplateIds,
            const std::vector<std::string>& teams,
            const simulation::BattleConfigHandler& battleConfigHandler);
  void OnHeroChanged(const simulation::BattleConfigHandler& battleConfigHandler, int32_t slot,
                     int32_t index);
  void OnSpellChanged(const simulation::BattleConfigHandler& battleConfigHandler, int32_t slot,
                      int32_t index);
  void OnSpellLevelChanged(int32_t slot, int32_t index);
  void OnHeroLevelChanged(int32_t slot, int32_t index);
  void OnTeamChanged(int32_t index);

  // The second part, split at "-", of every hero level id that contains the
  // hero's id, in the configuration's order.
  static std::vector<std::string> GetHeroLevels(
      const simulation::BattleConfigHandler& battleConfigHandler,
      const gameconfig::HeroTemplate& heroTemplate);
  // The same over the spell stats whose id contains the spell's id.
  static std::vector<std::string> GetSpellLevels(
      const simulation::BattleConfigHandler& battleConfigHandler, const std::string& spellId);

  std::string playerIdLabel;
  std::vector<std::string> listHeroTemplateIds;
  std::vector<std::string> teamsIds;
  std::vector<std::string> selectedHeroes;
  std::vector<int32_t> selectedHeroeLevels;
  std::vector<std::string> selectedSpells;
  std::vector<int32_t> selectedSpellLevels;
  int32_t selectedTeam = 1;

  // What each slot's drop-downs offer.
  std::vector<std::vector<std::string>> spellOptions;
  std::vector<std::vector<std::string>> spellLevelOptions;
  std::vector<std::vector<std::string>> heroLevelOptions;
};

class HeadlessSimulation {
 public:
  static constexpr const char* kNone = "None";
  static constexpr const char* kReportPath = "/Configs/Resources/simulationResults.json";

  // Takes a deep copy of the configuration for the factory's battle
  // configuration handler; the factory outlives this object.
  HeadlessSimulation(BattleRepositoryFactory& factory, const gameconfig::GameConfig& config,
                     TickRunnerFactory makeLogic = MakeBattleLogicService);

  // Drops every row; a level found by the entry at `index` gets one row per
  // player of its map, and its world-map node.
  void OnMapSelected(int32_t index);
  // Team ids of the map's valid player spawn points, in the order first seen.
  static std::vector<std::string> GetAllTeamsInMap(const gameconfig::MapTemplate& map);
  static std::string GetPlayerId(int32_t i);

  HeadlessBattleManagerConfig CreateSimulationConfig() const;
  // Battle i plays with seed i x 134; none when n is below 1. `progress` is
  // told after each battle.
  std::vector<BattleSimulationResult> RunSimulations(
      HeadlessBattleManagerConfig& config, int32_t n,
      const std::function<void(int32_t done, int32_t total)>& progress = {});
  static std::string GenerateResultsReport(const std::vector<BattleSimulationResult>& results);
  // The pretty-printed JSON report.
  static std::string SerializeReport(const std::vector<BattleSimulationResult>& results);
  // Writes the report under the data directory, replacing an earlier one;
  // returns its full path.
  static std::string SaveSimulationReport(const std::vector<BattleSimulationResult>& results,
                                          platform::storage::IFileSystem& files);
  // Makes the report's folder and writes and removes a file there, so that a
  // report that cannot be written is found before its battles are played;
  // throws platform::storage::FileError naming the cause.
  static void CheckReportFolder(platform::storage::IFileSystem& files);

  const gameconfig::GameConfig& Config() const;
  BattleRepositoryFactory& Factory() const { return *battleRepositoryFactory; }

  std::vector<std::string> mapLevelIds;
  std::vector<std::string> heroTemplateIds;
  std::vector<PlayerSimulationConfig> playerSimulationConfigs;
  const gameconfig::MapLevelTemplate* lastSelectedMapLevel = nullptr;
  std::string lastSelectedWorldMapNode;

 private:
  BattleRepositoryFactory* battleRepositoryFactory;
  TickRunnerFactory makeLogic;
};

}  // namespace trelk::devtools
