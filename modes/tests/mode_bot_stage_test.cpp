// Stage changes of the mode bots: how many draws a change makes, what an
// unknown stored stage does, the attack tests, and the zombies' choices.
#include <gtest/gtest.h>

#include "foundation/protobuf/message.h"
#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"
#include "modes/tests/mode_bot_fixture.h"
#include "simulation/win_conditions.h"

namespace trelk::modes::testing {
namespace {

namespace bt = gameconfig::behaviours;

// A lone bot (or one with a foe) whose tail draws nothing: no spell.
template <class T>
model::TrelkTO& Lone(BotBattle& battle, const T& bot, LongPosition at = LongPosition(-2000, 0)) {
  // Player and team are both the chain count plus one: the first bot is player 1 of team 1, the
  // second player 2 of team 2. Two lone bots are therefore foes.
  model::TrelkTO& t = battle.AddBot(static_cast<int32_t>(battle.Progress().trelks.size()) + 1,
                                    static_cast<int32_t>(battle.Progress().trelks.size()) + 1, at,
                                    bot);
  // Without a spell the tail has no casting draw to make, so the tests can count stage draws
  // exactly.
  t.hero->spellTemplateId.reset();
  return t;
}

struct WrongStageCase {
  const char* bot;
  int32_t chance;
};

// The stored stage is another bot's, so the first run picks a new one.
template <class T>
void ExpectOneDrawAndRunAway(int32_t chance) {
  BotBattle battle;
  T bot;
  bot.percentageChanceToChooseWrongStage = chance;
  bot.minTicksBetweenStageChanges = 50;
  model::TrelkTO& t = Lone(battle, bot);
  t.npcAttributes->behaviourStage = "DefendEssenceSpawn";
  // Tick 500 is far beyond the current tick 10, so the change can't come from elapsed time; the
  // unknown stage name alone causes it.
  t.npcAttributes->nextStageChangeTick = 500;
  battle.Progress().tickNum = 10;
  battle.Behave(0);
  EXPECT_EQ(battle.DrawsSoFar(), 1) << "chance " << chance;
  EXPECT_EQ(battle.Chain(0).npcAttributes->behaviourStage, "RunAway") << "chance " << chance;
  // The next change counts from the current tick, 10 + 50 = 60, and replaces the stored 500.
  EXPECT_EQ(battle.Chain(0).npcAttributes->nextStageChangeTick, 60);
  EXPECT_TRUE(battle.Chain(0).pathPoints.empty()) << "no stage action on a change";
}

TEST(ModeBotStageTest, AStageChangeDrawsOnceEvenWithoutChanceAndAWrongPickAloneRunsAway) {
  // The two extremes make the outcome certain whatever the seed. At 0 the draw can't lead to a
  // wrong pick but is still made, which keeps the random sequence the same length for any chance.
  for (int32_t chance : {0, 100}) {
    ExpectOneDrawAndRunAway<bt::KillLivesBehaviourTemplate>(chance);
    ExpectOneDrawAndRunAway<bt::DeathmatchBehaviourTemplate>(chance);
  }
}

TEST(ModeBotStageTest, TheStoredStageMatchesOnlyAWholeName) {
  static const char* const kNames[] = {"RunAway", "AttackEnemy", "Hide"};
  // A prefix, a longer name and another case must all miss. The explicit length 5 keeps the
  // trailing zero in the string; a comparison that stops at a zero would take it for Hide.
  struct Case {
    std::string stored;
    std::optional<size_t> index;  // nullopt: a new stage is picked
  } cases[] = {
      {"RunAway", 0},
      {"Hide", 2},
      {"Run", std::nullopt},
      {"RunAwayX", std::nullopt},
      {std::string("Hide\0", 5), std::nullopt},
      {"hide", std::nullopt},
      {"A", std::nullopt},
  };
  for (const Case& c : cases) {
    BotBattle battle;
    bt::DeathmatchBehaviourTemplate bot;
    model::TrelkTO& t = Lone(battle, bot);
    t.npcAttributes->behaviourStage = c.stored;
    t.npcAttributes->nextStageChangeTick = 500;
    // The name is in none of the stages, so finding it stored afterwards proves that the pick ran.
    const auto pick = [] { return std::string("Picked"); };
    // On a match the frame returns the index into kNames and leaves the stored name alone. On a
    // miss it stores the pick and returns nothing, so no stage action follows on that tick.
    EXPECT_EQ(RunStageFrame(battle.Context(), t, kNames, nullptr, 0, 50, pick), c.index)
        << c.stored;
    EXPECT_EQ(*t.npcAttributes->behaviourStage, c.index ? c.stored : std::string("Picked"))
        << c.stored;
  }
}

TEST(ModeBotStageTest, AWrongPickWithAVisibleEnemyDrawsASecondTime) {
  BotBattle battle;
  bt::KillLivesBehaviourTemplate bot;
  // A chance of 100 makes the wrong pick certain. The lone bot of the earlier test drew once with
  // the same chance, so the second draw comes from the foe, 5000 away at x 3000.
  bot.percentageChanceToChooseWrongStage = 100;
  Lone(battle, bot);
  Lone(battle, bot, LongPosition(3000, 0));
  battle.Chain(0).npcAttributes->behaviourStage = "Hide";
  battle.Progress().tickNum = 10;
  battle.Behave(0);
  EXPECT_EQ(battle.DrawsSoFar(), 2);
}

TEST(ModeBotStageTest, DeathmatchAttacksOnAnEvenMatchAndKillLivesDoesNot) {
  BotBattle battle;
  bt::KillLivesBehaviourTemplate lives;
  bt::DeathmatchBehaviourTemplate match;
  Lone(battle, lives);
  Lone(battle, match, LongPosition(3000, 0));
  auto* kl = battle.Chain(0).hero->behaviourState->behaviour.As<model::KillLivesBehaviourTO>();
  auto* dm = battle.Chain(1).hero->behaviourState->behaviour.As<model::DeathmatchBehaviourTO>();
  ASSERT_NE(kl, nullptr);
  ASSERT_NE(dm, nullptr);
  // Both chains are led by the same hero at the same health, so neither side is stronger.
  // KillLives wants a clear advantage, while Deathmatch accepts a tie.
  EXPECT_FALSE(kl->ShouldAttackEnemy(battle.Chain(0), battle.Context()));
  EXPECT_TRUE(dm->ShouldAttackEnemy(battle.Chain(1), battle.Context()));
  // A weaker foe tips the strict test too.
  battle.Chain(1).hero->hp -= 100;
  EXPECT_TRUE(kl->ShouldAttackEnemy(battle.Chain(0), battle.Context()));
}

TEST(ModeBotStageTest, OnTheLastLifeAChainCountsTheTemplatesShare) {
  struct Case {
    bool killPlayerTeam;
    int32_t lives;
    int32_t deaths;
    int32_t scaled;
  };
  // What counts is lives minus deaths: 1 - 0 and 3 - 2 leave one life, so a score of 100 shrinks
  // to 25 percent, while 3 - 1 leaves two and keeps 100. Without the KillPlayerTeam rule the lives
  // are never put into the level, and the score stays whole.
  const Case cases[] = {{true, 1, 0, 25}, {true, 3, 2, 25}, {true, 3, 1, 100}, {false, 1, 0, 100}};
  for (const Case& c : cases) {
    gameconfig::MapLevelTemplate level = simulation::testing::LevelOf("level", "open");
    if (c.killPlayerTeam) {
      simulation::wins::KillPlayerTeam rule;
      rule.totalPlayerLives = c.lives;
      level.winCondition = rule;
    }
    // The level is handed over at construction, so its win condition has to be set before this
    // line.
    BotBattle battle(simulation::testing::OpenMap("open", 2), level);
    bt::KillLivesBehaviourTemplate bot;
    bot.percentageScoreForTrelkWithOneLive = 25;
    model::TrelkTO& t = Lone(battle, bot);
    // Deaths are read from the chain's statistics, so raising the statistic is enough and no hero
    // has to die.
    for (int32_t i = 0; i < c.deaths; ++i) t.IncrementMVPStat(model::MVPStat::Death, 1);
    auto* node = t.hero->behaviourState->behaviour.As<model::KillLivesBehaviourTO>();
    EXPECT_EQ(node->ScaledScore(battle.Context(), t, 100), c.scaled)
        << c.lives << " lives, " << c.deaths << " deaths";
  }
}

TEST(ModeBotStageTest, ZombiesAttackBaseProbabilityIsTheEnemyBasesMissingHealthAtLeastTheFloor) {
  struct Case {
    int32_t enemyBaseHp;
    int32_t expected;
  };
  // Missing health is 100 minus the hp: 30 gives 70, above the floor of 50, while 80 gives 20 and
  // is lifted to 50. The last case takes the base away and expects 100.
  for (const Case& c : {Case{30, 70}, Case{80, 50}, Case{0, 100}}) {
    BotBattle battle(simulation::testing::WalledMap("walled"));
    battle.AddTowersAndBases();
    bt::ZombiesBehaviourTemplate bot;
    bot.minPercentageAttackBase = 50;
    model::TrelkTO& t = Lone(battle, bot);
    // Bases start at 100 health, so the hp reads directly as a percentage. Index 1 is the base of
    // the other side, as seen from player 1.
    battle.Progress().bases[1].hp = c.enemyBaseHp;
    if (c.enemyBaseHp == 0) battle.Progress().bases.pop_back();
    auto* node = t.hero->behaviourState->behaviour.As<model::ZombiesBehaviourTO>();
    EXPECT_EQ(node->CalculateProbabilityShouldAttackBase(t, battle.Context()), c.expected)
        << "enemy base at " << c.enemyBaseHp;
  }
}

TEST(ModeBotStageTest, ZombiesWithoutAStageLengthRepickEveryTickAndNeverAct) {
  BotBattle battle(simulation::testing::WalledMap("walled"));
  battle.AddTowersAndBases();
  battle.Progress().bases.erase(battle.Progress().bases.begin());  // player 1 attacks
  bt::ZombiesBehaviourTemplate bot;
  // With no stage length the next change is due at once, so each run picks again and ends before
  // the stage's action. That is why the path stays empty although the stage is AttackBase.
  bot.minTicksBetweenStageChanges = 0;
  // A floor of 100 makes the attack certain, so the stage doesn't depend on the seed; the draw for
  // it is still made.
  bot.minPercentageAttackBase = 100;
  Lone(battle, bot);
  for (int32_t tick = 0; tick < 5; ++tick) {
    battle.Progress().tickNum = tick;
    const int32_t before = battle.DrawsSoFar();
    battle.Behave(0);
    // Each pick: the wrong-stage draw and the attack-base draw.
    EXPECT_EQ(battle.DrawsSoFar() - before, tick == 0 ? 4 : 2) << "tick " << tick;
    EXPECT_EQ(battle.Chain(0).npcAttributes->behaviourStage, "AttackBase");
    EXPECT_TRUE(battle.Chain(0).pathPoints.empty()) << "tick " << tick;
  }
}

TEST(ModeBotStageTest, AZombiesBotHoldsItsSpellOnlyWhileAttackingABaseOutOfReach) {
  struct Case {
    const char* stage;
    int64_t spellDistance;  // the enemy base is over 16000 away
    int32_t spells;
  } cases[] = {
      {"DefendBase", 1500, 1},
      {"AttackEnemy", 1500, 1},
      {"AttackBase", 1500, 0},
  };
  for (const Case& c : cases) {
    BotBattle battle(simulation::testing::WalledMap("walled"));
    battle.AddTowersAndBases();
    bt::ZombiesBehaviourTemplate bot;
    bot.distanceToCastSpellAgainstEnemy = c.spellDistance;
    // With no enemy in reach, a certain misfire is what casts.
    bot.chanceToCastSpellIncorrectly = 100;
    // Uses AddBot directly because Lone removes the hero's spell, and this test is about casting
    // it.
    model::TrelkTO& t = battle.AddBot(1, 1, LongPosition(-7000, -3000), bot);
    t.npcAttributes->behaviourStage = c.stage;
    // The change tick 1000 lies after tick 400, so the stored stage is kept and the case really
    // tests that stage.
    t.npcAttributes->nextStageChangeTick = 1000;
    battle.Progress().tickNum = 400;  // past the spell's first cooldown
    battle.Behave(0);
    // The reactor only counts casts. AttackBase saves the spell because the base, over 16000 away,
    // is beyond the casting distance of 1500; the other two stages let the misfire through.
    EXPECT_EQ(battle.reactor.spells, c.spells) << c.stage << " " << c.spellDistance;
  }
}

TEST(ModeBotStageTest, ATowersBotWithoutItsOwnBaseDefendsInTheEndGame) {
  BotBattle battle(simulation::testing::WalledMap("walled"));
  battle.AddTowersAndBases();
  // The first base belongs to player 1, the bot's own player, so the bot is left without one.
  battle.Progress().bases.erase(battle.Progress().bases.begin());
  bt::TowersBehaviourTemplate bot;
  // Far longer than the test lasts, so the bot treats the ticks here as near the end.
  bot.numTicksConsideredNearEndOfBattle = 100000;
  bot.minTicksBetweenStageChanges = 50;
  model::TrelkTO& t = Lone(battle, bot);
  auto* node = t.hero->behaviourState->behaviour.As<model::TowersBehaviourTO>();
  EXPECT_FALSE(node->ShouldAttackEnemyBaseInEndGame(t, battle.Context()));
  // A name that no stage has forces a pick on the next run, whatever the stored change tick.
  t.npcAttributes->behaviourStage = "Unknown";
  battle.Behave(0);
  EXPECT_EQ(battle.Chain(0).npcAttributes->behaviourStage, "Defend");
  // Defending without a base: the finder has nothing, the bot wanders.
  battle.Progress().tickNum = 1;
  // The first run only picked the stage and set the next change 50 ticks on, so this run keeps
  // Defend and carries out its action.
  battle.Behave(0);
  EXPECT_FALSE(battle.Chain(0).pathPoints.empty());
}

TEST(ModeBotStageTest, AnEssenceBotWithoutASpawnPointDoesNothingAroundIt) {
  BotBattle battle;
  bt::AurexHuntBehaviourTemplate bot;
  bot.minTicksBetweenStageChanges = 50;
  // Distances this large rule out range as the reason for doing nothing, which leaves the missing
  // spawn point.
  bot.distanceToSearchWhenDefending = 100000;
  bot.distanceToHideAroundEssenceSpawn = 100000;
  for (const char* stage : {"DefendEssenceSpawn", "HideNearEssenceSpawn"}) {
    model::TrelkTO& t = Lone(battle, bot);
    t.npcAttributes->behaviourStage = stage;
    // Still ahead of the current tick, so the stored stage is acted on and not picked anew, which
    // would draw.
    t.npcAttributes->nextStageChangeTick = 50;
    const int32_t before = battle.DrawsSoFar();
    // Each pass adds one more chain, so the index is that of the newest; the earlier one doesn't
    // behave again.
    battle.Behave(battle.Progress().trelks.size() - 1);
    EXPECT_EQ(battle.DrawsSoFar(), before) << stage;
    EXPECT_TRUE(battle.Progress().trelks.back().pathPoints.empty()) << stage;
  }
}

// Fields 18, 19, 20 and 21 set: written in number order, 19 before 20.
TEST(ModeBotStageTest, TheLivesAndSurviveTemplatesWriteTheirFieldsInNumberOrder) {
  const protobuf::Bytes expected{0x90, 0x01, 0x01, 0x98, 0x01, 0x02,
                                 0xA0, 0x01, 0x03, 0xA8, 0x01, 0x04};
  // Both templates are given the values 1 to 4 in the same order, so one array serves for both.
  // Their third fields have different names but take the same place in the output.
  bt::KillLivesBehaviourTemplate lives;
  lives.percentageChanceToChooseWrongStage = 1;
  lives.distanceAroundTrelksToConsiderForTeamScores = 2;
  lives.percentageScoreForTrelkWithOneLive = 3;
  lives.distanceFromEdgeConsideredBlocking = 4;
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(lives), expected);
  bt::SurviveBehaviourTemplate survive;
  survive.percentageChanceToChooseWrongStage = 1;
  survive.distanceAroundTrelksToConsiderForTeamScores = 2;
  survive.percentageScoreForOwnTrelk = 3;
  survive.distanceFromEdgeConsideredBlocking = 4;
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(survive), expected);
}

