/*
 * Lets a finger move either an element itself or a floating indicator made by a launcher. The
 * start of a drag records the pointer and the offset between finger and element, each later drag
 * event projects the screen point and adds that offset, and the end is reported without moving the
 * element back. Going home is a separate call that jumps or glides. The glide home and the glide
 * to an offset share one task handle, so starting one stops the other. The launcher keeps its
 * indicator's last position, which can be read as a world position.
 */
#include "ui/widgets/drag_drop.h"

#include <algorithm>
#include <utility>

#include "ui/widgets/canvas_helper.h"

namespace ui = platform::ui;
namespace engine = platform::engine;

namespace drag_drop {

// Goes through the element's local space and back out, so the result lies on its plane. On failure
// `world` is left untouched, so callers must test the result before using it.
bool ScreenPointToWorldPointInRectangle(const ui::RectTransform& rect, ui::Vector2 screen, ui::Vector2& world) {
  ui::Vector2 local;
  if (!rect.ScreenPointToLocal(screen, local)) return false;
  world = rect.LocalToWorld().Apply(local);
  return true;
}

// The search starts at the topmost ancestor, so the canvas found need not be an ancestor of the
// object.
ui::Canvas* FirstCanvasUnderRoot(const engine::GameObject& o) {
  const engine::GameObject* root = &o;
  while (root->Parent() != nullptr) root = root->Parent();
  return root->GetComponentInChildren<ui::Canvas>(true);
}

float WorldRotation(const ui::RectTransform& rect) {
  float r = 0;
  for (const ui::RectTransform* t = &rect; t != nullptr; t = t->ParentRect()) r += t->Rotation();
  return r;
}

namespace {
// Turns the element so that its world rotation is the canvas's.
void AlignRotationWith(ui::RectTransform& rect, const ui::RectTransform& canvasRect) {
  // Local rotation is what remains after the ancestors' share: with the canvas at 0 and the parent
  // at 30 degrees the element gets -30, and the sum is 0 again.
  const ui::RectTransform* parent = rect.ParentRect();
  const float parentWorld = parent != nullptr ? WorldRotation(*parent) : 0.0f;
  rect.SetRotation(WorldRotation(canvasRect) - parentWorld);
}

// Glide progress per frame; a glide of no duration arrives at once.
float GlideStep(double frameTime, float duration) {
  // Written as a negated comparison so that NaN, like zero and negative durations, finishes in one
  // step instead of reaching the division. Otherwise a frame of 0.025 s in a glide of 0.1 s adds
  // 0.25, which makes four steps.
  if (!(duration > 0)) return 1.0f;
  return static_cast<float>(frameTime / static_cast<double>(duration));
}
}  // namespace

}  // namespace drag_drop

// ---- DraggableUIElement ------------------------------------------------------

void DraggableUIElement::Awake() {
  // Home position and scale are taken here and not again when a drag begins, unlike the parent and
  // sibling index. Whoever gives the element a new home must write originalPosition as well.
  ui::RectTransform* rt = m_targetTransform.Get();
  if (rt == nullptr) rt = Object().GetComponent<ui::RectTransform>();
  rectTransform_ = rt;
  if (rt != nullptr) {
    originalPosition = rt->AnchoredPosition();
    originalScale = rt->LocalScale();
    originalParent_ = rt->Object().Parent();
    originalSiblingIndex_ = rt->Object().SiblingIndex();
  }
}

void DraggableUIElement::Start() {
  canvas_ = drag_drop::FirstCanvasUnderRoot(Object());
  if (ui::Canvas* c = canvas_.Get()) canvasTransform = &c->Rect();
}

// Everything SetDraggedPosition relies on is prepared here. The canvas rect is read from canvas_
// again, so a canvas given through SetCanvas takes effect with the next drag.
void DraggableUIElement::OnBeginDrag(ui::PointerEventData& e) {
  if (!draggingEnabled) return;
  hasDraggingTouch = true;
  pointerId = e.pointerId;
  ui::Canvas* c = canvas_.Get();
  ui::RectTransform* rt = rectTransform_.Get();
  if (c == nullptr || rt == nullptr) return;
  canvasTransform = &c->Rect();
  ui::Vector2 w;
  // Keeps the grabbed spot under the finger. An element at (100, 100) grabbed at (110, 95) stores
  // (-10, 5); a finger at (210, 195) then puts it at (200, 200) rather than centring it on the
  // finger.
  if (drag_drop::ScreenPointToWorldPointInRectangle(c->Rect(), e.position, w)) initialOffset = rt->WorldPosition() - w;
  originalParent_ = rt->Object().Parent();
  originalSiblingIndex_ = rt->Object().SiblingIndex();
  onDraggingBegan.Invoke(this);
}

