// The tile templates' and tiles' message operations, kept apart from the rules: defining a
// message's operations costs more compile memory than a rule.
#include "items/tile_kinds.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::tiles::PoisonTileTemplate);
PB_DEFINE_POLY(trelk::gameconfig::tiles::HealingTileTemplate);
PB_DEFINE_POLY(trelk::gameconfig::tiles::EssenceWellTileTemplate);
PB_DEFINE_POLY(trelk::gameconfig::tiles::LightningTileTemplate);
PB_DEFINE_POLY(trelk::gameconfig::tiles::InvisibleTileTemplate);
PB_DEFINE_POLY(trelk::model::tiles::PoisonTileTO);
PB_DEFINE_POLY(trelk::model::tiles::HealingTileTO);
PB_DEFINE_POLY(trelk::model::tiles::EssenceWellTileTO);
PB_DEFINE_POLY(trelk::model::tiles::LightningTileTO);
PB_DEFINE_POLY(trelk::model::tiles::InvisibleTileTO);
