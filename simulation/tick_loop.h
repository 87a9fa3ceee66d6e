// The rules of one battle tick in their fixed order, as the battle model's
// TickRunner: the chains, the tick's events, the simulated players, the
// scheduled actions, projectiles, spells, tiles, collisions, attacks and
// spawns, then the end-of-tick passes (dead heroes, towers and bases, the
// chains' life cycle, the battle end). Every client runs exactly this, so
// orders of iteration and draws are part of the rules.
//
// Kinds reach the loop through their families' virtuals; the behaviour trees,
// which live above the simulation, through the factory's TickHooks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulation/battle_model.h"
#include "simulation/local_simulator.h"
#include "simulation/npc_service.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

class BattleTrelkService;

// The collision worlds of a battle as the battle initialisation builds them.
class InitializerCollisionWorlds final : public CollisionWorldBuilder {
 public:
  InitializerCollisionWorlds(BattleInitializerHelper& helper, const BattleConfigHandler& config)
      : helper_(&helper), config_(&config) {}
  std::unique_ptr<CollisionRepository> CreateStaticCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity) override;
  std::unique_ptr<NGCollisionRepository> CreateNonMovableCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler& config,
      model::BattleOngoingTO& progress, int32_t capacity) override;
  std::unique_ptr<NGCollisionRepository> CreateHeroesCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler& config,
      model::BattleOngoingTO& progress, int32_t capacity) override;
  std::unique_ptr<NGCollisionRepository> CreateAttackBlockingCollisionRepository(
      const gameconfig::MapTemplate& map, model::BattleOngoingTO& progress,
      int32_t capacity) override;
  // The world the Create function would make, built in `world` when it was
  // made for the same map and capacity (its storage serves again), else
  // made anew.
  void RemakeHeroesCollisionRepository(std::unique_ptr<NGCollisionRepository>& world,
                                       const gameconfig::MapTemplate& map,
                                       BattleConfigHandler& config,
                                       model::BattleOngoingTO& progress, int32_t capacity);
  void RemakeNonMovableCollisionRepository(std::unique_ptr<NGCollisionRepository>& world,
                                           const gameconfig::MapTemplate& map,
                                           BattleConfigHandler& config,
                                           model::BattleOngoingTO& progress, int32_t capacity);
  void RemakeAttackBlockingCollisionRepository(std::unique_ptr<NGCollisionRepository>& world,
                                               const gameconfig::MapTemplate& map,
                                               model::BattleOngoingTO& progress, int32_t capacity);

 private:
  BattleInitializerHelper* helper_;
  const BattleConfigHandler* config_;
};

class BattleLogicService final : public TickRunner {
 public:
  // The factory and its services outlive the service. Throws
  // std::invalid_argument when the factory's chain rules are not the
  // battle's own.
  explicit BattleLogicService(BattleRepositoryFactory& repositoryFactory);

  // One live tick of the model, after the pending rollback.
  void TickAllTrelks(BattleModel& model) { model.Tick(*this); }

  // ---- TickRunner
  bool IsTickBlocked(BattleModel& model, model::BattleOngoingTO& progress,
                     ActionEventQueue& viewEvents) override;
  void RunTick(BattleModel& model, model::BattleOngoingTO& progress,
               ActionEventQueue& viewEvents) override;
  void OnSnapshotRestored(BattleModel& model, model::BattleOngoingTO& progress) override;
  void OnRevertInstalled(BattleModel& model) override;
  void RunBetweenTicks(BattleModel& model, model::BattleOngoingTO& progress,
                       ActionEventQueue& viewEvents, const BetweenTicksAction& action) override;

  // ---- the steps, public for their tests
  bool CheckBattleEnd(BattleProcessContext& context);
  void TickProgress(BattleProcessContext& context, BattleEventLog& events);
  // The leader's template when the tick looked it up, in the handler the
  // context reads.
  std::optional<const gameconfig::HeroTemplate*> TickTrelk(int32_t tick, model::TrelkTO& trelk,
                                                           BattleProcessContext& context);
  static void ApplyEventsAtTick(BattleEventLog& events, BattleProcessContext& context);
  void TickSpells(BattleProcessContext& context);
  void CheckTrelkCollisions(BattleProcessContext& context);
  void SpawnRandomResources(BattleProcessContext& context);
  void SpawnRandomItemOnOneRandomSpawnPoint(BattleProcessContext& context);
  void UpdateAliveHeroes(BattleProcessContext& context);
  std::vector<model::HeroTO> RemoveDeadTowers(BattleProcessContext& context, bool areBases);
  void HandleTrelksLifeCycle(BattleProcessContext& context);

  // Taken from the factory; tests may replace them.
  TickHooks hooks;
  BattleRepositoryFactory* repositoryFactory;
  BattleTrelkService* trelkService;
  LocalSimulatorReActor simulatorReActor;
  NPCReActor npcReActor;
  // Re-simulations run.
  int32_t reverseTicks = 0;

