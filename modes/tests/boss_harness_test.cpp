// A boss of each kind against two player chains over the real tick loop:
// straight, late, in synctest and replayed, the state is the same at every
// tick, also where a rollback goes back across a change of the boss's stage.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/protobuf/message.h"
#include "modes/testing/harness_battles.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

namespace st = simulation::testing;
using testing::BossCase;

class BossHarnessTest : public ::testing::TestWithParam<BossCase> {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

TEST_P(BossHarnessTest, TheBossBattleIsTheSameHoweverItIsRun) {
  st::DeterminismHarness h(testing::BossScript(GetParam(), 260));
  const auto runs = h.RunEveryWay({3, 12, 5}, 7);
  for (const std::string& d : runs.differences) ADD_FAILURE() << d;

  std::set<int32_t> stages;
  size_t mostNpcs = 0;
  for (const auto& [tick, bytes] : runs.straight.states) {
    model::BattleOngoingTO p;
    protobuf::MessageReader::MergeFrom(p, bytes);
    stages.insert(testing::BossStage(p));
    size_t npcs = 0;
    for (const model::TrelkTO& t : p.trelks) npcs += t.isNpcTrelk && !t.isBossTrelk ? 1 : 0;
    mostNpcs = std::max(mostNpcs, npcs);
  }
  EXPECT_FALSE(stages.contains(-1)) << "the boss left the battle";
  for (int32_t stage : GetParam().stages) EXPECT_TRUE(stages.contains(stage)) << "stage " << stage;
  EXPECT_GT(mostNpcs, 0u) << "no minions were spawned";
  EXPECT_FALSE(testing::ChangesRunAgain(runs.straight, runs.sync, testing::BossStage).empty());
  EXPECT_FALSE(testing::ChangesRunAgain(runs.straight, runs.late, testing::BossStage).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossHarnessTest, ::testing::ValuesIn(testing::BossCases()),
                         [](const ::testing::TestParamInfo<BossCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace trelk::modes
