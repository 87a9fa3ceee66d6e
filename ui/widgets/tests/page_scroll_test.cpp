/*
 * Drives a row of pages through direct calls and simulated fingers, and checks where the container
 * comes to rest. The scroller turns drags into page changes, and the handler moves the container
 * and raises an event, which Pages collects in `changes`. Page n is in place when the container's
 * x is -n times the page width. An animated move needs frames to finish, so tests call Settle or
 * step the loop before reading the final position.
 */
#include "ui/widgets/page_scroll.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/widgets/scroll_helpers.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using ui::Vector2;

// Three pages in a 1080 x 600 viewport, side by side, dragged by a scroller
// on the viewport; page 1 holds a vertical list.
struct Pages {
  explicit Pages(int count = 3) {
    GameObject& t = s.Template();
    ui::RectTransform& viewRect = s.Add("View", &t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 600});
    view = &viewRect.Object();
    view->AddComponent<ui::Image>();
    // The pivot on the left edge makes x 0 the place of the first page, and further pages lie at
    // negative x.
    container = &s.Add("Pages", view, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto& group = container->Object().AddComponent<ui::HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    handler = &view->AddComponent<PageScrollHandler>();
    handler->panelParent = container;
    scroller = &view->AddComponent<PageScroller>();
    scroller->pageChangeHandler = handler;
    scroller->dragTargetTransform = container;
    for (int i = 0; i < count; ++i) {
      ui::RectTransform& page = ui::CreateUiObject(s.canvas.Object(), "Page" + std::to_string(i));
      page.Object().AddComponent<ui::Image>();
      page.Object().AddComponent<ui::LayoutElement>();
      // Only page 1 gets the list, so `innerList` stays null when `count` is below 2.
      if (i == 1) {
        ui::RectTransform& list = s.Add("List", &page.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        list.Object().AddComponent<ui::Image>();
        innerList = &list.Object().AddComponent<NestedScrollView>();
        innerList->SetContent(&s.Add("Content", &list.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}));
        innerList->SetHorizontal(false);
      }
      handler->AddPanel(page);
    }
    WidgetScene::Show(t);
    // The listener is added after Show, so events raised while the pages were being built are not
    // in `changes`.
    handler->onPageChangeTriggered.AddListener([this](int32_t page, int32_t n) { changes.emplace_back(page, n); });
    s.m.loop.Step();
  }
  float X() const { return container->AnchoredPosition().x; }
  void SetX(float x) { container->SetAnchoredPosition({x, 0}); }
  // A horizontal swipe by `dx` over `frames` frames from the view's centre.
  void Swipe(float dx, int frames, float dy = 0) {
    const Vector2 c = s.driver.CenterOf(*view);
    s.driver.Drag(c, c + Vector2{dx, dy}, frames);
  }
  // 70 frames are about 1.17 s, longer than the one second an animated move takes.
  void Settle() { s.m.loop.Frames(70); }

  WidgetScene s;
  GameObject* view = nullptr;
  ui::RectTransform* container = nullptr;
  PageScrollHandler* handler = nullptr;
  PageScroller* scroller = nullptr;
  ui::ScrollRect* innerList = nullptr;
  std::vector<std::pair<int32_t, int32_t>> changes;
};

TEST(PageScrollHandler, PagesSpanTheViewportEach) {
  Pages p;
  EXPECT_EQ(p.handler->scrollDirection(), PageScrollDirection::Horizontal);
  EXPECT_EQ(p.handler->totalNumPanels(), 3);
  EXPECT_FLOAT_EQ(p.handler->panelSize(), 1080);
  EXPECT_FLOAT_EQ(p.container->Size().x, 3 * 1080);
  auto* page2 = ui::RectTransform::Of(p.handler->Panels()[2].Get());
  EXPECT_FLOAT_EQ(page2->Size().x, 1080);
  EXPECT_FLOAT_EQ(page2->WorldRect().x - p.container->WorldRect().x, 2 * 1080);
  EXPECT_FLOAT_EQ(p.handler->GetTargetPanelPosition(2), -2160);
}

TEST(PageScrollHandler, DetectClosestPanelRoundsHalvesToEven) {
  Pages p;
  // The page is -x / 1080, rounded and kept within 0 to 2. Halves go to the even page: 540 is 0.5
  // and gives 0, 1620 is 1.5 and gives 2. At x = 500 and -9000 the result is held at the first and
  // last page.
  const std::vector<std::pair<float, int32_t>> cases = {
      {-1700, 2}, {-540, 0}, {-1620, 2}, {0, 0}, {-1080, 1}, {500, 0}, {-9000, 2}, {-600, 1},
  };
  for (const auto& [x, page] : cases) {
    p.SetX(x);
    EXPECT_EQ(p.handler->DetectClosestPanel(), page) << "at x = " << x;
  }
}

