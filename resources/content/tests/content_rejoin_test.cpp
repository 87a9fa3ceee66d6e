// Every built-in level, the tutorial and the bosses included, played by bots
// with turns of their own: rejoined from the state's bytes at a few ticks,
// each time on a new battle and new services, the battle plays on exactly as
// the straight one, tick by tick. The mode levels also run every other way
// in content_battles_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "resources/content/content.h"
#include "resources/content/tests/mode_battles.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;

constexpr int32_t kTicks = 600;
// Often: a rejoin shows a difference only where entries of the state's maps
// left before it and others join after it.
constexpr int32_t kRejoinEvery = 100;
constexpr uint32_t kRejoinSeeds[] = {0, 134};

// Every level of the content, each played by the lineup of its mode, or of
// the first mode where it is no mode's level.
std::vector<ModeLevel> EveryLevel() {
  const gameconfig::GameConfig config = BuildGameConfig();
  std::vector<ModeLevel> levels;
  for (const auto& [id, level] : config.mapLevels) {
    ModeLevel played{id, id, ModeLevels().front().lineup};
    for (const ModeLevel& mode : ModeLevels()) {
      if (mode.levelId == id) played.lineup = mode.lineup;
    }
    levels.push_back(played);
  }
  return levels;
}

class BuiltInLevelRejoin : public ::testing::TestWithParam<ModeLevel> {};

TEST_P(BuiltInLevelRejoin, RejoinedFromBytesTheBattlePlaysOnAsStraight) {
  const ModeLevel& level = GetParam();
  for (uint32_t seed : kRejoinSeeds) {
    SCOPED_TRACE(level.levelId + " seed " + std::to_string(seed));
    st::DeterminismHarness harness(mode_battles::ModeScript(level, seed, kTicks));
    const st::RunRecord straight = harness.Straight();
    std::vector<int32_t> at;
    for (int32_t tick = kRejoinEvery; tick < kTicks; tick += kRejoinEvery) at.push_back(tick);
    const st::RunRecord rejoined = harness.Rejoined(at);
    EXPECT_EQ(rejoined.rejoins, static_cast<int32_t>(at.size()));
    EXPECT_EQ(st::DeterminismHarness::Compare(straight, rejoined), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BuiltInLevelRejoin, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<ModeLevel>& param) {
                           return param.param.levelId;
                         });

}  // namespace
}  // namespace trelk::content
