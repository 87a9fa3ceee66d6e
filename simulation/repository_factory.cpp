/*
 * Builds the services of one battle in dependency order and hands the earlier ones to the later
 * ones by reference or pointer, so they share single instances. Two small adapters let the
 * projectile and attack rules reach the spell pool and the periodic effects through narrow
 * interfaces. Installers registered beforehand run last, on the wired factory. When the battle
 * state is replaced, the factory passes the news to path finding.
 */
#include "simulation/repository_factory.h"

#include "simulation/attacks.h"
#include "simulation/creation.h"
#include "simulation/effect_services.h"
#include "simulation/hero_service.h"
#include "simulation/init_helpers.h"
#include "simulation/loot_service.h"
#include "simulation/npc_service.h"
#include "simulation/projectiles.h"
#include "simulation/trelk_service.h"

using namespace trelk::simulation;

namespace {

// Forwards each cast to the pool, which takes the spell by pointer and the arguments in another
// order. The pool is borrowed, so it must outlive the adapter; the factory declares it earlier and
// therefore destroys it later.
class PooledSpellCaster final : public trelk::simulation::SpellCaster {
 public:
  explicit PooledSpellCaster(trelk::simulation::SpellRepository& pool) : pool_(&pool) {}
  trelk::model::spells::SpellTO* CastSpell(trelk::model::BattleProcessContext& context,
                                           const trelk::gameconfig::SpellTemplate& spell,
                                           trelk::model::HeroTO& caster,
                                           const common::LongPosition* aim) override {
    return pool_->CastSpell(&spell, caster, context, aim);
  }

 private:
  trelk::simulation::SpellRepository* pool_;
};

// Unwraps the progress from the context, because the effect service works on the progress alone.
// The service is borrowed, as the pool is above.
class EffectServiceScheduler final : public trelk::simulation::PeriodicEffectScheduler {
 public:
  explicit EffectServiceScheduler(trelk::simulation::PeriodicEffectService& effects)
      : effects_(&effects) {}
  void ActivateEffectAtTick(trelk::model::BattleProcessContext& context,
                            trelk::model::effects::PeriodicEffect& effect, int32_t tick) override {
    effects_->ActivateEffectAtTick(context.GetProgress(), effect, tick);
  }
  void EndEffect(trelk::model::BattleProcessContext& context,
                 trelk::model::effects::PeriodicEffect& effect) override {
    effects_->EndEffect(context.GetProgress(), effect);
  }

 private:
  trelk::simulation::PeriodicEffectService* effects_;
};

}  // namespace

