/*
 * Runs key clips on UI elements and follows their position, scale, rotation and opacity tracks
 * frame by frame. A clip gets its keys first, then Init with a target, then Play; the scene steps
 * the loop, and the tests read the element, its canvas group and the count of live tweens. Much of
 * the checking is about tracks that end, pause or rewind differently, above all opacity. With 60
 * frames to the second, frame counts stand for exact key times.
 */
#include "platform/tween/engine_tweens.h"
#include "ui/animation/ui_key_clips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/testing/ui_scene.h"
#include "ui/animation/tests/animation_test_support.h"

namespace {

using namespace anim_test;
using platform::ui::Vector2;

// Tweens reaches the manager of this scene's engine, so a count of 0 after a pause or an end shows
// that no tween was left running. The handler keeps error texts for tests that expect a report.
struct UiClipScene {
  platform::ui::testing::UiScene scene;
  platform::ui::RectTransform& element = scene.Add("element", nullptr, {0, 0}, {100, 100});
  platform::ui::CanvasGroup& group = element.Object().AddComponent<platform::ui::CanvasGroup>();
  Host& host = element.Object().AddComponent<Host>();
  std::vector<std::string> errors;

  UiClipScene() {
    scene.m.log.SetEcho(false);
    scene.m.log.AddHandler(this, [this](const platform::engine::LogMessage& msg) {
      if (msg.type == platform::engine::LogType::Error) errors.push_back(msg.text);
    });
  }
  void Frames(int n) { scene.m.loop.Frames(n); }
  Vector2 Position() const { return element.AnchoredPosition(); }
  platform::tween::TweenManager& Tweens() {
    return platform::tween::EngineTweens::Of(scene.m.engine).Tweens();
  }
};

TEST(GUIKeyAnimationClip, ViewportSpaceKeysAreFractionsOfTheDesignSize) {
  UiClipScene s;
  s.scene.canvas.SetScaleMode(platform::ui::Canvas::ScaleMode::ScaleWithScreenSize);
  s.scene.canvas.SetReferenceResolution({1080, 1920});
  auto& child = s.scene.Add("child", &s.element.Object(), {0, 0}, {10, 10});
  GUIKeyAnimationClip clip;
  clip.viewportSpacePosition = true;
  clip.positionAnimation.keys = {V3(0, 0.5f, 0.25f), V3(1, 1, 1)};
  clip.Init(&child.Object(), &s.host);
  clip.Play();
  // Fractions are taken of the canvas's reference resolution, not of the 100 by 100 parent: 0.5 *
  // 1080 = 540 and 0.25 * 1920 = 480.
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{540, 480}));
  s.Frames(60);
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{1080, 1920}));
  EXPECT_TRUE(s.errors.empty());
}

TEST(GUIKeyAnimationClip, PlacesByAnchoredPositionAndFadesTheCanvasGroup) {
  UiClipScene s;
  GUIKeyAnimationClip clip;
  clip.wrapMode = static_cast<int32_t>(WrapMode::Once);
  clip.positionAnimation.keys = {V3(0, 10, 20, 99), V3(1, 30, 40, 99)};
  clip.opacityAnimation.keys = {F(0, 0), F(0.3f, 1)};
  clip.Init(&s.element.Object(), &s.host);
  EXPECT_FLOAT_EQ(clip.Length(), 1);
  clip.Play();
  EXPECT_EQ(s.Position(), (Vector2{10, 20}));
  EXPECT_EQ(s.group.Alpha(), 0);
  s.Frames(10);
  // The key at 0.3 s is 18 frames away. The fade begins on the first frame after Play and uses the
  // 17 that are left, so after 10 frames it is 9/17 of the way, and frame 18 lands on 1.
  EXPECT_NEAR(s.group.Alpha(), 9.0 / 17, 0.01);
  s.Frames(8);
  EXPECT_EQ(s.group.Alpha(), 1);
  EXPECT_TRUE(clip.IsPlaying());
  s.Frames(42);
  EXPECT_EQ(s.Position(), (Vector2{30, 40}));
  EXPECT_EQ(s.group.Alpha(), 1);
  EXPECT_FALSE(clip.IsPlaying());
}

TEST(GUIKeyAnimationClip, AnOpacityOnlyClipEndsAndPlaysAgain) {
  UiClipScene s;
  GUIKeyAnimationClip clip;
  clip.opacityAnimation.keys = {F(0, 0), F(0.3f, 1)};
  clip.Init(&s.element.Object(), &s.host);
  clip.Play();
  EXPECT_TRUE(clip.IsPlaying());
  EXPECT_TRUE(s.scene.m.loop.StepUntil([&] { return !clip.IsPlaying(); }, 20));
  // 0.3 s are 18 frames; an earlier end would mean the fade was cut short.
  EXPECT_GE(s.scene.m.engine.GetTime().FrameCount(), 18);
  EXPECT_EQ(s.group.Alpha(), 1);
  clip.Play();
  EXPECT_EQ(s.group.Alpha(), 0);
  EXPECT_TRUE(clip.IsPlaying());
}

