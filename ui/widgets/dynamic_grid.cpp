/*
 * Computes cell sizes for a grid layout group from the size of its element. A resize reaches
 * UpdateGrid through the size listener, while a changed child count is noticed on enabling, on
 * child changes and once per frame. UpdateGrid picks the fit by mode; each fit first works out
 * side padding if all lines must fit, then derives the cell from what is left. childCount holds
 * the count last fitted and keeps the frame check from refitting needlessly.
 */
#include "ui/widgets/dynamic_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui = platform::ui;

namespace {

// Rounds up for counts of zero or more: 7 children in lines of 3 need 2 + 1 = 3 lines, 6 need 2.
int32_t CeilDiv(int32_t n, int32_t d) { return n / d + (n % d != 0 ? 1 : 0); }

// The side padding that makes `lines` lines of cells, which would be `total`
// long at the full `across` size, fit into `along`; 0 when they fit already.
// A zero-sized element or cell gives no fit rather than a padding of inf or
// NaN turned into an integer.
int32_t FitPadding(float total, float along, float across, float linesSpacing, float acrossSpacing) {
  if (!(total > 0) || !(across > 0)) return 0;
  // Cells shrink in proportion to the width left for them, so this solves total * (across -
  // acrossSpacing - 2p) / across + linesSpacing = along for p. Four lines of four square cells in
  // 400 by 300 without spacing have total 400: p = (400 - 300) / (400 / 400) * 0.5 = 50, cells
  // become (400 - 100) / 4 = 75, and four lines take exactly 300.
  const double p = ((static_cast<double>(total) - along + linesSpacing) / (static_cast<double>(total) / across) -
                    acrossSpacing) *
                   0.5;
  if (!std::isfinite(p) || p <= 0) return 0;
  // Limited before the cast, because converting a double beyond the int32_t range is undefined.
  return static_cast<int32_t>(std::min(p, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// No negative cells for a rectangle smaller than its spacing and padding.
float CellLength(float length) { return std::isfinite(length) ? std::max(length, 0.0f) : 0.0f; }

}  // namespace

void DynamicGridLayout::Awake() { rectTransform = Object().GetComponent<ui::RectTransform>(); }

void DynamicGridLayout::OnEnable() {
  if (ui::RectTransform* rt = Object().GetComponent<ui::RectTransform>()) {
    sizeListener_.Listen(*rt, [this] { UpdateGrid(); });
  }
  RefitForChildCount();
}

// The listener's callback uses this component, so it is active only while the component is
// enabled.
void DynamicGridLayout::OnDisable() { sizeListener_.Stop(); }

// Also as children come and go, so that the layout of the same frame already
// has the new cells.
void DynamicGridLayout::OnChildrenChanged() {
  if (IsActiveAndEnabled()) RefitForChildCount();
}

void DynamicGridLayout::LateUpdate() { RefitForChildCount(); }

void DynamicGridLayout::RefitForChildCount() {
  // Without fitToSize the cell size does not depend on the number of children, so there is nothing
  // to redo.
  if (!fitToSize) return;
  const auto n = static_cast<int32_t>(Object().ChildCount());
  if (n == childCount) return;
  childCount = n;
  UpdateGrid();
}

ui::GridLayoutGroup* DynamicGridLayout::gridLayout() const {
  if (m_GridLayout.Get() == nullptr) m_GridLayout = Object().GetComponent<ui::GridLayoutGroup>();
  return m_GridLayout.Get();
}

void DynamicGridLayout::UpdateGrid() {
  // Both fits divide by this count, so zero or a negative value is raised to 1 first.
  constraintCount = std::max(constraintCount, 1);
  // Looked up anew, so a direct call does not depend on Awake having run.
  rectTransform = Object().GetComponent<ui::RectTransform>();
  switch (fitMode) {
    case FitMode::FixedRowCount: FitWidthToHeight(); break;
    case FitMode::FixedColumnCount: FitHeightToWidth(); break;
    case FitMode::None: break;
  }
}

void DynamicGridLayout::FitHeightToWidth() {
  ui::GridLayoutGroup* grid = gridLayout();
  const ui::RectTransform* rt = rectTransform.Get();
  if (grid == nullptr || rt == nullptr) return;
  const ui::Vector2 size = rt->Size();
  const float w = size.x, h = size.y;
  const ui::Vector2 spacing = grid->Spacing();
  const auto c = static_cast<float>(constraintCount);
  ui::RectOffset padding = grid->Padding();
  if (fitToSize && Object().ChildCount() > 0) {
    const int32_t rows = CeilDiv(GetNumberOfChildren(), constraintCount);
    const float total = aspectRatio * (w / c) * static_cast<float>(rows);
    const float linesSpacing =
        static_cast<float>(rows - 1) * spacing.y + static_cast<float>(padding.top + padding.bottom);
    // There can be children and still no rows, when all of them ignore the layout.
    const int32_t p = rows > 0 ? FitPadding(total, h, w, linesSpacing, spacing.x * (c - 1)) : 0;
    // Replaces whatever side padding was set. It is written even when 0, so the padding of a
    // fuller grid goes away once children leave. Top and bottom stay as set and are counted in
    // linesSpacing.
    padding.left = p;
    padding.right = p;
    grid->SetPadding(padding);
  }
  // Without padding, a width of 400 with 4 columns and a spacing of 10 gives (400 - 30) / 4 =
  // 92.5; an aspect of 2 makes the cell 185 high.
  const float cell = CellLength((w - spacing.x * (c - 1) - static_cast<float>(padding.left + padding.right)) / c);
  grid->SetCellSize({cell, CellLength(cell * aspectRatio)});
}

// The same fit with the axes swapped; aspectRatio multiplies the height here. In 640 by 300 with 3
// rows, aspect 2, 12 children and no spacing, 4 columns would be 800 long, the padding becomes 30,
// and cells of 160 by 80 fill 640 exactly.
void DynamicGridLayout::FitWidthToHeight() {
  ui::GridLayoutGroup* grid = gridLayout();
  const ui::RectTransform* rt = rectTransform.Get();
  if (grid == nullptr || rt == nullptr) return;
  const ui::Vector2 size = rt->Size();
  const float w = size.x, h = size.y;
  const ui::Vector2 spacing = grid->Spacing();
  const auto c = static_cast<float>(constraintCount);
  ui::RectOffset padding = grid->Padding();
  if (fitToSize && Object().ChildCount() > 0) {
    // Here every child counts, layout-ignoring ones too.
    const int32_t cols = CeilDiv(static_cast<int32_t>(Object().ChildCount()), constraintCount);
    const float total = aspectRatio * (h / c) * static_cast<float>(cols);
    const float linesSpacing =
        static_cast<float>(cols - 1) * spacing.x + static_cast<float>(padding.left + padding.right);
    const int32_t p = FitPadding(total, w, h, linesSpacing, spacing.y * (c - 1));
    padding.top = p;
    padding.bottom = p;
    grid->SetPadding(padding);
  }
  const float cell = CellLength((h - spacing.y * (c - 1) - static_cast<float>(padding.top + padding.bottom)) / c);
  grid->SetCellSize({CellLength(aspectRatio * cell), cell});
}

int32_t DynamicGridLayout::GetNumberOfChildren() const {
  int32_t n = 0;
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    const platform::engine::GameObject* child = Object().Child(i);
    bool ignored = false;
    for (const ui::ILayoutIgnorer* ig : child->GetComponents<ui::ILayoutIgnorer>()) {
      // One component that asks to be ignored is enough; a child whose ignorers all answer no
      // still counts.
      if (ig->IgnoreLayout()) ignored = true;
    }
    if (!ignored) ++n;
  }
  return n;
}
