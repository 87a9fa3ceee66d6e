/*
 * Sets an object's local z scale from its canvas's scale factor and leaves x and y as they are.
 * One class makes z proportional to x, the other makes it the factor's inverse. Both recompute
 * when the rectangle's size or the parent changes, and do nothing without a canvas.
 */
#include "ui/widgets/z_scalers.h"

#include "platform/world/transform.h"

namespace ui = platform::ui;

// ---- UIRectZScaler ----------------------------------------------------------

void UIRectZScaler::Awake() {
  ui::RectTransform* rt = ThisTransform();
  if (rt == nullptr) return;
  platform::engine::WeakRef<UIRectZScaler> self(this);
  sizeListener_.Listen(*rt, [self] {
    if (UIRectZScaler* s = self.Get()) s->UpdateScale();
  });
}

ui::RectTransform* UIRectZScaler::ThisTransform() {
  if (thisTransform_.Get() == nullptr) {
    thisTransform_ = ui::RectTransform::Of(&Object());
    // The sign is taken when the rectangle is first found, before UpdateScale overwrites z.
    if (const ui::RectTransform* rt = thisTransform_.Get()) direction_ = rt->LocalScale().z < 0 ? -1 : 1;
  }
  return thisTransform_.Get();
}

void UIRectZScaler::OnParentChanged() {
  // Dropped first, because UpdateScale looks for a canvas only when none is held.
  thisCanvas_ = {};
  UpdateScale();
}

void UIRectZScaler::UpdateScale() {
  ui::RectTransform* rt = ThisTransform();
  if (rt == nullptr) return;
  if (thisCanvas_.Get() == nullptr) thisCanvas_ = ui::Canvas::Of(&Object());
  const ui::Canvas* canvas = thisCanvas_.Get();
  if (canvas == nullptr) return;
  const float f = canvas->RootCanvas()->ScaleFactor();
  const ui::Vector3 s = rt->LocalScale();
  // With x = 2, a direction of -1 and a factor of 1.5, z becomes -3.
  rt->SetLocalScale({s.x, s.y, s.x * static_cast<float>(direction_) * f});
}

// ---- ZScaleCanceller --------------------------------------------------------

void ZScaleCanceller::Awake() {
  ui::RectTransform* rt = ui::RectTransform::Of(&Object());
  if (rt == nullptr) return;
  platform::engine::WeakRef<ZScaleCanceller> self(this);
  sizeListener_.Listen(*rt, [self] {
    if (ZScaleCanceller* c = self.Get()) c->UpdateScale();
  });
}

void ZScaleCanceller::OnParentChanged() {
  thisCanvas_ = {};
  UpdateScale();
}

void ZScaleCanceller::UpdateScale() {
  if (thisCanvas_.Get() == nullptr) thisCanvas_ = ui::Canvas::Of(&Object());
  const ui::Canvas* canvas = thisCanvas_.Get();
  if (canvas == nullptr) return;
  const float f = canvas->ScaleFactor();
  // Keeps a zero or NaN factor out of the division; z then stays as it was.
  if (!(f > 0)) return;
  if (ui::RectTransform* rt = ui::RectTransform::Of(&Object())) {
    const ui::Vector3 s = rt->LocalScale();
    // A factor of 2 gives z = 0.5, so the product of the two is 1.
    rt->SetLocalScale({s.x, s.y, 1 / f});
  } else if (auto* t = Object().GetComponent<platform::world::Transform>()) {
    const platform::world::Vec3 s = t->LocalScale();
    t->SetLocalScale({s.x, s.y, 1 / f});
  }
}
