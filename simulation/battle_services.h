// The per-battle frame every rule runs in: the constants fixed for the whole
// battle, the per-tick process context with its id lookups, the two small
// pools, the configuration holder, and the interfaces through which the
// collision world reaches services that are built above it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/quad_tree.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "simulation/view_events.h"

// The client's services stand outside any namespace; the configuration
// already names these two there.
class BattleRepositoryFactory;

// Translations by key, served by the client shell.
class LocalisationRepository {
 public:
  static constexpr const char* kInvalidText = "Invalid Text";
  virtual ~LocalisationRepository() = default;
  // kInvalidText for a null key or one without a translation.
  virtual std::string GetTranslation(const std::optional<std::string>& key) const = 0;
};

namespace trelk::simulation {
using ::BattleRepositoryFactory;
using ::LocalisationRepository;
class CollisionRepository;
class NGCollisionRepository;
}  // namespace trelk::simulation

namespace trelk::model {

// Values fixed for the whole battle.
class BattleTickConstants {
 public:
  BattleTickConstants(int32_t tickIntervalMs, const BattleInitTO& battleInitSettings,
                      const gameconfig::MapLevelTemplate* mapLevelTemplate,
                      const gameconfig::MapTemplate& mapTemplate,
                      simulation::CollisionRepository* staticCollisionRepository,
                      int32_t quadTreeDefaultCapacity, int32_t localMappedPlayerId);

  const BattleInitTO* battleInitSettings;
  int32_t tickIntervalMs;
  int32_t durationInTicks;
  simulation::CollisionRepository* staticCollisionRepository;
  const gameconfig::MapTemplate* mapTemplate;
  const gameconfig::MapLevelTemplate* mapLevelTemplate;
  int32_t localMappedPlayerId;
  int32_t quadTreeDefaultCapacity;
  // durationInTicks - 3000 / tickIntervalMs; a zero interval subtracts 0.
  int32_t battleCountDownTick;
};

}  // namespace trelk::model

namespace trelk::simulation {

using model::BattleTickConstants;

using HeroLookup = std::map<int32_t, model::HeroTO*>;
using TrelkLookup = std::map<int32_t, model::TrelkTO*>;
using ObstacleLookup = std::map<int32_t, model::ObstacleTO*>;

// The lookup of a battle without translations (headless runs, tests).
class NoLocalisation final : public LocalisationRepository {
 public:
  std::string GetTranslation(const std::optional<std::string>&) const override {
    return kInvalidText;
  }
};

// The configuration one battle runs on. Created empty; the battle client puts
// the battle's configuration in before the first battle model is built. The
// downloading and version handling stay with the client: the battle only
// reads.
class BattleConfigHandler {
 public:
  std::shared_ptr<gameconfig::GameConfig> config;
  bool trelkCollisionEnable = false;

  // Takes the collision switch from the configuration's battle settings.
  void SetConfig(std::shared_ptr<gameconfig::GameConfig> gameConfig);
  // Null while no configuration or no root is held.
  const gameconfig::RootConfig* Root() const {
    return config && config->root ? config->root.get() : nullptr;
  }
  // The held configuration's HeroById (which throws for a null id), with the
  // templates found so far remembered by id: every tick asks for the same few.
  // Needs a configuration; one that gains or loses templates starts afresh.
  const gameconfig::HeroTemplate* HeroById(gameconfig::IdArg templateId) const;

