// The melee swing (an arc of short projectiles over the spell's duration),
// the gatling shot (a stream that follows a cycle of rotations) and the
// dizzy shot (delayed hits that freeze a chain or stop towers).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/collision_world.h"
#include "simulation/direction_service.h"
#include "spells/spell_support.h"

namespace trelk::gameconfig::spells {

// ---------------------------------------------------------------- melee swing
class MeleeSwingProjectilesSpellTemplate
    : public protobuf::PolyMessage<MeleeSwingProjectilesSpellTemplate, SpellTemplate> {
 public:
  // Optional, so an id that was never set can be told apart from one set to an empty string.
  std::optional<std::string> projectileTemplateId;
  int32_t projectileAngleGap = 0;
  // A whole-number angle like the gap above. Both start at 0, so a template that leaves them out
  // describes a swing with no spread.
  int32_t swingAngle = 0;
  bool clockwise = false;
  PB_FIELDS(PB_FIELD(101, projectileTemplateId), PB_FIELD(102, projectileAngleGap),
            PB_FIELD(103, swingAngle), PB_FIELD(104, clockwise))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
};

// Adds no fields to the base stats, because the swing's tuning is all in its template. It is still
// a message type of its own and needs its registration line at the end of the header.
class MeleeSwingProjectilesSpellStats
    : public protobuf::PolyMessage<MeleeSwingProjectilesSpellStats, SpellStats> {
 public:
  PB_FIELDS()
};

// ---------------------------------------------------------------- gatling shot
class GatlingShotSpellTemplate
    : public protobuf::PolyMessage<GatlingShotSpellTemplate, SpellTemplate> {
 public:
  std::optional<std::string> projectileId;
  // Sines and cosines are kept as integers in two parallel lists. A rotation needs both values of
  // the same angle, so the lists must keep equal length and order: entry 3 here belongs with entry
  // 3 of the cosines.
  std::vector<int32_t> magicSinAngles;
  std::vector<int32_t> magicCosAngles;
  int32_t attackIntervalTicks = 0;
  std::vector<std::string> impactAudioClipNames;
  // Written in this order, not by number.
  PB_FIELDS(PB_FIELD(101, projectileId), PB_FIELD(102, magicSinAngles),
            PB_FIELD(104, magicCosAngles), PB_FIELD(103, attackIntervalTicks),
            PB_FIELD(105, impactAudioClipNames))

  TRELK_SPELL_TEMPLATE_OPS;
  std::string GetDescription(const GameConfig& config, LocalisationRepository& localisation,
                             int32_t level) const override;
  // The swing has no such override and keeps the base's list, its own stats being empty. This
  // spell has a damage value to show.
  std::vector<SpellViewStat> GetStats(const GameConfig& config,
                                      LocalisationRepository& localisation,
                                      int32_t level) const override;
};

class GatlingShotSpellStats : public protobuf::PolyMessage<GatlingShotSpellStats, SpellStats> {
 public:
  int32_t damage = 0;
  PB_FIELDS(PB_FIELD(100, damage))
};

// ---------------------------------------------------------------- dizzy shot
class DizzyShotSpellTemplate : public protobuf::PolyMessage<DizzyShotSpellTemplate, SpellTemplate> {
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

class DizzyShotSpellStats : public protobuf::PolyMessage<DizzyShotSpellStats, SpellStats> {
 public:
  int32_t damage = 0;
  int32_t ticksDizzy = 0;
  // Number 101 is skipped. Keep ticksDizzy on 102, since a field's number is what identifies it in
  // serialized data.
  PB_FIELDS(PB_FIELD(100, damage), PB_FIELD(102, ticksDizzy))
};

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

// Progress of one swing. The template reaches ShootProjectiles as const, so whatever changes from
// shot to shot has to live here, and all three fields are serialized so that a restored battle can
// carry on mid-swing.
class MeleeSwingProjectilesSpellTO
    : public protobuf::PolyMessage<MeleeSwingProjectilesSpellTO, SpellTO> {
 public:
  int32_t nextSwingTicks = 0;
  int32_t currentProjectileIndex = 0;
  // Stays E until InitAimDirection replaces it.
  Direction aimDirection = Direction::E;
  PB_FIELDS(PB_FIELD(100, nextSwingTicks), PB_FIELD(101, currentProjectileIndex),
            PB_FIELD(102, aimDirection))

  void UpdateSpell(BattleProcessContext& context) override;
  // The answer ignores the battle context: the owner's death always asks for the swing to be
  // removed, however many projectiles are left.
  bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext&) override { return true; }
  bool PlaysHeroCastSpellAnim() const override { return false; }
  void InitAimDirection(Direction direction) override { aimDirection = direction; }

