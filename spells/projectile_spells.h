// The automatic-attack kinds that fire projectiles: the fan of waves
// (multi-projectiles), the hit on one target every active tick (accurate
// projectiles) and the marker that lies on a destination (destination
// projectiles).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

// The configuration of the wave fan. ShootProjectiles receives it as a const reference, so
// whatever changes during a cast is kept in MultiProjectilesSpellTO and not here.
class MultiProjectilesSpellTemplate
    : public protobuf::PolyMessage<MultiProjectilesSpellTemplate, SpellTemplate> {
 public:
  PB_SPECIAL_MEMBERS(MultiProjectilesSpellTemplate);
  std::optional<std::string> projectileTemplateId;
  int32_t projectileAngleGap = 0;
  int32_t numberOfProjectiles = 0;
  int32_t numberOfProjectileWaves = 0;
  bool waveDirectionCorrection = false;
  int32_t waveIntervalInTicks = 0;
  int32_t rotateAnglePerWave = 0;
  // Tags belong to one class: projectileTemplateId has 100 here but 101 in the two templates
  // below. The number, not the position in the list, identifies a field in the encoded message, so
  // a field that is moved or renamed keeps its tag.
  PB_FIELDS(PB_FIELD(100, projectileTemplateId), PB_FIELD(101, projectileAngleGap),
            PB_FIELD(102, numberOfProjectiles), PB_FIELD(103, numberOfProjectileWaves),
            PB_FIELD(104, waveDirectionCorrection), PB_FIELD(105, waveIntervalInTicks),
            PB_FIELD(106, rotateAnglePerWave))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
};

// Adds no field to SpellStats, yet it is registered under id 127 like the template and the record
// of this kind. The other two kinds in this header have no stats class.
class MultiProjectilesSpellStats
    : public protobuf::PolyMessage<MultiProjectilesSpellStats, SpellStats> {
 public:
  PB_FIELDS()
};

class AccurateProjectilesSpellTemplate
    : public protobuf::PolyMessage<AccurateProjectilesSpellTemplate, SpellTemplate> {
 public:
  // Optional, so an absent id is distinct from an empty one and has to be tested before it is
  // dereferenced.
  std::optional<std::string> projectileTemplateId;
  PB_FIELDS(PB_FIELD(101, projectileTemplateId))

  TRELK_SPELL_TEMPLATE_OPS;
};

class DestinationProjectilesSpellTemplate
    : public protobuf::PolyMessage<DestinationProjectilesSpellTemplate, SpellTemplate> {
 public:
  std::optional<std::string> projectileTemplateId;
  PB_FIELDS(PB_FIELD(101, projectileTemplateId))

  TRELK_SPELL_TEMPLATE_OPS;
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

class MultiProjectilesSpellTO : public protobuf::PolyMessage<MultiProjectilesSpellTO, SpellTO> {
 public:
  // This and waveCount are message fields, so a record encoded halfway through a cast carries its
  // progress along.
  int32_t nextWaveTick = 0;
  int32_t waveCount = 0;
  // An id rather than a pointer: the hero has to be looked up again on use, and may be gone by
  // then.
  int32_t targetHeroId = 0;
  // Empty until something assigns it, so test it before dereferencing.
  protobuf::Owned<LongPosition> directionToEnemy;
  PB_FIELDS(PB_FIELD(100, nextWaveTick), PB_FIELD(101, waveCount), PB_FIELD(102, targetHeroId),
            PB_FIELD(103, directionToEnemy))

  void UpdateSpell(BattleProcessContext& context) override;
  bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext&) override { return true; }
  bool PlaysHeroCastSpellAnim() const override { return false; }
  void InitTargetHero(HeroTO& target) override;
  void InitAimPosition(const LongPosition& aim, const LongPosition& attacker) override;

  // Takes the template by reference, so a missing or mismatched template has to be dealt with
  // before the call.
  void ShootProjectiles(BattleProcessContext& context,
                        const gameconfig::spells::MultiProjectilesSpellTemplate& spellTemplate);
};

class AccurateProjectilesSpellTO
    : public protobuf::PolyMessage<AccurateProjectilesSpellTO, SpellTO> {
 public:
  int32_t targetHeroId = 0;
  PB_FIELDS(PB_FIELD(100, targetHeroId))

  void UpdateSpell(BattleProcessContext& context) override;
  bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext&) override { return true; }
  bool PlaysHeroCastSpellAnim() const override { return false; }
  // The one Init override of this record: it takes a target hero but, unlike the other two records
  // here, no aim position.
  void InitTargetHero(HeroTO& target) override;
};

class DestinationProjectilesSpellTO
    : public protobuf::PolyMessage<DestinationProjectilesSpellTO, SpellTO> {
 public:
  protobuf::Owned<LongPosition> destination;
  int32_t nextProjectTileIn = 0;
  PB_FIELDS(PB_FIELD(100, destination), PB_FIELD(101, nextProjectTileIn))

  void UpdateSpell(BattleProcessContext& context) override;
  bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext&) override { return true; }
  bool PlaysHeroCastSpellAnim() const override { return false; }
  void InitTargetHero(HeroTO& target) override;
  void InitAimPosition(const LongPosition& aim, const LongPosition& attacker) override;

  // Template and attacker are both const references: the caller resolves them first, and this call
  // changes neither through them.
  void ShootProjectTile(
      BattleProcessContext& context,
      const gameconfig::spells::DestinationProjectilesSpellTemplate& spellTemplate,
      const HeroTO& attacker);
};

}  // namespace trelk::model::spells

// These stand at global scope with fully qualified names. Each type named here also needs its
// PB_DEFINE_POLY in a source file.
PB_EXTERN_POLY(trelk::gameconfig::spells::AccurateProjectilesSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::DestinationProjectilesSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::MultiProjectilesSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::MultiProjectilesSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::AccurateProjectilesSpellTO);
PB_EXTERN_POLY(trelk::model::spells::DestinationProjectilesSpellTO);
PB_EXTERN_POLY(trelk::model::spells::MultiProjectilesSpellTO);
