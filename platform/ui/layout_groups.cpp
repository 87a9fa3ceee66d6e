/*
 * Sizes and places UI rectangles from the sizes their components ask for. Rebuild finishes the
 * horizontal axis before the vertical one; on each, Calculate collects sizes from the children
 * upwards, then Control hands out room from the parents downwards. Layout groups keep the child
 * list and totals from CalculateLayoutInput and read them again in SetLayout, so a group has to be
 * calculated on axis 0 before anything else is asked of it. Every step finds the components of an
 * object through the lists that Parts() caches. Enabling, disabling and child changes call
 * MarkLayoutDirty and lay out nothing themselves.
 */
#include "platform/ui/layout_groups.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace platform::ui {

const LayoutParts& RectTransform::Parts() const {
  // Components are added and removed rarely; their count tells when.
  const engine::GameObject& o = Object();
  if (parts_.componentCount == o.ComponentCount()) return parts_;
  // Refilled in place: a layout change asks again, and the lists keep their
  // room, so that a frame of changed texts allocates nothing here.
  parts_.elements.clear();
  parts_.controllers.clear();
  parts_.ignorers.clear();
  parts_.groups.clear();
  parts_.componentCount = o.ComponentCount();
  // Each interface is tested on its own, so one component can land in several lists. Disabled
  // components are listed too: switching one on or off leaves the count, and so this cache,
  // unchanged, which is why the readers test IsActiveAndEnabled every time.
  o.ForEachComponent<engine::Component>([this](engine::Component* c) {
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.elements.emplace_back(c, e);
    if (auto* l = dynamic_cast<ILayoutController*>(c)) parts_.controllers.emplace_back(c, l);
    if (auto* i = dynamic_cast<ILayoutIgnorer*>(c)) parts_.ignorers.emplace_back(c, i);
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) parts_.groups.push_back(g);
  });
  return parts_;
}