void DraggableUIElement::OnDrag(ui::PointerEventData& e) {
  if (!draggingEnabled) return;
  // A second finger does not move the element, and neither does the first one once CancelDragging
  // has cleared the flag. onDrag goes out in either case.
  if (e.pointerId == pointerId && hasDraggingTouch) SetDraggedPosition(e);
  onDrag.Invoke(this);
}

// Must project onto the same canvas rect that OnBeginDrag used, or the stored offset would belong
// to another plane. The rotation is set on every move because the element may by now hang under a
// parent that is turned differently.
void DraggableUIElement::SetDraggedPosition(const ui::PointerEventData& e) {
  ui::RectTransform* canvasRect = canvasTransform.Get();
  ui::RectTransform* rt = rectTransform_.Get();
  if (canvasRect == nullptr || rt == nullptr) return;
  ui::Vector2 w;
  if (!drag_drop::ScreenPointToWorldPointInRectangle(*canvasRect, e.position, w)) return;
  rt->SetWorldPosition(w + initialOffset);
  drag_drop::AlignRotationWith(*rt, *canvasRect);
}

void DraggableUIElement::OnEndDrag(ui::PointerEventData&) {
  if (!draggingEnabled) return;
  // Cleared before the event, so a listener that reads the flag sees the drag as finished.
  hasDraggingTouch = false;
  onDraggingEnded.Invoke(this);
}

// Also sends the element home when no drag is running. With a glide, onDraggingEnded goes out
// without waiting for the element to arrive.
void DraggableUIElement::CancelDragging(bool instant, bool raiseEvents) {
  hasDraggingTouch = false;
  if (instant) {
    RestoreTransformImmediate();
  } else {
    RestoreTransform();
  }
  if (raiseEvents) onDraggingEnded.Invoke(this);
}

// Both glides write the anchored position on each frame, so two running at once would pull the
// element in different directions.
void DraggableUIElement::StopGlide() {
  positionRoutine.Stop();
  positionRoutine = {};
}

// Does nothing when the old parent is gone or still holds the element. The anchored position is
// relative to the parent, so the world position is written back after the move and a glide starts
// from where the element was seen.
void DraggableUIElement::PutUnderOriginalParent() {
  ui::RectTransform* rt = rectTransform_.Get();
  engine::GameObject* parent = originalParent_.Get();
  if (rt == nullptr || parent == nullptr || rt->Object().Parent() == parent) return;
  const ui::Vector2 world = rt->WorldPosition();
  rt->Object().SetParent(parent);
  rt->SetWorldPosition(world);
}

void DraggableUIElement::RestoreTransformImmediate() {
  StopGlide();
  // The parent comes first, since both the home position and the sibling index only have meaning
  // under it.
  PutUnderOriginalParent();
  if (ui::RectTransform* rt = rectTransform_.Get()) {
    rt->SetAnchoredPosition(originalPosition);
    rt->SetLocalScale(originalScale);
  }
  // The element is at home again, so the remembered offset must be zero; otherwise
  // SetPositionOffset would take a repeat of the old offset for no change and skip it.
  currentPositionOffset = {};
  RestoreSiblingIndex();
}

void DraggableUIElement::RestoreTransform() {
  StopGlide();
  currentPositionOffset = {};
  PutUnderOriginalParent();
  positionRoutine = StartTask(RestoreRoutine());
}

// Interpolates from the position and scale at the start rather than from the current ones, which
// keeps the speed even. The sibling index is restored only after the last step, so the element
// keeps its present place among its siblings while it moves.
engine::Task<> DraggableUIElement::RestoreRoutine() {
  ui::RectTransform* rt = rectTransform_.Get();
  if (rt != nullptr) {
    float t = 0;
    const ui::Vector2 a0 = rt->AnchoredPosition();
    const ui::Vector3 s0 = rt->LocalScale();
    while (t < 1) {
      t += drag_drop::GlideStep(GetEngine().GetTime().FrameTime(), restorePositionTime);
      // The last step usually overshoots: t = 1.2 is cut to 1, which lands exactly on the home
      // position.
      const float k = std::min(t, 1.0f);
      rt->SetAnchoredPosition(a0 + (originalPosition - a0) * k);
      rt->SetLocalScale({s0.x + (originalScale.x - s0.x) * k, s0.y + (originalScale.y - s0.y) * k,
                         originalScale.z * k});
      co_await engine::NextFrame();
    }
  }
  RestoreSiblingIndex();
  positionRoutine = {};
}