TEST(GUIKeyAnimationClip, OpacityRunsBackOnReversedPingPongPasses) {
  UiClipScene s;
  GUIKeyAnimationClip clip;
  clip.wrapMode = static_cast<int32_t>(WrapMode::PingPong);
  clip.opacityAnimation.keys = {F(0, 0), F(1, 1)};
  clip.Init(&s.element.Object(), &s.host);
  clip.Play();
  s.Frames(61);
  float last = s.group.Alpha();
  EXPECT_NEAR(last, 1, 0.02);
  // The backward pass lasts 60 frames. Stopping after 55 keeps the loop clear of the next turn,
  // where the alpha would rise again.
  for (int i = 0; i < 55; ++i) {
    s.Frames(1);
    EXPECT_LT(s.group.Alpha(), last) << "frame " << 62 + i;
    last = s.group.Alpha();
  }
  EXPECT_TRUE(clip.IsPlaying());
}

TEST(GUIKeyAnimationClip, AStepBeforeTheClipsStartLeavesTheOpacity) {
  UiClipScene s;
  GUIKeyAnimationClip clip;
  clip.opacityAnimation.keys = {F(0, 0.2f), F(1, 1)};
  clip.Init(&s.element.Object(), &s.host);
  clip.Play();
  EXPECT_FLOAT_EQ(s.group.Alpha(), 0.2f);
  // Two frames bring the time from -0.5 to about -0.47, still ahead of the first key. The alpha
  // set by hand must survive them.
  clip.SetTime(-0.5);
  s.group.SetAlpha(0.7f);
  s.Frames(2);
  EXPECT_FLOAT_EQ(s.group.Alpha(), 0.7f);
  EXPECT_FALSE(clip.isPlayingOpacity);
}

TEST(GUIKeyAnimationClip, PauseStopAndLastFrameTreatTheOpacityTrackApart) {
  UiClipScene s;
  GUIKeyAnimationClip clip;
  clip.positionAnimation.keys = {V3(0, 0), V3(1, 50)};
  clip.opacityAnimation.keys = {F(0, 0.2f), F(1, 0.8f)};
  clip.Init(&s.element.Object(), &s.host);
  clip.Play();
  s.Frames(30);
  clip.Pause();
  EXPECT_FALSE(clip.IsPlaying());
  EXPECT_FALSE(clip.isPlayingOpacity);
  const float alpha = s.group.Alpha();
  s.Frames(10);
  EXPECT_EQ(s.group.Alpha(), alpha);
  EXPECT_EQ(s.Tweens().ActiveCount(), 0u);

  // Stop rewinds the position track but not the opacity, whereas GoToLastFrame moves both to their
  // last keys. A clip without opacity keys leaves the group's alpha as it found it.
  clip.Stop();
  EXPECT_EQ(s.Position().x, 0);
  EXPECT_EQ(s.group.Alpha(), alpha) << "stop leaves the opacity alone";
  clip.GoToLastFrame();
  EXPECT_EQ(s.Position().x, 50);
  EXPECT_FLOAT_EQ(s.group.Alpha(), 0.8f);

  GUIKeyAnimationClip noOpacity;
  noOpacity.positionAnimation.keys = {V3(0, 0), V3(1, 70)};
  noOpacity.Init(&s.element.Object(), &s.host);
  s.group.SetAlpha(0.5f);
  noOpacity.GoToLastFrame();
  EXPECT_EQ(s.Position().x, 70);
  EXPECT_EQ(s.group.Alpha(), 0.5f);
}

TEST(GUIKeyAnimationClip, ATargetThatIsNoUiElementIsReported) {
  UiClipScene s;
  auto& plain = s.scene.m.engine.CreateObject("plain");
  GUIKeyAnimationClip clip;
  clip.positionAnimation.keys = {V3(0, 0), V3(1, 5)};
  // A plain engine object has no rect to place. Init logs one error naming it, and Play must still
  // run to its end without a target to write to.
  clip.Init(&plain, &s.host);
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_NE(s.errors[0].find("plain"), std::string::npos);
  clip.Play();
  s.Frames(61);
  EXPECT_FALSE(clip.IsPlaying());
}

