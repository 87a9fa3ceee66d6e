/*
 * Fixes the exact integer results of LongPosition, a pair of 64-bit coordinates in which 1000
 * stands for 1.0, and of the sine table behind its rotation. Many expected values are deliberately
 * approximate: the fast length of (1000, 0) is 983, and that error carries on into Distance and
 * Normalize. Replacing an estimate with a more accurate formula would therefore break these tests.
 * The rest covers wrapping, the errors thrown for bad roots and angles, float conversion, and the
 * message and hash rules.
 */
#include "foundation/common/long_position.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <unordered_set>

#include "foundation/common/errors.h"

namespace common {
namespace {

constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

struct XYCase {
  int64_t x, y, expected;
};

TEST(CommonLongPosition, MagnitudeIsTheBattleEstimate) {
  // The estimate is not monotonic: it falls from 1010 at (1000, 62) to 971 at (1000, 63). Signs
  // and the order of the axes do not matter.
  const XYCase cases[] = {
      {0, 0, 0},          {1, 0, 1},           {1000, 0, 983},   {-1000, 0, 983},
      {0, -1000, 983},    {1000, 1000, 1375},  {1000, 62, 1010}, {1000, 63, 971},
      {-3000, 4000, 5069}, {3000, 4000, 5069}, {7, 7, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LongPosition(c.x, c.y).Magnitude(), c.expected) << c.x << "," << c.y;
  }
  // Distance is the same estimate applied to the difference, here (1000, 0) in length, so it gives
  // 983 too.
  EXPECT_EQ(LongPosition::Distance(LongPosition(500, 500), LongPosition(-500, 500)), 983);
}

TEST(CommonLongPosition, MagnitudeWrapsWithoutUndefinedBehaviour) {
  // Values far beyond any map: the rules wrap, and must not trap.
  (void)LongPosition(kMin64, kMin64).Magnitude();
  (void)LongPosition(kMax64, 1).Magnitude();
  (void)LongPosition(kMax64, kMax64).MagnitudeSq();
  (void)LongPosition::Distance(LongPosition(kMin64, 0), LongPosition(kMax64, 0));
}

struct SqrtCase {
  int64_t value, expected;
};

TEST(CommonLongPosition, SqrtUsesAFixedIterationCount) {
  // The error of stopping early is part of the result: 409600 has the root 640 but gives 642,
  // while 409601 gives 640. A larger input can thus give a smaller root.
  const SqrtCase cases[] = {
      {0, 0},        {1, 1},          {2, 1},          {3, 2},
      {4, 2},        {16, 4},         {409600, 642},   {409601, 640},
      {1000000, 1000}, {4096000, 2025}, {4096001, 2023}, {40960000, 6400},
      {409600000, 20238}, {1000000000000, 1000000}, {kMax64 - 1, 3037000499},
  };
  for (const auto& c : cases) EXPECT_EQ(LongPosition::Sqrt(c.value), c.expected) << c.value;
  // Returns the starting estimate, and a negative count behaves like zero.
  EXPECT_EQ(LongPosition::Sqrt(100, 0), 50);  // no iteration at all
  EXPECT_EQ(LongPosition::Sqrt(100, -3), 50);
  EXPECT_EQ(LongPosition(3000, 4000).MagnitudeExact(), 5000);
  // The squared length is 2000000 with a root of about 1414.2, cut to 1414. Magnitude gives 1375
  // for the same point.
  EXPECT_EQ(LongPosition(1000, 1000).MagnitudeExact(), 1414);
}

TEST(CommonLongPosition, SqrtFailures) {
  try {
    LongPosition::Sqrt(-1);
    // Reached only if the call returns normally, since otherwise a missing exception would pass
    // unnoticed. The explicit try block is there to check the message as well.
    FAIL() << "no error";
  } catch (const ArithmeticError& e) {
    EXPECT_STREQ(e.what(), "Input Error");
  }
  // value + 1 overflows and the iteration stays negative.
  try {
    // One less than this is the last row of the root table above and still works.
    LongPosition::Sqrt(kMax64);
    FAIL() << "no error";
  } catch (const ArithmeticError& e) {
    EXPECT_STREQ(e.what(), "Overflow");
  }
  // The squared length wraps negative.
  EXPECT_THROW(LongPosition(3037000500, 0).MagnitudeExact(), ArithmeticError);
}

struct NormalizeCase {
  int64_t x, y, nx, ny;
};

TEST(CommonLongPosition, NormalizeInPlace) {
  // Each coordinate is multiplied by 1000 and divided by the estimated length, cutting toward
  // zero: 1000 * 1000 / 983 is 1017, and -3000 * 1000 / 5069 is -591. The zero vector stays zero.
  const NormalizeCase cases[] = {
      {0, 0, 0, 0},          {1000, 0, 1017, 0},  {-1000, 0, -1017, 0}, {1000, 1000, 727, 727},
      {1000, 62, 990, 61},   {1000, 63, 1029, 64}, {-3000, 4000, -591, 789}, {0, -1, 0, -1000},
      {7, 7, 700, 700},
  };
  for (const auto& c : cases) {
    LongPosition p(c.x, c.y);
    LongPosition& r = p.Normalize();
    // Normalize changes the object itself and returns a reference to it, not a copy.
    EXPECT_EQ(&r, &p);
    EXPECT_EQ(p, LongPosition(c.nx, c.ny)) << c.x << "," << c.y;
  }
}

struct RotateCase {
  int64_t x, y;
  int32_t degrees;
  int64_t rx, ry;
};

TEST(CommonLongPosition, RotateByTable) {
  // Positive angles turn counterclockwise, and whole turns drop out, so 450 equals 90. Products
  // are cut toward zero: 3 * 707 / 1000 gives 2, and -3 gives -2.
  const RotateCase cases[] = {
      {1000, 0, 90, 0, 1000},     {1000, 0, -45, 707, -707},  {1000, 0, 360, 1000, 0},
      {1000, 0, 720, 1000, 0},    {1000, 0, -360, 1000, 0},   {1000, 0, 135, -707, 707},
      {1000, 0, 180, -1000, 0},   {1000, 0, 270, 0, -1000},   {0, 1000, 30, -500, 866},
      {3, 0, 45, 2, 2},           {-3, 0, 45, -2, -2},        {1000, 0, 450, 0, 1000},
      {1000, 0, -450, 0, -1000},  {1000, 0, 200, -940, -342},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LongPosition(c.x, c.y).Rotate(c.degrees), LongPosition(c.rx, c.ry))
        << c.x << "," << c.y << " by " << c.degrees;
  }
  // This overload takes the sine first and the cosine second, both in thousandths.
  EXPECT_EQ(LongPosition(1000, 0).Rotate(int64_t{500}, int64_t{866}), LongPosition(866, 500));
  EXPECT_EQ(LongPosition(2, 3).RotateLeft(), LongPosition(-3, 2));
  EXPECT_EQ(LongPosition(2, 3).RotateRight(), LongPosition(3, -2));
}

TEST(CommonLongPosition, RotateFailsOffTheTable) {
  for (int32_t degrees : {7, 1, 93, -2, 359, 722}) {
    // An angle with no table entry throws instead of being rounded to a near one, also when it is
    // negative or beyond a full turn.
    EXPECT_THROW(LongPosition(1000, 0).Rotate(degrees), KeyNotFoundError) << degrees;
  }
}

TEST(CommonLongPosition, SineTable) {
  const DegreeUtils& du = DegreeUtils::GetInstance();
  // Comparing addresses shows that both calls return the same shared table.
  EXPECT_EQ(&du, &DegreeUtils::GetInstance());
  struct Case {
    int32_t d;
    int64_t sin, cos;
  };
  // Values are in thousandths, so the sine of 5 degrees is 87. -390 is one full turn beyond -30
  // and must give the same pair.
  const Case cases[] = {{0, 0, 1000},     {5, 87, 996},    {45, 707, 707},  {90, 1000, 0},
                        {120, 866, -500}, {180, 0, -1000}, {210, -500, -866}, {270, -1000, 0},
                        {300, -866, 500}, {360, 0, 1000},  {-30, -500, 866}, {-390, -500, 866}};
  for (const auto& c : cases) {
    EXPECT_EQ(du.Sin(c.d), c.sin) << c.d;
    EXPECT_EQ(du.Cos(c.d), c.cos) << c.d;
  }
  // Radians are in thousandths as well and are cut, not rounded: 1570.8 becomes 1570.
  EXPECT_EQ(du.DegreeToRadian(90), 1570);
  EXPECT_EQ(du.DegreeToRadian(180), 3141);
  // The input is divided by 1414, the square root of two in thousandths. 2827 is one short of
  // twice that, so truncation leaves 1.
  EXPECT_EQ(du.GetSideOf45DegreeRightTriangle(2827), 1);
  EXPECT_EQ(du.GetSideOf45DegreeRightTriangle(1414000), 1000);
}

TEST(CommonLongPosition, Arithmetic) {
  const LongPosition a(5, -3);
  const LongPosition b(-2, 10);
  EXPECT_EQ(a + b, LongPosition(3, 7));
  EXPECT_EQ(a - b, LongPosition(7, -13));
  EXPECT_EQ(a * -4, LongPosition(-20, 12));
  EXPECT_EQ(LongPosition(-7, 7) / 2, LongPosition(-3, 3));
  // Division by zero gives the zero position instead of trapping, and the next line shows that
  // kMin64 / -1 wraps.
  EXPECT_EQ(LongPosition(123, -456) / 0, LongPosition(0, 0));
  EXPECT_EQ(LongPosition(kMin64, 5) / -1, LongPosition(kMin64, -5));
  EXPECT_EQ(LongPosition(kMax64, 0) + LongPosition(1, 0), LongPosition(kMin64, 0));
  // The blend factor is in thousandths: 0 gives the first point, 500 the middle and 1000 the
  // second.
  EXPECT_EQ(LongPosition::Lerp({0, 0}, {1000, -1000}, 500), LongPosition(500, -500));
  EXPECT_EQ(LongPosition::Lerp({10, 10}, {20, 30}, 0), LongPosition(10, 10));
  EXPECT_EQ(LongPosition::Lerp({10, 10}, {20, 30}, 1000), LongPosition(20, 30));
  // The offset is 3 * 333 / 1000, below one, so both coordinates are cut to 0 whatever their sign.
  EXPECT_EQ(LongPosition::Lerp({0, 0}, {-3, 3}, 333), LongPosition(0, 0));
  EXPECT_EQ(LongPosition::Dot(a, b), -40);
  // The sides are 3 and -4, yet the area is positive, so the two corners need not be in ascending
  // order.
  EXPECT_EQ(LongPosition::Area({1, 5}, {4, 1}), 12);
  EXPECT_EQ(LongPosition(3, 4).MagnitudeSq(), 25);
  EXPECT_EQ(a, LongPosition(5, -3));  // operands unchanged
}

TEST(CommonLongPosition, Factories) {
  EXPECT_EQ(LongPosition::Up(), LongPosition(0, 1000));
  EXPECT_EQ(LongPosition::DownLeft(), LongPosition(-1000, -1000));
  EXPECT_EQ(LongPosition::RightDownRight(), LongPosition(2000, -1000));
  EXPECT_EQ(LongPosition::UpUpLeft(), LongPosition(-1000, 2000));
  // The unit variants are one raw step long, not 1000.
  EXPECT_EQ(LongPosition::LeftUnit(), LongPosition(-1, 0));
  EXPECT_EQ(LongPosition(), LongPosition::Zero());
}

TEST(CommonLongPosition, FloatConversions) {
  // Scaling up rounds down, unlike the integer divisions, which cut toward zero: -0.4 becomes -1
  // and 0.9 becomes 0.
  EXPECT_EQ(LongPosition(Float2{-0.0004f, 0.0009f}), LongPosition(-1, 0));
  EXPECT_EQ(LongPosition(Float2{1.5f, -2.25f}), LongPosition(1500, -2250));
  EXPECT_EQ(LongPosition::ScaleUpToLong(1.2345f), 1234);
  EXPECT_EQ(LongPosition::ScaleUpToLong(-0.0001f), -1);
  EXPECT_FLOAT_EQ(LongPosition::ScaleDownToFloat(1500), 1.5f);
  const Float2 v = LongPosition(1500, -250).GetVector();
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, -0.25f);
  const Float3 v3 = LongPosition(1000, 2000).GetVector3(7.0f);
  EXPECT_FLOAT_EQ(v3.z, 7.0f);
  EXPECT_FLOAT_EQ(LongPosition(1000, 2000).GetVector3().z, 0.0f);
  // Vector3D keeps the raw integers; no scaling is applied.
  const Vector3D d = LongPosition(1, 2).GetVector3D(3);
  EXPECT_EQ(d.x, 1);
  EXPECT_EQ(d.y, 2);
  EXPECT_EQ(d.z, 3);
  EXPECT_EQ(LongPosition(3, -4).ToString(), "3,-4");
}

