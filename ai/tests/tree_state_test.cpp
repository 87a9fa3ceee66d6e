// Trees as part of the battle state: wire layout, unknown kinds, template
// sharing, snapshots and nesting depth.
#include <gtest/gtest.h>

#include "ai/tests/tree_fixture.h"
#include "foundation/protobuf/message.h"
#include "model/recording.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::ai::testing {
namespace {

using common::LongPosition;
using model::BehaviourReturnCode;
using protobuf::Bytes;
using protobuf::MessageReader;
using protobuf::MessageWriter;

// The top-level field numbers of an encoding, a run of one number once.
std::vector<int32_t> FieldOrder(const Bytes& b) {
  std::vector<int32_t> out;
  size_t i = 0;
  auto varint = [&]() {
    uint64_t v = 0;
    for (int shift = 0; i < b.size(); shift += 7) {
      uint8_t c = b[i++];
      v |= static_cast<uint64_t>(c & 0x7f) << shift;
      if ((c & 0x80) == 0) break;
    }
    return v;
  };
  while (i < b.size()) {
    uint64_t tag = varint();
    auto field = static_cast<int32_t>(tag >> 3);
    if ((tag & 7) == 2)
      i += static_cast<size_t>(varint());
    else
      varint();
    if (out.empty() || out.back() != field) out.push_back(field);
  }
  return out;
}

template <class M>
M RoundTrip(const M& m) {
  M back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(m));
  return back;
}

class TreeStateTest : public ::testing::Test, public TreeFixture {};

TEST_F(TreeStateTest, StateWritesFieldNineBetweenThePathAndTheRoot) {
  model::BehaviourStateTO s;
  s.startingPosition = LongPosition(1, 1);
  s.targetPosition = LongPosition(2, 2);
  s.pathProgressIndex = 1;
  s.path = {LongPosition(3, 3), LongPosition(4, 4)};
  s.isCollidedHero = true;
  s.behaviour = model::IsTargetReachedTO();
  s.attackCooldownTicks = 5;
  s.strikeTargetPosition = LongPosition(6, 6);
  s.nextSimulationTick = 7;
  s.simulationTicksBehaveInterval = 8;
  s.behaviourStage = 9;
  EXPECT_EQ(FieldOrder(MessageWriter::ToBytes(s)),
            (std::vector<int32_t>{1, 2, 3, 4, 9, 5, 7, 8, 10, 11, 12}));
  EXPECT_EQ(RoundTrip(s), s) << protobuf::FirstDifference(RoundTrip(s), s).value_or("");
}

TEST_F(TreeStateTest, UnknownKindsRunAsSuccessAndTrueAndWriteBackTheSameBytes) {
  model::UnknownBehaviourTO action;
  action._inheritanceType = 114;
  action._inheritanceBytes = Bytes{0x08, 0x2a};
  model::UnknownBehaviourConditionTO condition;
  condition._inheritanceType = 106;
  condition._inheritanceBytes = Bytes{0x10, 0x01};
  model::ConditionalActionTO guarded;
  guarded.condition = condition;
  guarded.behaviour = action;
  model::BehaviourStateTO written;
  written.behaviour = guarded;
  const Bytes bytes = MessageWriter::ToBytes(written);

  MessageReader::MergeFrom(State(), bytes);
  auto* root = State().behaviour.As<model::ConditionalActionTO>();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->behaviour.IsExactly<model::UnknownBehaviourTO>());
  EXPECT_EQ(root->behaviour->GetInheritanceType(), 114);
  EXPECT_EQ(root->condition->GetInheritanceType(), 106);
  EXPECT_EQ(BehaveNpcTrelk(battle.Context(), Self(), reactor), BehaviourReturnCode::Success);
  EXPECT_EQ(MessageWriter::ToBytes(State()), bytes);

  // The same numbers in a configuration build nodes that succeed and hold.
  gameconfig::behaviours::UnknownBehaviourTemplate unknownAction;
  unknownAction._inheritanceType = 114;
  gameconfig::behaviours::UnknownBehaviourConditionTemplate unknownCondition;
  unknownCondition._inheritanceType = 106;
  bt::ConditionalActionTemplate t;
  t.conditionTemplate = unknownCondition;
  t.behaviourTemplate = unknownAction;
  auto built = t.CreateBehaviourTO();
  auto& node = *dynamic_cast<model::ConditionalActionTO*>(built.get());
  EXPECT_EQ(Tick(node), BehaviourReturnCode::Success);
}