TEST(PageScrollHandler, AViewportWithoutWidthGivesTheFirstPage) {
  Pages p;
  ui::RectTransform::Of(p.view)->SetSizeDelta({0, 600});
  p.SetX(-1700);
  EXPECT_EQ(p.handler->DetectClosestPanel(), 0) << "no division by a zero page size";
}

TEST(PageScrollHandler, AnAnimatedMoveEndsExactlyOnTheTargetAfterOneSecond) {
  Pages p;
  p.handler->ScrollToPanel(2, true);
  EXPECT_FLOAT_EQ(p.X(), -2160);
  EXPECT_TRUE(p.changes.empty()) << "an instant change raises nothing";
  EXPECT_EQ(p.handler->selectedPanelIndex(), 2);

  p.handler->ScrollToPanel(0, false);
  EXPECT_EQ(p.changes, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}})) << "raised once, as the move starts";
  EXPECT_TRUE(p.handler->isChangingPage());
  // The first step, at once, counts the frame before; 59 more make a second.
  int frames = 0;
  // The exact comparison with 0 is intended, as the last step must land on the target itself. The
  // limit of 100 ends the loop if it never does.
  while (p.X() != 0 && frames < 100) {
    p.s.m.loop.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 59);
  EXPECT_TRUE(p.handler->isChangingPage()) << "cleared in the following frame";
  p.s.m.loop.Step();
  EXPECT_FALSE(p.handler->isChangingPage());
  EXPECT_EQ(p.changes.size(), 1u);
}

TEST(PageScrollHandler, IndicesOutsideThePagesAreIgnored) {
  Pages p;
  p.handler->ScrollToPanel(1, true);
  p.handler->ScrollToPanel(3, true);
  p.handler->ScrollToPanel(-1, false);
  // An object that is not one of the pages must be ignored just like the indices 3 and -1.
  GameObject& stranger = p.s.Add("Stranger", nullptr, {0, 0}, {10, 10}).Object();
  p.handler->ScrollToPanel(stranger, false);
  EXPECT_FLOAT_EQ(p.X(), -1080);
  EXPECT_EQ(p.handler->selectedPanelIndex(), 1);
  EXPECT_FALSE(p.handler->isChangingPage());
}

TEST(PageScrollHandler, AResizedViewportRespacesThePages) {
  Pages p;
  p.handler->ScrollToPanel(1, true);
  ui::RectTransform::Of(p.view)->SetSizeDelta({900, 600});
  // The new width reaches the pages and the container in this frame; page 1 then belongs at -900
  // instead of -1080.
  p.s.m.loop.Step();
  EXPECT_FLOAT_EQ(p.X(), -900) << "the selected page is put back in place";
  // Each page takes the new width, so the selected one fills the view alone.
  for (const auto& page : p.handler->Panels()) {
    EXPECT_FLOAT_EQ(ui::RectTransform::Of(page.Get())->Size().x, 900) << page.Get()->Name();
  }
  const auto* page1 = ui::RectTransform::Of(p.handler->Panels()[1].Get());
  EXPECT_FLOAT_EQ(page1->WorldRect().x, ui::RectTransform::Of(p.view)->WorldRect().x);
}

TEST(PageScroller, AFastSwipeTurnsThePageAndASlowOneGoesToTheClosest) {
  struct Case {
    int from;
    float dx;
    int frames;
    int to;
  };
  // Speed is distance over frames / 60: 200 px in 12 frames is 200 / 0.2 = 1000 px/s. In the
  // fourth row 648 px take 97 frames, about 400 px/s, so distance decides: 648 / 1080 = 0.6 rounds
  // to page 1, whereas 300 / 1080 = 0.28 rounds back to 0.
  const std::vector<Case> cases = {
      {1, -200, 12, 2},  // 1000 px/s to the left: next page
      {1, 200, 12, 0},   // to the right: previous page
      {2, -200, 12, 2},  // no page after the last: back to the closest
      {0, -648, 97, 1},  // 400 px/s over 60% of a page: the neighbour is closest
      {0, -300, 60, 0},  // slow and short: back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.dx << " in " << c.frames);
    Pages p;
    p.handler->ScrollToPanel(c.from, true);
    p.Swipe(c.dx, c.frames);
    EXPECT_FALSE(p.scroller->dragging());
    // The instant jump to the starting page raises no event, so the single entry comes from the
    // release.
    ASSERT_EQ(p.changes.size(), 1u) << "every release ends in an animated move";
    EXPECT_EQ(p.changes[0].first, c.to);
    p.Settle();
    EXPECT_FLOAT_EQ(p.X(), -1080.0f * static_cast<float>(c.to));
    EXPECT_EQ(p.handler->selectedPanelIndex(), c.to);
  }
}

