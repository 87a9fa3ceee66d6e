/*
 * Checks two layout helpers: one that sizes and pads a grid so its cells fit, and one that cuts
 * graphics by a mask they are not children of. GridScene sets the plain grid layout and the
 * fitting component up to match, then lets two frames pass so that the fit and the layout are done
 * when a test reads padding and cells. MaskScene keeps the target mask and the masked graphics in
 * separate branches and reads the result from the draw list. Several tests change the tree
 * afterwards and check that the results follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/widgets/dynamic_grid.h"
#include "ui/widgets/rect_mask.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using Fit = DynamicGridLayout::FitMode;

// A grid element of the given size with `children` cells below it.
struct GridScene {
  // The layout group gets a count of at least 1, while the fitting component gets the raw count,
  // so that its own handling of 0 is what the tests see.
  GridScene(Fit mode, int32_t count, float aspect, ui::Vector2 size, int children, ui::Vector2 spacing = {},
            bool fitToSize = true) {
    GameObject& t = s.Template("Grid");
    GameObject& o = s.Add("Cells", &t, {0, 0}, size).Object();
    grid = &o.AddComponent<ui::GridLayoutGroup>();
    grid->SetSpacing(spacing);
    grid->SetConstraint(mode == Fit::FixedRowCount ? ui::GridLayoutGroup::Constraint::FixedRowCount
                                                   : ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(std::max(count, 1));
    // Fixed rows fill column by column, so the start axis has to turn as well.
    if (mode == Fit::FixedRowCount) grid->SetStartAxis(ui::GridLayoutGroup::Axis::Vertical);
    dynamic = &o.AddComponent<DynamicGridLayout>();
    dynamic->fitMode = mode;
    dynamic->constraintCount = count;
    dynamic->aspectRatio = aspect;
    dynamic->fitToSize = fitToSize;
    // The size of 10 by 10 is a placeholder; the grid gives the cells their real size.
    for (int i = 0; i < children; ++i) s.AddImage("Cell" + std::to_string(i), &o, {0, 0}, {10, 10});
    WidgetScene::Show(t);
    s.m.loop.Frames(2);
  }
  GameObject& Cells() const { return dynamic->Object(); }
  ui::Rect CellRect(int i) const {
    return ui::RectTransform::Of(Cells().Child(static_cast<size_t>(i)))->WorldRect();
  }

  WidgetScene s;
  ui::GridLayoutGroup* grid = nullptr;
  DynamicGridLayout* dynamic = nullptr;
};

TEST(DynamicGridLayout, TwentyChildrenInFourColumnsArePaddedToFitTheHeight) {
  // 400 / 4 gives cells of 100, but five rows of them need 500. So the height decides: 300 / 5 =
  // 60. Four columns then take 240, and the remaining 160 is split into 80 on each side.
  GridScene g(Fit::FixedColumnCount, 4, 1, {400, 300}, 20);
  EXPECT_EQ(g.grid->Padding().left, 80);
  EXPECT_EQ(g.grid->Padding().right, 80);
  EXPECT_EQ(g.grid->CellSize(), (ui::Vector2{60, 60}));
  // Five rows of 60 fill the 300 exactly, between the padded sides.
  const ui::Rect grid = ui::RectTransform::Of(&g.Cells())->WorldRect();
  const ui::Rect first = g.CellRect(0), last = g.CellRect(19);
  EXPECT_NEAR(first.XMin(), grid.XMin() + 80, 0.01f);
  EXPECT_NEAR(first.YMax(), grid.YMax(), 0.01f);
  EXPECT_NEAR(last.XMax(), grid.XMax() - 80, 0.01f);
  EXPECT_NEAR(last.YMin(), grid.YMin(), 0.01f);
}

TEST(DynamicGridLayout, FitsByTheTable) {
  struct Case {
    const char* what;
    Fit mode;
    int32_t count;
    float aspect;
    ui::Vector2 size;
    int children;
    ui::Vector2 spacing;
    ui::RectOffset padding;
    ui::Vector2 cell;
  };
  // The aspect multiplies the side set by the fixed count. With columns it gives the height: "tall
  // cells" are 50 wide and 50 * 2 = 100 high. With rows it gives the width: (200 - 20) / 2 = 90
  // high and 90 * 1.5 = 135 wide. Padding is left, right, top, bottom, and goes to the direction
  // of the fixed count: "fixed rows padded" halves its cell from 100 to 50 so that two columns
  // fit, and leaves 25 above and below.
  const Case cases[] = {
      {"rows fit already", Fit::FixedColumnCount, 4, 1, {400, 1000}, 8, {}, {0, 0, 0, 0}, {100, 100}},
      {"rows with spacing", Fit::FixedRowCount, 2, 1.5f, {1000, 200}, 6, {10, 20}, {0, 0, 0, 0}, {135, 90}},
      {"count 0 is one column", Fit::FixedColumnCount, 0, 1, {200, 100}, 2, {}, {75, 75, 0, 0}, {50, 50}},
      {"tall cells", Fit::FixedColumnCount, 2, 2, {200, 200}, 4, {}, {50, 50, 0, 0}, {50, 100}},
      {"fixed rows padded", Fit::FixedRowCount, 1, 1, {100, 100}, 2, {}, {0, 0, 25, 25}, {50, 50}},
  };
  for (const Case& c : cases) {
    GridScene g(c.mode, c.count, c.aspect, c.size, c.children, c.spacing);
    EXPECT_EQ(g.grid->Padding(), c.padding) << c.what;
    EXPECT_NEAR(g.grid->CellSize().x, c.cell.x, 0.001f) << c.what;
    EXPECT_NEAR(g.grid->CellSize().y, c.cell.y, 0.001f) << c.what;
  }
}

TEST(DynamicGridLayout, ConstraintCountZeroIsWrittenBackAsOne) {
  GridScene g(Fit::FixedColumnCount, 0, 1, {200, 200}, 1);
  // The component corrects its own field, not just the value it calculates with.
  EXPECT_EQ(g.dynamic->constraintCount, 1);
}

TEST(DynamicGridLayout, AZeroSizedGridGivesFiniteCellsAndNoPadding) {
  const ui::Vector2 sizes[] = {{0, 300}, {400, 0}, {0, 0}};
  for (Fit mode : {Fit::FixedColumnCount, Fit::FixedRowCount}) {
    for (ui::Vector2 size : sizes) {
      // The gaps alone exceed a size of 0: three of 5 take 15, so a cell left unclamped would be
      // (0 - 15) / 4 = -3.75 wide.
      GridScene g(mode, 4, 1, size, 20, {5, 5});
      const ui::RectOffset p = g.grid->Padding();
      EXPECT_GE(p.left, 0);
      EXPECT_GE(p.top, 0);
      // Padding is a whole number, so a division by zero on the way to it would show as a huge
      // value rather than as infinity.
      EXPECT_LT(p.left + p.top, 1000) << size.x << "x" << size.y;
      const ui::Vector2 cell = g.grid->CellSize();
      EXPECT_TRUE(std::isfinite(cell.x) && std::isfinite(cell.y));
      EXPECT_GE(cell.x, 0);
      EXPECT_GE(cell.y, 0);
    }
  }
  // No aspect: no cell height to fit by.
  GridScene flat(Fit::FixedColumnCount, 4, 0, {400, 300}, 20);
  // Cells are 100 * 0 = 0 high, so five rows take no height and the full width stays in use.
  EXPECT_EQ(flat.grid->Padding().left, 0);
  EXPECT_EQ(flat.grid->CellSize(), (ui::Vector2{100, 0}));
}

TEST(DynamicGridLayout, ChildrenThatIgnoreLayoutCountOnlyForFixedRows) {
  GridScene cols(Fit::FixedColumnCount, 4, 1, {400, 300}, 20);
  cols.Cells().Child(19)->AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
  // 19 children in four columns still round up to five rows, so the padding alone would not show
  // that one was left out; the count does.
  EXPECT_EQ(cols.dynamic->GetNumberOfChildren(), 19);
  cols.dynamic->UpdateGrid();
  EXPECT_EQ(cols.grid->Padding().left, 80);  // still five rows

  // Two rows of 200 / 2 = 100 would need two columns of 100 in a width of 100. The cell shrinks to
  // 50, and the two rows leave 50 above and below.
  GridScene rows(Fit::FixedRowCount, 2, 1, {100, 200}, 4);
  EXPECT_EQ(rows.grid->Padding().top, 50);
  rows.Cells().Child(3)->AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
  rows.Cells().Child(2)->AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
  rows.dynamic->UpdateGrid();
  // With the two ignored children left out, one column of 100 would fit and the padding would be
  // 0.
  EXPECT_EQ(rows.grid->Padding().top, 50);  // all four still counted
}

TEST(DynamicGridLayout, RefitsWhenChildrenComeAndWhenTheSizeChanges) {
  GridScene g(Fit::FixedColumnCount, 4, 1, {400, 300}, 12);
  // Three rows of 100 fill the 300 exactly, and an exact fit needs no padding.
  EXPECT_EQ(g.grid->Padding().left, 0);
  EXPECT_EQ(g.grid->CellSize(), (ui::Vector2{100, 100}));
  for (int i = 12; i < 20; ++i) g.s.AddImage("Cell" + std::to_string(i), &g.Cells(), {0, 0}, {10, 10});
  // A single step has to be enough for the new children to be counted, fitted and placed.
  g.s.m.loop.Step();
  EXPECT_EQ(g.grid->Padding().left, 80);
  EXPECT_EQ(g.grid->CellSize(), (ui::Vector2{60, 60}));
  // Laid out in that same frame.
  EXPECT_FALSE(g.s.ui.LayoutPending());
  EXPECT_NEAR(g.CellRect(19).YMin(), ui::RectTransform::Of(&g.Cells())->WorldRect().YMin(), 0.01f);

  ui::RectTransform::Of(&g.Cells())->SetSizeDelta({800, 300});
  g.s.m.loop.Frames(2);
  // The height still limits the cells to 60, so the four columns keep their 240 and the sides get
  // (800 - 240) / 2 = 280.
  EXPECT_EQ(g.grid->Padding().left, 280);
  EXPECT_EQ(g.grid->CellSize(), (ui::Vector2{60, 60}));
}

// A viewport mask with a content below it, and a mask elsewhere whose
// graphics are to be cut by the viewport's area.
struct MaskScene {
  // Measured from the canvas centre, the viewport spans x -350 to -50 and "Outside" x 175 to 225,
  // so the two do not meet. "Elsewhere" is no child of the viewport, so any cut must come from the
  // custom mask.
  MaskScene() {
    GameObject& t = s.Template("Masks");
    viewport = &s.Add("Viewport", &t, {-200, 0}, {300, 200}).Object().AddComponent<ui::RectMask2D>();
    GameObject& elsewhere = s.Add("Elsewhere", &t, {0, 0}, {1280, 720}).Object();
    ui::Image& own = s.AddImage("Masked", &elsewhere, {-200, 0}, {400, 100});
    ownImage = &own;
    mask = &own.Object().AddComponent<CustomRectMask>();
    mask->targetMask = viewport;
    inside = &s.AddImage("Inside", &own.Object(), {0, 0}, {50, 50});
    outside = &s.AddImage("Outside", &own.Object(), {400, 0}, {50, 50});
    WidgetScene::Show(t);
    s.m.loop.Frames(2);
  }
  // Returns null when the graphic is not in the draw list. The pointer goes into items, which the
  // next call replaces, so a result must be read before Drawn is called again.
  const ui::DrawItem* Drawn(const ui::Graphic* g) {
    items = s.ui.DrawList();
    for (const ui::DrawItem& d : items) {
      if (d.graphic == g) return &d;
    }
    return nullptr;
  }

  WidgetScene s;
  ui::RectMask2D* viewport = nullptr;
  CustomRectMask* mask = nullptr;
  ui::Image* ownImage = nullptr;
  ui::Image* inside = nullptr;
  ui::Image* outside = nullptr;
  std::vector<ui::DrawItem> items;
};

TEST(CustomRectMask, CutsItsOwnAndLowerGraphicsByTheTargetsArea) {
  MaskScene m;
  const ui::Rect area = m.viewport->Object().GetComponent<ui::RectTransform>()->WorldRect();
  const ui::DrawItem* own = m.Drawn(m.ownImage);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->clipped);
  EXPECT_EQ(own->clip, area);
  const ui::DrawItem* in = m.Drawn(m.inside);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->clip, area);
  // Wholly outside the viewport: not drawn.
  EXPECT_EQ(m.Drawn(m.outside), nullptr);
  EXPECT_TRUE(m.outside->Culled());
  // The mask's own image and the two images below it.
  EXPECT_EQ(m.mask->ClipTargetCount(), 3u);
}

TEST(CustomRectMask, FollowsTheTargetAndItsEnclosingMasks) {
  MaskScene m;
  // The viewport moves (a scroll): the next pass hands the new area out.
  ui::RectTransform& vp = *m.viewport->Object().GetComponent<ui::RectTransform>();
  vp.SetAnchoredPosition({200, 0});
  // No frame is stepped after the move. Asking for the draw list is what brings the clipping up to
  // date, so this must come before Culled is read.
  const ui::DrawItem* out = m.Drawn(m.outside);
  EXPECT_FALSE(m.outside->Culled());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->clip, vp.WorldRect());

  // An enclosing mask of the target narrows the area.
  GameObject& frame = m.s.Add("Frame", nullptr, {0, 0}, {100, 100}).Object();
  ui::RectMask2D& frameMask = frame.AddComponent<ui::RectMask2D>();
  // At the centre of the frame the viewport covers it fully, so the area common to both is the
  // frame's own 100 by 100.
  vp.Object().SetParent(&frame);
  vp.SetAnchoredPosition({0, 0});
  // The new parent changed which masks enclose the target, so the mask is told before the next
  // draw list is asked for.
  m.mask->OnTargetMaskChanged();
  const ui::DrawItem* own = m.Drawn(m.ownImage);
  EXPECT_TRUE(m.outside->Culled());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->clip, frame.GetComponent<ui::RectTransform>()->WorldRect());
  // The chain now holds two masks, with the enclosing frame ahead of the target.
  ASSERT_EQ(m.mask->Clippers().size(), 2u);
  EXPECT_EQ(m.mask->Clippers()[0].Get(), &frameMask);
}

TEST(CustomRectMask, DisabledItDrawsEverythingUnclippedAndHitsAnywhere) {
  MaskScene m;
  // This point is 200 right of the canvas centre, while the mask's own rectangle ends at 0.
  const ui::Vector2 outsidePoint = m.s.driver.CenterOf(m.outside->Object());
  // The mask's own rectangle gates hits below it.
  EXPECT_NE(m.s.ui.Raycast(outsidePoint), &m.outside->Object());
  m.mask->SetEnabled(false);
  const ui::DrawItem* out = m.Drawn(m.outside);
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->clipped);
  EXPECT_EQ(m.s.ui.Raycast(outsidePoint), &m.outside->Object());
}

TEST(CustomRectMask, WithoutATargetItClipsNothing) {
  WidgetScene s;
  GameObject& t = s.Template("Masks");
  ui::Image& own = s.AddImage("Masked", &t, {0, 0}, {100, 100});
  own.Object().AddComponent<CustomRectMask>();
  // Far larger than its parent, so a cut by the parent's own rectangle would show as well.
  ui::Image& child = s.AddImage("Child", &own.Object(), {0, 0}, {300, 300});
  WidgetScene::Show(t);
  s.m.loop.Frames(2);
  bool drawn = false;
  for (const ui::DrawItem& d : s.ui.DrawList()) {
    if (d.graphic == &child) {
      drawn = true;
      EXPECT_FALSE(d.clipped);
    }
  }
  // Without this the test would pass if the child were never drawn and the check in the loop never
  // ran.
  EXPECT_TRUE(drawn);
}

}  // namespace
