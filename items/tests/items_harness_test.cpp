// Every item and tile kind in a battle over the real tick loop: items drawn
// at spawn points on the chains' rows, picked up, boxes opened, bombs going
// off, tiles of each kind under the chains. Straight, late, in synctest,
// replayed and rejoined, the state is the same at every tick.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/testing/fixture_maps.h"
#include "items/item_kinds.h"
#include "items/tile_kinds.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace trelk::items {
namespace {

namespace st = simulation::testing;
namespace fx = gameconfig::fixtures;
using common::LongPosition;
using gameconfig::EditorPointType;
using gameconfig::GameConfig;

const std::vector<std::string> kItems = {"heal", "loot", "shield", "freeze",
                                         "cool", "coin", "bomb",   "box"};
const std::vector<std::string> kTiles = {"poison", "well", "lightning", "bush", "spring"};

template <class T>
void Item(GameConfig& c, const std::string& id, T t) {
  t.id = id;
  if (t.collisionRadius == 0) t.collisionRadius = 400;
  if (t.disappearAfterTicks == 0) t.disappearAfterTicks = 120;
  c.items.Set(id, protobuf::Poly<gameconfig::ItemTemplate>(std::move(t)));
}

template <class T>
void Tile(GameConfig& c, const std::string& id, T t) {
  t.id = id;
  c.tiles.Set(id, protobuf::Poly<gameconfig::TileTemplate>(std::move(t)));
}

void AddKinds(GameConfig& c) {
  gameconfig::items::HealingItem heal;
  heal.amountPercentage = 20;
  heal.disappearAfterTicks = 60;
  Item(c, "heal", heal);
  gameconfig::items::CoinLootItem loot;
  loot.amount = 1;
  Item(c, "loot", loot);
  gameconfig::items::ShieldItem shield;
  shield.durationTicks = 20;
  Item(c, "shield", shield);
  gameconfig::items::FreezeTemplateItem freeze;
  freeze.unfreezeTick = 0;
  Item(c, "freeze", freeze);
  gameconfig::items::SpellCoolDownReduceItem cool;
  cool.boostPercentage = 50;
  Item(c, "cool", cool);
  Item(c, "coin", gameconfig::items::BattleCoinItem());
  gameconfig::items::BombermanBombItemTemplate bomb;
  bomb.explodeDelayTicks = 15;
  bomb.explosionLength = 4000;
  bomb.explosionWidth = 4000;
  bomb.defaultHpDamageRatio = 2;
  Item(c, "bomb", bomb);
  gameconfig::items::MysteryBoxItem box;
  box.itemIds = {"heal", "shield", "freeze", "loot"};
  box.badItemIds = {"bomb"};
  box.numOfItems = 3;
  Item(c, "box", box);

  gameconfig::tiles::PoisonTileTemplate poison;
  poison.damagePercent = 1;
  poison.tickIntervalInTicks = 15;
  Tile(c, "poison", poison);
  gameconfig::tiles::EssenceWellTileTemplate well;
  well.essenceDropRadius = 1500;
  well.itemTemplateId = "loot";
  well.tickIntervalInTicks = 9;
  Tile(c, "well", well);
  gameconfig::tiles::LightningTileTemplate lightning;
  lightning.damage = 2;
  lightning.enabledOnStart = true;
  lightning.tickIntervalInTicks = 11;
  Tile(c, "lightning", lightning);
  gameconfig::tiles::InvisibleTileTemplate bush;
  bush.tickIntervalInTicks = 3;
  Tile(c, "bush", bush);
  gameconfig::tiles::HealingTileTemplate spring;
  spring.healAmountPercentage = 4;
  spring.tickIntervalInTicks = 5;
  Tile(c, "spring", spring);
}

// The chains of the open map start on the rows y = -4000 and -2000 and run
// towards each other: spawn points and tiles sit on those rows.
void AddPoints(GameConfig& c, const std::string& mapId) {
  gameconfig::MapTemplate& map = *c.maps.Find(mapId);
  map.itemSpawnIntervalTick = 6;
  std::vector<gameconfig::EditorPoint> spawns;
  int32_t n = 0;
  // A point stays taken until its item is picked up, so there are many.
  for (int64_t y : {-4000, -2000, 0}) {
    for (int64_t x = -7000; x <= 7000; x += 1000) {
      gameconfig::ItemSpawnPointEditorPointData data;
      for (const std::string& id : kItems) data.itemsToSpawn.push_back(fx::Weighted(id, 1));
      spawns.push_back(fx::MakePoint(EditorPointType::ItemSpawnPoint, "items" + std::to_string(n++),
                                     LongPosition(x, y), data));
    }
  }
  std::vector<gameconfig::EditorPoint> tiles;
  const LongPosition at[] = {LongPosition(-6000, -4500), LongPosition(-3000, -2500),
                             LongPosition(0, -4500), LongPosition(2000, -2500),
                             LongPosition(5000, -4500)};
  for (size_t i = 0; i < kTiles.size(); ++i) {
    gameconfig::TileEditorPointData data =
        fx::TileData(kTiles[i], 1 + 10 * static_cast<int32_t>(i));
    data.bounds = LongPosition(3000, 3000);
    data.playerId = static_cast<int32_t>(i % 3);
    tiles.push_back(fx::MakePoint(EditorPointType::Tile, kTiles[i], at[i], data));
  }
  for (auto& [type, list] : {std::pair(EditorPointType::ItemSpawnPoint, spawns),
                             std::pair(EditorPointType::Tile, tiles)}) {
    map.elements.Set(std::string(gameconfig::EditorPointTypeName(type)), fx::PointList(type, list));
  }
}

constexpr int32_t kTicks = 600;

st::BattleScript ItemBattle(uint32_t seed) {
  st::ScriptBuilder b;
  b.Seed(seed).Map(st::OpenMap("items", 2)).Ticks(kTicks);
  b.Configure(AddKinds);
  b.Configure([](GameConfig& c) { AddPoints(c, "items"); });
  b.Player(st::Participant("a", 1, {"knight", "archer"}))
      .Player(st::Participant("b", 1, {"bunny", "healer"}))
      .Player(st::Participant("c", 2, {"archer", "knight"}))
      .Player(st::Participant("d", 2, {"healer", "bunny"}));
  // Turning often enough that the chains wander over the rows rather than
  // meet head-on.
  b.RandomTurns(seed * 5, 20, 10, {1, 2, 3, 4});
  for (int32_t tick = 30; tick < kTicks; tick += 90) b.CastSpell(tick, 1).CastSpell(tick + 7, 3);
  return b.Build();
}

class ItemsHarnessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

TEST_F(ItemsHarnessTest, EveryItemAndTileKindGivesTheSameBattleHoweverItIsRun) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    st::DeterminismHarness h(ItemBattle(seed));
    const auto runs = h.RunEveryWay({seed, 12, 5}, 7);
    // Hurt as they are, the chains last most of the script, or all of it.
    ASSERT_GT(runs.straight.finalTick, 400);
    for (const std::string& d : runs.differences) ADD_FAILURE() << d;
    EXPECT_GT(runs.late.rollbacks, 100);
    EXPECT_GT(runs.sync.rollbacks, 100);
    EXPECT_EQ(runs.rejoined.rejoins, 3);

