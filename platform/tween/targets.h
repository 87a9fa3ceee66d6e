#pragma once

// What the move, rotate, scale and anchored-position tweens drive. The UI's
// rect transforms and the battle views' transforms implement these; a tween
// ends (without completing) once its target's life token expires, so a
// destroyed object is never written.

#include <memory>

#include "platform/tween/values.h"

namespace platform::tween {

class ITransformTarget {
 public:
  virtual ~ITransformTarget() = default;
  virtual Vec3 LocalPosition() const = 0;
  virtual void SetLocalPosition(const Vec3& position) = 0;
  virtual Quaternion LocalRotation() const = 0;
  virtual void SetLocalRotation(const Quaternion& rotation) = 0;
  virtual Vec3 LocalScale() const = 0;
  virtual void SetLocalScale(const Vec3& scale) = 0;
  // Expires when the target goes (a component's LifeToken()); empty for a
  // target that outlives every tween on it.
  virtual std::weak_ptr<const void> TweenLife() const = 0;
};

// A UI element placed relative to its anchors.
class IAnchoredTarget {
 public:
  virtual ~IAnchoredTarget() = default;
  virtual Vec2 AnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(const Vec2& position) = 0;
  virtual std::weak_ptr<const void> TweenLife() const = 0;
};

}  // namespace platform::tween
