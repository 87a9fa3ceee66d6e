/*
 * Checks how loot picks an item, which cells it may land on, and what both leave in the battle
 * state. Item choice goes through Pick, which hands candidates to the service together with a
 * scripted generator and turns the result into a string. Cell choice is a static function of a map
 * template, an anchor and a wanted count. The DropLoot and killed-hero tests run the larger path
 * and are judged by separate traces in progress: randomCalls for recorded draws, pseudoRandomCalls
 * for the shuffle.
 */
#include "simulation/loot_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/item_templates.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/battle_fixture.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using testing::RulesFixture;

// Answers every draw with a scripted value; the record is still made.
class ScriptedRandom final : public RandomNumberGenerator {
 public:
  ScriptedRandom() : RandomNumberGenerator(0) {}
  int32_t GetInRange(int32_t, int32_t) override { return next; }
  int32_t next = 0;
};

gameconfig::WeightedItem Weighted(int32_t weight, std::string id) {
  gameconfig::WeightedItem w;
  w.weight = weight;
  w.id = std::move(id);
  return w;
}

struct LootFixture : RulesFixture {
  LootFixture() : loot(*factory.battleConfigHandler, random) {
    wiring::RegisterClientTypes();
    // The configuration gets just the ids a and b, which lets a test ask for one that is missing.
    for (const char* id : {"a", "b"}) {
      gameconfig::UnknownItemTemplate t;
      t.id = id;
      factory.battleConfigHandler->config->items.Add(id, protobuf::Poly<gameconfig::ItemTemplate>(t));
    }
  }
  std::string Pick(const std::vector<gameconfig::WeightedItem>& candidates) {
    const gameconfig::ItemTemplate* t = loot.GetRandomDrop(candidates, Context());
    // Null and a template without an id give different strings, so a failed lookup can't pass for
    // an unnamed item.
    return t ? t->id.value_or("?") : "none";
  }
  // Declared before loot because loot's constructor receives it and members are built in
  // declaration order.
  ScriptedRandom random;
  LootService loot;
};

TEST(LootService, WeightedDropsFollowTheDrawAndRecordIt) {
  struct Case {
    int32_t draw;
    const char* picked;
  };
  // Weights 1 and 3 add up to 4: draw 0 falls to a, while 1, 2 and 3 fall to b. A fresh fixture
  // per draw keeps the record count at one.
  for (const Case c : {Case{0, "a"}, Case{1, "b"}, Case{2, "b"}, Case{3, "b"}}) {
    LootFixture f;
    f.random.next = c.draw;
    EXPECT_EQ(f.Pick({Weighted(1, "a"), Weighted(3, "b")}), c.picked) << "draw " << c.draw;
    ASSERT_EQ(f.progress.randomCalls.size(), 1u);
    EXPECT_EQ(f.progress.randomCalls[0].max, 4);
  }
}

// One fixture serves all the calls, so the record count runs on: 0 after the lone candidate, then
// 1, then 2.
TEST(LootService, OneCandidateMakesNoDrawAndZeroWeightsStillRecordOne) {
  LootFixture f;
  EXPECT_EQ(f.Pick({Weighted(5, "b")}), "b");
  EXPECT_TRUE(f.progress.randomCalls.empty());
  EXPECT_EQ(f.Pick({Weighted(0, "b"), Weighted(0, "a")}), "b") << "all weights 0: the first";
  EXPECT_EQ(f.progress.randomCalls.size(), 1u);
  EXPECT_EQ(f.Pick({}), "none");
  EXPECT_EQ(f.progress.randomCalls.size(), 2u) << "no candidate still records a draw";
  // The scripted 0 lands on the first entry, gone; its lookup fails and the result is none, with
  // no second try at a.
  EXPECT_EQ(f.Pick({Weighted(1, "gone"), Weighted(1, "a")}), "none") << "an id missing from the configuration";
}

// The rectangle is centred on the origin and w and h are full extents: 4000 by 4000 covers -2000
// to 2000 on both axes, edges included.
gameconfig::MapTemplate Playable(int64_t w, int64_t h) {
  gameconfig::MapTemplate m = testing::OpenMap();
  m.playableArea = LongPosition(w, h);
  return m;
}

TEST(LootService, LootCellsLieInsideThePlayableRectangle) {
  const gameconfig::MapTemplate map = Playable(20000, 12000);
  const auto cells = LootService::GetLootPositions(map, LongPosition(-3000, 3000), 10);
  ASSERT_EQ(cells.size(), 49u) << "one 7-wide pass, all inside";
  EXPECT_EQ(cells[0], LongPosition(-3000, 3000));
  // Cells run right and down from the anchor, 1000 apart. Index 8 is 7 + 1, so one row and one
  // column on.
  EXPECT_EQ(cells[8], LongPosition(-2000, 2000));
  // A 4 x 4 rectangle seen from its top-left corner has 5 x 5 inside cells;
  // asking for more widens the grid.
  const gameconfig::MapTemplate small = Playable(4000, 4000);
  const auto more = LootService::GetLootPositions(small, LongPosition(-2000, 2000), 30);
  EXPECT_GE(more.size(), 30u);
  for (const LongPosition& p : more) {
    EXPECT_TRUE(p.x >= -2000 && p.x <= 2000 && p.y >= -2000 && p.y <= 2000) << p.x << "," << p.y;
  }
}

TEST(LootService, TooFewFreeCellsDropFewerItemsInsteadOfSearchingForever) {
  // One row of three cells: no wider grid ever finds a fourth.
  const gameconfig::MapTemplate strip = Playable(2000, 0);
  EXPECT_EQ(LootService::GetLootPositions(strip, LongPosition(-1000, 0), 10).size(), 3u);
  // The anchor right of the rectangle: no cell at all.
  EXPECT_TRUE(LootService::GetLootPositions(strip, LongPosition(5000, 0), 1).empty());
}

TEST(LootService, NothingToDropMakesNoDrawAndNoItem) {
  LootFixture f;
  f.loot.DropLoot(0, f.Context(), LongPosition(0, 0));
  EXPECT_TRUE(f.progress.items.empty());
  EXPECT_EQ(f.progress.pseudoRandomCalls, 0);
}

TEST(LootService, TheDropShufflesAllCandidateCellsWithStateDrawsAndRecordsNone) {
  LootFixture f;
  // A drop at the open map's centre: one 7 x 7 pass, so 48 shuffle draws.
  f.loot.DropLoot(3, f.Context(), LongPosition(0, 0));
  // Shuffling 49 cells takes 48 draws although three items are wanted: the whole list is shuffled,
  // not just the part that gets used.
  EXPECT_EQ(f.progress.pseudoRandomCalls, 48);
  EXPECT_TRUE(f.progress.randomCalls.empty());
}

TEST(LootService, AKilledHeroDropsByWeightAmongSeveralEntries) {
  LootFixture f;
  f.map.itemsDropWhenHeroKilled = {Weighted(1, "a"), Weighted(3, "b")};
  f.AddPlayer(1, 1, {"knight"});
  model::TrelkTO& chain = f.AddChain(1, LongPosition(0, 0));
  // This path draws from the factory's own generator, not the scripted one, so the test checks the
  // range of the draw and not the item picked.
  f.factory.randomNumberGenerator->Seed(1);
  f.Heroes().OnHeroKilled(f.Context(), *chain.hero);
  ASSERT_EQ(f.progress.randomCalls.size(), 1u) << "the factory's loot rules drew once";
  EXPECT_EQ(f.progress.randomCalls[0].max, 4);
}

}  // namespace
}  // namespace trelk::simulation
