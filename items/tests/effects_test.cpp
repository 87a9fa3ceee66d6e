// Periodic effects on heroes and the speed fold of stat effects.
#include <gtest/gtest.h>

#include <vector>

#include "items/tests/items_fixture.h"
#include "model/battle_state.h"
#include "simulation/effect_services.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using model::effects::DotDamageEffect;
using model::effects::EffectStackResult;
using model::effects::StatsEffect;
using model::effects::StatsEffects;
using model::effects::VampireEffect;
using testing::EventsOf;
using testing::ItemsFixture;

// In the first case the older poison has 40 ticks left and takes the new values; in the second it
// has run out but is still in the battle, so the hero moves to the new one.
TEST(DotDamageEffect, AHitOnAPoisonedHeroRefreshesTheOlderPoisonWhileItRuns) {
  struct Case {
    int32_t olderRemaining;
    EffectStackResult result;
  };
  for (const Case c : {Case{40, EffectStackResult::Stacked}, Case{0, EffectStackResult::NewEffect}}) {
    ItemsFixture f;
    model::TrelkTO& chain = f.Chain(3, LongPosition(0, 0));
    model::HeroTO caster;
    caster.mappedPlayerId = 1;
    DotDamageEffect* older = CreateDotPoisonDamage(*f.factory.periodicEffectService, f.progress, 100,
                                                   10, "green", 5, caster);
    // Overwrites the 100 ticks given at creation with the case's value.
    older->remainingTicks = c.olderRemaining;
    older->heroIds.push_back(chain.hero->heroId);
    chain.hero->poisonedEffectId = older->effectId;
    // The same caster object is reused with another player id. The older effect copied 1 when it
    // was created and must change to 2 only by stacking.
    caster.mappedPlayerId = 2;
    DotDamageEffect* fresh = CreateDotPoisonDamage(*f.factory.periodicEffectService, f.progress, 300,
                                                   20, "blue", 9, caster);
    EXPECT_EQ(fresh->StackEffectToHero(f.progress, *chain.hero), c.result);
    if (c.result == EffectStackResult::Stacked) {
      EXPECT_EQ(older->remainingTicks, 300);
      EXPECT_EQ(older->tickIntervals, 20);
      EXPECT_EQ(older->damage, 9);
      EXPECT_EQ(older->damagedByMappedPlayerId, 2);
      // The look and the hero list stay the older effect's own; only the timing, the damage and
      // the player credited for it are taken over.
      EXPECT_EQ(older->vfxAsset, "green");
      EXPECT_EQ(older->heroIds.size(), 1u);
      EXPECT_EQ(chain.hero->poisonedEffectId, older->effectId);
    } else {
      EXPECT_EQ(chain.hero->poisonedEffectId, fresh->effectId);
    }
    // A second hit depends on where the first left the hero. After stacking, the hero is still on
    // the older poison, which stacks again; otherwise the hero is already on the new one.
    EXPECT_EQ(fresh->StackEffectToHero(f.progress, *chain.hero),
              c.result == EffectStackResult::Stacked ? EffectStackResult::Stacked
                                                     : EffectStackResult::SameEffect);
  }
}

// With 20 ticks left and an interval of 10 the poison acts at ticks 10 and 20, so the live hero
// loses 2 * 7 and goes from 100 to 86.
TEST(DotDamageEffect, TicksEveryListedLiveHeroUntilItRunsOut) {
  ItemsFixture f;
  f.Chain(3, LongPosition(0, 0), 100);
  f.Chain(3, LongPosition(900, 0), 0);
  model::HeroTO caster;
  caster.mappedPlayerId = 1;
  DotDamageEffect* poison =
      CreateDotPoisonDamage(*f.factory.periodicEffectService, f.progress, 20, 10, "green", 7, caster);
  const int32_t id = poison->effectId;
  // Lists the heroes and marks them by hand, in place of StackEffectToHero and its caller. The
  // mark is needed for the check that it is cleared at the end.
  for (auto& t : f.progress.trelks) {
    poison->heroIds.push_back(t.hero->heroId);
    t.hero->poisonedEffectId = id;
  }
  // Creating the poison files no tick, so without this call the two steps below would do nothing.
  f.factory.periodicEffectService->ActivateEffectAtTick(f.progress, *poison, 10);
  f.RunTick(10);
  f.RunTick(20);
  const auto hits = EventsOf<simulation::DamageHeroesEvent>(f.events);
  ASSERT_EQ(hits.size(), 2u) << "the dead hero is skipped";
  EXPECT_EQ(hits[0]->damage, 7);
  // Running out removes the effect from the battle and also resets the hero's poisonedEffectId,
  // leaving the hero free for another poison.
  EXPECT_FALSE(f.progress.periodicEffects.Contains(id));
  EXPECT_EQ(f.progress.trelks[0].hero->poisonedEffectId, 0);
  EXPECT_EQ(f.progress.trelks[0].hero->hp, 86);
}

