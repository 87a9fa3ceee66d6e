// Every service of one battle, built once in a fixed order and held for the
// battle's life. Services share the instances given to them and keep no
// battle state of their own. Slots of services that later parts of the
// simulation build are declared here, in their place in the order, and stay
// empty until then.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simulation/battle_events.h"
#include "simulation/battle_services.h"
#include "simulation/collision_handlers.h"
#include "simulation/direction_service.h"
#include "simulation/path_finding.h"
#include "simulation/random_number_generator.h"
#include "simulation/target_helper.h"

namespace trelk::simulation {

class HeroStatsService;
class BattleInitializerHelper;
class MapService;
class BattleInitSettingsHelper;
class ProjectileService;
class BattlePlayerService;
class PlayerSimulator;
class TutorialService;
class LootService;
class SpellService;
class AttackingAreaService;
class NPCService;
class AttackerService;
class AttackApproachService;
class AttackFightApplier;
class BattleCreationService;
class CreationService;
class SpellRepository;
class SpellCaster;
class PeriodicEffectScheduler;
class EditorPointService;
class PeriodicEffectService;

// What the tick loop calls on rules built above the simulation. The wiring
// fills the factory's copy; each battle's tick loop takes its own.
struct TickHooks {
  // The behaviour tree of one live NPC chain. Unset: the chain rules' own.
  std::function<void(BattleProcessContext&, model::TrelkTO&, model::ReActor&)> behaveNpc;
  // A random item at a free item spawn point. Unset: SpawnRandomItemAt.
  std::function<void(BattleProcessContext&, const gameconfig::EditorPoint&)> spawnItemAt;
};

}  // namespace trelk::simulation

class BattleRepositoryFactory {
 public:
  // The quad-tree capacity comes from the build configuration; the
  // localisation lookup from the client shell. Both outlive the factory.
  BattleRepositoryFactory(const LocalisationRepository& localisationRepository,
                          int32_t quadTreeDefaultCapacity);
  ~BattleRepositoryFactory();
  BattleRepositoryFactory(const BattleRepositoryFactory&) = delete;
  BattleRepositoryFactory& operator=(const BattleRepositoryFactory&) = delete;

  // The battle state was replaced by a snapshot or a received state: drops
  // what services derived from the old one.
  void OnStateRestored();

  // Rules built above the simulation (the item kinds' life cycle, say) fill
  // their slots through installers, which every factory runs at the end of its
  // construction. Added once at start-up by the wiring; a repeat is ignored.
  using Installer = void (*)(BattleRepositoryFactory&);
  static void AddInstaller(Installer installer);

  trelk::simulation::TickHooks tickHooks;

  const LocalisationRepository* localisationRepository;
  int32_t quadTreeDefaultCapacity;

