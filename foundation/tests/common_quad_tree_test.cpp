/*
 * Checks how shapes are assigned to quadrants and how two quad trees built on that rule store,
 * find and drop items. An item goes down to the deepest node that contains its bound and remembers
 * where it was put; one that crosses a midline stays in the parent. Queries visit the quadrants in
 * order 0 to 3 and then the node's own list, and many tests compare that exact order. The trees
 * hold plain pointers, so the tests own the items and keep them alive. The last test compares both
 * trees with a direct Intersects check over all items.
 */
#include "foundation/common/quad_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace common {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Centred on the origin, so the root's midlines are the axes and the signs of a shape's
// coordinates decide its quadrant.
const Rectangle kMap(-5000, -5000, 10000, 10000);

TEST(CommonQuadTree, GetIndexByMidlines) {
  // Quadrants run clockwise from the upper left: 0 upper left, 1 upper right, 2 lower right, 3
  // lower left. -1 means the shape fits in none of them and belongs to the node itself.
  const struct {
    Rectangle shape;
    int32_t index;
  } cases[] = {
      {Rectangle(-100, 0, 100, 100), 0},     // ends on the vertical midline: left
      {Rectangle(0, 0, 100, 100), 1},
      {Rectangle(0, -100, 100, 100), 2},     // ends on the horizontal midline: lower
      {Rectangle(-100, -100, 100, 100), 3},
      {Rectangle(-50, -50, 100, 100), -1},
      {Rectangle(-50, 100, 100, 100), -1},   // straddles the vertical midline only
      {Rectangle(100, -50, 100, 100), -1},   // straddles the horizontal midline only
      {Rectangle(-4000, 4000, 10, 10), 0},
      {Rectangle(4000, -4000, 10, 10), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuadIndexOf(kMap, c.shape), c.index)
        << c.shape.x << "," << c.shape.y << " " << c.shape.myWidth << "x" << c.shape.myHeight;
  }
  // Other shapes go by their bounding box.
  EXPECT_EQ(QuadIndexOf(kMap, Circle(50, 50, 50)), 1);
  // One unit more radius moves the box's corner from 0 to -1, across both midlines.
  EXPECT_EQ(QuadIndexOf(kMap, Circle(50, 50, 51)), -1);
  // The end points are given in descending order; the bounding box must sort them before the test.
  EXPECT_EQ(QuadIndexOf(kMap, Line(-10, -10, -300, -200)), 3);
}

TEST(CommonQuadTree, QuadrantBounds) {
  // The odd height shows how halves are taken: 10001 / 2 gives 5000, so the midline stays at y =
  // 0.
  const auto q = QuadrantsOf(Rectangle(-5000, -5000, 10000, 10001));
  EXPECT_EQ(q[0].x, -5000);
  EXPECT_EQ(q[0].y, 0);
  EXPECT_EQ(q[1].x, 0);
  EXPECT_EQ(q[1].y, 0);
  EXPECT_EQ(q[2].x, 0);
  EXPECT_EQ(q[2].y, -5000);
  EXPECT_EQ(q[3].x, -5000);
  EXPECT_EQ(q[3].y, -5000);
  for (const auto& r : q) {
    EXPECT_EQ(r.myWidth, 5000);
    EXPECT_EQ(r.myHeight, 5000);  // truncated half
  }
}

// A tree item with an id for readable results and an optional circle, set by tests that need a
// collision shape different from the bound.
class Item : public NGQuadTreeItem {
 public:
  // The bound must be set before Insert, which chooses the node by it.
  Item(std::string id, Rectangle r) : id_(std::move(id)) { bound = r; }
  std::string GetNGItemId() const override { return id_; }
  // Points into the item itself, so the result is valid only while the item lives and its circle
  // is kept. Null means the item has no circle.
  const Circle* CollisionCircle() const override { return circle ? &*circle : nullptr; }
  std::optional<Circle> circle;

 private:
  std::string id_;
};

