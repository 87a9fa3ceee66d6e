// A scripted stretch of battle with every item and tile kind in play, run
// straight and again with rollbacks to earlier snapshots: the state of every
// tick must agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "items/tests/items_fixture.h"
#include "model/battle_state.h"
#include "simulation/init_helpers.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using testing::ItemsFixture;

constexpr int32_t kLastTick = 80;

// Each instance starts from the same seed, templates, chains and tiles, which is what makes the
// straight and the rolled-back run comparable tick by tick.
struct ScriptFixture : ItemsFixture {
  ScriptFixture() {
    progress.randomSeed = 11;
    // The generator was built before the seed was set, so it has to be reseeded from the state
    // before anything draws.
    factory.randomNumberGenerator->ReseedAndReplay(progress);
    gameconfig::items::HealingItem heal;
    heal.amountPercentage = 20;
    heal.collisionRadius = 300;
    heal.disappearAfterTicks = 40;
    AddItemTemplate("heal", heal);
    gameconfig::items::CoinLootItem loot;
    loot.amount = 1;
    loot.collisionRadius = 300;
    AddItemTemplate("loot", loot);
    gameconfig::items::ShieldItem shield;
    shield.durationTicks = 20;
    AddItemTemplate("shield", shield);
    gameconfig::items::FreezeTemplateItem freeze;
    freeze.unfreezeTick = 0;
    AddItemTemplate("freeze", freeze);
    gameconfig::items::BombermanBombItemTemplate bomb;
    bomb.explodeDelayTicks = 15;
    bomb.explosionLength = 4000;
    bomb.explosionWidth = 4000;
    bomb.defaultHpDamageRatio = 10;
    AddItemTemplate("bomb", bomb);
    gameconfig::items::MysteryBoxItem box;
    box.itemIds = {"heal", "shield", "freeze", "loot"};
    box.badItemIds = {"bomb"};
    box.numOfItems = 3;
    box.collisionRadius = 300;
    AddItemTemplate("box", box);

    gameconfig::tiles::PoisonTileTemplate poison;
    poison.damagePercent = 3;
    poison.tickIntervalInTicks = 7;
    AddTileTemplate("poison", poison);
    gameconfig::tiles::EssenceWellTileTemplate well;
    well.essenceDropRadius = 1500;
    well.itemTemplateId = "loot";
    well.tickIntervalInTicks = 9;
    AddTileTemplate("well", well);
    gameconfig::tiles::LightningTileTemplate lightning;
    lightning.damage = 5;
    lightning.enabledOnStart = true;
    lightning.tickIntervalInTicks = 11;
    AddTileTemplate("lightning", lightning);
    gameconfig::tiles::InvisibleTileTemplate bush;
    bush.tickIntervalInTicks = 3;
    AddTileTemplate("bush", bush);
    gameconfig::tiles::HealingTileTemplate spring;
    spring.healAmountPercentage = 4;
    spring.tickIntervalInTicks = 5;
    AddTileTemplate("spring", spring);

    // Starting at 900 of 1000 health leaves room for healing to take effect.
    Chain(1, LongPosition(0, 0), 900);
    Chain(3, LongPosition(1000, 0), 900);
    Chain(2, LongPosition(-4000, 0), 900);
    for (auto& t : progress.trelks) t.lastSeenAtTick = -1000;
    IndexHeroes();
    // Poison and spring share one box over the origin, and well and bush share one around player
    // 2's hero, so different tile kinds act on the same chain.
    Tile("poison", model::BoundingBoxTO(-2000, -2000, 4000, 4000), 0, 0);
    Tile("well", model::BoundingBoxTO(-5000, -1000, 2000, 2000), 2, 0);
    Tile("lightning", model::BoundingBoxTO(500, -500, 1000, 1000), 1, 20);
    Tile("bush", model::BoundingBoxTO(-5000, -1000, 2000, 2000), 0, 5);
    Tile("spring", model::BoundingBoxTO(-2000, -2000, 4000, 4000), 3, 0);
  }
  void Tile(const std::string& id, model::BoundingBoxTO box, int32_t owner, int32_t at) {
    gameconfig::TileEditorPointData data;
    data.tileTemplateId = id;
    simulation::CreateAddTile(*Config().GetTileTemplate(id), progress, box, owner, data, at);
  }

