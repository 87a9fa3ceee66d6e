/*
 * Defines the protobuf support for the polymorphic item template family and its string-keyed map.
 */
#include "gameconfig/item_templates.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::gameconfig::items::ItemTemplate);

PB_DEFINE_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::items::ItemTemplate>);
