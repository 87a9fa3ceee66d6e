// The item frame: activation, pickup and rollback, and the respawn shield
// item, over the fixture battle with the item rules installed.
#include <gtest/gtest.h>

#include <string>

#include "items/tests/items_fixture.h"
#include "model/battle_state.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using gameconfig::items::ShieldItem;
using model::items::ItemTO;
using testing::EventsOf;
using testing::Healing;
using testing::ItemsFixture;

// Two items lie within reach, one with a collision radius and one with 0. Both are activated and
// send their event, but only the first can be taken.
TEST(ItemFrame, ActivationGivesTheCollidableItsIdAndAPickupEndsTheItem) {
  ItemsFixture f;
  f.AddItemTemplate("heal", Healing(30));
  f.AddItemTemplate("flat", Healing(30, 0));
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0), 500);
  f.IndexHeroes();
  ItemTO* item = f.Place("heal", LongPosition(100, 0));
  ItemTO* flat = f.Place("flat", LongPosition(0, 100));
  // The ids are copied now because the pickup removes the item from the battle, after which its
  // pointer must not be used.
  const int32_t id = item->id;
  const int32_t flatId = flat->id;
  EXPECT_EQ(item->ngItemId, "ItemNG:" + std::to_string(id));
  EXPECT_FALSE(flat->ngItemId) << "no collision radius, no collidable";
  f.Touch(chain);
  EXPECT_FALSE(f.progress.items.Contains(id));
  EXPECT_TRUE(f.progress.items.Contains(flatId)) << "an item without a box cannot be taken";
  const auto removed = EventsOf<simulation::RemoveItemEvent>(f.events);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->mappedPlayerIdWhoPickedItem, 1);
  EXPECT_EQ(EventsOf<simulation::ItemActivatedEvent>(f.events).size(), 2u);
  // Only one heal was applied: 30 % of a maximum of 1000 on top of 500.
  EXPECT_EQ(chain.hero->hp, 800);
}

TEST(ItemFrame, AfterARollbackTheItemIsTouchableUnderTheSameId) {
  ItemsFixture f;
  f.AddItemTemplate("heal", Healing(30));
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0), 500);
  const int32_t trelkId = chain.trelkId;
  const int32_t id = f.Place("heal", LongPosition(100, 0))->id;
  // A full copy of the battle state, taken while the item still lies there.
  const model::BattleOngoingTO snapshot = f.progress;
  f.Touch(chain);
  ASSERT_FALSE(f.progress.items.Contains(id));
  f.progress = snapshot;
  // The collidables are not part of the battle state, so restoring it does not bring back the one
  // that was taken. They have to be rebuilt from the restored state, or the second touch would
  // find no item.
  f.nonMovable = simulation::BattleInitializerHelper::CreateNonMovableCollisionRepository(
      f.map, *f.factory.battleConfigHandler, f.progress, 8);
  f.events.Clear();
  // The chain is looked up again by id, since the assignment has replaced the state that the old
  // reference pointed into.
  f.Touch(*f.progress.GetTrelk(trelkId));
  EXPECT_FALSE(f.progress.items.Contains(id));
  EXPECT_EQ(EventsOf<simulation::RemoveItemEvent>(f.events).size(), 1u);
}

// The shield item is applied straight to the respawning chain: it uses up one item id but never
// stays in the battle's items. Only the shield's own event goes out.
TEST(ItemFrame, TheRespawnShieldItemTakesAnIdAndSendsNoItemEvents) {
  ItemsFixture f;
  ShieldItem shield;
  shield.durationTicks = 50;
  f.AddItemTemplate("respawn-shield", shield);
  f.Config().root->battleConfig->initTrelkRespawnShieldItemTemplateId = "respawn-shield";
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  // Makes the respawn due at the current tick.
  chain.respawnTick = 10;
  f.progress.tickNum = 10;
  const int32_t before = f.progress.nextItemId;
  f.Trelks().RespawnDeadTrelk(f.Context(), chain);
  EXPECT_EQ(f.progress.nextItemId, before + 1);
  EXPECT_TRUE(f.progress.items.empty());
  EXPECT_TRUE(EventsOf<simulation::ItemActivatedEvent>(f.events).empty());
  EXPECT_TRUE(EventsOf<simulation::RemoveItemEvent>(f.events).empty());
  EXPECT_FALSE(EventsOf<simulation::TriggerHeroShieldEvent>(f.events).empty());
}

}  // namespace
}  // namespace trelk::items
