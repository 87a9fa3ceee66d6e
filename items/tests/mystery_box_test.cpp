// The mystery box: its draws, what it hands out and how deep boxes in boxes
// open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/tests/items_fixture.h"
#include "model/battle_state.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using gameconfig::items::BattleCoinItem;
using gameconfig::items::BombermanBombItemTemplate;
using gameconfig::items::MysteryBoxItem;
using model::items::BombermanBombItemTO;
using testing::ItemsFixture;

// Starts from a scripted generator, so a test picks the box's good or bad outcome by setting
// random.next before the touch. The reference stays valid as long as the factory keeps that
// generator.
struct BoxFixture : ItemsFixture {
  BoxFixture() : random(ScriptRandom()) {
    BattleCoinItem coin;
    coin.amount = 1;
    AddItemTemplate("coin", coin);
    BattleCoinItem big;
    big.amount = 100;
    AddItemTemplate("big-coin", big);
    BombermanBombItemTemplate bomb;
    bomb.defaultHpDamageRatio = 25;
    bomb.explodeDelayTicks = 30;
    AddItemTemplate("bomb", bomb);
  }
  // Registers the template under the id "box", so it must run before Place("box"). The lists may
  // name "box" itself or ids with no template.
  void Box(std::vector<std::string> good, std::vector<std::string> bad, int32_t n) {
    MysteryBoxItem box;
    box.itemIds = std::move(good);
    box.badItemIds = std::move(bad);
    box.numOfItems = n;
    box.collisionRadius = 300;
    AddItemTemplate("box", box);
  }
  testing::ScriptedRandom& random;
};

// A draw of 0 from the range 0 to 5 swaps one good pick for a bad one; 1 and 4 give good picks
// alone. With three items, draw 0 yields two coins and one bomb. With numOfItems 0 it still yields
// the bomb, at the cost of one state draw.
TEST(MysteryBox, OneRecordedDrawDecidesAndEachPickIsOneStateBasedDraw) {
  struct Case {
    int32_t draw;
    int32_t numOfItems;
    int32_t coins;      // good picks, one coin each
    size_t bombs;       // the bad pick
    int32_t stateDraws;
  };
  for (const Case c : {Case{1, 3, 3, 0, 3}, Case{4, 3, 3, 0, 3}, Case{0, 3, 2, 1, 3},
                       Case{0, 1, 0, 1, 1}, Case{0, 0, 0, 1, 1}}) {
    BoxFixture f;
    f.Box({"coin"}, {"bomb"}, c.numOfItems);
    f.random.next = c.draw;
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    f.Place("box", LongPosition(0, 0));
    // Read after Place, so the difference counts just the draws made by opening the box.
    const int32_t pseudoBefore = f.progress.pseudoRandomCalls;
    f.Touch(chain);
    ASSERT_EQ(f.progress.randomCalls.size(), 1u);
    EXPECT_EQ(f.progress.randomCalls[0].min, 0);
    EXPECT_EQ(f.progress.randomCalls[0].max, 5);
    EXPECT_EQ(f.progress.pseudoRandomCalls - pseudoBefore, c.stateDraws) << "draw " << c.draw;
    EXPECT_EQ(chain.battleCoins, c.coins) << "draw " << c.draw << ", " << c.numOfItems << " items";
    EXPECT_EQ(f.progress.items.size(), c.bombs) << "the box is gone, a bad bomb stays";
  }
}

// A pick from an empty list still uses its state draw, which keeps the counter in step whatever
// the lists hold. With no bad ids and draw 0, three draws give two coins and the bad pick gives
// nothing.
TEST(MysteryBox, EmptyListsStillAdvanceTheCounterAndUnknownIdsDoNothing) {
  struct Case {
    std::vector<std::string> good, bad;
    int32_t draw, stateDraws, coins;
  };
  const Case cases[] = {{{}, {"bomb"}, 1, 3, 0},
                        {{"coin"}, {}, 0, 3, 2},
                        {{"no-such-item"}, {}, 1, 3, 0}};
  for (const Case& c : cases) {
    BoxFixture f;
    f.Box(c.good, c.bad, 3);
    f.random.next = c.draw;
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    f.Place("box", LongPosition(0, 0));
    const int32_t pseudoBefore = f.progress.pseudoRandomCalls;
    f.Touch(chain);
    EXPECT_EQ(f.progress.pseudoRandomCalls - pseudoBefore, c.stateDraws);
    EXPECT_EQ(chain.battleCoins, c.coins);
    EXPECT_TRUE(f.progress.items.empty());
  }
}

TEST(MysteryBox, TheBadBombLiesAtTheHeroWithAShareOfItsLevelHealth) {
  BoxFixture f;
  f.Box({"coin"}, {"bomb"}, 1);
  f.random.next = 0;
  model::TrelkTO& chain = f.Chain(1, LongPosition(2000, -1000));
  chain.hero->heroLevel = 2;  // level health 2000
  f.Place("box", LongPosition(2000, -1000));
  f.Touch(chain);
  ASSERT_EQ(f.progress.items.size(), 1u);
  const auto* bomb = f.progress.items.begin()->second.As<BombermanBombItemTO>();
  ASSERT_NE(bomb, nullptr);
  // 25 percent of the level health of 2000 is 500. The chain's own maximum of 1000 would have
  // given 250, so this tells the two apart.
  EXPECT_EQ(bomb->damage, 500);
  EXPECT_EQ(bomb->ownerPlayerId, 0);
  EXPECT_EQ(*bomb->position, LongPosition(2000, -1000));
  EXPECT_NE(f.progress.scheduledActions.Find(30), nullptr) << "its trigger is filed";
}

TEST(MysteryBox, BoxesListingBoxesOpenOnlyToAFixedDepth) {
  BoxFixture f;
  f.Box({"box", "box"}, {}, 2);
  f.random.next = 3;
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  f.Place("box", LongPosition(0, 0));
  // Taken after Place, so the outermost box is not counted.
  const int32_t idsBefore = f.progress.nextItemId;
  f.Touch(chain);
  // Two boxes per box on each of the opened levels below the first.
  int32_t expected = 0;
  // The width doubles per level, as each opened box makes two more. A limit of 2 would give 2 + 4
  // = 6 new ids.
  for (int32_t level = 1, width = 2; level < model::items::MysteryBoxItemTO::kMaxNestedBoxes + 1;
       ++level, width *= 2) {
    expected += width;
  }
  EXPECT_EQ(f.progress.nextItemId - idsBefore, expected);
  EXPECT_TRUE(f.progress.items.empty());
}

}  // namespace
}  // namespace trelk::items