// The order of the body matters: many lines dereference slots filled above them, and moving one
// ahead of its dependency still compiles but dereferences a null pointer.
BattleRepositoryFactory::BattleRepositoryFactory(
    const LocalisationRepository& localisationRepository_, int32_t quadTreeDefaultCapacity_)
    : localisationRepository(&localisationRepository_),
      quadTreeDefaultCapacity(quadTreeDefaultCapacity_) {
  heroStatsService = std::make_shared<HeroStatsService>();
  battleConfigHandler = std::make_unique<BattleConfigHandler>();
  battleModelHelper = std::make_unique<BattleModelHelper>();
  battleInitializerHelper = std::make_shared<BattleInitializerHelper>();
  mapService = std::make_shared<MapService>();
  battleInitSettingsHelper = std::make_shared<BattleInitSettingsHelper>(*battleConfigHandler);
  directionService = std::make_unique<DirectionService>();
  projectileService = std::make_shared<ProjectileService>();
  // Re-seeded from the battle state before any draw.
  randomNumberGenerator = std::make_unique<RandomNumberGenerator>(0);
  battleEventFactory = std::make_unique<BattleEventFactory>();
  lootService = std::make_shared<LootService>(*battleConfigHandler, *randomNumberGenerator);
  spellService = std::make_shared<SpellService>(*battleConfigHandler);
  auto heroes = std::make_unique<BattleHeroService>(*battleConfigHandler);
  // The slot holds the base type, while later constructors are given the concrete one, so a
  // reference is taken before the move. Moving the unique_ptr leaves the object where it is, so
  // the reference stays valid; the local pointer is null afterwards.
  BattleHeroService& heroRules = *heroes;
  heroService = std::move(heroes);
  attackingAreaService = std::make_shared<AttackingAreaService>(*battleConfigHandler);
  pathfindingService = std::make_unique<AStarPathFindingService>();
  auto trelks = std::make_unique<BattleTrelkService>(*battleConfigHandler, *battleInitSettingsHelper,
                                                     heroRules, *battleModelHelper,
                                                     *directionService, *pathfindingService);
  BattleTrelkService& trelkRules = *trelks;
  trelkService = std::move(trelks);
  // Takes raw pointers, so a loot service built after this line would be passed as null without
  // any error here. Loot, NPC and battle creation rules share one generator and so draw from one
  // sequence.
  npcService = std::make_shared<NPCService>(*battleConfigHandler, &trelkRules,
                                            randomNumberGenerator.get(), lootService.get());
  playerSimulator = std::make_shared<PlayerSimulator>();
  attackerService = std::make_shared<AttackerService>();
  attackApproachService = std::make_shared<AttackApproachService>(*battleConfigHandler);
  attackFightApplier =
      std::make_shared<AttackFightApplier>(*attackingAreaService, *attackApproachService);
  // Must exist before battle creation and the periodic effects, which both work on this same pool.
  actionPoolRepository = std::make_unique<ActionPoolRepository>();
  battleCreationService = std::make_shared<BattleCreationService>(
      *battleConfigHandler, heroRules, *npcService, *heroStatsService, trelkRules,
      *actionPoolRepository, *randomNumberGenerator);
  creationService = std::make_shared<CreationService>();
  spellRepository = std::make_shared<SpellRepository>();
  editorPointService = std::make_shared<EditorPointService>();
  lookupPoolRepository = std::make_unique<LookupPoolRepository>();
  periodicEffectService = std::make_shared<PeriodicEffectService>(*actionPoolRepository);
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
  obstacleHelper = std::make_unique<BattleObstacleHelper>();
  // The adapters can be made only now that the spell pool and the effect service exist. The
  // projectile and attack approach services were built long before, so they receive them through
  // the assignments below rather than their constructors.
  spellCaster = std::make_unique<PooledSpellCaster>(*spellRepository);
  effectScheduler = std::make_unique<EffectServiceScheduler>(*periodicEffectService);
  projectileService->spellCaster = spellCaster.get();
  projectileService->effectScheduler = effectScheduler.get();
  attackApproachService->SetSpellCaster(spellCaster.get());
  // Runs last so that an installer finds the slots above filled. An installer that replaces such a
  // slot must mind the services already holding a pointer or reference to the old object. It must
  // not register a new installer either, as growing the list would invalidate this loop.
  for (Installer install : Installers()) install(*this);
}

// Defined here because deleting through a unique_ptr needs the complete type, and the header only
// forward-declares some of them, such as SpellCaster.
BattleRepositoryFactory::~BattleRepositoryFactory() = default;

std::vector<BattleRepositoryFactory::Installer>& BattleRepositoryFactory::Installers() {
  // Created on first use, so registering works even from another file's static initialiser,
  // whatever order those run in. The list is shared by all factories.
  static std::vector<Installer> installers;
  return installers;
}

// Adding A, B and A again leaves A, B, which is also the order they run in. A factory that is
// already built does not run installers added later.
void BattleRepositoryFactory::AddInstaller(Installer installer) {
  for (Installer known : Installers()) {
    if (known == installer) return;
  }
  Installers().push_back(installer);
}

void BattleRepositoryFactory::OnStateRestored() {
  // The slot is public and may have been emptied, hence the check.
  if (pathfindingService) pathfindingService->OnStateRestored();
}
