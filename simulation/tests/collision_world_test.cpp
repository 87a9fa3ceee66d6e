/*
 * Checks the spatial world that collisions are looked up in: the order of its visits, removal in
 * the middle of a visit, its counts, its text ids, and what single collidables do when a chain
 * head touches them. The repository keeps items by id and also in a quadtree, and the tests
 * compare both counts because every add and removal has to reach both. Heroes added through
 * AddHero keep their collider from round to round: DestroyItem parks it, AddHero places it again,
 * and ForgetHeroesNotAdded closes the round. A large randomized test holds this reuse to the order
 * that fresh inserts would give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using testing::BattleFixture;
using D = model::Direction;
using Visits = std::vector<std::string>;

// Records the ids it meets; stops at `stopAt`; removes the items named in
// `remove` when it meets them.
class RecordingHandler final : public common::NGQuadTreeItemHandler<Visits*> {
 public:
  // The id is copied before any removal, so the stop check does not have to read an item that has
  // just left the world.
  bool ApplyFoundItem(Visits* visits, common::NGQuadTreeItem* item) override {
    const std::string id = item->GetNGItemId();
    visits->push_back(id);
    for (const std::string& r : remove) {
      if (r == id) item->DestroyFromCollision();
    }
    return id != stopAt;
  }
  std::string stopAt;
  std::vector<std::string> remove;
};

// The world spans -10000 to 10000 on both axes, so the root's midlines run through the origin and
// an item around (0, 0) stays in the root.
NGCollisionRepository MakeRepo() {
  return NGCollisionRepository(common::Rectangle(-10000, -10000, 20000, 20000), 4, 4);
}

void AddItem(NGCollisionRepository& repo, int32_t id, LongPosition at, int64_t r = 100) {
  repo.Add<ItemNGCollidable>(id, "t", at, r);
}

// The same rectangle as the world of MakeRepo, so a query with it reaches every node there.
const model::BoundingBoxTO kEverything(-10000, -10000, 20000, 20000);

// The quadrants come in the order north-west, north-east, south-east, south-west, and the root's
// own items last. The inserts go in another order on purpose: item 2 is older than item 4 but is
// met after it. Inside the root age decides, so 1 precedes the smaller 8.
TEST(NGCollisionRepository, VisitsDeepestFirstChildrenInQuadrantOrderThenOwnItemsByAge) {
  NGCollisionRepository repo = MakeRepo();
  AddItem(repo, 1, {0, 0});            // straddles every midline: root
  AddItem(repo, 2, {-5000, -5000});    // south-west
  AddItem(repo, 3, {5000, -5000});     // south-east
  AddItem(repo, 4, {5000, 5000});      // north-east
  AddItem(repo, 5, {-5000, 5000});     // north-west, deep
  AddItem(repo, 6, {-5000, 5000});     // same node, younger
  AddItem(repo, 7, {-5000, 5000}, 4000);  // the north-west quadrant's own item
  AddItem(repo, 8, {0, 0}, 50);        // root, younger than 1

  RecordingHandler handler;
  Visits visits;
  repo.ProcessCollisions<Visits*>(kEverything, handler, &visits, false);
  EXPECT_EQ(visits, (Visits{"ItemNG:5", "ItemNG:6", "ItemNG:7", "ItemNG:4", "ItemNG:3",
                            "ItemNG:2", "ItemNG:1", "ItemNG:8"}));
  // Listing and first-hit queries follow the same order.
  std::vector<common::NGQuadTreeItem*> listed = repo.FindCollisions(kEverything);
  ASSERT_EQ(listed.size(), 8u);
  EXPECT_EQ(listed.front()->GetNGItemId(), "ItemNG:5");
  // This world holds no tiles, so the predicate accepts whatever it is shown and returns the first
  // item in visiting order.
  FirstNonTileNGCollidablePredicate any;
  EXPECT_EQ(repo.FindFirstCollision(kEverything, any)->GetNGItemId(), "ItemNG:5");
  // A query inside one quadrant searches that child only.
  visits.clear();
  repo.ProcessCollisions<Visits*>(model::BoundingBoxTO(LongPosition(5000, 5000), 200), handler, &visits, false);
  EXPECT_EQ(visits, (Visits{"ItemNG:4"}));
}

// Item 2 lies in a sibling quadrant and item 3 in the root, so the stop has to travel up out of
// the child node and not just end that node's own list.
TEST(NGCollisionRepository, AHandlerThatStopsLeavesEverythingElseUnvisited) {
  NGCollisionRepository repo = MakeRepo();
  AddItem(repo, 1, {-5000, 5000});
  AddItem(repo, 2, {5000, 5000});
  AddItem(repo, 3, {0, 0});
  RecordingHandler handler;
  handler.stopAt = "ItemNG:1";
  Visits visits;
  repo.ProcessCollisions<Visits*>(kEverything, handler, &visits, false);
  EXPECT_EQ(visits, (Visits{"ItemNG:1"}));
}

// Items 1 and 2 are neighbours in one node: if a removal shifted the list at once, the visit would
// step over item 2. Item 5 checks the same for the root, which is visited after its children.
TEST(NGCollisionRepository, ItemsRemovedDuringAVisitSkipNothingAndLeaveTheWorld) {
  NGCollisionRepository repo = MakeRepo();
  for (int32_t id = 1; id <= 4; ++id) AddItem(repo, id, {-5000, 5000});
  AddItem(repo, 5, {0, 0});
  RecordingHandler handler;
  handler.remove = {"ItemNG:1", "ItemNG:2", "ItemNG:5"};
  Visits visits;
  repo.ProcessCollisions<Visits*>(kEverything, handler, &visits, false);
  EXPECT_EQ(visits, (Visits{"ItemNG:1", "ItemNG:2", "ItemNG:3", "ItemNG:4", "ItemNG:5"}));
  // Five items less the three removed, in the id table and in the tree alike.
  EXPECT_EQ(repo.Count(), 2);
  EXPECT_EQ(repo.QuadTreeItemCount(), 2);
  visits.clear();
  handler.remove.clear();
  repo.ProcessCollisions<Visits*>(kEverything, handler, &visits, false);
  EXPECT_EQ(visits, (Visits{"ItemNG:3", "ItemNG:4"}));
}

TEST(NGCollisionRepository, IdsAreUniqueAndRemovalsKeepCountsExact) {
  BattleFixture f;
  f.AddChain(1, 1, {0, 0});
  model::HeroTO& hero = *f.progress.trelks[0].hero;
  // Fixes the id that the exception text and the lookups below expect.
  hero.heroId = 7;
  f.heroes.Add<HeroNGCollidable>(hero, 400);
  // A try block instead of EXPECT_THROW, because the message is checked too. FAIL makes the test
  // fail if nothing is thrown.
  try {
    f.heroes.Add<HeroNGCollidable>(hero, 400);
    FAIL() << "a second hero 7 was accepted";
  } catch (const CollisionItemExistException& e) {
    EXPECT_STREQ(e.what(), "NG Collidable id HeroNG:7 exists");
  }
  // The duplicate has to be refused before anything is inserted, or one of the two counts would be
  // off.
  EXPECT_EQ(f.heroes.Count(), 1);
  EXPECT_EQ(f.heroes.QuadTreeItemCount(), 1);

  // Removing an unknown id is a quiet no-op.
  f.heroes.DestroyItem("HeroNG:8");
  EXPECT_EQ(f.heroes.Count(), 1);
  AddItem(f.heroes, 3, {100, 100});
  f.heroes.DestroyItem("HeroNG:7");
  EXPECT_EQ(f.heroes.Count(), 1);
  EXPECT_EQ(f.heroes.QuadTreeItemCount(), 1);
  // A collidable that removes itself twice lowers the counts once.
  common::NGQuadTreeItem* item = f.heroes.Find("ItemNG:3");
  ASSERT_NE(item, nullptr);
  item->DestroyFromCollision();
  // The second call goes through the same pointer, so a removed collidable has to stay alive for a
  // while and remember that it has already left.
  item->DestroyFromCollision();
  EXPECT_EQ(f.heroes.Count(), 0);
  EXPECT_EQ(f.heroes.quadtree.cachedItemCount, 0);
  // The id is free again after the removal, so adding it does not throw.
  AddItem(f.heroes, 3, {100, 100});
  EXPECT_EQ(f.heroes.Count(), 1);
}

// A hero's collider is kept while the hero is added tick after tick: the same
// object, moved to where the hero stands, in the tree only between its add
// and its removal, and dropped once a tick passes without the hero.
TEST(NGCollisionRepository, AKeptHeroColliderMovesWithItsHeroAndGoesWithIt) {
  BattleFixture f;
  f.AddChain(1, 1, {-5000, 5000});
  model::HeroTO& hero = *f.progress.trelks[0].hero;
  hero.heroId = 7;
  HeroNGCollidable* first = f.heroes.AddHero(hero, 400);
  // The box is the position less the radius with sides of twice the radius: -5000 - 400 = -5400,
  // 5000 - 400 = 4600, and 800 wide.
  EXPECT_EQ(first->GetBoundingBox(), model::BoundingBoxTO(-5400, 4600, 800, 800));
  RecordingHandler handler;
  Visits visits;
  f.heroes.ProcessCollisions<Visits*>(kEverything, handler, &visits, false);
  EXPECT_EQ(visits, Visits{"HeroNG:7"});
  // Keeping colliders does not relax the rule on ids: a hero still in the world cannot be added
  // again.
  EXPECT_THROW(f.heroes.AddHero(hero, 400), CollisionItemExistException);
  // This is the end of a round: the hero leaves first, then the round closes. The hero was added
  // during it, so its collider survives.
  f.heroes.DestroyItem(NGItemKey{NGKind::Hero, 7});
  f.heroes.ForgetHeroesNotAdded();

  hero.position = LongPosition(5000, -5000);
  HeroNGCollidable* again = f.heroes.AddHero(hero, 300);
  // The same object comes back, but its box has to follow both the new position and the new
  // radius: 5000 - 300 = 4700 and -5000 - 300 = -5300.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->GetBoundingBox(), model::BoundingBoxTO(4700, -5300, 600, 600));
  visits.clear();
  f.heroes.ProcessCollisions<Visits*>(model::BoundingBoxTO(LongPosition(-5000, 5000), 100),
                                      handler, &visits, false);
  EXPECT_TRUE(visits.empty()) << "still found where it stood";
  f.heroes.ProcessCollisions<Visits*>(model::BoundingBoxTO(LongPosition(5000, -5000), 100),
                                      handler, &visits, false);
  EXPECT_EQ(visits, Visits{"HeroNG:7"});
  EXPECT_EQ(f.heroes.Count(), 1);
  f.heroes.DestroyItem(NGItemKey{NGKind::Hero, 7});
  // A parked collider counts as absent here, while KeptHeroCount still includes it.
  EXPECT_EQ(f.heroes.Count(), 0);
  EXPECT_EQ(f.heroes.QuadTreeItemCount(), 0);

  // Added during the last round: kept. Not added since: dropped.
  f.heroes.ForgetHeroesNotAdded();
  EXPECT_EQ(f.heroes.KeptHeroCount(), 1u);
  f.heroes.ForgetHeroesNotAdded();
  EXPECT_EQ(f.heroes.KeptHeroCount(), 0u);
}

// The exact early exits of the bots' searches ask every item a query can
// meet, and pass over a kind only where its predicate does.
TEST(NGCollisionRepository, QueryableItemsAreWhatAQueryMeetsParkedHeroesAside) {
  BattleFixture f;
  f.AddChain(1, 1, {-5000, 5000});
  f.AddChain(2, 2, {5000, 5000});
  model::HeroTO& staying = *f.progress.trelks[0].hero;
  model::HeroTO& leaving = *f.progress.trelks[1].hero;
  staying.heroId = 7;
  leaving.heroId = 8;
  // The searches under test promise no order, so the ids are compared as sorted lists.
  const auto sorted = [](std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  // Answering false for each item keeps the pass going, so the list ends up with everything that
  // can be asked.
  const auto asked = [&] {
    std::vector<std::string> ids;
    (void)f.heroes.AnyQueryableItem([&](common::NGQuadTreeItem* item) {
      ids.push_back(item->GetNGItemId());
      return false;
    });
    return sorted(ids);
  };
  // Passes over one kind and asks at most `limit` others. The returned flag is true when an item
  // of another kind may be met, either because the test said yes or because the limit ran out
  // first.
  const auto askedBesides = [&](NGKind kind, size_t limit) {
    std::vector<std::string> ids;
    const bool may = f.heroes.MayMeetOtherThan(kind, limit, [&](common::NGQuadTreeItem* item) {
      ids.push_back(item->GetNGItemId());
      return false;
    });
    return std::make_pair(may, sorted(ids));
  };
  const auto met = [&] {
    std::vector<std::string> ids;
    for (common::NGQuadTreeItem* i : f.heroes.FindCollisions(kEverything)) {
      ids.push_back(i->GetNGItemId());
    }
    return sorted(ids);
  };
  using Asked = std::pair<bool, std::vector<std::string>>;
  // An empty world asks nothing and can rule out a meeting.
  EXPECT_EQ(askedBesides(NGKind::Item, 12), (Asked{false, {}}));
  f.heroes.AddHero(staying, 400);
  f.heroes.AddHero(leaving, 400);
  f.heroes.Add<TowerNGCollidable>(50, LongPosition(0, -5000), 500);
  AddItem(f.heroes, 60, {100, 100});
  AddItem(f.heroes, 61, {-100, -100});
  f.heroes.Add<DestructibleTileNGCollidable>(70, LongPosition(3000, 3000), 500);
  const std::string hero7 = f.heroes.Find(NGItemKey{NGKind::Hero, 7})->GetNGItemId();
  const std::string hero8 = f.heroes.Find(NGItemKey{NGKind::Hero, 8})->GetNGItemId();
  const std::string tower = f.heroes.Find(NGItemKey{NGKind::Tower, 50})->GetNGItemId();
  const std::string tile = f.heroes.Find(NGItemKey{NGKind::DestructibleTile, 70})->GetNGItemId();
  EXPECT_EQ(asked(), met());
  EXPECT_EQ(asked().size(), 6u);
  EXPECT_EQ(askedBesides(NGKind::Item, 12), (Asked{false, sorted({hero7, hero8, tower, tile})}));
  // Four items are not of kind Item, one more than the limit. After three refusals the fourth
  // stays unknown, so the answer must be the cautious true.
  const Asked tooMany = askedBesides(NGKind::Item, 3);
  EXPECT_TRUE(tooMany.first);
  EXPECT_EQ(tooMany.second.size(), 3u) << "the rest unasked";
  // Exactly as many others as the limit allows: all four are asked.
  EXPECT_EQ(askedBesides(NGKind::Hero, 4).second.size(), 4u) << "the tower, both items, the tile";

  // The kept collider of hero 8 still exists, but neither a query nor the early exit may see it.
  f.heroes.DestroyItem(NGItemKey{NGKind::Hero, 8});  // parked
  EXPECT_EQ(asked(), met());
  EXPECT_EQ(askedBesides(NGKind::Item, 12), (Asked{false, sorted({hero7, tower, tile})}));

  // The tower removes itself here instead of being removed by key, and has to vanish from the
  // early exit's items as well.
  f.heroes.Find(NGItemKey{NGKind::Tower, 50})->DestroyFromCollision();
  EXPECT_EQ(asked(), met());
  EXPECT_EQ(askedBesides(NGKind::DestructibleTile, 12).second,
            sorted({hero7, "ItemNG:60", "ItemNG:61"}));

  // An answer of the test ends the pass at once.
  size_t calls = 0;
  // Says yes to the first item, so each of the two searches makes one call and the total is 2.
  const auto yes = [&](common::NGQuadTreeItem*) { return ++calls > 0; };
  EXPECT_TRUE(f.heroes.AnyQueryableItem(yes));
  EXPECT_TRUE(f.heroes.MayMeetOtherThan(NGKind::Item, 12, yes));
  EXPECT_EQ(calls, 2u);
}

// Kept hero colliders are parked and placed again, not removed and inserted
// as a fresh collider each round; every query must still meet the items in
// the order of a world where each round's heroes were inserted afresh.
// Heroes wander around a few points (so they often stay in their node, or
// come back to it), skip rounds, come in another order, and items come and
// go around them, some added by a handler in the middle of a visit.
class OrderWorlds {
 public:
  // The first world is the reference, where a hero's collider is inserted anew for every round;
  // the second reuses colliders. Both get the same bounds, so their trees can split alike.
  OrderWorlds() : fresh_(MakeRepo()), kept_(MakeRepo()) {}

  // Each world's visits of the same query; `act`, when set, runs on the
  // world being visited (and whether it keeps its heroes) for every item met.
  using Act = std::function<void(NGCollisionRepository&, bool kept, const std::string&)>;
  void ExpectSameVisits(const model::BoundingBoxTO& box, bool circles, const Act& act = {}) {
    // The visits are arguments of one assertion, and C++ leaves open which runs first. An `act`
    // that changes the world therefore needs separate state for each world.
    EXPECT_EQ(Visit(fresh_, box, circles, act), Visit(kept_, box, circles, act));
  }
  // Compares the whole order, the counts and the first hero found. A failed ASSERT only leaves
  // this method, so callers have to check HasFatalFailure themselves.
  void ExpectSameOrder() {
    std::vector<std::string> freshIds;
    std::vector<std::string> keptIds;
    for (common::NGQuadTreeItem* i : fresh_.FindCollisions(kEverything)) {
      freshIds.push_back(i->GetNGItemId());
    }
    for (common::NGQuadTreeItem* i : kept_.FindCollisions(kEverything)) {
      keptIds.push_back(i->GetNGItemId());
    }
    ASSERT_EQ(freshIds, keptIds);
    EXPECT_EQ(fresh_.Count(), kept_.Count());
    EXPECT_EQ(fresh_.QuadTreeItemCount(), kept_.QuadTreeItemCount());
    EXPECT_EQ(fresh_.quadtree.cachedItemCount, kept_.quadtree.cachedItemCount);
    FirstHero firstHero;
    common::NGQuadTreeItem* a = fresh_.FindFirstCollision(kEverything, firstHero);
    common::NGQuadTreeItem* b = kept_.FindFirstCollision(kEverything, firstHero);
    // Two searches that both find no hero count as equal.
    EXPECT_EQ(a != nullptr ? a->GetNGItemId() : "", b != nullptr ? b->GetNGItemId() : "");
  }

  // The one place where the worlds are treated differently: a plain insert on one side, reuse of
  // the parked collider on the other.
  void AddHero(model::HeroTO& hero, int64_t r) {
    fresh_.Add<HeroNGCollidable>(hero, r);
    kept_.AddHero(hero, r);
  }
  void AddItem(int32_t id, LongPosition at, int64_t r) {
    fresh_.Add<ItemNGCollidable>(id, "t", at, r);
    kept_.Add<ItemNGCollidable>(id, "t", at, r);
  }
  void Destroy(const NGItemKey& key) {
    fresh_.DestroyItem(key);
    kept_.DestroyItem(key);
  }
  // The reference world keeps no heroes, so it has nothing to forget.
  void EndRound() { kept_.ForgetHeroesNotAdded(); }

 private:
  // Passes over items of other kinds, so the search also depends on where heroes lie among them.
  class FirstHero final : public common::NGQuadTreePredicate {
   public:
    bool IsElementValid(common::NGQuadTreeItem* item) override {
      return CollidableAs<HeroNGCollidable>(item) != nullptr;
    }
  };
  class Recorder final : public common::NGQuadTreeItemHandler<Visits*> {
   public:
    Recorder(NGCollisionRepository& world, bool kept, const Act& act)
        : world_(world), kept_(kept), act_(act) {}
    bool ApplyFoundItem(Visits* visits, common::NGQuadTreeItem* item) override {
      visits->push_back(item->GetNGItemId());
      // An unset function must not be called, as that would throw. The id comes from the recorded
      // list, so the callback gets a copy that outlasts the item if it destroys it.
      if (act_) act_(world_, kept_, visits->back());
      return true;
    }

   private:
    NGCollisionRepository& world_;
    bool kept_;
    const Act& act_;
  };
  Visits Visit(NGCollisionRepository& world, const model::BoundingBoxTO& box, bool circles,
               const Act& act) {
    // The address tells the callback which of the two worlds it is changing.
    Recorder recorder(world, &world == &kept_, act);
    Visits visits;
    world.ProcessCollisions<Visits*>(box, recorder, &visits, circles);
    return visits;
  }

  NGCollisionRepository fresh_;
  NGCollisionRepository kept_;
};

// Plays 300 rounds of adding, visiting, changing in mid-visit and clearing, and compares the two
// worlds after each stage. Both get the same random choices, so a difference comes from reusing
// colliders.
TEST(NGCollisionRepository, KeptHeroCollidersAreMetInTheOrderOfFreshInserts) {
  uint32_t seed = 12345;
  // A generator with a fixed seed, so a failing round can be repeated. Unsigned overflow wraps by
  // definition. The low bits of such a sequence repeat quickly, hence the shift: the first call
  // turns 12345 into 87628868, the shift gives 342300, and next(4) returns 0.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  OrderWorlds worlds;
  // Heroes 1..8, their positions kept apart from the worlds (a deque: stable).
  std::deque<model::HeroTO> heroes;
  // Three centres lie inside quadrants; the last is on the root's midlines, so heroes there share
  // the root's list.
  const LongPosition centres[] = {{-5000, 5000}, {5000, 5000}, {2600, -2600}, {0, 0}};
  for (int32_t id = 1; id <= 8; ++id) {
    model::HeroTO& h = heroes.emplace_back();
    h.heroId = id;
    h.position = centres[static_cast<size_t>(id) % 4];
  }
  std::vector<int32_t> items;
  int32_t nextItem = 100;
  for (int32_t round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<size_t> order(heroes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // About every fourth round the heroes come in another order, so a hero's old slot may no
    // longer be where an insert would put it.
    if (next(4) == 0) std::rotate(order.begin(), order.begin() + next(8), order.end());
    std::vector<size_t> skipped;
    for (size_t i : order) {
      model::HeroTO& h = heroes[i];
      // A skipped hero's kept collider is dropped when the round closes unless the visit below
      // adds the hero late, so its next add may have to build a new one.
      if (next(6) == 0) {  // dead or respawning, or added late
        skipped.push_back(i);
        continue;
      }
      LongPosition p = *h.position;
      if (next(10) == 0) {
        // A jump usually changes the node, which the small steps below often do not.
        p = centres[next(4)];
      } else {
        // A step from -150 to 150. The cast comes before the subtraction, since in unsigned
        // arithmetic a small draw would wrap to a huge number.
        p.x += static_cast<int64_t>(next(301)) - 150;
        p.y += static_cast<int64_t>(next(301)) - 150;
      }
      h.position = p;
      // A radius of 200, 300 or 400: a hero that hardly moves can still need another node because
      // of its size.
      worlds.AddHero(h, 200 + static_cast<int64_t>(next(3)) * 100);
      // Items go in between the heroes, so hero and item slots mix within a node and a wrongly
      // reused slot shows in the order.
      if (next(8) == 0) {
        items.push_back(nextItem);
        worlds.AddItem(nextItem++, p, 150);
      }
    }
    worlds.ExpectSameOrder();
    // One mismatch would make the later rounds fail as well, so the test ends at the first.
    if (HasFatalFailure()) return;
    const LongPosition at = centres[next(4)];
    const model::BoundingBoxTO box(at, static_cast<int64_t>(next(3000)) + 100);
    worlds.ExpectSameVisits(box, next(2) == 0);
    // A visit that ends a hero it meets, and at the first other hero adds an
    // item beside it and a hero skipped so far.
    const int32_t doomed = static_cast<int32_t>(next(8)) + 1;
    const int32_t added = nextItem++;
    // Listed even if the visit never gets to add it, when it meets no suitable hero. Removing it
    // later is then a no-op.
    items.push_back(added);
    model::HeroTO* late =
        skipped.empty() ? nullptr : &heroes[skipped[next(static_cast<uint32_t>(skipped.size()))]];
    // One flag for each world, indexed by `kept`, since the same callback runs once over each.
    bool done[2] = {false, false};
    worlds.ExpectSameVisits(
        kEverything, false, [&](NGCollisionRepository& world, bool kept, const std::string& id) {
          if (id == HeroNGCollidable::GetNGItemIdByHeroId(doomed)) {
            // Removes the very item the visit is standing on.
            world.DestroyItem(NGItemKey{NGKind::Hero, doomed});
          } else if (!done[kept] && id.starts_with("HeroNG:")) {
            done[kept] = true;
            world.Add<ItemNGCollidable>(added, "t", at, 150);
            // A hero already in this world must not be added again: a second add of the same id
            // throws.
            if (late == nullptr || world.Find(NGItemKey{NGKind::Hero, late->heroId})) return;
            if (kept) {
              world.AddHero(*late, 250);
            } else {
              world.Add<HeroNGCollidable>(*late, 250);
            }
          }
        });
    worlds.ExpectSameOrder();
    if (HasFatalFailure()) return;
    // The round ends: every hero leaves, some items go.
    for (const model::HeroTO& h : heroes) worlds.Destroy(NGItemKey{NGKind::Hero, h.heroId});
    // Goes on with a chance of one in three each time, so many rounds remove no item and a few
    // remove several.
    while (!items.empty() && next(3) == 0) {
      const size_t k = next(static_cast<uint32_t>(items.size()));
      worlds.Destroy(NGItemKey{NGKind::Item, items[k]});
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // The kept world now holds parked heroes next to its items, and the check after this shows
    // that they affect neither the order nor the counts.
    worlds.EndRound();
    worlds.ExpectSameOrder();
    if (HasFatalFailure()) return;
  }
}

// A hero added while its node is being visited, behind the visit's place:
// an insert would append it and the visit would still meet it, so its old
// slot must not serve even when everything after it is parked.
TEST(NGCollisionRepository, AHeroAddedDuringAVisitOfItsNodeIsStillMet) {
  OrderWorlds worlds;
  std::deque<model::HeroTO> heroes(2);
  for (int32_t id = 1; id <= 2; ++id) {
    heroes[static_cast<size_t>(id - 1)].heroId = id;
    heroes[static_cast<size_t>(id - 1)].position = LongPosition(-5000, 5000);
  }
  for (model::HeroTO& h : heroes) worlds.AddHero(h, 200);
  // Parks both colliders in their node in the order 1, 2; both survive the end of the round
  // because they were added in it.
  for (model::HeroTO& h : heroes) worlds.Destroy(NGItemKey{NGKind::Hero, h.heroId});
  worlds.EndRound();
  // The round is not closed before the visit: hero 1 was not added in it, so closing it would drop
  // the very collider this test needs.
  worlds.AddHero(heroes[1], 200);  // hero 1 sits out, parked ahead of hero 2
  worlds.ExpectSameVisits(kEverything, false,
                          [&](NGCollisionRepository& world, bool kept, const std::string& id) {
                            // Ignores the visit of hero 1 itself, so the change happens once in
                            // each world.
                            if (id != "HeroNG:2") return;
                            world.DestroyItem(NGItemKey{NGKind::Hero, 2});
                            if (kept) {
                              world.AddHero(heroes[0], 200);
                            } else {
                              world.Add<HeroNGCollidable>(heroes[0], 200);
                            }
                          });
  worlds.ExpectSameOrder();
}

// The text ids of stored item states name a key only in the one spelling
// the world gives them.
TEST(NGCollisionRepository, TextIdsNameTheirKeyInTheirOneSpellingOnly) {
  struct Case {
    const char* text;
    std::optional<NGItemKey> key;
  };
  // The accepted prefixes are the exact spellings in use, odd letters included, and a single
  // changed letter names no key. Numbers have to look as they would be printed: no leading zero,
  // plus sign, negative zero or trailing space. 2147483648 is one more than an int32_t can hold.
  const Case cases[] = {
      {"ItemNG:5", NGItemKey{NGKind::Item, 5}},
      {"HeroNG:-3", NGItemKey{NGKind::Hero, -3}},
      {"TowerNG:2147483647", NGItemKey{NGKind::Tower, INT32_MAX}},
      {"DestructibeObstacleNG:0", NGItemKey{NGKind::DestructibleObstacle, 0}},
      {"DestructibeTileNG:12", NGItemKey{NGKind::DestructibleTile, 12}},
      {"ItemNG:05", std::nullopt},
      {"ItemNG:-0", std::nullopt},
      {"ItemNG:+5", std::nullopt},
      {"ItemNG:5 ", std::nullopt},
      {"ItemNG:", std::nullopt},
      {"ItemNG:2147483648", std::nullopt},
      {"DestructibleTileNG:1", std::nullopt},
      {"itemNG:5", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNGItemId(c.text), c.key) << c.text;
    // Writing the key out again has to give the same text, so each accepted row is checked in both
    // directions.
    if (c.key) {
      EXPECT_EQ(NGItemIdOf(*c.key), c.text);
    }
  }
  NGCollisionRepository repo = MakeRepo();
  AddItem(repo, 5, {0, 0});
  // Names no key and so must not remove item 5, although a lenient number parser would read the
  // same 5.
  repo.DestroyItem("ItemNG:05");
  EXPECT_EQ(repo.Count(), 1);
  EXPECT_NE(repo.Find("ItemNG:5"), nullptr);
  repo.DestroyItem("ItemNG:5");
  EXPECT_EQ(repo.Count(), 0);
}

// The query's nearest corner (900, 900) is about 1273 from the tower's centre, outside its radius
// of 1000, yet inside the square from -1000 to 1000. The last argument chooses between the two
// tests.
TEST(NGCollisionRepository, CircleCollisionTestsCircularItemsByTheirCircle) {
  NGCollisionRepository repo = MakeRepo();
  repo.Add<TowerNGCollidable>(1, LongPosition(0, 0), 1000);
  RecordingHandler handler;
  Visits visits;
  // The box's corner region: inside the square, outside the circle.
  const model::BoundingBoxTO corner(900, 900, 50, 50);
  repo.ProcessCollisions<Visits*>(corner, handler, &visits, true);
  EXPECT_TRUE(visits.empty());
  repo.ProcessCollisions<Visits*>(corner, handler, &visits, false);
  EXPECT_EQ(visits, (Visits{"TowerNG:1"}));
}

// The collidable looks up the tower's state on every contact. With health left it turns the chain;
// at zero it reports no collision and takes itself out of the world.
TEST(Collidables, ATowerThatIsGoneLeavesTheWorldWithoutTurningTheChain) {
  BattleFixture f;
  model::TrelkTO& chain = f.AddChain(1, 1, {0, 0});
  model::HeroTO& tower = f.AddTower(50, 2, {2000, 0});
  auto* collidable = f.nonMovable.Add<TowerNGCollidable>(50, LongPosition(2000, 0), 500);
  CollidableContext c(&chain, f.Context());

  EXPECT_TRUE(collidable->HandleCollision(c, f.events));
  ASSERT_EQ(f.trelkService->turns.size(), 1u);
  EXPECT_EQ(f.trelkService->turns[0].direction, D::E);
  EXPECT_TRUE(f.trelkService->turns[0].withBox);

  // Changes the battle's state only; the collidable itself is not told.
  tower.hp = 0;
  EXPECT_FALSE(collidable->HandleCollision(c, f.events));
  EXPECT_EQ(f.trelkService->turns.size(), 1u);
  EXPECT_EQ(f.nonMovable.Count(), 0);
}

TEST(Collidables, ObstacleBoxGivesTheDirectionTheHeadRanIn) {
  BattleFixture f;
  model::TrelkTO& chain = f.AddChain(1, 1, {0, 0});
  // Box from (500, 500) to (2500, 1500).
  ObstacleCollidable obstacle(testing::ObstaclePoint(1000, 1000, 2000, 1000));
  ASSERT_EQ(obstacle.bound.x, 500);
  ASSERT_EQ(obstacle.bound.myWidth, 2000);
  // The direction is the one the head was running in, so a hit on the left side means east. At
  // (400, 100) the head is both left of the box and below it, and east shows that the left side is
  // decided first.
  struct Case {
    LongPosition head;
    D expected;
  } cases[] = {
      {{500, 1000}, D::E},   // exactly at the minimum x
      {{400, 100}, D::E},    // left of the box and below it
      {{1000, 500}, D::N},   // on the bottom edge
      {{2500, 1000}, D::W},  // on the right edge
      {{1000, 1400}, D::S},  // inside, near the top
  };
  for (const Case& c : cases) {
    chain.trelkPosition = c.head;
    CollidableContext ctx(&chain, f.Context());
    // The service goes on recording between cases, so the list is emptied to keep each count at
    // one.
    f.trelkService->turns.clear();
    obstacle.HandleCollision(ctx);
    ASSERT_EQ(f.trelkService->turns.size(), 1u);
    EXPECT_EQ(f.trelkService->turns[0].direction, c.expected) << c.head.x << "," << c.head.y;
    EXPECT_FALSE(f.trelkService->turns[0].withBox);
  }
  // Padding shrinks the box on each side: 500 + 100 = 600 for the minimum x, and 1000 - 2 * 100 =
  // 800 for the height.
  ObstacleCollidable padded(testing::ObstaclePoint(1000, 1000, 2000, 1000), 100);
  EXPECT_EQ(padded.bound.x, 600);
  EXPECT_EQ(padded.bound.myHeight, 800);
}

// The two ends share the name "tp". Arriving at b puts the head on the return teleporter, and only
// the expiry guard keeps it from going straight back to a.
TEST(Collidables, ATeleportedChainDoesNotBounceBackFromThePairedTeleporter) {
  BattleFixture f;
  model::TrelkTO& chain = f.AddChain(1, 1, {0, 0});
  chain.facing = D::E;
  // An NPC chain follows path points, and those lead on from the old place, so the jump has to
  // clear them and stop the chain.
  chain.isNpcTrelk = true;
  chain.pathPoints.push_back(LongPosition(9000, 0));
  chain.isStopped = false;
  const LongPosition a(0, 0);
  const LongPosition b(5000, 5000);
  TeleporterCollidable there(a, b, "tp", nullptr, *f.factory.directionService);
  TeleporterCollidable back(b, a, "tp", nullptr, *f.factory.directionService);
  CollidableContext c(&chain, f.Context());

  there.HandleCollision(c);
  ASSERT_EQ(chain.turningPoints.size(), 4u);
  // Two points on each side of the gap: a normal turn and the entry at a, then the arrival and the
  // exit at b, with the facing unchanged throughout. The order is that of the chain's passage.
  const model::TurningPointType types[] = {
      model::TurningPointType::Normal, model::TurningPointType::Teleporter,
      model::TurningPointType::Teleporter, model::TurningPointType::TeleporterExit};
  const LongPosition at[] = {a, a, b, b};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(chain.turningPoints[i].turnType, types[i]);
    EXPECT_EQ(*chain.turningPoints[i].position, at[i]);
    EXPECT_EQ(chain.turningPoints[i].direction, D::E);
  }
  EXPECT_EQ(*chain.trelkPosition, b);
  EXPECT_EQ(chain.teleportExpiryTick, 5);
  EXPECT_TRUE(chain.isStopped);
  EXPECT_TRUE(chain.pathPoints.empty());

  // The tick loop counts down; standing on the exit refreshes the guard.
  chain.teleportExpiryTick = 3;
  back.HandleCollision(c);
  EXPECT_EQ(chain.teleportExpiryTick, 4);
  EXPECT_EQ(*chain.trelkPosition, b);
  EXPECT_EQ(chain.turningPoints.size(), 4u);
  // Another teleporter does nothing while the guard runs.
  TeleporterCollidable other(b, a, "other", nullptr, *f.factory.directionService);
  other.HandleCollision(c);
  EXPECT_EQ(chain.teleportExpiryTick, 4);
}

TEST(Collidables, PickingUpAnItemEndsItOnceAndFreesItsSpawnPoint) {
  BattleFixture f;
  model::TrelkTO& chain = f.AddChain(1, 1, {0, 0});
  model::items::UnknownItemTO item;
  item.id = 4;
  item.templateId = "coin";
  item.position = LongPosition(0, 0);
  item.spawnPointName = "sp";
  // The state carries the id of its collidable; it has to match the one added to the world below,
  // and both are built from item id 4.
  item.ngItemId = ItemNGCollidable::GetNGItemIdByItemId(4);
  f.progress.items.Add(4, protobuf::Poly<model::items::ItemTO>(item));
  model::ItemSpawnPointStateTO sp;
  sp.spawnPointName = "sp";
  sp.isUsed = true;
  f.progress.itemSpawnPoints.Add("sp", sp);
  auto* collidable = f.nonMovable.Add<ItemNGCollidable>(4, "coin", LongPosition(0, 0), 300);

  CollidableContext c(&chain, f.Context());
  AllCollisionHandler all;
  // One touch has to clear four places: the item's state, the used mark of its spawn point, the
  // repository's table and the tree. The pickup ends the collidable, so the pointer to it is not
  // followed afterwards.
  f.nonMovable.ProcessCollisions<CollidableContext*>(model::BoundingBoxTO(LongPosition(0, 0), 100),
                                                     all, &c, false);
  EXPECT_FALSE(f.progress.items.Contains(4));
  EXPECT_FALSE(f.progress.itemSpawnPoints.At("sp").isUsed);
  EXPECT_EQ(f.nonMovable.Count(), 0);
  EXPECT_EQ(f.nonMovable.QuadTreeItemCount(), 0);
  (void)collidable;

  // A stale collidable whose item is gone ends nothing.
  auto* stale = f.nonMovable.Add<ItemNGCollidable>(9, "coin", LongPosition(0, 0), 300);
  EXPECT_FALSE(stale->HandleCollision(c, f.events));
  EXPECT_EQ(f.nonMovable.Count(), 1);
}

// The mover is chain 1 at tick 10. An ally is ignored, an enemy graced until tick 11 is ignored
// too, and without grace the crash makes the mover's chain dizzy, not the enemy's.
TEST(Collidables, ChainHeadsCrashOnlyIntoEnemiesOutsideTheirGraceTicks) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.SetTeam(2, 2);
  f.SetTeam(3, 1);
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 2, {300, 0});
  f.AddChain(3, 3, {-300, 0});
  f.progress.tickNum = 10;
  HeroNGCollidable* enemy = f.AddHeroCollidable(2);
  HeroNGCollidable* ally = f.AddHeroCollidable(3);
  model::TrelkTO& mover = f.progress.trelks[0];
  CollidableContext c(&mover, f.Context());

  EXPECT_FALSE(ally->HandleCollision(c, f.events));
  // Set through the collidable, which points at the live hero state, so no new collidable is
  // needed between the checks.
  enemy->heroTO->noCollisionUntilTick = 11;
  EXPECT_FALSE(enemy->HandleCollision(c, f.events));
  enemy->heroTO->noCollisionUntilTick = 0;
  EXPECT_TRUE(enemy->HandleCollision(c, f.events));
  ASSERT_EQ(f.trelkService->dizzy.size(), 1u);
  EXPECT_EQ(f.trelkService->dizzy[0], std::make_pair(1, false));

  // A protected leader loses its shield and crashes without damage.
  f.trelkService->protectedTrelks = {1};
  EXPECT_TRUE(enemy->HandleCollision(c, f.events));
  // The second value is false for a crash that costs health and true for one that does not. The
  // shield of hero 10 is set to 0 and an event tells that it is off.
  EXPECT_EQ(f.trelkService->dizzy[1], std::make_pair(1, true));
  EXPECT_EQ(f.heroService->shields.at(0), std::make_pair(10, 0));
  const auto* shield = f.events.As<TriggerHeroShieldEvent>(0);
  ASSERT_NE(shield, nullptr);
  EXPECT_FALSE(shield->triggerShield);
}

// Missing state and a destroyed flag are treated differently. Obstacle 4 and tile 5 have no state
// and remove themselves, which takes the count from 3 to 1; obstacle 3, once flagged as destroyed,
// reports no collision but stays.
TEST(Collidables, StaleObstaclesAndTilesDropOutOnFirstContact) {
  BattleFixture f;
  model::TrelkTO& chain = f.AddChain(1, 1, {0, 0});
  chain.facing = D::NE;
  model::ObstacleTO obstacle;
  obstacle.id = 3;
  obstacle.position = LongPosition(0, 1000);
  f.progress.destructableObstacles.push_back(obstacle);
  auto* live = f.attackBlocking.Add<DestructibleObstacleNGCollidable>(3, LongPosition(0, 1000), 475);
  auto* gone = f.attackBlocking.Add<DestructibleObstacleNGCollidable>(4, LongPosition(0, 1000), 475);
  auto* tile = f.attackBlocking.Add<DestructibleTileNGCollidable>(5, LongPosition(0, 1000), 500);
  CollidableContext c(&chain, f.Context());

  EXPECT_TRUE(live->HandleCollision(c, f.events));
  ASSERT_EQ(f.trelkService->turns.size(), 1u);
  // The obstacle lies straight ahead on the y axis, so a head facing north-east is treated as
  // running north.
  EXPECT_EQ(f.trelkService->turns[0].direction, D::N) << "a diagonal head turns by the axis";
  EXPECT_FALSE(gone->HandleCollision(c, f.events));
  EXPECT_FALSE(tile->HandleCollision(c, f.events));
  EXPECT_EQ(f.attackBlocking.Count(), 1);
  f.progress.destructableObstacles[0].isDestroyed = true;
  EXPECT_FALSE(live->HandleCollision(c, f.events));
  EXPECT_EQ(f.attackBlocking.Count(), 1);
}

// The chain's own hero reports no collision, so the visit passes it and ends at the first enemy,
// one crash in all. The other handler ignores the results and crashes into both enemies, which
// adds two to the same list and makes three.
TEST(Collidables, TheFirstCollisionHandlerStopsAtTheFirstHandledTouch) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.SetTeam(2, 2);
  f.SetTeam(3, 3);
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 2, {100, 0});
  f.AddChain(3, 3, {100, 0});
  f.AddHeroCollidable(1);  // its own hero: not a crash
  f.AddHeroCollidable(2);
  f.AddHeroCollidable(3);
  CollidableContext c(&f.progress.trelks[0], f.Context());
  f.heroes.ProcessCollisions<CollidableContext*>(model::BoundingBoxTO(LongPosition(0, 0), 400),
                                                 *f.factory.firstCollisionHandler, &c, false);
  EXPECT_EQ(f.trelkService->dizzy.size(), 1u);
  f.heroes.ProcessCollisions<CollidableContext*>(model::BoundingBoxTO(LongPosition(0, 0), 400),
                                                 *f.factory.allCollisionHandler, &c, false);
  EXPECT_EQ(f.trelkService->dizzy.size(), 3u);
}

}  // namespace
}  // namespace trelk::simulation
