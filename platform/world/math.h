#pragma once

// The world's vector, rotation and matrix arithmetic. Positions and rotations
// are the tween layer's own types, so tweens drive transforms without
// conversions; the draw list's types appear only where screen points leave.

#include <array>

#include "platform/render/types.h"
#include "platform/tween/values.h"

namespace platform::world {

using Vec3 = tween::Vec3;
using Quaternion = tween::Quaternion;

inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component by component.
inline Vec3 Mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float Length(const Vec3& v);
// The zero vector stays zero.
Vec3 Normalized(const Vec3& v);

inline render::Vec3 ToRender(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromRender(const render::Vec3& v) { return {v.x, v.y, v.z}; }

Quaternion Normalized(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);
Vec3 Rotate(const Quaternion& q, const Vec3& v);
Quaternion AngleAxis(float degrees, const Vec3& axis);
// The rotation whose +z is `forward` and whose +y leans to `up`. A zero
// forward gives no rotation; an up along the forward picks another up.
Quaternion LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});

// An affine 4 x 4 matrix, column major (m[column * 4 + row]).
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  // Scale, then rotate, then translate.
  static Mat4 TRS(const Vec3& t, const Quaternion& r, const Vec3& s);

  float At(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
  Vec3 Column(int c) const {
    return {m[static_cast<size_t>(c * 4)], m[static_cast<size_t>(c * 4 + 1)], m[static_cast<size_t>(c * 4 + 2)]};
  }
  Vec3 Translation() const { return Column(3); }
  Vec3 MultiplyPoint(const Vec3& p) const;
  // No translation.
  Vec3 MultiplyVector(const Vec3& v) const;
  // A matrix that scales some axis to nothing has no inverse: its linear
  // part is taken as zero, so every point maps to minus its translation
  // through it.
  Mat4 InverseAffine() const;
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend bool operator==(const Mat4&, const Mat4&) = default;
};

}  // namespace platform::world
