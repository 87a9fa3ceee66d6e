// Trees in copies of the battle state: templates shared with snapshots, and a
// run restored from a snapshot.
#include <gtest/gtest.h>

#include "ai/tests/tree_state_fixture.h"
#include "foundation/protobuf/message.h"

namespace trelk::ai::testing {
namespace {

using model::BehaviourReturnCode;
using protobuf::Bytes;
using protobuf::MessageWriter;

TEST_F(TreeStateTest, TreesShareTemplatesSnapshotsShareThemAndReadNodesOwnACopy) {
  bt::SelectionBehaviour root;
  bt::DelayBehaviour delay;
  delay.delayTimes = 3;
  delay.behaviour = bt::IsTargetReached();
  root.behaviour.push_back(delay);
  gameconfig::PredefinedBehaviourTemplate predefined;
  predefined.behaviourId = "npc";
  predefined.behaviourTemplate = root;

  auto a = ai::BuildBehaviour(predefined.behaviourTemplate);
  auto b = ai::BuildBehaviour(predefined.behaviourTemplate);
  auto* sa = a.As<model::SelectionBehaviourTO>();
  auto* sb = b.As<model::SelectionBehaviourTO>();
  ASSERT_TRUE(sa && sb);
  EXPECT_NE(sa, sb);
  // Compares addresses, since equal contents would not prove sharing.
  EXPECT_EQ(sa->template_.get(), sb->template_.get()) << "one template object for both trees";
  EXPECT_EQ(*sa->template_, root);

  // Copied, not moved, because sa still points into a and is used again further down.
  State().behaviour = a;
  model::BattleOngoingTO snapshot = battle.progress;
  const auto& copied =
      *snapshot.trelks[0].hero->behaviourState->behaviour.As<model::SelectionBehaviourTO>();
  EXPECT_EQ(copied.template_.get(),
            State().behaviour.As<model::SelectionBehaviourTO>()->template_.get());
  EXPECT_NE(&copied, State().behaviour.get());

  // Running the live tree leaves the snapshot's counters alone.
  auto& delayCopy = *copied.behaviour[0].As<model::DelayBehaviourTO>();
  EXPECT_EQ(delayCopy.counter, 0);
  // With delayTimes at 3 the first tick raises the live counter from 0 to 1 and answers Running.
  // The bytes written below therefore carry 1, while the snapshot stays at 0.
  EXPECT_EQ(Tick(*State().behaviour), BehaviourReturnCode::Running);
  EXPECT_EQ(delayCopy.counter, 0);

  model::BehaviourStateTO read = RoundTrip(State());
  const auto& readRoot = *read.behaviour.As<model::SelectionBehaviourTO>();
  EXPECT_EQ(read, State()) << protobuf::FirstDifference(read, State()).value_or("");
  EXPECT_NE(readRoot.template_.get(), sa->template_.get());
  EXPECT_EQ(*readRoot.template_, root);
  EXPECT_EQ(readRoot.behaviour[0].As<model::DelayBehaviourTO>()->counter, 1);
}

TEST_F(TreeStateTest, ARunRestoredFromASnapshotReplaysToTheSameBytes) {
  const auto config = EveryComposite();
  State().behaviour = ai::BuildBehaviour(config);
  Self().isStopped = false;
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this lambda, not the
  // test.
  auto runTicks = [&](int32_t from, int32_t to) {
    for (int32_t tick = from; tick < to; ++tick) {
      battle.progress.tickNum = tick;
      // Depends on the tick number alone (stopped at 0, 3, 6, 9 and 12), so the second run gets
      // the same input as the first.
      Self().isStopped = tick % 3 == 0;
      ASSERT_TRUE(BehaveNpcTrelk(battle.Context(), Self(), reactor).has_value());
    }
  };
  runTicks(0, 6);
  const model::BattleOngoingTO snapshot = battle.progress;
  runTicks(6, 14);
  const model::BattleOngoingTO straightState = battle.progress;
  const Bytes straight = MessageWriter::ToBytes(battle.progress);
  // Without recorded draws the test would pass even if the generator were not restored.
  EXPECT_GT(battle.progress.randomCalls.size(), 10u);

  battle.progress = snapshot;
  // The generator lives outside the progress and is still where tick 13 left it. It has to be
  // rewound after the progress is restored, because it reads its seed and past draws from there.
  battle.factory.randomNumberGenerator->ReseedAndReplay(battle.progress);
  runTicks(6, 14);
  EXPECT_EQ(MessageWriter::ToBytes(battle.progress), straight)
      << protobuf::FirstDifference(battle.progress, straightState).value_or("");
}

}  // namespace
}  // namespace trelk::ai::testing
