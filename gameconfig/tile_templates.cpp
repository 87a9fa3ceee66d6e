/*
 * Defines the protobuf operations of the tile template family and its string-keyed map.
 */
#include "gameconfig/tile_templates.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::gameconfig::tiles::TileTemplate);

PB_DEFINE_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::tiles::TileTemplate>);
