#pragma once

// The values tweens move: 2, 3 and 4 floats (positions, scales, Euler angles,
// colours as red, green, blue, alpha) and rotations.

#include <cstddef>

namespace platform::tween {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  friend Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(const Vec3& a, float k) { return {a.x * k, a.y * k, a.z * k}; }
};

struct Vec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;
  friend bool operator==(const Vec4&, const Vec4&) = default;
};

// A unit quaternion. Euler angles are in degrees and compose as the engine's
// transforms do: about z first, then x, then y.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;
  friend bool operator==(const Quaternion&, const Quaternion&) = default;

  static Quaternion Euler(const Vec3& degrees);
  // Angles in 0 .. 360.
  Vec3 EulerAngles() const;
  // This rotation followed by `local` about this rotation's own axes.
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  // The angle in degrees between two rotations (0 .. 180).
  static float Angle(const Quaternion& a, const Quaternion& b);
};

// The floats of a value, so one tween core moves all of them.
template <class T>
struct Floats;
template <>
struct Floats<float> {
  static constexpr size_t kCount = 1;
  static void Write(const float& v, float* out) { out[0] = v; }
  static float Read(const float* in) { return in[0]; }
};
template <>
struct Floats<Vec2> {
  static constexpr size_t kCount = 2;
  static void Write(const Vec2& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
  }
  static Vec2 Read(const float* in) { return {in[0], in[1]}; }
};
template <>
struct Floats<Vec3> {
  static constexpr size_t kCount = 3;
  static void Write(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  }
  static Vec3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct Floats<Vec4> {
  static constexpr size_t kCount = 4;
  static void Write(const Vec4& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
  }
  static Vec4 Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

}  // namespace platform::tween
