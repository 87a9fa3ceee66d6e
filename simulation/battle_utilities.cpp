/*
 * Picks a player's deck leader and checks whether map editor points carry the data their kind
 * needs; each check is stateless and looks at one data kind only.
 */
#include "simulation/battle_utilities.h"

namespace trelk::simulation {

using namespace gameconfig;

const model::BattlePlayerInitHeroTO* BattlePlayerService::GetDeckLeader(
    const model::BattlePlayerInitTO& player) {
  if (player.initDeckHeros.empty() || !player.initDeckHeros.front().isDeckLeader) return nullptr;
  return &player.initDeckHeros.front();
}

bool Validator::IsValidPlayerSpawnPoint(const EditorPoint& point) {
  const auto* d = point.data.As<PlayerSpawnEditorPointData>();
  // Ids must be at least 1 here, while the NPC check below also takes 0 for both.
  return d != nullptr && d->playerId > 0 && d->teamId > 0;
}

bool Validator::IsValidNpcSpawnPoint(const EditorPoint& point, const GameConfig& /*configuration*/) {
  const auto* d = point.data.As<NpcSpawnEditorPointData>();
  return d != nullptr && d->playerId >= 0 && d->teamId >= 0;
}

bool Validator::IsValidTowerPoint(const EditorPoint& point) {
  const auto* d = point.data.As<TowerEditorPointData>();
  // The template only has to be set; it isn't looked up here, and player 0 passes.
  return d != nullptr && d->templateId.has_value() && d->playerId >= 0;
}

bool Validator::IsValidStationaryNPCPoint(const EditorPoint& point) {
  const auto* d = point.data.As<StationaryNPCEditorPointData>();
  return d != nullptr && d->templateId.has_value() && d->playerId >= 0;
}

}  // namespace trelk::simulation
