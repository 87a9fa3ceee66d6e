/*
 * Checks the easing curves, the smoothers that follow a target over time, and the slider built on
 * such smoothing, mostly against precomputed numbers. The smoothers keep a raw target and a
 * smoothed value, and move the second toward the first when stepped with a frame time. One step of
 * a sixtieth with a smoothing time of 0.1 covers about 0.0445 of the distance from rest. That
 * share recurs in the float, vector and slider tests and ties them to the same curve.
 */
#include "ui/animation/interpolation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/testing/ui_scene.h"
#include "platform/ui/widgets.h"
#include "ui/animation/smoothed_slider.h"

namespace {

using M = InterpolationMode;

// One row of the curve table. The value is the blend fraction and may lie outside 0 to 1 on
// purpose.
struct Blend {
  float value;
  M mode;
  float expected;
};

TEST(Interpolator, BlendsAlongEachCurve) {
  // The rows outside 0 to 1 pin down where clamping happens. EaseIn, EaseOut and EaseInOut clamp
  // the curve's result and not its input: at 2, EaseOut is sin(pi) = 0, so the blend falls back to
  // the start, while at -1 EaseInOut is 1 x (3 + 2) = 5, clamped to the end. Wobble clamps its
  // input, because its result has to be free to pass 1, as 10.5102 shows. A mode outside the known
  // ones blends linearly.
  const std::vector<Blend> cases = {
      {0.5f, M::Linear, 5},         {0.5f, M::EaseIn, 2.9289f},   {0.5f, M::EaseOut, 7.0711f},
      {0.5f, M::EaseInOut, 5},      {0.5f, M::Wobble, 10.5102f},  {0.25f, M::Linear, 2.5f},
      {0.25f, M::EaseIn, 0.7612f},  {0.25f, M::EaseOut, 3.8268f}, {0.25f, M::EaseInOut, 1.5625f},
      {0.25f, M::Wobble, 6.6334f},  {2, M::Linear, 10},           {2, M::EaseIn, 10},
      {2, M::EaseOut, 0},           {2, M::EaseInOut, 0},         {2, M::Wobble, 10},
      {-1, M::Linear, 0},           {-1, M::EaseIn, 10},          {-1, M::EaseInOut, 10},
      {-1, M::Wobble, 0},           {0.5f, static_cast<M>(7), 5},
  };
  for (const Blend& c : cases) {
    EXPECT_NEAR(Interpolator::Interpolate(0.0f, 10.0f, c.value, c.mode), c.expected, 0.0001f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.value;
  }
}

// The peak is searched over 101 samples. It lies about 8 percent beyond the end value, and the
// curve still has to land exactly on that value at 1.
TEST(Interpolator, WobbleOvershootsAndSettles) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) {
    peak = std::max(peak, Interpolator::Interpolate(0.0f, 10.0f, i / 100.0f, M::Wobble));
  }
  EXPECT_NEAR(peak, 10.84f, 0.01f);
  EXPECT_FLOAT_EQ(Interpolator::Interpolate(0.0f, 10.0f, 1.0f, M::Wobble), 10.0f);
}

TEST(Interpolator, VectorsBlendEachComponentByTheSameFraction) {
  const AnimVector2 v2 = Interpolator::Interpolate(AnimVector2{0, 10}, AnimVector2{10, 30}, 0.5f,
                                                   M::EaseIn);
  // EaseIn at 0.5 gives a fraction of 0.29289, so x is 0 + 10 x 0.29289 and y is 10 + 20 x 0.29289
  // = 15.8579.
  EXPECT_NEAR(v2.x, 2.9289f, 0.0001f);
  EXPECT_NEAR(v2.y, 15.8579f, 0.0001f);
  const AnimVector3 v3 =
      Interpolator::Interpolate(AnimVector3{0, 0, 0}, AnimVector3{10, -10, 20}, 0.25f, M::EaseInOut);
  EXPECT_NEAR(v3.x, 1.5625f, 0.0001f);
  EXPECT_NEAR(v3.y, -1.5625f, 0.0001f);
  EXPECT_NEAR(v3.z, 3.125f, 0.0001f);
}

constexpr float kFrame = 1.0f / 60;

