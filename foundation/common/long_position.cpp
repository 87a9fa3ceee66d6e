/*
 * Does 2-D vector arithmetic in integer thousandths: floats are scaled by 1000 and floored on
 * entry and divided by 1000 on the way out. Rotation by degrees reads the shared DegreeUtils
 * table, Distance and Normalize rest on the approximate Magnitude, and MagnitudeExact uses the
 * integer Newton root. Rounding direction, order of operations and iteration counts are all part
 * of the result.
 */
#include "foundation/common/long_position.h"

#include <algorithm>
#include <cmath>

#include "foundation/common/errors.h"
#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace common {

namespace {

// Sines rounded to thousandths, one entry per 5 degrees from 0 to 90: index 6 is 30 degrees, 500.
constexpr std::array<int64_t, 19> kSinTable = {0,   87,  174, 259, 342, 423, 500,
                                               574, 643, 707, 766, 819, 866, 906,
                                               940, 966, 985, 996, 1000};

// Floors rather than truncates, so negative values go down too: -1.5 becomes -2.
int64_t FloorToLong(float v) { return TruncateToInt<int64_t>(std::floor(static_cast<double>(v))); }

int32_t FoldHash(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
}

}  // namespace

DegreeUtils::DegreeUtils() {
  for (size_t i = 0; i < kSinTable.size(); ++i) {
    sinResults[i] = kSinTable[i];
    // cos(d) is sin(90 - d), so this table is the sine table backwards: index 12 (60 degrees)
    // takes entry 6, 500.
    cosResults[i] = kSinTable[kSinTable.size() - 1 - i];
  }
}

const DegreeUtils& DegreeUtils::GetInstance() {
  static const DegreeUtils instance;
  return instance;
}

int64_t DegreeUtils::Lookup(const std::array<int64_t, 19>& table, int32_t degrees) {
  if (degrees < 0 || degrees > 90 || degrees % 5 != 0) {
    throw KeyNotFoundError("no table entry for " + std::to_string(degrees) + " degrees");
  }
  return table[static_cast<size_t>(degrees / 5)];
}

namespace {

// Brings an angle into 0..360 and keeps multiples of 5 as such: -450 becomes -90, then 270. 360
// itself stays and falls to the callers' last branch.
int32_t NormaliseDegrees(int32_t d) {
  if (d < -360 || d > 360) d %= 360;
  if (d < 0) d += 360;
  return d;
}

}  // namespace

// Folds the angle into the first quadrant and restores the sign: 210 gives -Lookup(30), -500.
int64_t DegreeUtils::Sin(int32_t degrees) const {
  const int32_t d = NormaliseDegrees(degrees);
  if (d <= 90) return Lookup(sinResults, d);
  if (d <= 180) return Lookup(sinResults, 180 - d);
  if (d <= 270) return -Lookup(sinResults, d - 180);
  return -Lookup(sinResults, 360 - d);
}

int64_t DegreeUtils::Cos(int32_t degrees) const {
  const int32_t d = NormaliseDegrees(degrees);
  if (d <= 90) return Lookup(cosResults, d);
  if (d <= 180) return -Lookup(cosResults, 180 - d);
  if (d <= 270) return -Lookup(cosResults, d - 180);
  return Lookup(cosResults, 360 - d);
}

int32_t DegreeUtils::DegreeToRadian(int32_t angle) const {
  // Multiplying before dividing keeps the precision: 90 x 3141 / 180 gives 1570.
  return WrapMul(angle, PI) / 180;
}

int32_t DegreeUtils::GetSideOf45DegreeRightTriangle(int32_t hypotenuse) const {
  return hypotenuse / TheRootOf2;
}

LongPosition::LongPosition(Float2 p)
    : x(FloorToLong(p.x * 1000.0f)), y(FloorToLong(p.y * 1000.0f)) {}

int64_t LongPosition::ScaleUpToLong(float v) { return FloorToLong(v * 1000.0f); }

float LongPosition::ScaleDownToFloat(int64_t v) { return static_cast<float>(v) / 1000.0f; }

LongPosition operator+(const LongPosition& a, const LongPosition& b) {
  return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
}

LongPosition operator-(const LongPosition& a, const LongPosition& b) {
  return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)};
}

LongPosition operator*(const LongPosition& a, int64_t factor) {
  return {WrapMul(a.x, factor), WrapMul(a.y, factor)};
}

LongPosition operator/(const LongPosition& a, int64_t divisor) {
  return {SafeDiv(a.x, divisor), SafeDiv(a.y, divisor)};
}

LongPosition LongPosition::Lerp(const LongPosition& a, const LongPosition& b, int64_t t) {
  // t is not clamped, so values outside 0..1000 extrapolate.
  return a + ((b - a) * t) / 1000;
}

