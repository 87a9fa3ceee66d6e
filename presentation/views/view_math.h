#pragma once

// Angles, rotations and steps of the battle's views: map positions (1000 to
// a tile) shown one tile to a world unit, north up, and the sixteen facings.

#include <cstdint>

#include "foundation/common/long_position.h"
#include "gameconfig/direction.h"
#include "platform/world/math.h"

namespace view_math {

using platform::world::Quaternion;
using platform::world::Vec3;

// A map position in world units, depth 0.
inline Vec3 ToWorld(const common::LongPosition& p) {
  return {static_cast<float>(static_cast<double>(p.x) / 1000.0),
          static_cast<float>(static_cast<double>(p.y) / 1000.0), 0};
}
// The compass bearing of a facing: N 0, E 90, S 180, W 270 degrees; -1 for a
// number that names none.
float Bearing(trelk::gameconfig::Direction direction);
// The bearing turned counter-clockwise from north (N 0, E -90, W 90, S 180);
// 0 for a number that names none.
float CounterClockwiseAngle(trelk::gameconfig::Direction direction);
// The facing's unit step on the map plane (E +x, N +y).
Vec3 MapStep(trelk::gameconfig::Direction direction);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Quaternion Slerp(const Quaternion& a, Quaternion b, float t);
inline float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace view_math
