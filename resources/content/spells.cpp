// The spells: one function per kind, each writing its templates and their
// stats for every level. Stats ids are "<spell>-<level>"; spell ids hold no
// "-", so that the level is the id's second part.
#include "resources/content/content.h"
#include "spells/area_spells.h"
#include "spells/heal_and_drain_spells.h"
#include "spells/mirror_and_dash_spells.h"
#include "spells/projectile_spells.h"
#include "spells/rain_and_bomb_spells.h"
#include "spells/roll_spell.h"
#include "spells/shield_and_rate_spells.h"
#include "spells/spin_and_assassin_spells.h"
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
  t.castAreaViewAsset = "aim_area";
  t.castingType = cast;
  t.castSpellShakeDurationMS = 100;
  // Heard at the cast, and while the spell's button aims it.
  t.audioClipNames = {"spell_cast"};
  if (t.canAim) t.aimAudioClipName = "spell_aim";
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

// Heals the caster's side around it every half second.
void HealTeam(gameconfig::GameConfig& c) {
  auto t = Base<sp::HealTeamSpellTemplate>("rally", 12 * kTicksPerSecond, 3 * kTicksPerSecond,
                                           SpellCastType::Heal, SpellTargetType::ALL, 6000);
  t.dotIntervalTicks = kTicksPerSecond / 2;
  t.spellAreaViewAsset = "area_rally";
  c.spells.Add(*t.id, t);
  AddStats<sp::HealTeamSpellStats>(
      c, "rally", [](auto& s, int32_t level) { s.healHealthPoint = 30 + 15 * level; });
}

// Drains the enemies around the caster and heals it by a share of the damage.
void Vampire(gameconfig::GameConfig& c) {
  auto t =
      Base<sp::VampireSpellTemplate>("leech", 10 * kTicksPerSecond, 3 * kTicksPerSecond,
                                     SpellCastType::AttackWithoutAim, SpellTargetType::ALL, 5000);
  t.dotIntervalTicks = kTicksPerSecond / 3;
  t.effectVfxAsset = "vfx_leech_drain";
  c.spells.Add(*t.id, t);
  AddStats<sp::VampireSpellStats>(c, "leech", [](auto& s, int32_t level) {
    s.dotDamageAmount = 12 + 4 * level;
    s.healPercentage = 40 + 10 * level;
  });
}

// Shields the leader of the caster's chain; no stats of its own.
void ShieldTeam(gameconfig::GameConfig& c) {
  auto t = Base<sp::ShieldTeamSpellTemplate>("aegis", 14 * kTicksPerSecond, 3 * kTicksPerSecond,
                                             SpellCastType::Support, SpellTargetType::TRELK, 3000);
  c.spells.Add(*t.id, t);
}

// Shortens the automatic-attack cooldown of the chain's leader for a while.
void SpeedBoost(gameconfig::GameConfig& c) {
  auto t =
      Base<sp::SpeedBoostSpellTemplate>("frenzy", 12 * kTicksPerSecond, 5 * kTicksPerSecond,
                                        SpellCastType::StatBoost, SpellTargetType::TRELK, 3000);
  c.spells.Add(*t.id, t);
  AddStats<sp::SpeedBoostSpellStats>(c, "frenzy", [](auto& s, int32_t level) {
    s.reducedAutoAttackCooldownPercentage = 20 + 10 * level;
  });
}

// A bot-driven copy of the caster's chain, at a hero level that grows with
// the spell's.
void Mirror(gameconfig::GameConfig& c) {
  auto t = Base<sp::MirrorSpellTemplate>("twin", 18 * kTicksPerSecond, 6 * kTicksPerSecond,
                                         SpellCastType::Support, SpellTargetType::NO_TARGET, 3000);
  t.npcBehaviourTemplateId = "npchunter";
  c.spells.Add(*t.id, t);
  AddStats<sp::MirrorSpellStats>(c, "twin", [](auto& s, int32_t level) { s.heroLevel = level; });
}

