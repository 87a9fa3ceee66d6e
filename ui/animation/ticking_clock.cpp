#include "ui/animation/ticking_clock.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

namespace {

// Wraps into [0, length).
float Repeat(float t, float length) {
  const float r = std::fmod(t, length);
  return r < 0 ? r + length : r;
}

}  // namespace

void TickingClockAnim::Start() {
  platform::ui::RectTransform& hand = platform::ui::CreateUiObject(Object(), "TickingAnim");
  hand.SetAnchors({0, 0.08f}, {1, 1});
  hand.SetAnchoredPosition({0, 0});
  hand.SetSizeDelta({0, 0});
  hand.Object().AddComponent<platform::ui::Image>().SetSprite(handSprite);
  handTransform_ = &hand;
}

void TickingClockAnim::Update() {
  time_ =
      Repeat(time_ + static_cast<float>(GetEngine().GetTime().FrameTime()), 4 * totalQuarterTime);
  const float quarter = std::clamp(std::floor(time_ / totalQuarterTime), 0.0f, 3.0f);
  const float intoQuarter = Repeat(time_, totalQuarterTime);
  const float v = std::clamp(intoQuarter / quarterTurnTime, 0.0f, 1.0f);
  const float angle = Interpolator::Interpolate(quarter * 90, (quarter + 1) * 90, v, interpolationMode);
  // The hand turns clockwise; the transform's angle counts the other way.
  if (handTransform_ != nullptr) handTransform_->SetRotation(-angle);
}
