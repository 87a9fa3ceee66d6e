#pragma once

#include "foundation/protobuf/message.h"

// The fixed-point 2-D vector of the battle (thousandths of a map tile), its
// integer sine table and a plain 3-D integer vector.
//
// Every rule here is integer arithmetic that wraps on overflow and treats a
// division by zero as 0; every client and the backend compute the same bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace common {

// The presentation's float vectors.
struct Float2 {
  float x = 0;
  float y = 0;
};

struct Float3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

class Vector3D {
 public:
  Vector3D(int64_t x_, int64_t y_, int64_t z_) : x(x_), y(y_), z(z_) {}

  int64_t x;
  int64_t y;
  int64_t z;
};

// Integer sine and cosine in thousandths, for multiples of 5 degrees.
class DegreeUtils {
 public:
  static constexpr int32_t Accuracy = 1000;
  static constexpr int32_t PI = 3141;
  static constexpr int32_t TheRootOf2 = 1414;

  static const DegreeUtils& GetInstance();

  // Throw KeyNotFoundError for an angle that is not a multiple of 5.
  int64_t Sin(int32_t degrees) const;
  int64_t Cos(int32_t degrees) const;
  // Thousandths of a radian.
  int32_t DegreeToRadian(int32_t angle) const;
  int32_t GetSideOf45DegreeRightTriangle(int32_t hypotenuse) const;

  // Keyed by degree 0, 5, ..., 90 (index = degree / 5).
  std::array<int64_t, 19> sinResults;
  std::array<int64_t, 19> cosResults;

 private:
  DegreeUtils();
  static int64_t Lookup(const std::array<int64_t, 19>& table, int32_t degrees);
};

class LongPosition : public protobuf::Message<LongPosition> {
 public:
  LongPosition() = default;
  LongPosition(int64_t x_, int64_t y_) : x(x_), y(y_) {}
  LongPosition(const LongPosition& other) = default;
  LongPosition& operator=(const LongPosition& other) = default;
  // floor(component x 1000), multiplied in float.
  explicit LongPosition(Float2 p);

  static LongPosition Zero() { return {0, 0}; }
  static LongPosition Up() { return {0, 1000}; }
  static LongPosition Down() { return {0, -1000}; }
  static LongPosition Left() { return {-1000, 0}; }
  static LongPosition Right() { return {1000, 0}; }
  static LongPosition UpRight() { return {1000, 1000}; }
  static LongPosition UpLeft() { return {-1000, 1000}; }
  static LongPosition DownRight() { return {1000, -1000}; }
  static LongPosition DownLeft() { return {-1000, -1000}; }
  static LongPosition UpUpRight() { return {1000, 2000}; }
  static LongPosition RightUpRight() { return {2000, 1000}; }
  static LongPosition RightDownRight() { return {2000, -1000}; }
  static LongPosition DownDownRight() { return {1000, -2000}; }
  static LongPosition DownDownLeft() { return {-1000, -2000}; }
  static LongPosition LeftDownLeft() { return {-2000, -1000}; }
  static LongPosition LeftUpLeft() { return {-2000, 1000}; }
  static LongPosition UpUpLeft() { return {-1000, 2000}; }
  static LongPosition UpUnit() { return {0, 1}; }
  static LongPosition DownUnit() { return {0, -1}; }
  static LongPosition LeftUnit() { return {-1, 0}; }
  static LongPosition RightUnit() { return {1, 0}; }

  static int64_t ScaleUpToLong(float v);
  static float ScaleDownToFloat(int64_t v);

  friend LongPosition operator+(const LongPosition& a, const LongPosition& b);
  friend LongPosition operator-(const LongPosition& a, const LongPosition& b);
  friend LongPosition operator*(const LongPosition& a, int64_t factor);
  // Truncating; a divisor of 0 gives (0, 0).
  friend LongPosition operator/(const LongPosition& a, int64_t divisor);

  // a + ((b - a) x t) / 1000, t in thousandths.
  static LongPosition Lerp(const LongPosition& a, const LongPosition& b, int64_t t);
  static int64_t Dot(const LongPosition& a, const LongPosition& b);
  static int64_t Area(const LongPosition& p1, const LongPosition& p2);
  // The approximate length of a - b.
  static int64_t Distance(const LongPosition& a, const LongPosition& b);

  LongPosition RotateLeft() const;
  LongPosition RotateRight() const;
  // Counter-clockwise for positive degrees; multiples of 5 only.
  LongPosition Rotate(int32_t degrees) const;
  LongPosition Rotate(int64_t sin, int64_t cos) const;

  // In place; scales to an approximate length near 1000.
  LongPosition& Normalize();

  int64_t MagnitudeSq() const;
  // An estimate within a few percent, not exact even on the axes.
  int64_t Magnitude() const;
  int64_t MagnitudeExact() const;
  // Newton's method with a size-dependent fixed iteration count.
  static int64_t Sqrt(int64_t value);
  // Throws ArithmeticError "Input Error" for a negative value and "Overflow"
  // for a negative result.
  static int64_t Sqrt(int64_t value, int32_t iterations);
  static int32_t SqrtIterations(int64_t value);

  Float2 GetVector() const;
  Float3 GetVector3() const;
  Float3 GetVector3(float z) const;
  Vector3D GetVector3D(int32_t z) const;
  std::string ToString() const;

  // Message rules.
  // Merging copies both coordinates, zeros included; a null other changes nothing.
  using Message::Equals;
  using Message::MergeFrom;
  bool Equals(const LongPosition& other) const { return x == other.x && y == other.y; }
  int32_t GetHashCode() const;

  int64_t x = 0;
  int64_t y = 0;

  // Each non-zero coordinate as a plain (not zigzag) varint.
  PB_FIELDS(PB_FIELD(1, x), PB_FIELD(2, y))
};

}  // namespace common

// Positions are everywhere in the battle state: held in place, not allocated.
template <>
struct protobuf::InlineOwned<common::LongPosition> : std::true_type {};

template <>
struct std::hash<common::LongPosition> {
  size_t operator()(const common::LongPosition& p) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(p.GetHashCode()));
  }
};

PB_EXTERN_VECTOR(common::LongPosition);
