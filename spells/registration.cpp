#include "spells/registration.h"

#include "spells/pending_spells.h"
#include "spells/projectile_spells.h"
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
  RegisterPendingSpells(r);
}

void RegisterSpellStats(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::spells;
  r.Register<GatlingShotSpellStats, SpellStats>(118);
  r.Register<DizzyShotSpellStats, SpellStats>(125);
  r.Register<MultiProjectilesSpellStats, SpellStats>(127);
  r.Register<MeleeSwingProjectilesSpellStats, SpellStats>(128);
  RegisterPendingSpellStats(r);
}

}  // namespace trelk::spells
