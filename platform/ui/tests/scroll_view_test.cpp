/*
 * Exercises scrolling: dragging, inertia, the elastic and clamped ends, normalised positions, taps
 * against drags, the wheel, the position indicator and SmoothDamp. Most tests build a ListRig,
 * send pointer input through the scene's driver or event system, and read the content's anchored
 * y, which is the distance scrolled. Input moves the content during the call, while inertia,
 * spring-back and value events come with later steps of the loop. Distances are screen pixels as
 * well as canvas units here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/scroll_view.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui {
namespace {

using testing::UiScene;

// A 200 x 200 viewport in the middle of the screen (y 260 to 460) holding a
// list 1000 high, anchored at its top.
struct ListRig {
  UiScene s;
  ScrollRect* scroll;
  RectTransform* content;
  // The closing step lets the view and content settle before a test sends input or reads
  // positions.
  ListRig() {
    Image& view = s.AddImage("View", nullptr, {0, 0}, {200, 200});
    view.Object().AddComponent<RectMask2D>();
    scroll = &view.Object().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // The content spans the view's width and hangs from its top by a pivot on its own top edge.
    // Its y is therefore 0 at the start of the list and 1000 - 200 = 800 at the end.
    content = &s.Add("Content", &view.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll->SetContent(content);
    s.m.loop.Step();
  }
  float Y() const { return content->AnchoredPosition().y; }
};

TEST(ScrollView, ADragMovesTheContentWithTheFingerAndInertiaCarriesItOn) {
  ListRig r;
  r.s.driver.Drag({640, 300}, {640, 400}, 5);
  EXPECT_FLOAT_EQ(r.Y(), 100) << "the content follows the finger from the press";
  const float v0 = r.scroll->Velocity().y;
  EXPECT_GT(v0, 500) << "the finger moved 1200 units a second";
  const float y0 = r.Y();
  r.s.m.loop.Step();
  // The speed falls to 0.135 of itself in a second, so a frame keeps the 60th root of that, about
  // 0.967. The expected position uses the reduced speed: a frame slows the content first and moves
  // it afterwards.
  const float keep = std::pow(0.135f, 1.0f / 60);
  EXPECT_NEAR(r.scroll->Velocity().y, v0 * keep, 1e-2);
  EXPECT_NEAR(r.Y(), y0 + v0 * keep / 60, 1e-3);
  float last = r.Y();
  for (int i = 0; i < 600; ++i) {
    r.s.m.loop.Step();
    ASSERT_GE(r.Y(), last) << "frame " << i;
    last = r.Y();
  }
  EXPECT_EQ(r.scroll->Velocity().y, 0) << "slow enough to stop";
  // Even from the finger's full 1200 units a second the glide would add about 590, ending near
  // 690. The content thus stops by slowing down and not by meeting the end at 800.
  EXPECT_LT(r.Y(), 800);
  r.s.m.loop.Step();
  EXPECT_EQ(r.Y(), last);
}

// A kind that keeps drags to itself only while a flag says so.
struct GatedScrollRect : ScrollRect {
  bool take = true;
  int refused = 0;
  // A refused drag is not passed to the base class, and without that start its later moves leave
  // the content where it was. The counter shows that a drag begins once, however many frames it
  // lasts.
  void OnBeginDrag(PointerEventData& e) override {
    if (take) {
      ScrollRect::OnBeginDrag(e);
    } else {
      ++refused;
    }
  }
};

TEST(ScrollView, ADerivedKindChoosesWhichDragsItHandles) {
  for (bool take : {true, false}) {
    UiScene s;
    Image& view = s.AddImage("View", nullptr, {0, 0}, {200, 200});
    auto& scroll = view.Object().AddComponent<GatedScrollRect>();
    scroll.take = take;
    scroll.SetHorizontal(false);
    // With inertia off, the content rests at the dragged distance and can be compared exactly.
    scroll.SetInertia(false);
    RectTransform& content = s.Add("Content", &view.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll.SetContent(&content);
    s.m.loop.Step();
    s.driver.Drag({640, 300}, {640, 400}, 5);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, take ? 100 : 0);
    EXPECT_EQ(scroll.refused, take ? 0 : 1);
  }
}

TEST(ScrollView, WithoutInertiaTheContentStopsWithTheFinger) {
  ListRig r;
  r.scroll->SetInertia(false);
  r.s.driver.Drag({640, 300}, {640, 400}, 5);
  r.s.m.loop.Frames(10);
  EXPECT_FLOAT_EQ(r.Y(), 100);
}

TEST(ScrollView, PullingPastTheEndStretchesElasticallyAndSpringsBack) {
  ListRig r;
  // Drags the list down from its top, so y goes negative. The resistance lets 100 of finger travel
  // show as about 43.
  r.s.driver.Drag({640, 400}, {640, 300}, 5);
  // 100 over the end in a 200 view: 200 × (1 − 1 / (100 × 0.55 / 200 + 1)).
  EXPECT_NEAR(r.Y(), -200 * (1 - 1 / 1.275f), 1e-3);
  // The finger's speed carries it a little further out first.
  const float released = r.Y();
  // Tracks the furthest point of the stretch, which may exceed the point of release by less than 5
  // before the spring wins.
  float lowest = released;
  for (int i = 0; i < 30; ++i) {
    r.s.m.loop.Step();
    lowest = std::min(lowest, r.Y());
    ASSERT_LT(r.Y(), 0.01f) << "no overshoot past the end, frame " << i;
  }
  EXPECT_GT(lowest, released - 5);
  EXPECT_NEAR(r.Y(), 0, 0.5);
  r.s.m.loop.Frames(60);
  EXPECT_NEAR(r.Y(), 0, 0.01);
  EXPECT_EQ(r.scroll->Velocity().y, 0);
}

TEST(ScrollView, ClampedContentNeverLeavesItsRange) {
  ListRig r;
  r.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  // The same pull that stretches an elastic list to about -43 leaves a clamped one at 0.
  r.s.driver.Drag({640, 400}, {640, 300}, 5);
  EXPECT_FLOAT_EQ(r.Y(), 0);
  // Five drags of 180 ask for 900, more than the 800 there is to scroll, and inertia pushes on
  // after them.
  r.s.driver.Drag({640, 270}, {640, 450}, 2);
  r.s.driver.Drag({640, 270}, {640, 450}, 2);
  r.s.driver.Drag({640, 270}, {640, 450}, 2);
  r.s.driver.Drag({640, 270}, {640, 450}, 2);
  r.s.driver.Drag({640, 270}, {640, 450}, 2);
  r.s.m.loop.Frames(120);
  EXPECT_FLOAT_EQ(r.Y(), 800);
}

TEST(ScrollView, NormalisedPositionsReadAndMoveTheContent) {
  ListRig r;
  EXPECT_FLOAT_EQ(r.scroll->VerticalNormalizedPosition(), 1) << "at the top";
  r.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(r.Y(), 800);
  // Position 1 is the top and 0 the end, so y = (1 - 0.25) × 800 = 600.
  r.scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(r.Y(), 600);
  EXPECT_FLOAT_EQ(r.scroll->VerticalNormalizedPosition(), 0.25f);
  std::vector<float> seen;
  // Added after the moves above, the listener still hears of them: the change is reported in the
  // next frame, once and with the final value.
  r.scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p.y); });
  r.s.m.loop.Step();
  EXPECT_EQ(seen, (std::vector<float>{0.25f}));
  r.s.m.loop.Step();
  EXPECT_EQ(seen.size(), 1u) << "no change, no event";
}

TEST(ScrollView, APressOrStopMovementHaltsTheInertia) {
  ListRig r;
  r.s.driver.Drag({640, 300}, {640, 400}, 5);
  r.s.m.loop.Step();
  ASSERT_GT(r.scroll->Velocity().y, 0);
  // The press itself clears the speed, before a frame runs. The frames below confirm that nothing
  // sets the content moving again while the pointer is held.
  r.s.ui.Events().PointerDown(1, {640, 360});
  EXPECT_EQ(r.scroll->Velocity().y, 0);
  const float y = r.Y();
  r.s.m.loop.Frames(5);
  EXPECT_EQ(r.Y(), y);
  // Releases the pointer so that the second half starts with none held down.
  r.s.ui.Events().PointerUp(1, {640, 360});

  r.s.driver.Drag({640, 300}, {640, 400}, 5);
  r.scroll->StopMovement();
  const float y2 = r.Y();
  r.s.m.loop.Frames(5);
  EXPECT_EQ(r.Y(), y2);
}

TEST(ScrollView, AButtonInTheListIsClickedByATapAndScrolledByADrag) {
  ListRig r;
  Button& item = r.s.AddButton("Item", &r.content->Object(), "Item 1", {0, 0}, {180, 80});
  // AddButton places the item by the content's centre. Moving its anchors and pivot to the top
  // edge makes the offset below count from the start of the list.
  item.Object().GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  item.Object().GetComponent<RectTransform>()->SetPivot({0.5f, 1});
  item.Object().GetComponent<RectTransform>()->SetAnchoredPosition({0, -10});  // y 370 to 450
  int clicks = 0;
  item.onClick.AddListener([&] { ++clicks; });
  r.s.driver.ClickButton("Item 1");
  EXPECT_EQ(clicks, 1);
  // The press lands on the button, but once the pointer moves the list takes the gesture over and
  // follows it for the full 30.
  r.s.driver.Drag({640, 410}, {640, 440}, 3);
  EXPECT_EQ(clicks, 1) << "a drag is no click";
  EXPECT_FLOAT_EQ(r.Y(), 30);
  // Scrolled out of the viewport, the item is clipped away and takes no press.
  r.scroll->SetVerticalNormalizedPosition(0);
  r.s.m.loop.Step();
  // At the end of the list the item has risen by 800, to y 1170 and above, while the viewport
  // stops at 460.
  EXPECT_THROW(r.s.driver.ClickButton("Item 1"), testing::UiDriverError);
}

TEST(ScrollView, TheWheelMovesTheListAsADragWouldAndStopsAtItsEnds) {
  struct Case {
    float start;
    float notches;  // > 0 turned up
    float want;
  };
  // A whole notch moves the content by 60, so 300 with two notches up gives 180. From 780 a notch
  // down would reach 840 and is held at 800.
  const Case cases[] = {
      {0, -1, 60},      // down shows what is below: the content moves up
      {300, 2, 180},    // up shows what is above
      {0, 1, 0},        // nothing above the top
      {780, -1, 800},   // the bottom end: 1000 high in a 200 view
      {0, -0.5f, 30},   // a touchpad's fraction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.notches));
    ListRig r;
    r.content->SetAnchoredPosition({0, c.start});
    r.s.m.loop.Step();
    // Over a button in the list, as a drag there would be.
    Button& item = r.s.AddButton("Item", &r.content->Object(), "Item", {0, 0}, {180, 1000});
    item.Object().GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The button does not take the turn, which goes up to the scroll view around it. The content
    // has moved when the call returns, before a frame runs.
    r.s.ui.Events().Scroll(EventSystem::kMousePointer, {640, 360}, {0, c.notches});
    EXPECT_FLOAT_EQ(r.Y(), c.want);
    // No spring back and no inertia: it stays where the wheel put it.
    r.s.m.loop.Frames(30, 1.0 / 60);
    EXPECT_FLOAT_EQ(r.Y(), c.want);
  }
}

TEST(ScrollView, AWheelTurnAlongNoAxisOfTheInnerViewScrollsTheOuterOne) {
  ListRig r;
  // A row that scrolls sideways inside the list.
  Image& row = r.s.AddImage("Row", &r.content->Object(), {0, 0}, {200, 100});
  row.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  row.Rect().SetPivot({0.5f, 1});
  row.Rect().SetAnchoredPosition({0, 0});  // y 360 to 460
  // It may scroll up and down too: its content fits, so the turn goes on.
  auto& inner = row.Object().AddComponent<ScrollRect>();
  // The strip is as high as the row and 800 wide, so it has 600 to scroll sideways and nothing to
  // scroll up or down.
  RectTransform& strip = r.s.Add("Strip", &row.Object(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {800, 0});
  inner.SetContent(&strip);
  r.s.m.loop.Step();

  r.s.ui.Events().Scroll(EventSystem::kMousePointer, {640, 400}, {0, -1});
  EXPECT_FLOAT_EQ(r.Y(), 60);
  EXPECT_FLOAT_EQ(strip.AnchoredPosition().x, 0);
  // The list has moved up by 60, so the row now covers y 420 to 520 and is cut off at 460. The
  // point moves to 440 to stay on it.
  r.s.ui.Events().Scroll(EventSystem::kMousePointer, {640, 440}, {1, 0});
  EXPECT_FLOAT_EQ(strip.AnchoredPosition().x, -60) << "turned right shows what is right";
  EXPECT_FLOAT_EQ(r.Y(), 60);
  // Outside every view the turn goes nowhere.
  r.s.ui.Events().Scroll(EventSystem::kMousePointer, {40, 40}, {0, -1});
  EXPECT_FLOAT_EQ(r.Y(), 60);
}

TEST(ScrollView, TheIndicatorShowsThePartInViewAndHidesWhileEverythingFits) {
  ListRig r;
  Image& track = r.s.AddImage("Track", nullptr, {110, 0}, {8, 200});
  Image& handle = r.s.AddImage("Handle", &track.Object(), {0, 0}, {0, 0});
  // The handle has a size of 0 beyond its anchors, so the anchors the indicator sets are exactly
  // the part of the track it covers.
  handle.Rect().SetAnchors({0, 0}, {1, 1});
  auto& indicator = track.Object().AddComponent<ScrollIndicator>();
  indicator.SetScroll(r.scroll);
  indicator.SetHandle(&handle.Rect());
  struct Case {
    float normalised;  // 1 at the top
    float from, to;    // the handle's share of the track
  };
  // The view shows 200 / 1000 = 0.2 of the list, which is the handle's length. Its lower edge is
  // at 0.8 times the position, so 0.5 covers 0.4 to 0.6.
  for (const Case& c : {Case{1, 0.8f, 1}, Case{0, 0, 0.2f}, Case{0.5f, 0.4f, 0.6f}}) {
    r.scroll->SetVerticalNormalizedPosition(c.normalised);
    r.s.m.loop.Step();
    EXPECT_TRUE(handle.Object().ActiveInHierarchy());
    EXPECT_TRUE(track.Enabled());
    EXPECT_NEAR(handle.Rect().AnchorMin().y, c.from, 1e-3) << c.normalised;
    EXPECT_NEAR(handle.Rect().AnchorMax().y, c.to, 1e-3) << c.normalised;
  }
  // At 150 high the content fits the view of 200, and there is nothing to indicate.
  r.content->SetSizeDelta({0, 150});
  r.s.m.loop.Step();
  EXPECT_FALSE(handle.Object().ActiveInHierarchy());
  EXPECT_FALSE(track.Enabled());
}

TEST(ScrollView, SmoothDampReachesItsTargetWithoutOvershoot) {
  // SmoothDamp updates v through its reference. The same variable must go into the next call, or
  // the motion would start from rest in each frame.
  float v = 0, x = 0;
  // 120 frames are 2 seconds, twenty times the smoothing time of 0.1.
  for (int i = 0; i < 120; ++i) {
    x = SmoothDamp(x, 100, v, 0.1f, 1.0f / 60);
    ASSERT_LE(x, 100);
  }
  EXPECT_NEAR(x, 100, 1e-3);
}

}  // namespace
}  // namespace platform::ui
