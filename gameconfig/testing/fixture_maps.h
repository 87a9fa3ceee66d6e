#pragma once

// Builders of map, level, hero and progression records for tests: fully
// populated instances (every field away from its default), maps that carry
// every kind of editor point, and levels of every battle-end rule number.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/map_view_data.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/win_conditions.h"

namespace trelk::gameconfig::fixtures {

using common::LongPosition;

// Editor points.

WeightedItem Weighted(std::string id, int32_t weight);

EditorPoint MakePoint(EditorPointType type, std::string name, LongPosition at,
                             protobuf::Poly<EditorPointData> data = nullptr);

PlayerSpawnEditorPointData PlayerSpawnData(int32_t playerId, int32_t teamId,
                                                  Direction direction = Direction::NNE);

StationaryNPCEditorPointData StationaryNpcData();

NpcSpawnEditorPointData NpcSpawnData(bool isBoss, int32_t playerId = 8, int32_t teamId = 3);

ObstacleEditorPointData ObstacleData(LongPosition bounds = {3000, 2000});

TeleportEditorPointData TeleportData();

TowerEditorPointData TowerData(int32_t playerId, int32_t teamId);

ItemEditorPointData ItemData();

TileEditorPointData TileData(std::string tileTemplateId, int32_t activationTick = 500);

ItemSpawnPointEditorPointData ItemSpawnData();

DestructibleObstacleEditorPointData DestructibleData();

// Data of a kind this build does not know (number 112).
UnknownEditorPointData UnknownPointData();

EditorPointList PointList(EditorPointType type, std::vector<EditorPoint> points);

// One list per kind, each point with the data its kind carries; the item
// spawn points also hold a point of an unknown data kind and one without data.
std::vector<EditorPointList> AllPointKinds();

// Maps.

DeathDrop FullDeathDrop(std::string npcHeroTemplateId = "goblin");

MapPath FullMapPath();

// Every field set, with every kind of editor point.
MapTemplate FullMap(std::string id = "map-1");

MapViewTile FullMapViewTile();

MapViewData FullMapViewData();

// Levels.

NPCSpawnUnit FullNpcSpawnUnit(std::string heroLevelId = "goblin-3");

NPCTrelkUnit FullNpcTrelkUnit(int32_t createAtTick = 600);

// A battle-end rule of the given number, held as the fallback kind. Its
// bytes are the kind's own fields, so that the value reads the same once the
// kind is registered.
protobuf::Poly<WinCondition> WinConditionOfType(int32_t typeNumber);

tutorial::GameTutorialConfig LevelTutorial();

// Every field set; the rule is of `winConditionType`.
MapLevelTemplate FullMapLevel(std::string levelId = "level-easy-1",
                                     int32_t winConditionType = wins::kKillPlayerTeamType);

// One level per battle-end rule number 102 to 109, ids "level-102" and on.
std::vector<MapLevelTemplate> LevelsOfEveryWinCondition();

// Heroes.

HeroTemplate FullHero(std::string id = "knight");

HeroLevelTemplate FullHeroLevel(const std::string& heroId = "knight", int32_t level = 1);

HeroLevelMatrix FullHeroLevelMatrix(const std::string& heroId = "knight", int32_t level = 1);

// Gates and rewards of kinds this build does not know.
requirements::UnknownRequirement FixtureRequirement(int32_t seed = 1);
rewards::UnknownReward FixtureReward(int32_t seed = 1);

RankLevelUpMatrix FullRankLevelUp(int32_t rank = 2, int32_t level = 5);

SkinTemplate FullSkin(std::string id = "knight-gold");

// A hero with its levels 1 to `maxLevel`, an override per level and its skins
// (ids as the hero's `skinIds`).
struct HeroWithProgression {
  HeroTemplate hero;
  std::vector<HeroLevelTemplate> levels;
  std::vector<HeroLevelMatrix> matrices;
  std::vector<SkinTemplate> skins;
};

HeroWithProgression FullHeroWithProgression(const std::string& id = "knight",
                                                   int32_t maxLevel = 3);

// Progression.

PlayerLevelTemplate FullPlayerLevel(int32_t level = 2);

IconTemplate FullIcon(std::string name = "icon-1");

ProjectileTemplate FullProjectile(std::string id = "arrow");

ObstacleTemplate FullObstacle(std::string id = "crate");

InBattlePowerUpTemplate FullPowerUp(int32_t id = 1);

ProjectileOriginOffset FullProjectileOriginOffset();

}  // namespace trelk::gameconfig::fixtures
