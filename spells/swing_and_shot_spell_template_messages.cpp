// The melee swing's, gatling shot's and dizzy shot's templates' and stats'
// message operations, kept apart from their rules: defining a message's
// operations costs more compile memory than a rule.
#include "spells/swing_and_shot_spells.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::spells::MeleeSwingProjectilesSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::MeleeSwingProjectilesSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::GatlingShotSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::GatlingShotSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::DizzyShotSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::DizzyShotSpellStats);
