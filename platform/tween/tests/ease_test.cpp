#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace platform::tween {
namespace {

struct Row {
  int32_t ease;
  std::array<double, 5> at;  // at t = 0, 0.25, 0.5, 0.75, 1
};

constexpr std::array<float, 5> kTimes{0, 0.25f, 0.5f, 0.75f, 1};

void ExpectRows(const std::vector<Row>& rows, const EaseParams& params = {}) {
  for (const Row& r : rows) {
    for (size_t i = 0; i < kTimes.size(); ++i) {
      EXPECT_NEAR(Evaluate(r.ease, kTimes[i], params), r.at[i], 2e-6)
          << "ease " << r.ease << " at t = " << kTimes[i];
    }
  }
}

// Penner's equations in their (t, b, c, d) form (elastic with amplitude 1 and
// period 0.3, 0.45 for in-out; back with 1.70158), worked out apart from the
// library.
TEST(Ease, EveryCurveMatchesPennersEquations) {
  ExpectRows({
      {1, {0, 0.25, 0.5, 0.75, 1}},                           // Linear
      {2, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},    // InSine
      {3, {0, 0.382683432, 0.707106781, 0.923879533, 1}},     // OutSine
      {4, {0, 0.146446609, 0.5, 0.853553391, 1}},             // InOutSine
      {5, {0, 0.0625, 0.25, 0.5625, 1}},                      // InQuad
      {6, {0, 0.4375, 0.75, 0.9375, 1}},                      // OutQuad
      {7, {0, 0.125, 0.5, 0.875, 1}},                         // InOutQuad
      {8, {0, 0.015625, 0.125, 0.421875, 1}},                 // InCubic
      {9, {0, 0.578125, 0.875, 0.984375, 1}},                 // OutCubic
      {10, {0, 0.0625, 0.5, 0.9375, 1}},                      // InOutCubic
      {11, {0, 0.00390625, 0.0625, 0.31640625, 1}},           // InQuart
      {12, {0, 0.68359375, 0.9375, 0.99609375, 1}},           // OutQuart
      {13, {0, 0.03125, 0.5, 0.96875, 1}},                    // InOutQuart
      {14, {0, 0.0009765625, 0.03125, 0.237304688, 1}},       // InQuint
      {15, {0, 0.762695312, 0.96875, 0.999023438, 1}},        // OutQuint
      {16, {0, 0.015625, 0.5, 0.984375, 1}},                  // InOutQuint
      {17, {0, 0.00552427173, 0.03125, 0.176776695, 1}},      // InExpo
      {18, {0, 0.823223305, 0.96875, 0.994475728, 1}},        // OutExpo
      {19, {0, 0.015625, 0.5, 0.984375, 1}},                  // InOutExpo
      {20, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},   // InCirc
      {21, {0, 0.661437828, 0.866025404, 0.968245837, 1}},    // OutCirc
      {22, {0, 0.0669872981, 0.5, 0.933012702, 1}},           // InOutCirc
      {23, {0, -0.00552427173, -0.015625, 0.0883883476, 1}},  // InElastic
      {24, {0, 0.911611652, 1.015625, 1.00552427, 1}},        // OutElastic
      {25, {0, 0.0119694444, 0.5, 0.988030556, 1}},           // InOutElastic
      {26, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},   // InBack
      {27, {0, 0.817409688, 1.0876975, 1.06413656, 1}},       // OutBack
      {28, {0, -0.0996818437, 0.5, 1.09968184, 1}},           // InOutBack
      {29, {0, 0.02734375, 0.234375, 0.52734375, 1}},         // InBounce
      {30, {0, 0.47265625, 0.765625, 0.97265625, 1}},         // OutBounce
      {31, {0, 0.1171875, 0.5, 0.8828125, 1}},                // InOutBounce
  });
}

// The flashes of one step up and one back down, with the shared default of
// 1.70158 flashes: the step's progress p is 1.70158 t up to t = 1 / 1.70158,
// then 2 - 1.70158 t; Flash takes p, InFlash p^2, OutFlash p (2 - p) and
// InOutFlash the quadratic in-out of p.
TEST(Ease, FlashesWithTheDefaultCount) {
  ExpectRows({
      {32, {0, 0.425395, 0.85079, 0.723815, 0.29842}},
      {33, {0, 0.1809609, 0.7238436, 0.5239082, 0.0890545}},
      {34, {0, 0.6698291, 0.9777364, 0.9237218, 0.5077855}},
      {35, {0, 0.3619218, 0.9554728, 0.8474437, 0.178109}},
  });
}

TEST(Ease, WholeFlashCountsEndWhereTheirLastStepGoes) {
  // Two flashes go there and back; three end at the end.
  ExpectRows({{32, {0, 0.5, 1, 0.5, 0}}}, EaseParams{.overshoot = 2});
  ExpectRows({{32, {0, 0.75, 0.5, 0.25, 1}}}, EaseParams{.overshoot = 3});
  // A negative weight makes the first of three flashes a third as strong.
  EXPECT_NEAR(Evaluate(Ease::Flash, 0.25f, {.overshoot = 3, .period = -1}), 0.25, 1e-6);
}

TEST(Ease, UnsetAndUnknownNumbersEaseLikeTheDefault) {
  for (const int32_t ease : {0, 36, -1, 1000}) {
    for (const float t : kTimes) {
      EXPECT_FLOAT_EQ(Evaluate(ease, t), Evaluate(Ease::OutQuad, t)) << ease;
    }
  }
}

TEST(Ease, TimesOutsideTheTweenAreClamped) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutBack, -3), 0);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutBack, 7), 1);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutBounce, std::nanf("")), 0);
}

TEST(Ease, ShapeParametersChangeBackAndElastic) {
  // No overshoot: the back curve is a plain cubic.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, {.overshoot = 0}), 0.125, 1e-6);
  // Amplitude 2 with period 0.3: s = 0.3 / 2pi * asin(1/2) = 0.025, and at
  // t = 0.5: -(2 * 2^-5 * sin((-0.5 - 0.025) * 2pi / 0.3)).
  const double s = 0.3 / (2 * std::numbers::pi) * std::asin(0.5);
  const double expected =
      -(2 * std::pow(2, -5) * std::sin((-0.5 - s) * 2 * std::numbers::pi / 0.3));
  EXPECT_NEAR(Evaluate(Ease::InElastic, 0.5f, {.amplitude = 2, .period = 0.3f}), expected, 1e-6);
}

}  // namespace
}  // namespace platform::tween
