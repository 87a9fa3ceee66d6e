// The copies, moves and destructors of the item templates with the most fields, compiled once
// here rather than in every unit that copies one.
#include "items/item_kinds.h"

namespace trelk::gameconfig::items {
PB_DEFINE_SPECIAL_MEMBERS(BombermanBombItemTemplate);
}  // namespace trelk::gameconfig::items
