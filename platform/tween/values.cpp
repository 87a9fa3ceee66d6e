#include "platform/tween/values.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;
constexpr double kRadToDeg = 180 / std::numbers::pi;

Quaternion AboutAxis(int axis, double degrees) {
  const double h = degrees * kDegToRad / 2;
  const auto s = static_cast<float>(std::sin(h));
  Quaternion q;
  q.w = static_cast<float>(std::cos(h));
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
  return q;
}

float Normalised(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  // fmod of a tiny negative angle can round to 360 itself.
  if (d >= 360) d -= 360;
  return static_cast<float>(d);
}

}  // namespace

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion Quaternion::Euler(const Vec3& degrees) {
  return AboutAxis(1, degrees.y) * AboutAxis(0, degrees.x) * AboutAxis(2, degrees.z);
}

Vec3 Quaternion::EulerAngles() const {
  // The rotation matrix of y * x * z read back: m12 = -sin x,
  // (m10, m11) = cos x (sin z, cos z), (m02, m22) = cos x (sin y, cos y).
  const double qx = x, qy = y, qz = z, qw = w;
  const double sinX = 2 * (qw * qx - qy * qz);
  const double m10 = 2 * (qx * qy + qw * qz);
  const double m11 = 1 - 2 * (qx * qx + qz * qz);
  const double cosX = std::hypot(m10, m11);
  const double ax = std::atan2(sinX, cosX);
  double ay = 0;
  double az = 0;
  if (cosX > 1e-6) {
    ay = std::atan2(2 * (qx * qz + qw * qy), 1 - 2 * (qx * qx + qy * qy));
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis; all of
    // it goes to y.
    ay = std::atan2(-2 * (qx * qz - qw * qy), 1 - 2 * (qy * qy + qz * qz));
  }
  return {Normalised(ax * kRadToDeg), Normalised(ay * kRadToDeg), Normalised(az * kRadToDeg)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // 4 atan2(|a - b|, |a + b|) keeps its precision where acos of the dot
  // product has none: for nearly equal rotations.
  const double dot = double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z + double{a.w} * b.w;
  const double k = dot < 0 ? -1 : 1;
  auto sq = [](double v) { return v * v; };
  const double diff =
      std::sqrt(sq(a.x - k * b.x) + sq(a.y - k * b.y) + sq(a.z - k * b.z) + sq(a.w - k * b.w));
  const double sum =
      std::sqrt(sq(a.x + k * b.x) + sq(a.y + k * b.y) + sq(a.z + k * b.z) + sq(a.w + k * b.w));
  return static_cast<float>(4 * std::atan2(diff, sum) * kRadToDeg);
}

}  // namespace platform::tween