TEST(SmoothedFloat, FollowsItsTargetCriticallyDamped) {
  SmoothedFloat f(0.1f);
  f.UpdateValue(1);
  struct After {
    int frames;
    float value;
    float tolerance;
  };
  // Frame counts are totals from the start, not steps between rows. The values fit 1 - (1 + x) /
  // e^x with x = 2t / 0.1: after one frame x is 1/3, which gives about 0.0446, and after five it
  // is 5/3, which gives about 0.496.
  const std::vector<After> table = {{1, 0.0445f, 0.0005f}, {5, 0.496f, 0.001f}, {10, 0.845f, 0.001f},
                                    {20, 1.0f, 0.01f}};
  int done = 0;
  float last = 0;
  for (const After& a : table) {
    for (; done < a.frames; ++done) {
      f.UpdateSmoothing(kFrame);
      EXPECT_LE(f.SmoothedValue(), 1.0f) << "passed the target at frame " << done + 1;
      // Besides the values in the table, each single step is held to two rules: never past the
      // target and never backwards.
      EXPECT_GE(f.SmoothedValue(), last);
      last = f.SmoothedValue();
    }
    EXPECT_NEAR(f.SmoothedValue(), a.value, a.tolerance) << "after " << a.frames << " frames";
  }
  int more = 0;
  // The cap of 600 frames, ten seconds, turns a smoother that never settles into a failed test
  // instead of an endless loop.
  while (f.SmoothingInProgress() && more < 600) {
    f.UpdateSmoothing(kFrame);
    ++more;
  }
  EXPECT_LT(more, 600);
  EXPECT_NEAR(f.SmoothedValue(), 1.0f, 1e-5f);
}

// The constructor's second argument sets the target alone. The smoothed value starts at zero, so a
// caller that wants to begin at the target has to use UpdateWithoutSmoothing.
TEST(SmoothedFloat, ConstructedWithATargetShowsZeroUntilStepped) {
  SmoothedFloat f(0.2f, 5);
  EXPECT_EQ(f.SmoothedValue(), 0);
  EXPECT_EQ(f.RawValue(), 5);
  EXPECT_TRUE(f.SmoothingInProgress());
  f.UpdateSmoothing(kFrame);
  EXPECT_GT(f.SmoothedValue(), 0);
}

TEST(SmoothedFloat, UpdateWithoutSmoothingStopsAtOnce) {
  SmoothedFloat f(0.1f);
  f.UpdateValue(10);
  for (int i = 0; i < 3; ++i) f.UpdateSmoothing(kFrame);
  // The check on velocity below means something only if there was speed to clear.
  ASSERT_GT(f.velocity, 0);
  f.UpdateWithoutSmoothing(4);
  EXPECT_FALSE(f.SmoothingInProgress());
  EXPECT_EQ(f.velocity, 0);
  // The target is 1 away from the new position, so a step from rest must add 0.0445. Any velocity
  // left over from the climb toward 10 would carry it further.
  f.UpdateValue(5);
  f.UpdateSmoothing(kFrame);
  // A fresh start from rest covers the same share as the first step above.
  EXPECT_NEAR(f.SmoothedValue(), 4.0445f, 0.0005f);
}

TEST(SmoothedFloat, ZeroSmoothingTimeStillSettles) {
  // A smoothing time of zero must not end in a division by zero; the value has to arrive within a
  // single frame.
  SmoothedFloat f(0);
  f.UpdateValue(3);
  f.UpdateSmoothing(kFrame);
  EXPECT_NEAR(f.SmoothedValue(), 3, 0.001f);
}

// The target is reached by the smaller turn and the result is not brought back into 0 to 360. From
// 350 to 10 the turn is +20, ending at 370; from 10 to 350 it is -20, ending at -10. Code that
// reads the angle has to accept values outside one turn.
TEST(SmoothedAngle, TurnsTheShortWayWithoutWrapping) {
  SmoothedAngle a(0.1f);
  a.UpdateWithoutSmoothing(350);
  a.UpdateValue(10);
  float last = 350;
  for (int i = 0; i < 60; ++i) {
    a.UpdateSmoothing(kFrame);
    EXPECT_GE(a.SmoothedValue(), last) << "turned back at frame " << i + 1;
    last = a.SmoothedValue();
  }
  EXPECT_NEAR(a.SmoothedValue(), 370, 0.01f);

  SmoothedAngle b(0.1f);
  b.UpdateWithoutSmoothing(10);
  b.UpdateValue(350);
  for (int i = 0; i < 60; ++i) b.UpdateSmoothing(kFrame);
  EXPECT_NEAR(b.SmoothedValue(), -10, 0.01f);
}

