// The team shield and the speed boost.
#include "spells/shield_and_rate_spells.h"

#include <gtest/gtest.h>

#include "gameconfig/root_config.h"
#include "model/hero.h"
#include "simulation/hero_service.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::ShieldTeamSpellTemplate;
using gameconfig::spells::SpeedBoostSpellStats;
using gameconfig::spells::SpeedBoostSpellTemplate;
using model::spells::SpeedBoostSpellTO;

ShieldTeamSpellTemplate Shield(int32_t duration) {
  ShieldTeamSpellTemplate t;
  t.durationTicks = duration;
  return t;
}

TEST(ShieldTeam, ShieldsTheLeaderUntilTheSpellEndsAndClearsItThen) {
  for (bool alreadyShielded : {false, true}) {
    SpellBattle b;
    b.AddSpell("shield", Shield(120));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    model::HeroTO& hero = b.HeroOf(chain);
    // An end tick of 5 is long past at tick 1000, yet the hero still counts as shielded: the
    // shield is renewed without a new trigger event.
    if (alreadyShielded) hero.combinedStats->shieldEndTick = 5;
    b.progress.tickNum = 1000;
    b.Cast("shield", hero);
    b.TickSpells();
    // 1000 + 120 + 1: a first cast gives the record one tick more than its duration, and the
    // shield's end tick is the tick that ends the record.
    EXPECT_EQ(hero.combinedStats->shieldEndTick, 1121);
    EXPECT_EQ(b.EventsOf<simulation::TriggerHeroShieldEvent>().size(), alreadyShielded ? 0u : 1u);
    while (b.progress.tickNum < 1121) b.TickSpells();
    // Tick 1120 has run and the shield still stands; the step at 1121 clears it and sends the end
    // event.
    EXPECT_EQ(hero.combinedStats->shieldEndTick, 1121);
    EXPECT_TRUE(b.EventsOf<simulation::HeroEndSpellEvent>().empty());
    b.TickSpells();  // tick 1121: the end
    EXPECT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
    EXPECT_EQ(hero.combinedStats->shieldEndTick, 0);
  }
}

TEST(ShieldTeam, TheDurationOfAnyStatsRecordAtItsKeyApplies) {
  SpellBattle b;
  b.AddSpell("shield", Shield(120));
  // Stats of the speed boost stored under the shield's id and level: their 9 ticks replace the
  // template's 120, which gives 0 + 9 + 1 = 10.
  SpeedBoostSpellStats other;
  other.durationTicks = 9;
  b.AddStats("shield", 1, other);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  b.Cast("shield", b.HeroOf(chain));
  b.TickSpells();
  EXPECT_EQ(b.HeroOf(chain).combinedStats->shieldEndTick, 10);
}

SpeedBoostSpellStats Boost(int32_t percentage) {
  SpeedBoostSpellStats s;
  s.reducedAutoAttackCooldownPercentage = percentage;
  return s;
}

TEST(SpeedBoost, TakesThePercentageOffTheBaseCooldownDownToTheMinimum) {
  struct Case {
    int32_t base;
    int32_t percentage;
    int32_t minimum;
    int32_t buff;
    int32_t afterwards;
  };
  // The buff is an offset to the base. 50 x 30 / 100 = 15 comes off in full; with a minimum of 40
  // just 10 may come off; 10 x 33 / 100 is cut to 3. A base of 50 under a minimum of 60 is raised
  // by 10, and the end takes back a negative offset but leaves this positive one.
  for (const Case& c : {Case{50, 30, 0, -15, 0}, Case{50, 30, 40, -10, 0}, Case{10, 33, 0, -3, 0},
                        Case{50, 30, 60, 10, 10}}) {
    SpellBattle b;
    b.Config().root->battleConfig->minimumAttackCooldownTicks = c.minimum;
    SpeedBoostSpellTemplate t;
    t.durationTicks = 5;
    t.spellVFX = "Haste";
    b.AddSpell("boost", t);
    b.AddStats("boost", 1, Boost(c.percentage));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    model::HeroTO& hero = b.HeroOf(chain);
    hero.stats->attackCooldownTicks = c.base;
    b.Cast("boost", hero);
    b.TickSpells();
    EXPECT_EQ(hero.combinedStats->attackCooldownTicks, c.buff) << c.base << " " << c.percentage;
    const auto plays = b.EventsOf<simulation::HeroPlayCoolDownAnimaitonEvent>();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]->heroId, hero.heroId);
    EXPECT_EQ(plays[1]->heroId, hero.heroId);
    ASSERT_EQ(b.EventsOf<simulation::VFXPlayEvent>().size(), 1u);
    EXPECT_EQ(b.EventsOf<simulation::VFXPlayEvent>()[0]->followHeroId, hero.heroId);
    // Seven steps with the one above: the record starts with 6 ticks, and the step after them ends
    // it.
    for (int32_t i = 0; i < 6; ++i) b.TickSpells();
    EXPECT_EQ(hero.combinedStats->attackCooldownTicks, c.afterwards);
    EXPECT_EQ(b.EventsOf<simulation::HeroStopCoolDownAnimaitonEvent>().size(), 2u);
  }
}

