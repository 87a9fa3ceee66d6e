/*
 * Checks how damage, shields, healing, power-ups and stat modifiers change a hero, by calling
 * BattleHeroService and comparing exact integers. The damage tests build a RulesFixture, because
 * the service needs the owning player's percentage and the current tick from the battle state; the
 * healing, power-up and clone tests get by with a bare HeroTO and static calls. In both, stats
 * holds the hero's base values and combinedStats the modifiers added to them.
 */
#include <gtest/gtest.h>

#include "simulation/hero_service.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using testing::RulesFixture;

// One row of the table below. The two defences are added up before use, and a playerPercentage of
// 0 means "no change", not "no damage".
struct DamageCase {
  const char* name;
  int32_t damage;
  int32_t baseDefence;
  int32_t combinedDefence;
  int32_t playerPercentage;
  int32_t dealt;
};

// The player's damage percentage applies after defence and keeps at least 1
// hp per hit; nothing ever heals.
TEST(DamageHero, DefenceThenThePlayersPercentageAndNeverAHeal) {
  // In the first row 100 damage at defence 15 + 5 leaves 80, and 50 percent of that is 40. In the
  // next two rows 1 damage at defence 50 comes to 0 in whole numbers: percentage 50 then lifts it
  // to the minimum of 1, while percentage 0 skips that step and leaves 0.
  const DamageCase cases[] = {
      {"defence 15 + 5, percentage 50", 100, 15, 5, 50, 40},
      {"defence reduced to 0, percentage 50 keeps 1", 1, 50, 0, 50, 1},
      {"defence reduced to 0, percentage 0 deals 0", 1, 50, 0, 0, 0},
      {"percentage 100 is unchanged", 100, 20, 0, 100, 80},
      {"percentage 0 is unchanged", 100, 20, 0, 0, 80},
      {"defence above 100 does nothing", 100, 120, 0, 0, 0},
      {"negative damage does nothing", -50, 0, 0, 0, 0},
      {"negative damage with percentage 50 does nothing either", -50, 0, 0, 50, 0},
      {"defence above 100 with percentage 50 costs the minimum 1", 100, 120, 0, 50, 1},
  };
  for (const DamageCase& c : cases) {
    // A new fixture per row keeps lost hp and a recorded attacker from reaching the next row.
    RulesFixture f;
    f.AddPlayer(1, 1, {"knight"}).damageReceivedPercentage = c.playerPercentage;
    model::TrelkTO& chain = f.AddChain(1, LongPosition(0, 0));
    model::HeroTO& hero = *chain.hero;
    hero.stats->defencePercentage = c.baseDefence;
    hero.combinedStats->defencePercentage = c.combinedDefence;
    const int32_t hpBefore = hero.hp;
    f.progress.tickNum = 77;
    auto& context = f.Context();
    // The last argument is the attacker's mapped player id. No player 2 is added here, so
    // recording it does not depend on that player existing.
    EXPECT_EQ(f.Heroes().DamageHero(context, hero, c.damage, 2), c.dealt) << c.name;
    EXPECT_EQ(hero.hp, hpBefore - c.dealt) << c.name;
    // A hit that defence reduces to 0 still records the attacker and the battle tick. The rows
    // with negative damage make no claim about either.
    if (c.damage >= 0) {
      EXPECT_EQ(hero.lastAttackedFromMappedPlayerId, 2) << c.name;
      EXPECT_EQ(chain.lastBattleEngagingTick, 77) << c.name;
    }
  }
}

TEST(DamageHero, AShieldStopsEveryHitUntilItIsSetToZero) {
  RulesFixture f;
  f.AddPlayer(1, 1, {"knight"});
  model::HeroTO& hero = *f.AddChain(1, LongPosition(0, 0)).hero;
  // Differs from attacker 2 below, so an overwritten value would show.
  hero.lastAttackedFromMappedPlayerId = 7;
  f.Heroes().SetHeroShield(hero, 1);
  f.progress.tickNum = 5000;
  auto& context = f.Context();
  // IsHeroShielded takes no tick, while HasShield compares with one: at tick 5000 a shield set
  // with 1 is over for HasShield, yet DamageHero still deals nothing.
  EXPECT_TRUE(BattleHeroService::IsHeroShielded(&hero));
  EXPECT_FALSE(BattleHeroService::HasShield(&hero, 5000));
  EXPECT_EQ(f.Heroes().DamageHero(context, hero, 500, 2), 0);
  EXPECT_EQ(hero.hp, 1000);
  EXPECT_EQ(hero.lastAttackedFromMappedPlayerId, 7) << "the attacker is not recorded";
  f.Heroes().DisableHeroShield(hero);
  EXPECT_EQ(f.Heroes().DamageHero(context, hero, 500, 2), 500);
}

TEST(DamageHeroByPercentage, NeverAsksForMoreThanTheCurrentHp) {
  RulesFixture f;
  f.AddPlayer(1, 1, {"knight"});
  model::HeroTO& hero = *f.AddChain(1, LongPosition(0, 0)).hero;
  hero.hp = 300;
  // Half of the remaining 300 would be 150. The result 300 shows that the percentage is taken of
  // the maximum health, 500 of 1000, and then cut to the hp that is left.
  EXPECT_EQ(f.Heroes().DamageHeroByPercentage(f.Context(), hero, 50, 2), 300);
  EXPECT_EQ(hero.hp, 0);
}

