/*
 * Advances a battle by one tick and supports running past ticks again from a restored state. A
 * tick rebuilds stale collision worlds, then moves the chains, applies events, actions,
 * projectiles and spells, resolves collisions and attacks, and finally clears away the fallen and
 * asks the end rule. A re-run works on worlds and lookups of its own, picked by the address of its
 * progress object, until OnRevertInstalled hands them to the model. The random generator must be
 * in step with the state being ticked, and the lookups must match the current lists; much of the
 * ordering here serves these two rules.
 */
#include "simulation/tick_loop.h"

#include <stdexcept>
#include <utility>

#include "foundation/common/int_math.h"
#include "gameconfig/win_conditions.h"
#include "simulation/attacks.h"
#include "simulation/effect_services.h"
#include "simulation/hero_service.h"
#include "simulation/init_helpers.h"
#include "simulation/item_creation.h"
#include "simulation/mode_hooks.h"
#include "simulation/npc_service.h"
#include "simulation/projectiles.h"
#include "simulation/scheduled_actions.h"
#include "simulation/spell_frame.h"
#include "simulation/trelk_service.h"

namespace trelk::simulation {

using common::WrapAdd;
using model::BattleOngoingTO;
using model::HeroTO;
using model::TrelkTO;

// ---------------------------------------------------------------- collision worlds

std::unique_ptr<CollisionRepository> InitializerCollisionWorlds::CreateStaticCollisionRepository(
    const gameconfig::MapTemplate& map, int32_t capacity) {
  return helper_->CreateStaticCollisionRepository(map, capacity);
}

std::unique_ptr<NGCollisionRepository>
InitializerCollisionWorlds::CreateNonMovableCollisionRepository(const gameconfig::MapTemplate& map,
                                                                BattleConfigHandler& config,
                                                                BattleOngoingTO& progress,
                                                                int32_t capacity) {
  return BattleInitializerHelper::CreateNonMovableCollisionRepository(map, config, progress,
                                                                      capacity);
}

std::unique_ptr<NGCollisionRepository> InitializerCollisionWorlds::CreateHeroesCollisionRepository(
    const gameconfig::MapTemplate& map, BattleConfigHandler& config, BattleOngoingTO& progress,
    int32_t capacity) {
  return BattleInitializerHelper::CreateHeroesCollisionRepository(map, config, progress, capacity);
}

std::unique_ptr<NGCollisionRepository>
InitializerCollisionWorlds::CreateAttackBlockingCollisionRepository(
    const gameconfig::MapTemplate& map, BattleOngoingTO& progress, int32_t capacity) {
  // No configuration is passed to this method, so the one held by this object is used; the hero
  // and non-movable worlds take the caller's.
  return BattleInitializerHelper::CreateAttackBlockingCollisionRepository(map, *config_, progress,
                                                                          capacity);
}

// Reuses the storage of the given world when Emptied accepts it for this map and capacity, and
// builds a new one when the pointer is null or Emptied returns false. The owning pointer comes in
// by reference because it may end up holding another object; raw pointers to the old world are
// then invalid.
void InitializerCollisionWorlds::RemakeHeroesCollisionRepository(
    std::unique_ptr<NGCollisionRepository>& world, const gameconfig::MapTemplate& map,
    BattleConfigHandler& config, BattleOngoingTO& progress, int32_t capacity) {
  if (world && BattleInitializerHelper::Emptied(*world, map, capacity)) {
    BattleInitializerHelper::FillHeroesCollisionRepository(*world, config, progress);
  } else {
    world = CreateHeroesCollisionRepository(map, config, progress, capacity);
  }
}

void InitializerCollisionWorlds::RemakeNonMovableCollisionRepository(
    std::unique_ptr<NGCollisionRepository>& world, const gameconfig::MapTemplate& map,
    BattleConfigHandler& config, BattleOngoingTO& progress, int32_t capacity) {
  if (world && BattleInitializerHelper::Emptied(*world, map, capacity)) {
    BattleInitializerHelper::FillNonMovableCollisionRepository(*world, config, progress);
  } else {
    world = CreateNonMovableCollisionRepository(map, config, progress, capacity);
  }
}

void InitializerCollisionWorlds::RemakeAttackBlockingCollisionRepository(
    std::unique_ptr<NGCollisionRepository>& world, const gameconfig::MapTemplate& map,
    BattleOngoingTO& progress, int32_t capacity) {
  if (world && BattleInitializerHelper::Emptied(*world, map, capacity)) {
    BattleInitializerHelper::FillAttackBlockingCollisionRepository(*world, progress);
  } else {
    world = CreateAttackBlockingCollisionRepository(map, progress, capacity);
  }
}

// ---------------------------------------------------------------- service

namespace {

// A factory with an empty pointer fails the cast in the same way as one with other chain rules, so
// both end in the exception and the service can use the result without a null check.
BattleTrelkService* RequireChainRules(BattleRepositoryFactory& factory) {
  auto* rules = dynamic_cast<BattleTrelkService*>(factory.trelkService.get());
  if (rules == nullptr) {
    throw std::invalid_argument("tick loop: the factory holds no battle chain rules");
  }
  return rules;
}

// Uses the same bound as RemoveDeadTowers: below 1 is fallen, 1 still stands. The two have to
// agree, or a fallen tower would not trigger its removal.
bool AnyFallen(const std::vector<HeroTO>& heroes) {
  for (const HeroTO& h : heroes) {
    if (h.hp < 1) return true;
  }
  return false;
}

}  // namespace

// The chains listed at a point of the tick: when others are listed later
// (added or gone), the lookups are filled afresh so that the rules after that
// point find what is listed then.
void BattleLogicService::ChainListMark::Take(const BattleOngoingTO& p) {
  // Clearing a vector keeps its storage, so a mark taken every tick stops allocating once it has
  // grown to the size of the battle.
  ids.clear();
  for (const TrelkTO& t : p.trelks) ids.push_back(t.trelkId);
}

// Compares position by position, so a reordering counts as a change too: a mark of 1, 2 against a
// list of 2, 1 returns true.
bool BattleLogicService::ChainListMark::Changed(const BattleOngoingTO& p) const {
  if (p.trelks.size() != ids.size()) return true;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (p.trelks[i].trelkId != ids[i]) return true;
  }
  return false;
}

