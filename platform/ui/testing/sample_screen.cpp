/*
 * Builds one fixed widget tree and settles its first layout before the constructor returns. A
 * vertical group on the root stacks the bar above a body, which a horizontal group splits into the
 * scrolling list and the grid. Elements that a group places are added with zero position and size.
 * The graphics counter is raised by hand beside each part, so a change to a part must change its
 * count too.
 */
#include "platform/ui/testing/sample_screen.h"

#include <string>

#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"

namespace platform::ui::testing {
namespace {

// Appended rather than added: g++ 12 warns falsely about `"x" + to_string(i)` at -O3.
std::string Named(std::string prefix, int i) {
  prefix += std::to_string(i);
  return prefix;
}

}  // namespace

SampleScreen300::SampleScreen300() {
  root = &s.Add("Screen", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& column = root->Object().AddComponent<VerticalLayoutGroup>();
  column.SetPadding({10, 10, 10, 10});
  column.SetSpacing(10);
  column.SetChildForceExpandHeight(false);

  // Top bar: 10 buttons, each an image and a label (20 graphics).
  RectTransform& bar = s.Add("Bar", &root->Object(), {0, 0}, {0, 0});
  bar.Object().AddComponent<LayoutElement>().SetPreferredHeight(60);
  bar.Object().AddComponent<HorizontalLayoutGroup>().SetSpacing(8);
  for (int i = 0; i < 10; ++i) s.AddButton(Named("Tab", i), &bar.Object(), Named("Tab ", i), {0, 0}, {0, 0});
  graphics += 20;

  RectTransform& body = s.Add("Body", &root->Object(), {0, 0}, {0, 0});
  // The root's padding, its one gap and the bar take 20 + 10 + 60 of the 720 units, which leaves
  // 630 for the body.
  body.Object().AddComponent<LayoutElement>().SetFlexibleHeight(1);
  auto& split = body.Object().AddComponent<HorizontalLayoutGroup>();
  split.SetSpacing(10);

  // A scroll view of 50 rows, each an image, an icon and two labels (200
  // graphics plus the viewport's).
  Image& view = s.AddImage("List", &body.Object(), {0, 0}, {0, 0});
  view.Object().AddComponent<RectMask2D>();
  auto& scroll = view.Object().AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  // Anchored to the view's top edge with the pivot at the top, so the content grows downward and
  // the list starts at its first row.
  RectTransform& content = s.Add("Content", &view.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto& rows = content.Object().AddComponent<VerticalLayoutGroup>();
  rows.SetSpacing(4);
  rows.SetChildForceExpandHeight(false);
  // 50 rows of 64 and 49 gaps of 4 come to 3396 units, far more than the body's height, so the
  // list has something to scroll.
  content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  scroll.SetContent(&content);
  graphics += 1;
  for (int i = 0; i < 50; ++i) {
    Image& row = s.AddImage(Named("Row", i), &content.Object(), {0, 0}, {0, 0});
    row.Object().AddComponent<LayoutElement>().SetPreferredHeight(64);
    auto& cells = row.Object().AddComponent<HorizontalLayoutGroup>();
    cells.SetPadding({8, 8, 8, 8});
    cells.SetSpacing(8);
    cells.SetChildForceExpandWidth(false);
    Image& icon = s.AddImage("Icon", &row.Object(), {0, 0}, {0, 0});
    icon.SetSprite(MakeSprite(Named("hero", i), {48, 48}, "HeroIcons"));
    Label& title = s.Add("Title", &row.Object(), {0, 0}, {0, 0}).Object().AddComponent<Label>();
    title.SetText("<b>Player " + std::to_string(i) + "</b>");
    title.SetFontSize(20);
    if (i == 0) firstRowTitle = &title;
    Label& score = s.Add("Score", &row.Object(), {0, 0}, {0, 0}).Object().AddComponent<Label>();
    score.SetText(std::to_string(1000 - i * 7) + " points");
    graphics += 4;
  }

  // A grid of 40 icons with their counts (80 graphics).
  RectTransform& gridRect = s.Add("Grid", &body.Object(), {0, 0}, {0, 0});
  auto& grid = gridRect.Object().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({90, 90});
  grid.SetSpacing({6, 6});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(6);
  // Six cells of 90 with a gap of 6 counted for each make 576, one gap more than the 570 they
  // need. The 40 cells fill six rows and put four in a seventh.
  gridRect.Object().AddComponent<LayoutElement>().SetPreferredWidth(6 * 96);
  for (int i = 0; i < 40; ++i) {
    Image& cell = s.AddImage(Named("Cell", i), &gridRect.Object(), {0, 0}, {0, 0});
    RectTransform& count = s.Add("Count", &cell.Object(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, 24});
    count.Object().AddComponent<Label>().SetText(Named("x", i));
    graphics += 2;
  }
  s.ui.UpdateLayout();
}

}  // namespace platform::ui::testing
