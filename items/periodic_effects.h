// The periodic effects on heroes: poison damage over time and the drain that
// heals its caster. The scheduled effect tick (in the simulation) calls Tick
// at every interval; a hero newly hit by a poison projectile joins through
// StackEffectToHero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "model/families.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {
class PeriodicEffectService;
}  // namespace trelk::simulation

namespace trelk::model::effects {

class DotDamageEffect : public protobuf::PolyMessage<DotDamageEffect, PeriodicEffect> {
 public:
  int32_t damage = 0;
  int32_t damagedByMappedPlayerId = 0;
  PB_FIELDS(PB_FIELD(101, damage), PB_FIELD(102, damagedByMappedPlayerId))

  void Tick(BattleProcessContext& context) override;
  // SameEffect for a hero already on this effect; Stacked when the hero's
  // older poison still runs (it takes this effect's values); else the hero
  // takes this effect (the caller lists it).
  EffectStackResult StackEffectToHero(BattleOngoingTO& progress, HeroTO& hero) override;
  void ApplyEffectOnHero(BattleProcessContext& context, int32_t heroId);
};

class VampireEffect : public protobuf::PolyMessage<VampireEffect, PeriodicEffect> {
 public:
  int32_t damage = 0;
  int32_t healPercentage = 0;
  int32_t damagedByHeroId = 0;
  int32_t damagedByMappedPlayerId = 0;
  PB_FIELDS(PB_FIELD(101, damage), PB_FIELD(103, healPercentage), PB_FIELD(104, damagedByHeroId),
            PB_FIELD(105, damagedByMappedPlayerId))

  void Tick(BattleProcessContext& context) override;
  // Drains never merge.
  EffectStackResult StackEffectToHero(BattleOngoingTO&, HeroTO&) override {
    return EffectStackResult::NewEffect;
  }
};

}  // namespace trelk::model::effects

namespace trelk::items {

void RegisterPeriodicEffect(protobuf::TrelkPolyRegistry& registry);

// The effects the spells start, from their numbers, entered under the next
// effect id. The poison starts with no hero and no tick filed; the drain with
// its victims, its first tick filed by the spell.
model::effects::DotDamageEffect* CreateDotPoisonDamage(simulation::PeriodicEffectService& service,
                                                       model::BattleOngoingTO& progress,
                                                       int32_t poisonDurationTicks,
                                                       int32_t dotIntervalTicks,
                                                       std::optional<std::string> vfxAsset,
                                                       int32_t dotDamageAmount,
                                                       const model::HeroTO& caster);
model::effects::VampireEffect* CreateVampireEffect(simulation::PeriodicEffectService& service,
                                                   model::BattleOngoingTO& progress,
                                                   int32_t dotIntervalTicks, int32_t durationTicks,
                                                   std::optional<std::string> vfxAsset,
                                                   int32_t dotDamageAmount, int32_t healPercentage,
                                                   const model::HeroTO& caster,
                                                   std::vector<int32_t> victimHeroIds);

}  // namespace trelk::items

PB_EXTERN_POLY(trelk::model::effects::DotDamageEffect);
PB_EXTERN_POLY(trelk::model::effects::VampireEffect);
