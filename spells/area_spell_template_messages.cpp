// The lightning's, slow-down area's and poison cloud's templates' and stats'
// message operations, kept apart from their rules: defining a message's
// operations costs more compile memory than a rule.
#include "spells/area_spells.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::spells::LightningSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::LightningSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::AreaSlowDownSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::AreaSlowDownSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::PoisonCloudSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::PoisonCloudSpellStats);
