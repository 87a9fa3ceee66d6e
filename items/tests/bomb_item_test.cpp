// The bomb item: its blast rectangle, the tiles it destroys and its timer.
#include <gtest/gtest.h>

#include <vector>

#include "items/tests/items_fixture.h"
#include "model/battle_state.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using gameconfig::items::BombermanBombItemTemplate;
using model::items::BombermanBombItemTO;
using testing::EventsOf;
using testing::ItemsFixture;

// A battle whose only item template is a bomb with a delay of 20 ticks: laid at tick 100, it goes
// off at 120.
struct BombFixture : ItemsFixture {
  BombFixture() {
    BombermanBombItemTemplate t;
    t.explodeDelayTicks = 20;
    t.explosionLength = 3001;
    t.explosionWidth = 2000;
    t.explosionVFX = "boom";
    t.explosionVFXDurationMS = 700;
    t.audioPlayerAsset = "bang";
    t.explosionShakeDurationMS = 300;
    AddItemTemplate("bomb", t);
  }
  // Activation comes last, once position, owner and damage are set on the created item. The cast
  // relies on the "bomb" template creating a BombermanBombItemTO.
  BombermanBombItemTO& Lay(LongPosition at, int32_t owner, int32_t damage) {
    simulation::ProcessCreateItemContext itemContext(Context());
    auto* bomb = static_cast<BombermanBombItemTO*>(
        simulation::CreateItemInProgress(*Config().GetItemTemplate("bomb"), itemContext));
    bomb->position = at;
    bomb->ownerPlayerId = owner;
    bomb->damage = damage;
    simulation::ActivateItem(Context(), *bomb);
    return *bomb;
  }
};

// The bomb belongs to player 1. Player 2's hero stands inside the rectangle but is on the owner's
// side, the first hero of player 3 is inside, and the second, at x 13000, is beyond the right edge
// at 11501.
TEST(BombItem, BlastsItsRectangleSparingTheOwnersTeam) {
  BombFixture f;
  f.Chain(2, LongPosition(9000, 5000));
  f.Chain(3, LongPosition(11000, 4500));
  f.Chain(3, LongPosition(13000, 5000));
  const int32_t allyHero = f.progress.trelks[0].hero->heroId;
  const int32_t enemyHero = f.progress.trelks[1].hero->heroId;
  const int32_t farHero = f.progress.trelks[2].hero->heroId;
  f.IndexHeroes();
  f.progress.tickNum = 100;
  BombermanBombItemTO& bomb = f.Lay(LongPosition(10000, 5000), 1, 50);
  const model::BoundingBoxTO box =
      bomb.ExplosionBox(*dynamic_cast<const BombermanBombItemTemplate*>(f.Config().GetItemTemplate("bomb")));
  // Half of the odd length is rounded down: 3001 / 2 = 1500, so x is 10000 - 1500 = 8500. The
  // width gives y as 5000 - 1000 = 4000, and the full 3001 is kept as the box's width.
  EXPECT_EQ(box.x, 8500);
  EXPECT_EQ(box.y, 4000);
  EXPECT_EQ(box.width, 3001);
  EXPECT_EQ(box.height, 2000);
  f.RunTick(120);
  std::vector<int32_t> hit;
  for (const auto* d : EventsOf<simulation::DamageHeroesEvent>(f.events)) {
    EXPECT_TRUE(d->isPowerfulDamage);
    hit.push_back(d->heroId);
  }
  // Comparing the whole list also proves that the enemy is hit only once.
  EXPECT_EQ(hit, std::vector<int32_t>{enemyHero}) << "ally " << allyHero << ", far " << farHero;
  const auto blasts = EventsOf<simulation::BombermanBombItemExplosionEvent>(f.events);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->ownerMappedPlayerId, 1);
  EXPECT_EQ(blasts[0]->position, LongPosition(10000, 5000));
  EXPECT_EQ(blasts[0]->explosionVFX, "boom");
  EXPECT_EQ(blasts[0]->explosionShakeDurationMS, 300);
  EXPECT_TRUE(f.progress.items.empty());
}

