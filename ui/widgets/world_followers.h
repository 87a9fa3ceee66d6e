#pragma once

// Camera and transform helpers: a camera that keeps its visible width on
// every aspect ratio, and an object that follows another in position and
// scale.

#include "platform/engine/scene.h"
#include "platform/world/camera.h"
#include "platform/world/math.h"
#include "ui/widgets/ui_behaviour_event_trigger.h"

// Every frame the camera's orthographic size becomes the one that shows the
// width a 16:9 screen shows at cameraHeight.
class FixedWidthCamera : public platform::engine::Component {
 public:
  static constexpr float kReferenceAspect = 16.0f / 9.0f;

  // Half the visible height for that aspect; cameraHeight itself for an
  // aspect that is not positive.
  static float OrthographicSizeFor(float aspect, float cameraHeight);

  float cameraHeight = 2;
  // The main camera; the one on the own object when unset.
  platform::engine::WeakRef<platform::world::Camera> camera;

 protected:
  void Update() override;
};

// Follows the target's position, and its scale relative to the moment of
// reference: initialisation, done again whenever the own object's size-change
// trigger (added before the first frame) reports a new size. UI elements (rect
// transforms) and world objects (transforms) can follow each other; their
// positions are taken as they are.
class FollowTransform : public platform::engine::Component {
 public:
  using Vec3 = platform::world::Vec3;

  void Init();
  void UpdateTargetScale();

  platform::engine::WeakRef<platform::engine::GameObject> targetTransform;
  bool keepInitialOffset = false;
  platform::engine::WeakRef<platform::engine::GameObject> m_Transform;
  Vec3 initialOffset;
  Vec3 targetOriginalScale{1, 1, 1};
  Vec3 originalScale{1, 1, 1};
  bool initialized = false;

 protected:
  void Start() override;
  // After every per-frame callback.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  platform::engine::WeakRef<UIBehaviourEventTrigger> trigger_;
  int listener_ = 0;
};
