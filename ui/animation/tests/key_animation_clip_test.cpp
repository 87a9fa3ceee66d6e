/*
 * Plays keyframe clips on a manually stepped engine and compares the target's transform or colour
 * with values worked out from the keys. A clip is bound to a target and a host by Init; Play then
 * runs its tracks through a task on the host and through tweens held by the engine's manager. The
 * tests therefore check three things together: what the target shows, whether the clip says it is
 * playing, and what tweens or tasks remain. Many expected values contain 59, because the first
 * frame is spent before the tween starts and the remaining 59 of a one-second clip carry the
 * movement.
 */
#include "platform/tween/engine_tweens.h"
#include "ui/animation/key_animation_clip.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/world/transform.h"
#include "ui/animation/tests/animation_test_support.h"

namespace {

using namespace anim_test;
using platform::tween::Vec3;

struct ClipScene {
  platform::engine::ManualEngine m;
  platform::engine::GameObject& target = m.engine.CreateObject("target");
  platform::world::Transform& transform = platform::world::Transform::Of(target);
  Host& host = m.engine.CreateObject("host").AddComponent<Host>();
  // Declared last so that it is destroyed first: a clip that is still playing ends its host task
  // and tweens on destruction, and the engine must still exist for that.
  KeyAnimationClip clip;

