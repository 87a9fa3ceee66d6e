/*
 * Pins down how the composite nodes answer, which children they run and what they remember between
 * ticks. Most tests build a node by hand, give it scripted leaves and tick it, then compare the
 * answer, the leaves' call counts and the stored index or timer. Tests of random nodes run a
 * second generator from the same seed to predict each draw. The last two tests cover the tree's
 * entry point, which must contain errors, and building runtime nodes from templates.
 */
#include <gtest/gtest.h>

#include "ai/tests/tree_fixture.h"

namespace trelk::ai::testing {
namespace {

using model::BehaviourReturnCode;
// Scripted leaves answer by number: 0 is failure, 1 success, 2 running, and kThrow raises an
// error. A leaf with a single number repeats it on every call.
constexpr auto F = BehaviourReturnCode::Failure;
constexpr auto S = BehaviourReturnCode::Success;
constexpr auto R = BehaviourReturnCode::Running;

class CompositeTest : public ::testing::Test, public TreeFixture {};

// Tick 1: child one fails, child two answers running and index 1 is stored. Tick 2 goes straight
// to child two, which succeeds and resets the index to 0.
TEST_F(CompositeTest, SelectionResumesAtItsRunningChildAndRestartsAfterSuccess) {
  model::SelectionBehaviourTO sel;
  sel.behaviour.push_back(Leaf({0}));
  sel.behaviour.push_back(Leaf({2, 1}));
  sel.behaviour.push_back(Leaf({1}));
  EXPECT_EQ(Tick(sel), R);
  EXPECT_EQ(sel.lastBehaviourIndex, 1);
  EXPECT_EQ(Tick(sel), S);
  EXPECT_EQ(AsLeaf(sel.behaviour[0]).calls, 1) << "child one is not run again while two runs";
  EXPECT_EQ(sel.lastBehaviourIndex, 0);
  EXPECT_EQ(Tick(sel), S) << "tick 3 starts at child one again";
  EXPECT_EQ(AsLeaf(sel.behaviour[0]).calls, 2);
}

// An error in one child counts as its failure, so the next child still gets its turn. With no
// children there is nothing to succeed, hence failure.
TEST_F(CompositeTest, SelectionSkipsAFailingOrRaisingChildAndFailsWhenAllFail) {
  model::SelectionBehaviourTO sel;
  sel.behaviour.push_back(Leaf({kThrow}));
  sel.behaviour.push_back(Leaf({0}));
  EXPECT_EQ(Tick(sel), F);
  EXPECT_EQ(sel.lastBehaviourIndex, 0);
  EXPECT_EQ(AsLeaf(sel.behaviour[1]).calls, 1);
  model::SelectionBehaviourTO empty;
  EXPECT_EQ(Tick(empty), F);
}

// The error at child two resets the index, so the next tick would begin at child one, and child
// three is not reached. An empty sequence succeeds, the opposite of an empty selection.
TEST_F(CompositeTest, SequenceUntilFailureResumesAndResetsOnFailureOrError) {
  model::SequencialUntilFailureBehaviourTO seq;
  seq.behaviour.push_back(Leaf({1}));
  seq.behaviour.push_back(Leaf({2, kThrow}));
  seq.behaviour.push_back(Leaf({1}));
  EXPECT_EQ(Tick(seq), R);
  EXPECT_EQ(seq.lastBehaviourIndex, 1);
  EXPECT_EQ(Tick(seq), F) << "an error ends the sequence";
  EXPECT_EQ(seq.lastBehaviourIndex, 0);
  EXPECT_EQ(AsLeaf(seq.behaviour[0]).calls, 1);
  EXPECT_EQ(AsLeaf(seq.behaviour[2]).calls, 0);
  model::SequencialUntilFailureBehaviourTO empty;
  EXPECT_EQ(Tick(empty), S);
}

// With two children the valid indexes are 0 and 1, so 2 is the first one past the end. A stored
// index may come from outside the node's own run, and must not be used to reach a child unchecked.
TEST_F(CompositeTest, StoredIndexOutsideTheChildrenRestartsTheNode) {
  for (int32_t stored : {-1, 2, 1000}) {
    model::SelectionBehaviourTO sel;
    sel.behaviour.push_back(Leaf({1}));
    sel.behaviour.push_back(Leaf({0}));
    sel.lastBehaviourIndex = stored;
    EXPECT_EQ(Tick(sel), S) << stored;
    EXPECT_EQ(AsLeaf(sel.behaviour[0]).calls, 1) << stored;

    // The children are chosen so that the answer shows where the run began: starting at the first
    // gives failure, at the second success.
    model::SequencialUntilFailureBehaviourTO seq;
    seq.behaviour.push_back(Leaf({0}));
    seq.behaviour.push_back(Leaf({1}));
    seq.lastBehaviourIndex = stored;
    EXPECT_EQ(Tick(seq), F) << stored;
    EXPECT_EQ(AsLeaf(seq.behaviour[0]).calls, 1) << stored;
  }
}

// Neither a failure nor a running answer stops the round, and each child is called once. An error
// does stop it: the second child is not called and the node fails.
TEST_F(CompositeTest, SequenceAlwaysRunsEveryChildAndStopsAtAnError) {
  model::SequencialAlwaysBehaviourTO all;
  all.behaviour.push_back(Leaf({0}));
  all.behaviour.push_back(Leaf({2}));
  all.behaviour.push_back(Leaf({1}));
  EXPECT_EQ(Tick(all), S);
  for (const auto& c : all.behaviour) EXPECT_EQ(AsLeaf(c).calls, 1);

  model::SequencialAlwaysBehaviourTO raising;
  raising.behaviour.push_back(Leaf({kThrow}));
  raising.behaviour.push_back(Leaf({1}));
  EXPECT_EQ(Tick(raising), F);
  EXPECT_EQ(AsLeaf(raising.behaviour[1]).calls, 0);
  EXPECT_EQ(Tick(*std::make_unique<model::SequencialAlwaysBehaviourTO>()), S);
}

// The draw is recorded with the range 0 to 0, but the generator does not advance. Comparing its
// next number with that of a fresh generator on the same seed proves it; an extra step would shift
// all later draws.
TEST_F(CompositeTest, EmptyRandomSelectorRecordsADrawWithoutMovingTheTwisterAndFails) {
  model::RandomSelectorBehaviourTO sel;
  EXPECT_EQ(Tick(sel), F);
  ASSERT_EQ(battle.progress.randomCalls.size(), 1u);
  EXPECT_EQ(battle.progress.randomCalls[0].min, 0);
  EXPECT_EQ(battle.progress.randomCalls[0].max, 0);
  EXPECT_TRUE(battle.progress.randomCalls[0].inRange);
  simulation::RandomNumberGenerator fresh(kSeed);
  EXPECT_EQ(battle.factory.randomNumberGenerator->GetRandom(), fresh.GetRandom());
}

TEST_F(CompositeTest, RandomSelectorRunsTheDrawnChild) {
  model::RandomSelectorBehaviourTO sel;
  for (int i = 0; i < 3; ++i) sel.behaviour.push_back(Leaf({1}));
  // The twin makes the same first draw as the battle's generator, so it tells which child must
  // run. This holds as long as nothing else draws before the tick.
  simulation::RandomNumberGenerator twin(kSeed);
  int32_t expected = twin.GetInRange(0, 3);
  EXPECT_EQ(Tick(sel), S);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AsLeaf(sel.behaviour[static_cast<size_t>(i)]).calls, i == expected ? 1 : 0);
  }
  ASSERT_EQ(battle.progress.randomCalls.size(), 1u);
  EXPECT_EQ(battle.progress.randomCalls[0].max, 3);
}

