// Every service of one battle, built once in a fixed order and held for the
// battle's life. Services share the instances given to them and keep no
// battle state of their own. Slots of services that later parts of the
// simulation build are declared here, in their place in the order, and stay
// empty until then.
#pragma once

#include <cstdint>
#include <memory>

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
class EditorPointService;
class PeriodicEffectService;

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

  const LocalisationRepository* localisationRepository;
  int32_t quadTreeDefaultCapacity;

  std::shared_ptr<HeroStatsService> heroStatsService;                       // 1
  std::unique_ptr<BattleConfigHandler> battleConfigHandler;                 // 2
  std::unique_ptr<BattleModelHelper> battleModelHelper;                     // 3
  std::shared_ptr<BattleInitializerHelper> battleInitializerHelper;         // 4
  std::shared_ptr<MapService> mapService;                                   // 5
  std::shared_ptr<BattleInitSettingsHelper> battleInitSettingsHelper;       // 6
  std::unique_ptr<DirectionService> directionService;                       // 7
  std::shared_ptr<ProjectileService> projectileService;                     // 8
  std::shared_ptr<BattlePlayerService> playerService;                       // 9
  std::shared_ptr<PlayerSimulator> playerSimulator;                         // 10
  std::unique_ptr<RandomNumberGenerator> randomNumberGenerator;             // 11
  std::unique_ptr<BattleEventFactory> battleEventFactory;                   // 12
  std::shared_ptr<TutorialService> tutorialService;                         // 13
  std::shared_ptr<LootService> lootService;                                 // 14
  std::shared_ptr<SpellService> spellService;                               // 15
  std::unique_ptr<HeroService> heroService;                                 // 16
  std::shared_ptr<AttackingAreaService> attackingAreaService;               // 17
  std::unique_ptr<PathfindingService> pathfindingService;                   // 18
  std::unique_ptr<TrelkService> trelkService;                               // 19
  std::shared_ptr<NPCService> npcService;                                   // 20
  std::shared_ptr<AttackerService> attackerService;                         // 21
  std::shared_ptr<AttackApproachService> attackApproachService;             // 22
  std::shared_ptr<AttackFightApplier> attackFightApplier;                   // 23
  std::unique_ptr<ActionPoolRepository> actionPoolRepository;               // 24
  std::shared_ptr<BattleCreationService> battleCreationService;             // 25
  std::shared_ptr<CreationService> creationService;                         // 26
  std::shared_ptr<SpellRepository> spellRepository;                         // 27
  std::unique_ptr<LookupPoolRepository> lookupPoolRepository;               // 28
  std::shared_ptr<EditorPointService> editorPointService;                   // 29
  std::shared_ptr<PeriodicEffectService> periodicEffectService;             // 30
  std::unique_ptr<FirstCollisionHandler> firstCollisionHandler;             // 31
  std::unique_ptr<AllCollisionHandler> allCollisionHandler;                 // 32
  std::unique_ptr<RollAndBounceCollisionHandler> rollAndBounceCollisionHandler;  // 33
  std::unique_ptr<RollAndBounceAttackBlockingCollisionHandler>
      rollAndBounceAttackBlockingCollisionHandler;                          // 34
  std::unique_ptr<FirstXHeroCollisionHandler> firstXEnemyHeroCollisionHandler;  // 35
  std::unique_ptr<FirstCollidablePredicate> firstCollidablePredicate;       // 36
  std::unique_ptr<FirstNGCollidablePredicate> firstNGCollidablePredicate;   // 37
  std::unique_ptr<ProjectileObstacleAndTileCollisionHandler> projectileCollisionHandler;  // 38
  std::unique_ptr<FirstEnemyHeroPredicate> firstEnemyHeroPredicate;         // 39
  std::unique_ptr<FirstNonItemNGCollidablePredicate> firstNonItemNGCollidablePredicate;  // 40
  std::unique_ptr<FirstNonTileNGCollidablePredicate> firstNonTileNGCollidablePredicate;  // 41

  // Per-battle scratch of the target queries.
  std::unique_ptr<TargetHelper> targetHelper;
  // Implemented by the obstacle rules and the item kinds.
  std::unique_ptr<ObstacleHelper> obstacleHelper;
  std::unique_ptr<ItemLifecycle> itemLifecycle;
};

}  // namespace trelk::simulation
