/*
 * Checks three layers of item reuse: a keyed object pool, stateless helpers that show a required
 * number of items from a list, and a lazy list that adds rows as their place comes into view. All
 * of them reuse hidden objects before calling a factory, so the fixtures count factory calls in
 * `made` and the tests compare that count with what is shown. The lazy tests also step the loop,
 * since rows appear on a timer and layout and destruction need frames to take effect. Bottom
 * padding stands in for rows not yet shown, which keeps the content's height constant.
 */
#include "ui/widgets/scroll_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/scroll_view.h"
#include "ui/widgets/object_pool.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using ui::Vector2;

// --- ObjectPool ---

struct PoolTest : ::testing::Test {
  // Declared before `parent`, which is created in this scene; members are initialised in
  // declaration order.
  WidgetScene s;
  GameObject& parent = s.Add("Pool", nullptr, {0, 0}, {100, 100}).Object();
  int made = 0;
  ObjectPool<std::string>::CreateObject Inactive() {
    // The object is returned switched off because the pool regards an inactive object as free, and
    // so can hand it out at once. The running number in its name shows the order of making: Tile0,
    // Tile1 and so on.
    return [this]() -> GameObject* {
      GameObject& o = ui::CreateUiObject(parent, "Tile" + std::to_string(made++)).Object();
      o.SetActive(false);
      return &o;
    };
  }
};

TEST_F(PoolTest, HandsOutFreeObjectsInCreationOrder) {
  ObjectPool<std::string> pool;
  GameObject* first = pool.Get("UI/Minimap/MinimapTile", Inactive());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(made, 1) << "the first Get of a key makes exactly one object";
  EXPECT_TRUE(first->ActiveInHierarchy());
  GameObject* second = pool.Get("UI/Minimap/MinimapTile", Inactive());
  EXPECT_NE(second, first) << "the first is still in use";
  EXPECT_EQ(made, 2);
  // Deactivating is all it takes to give an object back; there is no separate release call.
  first->SetActive(false);
  second->SetActive(false);
  EXPECT_EQ(pool.Get("UI/Minimap/MinimapTile", Inactive()), first) << "list order";
  // Tile1 is free at this point but belongs to the other key, so a third object is made.
  EXPECT_EQ(pool.Get("Other", Inactive())->Name(), "Tile2") << "keys keep their own objects";
}

// The test for a free object looks at the whole hierarchy, not at the object's own flag. Hiding
// the parent therefore frees the child, and the second factory is not called.
TEST_F(PoolTest, AnObjectUnderAnInactiveParentCountsAsFree) {
  ObjectPool<std::string> pool;
  GameObject& hidden = s.Add("Hidden", nullptr, {0, 0}, {10, 10}).Object();
  GameObject* child = pool.Get("k", [&]() -> GameObject* {
    GameObject& o = ui::CreateUiObject(hidden, "Child").Object();
    o.SetActive(false);
    return &o;
  });
  hidden.SetActive(false);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(pool.Get("k", Inactive()), child) << "active itself, but not in the scene";
  EXPECT_EQ(made, 0);
}

// Get makes an object, finds it active and makes another, which it returns without a further
// check. Two calls are the end of it, so such a factory does not loop for ever.
TEST_F(PoolTest, AFactoryReturningAnActiveObjectLeavesItInUse) {
  ObjectPool<std::string> pool;
  int calls = 0;
  auto active = [&]() -> GameObject* {
    ++calls;
    return &ui::CreateUiObject(parent, "Active").Object();
  };
  GameObject* got = pool.Get("k", active);
  EXPECT_EQ(calls, 2) << "the first object is busy, so a second one is made";
  EXPECT_EQ(pool.Count("k"), 2u);
  EXPECT_TRUE(got->ActiveInHierarchy());
}

TEST_F(PoolTest, ClearDestroysEverythingAndObjectsDestroyedElsewhereAreSkipped) {
  ObjectPool<std::string> pool;
  GameObject* a = pool.Get("k", Inactive());
  GameObject* b = pool.Get("k", Inactive());
  a->Destroy();
  // Destruction is given a step to complete before the pool is asked again.
  s.m.loop.Step();
  b->SetActive(false);
  EXPECT_EQ(pool.Get("k", Inactive()), b) << "the destroyed object is never handed out";
  EXPECT_EQ(pool.Count("k"), 1u);
  // A weak reference reports the destruction by turning null, whereas `b` would be left dangling
  // after Clear.
  platform::engine::WeakRef<GameObject> alive = b;
  pool.Clear();
  s.m.loop.Step();
  EXPECT_EQ(alive.Get(), nullptr);
  EXPECT_EQ(pool.Count("k"), 0u);
}

