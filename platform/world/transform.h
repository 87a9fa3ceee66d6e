#pragma once

// A scene object's place in the world: a position, rotation and scale
// relative to the nearest ancestor that has a Transform (an object without
// one passes its parent's place through unchanged).
//
// World values are computed when asked for and cached. Changing a transform
// marks it and the transforms below it stale; moving an object to another
// parent does the same through Component::OnParentChanged, and adding or
// removing a Transform anywhere makes every cached value stale, since it
// changes whose child a transform is.
//
// Rotations follow the tween layer's quaternions: Euler angles in degrees
// turn about z, then x, then y; +z is forward, +y up and +x right.

#include <cstdint>

#include "platform/engine/scene.h"
#include "platform/tween/targets.h"
#include "platform/world/math.h"

namespace platform::world {

enum class Space { Self, World };

class Transform final : public engine::Component, public tween::ITransformTarget {
 public:
  Transform();
  explicit Transform(const Vec3& localPosition, const Quaternion& localRotation = {},
                     const Vec3& localScale = {1, 1, 1});
  ~Transform() override;

  // The transform on the object, or a new one added to it.
  static Transform& Of(engine::GameObject& object);
  // The transform on the object, else on its nearest ancestor; null when
  // there is none up the chain.
  static const Transform* Nearest(const engine::GameObject& object);
  // The world matrix of an object: its nearest transform's, else the
  // identity. Valid until a transform changes.
  static const Mat4& WorldMatrixOf(const engine::GameObject& object);

  Vec3 LocalPosition() const override { return position_; }
  void SetLocalPosition(const Vec3& position) override;
  Quaternion LocalRotation() const override { return rotation_; }
  void SetLocalRotation(const Quaternion& rotation) override;
  Vec3 LocalScale() const override { return scale_; }
  void SetLocalScale(const Vec3& scale) override;
  Vec3 LocalEulerAngles() const { return rotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  std::weak_ptr<const void> TweenLife() const override { return LifeToken(); }

  Vec3 Position() const { return LocalToWorld().Translation(); }
  void SetPosition(const Vec3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The product of the scales up the chain, axis by axis: exact unless a
  // rotated child sits below a parent scaled unevenly.
  Vec3 LossyScale() const;

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
  Vec3 TransformPoint(const Vec3& local) const { return LocalToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(const Vec3& world) const { return WorldToLocal().MultiplyPoint(world); }
  // Rotated only, as for a direction.
  Vec3 TransformDirection(const Vec3& local) const { return world::Rotate(Rotation(), local); }
  Vec3 InverseTransformDirection(const Vec3& world) const {
    return world::Rotate(Inverse(Rotation()), world);
  }

  Vec3 Forward() const { return TransformDirection({0, 0, 1}); }
  Vec3 Right() const { return TransformDirection({1, 0, 0}); }
  Vec3 Up() const { return TransformDirection({0, 1, 0}); }
  // Turns the forward axis to the point, the up axis leaning to worldUp.
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = {0, 1, 0});
  void Translate(const Vec3& delta, Space space = Space::Self);
  // Turns by Euler angles about the own axes or the world's.
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);

  // The nearest ancestor's transform, null at the top.
  Transform* ParentTransform() const;
  // Moves the object below `parent` (null: to the top); with keepWorld its
  // world position, rotation and scale stay as they were.
  void SetParent(engine::GameObject* parent, bool keepWorld = true);

  // Changes whenever the cached world values are recomputed.
  uint64_t WorldVersion() const {
    LocalToWorld();
    return worldVersion_;
  }

 protected:
  void OnParentChanged() override { MarkStale(); }
  void OnDestroy() override;

 private:
  void MarkStale();
  bool Fresh() const;
  void Recompute() const;

  Vec3 position_;
  Quaternion rotation_;
  Vec3 scale_{1, 1, 1};
  mutable Mat4 world_;
  mutable Quaternion worldRotation_;
  mutable Vec3 lossyScale_{1, 1, 1};
  mutable uint64_t epoch_ = 0;  // the structure epoch the cache was made in
  mutable bool stale_ = true;
  mutable uint64_t worldVersion_ = 0;
};

}  // namespace platform::world