  void ShootProjectiles(
      BattleProcessContext& context,
      const gameconfig::spells::MeleeSwingProjectilesSpellTemplate& spellTemplate);
  // The two directions at right angles to the facing.
  static void CalculateSidesNormalDirection(const simulation::DirectionService& directionService,
                                            Direction facing, LongPosition& sideA,
                                            LongPosition& sideB);
  // Half the projectile's mean collision size out along the direction.
  static LongPosition GetProjectilePositionOffset(const LongPosition& direction,
                                                  const gameconfig::ProjectileTemplate& projectile);
  // Facings for which the two-sided swing runs its angles the other way.
  static bool IsNotValidForClockwise(Direction facing);
};

class GatlingShotSpellTO : public protobuf::PolyMessage<GatlingShotSpellTO, SpellTO> {
 public:
  // Starts at 0, which by itself cannot be told apart from a shot made at tick 0.
  int32_t lastShotTick = 0;
  int32_t lastShotIndex = 0;
  // A free position, where the swing keeps one of a fixed set of directions.
  protobuf::Owned<LongPosition> aimPosition;
  PB_FIELDS(PB_FIELD(100, lastShotTick), PB_FIELD(101, lastShotIndex), PB_FIELD(102, aimPosition))

  void UpdateSpell(BattleProcessContext& context) override;

  // The owner is a reference, so the caller must have found the hero first. The sine and cosine
  // are widened from the template's 32-bit entries because rotating multiplies them by
  // coordinates: 100000 * 30000 is 3000000000, already past the 32-bit limit of 2147483647.
  void ShootProjectile(BattleProcessContext& context, HeroTO& owner,
                       const gameconfig::spells::GatlingShotSpellTemplate& spellTemplate,
                       int64_t sin, int64_t cos);
};

// Unlike the other two spells, it adds no shot counter or tick of its own, only the aim.
class DizzyShotSpellTO : public protobuf::PolyMessage<DizzyShotSpellTO, SpellTO> {
 public:
  protobuf::Owned<LongPosition> aimPosition;
  PB_FIELDS(PB_FIELD(101, aimPosition))

  void UpdateSpell(BattleProcessContext& context) override;

  void ShootDizzy(BattleProcessContext& context,
                  const gameconfig::spells::DizzyShotSpellTemplate& spellTemplate);
  // One item of the search; false ends it.
  bool ApplyFoundItem(simulation::CollidableContext& collision, common::NGQuadTreeItem* item);
};

}  // namespace trelk::model::spells

// One line for each of the nine message types above, with full names because these stand outside
// the namespaces. A message type added to this header needs its line here too.
PB_EXTERN_POLY(trelk::gameconfig::spells::DizzyShotSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::DizzyShotSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::GatlingShotSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::GatlingShotSpellTemplate);
PB_EXTERN_POLY(trelk::gameconfig::spells::MeleeSwingProjectilesSpellStats);
PB_EXTERN_POLY(trelk::gameconfig::spells::MeleeSwingProjectilesSpellTemplate);
PB_EXTERN_POLY(trelk::model::spells::DizzyShotSpellTO);
PB_EXTERN_POLY(trelk::model::spells::GatlingShotSpellTO);
PB_EXTERN_POLY(trelk::model::spells::MeleeSwingProjectilesSpellTO);