TEST(VampireEffect, HealsItsCasterAShareOfTheDamageDealt) {
  struct Case {
    int32_t victimHp;
    int32_t casterHp;
    size_t heals;
    int32_t healed;
  };
  // Alive victim: 7 dealt, 50 % heals 3; dead victims: a heal event of 0;
  // dead caster: no heal at all.
  for (const Case c : {Case{100, 500, 1, 3}, Case{0, 500, 1, 0}, Case{100, 0, 0, 0}}) {
    ItemsFixture f;
    f.Chain(1, LongPosition(0, 0), c.casterHp);
    f.Chain(3, LongPosition(900, 0), c.victimHp);
    const model::HeroTO caster = *f.progress.trelks[0].hero;
    VampireEffect* drain = CreateVampireEffect(*f.factory.periodicEffectService, f.progress, 10, 30,
                                               "drain", 7, 50, caster,
                                               {f.progress.trelks[1].hero->heroId});
    // Called directly, not through the schedule, so each case covers exactly one tick.
    drain->Tick(f.Context());
    const auto heals = EventsOf<simulation::HeroHealEvent>(f.events);
    ASSERT_EQ(heals.size(), c.heals);
    if (c.heals > 0) {
      EXPECT_EQ(heals[0]->healthPoints, c.healed);
      EXPECT_EQ(heals[0]->targetHeroId, caster.heroId);
    }
    // The visual depends on the victim alone: it is sent for a live victim even when the caster is
    // dead.
    EXPECT_EQ(EventsOf<simulation::VFXPlayEvent>(f.events).size(), c.victimHp > 0 ? 1u : 0u);
  }
}

// Propagating extends an effect to a further hero when the source hero is already on it.
TEST(PeriodicEffect, PropagatingAppendsTheCopyOnlyWhereTheSourceIsListed) {
  DotDamageEffect e;
  e.heroIds = {4, 5};
  EXPECT_FALSE(e.PropagateEffectedHero(9, 10));
  // 5 is listed, so 4 is appended although it is there already: duplicates are kept. The failed
  // call before it added nothing.
  EXPECT_TRUE(e.PropagateEffectedHero(5, 4));
  EXPECT_EQ(e.heroIds, (std::vector<int32_t>{4, 5, 4}));
  // Only the first 4 is replaced, and the later one stays.
  EXPECT_TRUE(e.ReplaceEffectedHero(4, 7));
  EXPECT_EQ(e.heroIds, (std::vector<int32_t>{7, 5, 4}));

  model::BattleOngoingTO progress;
  VampireEffect drain;
  drain.effectId = 1;
  drain.heroIds = {5};
  progress.periodicEffects.Set(1, protobuf::Poly<model::effects::PeriodicEffect>(drain));
  e.effectId = 2;
  progress.periodicEffects.Set(2, protobuf::Poly<model::effects::PeriodicEffect>(e));
  // Across the battle's effects the same rule holds: the drain lists only 5 and is left alone,
  // while the poison lists 7 and gains 8.
  simulation::BattleModelHelper::PropagateHeroInEffects(progress, 7, 8);
  EXPECT_EQ(progress.periodicEffects.Find(1)->get()->heroIds, (std::vector<int32_t>{5}));
  EXPECT_EQ(progress.periodicEffects.Find(2)->get()->heroIds, (std::vector<int32_t>{7, 5, 4, 8}));
}

// The largest boost and the deepest slow-down are added together and the rest ignored: at tick 99
// that is 50 - 20 = 30. At 100 the slow-down has ended, which leaves 50, and at 200 nothing is
// left.
TEST(StatsEffects, TheFoldTakesTheLargestBoostAndTheDeepestSlowDown) {
  auto Effect = [](int32_t amount, int32_t endTick) {
    StatsEffect e;
    e.amount = amount;
    e.endTick = endTick;
    return e;
  };
  struct Case {
    int32_t tick;
    int32_t speed;
    size_t kept;
  };
  // +30 and +50 to 200, -20 to 100.
  for (const Case c : {Case{99, 30, 3}, Case{100, 50, 2}, Case{200, 0, 0}}) {
    // Built anew for each case, because reading the speed also removes the ended entries from the
    // list.
    StatsEffects list;
    list.effect = {Effect(30, 200), Effect(50, 200), Effect(-20, 100)};
    EXPECT_EQ(list.GetAndUpdateSpeedBoost(c.tick), c.speed) << "tick " << c.tick;
    EXPECT_EQ(list.effect.size(), c.kept) << "an entry ending this tick is dropped";
  }
}

}  // namespace
}  // namespace trelk::items
