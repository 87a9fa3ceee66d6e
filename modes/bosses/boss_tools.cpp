/*
 * Answers whether a boss already has minions, spawns a wave of them and closes the boss's tick.
 * The first only reads the battle, while the other two change it through the services and tools
 * reached from the context. No state is kept here between calls, so timing and repetition are up
 * to the caller.
 */
#include "modes/bosses/boss_tools.h"

#include "foundation/common/logger.h"
#include "gameconfig/map_templates.h"
#include "modes/mode_bot_tools.h"
#include "simulation/npc_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"

namespace trelk::modes::boss_tools {

using model::TrelkTO;

bool HasBossSpawnedNPCs(const model::BattleOngoingTO& progress, const TrelkTO& boss) {
  for (const TrelkTO& t : progress.trelks) {
    if (t.mappedPlayerId == boss.mappedPlayerId && !t.isBossTrelk) return true;
  }
  return false;
}

void SpawnMinions(model::BattleProcessContext& context,
                  const std::vector<gameconfig::NPCSpawnUnit>& units,
                  const std::optional<std::string>& behaviourId) {
  if (units.empty()) {
    // A chain without heroes would stand listed as a minion for good.
    common::MWLogger::Warn("boss minion wave without spawn units: nothing spawned");
    return;
  }
  simulation::NPCService* npcs = context.repositoryFactory->npcService.get();
  // Without the service the wave is dropped silently, unlike the empty list above, which is
  // logged.
  if (npcs == nullptr) return;
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  for (const gameconfig::EditorPoint& point : map.GetNpcSpawnPoints()) {
    const auto* data = point.data.As<gameconfig::NpcSpawnEditorPointData>();
    // A point whose data is of another kind gives null here and still counts as a minion point;
    // only an explicit isBoss excludes it.
    if (data != nullptr && data->isBoss) continue;
    TrelkTO& minion = npcs->AddNpcTrelkToProgress(context.GetProgress(), point, units, behaviourId,
                                                  *context.actionEvents);
    npcs->PrepareBotTrelk(minion, map, false);
  }
}

void Tail(model::BehaviourContext& context, int32_t chanceToStopOnAttack,
          int32_t minAttackStopDuration, int32_t maxAttackStopDuration) {
  model::BattleProcessContext& process = *context.battleProcessContext;
  TrelkTO& boss = *context.trelk;
  const NpcTools& tools = Tools();
  // The attack goes first because it may begin a stop, which the stop update after it can then
  // take into account in the same tick.
  tools.attacks.IfEnemyInRangeAttackWithPotentialStopDelay(
      process, boss, chanceToStopOnAttack, minAttackStopDuration, maxAttackStopDuration,
      *process.repositoryFactory->randomNumberGenerator, nullptr);
  tools.stops.UpdateTrelkStop(boss, process.GetProgress());
  tools.stops.UpdateCollidingWithObstacle(boss, process);
}

}  // namespace trelk::modes::boss_tools