// The factory is kept by address and has to outlive the service.
BattleLogicService::BattleLogicService(BattleRepositoryFactory& repositoryFactory_)
    : hooks(repositoryFactory_.tickHooks),
      repositoryFactory(&repositoryFactory_),
      trelkService(RequireChainRules(repositoryFactory_)),
      simulatorReActor(*repositoryFactory_.battleModelHelper),
      npcReActor(*repositoryFactory_.trelkService) {
  tempCollidableList_.reserve(100);
}

// Compares addresses, not contents: the state given to OnSnapshotRestored gets the re-run's
// worlds, every other state the model's. The pointers returned own nothing, so they must be
// fetched again once a world has been replaced.
BattleLogicService::Worlds BattleLogicService::WorldsFor(BattleModel& model,
                                                         const BattleOngoingTO& progress) {
  if (&progress == rerunProgress_) {
    return {rerunHeroes_.get(), rerunNonMovable_.get(), rerunAttackBlocking_.get(),
            &rerunHeroLookup_,  &rerunTrelkLookup_,     &rerunObstacleLookup_};
  }
  return {model.heroesCollisionRepository.get(),
          model.nonMovableCollisionRepository.get(),
          model.attackBlockingCollisionRepository.get(),
          &model.heroLookup,
          &model.trelkLookup,
          &model.obstacleLookup};
}

BattleProcessContext BattleLogicService::ContextFor(BattleModel& model, BattleOngoingTO& progress,
                                                    ActionEventQueue& viewEvents) {
  // The state of a re-run is left out because OnSnapshotRestored has already replayed the
  // generator for it. For the live state the install mark keeps the replay from being repeated on
  // each tick.
  if (&progress != rerunProgress_ && model.StateInstall() != inStepWith_) {
    // A state this service has not followed yet (a new battle, a rejoin, a
    // model it did not tick last): its seed and draws so far put the
    // generator in step, and what services derived from another state goes.
    repositoryFactory->randomNumberGenerator->ReseedAndReplaySorted(progress);
    repositoryFactory->OnStateRestored();
    inStepWith_ = model.StateInstall();
  }
  Worlds w = WorldsFor(model, progress);
  return BattleProcessContext(*repositoryFactory, *w.heroes, *w.nonMovable, *w.attackBlocking,
                              *model.tickConstants, progress, viewEvents, *w.heroLookup,
                              *w.trelkLookup, *w.obstacleLookup);
}

// All three lookups are emptied first, so that no entry remains for a hero, chain or obstacle that
// has left the lists.
void BattleLogicService::RefillLookups(BattleProcessContext& context) {
  context.heroLookup->clear();
  context.trelkLookup->clear();
  context.obstacleLookup->clear();
  BattleModelHelper::RepopulateHeroLookup(*context.heroLookup, *context.trelkLookup,
                                          *context.progress);
  BattleModelHelper::RepopulateObstaclesLookup(*context.obstacleLookup, *context.progress);
}

// Asks the end rule before a tick is run; PvE maps are not held back this way. It is more than a
// query: when the battle has ended, CheckBattleEnd also queues a BattleEndEvent.
bool BattleLogicService::IsTickBlocked(BattleModel& model, BattleOngoingTO& progress,
                                       ActionEventQueue& viewEvents) {
  if (model.mapTemplate->IsPvEMap()) return false;
  Worlds w = WorldsFor(model, progress);
  // The end rules read the state, never the lookups: the tick fills those.
  BattleProcessContext context(*repositoryFactory, *w.heroes, *w.nonMovable, *w.attackBlocking,
                               *model.tickConstants, progress, viewEvents, *w.heroLookup,
                               *w.trelkLookup, *w.obstacleLookup,
                               BattleProcessContext::Lookups::AsTheyAre);
  return CheckBattleEnd(context);
}

// Rebuilds the two worlds that things may have been added to since they were built from the state.
// The heroes' world is left out because TickProgress fills it and clears it again within the tick.
void BattleLogicService::RebuildChangedWorlds(BattleModel& model, BattleOngoingTO& progress) {
  const bool rerun = &progress == rerunProgress_;
  // References to the owning pointers, so that a replacement lands with the right owner, the
  // re-run or the model.
  std::unique_ptr<NGCollisionRepository>& nonMovable =
      rerun ? rerunNonMovable_ : model.nonMovableCollisionRepository;
  std::unique_ptr<NGCollisionRepository>& attackBlocking =
      rerun ? rerunAttackBlocking_ : model.attackBlockingCollisionRepository;
  CollisionWorldBuilder& builder = *model.collisionWorldBuilder;
  // A world that does not exist does not count as stale and is not created here.
  const bool nonMovableStale = nonMovable && nonMovable->AddedSinceBuiltFromState();
  const bool attackBlockingStale = attackBlocking && attackBlocking->AddedSinceBuiltFromState();
  if (!nonMovableStale && !attackBlockingStale) return;
  // The battle's own builder builds them again in their storage.
  auto* own = dynamic_cast<InitializerCollisionWorlds*>(&builder);
  if (nonMovableStale) {
    if (own != nullptr) {
      own->RemakeNonMovableCollisionRepository(nonMovable, *model.mapTemplate,
                                               *model.battleConfigHandler, progress,
                                               model.quadTreeDefaultCapacity);
    } else {
      // Any other builder offers just the creating call, so the old world is replaced instead of
      // refilled.
      nonMovable = builder.CreateNonMovableCollisionRepository(
          *model.mapTemplate, *model.battleConfigHandler, progress, model.quadTreeDefaultCapacity);
    }
  }
  if (attackBlockingStale) {
    if (own != nullptr) {
      own->RemakeAttackBlockingCollisionRepository(attackBlocking, *model.mapTemplate, progress,
                                                   model.quadTreeDefaultCapacity);
    } else {
      attackBlocking = builder.CreateAttackBlockingCollisionRepository(
          *model.mapTemplate, progress, model.quadTreeDefaultCapacity);
    }
  }
}