  // One tick: the scheduled actions, the script's drops, the tiles, the pickups.
  void Step(int32_t tick) {
    RunTick(tick);
    // Boxes drop at ticks 3, 13, 23 and so on, right on player 1's hero, and heals three ticks
    // later on player 3's. The pickups come last in the step, so a drop can be taken on the tick
    // it lands.
    if (tick % 10 == 3) Place("box", LongPosition(0, 0));
    if (tick % 10 == 6) Place("heal", LongPosition(1000, 0));
    if (tick == 8) {
      // The cast relies on "bomb" being registered with the bomb template above. Placed at tick 8
      // with a delay of 15, it is due at tick 23.
      auto* bomb = static_cast<model::items::BombermanBombItemTO*>(Place("bomb", LongPosition(500, 0)));
      bomb->damage = 60;
      bomb->ownerPlayerId = 2;
    }
    simulation::TickTiles(Context());
    // Chains are touched in list order, so where two could reach the same item the earlier one
    // gets it; both runs must keep that order.
    for (size_t i = 0; i < progress.trelks.size(); ++i) Touch(progress.trelks[i]);
  }

  // The battle state replaced by a snapshot: the services and indexes that
  // point into it are rebuilt, the generator replays the snapshot's draws.
  void Restore(const model::BattleOngoingTO& snapshot) {
    // The state goes first, because the steps below read from it. The heroes' index is replaced by
    // an empty one before it is filled, so no entry for a hero of the abandoned state remains.
    progress = snapshot;
    heroes = simulation::BattleInitializerHelper::CreateEmptyDynamicCollisionRepository(map, 8);
    IndexHeroes();
    nonMovable = simulation::BattleInitializerHelper::CreateNonMovableCollisionRepository(
        map, *factory.battleConfigHandler, progress, 8);
    attackBlocking = simulation::BattleInitializerHelper::CreateAttackBlockingCollisionRepository(
        map, *factory.battleConfigHandler, progress, 8);
    factory.randomNumberGenerator->ReseedAndReplay(progress);
    // Comes last, when the state, the indexes and the generator already agree with each other.
    factory.OnStateRestored();
  }
};

TEST(ItemsAcrossRollbacks, EveryTickMatchesTheStraightRun) {
  ScriptFixture straight;
  // Indexed by tick; entry 0 stays empty, since the script starts at tick 1.
  std::vector<model::BattleOngoingTO> states(kLastTick + 1);
  for (int32_t tick = 1; tick <= kLastTick; ++tick) {
    straight.Step(tick);
    states[tick] = straight.progress;
  }
  // The script must reach every kind: items were taken, the bomb went off,
  // the well threw, someone hid, draws were recorded.
  EXPECT_FALSE(straight.progress.randomCalls.empty());
  // These counts come from the straight run, where each tick happens once. Restore does not touch
  // the event queue, so repeated ticks would add to the counts of a rolled run.
  EXPECT_GT(straight.progress.pseudoRandomCalls, 0);
  EXPECT_GT(straight.events.CountOf<simulation::RemoveItemEvent>(), 5u);
  EXPECT_GE(straight.events.CountOf<simulation::BombermanBombItemExplosionEvent>(), 1u);
  EXPECT_GT(straight.events.CountOf<simulation::HeroInvisibilityEvent>(), 0u);
  EXPECT_GT(straight.events.CountOf<simulation::HeroHealEvent>(), 0u);

  // The interval sets how far each rollback reaches. With 1, each tick is undone and run again;
  // with 25, tick 50 goes back to 25 and repeats 26 to 50.
  for (int32_t every : {1, 7, 25}) {
    ScriptFixture rolled;
    // Taken before the first step, so the first rollback returns to the starting state, tick 0.
    model::BattleOngoingTO snapshot = rolled.progress;
    int32_t snapshotTick = 0;
    for (int32_t tick = 1; tick <= kLastTick; ++tick) {
      rolled.Step(tick);
      if (tick % every == 0) {
        // Back to the last snapshot and over the same ticks again.
        rolled.Restore(snapshot);
        for (int32_t again = snapshotTick + 1; again <= tick; ++again) rolled.Step(again);
        // The next snapshot comes from the repeated run, so a small divergence is carried forward
        // into later ticks instead of being hidden.
        snapshot = rolled.progress;
        snapshotTick = tick;
      }
      // Compares the serialized bytes on ticks with and without a rollback, and names the first
      // differing field. It stops at the first mismatch, as later ticks build on that state.
      ASSERT_EQ(protobuf::MessageWriter::ToBytes(rolled.progress),
                protobuf::MessageWriter::ToBytes(states[tick]))
          << "rollback every " << every << ", tick " << tick << ": "
          << protobuf::FirstDifference(rolled.progress, states[tick]).value_or("?");
    }
  }
}

}  // namespace
}  // namespace trelk::items