TEST(GUIKeyAnimationClip, ViewportKeysWithoutACanvasAreUsedAsGivenAndReported) {
  UiClipScene s;
  auto& loose = platform::ui::CreateUiObject(s.scene.m.engine, "loose");
  GUIKeyAnimationClip clip;
  clip.viewportSpacePosition = true;
  clip.positionAnimation.keys = {V3(0, 0.5f, 0.5f)};
  clip.Init(&loose.Object(), &s.host);
  clip.Play();
  // With no canvas there is no reference size to scale by, so the raw key values become the
  // position.
  EXPECT_EQ(loose.AnchoredPosition(), (Vector2{0.5f, 0.5f}));
  EXPECT_FALSE(s.errors.empty());
}

TEST(GUIKeyAnimationClip, ACopyKeepsItsKindAndSettings) {
  GUIKeyAnimationClip clip;
  clip.viewportSpacePosition = true;
  clip.opacityAnimation.keys = {F(0, 0), F(2, 1)};
  // Clone returns a pointer to the base type. The cast proves that the derived part was not sliced
  // off, and the length of 2 that the opacity keys came along.
  std::unique_ptr<KeyAnimationClip> copy = clip.Clone();
  auto* gui = dynamic_cast<GUIKeyAnimationClip*>(copy.get());
  ASSERT_NE(gui, nullptr);
  EXPECT_TRUE(gui->viewportSpacePosition);
  EXPECT_FLOAT_EQ(gui->Length(), 2);
}

TEST(KeyAnimationClipComponent, ADueFirstKeyMovesOnAtOnce) {
  UiClipScene s;
  KeyAnimationClipComponent clip;
  clip.positionAnimation.keys = {V3(0, 0), V3(1, 60)};
  clip.Init(&s.element);
  clip.Play();
  EXPECT_EQ(s.Position().x, 0);
  s.Frames(1);
  // One frame of 60 covers 60 / 60 = 1 unit. A tween that started a frame later would still be at
  // 0.
  EXPECT_NEAR(s.Position().x, 1, 1e-3) << "the tween began with the play";
  s.Frames(59);
  EXPECT_EQ(s.Position().x, 60);
  s.Frames(1);
  EXPECT_FALSE(clip.IsPlaying());
}

TEST(KeyAnimationClipComponent, RotationTurnsTheShortWayToAbsoluteAngles) {
  UiClipScene s;
  KeyAnimationClipComponent clip;
  clip.rotationAnimation.keys = {V3(0, 0, 0, 350), V3(1, 0, 0, 10)};
  clip.Init(&s.element);
  clip.Play();
  EXPECT_FLOAT_EQ(s.element.Rotation(), 350);
  s.Frames(30);
  const float mid = s.element.Rotation();
  // From 350 to 10 the short way is 20 degrees through 360, so halfway the angle is near 0 and may
  // read as just below 360. The long way would pass 180.
  EXPECT_TRUE(mid > 355 || mid < 5) << mid;
  s.Frames(31);
  EXPECT_NEAR(s.element.Rotation(), 10, 1e-3);
}

TEST(KeyAnimationClipComponent, PauseInTheFirstTweenOfTheFirstPlayEndsIt) {
  UiClipScene s;
  KeyAnimationClipComponent clip;
  clip.positionAnimation.keys = {V3(0, 0), V3(1, 60)};
  clip.scaleAnimation.keys = {V3(0, 1, 1, 1), V3(1, 2, 2, 2)};
  clip.Init(&s.element);
  clip.Play();
  // Position and scale run as one tween apiece, and Pause has to end both.
  EXPECT_EQ(s.Tweens().ActiveCount(), 2u);
  clip.Pause();
  EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
  s.Frames(5);
  EXPECT_EQ(s.Position().x, 0);
  EXPECT_EQ(s.element.LocalScale().x, 1);
}

TEST(KeyAnimationClipComponent, ViewportSpaceAndStopAndLastFrame) {
  UiClipScene s;
  s.scene.canvas.SetReferenceResolution({1000, 500});
  KeyAnimationClipComponent clip;
  clip.viewportSpace = true;
  clip.positionAnimation.keys = {V3(0, 0.1f, 0.2f), V3(1, 0.5f, 0.5f)};
  clip.scaleAnimation.keys = {V3(0, 1, 1, 1), V3(0.5f, 3, 3, 3)};
  clip.Init(&s.element);
  // Each axis scales by its own side of the reference: 0.5 * 1000 = 500 and 0.25 * 500 = 125.
  EXPECT_EQ(clip.GetPositionFromKey(0.5f, 0.25f), (Vector2{500, 125}));
  clip.Play();
  EXPECT_EQ(s.Position(), (Vector2{100, 100}));
  s.Frames(20);
  clip.GoToLastFrame();
  EXPECT_EQ(s.Position(), (Vector2{500, 250}));
  EXPECT_EQ(s.element.LocalScale().x, 3);
  clip.Stop();
  EXPECT_EQ(s.Position(), (Vector2{100, 100}));
  EXPECT_EQ(s.element.LocalScale().x, 1);
  EXPECT_FALSE(clip.IsPlaying());
}