namespace layout {

namespace {
// Picks one value out of those the enabled elements offer: the highest priority wins, and among
// equals the largest value. A negative value means no opinion and does not claim its priority.
// With 10 and 30 at priority 0 and 20 at priority 1 the result is 20; if the last were -1 it would
// be 30. The fallback is returned when nobody answers.
template <class Get>
float Property(const RectTransform& rt, float fallback, Get get) {
  float value = fallback;
  int32_t best = INT32_MIN;
  for (const auto& [c, e] : rt.Parts().elements) {
    if (!c->IsActiveAndEnabled()) continue;
    const int32_t priority = e->LayoutPriority();
    if (priority < best) continue;
    const float v = get(*e);
    if (v < 0) continue;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

bool HasGroup(const RectTransform& rt) {
  for (const LayoutGroup* g : rt.Parts().groups) {
    if (g->IsActiveAndEnabled()) return true;
  }
  return false;
}

// Children are visited only below an enabled group, since nothing else here derives its sizes from
// theirs. An inactive object ends the descent, so its subtree keeps its former inputs.
void Calculate(RectTransform& rt, int axis) {
  engine::GameObject& o = rt.Object();
  if (!o.ActiveInHierarchy()) return;
  // Inputs of the children first: a group's sizes come from theirs.
  if (HasGroup(rt)) {
    for (size_t i = 0; i < o.ChildCount(); ++i) {
      if (RectTransform* c = RectTransform::Of(o.Child(i))) Calculate(*c, axis);
    }
  }
  // A calculation may add components, which refills the list: each element
  // is read from it afresh.
  for (size_t i = 0; i < rt.Parts().elements.size(); ++i) {
    const auto [c, e] = rt.Parts().elements[i];
    if (c->IsActiveAndEnabled()) e->CalculateLayoutInput(axis);
  }
}

// Runs parents before children, the reverse of Calculate, because a child's layout reads the size
// its parent has just given it. The descent ends at an object without an enabled controller, so
// controllers further below are not reached from here.
void Control(RectTransform& rt, int axis) {
  engine::GameObject& o = rt.Object();
  if (!o.ActiveInHierarchy()) return;
  // Copied out before any SetLayout runs: a controller that adds a component makes Parts() refill
  // its lists, which would break a loop over them.
  std::vector<ILayoutController*> controllers;
  for (const auto& [c, lc] : rt.Parts().controllers) {
    if (c->IsActiveAndEnabled()) controllers.push_back(lc);
  }
  if (controllers.empty()) return;
  // Controllers that size their own object go first; those that arrange children then divide the
  // final size, not the previous one.
  for (ILayoutController* lc : controllers) {
    if (lc->ControlsSelf()) lc->SetLayout(axis);
  }
  for (ILayoutController* lc : controllers) {
    if (!lc->ControlsSelf()) lc->SetLayout(axis);
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    if (RectTransform* c = RectTransform::Of(o.Child(i))) Control(*c, axis);
  }
}
}  // namespace

float MinSize(const RectTransform& rt, int axis) {
  return Property(rt, 0, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

// Never below the minimum, even when the two come from different elements: a minimum of 50 and a
// preference of 30 give 50. The group arithmetic relies on this when it interpolates from minimum
// to preferred.
float PreferredSize(const RectTransform& rt, int axis) {
  const float pref = Property(rt, 0, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); });
  return std::max(MinSize(rt, axis), pref);
}

float FlexibleSize(const RectTransform& rt, int axis) {
  return Property(rt, 0, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool Ignores(const RectTransform& rt) {
  for (const auto& [c, i] : rt.Parts().ignorers) {
    if (c->IsActiveAndEnabled() && i->IgnoreLayout()) return true;
  }
  return false;
}

// The order of the four steps matters. Vertical inputs may depend on widths that Control(root, 0)
// has set, as with the row count of a flexible grid, so calculating both axes first would use
// stale widths.
void Rebuild(RectTransform& root) {
  Calculate(root, 0);
  Control(root, 0);
  Calculate(root, 1);
  Control(root, 1);
}

// Climbs for as long as the direct parent has an enabled group and returns the last one reached,
// because a size change below can alter the totals of each group in that chain. The first parent
// without a group ends the climb, even if there are groups above it.
RectTransform& RootFor(RectTransform& rt) {
  RectTransform* root = &rt;
  for (RectTransform* p = rt.ParentRect(); p != nullptr && HasGroup(*p); p = p->ParentRect()) root = p;
  return *root;
}

}  // namespace layout

// ---- LayoutElement --------------------------------------------------------

void LayoutElement::SetIgnoreLayout(bool on) {
  if (on == ignoreLayout_) return;
  ignoreLayout_ = on;
  Dirty();
}

void LayoutElement::SetLayoutPriority(int32_t p) {
  if (p == priority_) return;
  priority_ = p;
  Dirty();
}

void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  Dirty();
}

void LayoutElement::Dirty() {
  if (RectTransform* rt = RectTransform::Of(&Object())) rt->MarkLayoutDirty();
}

void LayoutElement::OnEnable() { Dirty(); }
// Skipped while the component is being destroyed, when there is no point in reaching for the
// rectangle.
void LayoutElement::OnDisable() {
  if (!IsDestroyed()) Dirty();
}

// ---- LayoutGroup ----------------------------------------------------------

RectTransform& LayoutGroup::Rect() const {
  RectTransform* rt = RectTransform::Of(&Object());
  if (rt == nullptr) rt = &Object().AddComponent<RectTransform>();
  return *rt;
}

void LayoutGroup::Dirty() { Rect().MarkLayoutDirty(); }
void LayoutGroup::OnEnable() { Dirty(); }
void LayoutGroup::OnDisable() {
  if (!IsDestroyed()) Dirty();
}
void LayoutGroup::OnChildrenChanged() { Dirty(); }

void LayoutGroup::SetPadding(const RectOffset& p) { Assign(padding_, p); }

void LayoutGroup::SetChildAlignment(TextAnchor a) { Assign(childAlignment_, a); }

// Keeps plain pointers in child order, valid for the layout run that gathered them. Inactive,
// destroyed and ignoring children are left out, so they take neither room nor spacing.
void LayoutGroup::GatherChildren() {
  children_.clear();
  engine::GameObject& o = Object();
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    engine::GameObject* c = o.Child(i);
    if (!c->ActiveInHierarchy() || c->IsDestroyed()) continue;
    RectTransform* rt = RectTransform::Of(c);
    if (rt != nullptr && !layout::Ignores(*rt)) children_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignment(childAlignment_);
}

// The distance from the group's left or top edge to its content; the caller passes the content
// without padding, as it is added here. With size 100, padding 10 on both sides, content 40 and
// alignment 0.5 the surplus is 40 and the offset 10 + 20 = 30. Content that is too large makes the
// surplus negative, and any alignment above 0 then moves the start back.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const float available = Rect().GetRect().Size()[axis];
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scale) const {
  SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis], scale);
}

// Only the given axis changes; the other components are read and written back as they were. The
// anchored position refers to the pivot, so the pivot's share of the scaled size is added to the
// edge. On the y axis, pos 10, size 20, pivot 0.5 and scale 1 give -10 - 10 = -20.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) const {
  // Anchored to the top-left corner: x grows rightwards, y downwards.
  Vector2 amin = child.AnchorMin(), amax = child.AnchorMax(), d = child.SizeDelta(), p = child.AnchoredPosition();
  const float anchor = axis == 0 ? 0.0f : 1.0f;
  amin[axis] = anchor;
  amax[axis] = anchor;
  d[axis] = size;
  p[axis] = axis == 0 ? pos + size * child.Pivot()[axis] * scale : -pos - size * (1 - child.Pivot()[axis]) * scale;
  child.SetAnchors(amin, amax);
  child.SetSizeDelta(d);
  child.SetAnchoredPosition(p);
}

