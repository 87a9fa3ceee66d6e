#pragma once

// A battlefield of the configuration: its size, timing, simulation settings,
// the map editor's points grouped by kind, drops, bot behaviours, shrinking
// zone and team layout, with the queries the battle and the screens make.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/tile_templates.h"

namespace trelk::gameconfig {

// True for a plain relative resource name: not empty, no "..", no leading
// "/", no "\" and no NUL. Names from configuration data become resource paths
// only when they pass.
bool IsPlainResourceName(std::string_view name);
// `folder` followed by `name`, or none when the name is absent or not plain.
std::optional<std::string> PlainResourcePath(std::string_view folder,
                                             const std::optional<std::string>& name);

enum class MatchMakingType : int32_t {
  ExactNumOfPlayers = 0,
  // At most `playerCount` players: the cooperative maps.
  MaxNumOfPlayers = 1,
};

// The drop list of one NPC hero kind.
class DeathDrop : public protobuf::Message<DeathDrop> {
 public:
  std::optional<std::string> npcHeroTemplateId;
  std::vector<WeightedItem> itemDrops;

  PB_FIELDS(PB_FIELD(1, npcHeroTemplateId), PB_FIELD(2, itemDrops))
};

class MapPath : public protobuf::Message<MapPath> {
 public:
  int64_t distance = 0;
  std::vector<common::LongPosition> points;

  PB_FIELDS(PB_FIELD(1, distance), PB_FIELD(2, points))
};

class MapTemplate : public protobuf::Message<MapTemplate> {
 public:
  PB_SPECIAL_MEMBERS(MapTemplate);
  std::optional<std::string> id;
  int64_t width = 0;
  int64_t height = 0;
  int32_t battleDurationInTicks = 0;
  int32_t battlePrepareSecs = 0;
  int32_t snapshotCacheCapacity = 0;
  int32_t snapshotBatchSize = 0;
  int32_t playerCount = 0;
  protobuf::KeyedMap<std::string, EditorPointList> elements;
  int32_t savePerNumTicks = 0;
  int32_t maxObjectsBeforeSplitting = 0;
  int32_t maxLevelsOfDepth = 0;
  int32_t borderCollisionThinkness = 0;
  int32_t respawnTimeTicks = 0;
  int32_t maxHeroSpawnIntervalTicks = 0;
  bool supportOffline = false;
  bool disableOutBattleHealing = false;
  int32_t lastMinuteMaxHeroSpawnIntervalTicks = 0;
  int32_t numberLastTicksBoost = 0;
  MatchMakingType matchMakingType = MatchMakingType::ExactNumOfPlayers;
  protobuf::Owned<common::LongPosition> playableArea;
  std::optional<std::string> dynamicTileTemplateId;
  int32_t dynamicTileTickness = 0;
  int32_t dynamicTileLayers = 0;
  int32_t dynamicTileActivationTickGap = 0;
  int32_t npcRespawnTimeTicks = 0;
  std::optional<std::string> npcBehaviourForBeginnerPlayer;
  protobuf::KeyedMap<std::string, DeathDrop> specialNPCDrop;
  std::optional<std::string> npcBehaviourForMissingPlayer;
  int32_t playerNpcTicksBehaveInterval = 0;
  int32_t itemSpawnIntervalTick = 0;
  std::vector<WeightedItem> itemsDropWhenHeroKilled;
  bool teamsAreBalanced = false;
  bool isSinglePlayerMap = false;
  std::optional<std::string> sceneTemplate;
  std::optional<std::string> audio;
  bool applyNumberOfTeamsTrophyMultiplier = false;
  bool teamsHaveRandomStartingSpawnPoints = false;

  bool IsCoopMap() const { return matchMakingType == MatchMakingType::MaxNumOfPlayers; }
  bool IsPvEMap() const {
    return matchMakingType == MatchMakingType::MaxNumOfPlayers || isSinglePlayerMap;
  }
  bool HasNoDrawResult() const { return IsPvEMap(); }

  // The stored points of one kind, or an empty list when the map has none;
  // shared with the record, read only.
  const std::vector<EditorPoint>& GetEditorPoints(EditorPointType type) const;
  const std::vector<EditorPoint>& GetPlayerSpawnPoints() const {
    return GetEditorPoints(EditorPointType::PlayerSpawn);
  }
  const std::vector<EditorPoint>& GetStationaryNPCs() const {
    return GetEditorPoints(EditorPointType::StationaryNPC);
  }
  const std::vector<EditorPoint>& GetNpcSpawnPoints() const {
    return GetEditorPoints(EditorPointType::NpcSpawn);
  }
  const std::vector<EditorPoint>& GetObstacles() const {
    return GetEditorPoints(EditorPointType::Obstacle);
  }
  const std::vector<EditorPoint>& GetTeleports() const {
    return GetEditorPoints(EditorPointType::Teleport);
  }
  const std::vector<EditorPoint>& GetBases() const { return GetEditorPoints(EditorPointType::Base); }
  const std::vector<EditorPoint>& GetItems() const { return GetEditorPoints(EditorPointType::Item); }
  const std::vector<EditorPoint>& GetTiles() const { return GetEditorPoints(EditorPointType::Tile); }
  const std::vector<EditorPoint>& GetDestructibleObstacles() const {
    return GetEditorPoints(EditorPointType::DestroyableObstacle);
  }
  // Callers pass Tower or Base.
  const std::vector<EditorPoint>& GetTowersOrBases(EditorPointType pointType) const {
    return GetEditorPoints(pointType);
  }