    // Every kind was in play, and items left the map before their time
    // (taken or gone off), not only by the end.
    std::set<std::string> items;
    std::set<std::string> tiles;
    std::map<int32_t, int32_t> lastSeen;
    for (const auto& [tick, bytes] : runs.straight.states) {
      model::BattleOngoingTO state;
      protobuf::MessageReader::MergeFrom(state, bytes);
      // Items come and go all battle long, yet iterate in the order they
      // were made (ids only grow), so a state read from bytes (rejoined)
      // takes new ones where the live state does.
      int32_t previous = 0;
      for (const auto& [id, item] : state.items) {
        EXPECT_GT(id, previous) << "tick " << tick;
        previous = id;
        if (item && item->templateId) items.insert(*item->templateId);
        lastSeen[id] = tick;
      }
      for (const auto& tile : state.activeTiles) {
        if (tile && tile->templateId) tiles.insert(*tile->templateId);
      }
    }
    for (const std::string& id : kItems) EXPECT_TRUE(items.count(id)) << "no " << id << " item";
    for (const std::string& id : kTiles) EXPECT_TRUE(tiles.count(id)) << "no " << id << " tile";
    int32_t gone = 0;
    for (const auto& [id, tick] : lastSeen) gone += tick < runs.straight.finalTick ? 1 : 0;
    EXPECT_GT(gone, 10);
  }
}

}  // namespace
}  // namespace trelk::items