 private:
  struct Worlds {
    NGCollisionRepository* heroes = nullptr;
    NGCollisionRepository* nonMovable = nullptr;
    NGCollisionRepository* attackBlocking = nullptr;
    HeroLookup* heroLookup = nullptr;
    TrelkLookup* trelkLookup = nullptr;
    ObstacleLookup* obstacleLookup = nullptr;
  };
  Worlds WorldsFor(BattleModel& model, const model::BattleOngoingTO& progress);
  // Over the worlds of `progress`, with the generator in step with it.
  BattleProcessContext ContextFor(BattleModel& model, model::BattleOngoingTO& progress,
                                  ActionEventQueue& viewEvents);
  static void RefillLookups(BattleProcessContext& context);
  // Builds again from `progress` each of its non-movable and attack-blocking
  // worlds that gained an item since it was built.
  void RebuildChangedWorlds(BattleModel& model, model::BattleOngoingTO& progress);
  // `known`: the hero's template, when the caller has it.
  void AddHeroToDynamicCollisionRepository(BattleProcessContext& context, model::TrelkTO& trelk,
                                           std::optional<const gameconfig::HeroTemplate*> known);
  void ClearHeroesDynamicColliders(NGCollisionRepository& heroes);

  // The worlds of a re-simulation until it is installed.
  const model::BattleOngoingTO* rerunProgress_ = nullptr;
  std::unique_ptr<NGCollisionRepository> rerunHeroes_;
  std::unique_ptr<NGCollisionRepository> rerunNonMovable_;
  std::unique_ptr<NGCollisionRepository> rerunAttackBlocking_;
  // The worlds a rollback replaced, storage for the next one's.
  std::unique_ptr<NGCollisionRepository> spareHeroes_;
  std::unique_ptr<NGCollisionRepository> spareNonMovable_;
  std::unique_ptr<NGCollisionRepository> spareAttackBlocking_;
  HeroLookup rerunHeroLookup_;
  TrelkLookup rerunTrelkLookup_;
  ObstacleLookup rerunObstacleLookup_;
  // The model's StateInstall the generator and services were last put in
  // step with (0: none).
  uint64_t inStepWith_ = 0;
  // The ids of the heroes added to the heroes world this tick.
  std::vector<int32_t> tickHeroCollidables_;
  // Scratch of the tick's passes, kept for their storage.
  struct ChainListMark {
    void Take(const model::BattleOngoingTO& p);
    bool Changed(const model::BattleOngoingTO& p) const;
    std::vector<int32_t> ids;
  };
  std::vector<uint8_t> keepChains_;
  // By chain: the leader's template TickTrelk found (or null), as a hint
  // for the collision pass of the same tick.
  std::vector<const gameconfig::HeroTemplate*> leaderHints_;
  ChainListMark chainsAtEvents_;
  ChainListMark chainsAtCollisions_;
  std::vector<protobuf::Poly<model::spells::SpellTO>> stayingSpells_;
  // The configuration's answers for the active spells' template ids and
  // levels, valid while it is the same configuration with the same
  // collections of spells and spell levels.
  struct SpellAnswers {
    std::string id;
    int32_t level = 0;
    const gameconfig::SpellTemplate* spellTemplate = nullptr;
    const gameconfig::SpellStats* stats = nullptr;
  };
  struct SpellMemo {
    static constexpr size_t kMax = 32;
    std::shared_ptr<gameconfig::GameConfig> config;
    std::array<gameconfig::CollectionStamp, 3> stamps{};
    std::vector<SpellAnswers> answers;
  };
  std::pair<const gameconfig::SpellTemplate*, const gameconfig::SpellStats*> SpellLookupsFor(
      const model::spells::SpellTO& spell, BattleProcessContext& context);
  SpellMemo spellMemo_;
  // The battle's average player level by team, worked out again only when
  // the players' teams or levels it came from change.
  const protobuf::KeyedMap<int32_t, int32_t>& AverageLevelsByTeam(const model::BattleInitTO& init);
  std::vector<std::pair<int32_t, int32_t>> averageLevelsOf_;
  bool averageLevelsKnown_ = false;
  protobuf::KeyedMap<int32_t, int32_t> averageLevels_;
  std::vector<Collidable*> tempCollidableList_;
  // Whether the battle's world node ends per player, worked out again only
  // when the configuration, its root, its node list or the battle's node id
  // is another than last time.
  bool EndsPerPlayer(const gameconfig::GameConfig* config, const gameconfig::RootConfig* root,
                     const model::BattleInitTO* init);
  struct EndRuleMemo {
    bool known = false;
    const gameconfig::GameConfig* config = nullptr;
    const gameconfig::RootConfig* root = nullptr;
    const model::BattleInitTO* init = nullptr;
    std::optional<std::string> nodeId;
    size_t nodeCount = 0;
    size_t perPlayerModes = 0;
    bool perPlayer = false;
  };
  EndRuleMemo endRule_;
};

}  // namespace trelk::simulation
