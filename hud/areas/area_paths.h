/*
 * Keeps the template paths of the player areas in one place; being inline constexpr, the constants
 * can be included by several source files without duplicate definitions, and each path shares the
 * prefix UI/BattleHud/PlayerAreas.
 */
#pragma once

// The templates of the eight player areas, one per battle mode.

namespace area_paths {

inline constexpr const char* kKillPlayer = "UI/BattleHud/PlayerAreas/KillPlayer";
inline constexpr const char* kCollect = "UI/BattleHud/PlayerAreas/Collect";
inline constexpr const char* kCoopBoss = "UI/BattleHud/PlayerAreas/CoopBoss";
inline constexpr const char* kKillNpc = "UI/BattleHud/PlayerAreas/KillNpc";
inline constexpr const char* kSurvive = "UI/BattleHud/PlayerAreas/Survive";
inline constexpr const char* kKillTower = "UI/BattleHud/PlayerAreas/KillTower";
inline constexpr const char* kKillZombies = "UI/BattleHud/PlayerAreas/KillZombies";
inline constexpr const char* kDeathmatch = "UI/BattleHud/PlayerAreas/Deathmatch";

}  // namespace area_paths