// Keeps the ids of removed items in the order the tree reports them.
class Owner : public NGTreeListener {
 public:
  void OnRemovedItem(NGQuadTreeItem* item) override { removed.push_back(item->GetNGItemId()); }
  std::vector<std::string> removed;
};

// Keeps the order of the pointers, so callers can check the visiting order as well as the set.
std::vector<std::string> Ids(const std::vector<NGQuadTreeItem*>& items) {
  std::vector<std::string> ids;
  for (auto* i : items) ids.push_back(i->GetNGItemId());
  return ids;
}

// Small items, one per quadrant in reverse order, plus two straddling the
// root's midlines.
class CommonNGQuadTree : public ::testing::Test {
 protected:
  // The fourth argument is the deepest level items are pushed down to, here 2.
  CommonNGQuadTree() : tree_(0, kMap, &owner_, 2, 8) {
    items_.push_back(std::make_unique<Item>("q3", Rectangle(-4000, -4000, 100, 100)));
    items_.push_back(std::make_unique<Item>("q2", Rectangle(3000, -4000, 100, 100)));
    items_.push_back(std::make_unique<Item>("root1", Rectangle(-50, -50, 100, 100)));
    items_.push_back(std::make_unique<Item>("q1", Rectangle(3000, 3000, 100, 100)));
    items_.push_back(std::make_unique<Item>("q0a", Rectangle(-4000, 3000, 100, 100)));
    items_.push_back(std::make_unique<Item>("q0b", Rectangle(-3000, 3000, 100, 100)));
    // Crosses only the vertical midline, which is enough to keep it in the root.
    items_.push_back(std::make_unique<Item>("root2", Rectangle(-10, 2000, 20, 20)));
    for (auto& i : items_) tree_.Insert(i.get());
  }
  Item& Get(const std::string& id) {
    for (auto& i : items_) {
      if (i->GetNGItemId() == id) return *i;
    }
    // A misspelt id fails the test here instead of returning a reference to nothing.
    throw std::out_of_range(id);
  }

  Owner owner_;
  std::vector<std::unique_ptr<Item>> items_;
  // Declared last, so it is destroyed before the items and the owner it points to.
  NGQuadTree tree_;
};

TEST_F(CommonNGQuadTree, RetrieveVisitsChildrenInOrderBeforeOwnItems) {
  std::vector<NGQuadTreeItem*> found;
  tree_.Retrieve(kMap, found);
  // The insertion order was q3, q2, root1, q1, q0a, q0b, root2, so this order comes from the walk
  // itself. Within a single node, insertion order is kept.
  EXPECT_THAT(Ids(found), ElementsAre("q0a", "q0b", "q1", "q2", "q3", "root1", "root2"));
  EXPECT_EQ(tree_.cachedItemCount, 7);
  EXPECT_EQ(tree_.TotalItemCount(), 7);
  // parentTree names the node whose list holds the item, not the root of the tree.
  EXPECT_EQ(Get("root1").parentTree, &tree_);
  EXPECT_EQ(Get("q0a").parentTree->level, 2);

  // A shape inside one quadrant descends only there.
  found.clear();
  // Quadrant 0 has its own midlines at x = -2500 and y = 2500. This box touches both without
  // crossing them, so the search narrows down twice.
  tree_.Retrieve(Rectangle(-4500, 2500, 2000, 1000), found);
  EXPECT_THAT(Ids(found), ElementsAre("q0a", "q0b"));
  found.clear();
  tree_.Retrieve(Circle(0, 0, 60), found);
  EXPECT_THAT(Ids(found), ElementsAre("root1"));
}

