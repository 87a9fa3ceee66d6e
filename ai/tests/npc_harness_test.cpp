// Six computer-controlled chains on the walled map over the real tick loop:
// three NPC chains (hunting, patrolling, wandering) and three simulated
// players, with the real A* planner counted. Straight, late, in synctest and
// replayed, the state is the same at every tick.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "ai/testing/npc_battle.h"
#include "foundation/protobuf/message.h"
#include "wiring/client_types.h"

namespace trelk::ai::testing {
namespace {

namespace st = simulation::testing;

constexpr int32_t kTicks = 900;

TEST(NpcHarnessTest, ComputerControlledChainsGiveTheSameBattleHoweverItIsRun) {
  wiring::RegisterClientTypes();
  auto counts = std::make_shared<PathCounts>();
  st::DeterminismHarness h(ComputerControlledScript(kTicks, counts));
  const st::RunRecord straight = h.Straight();
  // Played to its end or to the stretch's last tick.
  EXPECT_GT(straight.finalTick, kTicks / 2);
  model::BattleOngoingTO last;
  protobuf::MessageReader::MergeFrom(last, straight.states.rbegin()->second);
  EXPECT_GT(last.randomCalls.size() + static_cast<size_t>(last.pseudoRandomCalls), 20u);
  const int64_t requests = counts->requests;
  const int64_t most = counts->MaxInATick();
  EXPECT_GT(requests, 0);

  const st::RunRecord late = h.Late({7, 12, 5});
  EXPECT_GT(late.rollbacks, 20);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, late), "") << "late";
  const st::RunRecord sync = h.SyncTest(7);
  EXPECT_GT(sync.rollbacks, 100);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, sync), "") << "synctest";
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, h.Replayed(*straight.recording)), "")
      << "replayed";

  // One path leaf per NPC tree and tick at most, in the straight run and in
  // the re-simulated ticks of the others (a tick counts its last run).
  std::cout << "A* requests: " << requests << " in the straight run of " << straight.finalTick
            << " ticks, at most " << most << " in one tick\n";
  EXPECT_LE(most, 3);
  EXPECT_LE(counts->MaxInATick(), 3);
}

}  // namespace
}  // namespace trelk::ai::testing