 private:
  struct KnownHero {
    std::string id;
    const gameconfig::HeroTemplate* hero;
  };
  // The configuration the known templates come from, and its template counts.
  mutable const gameconfig::GameConfig* knownFor_ = nullptr;
  mutable size_t knownHeroCount_ = 0;
  mutable size_t knownNpcCount_ = 0;
  mutable std::vector<KnownHero> knownHeroes_;
};

// The battle-state helpers the frame needs now; the rest of the class comes
// with the battle model.
class BattleModelHelper {
 public:
  virtual ~BattleModelHelper() = default;
  // t = the first player's team or -1; true when the second player is in the
  // map with team t. A player missing from the map is on nobody's team.
  static bool ArePlayersOnSameTeam(const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>& teams,
                                   int32_t mappedPlayerId1, int32_t mappedPlayerId2);
  // Chains and their heroes in list order, then bases, then towers; the first
  // entry of an id wins (a repeated chain or chain hero id is logged).
  static void RepopulateHeroLookup(HeroLookup& heroLookup, TrelkLookup& trelkLookup,
                                   model::BattleOngoingTO& progress);
  static void RepopulateObstaclesLookup(ObstacleLookup& obstacleLookup,
                                        model::BattleOngoingTO& progress);
  // Every periodic effect on the first hero reaches the second too (a copy of
  // a hero suffers what its source suffers).
  static void PropagateHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                     int32_t toHeroId);
  // Every periodic effect on the first hero moves to the second (a hero change).
  static void ReplaceHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                   int32_t toHeroId);
};

// Spare lookups, so that a tick empties maps instead of building new ones.
class LookupPoolRepository {
 public:
  HeroLookup BorrowHeroLookup() { return Borrow(heroLookup); }
  TrelkLookup BorrowTrelkLookup() { return Borrow(trelkLookup); }
  ObstacleLookup BorrowObstacleLookup() { return Borrow(obstacleLookup); }
  void ReturnHeroLookup(HeroLookup map) { heroLookup.push_back(std::move(map)); }
  void ReturnTrelkLookup(TrelkLookup map) { trelkLookup.push_back(std::move(map)); }
  void ReturnObstacleLookup(ObstacleLookup map) { obstacleLookup.push_back(std::move(map)); }

  std::deque<HeroLookup> heroLookup;
  std::deque<TrelkLookup> trelkLookup;
  std::deque<ObstacleLookup> obstacleLookup;

 private:
  template <class M>
  static M Borrow(std::deque<M>& queue) {
    if (queue.empty()) return M{};
    M m = std::move(queue.front());
    queue.pop_front();
    m.clear();
    return m;
  }
};

class ActionPoolRepository {
 public:
  // Appends to the entry of the target tick, creating it when there is none.
  void AddScheduleAction(model::BattleOngoingTO& progress,
                         protobuf::Poly<model::action::ScheduledActionTO> action,
                         int32_t targetTick);
  model::action::ScheduledActionsTO CreateScheduledActionsObj();

  // Nothing puts anything here: every entry is made new.
  std::deque<model::action::ScheduledActionsTO> scheduledPool;
  std::map<std::string, std::deque<protobuf::Poly<model::action::ScheduledActionTO>>> pooledActions;
};

// ---------------------------------------------------------------- services built above
// The battle rules that the collision world calls, owned by the chain, hero,
// item and obstacle rules, which implement these; until then the
// factory's slots stay empty and a collision that needs one does nothing.

class HeroService {
 public:
  virtual ~HeroService() = default;
  // The damage dealt.
  virtual int32_t DamageHero(model::BattleProcessContext& context, model::HeroTO& hero,
                             int32_t amount, int32_t attackerMappedPlayerId) = 0;
  virtual int32_t DamageHeroByPercentage(model::BattleProcessContext& context,
                                         model::HeroTO& hero, int32_t percentage,
                                         int32_t attackerMappedPlayerId) = 0;
  // The hit points healed.
  virtual int32_t HealHeroByPercentage(model::BattleProcessContext& context, model::HeroTO& hero,
                                       int32_t percentage) = 0;
  virtual void SetHeroShield(model::HeroTO& hero, int32_t shieldEndTick) = 0;
};