void BattleLogicService::RunTick(BattleModel& model, BattleOngoingTO& progress,
                                 ActionEventQueue& viewEvents) {
  // A tick sees the worlds a rebuild from its starting state would give, so
  // a re-simulated tick (and a rejoined client's) visits in the same order.
  RebuildChangedWorlds(model, progress);
  // Made after the rebuild, since the context refers to the worlds and a rebuild may replace one
  // of them.
  BattleProcessContext context = ContextFor(model, progress, viewEvents);
  TickProgress(context, model.events);
  // TickProgress has already moved tickNum on by one, so from here heroes and respawns are judged
  // against the next tick. After tick 10 the passes below see 11.
  UpdateAliveHeroes(context);
  // Rebuilt only when one fell: the lookups are filled from the new lists.
  if (AnyFallen(progress.towers) || AnyFallen(progress.bases)) {
    // The call moves the survivors out of the very list being assigned to; the assignment then
    // drops what is left of the fallen ones.
    progress.towers = RemoveDeadTowers(context, false);
    progress.bases = RemoveDeadTowers(context, true);
    RefillLookups(context);
  }
  HandleTrelksLifeCycle(context);
  // Asked last, so that deaths counted in this tick can already decide the battle. The return
  // value is not needed, as the queued event carries the news.
  CheckBattleEnd(context);
}

// Gives the action a context with the generator in step, but rebuilds no worlds and leaves tickNum
// to the action. Things it adds to the collision worlds are taken into account by the rebuild at
// the start of the next tick.
void BattleLogicService::RunBetweenTicks(BattleModel& model, BattleOngoingTO& progress,
                                         ActionEventQueue& viewEvents,
                                         const BetweenTicksAction& action) {
  BattleProcessContext context = ContextFor(model, progress, viewEvents);
  action(context);
}

// Starts a re-run from a restored state. From here until OnRevertInstalled the progress object
// must keep its address, because that address is what selects the re-run's worlds.
void BattleLogicService::OnSnapshotRestored(BattleModel& model, BattleOngoingTO& progress) {
  CollisionWorldBuilder& builder = *model.collisionWorldBuilder;
  const int32_t capacity = model.quadTreeDefaultCapacity;
  const gameconfig::MapTemplate& map = *model.mapTemplate;
  // The battle's own builder builds the re-run's worlds in the storage of
  // those an earlier rollback replaced.
  if (auto* own = dynamic_cast<InitializerCollisionWorlds*>(&builder)) {
    // Spares are taken up just where no re-run world is left. A re-run that was started but not
    // installed leaves its worlds here, and these are used again first.
    if (!rerunHeroes_) rerunHeroes_ = std::move(spareHeroes_);
    if (!rerunNonMovable_) rerunNonMovable_ = std::move(spareNonMovable_);
    if (!rerunAttackBlocking_) rerunAttackBlocking_ = std::move(spareAttackBlocking_);
    own->RemakeHeroesCollisionRepository(rerunHeroes_, map, *model.battleConfigHandler, progress,
                                         capacity);
    own->RemakeNonMovableCollisionRepository(rerunNonMovable_, map, *model.battleConfigHandler,
                                             progress, capacity);
    own->RemakeAttackBlockingCollisionRepository(rerunAttackBlocking_, map, progress, capacity);
  } else {
    rerunHeroes_ = builder.CreateHeroesCollisionRepository(map, *model.battleConfigHandler,
                                                           progress, capacity);
    rerunNonMovable_ = builder.CreateNonMovableCollisionRepository(map, *model.battleConfigHandler,
                                                                   progress, capacity);
    rerunAttackBlocking_ = builder.CreateAttackBlockingCollisionRepository(map, progress, capacity);
  }
  // Left empty on purpose: the context made for the first tick of the re-run fills them from the
  // restored lists.
  rerunHeroLookup_.clear();
  rerunTrelkLookup_.clear();
  rerunObstacleLookup_.clear();
  rerunProgress_ = &progress;
  // Reseeding and replaying brings the generator to the point it had at this state. Without it the
  // re-run would continue with draws from the abandoned ticks and end elsewhere.
  repositoryFactory->randomNumberGenerator->ReseedAndReplay(progress);
  repositoryFactory->OnStateRestored();
  ++reverseTicks;
}

void BattleLogicService::OnRevertInstalled(BattleModel& model) {
  // The model's worlds are put aside before the re-run's are moved in; the other way round the
  // assignments would destroy them and leave nothing to reuse at the next rollback.
  spareHeroes_ = std::move(model.heroesCollisionRepository);
  spareNonMovable_ = std::move(model.nonMovableCollisionRepository);
  spareAttackBlocking_ = std::move(model.attackBlockingCollisionRepository);
  model.heroesCollisionRepository = std::move(rerunHeroes_);
  model.nonMovableCollisionRepository = std::move(rerunNonMovable_);
  model.attackBlockingCollisionRepository = std::move(rerunAttackBlocking_);
  // Swapping leaves the old lookups with the re-run side, where the next OnSnapshotRestored clears
  // them.
  model.heroLookup.swap(rerunHeroLookup_);
  model.trelkLookup.swap(rerunTrelkLookup_);
  model.obstacleLookup.swap(rerunObstacleLookup_);
  // With the address forgotten, WorldsFor gives every state the model's worlds, which are now
  // those of the re-run.
  rerunProgress_ = nullptr;
  // The generator followed the re-run, which is now the model's live state.
  inStepWith_ = model.StateInstall();
}