TEST(PageScroller, TheContainerFollowsTheFingerAndTheInnerListsRestMeanwhile) {
  Pages p;
  ASSERT_EQ(p.scroller->ChildScrollViews().size(), 1u);
  auto& ev = p.s.ui.Events();
  const Vector2 c = p.s.driver.CenterOf(*p.view);
  ev.PointerDown(0, c);
  // Ten moves of 10 px, one in each frame, take the finger 100 px to the left.
  for (int i = 1; i <= 10; ++i) {
    p.s.m.loop.Step();
    ev.PointerMove(0, c - Vector2{10.0f * static_cast<float>(i), 0});
  }
  EXPECT_TRUE(p.scroller->dragging());
  EXPECT_FALSE(p.innerList->Enabled());
  // The finger rests for these frames, which gives the container time to catch up before its
  // position is read.
  p.s.m.loop.Frames(30);
  // Dragging began past 20 px (twice the threshold), at 30; the container
  // follows from there.
  EXPECT_NEAR(p.X(), -70, 0.5f);
  ev.PointerUp(0, c - Vector2{100, 0});
  // The inner list must come back at the release itself, before another frame runs.
  EXPECT_TRUE(p.innerList->Enabled());
}

TEST(PageScroller, DragsAcrossTheAxisOrWhileDisabledAreIgnored) {
  {
    Pages p;
    p.Swipe(0, 12, -200);
    EXPECT_TRUE(p.changes.empty()) << "a purely vertical drag is not a page drag";
    EXPECT_FLOAT_EQ(p.X(), 0);
  }
  {
    Pages p;
    p.scroller->SetPageScrollingEnabled(false);
    // 600 px in 12 frames would be a fast swipe and turn the page if scrolling were on.
    p.Swipe(-600, 12);
    EXPECT_TRUE(p.changes.empty());
    EXPECT_FLOAT_EQ(p.X(), 0);
  }
  {
    // Switched off mid-drag: it stops following and ends without a snap.
    Pages p;
    auto& ev = p.s.ui.Events();
    const Vector2 c = p.s.driver.CenterOf(*p.view);
    ev.PointerDown(0, c);
    // The finger ends 120 px from its start, well past the 20 px needed, so the drag is running
    // when scrolling is switched off.
    for (int i = 1; i <= 6; ++i) {
      p.s.m.loop.Step();
      ev.PointerMove(0, c - Vector2{20.0f * static_cast<float>(i), 0});
    }
    ASSERT_TRUE(p.scroller->dragging());
    ASSERT_FALSE(p.innerList->Enabled());
    // Switching off has to end the drag's effects at once. The release that follows must then find
    // nothing to snap, which is why `changes` stays empty.
    p.scroller->SetPageScrollingEnabled(false);
    // The inner lists come back, as the release of a finished drag gives them.
    EXPECT_TRUE(p.innerList->Enabled());
    ev.PointerUp(0, c - Vector2{120, 0});
    EXPECT_TRUE(p.changes.empty());
  }
}

TEST(PageScroller, ASecondFingerIsIgnored) {
  Pages p;
  auto& ev = p.s.ui.Events();
  const Vector2 c = p.s.driver.CenterOf(*p.view);
  ev.PointerDown(0, c);
  // The first finger moves 50 px, enough to start the drag, before the second one touches down.
  for (int i = 1; i <= 5; ++i) {
    p.s.m.loop.Step();
    ev.PointerMove(0, c - Vector2{10.0f * static_cast<float>(i), 0});
  }
  ev.PointerDown(1, c + Vector2{0, 100});
  for (int i = 1; i <= 5; ++i) {
    p.s.m.loop.Step();
    ev.PointerMove(1, c + Vector2{-40.0f * static_cast<float>(i), 100});
  }
  // The second finger travelled 200 px in five frames, which would count as a fast swipe if it
  // were followed.
  ev.PointerUp(1, c + Vector2{-200, 100});
  EXPECT_TRUE(p.scroller->dragging()) << "only the first finger ends the drag";
  EXPECT_TRUE(p.changes.empty());
  ev.PointerUp(0, c - Vector2{50, 0});
  EXPECT_FALSE(p.scroller->dragging());
  // One entry means that the first finger's release, and nothing before it, started a move.
  EXPECT_EQ(p.changes.size(), 1u);
}

}  // namespace
