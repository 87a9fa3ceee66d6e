// Battle creation: a map level and its participants become the complete
// initial battle state at tick 0. Every client builds an online battle from
// the same inputs, so iteration orders, draws, ids and rounding are fixed.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameconfig/config_info.h"
#include "simulation/battle_services.h"
#include "simulation/init_helpers.h"

namespace trelk::simulation {

class BattleHeroService;
class BattleTrelkService;
class NPCService;
class RandomNumberGenerator;

// Invalid map data or participants; creation stops and returns nothing.
class BattleCreationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The stats of an owned hero, or of a template, at a level: a new record each
// call. The player rules may refine it.
class HeroStatsService {
 public:
  virtual ~HeroStatsService() = default;
  virtual model::HeroStatsTO GetHeroStats(const gameconfig::GameConfig& config,
                                          const game::model::PlayerHeroTO& hero) const;
  virtual model::HeroStatsTO GetHeroStats(const gameconfig::GameConfig& config,
                                          const gameconfig::HeroTemplate& heroTemplate,
                                          int32_t level) const;
};

class BattleCreationService {
 public:
  static constexpr const char* prefixFakePlayerId = "auto-";
  // The fixed deck of simulated players: a leader drawn from the first two,
  // then the healer and the fighter.
  static constexpr const char* kSimulatedLeaders[2] = {"bunny", "archer"};
  static constexpr const char* kSimulatedHealer = "healer";
  static constexpr const char* kSimulatedThird = "knight";

  BattleCreationService(BattleConfigHandler& battleConfigHandler, BattleHeroService& heroService,
                        NPCService& npcService, HeroStatsService& heroStatsService,
                        BattleTrelkService& trelkService,
                        ActionPoolRepository& actionPoolRepository,
                        RandomNumberGenerator& randomNumberGenerator);

  // Writes the chosen spell into a participant's hero that had none.
  model::BattleTO CreateNewBattle(const std::string& battleId, const std::string& worldMapNodeId,
                                  uint32_t seed, std::vector<BattleParticipantTO>& participants,
                                  const gameconfig::MapLevelTemplate& mapLevelTemplate,
                                  const game::proto::ConfigInfo* configInfo,
                                  bool isFriendlyBattle);

  // Steps, public for their tests.
  // One tick per full interval of `rate` after start, never the interval's
  // last; a rate of 0 or less raises.
  std::vector<int32_t> GenerateSpawnTicks(int32_t rate, int32_t start, int32_t end);
  std::vector<int32_t> GenerateRandomSpawnTicks(int32_t duration, int32_t boost,
                                                int32_t rate, int32_t lastMinuteRate);

 private:
  struct Build;

  void InitBattlePlayerInits(Build& b, std::vector<BattleParticipantTO>& participants);
  std::vector<model::BattlePlayerInitHeroTO> ConvertPlayerHeroToBattleInitHero(
      std::vector<game::model::PlayerHeroTO>& heroes) const;
  const gameconfig::EditorPoint& ChooseSpawnPoint(Build& b, int32_t mappedPlayerId,
                                                  int32_t teamId);
  model::TrelkTO CreateTrelkTO(Build& b, const model::BattlePlayerInitTO& player,
                               const gameconfig::EditorPoint& spawnPoint);
  void AddSimulationForMockOrOfflineOnly(Build& b, int32_t totalHeroes, int32_t participants,
                                         bool isBeginnerBattle);
  std::vector<model::BattlePlayerInitHeroTO> CreateRandomHeroDeckForSimulation(
      int32_t numOfHeroes, bool isBeginnerBattle);
  std::vector<model::HeroTO> CreateTowersOrBases(Build& b, gameconfig::EditorPointType type);
  void PrepareTeams(Build& b);
  int32_t PreparePlayerProgressTO(Build& b);
  void AddStationaryNPCs(Build& b, int32_t averagePlayerLevel);
  void AddItems(Build& b);
  void AddTiles(Build& b);
  void CreateAddTile(Build& b, const gameconfig::TileEditorPointData& data,
                     const LongPosition& position);
  void AddDynamicTiles(Build& b);
  void AddDestructibleObstacles(Build& b);
  const gameconfig::GameConfig& Config() const;

  BattleConfigHandler* battleConfigHandler_;
  BattleHeroService* heroService_;
  NPCService* npcService_;
  HeroStatsService* heroStatsService_;
  BattleTrelkService* trelkService_;
  ActionPoolRepository* actionPoolRepository_;
  RandomNumberGenerator* randomNumberGenerator_;
};

}  // namespace trelk::simulation