// ---------------------------------------------------------------- battle end

bool BattleLogicService::CheckBattleEnd(BattleProcessContext& context) {
  const gameconfig::MapLevelTemplate* level = context.tickConstants->mapLevelTemplate;
  gameconfig::WinCondition* rule = level != nullptr ? level->winCondition.get() : nullptr;
  // A level without a rule never ends by itself.
  if (rule == nullptr) return false;
  const gameconfig::GameConfig* config = context.GetBattleConfigHandler().config.get();
  const model::BattleInitTO* init = context.tickConstants->battleInitSettings;
  const gameconfig::RootConfig* root = context.GetBattleConfigHandler().Root();
  // A mode with ends of its own per player asks whether the local player is finished; the other
  // modes ask for the battle as a whole.
  const bool ended =
      EndsPerPlayer(config, root, init)
          ? rule->IsBattleEndedForPlayer(context, context.tickConstants->localMappedPlayerId)
          : rule->IsBattleEnded(context);
  // The event carries the tick counter as it stands. After a tick has run that is the following
  // tick: a battle decided in tick 10 reports 11.
  if (ended) context.actionEvents->Enqueue<BattleEndEvent>(context.progress->tickNum);
  return ended;
}

bool BattleLogicService::EndsPerPlayer(const gameconfig::GameConfig* config,
                                       const gameconfig::RootConfig* root,
                                       const model::BattleInitTO* init) {
  // The answer is remembered for as long as the same objects are passed with the same node id and
  // the same two list sizes. Code that edits a node or a mode list in place without changing a
  // size has to reset this memo.
  EndRuleMemo& m = endRule_;
  const size_t nodeCount = config != nullptr ? config->worldNodes.size() : 0;
  const size_t perPlayerModes =
      root != nullptr ? root->battleModesWithPlayerSpecificEnds.size() : 0;
  if (m.known && m.config == config && m.root == root && m.init == init &&
      m.nodeCount == nodeCount && m.perPlayerModes == perPlayerModes &&
      (init == nullptr || m.nodeId == init->worldMapNodeId)) {
    return m.perPlayer;
  }
  const gameconfig::WorldMapNode* node = config != nullptr && init != nullptr
                                             ? config->GetWorldMapNodeById(init->worldMapNodeId)
                                             : nullptr;
  // When the configuration, the init settings or the node is absent, the answer is false and the
  // battle ends for everybody together.
  m.perPlayer = node != nullptr && root != nullptr && root->HasPlayerSpecificEnd(node->battleMode);
  m.config = config;
  m.root = root;
  m.init = init;
  m.nodeId = init != nullptr ? init->worldMapNodeId : std::nullopt;
  m.nodeCount = nodeCount;
  m.perPlayerModes = perPlayerModes;
  m.known = true;
  return m.perPlayer;
}

// ---------------------------------------------------------------- one tick

void BattleLogicService::AddHeroToDynamicCollisionRepository(
    BattleProcessContext& context, TrelkTO& trelk,
    std::optional<const gameconfig::HeroTemplate*> known) {
  // A chain waiting to respawn and a hero without hit points get no collider, so nothing can hit
  // them in this tick.
  if (trelk.respawnTick != 0 || !trelk.hero || trelk.hero->hp <= 0) return;
  const BattleConfigHandler& handler = context.GetBattleConfigHandler();
  // An empty optional means that nobody has looked the template up, so it is done here. A null
  // pointer inside it means that the search found none; the hero is then added with radius 0.
  const gameconfig::HeroTemplate* t = known ? *known
                                      : handler.config != nullptr
                                          ? handler.HeroById(trelk.hero->templateId)
                                          : nullptr;
  context.heroesCollisionRepository->AddHero(*trelk.hero, t != nullptr ? t->boundingRadius : 0);
  // Noted so that the end of the tick can take out exactly the heroes that were put in.
  tickHeroCollidables_.push_back(trelk.hero->heroId);
}

void BattleLogicService::ClearHeroesDynamicColliders(NGCollisionRepository& heroes) {
  // By id: a rule of the tick may have removed one already.
  for (int32_t heroId : tickHeroCollidables_) heroes.DestroyItem(NGItemKey{NGKind::Hero, heroId});
  tickHeroCollidables_.clear();
  heroes.ForgetHeroesNotAdded();
}

