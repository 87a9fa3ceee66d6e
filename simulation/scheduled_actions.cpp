/*
 * Runs the delayed part of battle effects. ApplyScheduledActions drains the holders due at the
 * current tick and calls Apply on each action; the returned tick decides whether the same object
 * is filed again, and -1 ends it. Several actions come with a static starter (DizzyTrelk,
 * Invincible, FreezeTrelk, SetTrelkShield) that begins the effect, while Apply ends it later.
 * Apply methods change the battle state in the context and queue view events beside it. They find
 * their targets by id at run time, since a chain, hero or item may be gone by then.
 */
#include "simulation/scheduled_actions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/common/int_math.h"
#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "simulation/battle_model.h"
#include "simulation/collision_handlers.h"
#include "simulation/collision_world.h"
#include "simulation/hero_service.h"
#include "simulation/item_creation.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"
#include "simulation/view_events.h"

namespace trelk::simulation {

using namespace model::action;
using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;

// The numbers are type ids, repeated in the section rulers below. They are not positions in this
// list: 106 and 108 have no type here.
void RegisterScheduledActions(protobuf::TrelkPolyRegistry& r) {
  r.Register<ScheduledProjectileTrelkDamageTO, ScheduledActionTO>(102);
  r.Register<ScheduledTileActionTO, ScheduledActionTO>(103);
  r.Register<ScheduledItemActionTO, ScheduledActionTO>(104);
  r.Register<CollideDizzyActionTO, ScheduledActionTO>(105);
  r.Register<ScheduledItemTriggerActionTO, ScheduledActionTO>(107);
  r.Register<RespawnInvincibleCancelActionTO, ScheduledActionTO>(109);
  r.Register<FreezeActionTO, ScheduledActionTO>(110);
  r.Register<RespawnDestroyedObstacleActionTO, ScheduledActionTO>(111);
  r.Register<DestroyItemActionTO, ScheduledActionTO>(112);
  r.Register<TickPeriodicEffectActionTO, ScheduledActionTO>(113);
  r.Register<CancelTrelkShieldActionTO, ScheduledActionTO>(114);
  r.Register<FreezeTowerActionTO, ScheduledActionTO>(115);
  r.Register<RollbackTheSpeedToRawActionTO, ScheduledActionTO>(116);
  r.Register<RespawnDestroyedTileActionTO, ScheduledActionTO>(117);
}

void ApplyScheduledActions(BattleProcessContext& context) {
  model::BattleOngoingTO& progress = context.GetProgress();
  const int32_t now = progress.tickNum;
  // Holders under earlier ticks were filed after their tick's step; they run
  // first, oldest tick first, ahead of the current tick's own actions.
  std::vector<int32_t> late;
  // Ticks are only collected here; holders are removed in a later loop, so the map does not change
  // while it is being walked.
  for (const auto& [tick, holder] : progress.scheduledActions) {
    if (tick < now) late.push_back(tick);
  }
  if (!late.empty()) {
    std::sort(late.begin(), late.end());
    ScheduledActionsTO merged;
    merged.startingTickNum = now;
    // With now at 50 and holders 48 [A], 47 [B] and 50 [C], the merged list is B, A, C. The
    // actions are moved out before Remove destroys their holder.
    for (int32_t tick : late) {
      for (auto& a : progress.scheduledActions.At(tick).actions) merged.actions.push_back(std::move(a));
      progress.scheduledActions.Remove(tick);
    }
    // The current tick's own actions go behind the late ones, and its holder is kept with the new
    // list. Without such a holder the merged one is filed under now, so the walk below has one
    // place to look.
    if (ScheduledActionsTO* current = progress.scheduledActions.Find(now)) {
      for (auto& a : current->actions) merged.actions.push_back(std::move(a));
      current->actions = std::move(merged.actions);
    } else {
      progress.scheduledActions.Add(now, std::move(merged));
    }
  }
  if (!progress.scheduledActions.Contains(now)) return;
  ActionPoolRepository& pool = context.GetActionPoolRepository();
  // The list may grow while it is walked (an Apply filing for now), so it is
  // looked up and measured afresh for each action.
  for (size_t i = 0;; ++i) {
    ScheduledActionsTO* holder = progress.scheduledActions.Find(now);
    if (!holder || i >= holder->actions.size()) break;
    // The action is taken out of the list before it runs, because Apply may file another action
    // for now and make the vector reallocate under it. The emptied slot stays behind, so the index
    // of later actions does not shift.
    protobuf::Poly<ScheduledActionTO> action = std::move(holder->actions[i]);
    if (!action) continue;
    const int32_t again = action->Apply(context);
    // Only a tick strictly after now files the action again. At tick 50 a return of 60 runs it
    // again at 60, while -1 or 50 lets it be destroyed at the end of this iteration.
    if (again > now) pool.AddScheduleAction(progress, std::move(action), again);
  }
  // Removal waits until the walk is over, so that actions filed for now during it are still found.
  progress.scheduledActions.Remove(now);
}

}  // namespace trelk::simulation

