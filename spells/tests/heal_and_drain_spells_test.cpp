// The team heal and the vampire.
#include "spells/heal_and_drain_spells.h"

#include <gtest/gtest.h>

#include "items/periodic_effects.h"
#include "model/hero.h"
#include "simulation/collision_world.h"
#include "simulation/hero_service.h"
#include "simulation/scheduled_actions.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::HealTeamSpellStats;
using gameconfig::spells::HealTeamSpellTemplate;
using gameconfig::spells::VampireSpellStats;
using gameconfig::spells::VampireSpellTemplate;
using model::spells::HealTeamSpellTO;
using simulation::BattleHeroService;

HealTeamSpellTemplate Heal(int32_t duration, int32_t interval) {
  HealTeamSpellTemplate t;
  t.durationTicks = duration;
  t.dotIntervalTicks = interval;
  // The sides are chosen off the full thousands on purpose for the view: 2500 and 1999 are cut
  // down to 2 and 1 tiles.
  t.affectAreaWidth = 2500;
  t.affectAreaHeight = 1999;
  t.spellAreaViewAsset = "HealArea";
  return t;
}

HealTeamSpellStats HealStats(int32_t amount) {
  HealTeamSpellStats s;
  s.healHealthPoint = amount;
  return s;
}

// Every chain's hero is in the heroes index, as the tick registers them.
void IndexHeroes(SpellBattle& b) {
  for (model::TrelkTO& chain : b.progress.trelks) {
    // Chains without a hero are skipped. The spells find their targets through this index, so a
    // hero left out of it would be neither healed nor drained.
    if (chain.hero) b.heroes->Add<simulation::HeroNGCollidable>(*chain.hero, 400);
  }
}

// The heal events of each tick from the cast on.
std::vector<int32_t> HealTicks(SpellBattle& b, int32_t ticks, int32_t heroId) {
  std::vector<int32_t> at;
  for (int32_t i = 0; i < ticks; ++i) {
    // Events pile up over the whole battle, so only those added since this point belong to the
    // current tick.
    const size_t before = b.events.Count();
    // Taken before the call, which advances the counter.
    const int32_t tick = b.progress.tickNum;
    b.TickSpells();
    for (size_t e = before; e < b.events.Count(); ++e) {
      const auto* heal = b.events.As<simulation::HeroHealEvent>(e);
      // Other kinds of event come back as null, and heals of other heroes are not counted.
      if (heal && heal->targetHeroId == heroId) at.push_back(tick);
    }
  }
  return at;
}

// The ticks are counted from the cast at tick 0, which heals as well, up to and including the tick
// equal to the duration.
TEST(HealTeam, HealsAtTheIntervalFromTheCastToTheLastActiveTick) {
  struct Case {
    const char* name;
    int32_t duration;
    int32_t interval;
    std::vector<int32_t> ticks;
  };
  for (const Case& c : {
           // An interval of 10 over 30 therefore gives four heals, not three. An interval of 0
           // must not be divided by and means every tick; one longer than the duration leaves just
           // the heal at the cast.
           Case{"interval 10 over 30", 30, 10, {0, 10, 20, 30}},
           Case{"interval 0 heals every tick", 3, 0, {0, 1, 2, 3}},
           Case{"interval longer than the spell", 5, 9, {0}},
       }) {
    SpellBattle b;
    b.AddSpell("heal", Heal(c.duration, c.interval));
    b.AddStats("heal", 1, HealStats(5));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    IndexHeroes(b);
    model::HeroTO& caster = b.HeroOf(chain);
    b.Cast("heal", caster);
    // Five ticks more than the duration are run, so that a heal after the end would be noticed.
    EXPECT_EQ(HealTicks(b, c.duration + 5, caster.heroId), c.ticks) << c.name;
  }
}