TEST(HealHero, OnlyTheLivingAndNeverPastTheMaximum) {
  model::HeroTO hero;
  hero.stats.emplace().health = 1000;
  // The maximum is base plus modifier, 1000 + 200 = 1200, and both healing methods work with that
  // sum.
  hero.combinedStats.emplace().health = 200;
  hero.hp = 0;
  EXPECT_EQ(BattleHeroService::HealHero(hero, 100), 0);
  EXPECT_EQ(BattleHeroService::HealHeroByPercentage(hero, 50), 0);
  hero.hp = 1100;
  // The return value is the hp really gained: 1100 + 500 stops at 1200, so 100.
  EXPECT_EQ(BattleHeroService::HealHero(hero, 500), 100);
  EXPECT_EQ(hero.hp, 1200);
  hero.hp = 600;
  EXPECT_EQ(BattleHeroService::HealHeroByPercentage(hero, 10), 120);
  EXPECT_EQ(hero.hp, 720);
}

TEST(ApplyTrelkPowerUpStatus, KeepsTheWholePercentOfHealthAndDoesNotStack) {
  model::HeroTO hero;
  hero.stats.emplace().health = 1000;
  hero.stats->attackPower = 200;
  hero.combinedStats.emplace();
  hero.hp = 500;
  // The first number raises attack, 10 percent of 200 = 20, the second health, 20 percent of 1000
  // = 200. The hero had 500 of 1000 hp, 50 percent, and keeps that share of the new maximum: 600
  // of 1200.
  BattleHeroService::ApplyTrelkPowerUpStatus(&hero, model::PowerUpInfo(10, 20));
  EXPECT_EQ(hero.combinedStats->health, 200);
  EXPECT_EQ(hero.combinedStats->attackPower, 20);
  EXPECT_EQ(hero.hp, 600);
  // The modifiers are computed from the base stats and assigned, not added, so a repeated call
  // changes nothing.
  BattleHeroService::ApplyTrelkPowerUpStatus(&hero, model::PowerUpInfo(10, 20));
  EXPECT_EQ(hero.combinedStats->health, 200);
  EXPECT_EQ(hero.hp, 600);

  model::HeroTO empty;
  empty.stats.emplace();
  empty.hp = 0;
  BattleHeroService::ApplyTrelkPowerUpStatus(&empty, model::PowerUpInfo(10, 20));
  EXPECT_EQ(empty.hp, 0) << "a max health of 0 divides by nothing";
}

TEST(HeroStats, SpeedCooldownBuffAndTheirEdges) {
  RulesFixture f;
  model::HeroTO hero;
  hero.stats.emplace().attackCooldownTicks = 30;
  hero.combinedStats.emplace().heroSpeed = 30;
  // The modifier is added as units, 120 + 30 = 150; read as a percentage it would give 156.
  EXPECT_EQ(BattleHeroService::GetHeroSpeed(hero, 120), 150);
  hero.combinedStats->isStopped = true;
  EXPECT_EQ(BattleHeroService::GetHeroSpeed(hero, 120), 0);
  f.Heroes().SetAttackCooldownBuff(hero, -25);
  // The buff of -25 is stored as -20, which leaves 10 of the base 30 ticks as cooldown.
  EXPECT_EQ(hero.combinedStats->attackCooldownTicks, -20);
  EXPECT_EQ(BattleHeroService::GetHeroMaxHealth(nullptr), 0);
}

TEST(CreateNpcHero, StatsFromTheTemplateAndItsLevelAndNoneWhenEitherIsMissing) {
  RulesFixture f;
  std::optional<model::HeroTO> goblin = f.Heroes().CreateNpcHero("goblin", 2, 9, "skin");
  ASSERT_TRUE(goblin);
  EXPECT_EQ(goblin->stats->health, 2000);
  EXPECT_EQ(goblin->stats->attackPower, 200);
  EXPECT_EQ(goblin->stats->heroSpeed, 60);
  EXPECT_EQ(goblin->hp, 2000);
  EXPECT_EQ(goblin->numAvailableBullets, 3);
  EXPECT_EQ(goblin->lastAttackedFromMappedPlayerId, model::kNoAttackerMappedPlayerId);
  EXPECT_FALSE(goblin->spellTemplateId) << "the caller gives the spell";
  // A missing level and an unknown template both give an empty optional instead of throwing, so a
  // caller has to test the result before using it.
  EXPECT_FALSE(f.Heroes().CreateNpcHero("goblin", 9, 10, std::nullopt));
  EXPECT_FALSE(f.Heroes().CreateNpcHero("nobody", 1, 11, std::nullopt));
}

TEST(CreateClonedHeroFromOriginal, ADeepCopyWithItsOwnIdAndNoAttacker) {
  model::HeroTO original;
  original.heroId = 3;
  original.position = LongPosition(5, 6);
  original.lastAttackedFromMappedPlayerId = 4;
  model::HeroTO clone = BattleHeroService::CreateClonedHeroFromOriginal(8, original);
  EXPECT_EQ(clone.heroId, 8);
  EXPECT_EQ(clone.lastAttackedFromMappedPlayerId, model::kNoAttackerMappedPlayerId);
  // Writing through the clone's position must not reach the original, which a copy sharing the
  // position would do.
  clone.position->x = 99;
  EXPECT_EQ(original.position->x, 5);
}

}  // namespace
}  // namespace trelk::simulation
