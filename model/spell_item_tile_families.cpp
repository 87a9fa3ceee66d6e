/*
 * Defines the protobuf operations of the spell, item and tile families and the item map.
 */
#include "model/families.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::model::spells::SpellTO);
PB_DEFINE_FAMILY(trelk::model::items::ItemTO);
PB_DEFINE_FAMILY(trelk::model::tiles::TileTO);

PB_DEFINE_MAP(int32_t, ::protobuf::Poly<trelk::model::items::ItemTO>);
