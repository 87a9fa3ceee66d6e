// The tutorial battles over the real tick loop. The first battle, steered
// through its stages: straight, late, in synctest and replayed, the state is
// the same at every tick, also where a rollback goes back across a stage
// change and the stage handlers' progress has to come back with the snapshot.
// The tower and essence tutorials, which advance on the HUD's continue taps
// between ticks: with the same taps, the same state every way, also where a
// rollback re-simulates across a tap.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "foundation/protobuf/message.h"
#include "modes/testing/harness_battles.h"
#include "simulation/mode_hooks.h"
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

struct TappedFlow {
  const char* name;
  std::function<st::BattleScript()> script;
  TutorialStage stage;
  // What the taps' callbacks did, as the last state shows it.
  std::function<bool(const model::BattleOngoingTO&)> tapped;
  // A figure of the state that a tap changes.
  std::function<int32_t(const model::BattleOngoingTO&)> tapMark;
  friend void PrintTo(const TappedFlow& flow, std::ostream* os) { *os << flow.name; }
};

class TappedTutorialTest : public ::testing::TestWithParam<TappedFlow> {
 protected:
  static void SetUpTestSuite() {
    wiring::RegisterClientTypes();
    simulation::InstalledTileKindHooks().isEssenceWellTile = [](const model::tiles::TileTO& t) {
      return t.templateId == "well";
    };
  }
  static void TearDownTestSuite() { simulation::InstalledTileKindHooks() = {}; }
};

TEST_P(TappedTutorialTest, TheSameTapsGiveTheSameBattleHoweverItIsRun) {
  const TappedFlow& flow = GetParam();
  st::DeterminismHarness h(flow.script());
  const auto runs = h.RunEveryWay({5, 12, 5}, 7);
  for (const std::string& d : runs.differences) ADD_FAILURE() << d;

  model::BattleOngoingTO last;
  protobuf::MessageReader::MergeFrom(last, runs.straight.states.rbegin()->second);
  EXPECT_EQ(testing::StageOf(last), flow.stage);
  EXPECT_TRUE(flow.tapped(last)) << protobuf::ToText(last);
  EXPECT_FALSE(testing::ChangesRunAgain(runs.straight, runs.sync, flow.tapMark).empty());
  EXPECT_FALSE(testing::ChangesRunAgain(runs.straight, runs.late, flow.tapMark).empty());
}

INSTANTIATE_TEST_SUITE_P(
    TowerAndEssence, TappedTutorialTest,
    ::testing::Values(
        // The third tap re-arms the player's own base.
        TappedFlow{"Tower", [] { return testing::TowerTutorialScript(300); },
                   TutorialStage::DefendTower,
                   [](const model::BattleOngoingTO& p) {
                     return p.bases.size() == 2 && p.bases[0].noAutoAttackUntilTick == 0 &&
                            p.bases[1].noAutoAttackUntilTick > 0;
                   },
                   [](const model::BattleOngoingTO& p) {
                     return p.bases.empty() ? -1 : p.bases[0].noAutoAttackUntilTick;
                   }},
        // The third tap places the essence by the held well.
        TappedFlow{"Essence", [] { return testing::EssenceTutorialScript(300); },
                   TutorialStage::CollectEssence,
                   [](const model::BattleOngoingTO& p) {
                     bool essence = false;
                     for (const auto& [id, item] : p.items) {
                       essence = essence || (item && item->templateId == "essence");
                     }
                     return essence && p.activeTiles.size() == 1 &&
                            p.activeTiles[0]->nextActiveTick > p.tickNum;
                   },
                   [](const model::BattleOngoingTO& p) {
                     int32_t essences = 0;
                     for (const auto& [id, item] : p.items) {
                       essences += item && item->templateId == "essence" ? 1 : 0;
                     }
                     return essences;
                   }}),
    [](const ::testing::TestParamInfo<TappedFlow>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace trelk::modes
