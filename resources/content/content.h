// The built-in game content: what start-up loads as the "config" resource
// when nothing newer is cached. Each area is written as plain C++ data in its
// own file; BuildGameConfig puts them together.
#pragma once

#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/map_view_data.h"

namespace trelk::content {

// The whole configuration. Registers the client's kinds first.
gameconfig::GameConfig BuildGameConfig();

// The areas, each adding its collections to `config`.
void AddSettings(gameconfig::GameConfig& config);    // root, battle and bot settings
void AddHeroes(gameconfig::GameConfig& config);      // player heroes, NPCs and their levels
void AddSpells(gameconfig::GameConfig& config);      // spells and their stats per level
void AddItems(gameconfig::GameConfig& config);       // items, tiles, projectiles, obstacles
void AddBehaviours(gameconfig::GameConfig& config);  // the predefined behaviour trees
void AddMaps(gameconfig::GameConfig& config);        // maps, levels and world-map nodes
void AddQuests(gameconfig::GameConfig& config);      // daily quests, achievements and their settings
void AddShop(gameconfig::GameConfig& config);        // store products, coin packs and boosts

// The looks of the maps' backgrounds: each map's `sceneTemplate`, so its
// background template is "Maps/" and the look.
inline constexpr const char* kMeadowLook = "meadow";
inline constexpr const char* kDesertLook = "desert";
inline constexpr const char* kSnowLook = "snow";
inline constexpr const char* kSwampLook = "swamp";

// The sprite background of a map in its look, covering its width and height
// and a little beyond: the resource named as the map's id holds it, gzipped.
gameconfig::MapViewData BuildMapViewData(const gameconfig::MapTemplate& map);

// A hero and the spell of its slots it takes into battle.
struct HeroSpell {
  std::string heroId;
  std::string spellId;
};

// The level of each mode the bots play, for tools and tests, and the lineup
// its test battles field, one per player in spawn order; together the
// lineups cast every spell of the heroes' slots.
struct ModeLevel {
  std::string mode;
  std::string levelId;
  std::vector<HeroSpell> lineup;
};
const std::vector<ModeLevel>& ModeLevels();

// The tick interval of the built-in battle settings, and a battle's length.
inline constexpr int32_t kTickMs = 16;
inline constexpr int32_t kTicksPerSecond = 1000 / kTickMs;
inline constexpr int32_t kThreeMinutes = 180 * 1000 / kTickMs;

}  // namespace trelk::content