TEST_F(TreeStateTest, RandomTemplateKeepsFieldsTwoAndThreeAndSkipsFieldOne) {
  bt::RandomBehaviour t;
  t.probability = 40;
  t.behaviour = bt::IsTargetReached();
  const Bytes own = MessageWriter::ToBytes(t);
  EXPECT_EQ(FieldOrder(own), (std::vector<int32_t>{2, 3}));
  Bytes withOne{0x08, 0x07};
  withOne.insert(withOne.end(), own.begin(), own.end());
  bt::RandomBehaviour read;
  MessageReader::MergeFrom(read, withOne);
  EXPECT_EQ(read, t);
}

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
  EXPECT_EQ(sa->template_.get(), sb->template_.get()) << "one template object for both trees";
  EXPECT_EQ(*sa->template_, root);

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
  EXPECT_EQ(Tick(*State().behaviour), BehaviourReturnCode::Running);
  EXPECT_EQ(delayCopy.counter, 0);

  model::BehaviourStateTO read = RoundTrip(State());
  const auto& readRoot = *read.behaviour.As<model::SelectionBehaviourTO>();
  EXPECT_EQ(read, State()) << protobuf::FirstDifference(read, State()).value_or("");
  EXPECT_NE(readRoot.template_.get(), sa->template_.get());
  EXPECT_EQ(*readRoot.template_, root);
  EXPECT_EQ(readRoot.behaviour[0].As<model::DelayBehaviourTO>()->counter, 1);
}

TEST_F(TreeStateTest, MergeKeepsTheTemplateWhenTheOtherHasNone) {
  model::DelayBehaviourTO withTemplate;
  bt::DelayBehaviour t;
  t.delayTimes = 2;
  withTemplate.template_ =
      ai::SharedTemplate<bt::DelayBehaviour>(std::make_shared<const bt::DelayBehaviour>(t));
  model::DelayBehaviourTO bare;
  bare.counter = 1;
  withTemplate.MergeFrom(bare);
  ASSERT_TRUE(withTemplate.template_);
  EXPECT_EQ(withTemplate.template_->delayTimes, 2);
  EXPECT_EQ(withTemplate.counter, 1);
}

