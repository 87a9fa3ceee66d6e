/*
 * Fills a registry that ties a number to each concrete spell message, separately for the base
 * types SpellTemplate, SpellTO and SpellStats. One kind has the same number under each base it is
 * registered for, so the numbers are unique per base and not overall. Templates and records are
 * entered by one function, stats by another, and a registry that has to know all three needs both
 * calls.
 */
#include "spells/registration.h"

#include "spells/area_spells.h"
#include "spells/heal_and_drain_spells.h"
#include "spells/mirror_and_dash_spells.h"
#include "spells/projectile_spells.h"
#include "spells/rain_and_bomb_spells.h"
#include "spells/roll_spell.h"
#include "spells/shield_and_rate_spells.h"
#include "spells/spin_and_assassin_spells.h"
#include "spells/swing_and_shot_spells.h"

namespace trelk::spells {

// A new kind needs its template and its record here under one unused number, for example 119 for
// MissileRainSpellTemplate and MissileRainSpellTO.
void RegisterSpells(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::spells;
  using namespace model::spells;
  using gameconfig::SpellTemplate;
  // The numbers have gaps, such as 102 and 104 to 107, so read the list before choosing one, and
  // keep the numbers in use: they identify the kind, not the position in this list.
  r.Register<HealTeamSpellTemplate, SpellTemplate>(100);
  r.Register<SpeedBoostSpellTemplate, SpellTemplate>(101);
  r.Register<ShieldTeamSpellTemplate, SpellTemplate>(103);
  r.Register<MirrorSpellTemplate, SpellTemplate>(108);
  r.Register<VampireSpellTemplate, SpellTemplate>(113);
  r.Register<AssassinSpellTemplate, SpellTemplate>(117);
  r.Register<GatlingShotSpellTemplate, SpellTemplate>(118);
  r.Register<MissileRainSpellTemplate, SpellTemplate>(119);
  r.Register<LightningSpellTemplate, SpellTemplate>(120);
  r.Register<RollAndBounceSpellTemplate, SpellTemplate>(123);
  r.Register<BombermanSpellTemplate, SpellTemplate>(124);
  r.Register<DizzyShotSpellTemplate, SpellTemplate>(125);
  r.Register<AreaSlowDownSpellTemplate, SpellTemplate>(126);
  r.Register<MultiProjectilesSpellTemplate, SpellTemplate>(127);
  r.Register<MeleeSwingProjectilesSpellTemplate, SpellTemplate>(128);
  r.Register<PoisonCloudSpellTemplate, SpellTemplate>(129);
  r.Register<SpinAttackSpellTemplate, SpellTemplate>(130);
  r.Register<DashSpellTemplate, SpellTemplate>(131);
  r.Register<DestinationProjectilesSpellTemplate, SpellTemplate>(132);
  r.Register<AccurateProjectilesSpellTemplate, SpellTemplate>(133);
  // The same numbers in the same order as the templates above, which makes a missing or swapped
  // entry easy to spot.
  r.Register<HealTeamSpellTO, SpellTO>(100);
  r.Register<SpeedBoostSpellTO, SpellTO>(101);
  r.Register<ShieldTeamSpellTO, SpellTO>(103);
  r.Register<MirrorSpellTO, SpellTO>(108);
  r.Register<VampireSpellTO, SpellTO>(113);
  r.Register<AssassinSpellTO, SpellTO>(117);
  r.Register<GatlingShotSpellTO, SpellTO>(118);
  r.Register<MissileRainSpellTO, SpellTO>(119);
  r.Register<LightningSpellTO, SpellTO>(120);
  r.Register<RollAndBounceSpellTO, SpellTO>(123);
  r.Register<BombermanSpellTO, SpellTO>(124);
  r.Register<DizzyShotSpellTO, SpellTO>(125);
  r.Register<AreaSlowDownSpellTO, SpellTO>(126);
  r.Register<MultiProjectilesSpellTO, SpellTO>(127);
  r.Register<MeleeSwingProjectilesSpellTO, SpellTO>(128);
  r.Register<PoisonCloudSpellTO, SpellTO>(129);
  r.Register<SpinAttackSpellTO, SpellTO>(130);
  r.Register<DashSpellTO, SpellTO>(131);
  r.Register<DestinationProjectilesSpellTO, SpellTO>(132);
  r.Register<AccurateProjectilesSpellTO, SpellTO>(133);
}

// Not each kind has stats: 103, 131, 132 and 133 are registered above but have no entry here.
void RegisterSpellStats(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::spells;
  r.Register<HealTeamSpellStats, SpellStats>(100);
  r.Register<SpeedBoostSpellStats, SpellStats>(101);
  r.Register<MirrorSpellStats, SpellStats>(108);
  r.Register<VampireSpellStats, SpellStats>(113);
  r.Register<AssassinSpellStats, SpellStats>(117);
  r.Register<GatlingShotSpellStats, SpellStats>(118);
  // The number matches the template's 119, as with the other stats here.
  r.Register<MissileRainSpellStats, SpellStats>(119);
  r.Register<LightningSpellStats, SpellStats>(120);
  r.Register<RollAndBounceSpellStats, SpellStats>(123);
  r.Register<BombermanSpellStats, SpellStats>(124);
  r.Register<DizzyShotSpellStats, SpellStats>(125);
  r.Register<AreaSlowDownSpellStats, SpellStats>(126);
  // Registered although the class adds no fields of its own.
  r.Register<MultiProjectilesSpellStats, SpellStats>(127);
  r.Register<MeleeSwingProjectilesSpellStats, SpellStats>(128);
  r.Register<PoisonCloudSpellStats, SpellStats>(129);
  r.Register<SpinAttackSpellStats, SpellStats>(130);
}

}  // namespace trelk::spells
