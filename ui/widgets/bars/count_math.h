#pragma once

// Small numeric rules the counting widgets share.

#include <cmath>
#include <cstdint>
#include <limits>

namespace bars_math {

// Truncated toward zero and held in range; NaN gives 0.
inline int32_t TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// Bounces between 0 and length.
inline float PingPong(float t, float length) {
  if (!(length > 0)) return 0;
  const float period = 2 * length;
  float m = std::fmod(t, period);
  if (m < 0) m += period;
  return m > length ? period - m : m;
}

// The pulse of a counted label at phase p: 1.1 to about 1.437.
inline float PulseScale(float phase) {
  return Lerp(1.1f, 1.5f, std::sin(PingPong(phase, 1)));
}

}  // namespace bars_math
