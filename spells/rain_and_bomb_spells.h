// Two kinds that deliver a series of hits around one aim point, one per
// attack interval: the missile rain (markers that explode after a flight, in
// a five-point pattern around the aim) and the bomb drop (bomb pickups at an
// aim that moves along with the caster).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

// ---------------------------------------------------------------- missile rain
class MissileRainSpellTemplate
    : public protobuf::PolyMessage<MissileRainSpellTemplate, SpellTemplate> {
 public:
  // Names the missile. Without a matching projectile template the spell logs and does nothing that
  // tick. The marker has a fixed id in the source file.
  std::optional<std::string> projectileId;
  // The same at all levels, and also the divisor that splits durationTicks into flight times.
  int32_t numberOfMissiles = 0;
  // The least number of battle ticks between two shots.
  int32_t attackIntervalTicks = 0;
  PB_FIELDS(PB_FIELD(100, projectileId), PB_FIELD(102, numberOfMissiles),
            PB_FIELD(103, attackIntervalTicks))

  TRELK_SPELL_TEMPLATE_OPS;
  // CreateSpellTO and ResetSpellTO, defined in the source file, get their declarations from the
  // macro above.
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

// The damage is the one missile value that depends on the level.
class MissileRainSpellStats : public protobuf::PolyMessage<MissileRainSpellStats, SpellStats> {
 public:
  int32_t damage = 0;
  PB_FIELDS(PB_FIELD(101, damage))
};

// ---------------------------------------------------------------- bomb drop
class BombermanSpellTemplate : public protobuf::PolyMessage<BombermanSpellTemplate, SpellTemplate> {
 public:
  // If it is absent or names an item of another kind, UpdateSpell logs and drops nothing.
  std::optional<std::string> bombItemTemplateId;
  int32_t attackIntervalTicks = 0;
  PB_FIELDS(PB_FIELD(100, bombItemTemplateId), PB_FIELD(102, attackIntervalTicks))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class BombermanSpellStats : public protobuf::PolyMessage<BombermanSpellStats, SpellStats> {
 public:
  // The limit for bombsDropped. It is per level, whereas the missile count sits on the template.
  int32_t bombsAmount = 0;
  int32_t damage = 0;
  PB_FIELDS(PB_FIELD(101, bombsAmount), PB_FIELD(103, damage))
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

class MissileRainSpellTO : public protobuf::PolyMessage<MissileRainSpellTO, SpellTO> {
 public:
  // Also selects the pattern point of the next missile, so a reset to 0 starts the pattern at the
  // centre again.
  int32_t numMisslesShot = 0;
  // The battle tick of the last shot, not a countdown.
  int32_t lastShotTick = 0;
  // The centre of the pattern. Empty if the cast gave no aim; the first shot that finds a
  // destination then fills it, and it stays put afterwards.
  protobuf::Owned<LongPosition> aimPosition;
  PB_FIELDS(PB_FIELD(101, numMisslesShot), PB_FIELD(102, lastShotTick), PB_FIELD(104, aimPosition))

  void UpdateSpell(BattleProcessContext& context) override;

  // The point manualAimExtraRange ahead of the caster; null when its player
  // has no chain of its own.
  std::optional<LongPosition> GetInFrontDestination(
      BattleProcessContext& context, const HeroTO& caster,
      const gameconfig::spells::MissileRainSpellTemplate& spellTemplate) const;
  // Expects all configuration to be resolved and does not touch the shot count or the timing,
  // which belong to UpdateSpell.
  void ShootToDestination(BattleProcessContext& context, const HeroTO& caster,
                          const gameconfig::spells::MissileRainSpellTemplate& spellTemplate,
                          const gameconfig::ProjectileTemplate& missile,
                          const gameconfig::ProjectileTemplate& marker, int32_t flightTicks,
                          const LongPosition& destination, int32_t damage);
};

class BombermanSpellTO : public protobuf::PolyMessage<BombermanSpellTO, SpellTO> {
 public:
  int32_t lastBombTick = 0;
  // Counts bombs that were really created, so a failed attempt is repeated after the next
  // interval.
  int32_t bombsDropped = 0;
  // Unlike the centre of the missile rain, this point is shifted before each later bomb by the
  // distance the caster has moved.
  protobuf::Owned<LongPosition> aimPosition;
  // Where the caster stood at the last DeployBomb; empty before the first one.
  protobuf::Owned<LongPosition> lastCasterPosition;
  PB_FIELDS(PB_FIELD(101, lastBombTick), PB_FIELD(102, bombsDropped), PB_FIELD(103, aimPosition),
            PB_FIELD(104, lastCasterPosition))

  void UpdateSpell(BattleProcessContext& context) override;

  // Does not check interval or count, so calling it directly drops a bomb at once, even beyond
  // bombsAmount.
  void DeployBomb(BattleProcessContext& context,
                  const gameconfig::spells::BombermanSpellStats& stats);
};

}  // namespace trelk::model::spells

// The matching PB_DEFINE_POLY lines are at the end of the source file.
PB_EXTERN_POLY(trelk::gameconfig::spells::BombermanSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::BombermanSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::MissileRainSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::MissileRainSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::BombermanSpellTO);
PB_EXTERN_POLY(trelk::model::spells::MissileRainSpellTO);
