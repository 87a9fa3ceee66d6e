// Tutorial and boss battles over the real tick loop, for the determinism
// harness: a boss of each kind against two player chains on the modes map,
// and the first tutorial battle flown by a pilot that steers the player
// through its stages with ordinary battle events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gameconfig/behaviour_templates.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::modes::testing {

// The item kinds the tutorial places (markers, the coin, the essence) as
// real items picked up by driving over them, and the goblin's spell.
void AddTutorialKinds(gameconfig::GameConfig& config);

struct BossCase {
  const char* name;
  std::function<protobuf::Poly<gameconfig::BehaviourTemplate>()> brain;
  // The stages (as BossStage tells them) a battle of a few hundred ticks
  // goes through.
  std::vector<int32_t> stages;

  friend void PrintTo(const BossCase& boss, std::ostream* os) { *os << boss.name; }
};

// The four boss brains, tuned so that each reaches its casting and spawning
// stages within a few hundred ticks.
const std::vector<BossCase>& BossCases();

// Two player chains that turn now and then, and the boss at its point.
simulation::testing::BattleScript BossScript(const BossCase& boss, int32_t ticks);

// The boss's stage as its state shows it: the archer's and the lightning
// boss's behaviour stage, the ninja cat's own; for the spell caster 0 while
// waiting, 1 once it has cast and 2 once its wave is out. -1 without a boss.
int32_t BossStage(const model::BattleOngoingTO& progress);

// The first tutorial battle from stage 1, one player on an open map, with the
// player's turns, movement toggles and spell found by a pilot run: it steers
// to the markers and the NPCs each stage places.
simulation::testing::BattleScript FirstTutorialScript(int32_t ticks);

// The tower tutorial (from stage 101, on a map with bases, towers and a row
// of crates) and the essence tutorial (111, on a map with an essence well);
// the player turns now and then, and a tutorial HUD taps continue a few
// ticks after each message that waits for it.
simulation::testing::BattleScript TowerTutorialScript(int32_t ticks);
simulation::testing::BattleScript EssenceTutorialScript(int32_t ticks);

// For each run, a recording tutorial HUD over the model's view events that
// taps continue `delay` live ticks after it was given a callback.
std::function<std::function<void(simulation::testing::BattleRig&)>()> TappingHud(int32_t delay);

// The tutorial's stage in a state; None without a machine.
model::tutorial::TutorialStage StageOf(const model::BattleOngoingTO& progress);

// The ticks whose run changed `stage` of the state, and which a run
// simulated more than once (so a rollback crossed the change).
std::vector<int32_t> ChangesRunAgain(
    const simulation::testing::RunRecord& straight, const simulation::testing::RunRecord& run,
    const std::function<int32_t(const model::BattleOngoingTO&)>& stage);

// A pilot's steering: the one of the four main directions that heads most
// straight from `from` to `to`.
model::Direction Towards(const common::LongPosition& from, const common::LongPosition& to);

// Heads a chain for `want` as a person would: a stopped chain already facing
// it is started, otherwise it is turned (which also starts it); `lastTurn`
// is the pilot's memory of its last turn. Sends nothing while it heads there.
void SteerTowards(const model::TrelkTO& chain, model::Direction want,
                  std::optional<model::Direction>& lastTurn,
                  const std::function<void(simulation::BattleEventPtr)>& send);

}  // namespace trelk::modes::testing