TEST(ModeBotStageTest, ADeathmatchTemplateDropsAFieldTwentyAndNodesCarryTheirTemplate) {
  // Field 20 (varint 7), then field 17 (varint 45).
  const protobuf::Bytes bytes{0xA0, 0x01, 0x07, 0x88, 0x01, 0x2D};
  // No BotBattle is built here, and it is its constructor that registers the types in the other
  // tests.
  wiring::RegisterClientTypes();
  bt::DeathmatchBehaviourTemplate t;
  protobuf::MessageReader::MergeFrom(t, bytes);
  // The unknown field comes first in the input, so this also shows that reading goes on past it.
  EXPECT_EQ(t.minTicksBetweenStageChanges, 45);
  // Only the known field is written back: an unknown one is dropped on reading, not carried along.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(t), (protobuf::Bytes{0x88, 0x01, 0x2D}));

  model::BehaviourStateTO state;
  state.behaviour.reset(std::unique_ptr<model::BehaviourTO>(
      dynamic_cast<model::BehaviourTO*>(t.CreateBehaviourTO().release())));
  // Writes the state and reads it into an empty one, so whatever the node has afterwards, its type
  // and its template included, came through the bytes.
  const protobuf::Bytes written = protobuf::MessageWriter::ToBytes(state);
  model::BehaviourStateTO back;
  protobuf::MessageReader::MergeFrom(back, written);
  auto* node = back.behaviour.As<model::DeathmatchBehaviourTO>();
  ASSERT_NE(node, nullptr);
  // The template travels inside the node, so the copy can behave without looking it up elsewhere;
  // the 45 read at the start must still be there.
  ASSERT_TRUE(node->template_);
  EXPECT_EQ(node->template_->minTicksBetweenStageChanges, 45);
  EXPECT_EQ(back, state) << protobuf::FirstDifference(back, state).value_or("");
}

}  // namespace
}  // namespace trelk::modes::testing