// A burst of speed for the chain; the bots use it to cover long paths.
void Dash(gameconfig::GameConfig& c) {
  auto t = Base<sp::DashSpellTemplate>("sprint", 8 * kTicksPerSecond, 2 * kTicksPerSecond,
                                       SpellCastType::Support, SpellTargetType::NO_TARGET, 2000);
  t.boostedSpeed = 40;
  c.spells.Add(*t.id, t);
}

// Five meteors in a cross around the aim, one every 8 ticks.
void MissileRain(gameconfig::GameConfig& c) {
  auto t = Base<sp::MissileRainSpellTemplate>("meteors", 11 * kTicksPerSecond, 50,
                                              SpellCastType::AttackWithAim, SpellTargetType::SINGLE,
                                              4000);
  t.projectileId = "meteor";
  t.numberOfMissiles = 5;
  t.attackIntervalTicks = 8;
  t.manualAimExtraRange = 4000;
  c.spells.Add(*t.id, t);
  AddStats<sp::MissileRainSpellStats>(c, "meteors",
                                      [](auto& s, int32_t level) { s.damage = 60 + 20 * level; });
}

// Powder kegs dropped behind the caster as it runs.
void Bomberman(gameconfig::GameConfig& c) {
  auto t = Base<sp::BombermanSpellTemplate>("bombard", 12 * kTicksPerSecond, 2 * kTicksPerSecond,
                                            SpellCastType::AttackWithoutAim,
                                            SpellTargetType::NO_TARGET, 3000);
  t.bombItemTemplateId = "powderkeg";
  t.attackIntervalTicks = kTicksPerSecond / 2;
  c.spells.Add(*t.id, t);
  AddStats<sp::BombermanSpellStats>(c, "bombard", [](auto& s, int32_t level) {
    s.bombsAmount = 2 + level;
    s.damage = 90 + 30 * level;
  });
}

// A strike every half second on an enemy near the caster, and a weaker one on
// the leader of that enemy's chain.
void Lightning(gameconfig::GameConfig& c) {
  auto t = Base<sp::LightningSpellTemplate>("thunder", 12 * kTicksPerSecond, 2 * kTicksPerSecond,
                                            SpellCastType::AttackWithoutAim,
                                            SpellTargetType::SINGLE, 6000);
  t.attackIntervalTicks = kTicksPerSecond / 2;
  t.spellAreaViewAsset = "area_thunder";
  c.spells.Add(*t.id, t);
  AddStats<sp::LightningSpellStats>(c, "thunder", [](auto& s, int32_t level) {
    s.damage = 50 + 15 * level;
    s.secondaryDamage = 20 + 5 * level;
  });
}

// Slows every enemy chain whose leader comes near the caster.
void AreaSlowDown(gameconfig::GameConfig& c) {
  auto t = Base<sp::AreaSlowDownSpellTemplate>("mire", 13 * kTicksPerSecond, 4 * kTicksPerSecond,
                                               SpellCastType::AttackWithoutAim,
                                               SpellTargetType::ALL, 6000);
  t.dotIntervalTicks = kTicksPerSecond / 4;
  t.spellAreaViewAsset = "area_mire";
  c.spells.Add(*t.id, t);
  AddStats<sp::AreaSlowDownSpellStats>(
      c, "mire", [](auto& s, int32_t level) { s.slowdownPercentage = 20 + 10 * level; });
}

// A fan of three clouds that share one poison on whom they touch.
void PoisonCloud(gameconfig::GameConfig& c) {
  auto t = Base<sp::PoisonCloudSpellTemplate>("miasma", 10 * kTicksPerSecond, 20,
                                              SpellCastType::AttackWithAim, SpellTargetType::SINGLE,
                                              5000);
  t.projectileTemplateId = "miasma";
  t.projectileAngleGap = 15;
  t.numberOfProjectiles = 3;
  t.effectVfxAsset = "vfx_miasma_poison";
  t.poisonDurationTicks = 3 * kTicksPerSecond;
  t.dotIntervalTicks = kTicksPerSecond / 2;
  c.spells.Add(*t.id, t);
  AddStats<sp::PoisonCloudSpellStats>(
      c, "miasma", [](auto& s, int32_t level) { s.dotDamageAmount = 15 + 5 * level; });
}

