// What the four boss brains share: the minion rule's queries and spawning,
// and the tail that closes every boss tick. The stops and attacks are the ai
// NPC tools; their draws are the progress pseudo-random draw, in the order
// the callers make them.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The closing steps of every boss tick: the attack with its possible stop,
// the stop flag, the obstacle check.
void Tail(model::BehaviourContext& context, int32_t chanceToStopOnAttack,
          int32_t minAttackStopDuration, int32_t maxAttackStopDuration);

}  // namespace trelk::modes::boss_tools
