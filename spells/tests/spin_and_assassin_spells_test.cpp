// The spin attack: who in the box is hit, when, and what the screens show.
#include "spells/spin_and_assassin_spells.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "spells/roll_spell.h"
#include "spells/tests/spell_test_support.h"
#include "spells/tests/spin_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AssassinSpellStats;
using gameconfig::spells::AssassinSpellTemplate;
using gameconfig::spells::SpinAttackSpellStats;
using gameconfig::spells::SpinAttackSpellTemplate;
using simulation::DamageHeroesEvent;

// A spin cast at tick 10 is still active at tick 10 + duration, which is why a duration of 3
// without an interval hits on four ticks, 10 to 13. With 11 ticks and an interval of 4, the hit
// after 18 would fall on 22, past the last active tick 21. The stat line shows 4 there although
// three hits land, so it must not be read as the number of hits.
TEST(SpinAttack, HitsOnTheCastTickThenOncePerIntervalAndItsLineCountsTheSpins) {
  struct Case {
    const char* name;
    int32_t duration;
    int32_t interval;
    std::vector<int32_t> hitTicks;
    int32_t spinsShown;
  };
  for (const Case& c : {
           Case{"10 ticks, every 4", 10, 4, {10, 14, 18}, 3},
           Case{"11 ticks, every 4: the line counts one more", 11, 4, {10, 14, 18}, 4},
           Case{"no interval: every active tick", 3, 0, {10, 11, 12, 13}, 1},
       }) {
    Box x;
    x.b.AddSpell("spin", Spin(c.duration, c.interval));
    x.b.AddStats("spin", 1, SpinStats(9));
    model::HeroTO& enemy = x.Add(2, LongPosition(1000, 0));
    // The id is copied before the cast, so the later comparison doesn't depend on the reference.
    const int32_t enemyId = enemy.heroId;
    x.b.Cast("spin", x.Caster());
    std::vector<int32_t> ticks;
    // Three ticks more than the duration let the spin end, which the check for empty active spells
    // below relies on.
    for (const auto& [tick, hero] : x.Hits(c.duration + 3)) {
      EXPECT_EQ(hero, enemyId) << c.name;
      ticks.push_back(tick);
    }
    EXPECT_EQ(ticks, c.hitTicks) << c.name;
    EXPECT_TRUE(x.b.progress.activeSpells.empty()) << c.name;

    KeyLocalisation loc;
    const auto lines = x.b.Config().GetSpellTemplate("spin")->GetStats(x.b.Config(), loc, 1);
    // An assertion that stops the test, because the lines after it index the fourth entry.
    ASSERT_EQ(lines.size(), 4u) << c.name;
    EXPECT_EQ(lines[3].name, "[NumSpinAttacks_SpellStat]") << c.name;
    EXPECT_EQ(lines[3].valueString, std::to_string(c.spinsShown)) << c.name;
  }
}

// Follows one spin from its first tick to its end, checking the caster's bullets and the view
// events on both sides of it. The cast is at tick 10 and lasts 10 ticks, so tick 21 is the first
// on which it is no longer active.
TEST(SpinAttack, TakesTheBulletsWhileSpinningAndShowsItsArea) {
  Box x;
  x.b.AddSpell("spin", Spin(10, 4));
  x.b.AddStats("spin", 1, SpinStats(9));
  x.Caster().numAvailableBullets = 2;
  x.b.Cast("spin", x.Caster());
  x.b.TickSpells();
  EXPECT_EQ(x.Caster().numAvailableBullets, 0);
  EXPECT_EQ(x.Caster().actionAvailabeTick, 21) << "the tick the frame ends it";
  ASSERT_EQ(x.b.EventsOf<simulation::AddSpellViewToHero>().size(), 1u);
  const auto* view = x.b.EventsOf<simulation::AddSpellViewToHero>()[0];
  EXPECT_EQ(view->viewName, "whirl");
  EXPECT_EQ(view->spellTemplateId, "spin");
  EXPECT_EQ(view->heroId, x.Caster().heroId);
  // The view's size is in whole thousands of the area's units: 3000 x 2500 is shown as 3 x 2, the
  // half being dropped.
  EXPECT_EQ(view->width, 3);
  EXPECT_EQ(view->height, 2);
  // The view points north although the caster's chain was added facing east.
  EXPECT_EQ(view->direction, Direction::N);
  // With the tick already run, these eleven apply ticks 11 to 21, the last of which ends the spin.
  for (int i = 0; i < 11; ++i) x.b.TickSpells();
  EXPECT_TRUE(x.b.progress.activeSpells.empty());
  // The spin leaves three bullets, not the two the caster held before, so its end is more than
  // putting the old count back.
  EXPECT_EQ(x.Caster().numAvailableBullets, 3);
  ASSERT_EQ(x.b.EventsOf<simulation::RemoveSpellViewFromHero>().size(), 1u);
  EXPECT_EQ(x.b.EventsOf<simulation::RemoveSpellViewFromHero>()[0]->heroId, x.Caster().heroId);
}

