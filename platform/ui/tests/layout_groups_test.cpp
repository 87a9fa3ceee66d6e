/*
 * Checks the boxes that layout groups, grids, size fitters and layout elements give to UI
 * children, against numbers worked out by hand. A test builds a container and its children in a
 * UiScene, sets the group's properties and steps the scene's loop, since layout is done in an
 * update and not in the setters. The results are read back through WorldRect, turned into boxes by
 * BoxIn and compared by ExpectBoxes or by single sizes. Several tests then change a property, the
 * sibling order or the child list and update again, to see the group lay out its children afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/layout_groups.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui {
namespace {

using testing::UiScene;

// A child's box relative to its container: x from the left edge, y down from
// the top edge, width and height.
struct Box {
  float x, y, w, h;
};

// World rectangles have y growing upwards, so the distance from the top is the container's YMax
// less the child's YMax, not a difference of the two y values.
Box BoxIn(const RectTransform& child, const RectTransform& container) {
  const Rect c = child.WorldRect(), p = container.WorldRect();
  return {c.x - p.x, p.YMax() - c.YMax(), c.width, c.height};
}

// Children and wanted boxes are matched by index, so the caller passes both in the same order.
void ExpectBoxes(const std::vector<RectTransform*>& children, const RectTransform& container,
                 const std::vector<Box>& want, const std::string& what) {
  // This has to be fatal, because the loop indexes children by the size of want and would run past
  // the end of a shorter list. ASSERT leaves this helper, not the calling test.
  ASSERT_EQ(children.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    const Box b = BoxIn(*children[i], container);
    EXPECT_NEAR(b.x, want[i].x, 1e-3) << what << " child " << i << " x";
    EXPECT_NEAR(b.y, want[i].y, 1e-3) << what << " child " << i << " y";
    EXPECT_NEAR(b.w, want[i].w, 1e-3) << what << " child " << i << " width";
    EXPECT_NEAR(b.h, want[i].h, 1e-3) << what << " child " << i << " height";
  }
}

// Values for a LayoutElement, where -1 means that none is given. A child with a flexible width of
// -1 takes no part of the surplus unless the group forces expansion.
struct Sizes {
  float minW = -1, prefW = -1, flexW = -1, minH = -1, prefH = -1, flexH = -1;
};

// One row or column to lay out. The boxes in want follow the order of children even when reverse
// is set, so the reversed row lists its rightmost box first.
struct LinearCase {
  const char* name;
  bool vertical;
  Vector2 container;
  RectOffset padding;
  float spacing;
  TextAnchor alignment;
  bool controlW, controlH, expandW, expandH;
  bool reverse;
  std::vector<Sizes> children;  // layout element values; also the size deltas when not controlled
  std::vector<Box> want;
};

TEST(LayoutGroups, HorizontalAndVerticalGroupsPlaceTheirChildrenAsComputedByHand) {
  // The first two values are the horizontal padding and the last two the vertical: a 400 x 100 row
  // keeps 380 x 90, and its first child starts at (10, 5).
  const RectOffset pad{10, 10, 5, 5};
  // Widths 50, 60 and 70 with two gaps of 10 make 200, which leaves 180 of the 380 inside the
  // padding. Centring moves the start by 90 to x 100, right alignment by 180 to x 190, and forced
  // expansion adds 60 to each width.
  const std::vector<Sizes> three{{-1, 50, -1, -1, 30, -1}, {-1, 60, -1, -1, 40, -1}, {-1, 70, -1, -1, 50, -1}};
  // Flexible weights 1 and 2 split the surplus of 180 into 60 and 120, giving widths of 110 and
  // 190. The squeezed row has 150 - 20 - 20 = 110 for its children, between a minimum sum of 60
  // and a preferred sum of 180. It goes (110 - 60) / (180 - 60) = 0.4167 of the way, so the first
  // child gets 20 + 0.4167 × 30 = 32.5. The lower-right column uses 155 of its 380, so its first
  // child starts at 10 + 225 = 235.
  const LinearCase cases[] = {
      {"row, upper left", false, {400, 100}, pad, 10, TextAnchor::UpperLeft, true, true, false, false, false, three,
       {{10, 5, 50, 30}, {70, 5, 60, 40}, {140, 5, 70, 50}}},
      {"row, middle centre", false, {400, 100}, pad, 10, TextAnchor::MiddleCenter, true, true, false, false, false,
       three, {{100, 35, 50, 30}, {160, 30, 60, 40}, {230, 25, 70, 50}}},
      {"row, lower right", false, {400, 100}, pad, 10, TextAnchor::LowerRight, true, true, false, false, false, three,
       {{190, 65, 50, 30}, {250, 55, 60, 40}, {320, 45, 70, 50}}},
      {"row, widths expanded", false, {400, 100}, pad, 10, TextAnchor::UpperLeft, true, true, true, false, false, three,
       {{10, 5, 110, 30}, {130, 5, 120, 40}, {260, 5, 130, 50}}},
      {"row, heights expanded", false, {400, 100}, pad, 10, TextAnchor::UpperLeft, true, true, false, true, false, three,
       {{10, 5, 50, 90}, {70, 5, 60, 90}, {140, 5, 70, 90}}},
      {"row, sizes not controlled", false, {400, 100}, pad, 10, TextAnchor::UpperLeft, false, false, false, false,
       false, three, {{10, 5, 50, 30}, {70, 5, 60, 40}, {140, 5, 70, 50}}},
      {"row, flexible widths", false, {400, 100}, pad, 10, TextAnchor::UpperLeft, true, true, false, false, false,
       {{-1, 50, 1, -1, 30, -1}, {-1, 60, -1, -1, 40, -1}, {-1, 70, 2, -1, 50, -1}},
       {{10, 5, 110, 30}, {130, 5, 60, 40}, {200, 5, 190, 50}}},
      // 150 wide: between the minimum (100) and the preferred (220) widths.
      {"row, squeezed", false, {150, 100}, pad, 10, TextAnchor::UpperLeft, true, true, false, false, false,
       {{20, 50, -1, -1, 30, -1}, {20, 60, -1, -1, 40, -1}, {20, 70, -1, -1, 50, -1}},
       {{10, 5, 32.5f, 30}, {52.5f, 5, 36.6667f, 40}, {99.1667f, 5, 40.8333f, 50}}},
      {"row, reversed", false, {400, 100}, pad, 10, TextAnchor::UpperLeft, true, true, false, false, true, three,
       {{160, 5, 50, 30}, {90, 5, 60, 40}, {10, 5, 70, 50}}},
      {"column, widths expanded", true, {200, 400}, {5, 5, 10, 10}, 5, TextAnchor::UpperLeft, true, true, true, false,
       false, {{-1, 80, -1, -1, 100, -1}, {-1, 60, -1, -1, 50, -1}}, {{5, 10, 190, 100}, {5, 115, 190, 50}}},
      {"column, lower right", true, {200, 400}, {5, 5, 10, 10}, 5, TextAnchor::LowerRight, true, true, false, false,
       false, {{-1, 80, -1, -1, 100, -1}, {-1, 60, -1, -1, 50, -1}}, {{115, 235, 80, 100}, {135, 340, 60, 50}}},
  };
  for (const LinearCase& c : cases) {
    UiScene s;
    RectTransform& box = s.Add("Box", nullptr, {0, 0}, c.container);
    // Rows and columns share their settings through this base type, so one block of setters below
    // serves both and just the creation differs.
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (c.vertical) {
      group = &box.Object().AddComponent<VerticalLayoutGroup>();
    } else {
      group = &box.Object().AddComponent<HorizontalLayoutGroup>();
    }
    group->SetPadding(c.padding);
    group->SetSpacing(c.spacing);
    group->SetChildAlignment(c.alignment);
    group->SetChildControlWidth(c.controlW);
    group->SetChildControlHeight(c.controlH);
    group->SetChildForceExpandWidth(c.expandW);
    group->SetChildForceExpandHeight(c.expandH);
    group->SetReverseArrangement(c.reverse);
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.children.size(); ++i) {
      const Sizes& z = c.children[i];
      // The size delta starts at the preferred size because a group that does not control sizes
      // keeps the child's own. That is why the uncontrolled case expects the same boxes as the
      // upper-left one.
      RectTransform& child = s.Add("C" + std::to_string(i), &box.Object(), {0, 0}, {z.prefW, z.prefH});
      auto& e = child.Object().AddComponent<LayoutElement>();
      e.SetMinWidth(z.minW);
      e.SetPreferredWidth(z.prefW);
      e.SetFlexibleWidth(z.flexW);
      e.SetMinHeight(z.minH);
      e.SetPreferredHeight(z.prefH);
      e.SetFlexibleHeight(z.flexH);
      children.push_back(&child);
    }
    s.m.loop.Step();
    ExpectBoxes(children, box, c.want, c.name);
  }
}

TEST(LayoutGroups, InactiveAndIgnoringChildrenTakeNoPlace) {
  UiScene s;
  RectTransform& row = s.Add("Row", nullptr, {0, 0}, {300, 50});
  auto& g = row.Object().AddComponent<HorizontalLayoutGroup>();
  // Without forced expansion the widths stay at the preferred 40. Heights are left at the group's
  // defaults, and the children fill the row's 50 although they give no height.
  g.SetChildForceExpandWidth(false);
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 4; ++i) {
    RectTransform& k = s.Add("K" + std::to_string(i), &row.Object(), {0, 0}, {0, 0});
    k.Object().AddComponent<LayoutElement>().SetPreferredWidth(40);
    kids.push_back(&k);
  }
  kids[1]->Object().SetActive(false);
  kids[2]->Object().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  s.m.loop.Step();
  // K3 follows K0 directly at x 40: neither the inactive K1 nor the ignoring K2 leaves a gap.
  ExpectBoxes({kids[0], kids[3]}, row, {{0, 0, 40, 50}, {40, 0, 40, 50}}, "two of four");
  kids[1]->Object().SetActive(true);
  s.m.loop.Step();
  // K1 returns to its sibling position and pushes K3 to x 80. K2 still ignores the layout and is
  // not counted.
  ExpectBoxes({kids[0], kids[1], kids[3]}, row, {{0, 0, 40, 50}, {40, 0, 40, 50}, {80, 0, 40, 50}},
              "back in its place");
}

TEST(LayoutGroups, ChangesRelayoutInTheNextUpdateAndOnlyThen) {
  UiScene s;
  RectTransform& col = s.Add("Col", nullptr, {0, 0}, {100, 300});
  auto& g = col.Object().AddComponent<VerticalLayoutGroup>();
  g.SetChildForceExpandHeight(false);
  RectTransform& a = s.Add("A", &col.Object(), {0, 0}, {0, 0});
  auto& ea = a.Object().AddComponent<LayoutElement>();
  ea.SetPreferredHeight(20);
  RectTransform& b = s.Add("B", &col.Object(), {0, 0}, {0, 0});
  b.Object().AddComponent<LayoutElement>().SetPreferredHeight(30);
  s.m.loop.Step();
  ExpectBoxes({&a, &b}, col, {{0, 0, 100, 20}, {0, 20, 100, 30}}, "first layout");
  ea.SetPreferredHeight(50);
  EXPECT_TRUE(s.ui.LayoutPending());
  // Runs the pending layout directly, without a frame of the loop.
  s.ui.UpdateLayout();
  ExpectBoxes({&a, &b}, col, {{0, 0, 100, 50}, {0, 50, 100, 30}}, "after the change");
  g.SetSpacing(5);
  // B now comes first, so A starts at 30 + 5 = 35 and keeps the height of 50 set earlier. One step
  // serves both this change and the new spacing.
  a.Object().SetAsLastSibling();
  s.m.loop.Step();
  ExpectBoxes({&b, &a}, col, {{0, 0, 100, 30}, {0, 35, 100, 50}}, "reordered, spaced");
  col.SetSizeDelta({200, 300});
  s.m.loop.Step();
  EXPECT_FLOAT_EQ(a.Size().x, 200) << "the group's own size change relays its children";
}

// The count has no effect with Flexible, which fits as many columns as the width allows: those
// cases pass 2 and expect three columns.
struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  int32_t count;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  TextAnchor alignment;
  std::vector<Vector2> want;  // top-left corners, from the container's top-left
};

// Cells step by 110 across and 60 down. Flexible fits (390 + 10) / 110, rounded down to 3 columns,
// inside the padding. Two fixed columns need three rows for five children, a block of 210 x 170;
// centred, it starts at 5 + 90 = 95 and 5 + 60 = 65, and the lower-right start corner puts the
// first child at (205, 185). Corner and alignment are independent: starting from the upper right
// with upper-left alignment, the block stays at x 5 while the first child is at 225.
TEST(LayoutGroups, GridCellsFollowCornerAxisConstraintAndAlignment) {
  using C = GridLayoutGroup::Constraint;
  using K = GridLayoutGroup::Corner;
  using A = GridLayoutGroup::Axis;
  // 400 x 300, cells 100 x 50, spacing 10, padding 5, five children.
  const GridCase cases[] = {
      {"flexible", C::Flexible, 2, K::UpperLeft, A::Horizontal, TextAnchor::UpperLeft,
       {{5, 5}, {115, 5}, {225, 5}, {5, 65}, {115, 65}}},
      {"two columns from the lower right, centred", C::FixedColumnCount, 2, K::LowerRight, A::Horizontal,
       TextAnchor::MiddleCenter, {{205, 185}, {95, 185}, {205, 125}, {95, 125}, {205, 65}}},
      {"two rows, filled down first", C::FixedRowCount, 2, K::UpperLeft, A::Vertical, TextAnchor::UpperLeft,
       {{5, 5}, {5, 65}, {115, 5}, {115, 65}, {225, 5}}},
      {"flexible from the upper right", C::Flexible, 2, K::UpperRight, A::Horizontal, TextAnchor::UpperLeft,
       {{225, 5}, {115, 5}, {5, 5}, {225, 65}, {115, 65}}},
  };
  for (const GridCase& c : cases) {
    UiScene s;
    RectTransform& box = s.Add("Grid", nullptr, {0, 0}, {400, 300});
    auto& grid = box.Object().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    grid.SetPadding({5, 5, 5, 5});
    grid.SetConstraint(c.constraint);
    grid.SetConstraintCount(c.count);
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    grid.SetChildAlignment(c.alignment);
    std::vector<RectTransform*> kids;
    std::vector<Box> want;
    for (int i = 0; i < 5; ++i) {
      // The children are made 1 x 1, so a box of 100 x 50 shows that the grid applied its cell
      // size.
      kids.push_back(&s.Add("Cell" + std::to_string(i), &box.Object(), {0, 0}, {1, 1}));
      want.push_back({c.want[static_cast<size_t>(i)].x, c.want[static_cast<size_t>(i)].y, 100, 50});
    }
    s.m.loop.Step();
    ExpectBoxes(kids, box, want, c.name);
  }
}

TEST(LayoutGroups, AContentSizeFitterTakesTheGroupsPreferredSize) {
  UiScene s;
  // The width of 230 is not the 220 that two columns need (2 × 100 + 10 + 10), so a fitter acting
  // on the width would be noticed.
  RectTransform& box = s.Add("Grid", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {230, 10});
  auto& grid = box.Object().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100, 50});
  grid.SetSpacing({10, 10});
  grid.SetPadding({5, 5, 5, 5});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  box.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 5; ++i) s.Add("Cell" + std::to_string(i), &box.Object(), {0, 0}, {1, 1});
  s.m.loop.Step();
  // Five cells in two columns make three rows. Each counts 50 plus a gap of 10, less the gap after
  // the last, plus 5 + 5 of padding: 180.
  EXPECT_FLOAT_EQ(box.Size().y, 10 + 3 * 60 - 10);
  EXPECT_FLOAT_EQ(box.Size().x, 230) << "the horizontal fit is unconstrained";
  // The third row still has one free place, so it takes two more cells to start a fourth row and
  // reach 230.
  s.Add("Cell5", &box.Object(), {0, 0}, {1, 1});
  s.Add("Cell6", &box.Object(), {0, 0}, {1, 1});
  s.m.loop.Step();
  EXPECT_FLOAT_EQ(box.Size().y, 10 + 4 * 60 - 10) << "a new row grows it";
}

// Widths must be settled before heights: the label is created with no width, and its line count
// depends on the 50 the group gives it. A line holds 10 characters, so "aaaa bbbb" fits with 9 and
// "cccc" wraps. The label's height then passes through the group's preferred height to the fitter,
// which sizes the column.
TEST(LayoutGroups, WrappedLabelsTakeTheirHeightFromTheWidthTheGroupGave) {
  UiScene s;
  RectTransform& col = s.Add("Col", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 10});
  auto& g = col.Object().AddComponent<VerticalLayoutGroup>();
  g.SetChildForceExpandHeight(false);
  col.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  RectTransform& text = s.Add("Text", &col.Object(), {0, 0}, {0, 0});
  Label& l = text.Object().AddComponent<Label>();
  l.SetFontSize(10);  // 5 units a character with the fixed advance
  l.SetText("aaaa bbbb cccc");
  s.m.loop.Step();
  EXPECT_FLOAT_EQ(text.Size().x, 50);
  EXPECT_FLOAT_EQ(text.Size().y, 20) << "two lines of 10";
  EXPECT_FLOAT_EQ(col.Size().y, 20);
  // Wraps into "aaaa bbbb", "cccc dddd" and "eeee", three lines of 10.
  l.SetText("aaaa bbbb cccc dddd eeee");
  s.m.loop.Step();
  EXPECT_FLOAT_EQ(col.Size().y, 30);
}

TEST(LayoutGroups, LayoutElementPriorityAndImagesPreferredSizes) {
  UiScene s;
  RectTransform& row = s.Add("Row", nullptr, {0, 0}, {500, 100});
  auto& g = row.Object().AddComponent<HorizontalLayoutGroup>();
  // Expansion is off in both directions, as it would hide the preferred sizes behind shares of the
  // 500 x 100 row.
  g.SetChildForceExpandWidth(false);
  g.SetChildForceExpandHeight(false);
  Image& icon = s.AddImage("Icon", &row.Object(), {0, 0}, {1, 1});
  icon.SetSprite(MakeSprite("coin", {64, 32}));
  Image& sized = s.AddImage("Sized", &row.Object(), {0, 0}, {1, 1});
  sized.SetSprite(MakeSprite("gem", {64, 32}));
  // The element gives a width and no height, so the two are resolved separately: 100 comes from
  // here and 32 still from the sprite.
  sized.Object().AddComponent<LayoutElement>().SetPreferredWidth(100);
  s.m.loop.Step();
  ExpectBoxes({&icon.Rect(), &sized.Rect()}, row, {{0, 0, 64, 32}, {64, 0, 100, 32}},
              "the sprite's size unless an element of higher priority says otherwise");
}

}  // namespace
}  // namespace platform::ui
