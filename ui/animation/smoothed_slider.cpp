/*
 * Moves a slider towards its target by writing a smoothed value into it each frame until the
 * smoothing ends, and takes a value found there that it did not write as the new target.
 */
#include "ui/animation/smoothed_slider.h"

#include "platform/engine/engine.h"

platform::ui::Slider* SmoothedSlider::Target() const {
  if (platform::ui::Slider* s = slider.Get()) return s;
  return Object().GetComponent<platform::ui::Slider>();
}

void SmoothedSlider::Show(bool notify) {
  platform::ui::Slider* s = Target();
  if (s == nullptr) return;
  if (notify) {
    s->SetValue(smoothedSliderValue.SmoothedValue());
  } else {
    s->SetValueWithoutNotify(smoothedSliderValue.SmoothedValue());
  }
  // Reads back what the slider holds instead of keeping the value written, so that a slider that
  // alters it is not taken for an outside write in Update.
  shown_ = s->Value();
  showing_ = true;
}

void SmoothedSlider::Set(float input, bool notify) {
  platform::ui::Slider* s = Target();
  // The first value starts from what the slider shows, not from 0.
  if (!showing_ && s != nullptr) smoothedSliderValue.UpdateWithoutSmoothing(s->Value());
  smoothedSliderValue.UpdateValue(input);
  Show(notify);
}

void SmoothedSlider::Update() {
  platform::ui::Slider* s = Target();
  if (s == nullptr) return;
  if (!showing_) {
    smoothedSliderValue.UpdateWithoutSmoothing(s->Value());
    shown_ = s->Value();
    showing_ = true;
    return;
  }
  if (s->Value() != shown_) smoothedSliderValue.UpdateValue(s->Value());
  if (!smoothedSliderValue.SmoothingInProgress()) return;
  smoothedSliderValue.UpdateSmoothing(static_cast<float>(GetEngine().GetTime().FrameTime()));
  Show(true);
}