// ---- Horizontal and vertical ----------------------------------------------

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) { Assign(spacing_, s); }

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const {
  if (!useScale_[axis]) return 1;
  return axis == 0 ? child.LocalScale().x : child.LocalScale().y;
}

// A child whose size the group does not control counts with its present size as both minimum and
// preferred, so it neither shrinks nor grows. Forced expansion raises the flexible share to at
// least 1, which still widens the cell around such a child.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  if (!controlSize_[axis]) {
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = layout::MinSize(child, axis);
    preferred = layout::PreferredSize(child, axis);
    flexible = layout::FlexibleSize(child, axis);
  }
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  // The vertical pass reuses this list, so both axes work on the same children.
  if (axis == 0) GatherChildren();
  const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  // True on the axis across the row or column, where the largest child decides; false along it,
  // where the children add up. A horizontal group has it false for axis 0 and true for axis 1.
  const bool alongOther = vertical_ ^ (axis == 1);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  for (const RectTransform* child : children_) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float scale = ScaleOf(*child, axis);
    if (alongOther) {
      totalMin = std::max(min * scale + padding, totalMin);
      totalPreferred = std::max(preferred * scale + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min * scale + spacing_;
      totalPreferred += preferred * scale + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds a spacing after each child, one too many. Padding 10, spacing 5 and children of
  // 30 and 50 add up to 100, less 5 is 95.
  if (!alongOther && !children_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  const float size = Rect().GetRect().Size()[axis];
  const bool alongOther = vertical_ ^ (axis == 1);
  const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const float alignment = AlignmentOnAxis(axis);
  // Reversed in a copy, so children_ keeps the order it was gathered in for the next axis.
  std::vector<RectTransform*> order = children_;
  if (reverse_) std::reverse(order.begin(), order.end());
  if (alongOther) {
    const float inner = size - padding;
    for (RectTransform* child : order) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      const float scale = ScaleOf(*child, axis);
      // A flexible child may fill the inner room, others stop at their preferred size, and neither
      // goes below its minimum. With size 100, padding 20, minimum 10 and preferred 50 the result
      // is 50, or 80 when flexible.
      const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
      const float start = StartOffset(axis, required * scale);
      if (controlSize_[axis]) {
        SetChildAlongAxis(*child, axis, start, required, scale);
      } else {
        // The child keeps its own size and is aligned inside the cell it was allotted.
        const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
        SetChildPositionAlongAxis(*child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexibleMultiplier = 0;
  // Room beyond the preferred total goes to the flexible children by share, or, when there are
  // none, moves the whole block by the alignment. A surplus of 60 over a flexible total of 3 gives
  // 20 per unit, so a child with 2 gains 40. The padding is subtracted for StartOffset, which adds
  // it again.
  const float surplus = size - totalPreferred_[axis];
  if (surplus > 0) {
    if (totalFlexible_[axis] == 0) {
      pos = StartOffset(axis, totalPreferred_[axis] - padding);
    } else {
      flexibleMultiplier = surplus / totalFlexible_[axis];
    }
  }
  // How far each child gets from its minimum to its preferred size. Totals of 60 and 100 in a size
  // of 80 give 0.5, so a child of 20 to 40 becomes 30. Below the minimum total it stays 0 and the
  // children run past the edge. Equal totals skip the division by zero.
  float minMaxLerp = 0;
  if (totalMin_[axis] != totalPreferred_[axis]) {
    minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
  }
  for (RectTransform* child : order) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float scale = ScaleOf(*child, axis);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * flexibleMultiplier;
    if (controlSize_[axis]) {
      SetChildAlongAxis(*child, axis, pos, childSize, scale);
    } else {
      const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
      SetChildPositionAlongAxis(*child, axis, pos + offsetInCell, scale);
    }
    pos += childSize * scale + spacing_;
  }
}

// ---- Grid -----------------------------------------------------------------

void GridLayoutGroup::SetCellSize(Vector2 s) { Assign(cellSize_, s); }
void GridLayoutGroup::SetSpacing(Vector2 s) { Assign(spacing_, s); }
void GridLayoutGroup::SetStartCorner(Corner c) { Assign(startCorner_, c); }
void GridLayoutGroup::SetStartAxis(Axis a) { Assign(startAxis_, a); }
void GridLayoutGroup::SetConstraint(Constraint c) { Assign(constraint_, c); }
// At least 1, because the count serves as a divisor and as a number of cells per line.
void GridLayoutGroup::SetConstraintCount(int32_t n) {
  Assign(constraintCount_, std::max(n, 1));
}

namespace {
// Rounds up, so that a partly filled line counts: 7 cells at 3 per line give 9 / 3 = 3.
int32_t CeilDiv(int32_t a, int32_t b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  // Holds the list left by the horizontal pass and is used only for the vertical one; the
  // horizontal branch counts again after gathering.
  const int32_t n = static_cast<int32_t>(children_.size());
  if (axis == 0) {
    GatherChildren();
    const int32_t count = static_cast<int32_t>(children_.size());
    int32_t minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
      minColumns = 1;
      // Prefers a roughly square grid: 10 children give 4 columns, the square root 3.16 rounded
      // up.
      preferredColumns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    const float pad = static_cast<float>(padding_.Horizontal());
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
    return;
  }
  int32_t minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The width is already final here, as the horizontal Control pass has run. Width 320, cell 100
    // and spacing 10 give 330 / 110 = 3 columns, so 7 children need 3 rows. The added 0.001 keeps
    // an exact fit from losing a column to rounding.
    const float width = Rect().GetRect().width;
    const int32_t cellCountX = std::max(
        1, static_cast<int32_t>(std::floor((width - static_cast<float>(padding_.Horizontal()) + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
    minRows = CeilDiv(n, cellCountX);
  }
  const float h = static_cast<float>(padding_.Vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
  if (axis == 0) {
    // Sizes first, so that the children's own layouts see their cell.
    for (RectTransform* child : children_) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  // Both coordinates wait for the vertical pass, as the placement needs the group's final width
  // and height.
  SetCells(1);
}

void GridLayoutGroup::SetCells(int /*axis*/) {
  const int32_t count = static_cast<int32_t>(children_.size());
  if (count == 0) return;
  const Vector2 size = Rect().GetRect().Size();
  int32_t cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    cellCountY = CeilDiv(count, cellCountX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    cellCountX = CeilDiv(count, cellCountY);
  } else {
    // One spacing is added to the space because n cells have only n - 1 gaps. At least one cell is
    // reported, even when it does not fit.
    auto fit = [&](float space, float pad, float cell, float spacing) {
      if (cell + spacing <= 0) return INT32_MAX;
      return std::max(1, static_cast<int32_t>(std::floor((space - pad + spacing + 0.001f) / (cell + spacing))));
    };
    cellCountX = fit(size.x, static_cast<float>(padding_.Horizontal()), cellSize_.x, spacing_.x);
    cellCountY = fit(size.y, static_cast<float>(padding_.Vertical()), cellSize_.y, spacing_.y);
  }
  // An odd corner value mirrors the columns, and values 2 and 3 mirror the rows.
  const int32_t cornerX = static_cast<int32_t>(startCorner_) % 2;
  const int32_t cornerY = static_cast<int32_t>(startCorner_) / 2;
  int32_t cellsPerMainAxis, actualX, actualY;
  // Alignment applies to the block of cells in use, not to all that would fit: with room for 5
  // across and 3 children, actualX is 3 and actualY 1. Mirroring uses the same numbers, so a short
  // block stays together.
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
  }
  const Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                         static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  for (int32_t i = 0; i < count; ++i) {
    int32_t x, y;
    if (startAxis_ == Axis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Counted from the far side of the used block: with 3 columns, child 3 starts at column 0 of
    // row 1 and lands in column 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *children_[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

// ---- ContentSizeFitter ----------------------------------------------------

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  fit_[0] = m;
  if (RectTransform* rt = RectTransform::Of(&Object())) rt->MarkLayoutDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
  fit_[1] = m;
  if (RectTransform* rt = RectTransform::Of(&Object())) rt->MarkLayoutDirty();
}
void ContentSizeFitter::OnEnable() {
  if (RectTransform* rt = RectTransform::Of(&Object())) rt->MarkLayoutDirty();
}
void ContentSizeFitter::OnDisable() {
  if (RectTransform* rt = RectTransform::Of(&Object()); rt != nullptr && !IsDestroyed()) rt->MarkLayoutDirty();
}

// Rebuild calculates an axis before it controls it, so the sizes read here belong to the current
// pass. An unconstrained axis keeps the size it has.
void ContentSizeFitter::SetLayout(int axis) {
  RectTransform* rt = RectTransform::Of(&Object());
  if (rt == nullptr || fit_[axis] == FitMode::Unconstrained) return;
  const float size = fit_[axis] == FitMode::MinSize ? layout::MinSize(*rt, axis) : layout::PreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace platform::ui