// The offset counts from home, not from the last offset: with home at x = 100, an offset of 20
// followed by one of 5 ends at 105.
void DraggableUIElement::SetPositionOffset(ui::Vector2 offset, bool instant) {
  // Listeners may repeat the same offset on every drag event without restarting the glide each
  // time. A repeat with `instant` set does not cut a running glide short either.
  if (offset == currentPositionOffset) return;
  currentPositionOffset = offset;
  StopGlide();
  if (instant) {
    if (ui::RectTransform* rt = rectTransform_.Get()) rt->SetAnchoredPosition(originalPosition + offset);
    return;
  }
  positionRoutine = StartTask(OffsetRoutine(offset));
}

// Moves the position only; scale, parent and sibling index stay as they are.
engine::Task<> DraggableUIElement::OffsetRoutine(ui::Vector2 offset) {
  ui::RectTransform* rt = rectTransform_.Get();
  if (rt == nullptr) co_return;
  float t = 0;
  const ui::Vector2 a0 = rt->AnchoredPosition();
  while (t < 1) {
    t += drag_drop::GlideStep(GetEngine().GetTime().FrameTime(), restorePositionTime);
    rt->SetAnchoredPosition(a0 + (originalPosition + offset - a0) * std::min(t, 1.0f));
    co_await engine::NextFrame();
  }
}

void DraggableUIElement::RestoreSiblingIndex() {
  if (ui::RectTransform* rt = rectTransform_.Get()) rt->Object().SetSiblingIndex(originalSiblingIndex_);
}

bool DraggableUIElement::Overlaps(const ui::RectTransform& other) const {
  const ui::RectTransform* rt = rectTransform_.Get();
  if (rt == nullptr) return false;
  return CanvasHelper::GetWorldRect(*rt).Overlaps(CanvasHelper::GetWorldRect(other));
}

bool DraggableUIElement::Overlaps(const DraggableUIElement& other) const {
  const ui::RectTransform* r = other.rectTransform();
  // An element without a rect overlaps nothing.
  return r != nullptr && Overlaps(*r);
}

// Gaining focus and losing it are treated alike: the element jumps home and listeners are not
// told.
void DraggableUIElement::OnApplicationFocus(bool) { CancelDragging(true, false); }

// ---- DraggingIndicator -------------------------------------------------------

void DraggingIndicator::SetSprite(ui::SpriteRef sprite) {
  if (ui::Image* i = image.Get()) i->SetSprite(std::move(sprite));
}

void DraggingIndicator::SetSize(ui::Vector2 size) {
  if (ui::RectTransform* rt = rectTransform()) rt->SetSizeDelta(size);
}

ui::RectTransform* DraggingIndicator::rectTransform() const {
  // Looked up on first use and again should the cached one be gone, which is why rect_ is mutable
  // in a const method.
  if (rect_.Get() == nullptr) rect_ = Object().GetComponent<ui::RectTransform>();
  return rect_.Get();
}

// ---- DraggableUILauncher -----------------------------------------------------

void DraggableUILauncher::Awake() {
  rectTransform_ = Object().GetComponent<ui::RectTransform>();
  originalSiblingIndex_ = Object().SiblingIndex();
}

ui::Canvas* DraggableUILauncher::canvas() {
  if (m_Canvas.Get() == nullptr) m_Canvas = drag_drop::FirstCanvasUnderRoot(Object());
  return m_Canvas.Get();
}

void DraggableUILauncher::OnBeginDrag(ui::PointerEventData& e) {
  if (!draggingEnabled) return;
  pointerId = e.pointerId;
  hasDraggingTouch = true;
  ui::Canvas* c = canvas();
  canvasTransform = c != nullptr ? &c->Rect() : nullptr;
  // The offset is measured from the picture when there is one, so the indicator appears to lift
  // off from it and not from the launcher's own rect.
  ui::RectTransform* src = sourceImage.Get() != nullptr ? &sourceImage.Get()->Rect() : rectTransform_.Get();
  ui::Vector2 w;
  if (src != nullptr && canvasTransform.Get() != nullptr &&
      drag_drop::ScreenPointToWorldPointInRectangle(*canvasTransform.Get(), e.position, w)) {
    initialOffset = src->WorldPosition() - w;
  }
  originalSiblingIndex_ = Object().SiblingIndex();
  if (draggingIndicatorTemplate) {
    engine::GameObject* parent = sourceImageParent.Get();
    // Without a parent set, the indicator goes under the canvas; with neither, the drag runs
    // without an indicator.
    if (parent == nullptr && c != nullptr) parent = &c->Object();
    if (parent != nullptr) {
      // An indicator left from an earlier drag would lose its only reference here and stay on
      // screen.
      DestroyIndicator();
      DraggingIndicator* indicator = draggingIndicatorTemplate(*parent);
      draggingIndicator = indicator;
      if (indicator != nullptr) {
        indicator->Object().SetAsLastSibling();
        if (ui::Image* s = sourceImage.Get()) indicator->SetSprite(s->GetSprite());
        if (src != nullptr) indicator->SetSize(src->Size());
      }
    }
  }
  // Raised last, so listeners already find the indicator created, with its picture and size.
  onDraggingBegan.Invoke(this);
}

