// The lightning: who is struck, when, for how much, and what the views are
// told.
#include "spells/area_spells.h"

#include <gtest/gtest.h>

#include "model/hero.h"
#include "simulation/collision_world.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::LightningSpellStats;
using gameconfig::spells::LightningSpellTemplate;

// Reach 2000 (half of the 4000 side), a strike every 3 ticks for 10 ticks.
struct LightningBattle : SpellBattle {
  // The clock starts at 100 so that expected strike ticks read as offsets from the cast: with
  // interval 3 they are 100, 103, 106 and 109. An area of 4000 by 1000 gives a reach of 2000,
  // because half of the larger side counts.
  explicit LightningBattle(int32_t interval = 3) {
    LightningSpellTemplate t;
    t.durationTicks = 10;
    t.attackIntervalTicks = interval;
    t.affectAreaWidth = 4000;
    t.affectAreaHeight = 1000;
    t.castAreaWidth = 600;
    t.spellVFX = "bolt";
    t.spellVFXDurationMS = 250;
    t.spellAreaViewAsset = "ring";
    AddSpell("bolt", t);
    LightningSpellStats s;
    s.damage = 3;
    s.secondaryDamage = 1;
    AddStats("bolt", 1, s);
    progress.tickNum = 100;
  }
  // Runs the given number of ticks and returns those on which a bolt was shown. It compares the
  // event count before and after each tick, so it relies on events piling up over the battle. The
  // tick number is read first because TickSpells advances it.
  std::vector<int32_t> StrikeTicks(int32_t ticks) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < ticks; ++i) {
      const size_t before = EventsOf<simulation::PlayLightningEvent>().size();
      const int32_t tick = progress.tickNum;
      TickSpells();
      if (EventsOf<simulation::PlayLightningEvent>().size() > before) out.push_back(tick);
    }
    return out;
  }
};

TEST(Lightning, StrikesTheTargetOnTheFirstTickAndEveryIntervalWhileItLasts) {
  struct Case {
    int32_t interval;
    std::vector<int32_t> strikes;
  };
  // An interval of 0 means one strike at the start, not a strike on every tick.
  for (const Case& c : {Case{3, {100, 103, 106, 109}}, Case{0, {100}}}) {
    LightningBattle b(c.interval);
    b.AddChain(1, LongPosition(0, 0));
    b.AddChain(2, LongPosition(1500, 0));
    const int32_t casterHero = b.progress.trelks[0].hero->heroId;
    const int32_t targetHero = b.progress.trelks[1].hero->heroId;
    b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
    // Twelve ticks cover 100 to 111. A duration of 10 leaves the spell active through 110 and the
    // twelfth tick removes it, which the checks on the removed view and the empty list below
    // depend on.
    EXPECT_EQ(b.StrikeTicks(12), c.strikes) << "interval " << c.interval;

    const auto bolts = b.EventsOf<simulation::PlayLightningEvent>();
    EXPECT_EQ(bolts[0]->fromHeroId, casterHero);
    EXPECT_EQ(bolts[0]->toHeroId, targetHero);
    EXPECT_EQ(bolts[0]->durationMs, 250);
    // A chain's leader as the target: no secondary strike.
    const auto damage = b.EventsOf<simulation::DamageHeroesEvent>();
    // One damage event for each strike: a secondary strike would push the count above the number
    // of strikes.
    ASSERT_EQ(damage.size(), c.strikes.size());
    EXPECT_TRUE(damage[0]->isPowerfulDamage);
    const auto views = b.EventsOf<simulation::AddSpellViewToHero>();
    // The area view is added once for the whole spell, however many strikes follow.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->viewName, "ring");
    EXPECT_EQ(views[0]->heroId, casterHero);
    EXPECT_EQ(views[0]->mappedPlayerId, 1);
    // The view gets the area in thousandths: 4000 by 1000 becomes 4 by 1.
    EXPECT_EQ(views[0]->width, 4);
    EXPECT_EQ(views[0]->height, 1);
    ASSERT_EQ(b.EventsOf<simulation::RemoveSpellViewFromHero>().size(), 1u);
    EXPECT_TRUE(b.progress.activeSpells.empty());
  }
}

