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
  int32_t DamageHero(BattleProcessContext&, model::HeroTO& hero, int32_t amount,
                     int32_t attacker) override {
    calls.push_back({hero.heroId, amount, attacker, false});
    hero.hp -= amount;
    return amount;
  }
  int32_t DamageHeroByPercentage(BattleProcessContext&, model::HeroTO& hero, int32_t percentage,
                                 int32_t attacker) override {
    calls.push_back({hero.heroId, percentage, attacker, true});
    return percentage;
  }
  int32_t HealHeroByPercentage(BattleProcessContext&, model::HeroTO& hero,
                               int32_t percentage) override {
    healed.push_back(hero.heroId);
    return percentage;
  }
  void SetHeroShield(model::HeroTO& hero, int32_t shieldEndTick) override {
    shields.emplace_back(hero.heroId, shieldEndTick);
  }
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
  void CollideChangeDirection(BattleProcessContext&, model::TrelkTO& trelk, model::Direction d,
                              const model::BoundingBoxTO* box) override {
    turns.push_back({trelk.trelkId, d, box != nullptr});
  }
  void CollideDizzyTrelk(BattleProcessContext&, model::TrelkTO& trelk, bool withoutDamage) override {
    dizzy.emplace_back(trelk.trelkId, withoutDamage);
  }
  bool IsLeaderProtected(BattleProcessContext&, const model::TrelkTO& trelk) override {
    for (int32_t id : protectedTrelks) {
      if (id == trelk.trelkId) return true;
    }
    return false;
  }
  void TurnOppositeDirection(BattleProcessContext&, model::TrelkTO& trelk) override {
    trelk.facing = DirectionService().GetOppositeDirectionFromCurrent(trelk.facing);
    ++reversals;
  }
  void AddTurningPoint(model::TrelkTO* trelk, model::Direction direction) override {
    if (trelk) trelk->facing = direction;
  }
  void ApplyPowerUpStatsToHeroes(model::TrelkTO&) override {}
  std::vector<Turn> turns;
  std::vector<std::pair<int32_t, bool>> dizzy;
  std::vector<int32_t> protectedTrelks;
  int32_t reversals = 0;
};

inline std::shared_ptr<gameconfig::GameConfig> MakeConfig() {
  auto config = std::make_shared<gameconfig::GameConfig>();
  auto& root = config->root.emplace();
  auto& battle = root.battleConfig.emplace();
  battle.battleTickIntervalMs = 16;
  battle.trelkCollision.emplace().enable = true;
  root.botsConfig.emplace().ticksBetweenAttacksDeemedVisible = 50;
  gameconfig::HeroTemplate tower;
  tower.id = "tower";
  tower.boundingRadius = 500;
  config->npcs.Add("tower", tower);
  gameconfig::HeroTemplate hero;
  hero.id = "hero";
  hero.boundingRadius = 400;
  config->heroes.Add("hero", hero);
  return config;
}

inline gameconfig::MapTemplate MakeMap(int64_t size = 20000) {
  gameconfig::MapTemplate map;
  map.id = "map";
  map.width = size;
  map.height = size;
  map.playableArea = LongPosition(size, size);
  map.maxLevelsOfDepth = 4;
  map.maxObjectsBeforeSplitting = 4;
  return map;
}

inline gameconfig::EditorPoint ObstaclePoint(int64_t x, int64_t y, int64_t w = 1000,
                                             int64_t h = 1000) {
  gameconfig::EditorPoint p;
  p.position = LongPosition(x, y);
  p.pointType = gameconfig::EditorPointType::Obstacle;
  gameconfig::ObstacleEditorPointData data;
  data.bounds = LongPosition(w, h);
  p.data = data;
  return p;
}

class BattleFixture {
 public:
  explicit BattleFixture(gameconfig::MapTemplate mapTemplate = MakeMap())
      : map(std::move(mapTemplate)),
        factory(localisation, 8),
        staticRepo(BattleAreaOf(map), map.maxObjectsBeforeSplitting, map.maxLevelsOfDepth, 8),
        heroes(BattleAreaOf(map), 8, map.maxLevelsOfDepth),
        nonMovable(BattleAreaOf(map), 8, map.maxLevelsOfDepth),
        attackBlocking(BattleAreaOf(map), 8, map.maxLevelsOfDepth),
        constants(16, init, nullptr, map, &staticRepo, 8, 1) {
    factory.battleConfigHandler->SetConfig(MakeConfig());
    auto h = std::make_unique<RecordingHeroService>();
    heroService = h.get();
    factory.heroService = std::move(h);
    auto t = std::make_unique<RecordingTrelkService>();
    trelkService = t.get();
    factory.trelkService = std::move(t);
  }

  // A fresh context over the current progress (lookups refilled).
  BattleProcessContext& Context() {
    context.emplace(factory, heroes, nonMovable, attackBlocking, constants, progress, events,
                    heroLookup, trelkLookup, obstacleLookup);
    return *context;
  }

  void SetTeam(int32_t player, int32_t team) { progress.teams.Set(player, {player, team}); }

  // A chain with its leading hero at `at`.
  model::TrelkTO& AddChain(int32_t trelkId, int32_t player, LongPosition at) {
    model::TrelkTO t;
    t.trelkId = trelkId;
    t.mappedPlayerId = player;
    t.trelkPosition = at;
    auto& hero = t.hero.emplace();
    hero.heroId = trelkId * 10;
    hero.mappedPlayerId = player;
    hero.belongsTOTrelkId = trelkId;
    hero.templateId = "hero";
    hero.hp = 100;
    hero.position = at;
    hero.combinedStats.emplace();
    progress.trelks.push_back(std::move(t));
    return progress.trelks.back();
  }

  model::HeroTO& AddTower(int32_t heroId, int32_t player, LongPosition at) {
    model::HeroTO tower;
    tower.heroId = heroId;
    tower.mappedPlayerId = player;
    tower.templateId = "tower";
    tower.hp = 100;
    tower.position = at;
    progress.towers.push_back(std::move(tower));
    return progress.towers.back();
  }

  // Registers the hero of a chain (looked up anew: the chain list may have grown).
  HeroNGCollidable* AddHeroCollidable(int32_t trelkId) {
    model::TrelkTO* t = progress.GetTrelk(trelkId);
    return heroes.Add<HeroNGCollidable>(*t->hero, 400);
  }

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

// Player heroes bunny, archer, healer and knight (levels 1 to 3, each with a
// spell of its own), the NPC hero goblin and the tower and base heroes;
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

  // A fresh context over the current progress (lookups refilled).
  BattleProcessContext& Context();
  BattleHeroService& Heroes() { return *static_cast<BattleHeroService*>(factory.heroService.get()); }
  BattleTrelkService& Trelks() {
    return *static_cast<BattleTrelkService*>(factory.trelkService.get());
  }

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