  // Team id to its player ids, both in the order of their first spawn point;
  // a player is listed once per team.
  protobuf::KeyedMap<int32_t, std::vector<int32_t>> GetPlayerTeams() const;
  // The size of the largest team; 0 without player spawn points.
  int32_t GetMaxPlayerNumPerTeam() const;
  int32_t GetNumPlayersOnTeam(int32_t teamId) const;
  // The first NPC spawn point marked as the boss's; null when none is.
  const EditorPoint* GetBossSpawnPoint() const;

  // The tile points active at `activeTickNum` whose template, found with
  // `getTileTemplate` (null when there is none), is a poison kind; in tile
  // order. Tile points without tile data are skipped.
  using TileTemplateLookup = std::function<const TileTemplate*(const std::string& tileTemplateId)>;
  std::vector<const EditorPoint*> GetActivePoisonTiles(
      int64_t activeTickNum, const TileTemplateLookup& getTileTemplate) const;
  // The same with the tile lookup of a configuration (`GetTileTemplate`).
  template <class Config>
    requires requires(const Config& c, const std::string& s) { c.GetTileTemplate(s); }
  std::vector<const EditorPoint*> GetActivePoisonTiles(int64_t activeTickNum,
                                                       const Config& config) const {
    return GetActivePoisonTiles(activeTickNum, [&config](const std::string& tileId) {
      return AsTileTemplate(config.GetTileTemplate(tileId));
    });
  }

  // The resource path of the map's scene-object template ("Maps/" and
  // `sceneTemplate`), or none when the name is absent or not plain.
  std::optional<std::string> GetSceneTemplateResource() const {
    return PlainResourcePath("Maps/", sceneTemplate);
  }

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, width), PB_FIELD(3, height),
            PB_FIELD(6, battleDurationInTicks), PB_FIELD(7, battlePrepareSecs),
            PB_FIELD(14, snapshotCacheCapacity), PB_FIELD(15, snapshotBatchSize),
            PB_FIELD(16, playerCount), PB_MAP(17, elements, pointType),
            PB_FIELD(22, savePerNumTicks), PB_FIELD(23, maxObjectsBeforeSplitting),
            PB_FIELD(24, maxLevelsOfDepth), PB_FIELD(25, borderCollisionThinkness),
            PB_FIELD(27, respawnTimeTicks), PB_FIELD(28, maxHeroSpawnIntervalTicks),
            PB_FIELD(36, supportOffline), PB_FIELD(37, disableOutBattleHealing),
            PB_FIELD(43, lastMinuteMaxHeroSpawnIntervalTicks), PB_FIELD(44, numberLastTicksBoost),
            PB_FIELD(49, matchMakingType), PB_FIELD(53, playableArea),
            PB_FIELD(60, dynamicTileTemplateId), PB_FIELD(61, dynamicTileTickness),
            PB_FIELD(62, dynamicTileLayers), PB_FIELD(63, dynamicTileActivationTickGap),
            PB_FIELD(65, npcRespawnTimeTicks), PB_FIELD(66, npcBehaviourForBeginnerPlayer),
            PB_MAP(67, specialNPCDrop, npcHeroTemplateId),
            PB_FIELD(68, npcBehaviourForMissingPlayer), PB_FIELD(69, playerNpcTicksBehaveInterval),
            PB_FIELD(70, itemSpawnIntervalTick), PB_FIELD(71, itemsDropWhenHeroKilled),
            PB_FIELD(73, teamsAreBalanced), PB_FIELD(74, isSinglePlayerMap),
            PB_FIELD(75, sceneTemplate), PB_FIELD(76, audio),
            PB_FIELD(77, applyNumberOfTeamsTrophyMultiplier),
            PB_FIELD(78, teamsHaveRandomStartingSpawnPoints))

 private:
  // A lookup result as a plain template pointer: a template pointer, or a
  // pointer to a held polymorphic value.
  template <class R>
  static const TileTemplate* AsTileTemplate(const R& found) {
    if constexpr (std::is_convertible_v<R, const TileTemplate*>) {
      return found;
    } else {
      return found != nullptr ? found->get() : nullptr;
    }
  }
};

}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, trelk::gameconfig::DeathDrop);
PB_EXTERN_MAP(std::string, trelk::gameconfig::MapTemplate);
