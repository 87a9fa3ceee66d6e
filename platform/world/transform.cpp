/*
 * Keeps a local position, rotation and scale and derives the world matrix, rotation and scale from
 * them when they are next read. A changed local value marks this transform and those below it
 * stale; a read of a stale one recomputes it from the nearest transform above, which refreshes
 * itself first. A shared counter makes every cache stale at once when a transform is added or
 * removed. The world setters only convert to local values and go through the local setters.
 */
#include "platform/world/transform.h"

namespace platform::world {

namespace {

// Bumped whenever a Transform comes or goes: that can change which
// transform is another's parent, so every cache made before is stale. Main
// thread only, as the scene is.
uint64_t structureEpoch = 1;

// Starts with o itself, so callers wanting a parent pass Object().Parent(). Objects without a
// transform are skipped, and a null start gives null.
Transform* NearestTransform(const engine::GameObject* o) {
  for (; o != nullptr; o = o->Parent()) {
    if (auto* t = o->GetComponent<Transform>()) return t;
  }
  return nullptr;
}

}  // namespace

Transform::Transform() { ++structureEpoch; }

Transform::Transform(const Vec3& localPosition, const Quaternion& localRotation, const Vec3& localScale)
    : position_(localPosition), rotation_(localRotation), scale_(localScale) {
  ++structureEpoch;
}

Transform::~Transform() { ++structureEpoch; }

void Transform::OnDestroy() { ++structureEpoch; }

Transform& Transform::Of(engine::GameObject& object) {
  if (auto* t = object.GetComponent<Transform>()) return *t;
  return object.AddComponent<Transform>();
}

const Transform* Transform::Nearest(const engine::GameObject& object) { return NearestTransform(&object); }

const Mat4& Transform::WorldMatrixOf(const engine::GameObject& object) {
  // Static, because the function returns a reference and there is no transform whose matrix it
  // could refer to.
  static const Mat4 identity;
  const Transform* t = NearestTransform(&object);
  return t != nullptr ? t->LocalToWorld() : identity;
}

Transform* Transform::ParentTransform() const { return NearestTransform(Object().Parent()); }

void Transform::SetLocalPosition(const Vec3& position) {
  // An equal value keeps the caches below and their versions as they are.
  if (position == position_) return;
  position_ = position;
  MarkStale();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  if (rotation == rotation_) return;
  rotation_ = rotation;
  MarkStale();
}

void Transform::SetLocalScale(const Vec3& scale) {
  if (scale == scale_) return;
  scale_ = scale;
  MarkStale();
}

bool Transform::Fresh() const { return !stale_ && epoch_ == structureEpoch; }

void Transform::MarkStale() {
  // A stale transform has only stale ones below it: a fresh one is made
  // fresh through all its ancestors.
  if (!Fresh()) return;
  stale_ = true;
  struct Walk {
    static void Below(const engine::GameObject& o) {
      for (size_t i = 0; i < o.ChildCount(); ++i) {
        engine::GameObject* child = o.Child(i);
        if (auto* t = child->GetComponent<Transform>()) {
          // A child with a transform carries on the walk itself, or ends it there if already
          // stale. One without is walked through, since its children hang on this transform.
          t->MarkStale();
        } else {
          Below(*child);
        }
      }
    }
  };
  Walk::Below(Object());
}

void Transform::Recompute() const {
  const Mat4 local = Mat4::TRS(position_, rotation_, scale_);
  if (const Transform* parent = ParentTransform()) {
    // Reading the parent refreshes all ancestors first, which is what MarkStale's early return
    // relies on.
    world_ = parent->LocalToWorld() * local;
    worldRotation_ = Normalized(parent->Rotation() * rotation_);
    // Multiplied axis by axis, so it ignores the skew that a turned child gets under an unevenly
    // scaled parent; the matrix does contain it.
    lossyScale_ = Mul(parent->LossyScale(), scale_);
  } else {
    world_ = local;
    worldRotation_ = Normalized(rotation_);
    lossyScale_ = scale_;
  }
  epoch_ = structureEpoch;
  stale_ = false;
  ++worldVersion_;
}

const Mat4& Transform::LocalToWorld() const {
  if (!Fresh()) Recompute();
  return world_;
}

Quaternion Transform::Rotation() const {
  if (!Fresh()) Recompute();
  return worldRotation_;
}

Vec3 Transform::LossyScale() const {
  if (!Fresh()) Recompute();
  return lossyScale_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent != nullptr ? parent->WorldToLocal().MultiplyPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* parent = ParentTransform();
  // Undoes the parent's turn first, so that multiplying by it again in Recompute gives the wanted
  // world rotation.
  SetLocalRotation(parent != nullptr ? Normalized(Inverse(parent->Rotation()) * world) : world);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 towards = worldTarget - Position();
  if (Length(towards) < 1e-9f) return;  // no direction to turn to
  SetRotation(LookRotation(towards, worldUp));
}

void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) {
    // The turn on the right acts about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(Normalized(rotation_ * turn));
  } else {
    SetRotation(Normalized(turn * Rotation()));
  }
}

void Transform::SetParent(engine::GameObject* parent, bool keepWorld) {
  // Read before the move, since afterwards the same calls would answer for the new parent.
  const Vec3 position = Position();
  const Quaternion rotation = Rotation();
  const Vec3 scale = LossyScale();
  Object().SetParent(parent);
  if (!keepWorld) return;
  SetPosition(position);
  SetRotation(rotation);
  const Transform* p = ParentTransform();
  const Vec3 above = p != nullptr ? p->LossyScale() : Vec3{1, 1, 1};
  // A world scale of 2 under a parent of 4 gives 0.5. Under a parent scaled to 0 no local value
  // can restore the world scale, so it is taken as is, avoiding a division by zero.
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  SetLocalScale({div(scale.x, above.x), div(scale.y, above.y), div(scale.z, above.z)});
}

}  // namespace platform::world