TEST(Lightning, ATargetAtHalfTheLargerSideOrNoneEndsTheSpellOnTheNextTick) {
  struct Case {
    const char* name;
    int64_t targetX;
    bool strikes;
  };
  // The approximate length: 2033 east measures 1999, 2034 measures 2000.
  for (const Case& c : {Case{"inside", 2033, true}, Case{"at the edge", 2034, false},
                        Case{"none in reach", 2100, false}}) {
    LightningBattle b;
    b.AddChain(1, LongPosition(0, 0));
    b.AddChain(2, LongPosition(c.targetX, 0));
    // Pins the approximate distance the cases are built on, so a change in the measure fails here
    // and not as a puzzling strike result. The reach is exclusive: 1999 is struck, 2000 is not.
    ASSERT_EQ(LongPosition::Distance(LongPosition(2034, 0), LongPosition(0, 0)), 2000);
    const LongPosition aim(c.targetX, 0);
    // Aimed at the target: the cast area finds it even where the strike cannot reach.
    b.Cast("bolt", b.HeroOf(b.progress.trelks[0]), &aim);
    b.TickSpells();
    EXPECT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), c.strikes ? 1u : 0u) << c.name;
    // The view appears on the first tick even when nobody can be struck.
    EXPECT_EQ(b.EventsOf<simulation::AddSpellViewToHero>().size(), 1u) << c.name;
    // A spell that found no target is marked as ended on the first tick and leaves the list, with
    // its view, on this one. The striking case is still running, with its next strike due at 103.
    b.TickSpells();
    EXPECT_EQ(b.progress.activeSpells.empty(), !c.strikes) << c.name;
    EXPECT_EQ(b.EventsOf<simulation::RemoveSpellViewFromHero>().size(), c.strikes ? 0u : 1u)
        << c.name;
  }
}

TEST(Lightning, AGivenTargetIsStruckWithoutASearchAndIsNeverReplaced) {
  LightningBattle b;
  b.AddChain(1, LongPosition(0, 0));
  b.AddChain(2, LongPosition(300, 0));   // closer
  b.AddChain(2, LongPosition(1800, 0));  // given
  const int32_t given = b.progress.trelks[2].hero->heroId;
  model::spells::SpellTO* spell = b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
  // The target has to be set between the cast and the first tick, since the first tick already
  // strikes. A search could have picked the enemy at 300 instead.
  spell->InitTargetHero(b.HeroOf(b.progress.trelks[2]));
  b.TickSpells();
  ASSERT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), 1u);
  EXPECT_EQ(b.EventsOf<simulation::PlayLightningEvent>()[0]->toHeroId, given);
  // The target runs out of reach: the closer enemy does not take its place.
  b.progress.trelks[2].hero->position = LongPosition(5000, 0);
  // These are ticks 101 to 104. Nothing is checked on 101 and 102, the strike due on 103 finds the
  // target at 5000, beyond the reach of 2000, and 104 removes the ended spell.
  for (int i = 0; i < 4; ++i) b.TickSpells();  // lost at the next strike tick, 103
  EXPECT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), 1u);
  EXPECT_TRUE(b.progress.activeSpells.empty());
}

TEST(Lightning, AStrikeBreaksTheDestructibleObstaclesOnTheLineToTheTarget) {
  LightningBattle b;
  b.AddChain(1, LongPosition(0, 0));
  b.AddChain(2, LongPosition(1800, 0));
  struct Obstacle {
    int32_t id;
    const char* templateId;
    bool destroyable;
    LongPosition at;
  };
  // The bolt runs along y = 0 from x = 0 to 1800. Crate 5 lies on it, crate 6 is 3000 to the side,
  // and rock 7 lies on it but cannot be destroyed.
  const std::vector<Obstacle> obstacles = {{5, "crate", true, LongPosition(900, 0)},
                                           {6, "crate", true, LongPosition(900, 3000)},
                                           {7, "rock", false, LongPosition(500, 0)}};
  for (const Obstacle& o : obstacles) {
    model::ObstacleTO& placed = b.progress.destructableObstacles.emplace_back();
    placed.id = o.id;
    placed.templateId = o.templateId;
    placed.isDestroyable = o.destroyable;
    placed.position = o.at;
    // Each obstacle exists twice, as a record that holds its state and as a body in the collision
    // world. Both carry the same id and position, so a body that is hit can be matched to its
    // record.
    b.attackBlocking->Add<simulation::DestructibleObstacleNGCollidable>(
        o.id, o.at, simulation::DestructibleObstacleNGCollidable::kRadius);
  }
  b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
  b.TickSpells();
  ASSERT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), 1u);
  std::vector<bool> destroyed;
  for (const model::ObstacleTO& o : b.progress.destructableObstacles) {
    destroyed.push_back(o.isDestroyed);
  }
  EXPECT_EQ(destroyed, (std::vector<bool>{true, false, false}));
  const auto gone = b.EventsOf<simulation::DestroyObstacleEvent>();
  ASSERT_EQ(gone.size(), 1u);
}

TEST(Lightning, ACasterThatIsGoneEndsTheSpell) {
  LightningBattle b;
  b.AddChain(1, LongPosition(0, 0));
  b.AddChain(2, LongPosition(500, 0));
  b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
  // Only the hero goes; the chain's entry stays in the list, so the spell meets a chain without a
  // hero.
  b.progress.trelks[0].hero.reset();
  b.TickSpells();
  ASSERT_EQ(b.progress.activeSpells.size(), 1u);
  // A remainingTicks of -1 marks the spell as ended. The record itself stays in the list until the
  // next tick takes it out.
  EXPECT_EQ(b.progress.activeSpells[0]->remainingTicks, -1);
  EXPECT_TRUE(b.EventsOf<simulation::PlayLightningEvent>().empty());
  b.TickSpells();
  EXPECT_TRUE(b.progress.activeSpells.empty());
}

}  // namespace
}  // namespace trelk::spells::testing