// Every composite and decorator over leaves that need no battle around them.
protobuf::Poly<gameconfig::BehaviourTemplate> EveryComposite() {
  auto reached = [] {
    return protobuf::Poly<gameconfig::BehaviourTemplate>(bt::IsTargetReached());
  };
  auto invert = [&] {
    bt::InverterBehaviour i;
    i.behaviour = reached();
    return protobuf::Poly<gameconfig::BehaviourTemplate>(i);
  };
  auto delay = [&](int32_t n) {
    bt::DelayBehaviour d;
    d.delayTimes = n;
    d.behaviour = reached();
    return protobuf::Poly<gameconfig::BehaviourTemplate>(d);
  };
  bt::SelectionBehaviour sel;
  sel.behaviour = {invert(), delay(1)};
  bt::RandomBehaviour random;
  random.probability = 50;
  random.behaviour = delay(2);
  bt::SequencialUntilFailureBehaviour seq;
  seq.behaviour = {reached(), protobuf::Poly<gameconfig::BehaviourTemplate>(random)};
  bt::RandomSelectorBehaviour pick;
  pick.behaviour = {reached(), invert(), delay(2)};
  bt::TimerBehaviour timer;
  timer.timeToWait = 1;
  timer.behaviour = reached();
  bt::AndConditionTemplate both;
  bt::OrConditionTemplate either;
  either.condition.push_back(bt::TrelkDizzyConditionTemplate());
  bt::NotConditionTemplate notStage;
  bt::BehaviourStageConditionTemplate stage;
  stage.stage = 5;
  notStage.condition = stage;
  both.condition = {protobuf::Poly<gameconfig::BehaviourConditionTemplate>(either),
                    protobuf::Poly<gameconfig::BehaviourConditionTemplate>(notStage)};
  bt::ConditionalActionTemplate guarded;
  guarded.conditionTemplate = both;
  guarded.behaviourTemplate = timer;
  bt::SequencialAlwaysBehaviour all;
  all.behaviour = {protobuf::Poly<gameconfig::BehaviourTemplate>(sel),
                   protobuf::Poly<gameconfig::BehaviourTemplate>(seq),
                   protobuf::Poly<gameconfig::BehaviourTemplate>(pick),
                   protobuf::Poly<gameconfig::BehaviourTemplate>(guarded)};
  return protobuf::Poly<gameconfig::BehaviourTemplate>(all);
}

TEST_F(TreeStateTest, ARunRestoredFromASnapshotReplaysToTheSameBytes) {
  const auto config = EveryComposite();
  State().behaviour = ai::BuildBehaviour(config);
  Self().isStopped = false;
  auto runTicks = [&](int32_t from, int32_t to) {
    for (int32_t tick = from; tick < to; ++tick) {
      battle.progress.tickNum = tick;
      Self().isStopped = tick % 3 == 0;
      ASSERT_TRUE(BehaveNpcTrelk(battle.Context(), Self(), reactor).has_value());
    }
  };
  runTicks(0, 6);
  const model::BattleOngoingTO snapshot = battle.progress;
  runTicks(6, 14);
  const model::BattleOngoingTO straightState = battle.progress;
  const Bytes straight = MessageWriter::ToBytes(battle.progress);
  EXPECT_GT(battle.progress.randomCalls.size(), 10u);

  battle.progress = snapshot;
  battle.factory.randomNumberGenerator->ReseedAndReplay(battle.progress);
  runTicks(6, 14);
  EXPECT_EQ(MessageWriter::ToBytes(battle.progress), straight)
      << protobuf::FirstDifference(battle.progress, straightState).value_or("");
}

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

protobuf::Poly<model::BehaviourTO> Nested(int depth) {
  protobuf::Poly<model::BehaviourTO> node = model::IsTargetReachedTO();
  for (int i = 1; i < depth; ++i) {
    model::InverterBehaviourTO inv;
    inv.behaviour = std::move(node);
    node = std::move(inv);
  }
  return node;
}

TEST_F(TreeStateTest, ATwentyLevelTreeSurvivesACompressedRecording) {
  State().behaviour = Nested(20);
  model::BattleRecordingTO recording;
  auto& battleTO = recording.battleTO.emplace();
  battleTO.progress = battle.progress;
  const Bytes gz = recording.ToCompressedBytes();
  model::BattleRecordingTO back = model::BattleRecordingTO::FromCompressedBytes(gz);
  EXPECT_EQ(back, recording) << protobuf::FirstDifference(back, recording).value_or("");
}

TEST_F(TreeStateTest, ValuesNestedDeeperThanTheLimitAreRefused) {
  model::BehaviourStateTO deep;
  deep.behaviour = Nested(70);
  const Bytes bytes = MessageWriter::ToBytes(deep);
  model::BehaviourStateTO back;
  EXPECT_THROW(MessageReader::MergeFrom(back, bytes), protobuf::InvalidMessageError);
}

}  // namespace
}  // namespace trelk::ai::testing