// The target probe merely fills the child's place so that the node can be built; the test swaps in
// a scripted leaf. The node is returned as a copy because the built one dies with this function.
model::RandomBehaviourTO RandomOver(int32_t probability) {
  bt::RandomBehaviour t;
  t.probability = probability;
  t.behaviour = bt::IsTargetReached();
  auto built = t.CreateBehaviourTO();
  return *dynamic_cast<model::RandomBehaviourTO*>(built.get());
}

// The comparison includes the limit: with 37, a draw of 37 runs the child and 38 does not. So -1
// never runs it, 0 still does on a draw of 0, and 150 always does. A skipped child makes the node
// answer running, not failure.
TEST_F(CompositeTest, RandomRunsItsChildWhenTheDrawIsAtMostTheProbability) {
  for (int32_t probability : {-1, 0, 37, 99, 150}) {
    model::RandomBehaviourTO node = RandomOver(probability);
    node.behaviour = Leaf({1});
    simulation::RandomNumberGenerator twin(kSeed);
    // Each probability starts from a new generator; otherwise the battle's draws would carry on
    // from the previous round while the twin starts over.
    battle.factory.randomNumberGenerator =
        std::make_unique<simulation::RandomNumberGenerator>(kSeed);
    for (int tick = 0; tick < 20; ++tick) {
      int32_t draw = twin.GetInRange(0, 100);
      EXPECT_EQ(Tick(node), draw <= probability ? S : R) << probability << " draw " << draw;
    }
  }
}

