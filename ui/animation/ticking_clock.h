#pragma once

// The ticking hand of a clock icon.

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "ui/animation/interpolation.h"

namespace platform::ui {
class RectTransform;
}  // namespace platform::ui

// Turns a clock hand in quarter turns: each moves for quarterTurnTime along
// interpolationMode, then rests for pauseTime.
class TickingClockAnim final : public platform::engine::Component {
 public:
  static constexpr float quarterTurnTime = 0.6f;
  static constexpr float pauseTime = 0.08f;
  static constexpr float totalQuarterTime = quarterTurnTime + pauseTime;
  static constexpr InterpolationMode interpolationMode = InterpolationMode::EaseOut;

  // Set on the template.
  platform::ui::SpriteRef handSprite;

  platform::ui::RectTransform* HandTransform() const { return handTransform_; }
  // Seconds into the current full turn.
  float Time() const { return time_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::ui::RectTransform* handTransform_ = nullptr;
  float time_ = 0;
};
