// The kinds that work around the caster: the lightning (one target struck
// every attack interval, a secondary strike on its chain's leader), the
// slow-down area (a speed penalty on every enemy chain whose leader is near)
// and the poison cloud (one shared poison carried by a fan of projectiles).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

// ---------------------------------------------------------------- lightning
class LightningSpellTemplate : public protobuf::PolyMessage<LightningSpellTemplate, SpellTemplate> {
 public:
  // Ticks from one strike to the next; the first strike does not wait for it.
  int32_t attackIntervalTicks = 0;
  std::optional<std::string> spellAreaViewAsset;
  // The numbers identify the fields in serialised messages, so changing or reusing one makes data
  // written earlier read wrongly. This holds for the field lists of the other types here too.
  PB_FIELDS(PB_FIELD(101, attackIntervalTicks), PB_FIELD(102, spellAreaViewAsset))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class LightningSpellStats : public protobuf::PolyMessage<LightningSpellStats, SpellStats> {
 public:
  // Dealt to the struck hero; secondaryDamage is handed over in the same attack call.
  int32_t damage = 0;
  int32_t secondaryDamage = 0;
  PB_FIELDS(PB_FIELD(100, damage), PB_FIELD(101, secondaryDamage))
};

// ---------------------------------------------------------------- slow-down area
class AreaSlowDownSpellTemplate
    : public protobuf::PolyMessage<AreaSlowDownSpellTemplate, SpellTemplate> {
 public:
  // Despite its name it times no damage: it is how many ticks each slow-down lasts, counted from
  // the update that applies it.
  int32_t dotIntervalTicks = 0;
  std::optional<std::string> spellAreaViewAsset;
  PB_FIELDS(PB_FIELD(101, dotIntervalTicks), PB_FIELD(102, spellAreaViewAsset))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class AreaSlowDownSpellStats : public protobuf::PolyMessage<AreaSlowDownSpellStats, SpellStats> {
 public:
  // A positive value slows: 30 takes 30 percent of the leader's heroSpeed. The code that applies
  // it turns the sign round, so a negative value here would speed enemies up.
  int32_t slowdownPercentage = 0;
  PB_FIELDS(PB_FIELD(100, slowdownPercentage))
};

// ---------------------------------------------------------------- poison cloud
class PoisonCloudSpellTemplate
    : public protobuf::PolyMessage<PoisonCloudSpellTemplate, SpellTemplate> {
 public:
  std::optional<std::string> projectileTemplateId;
  // Angle between neighbouring shots of the fan. Its multiples, on both sides, must be angles that
  // the rotation accepts, or the whole cast fires nothing.
  int32_t projectileAngleGap = 0;
  // Counts the straight shot too, so 3 means one straight and one on each side.
  int32_t numberOfProjectiles = 0;
  std::optional<std::string> effectVfxAsset;
  // Length of the poison itself, apart from the spell's duration; the shown seconds and number of
  // attacks are both worked out from it.
  int32_t poisonDurationTicks = 0;
  // Ticks between two doses of the poison. Zero is allowed for in the stat lines, which then show
  // one attack.
  int32_t dotIntervalTicks = 0;
  PB_FIELDS(PB_FIELD(100, projectileTemplateId), PB_FIELD(101, projectileAngleGap),
            PB_FIELD(102, numberOfProjectiles), PB_FIELD(103, effectVfxAsset),
            PB_FIELD(104, poisonDurationTicks), PB_FIELD(105, dotIntervalTicks))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class PoisonCloudSpellStats : public protobuf::PolyMessage<PoisonCloudSpellStats, SpellStats> {
 public:
  int32_t dotDamageAmount = 0;
  PB_FIELDS(PB_FIELD(101, dotDamageAmount))
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

// Keeps its target and its strike schedule in serialised fields, so a record that is restored
// halfway goes on with the same hero and the same next tick.
class LightningSpellTO : public protobuf::PolyMessage<LightningSpellTO, SpellTO> {
 public:
  // Zero means that no target is set. It is filled by InitTargetHero or by the search in the first
  // update, and is not changed by later strikes.
  int32_t primaryTargetHeroId = 0;
  // The tick of the next strike. The first update overwrites it with the current tick, so its
  // starting value does not matter.
  int32_t nextActiveTick = 0;
  // Centre of the target search. When empty and no target is set, the first update fills it with
  // the caster's position.
  protobuf::Owned<LongPosition> aimPosition;
  PB_FIELDS(PB_FIELD(101, primaryTargetHeroId), PB_FIELD(102, nextActiveTick),
            PB_FIELD(103, aimPosition))

  void UpdateSpell(BattleProcessContext& context) override;
  void EndSpell(BattleProcessContext& context) override;
  void InitTargetHero(HeroTO& target) override;

  // Breaks the destructible obstacles and tiles on the line between the two.
  void DestroyObstaclesBetweenOwnerAndTarget(BattleProcessContext& context,
                                             const LongPosition& owner, const LongPosition& target);
};

class AreaSlowDownSpellTO : public protobuf::PolyMessage<AreaSlowDownSpellTO, SpellTO> {
 public:
  int32_t nextActiveTick = 0;
  PB_FIELDS(PB_FIELD(100, nextActiveTick))

  void UpdateSpell(BattleProcessContext& context) override;
  void EndSpell(BattleProcessContext& context) override;
  // The area has no position of its own and is measured from the caster, so it cannot go on
  // without one.
  bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext&) override { return true; }
  // Shows the area view again after the presentation lost it; needs no living
  // caster, so a restored or deserialised record shows it the same.
  void ResyncSpellView(::BattleRepositoryFactory& factory,
                       simulation::ActionEventQueue& actionEvents) const override;
};

class PoisonCloudSpellTO : public protobuf::PolyMessage<PoisonCloudSpellTO, SpellTO> {
 public:
  // Empty until a point is chosen or the shot finds a target. It stays empty when the cloud is
  // fired along the caster's facing.
  protobuf::Owned<LongPosition> aimPosition;
  PB_FIELDS(PB_FIELD(101, aimPosition))

  void UpdateSpell(BattleProcessContext& context) override;

  // Expects to be called once per cast, from the first update: each call starts another poison and
  // another fan.
  void ShootPoisonCloud(BattleProcessContext& context, const gameconfig::GameConfig& config,
                        const gameconfig::spells::PoisonCloudSpellTemplate& spellTemplate);
};

}  // namespace trelk::model::spells

// Each type listed here has its operations defined once, by PB_DEFINE_POLY in one of the two
// message source files. A new message type needs both lines.
PB_EXTERN_POLY(trelk::gameconfig::spells::AreaSlowDownSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::AreaSlowDownSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::LightningSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::LightningSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::PoisonCloudSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::PoisonCloudSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::AreaSlowDownSpellTO);
PB_EXTERN_POLY(trelk::model::spells::LightningSpellTO);
PB_EXTERN_POLY(trelk::model::spells::PoisonCloudSpellTO);
