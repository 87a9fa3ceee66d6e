#pragma once

// Automatic layout: elements report minimum, preferred and flexible sizes;
// controllers (layout groups, content size fitters) set the rectangles of
// their children or of themselves from them.
//
// A rebuild runs from a layout root (the topmost of a chain of objects with
// layout groups): horizontal inputs bottom-up, horizontal sizes top-down, then
// the same vertically, so heights may depend on the widths just set (wrapped
// text). Rebuilds happen in the UI system's update for the roots marked dirty.

#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/ui/geometry.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

// A size of -1 means "not given".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInput(int /*axis*/) {}
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const = 0;
  // Among an object's elements the highest priority that gives a value wins.
  virtual int32_t LayoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayout(int axis) = 0;
  // Controllers of their own rectangle run before those of their children.
  virtual bool ControlsSelf() const { return false; }
};

// An element that layout groups leave out.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

namespace layout {
// Over the enabled layout elements of the object (0 without any).
float MinSize(const RectTransform& rt, int axis);
// At least the minimum.
float PreferredSize(const RectTransform& rt, int axis);
float FlexibleSize(const RectTransform& rt, int axis);
// Whether an enabled ILayoutIgnorer on it asks to be left out.
bool Ignores(const RectTransform& rt);
// Runs a rebuild from `root` now.
void Rebuild(RectTransform& root);
// The root of the chain of layout groups `rt` takes part in.
RectTransform& RootFor(RectTransform& rt);
}  // namespace layout

struct RectOffset {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t Horizontal() const { return left + right; }
  int32_t Vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Sizes an element gives its layout group instead of (or besides) those of
// its content. A negative value leaves that size to the content.
class LayoutElement final : public engine::Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool on);
  float MinSize(int axis) const override { return min_[axis]; }
  float PreferredSize(int axis) const override { return preferred_[axis]; }
  float FlexibleSize(int axis) const override { return flexible_[axis]; }
  int32_t LayoutPriority() const override { return priority_; }
  void SetMinWidth(float v) { Set(min_.x, v); }
  void SetMinHeight(float v) { Set(min_.y, v); }
  void SetPreferredWidth(float v) { Set(preferred_.x, v); }
  void SetPreferredHeight(float v) { Set(preferred_.y, v); }
  void SetFlexibleWidth(float v) { Set(flexible_.x, v); }
  void SetFlexibleHeight(float v) { Set(flexible_.y, v); }
  void SetLayoutPriority(int32_t p);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(float& field, float v);
  void Dirty();
  bool ignoreLayout_ = false;
  Vector2 min_{-1, -1};
  Vector2 preferred_{-1, -1};
  Vector2 flexible_{-1, -1};
  int32_t priority_ = 1;
};

// The base of the groups: padding, alignment and the children taking part.
class LayoutGroup : public engine::Component, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& p);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  float MinSize(int axis) const override { return totalMin_[axis]; }
  float PreferredSize(int axis) const override { return totalPreferred_[axis]; }
  float FlexibleSize(int axis) const override { return totalFlexible_[axis]; }

  // Active children that do not ignore layout, in sibling order.
  const std::vector<RectTransform*>& Children() const { return children_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnChildrenChanged() override;

  RectTransform& Rect() const;
  void GatherChildren();
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Where content of `requiredSpaceWithoutPadding` starts along `axis`, from
  // the top (y) or the left (x).
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  // Places a child from the top-left corner of this rectangle.
  void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scale = 1) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1) const;
  void Dirty();
  // Stores a setting and marks the layout when it changed.
  template <class T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Dirty();
  }

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;
  Vector2 totalMin_;
  Vector2 totalPreferred_;
  Vector2 totalFlexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float s);
  void SetChildControlWidth(bool on) { SetFlag(controlSize_[0], on); }
  void SetChildControlHeight(bool on) { SetFlag(controlSize_[1], on); }
  void SetChildForceExpandWidth(bool on) { SetFlag(forceExpand_[0], on); }
  void SetChildForceExpandHeight(bool on) { SetFlag(forceExpand_[1], on); }
  void SetChildScaleWidth(bool on) { SetFlag(useScale_[0], on); }
  void SetChildScaleHeight(bool on) { SetFlag(useScale_[1], on); }
  void SetReverseArrangement(bool on) { SetFlag(reverse_, on); }
  bool ChildControlSize(int axis) const { return controlSize_[axis]; }
  bool IsVertical() const { return vertical_; }

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void SetFlag(bool& f, bool on) { Assign(f, on); }
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  float ScaleOf(const RectTransform& child, int axis) const;

  bool vertical_;
  float spacing_ = 0;
  bool controlSize_[2] = {true, true};
  bool forceExpand_[2] = {true, true};
  bool useScale_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 s);
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 s);
  void SetStartCorner(Corner c);
  void SetStartAxis(Axis a);
  void SetConstraint(Constraint c);
  // At least 1.
  void SetConstraintCount(int32_t n);
  int32_t ConstraintCount() const { return constraintCount_; }

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 private:
  void SetCells(int axis);

  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int32_t constraintCount_ = 2;
};

// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter final : public engine::Component, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);
  void SetLayout(int axis) override;
  bool ControlsSelf() const override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace platform::ui
