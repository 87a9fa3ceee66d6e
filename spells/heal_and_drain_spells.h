// The team heal (heals the caster's side in a box around the caster at an
// interval) and the vampire (hands the enemies in a circle around the caster
// to a drain effect that heals the caster).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

// ---------------------------------------------------------------- team heal
class HealTeamSpellTemplate : public protobuf::PolyMessage<HealTeamSpellTemplate, SpellTemplate> {
 public:
  // Ticks from one heal to the next. With 0 the spell heals on every update.
  int32_t dotIntervalTicks = 0;
  // Handed as it is to the view event at the cast, including when it is unset.
  std::optional<std::string> spellAreaViewAsset;
  // Field numbers identify the values in serialised data. Renumbering one would make data already
  // written read back wrongly.
  PB_FIELDS(PB_FIELD(101, dotIntervalTicks), PB_FIELD(102, spellAreaViewAsset))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

// Values that change with the spell level, looked up by spell id and level.
class HealTeamSpellStats : public protobuf::PolyMessage<HealTeamSpellStats, SpellStats> {
 public:
  // Health points offered to each ally at each heal, not a total for the whole cast.
  int32_t healHealthPoint = 0;
  PB_FIELDS(PB_FIELD(101, healHealthPoint))
};

// ---------------------------------------------------------------- vampire
class VampireSpellTemplate : public protobuf::PolyMessage<VampireSpellTemplate, SpellTemplate> {
 public:
  // Ticks between drains. GetStats treats 0 as one single attack.
  int32_t dotIntervalTicks = 0;
  // Played on each victim at the cast and also given to the drain effect.
  std::optional<std::string> effectVfxAsset;
  PB_FIELDS(PB_FIELD(102, dotIntervalTicks), PB_FIELD(103, effectVfxAsset))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

// The per-level strength of the drain. Both values are copied into the effect at the cast.
class VampireSpellStats : public protobuf::PolyMessage<VampireSpellStats, SpellStats> {
 public:
  // Damage amount given to the drain effect, shown as the damage-over-time stat line.
  int32_t dotDamageAmount = 0;
  // Share of the damage that is turned into healing, as a percentage.
  int32_t healPercentage = 0;
  // Number 102 is skipped on purpose of keeping healPercentage at 103, so do not close the gap.
  PB_FIELDS(PB_FIELD(101, dotDamageAmount), PB_FIELD(103, healPercentage))
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

// Holds the heal schedule of one cast. The duration and countdown come from the SpellTO base.
class HealTeamSpellTO : public protobuf::PolyMessage<HealTeamSpellTO, SpellTO> {
 public:
  // Elapsed spell tick (0 at the cast) of the next heal.
  int32_t nextHealingTick = 0;
  // Serialised so that a restored battle continues the schedule instead of healing at once.
  PB_FIELDS(PB_FIELD(101, nextHealingTick))

  void UpdateSpell(BattleProcessContext& context) override;
  // Undoes the area view that the first update attached.
  void EndSpell(BattleProcessContext& context) override;
};

// Has no state and no EndSpell of its own, because after the cast tick the periodic effect carries
// the victims, the timing and the amounts.
class VampireSpellTO : public protobuf::PolyMessage<VampireSpellTO, SpellTO> {
 public:
  PB_FIELDS()

  void UpdateSpell(BattleProcessContext& context) override;
};

}  // namespace trelk::model::spells

// Each type listed here has its PB_DEFINE_POLY in the source file.
PB_EXTERN_POLY(trelk::gameconfig::spells::HealTeamSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::HealTeamSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::VampireSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::VampireSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::HealTeamSpellTO);
PB_EXTERN_POLY(trelk::model::spells::VampireSpellTO);
