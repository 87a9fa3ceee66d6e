// The item kinds that act once on the chain that touches them: healing,
// shield, freeze, cooldown and the counters.
#include <gtest/gtest.h>

#include <cstdint>

#include "items/tests/items_fixture.h"
#include "model/battle_state.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using gameconfig::items::BattleCoinItem;
using gameconfig::items::ShieldItem;
using testing::EventsOf;
using testing::Healing;
using testing::ItemsFixture;

// The share is rounded down and then capped by the missing hp. 30 % of 1000 is 300, but at 900 hp
// only 100 fit; 15 % of 999 is 149.85 and heals 149. A full hero and a dead one get 0, so the item
// does not revive.
TEST(HealingItem, HealsAShareOfTheMaximumUpToIt) {
  struct Case {
    int32_t percentage, maxHp, hp, healed;
  };
  for (const Case c : {Case{30, 1000, 900, 100}, Case{15, 999, 500, 149}, Case{30, 1000, 1000, 0},
                       Case{30, 1000, 0, 0}}) {
    ItemsFixture f;
    f.AddItemTemplate("heal", Healing(c.percentage));
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0), c.hp, c.maxHp);
    f.Place("heal", LongPosition(0, 0));
    f.Touch(chain);
    const auto heals = EventsOf<simulation::HeroHealEvent>(f.events);
    ASSERT_EQ(heals.size(), 1u) << "the event goes out also for 0";
    EXPECT_EQ(heals[0]->healthPoints, c.healed) << c.percentage << "% of " << c.maxHp;
    EXPECT_EQ(chain.hero->hp, c.hp + c.healed);
  }
}

// The pickup at 1000 files a cancel for 1100 and the one at 1050 files another for 1150. The later
// pickup moves the end tick to 1150 but does not withdraw the first cancel, which clears the
// shield at 1100.
TEST(ShieldItem, EachPickupFilesItsOwnCancelFromItsTick) {
  ItemsFixture f;
  ShieldItem t;
  t.durationTicks = 100;
  // Without a collision radius the item would get no collidable, and touching it would do nothing.
  t.collisionRadius = 300;
  f.AddItemTemplate("shield", t);
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  const int32_t trelkId = chain.trelkId;
  for (int32_t tick : {1000, 1050}) {
    f.progress.tickNum = tick;
    f.Place("shield", LongPosition(0, 0));
    // The chain is looked up by id for each pickup and not held across them.
    f.Touch(*f.progress.GetTrelk(trelkId));
  }
  EXPECT_EQ(f.progress.GetTrelk(trelkId)->hero->combinedStats->shieldEndTick, 1150);
  // Drops the events of the pickups, so that the two counted below come from the cancels.
  f.events.Clear();
  for (int32_t tick : {1100, 1150}) {
    f.RunTick(tick);
    EXPECT_EQ(f.progress.GetTrelk(trelkId)->hero->combinedStats->shieldEndTick, 0) << tick;
  }
  const auto shields = EventsOf<simulation::TriggerHeroShieldEvent>(f.events);
  ASSERT_EQ(shields.size(), 2u) << "the first cancel clears the shield, the second again";
  EXPECT_FALSE(shields[0]->triggerShield);
}