TEST_F(CommonNGQuadTree, RetrieveFirstTakesTheFirstAcceptedInOrder) {
  // Accepts every item but one; the empty id used further down matches none and so accepts all.
  struct NotId : NGQuadTreePredicate {
    std::string skip;
    bool IsElementValid(NGQuadTreeItem* i) override { return i->GetNGItemId() != skip; }
  } pred;
  pred.skip = "q0a";
  // q0a lies in the same node and is turned down, so the search must go on within that node's
  // list.
  EXPECT_EQ(tree_.RetrieveFirst(kMap, pred), &Get("q0b"));
  pred.skip = "";
  EXPECT_EQ(tree_.RetrieveFirst(Circle(0, 0, 60), pred), &Get("root1"));
  EXPECT_EQ(tree_.RetrieveFirst(Rectangle(4000, 4000, 10, 10), pred), nullptr);
}

// Records each visited item and can remove it or end the visit, depending on the public fields.
class Collect : public NGQuadTreeItemHandler<std::vector<std::string>*> {
 public:
  bool ApplyFoundItem(std::vector<std::string>* seen, NGQuadTreeItem* item) override {
    seen->push_back(item->GetNGItemId());
    // Removal happens while the tree is still walking the list that holds this item. The object
    // itself stays alive, so its id can be read afterwards.
    if (item->GetNGItemId() == removeAt || removeAll) item->DestroyFromCollision();
    // Returning false ends the visit.
    return item->GetNGItemId() != stopAt;
  }
  std::string removeAt;
  std::string stopAt;
  bool removeAll = false;
};

TEST_F(CommonNGQuadTree, VisitSurvivesRemovalOfTheCurrentItem) {
  Collect handler;
  handler.removeAll = true;
  std::vector<std::string> seen;
  // The last argument chooses the test: false compares the item's bound, true its collision
  // circle. A result of true means no handler call stopped the visit.
  EXPECT_TRUE(tree_.Retrieve<std::vector<std::string>*>(kMap, handler, &seen, false));
  EXPECT_THAT(seen, ElementsAre("q0a", "q0b", "q1", "q2", "q3", "root1", "root2"));
  EXPECT_EQ(owner_.removed, seen);
  // Each removal must lower the count of every node on the way up, so the root and its children
  // all end at zero.
  EXPECT_EQ(tree_.cachedItemCount, 0);
  for (const auto& child : tree_.nodes) EXPECT_EQ(child->cachedItemCount, 0);
  std::vector<NGQuadTreeItem*> found;
  tree_.Retrieve(kMap, found);
  EXPECT_THAT(found, IsEmpty());
  EXPECT_TRUE(tree_.Splitted());  // removal never merges
}

// On visiting `at`, removes `remove` (when set) and adds `added` (when set)
// to the same node.
class AddAndRemove : public NGQuadTreeItemHandler<std::vector<std::string>*> {
 public:
  bool ApplyFoundItem(std::vector<std::string>* seen, NGQuadTreeItem* item) override {
    seen->push_back(item->GetNGItemId());
    if (item->GetNGItemId() != at) return true;
    // Removing before adding brings the list back to its old length of four with its contents
    // shifted, a change that a comparison of sizes alone would miss.
    if (remove != nullptr) remove->DestroyFromCollision();
    if (added != nullptr) tree->Insert(added);
    return true;
  }
  std::string at;
  NGQuadTreeItem* remove = nullptr;
  NGQuadTreeItem* added = nullptr;
  NGQuadTree* tree = nullptr;
};

