// The mirror (a computer-controlled copy of the caster's chain fights for the
// spell's duration, then dies without a killer and leaves) and the dash (the
// caster's chain shows itself and runs faster until the spell ends or the
// chain halts).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/direction.h"
#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

// ---------------------------------------------------------------- mirror
class MirrorSpellTemplate : public protobuf::PolyMessage<MirrorSpellTemplate, SpellTemplate> {
 public:
  std::optional<std::string> npcBehaviourTemplateId;
  PB_FIELDS(PB_FIELD(101, npcBehaviourTemplateId))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class MirrorSpellStats : public protobuf::PolyMessage<MirrorSpellStats, SpellStats> {
 public:
  int32_t heroLevel = 0;
  PB_FIELDS(PB_FIELD(100, heroLevel))
};

// ---------------------------------------------------------------- dash
// No description and no stat lines.
class DashSpellTemplate : public protobuf::PolyMessage<DashSpellTemplate, SpellTemplate> {
 public:
  int32_t boostedSpeed = 0;
  PB_FIELDS(PB_FIELD(100, boostedSpeed))

  TRELK_SPELL_TEMPLATE_OPS;
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

class MirrorSpellTO : public protobuf::PolyMessage<MirrorSpellTO, SpellTO> {
 public:
  int32_t mirrorTrelkId = 0;
  // Nothing fills it; carried as read.
  std::vector<int32_t> mirrorMinionsHeroIds;
  PB_FIELDS(PB_FIELD(101, mirrorTrelkId), PB_FIELD(102, mirrorMinionsHeroIds))

  void UpdateSpell(BattleProcessContext& context) override;
  void EndSpell(BattleProcessContext& context) override;
  void CreateMirrorTrelk(BattleProcessContext& context, const TrelkTO& targetTrelk,
                         const gameconfig::spells::MirrorSpellStats& stats,
                         const gameconfig::spells::MirrorSpellTemplate& spellTemplate);
};

class DashSpellTO : public protobuf::PolyMessage<DashSpellTO, SpellTO> {
 public:
  Direction dashStartFacing = Direction::E;
  PB_FIELDS(PB_FIELD(100, dashStartFacing))

  void UpdateSpell(BattleProcessContext& context) override;
  void EndSpell(BattleProcessContext& context) override;
  void BoostTrelk(BattleProcessContext& context, TrelkTO& spellCasterTrelk,
                  const gameconfig::spells::DashSpellTemplate& spellTemplate);
  void CancelBoost(BattleProcessContext& context, TrelkTO& spellCasterTrelk,
                   const gameconfig::spells::DashSpellTemplate& spellTemplate);
};

}  // namespace trelk::model::spells

PB_EXTERN_POLY(trelk::gameconfig::spells::DashSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::MirrorSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::MirrorSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::DashSpellTO);
PB_EXTERN_POLY(trelk::model::spells::MirrorSpellTO);
