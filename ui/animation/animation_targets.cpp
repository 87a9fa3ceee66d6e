/*
 * Lets animation code move a world transform and a UI rect transform through the same calls. Bind
 * fills one of two weak references and leaves the other empty, and the accessors try both. Once
 * the bound object is gone, setters do nothing and getters return neutral values, so callers need
 * not check first.
 */
#include "ui/animation/animation_targets.h"

#include "platform/engine/engine.h"

using platform::tween::Quaternion;
using platform::tween::Vec3;

void TransformTarget::Bind(platform::engine::GameObject* object) {
  // Both are cleared first, so binding again never leaves two targets set, and binding null simply
  // unbinds.
  transform_ = {};
  rect_ = {};
  if (object == nullptr) return;
  // The rect transform takes precedence; the world transform is asked for only when there is none.
  if (auto* rect = object->GetComponent<platform::ui::RectTransform>()) {
    rect_ = rect;
    return;
  }
  transform_ = &platform::world::Transform::Of(*object);
}

Vec3 TransformTarget::LocalPosition() const {
  if (auto* t = transform_.Get()) return t->LocalPosition();
  if (auto* r = rect_.Get()) return {r->AnchoredPosition().x, r->AnchoredPosition().y, 0};
  return {};
}

void TransformTarget::SetLocalPosition(const Vec3& position) {
  if (auto* t = transform_.Get()) t->SetLocalPosition(position);
  if (auto* r = rect_.Get()) r->SetAnchoredPosition({position.x, position.y});
}

Quaternion TransformTarget::LocalRotation() const {
  if (auto* t = transform_.Get()) return t->LocalRotation();
  // A rect transform stores a single angle in degrees, so it is turned into a rotation about z.
  if (auto* r = rect_.Get()) return Quaternion::Euler({0, 0, r->Rotation()});
  return {};
}

void TransformTarget::SetLocalRotation(const Quaternion& rotation) {
  if (auto* t = transform_.Get()) t->SetLocalRotation(rotation);
  if (auto* r = rect_.Get()) r->SetRotation(rotation.EulerAngles().z);
}

Vec3 TransformTarget::LocalScale() const {
  if (auto* t = transform_.Get()) return t->LocalScale();
  if (auto* r = rect_.Get()) return {r->LocalScale().x, r->LocalScale().y, r->LocalScale().z};
  // Unbound scale reads as 1, not 0, so that it stands for an unchanged size.
  return {1, 1, 1};
}

void TransformTarget::SetLocalScale(const Vec3& scale) {
  if (auto* t = transform_.Get()) t->SetLocalScale(scale);
  if (auto* r = rect_.Get()) r->SetLocalScale({scale.x, scale.y, scale.z});
}

void TransformTarget::SetLocalEulerAngles(const Vec3& degrees) {
  if (auto* t = transform_.Get()) t->SetLocalEulerAngles(degrees);
  if (auto* r = rect_.Get()) r->SetRotation(degrees.z);
}

std::weak_ptr<const void> TransformTarget::TweenLife() const {
  if (auto* t = transform_.Get()) return t->LifeToken();
  if (auto* r = rect_.Get()) return r->LifeToken();
  // Gone already: a life that has expired, so a tween on it ends at once.
  return std::weak_ptr<const void>(std::make_shared<int>(0));
}