TEST_F(CommonNGQuadTree, AVisitSkipsNothingWhateverTheHandlerAddsAndRemoves) {
  struct Case {
    const char* name;
    const char* at;
    const char* remove;
    bool add;
    std::vector<std::string> seen;
    // r1 out of the query's reach, so the visit starts past it.
    bool firstMissed = false;
  };
  // Each row gives the item at which the handler acts, the item it removes, whether one is added,
  // and the exact visit expected. An item removed before its turn is not seen, and one added is
  // met last.
  const Case cases[] = {
      {"current removed, one added", "r1", "r1", true, {"r1", "r2", "r3", "r4", "new"}},
      {"earlier removed, one added", "r2", "r1", true, {"r1", "r2", "r3", "r4", "new"}},
      {"later removed, one added", "r2", "r3", true, {"r1", "r2", "r4", "new"}},
      {"later removed", "r1", "r2", false, {"r1", "r3", "r4"}},
      {"earlier removed", "r3", "r1", false, {"r1", "r2", "r3", "r4"}},
      {"one added", "r4", nullptr, true, {"r1", "r2", "r3", "r4", "new"}},
      {"earlier missed one removed", "r2", "r1", false, {"r2", "r3", "r4"}, true},
      {"earlier missed one removed, one added", "r3", "r1", true, {"r2", "r3", "r4", "new"}, true},
  };
  for (const Case& c : cases) {
    // Four items straddling the root's midlines, so all in the root's list.
    Owner owner;
    // The handler changes the tree, so each case builds its own.
    NGQuadTree tree(0, kMap, &owner, 2, 8);
    std::vector<std::unique_ptr<Item>> items;
    for (const char* id : {"r1", "r2", "r3", "r4"}) {
      // A missed r1 still crosses the vertical midline at y = 3000. It therefore stays first in
      // the root's list while lying outside the small query.
      const bool missed = c.firstMissed && std::string(id) == "r1";
      items.push_back(std::make_unique<Item>(
          id, missed ? Rectangle(-50, 3000, 100, 100) : Rectangle(-50, -50, 100, 100)));
      tree.Insert(items.back().get());
    }
    // Lies across both midlines so that it joins the very list being visited, and inside the small
    // query so that it is met there.
    Item added("new", Rectangle(-20, -20, 40, 40));
    AddAndRemove handler;
    handler.at = c.at;
    handler.tree = &tree;
    if (c.add) handler.added = &added;
    for (auto& i : items) {
      // Stays null for the case that names no item to remove.
      if (c.remove != nullptr && i->GetNGItemId() == c.remove) handler.remove = i.get();
    }
    std::vector<std::string> seen;
    // Reaches 60 units from the origin, enough for r2, r3, r4 and the added item. The whole map
    // would also meet the r1 placed further up.
    const Rectangle query = c.firstMissed ? Rectangle(-60, -60, 120, 120) : kMap;
    EXPECT_TRUE(tree.Retrieve<std::vector<std::string>*>(query, handler, &seen, false)) << c.name;
    EXPECT_EQ(seen, c.seen) << c.name;
  }
}

TEST_F(CommonNGQuadTree, HandlerFalseStopsTheWholeVisit) {
  Collect handler;
  handler.stopAt = "q1";
  std::vector<std::string> seen;
  // False passes up through all levels: neither the later quadrants nor the root's own items are
  // visited after q1.
  EXPECT_FALSE(tree_.Retrieve<std::vector<std::string>*>(kMap, handler, &seen, false));
  EXPECT_THAT(seen, ElementsAre("q0a", "q0b", "q1"));
  seen.clear();
  // Process makes the same visit but hands back no result.
  tree_.Process<std::vector<std::string>*>(kMap, handler, &seen, false);
  EXPECT_THAT(seen, ElementsAre("q0a", "q0b", "q1"));
}

TEST_F(CommonNGQuadTree, CircleCollisionTestsTheItemsCircle) {
  // The circle reaches x = 300 while the bound ends at x = 10, so a query starting at x = 200
  // meets only the circle. Setting it after Insert is fine because the node was chosen by the
  // bound.
  Get("root2").circle = Circle(0, 2010, 300);
  Collect handler;
  std::vector<std::string> seen;
  const Rectangle nearRoot2(200, 2000, 50, 50);  // misses the bound, hits the circle
  tree_.Process<std::vector<std::string>*>(nearRoot2, handler, &seen, false);
  EXPECT_THAT(seen, IsEmpty());
  tree_.Process<std::vector<std::string>*>(nearRoot2, handler, &seen, true);
  EXPECT_THAT(seen, ElementsAre("root2"));
}

