// Trees as part of the battle state: wire layout, unknown kinds, merging and
// the nesting limit.
#include <gtest/gtest.h>

#include "ai/tests/tree_state_fixture.h"
#include "foundation/protobuf/message.h"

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
  // Seven bits a byte, lowest group first, until a byte has its top bit clear: 0xAC 0x02 gives 44
  // + (2 << 7) = 300.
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
    // Wire type 2 carries a length: varint() moves i past the length bytes, then the addition
    // skips the content. Other types are read as one varint, so messages passed in must have no
    // fixed-width fields.
    if ((tag & 7) == 2)
      i += static_cast<size_t>(varint());
    else
      varint();
    // The two positions of a path are two entries with tag 4, which count here as a single 4.
    if (out.empty() || out.back() != field) out.push_back(field);
  }
  return out;
}

TEST_F(TreeStateTest, StateWritesFieldNineBetweenThePathAndTheRoot) {
  model::BehaviourStateTO s;
  s.startingPosition = LongPosition(1, 1);
  s.targetPosition = LongPosition(2, 2);
  s.pathProgressIndex = 1;
  s.path = {LongPosition(3, 3), LongPosition(4, 4)};
  // The fields are set in the order they are expected on the wire. This one has number 9 yet comes
  // after the path (4) and before the root (5), so sorting the fields by number would change the
  // bytes.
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
  // The payload is opaque to the reader, which has to keep it together with its type number to
  // write both back.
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
  // Compared after the tick, so neither reading nor running the tree may alter a payload or add
  // anything to the state.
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
  // Field 1 goes in front of the template's own bytes. The reader has to step over it and still
  // find fields 2 and 3, leaving a template equal to t.
  Bytes withOne{0x08, 0x07};
  withOne.insert(withOne.end(), own.begin(), own.end());
  bt::RandomBehaviour read;
  MessageReader::MergeFrom(read, withOne);
  EXPECT_EQ(read, t);
}

TEST_F(TreeStateTest, MergeKeepsTheTemplateWhenTheOtherHasNone) {
  model::DelayBehaviourTO withTemplate;
  bt::DelayBehaviour t;
  t.delayTimes = 2;
  withTemplate.template_ =
      ai::SharedTemplate<bt::DelayBehaviour>(std::make_shared<const bt::DelayBehaviour>(t));
  model::DelayBehaviourTO bare;
  bare.counter = 1;
  // The counter of the bare node is taken over, while its absent template must not clear the one
  // already there.
  withTemplate.MergeFrom(bare);
  ASSERT_TRUE(withTemplate.template_);
  EXPECT_EQ(withTemplate.template_->delayTimes, 2);
  EXPECT_EQ(withTemplate.counter, 1);
}

TEST_F(TreeStateTest, ValuesNestedDeeperThanTheLimitAreRefused) {
  model::BehaviourStateTO deep;
  deep.behaviour = Nested(70);
  // Writing stands outside the expected throw, so the 70 nodes must encode without error and the
  // refusal has to come from the reader.
  const Bytes bytes = MessageWriter::ToBytes(deep);
  model::BehaviourStateTO back;
  EXPECT_THROW(MessageReader::MergeFrom(back, bytes), protobuf::InvalidMessageError);
}

}  // namespace
}  // namespace trelk::ai::testing
