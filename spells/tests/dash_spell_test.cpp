// The dash: its boost on the cast tick, what a halt does to it, and a recast
// while it is listed.
#include "spells/mirror_and_dash_spells.h"

#include <gtest/gtest.h>

#include <utility>

#include "model/hero.h"
#include "model/trelk.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::DashSpellTemplate;
using model::spells::DashSpellTO;

DashSpellTemplate Dash(int32_t duration, int32_t speed) {
  DashSpellTemplate t;
  t.durationTicks = duration;
  t.boostedSpeed = speed;
  return t;
}

// Reduces the speed effects to pairs of amount and end tick in list order. A chain without any
// gives an empty list.
std::vector<std::pair<int32_t, int32_t>> SpeedEffects(const model::TrelkTO& chain) {
  std::vector<std::pair<int32_t, int32_t>> out;
  if (const auto* speed = chain.appliedEffects.Find(model::effects::EffectType::SpeedEffect)) {
    for (const auto& e : speed->effect) out.emplace_back(e.amount, e.endTick);
  }
  return out;
}

// A halt does not remove the boost. It adds the opposite amount with the same end tick, so the two
// cancel out until both run out, and the dash ends on the tick after.
TEST(Dash, BoostsOnTheCastTickAndAHaltCountersTheRestAndEndsIt) {
  struct Case {
    const char* name;
    int32_t haltAfter;  // active ticks before the chain halts; -1: never
    std::vector<std::pair<int32_t, int32_t>> effects;
    int32_t endTick;
  };
  for (const Case& c : {
           // The cast is at tick 10 with a duration of 5, and both the boost and the dash end at
           // 10 + 5 + 1 = 16. A halt from the start is countered at 11 and ends the dash at 12;
           // one at tick 13 ends it at 14.
           Case{"moving", -1, {{200, 16}}, 16},
           Case{"halted from the start", 0, {{200, 16}, {-200, 16}}, 12},
           Case{"halted later", 3, {{200, 16}, {-200, 16}}, 14},
       }) {
    SpellBattle b;
    b.AddSpell("dash", Dash(5, 200));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
    model::HeroTO& hero = b.HeroOf(chain);
    // The hero starts out invisible so that the dash has something to undo: it must clear the flag
    // and tell the clients once.
    hero.combinedStats.emplace().isInvisible = true;
    chain.isStopped = c.haltAfter == 0;
    b.progress.tickNum = 10;
    auto* spell = dynamic_cast<DashSpellTO*>(b.Cast("dash", hero));
    ASSERT_NE(spell, nullptr);
    b.TickSpells();
    EXPECT_EQ(spell->dashStartFacing, Direction::N) << c.name;
    EXPECT_FALSE(hero.combinedStats->isInvisible) << c.name;
    const auto shown = b.EventsOf<simulation::HeroInvisibilityEvent>();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_FALSE(shown[0]->isInvisible);
    int32_t ended = -1;
    // The limit keeps a dash that never ends from looping forever. It would leave ended at -1 and
    // fail the check below.
    for (int32_t i = 1; i < 10 && ended < 0; ++i) {
      if (i == c.haltAfter) chain.isStopped = true;
      // Read before the call, because TickSpells moves the counter on.
      const int32_t tick = b.progress.tickNum;
      b.TickSpells();
      if (!b.EventsOf<simulation::HeroEndSpellEvent>().empty()) ended = tick;
    }
    EXPECT_EQ(SpeedEffects(chain), c.effects) << c.name;
    EXPECT_EQ(ended, c.endTick) << c.name;
    const auto dashViews = b.EventsOf<simulation::ShowOrHideDashEffect>();
    // Shown once and hidden once in each case, so an early end by a halt must not hide the effect
    // twice or leave it showing.
    ASSERT_EQ(dashViews.size(), 2u) << c.name;
    EXPECT_TRUE(dashViews[0]->show);
    EXPECT_FALSE(dashViews[1]->show);
  }
}

// The same with a record of the kind waiting in the pool (another client's
// pool differs after a rollback): the pooled record must not list a second.
TEST(Dash, ARecastWhileListedLastsLongerWithoutASecondBoost) {
  for (bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "a pooled record" : "a new record");
    SpellBattle b;
    b.AddSpell("dash", Dash(5, 200));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::E);
    b.Cast("dash", b.HeroOf(chain));
    b.TickSpells();
    b.TickSpells();
    if (pooled) {
      // The pooled record carries the same template id and a remaining time of its own, 3, which
      // would show if it were used for the recast.
      DashSpellTO old;
      old.templateId = "dash";
      old.remainingTicks = 3;
      b.factory.spellRepository->RecycleSpell(protobuf::Poly<model::spells::SpellTO>(old));
    }
    b.Cast("dash", b.HeroOf(chain));
    ASSERT_EQ(b.progress.activeSpells.size(), 1u);
    // The record already listed is set back to the full duration and to the tick of the recast, 2,
    // instead of a second one being added.
    EXPECT_EQ(b.progress.activeSpells[0]->remainingTicks, 5);
    EXPECT_EQ(b.progress.activeSpells[0]->spellTriggeredAtTick, 2);
    int32_t ended = -1;
    for (int32_t i = 0; i < 10 && ended < 0; ++i) {
      const int32_t tick = b.progress.tickNum;
      b.TickSpells();
      if (!b.EventsOf<simulation::HeroEndSpellEvent>().empty()) ended = tick;
    }
    // The five remaining ticks are used up by ticks 2 to 6, so the end comes at 7. A first cast
    // takes one tick more, as its cast tick is not counted.
    EXPECT_EQ(ended, 7);
    // The boost is still that of the first cast, ending at 0 + 5 + 1 = 6. The recast lengthens the
    // dash but not the boost.
    EXPECT_EQ(SpeedEffects(chain), (std::vector<std::pair<int32_t, int32_t>>{{200, 6}}));
    EXPECT_EQ(b.EventsOf<simulation::HeroCastSpellEvent>().size(), 1u);
  }
}

// The facing is left out of the bytes when it is east, so a reader that finds none has to take
// east. Changing the default would change what stored records mean.
TEST(Dash, AnEastFacingIsTheDefaultAndIsNotWritten) {
  DashSpellTO dash;
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(dash).empty());
  dash.dashStartFacing = Direction::N;
  EXPECT_FALSE(protobuf::MessageWriter::ToBytes(dash).empty());
}

// The description is empty rather than a bracketed key, and no duration line appears although a
// duration is set.
TEST(Dash, HasNoDescriptionAndNoStatLines) {
  SpellBattle b;
  KeyLocalisation text;
  const auto& t = b.AddSpell("dash", Dash(5, 1));
  EXPECT_EQ(t.GetDescription(b.Config(), text, 1), "");
  EXPECT_TRUE(t.GetStats(b.Config(), text, 1).empty());
}

}  // namespace
}  // namespace trelk::spells::testing
