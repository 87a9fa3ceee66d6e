// The first tutorial battle over the real tick loop, steered through its
// stages: straight, late, in synctest and replayed, the state is the same at
// every tick, also where a rollback goes back across a stage change and the
// stage handlers' progress has to come back with the snapshot.
#include <gtest/gtest.h>

#include <string>

#include "foundation/protobuf/message.h"
#include "modes/testing/harness_battles.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

namespace st = simulation::testing;
using model::tutorial::TutorialStage;

int32_t StageNumber(const model::BattleOngoingTO& progress) {
  return static_cast<int32_t>(testing::StageOf(progress));
}

TEST(TutorialHarnessTest, TheFirstTutorialBattleIsTheSameHoweverItIsRun) {
  wiring::RegisterClientTypes();
  st::DeterminismHarness h(testing::FirstTutorialScript(600));
  const auto runs = h.RunEveryWay({5, 12, 5}, 7);
  for (const std::string& d : runs.differences) ADD_FAILURE() << d;

  model::BattleOngoingTO last;
  protobuf::MessageReader::MergeFrom(last, runs.straight.states.rbegin()->second);
  EXPECT_GE(StageNumber(last), static_cast<int32_t>(TutorialStage::AttackWave))
      << protobuf::ToText(last);
  EXPECT_FALSE(testing::ChangesRunAgain(runs.straight, runs.sync, StageNumber).empty());
  EXPECT_FALSE(testing::ChangesRunAgain(runs.straight, runs.late, StageNumber).empty());
}

}  // namespace
}  // namespace trelk::modes
