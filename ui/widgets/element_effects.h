#pragma once

// Three small effects on UI elements: mirroring a group of elements while
// keeping the labels in them readable, turning a 3D object by dragging on an
// element, and a shine strip sliding across its parent.

#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/math.h"
#include "platform/world/transform.h"
#include "ui/animation/interpolation.h"

// Mirrors its elements horizontally; every label on this object or below it
// is mirrored back, its pivot and stretched placement mirrored and (with
// realignText) its left and right alignments swapped.
class UIElementFlipper : public platform::engine::Component {
 public:
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> transformsToFlip;
  std::vector<platform::engine::WeakRef<platform::ui::Label>> textComponents;
  bool realignText = true;
  bool flipOnStart = false;
  bool willUpdate = false;
  float originalScale = 0;
  bool hasFlipped = false;

  // Each call toggles.
  void Flip();
  void SetFlippedDirection();
  void ResetDirection();
  // Whether the elements are mirrored against their first direction.
  bool IsFlipped() const;
  // Refreshes the labels; the elements, then each label followed by its element.
  std::vector<platform::engine::GameObject*> GetAffectedObjects();
  platform::engine::Task<> FlipAtEndOfFrame();

  // The alignment with left and right swapped; centred ones stay.
  static platform::ui::TextAnchor MirroredAlignment(platform::ui::TextAnchor a);

 protected:
  void Start() override;

 private:
  void RefreshTextComponents();
  void RunFlip();
  platform::ui::RectTransform* FirstElement() const;
};

// Turns `target` by drags on its element, smoothed, about the up axis for
// horizontal drags and (with `vertical`) the right axis for vertical ones.
class UIElementRotator : public platform::engine::Component, public platform::ui::IDragHandler {
 public:
  platform::engine::WeakRef<platform::world::Transform> target;
  // Degrees per pixel of drag.
  float rotationSpeed = 1;
  platform::world::Space rotationCoordinates = platform::world::Space::Self;
  SmoothedVector2 currentRotation{0.2f};
  platform::ui::Vector2 touchDelta;
  bool horizontal = true;
  bool vertical = false;
  platform::world::Quaternion originalRotation;

  void ResetRotation();
  void OnDrag(platform::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  void Update() override;
};

// Slides its strip across the parent's width: looping with a pause, or once
// per PlayOnce. The per-frame work is the component's enabled state.
class GUISheen : public platform::engine::Component {
 public:
  static constexpr float speed = 600;
  static constexpr float timeBetweenLoops = 1.1f;

  platform::engine::WeakRef<platform::ui::RectTransform> m_Rect;
  platform::engine::WeakRef<platform::ui::RectTransform> parent;
  bool playConstantly = true;
  float waitTime = 0;

  void PlayOnce();
  void Rewind();

 protected:
  void Awake() override;
  void Update() override;
};
