#pragma once

// Where a tutorial stage wants the person's chain: what a scripted person
// steers to (the client's pilot and the content's tutorial tests).

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/long_position.h"
#include "model/battle_state.h"

namespace trelk::modes {

struct TutorialGoal {
  common::LongPosition at;
  // Stop this close (a target to shoot at), or drive over it (0: an item).
  int64_t stopWithin = 0;
};

// Grid distance, the one the steering compares.
int64_t TutorialDistance(const common::LongPosition& a, const common::LongPosition& b);

const model::TrelkTO* PersonChainOf(const model::BattleOngoingTO& progress, int32_t person);

// The NPC chain nearest to `from`, to be approached within 2,500.
std::optional<TutorialGoal> NearestNpcGoal(const model::BattleOngoingTO& progress,
                                           const common::LongPosition& from);

// The newest marker, the nearest NPC, the enemy tower or base (stopping
// `shootingDistance` short) or the nearest essence of `essenceId`, by the
// tutorial's stage; none where the stage asks for nothing to reach.
std::optional<TutorialGoal> TutorialGoalOf(const model::BattleOngoingTO& progress,
                                           const model::TrelkTO& person, int32_t personId,
                                           const std::string& essenceId, int64_t shootingDistance);

}  // namespace trelk::modes
