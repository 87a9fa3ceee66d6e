// The poison-free areas of the survival bot and how it keeps paths out of
// the poison.
#include <gtest/gtest.h>

#include "modes/mode_bot_survive.h"
#include "modes/tests/mode_bot_fixture.h"

namespace trelk::modes::testing {
namespace {

namespace bt = gameconfig::behaviours;

// The area is centred on the origin, so its corners lie at (-10000, -5000) and (10000, 5000). A
// layer falls due each 100 ticks and takes 1000 off all four sides, up to three layers: tick 150
// gives an inset of 1000, and from tick 300 it stays at 3000.
gameconfig::MapTemplate PoisonMap() {
  gameconfig::MapTemplate map = simulation::testing::OpenMap("open", 2);
  map.playableArea = LongPosition(20000, 10000);
  map.dynamicTileActivationTickGap = 100;
  map.dynamicTileLayers = 3;
  map.dynamicTileTickness = 1000;
  return map;
}

bt::SurviveBehaviourTemplate LookAhead(int32_t ticks) {
  bt::SurviveBehaviourTemplate t;
  t.ticksToCheckForIncomingPoison = ticks;
  return t;
}

TEST(SurvivePoisonTest, TheAreasShrinkByLayerAndLookAheadAnnouncesTheNextOne) {
  struct Case {
    int32_t tick;
    int64_t currentInset;
    int64_t safeInset;
  };
  // The look-ahead is strict: with 10 ticks, the layer due at 100 is announced from tick 91, when
  // 91 + 10 passes 100, and not at 90, where the sum just equals it. Laying is inclusive, so the
  // current inset is already 1000 at tick 100.
  const Case cases[] = {
      {0, 0, 0},       {90, 0, 0},        {91, 0, 1000},    {95, 0, 1000},   {99, 0, 1000},
      {100, 1000, 1000}, {150, 1000, 1000}, {190, 1000, 1000}, {191, 1000, 2000},
      {300, 3000, 3000}, {395, 3000, 3000},  // every layer laid: nothing more to announce
  };
  BotBattle battle(PoisonMap());
  const bt::SurviveBehaviourTemplate t = LookAhead(10);
  model::SurviveBehaviourTO node;
  node.template_ = ai::SharedTemplate<bt::SurviveBehaviourTemplate>(
      std::make_shared<const bt::SurviveBehaviourTemplate>(t));
  for (const Case& c : cases) {
    // Setting the tick is enough, as the areas follow from it and the map without running the
    // battle.
    battle.Progress().tickNum = c.tick;
    const model::PoisonFreeArea current = node.GetPoisonFreeArea(battle.Context(), false);
    const model::PoisonFreeArea safe = node.GetPoisonFreeArea(battle.Context(), true);
    EXPECT_EQ(current.bottomLeft, LongPosition(-10000 + c.currentInset, -5000 + c.currentInset))
        << "tick " << c.tick;
    EXPECT_EQ(current.topRight, LongPosition(10000 - c.currentInset, 5000 - c.currentInset))
        << "tick " << c.tick;
    EXPECT_EQ(safe.bottomLeft, LongPosition(-10000 + c.safeInset, -5000 + c.safeInset))
        << "tick " << c.tick;
    EXPECT_EQ(safe.topRight, LongPosition(10000 - c.safeInset, 5000 - c.safeInset))
        << "tick " << c.tick;
  }
}

TEST(SurvivePoisonTest, AMapWithoutLayersKeepsTheWholeArea) {
  gameconfig::MapTemplate map = PoisonMap();
  // The gap and the layer count stay set, so two layers are due by tick 250, yet without thickness
  // they take nothing off the area.
  map.dynamicTileTickness = 0;
  BotBattle battle(map);
  model::SurviveBehaviourTO node;
  node.template_ = ai::SharedTemplate<bt::SurviveBehaviourTemplate>(
      std::make_shared<const bt::SurviveBehaviourTemplate>(LookAhead(10)));
  battle.Progress().tickNum = 250;
  const model::PoisonFreeArea safe = node.GetPoisonFreeArea(battle.Context(), true);
  EXPECT_EQ(safe.bottomLeft, LongPosition(-10000, -5000));
  EXPECT_EQ(safe.topRight, LongPosition(10000, 5000));
}

TEST(SurvivePoisonTest, TheBorderIsPoisonedAndOnlyLaterPathPointsDropThePath) {
  const model::PoisonFreeArea area{LongPosition(-9000, -4000), LongPosition(9000, 4000)};
  struct Point {
    LongPosition p;
    bool outside;
  };
  // True means strictly inside on both axes: (8999, 3999) passes, while (9000, 0) fails for
  // touching the edge on x alone.
  const Point points[] = {{{0, 0}, true},        {{-9000, 0}, false}, {{9000, 0}, false},
                          {{0, 4000}, false},    {{0, -4000}, false}, {{8999, 3999}, true},
                          {{-8999, -3999}, true}, {{12000, 0}, false}};
  for (const Point& c : points) {
    EXPECT_EQ(model::SurviveBehaviourTO::IsOutsidePoison(area, c.p), c.outside)
        << c.p.x << "," << c.p.y;
  }
  model::TrelkTO t;
  // Both leading points would fail the test, 9500 beyond the edge and 9000 on it; the path
  // survives because checking starts at the third.
  t.pathPoints = {LongPosition(9500, 0), LongPosition(9000, 0), LongPosition(0, 0)};
  model::SurviveBehaviourTO::CheckPathDoesNotEnterPoison(t, area);
  EXPECT_EQ(t.pathPoints.size(), 3u) << "the first two points are not tested";
  // A fourth point on the upper edge empties the whole path; it is not cut short at the bad point.
  t.pathPoints.push_back(LongPosition(0, 4000));
  model::SurviveBehaviourTO::CheckPathDoesNotEnterPoison(t, area);
  EXPECT_TRUE(t.pathPoints.empty());
}

}  // namespace
}  // namespace trelk::modes::testing
