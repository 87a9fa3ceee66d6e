// Two kinds that hurt what stands in a box around the caster: the spin attack
// (the caster gives up its shots and hits every enemy in the box once per
// interval) and the assassin (the weakest hero of another player in the box
// is hit on every tick).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

class SpinAttackSpellTemplate
    : public protobuf::PolyMessage<SpinAttackSpellTemplate, SpellTemplate> {
 public:
  int32_t attackIntervalTicks = 0;
  std::optional<std::string> spellAreaViewAsset;
  PB_FIELDS(PB_FIELD(100, attackIntervalTicks), PB_FIELD(101, spellAreaViewAsset))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class SpinAttackSpellStats : public protobuf::PolyMessage<SpinAttackSpellStats, SpellStats> {
 public:
  int32_t damage = 0;
  PB_FIELDS(PB_FIELD(100, damage))
};

class AssassinSpellTemplate : public protobuf::PolyMessage<AssassinSpellTemplate, SpellTemplate> {
 public:
  std::optional<std::string> projectileId;
  PB_FIELDS(PB_FIELD(101, projectileId))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class AssassinSpellStats : public protobuf::PolyMessage<AssassinSpellStats, SpellStats> {
 public:
  int32_t damage = 0;
  PB_FIELDS(PB_FIELD(100, damage))
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

class SpinAttackSpellTO : public protobuf::PolyMessage<SpinAttackSpellTO, SpellTO> {
 public:
  int32_t nextAttackTick = 0;
  PB_FIELDS(PB_FIELD(100, nextAttackTick))

  void UpdateSpell(BattleProcessContext& context) override;
  void EndSpell(BattleProcessContext& context) override;
  // The hero's view goes with its death: no end is shown.
  bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext&) override { return true; }

  // Gives the hero its bullets back, or takes them until the tick.
  static void ToggleAttack(HeroTO& hero, bool allow, int32_t untilTicks);
};

class AssassinSpellTO : public protobuf::PolyMessage<AssassinSpellTO, SpellTO> {
 public:
  PB_FIELDS()

  void UpdateSpell(BattleProcessContext& context) override;
};

}  // namespace trelk::model::spells

PB_EXTERN_POLY(trelk::gameconfig::spells::AssassinSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::AssassinSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::SpinAttackSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::SpinAttackSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::AssassinSpellTO);
PB_EXTERN_POLY(trelk::model::spells::SpinAttackSpellTO);
