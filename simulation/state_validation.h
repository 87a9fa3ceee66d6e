// The one-time check of a battle state that comes from outside (a rejoin, a
// replay, a downloaded recording): the records the rules take for granted are
// there, the ids that must be unique or must match are, and no id counter is
// behind an id in use. The rules then never meet a state that makes them
// throw or read what is absent. Ids that a running battle leaves stale (a
// projectile's target, a spell's caster, a scheduled action's chain) are
// looked up when used and are not checked here.
#pragma once

#include <optional>
#include <string>

#include "model/battle_state.h"

namespace trelk::simulation {

// What the first broken record is and where ("trelk 7: hero 3 has no
// stats"), or nothing for a state the rules can run.
std::optional<std::string> FindBattleStateProblem(const model::BattleTO& battle);
// The progress alone, against the set-up it runs under.
std::optional<std::string> FindProgressProblem(const model::BattleInitTO& init,
                                               const model::BattleOngoingTO& progress);

}  // namespace trelk::simulation
