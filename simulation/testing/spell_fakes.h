// Stand-ins for the spell and periodic-effect rules, for tests of what casts
// spells and stacks effects.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simulation/projectiles.h"

namespace trelk::simulation::testing {

// Remembers how it was aimed.
class RecordingSpell final : public protobuf::PolyMessage<RecordingSpell, model::spells::SpellTO> {
 public:
  // No fields are listed: what the spell remembers sits in transient members, outside the
  // message's own fields.
  PB_FIELDS()
  void InitTargetHero(model::HeroTO& target) override { targetHeroId = target.heroId; }
  // The second position is ignored; only the aim is kept.
  void InitAimPosition(const LongPosition& aim, const LongPosition&) override { aimPosition = aim; }
  void InitAimDirection(model::Direction direction) override { aimDirection = direction; }

  // Stays 0 when the spell was never aimed at a hero, which tests read as "no target".
  protobuf::Transient<int32_t> targetHeroId{0};
  protobuf::Transient<std::optional<LongPosition>> aimPosition;
  protobuf::Transient<std::optional<model::Direction>> aimDirection;
};

// Values copied at the time of the cast, so later changes to the caster do not show in them.
struct CastCall {
  std::optional<std::string> spellId;
  int32_t casterHeroId;
  int32_t casterPlayerId;
  int32_t casterSpellLevel;
};

// Every cast gets a fresh record; the optional hook runs inside the cast.
class RecordingSpellCaster final : public SpellCaster {
 public:
  // Never refuses a cast and drops the position argument. The call and its spell are stored before
  // the hook runs, so the hook can already see both.
  model::spells::SpellTO* CastSpell(BattleProcessContext& context, const gameconfig::SpellTemplate& spell,
                                    model::HeroTO& caster, const LongPosition*) override {
    calls.push_back({spell.id, caster.heroId, caster.mappedPlayerId, caster.spellLevel});
    spells.emplace_back();
    if (onCast) onCast(context);
    return &spells.back();
  }
  std::vector<CastCall> calls;
  // A deque, because callers hold pointers to its elements: adding at the end leaves them valid,
  // where a vector could move them.
  std::deque<RecordingSpell> spells;
  std::function<void(BattleProcessContext&)> onCast;
};

// An effect that answers every stacking with the same result.
class FixedStackEffect final
    : public protobuf::PolyMessage<FixedStackEffect, model::effects::PeriodicEffect> {
 public:
  PB_FIELDS()
  model::effects::EffectStackResult StackEffectToHero(model::BattleOngoingTO&,
                                                      model::HeroTO&) override {
    return result;
  }
  // Set by the test before stacking; neither the battle nor the hero affects the answer.
  protobuf::Transient<model::effects::EffectStackResult, protobuf::KeepOnCopy> result{
      model::effects::EffectStackResult::NewEffect};
};

// Only notes what it was asked, in order: no effect is run, changed or removed, so a test sees the
// requests alone.
class RecordingEffectScheduler final : public PeriodicEffectScheduler {
 public:
  void ActivateEffectAtTick(BattleProcessContext&, model::effects::PeriodicEffect& effect,
                            int32_t tick) override {
    activations.emplace_back(effect.effectId, tick);
  }
  void EndEffect(BattleProcessContext&, model::effects::PeriodicEffect& effect) override {
    ended.push_back(effect.effectId);
  }
  std::vector<std::pair<int32_t, int32_t>> activations;
  std::vector<int32_t> ended;
};

}  // namespace trelk::simulation::testing

PB_EXTERN_POLY(trelk::simulation::testing::FixedStackEffect);
PB_EXTERN_POLY(trelk::simulation::testing::RecordingSpell);
