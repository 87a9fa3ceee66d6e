#pragma once

// The values tweens move: 2, 3 and 4 floats (positions, scales, Euler angles,
// colours as red, green, blue, alpha) and rotations.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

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

// The floats of a value (a float or a Vec2, Vec3, Vec4), so one tween core
// moves all of them.
template <class T>
struct Floats {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0 &&
                    sizeof(T) <= 4 * sizeof(float),
                "a tweened value is one to four floats");
  static constexpr size_t kCount = sizeof(T) / sizeof(float);
  using Array = std::array<float, kCount>;
  static void Write(const T& v, float* out) {
    const auto a = std::bit_cast<Array>(v);
    std::copy(a.begin(), a.end(), out);
  }
  static T Read(const float* in) {
    Array a;
    std::copy_n(in, kCount, a.begin());
    return std::bit_cast<T>(a);
  }
};

}  // namespace platform::tween
