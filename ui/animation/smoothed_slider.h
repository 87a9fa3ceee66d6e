#pragma once

// A slider that shows a smoothed value: values written to it become its
// target, and the slider moves there over the following frames.

#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"
#include "ui/animation/interpolation.h"

// Sits beside the toolkit's slider (on the same object unless `slider` is
// set). Values come in through SetValue or Set; a value the slider took
// another way (a drag) becomes the target on the next frame.
class SmoothedSlider final : public platform::engine::Component {
 public:
  static constexpr float kSmoothing = 0.1f;

  // The target, not the shown value.
  float Value() const { return smoothedSliderValue.RawValue(); }
  float SmoothedValue() const { return smoothedSliderValue.SmoothedValue(); }
  // As written from outside: listeners are told.
  void SetValue(float v) { Set(v, true); }
  // A new target; the slider shows the current smoothed value, telling its
  // listeners when `notify` is set and the shown value changed.
  void Set(float input, bool notify);

  platform::ui::Slider* Target() const;

  platform::engine::WeakRef<platform::ui::Slider> slider;
  SmoothedFloat smoothedSliderValue{kSmoothing};

 protected:
  void Update() override;

 private:
  void Show(bool notify);

  // What the slider held after our last write, to notice other writes.
  float shown_ = 0;
  bool showing_ = false;
};
