#pragma once

#include <cstdint>

namespace platform::tween {

// Easing curves by their stored numbers: clips and templates keep the number,
// so a number that names no curve passes through and eases like Unset.
enum class Ease : int32_t {
  Unset = 0,  // no curve asked for: the library's default (OutQuad)
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  Flash = 32,
  InFlash = 33,
  OutFlash = 34,
  InOutFlash = 35,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The shape parameters of the curves that take one.
struct EaseParams {
  // Back: how far the curve overshoots. Flash: the number of flashes.
  float overshoot = 1.70158f;
  // Elastic: the swing's amplitude; below 1 counts as 1.
  float amplitude = 1.0f;
  // Elastic: the swing's period as a fraction of the duration, 0 for the
  // usual 0.3 (0.45 for in-out). Flash: the weight from -1 to 1 that makes
  // later flashes weaker (positive) or stronger (negative), 0 for none.
  float period = 0.0f;
};

// The curve's value at t, the fraction of the duration gone (0 to 1; values
// outside are clamped). 0 at t = 0 and 1 at t = 1 for every curve but the
// flashes, whose end depends on the number of flashes.
float Evaluate(int32_t ease, float t, const EaseParams& params = {});
inline float Evaluate(Ease ease, float t, const EaseParams& params = {}) {
  return Evaluate(static_cast<int32_t>(ease), t, params);
}

}  // namespace platform::tween
