#pragma once

// Conversions between elements, canvases and the screen; the hit-test order
// of canvases; an image sized to the canvas height.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

class CanvasHelper {
 public:
  // The axis-aligned world rectangle of the element's corners (screen pixels
  // under a screen-overlay canvas), for overlap tests.
  static platform::ui::Rect GetWorldRect(const platform::ui::RectTransform& rect);
  // The element's world position as a point of the canvas rectangle's size:
  // (x / screen width x canvas width, y / screen height x canvas height).
  // Zero without a UI system or on an empty screen.
  static platform::ui::Vector2 GetCanvasPosition(const platform::ui::RectTransform& canvasRect,
                                                 const platform::ui::RectTransform& rect);
};

// The priority by which a canvas's hits rank against other canvases' hits:
// for a screen-overlay canvas the root canvas's sorting order when this
// canvas overrides sorting, else the root canvas's drawing order; for other
// modes the standard priority, below every other.
class HitTestSortOrder : public platform::engine::Component {
 public:
  static constexpr int32_t kStandardPriority = std::numeric_limits<int32_t>::min();

  int32_t SortOrderPriority();
  // Highest priority first; equal ones keep their order.
  static void Order(std::vector<HitTestSortOrder*>& testers);

 private:
  // The canvas on the same object, found on first use.
  platform::engine::WeakRef<platform::ui::Canvas> thisCanvas_;
};

// Sizes an image to the full canvas height at its sprite's aspect ratio.
class ResizeImageCanvasHeight : public platform::engine::Component {
 public:
  static constexpr int32_t kMissingImageError = 10018;

  // With the root UI's canvas height. A missing image or sprite is logged
  // and nothing is resized.
  void Init(float canvasHeight);

  platform::engine::WeakRef<platform::ui::Image> image;
  platform::engine::WeakRef<platform::ui::RectTransform> imgRect;
};