TEST(HealTeam, HealsItsOwnSideInTheBoxAndShowsAWholeTileView) {
  SpellBattle b;
  b.AddPlayer(3, 1, {"bunny"});  // an ally
  // The interval is longer than the duration, so there is a single heal and the amounts below are
  // those of one tick.
  b.AddSpell("heal", Heal(4, 10));
  b.AddStats("heal", 1, HealStats(30));
  b.AddChain(1, LongPosition(0, 0));
  // Half the sides are 1250 and 999.5, so (1200, 900) lies inside the box although it is about
  // 1500 from the caster. A circle of half the smaller side would miss it.
  b.AddChain(3, LongPosition(1200, 900));  // inside the 2500 x 1999 box
  b.AddChain(2, LongPosition(-1000, 0));   // an enemy inside
  b.AddChain(3, LongPosition(2000, 0));    // an ally outside
  IndexHeroes(b);
  model::HeroTO& caster = *b.progress.trelks[0].hero;
  model::HeroTO& ally = *b.progress.trelks[1].hero;
  model::HeroTO& enemy = *b.progress.trelks[2].hero;
  const int32_t full = BattleHeroService::GetHeroMaxHealth(&caster);
  ally.hp = 50;
  // The enemy is wounded as well, so that a heal reaching it would change its health and not be
  // lost at the maximum.
  enemy.hp = 50;
  b.Cast("heal", caster);
  b.TickSpells();

  std::map<int32_t, int32_t> healed;
  for (const auto* e : b.EventsOf<simulation::HeroHealEvent>()) {
    // The heal names no healer and asks for no heal effect of its own.
    EXPECT_EQ(e->healerId, -1);
    EXPECT_FALSE(e->spawnHealEffect);
    healed[e->targetHeroId] = e->healthPoints;
  }
  // The caster at full health is healed by nothing and still told so.
  EXPECT_EQ(healed, (std::map<int32_t, int32_t>{{caster.heroId, 0}, {ally.heroId, 30}}));
  EXPECT_EQ(caster.hp, full);
  // 50 + 30, so the ally was healed exactly once.
  EXPECT_EQ(ally.hp, 80);
  EXPECT_EQ(enemy.hp, 50);

  const auto views = b.EventsOf<simulation::AddSpellViewToHero>();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->viewName, "HealArea");
  EXPECT_EQ(views[0]->heroId, caster.heroId);
  EXPECT_EQ(views[0]->width, 2);
  EXPECT_EQ(views[0]->height, 1);
  EXPECT_EQ(views[0]->direction, Direction::N);

  // Six ticks in all, beyond the duration of 4, so the view must be gone and removed just once.
  for (int32_t i = 0; i < 5; ++i) b.TickSpells();
  const auto removed = b.EventsOf<simulation::RemoveSpellViewFromHero>();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->heroId, caster.heroId);
  EXPECT_EQ(removed[0]->spellTemplateId, "heal");
}

// Neither a missing stats entry nor a missing caster may keep the spell from finishing: the end
// event and the removal of the view are still sent once each.
TEST(HealTeam, WithoutItsStatsOrCasterItHealsNobodyAndStillEnds) {
  for (bool withStats : {false, true}) {
    SpellBattle b;
    // With an interval of 0 every tick is a chance to heal, so an empty event list covers the
    // whole run.
    b.AddSpell("heal", Heal(2, 0));
    if (withStats) b.AddStats("heal", 1, HealStats(5));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    IndexHeroes(b);
    model::HeroTO& caster = b.HeroOf(chain);
    b.Cast("heal", caster);
    if (withStats) caster.heroId = 999;  // the caster is no longer in the tick's lookup
    for (int32_t i = 0; i < 4; ++i) b.TickSpells();
    EXPECT_TRUE(b.EventsOf<simulation::HeroHealEvent>().empty());
    EXPECT_EQ(b.EventsOf<simulation::HeroEndSpellEvent>().size(), 1u);
    EXPECT_EQ(b.EventsOf<simulation::RemoveSpellViewFromHero>().size(), 1u);
  }
}

VampireSpellTemplate Vampire(int32_t duration, int32_t interval) {
  VampireSpellTemplate t;
  t.durationTicks = duration;
  t.dotIntervalTicks = interval;
  // The circle does not use half of the smaller side as the slow-down area does. With a height of
  // 1 that would reach nobody, yet the enemy at 1500 is caught below.
  t.affectAreaWidth = 2000;
  t.affectAreaHeight = 1;
  t.effectVfxAsset = "Drain";
  t.spellVFX = "Bat";
  t.spellVFXDurationMS = 300;
  return t;
}

VampireSpellStats VampireStats(int32_t damage, int32_t heal) {
  VampireSpellStats s;
  s.dotDamageAmount = damage;
  s.healPercentage = heal;
  return s;
}