// A freeze taken at tick 500 for 30 ticks ends at 530. One of 0 ticks is due at 500, whose step
// has already run, so the unfreeze comes with the step of 501.
TEST(FreezeItem, FreezesForItsDurationAndUnfreezesAtItsTick) {
  struct Case {
    int32_t unfreezeTick;
    int32_t unfreezeRunsAt;  // a zero duration is filed for a tick whose step has run
  };
  for (const Case c : {Case{30, 530}, Case{0, 501}}) {
    ItemsFixture f;
    gameconfig::items::FreezeTemplateItem t;
    t.unfreezeTick = c.unfreezeTick;
    t.collisionRadius = 300;
    f.AddItemTemplate("freeze", t);
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    const int32_t trelkId = chain.trelkId;
    // Runs the step of 500 before the item is touched; only then is the zero duration filed for a
    // past tick.
    f.RunTick(500);
    f.Place("freeze", LongPosition(0, 0));
    f.Touch(chain);
    EXPECT_EQ(chain.frozenToTick, 500 + c.unfreezeTick);
    const auto freezes = EventsOf<simulation::FreezeTrelkEvent>(f.events);
    ASSERT_EQ(freezes.size(), 1u);
    EXPECT_EQ(freezes[0]->freezeTimeMs, 60 * 16) << "the battle's collision freeze time";
    const auto effects = EventsOf<simulation::VFXPlayEvent>(f.events);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->effectName, "freeze-vfx");
    // The visual lasts as long as the item's own freeze, 30 * 16 = 480 ms, unlike the time in the
    // freeze event above, which is the same in both cases.
    EXPECT_EQ(effects[0]->durationMs, c.unfreezeTick * 16);
    const auto removed = EventsOf<simulation::RemoveItemEvent>(f.events);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->mappedPlayerIdWhoPickedItem, 0) << "the freeze records no picker";
    // Every tick is stepped in turn and the events pile up, so the count must stay 0 until the due
    // tick; an early unfreeze fails at its own tick.
    for (int32_t tick = 501; tick <= c.unfreezeRunsAt; ++tick) {
      f.RunTick(tick);
      const bool due = tick == c.unfreezeRunsAt;
      EXPECT_EQ(EventsOf<simulation::UnfreezeTrelkEvent>(f.events).size(), due ? 1u : 0u) << tick;
    }
    EXPECT_EQ(EventsOf<simulation::UnfreezeTrelkEvent>(f.events)[0]->trelkId, trelkId);
    EXPECT_TRUE(f.progress.scheduledActions.empty()) << "no holder of a past tick stays";
  }
}

// The share is taken of the whole cooldown, not of the time left: 50 % of 300 is 150, and 33 % is
// 99. Tick 5000 lies in the boosted part, which starts at 6000 - 1200 = 4800, so 50 % of 150 gives
// 75.
TEST(SpellCoolDownReduceItem, BringsTheNextSpellForwardByAShareOfTheCooldownInForce) {
  struct Case {
    int32_t tick;        // the map lasts 6000 ticks, its last 1200 boosted
    int32_t percentage;
    int32_t lowered;
  };
  // Cooldowns: 300, boosted 150.
  for (const Case c : {Case{100, 50, 150}, Case{100, 33, 99}, Case{5000, 50, 75}}) {
    ItemsFixture f;
    gameconfig::items::SpellCoolDownReduceItem t;
    t.boostPercentage = c.percentage;
    t.collisionRadius = 300;
    f.AddItemTemplate("cooldown", t);
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    chain.hero->nextSpellAvailableTick = 400;
    f.progress.tickNum = c.tick;
    f.Place("cooldown", LongPosition(0, 0));
    f.Touch(chain);
    // At tick 5000 the spell is long available, yet its tick still drops, from 400 to 325: the
    // result is not held at the current tick.
    EXPECT_EQ(chain.hero->nextSpellAvailableTick, 400 - c.lowered) << "tick " << c.tick;
  }
}

// One loot of 1 raises three counters: the chain's from 4 to 5, its Loot statistic to 1 and the
// team's score from 7 to 8. Two coins of 10 give the chain 20 and leave the team's score alone.
TEST(CounterItems, LootAddsToTheChainItsStatisticAndItsTeamCoinsToTheChain) {
  ItemsFixture f;
  gameconfig::items::CoinLootItem loot;
  loot.amount = 1;
  loot.collisionRadius = 300;
  f.AddItemTemplate("loot", loot);
  BattleCoinItem coin;
  coin.amount = 10;
  coin.collisionRadius = 300;
  f.AddItemTemplate("coin", coin);
  model::BattleTeamProgressTO team;
  team.teamId = 1;
  team.battleTeamScore = 7;
  // The score goes to the entry under the chain's team id, so the team is entered before anything
  // is picked up.
  f.progress.teamProgress.Set(1, team);
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  chain.lootCollected = 4;
  for (const char* id : {"loot", "coin", "coin"}) {
    f.Place(id, LongPosition(0, 0));
    f.Touch(chain);
  }
  EXPECT_EQ(chain.lootCollected, 5);
  ASSERT_NE(chain.statsMVP.Find(model::MVPStat::Loot), nullptr);
  EXPECT_EQ(chain.statsMVP.Find(model::MVPStat::Loot)->count, 1);
  EXPECT_EQ(f.progress.teamProgress.Find(1)->battleTeamScore, 8);
  EXPECT_EQ(chain.battleCoins, 20);
}

}  // namespace
}  // namespace trelk::items
