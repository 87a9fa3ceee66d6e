/*
 * Checks widgets that derive a position, size or scale from something else: screen insets, canvas
 * scale, a followed target or a sprite. The tests build a scene or a bare engine, add the widget,
 * change what it depends on and read the result back. Whether the loop is stepped between change
 * and check matters: a check without a step demands an immediate reaction, one after a step allows
 * a frame for it. Notched and WorldFollow hold the longer setups, whose statements run in a
 * deliberate order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/world/camera.h"
#include "platform/world/transform.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/widgets/canvas_helper.h"
#include "ui/widgets/safe_area.h"
#include "ui/widgets/tests/widget_scene.h"
#include "ui/widgets/ui_behaviour_event_trigger.h"
#include "ui/widgets/world_followers.h"
#include "ui/widgets/z_scalers.h"

namespace {

using namespace widgets_testing;
using ui::Rect;
using ui::Vector2;

void ExpectNear(Vector2 got, Vector2 want, float eps = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
}

TEST(SafeAreaSetter, TheScreenAreaIgnoresVerticalInsetsInLandscape) {
  struct Case {
    float w, h;
    Rect safe, area;
  };
  // Only a screen wider than high gets its full height back: at 2340 x 1080, y 40 and height 1000
  // become 0 and 1080, while x 90 and width 2160 stay. The square row fixes the border, as a
  // comparison with >= would change it.
  const std::vector<Case> cases = {
      {1080, 2340, {0, 0, 1080, 2250}, {0, 0, 1080, 2250}},
      {2340, 1080, {90, 0, 2160, 1080}, {90, 0, 2160, 1080}},
      {2340, 1080, {90, 40, 2160, 1000}, {90, 0, 2160, 1080}},
      {1000, 1000, {0, 50, 1000, 900}, {0, 50, 1000, 900}},  // as high as wide: kept
  };
  for (const Case& c : cases) {
    ui::Screen screen;
    screen.width = c.w;
    screen.height = c.h;
    screen.safeArea = c.safe;
    EXPECT_EQ(SafeAreaSetter::GetScreenArea(screen), c.area) << c.w << " x " << c.h;
  }
}

TEST(SafeAreaSetter, ThePanelIsAnchoredToTheSafeArea) {
  struct Case {
    float w, h;
    Rect safe;
    Vector2 min, max;
  };
  // Anchors are the edges of the area divided by the screen size. With x 90 and width 2160 the
  // right edge is at 2250, and 2250 / 2340 equals 1 - 90 / 2340.
  const std::vector<Case> cases = {
      {1080, 2340, {0, 0, 1080, 2250}, {0, 0}, {1, 2250.0f / 2340}},
      {2340, 1080, {90, 0, 2160, 1080}, {90.0f / 2340, 0}, {1 - 90.0f / 2340, 1}},
      {2340, 1080, {90, 40, 2160, 1000}, {90.0f / 2340, 0}, {1 - 90.0f / 2340, 1}},
      {1280, 720, {0, 0, 1280, 720}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.safe.x << "," << c.safe.y);
    WidgetScene s(c.w, c.h);
    s.ui.SetSafeArea(c.safe);
    GameObject& t = s.Template();
    // The starting anchors and offsets differ from every expected anchor and from zero, so the
    // checks can tell a written anchor from an old one and a kept offset from a reset one.
    ui::RectTransform& panel = s.Add("Safe", &t, {0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {3, 4}, {10, 20});
    panel.Object().AddComponent<SafeAreaSetter>();
    WidgetScene::Show(t);
    ExpectNear(panel.AnchorMin(), c.min);
    ExpectNear(panel.AnchorMax(), c.max);
    EXPECT_EQ(panel.AnchoredPosition(), (Vector2{3, 4})) << "offsets are left as they are";
    EXPECT_EQ(panel.SizeDelta(), (Vector2{10, 20}));
  }
}

TEST(SafeAreaSetter, FollowsTheScreenWhenThePanelChangesSize) {
  WidgetScene s(1080, 2340);
  ui::RectTransform& panel = s.Add("Safe", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& setter = panel.Object().AddComponent<SafeAreaSetter>();
  // No frame has run yet, so the setter must have read the screen while it was being added.
  EXPECT_EQ(setter.lastSafeArea, (Rect{0, 0, 1080, 2340}));
  s.m.loop.Step();
  ui::Screen turned = s.ui.GetScreen();
  turned.width = 2340;
  turned.height = 1080;
  turned.safeArea = {90, 0, 2160, 1080};
  s.ui.SetScreen(turned);
  s.m.loop.Step();
  EXPECT_EQ(setter.lastSafeArea, (Rect{90, 0, 2160, 1080}));
  ExpectNear(panel.AnchorMin(), {90.0f / 2340, 0});
}

// A landscape phone 2340 x 1080 with 90 px notches left and right, a canvas
// at scale 2, a safe panel, and an element in it.
struct Notched {
  // `leftInsetPixels` is the gap between the element and the safe panel in screen pixels. Offsets
  // are in canvas units, so at scale 2 a gap of 2 px is written as 1.
  explicit Notched(float leftInsetPixels, bool autoEdges = true) {
    s.ui.SetSafeArea({90, 0, 2160, 1080});
    s.canvas.SetScaleFactor(2);
    GameObject& t = s.Template();
    ui::RectTransform& safe = s.Add("Safe", &t, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    safe.Object().AddComponent<SafeAreaSetter>();
    element = &ui::CreateUiObject(safe.Object(), "Backdrop");
    element->Stretch();
    element->SetOffsetMin({leftInsetPixels / 2, 0});
    canceller = &element->Object().AddComponent<SafeAreaCanceller>();
    // Set before Show, because the tests read flags and offsets right after construction without
    // stepping the loop.
    canceller->auto_ = autoEdges;
    WidgetScene::Show(t);
  }
  WidgetScene s{2340, 1080};
  ui::RectTransform* element = nullptr;
  SafeAreaCanceller* canceller = nullptr;
};

TEST(SafeAreaCanceller, AnEdgeWithinOnePixelOfTheAreaStretchesToTheScreenEdge) {
  struct Case {
    float leftInset;
    bool cancelLeft;
  };
  // The gap of 1 px shows that the limit itself still counts as touching. The other three edges
  // have no gap and are cancelled in each row.
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.leftInset);
    Notched n(c.leftInset);
    EXPECT_EQ(n.canceller->cancelLeft, c.cancelLeft);
    EXPECT_TRUE(n.canceller->cancelRight);
    EXPECT_TRUE(n.canceller->cancelTop);
    EXPECT_TRUE(n.canceller->cancelBottom);
    EXPECT_FLOAT_EQ(n.element->OffsetMin().x, c.cancelLeft ? -45 : 0) << "90 px at scale 2";
    // A cancelled edge moves outwards by the inset in canvas units, 90 / 2 = 45. Outwards is
    // positive on the right and negative on the left.
    EXPECT_FLOAT_EQ(n.element->OffsetMax().x, 45);
    const Rect world = CanvasHelper::GetWorldRect(*n.element);
    EXPECT_FLOAT_EQ(world.XMax(), 2340);
    if (c.cancelLeft) {
      EXPECT_FLOAT_EQ(world.XMin(), 0);
    }
  }
}

TEST(SafeAreaCanceller, InsetsInCanvasUnitsAndNoFlagsChangeNothing) {
  Notched n(0, /*autoEdges=*/false);
  EXPECT_EQ(n.element->OffsetMin(), (Vector2{0, 0}));
  EXPECT_EQ(n.element->OffsetMax(), (Vector2{0, 0}));
  struct Case {
    float (SafeAreaCanceller::*get)();
    float want;
  };
  // The getters report the insets even with no edge cancelled, so measuring does not depend on the
  // flags.
  const std::vector<Case> cases = {{&SafeAreaCanceller::GetLeftOffset, 45},
                                   {&SafeAreaCanceller::GetRightOffset, 45},
                                   {&SafeAreaCanceller::GetTopOffset, 0},
                                   {&SafeAreaCanceller::GetBottomOffset, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ((n.canceller->*c.get)(), c.want);

  // A canceller that never saw an area looks it up first.
  WidgetScene portrait(1080, 2340);
  portrait.ui.SetSafeArea({0, 60, 1080, 2200});
  ui::RectTransform& e = portrait.Add("E", nullptr, {0, 0}, {10, 10});
  auto& late = e.Object().AddComponent<SafeAreaCanceller>();
  late.lastSafeArea = {};
  // The top inset is what remains above the area, 2340 - (60 + 2200) = 80; the bottom one is the
  // area's y.
  EXPECT_FLOAT_EQ(late.GetTopOffset(), 80);
  EXPECT_FLOAT_EQ(late.GetBottomOffset(), 60);
}

TEST(DepthScalers, FollowTheCanvasScale) {
  struct Case {
    float canvasScale;
    ui::Vector3 start;
    float rectScalerZ;
  };
  // The expected depth is the x scale times the canvas scale, with the sign of the starting z: 1.5
  // * 2, negated, is -3. In the second row x and y differ, and 2 * 0.5 = 1 shows that x is used.
  const std::vector<Case> cases = {
      {2, {1.5f, 1.5f, -1}, -3},  // the sign of the depth scale stays
      {0.5f, {2, 1, 1}, 1},
      {1, {1, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvasScale);
    WidgetScene s;
    s.canvas.SetScaleFactor(c.canvasScale);
    ui::RectTransform& holder = s.Add("Holder", nullptr, {0, 0}, {100, 100});
    holder.SetLocalScale(c.start);
    holder.Object().AddComponent<UIRectZScaler>();
    EXPECT_FLOAT_EQ(holder.LocalScale().z, c.rectScalerZ);
    EXPECT_FLOAT_EQ(holder.LocalScale().x, c.start.x);
    ui::RectTransform& model = s.Add("Model", nullptr, {0, 0}, {100, 100});
    model.Object().AddComponent<ZScaleCanceller>();
    // The canceller takes the inverse, so depth scale times canvas scale comes to 1.
    EXPECT_FLOAT_EQ(model.LocalScale().z, 1 / c.canvasScale);
  }
}

TEST(DepthScalers, LookTheCanvasUpAgainAfterAMove) {
  WidgetScene s;
  s.canvas.SetScaleFactor(2);
  ui::RectTransform& other = ui::CreateUiObject(s.m.engine, "Other");
  other.Object().AddComponent<ui::Canvas>().SetScaleFactor(4);
  ui::RectTransform& holder = s.Add("Holder", nullptr, {0, 0}, {100, 100});
  auto& scaler = holder.Object().AddComponent<UIRectZScaler>();
  EXPECT_EQ(scaler.Direction(), 1);
  ui::RectTransform& model = s.Add("Model", nullptr, {0, 0}, {100, 100});
  model.Object().AddComponent<ZScaleCanceller>();
  // No frame runs before the checks, so both components must react to the change of parent itself.
  // Under scale 4 the holder gets 1 * 4 and the model 1 / 4.
  holder.Object().SetParent(&other.Object());
  model.Object().SetParent(&other.Object());
  EXPECT_FLOAT_EQ(holder.LocalScale().z, 4);
  EXPECT_FLOAT_EQ(model.LocalScale().z, 0.25f);
  // Without a canvas nothing changes.
  holder.Object().SetParent(nullptr);
  EXPECT_FLOAT_EQ(holder.LocalScale().z, 4);
}

TEST(FixedWidthCamera, KeepsTheWidthOfASixteenByNineScreen) {
  struct Case {
    int w, h;
    float size;
  };
  // A half height of 2 at 16:9 shows 2 * 2 * 16 / 9 = 7.111 units across. At 1024 x 768 the aspect
  // is 4 / 3, so the half height must be 7.111 / (2 * 4 / 3) = 2.6667.
  const std::vector<Case> cases = {{1920, 1080, 2}, {1024, 768, 2.6667f}, {1080, 1920, 6.3210f}, {2340, 1080, 1.6410f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    platform::engine::ManualEngine m;
    GameObject& o = m.engine.CreateObject("Main Camera");
    auto& camera = o.AddComponent<platform::world::Camera>(c.w, c.h);
    o.AddComponent<FixedWidthCamera>();
    m.loop.Step();
    EXPECT_NEAR(camera.OrthographicSize(), c.size, 5e-4);
    EXPECT_NEAR(camera.VisibleSize().w, 2 * 2 * 16.0f / 9, 1e-4) << "the visible width stays";
  }
  // A first argument of 0 must give the second back unchanged.
  EXPECT_FLOAT_EQ(FixedWidthCamera::OrthographicSizeFor(0, 2), 2);
}

struct WorldFollow {
  // The marker starts at an offset of (2, 1, 0) from the target and at half size. `targetScale`
  // must be in place before the first step, which takes the reference.
  explicit WorldFollow(bool keepOffset, platform::world::Vec3 targetScale = {1, 1, 1}) {
    target = &platform::world::Transform::Of(m.engine.CreateObject("Hero"));
    target->SetPosition({10, 0, 0});
    target->SetLocalScale(targetScale);
    GameObject& o = m.engine.CreateObject("Marker");
    own = &platform::world::Transform::Of(o);
    own->SetPosition({12, 1, 0});
    own->SetLocalScale({0.5f, 0.5f, 0.5f});
    follow = &o.AddComponent<FollowTransform>();
    follow->targetTransform = &target->Object();
    follow->keepInitialOffset = keepOffset;
  }
  platform::engine::ManualEngine m;
  platform::world::Transform* target = nullptr;
  platform::world::Transform* own = nullptr;
  FollowTransform* follow = nullptr;
};

TEST(FollowTransform, FollowsPositionAndScaleOfTheTarget) {
  using V = platform::world::Vec3;
  struct Case {
    bool keepOffset;
    V targetPosition;
    V targetScale;
    V position;
    float scale;
  };
  // The position is the target's plus the offset times the target's growth: at 20 with scale 2, x
  // is 20 + 2 * 2 = 24 and y is 0 + 1 * 2 = 2. The marker's scale grows by the same factor, even
  // without an offset: 0.5 * 3 = 1.5.
  const std::vector<Case> cases = {
      {true, {10, 0, 0}, {1, 1, 1}, {12, 1, 0}, 0.5f},
      {false, {10, 0, 0}, {1, 1, 1}, {10, 0, 0}, 0.5f},
      {true, {20, 0, 5}, {1, 1, 1}, {22, 1, 5}, 0.5f},
      {true, {20, 0, 0}, {2, 2, 2}, {24, 2, 0}, 1},  // the offset grows with the target
      {false, {20, 0, 0}, {3, 3, 3}, {20, 0, 0}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keepOffset << " " << c.targetPosition.x << " " << c.targetScale.x);
    WorldFollow f(c.keepOffset);
    // This step records the reference distance and scale. Moving the target before it would make
    // the moved state the reference.
    f.m.loop.Step();
    ASSERT_TRUE(f.follow->initialized);
    f.target->SetPosition(c.targetPosition);
    f.target->SetLocalScale(c.targetScale);
    f.m.loop.Step();
    const V p = f.own->Position();
    EXPECT_NEAR(p.x, c.position.x, 1e-4);
    EXPECT_NEAR(p.y, c.position.y, 1e-4);
    EXPECT_NEAR(p.z, c.position.z, 1e-4);
    EXPECT_NEAR(f.own->LocalScale().x, c.scale, 1e-5);
  }
}

TEST(FollowTransform, AReferenceScaleOfZeroLengthLeavesTheScaleAndKeepsThePositionFinite) {
  // Growth is a ratio to the reference scale, which cannot be formed from 0. The offset then
  // applies unscaled, 0 + 2 = 2, and the marker keeps its 0.5.
  WorldFollow f(/*keepOffset=*/true, {0, 0, 0});
  f.m.loop.Step();
  f.target->SetLocalScale({2, 2, 2});
  f.target->SetPosition({0, 0, 0});
  f.m.loop.Step();
  const platform::world::Vec3 p = f.own->Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_FLOAT_EQ(f.own->LocalScale().x, 0.5f);
}

TEST(FollowTransform, AUiElementTakesTheCurrentDistanceAsNewReferenceWhenItChangesSize) {
  WidgetScene s;
  ui::RectTransform& target = s.Add("Target", nullptr, {100, 0}, {50, 50});
  ui::RectTransform& marker = s.Add("Marker", nullptr, {100, 40}, {20, 20});
  auto& follow = marker.Object().AddComponent<FollowTransform>();
  follow.targetTransform = &target.Object();
  follow.keepInitialOffset = true;
  s.m.loop.Step();
  target.SetAnchoredPosition({-100, 0});
  s.m.loop.Step();
  ExpectNear(marker.AnchoredPosition(), {-100, 40});
  // A move alone would be pulled back to the old offset of (0, 40). The resize before the next
  // step makes (0, -60) the offset to keep.
  marker.SetAnchoredPosition({-100, -60});
  marker.SetSizeDelta({30, 30});
  s.m.loop.Step();  // the size change makes the current distance the reference
  target.SetAnchoredPosition({0, 0});
  s.m.loop.Step();
  ExpectNear(marker.AnchoredPosition(), {0, -60});
}

TEST(FollowTransform, SizeChangesReachItThroughTheObjectsOneTrigger) {
  WidgetScene s;
  ui::RectTransform& target = s.Add("Target", nullptr, {100, 0}, {50, 50});
  ui::RectTransform& marker = s.Add("Marker", nullptr, {100, 40}, {20, 20});
  // Another helper of the object put a trigger there first: both share it.
  auto& trigger = marker.Object().AddComponent<UIBehaviourEventTrigger>();
  auto& follow = marker.Object().AddComponent<FollowTransform>();
  follow.targetTransform = &target.Object();
  follow.keepInitialOffset = true;
  s.m.loop.Step();
  // The follower must find the existing trigger instead of adding a second one.
  EXPECT_EQ(marker.Object().GetComponents<UIBehaviourEventTrigger>().size(), 1u);

  // With the trigger off, a size change is no new reference.
  trigger.SetEnabled(false);
  marker.SetAnchoredPosition({100, -60});
  marker.SetSizeDelta({30, 30});
  // The follower still holds its offset of (0, 40), so this step undoes the move to -60.
  s.m.loop.Step();
  ExpectNear(marker.AnchoredPosition(), {100, 40});
  trigger.SetEnabled(true);
  marker.SetAnchoredPosition({100, -60});
  marker.SetSizeDelta({40, 40});
  s.m.loop.Step();
  target.SetAnchoredPosition({0, 0});
  s.m.loop.Step();
  ExpectNear(marker.AnchoredPosition(), {0, -60});

  // A follower gone leaves the shared trigger without its listener.
  follow.Destroy();
  // The listener count is read after another frame, so the test does not require the removal to
  // finish within Destroy.
  s.m.loop.Step();
  EXPECT_EQ(trigger.onUIRectDimensionsChange.ListenerCount(), 0u);
}

TEST(UIBehaviourEventTrigger, ASizeChangeOfTheElementIsRaisedWhileItIsActive) {
  WidgetScene s;
  ui::RectTransform& rt = s.Add("Panel", nullptr, {0, 0}, {100, 50});
  auto& trigger = rt.Object().AddComponent<UIBehaviourEventTrigger>();
  int raised = 0;
  trigger.onUIRectDimensionsChange.AddListener([&] { ++raised; });
  s.m.loop.Step();
  // How often the first layout raises the event is left open; later counts are relative to this
  // one.
  const int afterFirstLayout = raised;
  rt.SetSizeDelta({120, 50});
  s.m.loop.Step();
  EXPECT_EQ(raised, afterFirstLayout + 1);
  // A move without a resize must not raise the event.
  rt.SetAnchoredPosition({30, 0});
  s.m.loop.Step();
  EXPECT_EQ(raised, afterFirstLayout + 1);
  trigger.SetEnabled(false);
  rt.SetSizeDelta({140, 50});
  s.m.loop.Step();
  EXPECT_EQ(raised, afterFirstLayout + 1);
}

TEST(CanvasHelper, WorldRectanglesAndCanvasPositions) {
  WidgetScene s;
  s.canvas.SetScaleFactor(2);
  ui::RectTransform& e = s.Add("E", nullptr, {0, 0}, {100, 50});
  e.SetLocalScale({2, 2, 1});
  // 100 x 50 units are doubled by the element's own scale and again by the canvas, giving 400 x
  // 200 px. Around the centre (640, 360) the lower left corner is at (440, 260).
  EXPECT_EQ(CanvasHelper::GetWorldRect(e), (Rect{440, 260, 400, 200}));
  // Canvas positions are in canvas units: the centre (640, 360) divided by the scale of 2 is (320,
  // 180). The move below adds (160, -90) to that.
  ExpectNear(CanvasHelper::GetCanvasPosition(s.canvas.Rect(), e), {320, 180});
  e.SetAnchoredPosition({160, -90});  // 320 px right and 180 px down
  ExpectNear(CanvasHelper::GetCanvasPosition(s.canvas.Rect(), e), {480, 90});
}

TEST(HitTestSortOrder, RanksOverlayCanvasesByTheirRootAndOthersLast) {
  WidgetScene s;
  ui::RectTransform& popupRoot = ui::CreateUiObject(s.m.engine, "Popups");
  auto& popups = popupRoot.Object().AddComponent<ui::Canvas>();
  popups.SetSortingOrder(5);
  ui::RectTransform& lifted = ui::CreateUiObject(popupRoot.Object(), "Lifted");
  auto& liftedCanvas = lifted.Object().AddComponent<ui::Canvas>();
  liftedCanvas.SetOverrideSorting(true);
  // The canvas's own 9 differs from the root's 5, so the priority checked below shows which one
  // counts.
  liftedCanvas.SetSortingOrder(9);
  ui::RectTransform& worldRoot = ui::CreateUiObject(s.m.engine, "WorldLabels");
  worldRoot.Object().AddComponent<ui::Canvas>().SetRenderMode(ui::Canvas::RenderMode::WorldSpace);

  auto& onPopups = popupRoot.Object().AddComponent<HitTestSortOrder>();
  auto& onLifted = lifted.Object().AddComponent<HitTestSortOrder>();
  auto& onWorld = worldRoot.Object().AddComponent<HitTestSortOrder>();
  EXPECT_EQ(onPopups.SortOrderPriority(), popups.RenderOrder());
  EXPECT_GT(popups.RenderOrder(), s.canvas.RenderOrder());
  EXPECT_EQ(onLifted.SortOrderPriority(), 5) << "the root's sorting order";
  // The smallest int32_t leaves no priority that could rank behind a world space canvas.
  EXPECT_EQ(onWorld.SortOrderPriority(), std::numeric_limits<int32_t>::min());
  std::vector<HitTestSortOrder*> testers = {&onWorld, &onPopups, &onLifted};
  HitTestSortOrder::Order(testers);
  EXPECT_EQ(testers, (std::vector<HitTestSortOrder*>{&onLifted, &onPopups, &onWorld}));
}

TEST(ResizeImageCanvasHeight, FillsTheCanvasHeightAtTheSpritesAspect) {
  WidgetScene s;
  ui::Image& map = s.AddImage("Map", nullptr, {0, 0}, {10, 10});
  auto& resize = map.Object().AddComponent<ResizeImageCanvasHeight>();
  resize.image = &map;
  resize.imgRect = &map.Rect();
  {
    shell_testing::LogRecorder log;
    resize.Init(720);
    // Without a sprite there is no aspect to work from, so Init logs one entry and leaves the size
    // alone.
    ASSERT_EQ(log.sink->lines.size(), 1u);
    EXPECT_EQ(log.sink->lines[0].code, 10018);
    EXPECT_EQ(log.sink->lines[0].text, "map image is missing");
    EXPECT_EQ(map.Rect().Size(), (Vector2{10, 10}));
  }
  map.SetSprite(ui::MakeSprite("world_map", {2048, 1024}));
  resize.Init(720);
  // The height is the value passed in, and the width follows the sprite: 720 * 2048 / 1024 = 1440.
  EXPECT_EQ(map.Rect().Size(), (Vector2{1440, 720}));
}

}  // namespace