TEST_F(CommonNGQuadTree, RemovalCountsDownThePathToTheOwner) {
  Item& q0a = Get("q0a");
  // Kept before the removal so the counts on the old path can be checked afterwards.
  NGQuadTree* leaf = q0a.parentTree;
  q0a.DestroyFromCollision();
  EXPECT_THAT(owner_.removed, ElementsAre("q0a"));
  // Each node counts its whole subtree: the leaf goes from 2 to 1, quadrant 0 from 2 to 1 and the
  // root from 7 to 6.
  EXPECT_EQ(leaf->cachedItemCount, 1);
  EXPECT_EQ(tree_.nodes[0]->cachedItemCount, 1);
  EXPECT_EQ(tree_.cachedItemCount, 6);
  EXPECT_EQ(q0a.parentTree, leaf);  // not reset by removal
}

TEST_F(CommonNGQuadTree, ClearEmptiesAndTheTreeRefills) {
  tree_.Clear();
  EXPECT_EQ(tree_.cachedItemCount, 0);
  // Clear takes back the split as well, so later inserts must split the nodes again.
  EXPECT_FALSE(tree_.Splitted());
  EXPECT_THAT(tree_.objects, IsEmpty());
  EXPECT_EQ(tree_.TotalItemCount(), 0);
  std::vector<NGQuadTreeItem*> found;
  tree_.Retrieve(kMap, found);
  EXPECT_THAT(found, IsEmpty());

  // A battle tick: clear, insert again, query.
  for (int round = 0; round < 3; ++round) {
    tree_.Clear();
    for (auto& i : items_) tree_.Insert(i.get());
    found.clear();
    tree_.Retrieve(kMap, found);
    EXPECT_THAT(Ids(found), ElementsAre("q0a", "q0b", "q1", "q2", "q3", "root1", "root2"));
    // Inserting again must set parentTree afresh and reach the same depth as in the first round.
    EXPECT_EQ(Get("q0a").parentTree->level, 2);
  }
}

TEST_F(CommonNGQuadTree, RemovalAfterClearStaysInsideLiveNodes) {
  // A caller fault, but never a write into freed memory (ASan watches): the
  // count goes down along the old path and the owner is told.
  tree_.Clear();
  Get("q0a").DestroyFromCollision();
  EXPECT_THAT(owner_.removed, ElementsAre("q0a"));
  // Clear set the count to 0 and the removal takes one more off, which shows that the item still
  // held its old path.
  EXPECT_EQ(tree_.cachedItemCount, -1);
}

TEST(CommonQuadTree, NGSplitDepth) {
  Item small("s", Rectangle(100, 100, 10, 10));
  Item straddle("x", Rectangle(-10, -10, 20, 20));
  // With depth 0 the root never splits, and the owner may be null.
  NGQuadTree flat(0, kMap, nullptr, 0, 4);
  flat.Insert(&small);
  EXPECT_FALSE(flat.Splitted());
  EXPECT_EQ(small.parentTree, &flat);
  NGQuadTree deep(0, kMap, nullptr, 3, 4);
  // Inserting the item into a second tree overwrites its parentTree, so it now leads into this
  // tree.
  deep.Insert(&small);
  ASSERT_NE(small.parentTree, nullptr);
  // A single item is pushed to the full depth at once; this tree does not wait for a node to fill
  // up.
  EXPECT_EQ(small.parentTree->level, 3);
  EXPECT_FALSE(small.parentTree->Splitted());
  EXPECT_EQ(deep.nodes[1]->cachedItemCount, 1);
  EXPECT_EQ(deep.nodes[0]->cachedItemCount, 0);
  EXPECT_FALSE(deep.nodes[0]->Splitted());  // only the path splits

  deep.Insert(&straddle);
  EXPECT_EQ(straddle.parentTree, &deep);
  // The straddling item is counted at the root alone, so the child keeps its count of 1.
  EXPECT_EQ(deep.cachedItemCount, 2);
  EXPECT_EQ(deep.nodes[1]->cachedItemCount, 1);
}

