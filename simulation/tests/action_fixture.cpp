/*
 * Builds a small battle at tick 100, its two chains 6000 apart, and runs single scheduled actions
 * on it.
 */
#include "simulation/tests/action_fixture.h"

#include <utility>

#include "simulation/battle_model.h"
#include "wiring/client_types.h"

namespace trelk::simulation {

void Actions::SetUp() { wiring::RegisterClientTypes(); }

ActionFixture::ActionFixture() {
  AddPlayer(1, 1, {"knight"});
  AddPlayer(2, 2, {"bunny"});
  AddChain(1, LongPosition(0, 0));
  AddChain(2, LongPosition(6000, 0));
  progress.tickNum = 100;
}

// The id must exist, as the result is dereferenced unchecked.
model::TrelkTO& ActionFixture::Chain(int32_t id) { return *progress.GetTrelk(id); }
model::HeroTO& ActionFixture::Hero(int32_t id) { return *Chain(id).hero; }
int32_t ActionFixture::HeroId(int32_t trelkId) { return Hero(trelkId).heroId; }

// Goes through the real schedule rather than applying the action directly, and leaves the battle
// at `tick` for later checks.
void ActionFixture::RunAt(int32_t tick, protobuf::Poly<model::action::ScheduledActionTO> action) {
  battle_model_helper::ScheduleActionInProgress(progress, tick, std::move(action));
  progress.tickNum = tick;
  ApplyScheduledActions(Context());
}

}  // namespace trelk::simulation
