#pragma once

// Rect transforms: the placement of a UI element relative to its parent's
// rectangle. Each UI scene object carries one as a component; the resolved
// rectangle and the map to world (screen) coordinates are computed on demand
// and cached until a value of this element or of an ancestor changes.
//
// Resolution (per axis): size = parent size × (anchorMax − anchorMin) +
// sizeDelta; the pivot sits at parent min + parent size × (anchorMin +
// (anchorMax − anchorMin) × pivot) + anchoredPosition, and the element is then
// rotated about the z axis and scaled about its pivot. An element without a
// parent rectangle is placed against a zero rectangle at the origin.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

class UiSystem;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class LayoutGroup;

// The layout components of one object, found once: layout asks for them for
// every child several times a rebuild.
struct LayoutParts {
  size_t componentCount = SIZE_MAX;  // of the object when found; SIZE_MAX: not yet
  std::vector<std::pair<engine::Component*, ILayoutElement*>> elements;
  std::vector<std::pair<engine::Component*, ILayoutController*>> controllers;
  std::vector<std::pair<engine::Component*, ILayoutIgnorer*>> ignorers;
  std::vector<LayoutGroup*> groups;
};

class RectTransform : public engine::Component {
 public:
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector3 LocalScale() const { return localScale_; }
  // Degrees about the z axis, counter-clockwise.
  float Rotation() const { return rotation_; }
  // The lower-left and upper-right corners' distances from their anchors.
  Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
  Vector2 OffsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1 - pivot_.x, 1 - pivot_.y));
  }

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetLocalScale(Vector3 v);
  void SetRotation(float degrees);
  // Anchors to the parent's whole rectangle with zero offsets.
  void Stretch();
  // Keeps the anchors; changes sizeDelta so that the rectangle has `size`
  // along `axis` (0 x, 1 y).
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors to one parent edge, `inset` from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in its own space: the pivot at the origin.
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  // Own space to world; for a screen-overlay canvas world units are pixels.
  const Affine2& LocalToWorld() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> WorldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect WorldRect() const;
  // The pivot in world space; setting it keeps the anchors and moves the
  // anchored position.
  Vector2 WorldPosition() const;
  void SetWorldPosition(Vector2 world);
  // False when the element collapses the plane (a zero scale).
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  Vector2 LocalToScreen(Vector2 local) const { return LocalToWorld().Apply(local); }
  bool ContainsScreenPoint(Vector2 screen) const;

  // The rect transform of the parent object, if it has one.
  RectTransform* ParentRect() const;
  // The UI system of this element's engine, if one exists.
  UiSystem* System() const;

  // Raised by the UI system's update when the resolved size changed, and at
  // once after the parent or the children changed.
  Event<> onSizeChanged;
  Event<> onParentChanged;
  Event<> onChildrenChanged;

  // The layout of this element and of the layout groups above it is to be
  // rebuilt in the next UI update (its layout components are looked up again).
  void MarkLayoutDirty();
  const LayoutParts& Parts() const;

  static RectTransform* Of(const engine::GameObject* o) {
    return o != nullptr ? o->GetComponent<RectTransform>() : nullptr;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;

 private:
  friend class UiSystem;
  friend class Canvas;

  void Changed();
  void NotifySize();
  void MarkGeometryDirty();
  void Resolve() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector3 localScale_{1, 1, 1};
  float rotation_ = 0;

  mutable bool dirty_ = true;
  mutable Rect rect_;
  mutable Affine2 world_;
  mutable RectTransform* parent_ = nullptr;
  mutable bool parentKnown_ = false;
  // The size last reported by onSizeChanged.
  Vector2 notifiedSize_{-1, -1};
  // A value was set by a layout pass since the last notice.
  bool changedInLayout_ = false;
  bool queuedGeometry_ = false;
  bool queuedLayout_ = false;
  // A root overlay canvas is placed in screen space whatever its parent.
  bool ignoreParent_ = false;
  mutable LayoutParts parts_;
};

// A new scene object with a rect transform, under `parent` when given.
RectTransform& CreateUiObject(engine::Engine& engine, std::string name,
                              engine::GameObject* parent = nullptr);
inline RectTransform& CreateUiObject(engine::GameObject& parent, std::string name) {
  return CreateUiObject(parent.GetEngine(), std::move(name), &parent);
}

}  // namespace platform::ui
