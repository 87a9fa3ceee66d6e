// Every mode's built-in level played by its bots over several seeds: a full
// battle to its result as the headless simulator plays it, and the first
// seconds of it in the determinism harness (with late and reordered turns,
// rolled back before every tick, replayed from the recording) identical to
// the straight run at every tick. Some seed has a winner; a level with a
// shrinking zone reaches it, and a level of bases sees one destroyed in time. One whole battle of each mode in the
// harness is in content_whole_battle_test.cpp.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "model/battle_state.h"
#include "resources/content/content.h"
#include "resources/content/tests/mode_battles.h"
#include "resources/content/tests/mode_level_battle.h"
#include "simulation/testing/determinism_harness.h"
#include "simulation/win_conditions.h"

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
  const gameconfig::GameConfig content = BuildGameConfig();
  const gameconfig::MapTemplate& map = *content.MapById(mode.levelId);
  const int32_t duration = map.battleDurationInTicks;
  const bool towers = dynamic_cast<const simulation::wins::KillTower*>(
                          content.GetMapLevelById(mode.levelId)->winCondition.get()) != nullptr;
  const bool zombies = dynamic_cast<const simulation::wins::KillZombies*>(
                           content.GetMapLevelById(mode.levelId)->winCondition.get()) != nullptr;
  std::set<std::string> cast;
  bool someWinner = false;
  bool someBaseDown = false;
  for (uint32_t seed : kSeeds) {
    SCOPED_TRACE(mode.mode + " seed " + std::to_string(seed));
    const FullBattle full = PlayToTheEnd(mode, seed);
    cast.insert(full.cast.begin(), full.cast.end());
    // The zombies come, or the level plays as one of bases alone.
    if (zombies) {
      EXPECT_GT(full.mostNpcChains, 0);
    }
    someWinner = someWinner || full.result.winnerTeamId > 0 || !full.result.winnerIds.empty();
    model::BattleOngoingTO last;
    protobuf::MessageReader::MergeFrom(last, full.finalState);
    someBaseDown = someBaseDown || (last.bases.size() < 2 && full.finalTick <= duration);
    if (map.dynamicTileTemplateId) {
      // The shrinking zone comes before the battle ends.
      int32_t poison = 0;
      for (const auto& tile : last.activeTiles) poison += tile && tile->IsPoisonTile() ? 1 : 0;
      EXPECT_GT(poison, 0) << "ended at tick " << full.finalTick;
    }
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
  EXPECT_TRUE(someWinner) << "no seed has a winner";
  if (towers) {
    EXPECT_TRUE(someBaseDown) << "no seed destroys a base within the time";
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