TEST(TransformOpacityAnimationClipComponent, CountsAsPlayingWhileAnyTrackRuns) {
  UiClipScene s;
  TransformOpacityAnimationClipComponent clip;
  clip.canvasGroup = &s.group;
  clip.opacityAnimation.keys = {F(0, 1), F(0.5f, 0)};
  clip.Init(&s.element);
  clip.Play();
  EXPECT_TRUE(clip.IsPlaying()) << "opacity keys alone";
  s.Frames(30);
  EXPECT_EQ(s.group.Alpha(), 0);
  // The last key is reached on frame 30, but the clip reports its end one frame later.
  s.Frames(1);
  EXPECT_FALSE(clip.IsPlaying()) << "and false at its end";
  clip.Play();
  s.Frames(10);
  clip.Pause();
  EXPECT_FALSE(clip.IsPlaying());
  EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
}

TEST(TransformOpacityAnimationClipComponent, StopShowsTheFirstKeysAndLeavesTheOpacity) {
  UiClipScene s;
  TransformOpacityAnimationClipComponent clip;
  clip.canvasGroup = &s.group;
  clip.positionAnimation.keys = {V3(0, 5, 5), V3(1, 50, 50)};
  clip.scaleAnimation.keys = {V3(0, 0.5f, 0.5f, 1), V3(1, 1, 1, 1)};
  clip.rotationAnimation.keys = {V3(0, 0, 0, 15), V3(1, 0, 0, 45)};
  clip.opacityAnimation.keys = {F(0, 0), F(1, 1)};
  clip.Init(&s.element);
  EXPECT_FLOAT_EQ(clip.Length(), 1);
  clip.Play();
  s.Frames(30);
  const float alpha = s.group.Alpha();
  EXPECT_GT(alpha, 0.4f);
  // Stop puts position, scale and rotation back on their first keys; the half-faded alpha stays,
  // since opacity is not rewound.
  clip.Stop();
  EXPECT_EQ(s.Position(), (Vector2{5, 5}));
  EXPECT_EQ(s.element.LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(s.element.Rotation(), 15);
  EXPECT_EQ(s.group.Alpha(), alpha);
  EXPECT_FALSE(clip.IsPlaying());
}

TEST(TransformOpacityAnimationClipComponent, AStepAtOrPastTheClipsEndLeavesTheOpacity) {
  // A long frame carries the first wait past the clip's end.
  for (WrapMode mode : {WrapMode::Default, WrapMode::Once, WrapMode::ClampForever}) {
    SCOPED_TRACE(static_cast<int>(mode));
    UiClipScene s;
    TransformOpacityAnimationClipComponent clip;
    clip.wrapMode = static_cast<int32_t>(mode);
    clip.canvasGroup = &s.group;
    clip.opacityAnimation.keys = {F(0.2f, 0.25f), F(0.5f, 1)};
    clip.Init(&s.element);
    clip.Play();
    EXPECT_EQ(s.group.Alpha(), 0.25f);
    // A single frame of 2 s jumps over both the first key at 0.2 and the end at 0.5. The fade must
    // not start late: the alpha stays at 0.25, and neither a tween nor the playing state is left
    // behind.
    s.scene.m.loop.Frames(1, 2.0);
    s.Frames(2);
    EXPECT_EQ(s.group.Alpha(), 0.25f);
    EXPECT_FALSE(clip.IsPlaying());
    EXPECT_EQ(s.Tweens().ActiveCount(), 0u);
  }
}

TEST(TransformOpacityAnimationClipComponent, CopiesInAListStayIndependent) {
  UiClipScene s;
  std::vector<TransformOpacityAnimationClipComponent> clips(2);
  clips[0].name = "a";
  clips[0].canvasGroup = &s.group;
  clips[0].opacityAnimation.keys = {F(0, 0), F(1, 1)};
  // The vector is full at two elements, so this also moves the existing clips to new storage. The
  // copy shares the name and canvas group but must get a tween id stem of its own, or the two
  // clips' tweens could not be told apart.
  clips.push_back(clips[0]);
  EXPECT_EQ(clips[2].name, "a");
  EXPECT_EQ(clips[2].canvasGroup.Get(), &s.group);
  EXPECT_NE(clips[2].TweenIdStem(), clips[0].TweenIdStem());
}

}  // namespace
