/*
 * Turns pointer events into an anchored position for the content and lets it settle between them.
 * A drag keeps the press position and the content's place at its start, and works out the new
 * place from these two. Bounds are measured in the viewport's local space, and one correction
 * function, shared by drags, the wheel and the frame step, tells how far the content must move to
 * lie inside them. The late frame step runs the elastic pull or the inertia, samples the drag's
 * speed and raises the change event. The indicator reads the resulting share and position and
 * writes nothing back.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace platform::ui {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps the division below finite for a smoothing time of zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // The polynomial stands in for e^x, so decay is close to e^-x. From 0 at rest toward 100, with
  // smoothTime 0.1 and deltaTime 0.02: omega is 20, x 0.4, decay about 0.67 and temp -40, which
  // gives an output of about 6.2 and a velocity of about 536.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
  }
  return output;
}

RectTransform& ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport_.Get()) return *v;
  return *RectTransform::Of(&Object());
}

Rect ScrollRect::ViewBoundsLocal() const { return ViewRect().GetRect(); }

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* c = content_.Get();
  const Rect view = ViewBoundsLocal();
  if (c == nullptr) return {view.Min(), view.Max()};
  Affine2 toView;
  // A view whose transform has no inverse, such as one scaled to zero, reports the content as
  // exactly filling it, so no correction is due at rest.
  if (!ViewRect().LocalToWorld().Invert(toView)) return {view.Min(), view.Max()};
  const auto corners = c->WorldCorners();
  Vector2 min = toView.Apply(corners[0]), max = min;
  for (const Vector2& w : corners) {
    const Vector2 p = toView.Apply(w);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, placed by its
  // pivot, so that it rests where its pivot says.
  for (int axis = 0; axis < 2; ++axis) {
    const float size = max[axis] - min[axis];
    const float excess = view.Size()[axis] - size;
    if (excess > 0) {
      // With pivot y 1, content 100 high in a view 300 high has an excess of 200 and a shift of
      // 100; the centre drops by 100, and the widened box still ends at the content's own top
      // edge.
      const float shift = excess * (c->Pivot()[axis] - 0.5f);
      const float center = (min[axis] + max[axis]) / 2 - shift;
      min[axis] = center - view.Size()[axis] / 2;
      max[axis] = center + view.Size()[axis] / 2;
    }
  }
  return {min, max};
}

// The delta is in anchored-position units and the bounds are in view units, so the two match only
// while nothing between content and view scales or turns.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_ == MovementType::Unrestricted) return offset;
  const Rect view = ViewBoundsLocal();
  Bounds b = ContentBounds();
  if (horizontal_) {
    b.min.x += delta.x;
    b.max.x += delta.x;
    const float maxOffset = view.XMax() - b.max.x;
    const float minOffset = view.XMin() - b.min.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical_) {
    b.min.y += delta.y;
    b.max.y += delta.y;
    const float maxOffset = view.YMax() - b.max.y;
    const float minOffset = view.YMin() - b.min.y;
    // The top end wins when the content is shorter than the view.
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  // Grows ever more slowly and stays below viewSize: 100 over in a view of 500 gives 1 - 1 / 1.11,
  // about 0.099, and so about 50 units.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  if (!horizontal_) p.x = c->AnchoredPosition().x;
  if (!vertical_) p.y = c->AnchoredPosition().y;
  c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalPointer(const PointerEventData& e, Vector2& out) const {
  return ViewRect().ScreenPointToLocal(e.position, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) {
  // A finger on the list stops it.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (c == nullptr || !IsActiveAndEnabled()) return;
  // From the press, so that the content stays under the finger rather than
  // losing the distance the drag threshold took.
  if (!ViewRect().ScreenPointToLocal(e.pressPosition, pointerStartLocal_)) return;
  contentStartPosition_ = c->AnchoredPosition();
  dragging_ = true;
  // A second pointer that starts a drag takes over here; the id checks then ignore the first one's
  // moves and release.
  dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (!dragging_ || c == nullptr || e.pointerId != dragPointer_) return;
  Vector2 local;
  if (!LocalPointer(e, local)) return;
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
  // The offset puts the content back at its edge, and the elastic kind then returns part of the
  // overshoot: a gap of 100 at the left gives offset -100, and a view 500 wide keeps a gap of
  // about 50.
  position += offset;
  if (movement_ == MovementType::Elastic) {
    const Rect view = ViewBoundsLocal();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (c == nullptr || !IsActiveAndEnabled() || dragging_) return;
  // Layout comes first, since the share and the offset are read from rectangles that a pending
  // layout may still change.
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->UpdateLayout();
  // Turning the wheel up shows what is above: the content moves down.
  Vector2 turn{-e.scrollDelta.x, -e.scrollDelta.y};
  // An axis the view does not scroll, or along which it shows everything,
  // leaves the turn to a view around it.
  const Vector2 share = VisibleShare();
  if (!horizontal_ || share.x >= 0.999f) turn.x = 0;
  if (!vertical_ || share.y >= 0.999f) turn.y = 0;
  if (turn == Vector2{}) return;
  const Vector2 from = c->AnchoredPosition();
  Vector2 position = from + turn * scrollSensitivity_;
  if (movement_ != MovementType::Unrestricted) position += CalculateOffset(position - from);
  velocity_ = {};
  SetContentAnchoredPosition(position);
  // A view at its end keeps the turn from the views around it, as a drag
  // does: the wheel is over this list.
  e.used = true;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Forgetting the last position makes the next LateUpdate only record where the content is, with
  // no event and no speed from a move made meanwhile.
  hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->UpdateLayout();
  const float dt = static_cast<float>(GetEngine().GetTime().FrameTime());
  const Vector2 offset = CalculateOffset({});
  if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movement_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135 a
        // speed of 1000 is 135 after one second, in 30 steps or in 60.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    // Inertia may have carried the content beyond its edge; the clamped kind takes that back
    // before the position is written.
    if (movement_ == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
    // Needs prevPosition_ from the frame before, so this comes ahead of the block that overwrites
    // it. A frame of 0.02 s weighs in with 0.2, and one of 0.1 s or longer replaces the old speed.
    const Vector2 now = (c->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
  }
  if (!hasPrev_ || c->AnchoredPosition() != prevPosition_) {
    const bool moved = hasPrev_;
    prevPosition_ = c->AnchoredPosition();
    hasPrev_ = true;
    if (moved) onValueChanged.Invoke(NormalizedPosition());
  }
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Rect view = ViewBoundsLocal();
  const Bounds b = ContentBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float contentSize = b.max[axis] - b.min[axis];
    const float hidden = contentSize - view.Size()[axis];
    if (hidden <= 0.001f) {
      out[axis] = view.Min()[axis] > b.min[axis] + 0.001f ? 1.0f : 0.0f;
    } else {
      // Content 500 long in a view of 200 hides 300; with its lower end 150 below the view's, this
      // is 0.5. Elastic overshoot can take it below 0 or above 1.
      out[axis] = (view.Min()[axis] - b.min[axis]) / hidden;
    }
  }
  return out;
}

void ScrollRect::SetNormalizedAxis(float v, int axis) {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->UpdateLayout();
  const Rect view = ViewBoundsLocal();
  const Bounds b = ContentBounds();
  const float hidden = (b.max[axis] - b.min[axis]) - view.Size()[axis];
  const float wantedMin = view.Min()[axis] - v * hidden;
  const float delta = wantedMin - b.min[axis];
  if (std::fabs(delta) > 0.01f) {
    Vector2 p = c->AnchoredPosition();
    p[axis] += delta;
    // Written directly, not through SetContentAnchoredPosition, so an axis that drags cannot
    // scroll can still be placed from code. LateUpdate notices the move and raises the event.
    c->SetAnchoredPosition(p);
    velocity_[axis] = 0;
  }
}

Vector2 ScrollRect::VisibleShare() const {
  const Rect view = ViewBoundsLocal();
  const Bounds b = ContentBounds();
  Vector2 out{1, 1};
  for (int axis = 0; axis < 2; ++axis) {
    const float size = b.max[axis] - b.min[axis];
    if (size > 0.001f) out[axis] = std::clamp(view.Size()[axis] / size, 0.0f, 1.0f);
  }
  return out;
}

void ScrollIndicator::LateUpdate() {
  ScrollRect* scroll = scroll_.Get();
  RectTransform* handle = handle_.Get();
  if (scroll == nullptr || handle == nullptr) return;
  UiSystem* system = UiSystem::Of(GetEngine());
  if (system != nullptr) system->UpdateLayout();
  const int axis = vertical_ ? 1 : 0;
  const float share = scroll->VisibleShare()[axis];
  const bool shown = share < 0.999f;
  bool changed = false;
  if (handle->Object().ActiveSelf() != shown) {
    handle->Object().SetActive(shown);
    changed = true;
  }
  // The track is hidden through its Image, not its object, since this component sits on that
  // object and has to show it again later.
  if (auto* track = Object().GetComponent<Image>(); track != nullptr && track->Enabled() != shown) {
    track->SetEnabled(shown);
    changed = true;
  }
  if (shown) {
    const float at = std::clamp(scroll->NormalizedPosition()[axis], 0.0f, 1.0f);
    Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
    // The anchors carry the handle's size and place: share 0.4 at 0.5 gives 0.6 * 0.5 = 0.3 to
    // 0.7. The clamp above keeps the handle on the track during overshoot.
    min[axis] = (1 - share) * at;
    max[axis] = min[axis] + share;
    if (min != handle->AnchorMin() || max != handle->AnchorMax()) {
      handle->SetAnchors(min, max);
      changed = true;
    }
  }
  // Drawn this frame as laid out now, not the next.
  if (changed && system != nullptr) system->UpdateLayout();
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

}  // namespace platform::ui
