#pragma once

// A scroll view: a content rectangle moved inside a viewport by drags, with
// inertia after the release and an elastic pull back inside the bounds, both
// stepped by the frame time in LateUpdate.

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

// Moves `current` toward `target` like a critically damped spring that takes
// about `smoothTime` seconds; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// Kinds that decide per drag whether it is theirs derive from it.
class ScrollRect : public engine::Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* r) { content_ = r; }
  // The visible area; its own rectangle when unset.
  RectTransform* Viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* r) { viewport_ = r; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType Movement() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  // Seconds the elastic pull takes (0.1 by default).
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The share of the speed kept after one second (0.135 by default).
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }

  // Canvas units a wheel's notch moves the content (60 by default).
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

  // Canvas units per second.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  // 0 at the left or bottom end, 1 at the right or top end; content that
  // fits inside the viewport reads 0 (x) and 1 (y) here.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  // The share of the content the view shows, per axis (1 when it all fits).
  Vector2 VisibleShare() const;

  // Raised with the normalised position whenever the content moved.
  Event<Vector2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // A wheel moves the content as a drag would, kept inside its bounds; a
  // turn along no axis of the view is left to the handlers above.
  void OnScroll(PointerEventData& e) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  RectTransform& ViewRect() const;
  Rect ViewBoundsLocal() const;
  Bounds ContentBounds() const;
  // How far the content must move to be back inside its bounds.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalizedAxis(float v, int axis);
  bool LocalPointer(const PointerEventData& e, Vector2& out) const;
  static float RubberDelta(float overStretching, float viewSize);

  engine::WeakRef<RectTransform> content_;
  engine::WeakRef<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 60;

  Vector2 velocity_;
  bool dragging_ = false;
  int32_t dragPointer_ = 0;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

// A bar beside a scroll view that shows which part of its content is in
// view, hidden while the content fits. It only shows: drags and the wheel
// move the view. Its object is the track, with the handle as a child.
class ScrollIndicator : public engine::Component {
 public:
  ScrollRect* Scroll() const { return scroll_.Get(); }
  void SetScroll(ScrollRect* s) { scroll_ = s; }
  RectTransform* Handle() const { return handle_.Get(); }
  void SetHandle(RectTransform* h) { handle_ = h; }
  // Vertical unless set otherwise.
  void SetVertical(bool on) { vertical_ = on; }

 protected:
  void LateUpdate() override;

 private:
  engine::WeakRef<ScrollRect> scroll_;
  engine::WeakRef<RectTransform> handle_;
  bool vertical_ = true;
};

}  // namespace platform::ui