// Ally and enemy stand at mirrored places, as do the two towers, so distance can't be what spares
// one of them. Only the side differs.
TEST(SpinAttack, SparesItsOwnSideAndHitsEnemyTowers) {
  Box x;
  x.b.AddPlayer(3, 1, {"healer"});
  // The interval is longer than the duration, so the hit on the cast tick is the only one.
  x.b.AddSpell("spin", Spin(2, 10));
  x.b.AddStats("spin", 1, SpinStats(9));
  // The Box doesn't put its caster into the heroes world. Without this line the test couldn't show
  // that the spin spares the caster itself.
  x.b.heroes->Add<simulation::HeroNGCollidable>(x.Caster(), 400);
  const int32_t allyId = x.Add(3, LongPosition(-1000, 0)).heroId;
  const int32_t enemyId = x.Add(2, LongPosition(1000, 0)).heroId;
  x.AddTower(500, 2, LongPosition(0, 1000));
  x.AddTower(501, 1, LongPosition(0, -1000));
  x.b.Cast("spin", x.Caster());
  std::vector<int32_t> hit;
  for (const auto& [tick, hero] : x.Hits(1)) hit.push_back(hero);
  // Sorting frees the test from the order in which the search finds its targets. The expected list
  // has the enemy's id first, so that id must stay below the tower's 500.
  std::sort(hit.begin(), hit.end());
  EXPECT_EQ(hit, (std::vector<int32_t>{enemyId, 500}));
  (void)allyId;
}

// Runs the same obstacle under both spells. The spin respects isDestroyable, whereas the roll
// destroys even an obstacle that has it unset.
TEST(SpinAndRoll, AnIndestructibleObstacleSurvivesTheSpinButNotTheRoll) {
  struct Case {
    const char* name;
    bool roll;
    bool destroyable;
    bool destroyed;
  };
  for (const Case& c : {
           Case{"spin, destroyable", false, true, true},
           Case{"spin, indestructible", false, false, false},
           Case{"roll, indestructible", true, false, true},
       }) {
    Box x;
    if (c.roll) {
      gameconfig::spells::RollAndBounceSpellTemplate t;
      t.durationTicks = 10;
      t.maxBounces = 3;
      x.b.AddSpell("s", t);
      x.b.AddStats("s", 1, gameconfig::spells::RollAndBounceSpellStats());
    } else {
      x.b.AddSpell("s", Spin(10, 4));
      x.b.AddStats("s", 1, SpinStats(9));
    }
    // The obstacle exists twice: as a record in the battle's state and as a collider in the
    // attack-blocking world. The id 3 ties them together and must be the same in both.
    model::ObstacleTO obstacle;
    obstacle.id = 3;
    obstacle.templateId = c.destroyable ? "crate" : "rock";
    obstacle.position = LongPosition(500, 0);
    obstacle.isDestroyable = c.destroyable;
    x.b.progress.destructableObstacles.push_back(obstacle);
    x.b.attackBlocking->Add<simulation::DestructibleObstacleNGCollidable>(3, LongPosition(500, 0),
                                                                          475);
    x.b.Cast("s", x.Caster());
    x.b.TickSpells();
    x.b.TickSpells();
    // A destroyed obstacle stays in the list with its flag set, so index 0 remains valid, while
    // its collider is removed. Two ticks have run, yet one event is expected: an obstacle is
    // destroyed once.
    EXPECT_EQ(x.b.progress.destructableObstacles[0].isDestroyed, c.destroyed) << c.name;
    EXPECT_EQ(x.b.attackBlocking->Count(), c.destroyed ? 0 : 1) << c.name;
    EXPECT_EQ(x.b.EventsOf<simulation::DestroyObstacleEvent>().size(), c.destroyed ? 1u : 0u)
        << c.name;
  }
}