namespace trelk::model::action {

using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;
using simulation::BattleHeroService;
using simulation::BattleTrelkService;

namespace {

// Borrowed from the repository factory and possibly null; callers test it and leave out the hero
// change when there is no service.
simulation::HeroService* Heroes(BattleProcessContext& context) {
  return context.repositoryFactory->heroService.get();
}

int32_t TickMs(const BattleProcessContext& context) { return context.tickConstants->tickIntervalMs; }

// Yields 0 when the configuration root, its battle section or the collision section is absent.
int32_t CollisionDurationTicks(BattleProcessContext& context) {
  const auto* root = context.GetBattleConfigHandler().Root();
  return root && root->battleConfig && root->battleConfig->trelkCollision
             ? root->battleConfig->trelkCollision->durationInTick
             : 0;
}

// A hero without a position counts as standing at the default LongPosition, so effects can still
// be queued for it.
LongPosition PositionOf(const HeroTO& hero) { return hero.position ? *hero.position : LongPosition(); }

}  // namespace

// ---------------------------------------------------------------- 102

int32_t ScheduledProjectileTrelkDamageTO::Apply(BattleProcessContext& context) {
  // Deals the hit in the way the projectile type asks for, then freezes the target chain and files
  // the action that announces the end of the freeze. A target that is already gone cancels all of
  // it, splash included, as the circle is centred on the chain.
  TrelkTO* trelk = context.LookupTrelkById(targetTrelkId);
  if (!trelk) return -1;
  const auto& config = context.GetBattleConfigHandler().config;
  const gameconfig::ProjectileTemplate* projectile =
      config && projectileTemplateId ? config->ProjectileById(projectileTemplateId) : nullptr;
  // Player -1 is on no team: splash and area hits reach everyone in the
  // circle, the caster's own side included.
  const LongPosition centre = trelk->trelkPosition ? *trelk->trelkPosition : LongPosition();
  const BoundingCircleTO circle(centre, damageRadius);
  // An unknown or absent template is treated as SPELL, which falls to the default branch: no
  // damage is dealt here, but the freeze below still happens.
  switch (projectile ? projectile->projectileType : gameconfig::ProjectileType::SPELL) {
    case gameconfig::ProjectileType::NORMAL:
      if (simulation::HeroService* heroes = Heroes(context); heroes && trelk->hero) {
        // The event reports what DamageHero returned, which need not be the damage asked for.
        const int32_t dealt = heroes->DamageHero(context, *trelk->hero, damage, fromMappedPlayerId);
        context.actionEvents->Enqueue<simulation::DamageHeroesEvent>(trelk->hero->heroId, dealt, false);
      }
      break;
    case gameconfig::ProjectileType::SPLASH: {
      // A temporary shot that only carries the position, damage and radius to the handler; it is
      // never added to the battle state.
      ProjectileTO shot;
      shot.position = centre;
      shot.damage = damage;
      shot.damageRadius = damageRadius;
      simulation::SplashDamageCollisionContext splash(-1, shot, projectile, context);
      simulation::SplashDamageCollisionHandler handler;
      context.heroesCollisionRepository->ProcessCollisions<simulation::SplashDamageCollisionContext*>(
          circle, handler, &splash, false);
      break;
    }
    case gameconfig::ProjectileType::AREA: {
      simulation::AreaDamageCollisionContext area(-1, damage, context);
      simulation::AreaDamageCollisionHandler handler;
      context.heroesCollisionRepository->ProcessCollisions<simulation::AreaDamageCollisionContext*>(
          circle, handler, &area, false);
      break;
    }
    default:
      break;
  }
  // The damage may have removed the chain from the lookup.
  trelk = context.LookupTrelkById(targetTrelkId);
  // A chain that did not survive the damage gets no freeze and no release action.
  if (!trelk) return -1;
  const int32_t now = context.GetProgress().tickNum;
  // At tick 200 with dizzyTicks 30 the chain is frozen to tick 230, and the release action is
  // filed under 230 as well.
  const int32_t freezeToTick = WrapAdd(now, dizzyTicks);
  auto freeze = protobuf::Poly<ScheduledActionTO>::Make<FreezeActionTO>();
  freeze.As<FreezeActionTO>()->affectedTrelkId = targetTrelkId;
  FreezeActionTO::FreezeTrelk(context, *trelk, freezeToTick);
  simulation::battle_model_helper::ScheduleActionInProgress(context.GetProgress(), freezeToTick,
                                                            std::move(freeze));
  if (trelk->hero) {
    // Ticks become milliseconds for the view: 30 ticks of 50 ms make 1500 ms of visual effect and
    // 1000 ms of sound, which is given 500 ms less.
    const int32_t ms = WrapMul(dizzyTicks, TickMs(context));
    context.actionEvents->Enqueue<simulation::VFXPlayEvent>("freeze-vfx", PositionOf(*trelk->hero), ms,
                                                            trelk->hero->heroId, false, false, false);
    context.actionEvents->Enqueue<simulation::HeroSoundEffectPlayEvent>(
        "Spell_Ice_Smash", trelk->hero->heroId, WrapSub(ms, 500));
  }
  return -1;
}

// ---------------------------------------------------------------- 103, 104, 107, 112

int32_t ScheduledTileActionTO::Apply(BattleProcessContext& context) {
  if (!tileTO) return -1;
  // The tile is activated while this action still owns it, then handed to the active tiles. After
  // the move tileTO is empty, so a second run would do nothing.
  tileTO->ActivateTile(context);
  context.GetProgress().activeTiles.push_back(std::move(tileTO));
  return -1;
}

int32_t ScheduledItemActionTO::Apply(BattleProcessContext& context) {
  if (!itemTO) return -1;
  // The id is read first because the move on the way into the map empties itemTO.
  const int32_t id = itemTO->id;
  auto& items = context.GetProgress().items;
  items.Set(id, std::move(itemTO));
  // Activation works on the item stored in the map, so whatever it changes is kept in the battle
  // state.
  simulation::ActivateItem(context, *items.At(id));
  return -1;
}

int32_t ScheduledItemTriggerActionTO::Apply(BattleProcessContext& context) {
  // An item that was removed before its trigger tick is simply not triggered.
  if (auto* item = context.GetProgress().items.Find(itemId); item && *item) {
    simulation::TriggerItem(context, **item);
  }
  return -1;
}

int32_t DestroyItemActionTO::Apply(BattleProcessContext& context) {
  auto* item = context.GetProgress().items.Find(itemId);
  // The item may have ended earlier by another route; EndItem then must not be called for it.
  if (!item || !*item) return -1;
  simulation::EndItem(context, **item);
  return -1;
}

// ---------------------------------------------------------------- 105

void CollideDizzyActionTO::DizzyTrelk(BattleProcessContext& context, TrelkTO& trelk) {
  // A chain that is already dizzy keeps its state and sends no second event to the view.
  if (trelk.isDizzy) return;
  trelk.isDizzy = true;
  context.actionEvents->Enqueue<simulation::DizzyTrelkEvent>(trelk.trelkId);
}

int32_t CollideDizzyActionTO::Apply(BattleProcessContext& context) {
  TrelkTO* trelk = context.LookupTrelkById(affectedTrelkId);
  if (!trelk) return -1;
  // Only chains driven by a behaviour state, those of NPCs and simulated players, are told that
  // their hero has collided; for other chains the dizziness just ends.
  if ((BattleTrelkService::IsTrelkNPC(*trelk) ||
       BattleTrelkService::IsTrelkPlayerSimulator(*trelk, context.GetProgress())) &&
      trelk->hero && trelk->hero->behaviourState) {
    trelk->hero->behaviourState->isCollidedHero = true;
  }
  context.actionEvents->Enqueue<simulation::UnDizzyTrelkEvent>(trelk->trelkId);
  trelk->isDizzy = false;
  return -1;
}

// ---------------------------------------------------------------- 109

void RespawnInvincibleCancelActionTO::Invincible(BattleProcessContext& context, TrelkTO& trelk,
                                                 int32_t endShieldTick) {
  // The shield needs a hero and the hero service, but the transparency event is sent in either
  // case. Apply below reverses both parts.
  if (trelk.hero) {
    if (simulation::HeroService* heroes = Heroes(context)) heroes->SetHeroShield(*trelk.hero, endShieldTick);
  }
  context.actionEvents->Enqueue<simulation::TrelkTransparencyEvent>(
      trelk.trelkId, simulation::TransparencyLevel::SemiTransparent);
}

int32_t RespawnInvincibleCancelActionTO::Apply(BattleProcessContext& context) {
  TrelkTO* trelk = context.LookupTrelkById(trelkId);
  if (!trelk) return -1;
  if (trelk->hero) {
    // An end tick of 0 takes the shield away, where Invincible set a future tick.
    if (simulation::HeroService* heroes = Heroes(context)) heroes->SetHeroShield(*trelk->hero, 0);
  }
  context.actionEvents->Enqueue<simulation::TrelkTransparencyEvent>(
      trelk->trelkId, simulation::TransparencyLevel::NotTransparent);
  return -1;
}

// ---------------------------------------------------------------- 110

void FreezeActionTO::FreezeTrelk(BattleProcessContext& context, TrelkTO& trelk, int32_t freezeToTick) {
  // The new end tick overwrites the old one, even when the earlier freeze would have lasted
  // longer.
  trelk.frozenToTick = freezeToTick;
  context.actionEvents->Enqueue<simulation::FreezeTrelkEvent>(
      trelk.trelkId, WrapMul(CollisionDurationTicks(context), TickMs(context)));
}

int32_t FreezeActionTO::Apply(BattleProcessContext& context) {
  TrelkTO* trelk = context.LookupTrelkById(affectedTrelkId);
  if (!trelk) return -1;
  // The state is not touched here, as frozenToTick runs out by comparison with the tick. The event
  // carries whether the chain can move at this tick, so the view need not assume that it can.
  context.actionEvents->Enqueue<simulation::UnfreezeTrelkEvent>(
      trelk->trelkId, trelk->IsTrelkMovable(context.GetProgress().tickNum));
  return -1;
}

// ---------------------------------------------------------------- 111

int32_t RespawnDestroyedObstacleActionTO::Apply(BattleProcessContext& context) {
  // Brings the obstacle back unless a living hero stands on its place, in which case the respawn
  // is put off.
  ObstacleTO* obstacle = context.LookupObstacleById(obstacleId);
  if (!obstacle) return -1;
  const LongPosition at = obstacle->position ? *obstacle->position : LongPosition();
  const int32_t now = context.GetProgress().tickNum;
  simulation::FirstNGCollidablePredicate any;
  const BoundingBoxTO square(at, int64_t{2000});
  if (auto* found = static_cast<simulation::NGCollidable*>(
          context.heroesCollisionRepository->FindFirstCollision(square, any))) {
    // Only a hero with at least 1 hp holds the obstacle back. At tick 300 the action then returns
    // 310 and checks again there, repeating until the place is free. A dead hero or another kind
    // of collidable does not delay it.
    if (found->kind == simulation::NGKind::Hero) {
      const HeroTO* hero = static_cast<simulation::HeroNGCollidable*>(found)->GetHeroTO();
      if (hero && hero->hp >= 1) return WrapAdd(now, 10);
    }
  }
  // The flag alone is not enough: the obstacle also has to be entered again in the attack-blocking
  // repository, and the view told of it.
  obstacle->isDestroyed = false;
  context.attackBlockingCollisionRepository->Add<simulation::DestructibleObstacleNGCollidable>(
      obstacleId, at, simulation::DestructibleObstacleNGCollidable::kRadius);
  context.actionEvents->Enqueue<simulation::RespawnObstacleEvent>(obstacleId);
  return -1;
}

// ---------------------------------------------------------------- 113

int32_t TickPeriodicEffectActionTO::Apply(BattleProcessContext& context) {
  model::BattleOngoingTO& progress = context.GetProgress();
  // An effect that was removed since the last run ends the chain of reruns here.
  auto* found = progress.periodicEffects.Find(effectId);
  if (!found || !*found) return -1;
  effects::PeriodicEffect& effect = **found;
  effect.Tick(context);
  // The tick may have ended the effect.
  found = progress.periodicEffects.Find(effectId);
  // The reference used for Tick may dangle once the effect has been removed, so the entry is
  // looked up again and only the new reference is used from here on.
  if (!found || !*found) return -1;
  effects::PeriodicEffect& live = **found;
  // With 10 ticks left and an interval of 5, the first run leaves 5 and returns now + 5; the
  // second leaves 0 and falls through to the removal.
  live.remainingTicks = WrapSub(live.remainingTicks, live.tickIntervals);
  if (live.remainingTicks > 0) return WrapAdd(progress.tickNum, live.tickIntervals);
  // A copy, because Remove destroys the effect that owns the list.
  const std::vector<int32_t> heroIds = live.heroIds;
  progress.periodicEffects.Remove(effectId);
  for (int32_t id : heroIds) {
    if (HeroTO* hero = context.LookupHeroById(id)) hero->poisonedEffectId = 0;
  }
  return -1;
}

// ---------------------------------------------------------------- 114

void CancelTrelkShieldActionTO::SetTrelkShield(BattleProcessContext& context, TrelkTO& trelk,
                                               int32_t endShieldTick) {
  // Summoned heroes and chains without a hero get neither a shield nor an event.
  if (!trelk.hero || trelk.hero->isSummon) return;
  if (simulation::HeroService* heroes = Heroes(context)) heroes->SetHeroShield(*trelk.hero, endShieldTick);
  context.actionEvents->Enqueue<simulation::TriggerHeroShieldEvent>(trelk.hero->heroId, true);
}

int32_t CancelTrelkShieldActionTO::Apply(BattleProcessContext& context) {
  TrelkTO* trelk = context.LookupTrelkById(affectedTrelkId);
  if (!trelk || !trelk->hero) return -1;
  // Taking the shield off is setting its end tick to 0; the event's false tells the view to hide
  // what SetTrelkShield showed with true.
  if (simulation::HeroService* heroes = Heroes(context)) heroes->SetHeroShield(*trelk->hero, 0);
  context.actionEvents->Enqueue<simulation::TriggerHeroShieldEvent>(trelk->hero->heroId, false);
  return -1;
}

// ---------------------------------------------------------------- 115

int32_t FreezeTowerActionTO::Apply(BattleProcessContext& context) {
  HeroTO* tower = context.LookupHeroById(towerId);
  if (!tower) return -1;
  // One object serves both halves. The first run, with unfreezeTick at 0 or above, starts the
  // freeze and asks to be run again at that tick; the second run finds -1 and lifts it.
  if (unfreezeTick >= 0) {
    const int32_t now = context.GetProgress().tickNum;
    tower->noAutoAttackUntilTick = unfreezeTick;
    // Frozen at tick 100 until 120 with 50 ms ticks, the tower shows the effect for 1000 ms and
    // plays the sound for 500 ms.
    const int32_t ms = WrapMul(WrapSub(unfreezeTick, now), TickMs(context));
    context.actionEvents->Enqueue<simulation::FreezeTowerEvent>(towerId, ms, true);
    context.actionEvents->Enqueue<simulation::VFXPlayEvent>("freeze-tower-vfx", PositionOf(*tower), ms,
                                                            towerId, false, false, false);
    context.actionEvents->Enqueue<simulation::TowerSoundEffectPlayEvent>(
        "Spell_Ice_Smash", towerId, WrapSub(ms, 500));
    // The tick is saved before the field turns into the -1 marker, since it is still needed as the
    // return value. The marker is a message field, so a state saved between the two runs keeps it.
    const int32_t again = unfreezeTick;
    unfreezeTick = -1;
    return again;
  }
  tower->noAutoAttackUntilTick = 0;
  context.actionEvents->Enqueue<simulation::FreezeTowerEvent>(towerId, 0, false);
  return -1;
}

// ---------------------------------------------------------------- 116

int32_t RollbackTheSpeedToRawActionTO::Apply(BattleProcessContext& context) {
  HeroTO* hero = context.LookupHeroById(heroId);
  if (!hero) return -1;
  // Gives back the amount recorded when the hero was slowed. It is added to the present speed
  // rather than restoring an old value, so other speed changes made in between are kept.
  BattleHeroService::AddHeroSpeed(*hero, reducedSpeed);
  hero->reducedSpeedDueToCollision = false;
  return -1;
}

// ---------------------------------------------------------------- 117

int32_t RespawnDestroyedTileActionTO::Apply(BattleProcessContext& context) {
  tiles::TileTO* tile = context.GetProgress().GetTileById(tileId);
  if (!tile) return -1;
  // Respawning takes three steps: clear the flag, enter the tile in the attack-blocking repository
  // again, and tell the view.
  tile->isDestroyed = false;
  const LongPosition centre = tile->bound ? tile->bound->GetIntPositionCenter() : LongPosition();
  context.attackBlockingCollisionRepository->Add<simulation::DestructibleTileNGCollidable>(
      tileId, centre, simulation::DestructibleTileNGCollidable::kHalfSize);
  // The event takes the owning handle, which the plain pointer from GetTileById cannot give, so
  // the active tiles are searched for it. A tile that is not among them respawns without an event.
  for (const auto& t : context.GetProgress().activeTiles) {
    if (t && t->id == tileId) {
      context.actionEvents->Enqueue<simulation::RespawnTileEvent>(protobuf::Poly<tiles::TileTO>(t));
      break;
    }
  }
  return -1;
}

}  // namespace trelk::model::action
