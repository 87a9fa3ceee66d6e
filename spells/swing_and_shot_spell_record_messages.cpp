// The melee swing's, gatling shot's and dizzy shot's active records' message
// operations, kept apart from their rules and their templates'.
#include "spells/swing_and_shot_spells.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::spells::MeleeSwingProjectilesSpellTO);
PB_DEFINE_POLY(trelk::model::spells::GatlingShotSpellTO);
PB_DEFINE_POLY(trelk::model::spells::DizzyShotSpellTO);
