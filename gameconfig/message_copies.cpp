// The copies, moves and destructors of the configuration's deepest templates, compiled once
// here rather than in every unit that copies one.
#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/root_config.h"
#include "gameconfig/spell_templates.h"
#include "gameconfig/tile_templates.h"
#include "gameconfig/world_map.h"

namespace trelk::gameconfig {
PB_DEFINE_SPECIAL_MEMBERS(MapTemplate);
PB_DEFINE_SPECIAL_MEMBERS(EditorPoint);
PB_DEFINE_SPECIAL_MEMBERS(GameConfig);
PB_DEFINE_SPECIAL_MEMBERS(MapLevelTemplate);
PB_DEFINE_SPECIAL_MEMBERS(ProjectileTemplate);
PB_DEFINE_SPECIAL_MEMBERS(WorldMapNode);
PB_DEFINE_SPECIAL_MEMBERS(RootConfig);
PB_DEFINE_SPECIAL_MEMBERS(HeroTemplate);
PB_DEFINE_SPECIAL_MEMBERS(TileEditorPointData);
}  // namespace trelk::gameconfig

namespace trelk::gameconfig::items {
PB_DEFINE_SPECIAL_MEMBERS(ItemTemplate);
}  // namespace trelk::gameconfig::items

namespace trelk::gameconfig::tiles {
PB_DEFINE_SPECIAL_MEMBERS(TileTemplate);
}  // namespace trelk::gameconfig::tiles

namespace trelk::gameconfig::spells {
PB_DEFINE_SPECIAL_MEMBERS(SpellTemplate);
PB_DEFINE_SPECIAL_MEMBERS(SpellStats);
}  // namespace trelk::gameconfig::spells
