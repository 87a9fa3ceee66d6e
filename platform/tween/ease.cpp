#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

double OutBounce(double t) {
  constexpr double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}

double InBounce(double t) {
  return 1 - OutBounce(1 - t);
}

// Penner's elastic with the amplitude a (>= 1) and the period p as a fraction
// of the duration (0.3, or 0.45 for in-out, when not given): the sine
// a sin((u - s) 2pi / p) with s = p / 4 for a = 1, else p / 2pi * asin(1 / a),
// growing as 2^(10 u) towards the end or decaying as 2^(-10 u) from the start.
enum class Side { In, Out, InOut };

double Elastic(double t, const EaseParams& e, Side side) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double p = e.period > 0 ? e.period : side == Side::InOut ? 0.45 : 0.3;
  const double a = std::max<double>(1, e.amplitude);
  const double s = a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a);
  auto wave = [&](double u) { return a * std::sin((u - s) * kTwoPi / p); };
  switch (side) {
    case Side::In:
      return -(std::pow(2, 10 * (t - 1)) * wave(t - 1));
    case Side::Out:
      return std::pow(2, -10 * t) * wave(t) + 1;
    case Side::InOut:
      break;
  }
  const double u = 2 * t - 1;
  if (u < 0) return -0.5 * std::pow(2, 10 * u) * wave(u);
  return 0.5 * std::pow(2, -10 * u) * wave(u) + 1;
}

// The flashes as the common tween library defines them, on a duration of 1,
// with n = overshoot flashes of length d = 1 / n and the weight w = period:
//   i = ceil(t n) (at least 1); u = t - d (i - 1); odd i runs forward
//   (dir 1), even i backward (dir -1, u -= d); r = (u dir) / d is the step's
//   progress; Flash takes r, InFlash r^2, OutFlash -r (r - 2), InOutFlash the
//   quadratic in-out of r. The result is then weighted:
//   i += 1 when (dir > 0 and floor(n) is even) or (dir < 0 and floor(n) is
//   odd); for w > 0: f = n - floor(n), f = 1 - f when floor(n) is odd,
//   f = f i / n, e = r (n - i) / n; for w < 0: w = -w, f = 0, e = r i / n;
//   for w = 0: f = 0, e = 0. Result: min(1, r + (e - r) w + f).
// So two flashes go up and back down; the default 1.70158 flashes end at
// 2 - 1.70158 of the way.
enum class FlashShape { Linear, In, Out, InOut };

double FlashEase(double t, const EaseParams& e, FlashShape shape) {
  const double n = e.overshoot > 0 ? e.overshoot : 1;
  const double d = 1 / n;
  int64_t i = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(t * n)));
  double u = t - d * static_cast<double>(i - 1);
  const double dir = i % 2 != 0 ? 1 : -1;
  if (dir < 0) u -= d;
  u *= dir;
  double r = 0;
  switch (shape) {
    case FlashShape::Linear:
      r = u / d;
      break;
    case FlashShape::In:
      r = (u / d) * (u / d);
      break;
    case FlashShape::Out: {
      const double v = u / d;
      r = -v * (v - 2);
      break;
    }
    case FlashShape::InOut: {
      double v = u / (d * 0.5);
      if (v < 1) {
        r = 0.5 * v * v;
      } else {
        v -= 1;
        r = -0.5 * (v * (v - 2) - 1);
      }
      break;
    }
  }
  const auto whole = static_cast<int64_t>(std::trunc(n));
  if ((dir > 0 && whole % 2 == 0) || (dir < 0 && whole % 2 != 0)) ++i;
  double w = e.period;
  double eased = 0;
  double decimals = 0;
  const double di = static_cast<double>(i);
  if (w > 0) {
    decimals = n - static_cast<double>(whole);
    if (whole % 2 != 0) decimals = 1 - decimals;
    decimals = decimals * di / n;
    eased = r * (n - di) / n;
  } else if (w < 0) {
    w = -w;
    eased = r * di / n;
  }
  r += (eased - r) * w + decimals;
  return std::min(r, 1.0);
}

double Curve(int32_t ease, double t, const EaseParams& e) {
  switch (static_cast<Ease>(ease)) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5 * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      if (t < 0.5) return 2 * t * t;
      t = 2 * t - 1;
      return -0.5 * (t * (t - 2) - 1);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1;
      return t * t * t + 1;
    case Ease::InOutCubic:
      if (t < 0.5) return 4 * t * t * t;
      t = 2 * t - 2;
      return 0.5 * (t * t * t + 2);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1;
      return -(t * t * t * t - 1);
    case Ease::InOutQuart:
      if (t < 0.5) return 8 * t * t * t * t;
      t = 2 * t - 2;
      return -0.5 * (t * t * t * t - 2);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1;
      return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      if (t < 0.5) return 16 * t * t * t * t * t;
      t = 2 * t - 2;
      return 0.5 * (t * t * t * t * t + 2);
    case Ease::InExpo:
      return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      if (t < 0.5) return 0.5 * std::pow(2, 10 * (2 * t - 1));
      return 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
    case Ease::InCirc:
      return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc:
      t -= 1;
      return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
      if (t < 0.5) return -0.5 * (std::sqrt(1 - 4 * t * t) - 1);
      t = 2 * t - 2;
      return 0.5 * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic:
      return Elastic(t, e, Side::In);
    case Ease::OutElastic:
      return Elastic(t, e, Side::Out);
    case Ease::InOutElastic:
      return Elastic(t, e, Side::InOut);
    case Ease::InBack: {
      const double s = e.overshoot;
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
      const double s = e.overshoot;
      t -= 1;
      return t * t * ((s + 1) * t + s) + 1;
    }
    case Ease::InOutBack: {
      const double s = e.overshoot * 1.525;
      t *= 2;
      if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5 * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5) return InBounce(2 * t) * 0.5;
      return OutBounce(2 * t - 1) * 0.5 + 0.5;
    case Ease::Flash:
      return FlashEase(t, e, FlashShape::Linear);
    case Ease::InFlash:
      return FlashEase(t, e, FlashShape::In);
    case Ease::OutFlash:
      return FlashEase(t, e, FlashShape::Out);
    case Ease::InOutFlash:
      return FlashEase(t, e, FlashShape::InOut);
    case Ease::Unset:
      break;
  }
  return Curve(static_cast<int32_t>(kDefaultEase), t, e);
}

}  // namespace

float Evaluate(int32_t ease, float t, const EaseParams& params) {
  // NaN counts as the start, like a tween that has not moved yet.
  const double c = t > 0 ? std::min<double>(t, 1) : 0;
  return static_cast<float>(Curve(ease, c, params));
}

}  // namespace platform::tween
