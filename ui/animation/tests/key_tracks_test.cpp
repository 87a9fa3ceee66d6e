/*
 * Tests keys and tracks without an engine: how keys are ordered, how a track finds the keys around
 * a time, and how its cursor moves. A track sorts its keys lazily, so the order in which they were
 * added does not matter to the look-ups. The empty and single-key cases fix what callers get at
 * the edges: null for no keys, and the nearest key for times out of range.
 */
#include "ui/animation/key_tracks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keys keep the order given, which lets tests start from an unsorted list. Each value is ten times
// its time.
FloatAnimationTrack Track(std::vector<float> times) {
  FloatAnimationTrack t;
  for (float time : times) t.keys.emplace_back(time, time * 10);
  return t;
}

TEST(AnimationKeys, StartWithTheirKindsDefaults) {
  EXPECT_EQ(FloatAnimationKey().value, 0);
  EXPECT_EQ(Vector2AnimationKey().value, (platform::ui::Vector2{0, 0}));
  EXPECT_EQ(Vector3AnimationKey().value, (platform::tween::Vec3{1, 1, 1}));
  EXPECT_EQ(ColorAnimationKey().value, platform::ui::Color::White());
  const Vector3AnimationKey k(0.5f, {1, 2, 3}, 7);
  EXPECT_EQ(k.time, 0.5f);
  EXPECT_EQ(k.easeMode, 7);
  EXPECT_EQ(k.value, (platform::tween::Vec3{1, 2, 3}));
  // A missing key sorts before any real one. Otherwise time decides, and keys of different kinds
  // can be compared, as the vector and float keys below are.
  EXPECT_EQ(k.CompareTo(nullptr), 1);
  EXPECT_EQ(k.CompareTo(&k), 0);
  const FloatAnimationKey later(1.0f, 0);
  EXPECT_EQ(k.CompareTo(&later), -1);
  EXPECT_EQ(later.CompareTo(&k), 1);
}

TEST(AnimationTrack, EmptyTrackHasNoKeys) {
  FloatAnimationTrack t;
  EXPECT_EQ(t.Length(), 0);
  EXPECT_EQ(t.GetNextKeyAtTime(0), nullptr);
  EXPECT_EQ(t.GetPreviousKeyAtTime(0), nullptr);
  EXPECT_EQ(t.NextKey(), nullptr);
  EXPECT_EQ(t.GetLastKey(), nullptr);
  t.GoToLastFrame();
  // On an empty track the last index is -1, so NextKey has to check the lower bound as well as the
  // upper.
  EXPECT_EQ(t.nextKeyIndex, -1);
  EXPECT_EQ(t.NextKey(), nullptr);
}

TEST(AnimationTrack, SortsAuthoredKeysOnFirstUse) {
  FloatAnimationTrack t = Track({1.0f, 0.0f, 0.5f});
  EXPECT_FALSE(t.isSorted);
  EXPECT_EQ(t.Length(), 1.0f);
  EXPECT_TRUE(t.isSorted);
  EXPECT_EQ(t.keys[0].time, 0.0f);
  EXPECT_EQ(t.keys[1].time, 0.5f);

  // The look-ups sort an unsorted list without marking it.
  FloatAnimationTrack u = Track({1.0f, 0.0f});
  EXPECT_EQ(u.GetNextKeyAtTime(0.5)->time, 1.0f);
  EXPECT_FALSE(u.isSorted);

  FloatAnimationTrack v;
  v.SetKeys({{0.7f, 7}, {0.2f, 2}});
  EXPECT_TRUE(v.isSorted);
  EXPECT_EQ(v.keys.front().time, 0.2f);
}

TEST(AnimationTrack, FindsTheKeysAroundAClipTime) {
  struct Case {
    double t;
    float next;
    float previous;
  };
  // Next is the first key at or after the time, and previous is the last key strictly before it.
  // At exactly 0.5 they are therefore 0.5 and 0.0. Beyond either end, the first or last key is
  // returned instead of null.
  const std::vector<Case> cases = {
      {0.5, 0.5f, 0.0f}, {0.7, 1.0f, 0.5f}, {-1, 0.0f, 0.0f}, {2, 1.0f, 1.0f},
      {0.0, 0.0f, 0.0f}, {1.0, 1.0f, 0.5f}, {0.25, 0.5f, 0.0f},
  };
  FloatAnimationTrack t = Track({0.0f, 0.5f, 1.0f});
  for (const Case& c : cases) {
    EXPECT_EQ(t.GetNextKeyAtTime(c.t)->time, c.next) << "at " << c.t;
    EXPECT_EQ(t.GetPreviousKeyAtTime(c.t)->time, c.previous) << "at " << c.t;
  }
  FloatAnimationTrack one = Track({0.3f});
  for (double time : {-1.0, 0.0, 0.3, 0.5, 9.0}) {
    // Addresses are compared: the look-ups return pointers into the track's own list, so changing
    // that list can leave them dangling.
    EXPECT_EQ(one.GetNextKeyAtTime(time), &one.keys[0]);
    EXPECT_EQ(one.GetPreviousKeyAtTime(time), &one.keys[0]);
  }
}

TEST(AnimationTrack, CursorGoesToTheFirstOrLastKey) {
  FloatAnimationTrack t = Track({0.0f, 0.5f, 1.0f});
  t.GoToLastFrame();
  EXPECT_EQ(t.NextKey()->time, 1.0f);
  t.Reset();
  EXPECT_EQ(t.NextKey()->time, 0.0f);
  t.IncrementKey();
  EXPECT_EQ(t.NextKey()->time, 0.5f);
  // The last key is found without regard to the cursor, which still stands on the middle one.
  EXPECT_EQ(t.GetLastKey()->time, 1.0f);
}

}  // namespace