TEST(SmoothedVector, ReportsProgressUntilEveryComponentArrives) {
  SmoothedVector2 v2(0.1f);
  v2.UpdateWithoutSmoothing({3, 4});
  // Writing the raw value directly sets a target without stepping, whereas a vector's UpdateValue
  // also steps. Just one component differs here, so progress must be reported for a single
  // unfinished axis while the other stays exactly where it is.
  v2.rawValue = {5, 4};
  EXPECT_TRUE(v2.SmoothingInProgress());
  int frames = 0;
  while (v2.SmoothingInProgress() && frames < 600) {
    v2.UpdateSmoothing(kFrame);
    EXPECT_LE(v2.smoothedValue.x, 5.0f);
    EXPECT_EQ(v2.smoothedValue.y, 4.0f);
    ++frames;
  }
  EXPECT_LT(frames, 600);
  EXPECT_NEAR(v2.smoothedValue.x, 5, 1e-5f);

  SmoothedVector3 v3(0.1f);
  v3.UpdateWithoutSmoothing({1, 2, 3});
  v3.rawValue = {1, 2, -3};
  EXPECT_TRUE(v3.SmoothingInProgress());
  frames = 0;
  while (v3.SmoothingInProgress() && frames < 600) {
    v3.UpdateSmoothing(kFrame);
    EXPECT_GE(v3.smoothedValue.z, -3.0f);
    ++frames;
  }
  EXPECT_LT(frames, 600);
  EXPECT_NEAR(v3.smoothedValue.z, -3, 1e-5f);
}

TEST(SmoothedVector, UpdateValueStepsAtOnceAlongTheSameCurveAsFloats) {
  SmoothedVector2 v(0.1f);
  // Unlike the float version, this takes the frame time along with the target and moves at once.
  // Both axes cover the same share: 0.0445 x 1 and 0.0445 x -2 = -0.089.
  v.UpdateValue({1, -2}, kFrame);
  EXPECT_NEAR(v.smoothedValue.x, 0.0445f, 0.0005f);
  EXPECT_NEAR(v.smoothedValue.y, -0.089f, 0.001f);
  SmoothedVector3 w(0.1f, {0, 0, 1});
  EXPECT_EQ(w.smoothedValue.z, 0);
  w.UpdateValue({0, 0, 1}, kFrame);
  EXPECT_NEAR(w.smoothedValue.z, 0.0445f, 0.0005f);
}

// The tolerance grows with the numbers compared. A gap of 0.5 at one million is 5e-7 of the value
// and passes, while 0.00001 at 1 is 1e-5 of it and fails. There is no absolute minimum, so zero
// equals nothing but zero, not even 1e-30.
TEST(NearlyEqual, IsRelativeToTheMagnitude) {
  EXPECT_TRUE(NearlyEqual(1000000.0f, 1000000.5f));
  EXPECT_FALSE(NearlyEqual(1.0f, 1.00001f));
  EXPECT_TRUE(NearlyEqual(0.0f, 0.0f));
  EXPECT_FALSE(NearlyEqual(0.0f, 1e-30f));
}

TEST(SmoothedSlider, ShowsTheTargetOverTheFollowingFrames) {
  platform::ui::testing::UiScene scene;
  auto& rect = scene.Add("slider", nullptr, {0, 0}, {200, 20});
  auto& slider = rect.Object().AddComponent<platform::ui::Slider>();
  auto& smooth = rect.Object().AddComponent<SmoothedSlider>();
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  scene.m.loop.Step();

  smooth.SetValue(1);
  // The component reports the target at once, while the slider itself does not move, and its
  // listeners hear nothing, until a frame has run.
  EXPECT_EQ(smooth.Value(), 1);
  EXPECT_EQ(slider.Value(), 0);
  EXPECT_TRUE(heard.empty());
  for (int i = 0; i < 60; ++i) scene.m.loop.Step();
  EXPECT_NEAR(slider.Value(), 1, 1e-5f);
  EXPECT_EQ(slider.Value(), smooth.SmoothedValue());
  ASSERT_GE(heard.size(), 10u);
  EXPECT_NEAR(heard.front(), 0.0445f, 0.0005f);
  // Strictly rising values mean that listeners are not called twice with the same number.
  for (size_t i = 1; i < heard.size(); ++i) EXPECT_GT(heard[i], heard[i - 1]);
  const size_t count = heard.size();
  scene.m.loop.Frames(5);
  EXPECT_EQ(heard.size(), count) << "no news once the value is reached";
}

TEST(SmoothedSlider, StartsFromTheSlidersValueAndTakesOtherWritesAsTargets) {
  platform::ui::testing::UiScene scene;
  auto& rect = scene.Add("slider", nullptr, {0, 0}, {200, 20});
  auto& slider = rect.Object().AddComponent<platform::ui::Slider>();
  slider.SetValue(0.5f);
  auto& smooth = rect.Object().AddComponent<SmoothedSlider>();
  scene.m.loop.Frames(3);
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);

  // A write to the slider from elsewhere is taken as a new target, and the slider is returned to
  // its smoothed path. After one frame it stands near 0.5 - 0.5 x 0.0445 = 0.478, not at 0.
  slider.SetValue(0.0f);  // as a drag would
  scene.m.loop.Step();
  EXPECT_EQ(smooth.Value(), 0.0f);
  EXPECT_GT(slider.Value(), 0.4f);
  scene.m.loop.Frames(60);
  EXPECT_NEAR(slider.Value(), 0.0f, 1e-5f);
}

}  // namespace
