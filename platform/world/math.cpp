/*
 * Implements the vector, quaternion and affine matrix arithmetic behind transforms and cameras.
 * Quaternions become matrices through Mat4::TRS, matrices chain with operator*, and InverseAffine
 * leads back from world to local. Inputs too short to normalise or invert give a default value
 * instead of a division by almost zero. The longer derivations run in double and narrow to float
 * at the end.
 */
#include "platform/world/math.h"

#include <cmath>
#include <numbers>

namespace platform::world {

float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }

Vec3 Normalized(const Vec3& v) {
  const float len = Length(v);
  if (len < 1e-12f) return {};
  return v * (1 / len);
}

Quaternion Normalized(const Quaternion& q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n < 1e-12f) return {};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Inverse(const Quaternion& q) {
  // Dividing the conjugate by the squared length, not the length, keeps q times its inverse at one
  // even when q is not of unit length.
  const float n2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (n2 < 1e-24f) return {};
  return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

Vec3 Rotate(const Quaternion& q, const Vec3& v) {
  // v + 2w (u x v) + 2 u x (u x v), u the vector part.
  const Vec3 u{q.x, q.y, q.z};
  // Folding the 2 into t leaves two cross products in all. The formula holds for unit q only. A
  // quarter turn about x takes (0, 0, 1) to (0, -1, 0): t is (0, -1.414, 0), t * w adds -1 to y,
  // and Cross(u, t) takes 1 from z.
  const Vec3 t = Cross(u, v) * 2;
  return v + t * q.w + Cross(u, t);
}

Quaternion AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 a = Normalized(axis);
  // Half the angle in radians, hence 360 and not 180: 90 degrees gives pi / 4, so s and w are both
  // 0.707.
  const double h = degrees * std::numbers::pi / 360;
  const auto s = static_cast<float>(std::sin(h));
  return {a.x * s, a.y * s, a.z * s, static_cast<float>(std::cos(h))};
}

Quaternion LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = Normalized(forward);
  if (f == Vec3{}) return {};
  Vec3 r = Cross(up, f);
  if (Length(r) < 1e-6f) {
    // Up along the view: any up square to it will do; take the one a
    // camera looking straight down uses (+z), else +x.
    r = Cross(std::abs(f.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0}, f);
  }
  r = Normalized(r);
  // f and r are unit length and square to each other, so u needs no normalising. The order f, r
  // matters: swapped, u would point down.
  const Vec3 u = Cross(f, r);
  // Columns r, u, f of the rotation matrix.
  const double m00 = r.x, m10 = r.y, m20 = r.z;
  const double m01 = u.x, m11 = u.y, m21 = u.z;
  const double m02 = f.x, m12 = f.y, m22 = f.z;
  const double trace = m00 + m11 + m22;
  double x, y, z, w;
  // Each branch takes its root from the largest safe term, so the divisor stays well away from
  // zero. A half turn about y has diagonal (-1, 1, -1) and trace -1: the third branch gets s = 4,
  // y = 1 and w = 0, where the first would take the root of 0.
  if (trace > 0) {
    const double s = 0.5 / std::sqrt(trace + 1);
    w = 0.25 / s;
    x = (m21 - m12) * s;
    y = (m02 - m20) * s;
    z = (m10 - m01) * s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = 2 * std::sqrt(1 + m00 - m11 - m22);
    w = (m21 - m12) / s;
    x = 0.25 * s;
    y = (m01 + m10) / s;
    z = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = 2 * std::sqrt(1 + m11 - m00 - m22);
    w = (m02 - m20) / s;
    x = (m01 + m10) / s;
    y = 0.25 * s;
    z = (m12 + m21) / s;
  } else {
    const double s = 2 * std::sqrt(1 + m22 - m00 - m11);
    w = (m10 - m01) / s;
    x = (m02 + m20) / s;
    y = (m12 + m21) / s;
    z = 0.25 * s;
  }
  return Normalized(Quaternion{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                               static_cast<float>(w)});
}

Mat4 Mat4::TRS(const Vec3& t, const Quaternion& rotation, const Vec3& s) {
  // A rotation that has drifted from unit length would otherwise add a scale of its own to the
  // matrix.
  const Quaternion q = Normalized(rotation);
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Mat4 out;
  auto& o = out.m;
  // Each group of four is one column: a rotated axis times its scale. A negative scale therefore
  // flips its column, which MapToScreen relies on to detect mirroring.
  o[0] = (1 - 2 * (y * y + z * z)) * s.x;
  o[1] = 2 * (x * y + z * w) * s.x;
  o[2] = 2 * (x * z - y * w) * s.x;
  o[3] = 0;
  o[4] = 2 * (x * y - z * w) * s.y;
  o[5] = (1 - 2 * (x * x + z * z)) * s.y;
  o[6] = 2 * (y * z + x * w) * s.y;
  o[7] = 0;
  o[8] = 2 * (x * z + y * w) * s.z;
  o[9] = 2 * (y * z - x * w) * s.z;
  o[10] = (1 - 2 * (x * x + y * y)) * s.z;
  o[11] = 0;
  o[12] = t.x;
  o[13] = t.y;
  o[14] = t.z;
  o[15] = 1;
  return out;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(const Vec3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      // Columns are combined so that a * b applies b first, then a: parent times child.
      for (int k = 0; k < 4; ++k) sum += a.At(r, k) * b.At(k, c);
      out.m[static_cast<size_t>(c * 4 + r)] = sum;
    }
  }
  return out;
}

Mat4 Mat4::InverseAffine() const {
  const double a = At(0, 0), b = At(0, 1), c = At(0, 2);
  const double d = At(1, 0), e = At(1, 1), f = At(1, 2);
  const double g = At(2, 0), h = At(2, 1), i = At(2, 2);
  const double c00 = e * i - f * h, c01 = c * h - b * i, c02 = b * f - c * e;
  const double c10 = f * g - d * i, c11 = a * i - c * g, c12 = c * d - a * f;
  const double c20 = d * h - e * g, c21 = b * g - a * h, c22 = a * e - b * d;
  const double det = a * c00 + b * c10 + c * c20;
  // A determinant near zero makes k zero, which zeroes the linear part and, through it, the
  // translation computed below, instead of spreading infinities.
  const double k = std::abs(det) < 1e-30 ? 0 : 1 / det;
  Mat4 out;
  auto set = [&out](int r, int col, double v) { out.m[static_cast<size_t>(col * 4 + r)] = static_cast<float>(v); };
  set(0, 0, c00 * k), set(0, 1, c01 * k), set(0, 2, c02 * k);
  set(1, 0, c10 * k), set(1, 1, c11 * k), set(1, 2, c12 * k);
  set(2, 0, c20 * k), set(2, 1, c21 * k), set(2, 2, c22 * k);
  const Vec3 t = Translation();
  // The inverse translation is the old one sent through the inverted linear part and negated. With
  // scale 2 and x translation 6 it is -3, so 8 maps back to 8 * 0.5 - 3 = 1.
  const Vec3 lin{-(out.At(0, 0) * t.x + out.At(0, 1) * t.y + out.At(0, 2) * t.z),
                 -(out.At(1, 0) * t.x + out.At(1, 1) * t.y + out.At(1, 2) * t.z),
                 -(out.At(2, 0) * t.x + out.At(2, 1) * t.y + out.At(2, 2) * t.z)};
  out.m[12] = lin.x;
  out.m[13] = lin.y;
  out.m[14] = lin.z;
  return out;
}

}  // namespace platform::world