// --- the static tree ---

class Obstacle : public QuadTreeItem<Obstacle> {
 public:
  Obstacle(int id_, Rectangle r) : id(id_) { bound = r; }
  void DestroyFromCollision() override {}
  int id;
};

std::vector<int> IdsOf(const std::vector<Obstacle*>& v) {
  std::vector<int> ids;
  for (auto* o : v) ids.push_back(o->id);
  return ids;
}

TEST(CommonQuadTree, StaticTreeSplitsLazilyOnTheFifthItem) {
  // Allows four items per node and three levels below the root.
  QuadTree<Obstacle> tree(0, kMap, 4, 3, 16);
  std::vector<std::unique_ptr<Obstacle>> obs;
  obs.push_back(std::make_unique<Obstacle>(1, Rectangle(1000, 1000, 10, 10)));   // q1
  obs.push_back(std::make_unique<Obstacle>(2, Rectangle(-10, -10, 20, 20)));     // straddles
  obs.push_back(std::make_unique<Obstacle>(3, Rectangle(-3000, 1000, 10, 10)));  // q0
  obs.push_back(std::make_unique<Obstacle>(4, Rectangle(2000, -2000, 10, 10)));  // q2
  obs.push_back(std::make_unique<Obstacle>(5, Rectangle(-2000, -2000, 10, 10))); // q3
  // Four items are within the limit and stay in the root, whatever their position.
  for (int i = 0; i < 4; ++i) tree.Insert(obs[static_cast<size_t>(i)].get());
  EXPECT_FALSE(tree.Splitted());
  EXPECT_EQ(obs[0]->parentQuadTreeNodes, &tree.objects);
  tree.Insert(obs[4].get());
  ASSERT_TRUE(tree.Splitted());
  // The fifth insert moves the earlier items down too; only the one across the midlines remains.
  EXPECT_THAT(IdsOf(tree.objects), ElementsAre(2));
  EXPECT_EQ(obs[1]->parentQuadTreeNodes, &tree.objects);
  // The back pointer must follow the item when a split moves it, or it would still name the root's
  // list.
  EXPECT_EQ(obs[0]->parentQuadTreeNodes, &tree.nodes[1]->objects);
  EXPECT_EQ(tree.nodes[1]->level, 1);
  // The child's list starts with room for 100 items, so filling it that far does not reallocate.
  EXPECT_EQ(tree.nodes[1]->objects.capacity(), 100u);
  EXPECT_EQ(tree.TotalItemCount(), 5);

  std::vector<Obstacle*> found;
  tree.Retrieve(kMap, found);
  // Quadrants 0 to 3 hold obstacles 3, 1, 4 and 5; the root's own obstacle 2 comes last.
  EXPECT_THAT(IdsOf(found), ElementsAre(3, 1, 4, 5, 2));

  // The tree puts each found item into this context and then calls the handler, which reads it
  // back from there.
  struct Ctx : QuadTreeHandlerContext<Obstacle> {
    void SetItem(QuadTreeItem<Obstacle>* i) override { item = i; }
    QuadTreeItem<Obstacle>* GetItem() override { return item; }
    QuadTreeItem<Obstacle>* item = nullptr;
  } ctx;
  struct StopAt4 : QuadTreeItemHandler<Obstacle> {
    bool ApplyFoundItem(QuadTreeHandlerContext<Obstacle>& c) override {
      seen.push_back(static_cast<Obstacle*>(c.GetItem())->id);
      return seen.back() != 4;
    }
    std::vector<int> seen;
  } handler;
  // Stopping at obstacle 4 leaves 5 and 2 unvisited, and the result false reports the stop.
  EXPECT_FALSE(tree.Retrieve(kMap, handler, ctx));
  EXPECT_THAT(handler.seen, ElementsAre(3, 1, 4));

  struct IdAbove : QuadTreePredicate<Obstacle> {
    bool IsElementValid(QuadTreeItem<Obstacle>* i) override {
      return static_cast<Obstacle*>(i)->id > 3;
    }
  } pred;
  // Obstacles 3 and 1 come first in visiting order but fail the predicate, so 4 is the first
  // accepted.
  EXPECT_EQ(tree.RetrieveFirst(kMap, pred), obs[3].get());
  // Only obstacle 1 lies in this box and the predicate turns it down, so nothing is found.
  EXPECT_EQ(tree.RetrieveFirst(Rectangle(900, 900, 500, 500), pred), nullptr);

  tree.Clear();
  EXPECT_FALSE(tree.Splitted());
  EXPECT_EQ(tree.TotalItemCount(), 0);
  found.clear();
  tree.Retrieve(kMap, found);
  EXPECT_THAT(found, IsEmpty());
  // The same items must split the cleared tree again and come back in the same order.
  for (auto& o : obs) tree.Insert(o.get());
  found.clear();
  tree.Retrieve(kMap, found);
  EXPECT_THAT(IdsOf(found), ElementsAre(3, 1, 4, 5, 2));
}

