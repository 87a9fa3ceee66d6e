/*
 * Steps sequences on a manual clock and checks where their values, callbacks and handles stand
 * after chosen frames. Swipe builds one looping time line that the first four tests share; the
 * other tests build their own in a fresh TweenWorld. Where a value part way is checked exactly,
 * its easing is linear, so it follows from the fraction of the tween's time gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/tests/tween_support.h"

namespace platform::tween {
namespace {

using testing::Box;
using ::testing::ElementsAre;
using testing::TweenWorld;

// The swipe hint's time line with a one-second swipe: fade in 0 .. 0.5, wait
// to 0.75, move 0.75 .. 1.75, fade out 1.5 .. 2, looping for ever. Frames of
// 0.05 s land on every boundary exactly.
struct Swipe {
  // Declared first because thumb's initialiser calls it; being first, it is also destroyed last.
  TweenWorld w;
  Box& thumb = w.NewBox();
  float alpha = 0;
  int passes = 0;
  Sequence seq;

  Swipe() {
    // Set before the move is built, whose end is this position plus 160, so x runs from 10 to 170.
    thumb.position = {10, 0, 0};
    // These lambdas hold this, so a Swipe must stay where it was constructed.
    auto get = [this] { return alpha; };
    auto set = [this](float a) { alpha = a; };
    seq = w.tweens.NewSequence();
    // The insert at 1.5 lasts to 2 and stretches the sequence past the move's end at 1.75, so the
    // callback appended after it falls at 2, the close of the pass.
    seq.Append(w.tweens.To(get, set, 1, 0.5).SetEase(Ease::Linear))
        .AppendInterval(0.25)
        .Append(
            w.tweens.LocalMove(thumb, thumb.position + Vec3{160, 0, 0}, 1.0).SetEase(Ease::Linear))
        .Insert(1.5, w.tweens.To(get, set, 0, 0.5).SetEase(Ease::Linear))
        .AppendCallback([this] { ++passes; })
        .SetLoops(-1)
        .SetId("swipe");
  }
  void At(int frame) {  // steps on to that many 0.05 s frames in all
    while (frames_ < frame) {
      w.Step(0.05);
      ++frames_;
    }
  }

 private:
  int frames_ = 0;
};

TEST(Sequence, PlacesItsTweensOnOneTimeLine) {
  Swipe s;
  // One pass only, though the loop is endless.
  EXPECT_DOUBLE_EQ(s.seq.Duration(), 2.0);
  s.At(5);  // 0.25 s
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  EXPECT_EQ(s.thumb.position.x, 10);
  s.At(14);  // 0.7 s: the pause
  EXPECT_EQ(s.alpha, 1);
  EXPECT_EQ(s.thumb.position.x, 10);
  s.At(25);  // 1.25 s: half the move
  EXPECT_FLOAT_EQ(s.thumb.position.x, 90);
  EXPECT_EQ(s.alpha, 1);
  s.At(35);  // 1.75 s: the move is over, the fade out half way
  EXPECT_EQ(s.thumb.position.x, 170);
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  EXPECT_EQ(s.passes, 0);
}

TEST(Sequence, AnEndlessLoopRestartsFromItsStartValues) {
  Swipe s;
  s.At(39);
  EXPECT_EQ(s.passes, 0);
  // 2.0 s: the pass closes (callback, last values), then everything goes
  // back to where it started, the later tweens first.
  s.At(40);
  EXPECT_EQ(s.passes, 1);
  // alpha is 0 at the end of a pass as well as at its start, so it is the thumb's return from 170
  // to 10 that shows the rewind.
  EXPECT_EQ(s.alpha, 0);
  EXPECT_EQ(s.thumb.position.x, 10);
  s.At(45);
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  // 3.25 s is 1.25 s into the second pass, which repeats the value of frame 25.
  s.At(65);
  EXPECT_FLOAT_EQ(s.thumb.position.x, 90);
  // Frame 2000 is 100 s, the close of the 50th pass of 2 s.
  s.At(40 * 50);
  EXPECT_EQ(s.passes, 50);
  EXPECT_EQ(s.alpha, 0);
  EXPECT_EQ(s.thumb.position.x, 10);
  EXPECT_TRUE(s.w.tweens.IsTweening("swipe"));
}

TEST(Sequence, KilledWithoutCompletionItLeavesEverythingWhereItIs) {
  Swipe s;
  std::vector<std::string> calls;
  s.seq.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
  s.At(25);
  // One, as the id is on the sequence and its three tweens are not counted.
  EXPECT_EQ(s.w.tweens.Kill("swipe"), 1);
  EXPECT_FLOAT_EQ(s.thumb.position.x, 90);
  EXPECT_THAT(calls, ElementsAre("kill"));
  s.At(60);
  EXPECT_FLOAT_EQ(s.thumb.position.x, 90);
  EXPECT_EQ(s.w.tweens.ActiveCount(), 0u);
}

TEST(Sequence, CompletedItRunsToTheEndOfItsPass) {
  Swipe s;
  std::vector<std::string> calls;
  s.seq.OnComplete([&] { calls.push_back("complete"); });
  s.At(25);
  // Completing from 1.25 s plays out the rest of this pass, the callback at 2 included, and then
  // ends in spite of the endless loop.
  EXPECT_EQ(s.w.tweens.Kill("swipe", true), 1);
  EXPECT_EQ(s.thumb.position.x, 170);
  EXPECT_EQ(s.alpha, 0);
  EXPECT_EQ(s.passes, 1);
  EXPECT_THAT(calls, ElementsAre("complete"));
}

TEST(Sequence, FinitePassesThenCompletes) {
  TweenWorld w;
  float v = 0;
  std::vector<std::string> calls;
  Sequence seq = w.tweens.NewSequence();
  seq.Append(
         w.tweens.To([&] { return v; }, [&](float x) { v = x; }, 0.1f, 1.0).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); });
  // One frame of 1.5 s closes the first pass and goes 0.5 into the second, where 0.1 * 0.5 is
  // 0.05.
  w.Frames(1, 1.5);
  EXPECT_THAT(calls, ElementsAre("step"));
  EXPECT_FLOAT_EQ(v, 0.05f);
  w.Frames(1, 0.5);
  EXPECT_FLOAT_EQ(v, 0.1f);
  EXPECT_THAT(calls, ElementsAre("step", "step", "complete"));
  EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, AFadeThenACallback) {
  // A group's fade in: alpha to 1, then the group is made interactable.
  TweenWorld w;
  float alpha = 0.5f;
  bool interactable = false;
  Sequence seq = w.tweens.NewSequence();
  seq.Append(w.tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 1, 0.2))
      .AppendCallback([&] { interactable = true; });
  w.Frames(11);
  EXPECT_LT(alpha, 1);
  EXPECT_FALSE(interactable);
  w.Frames(1);  // 12 frames of 1/60 s pass 0.2 s
  EXPECT_EQ(alpha, 1);
  EXPECT_TRUE(interactable);
  EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, YoyoRunsEverySecondPassBackwards) {
  TweenWorld w;
  float a = 0;
  float b = 0;
  Sequence seq = w.tweens.NewSequence();
  seq.Append(w.tweens.To([&] { return a; }, [&](float x) { a = x; }, 1, 1.0).SetEase(Ease::Linear))
      .Append(w.tweens.To([&] { return b; }, [&](float x) { b = x; }, 1, 1.0).SetEase(Ease::Linear))
      .SetLoops(-1, LoopType::Yoyo);
  w.Frames(1, 1.5);
  EXPECT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  w.Frames(1, 1.0);  // 0.5 into the backward pass: b is back at 1 - 0.5
  EXPECT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  // 3.5 s in all, 1.5 into the backward pass: b's second is undone, and a is half way back.
  w.Frames(1, 1.0);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0);
}

TEST(Sequence, JoinAndInsertCallbackShareTheTimeLine) {
  TweenWorld w;
  float a = 0;
  float b = 0;
  std::vector<std::string> calls;
  Sequence seq = w.tweens.NewSequence();
  // Joined, b starts at 0 together with a, so at 0.25 s it is half done while a is at a quarter,
  // and the length stays a's 1 s.
  seq.Append(w.tweens.To([&] { return a; }, [&](float x) { a = x; }, 1, 1.0).SetEase(Ease::Linear))
      .Join(w.tweens.To([&] { return b; }, [&](float x) { b = x; }, 1, 0.5).SetEase(Ease::Linear))
      .InsertCallback(0.25, [&] { calls.push_back("quarter"); });
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);
  w.Frames(1, 0.25);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_THAT(calls, ElementsAre("quarter"));
}

TEST(Sequence, NestedTweensAreControlledByTheirSequenceOnly) {
  TweenWorld w;
  float v = 0;
  Tween inner = w.tweens.To([&] { return v; }, [&](float x) { v = x; }, 1, 1.0).SetId("inner");
  Sequence seq = w.tweens.NewSequence();
  seq.Append(inner);
  EXPECT_TRUE(inner.IsNested());
  EXPECT_FALSE(w.tweens.IsTweening("inner"));
  EXPECT_EQ(w.tweens.Kill("inner"), 0);
  // A nested tween ignores a kill through its own handle too; the sequence's kill below ends it.
  inner.Kill();
  EXPECT_TRUE(inner.IsActive());
  EXPECT_EQ(w.tweens.ActiveCount(), 1u);
  seq.Kill();
  EXPECT_FALSE(inner.IsActive());
}

TEST(Sequence, RefusesAdditionsThatCannotFit) {
  TweenWorld w;
  float v = 0;
  auto make = [&] { return w.tweens.To([&] { return v; }, [&](float x) { v = x; }, 1, 1.0); };
  Sequence seq = w.tweens.NewSequence();
  Tween running = make();
  Tween inner = make();
  seq.Append(inner);
  Sequence other = w.tweens.NewSequence();
  EXPECT_THROW(other.Append(inner), std::invalid_argument);  // already in one
  EXPECT_THROW(other.Append(Tween()), std::invalid_argument);
  EXPECT_THROW(seq.AppendCallback(nullptr), std::invalid_argument);
  EXPECT_THROW(inner.SetLoops(3), std::logic_error);
  w.Frames(1);
  // Made after the frame, so that the refusal is due to the running tween and not to a sequence
  // that has started.
  Sequence late = w.tweens.NewSequence();
  EXPECT_THROW(late.Append(running), std::logic_error);  // already moving
  EXPECT_THROW(seq.Append(make()), std::logic_error);    // the sequence started
  EXPECT_THROW(seq.AppendInterval(1), std::logic_error);
}

TEST(Sequence, ANestedTweenOnADestroyedTargetIsSkipped) {
  TweenWorld w;
  Box& box = w.NewBox();
  float v = 0;
  Sequence seq = w.tweens.NewSequence();
  seq.Append(w.tweens.LocalMove(box, {1, 0, 0}, 1.0))
      .Join(w.tweens.To([&] { return v; }, [&](float x) { v = x; }, 1, 1.0).SetEase(Ease::Linear));
  w.Frames(1, 0.25);
  box.Object().Destroy();
  // 0.75 s in all: the joined tween goes on though the box was freed on the way.
  w.Frames(2, 0.25);
  EXPECT_FLOAT_EQ(v, 0.75f);
  w.Frames(1, 0.25);
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace platform::tween
