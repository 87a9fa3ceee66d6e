#pragma once

// Dragging UI elements with a finger and dropping them on targets.
//
// DraggableUIElement follows the finger and is put back (at once or in a
// glide) or shifted from its home by whoever listens to its events; what a
// drop means is the listeners' business. DraggableUILauncher stays in place
// while a floating indicator follows the finger. UIDropArea reports a dragged
// object entering, leaving and being dropped on it.
//
// Screen points become world points by projecting them onto an element's
// plane; under a screen-overlay canvas the two are the same pixels, and a
// collapsed element (a zero scale) refuses the projection.

#include <cstdint>
#include <functional>

#include "foundation/common/long_position.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"

// Raised with the component whose drag it reports.
using DraggerEvent = platform::ui::Event<platform::engine::Component*>;

namespace drag_drop {
// The world point of `rect`'s plane under a screen point; false when the
// element collapses the plane.
bool ScreenPointToWorldPointInRectangle(const platform::ui::RectTransform& rect, platform::ui::Vector2 screen,
                                        platform::ui::Vector2& world);
// The first canvas found from the root of the object's hierarchy down.
platform::ui::Canvas* FirstCanvasUnderRoot(const platform::engine::GameObject& o);
// The sum of the z rotations of the element and its ancestors.
float WorldRotation(const platform::ui::RectTransform& rect);
}  // namespace drag_drop

class DraggableUIElement : public platform::engine::Component,
                           public platform::ui::IBeginDragHandler,
                           public platform::ui::IDragHandler,
                           public platform::ui::IEndDragHandler {
 public:
  DraggerEvent onDraggingBegan;
  DraggerEvent onDrag;
  DraggerEvent onDraggingEnded;
  bool hasDraggingTouch = false;
  int32_t pointerId = 0;
  platform::engine::WeakRef<platform::ui::RectTransform> canvasTransform;
  // Glide duration, seconds.
  float restorePositionTime = 0.1f;
  // Moved in place of the component's own element when set.
  platform::engine::WeakRef<platform::ui::RectTransform> m_targetTransform;
  platform::ui::Vector2 originalPosition;
  platform::ui::Vector3 originalScale{1, 1, 1};
  bool draggingEnabled = true;
  platform::ui::Vector2 initialOffset;
  platform::engine::TaskHandle positionRoutine;
  platform::ui::Vector2 currentPositionOffset;

  platform::ui::Canvas* canvas() const { return canvas_.Get(); }
  void SetCanvas(platform::ui::Canvas* c) { canvas_ = c; }
  platform::ui::RectTransform* rectTransform() const { return rectTransform_.Get(); }
  void SetRectTransform(platform::ui::RectTransform* r) { rectTransform_ = r; }
  size_t originalSiblingIndex() const { return originalSiblingIndex_; }
  void SetOriginalSiblingIndex(size_t i) { originalSiblingIndex_ = i; }
  platform::engine::GameObject* originalParent() const { return originalParent_.Get(); }
  void SetOriginalParent(platform::engine::GameObject* p) { originalParent_ = p; }

  void CancelDragging(bool instant, bool raiseEvents);
  // Back home in a glide of restorePositionTime.
  void RestoreTransform();
  void RestoreTransformImmediate();
  void SetPositionOffset(platform::ui::Vector2 offset, bool instant);
  void RestoreSiblingIndex();
  // World rectangles that only share an edge do not overlap.
  bool Overlaps(const platform::ui::RectTransform& other) const;
  bool Overlaps(const DraggableUIElement& other) const;

  void OnBeginDrag(platform::ui::PointerEventData& e) override;
  void OnDrag(platform::ui::PointerEventData& e) override;
  void OnEndDrag(platform::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void SetDraggedPosition(const platform::ui::PointerEventData& e);
  void PutUnderOriginalParent();
  void StopGlide();
  platform::engine::Task<> RestoreRoutine();
  platform::engine::Task<> OffsetRoutine(platform::ui::Vector2 offset);

  platform::engine::WeakRef<platform::ui::Canvas> canvas_;
  platform::engine::WeakRef<platform::ui::RectTransform> rectTransform_;
  size_t originalSiblingIndex_ = 0;
  platform::engine::WeakRef<platform::engine::GameObject> originalParent_;
};

// The floating copy of a launcher's picture that follows the finger.
class DraggingIndicator : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::ui::Image> image;

  void SetSprite(platform::ui::SpriteRef sprite);
  void SetSize(platform::ui::Vector2 size);
  platform::ui::RectTransform* rectTransform() const;

 private:
  mutable platform::engine::WeakRef<platform::ui::RectTransform> rect_;
};

class DraggableUILauncher : public platform::engine::Component,
                            public platform::ui::IBeginDragHandler,
                            public platform::ui::IDragHandler,
                            public platform::ui::IEndDragHandler {
 public:
  // Makes an indicator under the given parent; the template of the indicator.
  using IndicatorTemplate = std::function<DraggingIndicator*(platform::engine::GameObject& parent)>;

  platform::engine::WeakRef<platform::engine::GameObject> sourceImageParent;
  platform::engine::WeakRef<platform::ui::Image> sourceImage;
  IndicatorTemplate draggingIndicatorTemplate;
  platform::engine::WeakRef<DraggingIndicator> draggingIndicator;
  platform::ui::Vector2 indicatorPosition;
  bool draggingEnabled = true;
  bool hasDraggingTouch = false;
  int32_t pointerId = 0;
  platform::engine::WeakRef<platform::ui::RectTransform> canvasTransform;
  platform::ui::Vector2 initialOffset;
  DraggerEvent onDraggingBegan;
  DraggerEvent onDrag;
  DraggerEvent onDraggingEnded;
  // The camera that turns the indicator's screen point into the world; the
  // first camera of the scene when none is set.
  platform::engine::WeakRef<platform::world::Camera> mainCamera;

  platform::ui::RectTransform* rectTransform() const { return rectTransform_.Get(); }
  size_t originalSiblingIndex() const { return originalSiblingIndex_; }
  void SetOriginalSiblingIndex(size_t i) { originalSiblingIndex_ = i; }
  platform::ui::Canvas* canvas();

  void CancelDragging(bool raiseEvents);
  void RestoreSiblingIndex();
  platform::world::Vec3 GetDraggingWorldPositionVector();
  // Thousandths of a world unit, rounded down.
  common::LongPosition GetDraggingWorldPosition();
  void RemoveAllListeners();

  void OnBeginDrag(platform::ui::PointerEventData& e) override;
  void OnDrag(platform::ui::PointerEventData& e) override;
  void OnEndDrag(platform::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void SetDraggedPosition(const platform::ui::PointerEventData& e);
  void DestroyIndicator();

  platform::engine::WeakRef<platform::ui::RectTransform> rectTransform_;
  size_t originalSiblingIndex_ = 0;
  platform::engine::WeakRef<platform::ui::Canvas> m_Canvas;
};

class UIDropArea : public platform::engine::Component,
                   public platform::ui::IPointerEnterHandler,
                   public platform::ui::IPointerExitHandler,
                   public platform::ui::IDropHandler {
 public:
  DraggerEvent onPointerEnter;
  DraggerEvent onPointerExit;
  DraggerEvent onDrop;

  void OnPointerEnter(platform::ui::PointerEventData& e) override { Raise(e, onPointerEnter); }
  void OnPointerExit(platform::ui::PointerEventData& e) override { Raise(e, onPointerExit); }
  void OnDrop(platform::ui::PointerEventData& e) override { Raise(e, onDrop); }

 private:
  static void Raise(const platform::ui::PointerEventData& e, const DraggerEvent& event);
};