TEST(CommonQuadTree, StaticTreeStopsSplittingAtTheDepthLimit) {
  Obstacle a(1, Rectangle(100, 100, 1, 1));
  Obstacle b(2, Rectangle(200, 200, 1, 1));
  Obstacle c(3, Rectangle(300, 300, 1, 1));
  // One item per node is allowed, but the depth limit of 0 wins: the root may not split and keeps
  // all three.
  QuadTree<Obstacle> tree(0, kMap, 1, 0, 4);
  tree.Insert(&a);
  tree.Insert(&b);
  tree.Insert(&c);
  EXPECT_FALSE(tree.Splitted());
  EXPECT_EQ(tree.objects.size(), 3u);
}

// Queries of each kind meet what the shapes' own Intersects says they meet:
// edges and corners touching, circles against corners, lines through nodes.
TEST(CommonQuadTree, EveryQueryKindMeetsWhatIntersectsSays) {
  NGQuadTree ng(0, kMap, nullptr, 3, 8);
  // Holds the same bounds as the other tree but splits by item count, so the two trees differ in
  // layout and must still agree with the direct check.
  QuadTree<Obstacle> st(0, kMap, 2, 3, 8);
  std::vector<std::unique_ptr<Item>> items;
  std::vector<std::unique_ptr<Obstacle>> obs;
  const Rectangle bounds[] = {
      Rectangle(0, 0, 100, 100),        Rectangle(100, 0, 100, 100),
      Rectangle(-300, -300, 200, 200),  Rectangle(-2600, 2400, 200, 200),
      Rectangle(2400, -2600, 200, 200), Rectangle(-40, 2480, 80, 40),
      Rectangle(-5000, -5000, 50, 50),  Rectangle(1000, 1000, 10, 4000),
  };
  for (size_t i = 0; i < std::size(bounds); ++i) {
    items.push_back(std::make_unique<Item>("i" + std::to_string(i), bounds[i]));
    // Every other item also collides as the circle inside its bound (what
    // the tree finds is in the nodes the bound put it in).
    if (i % 2 == 1) {
      const Rectangle& b = bounds[i];
      items.back()->circle =
          Circle(b.x + b.myWidth / 2, b.y + b.myHeight / 2, std::min(b.myWidth, b.myHeight) / 2);
    }
    ng.Insert(items.back().get());
    // The obstacle's id is the index of its bound, which ties it to the item of the same index in
    // the other tree.
    obs.push_back(std::make_unique<Obstacle>(static_cast<int>(i), bounds[i]));
    st.Insert(obs.back().get());
  }
  items[2]->parentTree->Park(items[2].get());  // stays in its slot, met by no query
  ASSERT_TRUE(items[2]->Parked());
  // Without a split all items would sit in the root, and the queries would not test the descent
  // through child nodes.
  ASSERT_TRUE(ng.Splitted());
  ASSERT_TRUE(st.Splitted());

  const std::vector<std::shared_ptr<Shape>> queries = {
      std::make_shared<Rectangle>(100, 0, 100, 100),      // shares i0's edge
      std::make_shared<Rectangle>(-100, -100, 100, 100),  // shares i2's corner
      std::make_shared<Rectangle>(-2500, -2500, 5000, 5000),
      std::make_shared<Rectangle>(190, 90, 20, 20),  // i1's corner, outside its circle
      std::make_shared<Circle>(0, 0, 1),
      std::make_shared<Circle>(200, 100, 1),       // on i1's corner
      std::make_shared<Circle>(-2500, 2500, 142),  // around i3's centre
      std::make_shared<Circle>(2600, -2400, 10),
      std::make_shared<Line>(-4900, -4900, 4900, 4900),
      std::make_shared<Line>(0, 2500, 3000, 2500),
  };
  // Compares ids as text, which matches the index order only while the index has one digit; "i10"
  // would sort before "i2". With more bounds the expected lists would need sorting too.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (size_t q = 0; q < queries.size(); ++q) {
    const Shape& shape = *queries[q];
    std::vector<std::string> byBound, byCircle;
    std::vector<int> staticIds;
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& item = *items[i];
      // The expected sets come from asking every item directly, with no tree involved.
      if (item.bound.Intersects(&shape)) {
        // Added before the parked check, because parking concerns only the item in the other tree.
        staticIds.push_back(static_cast<int>(i));
        if (!item.Parked()) byBound.push_back(item.GetNGItemId());
      }
      // An item without a circle is tested by its bound, as Process does when asked for circles.
      const bool circleHit =
          item.circle ? item.circle->Intersects(&shape) : item.bound.Intersects(&shape);
      if (circleHit && !item.Parked()) byCircle.push_back(item.GetNGItemId());
    }

    std::vector<NGQuadTreeItem*> found;
    ng.Retrieve(shape, found);
    EXPECT_EQ(sorted(Ids(found)), byBound) << "query " << q;
    Collect handler;
    std::vector<std::string> seen;
    ng.Process<std::vector<std::string>*>(shape, handler, &seen, false);
    // Not sorted, on purpose: Retrieve and Process must agree on the order as well as on the set.
    EXPECT_EQ(Ids(found), seen) << "query " << q;
    seen.clear();
    ng.Process<std::vector<std::string>*>(shape, handler, &seen, true);
    // A circle meets the whole line through a segment, beyond the nodes.
    if (shape.Kind() != ShapeKind::Line) {
      EXPECT_EQ(sorted(seen), byCircle) << "query " << q;
    }
    struct Any : NGQuadTreePredicate {
      bool IsElementValid(NGQuadTreeItem*) override { return true; }
    } any;
    NGQuadTreeItem* first = ng.RetrieveFirst(shape, any);
    // With a predicate that accepts everything, the first hit must be the front of the full
    // result, or null when the query meets nothing.
    EXPECT_EQ(first, found.empty() ? nullptr : found.front()) << "query " << q;

    std::vector<Obstacle*> stFound;
    st.Retrieve(shape, stFound);
    std::vector<int> stIds = IdsOf(stFound);
    // The tree returns quadrant order while the expected ids are in index order, so they are
    // sorted first.
    std::sort(stIds.begin(), stIds.end());
    EXPECT_EQ(stIds, staticIds) << "query " << q;
    struct AnyObstacle : QuadTreePredicate<Obstacle> {
      bool IsElementValid(QuadTreeItem<Obstacle>*) override { return true; }
    } anyObstacle;
    Obstacle* stFirst = st.RetrieveFirst(shape, anyObstacle);
    // Uses the unsorted result, whose front is the first item in visiting order.
    EXPECT_EQ(stFirst, stFound.empty() ? nullptr : stFound.front()) << "query " << q;
  }
}

}  // namespace
}  // namespace common
