/*
 * Two periodic effects act on the heroes listed in heroIds: one deals plain damage, the other also
 * heals the hero who cast it. The Create functions fill an effect and hand it to the service,
 * which enters it in the battle. From then on Tick works from stored ids, looking each hero up
 * again on every call. Damage and healing go through the hero services, and the amounts they
 * return are what the queued events report. HeroTO::poisonedEffectId ties a hero to one poison at
 * a time, and StackEffectToHero decides which one.
 */
#include "items/periodic_effects.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "model/battle_state.h"
#include "model/hero.h"
#include "simulation/effect_services.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace trelk::model::effects {

using common::WrapAdd;
using common::WrapMul;

void DotDamageEffect::Tick(BattleProcessContext& context) {
  // By index: a hero may join while the effect acts.
  for (size_t i = 0; i < heroIds.size(); ++i) ApplyEffectOnHero(context, heroIds[i]);
}

// A hero who is gone or at 0 hp is passed over without an event, so heroIds may go on listing
// them. The event carries the amount DamageHero returned, not the effect's own damage value.
void DotDamageEffect::ApplyEffectOnHero(BattleProcessContext& context, int32_t heroId) {
  HeroTO* hero = context.LookupHeroById(heroId);
  simulation::HeroService* heroes = context.repositoryFactory->heroService.get();
  if (!hero || hero->hp <= 0 || !heroes) return;
  const int32_t dealt = heroes->DamageHero(context, *hero, damage, damagedByMappedPlayerId);
  context.actionEvents->Enqueue<simulation::DamageHeroesEvent>(heroId, dealt, false);
}

// Changes the older effect or the hero's poisonedEffectId, but never heroIds: only on NewEffect
// does the caller have a hero to list. On Stacked the hero stays on the older effect, which keeps
// its own id, hero list and vfxAsset.
EffectStackResult DotDamageEffect::StackEffectToHero(BattleOngoingTO& progress, HeroTO& hero) {
  const int32_t current = hero.poisonedEffectId;
  if (current == effectId) return EffectStackResult::SameEffect;
  // Effect ids count from 1, and 0 means not poisoned. If the id no longer leads to a running
  // poison, control falls through and this effect takes the hero over.
  if (current >= 1) {
    if (auto* held = progress.periodicEffects.Find(current); held && *held) {
      if (auto* older = held->As<DotDamageEffect>(); older && older->remainingTicks > 0) {
        // The remaining time is replaced, not added: an older poison with 40 ticks left, hit by
        // one of 300, has 300 left. All heroes listed on the older effect share the new values.
        older->remainingTicks = remainingTicks;
        older->damage = damage;
        older->damagedByMappedPlayerId = damagedByMappedPlayerId;
        older->tickIntervals = tickIntervals;
        return EffectStackResult::Stacked;
      }
    }
  }
  hero.poisonedEffectId = effectId;
  return EffectStackResult::NewEffect;
}

// Sums what was dealt to the live victims and heals the caster once at the end, by a share of that
// sum.
void VampireEffect::Tick(BattleProcessContext& context) {
  HeroTO* healed = context.LookupHeroById(damagedByHeroId);
  simulation::HeroService* heroes = context.repositoryFactory->heroService.get();
  int32_t total = 0;
  for (int32_t id : heroIds) {
    HeroTO* victim = context.LookupHeroById(id);
    if (!victim || victim->hp <= 0) continue;
    // Queued before the damage is dealt, so the visual comes ahead of its damage event and shows
    // the victim's position from before the hit.
    context.actionEvents->Enqueue<simulation::VFXPlayEvent>(
        vfxAsset, victim->position ? *victim->position : LongPosition(), 500, victim->heroId, false,
        victim->IsInvisible(), false);
    const int32_t dealt = heroes ? heroes->DamageHero(context, *victim, damage, damagedByMappedPlayerId) : 0;
    context.actionEvents->Enqueue<simulation::DamageHeroesEvent>(victim->heroId, dealt, false);
    total = WrapAdd(total, dealt);
  }
  // Checked only after the loop: a dead or missing caster loses the heal, while the victims have
  // still taken their damage.
  if (!healed || healed->hp <= 0) return;
  // Multiplying before dividing keeps small shares: 50 % of 7 is 350 / 100 = 3, whereas 7 / 100
  // would already be 0.
  const int32_t points = simulation::BattleHeroService::HealHero(*healed, WrapMul(healPercentage, total) / 100);
  context.actionEvents->Enqueue<simulation::HeroHealEvent>(-1, healed->heroId, points, true);
}

}  // namespace trelk::model::effects

namespace trelk::items {

// Both kinds share one base, so their type numbers must differ.
void RegisterPeriodicEffect(protobuf::TrelkPolyRegistry& r) {
  r.Register<model::effects::DotDamageEffect, model::effects::PeriodicEffect>(100);
  r.Register<model::effects::VampireEffect, model::effects::PeriodicEffect>(101);
}

model::effects::DotDamageEffect* CreateDotPoisonDamage(simulation::PeriodicEffectService& service,
                                                       model::BattleOngoingTO& progress,
                                                       int32_t poisonDurationTicks,
                                                       int32_t dotIntervalTicks,
                                                       std::optional<std::string> vfxAsset,
                                                       int32_t dotDamageAmount,
                                                       const model::HeroTO& caster) {
  auto effect = protobuf::Poly<model::effects::PeriodicEffect>::Make<model::effects::DotDamageEffect>();
  auto* poison = effect.As<model::effects::DotDamageEffect>();
  poison->remainingTicks = poisonDurationTicks;
  poison->tickIntervals = dotIntervalTicks;
  poison->vfxAsset = std::move(vfxAsset);
  poison->damage = dotDamageAmount;
  poison->damagedByMappedPlayerId = caster.mappedPlayerId;
  // The effect has been moved into the service, so the pointer to return comes from AddEffect and
  // not from the local one. The cast holds because the effect was made as this kind above.
  return static_cast<model::effects::DotDamageEffect*>(service.AddEffect(progress, std::move(effect)));
}

model::effects::VampireEffect* CreateVampireEffect(simulation::PeriodicEffectService& service,
                                                   model::BattleOngoingTO& progress,
                                                   int32_t dotIntervalTicks, int32_t durationTicks,
                                                   std::optional<std::string> vfxAsset,
                                                   int32_t dotDamageAmount, int32_t healPercentage,
                                                   const model::HeroTO& caster,
                                                   std::vector<int32_t> victimHeroIds) {
  auto effect = protobuf::Poly<model::effects::PeriodicEffect>::Make<model::effects::VampireEffect>();
  auto* drain = effect.As<model::effects::VampireEffect>();
  drain->heroIds = std::move(victimHeroIds);
  drain->tickIntervals = dotIntervalTicks;
  drain->remainingTicks = durationTicks;
  drain->damage = dotDamageAmount;
  drain->healPercentage = healPercentage;
  // Tick finds the hero to heal by this id, while the player id below goes along with the damage.
  // The caster itself is not kept.
  drain->damagedByHeroId = caster.heroId;
  drain->damagedByMappedPlayerId = caster.mappedPlayerId;
  drain->vfxAsset = std::move(vfxAsset);
  return static_cast<model::effects::VampireEffect*>(service.AddEffect(progress, std::move(effect)));
}

}  // namespace trelk::items

PB_DEFINE_POLY(trelk::model::effects::DotDamageEffect);
PB_DEFINE_POLY(trelk::model::effects::VampireEffect);
