// Small stateless services that build what a battle needs beside its state
// (collision worlds, participant records) or answer questions about its
// set-up (players, colours, respawn points, level ids, the playable area).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "player/records/player_records.h"
#include "simulation/battle_services.h"
#include "simulation/collision_world.h"
#include "simulation/direction_service.h"

namespace trelk::simulation {

// Defined for boss set-up; nothing raises it.
class BossInitException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BattleInitializerHelper {
 public:
  static std::unique_ptr<CollisionRepository> CreateEmptyCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity);
  static std::unique_ptr<NGCollisionRepository> CreateEmptyDynamicCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity);
  // Map obstacles, then both directions of every teleporter.
  std::unique_ptr<CollisionRepository> CreateStaticCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity) const;
  // Towers, then bases.
  static std::unique_ptr<NGCollisionRepository> CreateHeroesCollisionRepository(
      const gameconfig::MapTemplate& map, const BattleConfigHandler& config,
      const model::BattleOngoingTO& progress, int32_t capacity);
  // Items that collide, then towers and bases.
  static std::unique_ptr<NGCollisionRepository> CreateNonMovableCollisionRepository(
      const gameconfig::MapTemplate& map, const BattleConfigHandler& config,
      const model::BattleOngoingTO& progress, int32_t capacity);
  // Standing destructible obstacles, then destroyable tiles still standing.
  static std::unique_ptr<NGCollisionRepository> CreateAttackBlockingCollisionRepository(
      const gameconfig::MapTemplate& map, const BattleConfigHandler& config,
      const model::BattleOngoingTO& progress, int32_t capacity);

  // What the Create functions put into their empty world.
  static void FillHeroesCollisionRepository(NGCollisionRepository& repo,
                                            const BattleConfigHandler& config,
                                            const model::BattleOngoingTO& progress);
  static void FillNonMovableCollisionRepository(NGCollisionRepository& repo,
                                                const BattleConfigHandler& config,
                                                const model::BattleOngoingTO& progress);
  static void FillAttackBlockingCollisionRepository(NGCollisionRepository& repo,
                                                    const model::BattleOngoingTO& progress);
  // Empties a world made for the map and capacity, which then serves as an
  // empty one made anew; false (and untouched) for a world made otherwise.
  static bool Emptied(NGCollisionRepository& repo, const gameconfig::MapTemplate& map,
                      int32_t capacity);

  static model::BattlePlayerInitTO* GetInitPlayer(const std::optional<std::string>& playerId,
                                                  std::vector<model::BattlePlayerInitTO>& players);
  static model::BattlePlayerInitTO* GetInitPlayer(int32_t mappedPlayerId,
                                                  std::vector<model::BattlePlayerInitTO>& players);

 private:
  DirectionService directionService_;
};

// Questions about the players of a running battle, asked with the battle's
// set-up, its team table and the local player's mapped id.
class BattleInitSettingsHelper {
 public:
  explicit BattleInitSettingsHelper(BattleConfigHandler& battleConfigHandler)
      : battleConfigHandler_(&battleConfigHandler) {}
  virtual ~BattleInitSettingsHelper() = default;

  static bool IsLocalMappedPlayer(int32_t localMappedPlayerId, int32_t mappedPlayerId) {
    return localMappedPlayerId == mappedPlayerId;
  }
  static bool IsLocalPlayerOrAlly(const model::BattleInitTO& init,
                                  const model::BattleOngoingTO& progress,
                                  int32_t localMappedPlayerId, int32_t mappedPlayerId);
  static std::string GetPlayerColor(const model::BattleInitTO& init,
                                    const model::BattleOngoingTO& progress,
                                    int32_t localMappedPlayerId, int32_t mappedPlayerId);
  // The level's rule is asked only while the battle goes on, and never for NPCs.
  virtual bool ShouldTrelkRespawn(BattleProcessContext& context, model::TrelkTO& trelk);
  // One of the player's spawn points, by the progress pseudo-random draw.
  const gameconfig::EditorPoint* GetRandomPlayerSpawnPoint(BattleProcessContext& context,
                                                           const gameconfig::MapTemplate& map,
                                                           int32_t mappedPlayerId);
  static bool IsTeamIdValid(int32_t teamId) { return teamId > 0; }
  static bool IsHeroDeckLeader(const model::BattleInitTO& init,
                               const std::optional<std::string>& heroTemplateId,
                               int32_t mappedPlayerId);
  static int32_t GetHeroPosition(const std::optional<std::string>& heroTemplateId,
                                 const std::vector<model::HeroTO>& heroes,
                                 const std::vector<model::BattlePlayerInitHeroTO>& deck);

 private:
  BattleConfigHandler* battleConfigHandler_;
};

class LevelIdHelper {
 public:
  // At the first "-"; an id without one has level 0. Throws
  // std::invalid_argument when the level part is not a decimal int32.
  static std::pair<std::string, int32_t> SplitLevelId(const std::string& levelId);
  static std::pair<std::string, int32_t> SplitRankId(const std::string& id) {
    return SplitLevelId(id);
  }
  static std::string GetTemplateId(const std::string& levelId);
  static std::string GetLevelId(const std::string& templateId, int32_t level);
};

class MapService {
 public:
  static bool IsPositionInPlayableArea(const gameconfig::MapTemplate* map,
                                       const LongPosition& position);
  static LongPosition GetClosestPositionInPlayableArea(const gameconfig::MapTemplate* map,
                                                       const LongPosition& position);
};

class EditorPointService {
 public:
  // The size a point blocks: its own bounds for obstacles, teleports and
  // tiles, one tile otherwise. Absent bounds stay absent.
  static std::optional<LongPosition> GetBounds(const gameconfig::EditorPoint& point);
};

// One participant handed to battle creation.
struct PlayerInfo {
  int32_t level = 0;
  std::optional<std::string> playerId;
  std::optional<std::string> name;
  std::optional<std::string> portrait;
  int32_t trophyCount = 0;
};

struct BattleParticipantTO {
  std::optional<std::string> playerId;
  int32_t teamId = 0;
  int32_t trophiesForWin = 0;
  int32_t trophiesForDraw = 0;
  int32_t trophiesForLose = 0;
  int32_t trophyCount = 0;
  std::vector<game::model::PlayerHeroTO> heroes;
  PlayerInfo playerInfo;
  bool isBot = false;
  int32_t damageReceivedPercentage = 0;
};

// Participants of headless runs.
class CreationService {
 public:
  // Ids that name no hero template are left out, with the entries of every
  // list at their index.
  static BattleParticipantTO CreateBattleParticipantTO(
      const std::string& playerId, int32_t teamId, const std::vector<std::string>& heroTemplateIds,
      const std::vector<std::string>& spellTemplateIds, const std::vector<int32_t>& heroLevels,
      const std::vector<int32_t>& spellLevels, const gameconfig::GameConfig& config);
  static std::optional<game::model::PlayerHeroTO> CreatePlayerHeroTO(
      const gameconfig::GameConfig& config, const std::string& heroTemplateId,
      const std::string& spellTemplateId, int32_t level, int32_t spellLevel);
};

}  // namespace trelk::simulation
