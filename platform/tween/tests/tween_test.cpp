/*
 * Drives single tweens on a manual clock and checks the value, the callbacks and the active count
 * after chosen steps. Value is the float many of the tests move; it also records callback names in
 * order, which shows what ran and how often. The groups go from timing and kills by id through
 * loops and delays to targets that are destroyed, handles that outlive their tween and managers
 * without an engine. The last test checks the Euler angle conversion on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/tests/tween_support.h"

namespace platform::tween {
namespace {

using testing::Box;
using ::testing::ElementsAre;
using testing::TweenWorld;

// A float and the calls a tween made on it.
struct Value {
  float v = 0;
  std::vector<std::string> calls;

  // The closures made here hold this, so a Value must keep its address for as long as a tween may
  // call them.
  std::function<float()> Get() {
    return [this] { return v; };
  }
  std::function<void(float)> Set() {
    return [this](float x) { v = x; };
  }
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST(Tween, MovesFromTheFrameAfterItWasMadeAndEndsOnTheFrameItsTimeRunsOut) {
  TweenWorld w;
  Value x;
  w.tweens.To(x.Get(), x.Set(), 10, 0.5).SetEase(Ease::Linear).OnComplete(x.Note("complete"));
  EXPECT_EQ(x.v, 0);
  // 1/60 s frames: the 30th brings the game time to 0.5 s.
  w.Frames(1);
  // One frame is 1/60 of a second out of 0.5, so 1/30 of the way to 10.
  EXPECT_NEAR(x.v, 10.0 / 30, 1e-4);
  w.Frames(28);
  EXPECT_NEAR(x.v, 10.0 * 29 / 30, 1e-4);
  EXPECT_TRUE(x.calls.empty());
  w.Step();
  EXPECT_EQ(x.v, 10);
  EXPECT_THAT(x.calls, ElementsAre("complete"));
  w.Frames(10);
  EXPECT_THAT(x.calls, ElementsAre("complete"));
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(Tween, ReadsItsStartWhenItStartsAndEasesFromThere) {
  TweenWorld w;
  Value x;
  w.tweens.To(x.Get(), x.Set(), 1, 1.0).SetEase(Ease::InQuad);
  x.v = 0.5f;  // after it was made, before its first frame
  // 30 frames are half the time, where InQuad gives 0.25; a start read when the tween was made
  // would leave x at 0.25.
  w.Frames(30, 1.0 / 60);
  // Half the time: 0.5 + 0.5 * 0.25.
  EXPECT_NEAR(x.v, 0.625, 1e-4);
}

TEST(Tween, MadeInsideAFrameItWaitsForTheNext) {
  TweenWorld w;
  Value x;
  Value y;
  // y's tween is made by x's completion, in the frame x ends.
  w.tweens.To(x.Get(), x.Set(), 1, 0.1).SetEase(Ease::Linear).OnComplete([&] {
    w.tweens.To(y.Get(), y.Set(), 1, 0.1).SetEase(Ease::Linear);
  });
  // This frame is as long as y's whole tween, so y still at 0 shows that none of the frame's time
  // was passed on to it.
  w.Frames(1, 0.1);
  EXPECT_EQ(x.v, 1);
  EXPECT_EQ(y.v, 0);
  w.Frames(1, 0.05);
  EXPECT_FLOAT_EQ(y.v, 0.5f);
}

TEST(Tween, MovesTwoThreeAndFourFloats) {
  TweenWorld w;
  Vec2 a{0, 10};
  Vec3 b{1, 2, 3};
  Vec4 c{1, 1, 1, 1};
  w.tweens.To([&] { return a; }, [&](const Vec2& v) { a = v; }, Vec2{4, 0}, 1.0)
      .SetEase(Ease::Linear);
  w.tweens.To([&] { return b; }, [&](const Vec3& v) { b = v; }, Vec3{3, 2, 1}, 1.0)
      .SetEase(Ease::Linear);
  w.tweens.To([&] { return c; }, [&](const Vec4& v) { c = v; }, Vec4{0, 0.5f, 1, 0}, 1.0)
      .SetEase(Ease::Linear);
  // Half the time, so each component is the mean of its two ends, such as 5 between 10 and 0.
  // These numbers have exact binary forms, which allows comparing with EXPECT_EQ.
  w.Frames(2, 0.25);
  EXPECT_EQ(a, (Vec2{2, 5}));
  EXPECT_EQ(b, (Vec3{2, 2, 2}));
  EXPECT_EQ(c, (Vec4{0.5f, 0.75f, 1, 0.5f}));
  w.Frames(2, 0.25);
  EXPECT_EQ(a, (Vec2{4, 0}));
  EXPECT_EQ(b, (Vec3{3, 2, 1}));
  EXPECT_EQ(c, (Vec4{0, 0.5f, 1, 0}));
}

TEST(Tween, EndsExactlyOnItsEndValue) {
  TweenWorld w;
  Value x;
  x.v = 0.1f;
  w.tweens.To(x.Get(), x.Set(), 0.7f, 0.3).SetEase(Ease::OutElastic);
  w.Frames(20);
  // Compared exactly, because adding the rounded difference 0.7f - 0.1f back to 0.1f need not give
  // 0.7f in float arithmetic. The 20 frames are a third of a second, just past the duration.
  EXPECT_EQ(x.v, 0.7f);
}

// ---------------------------------------------------------------- kill by id

struct KillCase {
  const char* name;
  bool complete;
  float value;  // where the value is left
  std::vector<std::string> calls;
  // GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
  // raw bytes.
  friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
};

class KillById : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillById, RunsTheCompletionExactlyWhenAsked) {
  const KillCase& c = GetParam();
  TweenWorld w;
  Value x;
  Value other;
  w.tweens.To(x.Get(), x.Set(), 10, 1.0)
      .SetEase(Ease::Linear)
      .SetId("fade")
      .OnComplete(x.Note("complete"))
      .OnKill(x.Note("kill"));
  w.tweens.To(other.Get(), other.Set(), 10, 1.0).SetEase(Ease::Linear).SetId("other");
  // Two quarters of the second bring both values to 5, the place where the plain kill leaves x.
  w.Frames(2, 0.25);
  EXPECT_TRUE(w.tweens.IsTweening("fade"));
  EXPECT_EQ(w.tweens.Kill("fade", c.complete), 1);
  EXPECT_EQ(x.v, c.value);
  EXPECT_EQ(x.calls, c.calls);
  EXPECT_FALSE(w.tweens.IsTweening("fade"));
  // Nothing more happens to it; the other id runs on.
  w.Frames(4, 0.25);
  EXPECT_EQ(x.v, c.value);
  EXPECT_EQ(x.calls, c.calls);
  // Its own second has run out by now, 1.5 s in all, so the kill of the first id did not touch it.
  EXPECT_EQ(other.v, 10);
}

// Stopped half way, the value stays at 5 and just the kill callback runs. Completed, it goes to 10
// and the completion comes before the kill callback.
INSTANTIATE_TEST_SUITE_P(
    Tween, KillById,
    ::testing::Values(KillCase{"StopsWhereItIs", false, 5, {"kill"}},
                      KillCase{"JumpsToTheEndAndCompletes", true, 10, {"complete", "kill"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Tween, KillByIdEndsEveryTweenOfThatIdAndOnlyThose) {
  TweenWorld w;
  // Sized once and never grown, since the closures hold the elements' addresses and a reallocation
  // would move them.
  std::vector<Value> v(5);
  w.tweens.To(v[0].Get(), v[0].Set(), 1, 1.0).SetId("-423PositionAnimation");
  w.tweens.To(v[1].Get(), v[1].Set(), 1, 1.0).SetId("-423PositionAnimation");
  w.tweens.To(v[2].Get(), v[2].Set(), 1, 1.0).SetId("-423ScaleAnimation");
  w.tweens.To(v[3].Get(), v[3].Set(), 1, 1.0).SetId(-423);  // a number is not its text
  w.tweens.To(v[4].Get(), v[4].Set(), 1, 1.0);              // no id: never found by one
  EXPECT_EQ(w.tweens.Kill("-423PositionAnimation"), 2);
  // The whole id has to match: this is the beginning of three text ids and the digits of the
  // number, and finds none of them.
  EXPECT_EQ(w.tweens.Kill("-423"), 0);
  // A default id ends nothing, not even the last tween, which was given no id.
  EXPECT_EQ(w.tweens.Kill(TweenId()), 0);
  EXPECT_EQ(w.tweens.Kill(""), 0);
  EXPECT_EQ(w.tweens.ActiveCount(), 3u);
  EXPECT_TRUE(w.tweens.IsTweening(-423));
  EXPECT_EQ(w.tweens.Kill(-423), 1);
  EXPECT_TRUE(w.tweens.IsTweening("-423ScaleAnimation"));
}

TEST(Tween, AChainThatRestartsItselfUnderOneIdIsKilledWhereverItStands) {
  // A key-frame track: each tween's completion starts the next under the
  // same id; a kill ends the one running and starts no other.
  TweenWorld w;
  Value x;
  int started = 0;
  // The lambda refers to next itself, so every completion aims a new tween one higher: the first
  // goes to 1, the second to 2.
  std::function<void()> next = [&] {
    ++started;
    w.tweens.To(x.Get(), x.Set(), static_cast<float>(started), 0.1)
        .SetEase(Ease::Linear)
        .SetId("7PositionAnimation")
        .OnComplete(next);
  };
  next();
  w.Frames(3, 0.1);  // each frame completes one and starts the next
  // The call above made the first and three completions made three more; the fourth waits for its
  // first frame, so x stands at 3.
  EXPECT_EQ(started, 4);
  EXPECT_EQ(x.v, 3);
  // Half of the fourth tween, from 3 towards 4.
  w.Frames(1, 0.05);
  EXPECT_FLOAT_EQ(x.v, 3.5f);
  // A kill without completion does not run OnComplete, so next is not called and the chain has no
  // successor.
  EXPECT_EQ(w.tweens.Kill("7PositionAnimation"), 1);
  w.Frames(5, 0.1);
  EXPECT_EQ(started, 4);
  EXPECT_FLOAT_EQ(x.v, 3.5f);
}

TEST(Tween, CallbacksMayKillTweensTheirOwnIncluded) {
  TweenWorld w;
  Value a;
  Value b;
  Value c;
  // a's update kills b (made after it) and then a itself; c runs on.
  Tween ta = w.tweens.To(a.Get(), a.Set(), 1, 1.0).SetEase(Ease::Linear);
  w.tweens.To(b.Get(), b.Set(), 1, 1.0).SetId("b").OnKill(b.Note("kill"));
  w.tweens.To(c.Get(), c.Set(), 1, 1.0).SetEase(Ease::Linear);
  // a was made first and is updated first, so its callback runs while b and c are still to come in
  // the same frame.
  ta.OnUpdate([&] {
    w.tweens.Kill("b", true);
    // a has been written for this frame already, so it stays at 0.5.
    ta.Kill();
  });
  w.Frames(1, 0.5);
  EXPECT_FLOAT_EQ(a.v, 0.5f);
  EXPECT_EQ(b.v, 1);  // completed by the kill, before its own frame came
  EXPECT_THAT(b.calls, ElementsAre("kill"));
  EXPECT_FALSE(ta.IsActive());
  // c still gets its turn although two tweens ended while the frame was going through them.
  EXPECT_FLOAT_EQ(c.v, 0.5f);
  w.Frames(1, 0.5);
  EXPECT_FLOAT_EQ(a.v, 0.5f);
  EXPECT_EQ(c.v, 1);
}

TEST(Tween, ACompletionAskedForDuringItsOwnCompletionRunsOnce) {
  TweenWorld w;
  Value x;
  Tween t = w.tweens.To(x.Get(), x.Set(), 1, 1.0).SetId("self").OnComplete(x.Note("complete"));
  // The first call completes the tween from inside its own update; the other two then reach a
  // tween that has ended or is ending and must not run the completion again.
  t.OnUpdate([&] {
    t.Complete();
    w.tweens.Kill("self", true);
    w.tweens.KillAll();
  });
  w.Frames(1);
  EXPECT_EQ(x.v, 1);
  EXPECT_THAT(x.calls, ElementsAre("complete"));
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, KillingWithCompletionBeforeTheFirstFrameReadsTheStartFirst) {
  TweenWorld w;
  Value x;
  x.v = 3;
  Tween t = w.tweens.To(x.Get(), x.Set(), 8, 1.0).OnComplete(x.Note("complete"));
  // No frame has run, so this one call reads the start, writes the end value and runs the
  // completion.
  t.Complete();
  EXPECT_EQ(x.v, 8);
  EXPECT_THAT(x.calls, ElementsAre("complete"));
  EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------- loops and delays

TEST(Tween, RestartLoopsRunFromTheStartEachPass) {
  TweenWorld w;
  Value x;
  w.tweens.To(x.Get(), x.Set(), 4, 1.0)
      .SetEase(Ease::Linear)
      .SetLoops(2)
      .OnStepComplete(x.Note("step"))
      .OnComplete(x.Note("complete"));
  w.Frames(1, 0.5);
  EXPECT_EQ(x.v, 2);
  // 1.25 s in all: the time beyond the first pass carries over into the second, giving 0.25 * 4.
  w.Frames(1, 0.75);
  EXPECT_EQ(x.v, 1);  // 0.25 into the second pass
  EXPECT_THAT(x.calls, ElementsAre("step"));
  w.Frames(1, 0.75);
  EXPECT_EQ(x.v, 4);
  // The last pass counts as a step too, and its step callback comes before the completion.
  EXPECT_THAT(x.calls, ElementsAre("step", "step", "complete"));
}

TEST(Tween, EndlessYoyoGoesBackAndForthUntilKilled) {
  TweenWorld w;
  Value x;
  x.v = 1;
  w.tweens.To(x.Get(), x.Set(), 0.3f, 0.5)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo)
      .SetId("warn_blinking")
      .OnKill(x.Note("kill"));
  // One value for each 0.25 s, half a pass: down from 1 through 0.65 to 0.3, then back up the same
  // way.
  const std::vector<float> expected{0.65f, 0.3f, 0.65f, 1, 0.65f, 0.3f};
  for (const float e : expected) {
    w.Frames(1, 0.25);
    EXPECT_NEAR(x.v, e, 1e-6);
  }
  // 100 s more, or 200 passes, without the loop ending by itself.
  w.Frames(400, 0.25);
  EXPECT_TRUE(w.tweens.IsTweening("warn_blinking"));
  EXPECT_EQ(w.tweens.Kill("warn_blinking"), 1);
  EXPECT_THAT(x.calls, ElementsAre("kill"));
}

TEST(Tween, IncrementalLoopsGoOnFromWhereThePassEnded) {
  TweenWorld w;
  Value x;
  w.tweens.To(x.Get(), x.Set(), 2, 1.0).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  // The first pass ended at 2 and the second adds 2 again, so half way through it x is 2 + 1.
  w.Frames(1, 1.5);
  EXPECT_EQ(x.v, 3);
  // 3.5 s in all is past the third pass, and x stops at 3 * 2.
  w.Frames(1, 2);
  EXPECT_EQ(x.v, 6);
}

TEST(Tween, CompletingAnEndlessLoopEndsItsCurrentPass) {
  TweenWorld w;
  Value x;
  Tween t = w.tweens.To(x.Get(), x.Set(), 1, 1.0)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .OnComplete(x.Note("complete"));
  w.Frames(1, 1.25);  // backwards, 0.75
  // The pass under way runs backwards and so ends at the start value: completion leaves 0, not the
  // target 1.
  t.Complete();
  EXPECT_EQ(x.v, 0);
  EXPECT_THAT(x.calls, ElementsAre("complete"));
}

TEST(Tween, ADelayHoldsTheStartUntilItIsOver) {
  TweenWorld w;
  Value x;
  w.tweens.To(x.Get(), x.Set(), 1, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
  w.Frames(1, 0.25);
  x.v = 0.5f;  // read as the start once the delay is over
  // This frame brings the time to exactly the 0.5 s of the delay, so the tween has no time of its
  // own yet.
  w.Frames(1, 0.25);
  EXPECT_EQ(x.v, 0.5f);
  // Half of the way from the late start 0.5 to 1. A start read at creation would give 0.5.
  w.Frames(1, 0.5);
  EXPECT_FLOAT_EQ(x.v, 0.75f);
}

TEST(Tween, ZeroDurationEndsInItsFirstFrameEvenWhenLoopingForEver) {
  TweenWorld w;
  Value x;
  // Passes of no length would never use up a frame's time, so an endless loop of them has to end
  // after one.
  w.tweens.To(x.Get(), x.Set(), 5, 0).SetLoops(-1).OnComplete(x.Note("complete"));
  w.Frames(1);
  EXPECT_EQ(x.v, 5);
  EXPECT_THAT(x.calls, ElementsAre("complete"));
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(Tween, RefusesWhatCannotBeTimed) {
  TweenWorld w;
  Value x;
  EXPECT_THROW(w.tweens.To(x.Get(), x.Set(), 1, -1), std::invalid_argument);
  // NaN compares false with every number, so a test for a duration below zero alone would let it
  // through.
  EXPECT_THROW(w.tweens.To(x.Get(), x.Set(), 1, std::nan("")), std::invalid_argument);
  EXPECT_THROW(w.tweens.To(x.Get(), nullptr, 1, 1), std::invalid_argument);
  EXPECT_THROW(w.tweens.To(x.Get(), x.Set(), 1, 1).SetDelay(-0.5), std::invalid_argument);
  EXPECT_EQ(w.tweens.ActiveCount(), 1u);  // the last one, made before its delay was refused
}

// ---------------------------------------------------------------- targets and life

TEST(Tween, MovesScalesAndPlacesTargets) {
  TweenWorld w;
  // Box implements both target interfaces, so three tweens can drive different fields of one
  // object at the same time.
  Box& box = w.NewBox();
  box.position = {1, 1, 1};
  w.tweens.LocalMove(box, {3, 5, 1}, 1.0).SetEase(Ease::Linear);
  w.tweens.Scale(box, {2, 2, 1}, 1.0).SetEase(Ease::Linear);
  w.tweens.AnchorPos(box, {540, 480}, 1.0).SetEase(Ease::Linear);
  w.Frames(1, 0.5);
  EXPECT_EQ(box.position, (Vec3{2, 3, 1}));
  EXPECT_EQ(box.scale, (Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(box.anchored, (Vec2{270, 240}));
  w.Frames(1, 0.5);
  EXPECT_EQ(box.position, (Vec3{3, 5, 1}));
  EXPECT_EQ(box.anchored, (Vec2{540, 480}));
}

TEST(Tween, RotationAddedAboutTheOwnAxesGoesAllTheWayRound) {
  TweenWorld w;
  Box& box = w.NewBox();
  // The angle itself is eased, so half way is 135. Taking the short way to 270 would instead go
  // back by 90 and pass 315.
  w.tweens.LocalRotate(box, {0, 0, 270}, 1.0, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  w.Frames(1, 0.5);
  EXPECT_NEAR(box.rotation.EulerAngles().z, 135, 1e-3);
  w.Frames(1, 0.5);
  EXPECT_NEAR(box.rotation.EulerAngles().z, 270, 1e-3);
}

TEST(Tween, AddedRotationStartsFromTheTargetsOwn) {
  TweenWorld w;
  Box& box = w.NewBox();
  box.rotation = Quaternion::Euler({0, 0, 30});
  w.tweens.LocalRotate(box, {0, 0, 90}, 1.0, RotateMode::LocalAxisAdd);
  w.Frames(1, 1.0);
  // 30 + 90: the given angles are added to the rotation the box had. The default ease does not
  // matter, as just the end is checked.
  EXPECT_NEAR(box.rotation.EulerAngles().z, 120, 1e-3);
}

// Angles in degrees about z; halfway is the middle of the shorter arc between from and to.
struct FastCase {
  float from;
  float to;
  float halfway;
  friend void PrintTo(const FastCase& c, std::ostream* os) { *os << "from " << c.from << " to " << c.to; }
};

class FastRotation : public ::testing::TestWithParam<FastCase> {};

TEST_P(FastRotation, TakesTheShortWay) {
  const FastCase& c = GetParam();
  TweenWorld w;
  Box& box = w.NewBox();
  box.rotation = Quaternion::Euler({0, 0, c.from});
  w.tweens.LocalRotate(box, {0, 0, c.to}, 1.0).SetEase(Ease::Linear);
  w.Frames(1, 0.5);
  const float z = box.rotation.EulerAngles().z;
  // The distance is measured round the circle: 359.9995 and 0 are 0.0005 apart, though their plain
  // difference is nearly 360.
  EXPECT_NEAR(std::min(std::abs(z - c.halfway), 360 - std::abs(z - c.halfway)), 0, 1e-3) << z;
  w.Frames(1, 0.5);
  // Compared as rotations, because one rotation has several angles: -170 and 190 are the same.
  EXPECT_LT(Quaternion::Angle(box.rotation, Quaternion::Euler({0, 0, c.to})), 1e-2);
}

// 350 to 10 goes up by 20 through 0, 0 to 270 goes down by 90 through 315, and -170 to 170 goes
// down by 20 through 180.
INSTANTIATE_TEST_SUITE_P(Tween, FastRotation,
                         ::testing::Values(FastCase{350, 10, 0}, FastCase{0, 270, 315},
                                           FastCase{10, 100, 55}, FastCase{-170, 170, 180}),
                         [](const ::testing::TestParamInfo<FastCase>& p) {
                           auto angle = [](float a) {
                             // GoogleTest parameter names may not hold a minus sign, so -170
                             // becomes Minus170.
                             return (a < 0 ? "Minus" : "") + std::to_string(static_cast<int>(std::abs(a)));
                           };
                           return "From" + angle(p.param.from) + "To" + angle(p.param.to);
                         });

TEST(Tween, ATweenOnADestroyedTargetEndsWithoutWritingOrCompleting) {
  TweenWorld w;
  Box& box = w.NewBox();
  std::vector<std::string> calls;
  w.tweens.LocalMove(box, {10, 0, 0}, 1.0)
      .SetEase(Ease::Linear)
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  w.Frames(1, 0.25);
  box.Object().Destroy();  // freed at the end of the next frame
  w.Frames(1, 0.25);
  EXPECT_TRUE(calls.empty());
  // With these frames 1.5 s have passed, more than the duration, so a tween that was still running
  // would have completed by now.
  w.Frames(4, 0.25);
  EXPECT_THAT(calls, ElementsAre("kill"));
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(Tween, ALinkedValueTweenEndsWithItsOwner) {
  TweenWorld w;
  Box& owner = w.NewBox();
  auto value = std::make_shared<float>(0);
  std::weak_ptr<float> weak = value;
  // Both closures dereference the locked pointer unchecked, so they may run only while value is
  // held. The link to the owner's life is what stops them.
  w.tweens.To([weak] { return *weak.lock(); }, [weak](float v) { *weak.lock() = v; }, 1, 1.0)
      .SetLink(owner.LifeToken());
  w.Frames(1, 0.5);
  owner.Object().Destroy();
  // The owner is freed at the end of this frame and the setter may run until then, so value is
  // released only afterwards.
  w.Frames(1, 0.1);
  value.reset();  // would crash the setter if it still ran
  w.Frames(3, 0.5);
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(Tween, AFailingSetterEndsThatTweenAloneAndIsLogged) {
  TweenWorld w;
  std::vector<std::string> logged;
  w.m.log.SetEcho(false);
  w.m.log.AddHandler(&logged, [&](const engine::LogMessage& m) {
    if (m.type == engine::LogType::Exception) logged.push_back(m.text);
  });
  Value ok;
  // Made before the working tween, so its failure in a frame comes while the other is still to be
  // updated.
  w.tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("no canvas"); }, 1, 1.0)
      .SetId("broken");
  w.tweens.To(ok.Get(), ok.Set(), 1, 1.0).SetEase(Ease::Linear);
  w.Frames(2, 0.5);
  EXPECT_EQ(ok.v, 1);
  EXPECT_FALSE(w.tweens.IsTweening("broken"));
  // One entry for two frames: the tween ended at its first failure and was not tried again.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no canvas"), std::string::npos);
  EXPECT_NE(logged[0].find("broken"), std::string::npos);
}

TEST(Tween, HandlesOutliveTheirTweenAndTheirManager) {
  // Declared outside the block so that both handles are still there after the manager is
  // destroyed.
  Tween t;
  Sequence s;
  {
    TweenWorld w;
    Value x;
    t = w.tweens.To(x.Get(), x.Set(), 1, 0.1);
    s = w.tweens.NewSequence();
    // Twice t's duration, so t has ended before its old handle is used below.
    w.Frames(1, 0.2);
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::InBack).Kill(true);  // ended: nothing happens
    // The slot is reused by a new tween; the old handle does not reach it.
    Tween fresh = w.tweens.To(x.Get(), x.Set(), 1, 0.1).SetId("fresh");
    t.Kill();
    EXPECT_TRUE(fresh.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  // Without a manager the calls do nothing, yet they can still be chained.
  s.SetLoops(-1).Kill();
}

TEST(Tween, TheEngineMayGoFirst) {
  // Held by pointer so that the engine can be destroyed while the manager, a plain local, lives
  // on.
  auto m = std::make_unique<engine::ManualEngine>();
  TweenManager tweens(m->engine);
  Value x;
  Tween t = tweens.To(x.Get(), x.Set(), 1, 1.0);
  m->loop.Step();
  m.reset();
  EXPECT_TRUE(t.IsActive());  // no longer driven, still there
  // Time now comes from this call alone; 2 s is more than the tween had left, so it ends on its
  // target.
  tweens.Update(engine::SecondsToNanos(2.0));
  EXPECT_EQ(x.v, 1);
}

TEST(Tween, AManagerWithoutAnEngineIsSteppedByHand) {
  TweenManager tweens;
  Value x;
  tweens.To(x.Get(), x.Set(), 1, 1.0).SetEase(Ease::Linear);
  tweens.Update(std::chrono::milliseconds(250));
  EXPECT_FLOAT_EQ(x.v, 0.25f);
}

TEST(Quaternion, EulerAnglesComposeZThenXThenY) {
  // Worked out by hand: y 90 after x 90.
  const Quaternion q = Quaternion::Euler({90, 90, 0});
  EXPECT_NEAR(q.x, 0.5, 1e-6);
  EXPECT_NEAR(q.y, 0.5, 1e-6);
  // The sign of z tells the order: turning about y first and then x would give +0.5.
  EXPECT_NEAR(q.z, -0.5, 1e-6);
  EXPECT_NEAR(q.w, 0.5, 1e-6);
  // Angles come back in 0 to 360, so 350 is not returned as -10. At x = 90 the y and z turns share
  // one axis and the split between them is not unique; the last case expects all of it in y and z
  // at 0.
  for (const Vec3 e : {Vec3{30, 45, 60}, Vec3{350, 10, 200}, Vec3{0, 0, 270}, Vec3{90, 30, 0}}) {
    const Vec3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_NEAR(back.x, e.x, 1e-2);
    EXPECT_NEAR(back.y, e.y, 1e-2);
    EXPECT_NEAR(back.z, e.z, 1e-2);
  }
}

}  // namespace
}  // namespace platform::tween