TEST(SpeedBoost, ANewLeaderAtTheEndKeepsItsCooldownButTheStopsAreSent) {
  SpellBattle b;
  SpeedBoostSpellTemplate t;
  t.durationTicks = 2;
  b.AddSpell("boost", t);
  b.AddStats("boost", 1, Boost(50));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  chain.hero->stats->attackCooldownTicks = 40;
  b.Cast("boost", *chain.hero);
  b.TickSpells();
  // The record listed the first hero as boosted, so the end leaves the cooldown of hero 77 alone.
  // The -7 differs from both the boost, 40 x 50 / 100 = 20 off, and the cleared value 0. The stop
  // events go by the leader of that moment and so carry 77.
  chain.hero->heroId = 77;  // another hero leads now
  chain.hero->combinedStats->attackCooldownTicks = -7;
  for (int32_t i = 0; i < 3; ++i) b.TickSpells();
  EXPECT_EQ(chain.hero->combinedStats->attackCooldownTicks, -7);
  const auto stops = b.EventsOf<simulation::HeroStopCoolDownAnimaitonEvent>();
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0]->heroId, 77);
}

// Also with a record of the kind waiting in the pool (another client's pool
// differs after a rollback): the pooled record must not list a second.
TEST(SpeedBoost, ARecastWhileListedRestartsTheSameRecordWithoutBoostingAgain) {
  for (bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "a pooled record" : "a new record");
    SpellBattle b;
    SpeedBoostSpellTemplate t;
    t.durationTicks = 10;
    b.AddSpell("boost", t);
    // The same kind under two ids: casting the second takes over the record that the first one
    // listed.
    b.AddSpell("boost2", t);
    b.AddStats("boost", 1, Boost(50));
    b.AddStats("boost2", 1, Boost(50));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    model::HeroTO& hero = b.HeroOf(chain);
    hero.stats->attackCooldownTicks = 40;
    b.Cast("boost", hero);
    for (int32_t i = 0; i < 4; ++i) b.TickSpells();
    hero.combinedStats->attackCooldownTicks = -3;  // marks a second boost
    if (pooled) {
      SpeedBoostSpellTO old;
      old.templateId = "boost2";
      // Hero 99 is not in the battle, so finding it in the record afterwards would show that
      // pooled data came through.
      old.statsBoostedHeroIds = {99};
      b.factory.spellRepository->RecycleSpell(protobuf::Poly<model::spells::SpellTO>(old));
    }
    b.Cast("boost2", hero);
    ASSERT_EQ(b.progress.activeSpells.size(), 1u);
    const auto* record = b.progress.activeSpells[0].As<SpeedBoostSpellTO>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->templateId, "boost2");
    EXPECT_EQ(record->spellTriggeredAtTick, 4);
    // A restart sets the bare duration of 10 in place of the 7 that were left of 11.
    EXPECT_EQ(record->remainingTicks, 10);
    EXPECT_EQ(record->statsBoostedHeroIds, std::vector<int32_t>{hero.heroId});
    // Ten steps, ticks 4 to 13, use up the restarted count without an end event; the step at 14
    // ends the record.
    for (int32_t i = 0; i < 10; ++i) b.TickSpells();
    EXPECT_EQ(b.EventsOf<simulation::HeroCastSpellEvent>().size(), 1u);
    EXPECT_EQ(b.EventsOf<simulation::HeroPlayCoolDownAnimaitonEvent>().size(), 2u);
    EXPECT_EQ(hero.combinedStats->attackCooldownTicks, -3);
    EXPECT_TRUE(b.EventsOf<simulation::HeroEndSpellEvent>().empty());
    b.TickSpells();
    EXPECT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
    EXPECT_EQ(hero.combinedStats->attackCooldownTicks, 0);
  }
}

TEST(SpeedBoost, APooledRecordStartsWithNoBoostedHeroes) {
  SpellBattle b;
  SpeedBoostSpellTemplate t;
  t.durationTicks = 1;
  b.AddSpell("boost", t);
  b.AddStats("boost", 1, Boost(50));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  b.Cast("boost", b.HeroOf(chain));
  // A duration of 1 gives 2 ticks and then the end, so three steps put the record into the pool.
  for (int32_t i = 0; i < 3; ++i) b.TickSpells();
  ASSERT_EQ(b.factory.spellRepository->PooledCount("boost"), 1u);
  auto* reused = dynamic_cast<SpeedBoostSpellTO*>(b.Cast("boost", b.HeroOf(chain)));
  ASSERT_NE(reused, nullptr);
  SpeedBoostSpellTO fresh;
  // Copies just the SpellTO part, so fresh keeps the defaults of the boost's own fields. Equality
  // then means that nothing in those survived the pool.
  static_cast<model::spells::SpellTO&>(fresh) = *reused;
  EXPECT_EQ(*reused, fresh) << protobuf::ToText(*reused);
}

TEST(ShieldAndBoost, StatLines) {
  KeyLocalisation text;
  SpellBattle b;
  SpeedBoostSpellTemplate boost;
  boost.durationTicks = 299;
  boost.cooldownTicks = 300;
  const auto& t = b.AddSpell("boost", boost);
  b.AddStats("boost", 1, Boost(30));
  b.AddStats("boost", 2, Boost(35));
  const auto lines = t.GetStats(b.Config(), text, 1);
  ASSERT_EQ(lines.size(), 3u);
  // 300 ticks x 16 ms = 4.8 s.
  EXPECT_EQ(lines[0].valueString, "4.8");
  EXPECT_EQ(lines[1].name, "[Duration_SpellStat]");
  EXPECT_EQ(lines[2].name, "[CooldownReduction_SpellStat]");
  EXPECT_EQ(lines[2].valueString, "30%");
  EXPECT_EQ(lines[2].upgradeValue, "+5");
  // Level 3 has no stats, so the cooldown reduction line drops out.
  EXPECT_EQ(t.GetStats(b.Config(), text, 3).size(), 2u);
  const auto& shield = b.AddSpell("shield", Shield(299));
  EXPECT_EQ(shield.GetStats(b.Config(), text, 1).size(), 2u);
}

}  // namespace
}  // namespace trelk::spells::testing
