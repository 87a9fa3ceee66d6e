// Battles for tests, benchmarks and fuzz targets.
//
// BattleFixture: a 20 x 20 tile map centred on the origin, one battle factory
// with recording fakes in the hero and chain slots, the four collision worlds
// and a process context over the fixture's progress.
//
// FixtureConfig, OpenMap, WalledMap, TeleportMap and RulesFixture: a small
// configuration (heroes, NPCs, towers, projectiles, obstacles, power-ups,
// player levels), three maps with their levels, and a battle over them that
// runs the real hero and chain rules.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/map_levels.h"
#include "gameconfig/win_conditions.h"
#include "simulation/collision_world.h"
#include "simulation/creation.h"
#include "simulation/hero_service.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"

namespace trelk::simulation::testing {

struct DamageCall {
  int32_t heroId;
  int32_t amount;
  int32_t attacker;
  bool percentage;
};

// Deals what it is asked and records every call.
class RecordingHeroService final : public HeroService {
 public:
  ~RecordingHeroService() override;
  int32_t DamageHero(BattleProcessContext&, model::HeroTO& hero, int32_t amount,
                     int32_t attacker) override;
  int32_t DamageHeroByPercentage(BattleProcessContext&, model::HeroTO& hero, int32_t percentage,
                                 int32_t attacker) override;
  int32_t HealHeroByPercentage(BattleProcessContext&, model::HeroTO& hero,
                               int32_t percentage) override;
  void SetHeroShield(model::HeroTO& hero, int32_t shieldEndTick) override;
  std::vector<DamageCall> calls;
  std::vector<int32_t> healed;
  std::vector<std::pair<int32_t, int32_t>> shields;
};

class RecordingTrelkService final : public TrelkService {
 public:
  struct Turn {
    int32_t trelkId;
    model::Direction direction;
    bool withBox;
  };
  ~RecordingTrelkService() override;
  void CollideChangeDirection(BattleProcessContext&, model::TrelkTO& trelk, model::Direction d,
                              const model::BoundingBoxTO* box) override;
  void CollideDizzyTrelk(BattleProcessContext&, model::TrelkTO& trelk,
                         bool withoutDamage) override;
  bool IsLeaderProtected(BattleProcessContext&, const model::TrelkTO& trelk) override;
  void TurnOppositeDirection(BattleProcessContext&, model::TrelkTO& trelk) override;
  void AddTurningPoint(model::TrelkTO* trelk, model::Direction direction) override;
  void ApplyPowerUpStatsToHeroes(model::TrelkTO&) override;
  std::vector<Turn> turns;
  std::vector<std::pair<int32_t, bool>> dizzy;
  std::vector<int32_t> protectedTrelks;
  int32_t reversals = 0;
};

std::shared_ptr<gameconfig::GameConfig> MakeConfig();
gameconfig::MapTemplate MakeMap(int64_t size = 20000);
gameconfig::EditorPoint ObstaclePoint(int64_t x, int64_t y, int64_t w = 1000, int64_t h = 1000);

// Out of line, like the rules fixture below: the members' constructors and
// destructors (messages among them) are compiled once, not in every test.
class BattleFixture {
 public:
  explicit BattleFixture(gameconfig::MapTemplate mapTemplate = MakeMap());
  ~BattleFixture();
  BattleFixture(const BattleFixture&) = delete;
  BattleFixture& operator=(const BattleFixture&) = delete;

  // A fresh context over the current progress (lookups refilled).
  BattleProcessContext& Context();

  void SetTeam(int32_t player, int32_t team);

  // A chain with its leading hero at `at`.
  model::TrelkTO& AddChain(int32_t trelkId, int32_t player, LongPosition at);
  model::HeroTO& AddTower(int32_t heroId, int32_t player, LongPosition at);
  // Registers the hero of a chain (looked up anew: the chain list may have grown).
  HeroNGCollidable* AddHeroCollidable(int32_t trelkId);

