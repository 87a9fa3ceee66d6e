#include "simulation/repository_factory.h"

using namespace trelk::simulation;

BattleRepositoryFactory::BattleRepositoryFactory(
    const LocalisationRepository& localisationRepository_, int32_t quadTreeDefaultCapacity_)
    : localisationRepository(&localisationRepository_),
      quadTreeDefaultCapacity(quadTreeDefaultCapacity_) {
  battleConfigHandler = std::make_unique<BattleConfigHandler>();
  battleModelHelper = std::make_unique<BattleModelHelper>();
  directionService = std::make_unique<DirectionService>();
  // Re-seeded from the battle state before any draw.
  randomNumberGenerator = std::make_unique<RandomNumberGenerator>(0);
  battleEventFactory = std::make_unique<BattleEventFactory>();
  pathfindingService = std::make_unique<AStarPathFindingService>();
  actionPoolRepository = std::make_unique<ActionPoolRepository>();
  lookupPoolRepository = std::make_unique<LookupPoolRepository>();
  firstCollisionHandler = std::make_unique<FirstCollisionHandler>();
  allCollisionHandler = std::make_unique<AllCollisionHandler>();
  rollAndBounceCollisionHandler = std::make_unique<RollAndBounceCollisionHandler>();
  rollAndBounceAttackBlockingCollisionHandler =
      std::make_unique<RollAndBounceAttackBlockingCollisionHandler>();
  firstXEnemyHeroCollisionHandler = std::make_unique<FirstXHeroCollisionHandler>();
  firstCollidablePredicate = std::make_unique<FirstCollidablePredicate>();
  firstNGCollidablePredicate = std::make_unique<FirstNGCollidablePredicate>();
  projectileCollisionHandler = std::make_unique<ProjectileObstacleAndTileCollisionHandler>();
  firstEnemyHeroPredicate = std::make_unique<FirstEnemyHeroPredicate>(*battleModelHelper);
  firstNonItemNGCollidablePredicate = std::make_unique<FirstNonItemNGCollidablePredicate>();
  firstNonTileNGCollidablePredicate = std::make_unique<FirstNonTileNGCollidablePredicate>();
  targetHelper = std::make_unique<TargetHelper>();
}

BattleRepositoryFactory::~BattleRepositoryFactory() = default;

void BattleRepositoryFactory::OnStateRestored() {
  if (pathfindingService) pathfindingService->OnStateRestored();
}
