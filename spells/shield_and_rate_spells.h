// The team shield (shields the hero leading the caster's chain for the
// spell's duration) and the speed boost (shortens that hero's automatic-attack
// cooldown), both undone when the spell ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

// ---------------------------------------------------------------- team shield
class ShieldTeamSpellTemplate
    : public protobuf::PolyMessage<ShieldTeamSpellTemplate, SpellTemplate> {
 public:
  PB_FIELDS()

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

// ---------------------------------------------------------------- speed boost
class SpeedBoostSpellTemplate
    : public protobuf::PolyMessage<SpeedBoostSpellTemplate, SpellTemplate> {
 public:
  PB_FIELDS()

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class SpeedBoostSpellStats : public protobuf::PolyMessage<SpeedBoostSpellStats, SpellStats> {
 public:
  int32_t reducedAutoAttackCooldownPercentage = 0;
  PB_FIELDS(PB_FIELD(102, reducedAutoAttackCooldownPercentage))
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

class ShieldTeamSpellTO : public protobuf::PolyMessage<ShieldTeamSpellTO, SpellTO> {
 public:
  PB_FIELDS()

  void UpdateSpell(BattleProcessContext& context) override;
  void EndSpell(BattleProcessContext& context) override;
};

class SpeedBoostSpellTO : public protobuf::PolyMessage<SpeedBoostSpellTO, SpellTO> {
 public:
  // The heroes whose cooldown this record changed, in the order changed.
  std::vector<int32_t> statsBoostedHeroIds;
  PB_FIELDS(PB_FIELD(102, statsBoostedHeroIds))

  void UpdateSpell(BattleProcessContext& context) override;
  void EndSpell(BattleProcessContext& context) override;
  void BoostAttackRate(BattleProcessContext& context,
                       const gameconfig::spells::SpeedBoostSpellTemplate& spellTemplate,
                       const gameconfig::spells::SpeedBoostSpellStats& stats);
};

}  // namespace trelk::model::spells

namespace trelk::spells {

// The kinds of which a player keeps one live record: a new cast takes the
// first listed record of kind K of the caster's player and refills it as the
// cast will, so that the frame finds it listed and restarts its time instead
// of listing a second one. Null when the player has none.
template <class K>
std::unique_ptr<K> RefilledListedRecord(BattleProcessContext& context,
                                        const SpellTemplate& spellTemplate, const HeroTO& caster) {
  for (auto& listed : context.GetProgress().activeSpells) {
    auto* record = listed ? dynamic_cast<K*>(listed.get()) : nullptr;
    if (!record || record->mappedOwnerPlayerId != caster.mappedPlayerId) continue;
    const SpellStats* stats = ConfigOf(context).GetSpellStats(spellTemplate.id, caster.spellLevel);
    record->remainingTicks = spellTemplate.GetDuration(stats);
    record->templateId = spellTemplate.id;
    record->spellLevel = caster.spellLevel;
    record->spellCasterHeroId = caster.heroId;
    record->spellCasterTrelkId = caster.belongsTOTrelkId;
    record->spellCasterHeroTemplateId = caster.templateId;
    record->mappedOwnerPlayerId = caster.mappedPlayerId;
    record->spellTriggeredAtTick = context.GetProgress().tickNum;
    return std::make_unique<K>(*record);
  }
  return nullptr;
}

}  // namespace trelk::spells

PB_EXTERN_POLY(trelk::gameconfig::spells::ShieldTeamSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::SpeedBoostSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::SpeedBoostSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::ShieldTeamSpellTO);
PB_EXTERN_POLY(trelk::model::spells::SpeedBoostSpellTO);
