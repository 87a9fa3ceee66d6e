/*
 * Holds three independent effects: mirroring elements while keeping their text readable, turning a
 * target by dragging, and sweeping a sheen across its parent. The flipper's public calls check and
 * set willUpdate, then RunFlip does the work and clears it. The rotator collects the drag in
 * OnDrag and spends it in Update. The sheen switches its own component on and off, so Update runs
 * only while it has something to do.
 */
#include "ui/widgets/element_effects.h"

#include <cmath>

namespace ui = platform::ui;
namespace engine = platform::engine;

// ---- UIElementFlipper --------------------------------------------------------

namespace {
// Zero counts as positive.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

// Swaps left and right only, so applying it twice gives the first value back; centred anchors pass
// through unchanged.
ui::TextAnchor UIElementFlipper::MirroredAlignment(ui::TextAnchor a) {
  switch (a) {
    case ui::TextAnchor::UpperLeft: return ui::TextAnchor::UpperRight;
    case ui::TextAnchor::UpperRight: return ui::TextAnchor::UpperLeft;
    case ui::TextAnchor::MiddleLeft: return ui::TextAnchor::MiddleRight;
    case ui::TextAnchor::MiddleRight: return ui::TextAnchor::MiddleLeft;
    case ui::TextAnchor::LowerLeft: return ui::TextAnchor::LowerRight;
    case ui::TextAnchor::LowerRight: return ui::TextAnchor::LowerLeft;
    default: return a;
  }
}

void UIElementFlipper::Start() {
  if (!flipOnStart) return;
  willUpdate = true;
  RunFlip();
}

// Collected afresh for each flip, so labels added since the last one are turned as well.
void UIElementFlipper::RefreshTextComponents() {
  textComponents.clear();
  for (ui::Label* l : Object().GetComponentsInChildren<ui::Label>(true)) textComponents.emplace_back(l);
}

// This one element stands for the whole group: its scale is the one recorded and compared, so the
// others are expected to be flipped in step with it.
ui::RectTransform* UIElementFlipper::FirstElement() const {
  if (transformsToFlip.empty()) return nullptr;
  return ui::RectTransform::Of(transformsToFlip.front().Get());
}

bool UIElementFlipper::IsFlipped() const {
  const ui::RectTransform* first = FirstElement();
  if (first == nullptr || !hasFlipped) return false;
  // Compares signs only, so resizing the element does not look like a flip: from 1 to -0.5 is
  // flipped, from 1 to 0.5 is not.
  return Sign(first->LocalScale().x) != Sign(originalScale);
}

void UIElementFlipper::Flip() {
  if (willUpdate) return;
  willUpdate = true;
  RunFlip();
}

// Unlike Flip, which toggles, this and ResetDirection first look at the present direction and
// leave it alone when it is already the wanted one.
void UIElementFlipper::SetFlippedDirection() {
  if (willUpdate || (hasFlipped && IsFlipped())) return;
  willUpdate = true;
  RunFlip();
}

void UIElementFlipper::ResetDirection() {
  if (willUpdate || !hasFlipped || !IsFlipped()) return;
  willUpdate = true;
  RunFlip();
}

void UIElementFlipper::RunFlip() {
  RefreshTextComponents();
  willUpdate = false;
  // Must come before the scales are negated. It is recorded once only, so later flips are still
  // measured against the unflipped direction.
  if (!hasFlipped) {
    if (const ui::RectTransform* first = FirstElement()) {
      originalScale = first->LocalScale().x;
      hasFlipped = true;
    }
  }
  for (const auto& w : transformsToFlip) {
    if (ui::RectTransform* rt = ui::RectTransform::Of(w.Get())) {
      ui::Vector3 s = rt->LocalScale();
      s.x = -s.x;
      rt->SetLocalScale(s);
    }
  }
  for (const auto& w : textComponents) {
    ui::Label* label = w.Get();
    if (label == nullptr) continue;
    ui::RectTransform& rt = label->Rect();
    ui::Vector3 s = rt.LocalScale();
    // Text under a mirrored element would read backwards; negating the label's own x scale cancels
    // that, as -1 * -1 = 1.
    s.x = -s.x;
    rt.SetLocalScale(s);
    const float oldPivot = rt.Pivot().x;
    // The negated scale mirrors the label about its pivot, so the pivot moves to the opposite
    // side: 0 becomes 1, and 0.5 stays.
    const float newPivot = 1 - oldPivot;
    rt.SetPivot({newPivot, rt.Pivot().y});
    const float span = rt.AnchorMax().x - rt.AnchorMin().x;
    const ui::RectTransform* parentRect = rt.ParentRect();
    // Only labels stretched between anchors and with an off-centre pivot are shifted. With anchors
    // 0 to 1, a parent 200 wide and a pivot going from 0 to 1, the label moves by +200, and by
    // -200 on the next flip.
    if (span != 0 && std::fabs(newPivot - 0.5f) > 1e-4f && parentRect != nullptr) {
      // Shifted the way the pivot went, so that a second flip puts it back.
      const float shift = span * parentRect->Size().x;
      ui::Vector2 p = rt.AnchoredPosition();
      p.x += newPivot > oldPivot ? shift : -shift;
      rt.SetAnchoredPosition(p);
    }
    if (realignText) label->SetAlignment(MirroredAlignment(label->Alignment()));
  }
}

// Entries whose object is gone are skipped. A label adds both its own object and that of its rect,
// so callers must expect the same object more than once.
std::vector<engine::GameObject*> UIElementFlipper::GetAffectedObjects() {
  RefreshTextComponents();
  std::vector<engine::GameObject*> out;
  for (const auto& w : transformsToFlip) {
    if (engine::GameObject* o = w.Get()) out.push_back(o);
  }
  for (const auto& w : textComponents) {
    if (ui::Label* l = w.Get()) {
      out.push_back(&l->Object());
      out.push_back(&l->Rect().Object());
    }
  }
  return out;
}

engine::Task<> UIElementFlipper::FlipAtEndOfFrame() {
  // Flip then checks willUpdate at the end of the frame, not when the task was started.
  co_await engine::WaitForEndOfFrame();
  Flip();
}

// ---- UIElementRotator --------------------------------------------------------

void UIElementRotator::Awake() {
  if (platform::world::Transform* t = target.Get()) originalRotation = t->LocalRotation();
}

void UIElementRotator::OnDrag(ui::PointerEventData& e) { touchDelta = e.delta; }

void UIElementRotator::Update() {
  const auto dt = static_cast<float>(GetEngine().GetTime().FrameTime());
  // Runs every frame, with zero when no drag event came, so the smoothing also learns that the
  // finger rests.
  currentRotation.UpdateValue(touchDelta * rotationSpeed, dt);
  const ui::Vector2 turn = currentRotation.smoothedValue;
  platform::world::Vec3 euler{0, 0, 0};
  // Sideways drags turn about y, with the sign reversed, and upright ones about x: a turn of (5,
  // 2) with both enabled gives (2, -5, 0).
  if (horizontal) euler.y += -turn.x;
  if (vertical) euler.x += turn.y;
  if (platform::world::Transform* t = target.Get()) t->Rotate(euler, rotationCoordinates);
  // OnDrag is not called while the finger is still, so an uncleared delta would keep the target
  // turning.
  touchDelta = {};
}

void UIElementRotator::ResetRotation() {
  currentRotation.UpdateValue({0, 0}, static_cast<float>(GetEngine().GetTime().FrameTime()));
  // Drops a drag step not yet used, which the next Update would otherwise apply on top of the
  // restored rotation.
  touchDelta = {};
  if (platform::world::Transform* t = target.Get()) t->SetLocalRotation(originalRotation);
}

// ---- GUISheen ----------------------------------------------------------------

void GUISheen::Awake() {
  ui::RectTransform* own = Object().GetComponent<ui::RectTransform>();
  m_Rect = own;
  parent = own != nullptr ? own->ParentRect() : nullptr;
  if (own != nullptr) own->SetPivot({0.5f, 0.5f});
  // A sheen that does not loop stays disabled until PlayOnce is called.
  SetEnabled(playConstantly);
  Rewind();
}

void GUISheen::Rewind() {
  waitTime = 0;
  // Only x goes back; y stays where the layout put it.
  if (ui::RectTransform* rt = m_Rect.Get()) rt->SetAnchoredPosition({-60, rt->AnchoredPosition().y});
}

void GUISheen::PlayOnce() {
  // Rewinding first lets a call in the middle of a sweep start it over.
  Rewind();
  SetEnabled(true);
}

void GUISheen::Update() {
  ui::RectTransform* rt = m_Rect.Get();
  const ui::RectTransform* p = parent.Get();
  if (rt == nullptr || p == nullptr) return;
  const auto dt = static_cast<float>(GetEngine().GetTime().FrameTime());
  const float x = rt->AnchoredPosition().x;
  // The sweep runs until the sheen's left edge has passed the parent's width: for a parent 300
  // wide and a sheen 40 wide with its pivot at 0.5, until x exceeds 320.
  if (x <= p->Size().x + rt->Size().x * rt->Pivot().x) {
    // Along its own x axis, in world units.
    ui::Vector2 axis = rt->LocalToWorld().ApplyVector({1, 0});
    const float len = axis.Magnitude();
    // Scaling would otherwise change the speed. At length zero the axis stays zero, which avoids
    // the division and leaves the sheen in place.
    if (len > 0) axis = axis / len;
    rt->SetWorldPosition(rt->WorldPosition() + axis * (speed * dt));
    return;
  }
  if (playConstantly) {
    // Time is counted only after the sweep has ended, so timeBetweenLoops is the pause between
    // sweeps and not the length of a whole loop.
    waitTime += dt;
    if (waitTime > timeBetweenLoops) Rewind();
  } else {
    SetEnabled(false);
  }
}
