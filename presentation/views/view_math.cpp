/*
 * Turns the sixteen facings into degrees and map steps and blends positions and rotations for the
 * views. Bearing holds the one table; CounterClockwiseAngle and MapStep both derive from it and
 * check for its -1 first.
 */
#include "presentation/views/view_math.h"

#include <cmath>

namespace view_math {

using trelk::gameconfig::Direction;

float Bearing(Direction d) {
  switch (d) {
    case Direction::N: return 0;
    case Direction::NNE: return 22.5f;
    case Direction::NE: return 45;
    case Direction::ENE: return 67.5f;
    case Direction::E: return 90;
    case Direction::ESE: return 112.5f;
    case Direction::SE: return 135;
    case Direction::SSE: return 157.5f;
    case Direction::S: return 180;
    case Direction::SSW: return 202.5f;
    case Direction::SW: return 225;
    case Direction::WSW: return 247.5f;
    case Direction::W: return 270;
    case Direction::WNW: return 292.5f;
    case Direction::NW: return 315;
    case Direction::NNW: return 337.5f;
  }
  return -1;
}

float CounterClockwiseAngle(Direction d) {
  const float b = Bearing(d);
  if (b < 0) return 0;
  if (b == 180) return 180;
  // Keeps the result between -180 and 180: E at 90 becomes -90, W at 270 becomes 90.
  return b <= 180 ? -b : 360 - b;
}

Vec3 MapStep(Direction d) {
  const float b = Bearing(d);
  if (b < 0) return {};
  const double r = static_cast<double>(b) * M_PI / 180.0;
  return {static_cast<float>(std::sin(r)), static_cast<float>(std::cos(r)), 0};
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Quaternion Slerp(const Quaternion& a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // b and -b are the same rotation; the one with the positive dot lies on the shorter arc.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  // For nearly equal rotations sin(theta) nears zero, so a plain blend replaces the division.
  if (dot > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return platform::world::Normalized(
      Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace view_math