// The chain rolls as a boulder, bouncing off up to four enemies.
void RollAndBounce(gameconfig::GameConfig& c) {
  auto t = Base<sp::RollAndBounceSpellTemplate>(
      "boulder", 12 * kTicksPerSecond, 3 * kTicksPerSecond, SpellCastType::AttackWithoutAim,
      SpellTargetType::NO_TARGET, 2000);
  t.bounceIntervalTicks = 10;
  t.defencePercentage = 50;
  t.beginAnimationTicks = 8;
  t.endAnimationMS = 300;
  t.heroReplaceAsset = "boulder";
  t.maxBounces = 4;
  t.blickingBeforeEndDurationMS = 500;
  t.noCollisionTicksAfter = 15;
  t.endSoundEffect = "boulder_end";
  c.spells.Add(*t.id, t);
  AddStats<sp::RollAndBounceSpellStats>(c, "boulder", [](auto& s, int32_t level) {
    s.speedBoost = 40 + 10 * level;
    s.damageOnCollision = 70 + 25 * level;
  });
}

// The caster spins, hitting every enemy close around it four times a second.
void SpinAttack(gameconfig::GameConfig& c) {
  auto t = Base<sp::SpinAttackSpellTemplate>("whirl", 10 * kTicksPerSecond, 2 * kTicksPerSecond,
                                             SpellCastType::AttackWithoutAim, SpellTargetType::ALL,
                                             3000);
  t.attackIntervalTicks = kTicksPerSecond / 4;
  t.spellAreaViewAsset = "area_whirl";
  c.spells.Add(*t.id, t);
  AddStats<sp::SpinAttackSpellStats>(c, "whirl",
                                     [](auto& s, int32_t level) { s.damage = 25 + 10 * level; });
}

// Knives at the weakest enemy hero near the caster, one a tick.
void Assassin(gameconfig::GameConfig& c) {
  auto t = Base<sp::AssassinSpellTemplate>("ambush", 12 * kTicksPerSecond, 20,
                                           SpellCastType::AttackWithoutAim, SpellTargetType::SINGLE,
                                           5000);
  t.projectileId = "knife";
  c.spells.Add(*t.id, t);
  AddStats<sp::AssassinSpellStats>(c, "ambush",
                                   [](auto& s, int32_t level) { s.damage = 8 + 3 * level; });
}

// ---- automatic attacks: what a hero fires at the enemy in reach between
// ---- its casts (`autoAttackSpells`, named by the heroes' autoAttackSpellId).

template <class T>
T AutoAttack(std::string id, int32_t durationTicks, int32_t reach) {
  T t = Base<T>(std::move(id), 0, durationTicks, SpellCastType::AttackWithoutAim,
                SpellTargetType::SINGLE, reach);
  t.castDelayTicks = 0;
  t.canAim = false;
  t.aimAudioClipName.reset();
  t.castSpellShakeDurationMS = 0;
  // A blow close by, a shot from further.
  t.audioClipNames = {reach <= 2000 ? "swing" : "shot"};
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
  HealTeam(c);
  Vampire(c);
  ShieldTeam(c);
  SpeedBoost(c);
  Mirror(c);
  Dash(c);
  MissileRain(c);
  Bomberman(c);
  Lightning(c);
  AreaSlowDown(c);
  PoisonCloud(c);
  RollAndBounce(c);
  SpinAttack(c);
  Assassin(c);

  // The automatic attacks (`autoAttackSpells`).
  AccurateProjectiles(c);
  MultiProjectilesAuto(c);
  DestinationProjectiles(c);
}

}  // namespace trelk::content
