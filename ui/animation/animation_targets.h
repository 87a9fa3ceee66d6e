#pragma once

// What the key-frame clips move: an object's local place (a world transform,
// or a UI element's rect transform) and its colour through a colour changer.

#include <memory>

#include "platform/engine/scene.h"
#include "platform/tween/targets.h"
#include "platform/tween/tween.h"
#include "platform/ui/geometry.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/transform.h"

// The colour of an object as a clip changes it. The colour-changer
// components implement it, and a clip finds the first one on its target.
class IColorChanger {
 public:
  virtual ~IColorChanger() = default;
  virtual platform::ui::Color GetCurrentColor() const = 0;
  // The whole colour.
  virtual void ChangeColor(platform::ui::Color c) = 0;
  // Only the opacity; every target keeps its own red, green and blue.
  virtual void SetAlpha(float a) = 0;
};

// An object's local position, rotation and scale: its world transform, or,
// for a UI element, its rect transform (the local position is then the
// anchored position with z 0, and only the rotation about z is kept). An
// object with neither is given a world transform.
class TransformTarget final : public platform::tween::ITransformTarget {
 public:
  void Bind(platform::engine::GameObject* object);
  // False once the object is gone (or before Bind).
  bool Valid() const { return transform_.Get() != nullptr || rect_.Get() != nullptr; }
  platform::ui::RectTransform* Rect() const { return rect_.Get(); }

  platform::tween::Vec3 LocalPosition() const override;
  void SetLocalPosition(const platform::tween::Vec3& position) override;
  platform::tween::Quaternion LocalRotation() const override;
  void SetLocalRotation(const platform::tween::Quaternion& rotation) override;
  platform::tween::Vec3 LocalScale() const override;
  void SetLocalScale(const platform::tween::Vec3& scale) override;
  // Degrees, as authored: a UI element keeps the z angle as given.
  void SetLocalEulerAngles(const platform::tween::Vec3& degrees);
  std::weak_ptr<const void> TweenLife() const override;

 private:
  platform::engine::WeakRef<platform::world::Transform> transform_;
  platform::engine::WeakRef<platform::ui::RectTransform> rect_;
};
