// The roll-and-bounce: the caster's chain rolls as a ball for the spell's
// duration, faster, harder to hurt and unable to attack, smashing what lies
// ahead and bouncing off enemy heroes and towers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/hero_templates.h"
#include "simulation/view_events.h"
#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

class RollAndBounceSpellTemplate
    : public protobuf::PolyMessage<RollAndBounceSpellTemplate, SpellTemplate> {
 public:
  PB_SPECIAL_MEMBERS(RollAndBounceSpellTemplate);
  int32_t bounceIntervalTicks = 0;
  int32_t defencePercentage = 0;
  int32_t beginAnimationTicks = 0;
  int32_t endAnimationMS = 0;
  std::optional<std::string> heroReplaceAsset;
  int32_t maxBounces = 0;
  int32_t blickingBeforeEndDurationMS = 0;
  int32_t noCollisionTicksAfter = 0;
  std::optional<std::string> endSoundEffect;
  PB_FIELDS(PB_FIELD(101, bounceIntervalTicks), PB_FIELD(102, defencePercentage),
            PB_FIELD(103, beginAnimationTicks), PB_FIELD(104, endAnimationMS),
            PB_FIELD(105, heroReplaceAsset), PB_FIELD(106, maxBounces),
            PB_FIELD(107, blickingBeforeEndDurationMS), PB_FIELD(108, noCollisionTicksAfter),
            PB_FIELD(109, endSoundEffect))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class RollAndBounceSpellStats
    : public protobuf::PolyMessage<RollAndBounceSpellStats, SpellStats> {
 public:
  int32_t speedBoost = 0;
  int32_t damageOnCollision = 0;
  PB_FIELDS(PB_FIELD(101, speedBoost), PB_FIELD(102, damageOnCollision))
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

class RollAndBounceSpellTO : public protobuf::PolyMessage<RollAndBounceSpellTO, SpellTO> {
 public:
  int32_t speedBoostEndTick = 0;
  bool areSpellEffectsApplied = false;
  std::optional<std::string> rollingHeroOriginalAsset;
  int32_t currentNumberOfBounces = 0;
  int32_t nextTickToBecomeAvailable = 0;
  bool isBlinking = false;
  PB_FIELDS(PB_FIELD(101, speedBoostEndTick), PB_FIELD(104, areSpellEffectsApplied),
            PB_FIELD(106, rollingHeroOriginalAsset), PB_FIELD(107, currentNumberOfBounces),
            PB_FIELD(108, nextTickToBecomeAvailable), PB_FIELD(109, isBlinking))

  void UpdateSpell(BattleProcessContext& context) override;
  // Undoes the roll on the chain; only the early end clears the flag.
  void EndSpell(BattleProcessContext& context) override;
  bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext& context) override;

  void StartRolling(BattleProcessContext& context, TrelkTO& spellOwnerTrelk,
                    const gameconfig::spells::RollAndBounceSpellStats& stats,
                    const gameconfig::spells::RollAndBounceSpellTemplate& spellTemplate);
  void TickRolling(BattleProcessContext& context, TrelkTO& spellOwnerTrelk,
                   const gameconfig::spells::RollAndBounceSpellTemplate& spellTemplate,
                   const gameconfig::spells::RollAndBounceSpellStats& stats);

  // "World/Heroes/" and the model name, then "_Skins/" and the skin when there is one.
  static std::string GetSpellCasterHeroAssetPath(const gameconfig::HeroTemplate* heroTemplate,
                                                 const std::optional<std::string>& skinId);
  // Attacks of the chain and its leader open again, or wait for the roll's end.
  void ToggleAttack(TrelkTO& trelk, HeroTO* leader, bool allow) const;
  HeroTO* GetSpellCasterHero(TrelkTO& spellOwnerTrelk) const;
};

}  // namespace trelk::model::spells

PB_EXTERN_POLY(trelk::gameconfig::spells::RollAndBounceSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::RollAndBounceSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::RollAndBounceSpellTO);
