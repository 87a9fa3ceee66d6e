/*
 * Turns a progress value into a blend fraction along a curve, blends floats and vectors with it,
 * and steps values toward a target. The Interpolate overloads share Fraction, so a curve is
 * changed in one place. The smoothed classes hand shown value, target and velocity to SmoothStep,
 * which writes the velocity back for the next step. Scalars go to the platform's SmoothDamp;
 * vectors are stepped here as a whole, so overshoot is judged along the path and not per axis.
 */
#include "ui/animation/interpolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/scroll_view.h"

namespace {

constexpr float kPi = 3.1415927f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// t - floor(t / length) * length, kept inside 0 .. length.
float Repeat(float t, float length) {
  // The floor also lifts negative input into the range: t = -340 with length 360 gives -340 + 360
  // = 20. The clamp catches rounding at the ends.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Wobble(float value) {
  const float w = Clamp01(value);
  // The power term is 0 at w = 1, so the curve ends on 1. At w = 0.5 the wave is about 0.157 and
  // the result 0.657 * 1.6, about 1.05. Without the clamp above, w > 1 would give a negative base
  // and NaN.
  const float wave = std::sin(w * kPi * (0.2f + 2.5f * w * w * w)) * std::pow(1.0f - w, 2.2f);
  return (w + wave) * (1.0f + 1.2f * (1.0f - w));
}

}  // namespace

float Interpolator::Fraction(float value, InterpolationMode mode) {
  switch (mode) {
    case InterpolationMode::EaseIn:
      return Clamp01(1.0f - std::cos(value * kPi * 0.5f));
    case InterpolationMode::EaseOut:
      return Clamp01(std::sin(value * kPi * 0.5f));
    case InterpolationMode::EaseInOut:
      return Clamp01(value * value * (3.0f - 2.0f * value));
    case InterpolationMode::Wobble:
      return Wobble(value);
    case InterpolationMode::Linear:
      break;
  }
  return Clamp01(value);
}

float Interpolator::Interpolate(float start, float end, float value, InterpolationMode mode) {
  return start + (end - start) * Fraction(value, mode);
}

AnimVector2 Interpolator::Interpolate(AnimVector2 start, AnimVector2 end, float value,
                                      InterpolationMode mode) {
  const float u = Fraction(value, mode);
  return {start.x + (end.x - start.x) * u, start.y + (end.y - start.y) * u};
}

AnimVector3 Interpolator::Interpolate(const AnimVector3& start, const AnimVector3& end,
                                      float value, InterpolationMode mode) {
  const float u = Fraction(value, mode);
  return {start.x + (end.x - start.x) * u, start.y + (end.y - start.y) * u,
          start.z + (end.z - start.z) * u};
}

bool NearlyEqual(float a, float b) {
  // Two zeros have a relative tolerance of 0, and 0 < 0 is false; this floor makes them compare
  // equal.
  const float floor = 8 * std::numeric_limits<float>::denorm_min();
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), floor);
}

float SmoothStep(float current, float target, float& velocity, float smoothing, float deltaTime) {
  return platform::ui::SmoothDamp(current, target, velocity, smoothing, deltaTime);
}

namespace {

struct Damping {
  float omega;
  float decay;
};

Damping DampingOf(float smoothing, float deltaTime) {
  // The lower bound keeps omega finite for a smoothing of 0. decay approximates exp(-x): smoothing
  // 0.5 and deltaTime 0.25 give omega 4, x 1 and decay 1 / 2.715, about 0.368.
  const float t = std::max(0.0001f, smoothing);
  const float omega = 2.0f / t;
  const float x = omega * deltaTime;
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

AnimVector2 SmoothStep(AnimVector2 current, AnimVector2 target, AnimVector2& velocity,
                       float smoothing, float deltaTime) {
  const Damping d = DampingOf(smoothing, deltaTime);
  const AnimVector2 change = current - target;
  // From rest at 0 toward 10 on one axis, with omega 4 and deltaTime 0.25: change and k are both
  // -10, velocity becomes about 14.7 and out about 2.6.
  const AnimVector2 k = (velocity + change * d.omega) * deltaTime;
  velocity = (velocity - k * d.omega) * d.decay;
  AnimVector2 out = target + (change + k) * d.decay;
  const AnimVector2 toTarget = target - current;
  const AnimVector2 past = out - target;
  // A positive dot product means the step ended beyond the target as seen from its start. The
  // velocity is cleared too, or the next step would carry on past it.
  if (toTarget.x * past.x + toTarget.y * past.y > 0) {
    out = target;
    velocity = {};
  }
  return out;
}

AnimVector3 SmoothStep(const AnimVector3& current, const AnimVector3& target,
                       AnimVector3& velocity, float smoothing, float deltaTime) {
  const Damping d = DampingOf(smoothing, deltaTime);
  const AnimVector3 change = current - target;
  const AnimVector3 k = (velocity + change * d.omega) * deltaTime;
  velocity = (velocity - k * d.omega) * d.decay;
  AnimVector3 out = target + (change + k) * d.decay;
  const AnimVector3 toTarget = target - current;
  const AnimVector3 past = out - target;
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    out = target;
    velocity = {};
  }
  return out;
}

void SmoothedFloat::UpdateWithoutSmoothing(float v) {
  rawValue_ = v;
  smoothedValue_ = v;
  // Leftover velocity would push the value off its new target at the next step.
  velocity = 0;
}

void SmoothedFloat::UpdateSmoothing(float deltaTime) {
  smoothedValue_ = SmoothStep(smoothedValue_, rawValue_, velocity, smoothing, deltaTime);
}

void SmoothedAngle::UpdateSmoothing(float deltaTime) {
  // From 10 toward 350 the difference 340 becomes -20, so the step aims at -10. A difference of
  // exactly 180 stays positive and turns upward.
  float delta = Repeat(rawValue_ - smoothedValue_, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  smoothedValue_ =
      SmoothStep(smoothedValue_, smoothedValue_ + delta, velocity, smoothing, deltaTime);
}

bool SmoothedVector2::SmoothingInProgress() const {
  return !NearlyEqual(smoothedValue.x, rawValue.x) || !NearlyEqual(smoothedValue.y, rawValue.y);
}

void SmoothedVector2::UpdateWithoutSmoothing(AnimVector2 v) {
  rawValue = v;
  smoothedValue = v;
  velocity = {};
}

void SmoothedVector2::UpdateValue(AnimVector2 v, float deltaTime) {
  rawValue = v;
  UpdateSmoothing(deltaTime);
}

void SmoothedVector2::UpdateSmoothing(float deltaTime) {
  smoothedValue = SmoothStep(smoothedValue, rawValue, velocity, smoothing, deltaTime);
}

bool SmoothedVector3::SmoothingInProgress() const {
  return !NearlyEqual(smoothedValue.x, rawValue.x) || !NearlyEqual(smoothedValue.y, rawValue.y) ||
         !NearlyEqual(smoothedValue.z, rawValue.z);
}

void SmoothedVector3::UpdateWithoutSmoothing(const AnimVector3& v) {
  rawValue = v;
  smoothedValue = v;
  velocity = {};
}

void SmoothedVector3::UpdateValue(const AnimVector3& v, float deltaTime) {
  rawValue = v;
  UpdateSmoothing(deltaTime);
}

void SmoothedVector3::UpdateSmoothing(float deltaTime) {
  smoothedValue = SmoothStep(smoothedValue, rawValue, velocity, smoothing, deltaTime);
}
