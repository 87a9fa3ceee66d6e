/*
 * Checks how anchors, pivots, offsets, scale and rotation resolve to screen rectangles, how points
 * convert between screen and element, and when notices of size, parent and children arrive.
 * Elements are placed in a UiScene, 1280 x 720 at first, and read back in pixels with y growing
 * upwards. Geometry is up to date straight after a setter, while size notices and destruction wait
 * for a step of the loop. The last two tests cover what an Event does when its listeners change,
 * re-enter or destroy it during a round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui {
namespace {

using testing::UiScene;

// The x and y of a Rect are its lower-left corner. The tolerance takes up float rounding in the
// anchor, pivot and scale arithmetic.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

// The size is added to the span between the anchors, so it is the plain size just where the
// anchors coincide. It may be negative: the inset case gets 1280 - 20 = 1260.
struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect screen;  // what a hand computation gives on a 1280 x 720 canvas
};

// The pivot point is found from the anchors plus the position, and the rectangle is laid around
// it. In the middle-half case the anchors span 640 x 360 and the size adds 10, giving 650 x 370,
// with the lower-left pivot at (320 + 5, 180 + 5). With pivot (1, 0) on the centre (640, 360), the
// rectangle reaches 100 to the left and starts at x 540.
TEST(RectTransform, AnchorsPivotsAndOffsetsResolveToTheHandComputedRectangles) {
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 620, 1280, 100}},
      {"middle half, pivot low", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {5, 5}, {10, 10}, {325, 185, 650, 370}},
      {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}, {10, 610, 200, 100}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {540, 360, 100, 50}},
  };
  UiScene s;
  for (const PlacementCase& c : cases) {
    // The cases can share a scene: they are siblings under the canvas, and a rectangle depends on
    // the parent and not on its siblings.
    RectTransform& rt = s.Add(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(rt.WorldRect(), c.screen, c.name);
    // Corners run bottom-left, top-left, top-right, bottom-right. One coordinate of each is
    // checked, which together covers the four edges.
    const auto corners = rt.WorldCorners();
    EXPECT_NEAR(corners[0].x, c.screen.x, 1e-3) << c.name;
    EXPECT_NEAR(corners[1].y, c.screen.YMax(), 1e-3) << c.name << " (top-left corner)";
    EXPECT_NEAR(corners[2].x, c.screen.XMax(), 1e-3) << c.name;
    EXPECT_NEAR(corners[3].y, c.screen.y, 1e-3) << c.name << " (bottom-right corner)";
  }
}

TEST(RectTransform, OffsetsSetTheCornersFromTheAnchors) {
  UiScene s;
  RectTransform& rt = s.Add("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Offsets count from the anchors, here the screen's corners. The edges are left 10, bottom 20,
  // right 1280 - 30 = 1250 and top 720 - 40 = 680, so the size is 1240 x 660.
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  ExpectRect(rt.WorldRect(), {10, 20, 1240, 660}, "offsets");
  EXPECT_EQ(rt.OffsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt.OffsetMax(), Vector2(-30, -40));
  // The same placement read back through anchored position and size delta.
  EXPECT_EQ(rt.SizeDelta(), Vector2(-40, -60));
  // The size delta is the max offset less the min offset, and the position is the min offset plus
  // the pivot's share of that delta: 10 - 0.5 × 40 = -10 and 20 - 0.5 × 60 = -10.
  EXPECT_EQ(rt.AnchoredPosition(), Vector2(-10, -10));
}

TEST(RectTransform, NestedElementsAndCanvasesResolveAgainstTheirParents) {
  struct Case {
    const char* name;
    float scale;  // the root canvas's scale factor
    Rect panel, child, nested;
  };
  // A 400 x 300 panel in the middle; a 50 x 50 child 10 units inside its
  // lower-right corner; a nested canvas stretched over the panel with a
  // 20 x 20 element at its centre.
  const Case cases[] = {
      {"scale 1", 1, {440, 210, 400, 300}, {780, 220, 50, 50}, {630, 350, 20, 20}},
      {"scale 2", 2, {240, 60, 800, 600}, {920, 80, 100, 100}, {620, 340, 40, 40}},
  };
  for (const Case& c : cases) {
    UiScene s;
    // The scale factor turns canvas units into pixels, insets included. At scale 2 the panel's
    // right edge is 1040 and the child's is 20 pixels inside it at 1020, so the child, 100 wide,
    // starts at 920.
    s.canvas.SetScaleFactor(c.scale);
    RectTransform& panel = s.Add("Panel", nullptr, {0, 0}, {400, 300});
    RectTransform& child = s.Add("Child", &panel.Object(), {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50});
    RectTransform& nestedRoot = s.Add("Nested", &panel.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A canvas below another takes over the root's scale factor and does not apply it a second
    // time: the 20 x 20 element becomes 40 x 40 at scale 2, not 80 x 80.
    Canvas& nested = nestedRoot.Object().AddComponent<Canvas>();
    RectTransform& inner = s.Add("Inner", &nestedRoot.Object(), {0, 0}, {20, 20});
    ExpectRect(panel.WorldRect(), c.panel, std::string(c.name) + " panel");
    ExpectRect(child.WorldRect(), c.child, std::string(c.name) + " child");
    ExpectRect(inner.WorldRect(), c.nested, std::string(c.name) + " nested");
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(nested.RootCanvas(), &s.canvas);
    EXPECT_FLOAT_EQ(nested.ScaleFactor(), c.scale);
  }
}

TEST(RectTransform, ScaleAndRotationActAboutThePivot) {
  UiScene s;
  RectTransform& scaled = s.Add("Scaled", nullptr, {0, 0}, {100, 100});
  scaled.SetLocalScale({2, 2, 1});
  ExpectRect(scaled.WorldRect(), {540, 260, 200, 200}, "scaled");

  RectTransform& turned = s.Add("Turned", nullptr, {0, 0}, {200, 100});
  // Positive angles turn counterclockwise. The bottom-left corner lies (-100, -50) from the pivot
  // at (640, 360) and turns to (50, -100), which is (690, 260). WorldCorners keeps the element's
  // own corner order after a turn, while WorldRect is the upright box around the corners.
  turned.SetRotation(90);
  ExpectRect(turned.WorldRect(), {590, 260, 100, 200}, "turned");
  // The bottom-left corner of the unturned rectangle is now at the lower right.
  EXPECT_NEAR(turned.WorldCorners()[0].x, 690, 1e-3);
  EXPECT_NEAR(turned.WorldCorners()[0].y, 260, 1e-3);
}

TEST(RectTransform, ScreenPointsGoToLocalPointsAndBack) {
  UiScene s;
  RectTransform& rt = s.Add("Scaled", nullptr, {0, 0}, {100, 100});
  rt.SetLocalScale({2, 2, 1});
  rt.SetRotation(30);
  Vector2 local;
  ASSERT_TRUE(rt.ScreenPointToLocal({700, 400}, local));
  const Vector2 back = rt.LocalToScreen(local);
  EXPECT_NEAR(back.x, 700, 1e-3);
  EXPECT_NEAR(back.y, 400, 1e-3);
  // The point is (60, 40) away from the pivot at the screen's centre. Rotation keeps that length
  // and the scale of 2 halves it, so this holds whatever the angle.
  EXPECT_NEAR(local.Magnitude(), Vector2(60, 40).Magnitude() / 2, 1e-3);

  // A scale of 0 cannot be inverted, so the conversion reports failure by its return value. The
  // containment check below fails even for the pivot's own position.
  rt.SetLocalScale({0, 1, 1});
  EXPECT_FALSE(rt.ScreenPointToLocal({700, 400}, local)) << "a collapsed element has no local point";
  EXPECT_FALSE(rt.ContainsScreenPoint({640, 360}));
}

TEST(RectTransform, WorldPositionMovesTheAnchoredPosition) {
  UiScene s;
  s.canvas.SetScaleFactor(2);
  RectTransform& panel = s.Add("Panel", nullptr, {0, 0}, {100, 100});
  RectTransform& child = s.Add("Child", &panel.Object(), {0, 0}, {10, 10});
  child.SetWorldPosition({700, 400});
  EXPECT_NEAR(child.WorldPosition().x, 700, 1e-3);
  EXPECT_NEAR(child.WorldPosition().y, 400, 1e-3);
  EXPECT_NEAR(child.AnchoredPosition().x, 30, 1e-3);  // 60 pixels at scale 2
  EXPECT_NEAR(child.AnchoredPosition().y, 20, 1e-3);
}

TEST(RectTransform, ChangesReachCachedDescendants) {
  UiScene s;
  RectTransform& panel = s.Add("Panel", nullptr, {0, 0}, {400, 300});
  RectTransform& child = s.Add("Child", &panel.Object(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  // This read has to come before the changes: a rectangle that was already resolved must be
  // recomputed after the parent moves or the screen grows, with no loop step between.
  ExpectRect(child.WorldRect(), {440, 210, 10, 10}, "before");
  panel.SetAnchoredPosition({100, 0});
  ExpectRect(child.WorldRect(), {540, 210, 10, 10}, "after the panel moved");
  s.ui.SetScreenSize(1920, 1080);
  // The panel's centre is now (960 + 100, 540), so its lower-left corner, where the child sits, is
  // (860, 390).
  ExpectRect(child.WorldRect(), {860, 390, 10, 10}, "after the screen grew");
}

TEST(RectTransform, ReparentingResolvesAgainstTheNewParentAndSendsNotices) {
  UiScene s;
  RectTransform& a = s.Add("A", nullptr, {-300, 0}, {200, 200});
  RectTransform& b = s.Add("B", nullptr, {300, 0}, {200, 200});
  RectTransform& child = s.Add("Child", &a.Object(), {0, 0}, {20, 20});
  RectTransform& grandchild = s.Add("Grandchild", &child.Object(), {5, 0}, {2, 2});
  std::vector<std::string> log;
  child.onParentChanged.AddListener([&] { log.push_back("child parent"); });
  // The grandchild keeps its direct parent, yet it is told too, because the chain above it
  // changes.
  grandchild.onParentChanged.AddListener([&] { log.push_back("grandchild parent"); });
  a.onChildrenChanged.AddListener([&] { log.push_back("A children"); });
  b.onChildrenChanged.AddListener([&] { log.push_back("B children"); });
  ExpectRect(grandchild.WorldRect(), {344, 359, 2, 2}, "under A");

  // The anchored position is kept, not the place on screen, so the grandchild moves by the 600
  // between A and B. The notices arrive within this call: first the moved elements from the top
  // down, then the old parent, then the new one.
  child.Object().SetParent(&b.Object());
  ExpectRect(grandchild.WorldRect(), {944, 359, 2, 2}, "under B");
  EXPECT_EQ(log, (std::vector<std::string>{"child parent", "grandchild parent", "A children", "B children"}));

  log.clear();
  s.Add("Second", &b.Object(), {0, 0}, {1, 1});
  // The child was at index 0 with Second after it, so this really changes the order and gives B
  // one more notice.
  child.Object().SetSiblingIndex(1);
  EXPECT_EQ(log, (std::vector<std::string>{"B children", "B children"}));
  log.clear();
  child.Object().Destroy();
  EXPECT_TRUE(log.empty()) << "a destroy takes effect at the end of the frame";
  s.m.loop.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"B children"}));
}

TEST(RectTransform, SizeNoticesComeOncePerChangeAndNotForMoves) {
  UiScene s;
  RectTransform& stretched = s.Add("Stretched", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform& fixed = s.Add("Fixed", nullptr, {0, 0}, {50, 50});
  int stretchedNotices = 0, fixedNotices = 0;
  stretched.onSizeChanged.AddListener([&] { ++stretchedNotices; });
  fixed.onSizeChanged.AddListener([&] { ++fixedNotices; });
  // This step settles the starting sizes, so the counts below belong to the changes made after it.
  s.m.loop.Step();
  EXPECT_EQ(stretchedNotices, 0) << "the first resolution is no change";

  s.ui.SetScreenSize(1920, 1080);
  s.m.loop.Step();
  EXPECT_EQ(stretchedNotices, 1);
  EXPECT_EQ(fixedNotices, 0) << "a centred fixed-size element only moved";

  fixed.SetAnchoredPosition({10, 10});
  // Setting the same screen size again changes no size, and the move just before changes a
  // position alone, so both counts stay as they were.
  s.ui.SetScreenSize(1920, 1080);
  s.m.loop.Step();
  EXPECT_EQ(stretchedNotices, 1);
  EXPECT_EQ(fixedNotices, 0);

  fixed.SetSizeDelta({60, 50});
  fixed.SetSizeDelta({70, 50});
  s.m.loop.Step();
  EXPECT_EQ(fixedNotices, 1) << "two changes in a frame are one notice";
}

TEST(RectTransform, SizeWithCurrentAnchorsAndParentEdges) {
  UiScene s;
  RectTransform& panel = s.Add("Panel", nullptr, {0, 0}, {400, 300});
  RectTransform& rt = s.Add("Bar", &panel.Object(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 10});
  // Axis 0 is the horizontal one. The anchors span the panel's 400, so a width of 100 needs a size
  // delta of 100 - 400 = -300.
  rt.SetSizeWithCurrentAnchors(0, 100);
  EXPECT_FLOAT_EQ(rt.SizeDelta().x, -300);
  EXPECT_FLOAT_EQ(rt.Size().x, 100);
  // The panel's top is at 510: an inset of 20 puts the bar's top at 490, and its height of 30 puts
  // the bottom at 460. The x axis is untouched.
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
  ExpectRect(rt.WorldRect(), {590, 210 + 300 - 20 - 30, 100, 30}, "from the top edge");
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 15, 40);
  ExpectRect(rt.WorldRect(), {455, 460, 40, 30}, "from the left edge; y kept");
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST(UiEvent, ChangesDuringARoundTakeEffectFromTheNextOne) {
  Event<int> e;
  std::vector<std::string> log;
  int second = 0;
  // A round calls the listeners that were there when it began: "b" still runs although it is
  // removed here, and the new listener waits for a later round. The id is captured by reference
  // because it is assigned after this lambda is made.
  e.AddListener([&](int v) {
    log.push_back("a" + std::to_string(v));
    e.RemoveListener(second);
    e.AddListener([&](int w) { log.push_back("late" + std::to_string(w)); });
  });
  second = e.AddListener([&](int v) { log.push_back("b" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
  log.clear();
  e.RemoveAllListeners();
  // The test on v ends the recursion: the inner round passes 3, logs once and returns to the outer
  // one.
  e.AddListener([&](int v) {
    log.push_back("x" + std::to_string(v));
    // A nested round of the same event.
    if (v == 2) e.Invoke(3);
  });
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"x2", "x3"}));
}

TEST(UiEvent, AListenerMayEndTheEventItIsCalledFrom) {
  auto owner = std::make_unique<Event<>>();
  int calls = 0;
  owner->AddListener([&] {
    ++calls;
    // Destroys the event while its Invoke is still running. For the second listener to be called,
    // the round must hold its listeners apart from the event object and not touch the event again.
    owner.reset();
  });
  owner->AddListener([&] { ++calls; });
  owner->Invoke();
  EXPECT_EQ(calls, 2) << "the round goes on over its own list";
  EXPECT_EQ(owner, nullptr);
}

}  // namespace
}  // namespace platform::ui
