// A tree on the NPC chain of a whole battle, however the battle is run.
#include <gtest/gtest.h>

#include "ai/tests/tree_state_fixture.h"
#include "foundation/protobuf/message.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::ai::testing {
namespace {

using protobuf::MessageReader;

// The same tree on the NPC chain of a whole battle: straight, with late
// arrivals, in synctest and replayed, the state is the same at every tick.
TEST_F(TreeStateTest, TheCompositeTreeGivesTheSameBattleHoweverItIsRun) {
  namespace st = simulation::testing;
  const auto tree = EveryComposite();
  st::ScriptBuilder b;
  b.Seed(5).Level("open-1").Ticks(200);
  b.Player(st::Participant("a", 1, {"knight"})).Player(st::Participant("b", 2, {"archer"}));
  b.RandomTurns(4, 2, 4, {1});
  b.SetUp([tree](model::BattleTO& created) {
    for (model::TrelkTO& t : created.progress->trelks) {
      if (t.mappedPlayerId != 2 || !t.hero) continue;
      t.isNpcTrelk = true;
      t.isStopped = false;
      t.hero->behaviourState.emplace().behaviour = ai::BuildBehaviour(tree);
    }
  });
  b.Hooks([](simulation::TickHooks& hooks) {
    hooks.behaveNpc = [](model::BattleProcessContext& tick, model::TrelkTO& trelk,
                         model::ReActor& npcReActor) { ai::BehaveNpcTrelk(tick, trelk, npcReActor); };
  });
  st::DeterminismHarness h(b.Build());
  const st::RunRecord straight = h.Straight();
  model::BattleOngoingTO last;
  MessageReader::MergeFrom(last, straight.states.rbegin()->second);
  EXPECT_GT(last.randomCalls.size(), 50u);
  const st::RunRecord late = h.Late({9, 10, 4});
  EXPECT_GT(late.rollbacks, 20);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, late), "");
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, h.SyncTest(5)), "");
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, h.Replayed(*straight.recording)), "");
}

}  // namespace
}  // namespace trelk::ai::testing
