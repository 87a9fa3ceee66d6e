// The tail's en-route pickup: the nearest wanted item ahead within the
// radius, the same item the state's own closest-item search then keeps.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/poly.h"
#include "modes/mode_bot_frame.h"
#include "simulation/direction_service.h"
#include "simulation/testing/battle_fixture.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

using common::LongPosition;

// An item to lay out for a case. An empty templateId makes an item without a template, which the
// list of wanted templates can't match.
struct Placed {
  int32_t id;
  std::optional<std::string> templateId;
  int64_t x, y;
};

// Items go in as listed, and that order settles ties. An empty want means that nothing may be
// picked.
struct Case {
  const char* name;
  std::vector<Placed> items;
  std::optional<int32_t> want;  // the item picked, by id
};

// What the state's search gives under the radius rule.
std::optional<LongPosition> Reference(model::BattleOngoingTO& progress, const model::TrelkTO& chain,
                                      const std::vector<std::string>& wanted, int64_t radius) {
  // Searches the item list first and applies the radius to the one result, which gives a position
  // to hold EnRouteItem against. The chain must have a head position.
  const simulation::DirectionService dirs;
  const LongPosition& head = *chain.trelkPosition;
  const model::items::ItemTO* item = progress.GetClosestItemInAvailableDirections(
      dirs, dirs.BuildEnrouteDirections(chain.facing), wanted, head);
  // The radius itself is out: an item at (5000, 0) with the radius measured to (5000, 0) is as far
  // as the radius, so there is no pick.
  if (item == nullptr || LongPosition::Distance(head, *item->position) >= radius) {
    return std::nullopt;
  }
  return *item->position;
}

