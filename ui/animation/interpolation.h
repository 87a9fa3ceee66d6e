#pragma once

// Blending along a few fixed curves, and values that follow a target with
// critically damped smoothing, one step per call.

#include <cstdint>

#include "platform/tween/values.h"
#include "platform/ui/geometry.h"

// The vector types the views and widgets hand in: UI vectors in 2D, the
// world's (and the tweens') in 3D.
using AnimVector2 = platform::ui::Vector2;
using AnimVector3 = platform::tween::Vec3;

// A stored number: one that names no curve blends linearly.
enum class InterpolationMode : int32_t {
  Linear = 0,
  EaseIn = 1,
  EaseOut = 2,
  EaseInOut = 3,
  Wobble = 4,
};

class Interpolator {
 public:
  // From `start` at 0 to `end` at 1. Wobble overshoots `end` and settles on
  // it and is the only curve whose result is not kept between the two.
  static float Interpolate(float start, float end, float value, InterpolationMode mode);
  static AnimVector2 Interpolate(AnimVector2 start, AnimVector2 end, float value,
                                 InterpolationMode mode);
  static AnimVector3 Interpolate(const AnimVector3& start, const AnimVector3& end, float value,
                                 InterpolationMode mode);

  // The blend fraction the curve gives for `value`.
  static float Fraction(float value, InterpolationMode mode);
};

// |b - a| below a millionth of the larger magnitude (or next to nothing).
bool NearlyEqual(float a, float b);

// A displayed value that follows its target. The owner steps it, usually
// once a frame while SmoothingInProgress(), handing in the frame time.
class SmoothedFloat {
 public:
  explicit SmoothedFloat(float smoothingTime) : smoothing(smoothingTime) {}
  // The target is set; the shown value starts at 0 and moves from the first
  // step on.
  SmoothedFloat(float smoothingTime, float raw) : smoothing(smoothingTime), rawValue_(raw) {}
  virtual ~SmoothedFloat() = default;

  float RawValue() const { return rawValue_; }
  void SetRawValue(float v) { rawValue_ = v; }
  float SmoothedValue() const { return smoothedValue_; }
  void SetSmoothedValue(float v) { smoothedValue_ = v; }
  bool SmoothingInProgress() const { return !NearlyEqual(smoothedValue_, rawValue_); }

  // Target and shown value both become `v`; the motion stops.
  virtual void UpdateWithoutSmoothing(float v);
  // A new target only; no step.
  virtual void UpdateValue(float v) { rawValue_ = v; }
  // One step of `deltaTime` seconds toward the target.
  virtual void UpdateSmoothing(float deltaTime);

  // Per second.
  float velocity = 0;
  // Seconds.
  float smoothing;

 protected:
  float rawValue_ = 0;
  float smoothedValue_ = 0;
};

// An angle in degrees that turns the short way to its target. The shown
// angle is not wrapped: from 350 toward 10 it goes on to 370.
class SmoothedAngle : public SmoothedFloat {
 public:
  using SmoothedFloat::SmoothedFloat;
  void UpdateSmoothing(float deltaTime) override;
};

class SmoothedVector2 {
 public:
  explicit SmoothedVector2(float smoothingTime) : smoothing(smoothingTime) {}
  SmoothedVector2(float smoothingTime, AnimVector2 raw) : rawValue(raw), smoothing(smoothingTime) {}

  // While any component differs from the target's.
  bool SmoothingInProgress() const;
  void UpdateWithoutSmoothing(AnimVector2 v);
  // A new target, and one step at once.
  void UpdateValue(AnimVector2 v, float deltaTime);
  void UpdateSmoothing(float deltaTime);

  AnimVector2 rawValue;
  AnimVector2 velocity;
  float smoothing;
  AnimVector2 smoothedValue;
};

class SmoothedVector3 {
 public:
  explicit SmoothedVector3(float smoothingTime) : smoothing(smoothingTime) {}
  SmoothedVector3(float smoothingTime, const AnimVector3& raw) : rawValue(raw), smoothing(smoothingTime) {}

  bool SmoothingInProgress() const;
  void UpdateWithoutSmoothing(const AnimVector3& v);
  void UpdateValue(const AnimVector3& v, float deltaTime);
  void UpdateSmoothing(float deltaTime);

  AnimVector3 rawValue;
  AnimVector3 velocity;
  float smoothing;
  AnimVector3 smoothedValue;
};

// The critically damped step itself: `current` moved toward `target` over
// `deltaTime` with a smoothing time of `smoothing` seconds, never past the
// target. `velocity` carries over between steps.
float SmoothStep(float current, float target, float& velocity, float smoothing, float deltaTime);
AnimVector2 SmoothStep(AnimVector2 current, AnimVector2 target, AnimVector2& velocity,
                       float smoothing, float deltaTime);
AnimVector3 SmoothStep(const AnimVector3& current, const AnimVector3& target,
                       AnimVector3& velocity, float smoothing, float deltaTime);
