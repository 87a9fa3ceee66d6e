// One whole battle of each mode's built-in level in the determinism harness,
// rolled back, replayed and rejoined; the suite is instantiated for every
// mode in content_battles_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/protobuf/message.h"
#include "model/results.h"
#include "resources/content/content.h"
#include "resources/content/tests/mode_battles.h"
#include "resources/content/tests/mode_level_battle.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;
using mode_battles::kSeeds;
using mode_battles::ModeScript;

// The whole battle, to its result, in the harness: straight, with late and
// reordered turns (rolling the bots back), replayed from its recording, and
// rejoined from the state's bytes at a quarter, half and three quarters.
// Hashes only: a battle's every tick kept three times over would not fit; the
// rollback before every tick is the prefix's, above.
TEST_P(ModeLevelBattle, AWholeBattleEndsTheSameRolledBackReplayedAndRejoined) {
  const ModeLevel& mode = GetParam();
  const int32_t duration = BuildGameConfig().MapById(mode.levelId)->battleDurationInTicks;
  st::BattleScript script = ModeScript(mode, kSeeds[0], duration + 2);
  script.keepStates = false;
  st::DeterminismHarness harness(std::move(script));
  const st::RunRecord straight = harness.Straight();
  const st::RunRecord late = harness.Late({kSeeds[0] + 1, 12, 5});
  const st::RunRecord replayed = harness.Replayed(*straight.recording);
  const st::RunRecord rejoined = harness.Rejoined();
  EXPECT_GT(late.rollbacks, 10);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, late), "");
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, replayed), "");
  EXPECT_EQ(rejoined.rejoins, 3);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, rejoined), "");
  model::BattleResultTO result;
  protobuf::MessageReader::MergeFrom(result, straight.result);
  EXPECT_TRUE(result.winnerTeamId != 0 || !result.winnerIds.empty() ||
              straight.finalTick > duration)
      << "ended at tick " << straight.finalTick << "\n"
      << protobuf::ToText(result);
}

}  // namespace
}  // namespace trelk::content
