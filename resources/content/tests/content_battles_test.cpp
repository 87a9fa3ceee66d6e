// Every mode's built-in level played by its bots over several seeds: a full
// battle to its result as the headless simulator plays it, and the first
// seconds of it in the determinism harness (with late and reordered turns,
// rolled back before every tick, replayed from the recording) identical to
// the straight run at every tick. One whole battle of each mode in the
// harness is in content_whole_battle_test.cpp.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "resources/content/content.h"
#include "resources/content/tests/mode_battles.h"
#include "resources/content/tests/mode_level_battle.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;
using mode_battles::FirstStateDifference;
using mode_battles::FullBattle;
using mode_battles::kPrefixTicks;
using mode_battles::kSeeds;
using mode_battles::kSyncDepth;
using mode_battles::ModeScript;
using mode_battles::PlayToTheEnd;

TEST_P(ModeLevelBattle, PlaysToAResultTheSameEveryWay) {
  const ModeLevel& mode = GetParam();
  const int32_t duration = BuildGameConfig().MapById(mode.levelId)->battleDurationInTicks;
  std::set<std::string> cast;
  for (uint32_t seed : kSeeds) {
    SCOPED_TRACE(mode.mode + " seed " + std::to_string(seed));
    const FullBattle full = PlayToTheEnd(mode, seed);
    cast.insert(full.cast.begin(), full.cast.end());
    // A result: winners (a team, or in survive the last chain), or a draw
    // only once the battle's time is up.
    EXPECT_TRUE(full.result.winnerTeamId != 0 || !full.result.winnerIds.empty() ||
                full.finalTick > duration)
        << "ended at tick " << full.finalTick << "\n"
        << protobuf::ToText(full.result);

    if (seed == kSeeds[0]) {
      // The whole battle again from the same seed ends in the same state.
      const FullBattle again = PlayToTheEnd(mode, seed);
      EXPECT_EQ(again.finalTick, full.finalTick);
      EXPECT_EQ(FirstStateDifference(full.finalState, again.finalState), "");
    }

    st::DeterminismHarness harness(ModeScript(mode, seed, kPrefixTicks));
    const st::DeterminismHarness::EveryWay runs =
        harness.RunEveryWay({seed + 1, 12, 5}, kSyncDepth);
    EXPECT_GT(runs.late.rollbacks, 0);
    EXPECT_EQ(runs.differences, std::vector<std::string>{});
  }
  // Each spell of the lineup, and the bots' dash, is cast in some battle.
  std::set<std::string> expected = {"sprint"};
  for (const HeroSpell& pick : mode.lineup) expected.insert(pick.spellId);
  std::vector<std::string> neverCast;
  for (const std::string& spell : expected) {
    if (cast.count(spell) == 0) neverCast.push_back(spell);
  }
  EXPECT_EQ(neverCast, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ModeLevelBattle, ::testing::ValuesIn(ModeLevels()),
                         [](const ::testing::TestParamInfo<ModeLevel>& param) {
                           std::string name;
                           for (char ch : param.param.mode) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

}  // namespace
}  // namespace trelk::content