class TrelkService {
 public:
  virtual ~TrelkService() = default;
  // Turns or stops the chain away from what its head ran into.
  virtual void CollideChangeDirection(model::BattleProcessContext& context, model::TrelkTO& trelk,
                                      model::Direction direction,
                                      const model::BoundingBoxTO* box) = 0;
  virtual void CollideDizzyTrelk(model::BattleProcessContext& context, model::TrelkTO& trelk,
                                 bool withoutDamage) = 0;
  virtual bool IsLeaderProtected(model::BattleProcessContext& context,
                                 const model::TrelkTO& trelk) = 0;
  virtual void TurnOppositeDirection(model::BattleProcessContext& context,
                                     model::TrelkTO& trelk) = 0;
  // The player commands steer and power up chains through these.
  virtual void AddTurningPoint(model::TrelkTO* trelk, model::Direction direction) = 0;
  virtual void ApplyPowerUpStatsToHeroes(model::TrelkTO& trelk) = 0;

  // Bases first, then towers; null when neither holds the id.
  static model::HeroTO* GetTowerById(int32_t towerId, std::vector<model::HeroTO>& bases,
                                     std::vector<model::HeroTO>& towers);
};

// Destroys the destructible obstacle or tile behind a found collidable.
class ObstacleHelper {
 public:
  virtual ~ObstacleHelper() = default;
  virtual void MarkObstacleAndTileAsDestroyed(common::NGQuadTreeItem* item,
                                              model::BattleProcessContext& context,
                                              bool forceToDestroy) = 0;
};

// Item kinds live above the simulation; activating one (view event,
// collidable, the kind's step), triggering it and ending it (collidable, state
// entry, view event) are theirs.
class ItemLifecycle {
 public:
  virtual ~ItemLifecycle() = default;
  virtual void Activate(model::BattleProcessContext& context, model::items::ItemTO& item) = 0;
  virtual void TriggerItem(model::BattleProcessContext& context, model::items::ItemTO& item) = 0;
  virtual void EndItem(model::BattleProcessContext& context, model::items::ItemTO& item) = 0;
};

}  // namespace trelk::simulation

namespace trelk::model {

// What every rule receives for one tick. It does not own the lookups: they
// come from the factory's lookup pool and go back to it.
class BattleProcessContext {
 public:
  BattleProcessContext(simulation::BattleRepositoryFactory& repositoryFactory,
                       simulation::NGCollisionRepository& heroesCollisionRepository,
                       simulation::NGCollisionRepository& nonMovableCollisionRepository,
                       simulation::NGCollisionRepository& attackBlockingCollisionRepository,
                       const simulation::BattleTickConstants& tickConstants,
                       BattleOngoingTO& progress, simulation::ActionEventQueue& actionEvents,
                       simulation::HeroLookup& heroLookup, simulation::TrelkLookup& trelkLookup,
                       simulation::ObstacleLookup& obstacleLookup);

  HeroTO* LookupHeroById(int32_t heroId) const { return Find(*heroLookup, heroId); }
  TrelkTO* LookupTrelkById(int32_t trelkId) const { return Find(*trelkLookup, trelkId); }
  ObstacleTO* LookupObstacleById(int32_t obstacleId) const {
    return Find(*obstacleLookup, obstacleId);
  }
  // An id already present keeps its entry.
  void UpdateHeroLookup(int32_t heroId, HeroTO* hero) { heroLookup->emplace(heroId, hero); }

  BattleOngoingTO& GetProgress() const { return *progress; }
  simulation::BattleConfigHandler& GetBattleConfigHandler() const;
  simulation::ActionPoolRepository& GetActionPoolRepository() const;

  simulation::BattleRepositoryFactory* repositoryFactory;
  simulation::NGCollisionRepository* heroesCollisionRepository;
  simulation::NGCollisionRepository* nonMovableCollisionRepository;
  simulation::NGCollisionRepository* attackBlockingCollisionRepository;
  const simulation::BattleTickConstants* tickConstants;
  BattleOngoingTO* progress;
  simulation::ActionEventQueue* actionEvents;
  simulation::HeroLookup* heroLookup;
  simulation::TrelkLookup* trelkLookup;
  simulation::ObstacleLookup* obstacleLookup;

 private:
  template <class M>
  static typename M::mapped_type Find(const M& m, int32_t id) {
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
  }
};

}  // namespace trelk::model

namespace trelk::simulation {
using model::BattleProcessContext;
}  // namespace trelk::simulation