// The spell itself deals no damage. On the cast it collects the targets, stores a periodic effect
// holding them and schedules the first tick of that effect.
TEST(Vampire, HandsTheEnemiesInTheCircleToADrainScheduledOneIntervalOn) {
  SpellBattle b;
  b.AddPlayer(3, 1, {"bunny"});  // an ally
  b.AddSpell("drain", Vampire(40, 20));
  b.AddStats("drain", 1, VampireStats(7, 50));
  b.AddChain(1, LongPosition(0, 0));
  b.AddChain(2, LongPosition(1500, 0));  // enemy inside the circle
  b.AddChain(3, LongPosition(0, 1000));  // ally inside
  b.AddChain(2, LongPosition(0, 4000));  // enemy outside
  IndexHeroes(b);
  model::HeroTO& caster = *b.progress.trelks[0].hero;
  const int32_t enemy = b.progress.trelks[1].hero->heroId;
  b.progress.tickNum = 100;
  b.Cast("drain", caster);
  // Three ticks run, but one effect is expected, so later ticks of the spell do not start another
  // drain.
  for (int32_t i = 0; i < 3; ++i) b.TickSpells();

  ASSERT_EQ(b.progress.periodicEffects.size(), 1u);
  const auto& [effectId, effect] = *b.progress.periodicEffects.begin();
  const auto* drain = effect.As<model::effects::VampireEffect>();
  ASSERT_NE(drain, nullptr);
  // The ally at 1000 is nearer than this enemy and still left out, as are the caster and the enemy
  // at 4000.
  EXPECT_EQ(drain->heroIds, std::vector<int32_t>{enemy});
  EXPECT_EQ(drain->tickIntervals, 20);
  // One more than the duration: 40 + 1.
  EXPECT_EQ(drain->remainingTicks, 41);
  EXPECT_EQ(drain->damage, 7);
  EXPECT_EQ(drain->healPercentage, 50);
  EXPECT_EQ(drain->damagedByHeroId, caster.heroId);
  EXPECT_EQ(drain->damagedByMappedPlayerId, 1);
  EXPECT_EQ(drain->vfxAsset, "Drain");
  // The first drain is due one interval after the cast, 100 + 20 = 120, and not on the cast tick.
  const auto* due = b.progress.scheduledActions.Find(120);
  ASSERT_NE(due, nullptr);
  ASSERT_EQ(due->actions.size(), 1u);
  const auto* tick = due->actions[0].As<model::action::TickPeriodicEffectActionTO>();
  ASSERT_NE(tick, nullptr);
  // The action holds just the id, so the effect has to stay under that key in periodicEffects for
  // the tick to find it.
  EXPECT_EQ(tick->effectId, effectId);

  const auto vfx = b.EventsOf<simulation::VFXPlayEvent>();
  // One effect follows the drained enemy and one the caster, in that order. With more targets the
  // caster's would no longer be at index 1.
  ASSERT_EQ(vfx.size(), 2u);
  EXPECT_EQ(vfx[0]->effectName, "Drain");
  EXPECT_EQ(vfx[0]->followHeroId, enemy);
  EXPECT_EQ(vfx[1]->effectName, "Bat");
  EXPECT_EQ(vfx[1]->followHeroId, caster.heroId);
  EXPECT_EQ(vfx[1]->durationMs, 300);
}

// Friends are told by team, so without a team nothing marks the player's other chain as one.
TEST(Vampire, CountsTheCastersOwnPlayerAsAnEnemyOnlyWhenItIsOnNoTeam) {
  for (bool onTeam : {true, false}) {
    SpellBattle b;
    b.AddSpell("drain", Vampire(5, 2));
    b.AddStats("drain", 1, VampireStats(1, 10));
    b.AddChain(1, LongPosition(0, 0));
    b.AddChain(1, LongPosition(500, 0));  // a second chain of the caster's player
    // Taken out after the chains are added and before the cast, which is when the targets are
    // collected.
    if (!onTeam) b.progress.teams.Remove(1);
    IndexHeroes(b);
    const int32_t other = b.progress.trelks[1].hero->heroId;
    b.Cast("drain", *b.progress.trelks[0].hero);
    b.TickSpells();
    ASSERT_EQ(b.progress.periodicEffects.size(), 1u);
    const auto& effect = b.progress.periodicEffects.begin()->second;
    // The caster's own hero is missing from the list in both cases, even when its player counts as
    // an enemy.
    EXPECT_EQ(effect->heroIds, onTeam ? std::vector<int32_t>{} : std::vector<int32_t>{other})
        << "on a team: " << onTeam;
  }
}

// Code that reads the periodic effects has to cope with an empty hero list, since the drain is
// stored and scheduled even when there is nobody to hit.
TEST(Vampire, WithNoEnemyNearStillStartsAnEmptyDrain) {
  SpellBattle b;
  b.AddSpell("drain", Vampire(5, 3));
  b.AddStats("drain", 1, VampireStats(1, 10));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  IndexHeroes(b);
  b.Cast("drain", b.HeroOf(chain));
  for (int32_t i = 0; i < 8; ++i) b.TickSpells();
  ASSERT_EQ(b.progress.periodicEffects.size(), 1u);
  EXPECT_TRUE(b.progress.periodicEffects.begin()->second->heroIds.empty());
  // Due at 0 + 3. The action is still listed after eight ticks because TickSpells runs the spells
  // and not the scheduled actions.
  EXPECT_NE(b.progress.scheduledActions.Find(3), nullptr);
}