TEST(BombItem, DestroysDestructibleTilesInItsRectangleOnlyWhenItsTemplateSaysSo) {
  for (const bool canDestroy : {true, false}) {
    BombFixture f;
    // Changes the stored template in place, before the bomb is laid from it.
    auto* t = f.Config().items.Find("bomb")->As<BombermanBombItemTemplate>();
    t->canDestroyObstacles = canDestroy;
    gameconfig::tiles::InvisibleTileTemplate bush;
    bush.isDestroyable = true;
    bush.respawnTicks = 90;
    f.AddTileTemplate("bush", bush);
    gameconfig::TileEditorPointData data;
    data.tileTemplateId = "bush";
    model::tiles::TileTO* tile = simulation::CreateAddTile(
        *f.Config().GetTileTemplate("bush"), f.progress, model::BoundingBoxTO(9500, 4500, 1000, 1000), 0,
        data, 0);
    // The id is copied so that the tile can be looked up afresh after the blast.
    const int32_t tileId = tile->id;
    // Creating the tile is not all the setup: the test also enters a collidable under the tile's
    // id in attackBlocking, centred on the tile's box, which runs from 9500 to 10500 in x.
    f.attackBlocking->Add<simulation::DestructibleTileNGCollidable>(
        tileId, LongPosition(10000, 5000), simulation::DestructibleTileNGCollidable::kHalfSize);
    f.progress.tickNum = 100;
    f.Lay(LongPosition(10000, 5000), 1, 50);
    f.RunTick(120);
    EXPECT_EQ(f.progress.GetTileById(tileId)->isDestroyed, canDestroy);
    EXPECT_EQ(EventsOf<simulation::DestroyTileEvent>(f.events).size(), canDestroy ? 1u : 0u);
    // Destroyed at tick 120 with a respawn of 90 ticks, the tile is due back at 210. A tile left
    // standing files nothing.
    EXPECT_EQ(f.progress.scheduledActions.Contains(210), canDestroy) << "the respawn is filed";
  }
}

// An enemy stands right on the bomb, yet with damage 0 neither an explosion nor a damage event is
// sent when the timer runs out.
TEST(BombItem, WithoutDamageOnlyItsRemovalGoesOut) {
  BombFixture f;
  f.Chain(3, LongPosition(10000, 5000));
  f.IndexHeroes();
  f.progress.tickNum = 100;
  const int32_t id = f.Lay(LongPosition(10000, 5000), 1, 0).id;
  // Drops the events of laying the bomb, so that the count below covers the timer's tick alone.
  f.events.Clear();
  f.RunTick(120);
  ASSERT_EQ(f.events.Count(), 1u);
  const auto* removed = f.events.As<simulation::RemoveItemEvent>(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->itemId, id);
  // 0 stands for no picker: the bomb was removed by its timer.
  EXPECT_EQ(removed->mappedPlayerIdWhoPickedItem, 0);
}

// With no delay the bomb is due at tick 100, whose step has already run when it is laid. It must
// go off in the step of 101 instead of being lost.
TEST(BombItem, ANoDelayBombLaidAfterTheStepExplodesOnTheNextTick) {
  BombFixture f;
  f.Config().items.Find("bomb")->As<BombermanBombItemTemplate>()->explodeDelayTicks = 0;
  f.Chain(3, LongPosition(10000, 5000));
  f.IndexHeroes();
  f.RunTick(100);
  f.Lay(LongPosition(10000, 5000), 1, 40);
  f.RunTick(101);
  EXPECT_EQ(EventsOf<simulation::BombermanBombItemExplosionEvent>(f.events).size(), 1u);
  EXPECT_TRUE(f.progress.items.empty());
  EXPECT_TRUE(f.progress.scheduledActions.empty()) << "no holder of a past tick stays";
}

}  // namespace
}  // namespace trelk::items
