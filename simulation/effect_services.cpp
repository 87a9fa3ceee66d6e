/*
 * Applies spell, effect and destruction rules to the battle state during a tick. State changes
 * take place at once, while later work is queued as scheduled actions that carry an id, and
 * visuals go out through the action event queue. Spell records circulate: a recycled one waits
 * under its template id until a cast of that template takes it. Lightning deals its damage through
 * the hero service and passes on to a second hero when the struck one is not its chain's own hero.
 * Destruction marks the model object first, then removes its item from the attack-blocking
 * collision repository.
 */
#include "simulation/effect_services.h"

#include <memory>
#include <utility>

#include "foundation/common/int_math.h"
#include "gameconfig/game_config.h"
#include "gameconfig/spell_templates.h"
#include "simulation/spell_frame.h"
#include "gameconfig/tile_templates.h"
#include "simulation/collision_world.h"
#include "simulation/repository_factory.h"
#include "simulation/battle_model.h"
#include "simulation/scheduled_actions.h"
#include "simulation/view_events.h"

namespace trelk::simulation {

using common::WrapAdd;
using protobuf::Poly;

// ---------------------------------------------------------------- effects

model::effects::PeriodicEffect* PeriodicEffectService::AddEffect(
    model::BattleOngoingTO& progress, Poly<model::effects::PeriodicEffect> effect) {
  // Checked before the id is drawn, so a null effect does not use up an effect id that the battle
  // state hands out.
  if (!effect) return nullptr;
  const int32_t id = progress.NextEffectId();
  effect->effectId = id;
  // Ownership moves into the battle state; the caller gets a plain pointer to the stored effect
  // and must not delete it.
  return progress.periodicEffects.Set(id, std::move(effect)).get();
}

// Removes by id alone. A tick action already queued for this id is not cancelled here.
void PeriodicEffectService::EndEffect(model::BattleOngoingTO& progress,
                                      const model::effects::PeriodicEffect& effect) {
  progress.periodicEffects.Remove(effect.effectId);
}

void PeriodicEffectService::ActivateEffectAtTick(model::BattleOngoingTO& progress,
                                                 const model::effects::PeriodicEffect& effect,
                                                 int32_t activateTickNum) {
  auto tick = Poly<model::action::ScheduledActionTO>::Make<model::action::TickPeriodicEffectActionTO>();
  // The action holds only the id, not a pointer, so nothing in the queue can dangle when the
  // effect ends before the tick comes.
  tick.As<model::action::TickPeriodicEffectActionTO>()->effectId = effect.effectId;
  (void)actionPoolRepository_;
  // Hits that join an effect come after the tick's scheduled actions.
  battle_model_helper::ScheduleActionInProgress(progress, activateTickNum, std::move(tick));
}

// ---------------------------------------------------------------- spells

model::spells::SpellTO* SpellRepository::CastSpell(const gameconfig::SpellTemplate* spellTemplate,
                                                   const model::HeroTO& caster,
                                                   BattleProcessContext& context,
                                                   const LongPosition* aimPosition) {
  if (!spellTemplate) return nullptr;
  // The kind's reset leaves a pooled record exactly as a new one: a client
  // whose pool differs (after a rollback, say) casts the same record.
  if (auto it = spellPool.find(spellTemplate->id.value_or("")); it != spellPool.end() && !it->second.empty()) {
    // The record is moved out and its slot popped before the reset runs, so the queue never keeps
    // an emptied slot for a later cast.
    Poly<model::spells::SpellTO> pooled = std::move(it->second.front());
    it->second.pop_front();
    return spell_frame::ReuseSpellTO(*spellTemplate, context, caster, std::move(pooled), aimPosition);
  }
  return spell_frame::AddNewSpellTO(*spellTemplate, context, caster, aimPosition);
}

void SpellRepository::RecycleSpell(Poly<model::spells::SpellTO> spell) {
  if (!spell) return;
  // This is the same key CastSpell searches by, so a record must still have its template id when
  // it is handed back. The queue for an id is created on the first return.
  const std::string id = spell->templateId.value_or("");
  spellPool[id].push_back(std::move(spell));
}

size_t SpellRepository::PooledCount(const std::string& templateId) const {
  // Uses find, so that asking about a template never cast does not add an empty queue. With two
  // records recycled the count is 2, and the next cast of that template brings it to 1.
  auto it = spellPool.find(templateId);
  return it == spellPool.end() ? 0 : it->second.size();
}

void SpellService::EndKilledTrelkSpells(BattleProcessContext& context, const model::TrelkTO& killedTrelk) {
  (void)battleConfigHandler_;
  auto& active = context.GetProgress().activeSpells;
  std::vector<Poly<model::spells::SpellTO>> kept;
  kept.reserve(active.size());
  // Taken out first: a kind may end itself, and touch the list, while asked.
  std::vector<Poly<model::spells::SpellTO>> old = std::move(active);
  // A moved-from vector has no guaranteed content. Clearing it gives spells added during the loop
  // a list that is certainly empty.
  active.clear();
  for (auto& spell : old) {
    if (!spell) continue;
    // ShouldRemoveSpellOnOwnerKilled is asked only for spells of the killed chain, because the
    // caster test comes first. A spell of that chain stays when its kind says no; one that is not
    // kept is destroyed with the old list and does not go to the pool.
    if (spell->spellCasterTrelkId != killedTrelk.trelkId || !spell->ShouldRemoveSpellOnOwnerKilled(context)) {
      kept.push_back(std::move(spell));
    }
  }
  // Spells added while the loop ran go behind the survivors, which keep their order. With A, B and
  // C active, if B is removed and D is added meanwhile, the list becomes A, C, D.
  for (auto& added : active) kept.push_back(std::move(added));
  active = std::move(kept);
}

void SpellService::AddSpellCastArea(const model::HeroTO& hero, const gameconfig::SpellTemplate& spell,
                                    ActionEventQueue& actionEvents,
                                    const std::optional<std::string>& viewName) {
  // The integer division drops the remainder: an area width of 4500 is sent as 4, and anything
  // below 1000 as 0.
  actionEvents.Enqueue<AddSpellViewToHero>(viewName, spell.id, hero.heroId, hero.mappedPlayerId,
                                           int64_t{spell.affectAreaWidth / 1000},
                                           int64_t{spell.affectAreaHeight / 1000}, false,
                                           model::Direction::N);
}

void SpellService::RemoveSpellCastArea(int32_t heroId, const std::optional<std::string>& spellTemplateId,
                                       ActionEventQueue& actionEvents) {
  actionEvents.Enqueue<RemoveSpellViewFromHero>(heroId, spellTemplateId);
}

// ---------------------------------------------------------------- lightning

void LightningHelper::AttackPrimaryTarget(int32_t mappedPlayerId, int32_t spellHeroId,
                                          model::HeroTO& firstTarget,
                                          const std::optional<std::string>& vfxName,
                                          int32_t vfxDurationMs, int32_t mainDamage,
                                          int32_t secondaryDamage, BattleProcessContext& context) {
  HeroService* heroes = context.repositoryFactory->heroService.get();
  if (!heroes) return;
  // The event below reports what DamageHero returns, after shield and defence, not the requested
  // mainDamage. Its last argument is true for the primary hit and false for the secondary one.
  const int32_t dealt = heroes->DamageHero(context, firstTarget, mainDamage, mappedPlayerId);
  context.actionEvents->Enqueue<DamageHeroesEvent>(firstTarget.heroId, dealt, true);
  // Without a positive spell hero id there is no hero for the bolt to start from, so the damage
  // stands but no bolt to the first target is shown.
  if (spellHeroId > 0) {
    context.actionEvents->Enqueue<PlayLightningEvent>(vfxName, spellHeroId, firstTarget.heroId,
                                                      vfxDurationMs);
  }
  model::TrelkTO* trelk = context.LookupTrelkById(firstTarget.belongsTOTrelkId);
  // The strike passes on to the chain's hero only if another hero was hit. When hero 9 is struck
  // in a chain whose hero is 7, hero 9 takes mainDamage and hero 7 secondaryDamage; striking 7
  // itself ends there.
  if (trelk && trelk->hero && trelk->hero->heroId != firstTarget.heroId) {
    AttackSecondaryTargets(mappedPlayerId, firstTarget, *trelk->hero, vfxName, vfxDurationMs,
                           secondaryDamage, context);
  }
}

void LightningHelper::AttackSecondaryTargets(int32_t mappedPlayerId, const model::HeroTO& primaryTarget,
                                             model::HeroTO& secondaryTarget,
                                             const std::optional<std::string>& vfxName,
                                             int32_t vfxDurationMs, int32_t secondaryDamage,
                                             BattleProcessContext& context) {
  HeroService* heroes = context.repositoryFactory->heroService.get();
  if (!heroes) return;
  const int32_t primaryId = primaryTarget.heroId;
  const int32_t secondaryId = secondaryTarget.heroId;
  const int32_t dealt = heroes->DamageHero(context, secondaryTarget, secondaryDamage, mappedPlayerId);
  context.actionEvents->Enqueue<DamageHeroesEvent>(secondaryId, dealt, false);
  // This bolt runs from the first struck hero to the second, not from the caster, and is sent even
  // when the caster's own bolt was left out.
  context.actionEvents->Enqueue<PlayLightningEvent>(vfxName, primaryId, secondaryId, vfxDurationMs);
}

// ---------------------------------------------------------------- obstacles and tiles

void BattleObstacleHelper::MarkObstacleAndTileAsDestroyed(common::NGQuadTreeItem* item,
                                                          BattleProcessContext& context,
                                                          bool forceToDestroy) {
  // The cast also yields null for a null item, so null and foreign items are both ignored.
  auto* collidable = dynamic_cast<NGCollidable*>(item);
  if (!collidable) return;
  if (collidable->kind == NGKind::DestructibleObstacle) {
    auto* obstacleCollidable = static_cast<DestructibleObstacleNGCollidable*>(collidable);
    model::ObstacleTO* obstacle = obstacleCollidable->GetObstacleTO(context);
    if (!obstacle) return;
    // Removal of the collision item follows this flag, not the result of the marking. An obstacle
    // already destroyed therefore still loses its item, without a second event or respawn.
    const bool removable = obstacle->isDestroyable || forceToDestroy;
    MarkObstacleAsDestroyed(obstacle, context, forceToDestroy);
    if (removable) context.attackBlockingCollisionRepository->DestroyItem(collidable->key);
  } else if (collidable->kind == NGKind::DestructibleTile) {
    model::tiles::TileTO* tile = static_cast<DestructibleTileNGCollidable*>(collidable)->GetTileTO(context);
    // Tiles follow the same rule as obstacles, but one that may not be destroyed leaves here
    // before anything is touched.
    if (!tile || !(tile->isDestroyable || forceToDestroy)) return;
    MarkTileAsDestroyed(tile, context, forceToDestroy);
    context.attackBlockingCollisionRepository->DestroyItem(collidable->key);
  }
}

void BattleObstacleHelper::MarkObstacleAndTileAsDestroyed(const std::vector<common::NGQuadTreeItem*>& items,
                                                          BattleProcessContext& context) {
  // The registered helper is preferred so that its override handles each item; the local one
  // serves when none is registered. Nothing is forced in this form, so indestructible objects
  // stay.
  ObstacleHelper* self = context.repositoryFactory->obstacleHelper.get();
  BattleObstacleHelper fallback;
  for (common::NGQuadTreeItem* item : items) {
    (self ? self : &fallback)->MarkObstacleAndTileAsDestroyed(item, context, false);
  }
}

bool BattleObstacleHelper::MarkObstacleAsDestroyed(model::ObstacleTO* obstacle, BattleProcessContext& context,
                                                   bool forceToDestroy) {
  // The isDestroyed test makes a repeated call harmless: a single destruction gives one event and
  // at most one respawn action.
  if (!obstacle || (!obstacle->isDestroyable && !forceToDestroy) || obstacle->isDestroyed) return false;
  obstacle->isDestroyed = true;
  context.actionEvents->Enqueue<DestroyObstacleEvent>(obstacle->id);
  const auto& config = context.GetBattleConfigHandler().config;
  // Without a config or a template there is no respawn time, so the obstacle is destroyed and no
  // respawn is scheduled here.
  if (const auto* t = config ? config->GetObstacleTemplate(obstacle->templateId) : nullptr) {
    auto respawn =
        Poly<model::action::ScheduledActionTO>::Make<model::action::RespawnDestroyedObstacleActionTO>();
    respawn.As<model::action::RespawnDestroyedObstacleActionTO>()->obstacleId = obstacle->id;
    // Counted from the current tick: destroyed at tick 400 with respawnTicks 150, the action is
    // scheduled for tick 550.
    battle_model_helper::ScheduleActionInProgress(context.GetProgress(), WrapAdd(context.GetProgress().tickNum, t->respawnTicks), std::move(respawn));
  }
  return true;
}

bool BattleObstacleHelper::MarkTileAsDestroyed(model::tiles::TileTO* tile, BattleProcessContext& context,
                                               bool forceToDestroy) {
  // Same conditions as for obstacles: force overrides isDestroyable, but never isDestroyed.
  if (!tile || (!tile->isDestroyable && !forceToDestroy) || tile->isDestroyed) return false;
  tile->isDestroyed = true;
  context.actionEvents->Enqueue<DestroyTileEvent>(tile->id);
  const auto& config = context.GetBattleConfigHandler().config;
  if (const auto* t = config ? config->GetTileTemplate(tile->templateId) : nullptr) {
    auto respawn = Poly<model::action::ScheduledActionTO>::Make<model::action::RespawnDestroyedTileActionTO>();
    respawn.As<model::action::RespawnDestroyedTileActionTO>()->tileId = tile->id;
    battle_model_helper::ScheduleActionInProgress(context.GetProgress(), WrapAdd(context.GetProgress().tickNum, t->respawnTicks), std::move(respawn));
  }
  return true;
}

}  // namespace trelk::simulation
