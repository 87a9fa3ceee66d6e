#include <gtest/gtest.h>

#include <vector>

#include "ai/testing/npc_battle.h"

namespace trelk::ai::testing {
namespace {

constexpr int32_t kTicks = 900;

std::vector<protobuf::Bytes> RunStraight(NpcBattle& battle) {
  std::vector<protobuf::Bytes> states;
  while (!battle.Ended()) {
    battle.Tick();
    states.push_back(battle.StateBytes());
  }
  return states;
}

TEST(NpcBattleTest, PlaysToItsEndIdenticallyStraightRolledBackAndReplayed) {
  NpcBattle straight(kTicks);
  const std::vector<protobuf::Bytes> expected = RunStraight(straight);
  ASSERT_EQ(expected.size(), static_cast<size_t>(kTicks));
  // The chains did move and plan.
  EXPECT_GT(straight.PathRequests(), 0);
  EXPECT_GT(straight.rules.progress.pseudoRandomCalls, 0);

  // Rolled back twice: to a snapshot a third in, after running on to two thirds.
  NpcBattle rolled(kTicks);
  model::BattleOngoingTO snapshot;
  for (int32_t tick = 0; tick < 2 * kTicks / 3; ++tick) {
    if (tick == kTicks / 3) snapshot = rolled.rules.progress;
    rolled.Tick();
  }
  rolled.Restore(snapshot);
  for (int32_t tick = kTicks / 3; tick < kTicks; ++tick) {
    rolled.Tick();
    ASSERT_EQ(rolled.StateBytes(), expected[static_cast<size_t>(tick)])
        << "after the rollback, tick " << tick;
  }

  NpcBattle replayed(kTicks);
  EXPECT_EQ(RunStraight(replayed), expected);

  // One path leaf per NPC tree and tick; simulated players only turn and cast.
  std::cout << "A* requests: " << straight.PathRequests() << " in " << kTicks
            << " ticks, at most " << straight.MaxPathRequestsInATick() << " in one tick\n";
  EXPECT_LE(straight.MaxPathRequestsInATick(), 3);
}

}  // namespace
}  // namespace trelk::ai::testing