  explicit ClipScene(WrapMode mode = WrapMode::Once) {
    clip.wrapMode = static_cast<int32_t>(mode);
    // The default movement is linear, x from 0 to 10 in one second. Tests that don't replace these
    // keys take their numbers from it.
    clip.positionAnimation.keys = Xs({{0, 0}, {1, 10}});
  }
  // Binds and then starts. Tests that replay call the clip's own Play, which keeps the earlier
  // binding.
  void Play() {
    clip.Init(&target, &host);
    clip.Play();
  }
  float X() const { return transform.LocalPosition().x; }
  void Step(double seconds = kFrame) { m.loop.Step(seconds); }
  platform::tween::TweenManager& Tweens() { return platform::tween::EngineTweens::Of(m.engine).Tweens(); }
};

TEST(KeyAnimationClip, OnceMovesFrameByFrameToTheLastKeyAndEnds) {
  ClipScene s;
  s.Play();
  EXPECT_EQ(s.X(), 0);
  EXPECT_TRUE(s.clip.IsPlaying());
  s.Step();
  // One frame later the tween toward B starts with the rest of the second.
  EXPECT_EQ(s.X(), 0);
  for (int frame = 2; frame < 60; ++frame) {
    s.Step();
    // Frame 1 still shows the first key, so frame 2 is at 10 x 1/59 = 0.17 and frame 59 at 10 x
    // 58/59 = 9.83. Frame 60 lands exactly on 10 and ends the clip.
    EXPECT_NEAR(s.X(), 10.0 * (frame - 1) / 59, 1e-3) << "frame " << frame;
    EXPECT_TRUE(s.clip.IsPlaying());
  }
  s.Step();
  EXPECT_EQ(s.X(), 10);
  EXPECT_FALSE(s.clip.IsPlaying());
  EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
}

TEST(KeyAnimationClip, SpeedScalesTheClipAndHasAFloor) {
  struct Case {
    float speed;
    int playingAt;  // frames
    int doneBy;
  };
  // Speeds of 0 and -3 are both raised to 0.1, which stretches one second to ten, or 600 frames.
  // Those rows allow a frame on either side, while speeds 2 and 1 must end on exactly frame 30 and
  // 60.
  for (const Case c : {Case{2, 29, 30}, Case{1, 59, 60}, Case{0, 599, 601}, Case{-3, 599, 601}}) {
    ClipScene s;
    s.clip.m_Speed = c.speed;
    s.Play();
    s.m.loop.Frames(c.playingAt);
    EXPECT_TRUE(s.clip.IsPlaying()) << "speed " << c.speed;
    s.m.loop.Frames(c.doneBy - c.playingAt);
    EXPECT_FALSE(s.clip.IsPlaying()) << "speed " << c.speed;
    EXPECT_EQ(s.X(), 10);
  }
  ClipScene s;
  s.clip.m_Speed = 0;
  EXPECT_FLOAT_EQ(s.clip.Speed(), 0.1f);
  // Reading Speed() also writes the raised value back into the field, so the getter changes the
  // clip.
  EXPECT_FLOAT_EQ(s.clip.m_Speed, 0.1f);
  EXPECT_NEAR(s.clip.SpeedAdjustedLength(), 10, 1e-5);
}

TEST(KeyAnimationClip, ALaterFirstKeyShowsAtOnceAndHolds) {
  ClipScene s;
  s.clip.positionAnimation.keys = Xs({{0.5f, 3}, {1, 10}});
  // At half speed the first key's 0.5 s takes a full second, so x holds at 3 for 60 frames. The
  // whole clip takes two seconds: 60 frames, 1 and then 59 more.
  s.clip.m_Speed = 0.5f;
  s.Play();
  EXPECT_EQ(s.X(), 3);
  for (int frame = 1; frame <= 60; ++frame) {
    s.Step();
    ASSERT_EQ(s.X(), 3) << "frame " << frame;
  }
  s.Step();
  EXPECT_GT(s.X(), 3);
  s.m.loop.Frames(59);
  EXPECT_EQ(s.X(), 10);
  EXPECT_FALSE(s.clip.IsPlaying());
}

TEST(KeyAnimationClip, LoopSnapsBackToTheStartOfEachPass) {
  ClipScene s(WrapMode::Loop);
  s.Play();
  s.m.loop.Frames(60);
  // The frame that completes a pass already shows the start of the next one, so x reads 0 here and
  // the last key's 10 is not seen.
  EXPECT_EQ(s.X(), 0) << "a new pass starts at the first key";
  s.m.loop.Frames(30);
  EXPECT_NEAR(s.X(), 5, 0.2);
  s.m.loop.Frames(30 + 60 * 3);
  EXPECT_TRUE(s.clip.IsPlaying());
  // The tolerance of 0.2 is a little more than one frame of movement, 10/59 = 0.17.
  EXPECT_NEAR(s.X(), 0, 0.2);
}

TEST(KeyAnimationClip, PingPongRunsBackOnEverySecondPass) {
  ClipScene s(WrapMode::PingPong);
  s.clip.positionAnimation.keys = Xs({{0, 0}, {0.5f, 5}, {1, 10}});
  s.Play();
  struct At {
    int frame;
    float x;
  };
  int done = 0;
  // Frames are totals from the start and a pass takes 60. Frame 75 is 15 frames into the way back,
  // 10 - 2.5 = 7.5; frame 135 is 15 into the third pass, forwards again, 2.5; frame 195 is 15 into
  // the fourth, backwards, 7.5.
  for (const At a : {At{30, 5}, At{59, 9.8f}, At{75, 7.5f}, At{90, 5}, At{105, 2.5f}, At{135, 2.5f},
                     At{165, 7.5f}, At{195, 7.5f}}) {
    s.m.loop.Frames(a.frame - done);
    done = a.frame;
    EXPECT_NEAR(s.X(), a.x, 0.2) << "frame " << a.frame;
    EXPECT_TRUE(s.clip.IsPlaying());
  }
}

TEST(KeyAnimationClip, ClampForeverAndDefaultEndAtTheLastKey) {
  // None of these modes keeps the clip playing: they hold the last key simply because nothing
  // moves the target afterwards. The bare number 3 ends in the same way.
  for (WrapMode mode : {WrapMode::ClampForever, WrapMode::Default, static_cast<WrapMode>(3)}) {
    ClipScene s(mode);
    s.Play();
    s.m.loop.Frames(60);
    EXPECT_EQ(s.X(), 10);
    EXPECT_FALSE(s.clip.IsPlaying());
  }
}

TEST(KeyAnimationClip, PauseStopAndGoToLastFrameEndThePlay) {
  ClipScene s;
  s.clip.scaleAnimation.keys = {V3(0, 1, 1, 1), V3(1, 3, 3, 3)};
  s.Play();
  s.m.loop.Frames(30);
  const float x = s.X();
  // Pausing ends the play and does not suspend it: the tween is gone and the target stays where it
  // was. A later Play begins a new play.
  s.clip.Pause();
  EXPECT_FALSE(s.clip.IsPlaying());
  s.m.loop.Frames(40);
  EXPECT_EQ(s.X(), x) << "paused where it stood";
  EXPECT_FALSE(s.Tweens().IsTweening(s.clip.PositionTweenId()));

  s.clip.Play();
  s.m.loop.Frames(20);
  // Stop puts the tracks back on their first keys, while GoToLastFrame further down puts them on
  // their last.
  s.clip.Stop();
  EXPECT_EQ(s.X(), 0);
  EXPECT_EQ(s.transform.LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(s.clip.IsPlaying());

  s.clip.Play();
  s.m.loop.Frames(20);
  s.clip.GoToLastFrame();
  EXPECT_EQ(s.X(), 10);
  EXPECT_EQ(s.transform.LocalScale(), (Vec3{3, 3, 3}));
  EXPECT_FALSE(s.clip.IsPlaying());
  // Running on shows that no tween is left that could pull the target off the last key.
  s.m.loop.Frames(10);
  EXPECT_EQ(s.X(), 10);
  EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
}

TEST(KeyAnimationClip, WrittenTimeTakesEffectAtTheNextCompletion) {
  ClipScene later;
  later.clip.positionAnimation.keys = Xs({{0, 0}, {1, 10}, {2, 20}});
  later.Play();
  later.m.loop.Frames(20);
  // Writing the time does not move the target or cut short the tween in progress. That tween runs
  // to its key at frame 60, and only then does the track consult the time, find it past the last
  // key, and jump to 20 without travelling from 10.
  later.clip.SetTime(5);
  EXPECT_NEAR(later.clip.Time(), 5, 1e-9);
  later.m.loop.Frames(40);
  EXPECT_EQ(later.X(), 20);
  EXPECT_FALSE(later.clip.IsPlaying());

  ClipScene earlier;
  earlier.Play();
  earlier.m.loop.Frames(20);
  // Here the time is still negative when the tween completes, so the track shows its first key and
  // ends.
  earlier.clip.SetTime(-3);
  earlier.m.loop.Frames(40);
  EXPECT_EQ(earlier.X(), 0);
  EXPECT_FALSE(earlier.clip.IsPlaying());

  ClipScene half;
  half.Play();
  half.clip.SetNormalizedTime(0.5);
  EXPECT_NEAR(half.clip.NormalizedTime(), 0.5, 1e-9);
}

TEST(KeyAnimationClip, RotationAddsTheDifferenceAboutTheOwnAxis) {
  ClipScene s;
  // Without the position keys, rotation is the only track, so the clip's end is the rotation's
  // end.
  s.clip.positionAnimation.keys.clear();
  s.clip.rotationAnimation.keys = {V3(0, 0, 0, 0), V3(1, 0, 0, 270)};
  s.Play();
  s.m.loop.Frames(30);
  // The angle between the keys is added as written, 270 degrees upwards. Blending between the two
  // orientations by the shortest way would turn 90 degrees down. After 30 frames the angle is 270
  // x 29/59 = 132.7.
  EXPECT_NEAR(s.transform.LocalEulerAngles().z, 270.0 * 29 / 59, 0.01) << "turns up, not by -90";
  s.m.loop.Frames(30);
  EXPECT_NEAR(s.transform.LocalEulerAngles().z, 270, 0.01);
  EXPECT_FALSE(s.clip.IsPlaying());
}

TEST(KeyAnimationClip, ColourGoesThroughTheChanger) {
  ClipScene s;
  auto& changer = s.target.AddComponent<FakeColorChanger>();
  s.clip.positionAnimation.keys.clear();
  s.clip.colorAnimation.keys = {{0, {1, 0, 0, 0.5f}, kLinear}, {1, {0, 1, 0, 0.25f}, kLinear}};
  // In this mode only the alpha is passed on. The changer keeps its own red, green and blue, and
  // its count of full colour changes stays at 0. With the flag off, the replay below writes whole
  // colours.
  s.clip.animateColorAlphaOnly = true;
  s.Play();
  EXPECT_EQ(changer.color, (platform::ui::Color{0.2f, 0.4f, 0.6f, 0.5f}));
  s.m.loop.Frames(60);
  EXPECT_EQ(changer.color, (platform::ui::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  EXPECT_EQ(changer.changes, 0);
  EXPECT_FALSE(s.clip.IsPlaying());

  s.clip.animateColorAlphaOnly = false;
  s.clip.Play();
  EXPECT_EQ(changer.color, (platform::ui::Color{1, 0, 0, 0.5f}));
  s.m.loop.Frames(30);
  EXPECT_NEAR(changer.color.g, 29.0 / 59, 1e-3);
  s.clip.GoToLastFrame();
  EXPECT_EQ(changer.color, (platform::ui::Color{0, 1, 0, 0.25f}));
}

TEST(KeyAnimationClip, WithoutAColourChangerTheColourTrackStaysIdle) {
  ClipScene s;
  s.clip.positionAnimation.keys.clear();
  s.clip.colorAnimation.keys = {{0, {1, 0, 0, 1}, kLinear}, {1, {0, 1, 0, 1}, kLinear}};
  s.Play();
  // A colour track with nothing to write to does not start, and with no other track the clip isn't
  // playing. Stop and GoToLastFrame are then called to show that they cope with a missing changer
  // too.
  EXPECT_FALSE(s.clip.IsPlaying());
  s.clip.Stop();
  s.clip.GoToLastFrame();
}

// Two clips on one host, both on their first play: each keeps its own
// tweens, so pausing one leaves the other running.
TEST(KeyAnimationClip, ClipsOfOneHostDoNotDisturbEachOther) {
  ClipScene s;
  auto& other = s.m.engine.CreateObject("other");
  auto& otherTransform = platform::world::Transform::Of(other);
  KeyAnimationClip second;
  second.wrapMode = static_cast<int32_t>(WrapMode::Once);
  second.positionAnimation.keys = Xs({{0, 0}, {1, 10}});
  s.Play();
  second.Init(&other, &s.host);
  second.Play();
  ASSERT_EQ(s.clip.animationPlayCount, second.animationPlayCount);
  // Host and play count are equal for both clips, so the ids can differ only through a part that
  // belongs to the clip itself. If they matched, pausing one clip would stop the other's tweens.
  EXPECT_NE(s.clip.TweenIdStem(), second.TweenIdStem());
  EXPECT_NE(s.clip.PositionTweenId(), second.PositionTweenId());

  s.m.loop.Frames(30);
  s.clip.Pause();
  EXPECT_TRUE(second.IsPlaying());
  const float paused = s.X();
  s.m.loop.Frames(15);
  EXPECT_EQ(s.X(), paused);
  // The second clip has now run 45 frames, 44 of them moving: 10 x 44/59 = 7.46.
  EXPECT_NEAR(otherTransform.LocalPosition().x, 10.0 * 44 / 59, 1e-3);
  s.m.loop.Frames(15);
  EXPECT_EQ(otherTransform.LocalPosition().x, 10);
  EXPECT_FALSE(second.IsPlaying());

  // And a replay of one kills only its own previous play.
  s.clip.Play();
  second.Play();
  s.m.loop.Frames(10);
  s.clip.Play();
  s.m.loop.Frames(10);
  EXPECT_TRUE(second.IsPlaying());
  // Restarting the first clip halfway left this one undisturbed: after 20 frames it stands at 10 x
  // 19/59 = 3.22.
  EXPECT_NEAR(otherTransform.LocalPosition().x, 10.0 * 19 / 59, 1e-3);
}

TEST(KeyAnimationClip, TweenIdsNameTheHostTheClipAndThePlay) {
  ClipScene s;
  s.Play();
  const std::string stem = s.clip.TweenIdStem();
  // The stem begins with the host's instance id and ends with the play count, and the track's name
  // is appended to it. Since the count changes with each Play, tweens of an earlier play can be
  // told from those of the current one.
  EXPECT_EQ(stem.rfind(std::to_string(s.host.Object().InstanceId()) + ":", 0), 0u) << stem;
  EXPECT_EQ(stem.substr(stem.size() - 2), ":1");
  EXPECT_EQ(s.clip.PositionTweenId(), stem + "PositionAnimation");
  EXPECT_EQ(s.clip.ColorTweenId(), stem + "ColorAnimation");
  s.clip.Play();
  // The old stem's length is used to cut the new one, which works while both play counts have a
  // single digit.
  EXPECT_EQ(s.clip.TweenIdStem().substr(stem.size() - 2), ":2");
}

// A key reached exactly on a frame goes on from that key, never back to the
// key before it.
TEST(KeyAnimationClip, AKeyReachedExactlyOnAFrameIsNotShownAgain) {
  for (WrapMode mode : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong}) {
    ClipScene s(mode);
    s.clip.positionAnimation.keys = Xs({{0, 0}, {0.5f, 5}, {1, 10}});
    s.Play();
    float last = 0;
    for (int frame = 1; frame <= 9; ++frame) {
      // Steps of 0.1 reach the middle key on frame 5, where rounding in the summed time may land a
      // hair to either side of 0.5. Choosing the key before it again would make x drop, which the
      // comparison with the previous frame catches.
      s.Step(0.1);
      EXPECT_GE(s.X(), last) << "mode " << static_cast<int>(mode) << " frame " << frame;
      last = s.X();
    }
    s.Step(0.1);
    // At the end of the pass a loop already shows its first key, while the other two modes stand
    // on the last one.
    EXPECT_EQ(s.X(), mode == WrapMode::Loop ? 0 : 10) << "mode " << static_cast<int>(mode);
    if (mode == WrapMode::PingPong) {
      for (int frame = 11; frame <= 19; ++frame) {
        s.Step(0.1);
        EXPECT_LE(s.X(), last) << "back, frame " << frame;
        last = s.X();
      }
    }
  }
}

// A track whose keys end early holds its last key until the clip ends, so
// the clip finishes on time and a loop's tracks stay in step.
TEST(KeyAnimationClip, AShortTrackHoldsUntilTheClipEnds) {
  ClipScene once;
  // The scale keys end at 0.25 s but the position track makes the clip one second long, so the
  // scale has to stay at 2 for the remaining three quarters.
  once.clip.scaleAnimation.keys = {V3(0, 1, 1, 1), V3(0.25f, 2, 2, 2)};
  once.Play();
  once.m.loop.Frames(60);
  EXPECT_FALSE(once.clip.IsPlaying());
  EXPECT_EQ(once.transform.LocalScale(), (Vec3{2, 2, 2}));

  ClipScene loop(WrapMode::Loop);
  loop.clip.scaleAnimation.keys = {V3(0, 1, 1, 1), V3(0.5f, 2, 2, 2)};
  loop.Play();
  for (int pass = 0; pass < 3; ++pass) {
    // 15 of the 30 scaling frames bring the scale halfway, to 1.5, and 45 more complete the
    // 60-frame pass. Seeing the same value in all three passes shows that the scale track restarts
    // with the clip.
    loop.m.loop.Frames(15);
    EXPECT_NEAR(loop.transform.LocalScale().x, 1.5, 0.05) << "pass " << pass;
    loop.m.loop.Frames(45);
  }
}

TEST(KeyAnimationClip, AClipOfLengthZeroShowsItsKeysAndEnds) {
  for (WrapMode mode : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong}) {
    ClipScene s(mode);
    s.clip.positionAnimation.keys = Xs({{0, 5}});
    s.Play();
    EXPECT_EQ(s.X(), 5);
    EXPECT_FALSE(s.clip.ReversePingPong());
    // With a length of zero there is no pass to wrap the time into, so the repeating modes sample
    // at 0 instead of dividing by the length.
    EXPECT_EQ(s.clip.SampleTime(), mode == WrapMode::Once ? s.clip.Time() : 0);
    s.m.loop.Frames(2);
    // Even the repeating modes end here; repeating a pass that takes no time would never let the
    // clip finish.
    EXPECT_FALSE(s.clip.IsPlaying()) << "mode " << static_cast<int>(mode);
    EXPECT_EQ(s.X(), 5);
    EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
  }
}

TEST(KeyAnimationClip, TracksWithoutKeysNeverStart) {
  ClipScene s;
  s.clip.positionAnimation.keys.clear();
  s.Play();
  EXPECT_FALSE(s.clip.IsPlaying());
  EXPECT_EQ(s.clip.Length(), 0);
}

TEST(KeyAnimationClip, WithoutATargetPlayDoesNothing) {
  ClipScene s;
  s.clip.Init(nullptr, &s.host);
  s.clip.Play();
  EXPECT_FALSE(s.clip.IsPlaying());
  // Play gives up before it counts, so a refused start does not use up a play number.
  EXPECT_EQ(s.clip.animationPlayCount, 0);
}

TEST(KeyAnimationClip, ACopyIsAClipOfItsOwn) {
  ClipScene s;
  s.clip.name = "appear";
  s.clip.m_Speed = 2;
  s.Play();
  // A clone takes over the name, speed and keys but none of the running state: it isn't playing,
  // its count is back at zero, and its tween ids are its own.
  auto copy = s.clip.Clone();
  EXPECT_EQ(copy->name, "appear");
  EXPECT_EQ(copy->m_Speed, 2);
  EXPECT_EQ(copy->positionAnimation.keys.size(), 2u);
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_EQ(copy->animationPlayCount, 0);
  EXPECT_NE(copy->TweenIdStem(), s.clip.TweenIdStem());
}

TEST(KeyAnimationClip, DestroyingAPlayingClipEndsItsRoutinesAndTweens) {
  ClipScene s;
  {
    KeyAnimationClip clip;
    // The first position key comes at 0.5 s, so after three frames this track is still waiting
    // while the scale track is already tweening. Destruction is thus tested in both states at
    // once.
    clip.positionAnimation.keys = Xs({{0.5f, 0}, {1, 10}});
    clip.scaleAnimation.keys = {V3(0, 1, 1, 1), V3(1, 2, 2, 2)};
    clip.Init(&s.target, &s.host);
    clip.Play();
    s.m.loop.Frames(3);
    // One task on the host serves both tracks.
    EXPECT_EQ(s.host.RunningTaskCount(), 1u);
  }
  EXPECT_EQ(s.host.RunningTaskCount(), 0u);
  s.m.loop.Frames(60);
  EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
}

TEST(KeyAnimationClip, ATargetDestroyedMidPlayIsLeftAlone) {
  ClipScene s;
  s.Play();
  s.m.loop.Frames(10);
  // From here on the scene's transform reference must not be read, as its object has been
  // destroyed. The test looks at the tween count and the playing flag instead.
  s.target.Destroy();
  s.m.loop.Frames(60);
  EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
  s.clip.Stop();
  // The clip notices that its target is gone, so a new Play does not start.
  s.clip.Play();
  EXPECT_FALSE(s.clip.IsPlaying());
}

}  // namespace