// --- ScrollItemManager ---

struct Item : platform::engine::Component {};

struct ManagerTest : ::testing::Test {
  WidgetScene s;
  GameObject& parent = s.Add("List", nullptr, {0, 0}, {100, 100}).Object();
  int made = 0;
  std::vector<Item*> items;
  // Leaves the new object active, so an item that turns up hidden was switched off by the code
  // under test.
  Item* Make() {
    ++made;
    return &ui::CreateUiObject(parent, "Item").Object().AddComponent<Item>();
  }
  // Active items come first and hidden ones after them, the order in which the helpers count.
  void Fill(int active, int inactive) {
    for (int i = 0; i < active + inactive; ++i) {
      items.push_back(Make());
      items.back()->Object().SetActive(i < active);
    }
    // Reset so that `made` counts just the items created by the call under test.
    made = 0;
  }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (Item* i : items) out.push_back(i->Object().ActiveSelf());
    return out;
  }
};

// Surplus items are hidden and kept, hidden ones are shown before new ones are made, and a
// negative requirement acts like 0. With two hidden items and four required, two are switched on
// and two made.
TEST_F(ManagerTest, GetScrollItemsShowsExactlyTheRequiredItems) {
  struct Case {
    int active, inactive, required;
    std::vector<bool> states;
    int made;
  };
  const std::vector<Case> cases = {
      {5, 0, 3, {true, true, true, false, false}, 0},
      {0, 2, 4, {true, true, true, true}, 2},  // new items keep the factory's state
      {3, 0, 0, {false, false, false}, 0},
      {2, 1, -1, {false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.active << "+" << c.inactive << " for " << c.required);
    items.clear();
    Fill(c.active, c.inactive);
    ScrollItemManager<Item>::GetScrollItems(items, c.required, [this] { return Make(); });
    EXPECT_EQ(States(), c.states);
    EXPECT_EQ(made, c.made);
  }
}

// The number to make is the request minus the leading active items: 5 - 3 = 2 turns five items
// into seven, and 3 - 3 = 0 adds none. The factory returns active objects, so Preload must have
// hidden the two new ones.
TEST_F(ManagerTest, PreloadCountsTheLeadingActiveItems) {
  Fill(3, 2);
  EXPECT_EQ(ScrollItemManager<Item>::GetNumActiveObjects(items), 3);
  ScrollItemManager<Item>::Preload(items, 5, [this] { return Make(); });
  EXPECT_EQ(items.size(), 7u);
  EXPECT_FALSE(items[5]->Object().ActiveSelf());
  EXPECT_FALSE(items[6]->Object().ActiveSelf());
  ScrollItemManager<Item>::Preload(items, 3, [this] { return Make(); });
  EXPECT_EQ(items.size(), 7u);
}

// --- LazyScrollItemManager ---

// A vertical list 700 high of 100-high rows 10 apart, its content pivoted at
// the top and sized by its layout; the owner asks for more rows on every
// scroll change.
struct LazyList {
  explicit LazyList(float viewHeight = 700) {
    GameObject& t = s.Template();
    ui::RectTransform& viewRect = s.Add("View", &t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, viewHeight});
    view = &viewRect.Object();
    view->AddComponent<ui::Image>();
    view->AddComponent<ui::RectMask2D>();
    scroll = &view->AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    content = &s.Add("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    group = &content->Object().AddComponent<ui::VerticalLayoutGroup>();
    group->SetSpacing(10);
    // Rows keep their preferred 100 instead of being stretched over spare height, and the fitter
    // below turns rows, spacing and padding into the content's height.
    group->SetChildForceExpandHeight(false);
    content->Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    WidgetScene::Show(t);
  }
  void Make(int preload, int maxNumber) {
    list = std::make_unique<LazyScrollItemManager<SimpleScrollItem>>(
        *content, nullptr, *scroll, [this] { return Row(); }, preload,
        [this](SimpleScrollItem& item, int32_t i) {
          item.label.Get()->SetText("Row " + std::to_string(i));
          shown.push_back(i);
        });
    // The maximum comes first, since it bounds what the next call may add.
    list->SetMaxNumber(maxNumber);
    list->AddItemsIfNeeded();
    // Scrolling uncovers room at the end, so every change of position asks for rows again.
    scroll->onValueChanged.AddListener([this](Vector2) { list->AddItemsIfNeeded(); });
  }
  SimpleScrollItem* Row() {
    ++made;
    ui::RectTransform& rt = ui::CreateUiObject(s.canvas.Object(), "Row");
    rt.Object().AddComponent<ui::Image>();
    // The list takes its default item height from this value and uses it to pad for rows not yet
    // shown.
    rt.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(100);
    auto& item = rt.Object().AddComponent<SimpleScrollItem>();
    ui::RectTransform& text = ui::CreateUiObject(rt.Object(), "Label");
    text.Stretch();
    item.label = &text.Object().AddComponent<ui::Label>();
    return &item;
  }
  int Shown() const { return list->numActiveItems(); }
  int Padding() const { return group->Padding().bottom; }

  WidgetScene s;
  GameObject* view = nullptr;
  ui::ScrollRect* scroll = nullptr;
  ui::RectTransform* content = nullptr;
  ui::VerticalLayoutGroup* group = nullptr;
  // Declared after the scene and so destroyed before it, while the content it refers to still
  // exists.
  std::unique_ptr<LazyScrollItemManager<SimpleScrollItem>> list;
  std::vector<int> shown;
  int made = 0;
};

TEST(LazyScrollItemManager, AddsOneItemEveryFifthOfASecondWhileTheEndIsInView) {
  LazyList l;
  l.Make(3, 10);
  EXPECT_EQ(l.made, 3);
  EXPECT_EQ(l.list->DefaultItemHeight(), 100) << "measured from the first item's layout element";
  EXPECT_EQ(l.Shown(), 1) << "item 0 shows at once";
  // Nine rows are missing, and each is padded with its height and spacing: 9 × (100 + 10) = 990.
  EXPECT_EQ(l.Padding(), 9 * 110);
  l.s.m.loop.Frames(12);  // 0.2 s
  EXPECT_EQ(l.Shown(), 2);
  EXPECT_EQ(l.Padding(), 8 * 110);
  l.s.m.loop.Frames(12);
  EXPECT_EQ(l.Shown(), 3);
  EXPECT_EQ(l.made, 3);
  l.s.m.loop.Frames(12);
  EXPECT_EQ(l.Shown(), 4);
  EXPECT_EQ(l.made, 6) << "item 3 needed a preload of three more";
  // One second would be time for five more rows, but just two are added. Five rows end at 540,
  // which leaves 160 of the view empty; six end at 6 × 100 + 5 × 10 = 650, which leaves 50.
  l.s.m.loop.Frames(60);
  // Row 5 ends 650 below the top: no more than half a row above the view's
  // 700-high lower edge, so the list stops there.
  EXPECT_EQ(l.Shown(), 6);
  EXPECT_FALSE(l.list->IsAdding());
  EXPECT_EQ(l.shown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(l.list->bottomPosition(), -650);
  EXPECT_EQ(l.list->items()[0]->label.Get()->Text(), "Row 0");
}

TEST(LazyScrollItemManager, ADragThroughTheListInstantiatesOnlyWhatComesIntoView) {
  LazyList l(300);
  l.Make(3, 1000);
  l.s.m.loop.Frames(60);
  ASSERT_EQ(l.Shown(), 3) << "a 300-high view holds three rows";
  EXPECT_EQ(l.made, 3);
  const float fullHeight = l.content->Size().y;
  // Three rows take 320 and the padding 997 × 110 = 109670, together 109990. Each row shown later
  // takes 110 from the padding, so the sum does not change.
  EXPECT_NEAR(fullHeight, 1000 * 110 - 10, 1) << "the padding gives the content the whole list's height";

  // The finger pushes the list up by 330: three more rows come into view.
  const Vector2 centre = l.s.driver.CenterOf(*l.view);
  l.s.driver.Drag(centre, centre + Vector2{0, 330}, 10);
  l.s.m.loop.Frames(60);
  EXPECT_NEAR(l.content->AnchoredPosition().y, 330, 1);
  // The view's lower edge now lies 330 + 300 = 630 down the content. Five rows end at 540, more
  // than half a row short of it; the sixth ends at 650.
  EXPECT_EQ(l.Shown(), 6);
  EXPECT_LE(l.made, 9) << "never more than the shown rows and one preload";
  EXPECT_NEAR(l.content->Size().y, fullHeight, 1) << "the scroll range keeps its length";

  // New data: everything is hidden and the same objects come back.
  const int before = l.made;
  l.scroll->SetContent(nullptr);
  l.content->SetAnchoredPosition({0, 0});
  l.scroll->SetContent(l.content);
  l.list->HideAll();
  EXPECT_EQ(l.Shown(), 0);
  // Filling starts over as for a new list: one row at once, the rest at the timed pace.
  l.list->AddItemsIfNeeded();
  EXPECT_EQ(l.Shown(), 1);
  l.s.m.loop.Frames(60);
  EXPECT_EQ(l.Shown(), 3);
  EXPECT_EQ(l.made, before) << "items are reused, not made again";
}

TEST(LazyScrollItemManager, ALowerMaximumHidesTheSurplusAtOnce) {
  LazyList l;
  l.Make(3, 10);
  // Two seconds cover the row shown at once and five more at a fifth of a second each.
  l.s.m.loop.Frames(120);
  ASSERT_EQ(l.Shown(), 6);
  // The surplus goes without waiting for a frame. Row 1 becomes the last one, and with two shown
  // of two there is nothing left to pad.
  l.list->SetMaxNumber(2);
  EXPECT_EQ(l.Shown(), 2);
  EXPECT_FALSE(l.list->items()[2]->Object().ActiveSelf());
  EXPECT_EQ(l.list->BottomTransform(), ui::RectTransform::Of(&l.list->items()[1]->Object()));
  EXPECT_EQ(l.Padding(), 0);
  l.list->SetMaxNumber(0);
  EXPECT_EQ(l.Shown(), 0);
  EXPECT_FALSE(l.list->items()[0]->Object().ActiveSelf()) << "a maximum of 0 hides the list";
}

TEST(LazyScrollItemManager, AnItemItsOwnerDestroyedIsForgotten) {
  LazyList l;
  l.Make(3, 10);
  l.s.m.loop.Frames(120);
  ASSERT_EQ(l.Shown(), 6);
  const size_t before = l.list->ItemCount();
  platform::engine::GameObject& gone = l.list->items()[1]->Object();
  gone.Destroy();
  l.s.m.loop.Step();
  EXPECT_EQ(l.list->ItemCount(), before - 1);
  for (SimpleScrollItem* item : l.list->items()) EXPECT_NE(&item->Object(), &gone);
  // The list must still work after the loss: it is emptied and filled again from the objects that
  // remain.
  l.list->SetMaxNumber(3);
  l.list->HideAll();
  EXPECT_EQ(l.Shown(), 0);
  l.list->AddItemsIfNeeded();
  l.s.m.loop.Frames(60);
  EXPECT_EQ(l.Shown(), 3);
}

TEST(LazyScrollItemManager, AShownItemDestroyedInTheMiddleLeavesTheCountAndNoGap) {
  LazyList l;
  l.Make(4, 10);
  l.s.m.loop.Frames(120);
  ASSERT_EQ(l.Shown(), 6);
  ASSERT_EQ(l.made, 8) << "two made ahead, hidden";
  // Leaves seven items, five shown and two hidden, with the hidden ones still behind the shown.
  l.list->items()[1]->Object().Destroy();
  l.s.m.loop.Step();
  // The owner drops the row's entry.
  l.list->SetMaxNumber(9);
  EXPECT_EQ(l.Shown(), 5);
  l.s.m.loop.Step();  // the rows close up
  // The five rows now end at 540, so one more is due. It takes entry 5, the number of rows shown
  // before it, and with nine entries the padding is (9 - 6) × 110 = 330.
  l.list->AddItemsIfNeeded();
  l.s.m.loop.Frames(60);
  const std::vector<SimpleScrollItem*> items = l.list->items();
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(l.Shown(), 6);
  EXPECT_EQ(ScrollItemManager<SimpleScrollItem>::GetNumActiveObjects(items), l.Shown()) << "no hidden row among the shown";
  EXPECT_FALSE(items[6]->Object().ActiveSelf());
  EXPECT_EQ(l.shown.back(), 5) << "the next row shown takes the next entry";
  EXPECT_EQ(l.list->BottomTransform(), ui::RectTransform::Of(&items[5]->Object()));
  EXPECT_EQ(l.Padding(), 3 * 110);
}

TEST(LazyScrollItemManager, PaddingStaysDefinedForOddSizes) {
  LazyList l;
  l.Make(1, 0);
  // More shown than allowed (the count is only stored) pads nothing.
  l.list->SetNumActiveItems(5);
  l.list->UpdateScrollListSize();
  EXPECT_EQ(l.Padding(), 0);
  // A huge list saturates instead of wrapping round.
  l.list->SetNumActiveItems(0);
  // At 110 a row this comes to 220 billion, far beyond the 2,147,483,647 that the padding can
  // hold.
  l.list->SetMaxNumber(2'000'000'000);
  EXPECT_EQ(l.Padding(), std::numeric_limits<int32_t>::max());
}

}  // namespace