// The time counts one tick more than the duration, at 16 ms a tick, and the value drops the
// fraction: 960 ms shows as "0s". The upgrade keeps one decimal, so the 992 ms between 1008 and
// 2000 show as "+1.0". Equal durations show no upgrade.
TEST(SpinAttack, TheDurationLineShowsWholeSeconds) {
  struct Case {
    int32_t levelTicks;
    int32_t nextLevelTicks;
    const char* shown;
    std::optional<std::string> upgrade;
  };
  for (const Case& c : {
           Case{59, 59, "0s", std::nullopt},   // 60 x 16 = 960 ms
           Case{62, 124, "1s", "+1.0"},        // 1008 ms, then 2000 ms
           Case{0, 0, "0s", std::nullopt},     // the template's 10 ticks
       }) {
    SpellBattle b;
    b.AddSpell("spin", Spin(10, 4));
    // Levels 1 and 2 differ in damage, 9 against 12, which gives the "+3" below in each case.
    b.AddStats("spin", 1, SpinStats(9, c.levelTicks));
    b.AddStats("spin", 2, SpinStats(12, c.nextLevelTicks));
    KeyLocalisation loc;
    const auto lines = b.Config().GetSpellTemplate("spin")->GetStats(b.Config(), loc, 1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].name, "[Cooldown_SpellStat]");
    EXPECT_EQ(lines[1].name, "[DamageToTime_SpellStat]");
    EXPECT_EQ(lines[1].upgradeValue, "+3");
    EXPECT_EQ(lines[2].name, "[SpellDuration_SpellStat]");
    EXPECT_EQ(lines[2].valueString, c.shown) << c.levelTicks;
    EXPECT_EQ(lines[2].upgradeValue, c.upgrade) << c.levelTicks;
    EXPECT_FALSE(lines[3].upgradeValue);
    EXPECT_EQ(b.Config().GetSpellTemplate("spin")->GetStats(b.Config(), loc, 5).size(), 1u)
        << "a level without stats shows the cooldown alone";
  }
}

// An interval of 1 would hit the enemy on each active tick if level 1 had stats. Seven ticks, 10
// to 16, reach past the end of the spin, so both its start and its end are shown to leave the
// bullets and the view alone.
TEST(SpinAttack, WithoutStatsTheCasterKeepsItsBullets) {
  Box x;
  x.b.AddSpell("spin", Spin(4, 1));
  x.Add(2, LongPosition(1000, 0));
  x.Caster().numAvailableBullets = 2;
  x.b.Cast("spin", x.Caster());
  EXPECT_TRUE(x.Hits(7).empty());
  EXPECT_TRUE(x.b.progress.activeSpells.empty());
  EXPECT_EQ(x.Caster().numAvailableBullets, 2) << "none taken, none given back";
  EXPECT_TRUE(x.b.EventsOf<simulation::AddSpellViewToHero>().empty());
  EXPECT_TRUE(x.b.EventsOf<simulation::RemoveSpellViewFromHero>().empty());
}

}  // namespace
}  // namespace trelk::spells::testing
