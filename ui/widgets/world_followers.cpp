/*
 * Sizes a camera for the screen's aspect and moves one object after another. Positions and scales
 * pass through Pose, so the following logic need not know whether it handles a rectangle or a
 * world transform. Init records the offset and both scales, at the first LateUpdate with a
 * readable target and again on each reported size change. LateUpdate then works from those
 * records, not from its own last result, so nothing accumulates from frame to frame.
 */
#include "ui/widgets/world_followers.h"

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/world/transform.h"

namespace {

namespace ui = platform::ui;
namespace world = platform::world;
using platform::engine::GameObject;
using Vec3 = world::Vec3;

// Where an object is, for a rect transform or a world transform; false for
// an object with neither.
struct Pose {
  Vec3 position;
  Vec3 worldScale{1, 1, 1};
  Vec3 localScale{1, 1, 1};
};

Vec3 FromUi(ui::Vector3 v) { return {v.x, v.y, v.z}; }

bool Read(const GameObject& o, Pose& out) {
  // The rectangle is tried first, and the two writers test in the same order, so an object is
  // written through the component it was read from.
  if (const ui::RectTransform* rt = ui::RectTransform::Of(&o)) {
    const ui::Vector2 p = rt->WorldPosition();
    out.position = {p.x, p.y, 0};
    out.localScale = FromUi(rt->LocalScale());
    out.worldScale = out.localScale;
    // Multiplies the scales up the parent chain: 0.5 under a parent of 2 gives 1.
    for (const ui::RectTransform* up = rt->ParentRect(); up != nullptr; up = up->ParentRect()) {
      out.worldScale = world::Mul(out.worldScale, FromUi(up->LocalScale()));
    }
    return true;
  }
  if (const auto* t = o.GetComponent<world::Transform>()) {
    out.position = t->Position();
    out.localScale = t->LocalScale();
    out.worldScale = t->LossyScale();
    return true;
  }
  return false;
}

void WritePosition(GameObject& o, const Vec3& p) {
  if (ui::RectTransform* rt = ui::RectTransform::Of(&o)) {
    rt->SetWorldPosition({p.x, p.y});
  } else if (auto* t = o.GetComponent<world::Transform>()) {
    t->SetPosition(p);
  }
}

void WriteLocalScale(GameObject& o, const Vec3& s) {
  if (ui::RectTransform* rt = ui::RectTransform::Of(&o)) {
    rt->SetLocalScale({s.x, s.y, s.z});
  } else if (auto* t = o.GetComponent<world::Transform>()) {
    t->SetLocalScale(s);
  }
}

}  // namespace

// ---- FixedWidthCamera -------------------------------------------------------

float FixedWidthCamera::OrthographicSizeFor(float aspect, float height) {
  // Written as a negation so that NaN is caught as well.
  if (!(aspect > 0)) return height;
  // A 4:3 screen at height 2 gets 16/9 / (4/3) * 2 = 2.67; times 4/3 that is a half width of 3.56,
  // the same as 2 * 16/9.
  return kReferenceAspect / aspect * height;
}

void FixedWidthCamera::Update() {
  world::Camera* cam = camera.Get();
  if (cam == nullptr) cam = Object().GetComponent<world::Camera>();
  if (cam == nullptr) return;
  cam->SetOrthographicSize(OrthographicSizeFor(cam->Aspect(), cameraHeight));
}

// ---- FollowTransform --------------------------------------------------------

void FollowTransform::Start() {
  // On a world object the trigger never fires: it has no rectangle.
  UIBehaviourEventTrigger& trigger = UIBehaviourEventTrigger::On(Object());
  // The listener holds a weak reference, so a call after this component is gone does nothing.
  platform::engine::WeakRef<FollowTransform> self(this);
  listener_ = trigger.onUIRectDimensionsChange.AddListener([self] {
    if (FollowTransform* f = self.Get()) f->Init();
  });
  trigger_ = &trigger;
  UpdateTargetScale();
}

void FollowTransform::OnDestroy() {
  if (UIBehaviourEventTrigger* t = trigger_.Get()) t->onUIRectDimensionsChange.RemoveListener(listener_);
}

void FollowTransform::UpdateTargetScale() {
  Pose target;
  if (const GameObject* t = targetTransform.Get(); t != nullptr && Read(*t, target)) {
    targetOriginalScale = target.worldScale;
  }
}

void FollowTransform::Init() {
  const GameObject* t = targetTransform.Get();
  Pose own, target;
  // Both poses are read before anything is stored, so a failure keeps the earlier records whole.
  if (t == nullptr || !Read(Object(), own) || !Read(*t, target)) return;
  m_Transform = &Object();
  initialOffset = own.position - target.position;
  targetOriginalScale = target.worldScale;
  originalScale = own.localScale;
  initialized = true;
}

void FollowTransform::LateUpdate() {
  const GameObject* t = targetTransform.Get();
  if (t == nullptr) return;
  if (!initialized) Init();
  Pose target;
  if (!initialized || !Read(*t, target)) return;
  const float reference = world::Length(targetOriginalScale);
  // A reference scale of zero length gives no ratio: the offset is kept as it
  // was and the scale is left alone.
  const float m = reference > 0 ? world::Length(target.worldScale) / reference : 1.0f;
  Vec3 position = target.position;
  // The offset grows with the target: if its scale goes from (1, 1, 1) to (2, 2, 2), m is 2 and an
  // offset of 10 becomes 20.
  if (keepInitialOffset) position = position + initialOffset * m;
  WritePosition(Object(), position);
  // The square can underflow to zero for a tiny reference, and then the scale is left alone too.
  if (reference * reference > 0) WriteLocalScale(Object(), originalScale * m);
}