TEST(HealAndDrain, StatLines) {
  KeyLocalisation text;
  SpellBattle b;
  HealTeamSpellTemplate& heal = b.AddSpell("heal", Heal(30, 10));
  heal.cooldownTicks = 300;
  b.AddStats("heal", 1, HealStats(20));
  b.AddStats("heal", 2, HealStats(25));
  auto lines = heal.GetStats(b.Config(), text, 1);
  // The heal shows its cooldown and amount but no duration, although it has one.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "[Cooldown_SpellStat]");
  EXPECT_EQ(lines[1].name, "[HealHealthPoints_SpellStat]");
  EXPECT_EQ(lines[1].valueString, "20");
  EXPECT_EQ(lines[1].upgradeValue, "+5");
  // Level 2 is the highest with stats, so there is nothing to compare with.
  EXPECT_EQ(heal.GetStats(b.Config(), text, 2)[1].upgradeValue, std::nullopt);
  // At a level without stats just the cooldown from the template is left.
  EXPECT_EQ(heal.GetStats(b.Config(), text, 3).size(), 1u);

  struct Case {
    int32_t statsDuration;
    int32_t interval;
    std::string attacks;
  };
  // 59 / 20 = 2.95 is shown as 3, so the fraction is not simply cut off, while 30 / 7 = 4.29 is
  // shown as 4. An interval of 0 counts as one attack.
  for (const Case& c : {Case{59, 20, "3"}, Case{59, 0, "1"}, Case{0, 7, "4"}}) {
    SpellBattle v;
    VampireSpellTemplate& drain = v.AddSpell("drain", Vampire(30, c.interval));
    VampireSpellStats s = VampireStats(4, 25);
    // A duration in the stats takes the place of the template's 30. With 0 the template's value is
    // used, which is where the 30 / 7 comes from.
    s.durationTicks = c.statsDuration;
    v.AddStats("drain", 1, s);
    // The second level hits harder but heals less, so that the upgrades show both signs: 6 - 4 =
    // +2 and 20 - 25 = -5.
    v.AddStats("drain", 2, VampireStats(6, 20));
    const auto vl = drain.GetStats(v.Config(), text, 1);
    ASSERT_EQ(vl.size(), 4u);
    EXPECT_EQ(vl[1].name, "[DamageToTime_SpellStat]");
    EXPECT_EQ(vl[1].upgradeValue, "+2");
    EXPECT_EQ(vl[2].name, "[NumAttacks_SpellStat]");
    EXPECT_EQ(vl[2].valueString, c.attacks) << c.statsDuration << "/" << c.interval;
    // The number of attacks is shown without an upgrade even though the next level has stats.
    EXPECT_EQ(vl[2].upgradeValue, std::nullopt);
    EXPECT_EQ(vl[3].name, "[AmountDamageUsedToHeal_SpellStat]");
    EXPECT_EQ(vl[3].valueString, "25%");
    // The number itself is kept beside the text, without the percent sign.
    EXPECT_EQ(vl[3].value, 25.0f);
    EXPECT_EQ(vl[3].upgradeValue, "-5");
  }
}

TEST(HealAndDrain, AReusedRecordIsANewOne) {
  SpellBattle b;
  b.AddSpell("heal", Heal(2, 1));
  b.AddStats("heal", 1, HealStats(5));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  IndexHeroes(b);
  b.Cast("heal", b.HeroOf(chain));
  // The fourth tick is the one that ends a spell of duration 2, and ending it puts its record into
  // the pool.
  for (int32_t i = 0; i < 4; ++i) b.TickSpells();
  ASSERT_EQ(b.factory.spellRepository->PooledCount("heal"), 1u);
  auto* reused = dynamic_cast<HealTeamSpellTO*>(b.Cast("heal", b.HeroOf(chain)));
  ASSERT_NE(reused, nullptr);
  HealTeamSpellTO fresh;
  // Copies only the base part, which rightly differs after a cast. What is left to compare are the
  // heal's own fields, and these must be back at their defaults, or the last cast would leak into
  // the new one.
  static_cast<model::spells::SpellTO&>(fresh) = *reused;
  EXPECT_EQ(*reused, fresh) << protobuf::ToText(*reused);
}

}  // namespace
}  // namespace trelk::spells::testing
