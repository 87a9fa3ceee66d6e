#include "spells/registration.h"

#include "spells/area_spells.h"
#include "spells/pending_spells.h"
#include "spells/projectile_spells.h"
#include "spells/rain_and_bomb_spells.h"
#include "spells/swing_and_shot_spells.h"

namespace trelk::spells {

void RegisterSpells(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::spells;
  using namespace model::spells;
  using gameconfig::SpellTemplate;
  r.Register<GatlingShotSpellTemplate, SpellTemplate>(118);
  r.Register<DizzyShotSpellTemplate, SpellTemplate>(125);
  r.Register<MultiProjectilesSpellTemplate, SpellTemplate>(127);
  r.Register<MeleeSwingProjectilesSpellTemplate, SpellTemplate>(128);
  r.Register<DestinationProjectilesSpellTemplate, SpellTemplate>(132);
  r.Register<AccurateProjectilesSpellTemplate, SpellTemplate>(133);
  r.Register<GatlingShotSpellTO, SpellTO>(118);
  r.Register<DizzyShotSpellTO, SpellTO>(125);
  r.Register<MultiProjectilesSpellTO, SpellTO>(127);
  r.Register<MeleeSwingProjectilesSpellTO, SpellTO>(128);
  r.Register<DestinationProjectilesSpellTO, SpellTO>(132);
  r.Register<AccurateProjectilesSpellTO, SpellTO>(133);
  r.Register<MissileRainSpellTemplate, SpellTemplate>(119);
  r.Register<LightningSpellTemplate, SpellTemplate>(120);
  r.Register<BombermanSpellTemplate, SpellTemplate>(124);
  r.Register<AreaSlowDownSpellTemplate, SpellTemplate>(126);
  r.Register<PoisonCloudSpellTemplate, SpellTemplate>(129);
  r.Register<MissileRainSpellTO, SpellTO>(119);
  r.Register<LightningSpellTO, SpellTO>(120);
  r.Register<BombermanSpellTO, SpellTO>(124);
  r.Register<AreaSlowDownSpellTO, SpellTO>(126);
  r.Register<PoisonCloudSpellTO, SpellTO>(129);
  RegisterPendingSpells(r);
}

void RegisterSpellStats(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::spells;
  r.Register<GatlingShotSpellStats, SpellStats>(118);
  r.Register<DizzyShotSpellStats, SpellStats>(125);
  r.Register<MultiProjectilesSpellStats, SpellStats>(127);
  r.Register<MeleeSwingProjectilesSpellStats, SpellStats>(128);
  r.Register<MissileRainSpellStats, SpellStats>(119);
  r.Register<LightningSpellStats, SpellStats>(120);
  r.Register<BombermanSpellStats, SpellStats>(124);
  r.Register<AreaSlowDownSpellStats, SpellStats>(126);
  r.Register<PoisonCloudSpellStats, SpellStats>(129);
  RegisterPendingSpellStats(r);
}

}  // namespace trelk::spells