// The missing template is noticed only after the side effects: the random node has already drawn,
// and the timer has added 2 twice, reaching 4. Moving the check forward would change the draw
// order and the stored time.
TEST_F(CompositeTest, RandomAndTimerWithoutTemplateDrawAndCountBeforeFailing) {
  model::RandomBehaviourTO random;
  random.behaviour = Leaf({1});
  EXPECT_EQ(Tick(random), F);
  ASSERT_EQ(battle.progress.randomCalls.size(), 1u);
  EXPECT_EQ(battle.progress.randomCalls[0].max, 100);
  EXPECT_EQ(AsLeaf(random.behaviour).calls, 0);

  model::TimerBehaviourTO timer;
  timer.behaviour = Leaf({1});
  timer.elapsedTimeFunction = std::function<int32_t()>([] { return 2; });
  EXPECT_EQ(Tick(timer), F);
  EXPECT_EQ(Tick(timer), F);
  EXPECT_EQ(timer.timeElapsed, 4);
  EXPECT_EQ(AsLeaf(timer.behaviour).calls, 0);
}

// Two ticks answer running, the third passes on the child's failure, and the fourth is running
// again because the count restarts.
TEST_F(CompositeTest, DelayOfTwoAnswersRunningTwiceThenItsChild) {
  bt::DelayBehaviour t;
  t.delayTimes = 2;
  t.behaviour = bt::IsTargetReached();
  auto built = t.CreateBehaviourTO();
  auto& node = *dynamic_cast<model::DelayBehaviourTO*>(built.get());
  node.behaviour = Leaf({0});
  std::vector<BehaviourReturnCode> got;
  for (int i = 0; i < 4; ++i) got.push_back(Tick(node));
  EXPECT_EQ(got, (std::vector<BehaviourReturnCode>{R, R, F, R}));

  // With the delay left at its default, the child answers on every tick.
  bt::DelayBehaviour none;
  none.behaviour = bt::IsTargetReached();
  auto every = none.CreateBehaviourTO();
  auto& eager = *dynamic_cast<model::DelayBehaviourTO*>(every.get());
  EXPECT_EQ(Tick(eager), S);
  EXPECT_EQ(Tick(eager), S);
}

// A missing time source means failure even when the wait is 0, so the child is not reached.
TEST_F(CompositeTest, TimerWithoutSourceAlwaysFailsAndACopyDropsItsSource) {
  bt::TimerBehaviour t;
  t.timeToWait = 0;
  t.behaviour = bt::IsTargetReached();
  auto built = t.CreateBehaviourTO();
  auto& node = *dynamic_cast<model::TimerBehaviourTO*>(built.get());
  node.behaviour = Leaf({1});
  EXPECT_EQ(Tick(node), F);
  EXPECT_EQ(AsLeaf(node.behaviour).calls, 0);

  bt::TimerBehaviour t3;
  t3.timeToWait = 3;
  t3.behaviour = bt::IsTargetReached();
  auto built3 = t3.CreateBehaviourTO();
  auto& timer = *dynamic_cast<model::TimerBehaviourTO*>(built3.get());
  // Each tick adds 2: the first leaves 2 of 3, so the timer is running; the second reaches 4, runs
  // the child and sets the time back to 0.
  timer.elapsedTimeFunction = std::function<int32_t()>([] { return 2; });
  EXPECT_EQ(Tick(timer), R);
  EXPECT_EQ(Tick(timer), S);
  EXPECT_EQ(timer.timeElapsed, 0);
  // The function is not carried over by copying, so the copy fails until it is given a new one.
  // Equality ignores the function, and the two still compare equal.
  model::TimerBehaviourTO copy = timer;
  EXPECT_EQ(Tick(copy), F);
  EXPECT_EQ(copy, timer);
}