  std::shared_ptr<trelk::simulation::HeroStatsService> heroStatsService;                       // 1
  std::unique_ptr<trelk::simulation::BattleConfigHandler> battleConfigHandler;                 // 2
  std::unique_ptr<trelk::simulation::BattleModelHelper> battleModelHelper;                     // 3
  std::shared_ptr<trelk::simulation::BattleInitializerHelper> battleInitializerHelper;         // 4
  std::shared_ptr<trelk::simulation::MapService> mapService;                                   // 5
  std::shared_ptr<trelk::simulation::BattleInitSettingsHelper> battleInitSettingsHelper;       // 6
  std::unique_ptr<trelk::simulation::DirectionService> directionService;                       // 7
  std::shared_ptr<trelk::simulation::ProjectileService> projectileService;                     // 8
  std::shared_ptr<trelk::simulation::BattlePlayerService> playerService;                       // 9
  std::shared_ptr<trelk::simulation::PlayerSimulator> playerSimulator;                         // 10
  std::unique_ptr<trelk::simulation::RandomNumberGenerator> randomNumberGenerator;             // 11
  std::unique_ptr<trelk::simulation::BattleEventFactory> battleEventFactory;                   // 12
  std::shared_ptr<trelk::simulation::TutorialService> tutorialService;                         // 13
  std::shared_ptr<trelk::simulation::LootService> lootService;                                 // 14
  std::shared_ptr<trelk::simulation::SpellService> spellService;                               // 15
  std::unique_ptr<trelk::simulation::HeroService> heroService;                                 // 16
  std::shared_ptr<trelk::simulation::AttackingAreaService> attackingAreaService;               // 17
  std::unique_ptr<trelk::simulation::PathfindingService> pathfindingService;                   // 18
  std::unique_ptr<trelk::simulation::TrelkService> trelkService;                               // 19
  std::shared_ptr<trelk::simulation::NPCService> npcService;                                   // 20
  std::shared_ptr<trelk::simulation::AttackerService> attackerService;                         // 21
  std::shared_ptr<trelk::simulation::AttackApproachService> attackApproachService;             // 22
  std::shared_ptr<trelk::simulation::AttackFightApplier> attackFightApplier;                   // 23
  std::unique_ptr<trelk::simulation::ActionPoolRepository> actionPoolRepository;               // 24
  std::shared_ptr<trelk::simulation::BattleCreationService> battleCreationService;             // 25
  std::shared_ptr<trelk::simulation::CreationService> creationService;                         // 26
  std::shared_ptr<trelk::simulation::SpellRepository> spellRepository;                         // 27
  std::unique_ptr<trelk::simulation::LookupPoolRepository> lookupPoolRepository;               // 28
  std::shared_ptr<trelk::simulation::EditorPointService> editorPointService;                   // 29
  std::shared_ptr<trelk::simulation::PeriodicEffectService> periodicEffectService;             // 30
  std::unique_ptr<trelk::simulation::FirstCollisionHandler> firstCollisionHandler;             // 31
  std::unique_ptr<trelk::simulation::AllCollisionHandler> allCollisionHandler;                 // 32
  std::unique_ptr<trelk::simulation::RollAndBounceCollisionHandler> rollAndBounceCollisionHandler;  // 33
  std::unique_ptr<trelk::simulation::RollAndBounceAttackBlockingCollisionHandler>
      rollAndBounceAttackBlockingCollisionHandler;                          // 34
  std::unique_ptr<trelk::simulation::FirstXHeroCollisionHandler> firstXEnemyHeroCollisionHandler;  // 35
  std::unique_ptr<trelk::simulation::FirstCollidablePredicate> firstCollidablePredicate;       // 36
  std::unique_ptr<trelk::simulation::FirstNGCollidablePredicate> firstNGCollidablePredicate;   // 37
  std::unique_ptr<trelk::simulation::ProjectileObstacleAndTileCollisionHandler> projectileCollisionHandler;  // 38
  std::unique_ptr<trelk::simulation::FirstEnemyHeroPredicate> firstEnemyHeroPredicate;         // 39
  std::unique_ptr<trelk::simulation::FirstNonItemNGCollidablePredicate> firstNonItemNGCollidablePredicate;  // 40
  std::unique_ptr<trelk::simulation::FirstNonTileNGCollidablePredicate> firstNonTileNGCollidablePredicate;  // 41

  // Per-battle scratch of the target queries.
  std::unique_ptr<trelk::simulation::TargetHelper> targetHelper;
  // Implemented by the obstacle rules and the item kinds.
  std::unique_ptr<trelk::simulation::ObstacleHelper> obstacleHelper;
  std::unique_ptr<trelk::simulation::ItemLifecycle> itemLifecycle;
  // How the projectile and attack rules reach the spell pool and the
  // periodic-effect rules.
  std::unique_ptr<trelk::simulation::SpellCaster> spellCaster;
  std::unique_ptr<trelk::simulation::PeriodicEffectScheduler> effectScheduler;

 private:
  static std::vector<Installer>& Installers();
};


