// Each mode bot leading the four chains of a battle over the real tick loop
// (two a side, on its mode's map): straight, late, in synctest and replayed,
// the state is the same at every tick.
#include <gtest/gtest.h>

#include <string>

#include "foundation/protobuf/message.h"
#include "modes/testing/mode_bot_battles.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

namespace st = simulation::testing;
using testing::ModeBotCase;

constexpr int32_t kTicks = 500;

class ModeBotHarnessTest : public ::testing::TestWithParam<ModeBotCase> {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

TEST_P(ModeBotHarnessTest, TheBotsGiveTheSameBattleHoweverItIsRun) {
  const ModeBotCase& mode = GetParam();
  st::DeterminismHarness h(testing::ModeBotScript(mode, kTicks));
  const auto runs = h.RunEveryWay({5, 12, 5}, 7);
  EXPECT_GT(runs.straight.finalTick, 100);
  for (const std::string& d : runs.differences) ADD_FAILURE() << d;
  EXPECT_GT(runs.sync.rollbacks, 100);
  EXPECT_GT(runs.late.rollbacks, 10);
  // The bots did something worth comparing: they chose stages.
  model::BattleOngoingTO last;
  protobuf::MessageReader::MergeFrom(last, runs.straight.states.rbegin()->second);
  int32_t staged = 0;
  for (const model::TrelkTO& t : last.trelks) {
    staged += t.npcAttributes && t.npcAttributes->behaviourStage &&
                      !t.npcAttributes->behaviourStage->empty()
                  ? 1
                  : 0;
  }
  EXPECT_GT(staged, 0) << mode.name;
}

INSTANTIATE_TEST_SUITE_P(EveryBot, ModeBotHarnessTest, ::testing::ValuesIn(testing::ModeBotCases()),
                         [](const ::testing::TestParamInfo<ModeBotCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace trelk::modes
