#pragma once

// Depth scales of UI elements that hold 3D content, so that the content
// keeps its proportions under the canvas scaling. Both update when enabled,
// when their rectangle changes size and when their parent changes (the
// canvas is then looked up again); without a canvas they do nothing.

#include <cstdint>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/size_listener.h"

class UIRectZScaler : public platform::engine::Component {
 public:
  // The depth scale follows the width scale times the root canvas's factor,
  // keeping the sign the depth scale had when first looked at.
  virtual void UpdateScale();

  int32_t Direction() const { return direction_; }

 protected:
  void Awake() override;
  void OnEnable() override { UpdateScale(); }
  void OnParentChanged() override;

 private:
  platform::ui::RectTransform* ThisTransform();

  platform::engine::WeakRef<platform::ui::RectTransform> thisTransform_;
  platform::engine::WeakRef<platform::ui::Canvas> thisCanvas_;
  int32_t direction_ = 1;
  SizeChangeListener sizeListener_;
};

// Cancels the canvas scaling in depth: depth scale 1 / the canvas's factor.
// Works on the element's rect transform, else on its world transform.
class ZScaleCanceller : public platform::engine::Component {
 public:
  virtual void UpdateScale();

 protected:
  void Awake() override;
  void OnEnable() override { UpdateScale(); }
  void OnParentChanged() override;

 private:
  platform::engine::WeakRef<platform::ui::Canvas> thisCanvas_;
  SizeChangeListener sizeListener_;
};
