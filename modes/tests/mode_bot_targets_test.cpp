// Whom the fighting bots pick, and where the defenders patrol.
#include <gtest/gtest.h>

#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_towers.h"
#include "modes/tests/mode_bot_fixture.h"

namespace trelk::modes::testing {
namespace {

namespace bt = gameconfig::behaviours;

TEST(ModeBotTargetsTest, EqualAdvantageGoesToTheWeakerTargetThenToTheLaterOne) {
  struct Case {
    int32_t firstHpCut;
    int32_t secondHpCut;
    size_t picked;  // chain index
  };
  // Enemies of one team (two players): each one's ally is the other.
  const Case cases[] = {{0, 0, 2}, {500, 0, 1}, {0, 500, 2}};
  for (const Case& c : cases) {
    BotBattle battle;
    bt::DeathmatchBehaviourTemplate bot;
    battle.AddBot(1, 1, LongPosition(-3000, 0), bot);
    battle.AddBot(2, 2, LongPosition(3000, 1000), bot);
    battle.AddBot(3, 2, LongPosition(3000, -1000), bot);
    battle.Chain(1).hero->hp -= c.firstHpCut;
    battle.Chain(2).hero->hp -= c.secondHpCut;
    auto* node = battle.Chain(0).hero->behaviourState->behaviour.As<model::DeathmatchBehaviourTO>();
    EXPECT_EQ(node->PickTrelkToAttack(battle.Chain(0), battle.Context()), &battle.Chain(c.picked))
        << c.firstHpCut << "/" << c.secondHpCut;
  }
}

TEST(ModeBotTargetsTest, AnUnseenEnemyIsNoTargetButCountsForItsTeam) {
  BotBattle battle;
  bt::DeathmatchBehaviourTemplate bot;
  battle.AddBot(1, 1, LongPosition(-3000, 0), bot);
  battle.AddBot(2, 2, LongPosition(3000, 1000), bot);
  battle.AddBot(3, 2, LongPosition(3000, -1000), bot);
  // Seen, the later of the two equal enemies would be picked.
  battle.Chain(2).hero->combinedStats.emplace().isInvisible = true;
  auto* node = battle.Chain(0).hero->behaviourState->behaviour.As<model::DeathmatchBehaviourTO>();
  EXPECT_EQ(node->PickTrelkToAttack(battle.Chain(0), battle.Context()), &battle.Chain(1));
  // Alone against a seen enemy plus its hidden ally: not an even match.
  EXPECT_FALSE(node->ShouldAttackEnemy(battle.Chain(0), battle.Context()));
}

TEST(ModeBotTargetsTest, APickerAsksTheTeamWithTheTargetFirst) {
  // Asked first, a player without a team entry is on team -1; asked second,
  // on team -2.
  struct Case {
    int32_t ownTeam;     // 0: no entry
    int32_t targetTeam;  // 0: no entry
    bool picked;
  };
  const Case cases[] = {{-2, 0, true},  {0, -1, true}, {-1, 0, false},
                        {0, -2, false}, {1, 2, true},  {1, 1, false}};
  for (const Case& c : cases) {
    BotBattle battle;
    bt::DeathmatchBehaviourTemplate bot;
    battle.AddBot(1, c.ownTeam, LongPosition(-3000, 0), bot);
    battle.AddBot(2, c.targetTeam, LongPosition(3000, 0), bot);
    if (c.ownTeam == 0) battle.Progress().teams.Remove(1);
    if (c.targetTeam == 0) battle.Progress().teams.Remove(2);
    auto* node = battle.Chain(0).hero->behaviourState->behaviour.As<model::DeathmatchBehaviourTO>();
    EXPECT_EQ(node->PickTrelkToAttack(battle.Chain(0), battle.Context()),
              c.picked ? &battle.Chain(1) : nullptr)
        << c.ownTeam << "/" << c.targetTeam;
  }
}

TEST(ModeBotTargetsTest, ThePatrolBoxTakesBothAxesFromTheBasesX) {
  BotBattle battle(simulation::testing::WalledMap("walled"));  // 20000 x 12000
  battle.AddTowersAndBases();
  bt::TowersBehaviourTemplate bot;
  battle.AddBot(1, 1, LongPosition(-6000, 0), bot);
  const model::HeroTO& base = battle.Progress().bases.front();  // at (-9000, 0)
  ASSERT_EQ(*base.position, LongPosition(-9000, 0));
  for (int32_t tick = 0; tick < 20; ++tick) {
    battle.Progress().tickNum = tick;
    const LongPosition p = PatrolLocation(battle.Context(), base, 3000, 2000);
    // x in [-10000, -6000], y in [max(-11000, -10000), min(-7000, 6000)], 250 inside.
    EXPECT_GE(p.x, -9750);
    EXPECT_LT(p.x, -6250);
    EXPECT_GE(p.y, -9750);
    EXPECT_LT(p.y, -7250);
  }
}

TEST(ModeBotTargetsTest, ABotBuysOnlyAffordablePowerUpsThatStillRaiseItsStats) {
  struct Case {
    int32_t coins;
    int32_t attack;
    int32_t health;
    size_t bought;
    int32_t draws;
  };
  // Power-up 1: cost 10, +20 % both; 2: cost 5, +50 % health; capped at 40 %.
  const Case cases[] = {{10, 0, 0, 1, 2}, {4, 0, 0, 0, 0}, {10, 40, 40, 0, 0}, {5, 0, 40, 0, 0}};
  for (const Case& c : cases) {
    BotBattle battle;
    bt::DeathmatchBehaviourTemplate bot;
    model::TrelkTO& t = battle.AddBot(1, 1, LongPosition(0, 0), bot);
    t.battleCoins = c.coins;
    *t.powerUpStatus = gameconfig::PowerUpInfo(c.attack, c.health);
    battle.Progress().tickNum = 7;
    Tools().spells.PurchasePowerUps(t, battle.Context(), battle.reactor);
    EXPECT_EQ(battle.reactor.bought.size(), c.bought) << c.coins << " coins";
    EXPECT_EQ(battle.DrawsSoFar(), c.draws) << c.coins << " coins";
  }
}

}  // namespace
}  // namespace trelk::modes::testing