TEST_F(CompositeTest, InverterMapsResultsAndTurnsErrorsIntoSuccess) {
  struct Case {
    int32_t child;
    BehaviourReturnCode expected;
  };
  // Success and failure swap, and running stays as it is. An error or an unknown code such as 7 is
  // treated like a failure and comes out as success; so does a missing child.
  for (Case c : {Case{0, S}, Case{1, F}, Case{2, R}, Case{kThrow, S}, Case{7, S}}) {
    model::InverterBehaviourTO inv;
    inv.behaviour = Leaf({c.child});
    EXPECT_EQ(Tick(inv), c.expected) << c.child;
  }
  model::InverterBehaviourTO childless;
  EXPECT_EQ(Tick(childless), S);
}

// A false condition fails the node without touching the child. Unlike the selection and the
// sequences, this node does not catch errors, so its parent or the tree's entry must.
TEST_F(CompositeTest, ConditionalActionGuardsItsChildAndLetsErrorsPass) {
  model::ConditionalActionTO guarded;
  guarded.condition = Cond(0);
  guarded.behaviour = Leaf({1});
  EXPECT_EQ(Tick(guarded), F);
  EXPECT_EQ(AsLeaf(guarded.behaviour).calls, 0);
  guarded.condition = Cond(1);
  EXPECT_EQ(Tick(guarded), S);
  guarded.condition = Cond(kThrow);
  EXPECT_THROW(Tick(guarded), model::BehaviourError);

  // Inside a selection the error counts as that child's failure.
  model::SelectionBehaviourTO sel;
  sel.behaviour.push_back(protobuf::Poly<model::BehaviourTO>(guarded));
  sel.behaviour.push_back(Leaf({1}));
  EXPECT_EQ(Tick(sel), S);
}

// The error raised by the condition comes back as a plain failure, and the path progress set
// beforehand is still there.
TEST_F(CompositeTest, TreeEntryWritesBackAndNeverLetsAnErrorEscape) {
  model::ConditionalActionTO raising;
  raising.condition = Cond(kThrow);
  raising.behaviour = Leaf({1});
  State().behaviour = raising;
  State().pathProgressIndex = 4;
  EXPECT_EQ(BehaveNpcTrelk(battle.Context(), Self(), reactor), F);
  EXPECT_EQ(State().pathProgressIndex, 4);

  // No tree gives no answer at all, which differs from failure, and the state must stay exactly as
  // it was.
  State().behaviour = nullptr;
  model::BehaviourStateTO before = State();
  EXPECT_EQ(BehaveNpcTrelk(battle.Context(), Self(), reactor), std::nullopt);
  EXPECT_EQ(State(), before);
}

// Children are built in template order, each as the runtime type of its own template.
TEST_F(CompositeTest, BuildingBuildsChildrenInOrderAndRefusesAMissingChild) {
  bt::SequencialUntilFailureBehaviour seq;
  bt::DelayBehaviour d;
  d.delayTimes = 1;
  d.behaviour = bt::IsTargetReached();
  seq.behaviour.push_back(d);
  seq.behaviour.push_back(bt::IsTargetReached());
  auto built = seq.CreateBehaviourTO();
  auto& node = *dynamic_cast<model::SequencialUntilFailureBehaviourTO*>(built.get());
  ASSERT_EQ(node.behaviour.size(), 2u);
  EXPECT_TRUE(node.behaviour[0].IsExactly<model::DelayBehaviourTO>());
  EXPECT_TRUE(node.behaviour[1].IsExactly<model::IsTargetReachedTO>());

  // A missing child is refused when the node is built, not at its first tick. The second case does
  // have a child, so the error there comes from the missing condition.
  bt::InverterBehaviour orphan;
  EXPECT_THROW(orphan.CreateBehaviourTO(), model::BehaviourError);
  bt::ConditionalActionTemplate noCondition;
  noCondition.behaviourTemplate = bt::IsTargetReached();
  EXPECT_THROW(noCondition.CreateBehaviourTO(), model::BehaviourError);
}

}  // namespace
}  // namespace trelk::ai::testing
