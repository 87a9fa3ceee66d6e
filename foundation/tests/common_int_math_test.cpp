/*
 * Pins the results of the integer helpers at the edges of the 32-bit and 64-bit ranges, where
 * plain C++ operators would overflow, trap or be undefined. The type rules are checked with
 * static_assert, so a change in promotion stops the build rather than failing a run. The
 * arithmetic tests feed tables of operands through the helpers, with operands and operator printed
 * on a mismatch. The helpers are called directly and no state is shared, so the tests can run in
 * any order.
 */
#include "foundation/common/int_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace common {
namespace {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

TEST(CommonIntMath, WidthFollowsTheOperands) {
  static_assert(std::is_same_v<decltype(WrapAdd(int32_t{1}, int32_t{1})), int32_t>);
  // Two operands narrower than int still compute in 32 bits, so int16_t with int8_t does not wrap
  // at 16 bits.
  static_assert(std::is_same_v<decltype(WrapAdd(int16_t{1}, int8_t{1})), int32_t>);
  static_assert(std::is_same_v<decltype(WrapAdd(int32_t{1}, int64_t{1})), int64_t>);
  static_assert(std::is_same_v<decltype(UnsignedAbs(int32_t{1})), uint32_t>);
  static_assert(std::is_same_v<decltype(UnsignedAbs(int64_t{1})), uint64_t>);
  // Mixed widths compute in 64 bits: no 32-bit wrap on the way.
  EXPECT_EQ(WrapAdd(kMax32, int64_t{1}), int64_t{2147483648});
  EXPECT_EQ(WrapMul(kMax32, int64_t{2}), int64_t{4294967294});
}

struct Wrap32Case {
  int32_t a, b, add, sub, mul;
};

TEST(CommonIntMath, Wraps32BitAtTheExtremes) {
  // Expected products are the low 32 bits of the exact ones: 65536 * 65536 is 2^32, which leaves
  // 0, and kMax32 squared is 2^62 - 2^32 + 1, which leaves 1.
  const Wrap32Case cases[] = {
      {kMax32, 1, kMin32, kMax32 - 1, kMax32},
      {kMin32, -1, kMax32, kMin32 + 1, kMin32},
      {kMin32, kMin32, 0, 0, 0},
      {kMax32, kMax32, -2, 0, 1},
      {65536, 65536, 131072, 0, 0},
      {-7, 3, -4, -10, -21},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapAdd(c.a, c.b), c.add) << c.a << " + " << c.b;
    EXPECT_EQ(WrapSub(c.a, c.b), c.sub) << c.a << " - " << c.b;
    EXPECT_EQ(WrapMul(c.a, c.b), c.mul) << c.a << " * " << c.b;
  }
  EXPECT_EQ(WrapNeg(kMin32), kMin32);
  // The positive counterpart 2147483648 does not fit in int32_t, so the result is still negative.
  // Code that needs a true magnitude must use UnsignedAbs.
  EXPECT_EQ(WrapAbs(kMin32), kMin32);
  EXPECT_EQ(WrapNeg(5), -5);
}

TEST(CommonIntMath, Wraps64BitAtTheExtremes) {
  EXPECT_EQ(WrapAdd(kMax64, int64_t{1}), kMin64);
  EXPECT_EQ(WrapSub(kMin64, int64_t{1}), kMax64);
  EXPECT_EQ(WrapMul(kMin64, int64_t{-1}), kMin64);
  // The exact product is 2^64, whose low 64 bits are all zero.
  EXPECT_EQ(WrapMul(int64_t{4294967296}, int64_t{4294967296}), 0);
  EXPECT_EQ(WrapMul(kMax64, kMax64), 1);
  EXPECT_EQ(WrapNeg(kMin64), kMin64);
  EXPECT_EQ(WrapAbs(int64_t{-9}), 9);
}

struct DivCase {
  int64_t a, b, div, rem;
};

TEST(CommonIntMath, DivisionTruncatesAndByZeroGivesZero) {
  // Quotients round toward zero and the remainder takes the sign of the dividend: -7 / 2 is -3
  // with remainder -1. A zero divisor gives 0 for both, and kMin64 / -1 wraps back to kMin64.
  const DivCase cases[] = {
      {7, 2, 3, 1},        {-7, 2, -3, -1},  {7, -2, -3, 1},   {-7, -2, 3, -1},
      {5, 0, 0, 0},        {-5, 0, 0, 0},    {0, 0, 0, 0},     {kMin64, -1, kMin64, 0},
      {kMin64, 1, kMin64, 0}, {kMax64, -1, -kMax64, 0}, {kMin64, 2, kMin64 / 2, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeDiv(c.a, c.b), c.div) << c.a << " / " << c.b;
    EXPECT_EQ(SafeRem(c.a, c.b), c.rem) << c.a << " % " << c.b;
  }
  // The 32-bit form has to wrap at its own width; computing in 64 bits would give 2147483648.
  EXPECT_EQ(SafeDiv(kMin32, -1), kMin32);
  EXPECT_EQ(SafeRem(kMin32, -1), 0);
  EXPECT_EQ(SafeDiv(int32_t{9}, int32_t{0}), 0);
  EXPECT_EQ(SafeRem(int32_t{-9}, int32_t{4}), -1);
}

TEST(CommonIntMath, UnsignedAbsIsExactForTheSmallestValue) {
  EXPECT_EQ(UnsignedAbs(kMin32), uint32_t{2147483648u});
  EXPECT_EQ(UnsignedAbs(kMax32), uint32_t{2147483647u});
  EXPECT_EQ(UnsignedAbs(kMin64), uint64_t{9223372036854775808u});
  EXPECT_EQ(UnsignedAbs(int32_t{-1}), 1u);
  EXPECT_EQ(UnsignedAbs(int32_t{0}), 0u);
}

TEST(CommonIntMath, TruncateToIntTruncatesAndRejectsOutOfRange) {
  EXPECT_EQ(TruncateToInt<int64_t>(-0.9), 0);
  EXPECT_EQ(TruncateToInt<int64_t>(2.9), 2);
  EXPECT_EQ(TruncateToInt<int32_t>(-2147483648.0), kMin32);
  // The input lies above kMax32 but truncates to it, so the range check must accept fractions up
  // to the next whole number.
  EXPECT_EQ(TruncateToInt<int32_t>(2147483647.9), kMax32);
  // An out-of-range input gives the minimum of the target type. That is also the valid result for
  // -2147483648.0, so a caller cannot tell the two apart.
  EXPECT_EQ(TruncateToInt<int32_t>(2147483648.0), kMin32);
  EXPECT_EQ(TruncateToInt<int64_t>(std::numeric_limits<double>::quiet_NaN()), kMin64);
  EXPECT_EQ(TruncateToInt<int64_t>(1e300), kMin64);
}

}  // namespace
}  // namespace common
