/*
 * Answers questions about a battlefield by scanning its stored editor points of one kind, with
 * nothing cached between calls. The team counts are both taken from the table that GetPlayerTeams
 * builds afresh each time. The boss and poison queries hand out pointers into the map's own
 * points, so these hold only while the map and its point lists stay unchanged.
 */
#include "gameconfig/map_templates.h"

#include <algorithm>

#include "foundation/common/relative_name.h"
#include "foundation/protobuf/operations.h"

namespace trelk::gameconfig {

bool IsPlainResourceName(std::string_view name) { return common::IsPlainRelativeName(name); }

std::optional<std::string> PlainResourcePath(std::string_view folder,
                                             const std::optional<std::string>& name) {
  if (!name || !IsPlainResourceName(*name)) return std::nullopt;
  // The folder must bring its own slash: "Maps/" and "desert" give "Maps/desert".
  std::string path(folder);
  path += *name;
  return path;
}

const std::vector<EditorPoint>& MapTemplate::GetEditorPoints(EditorPointType type) const {
  // Static, so that the returned reference stays valid for a kind the map lacks.
  static const std::vector<EditorPoint> kNone;
  const EditorPointList* list = elements.Find(EditorPointTypeKey(type));
  return list != nullptr ? list->editorPoints : kNone;
}

protobuf::KeyedMap<int32_t, std::vector<int32_t>> MapTemplate::GetPlayerTeams() const {
  protobuf::KeyedMap<int32_t, std::vector<int32_t>> teams;
  for (const EditorPoint& point : GetPlayerSpawnPoints()) {
    const auto* spawn = point.data.As<PlayerSpawnEditorPointData>();
    if (spawn == nullptr) continue;
    // Spawn points (team 1, player 5), (2, 7), (1, 5), (1, 6) give team 1 players 5 and 6, and
    // team 2 player 7.
    std::vector<int32_t>& players = teams[spawn->teamId];
    if (std::find(players.begin(), players.end(), spawn->playerId) == players.end()) {
      players.push_back(spawn->playerId);
    }
  }
  return teams;
}

int32_t MapTemplate::GetMaxPlayerNumPerTeam() const {
  int32_t most = 0;
  for (const auto& [team, players] : GetPlayerTeams()) {
    most = std::max(most, static_cast<int32_t>(players.size()));
  }
  return most;
}

int32_t MapTemplate::GetNumPlayersOnTeam(int32_t teamId) const {
  // Kept in a local because `players` points into it.
  auto teams = GetPlayerTeams();
  const std::vector<int32_t>* players = teams.Find(teamId);
  return players != nullptr ? static_cast<int32_t>(players->size()) : 0;
}

const EditorPoint* MapTemplate::GetBossSpawnPoint() const {
  for (const EditorPoint& point : GetNpcSpawnPoints()) {
    const auto* spawn = point.data.As<NpcSpawnEditorPointData>();
    if (spawn != nullptr && spawn->isBoss) return &point;
  }
  return nullptr;
}

std::vector<const EditorPoint*> MapTemplate::GetActivePoisonTiles(
    int64_t activeTickNum, const TileTemplateLookup& getTileTemplate) const {
  std::vector<const EditorPoint*> result;
  for (const EditorPoint& point : GetTiles()) {
    const auto* tile = point.data.As<TileEditorPointData>();
    if (tile == nullptr) continue;
    // The activation tick itself counts: a tile set to 100 is active at 100 but not at 99, and no
    // later tick ends it here.
    if (static_cast<int64_t>(tile->activationTick) > activeTickNum) continue;
    if (!tile->tileTemplateId) continue;
    const TileTemplate* tileTemplate = getTileTemplate(*tile->tileTemplateId);
    if (tileTemplate == nullptr || !tileTemplate->IsPoisonTile()) continue;
    // `point` must stay a reference, since the address of a loop copy would dangle.
    result.push_back(&point);
  }
  return result;
}

}  // namespace trelk::gameconfig

PB_DEFINE_MESSAGE(trelk::gameconfig::DeathDrop);
PB_DEFINE_MESSAGE(trelk::gameconfig::MapPath);
PB_DEFINE_MESSAGE(trelk::gameconfig::MapTemplate);

PB_DEFINE_MAP(std::string, trelk::gameconfig::DeathDrop);
PB_DEFINE_MAP(std::string, trelk::gameconfig::MapTemplate);
