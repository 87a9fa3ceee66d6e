/*
 * Runs scroll widgets inside a simulated scene and checks where their content ends up. Two
 * fixtures build small view trees, show them and expose the objects that the tests read back. A
 * test calls a widget or drags a simulated pointer, steps the loop so that timed work advances,
 * then compares positions, drag logs or axis flags. Both fixtures switch inertia off and leave
 * movement unrestricted, so the content neither coasts nor springs back and its position comes
 * from the snap or drag under test.
 */
#include "ui/widgets/scroll_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using ui::Vector2;

// A scroll view whose frame spans 200 to 1000 on a 1400-high screen, with a
// 2000-high content pivoted at its top; elements are placed by their edges
// while the content rests at 0.
struct Frame {
  // The view's anchors and pivot are 0, so {100, 200} is its lower left corner and 200 + 800 =
  // 1000 its upper edge. The content hangs from that edge, and a larger content y moves its
  // elements up the screen.
  explicit Frame(float scale = 1) {
    s.canvas.SetScaleFactor(scale);
    GameObject& t = s.Template();
    ui::RectTransform& viewRect =
        s.Add("View", &t, {0, 0}, {0, 0}, {0, 0}, Vector2{100, 200}, Vector2{600, 800});
    view = &viewRect.Object();
    view->AddComponent<ui::Image>();
    scroll = &view->AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ui::ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    content = &s.Add("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll->SetContent(content);
    scroller = &view->AddComponent<AutoScroller>();
    scroller->scrollRect = scroll;
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  // An element whose world edges are `bottom` and `top` in canvas units.
  ui::RectTransform& Element(float bottom, float top) {
    // Anchored to the content's top, which rests at 1000, with the pivot at the element's bottom:
    // a bottom edge of 500 becomes y = 500 - 1000 = -500. This holds while the content is at 0;
    // after a shift the element must be corrected.
    return s.Add("E", &content->Object(), {0, 1}, {0, 1}, {0, 0}, {0, bottom - 1000}, {100, top - bottom});
  }
  float Y() const { return content->AnchoredPosition().y; }

  WidgetScene s{1280, 1400};
  GameObject* view = nullptr;
  ui::ScrollRect* scroll = nullptr;
  ui::RectTransform* content = nullptr;
  AutoScroller* scroller = nullptr;
};

// A snap moves the content as far as needed and no further. For the element from 100 to 300 the
// bottom rises 450 - 100 = 350. One 600 high cannot fit, so its top decides: 940 - 900 = 40.
TEST(AutoScroller, SnapToElementKeepsTheElementBetweenTheMargins) {
  struct Case {
    float bottom, top, move;
  };
  // U = 1000 - 60 = 940, L = 200 + 250 = 450.
  const std::vector<Case> cases = {
      {500, 600, 0},     // inside already
      {1000, 1100, -160},  // its top to 940
      {100, 300, 350},   // its bottom to 450
      {300, 900, 40},    // taller than the 490 between the limits: its top to 940
  };
  // The expected numbers are the same at both scales, which ties edges, margins and moves to
  // canvas units and not to pixels.
  for (float scale : {1.0f, 2.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.bottom << " ... " << c.top << " at scale " << scale);
      Frame f(scale);
      ui::RectTransform& e = f.Element(c.bottom, c.top);
      // The content starts at 10 and the element is lowered by 10 within it, so its world edges
      // stay as the case gives them. Ending at 10 + move shows that the move is added to the
      // current position.
      f.content->SetAnchoredPosition({0, 10});
      e.SetAnchoredPosition(e.AnchoredPosition() - Vector2{0, 10});
      // Gives the snap a running velocity to clear; it must read 0 afterwards.
      f.scroll->SetVelocity({0, 300});
      f.scroller->SnapToElement(e, true);
      EXPECT_FLOAT_EQ(f.scroller->FrameTop(), 1000);
      EXPECT_FLOAT_EQ(f.scroller->FrameBottom(), 200);
      EXPECT_FLOAT_EQ(f.Y(), 10 + c.move);
      EXPECT_EQ(f.scroll->Velocity(), (Vector2{0, 0}));
    }
  }
}

TEST(AutoScroller, ASmoothSnapGlidesAndEndsExactlyOnTheTarget) {
  Frame f;
  ui::RectTransform& e = f.Element(100, 300);
  f.scroller->SnapToElement(e, false);
  // Read before the loop is stepped, so the call itself must have made the first part of the move.
  const float first = f.Y();
  EXPECT_GT(first, 0) << "the first frame already moved";
  EXPECT_LT(first, 350);
  float last = first;
  int frames = 0;
  // The comparison is exact: the glide must land on 350, not merely come near it. The limit of 120
  // frames ends the loop if it never does.
  while (f.Y() != 350 && frames < 120) {
    f.s.m.loop.Step();
    EXPECT_GE(f.Y(), last) << "never back";
    last = f.Y();
    ++frames;
  }
  EXPECT_FLOAT_EQ(f.Y(), 350);
  EXPECT_LT(frames, 60) << "a smoothing time of 0.1 s";
  EXPECT_EQ(f.scroller->RunningTaskCount(), 0u);
}

TEST(AutoScroller, AMoveInterruptedByTheFingerStopsWhereItIs) {
  Frame f;
  f.scroller->SnapToElement(f.Element(100, 300), false);
  // Three frames leave the glide short of 350, so the drag meets it while it is still running.
  f.s.m.loop.Frames(3);
  const Vector2 c = f.s.driver.CenterOf(*f.view);
  f.s.driver.Drag(c, c + Vector2{0, 40}, 2);
  // Taken after the finger is lifted, because the drag moves the content too. From here on it must
  // stand still for 60 frames, longer than an undisturbed glide takes.
  const float where = f.Y();
  f.s.m.loop.Frames(60);
  EXPECT_FLOAT_EQ(f.Y(), where) << "no jump to the target";
  EXPECT_LT(f.Y(), 350);
  EXPECT_EQ(f.scroller->RunningTaskCount(), 0u);
}

// The lower target is the content's height times its pivot, 2000 × 1 = 2000; the frame's height of
// 800 is not subtracted.
TEST(AutoScroller, ScrollsToEitherEnd) {
  Frame f;
  f.scroller->ScrollToBottom();
  f.s.m.loop.Frames(60);
  EXPECT_FLOAT_EQ(f.Y(), 2000) << "h × p for a content pivoted at its top";
  f.scroller->ScrollToTop();
  f.s.m.loop.Frames(60);
  // Toward 0 the smoothing counts as done only next to nothing.
  EXPECT_NEAR(f.Y(), 0, 0.01f);
}

// Counts the drags that reach an enclosing element.
struct DragRecorder : platform::engine::Component,
                      ui::IBeginDragHandler,
                      ui::IDragHandler,
                      ui::IEndDragHandler {
  void OnBeginDrag(ui::PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(ui::PointerEventData&) override { log.push_back("drag"); }
  void OnEndDrag(ui::PointerEventData&) override { log.push_back("end"); }
  std::vector<std::string> log;
};

// Outer holds Middle, which holds the list, and both ancestors record drags. That tells a drag
// passed to every ancestor from one sent to a single given parent.
struct Nested {
  Nested(bool horizontal, bool vertical, bool explicitParent = false) {
    GameObject& t = s.Template();
    ui::RectTransform& outerRect = s.Add("Outer", &t, {0, 0}, {800, 600});
    outerRect.Object().AddComponent<ui::Image>();
    outer = &outerRect.Object().AddComponent<DragRecorder>();
    ui::RectTransform& middle = s.Add("Middle", &outerRect.Object(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    middle.Stretch();
    between = &middle.Object().AddComponent<DragRecorder>();
    ui::RectTransform& listRect = s.Add("List", &middle.Object(), {0, 0}, {400, 400});
    listRect.Object().AddComponent<ui::Image>();
    list = &listRect.Object().AddComponent<NestedScrollView>();
    list->SetHorizontal(horizontal);
    list->SetVertical(vertical);
    list->SetInertia(false);
    list->SetMovementType(ui::ScrollRect::MovementType::Unrestricted);
    content = &s.Add("Content", &listRect.Object(), {0, 0}, {400, 400});
    list->SetContent(content);
    if (explicitParent) list->SetParentScroll(&outerRect.Object());
    WidgetScene::Show(t);
  }
  // Three steps cover three times `first`, so the first movement the list sees is `first` itself:
  // {30, 10} becomes a drag of {90, 30} in steps of {30, 10}.
  void DragBy(Vector2 first) {
    const Vector2 c = s.driver.CenterOf(list->Object());
    s.driver.Drag(c, c + first * 3, 3);
  }
  WidgetScene s;
  DragRecorder* outer = nullptr;
  DragRecorder* between = nullptr;
  NestedScrollView* list = nullptr;
  ui::RectTransform* content = nullptr;
};

// The larger component of the first movement picks an axis, and the drag is passed on if the list
// does not scroll along it. A tie such as {20, 20} picks neither, so the list keeps the drag even
// with both axes off.
TEST(NestedScrollView, TheFirstMovementDecidesWhoseDragItIs) {
  struct Case {
    bool horizontal, vertical;
    Vector2 first;
    bool own;
  };
  const std::vector<Case> cases = {
      {false, true, {30, 10}, false}, {false, true, {10, 30}, true},  {true, false, {30, 10}, true},
      {true, false, {10, 30}, false}, {true, true, {30, 10}, true},   {false, false, {30, 10}, false},
      {false, false, {20, 20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical << " first " << c.first.x << "," << c.first.y);
    Nested n(c.horizontal, c.vertical);
    n.DragBy(c.first);
    if (c.own) {
      EXPECT_TRUE(n.outer->log.empty());
    } else {
      EXPECT_EQ(n.outer->log, (std::vector<std::string>{"begin", "drag", "drag", "drag", "end"}))
          << "the whole drag is passed on";
      EXPECT_EQ(n.between->log, n.outer->log) << "every ancestor receives it";
      EXPECT_EQ(n.content->AnchoredPosition(), (Vector2{0, 0})) << "the list does not move";
    }
    // Routing lasts for one drag: once the finger is up the flag is down again, whoever received
    // the drag.
    EXPECT_FALSE(n.list->RouteToParent());
  }
}

// The pointer travels {30, 90}. The content follows upward, while the 30 sideways are dropped
// because the horizontal axis is off.
TEST(NestedScrollView, AListOfItsOwnScrollsWhenTheDragIsOwn) {
  Nested n(false, true);
  n.DragBy({10, 30});
  EXPECT_GT(n.content->AnchoredPosition().y, 50);
  EXPECT_EQ(n.content->AnchoredPosition().x, 0);
}

// The same sideways drag as in the routing table, five events long, now skips Middle although it
// is the nearer ancestor.
TEST(NestedScrollView, AGivenParentAloneReceivesPassedOnDrags) {
  Nested n(false, true, true);
  n.DragBy({30, 10});
  EXPECT_EQ(n.outer->log.size(), 5u);
  EXPECT_TRUE(n.between->log.empty());
}

TEST(ScrollViewEnabler, AxesFollowTheContentOnlyWhenTheViewChangesSize) {
  WidgetScene s;
  GameObject& t = s.Template();
  ui::RectTransform& viewRect = s.Add("View", &t, {0, 0}, {400, 300});
  auto& scroll = viewRect.Object().AddComponent<ui::ScrollRect>();
  ui::RectTransform& content = s.Add("Content", &viewRect.Object(), {0, 0}, {0, 0});
  content.Stretch();
  // The content is stretched over the view, so its size is the view's plus this delta: 400 by 250
  // in a view of 400 by 300, which fits.
  content.SetSizeDelta({0, -50});
  scroll.SetContent(&content);
  // Switched off before the template is shown, because the enabler keeps to the axes it finds at
  // creation.
  scroll.SetHorizontal(false);
  auto& enabler = viewRect.Object().AddComponent<ScrollViewEnabler>();
  enabler.scrollRect = &scroll;
  WidgetScene::Show(t);
  s.m.loop.Step();
  EXPECT_FALSE(enabler.ScrollHorizontal()) << "the axes at creation";
  EXPECT_TRUE(enabler.ScrollVertical());
  EXPECT_FALSE(scroll.Vertical()) << "the content fits";
  // The content is now 600 by 600 and overflows both ways, yet the axes wait for the view itself
  // to change.
  content.SetSizeDelta({200, 300});
  s.m.loop.Step();
  EXPECT_FALSE(scroll.Vertical()) << "the content alone growing changes nothing";
  // The resize triggers the check: the content is 580 high in a view of 280, so vertical scrolling
  // comes on. It is also wider than the view, but horizontal was off from the start and stays off.
  viewRect.SetSizeDelta({400, 280});
  s.m.loop.Step();
  EXPECT_TRUE(scroll.Vertical());
  EXPECT_FALSE(scroll.Horizontal()) << "never an axis the view did not have";
}

}  // namespace