int64_t LongPosition::Dot(const LongPosition& a, const LongPosition& b) {
  return WrapAdd(WrapMul(a.x, b.x), WrapMul(a.y, b.y));
}

int64_t LongPosition::Area(const LongPosition& p1, const LongPosition& p2) {
  return WrapMul(WrapAbs(WrapSub(p1.x, p2.x)), WrapAbs(WrapSub(p1.y, p2.y)));
}

int64_t LongPosition::Distance(const LongPosition& a, const LongPosition& b) {
  return (a - b).Magnitude();
}

LongPosition LongPosition::RotateLeft() const { return {WrapNeg(y), x}; }

LongPosition LongPosition::RotateRight() const { return {y, WrapNeg(x)}; }

LongPosition LongPosition::Rotate(int32_t degrees) const {
  const DegreeUtils& du = DegreeUtils::GetInstance();
  return Rotate(du.Sin(degrees), du.Cos(degrees));
}

LongPosition LongPosition::Rotate(int64_t sin, int64_t cos) const {
  // The products are combined before the single division, so each coordinate is truncated once:
  // Right() turned by 30 degrees is (866, 500).
  return {WrapSub(WrapMul(cos, x), WrapMul(sin, y)) / 1000,
          WrapAdd(WrapMul(sin, x), WrapMul(cos, y)) / 1000};
}

LongPosition& LongPosition::Normalize() {
  // Taken once, before x changes. For (3000, 4000) it is 5069, which gives (591, 789); a zero
  // vector has length 0 and is left alone.
  const int64_t m = Magnitude();
  if (m >= 1) {
    x = WrapMul(x, 1000) / m;
    y = WrapMul(y, 1000) / m;
  }
  return *this;
}

int64_t LongPosition::MagnitudeSq() const { return WrapAdd(WrapMul(x, x), WrapMul(y, y)); }

int64_t LongPosition::Magnitude() const {
  const int64_t a = WrapAbs(x);
  const int64_t b = WrapAbs(y);
  const int64_t lo = std::min(a, b);
  const int64_t hi = std::max(a, b);
  // In 1024ths: 1007 of the longer side plus 441 of the shorter, less 40 of the longer when the
  // sides are within a factor of 16. Adding 512 rounds the shift: (1000, 0) gives 1007512 >> 10 =
  // 983.
  int64_t approx = WrapAdd(WrapMul(int64_t{1007}, hi), WrapMul(int64_t{441}, lo));
  if (hi < WrapMul(int64_t{16}, lo)) approx = WrapSub(approx, WrapMul(int64_t{40}, hi));
  return WrapAdd(approx, 512) >> 10;
}

int64_t LongPosition::MagnitudeExact() const { return Sqrt(MagnitudeSq()); }

// The loop in Sqrt has no convergence test and can alternate, as value 3 does between 2 and 1, so
// changing a count can change results.
int32_t LongPosition::SqrtIterations(int64_t value) {
  if (value <= 409600) return 10;
  if (value <= 4096000) return 12;
  if (value <= 40960000) return 16;
  if (value <= 409600000) return 32;
  return 64;
}

int64_t LongPosition::Sqrt(int64_t value) { return Sqrt(value, SqrtIterations(value)); }

int64_t LongPosition::Sqrt(int64_t value, int32_t iterations) {
  if (value < 0) throw ArithmeticError("Input Error");
  if (value == 0) return 0;
  // Starts near half the value: 16 runs through 8, 5, 4, 4. The largest int64 wraps to a negative
  // start and stays negative, which the check after the loop reports.
  int64_t r = WrapAdd(value, 1) >> 1;
  for (int32_t i = 0; i < iterations; ++i) {
    r = WrapAdd(r, SafeDiv(value, r)) >> 1;
  }
  if (r < 0) throw ArithmeticError("Overflow");
  return r;
}

Float2 LongPosition::GetVector() const {
  return {static_cast<float>(x) / 1000.0f, static_cast<float>(y) / 1000.0f};
}

Float3 LongPosition::GetVector3() const { return GetVector3(0.0f); }

Float3 LongPosition::GetVector3(float z) const {
  return {static_cast<float>(x) / 1000.0f, static_cast<float>(y) / 1000.0f, z};
}

Vector3D LongPosition::GetVector3D(int32_t z) const { return Vector3D(x, y, z); }

std::string LongPosition::ToString() const {
  return std::to_string(x) + "," + std::to_string(y);
}

int32_t LongPosition::GetHashCode() const {
  int32_t h = 1;
  // Equal coordinates cancel, so (5, 5) hashes to 1 like (0, 0); Equals must confirm a match.
  if (x != 0) h ^= FoldHash(x);
  if (y != 0) h ^= FoldHash(y);
  return h;
}

}  // namespace common
PB_DEFINE_MESSAGE(common::LongPosition);

PB_DEFINE_VECTOR(common::LongPosition);
