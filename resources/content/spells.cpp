// The spells: one function per kind, each writing its templates and their
// stats for every level. Stats ids are "<spell>-<level>"; spell ids hold no
// "-", so that the level is the id's second part.
#include "resources/content/content.h"
#include "spells/projectile_spells.h"
#include "spells/swing_and_shot_spells.h"

namespace trelk::content {

namespace {

namespace sp = gameconfig::spells;
using sp::SpellCastType;
using sp::SpellTargetType;

constexpr int32_t kLevels = 3;

// The fields every kind shares.
template <class T>
T Base(std::string id, int32_t cooldownTicks, int32_t durationTicks, SpellCastType cast,
       SpellTargetType target, int32_t areaSize) {
  T t;
  t.id = id;
  t.spritesheet = "spell_" + id;
  t.durationTicks = durationTicks;
  t.castDelayTicks = 6;
  t.affectAreaWidth = areaSize;
  t.affectAreaHeight = areaSize;
  t.targetType = target;
  t.spellVFX = "vfx_" + id;
  t.spellVFXDurationMS = 400;
  t.castAreaWidth = areaSize;
  t.castAreaHeight = areaSize;
  t.cooldownTicks = cooldownTicks;
  t.boostedCooldownTicks = cooldownTicks / 2;
  t.canAim = target != SpellTargetType::NO_TARGET;
  t.rank = 1;
  t.manualAimExtraRange = 1000;
  t.castingType = cast;
  t.castSpellShakeDurationMS = 100;
  return t;
}

template <class S, class PerLevel>
void AddStats(gameconfig::GameConfig& c, const std::string& spellId, PerLevel perLevel) {
  for (int32_t level = 1; level <= kLevels; ++level) {
    S s;
    s.id = spellId + "-" + std::to_string(level);
    s.level = level;
    perLevel(s, level);
    c.spellLevels.Add(*s.id, s);
  }
}

// A fan of arrows in waves; each level adds a tick to the volley.
void MultiProjectiles(gameconfig::GameConfig& c) {
  auto t = Base<sp::MultiProjectilesSpellTemplate>("volley", 8 * kTicksPerSecond, 40,
                                                   SpellCastType::AttackWithAim,
                                                   SpellTargetType::SINGLE, 7000);
  t.projectileTemplateId = "arrow";
  // Angles go in steps of the 5-degree table.
  t.projectileAngleGap = 10;
  t.numberOfProjectiles = 5;
  t.numberOfProjectileWaves = 3;
  t.waveDirectionCorrection = true;
  t.waveIntervalInTicks = 12;
  t.rotateAnglePerWave = 5;
  c.spells.Add(*t.id, t);
  AddStats<sp::MultiProjectilesSpellStats>(
      c, "volley", [](auto& s, int32_t level) { s.durationTicks = 36 + 6 * level; });
}

// An arc of short blade projectiles in front of the caster.
void MeleeSwing(gameconfig::GameConfig& c) {
  auto t = Base<sp::MeleeSwingProjectilesSpellTemplate>("cleave", 6 * kTicksPerSecond, 24,
                                                        SpellCastType::AttackWithoutAim,
                                                        SpellTargetType::NO_TARGET, 2500);
  t.projectileTemplateId = "swing";
  t.projectileAngleGap = 15;
  t.swingAngle = 150;
  t.clockwise = true;
  c.spells.Add(*t.id, t);
  AddStats<sp::MeleeSwingProjectilesSpellStats>(
      c, "cleave", [](auto& s, int32_t level) { s.durationTicks = 20 + 4 * level; });
}

// A stream of stones that sweeps through a small cycle of angles.
void GatlingShot(gameconfig::GameConfig& c) {
  auto t = Base<sp::GatlingShotSpellTemplate>("hailstorm", 9 * kTicksPerSecond, 90,
                                              SpellCastType::AttackWithAim, SpellTargetType::SINGLE,
                                              6000);
  t.projectileId = "hail";
  // 0, +10, -10, +5, -5 degrees, sine and cosine scaled by 1000.
  t.magicSinAngles = {0, 174, -174, 87, -87};
  t.magicCosAngles = {1000, 985, 985, 996, 996};
  t.attackIntervalTicks = 6;
  t.impactAudioClipNames = {"hail_hit_1", "hail_hit_2"};
  c.spells.Add(*t.id, t);
  AddStats<sp::GatlingShotSpellStats>(c, "hailstorm", [](auto& s, int32_t level) {
    s.durationTicks = 80 + 10 * level;
    s.damage = 40 + 15 * level;
  });
}

// A slow bolt that stuns the chain it hits (or stops a tower).
void DizzyShot(gameconfig::GameConfig& c) {
  auto t =
      Base<sp::DizzyShotSpellTemplate>("daze", 10 * kTicksPerSecond, 30,
                                       SpellCastType::AttackWithAim, SpellTargetType::SINGLE, 6500);
  t.projectileId = "dazebolt";
  c.spells.Add(*t.id, t);
  AddStats<sp::DizzyShotSpellStats>(c, "daze", [](auto& s, int32_t level) {
    s.damage = 80 + 30 * level;
    s.ticksDizzy = 45 + 15 * level;
  });
}

// ---- automatic attacks: what a hero fires at the enemy in reach between
// ---- its casts (`autoAttackSpells`, named by the heroes' autoAttackSpellId).

template <class T>
T AutoAttack(std::string id, int32_t durationTicks, int32_t reach) {
  T t = Base<T>(std::move(id), 0, durationTicks, SpellCastType::AttackWithoutAim,
                SpellTargetType::SINGLE, reach);
  t.castDelayTicks = 0;
  t.canAim = false;
  t.castSpellShakeDurationMS = 0;
  return t;
}

// One hit on the target; the kind has no stats of its own.
void AccurateProjectiles(gameconfig::GameConfig& c) {
  auto strike = AutoAttack<sp::AccurateProjectilesSpellTemplate>("strike", 0, 1500);
  strike.projectileTemplateId = "swing";
  c.autoAttackSpells.Add(*strike.id, strike);
  auto shot = AutoAttack<sp::AccurateProjectilesSpellTemplate>("shot", 0, 6000);
  shot.projectileTemplateId = "arrow";
  c.autoAttackSpells.Add(*shot.id, shot);
}

// Three arrows in one wave.
void MultiProjectilesAuto(gameconfig::GameConfig& c) {
  auto fan = AutoAttack<sp::MultiProjectilesSpellTemplate>("fan", 0, 5000);
  fan.projectileTemplateId = "bolt";
  fan.projectileAngleGap = 15;
  fan.numberOfProjectiles = 3;
  fan.numberOfProjectileWaves = 1;
  c.autoAttackSpells.Add(*fan.id, fan);
}

// A shell on the target's spot, marked by "projectileTarget" until it lands.
void DestinationProjectiles(gameconfig::GameConfig& c) {
  auto mortar = AutoAttack<sp::DestinationProjectilesSpellTemplate>("mortar", 30, 6000);
  mortar.projectileTemplateId = "shell";
  c.autoAttackSpells.Add(*mortar.id, mortar);
}

}  // namespace

void AddSpells(gameconfig::GameConfig& c) {
  // The spells heroes cast (`spells`), with their stats per level.
  MultiProjectiles(c);
  MeleeSwing(c);
  GatlingShot(c);
  DizzyShot(c);
  // ==== The spell kinds still to come (spells/pending_spells.h) go here:
  // ==== one function per kind like those above, with stats for levels 1-3.

  // The automatic attacks (`autoAttackSpells`).
  AccurateProjectiles(c);
  MultiProjectilesAuto(c);
  DestinationProjectiles(c);
}

}  // namespace trelk::content