TEST(CommonLongPosition, MessageRules) {
  struct SizeCase {
    int64_t x, y;
    int32_t size;
  };
  // A zero field takes no bytes; any other takes one tag byte plus its varint. 127 needs 1 + 1 and
  // 128 needs 1 + 2, together 5, while a negative value needs 1 + 10.
  const SizeCase sizes[] = {{0, 0, 0}, {0, -1, 11}, {1, 0, 2}, {300, 0, 3}, {127, 128, 5},
                            {kMin64, kMax64, 21}};
  for (const auto& c : sizes) EXPECT_EQ(LongPosition(c.x, c.y).CalculateSize(), c.size);

  LongPosition p(5, 5);
  const LongPosition zero;
  // Zeros in the source overwrite the target, so a merge copies both fields. A null source changes
  // nothing.
  p.MergeFrom(&zero);
  EXPECT_EQ(p, LongPosition(0, 0));
  p = LongPosition(5, 5);
  p.MergeFrom(nullptr);
  EXPECT_EQ(p, LongPosition(5, 5));

  EXPECT_FALSE(p.Equals(nullptr));
  EXPECT_TRUE(p.Equals(&p));
  const LongPosition same(5, 5);
  EXPECT_TRUE(p.Equals(&same));
  const LongPosition other(5, 6);
  EXPECT_FALSE(p.Equals(&other));
  LongPosition clone = p.Clone();
  EXPECT_EQ(clone, p);
  clone.x = 9;
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(clone.x, 9);
}

TEST(CommonLongPosition, HashCode) {
  EXPECT_EQ(LongPosition(0, 0).GetHashCode(), 1);
  EXPECT_EQ(LongPosition(1, 0).GetHashCode(), 0);
  EXPECT_EQ(LongPosition(0, 1).GetHashCode(), 0);
  EXPECT_EQ(LongPosition(-1, 0).GetHashCode(), 1);  // low and high words cancel
  // The low word 2 and the high word 1 combine to 3, which is then combined with the starting
  // value 1.
  EXPECT_EQ(LongPosition(0x100000002, 0).GetHashCode(), 1 ^ 3);
  EXPECT_EQ(LongPosition(77, -88).GetHashCode(), LongPosition(77, -88).GetHashCode());
  // Different positions may share a hash, as (1, 0) and (0, 1) do above, so the set also relies on
  // equality.
  std::unordered_set<LongPosition> blocked = {{1, 2}, {3, 4}};
  EXPECT_EQ(blocked.count(LongPosition(3, 4)), 1u);
}

}  // namespace
}  // namespace common
