// The lightning's, slow-down area's and poison cloud's active records'
// message operations, kept apart from their rules and their templates'.
#include "spells/area_spells.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::spells::LightningSpellTO);
PB_DEFINE_POLY(trelk::model::spells::AreaSlowDownSpellTO);
PB_DEFINE_POLY(trelk::model::spells::PoisonCloudSpellTO);
