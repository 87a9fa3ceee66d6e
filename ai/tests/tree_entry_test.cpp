/*
 * Checks how a bot's chain gets its tree from the names in the map, and how the working copies in
 * a context return to the hero's state. The two named trees have different root types, so the root
 * type alone tells which name was taken. A test adds its players first, because the choice depends
 * on their teams and percentages, and then calls PrepareBotHero. State() dereferences an optional,
 * so it may be read only once that call has made a state.
 */
#include <gtest/gtest.h>

#include "ai/tests/tree_fixture.h"

namespace trelk::ai::testing {
namespace {

using model::BehaviourReturnCode;

// A bot's chain (player 1) without a state, two named trees in the
// configuration: "plain" a selection, "gentle" an inverter.
class BotTreeTest : public ::testing::Test, public TreeFixture {
 protected:
  BotTreeTest() {
    // The base fixture has already given the hero an empty state; without this reset the tests
    // would not show that PrepareBotHero creates one.
    Hero().behaviourState.reset();
    auto& config = *battle.factory.battleConfigHandler->config;
    gameconfig::PredefinedBehaviourTemplate plain;
    plain.behaviourId = "plain";
    plain.behaviourTemplate = bt::SelectionBehaviour();
    config.definedBehaviours.Add("plain", plain);
    gameconfig::PredefinedBehaviourTemplate gentle;
    gentle.behaviourId = "gentle";
    bt::InverterBehaviour inv;
    inv.behaviour = bt::IsTargetReached();
    gentle.behaviourTemplate = inv;
    config.definedBehaviours.Add("gentle", gentle);
    battle.map.npcBehaviourForMissingPlayer = "plain";
    battle.map.npcBehaviourForBeginnerPlayer = "gentle";
    battle.map.playerNpcTicksBehaveInterval = 7;
  }
  // Players go into the init part of the battle, not its progress. A percentage of 50 marks a
  // beginner in these tests and 0 an ordinary player.
  void AddPlayer(int32_t mapped, int32_t team, int32_t damageReceivedPercentage) {
    model::BattlePlayerInitTO p;
    p.mappedPlayerId = mapped;
    p.teamId = team;
    p.damageReceivedPercentage = damageReceivedPercentage;
    battle.init.players.push_back(p);
  }
};

TEST_F(BotTreeTest, ABotWithoutBeginnersGetsTheMissingPlayerTree) {
  AddPlayer(1, 1, 0);
  AddPlayer(2, 2, 0);
  PrepareBotHero(battle.Context(), Self(), Hero());
  ASSERT_TRUE(Hero().behaviourState);
  EXPECT_TRUE(State().behaviour.IsExactly<model::SelectionBehaviourTO>());
  EXPECT_EQ(State().simulationTicksBehaveInterval, 7);
  EXPECT_EQ(State().nextSimulationTick, 0);
}

TEST_F(BotTreeTest, ABotFacingABeginnerGetsTheBeginnerTreeUnlessItsNameIsEmpty) {
  AddPlayer(1, 1, 0);
  AddPlayer(2, 2, 50);
  PrepareBotHero(battle.Context(), Self(), Hero());
  EXPECT_TRUE(State().behaviour.IsExactly<model::InverterBehaviourTO>());

  Hero().behaviourState.reset();
  battle.map.npcBehaviourForBeginnerPlayer = "";
  PrepareBotHero(battle.Context(), Self(), Hero());
  EXPECT_TRUE(State().behaviour.IsExactly<model::SelectionBehaviourTO>());
}

// Differs from the beginner case above in one input: player 1 is on team 2 with the beginner, so
// he is no opponent.
TEST_F(BotTreeTest, ABotOnTheBeginnersTeamGetsTheOrdinaryTree) {
  AddPlayer(1, 2, 0);
  AddPlayer(2, 2, 50);
  PrepareBotHero(battle.Context(), Self(), Hero());
  EXPECT_TRUE(State().behaviour.IsExactly<model::SelectionBehaviourTO>());
}

TEST_F(BotTreeTest, AnUndefinedTreeLeavesTheChainWithoutBehaviourEveryTick) {
  battle.map.npcBehaviourForMissingPlayer = "nowhere";
  // Run twice to show that a failed lookup leaves no half-made state behind that would change the
  // next tick.
  EXPECT_EQ(BehaveNpcTrelk(battle.Context(), Self(), reactor), std::nullopt);
  EXPECT_FALSE(Hero().behaviourState);
  EXPECT_EQ(BehaveNpcTrelk(battle.Context(), Self(), reactor), std::nullopt);
}

TEST_F(BotTreeTest, TheTreeEntryWritesTheWorkingCopiesBack) {
  AddPlayer(1, 1, 0);
  PrepareBotHero(battle.Context(), Self(), Hero());
  State().path = {common::LongPosition(1, 2)};
  State().isCollidedHero = true;
  // Context() copies from the state when it is built, so the path and the flag have to be set
  // before this line. Calling it again would destroy the object c refers to.
  model::BehaviourContext& c = Context();
  EXPECT_EQ(c.path, State().path);
  EXPECT_TRUE(c.isCollidedHero);
  c.pathIndex = 3;
  c.isCollidedHero = false;
  c.targetPosition = common::LongPosition(9, 9);
  c.WriteBack();
  EXPECT_EQ(State().pathProgressIndex, 3);
  EXPECT_FALSE(State().isCollidedHero);
  ASSERT_TRUE(State().targetPosition);
  EXPECT_EQ(*State().targetPosition, common::LongPosition(9, 9));
  EXPECT_EQ(State().path, c.path);

  // A path the tree dropped is dropped from the state too.
  c.path.clear();
  c.WriteBack();
  EXPECT_TRUE(State().path.empty());
  c.path = {common::LongPosition(5, 6), common::LongPosition(7, 8)};
  c.WriteBack();
  EXPECT_EQ(State().path, c.path);
}

TEST_F(BotTreeTest, AConditionalItemWithoutConditionAlwaysCounts) {
  bt::ConditionalItemTemplate open;
  open.itemTemplate = "potion";
  model::ConditionalItemTO entry = model::ConditionalItemTO::From(open);
  EXPECT_EQ(entry.itemTemplate, "potion");
  EXPECT_FALSE(entry.condition);
  AddPlayer(1, 1, 0);
  EXPECT_TRUE(entry.Counts(Context()));
  bt::ConditionalItemTemplate guarded = open;
  // An Or over no conditions has nothing that could hold, so it is false and serves as a guard
  // that is never met.
  bt::OrConditionTemplate never;
  guarded.conditionTemplate = never;
  EXPECT_FALSE(model::ConditionalItemTO::From(guarded).Counts(Context()));
}

}  // namespace
}  // namespace trelk::ai::testing
