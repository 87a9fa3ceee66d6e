// What the four boss brains share: the minion rule's queries and spawning,
// and the NPC tools of their stops and attacks. Every draw here is the
// progress pseudo-random draw, in the order the callers make them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/editor_points.h"
#include "gameconfig/map_levels.h"
#include "model/battle_state.h"
#include "simulation/npc_behaviour.h"

namespace trelk::modes::boss_tools {

// A listed chain of the boss's player that is no boss: dead ones and the
// boss's mirrors count.
bool HasBossSpawnedNPCs(const model::BattleOngoingTO& progress, const model::TrelkTO& boss);

// One chain of the units at every NPC spawn point of the map that is not the
// boss's, with the behaviour; the level's cap on live NPC chains is not
// applied. An empty unit list spawns nothing (logged).
void SpawnMinions(model::BattleProcessContext& context,
                  const std::vector<gameconfig::NPCSpawnUnit>& units,
                  const std::optional<std::string>& behaviourId);

// A new NPC chain at the point, owner and facing from its data, one hero per
// unit, appended and counted as a live NPC chain.
model::TrelkTO& AddNpcTrelkToProgress(model::BattleProcessContext& context,
                                      const gameconfig::EditorPoint& point,
                                      const std::vector<gameconfig::NPCSpawnUnit>& units,
                                      const std::optional<std::string>& behaviourId);

// ---- the stop and attack tools
void RandomStopTrelk(model::BattleProcessContext& context, model::TrelkTO& trelk, int32_t chance,
                     int32_t minTicks, int32_t maxTicks, bool delayAction);
void UpdateTrelkStop(model::TrelkTO& trelk, const model::BattleOngoingTO& progress);
void UpdateCollidingWithObstacle(model::TrelkTO& trelk, model::BattleProcessContext& context);
void IfEnemyInRangeAttackWithPotentialStopDelay(model::BattleProcessContext& context,
                                                model::TrelkTO& trelk, int32_t chance,
                                                int32_t minTicks, int32_t maxTicks);

// The closing steps of every boss tick: the attack with its possible stop,
// the stop flag, the obstacle check.
void Tail(model::BehaviourContext& context, int32_t chanceToStopOnAttack,
          int32_t minAttackStopDuration, int32_t maxAttackStopDuration);

}  // namespace trelk::modes::boss_tools