  NoLocalisation localisation;
  gameconfig::MapTemplate map;
  model::BattleInitTO init;
  model::BattleOngoingTO progress;
  BattleRepositoryFactory factory;
  CollisionRepository staticRepo;
  NGCollisionRepository heroes;
  NGCollisionRepository nonMovable;
  NGCollisionRepository attackBlocking;
  BattleTickConstants constants;
  ActionEventQueue events;
  HeroLookup heroLookup;
  TrelkLookup trelkLookup;
  ObstacleLookup obstacleLookup;
  std::optional<BattleProcessContext> context;
  RecordingHeroService* heroService = nullptr;
  RecordingTrelkService* trelkService = nullptr;
};

// ---------------------------------------------------------------- configuration and maps

// Player heroes bunny, archer, healer and knight and the NPC hero goblin
// (levels 1 to 3, each with a spell of its own), the tower and base heroes;
// projectile arrow; obstacles crate (destroyable) and rock; power-up 1
// (cost 10, +20 % attack and health) and 2 (cost 5, +50 % health); the
// behaviours bot, beginner-bot and npc (of a kind no build knows); player
// levels 1 to 3; the maximum power-up at 40 %; chain collisions on. The maps
// and levels below are in it under their ids.
std::shared_ptr<gameconfig::GameConfig> FixtureConfig();

// 20 x 12 tiles, two teams of `perTeam` spawn points (player ids 1.. for
// team 1, then team 2), facing E for team 1 and W for team 2. Duration 6000,
// respawn 120 ticks; bots behave as "bot", beginner bots as "beginner-bot".
gameconfig::MapTemplate OpenMap(std::string id = "open", int32_t perTeam = 1);
// The open map with a wall of obstacles across x = 0 that leaves a gap at
// the north edge, a base and a tower per team, two destructible obstacles.
gameconfig::MapTemplate WalledMap(std::string id = "walled");
// The open map with a teleporter at (-3000, 0) leading to (3000, 2000).
gameconfig::MapTemplate TeleportMap(std::string id = "teleport");
// A battle-end rule that never ends the battle and always respawns chains,
// for life-cycle tests while the rule kinds are elsewhere.
class RespawnRule final : public protobuf::PolyMessage<RespawnRule, gameconfig::WinCondition> {
 public:
  PB_FIELDS()
  bool IsBattleEnded(BattleProcessContext& context) override;
  bool ShouldRespawnTrelk(BattleProcessContext& context, model::TrelkTO& trelk) override;
};
gameconfig::MapLevelTemplate RespawnLevel(std::string mapId = "open");

// A level of the map, with the kill-the-team rule's type number.
gameconfig::MapLevelTemplate LevelOf(std::string levelId, std::string mapId);

// A participant with the given heroes at level 1 (no current spell: the
// creation takes the template's first).
BattleParticipantTO Participant(std::string playerId, int32_t teamId,
                                std::vector<std::string> heroes, int32_t level = 1);

// A battle over a map of FixtureConfig with the real rules: the factory's own
// hero and chain services, collision worlds built from the map and the
// progress, and a process context over it.
class RulesFixture {
 public:
  explicit RulesFixture(gameconfig::MapTemplate mapTemplate = OpenMap(),
                        std::optional<gameconfig::MapLevelTemplate> level = std::nullopt);
  ~RulesFixture();
  RulesFixture(const RulesFixture&) = delete;
  RulesFixture& operator=(const RulesFixture&) = delete;

  // A fresh context over the current progress (lookups refilled).
  BattleProcessContext& Context();
  BattleHeroService& Heroes();
  BattleTrelkService& Trelks();

  // A player (init record, progress and team entry) with a deck of the given
  // heroes at level 1.
  model::BattlePlayerInitTO& AddPlayer(int32_t mappedPlayerId, int32_t teamId,
                                       std::vector<std::string> deck);
  // A live chain of the player at `at`, led by a hero of the deck's first
  // entry (next ids), facing `facing` with one turning point there, moving.
  model::TrelkTO& AddChain(int32_t mappedPlayerId, LongPosition at,
                           model::Direction facing = model::Direction::E);

  NoLocalisation localisation;
  gameconfig::MapTemplate map;
  gameconfig::MapLevelTemplate level;
  model::BattleInitTO init;
  model::BattleOngoingTO progress;
  BattleRepositoryFactory factory;
  std::unique_ptr<CollisionRepository> staticRepo;
  std::unique_ptr<NGCollisionRepository> heroes;
  std::unique_ptr<NGCollisionRepository> nonMovable;
  std::unique_ptr<NGCollisionRepository> attackBlocking;
  std::optional<BattleTickConstants> constants;
  ActionEventQueue events;
  HeroLookup heroLookup;
  TrelkLookup trelkLookup;
  ObstacleLookup obstacleLookup;
  std::optional<BattleProcessContext> context;
};

}  // namespace trelk::simulation::testing

PB_EXTERN_POLY(trelk::simulation::testing::RespawnRule);