void DraggableUILauncher::OnDrag(ui::PointerEventData& e) {
  // After CancelDragging the finger may still be down; its further moves are ignored and raise
  // nothing.
  if (!draggingEnabled || !hasDraggingTouch) return;
  if (e.pointerId == pointerId) SetDraggedPosition(e);
  onDrag.Invoke(this);
}

void DraggableUILauncher::SetDraggedPosition(const ui::PointerEventData& e) {
  DraggingIndicator* indicator = draggingIndicator.Get();
  ui::RectTransform* irt = indicator != nullptr ? indicator->rectTransform() : nullptr;
  ui::Vector2 w;
  // Projects onto the indicator's own plane, not the canvas's.
  if (irt != nullptr && drag_drop::ScreenPointToWorldPointInRectangle(*irt, e.position, w)) {
    indicatorPosition = w + initialOffset;
    irt->SetWorldPosition(indicatorPosition);
    if (ui::RectTransform* canvasRect = canvasTransform.Get()) drag_drop::AlignRotationWith(*irt, *canvasRect);
    return;
  }
  // With no indicator, or a collapsed one, the screen point plus offset is used, so the world
  // position still follows the finger.
  indicatorPosition = e.position + initialOffset;
}

void DraggableUILauncher::OnEndDrag(ui::PointerEventData&) {
  // The flag test keeps a finger lifted after a cancel from raising onDraggingEnded once more.
  if (!draggingEnabled || !hasDraggingTouch) return;
  DestroyIndicator();
  // The drag is over: readers of the flag must not see a finger still down.
  hasDraggingTouch = false;
  onDraggingEnded.Invoke(this);
}

void DraggableUILauncher::DestroyIndicator() {
  if (DraggingIndicator* indicator = draggingIndicator.Get()) {
    // Hidden at once: the object itself goes at the end of the frame.
    indicator->Object().SetActive(false);
    indicator->Object().Destroy();
  }
  // Dropped at once, so nothing moves or reads the dying indicator for the rest of the frame.
  draggingIndicator = {};
}

// The launcher itself never moved, so there is no position to restore.
void DraggableUILauncher::CancelDragging(bool raiseEvents) {
  DestroyIndicator();
  hasDraggingTouch = false;
  if (raiseEvents) onDraggingEnded.Invoke(this);
}

void DraggableUILauncher::RestoreSiblingIndex() { Object().SetSiblingIndex(originalSiblingIndex_); }

// The height is flipped for the camera: on a screen 1080 pixels high, an indicator at y = 300 is
// passed on as 780. With no camera in the scene the screen point itself is returned with z = 0.
platform::world::Vec3 DraggableUILauncher::GetDraggingWorldPositionVector() {
  platform::world::Camera* cam = mainCamera.Get();
  if (cam == nullptr) {
    cam = GetEngine().FindComponent<platform::world::Camera>();
    mainCamera = cam;
  }
  if (cam == nullptr) return {indicatorPosition.x, indicatorPosition.y, 0};
  // The camera counts pixels from the top.
  const float y = static_cast<float>(cam->ScreenHeight()) - indicatorPosition.y;
  return cam->ScreenToWorld({indicatorPosition.x, y}, 0);
}

common::LongPosition DraggableUILauncher::GetDraggingWorldPosition() {
  const platform::world::Vec3 w = GetDraggingWorldPositionVector();
  return common::LongPosition(common::Float2{w.x, w.y});
}

void DraggableUILauncher::RemoveAllListeners() {
  onDraggingBegan.RemoveAllListeners();
  onDrag.RemoveAllListeners();
  onDraggingEnded.RemoveAllListeners();
}

void DraggableUILauncher::OnApplicationFocus(bool) { CancelDragging(false); }

// ---- UIDropArea --------------------------------------------------------------

void UIDropArea::Raise(const ui::PointerEventData& e, const DraggerEvent& event) {
  engine::GameObject* dragged = e.pointerDrag;
  // A pointer that passes over the area without dragging anything raises no event.
  if (dragged == nullptr) return;
  engine::Component* handler = nullptr;
  // The handler interface is not derived from Component, so only a dynamic cast can cross from one
  // to the other. Listeners must expect null: it is passed when the dragged object has no drag
  // handler or the handler is no component.
  if (ui::IDragHandler* h = dragged->GetComponent<ui::IDragHandler>()) handler = dynamic_cast<engine::Component*>(h);
  event.Invoke(handler);
}