void BattleLogicService::TickProgress(BattleProcessContext& context, BattleEventLog& events) {
  BattleOngoingTO& progress = *context.progress;
  const int32_t t = progress.tickNum;
  tickHeroCollidables_.clear();

  // The chains: behave, move, register the hero for this tick. Destroyable
  // dead chains leave the battle.
  const size_t count = progress.trelks.size();
  // The flags and the leader hints run parallel to the chain list by index, so an erase in one has
  // to be made in the others that live on.
  std::vector<uint8_t>& keep = keepChains_;
  keep.assign(count, 1);
  leaderHints_.assign(count, nullptr);
  bool anyLeaves = false;
  // The count is fixed before the loop: a chain listed by an NPC's behaviour is not moved until
  // the next tick.
  for (size_t i = 0; i < count; ++i) {
    TrelkTO& trelk = progress.trelks[i];
    if (BattleTrelkService::IsTrelkAlive(trelk)) {
      std::optional<const gameconfig::HeroTemplate*> leader;
      if (BattleTrelkService::IsTrelkReadyForTick(trelk, t)) {
        if (BattleTrelkService::IsTrelkNPC(trelk) && !trelk.IsDead()) {
          if (hooks.behaveNpc) {
            hooks.behaveNpc(context, trelk, npcReActor);
          } else {
            trelkService->BehaveNpcTrelk(context, trelk, npcReActor);
          }
        }
        leader = TickTrelk(t, progress.trelks[i], context);
        if (leader) {
          leaderHints_[i] =
              BattleTrelkService::LeaderHeroTemplateHint(progress.trelks[i].hero.get(), *leader);
        }
      }
      // Also reached by living chains that are not ready for this tick. They stand still but can
      // be hit, and their template is looked up inside the call.
      AddHeroToDynamicCollisionRepository(context, progress.trelks[i], leader);
    } else if (trelk.IsDestroyable()) {
      keep[i] = 0;
      anyLeaves = true;
    }
  }
  if (anyLeaves) {
    // In place, so the chains that stay keep their addresses.
    for (size_t i = count; i-- > 0;) {
      // Going from the back keeps the smaller indices valid. If chains 1 and 3 leave, 3 is erased
      // first and 1 is still in its place.
      if (!keep[i]) {
        progress.trelks.erase(progress.trelks.begin() + static_cast<std::ptrdiff_t>(i));
        leaderHints_.erase(leaderHints_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    RefillLookups(context);
  }

  ChainListMark& chains = chainsAtEvents_;
  chains.Take(progress);
  ApplyEventsAtTick(events, context);
  if (repositoryFactory->playerSimulator) {
    repositoryFactory->playerSimulator->SimulateTick(context, simulatorReActor);
  }
  ApplyScheduledActions(context);
  if (progress.tutorialSM) TickTutorial(context, events);
  repositoryFactory->projectileService->ProcessProjectiles(context);
  TickSpells(context);
  TickTiles(context);
  if (chains.Changed(progress)) RefillLookups(context);
  // The second mark is taken after the refill. Collisions, attacks and spawns can change the list
  // once more, and the check at the end of the tick answers for those.
  ChainListMark& beforeCollisions = chainsAtCollisions_;
  beforeCollisions.Take(progress);
  CheckTrelkCollisions(context);
  // The hints point into the configuration: none outlives the tick.
  leaderHints_.clear();
  AttackApproachContext attack(context);
  repositoryFactory->attackerService->IterateAllAutoAttackers(
      *repositoryFactory->attackFightApplier, attack);
  SpawnRandomResources(context);
  if (t == context.tickConstants->battleCountDownTick) {
    context.actionEvents->Enqueue<BattleCountDownEvent>();
  }
  // Everything above works with tick t, including the scheduled actions and spawns, so the counter
  // moves on after them.
  progress.tickNum = WrapAdd(t, 1);
  ClearHeroesDynamicColliders(*context.heroesCollisionRepository);
  if (beforeCollisions.Changed(progress)) RefillLookups(context);
}

std::optional<const gameconfig::HeroTemplate*> BattleLogicService::TickTrelk(
    int32_t tick, TrelkTO& trelk, BattleProcessContext& context) {
  BattleOngoingTO& progress = *context.progress;
  BattleTrelkService::TickTrelkEffects(trelk, tick);

  const gameconfig::MapTemplate* map = context.tickConstants->mapTemplate;
  const gameconfig::RootConfig* root = context.GetBattleConfigHandler().Root();
  const gameconfig::BattleConfig* settings =
      root != nullptr && root->battleConfig ? root->battleConfig.get() : nullptr;
  if (!trelk.isBossTrelk && map != nullptr && !map->disableOutBattleHealing &&
      settings != nullptr) {
    // nextAutoHealingTick has three states: 0 is unplanned, a positive value is the due tick, -1
    // means stopped. With a last fight at 100, a wait of 50 and an interval of 20, tick 150 plans
    // 170, and 170 heals and plans 190. A heal that restores nothing sets -1, and this block does
    // not start again until the field is back at 0.
    if (trelk.nextAutoHealingTick == 0 &&
        progress.tickNum >= WrapAdd(trelk.lastBattleEngagingTick, settings->outBattleAfterTicks)) {
      trelk.nextAutoHealingTick = WrapAdd(progress.tickNum, settings->outBattleHealingInterval);
    }
    if (trelk.nextAutoHealingTick == progress.tickNum) {
      const int32_t healed = trelkService->HealTrelkByPercentage(
          trelk, settings->outBattleHealingPercentage, *context.actionEvents);
      trelk.nextAutoHealingTick =
          healed < 1 ? -1 : WrapAdd(trelk.nextAutoHealingTick, settings->outBattleHealingInterval);
    }
  }

  // The tile id outlives the countdown by one tick: an expiry of 2 goes to 1, then to 0, and the
  // third tick forgets the tile.
  if (trelk.teleportExpiryTick > 0) {
    --trelk.teleportExpiryTick;
  } else if (trelk.teleportTileId) {
    trelk.teleportTileId.reset();
  }

  std::optional<const gameconfig::HeroTemplate*> known;
  if (!trelk.IsDead()) {
    trelkService->FollowScheduledPath(trelk);
    const LongPosition moved = trelkService->MoveHeadCopy(trelk, tick);
    // The move is worked out on a copy and adopted only if the chain may move now. When the
    // countdown above has just reached 5, the chain is held for that tick as well.
    if (trelk.IsTrelkMovable(tick) && trelk.teleportExpiryTick != 5) trelk.trelkPosition = moved;
    trelkService->UpdateHeroesPosition(trelk, tick);
    const gameconfig::HeroTemplate* leader = trelkService->GetTrelkLeaderHeroTemplate(trelk);
    // Around the moved copy even when the chain was held.
    const common::Rectangle box =
        model::BoundingBoxTO::SquareAround(moved, leader != nullptr ? leader->boundingRadius : 0);
    // Only the static world is asked here. The non-movable and attack-blocking worlds wait for
    // CheckTrelkCollisions, after the events of the tick.
    context.tickConstants->staticCollisionRepository->FindCollisions(box, tempCollidableList_);
    CollidableContext collidable(&trelk, context);
    for (Collidable* c : tempCollidableList_) c->HandleCollision(collidable);
    // Obstacles and teleporters turn or move the chain, never change its hero.
    known = leader;
  }
  trelkService->UpdateTrelkBoundingBox(trelk, known);
  // Only a hero the configuration was asked about: the lookup then had one.
  if (!known || !trelk.hero || trelkService->ConfigHandler() != &context.GetBattleConfigHandler()) {
    // If the chain rules read another configuration than the context, their template is not passed
    // on, so the caller looks it up in the context's own.
    return std::nullopt;
  }
  return known;
}

void BattleLogicService::ApplyEventsAtTick(BattleEventLog& events, BattleProcessContext& context) {
  auto entry = events.find(context.progress->tickNum);
  if (entry == events.end()) return;
  // Sorted once before the pass. An event filed during the pass runs at the place where it was
  // added, without another sort.
  SortEventsOfTick(entry->second);
  // By index: an event may file another (a reply to the same tick).
  for (size_t i = 0; i < entry->second.size(); ++i) {
    model::events::BattleEvent* e = entry->second[i].get();
    // A rejected event stays in the log and is passed over.
    if (e != nullptr && !e->rejected) e->ApplyEvent(context);
  }
}

void BattleLogicService::TickSpells(BattleProcessContext& context) {
  // The list is a member so that its storage is reused from tick to tick; reserving avoids growth
  // while the survivors are collected.
  std::vector<protobuf::Poly<model::spells::SpellTO>>& staying = stayingSpells_;
  staying.clear();
  staying.reserve(context.progress->activeSpells.size());
  // Re-reading the count: spells cast during the pass run in it.
  for (size_t i = 0; i < context.progress->activeSpells.size(); ++i) {
    protobuf::Poly<model::spells::SpellTO>& slot = context.progress->activeSpells[i];
    if (!slot) continue;
    model::spells::SpellTO& spell = *slot;
    bool stays = false;
    // A spell that has run out needs no template lookup, and one without a template id must not
    // reach SpellLookupsFor, which dereferences the id.
    if (spell.remainingTicks < 1 || !spell.templateId) {
      stays = spell_frame::ApplySpell(spell, context);
    } else {
      const auto [spellTemplate, stats] = SpellLookupsFor(spell, context);
      stays = spell_frame::ApplySpell(spell, context, spellTemplate, stats);
    }
    // The slot is read again by index because a spell cast during ApplySpell may have made the
    // list grow, which would leave the earlier reference dangling.
    protobuf::Poly<model::spells::SpellTO>& again = context.progress->activeSpells[i];
    if (!again) continue;
    if (stays) {
      staying.push_back(std::move(again));
    } else {
      // Ownership goes back to the repository, so the spell must not be touched afterwards.
      repositoryFactory->spellRepository->RecycleSpell(std::move(again));
    }
  }
  // The pass left only empty slots behind: they become the next pass's list.
  context.progress->activeSpells.swap(staying);
  staying.clear();
}

// Needs a loaded configuration and a spell with a template id, since both are dereferenced.
// Returns the template and the stats for the spell's level, either of which may be null.
std::pair<const gameconfig::SpellTemplate*, const gameconfig::SpellStats*>
BattleLogicService::SpellLookupsFor(const model::spells::SpellTO& spell,
                                    BattleProcessContext& context) {
  SpellMemo& m = spellMemo_;
  const std::shared_ptr<gameconfig::GameConfig>& held = context.GetBattleConfigHandler().config;
  const gameconfig::GameConfig& config = *held;
  // The stamps cover the collections that the answers are drawn from, so pointers handed out
  // before one of them changed are not served again.
  const std::array<gameconfig::CollectionStamp, 3> stamps{
      gameconfig::CollectionStamp::Of(config.spells),
      gameconfig::CollectionStamp::Of(config.autoAttackSpells),
      gameconfig::CollectionStamp::Of(config.spellLevels)};
  // The memo holds its configuration, so no other can take its address.
  if (m.config != held || m.stamps != stamps || m.answers.size() >= SpellMemo::kMax) {
    m.config = held;
    m.stamps = stamps;
    m.answers.clear();
  }
  const std::string_view id = *spell.templateId;
  for (const SpellAnswers& a : m.answers) {
    if (a.level == spell.spellLevel && a.id == id) return {a.spellTemplate, a.stats};
  }
  // An unknown id is stored as well, with null pointers, so it is not searched for again on each
  // tick.
  SpellAnswers& a = m.answers.emplace_back();
  a.id = id;
  a.level = spell.spellLevel;
  a.spellTemplate = config.GetSpellTemplate(spell.templateId);
  a.stats = a.spellTemplate != nullptr ? config.GetSpellStats(spell.templateId, spell.spellLevel)
                                       : nullptr;
  return {a.spellTemplate, a.stats};
}

void BattleLogicService::CheckTrelkCollisions(BattleProcessContext& context) {
  BattleOngoingTO& progress = *context.progress;
  const int32_t tick = progress.tickNum;
  AllCollisionHandler& all = *repositoryFactory->allCollisionHandler;
  for (size_t i = 0; i < progress.trelks.size(); ++i) {
    TrelkTO& trelk = progress.trelks[i];
    if (!BattleTrelkService::IsTrelkReadyForTick(trelk, tick) || !trelk.hero) continue;
    trelk.hero->IncreaseBullet(tick);
    CollidableContext collidable(&trelk, context);
    // Chains added or gone since may have moved the hints: each is checked
    // against the hero's template id where it serves.
    const gameconfig::HeroTemplate* hint = i < leaderHints_.size() ? leaderHints_[i] : nullptr;
    // An NPC is tested against the attack-blocking world alone, with its box, and only while it
    // can move. Other chains go through the non-movable world with the box and then the
    // attack-blocking world with the circle.
    if (BattleTrelkService::IsTrelkNPC(trelk)) {
      if (BattleTrelkService::IsTrelkAlive(trelk) && trelk.IsTrelkMovable(tick)) {
        if (auto box = trelkService->GetTrelkLeaderBoundingRectangle(trelk, hint)) {
          context.attackBlockingCollisionRepository->ProcessCollisions<CollidableContext*>(
              *box, all, &collidable, false);
        }
      }
      continue;
    }
    // Leaving here also skips the dash event at the end of the loop body.
    if (!trelk.dynamicAutoCollision) continue;
    auto shapes = trelkService->GetTrelkLeaderShapes(trelk, hint);
    // The handler's counter shows whether the next pass reached it. If the number has not changed,
    // the shapes still fit and need no second computation.
    const uint64_t handled = all.Handled();
    if (shapes) {
      context.nonMovableCollisionRepository->ProcessCollisions<CollidableContext*>(
          shapes->box, all, &collidable, false);
    }
    // A collision may have moved the chain or changed its hero.
    if (all.Handled() != handled) {
      shapes = trelkService->GetTrelkLeaderShapes(progress.trelks[i], hint);
    }
    if (shapes) {
      context.attackBlockingCollisionRepository->ProcessCollisions<CollidableContext*>(
          shapes->circle, all, &collidable, true);
    }
    TrelkTO& after = progress.trelks[i];
    // Sent for the local player's living chain on each tick that gets here, with true or false, so
    // a lost dash is reported as well as a regained one.
    if (BattleTrelkService::IsTrelkAlive(after) &&
        after.mappedPlayerId == context.tickConstants->localMappedPlayerId) {
      context.actionEvents->Enqueue<TrelkDashReadyEvent>(
          after.trelkId, tick >= after.nextSpellAvailableTick && !after.isDizzy);
    }
  }
}

void BattleLogicService::SpawnRandomItemOnOneRandomSpawnPoint(BattleProcessContext& context) {
  BattleOngoingTO& progress = *context.progress;
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  const int32_t tick = progress.tickNum;
  // An interval below 1 turns item spawning off for the map.
  if (map.itemSpawnIntervalTick < 1 || tick < progress.nextItemSpawnTick) return;
  const gameconfig::EditorPointList* list = map.elements.Find(
      std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::ItemSpawnPoint)));
  if (list == nullptr || list->editorPoints.empty()) return;
  const auto n = static_cast<int32_t>(list->editorPoints.size());
  // The draw is recorded in the progress so that a replay can repeat it. It comes after the checks
  // above, so ticks without a due spawn use up no random number.
  const int32_t b = repositoryFactory->randomNumberGenerator->GetInRangeWithRecord(progress, 0, n);
  // Walks once round the list from the drawn point until a free one is found. With 4 points and a
  // draw of 2 the order is 2, 3, 0, 1. If all are used, the next spawn tick stays as it was, so
  // the following tick tries again with a new draw.
  int32_t at = b;
  do {
    const gameconfig::EditorPoint& point = list->editorPoints[static_cast<size_t>(at)];
    const model::ItemSpawnPointStateTO* state =
        progress.itemSpawnPoints.Find(point.name.value_or(""));
    // A point without a stored state has not been used yet and counts as free.
    if (state == nullptr || !state->isUsed) {
      if (hooks.spawnItemAt) {
        hooks.spawnItemAt(context, point);
      } else {
        SpawnRandomItemAt(context, point);
      }
      progress.nextItemSpawnTick = WrapAdd(tick, map.itemSpawnIntervalTick);
      return;
    }
    at = at + 1 == n ? 0 : at + 1;
  } while (at != b);
}

const protobuf::KeyedMap<int32_t, int32_t>& BattleLogicService::AverageLevelsByTeam(
    const model::BattleInitTO& init) {
  // The cached averages are valid while teams and levels match player by player. Values are
  // compared, not addresses, so a new init object with the same players still finds them.
  bool same = averageLevelsKnown_ && averageLevelsOf_.size() == init.players.size();
  for (size_t i = 0; same && i < init.players.size(); ++i) {
    same = averageLevelsOf_[i] == std::pair(init.players[i].teamId, init.players[i].playerLevel);
  }
  if (same) return averageLevels_;
  // Marked unknown while the parts are replaced, so that an exception halfway does not leave a
  // cache that looks complete.
  averageLevelsKnown_ = false;
  averageLevels_ = init.GetAveragePlayerLevelByTeams();
  averageLevelsOf_.clear();
  for (const model::BattlePlayerInitTO& p : init.players) {
    averageLevelsOf_.emplace_back(p.teamId, p.playerLevel);
  }
  averageLevelsKnown_ = true;
  return averageLevels_;
}

void BattleLogicService::SpawnRandomResources(BattleProcessContext& context) {
  SpawnRandomItemOnOneRandomSpawnPoint(context);
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  const gameconfig::MapLevelTemplate* level = context.tickConstants->mapLevelTemplate;
  // Without a level template the battle still gets its random items, but no NPCs.
  if (level == nullptr) return;
  NPCService& npcs = *repositoryFactory->npcService;
  if (map.IsPvEMap()) {
    npcs.SpawnNPCs(map, *level, *context.progress, *context.actionEvents, true);
  } else if (NPCService::IsPvPSpawnDue(*level, *context.progress)) {
    const model::BattleInitTO* init = context.tickConstants->battleInitSettings;
    // A static empty map lets both branches of the conditional below yield a reference, so no map
    // is copied.
    static const protobuf::KeyedMap<int32_t, int32_t> kNoLevels;
    npcs.SpawnPvPNPCs(map, *level, *context.progress,
                      init != nullptr ? AverageLevelsByTeam(*init) : kNoLevels,
                      *context.actionEvents, true, false);
  }
}

// ---------------------------------------------------------------- end-of-tick passes

void BattleLogicService::UpdateAliveHeroes(BattleProcessContext& context) {
  BattleOngoingTO& progress = *context.progress;
  auto* heroRules = dynamic_cast<BattleHeroService*>(repositoryFactory->heroService.get());
  for (size_t i = 0; i < progress.trelks.size(); ++i) {
    TrelkTO& trelk = progress.trelks[i];
    if (!trelk.hero) continue;
    HeroTO& hero = *trelk.hero;
    // Copied out because the id is still needed for the lookup after the hero itself has been
    // destroyed.
    const int32_t heroId = hero.heroId;
    if (hero.IsAlive(progress.tickNum)) {
      context.UpdateHeroLookup(hero.heroId);
      continue;
    }
    context.actionEvents->Enqueue<HeroDeathEvent>(hero.heroId, trelk.trelkId, hero.mappedPlayerId,
                                                  hero.lastAttackedFromMappedPlayerId, true);
    // Carried over to the chain, since the hero that holds it is removed a few steps below.
    trelk.lastAttackedFromMappedPlayerId = hero.lastAttackedFromMappedPlayerId;
    // The rules run while the hero is still in its chain, as they receive it by reference;
    // clearing it earlier would leave them a dangling one.
    if (BattleTrelkService::IsTrelkNPC(trelk)) {
      repositoryFactory->npcService->OnNPCHeroKilled(context, hero);
    } else if (heroRules != nullptr) {
      heroRules->OnHeroKilled(context, hero);
    }
    TrelkTO& owner = progress.trelks[i];
    owner.hero = nullptr;
    context.heroLookup->erase(heroId);
    const model::BattlePlayerOngoingTO* player = progress.GetPlayerProgress(owner.mappedPlayerId);
    // Judged after the hero is gone. A simulated player's dead chain drops its path, so it does
    // not follow old points after a respawn.
    if (owner.IsDead() && player != nullptr && player->isSimulated) owner.pathPoints.clear();
  }
}

// Handles the consequences of each fallen entry, then returns a new list of those still standing.
// The caller assigns it and refills the lookups, because the entries have moved.
std::vector<HeroTO> BattleLogicService::RemoveDeadTowers(BattleProcessContext& context,
                                                         bool areBases) {
  BattleOngoingTO& progress = *context.progress;
  std::vector<HeroTO>& list = areBases ? progress.bases : progress.towers;
  auto* heroRules = dynamic_cast<BattleHeroService*>(repositoryFactory->heroService.get());
  std::vector<bool> dead(list.size(), false);
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    HeroTO& hero = (areBases ? progress.bases : progress.towers)[i];
    if (hero.hp >= 1) continue;
    dead[i] = true;
    const NGItemKey id{NGKind::Tower, hero.heroId};
    context.heroesCollisionRepository->DestroyItem(id);
    context.nonMovableCollisionRepository->DestroyItem(id);
    context.actionEvents->Enqueue<TowerDestroyedEvent>(hero.heroId);
    // An attacker id of 0 or less names no player, so nobody is credited with the kill.
    if (hero.lastAttackedFromMappedPlayerId > 0) {
      if (TrelkTO* killer =
              progress.GetUniquePlayerTrelkByPlayerId(hero.lastAttackedFromMappedPlayerId)) {
        killer->IncrementMVPStat(areBases ? model::MVPStat::BaseKill : model::MVPStat::TowerKill,
                                 1);
      }
    }
    // The hero rules hear of fallen towers, not of bases.
    if (!areBases && heroRules != nullptr) heroRules->OnHeroKilled(context, hero);
  }
  std::vector<HeroTO>& after = areBases ? progress.bases : progress.towers;
  std::vector<HeroTO> staying;
  staying.reserve(after.size());
  for (size_t i = 0; i < after.size(); ++i) {
    // Entries present at the start go by the flag noted in the pass, later ones by their hit
    // points. If tower 0 is brought to 0 while tower 1 is being handled, it stays listed and is
    // dealt with next tick, with its event and credit.
    if (i < count ? !dead[i] : after[i].hp >= 1) staying.push_back(std::move(after[i]));
  }
  return staying;
}

void BattleLogicService::HandleTrelksLifeCycle(BattleProcessContext& context) {
  BattleOngoingTO& progress = *context.progress;
  for (size_t i = 0; i < progress.trelks.size(); ++i) {
    TrelkTO& trelk = progress.trelks[i];
    // Below 1 means that the chain is not waiting to respawn. A chain killed here gets no respawn
    // in the same pass, because the two branches exclude each other.
    if (trelk.respawnTick < 1) {
      trelkService->TryKillingTrelk(context, trelk);
    } else if (progress.tickNum >= trelk.respawnTick) {
      trelkService->RespawnDeadTrelk(context, trelk);
    }
  }
  const size_t before = progress.trelks.size();
  // A mirror without a hero is finished and leaves the list, whereas an ordinary chain stays to
  // wait for its respawn.
  erase_if(progress.trelks, [](const TrelkTO& t) { return t.isMirror && !t.hero; });
  if (progress.trelks.size() != before) RefillLookups(context);
}

}  // namespace trelk::simulation
