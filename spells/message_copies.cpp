// The copies, moves and destructors of the spell templates with the most fields, compiled once
// here rather than in every unit that copies one.
#include "spells/projectile_spells.h"
#include "spells/roll_spell.h"

namespace trelk::gameconfig::spells {
PB_DEFINE_SPECIAL_MEMBERS(MultiProjectilesSpellTemplate);
PB_DEFINE_SPECIAL_MEMBERS(RollAndBounceSpellTemplate);
}  // namespace trelk::gameconfig::spells
