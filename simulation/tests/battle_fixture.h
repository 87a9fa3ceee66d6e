// A small battle for the frame's tests: a 20 x 20 tile map centred on the
// origin, one battle factory with recording fakes in the slots of the rules
// built later, the four collision worlds and a process context over the
// fixture's progress.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/collision_world.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation::testing {

// One recorded damage call. When percentage is true, amount holds the percentage that was asked
// for and not hit points.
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
    // Records the request and hands the percentage back as the result. The hero's hp stays
    // untouched here, unlike in DamageHero, so a test has to look at calls and not at the hero.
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

// Stands in for the chain rules. The two collision methods just record that they were called and
// leave the chain as it was, while TurnOppositeDirection and AddTurningPoint really change the
// facing, because the code under test may read it afterwards.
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
    // A test decides who is protected by putting chain ids into protectedTrelks; with the list
    // empty, no leader is.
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

// Builds a new configuration on each call, so a test can change its own without touching
// another's. The two templates are filed under their own ids, "tower" and "hero", which AddTower
// and AddChain write into templateId.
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

// The default side of 20000 units covers 20 tiles, which makes a tile 1000 units wide. The
// playable area is as large as the map, so there is no border around it.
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

// The default obstacle is 1000 x 1000 units, one tile.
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
    // The raw pointer has to be taken before the move, which leaves h empty. The factory then owns
    // the fake, and heroService stays valid for as long as the factory keeps it; the same goes for
    // trelkService below.
    auto h = std::make_unique<RecordingHeroService>();
    heroService = h.get();
    factory.heroService = std::move(h);
    auto t = std::make_unique<RecordingTrelkService>();
    trelkService = t.get();
    factory.trelkService = std::move(t);
  }

  // A fresh context over the current progress (lookups refilled).
  BattleProcessContext& Context() {
    // Emplacing destroys the context of the previous call, so a reference kept from an earlier
    // Context() must not be used after the next one. The lookups belong to the fixture and are
    // handed to each new context.
    context.emplace(factory, heroes, nonMovable, attackBlocking, constants, progress, events,
                    heroLookup, trelkLookup, obstacleLookup);
    return *context;
  }

  void SetTeam(int32_t player, int32_t team) { progress.teams.Set(player, {player, team}); }

  // A chain with its leading hero at `at`.
  model::TrelkTO& AddChain(int32_t trelkId, int32_t player, LongPosition at) {
    // Appends a chain whose leading hero gets the id trelkId * 10, so chain 3 leads with hero 30.
    // The returned reference points into the chain list and may dangle once another chain is
    // added.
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

  // Towers live in a list of their own and take the id the caller gives. Chain heroes use trelkId
  // * 10, so a tower numbered 20 would share its id with the hero of chain 2. The returned
  // reference may dangle once another tower is added.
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
    // The chain must have been added before, as the result is used without a null check. The
    // radius of 400 matches the "hero" template of MakeConfig.
    model::TrelkTO* t = progress.GetTrelk(trelkId);
    return heroes.Add<HeroNGCollidable>(*t->hero, 400);
  }

  // Members are built in this order, whatever the constructor's list says. The map has to come
  // before the worlds, which take their area and depth from it, and staticRepo before the
  // constants, which receive its address.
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
  // These point at the fakes owned by the factory and are there for reading what was recorded.
  RecordingHeroService* heroService = nullptr;
  RecordingTrelkService* trelkService = nullptr;
};

}  // namespace trelk::simulation::testing