TEST(ModeBotEnRouteTest, PicksTheNearestWantedItemAheadWithinTheRadius) {
  trelk::wiring::RegisterClientTypes();
  const std::vector<std::string> wanted = {"coin", "gem"};
  // The radius reaches just short of (5000, 0).
  const int64_t kRadius = LongPosition::Distance(LongPosition(0, 0), LongPosition(5000, 0));
  // The chain stands at the origin facing E. In the first case the rock at 1000 is unwanted and
  // the coin at -1000 lies behind, so the gem at 3000 wins over the coin at 4000.
  const Case cases[] = {
      {"a wanted item ahead beats a nearer unwanted one and a nearer one behind",
       {{1, "rock", 1000, 0}, {2, "coin", -1000, 0}, {3, "gem", 3000, 0}, {4, "coin", 4000, 0}},
       3},
      {"at equal distances the first in the item list wins",
       {{5, "coin", 2000, 0}, {6, "gem", 2000, 0}, {7, "coin", 0, 2000}},
       5},
      {"on the radius or beyond is too far", {{1, "coin", 5000, 0}, {2, "gem", 9000, 0}}, {}},
      {"an item without a template or a wanted one is no pick",
       {{1, std::nullopt, 500, 0}, {2, "rock", 600, 0}},
       {}},
      {"a later nearer item replaces an earlier one",
       {{1, "coin", 4500, 0}, {2, "gem", 4000, 0}, {3, "coin", 1500, 100}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    simulation::testing::RulesFixture rules;
    rules.AddPlayer(1, 1, {"bunny"});
    const model::TrelkTO& chain = rules.AddChain(1, LongPosition(0, 0), model::Direction::E);
    std::optional<LongPosition> want;
    for (const Placed& p : c.items) {
      protobuf::Poly<model::items::ItemTO> item(
          protobuf::UnknownPoly<model::items::ItemTO>(600, {}));
      item->id = p.id;
      item->templateId = p.templateId;
      item->position = LongPosition(p.x, p.y);
      // EnRouteItem returns a position, so the wanted id is turned into one here. An empty want
      // equals no id and leaves the expected position empty.
      if (c.want == p.id) want = LongPosition(p.x, p.y);
      rules.progress.items.Set(p.id, std::move(item));
    }
    TailSettings s;
    // The settings hold a pointer to the list, so the list must outlive them.
    s.itemsToCollectEnRoute = &wanted;
    s.enRouteItemsDistance = kRadius;
    const std::optional<LongPosition> got = EnRouteItem(rules.Context(), chain, s);
    EXPECT_EQ(got, want);
    EXPECT_EQ(got, Reference(rules.progress, chain, wanted, kRadius));
  }
}

// The quick test skips an item only when the distance estimate reaches the
// limit: for every offset it never claims one past the estimate itself.
TEST(ModeBotEnRouteTest, TheAxisTestNeverClaimsMoreThanTheDistance) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  std::vector<int64_t> values = {0,
                                 1,
                                 2,
                                 511,
                                 512,
                                 1023,
                                 1024,
                                 1025,
                                 4999,
                                 5000,
                                 65536,
                                 (int64_t{1} << 40) - 1,
                                 int64_t{1} << 40,
                                 kMax,
                                 kMin};
  // Adds 1, 10, 37, 118 and so on below 200000 for a wide spread; the next loop steps by 61 for a
  // denser one below 5000.
  for (int64_t v = 1; v < 200000; v = v * 3 + 7) values.push_back(v);
  for (int64_t v = 1; v < 5000; v += 61) values.push_back(v);
  const LongPosition from(0, 0);
  for (int64_t x : values) {
    for (int64_t y : values) {
      // Tries both signs and both axis orders. Negating kMin with a plain minus would overflow,
      // hence WrapNeg.
      for (const LongPosition& to :
           {LongPosition(x, y), LongPosition(common::WrapNeg(x), y),
            LongPosition(x, common::WrapNeg(y / 16)), LongPosition(y, x)}) {
        const int64_t d = LongPosition::Distance(from, to);
        // With d at the maximum, d + 1 would overflow.
        if (d == kMax) continue;
        // The distance d is below d + 1, so a true here would mean that the quick test drops an
        // item the full distance lets in.
        EXPECT_FALSE(AtLeastApart(from, to, d + 1)) << to.x << ", " << to.y;
      }
    }
  }
  // In wrapping 64-bit arithmetic kMin minus kMax is 1, so these two ends count as less than 2
  // apart.
  EXPECT_FALSE(AtLeastApart(LongPosition(kMax, 0), LongPosition(kMin, 0), 2));
  EXPECT_TRUE(AtLeastApart(from, LongPosition(10000, 0), 9000)) << "far items are skipped";
  // By the 1024 to 967 ratio of the next test, a longer axis of 7000 counts as 7000 * 967 / 1024 =
  // 6610, just over this limit.
  EXPECT_TRUE(AtLeastApart(from, LongPosition(7000, 7000), 6600));
}

// The fixed-limit test answers as AtLeastApart does, around each limit's
// threshold and at the extremes of both axes.
TEST(ModeBotEnRouteTest, TheFixedLimitTestAnswersAsTheAxisTest) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kBig = int64_t{1} << 40;
  const int64_t limits[] = {kMin, -5,   0,    1,        2,    966,          967,      968, 1000,
                            1024, 2000, 4999, kBig - 1, kBig, 2 * kBig - 1, 2 * kBig, kMax};
  for (int64_t limit : limits) {
    // The longer axes whose estimate is just below, at and just above the limit.
    std::vector<int64_t> axes = {0, 1, kBig - 1, kBig, kMax, kMin};
    // For limit 1000 this gives 1000 * 1024 / 967 = 1058, and the loop adds 1054 to 1062, which
    // spans the change: 1058 counts as 999 and 1059 as 1000. The upper bound keeps the product
    // from overflowing at kMax; limits of zero or less centre on 0.
    const int64_t around = limit > 0 && limit < 4 * kBig ? limit * 1024 / 967 : 0;
    for (int64_t m = around - 4; m <= around + 4; ++m) axes.push_back(m);
    const AtLeastApartFrom far(limit);
    const LongPosition from(0, 0);
    for (int64_t x : axes) {
      for (int64_t y : {int64_t{0}, x / 3, x, kMin, kBig}) {
        for (const LongPosition& to : {LongPosition(x, y), LongPosition(y, x)}) {
          EXPECT_EQ(far(from, to), AtLeastApart(from, to, limit))
              << limit << ": " << to.x << ", " << to.y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace trelk::modes
