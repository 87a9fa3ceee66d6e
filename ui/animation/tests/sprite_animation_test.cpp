/*
 * Tests sprite clips first as bare timing objects and then as played by components. The clip tests
 * ask for sprites, wrapped times and waits without an engine. The playback tests build a scene,
 * assign clips, call Play, step the loop and read back the shown sprite's name, which is the clip
 * name plus an index and so tells clip and frame at once. The closing tests cover animators that
 * work by frame number, over a loaded sheet or a material's texture window.
 */
#include "ui/animation/sprite_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/testing/ui_scene.h"
#include "platform/world/transform.h"
#include "shell/global_context.h"
#include "ui/animation/tests/animation_test_support.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/sprite_pools.h"

namespace {

using platform::ui::SpriteRef;

std::vector<SpriteRef> Frames(int n, const std::string& prefix = "f") {
  std::vector<SpriteRef> out;
  for (int i = 0; i < n; ++i) out.push_back(platform::ui::MakeSprite(prefix + std::to_string(i), {8, 8}, "sheet"));
  return out;
}

// The clip's name doubles as the sprite prefix, so clip "appear" holds "appear0", "appear1" and so
// on. Rate and speed keep their defaults; the expected times count on 25 sprites a second, 0.04 s
// for one.
SpriteAnimationClip Clip(std::string name, int n, WrapMode mode = WrapMode::ClampForever) {
  SpriteAnimationClip c;
  c.name = std::move(name);
  c.sprites = Frames(n, c.name);
  c.wrapMode = static_cast<int32_t>(mode);
  return c;
}

// Members initialise in declaration order: the component needs the image's object, and the image
// needs the scene. The log handler captures this, so the struct has to stay where it was built. To
// allows 1e-9 of slack because summed 0.01 steps can land just short of the target, which would
// cost an extra frame.
struct SpriteScene {
  platform::ui::testing::UiScene scene;
  platform::ui::Image& image = scene.AddImage("image", nullptr, {0, 0}, {8, 8});
  UISpriteAnimation& anim = image.Object().AddComponent<UISpriteAnimation>();
  std::vector<std::string> errors;

  SpriteScene() {
    anim.image = &image;
    anim.playAutomatically = false;
    scene.m.log.SetEcho(false);
    scene.m.log.AddHandler(this, [this](const platform::engine::LogMessage& m) {
      if (m.type == platform::engine::LogType::Error) errors.push_back(m.text);
    });
  }
  // Steps 10 ms frames until the game time reaches `seconds` since the start.
  void To(double seconds) {
    while (scene.m.engine.GetTime().GameTime() + 1e-9 < seconds) scene.m.loop.Step(0.01);
  }
  std::string Shown() const { return image.GetSprite() ? image.GetSprite()->name : "-"; }
};

TEST(SpriteAnimationClip, TimingOfFramesHoldsAndWraps) {
  SpriteAnimationClip c = Clip("c", 10);
  EXPECT_FLOAT_EQ(c.Length(), 0.4f);
  EXPECT_FLOAT_EQ(c.Interval(), 0.04f);
  c._holdOnStartTime = 0.5f;
  c._holdAtEndTime = 0.25f;
  EXPECT_FLOAT_EQ(c.Length(), 1.15f);
  EXPECT_EQ(c.GetSpriteAtTime(0.49)->name, "c0");
  EXPECT_EQ(c.GetSpriteAtTime(0.55)->name, "c1");
  EXPECT_EQ(c.GetSpriteAtTime(1.0)->name, "c9");
  // Inside the start hold the wait runs to the hold's end at 0.5, inside the end hold to the
  // clip's end at 1.15, and between them to the next frame boundary, 0.54 for time 0.51.
  EXPECT_NEAR(c.TimeToNextFrame(0.2), 0.3, 1e-6);
  EXPECT_NEAR(c.TimeToNextFrame(1.0), 0.15, 1e-6);
  EXPECT_NEAR(c.TimeToNextFrame(0.51), 0.03, 1e-6);

  struct Wrap {
    WrapMode mode;
    double t;
    double wrapped;
    bool complete;
  };
  SpriteAnimationClip w = Clip("w", 10);
  // The clip is 0.4 s long. At 0.5, Loop leaves the remainder 0.1, PingPong is on its way back at
  // 0.8 - 0.5 = 0.3, and ClampForever stays at 0.4. Once and Default both return to 0, but Once
  // counts as complete and Default does not.
  for (const Wrap x : {Wrap{WrapMode::Loop, 0.5, 0.1, false}, Wrap{WrapMode::PingPong, 0.5, 0.3, false},
                       Wrap{WrapMode::ClampForever, 0.5, 0.4, true}, Wrap{WrapMode::Once, 0.5, 0, true},
                       Wrap{WrapMode::Once, 0.3, 0.3, false}, Wrap{WrapMode::Default, 0.5, 0, false}}) {
    w.wrapMode = static_cast<int32_t>(x.mode);
    EXPECT_NEAR(w.WrapTime(x.t), x.wrapped, 1e-6) << "mode " << w.wrapMode;
    EXPECT_EQ(w.IsComplete(x.t), x.complete) << "mode " << w.wrapMode;
  }

  SpriteAnimationClip interval = Clip("i", 4);
  interval.m_FrameChangeMode = FrameChangeMode::Interval;
  interval.m_IntervalBetweenFrames = 0.25f;
  EXPECT_FLOAT_EQ(interval.Length(), 1);
  EXPECT_EQ(interval.GetSpriteAtTime(0.5)->name, "i2") << "a frame boundary shows the next frame";
  interval.m_Speed = 2;
  EXPECT_EQ(interval.GetSpriteAtTime(0.3)->name, "i2");
  EXPECT_NEAR(interval.TimeToNextFrame(0.3), 0.1, 1e-6);
}

TEST(SpriteAnimationClip, WritingTheLengthSpreadsTheFrames) {
  SpriteAnimationClip c = Clip("c", 10);
  c.SetLength(1);
  EXPECT_FLOAT_EQ(c.frameRate, 10);
  EXPECT_FLOAT_EQ(c.m_IntervalBetweenFrames, 0.1f);
  EXPECT_FLOAT_EQ(c.Length(), 1);
  SpriteAnimationClip none;
  none.SetLength(1);
  EXPECT_FLOAT_EQ(none.frameRate, 25);
}

// A zero rate or interval would mean dividing by zero on the way to a frame index. The clip has to
// fall back to its first sprite, even for a time as large as 1e30.
TEST(SpriteAnimationClip, DegenerateClipsGiveDefinedFrames) {
  SpriteAnimationClip noRate = Clip("z", 3, WrapMode::Loop);
  noRate.frameRate = 0;
  EXPECT_EQ(noRate.Length(), 0);
  EXPECT_EQ(noRate.WrapTime(5), 0);
  EXPECT_EQ(noRate.GetSpriteAtTime(5)->name, "z0");
  noRate.wrapMode = static_cast<int32_t>(WrapMode::PingPong);
  EXPECT_EQ(noRate.GetSpriteAtTime(1e30)->name, "z0");
  SpriteAnimationClip zeroInterval = Clip("q", 3);
  zeroInterval.m_FrameChangeMode = FrameChangeMode::Interval;
  zeroInterval.m_IntervalBetweenFrames = 0;
  EXPECT_EQ(zeroInterval.GetSpriteAtTime(0)->name, "q0");
}

TEST(SpriteAnimation, PlaysAtItsFrameRateAndEndsByItsWrapMode) {
  // Just the digit of `end` is used: it is appended to "appear" to name the final sprite.
  struct Case {
    WrapMode mode;
    std::string end;
    bool enabledAtEnd;
  };
  for (const Case& c : {Case{WrapMode::Once, "a0", false}, Case{WrapMode::ClampForever, "a9", true}}) {
    SpriteScene s;
    s.anim.clips = {Clip("appear", 10, c.mode)};
    s.anim.Play("Appear");
    EXPECT_TRUE(s.anim.IsPlaying());
    EXPECT_EQ(s.anim.CurrentClipName(), "appear");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 40; ++frame) {
      // Reading before stepping also checks that Play shows the first sprite at once, with no
      // frame in between.
      seen.push_back(s.Shown());
      s.scene.m.loop.Step(0.01);
    }
    for (int frame = 0; frame < 40; ++frame) {
      EXPECT_EQ(seen[frame], "appear" + std::to_string(frame / 4)) << "at " << frame * 10 << " ms";
    }
    s.To(0.6);
    EXPECT_FALSE(s.anim.IsPlaying());
    EXPECT_EQ(s.Shown(), "appear" + c.end.substr(1));
    // Once returns to its first sprite and disables the image; ClampForever leaves the last one on
    // screen.
    EXPECT_EQ(s.image.Enabled(), c.enabledAtEnd);
  }
}

TEST(SpriteAnimation, HoldsKeepTheFirstAndLastFrames) {
  SpriteScene s;
  SpriteAnimationClip c = Clip("c", 10);
  c._holdOnStartTime = 0.5f;
  c._holdAtEndTime = 0.5f;
  s.anim.clips = {c};
  s.anim.Play("c");
  // c0 stays for the hold plus its own 0.04 s, until 0.54. c9 starts at 0.86, and the end hold
  // takes the clip to 1.4, so it still plays at 1.3 and is over at 1.45.
  s.To(0.53);
  EXPECT_EQ(s.Shown(), "c0");
  s.To(0.55);
  EXPECT_EQ(s.Shown(), "c1");
  s.To(0.89);
  EXPECT_EQ(s.Shown(), "c9");
  EXPECT_TRUE(s.anim.IsPlaying());
  s.To(1.3);
  EXPECT_TRUE(s.anim.IsPlaying());
  s.To(1.45);
  EXPECT_FALSE(s.anim.IsPlaying());
  EXPECT_EQ(s.Shown(), "c9");
}

// The sprite index follows time multiplied by speed, while completion follows plain time. At 0.1 s
// the index is 0.2 / 0.04 = 5. At 0.3 s the scaled time 0.6 is past the 0.4 s length, so Once
// already shows its first sprite, yet the clip counts as playing until 0.4 s have really passed.
TEST(SpriteAnimation, SpeedPicksFramesFasterButCompletesOnTheUnscaledLength) {
  SpriteScene s;
  SpriteAnimationClip c = Clip("c", 10, WrapMode::Once);
  c.m_Speed = 2;
  s.anim.clips = {c};
  s.anim.Play("c");
  s.To(0.1);
  EXPECT_EQ(s.Shown(), "c5");
  s.To(0.19);
  EXPECT_EQ(s.Shown(), "c9");
  s.To(0.3);
  EXPECT_EQ(s.Shown(), "c0");
  EXPECT_TRUE(s.anim.IsPlaying());
  s.To(0.5);
  EXPECT_FALSE(s.anim.IsPlaying());
  EXPECT_FALSE(s.image.Enabled());
}

TEST(SpriteAnimation, QueuedClipsFollowACompletedOne) {
  SpriteScene s;
  s.anim.clips = {Clip("appear", 4, WrapMode::Once), Clip("idle", 2, WrapMode::Loop)};
  s.anim.PlayQueued("idle");
  s.scene.m.loop.Frames(5);
  EXPECT_FALSE(s.anim.IsPlaying()) << "queueing alone starts nothing";
  s.anim.Play("appear");
  s.anim.PlayQueued("nothing");
  s.anim.PlayQueued("IDLE");
  // Four sprites last 0.16 s and the two "idle" entries 0.08 s each. The unknown name adds no
  // time, though it stays in the queue.
  EXPECT_FLOAT_EQ(s.anim.TotalQueueTime(), 0.16f + 0.08f + 0.08f);
  s.To(0.15);
  EXPECT_EQ(s.anim.CurrentClipName(), "appear");
  s.To(0.3);
  EXPECT_EQ(s.anim.CurrentClipName(), "idle");
  // A Once clip that ends with nothing behind it disables the image, so a queued successor must
  // end up with it enabled.
  EXPECT_TRUE(s.image.Enabled());
  // "idle" was first in the queue; the names behind it wait behind a loop.
  EXPECT_EQ(s.anim.animationQueue.size(), 2u);
  s.To(3);
  EXPECT_TRUE(s.anim.IsPlaying("Idle")) << "a loop plays until stopped";

  s.anim.PlayQueued("appear");
  s.anim.Stop();
  EXPECT_FALSE(s.anim.IsPlaying());
  EXPECT_TRUE(s.anim.animationQueue.empty());
  EXPECT_EQ(s.Shown(), "-");
  EXPECT_FALSE(s.image.Enabled()) << "a picture-less image would draw a block of its colour";
}

TEST(SpriteAnimation, UnknownNamesDoNothing) {
  SpriteScene s;
  s.anim.clips = {Clip("appear", 4)};
  EXPECT_TRUE(s.anim.HasAnimation("APPEAR"));
  EXPECT_FALSE(s.anim.HasAnimation("gone"));
  EXPECT_EQ(s.anim.GetClip("gone"), nullptr);
  s.anim.Play("gone");
  s.anim.Play("");
  EXPECT_FALSE(s.anim.IsPlaying());
  EXPECT_EQ(s.anim.TotalQueueTime(), 0);
}

TEST(SpriteAnimation, PlaysItsDefaultClipAutomatically) {
  SpriteScene s;
  s.anim.playAutomatically = true;
  s.anim.defaultClipName = "Idle";
  s.anim.clips = {Clip("idle", 3, WrapMode::Loop)};
  EXPECT_FLOAT_EQ(s.anim.TotalQueueTime(), 0.12f);
  s.scene.m.loop.Step();
  EXPECT_TRUE(s.anim.IsPlaying("idle"));
  // Disabling clears the picture as Stop does. Enabling starts the default clip again without
  // waiting for a frame.
  s.anim.SetEnabled(false);
  EXPECT_FALSE(s.anim.IsPlaying());
  EXPECT_EQ(s.Shown(), "-");
  EXPECT_FALSE(s.image.Enabled());
  s.anim.SetEnabled(true);
  EXPECT_TRUE(s.anim.IsPlaying("idle"));
  EXPECT_TRUE(s.image.Enabled());
}

// A clip that cannot advance plays on a frame at a time instead of holding
// the frame up, and one without sprites says so.
TEST(SpriteAnimation, ClipsThatCannotAdvanceWaitAFramePerPass) {
  SpriteScene s;
  SpriteAnimationClip still = Clip("still", 3, WrapMode::Loop);
  still.frameRate = 0;
  SpriteAnimationClip stopped = Clip("stopped", 3, WrapMode::Loop);
  stopped.m_Speed = 0;
  SpriteAnimationClip empty = Clip("empty", 0, WrapMode::Loop);
  s.anim.clips = {still, stopped, empty};
  // A zero rate and a zero speed both leave no finite wait until the next sprite. Five frames must
  // still go by, with the first sprite shown and the clip counted as playing.
  for (const char* name : {"still", "stopped"}) {
    s.anim.Play(name);
    s.scene.m.loop.Frames(5);
    EXPECT_TRUE(s.anim.IsPlaying()) << name;
    EXPECT_EQ(s.Shown(), std::string(name) + "0");
  }
  s.anim.Play("empty");
  s.scene.m.loop.Frames(3);
  EXPECT_TRUE(s.anim.IsPlaying());
  ASSERT_FALSE(s.errors.empty());
  EXPECT_EQ(s.errors.back(), "No Sprites have been added to animation clip empty");
}

TEST(SpriteAnimation, DrawsIntoAWorldSpriteRenderer) {
  platform::engine::ManualEngine m;
  auto& o = m.engine.CreateObject("sprite");
  auto& renderer = o.AddComponent<platform::world::SpriteRenderer>();
  auto& anim = o.AddComponent<SpriteAnimation>();
  anim.spriteRenderer = &renderer;
  anim.playAutomatically = false;
  anim.clips = {Clip("hit", 2, WrapMode::Once)};
  anim.Play("hit");
  EXPECT_EQ(renderer.Sheet(), "sheet");
  EXPECT_EQ(renderer.SpriteName(), "hit0");
  m.loop.Frames(3);
  EXPECT_EQ(renderer.SpriteName(), "hit1");
  m.loop.Frames(10);
  EXPECT_FALSE(renderer.Enabled());
  anim.Stop();
  EXPECT_FALSE(renderer.HasSprite());
}

TEST(SpriteAnimation, NothingPlaysOnAnInactiveObject) {
  SpriteScene s;
  s.anim.clips = {Clip("c", 3)};
  s.image.Object().SetActive(false);
  s.anim.Play("c");
  EXPECT_FALSE(s.anim.IsPlaying());
}

// The hero sheet "Heroes/ranger" of three 10 x 10 frames, named so that the
// sheet's order is not the frames' order of a clip.
platform::render::SheetRegistry::Source RangerSheet() {
  // The registry receives a function that builds the sheet, not the sheet itself. The frames lie
  // side by side, so ranger1 starts at x = 10, and the last 10 pixels of the texture belong to no
  // frame.
  return [] {
    platform::render::SpriteSheet sheet("Heroes/ranger", platform::render::Texture(40, 10));
    for (int i = 0; i < 3; ++i) {
      sheet.Add("ranger" + std::to_string(i), {{static_cast<float>(10 * i), 0, 10, 10}, {}});
    }
    return sheet;
  };
}

// The pool must be in the context before Make runs, because the animator loads its sheet on
// becoming active. `scene` is declared after `sheets` and `loader`, so it is destroyed before
// them, while what its pool was built from still exists.
struct AnimatorScene {
  AnimatorScene() {
    sheets.Register("Heroes/ranger", RangerSheet());
    scene.context->spritePool = std::make_shared<SpritePool>(loader);
  }
  // An animator made as a template makes it: its settings are in place
  // before it is created.
  SpriteAnimator& Make(const std::string& sheet) {
    auto& parent = scene.M().engine.CreateObject("template");
    parent.SetActive(false);
    auto& o = scene.M().engine.CreateObject("hero", &parent);
    renderer = &o.AddComponent<platform::world::SpriteRenderer>();
    auto& anim = o.AddComponent<SpriteAnimator>();
    anim.spriteRenderer = renderer;
    anim.spritesheet = sheet;
    parent.SetActive(true);
    return anim;
  }

  platform::render::SheetRegistry sheets;
  RegistrySpriteLoader loader{sheets};
  dialogs_testing::DialogScene scene;
  platform::world::SpriteRenderer* renderer = nullptr;
};

TEST(SpriteAnimator, LoadsItsHeroSheetAtCreationAndStepsThroughItByFrameNumber) {
  AnimatorScene s;
  SpriteAnimator& anim = s.Make("ranger");
  ASSERT_EQ(anim.subSprites.size(), 3u) << "loaded before the first frame";
  EXPECT_EQ(anim.subSprites[1]->sheet, "Heroes/ranger");
  // The first clip plays sheet indices 2, 0, 1 at 10 a second, so a sprite lasts two steps of 0.05
  // s. After the eighth step 0.4 s make 4 frames, 4 % 3 = 1, and entry 1 of the list is index 0,
  // ranger0.
  anim.clips = {{{2, 0, 1}, 10, 0}, {{7}, 10, 0}, {{}, 10, 0}};
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    s.scene.M().loop.Step(0.05);
    seen.push_back(s.renderer->SpriteName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ranger2", "ranger0", "ranger0", "ranger1", "ranger1",
                                            "ranger2", "ranger2", "ranger0"}));
  // Frame numbers past the sheet, empty clips and clip numbers past the list
  // draw nothing.
  for (int clip : {1, 2, 5, -1}) {
    anim.currentClipIdx = clip;
    s.scene.M().loop.Frames(3);
    // The last valid sprite stays on the renderer; it is not cleared.
    EXPECT_EQ(s.renderer->SpriteName(), "ranger0") << "clip " << clip;
  }
}

TEST(SpriteAnimator, ASheetThatIsNotThereGivesNoFrames) {
  AnimatorScene s;
  SpriteAnimator& anim = s.Make("nobody");
  anim.clips = {{{0}, 10, 0}};
  s.scene.M().loop.Frames(3);
  EXPECT_TRUE(anim.subSprites.empty());
  EXPECT_FALSE(s.renderer->HasSprite());
}

TEST(SpritesheetAnimator, MovesTheTextureWindowOverTheGrid) {
  platform::render::Vec2 offset;
  platform::render::Vec2 scale;
  // Frame 5 of a 4 by 4 grid is column 1, row 1, counted from the top left. The offset is measured
  // from the bottom, so x is 1/4 and y is 1 - 2/4 = 0.5, while frame 0 in the top row gives 0.75.
  SpritesheetAnimator::FrameWindow(5, 4, 4, offset, scale);
  EXPECT_EQ(offset, (platform::render::Vec2{0.25f, 0.5f}));
  EXPECT_EQ(scale, (platform::render::Vec2{0.25f, 0.25f}));
  SpritesheetAnimator::FrameWindow(0, 4, 4, offset, scale);
  EXPECT_EQ(offset, (platform::render::Vec2{0, 0.75f}));

  platform::engine::ManualEngine m;
  auto& o = m.engine.CreateObject("fx");
  auto& renderer = o.AddComponent<platform::world::MeshRenderer>();
  auto& anim = o.AddComponent<SpritesheetAnimator>();
  anim.meshRenderer = &renderer;
  anim.texture = {"Effects", "smoke"};
  anim.first = {{0, 1}, 60, 0};
  anim.second = {{5}, 60, 0};
  m.loop.Step();
  ASSERT_NE(renderer.GetMaterial(), nullptr);
  EXPECT_EQ(renderer.SpriteName(), "smoke");
  // Unset, the flag plays `second`; set, `first`. The material's offset
  // places the window's top edge: a quarter down for frame 5 in the second
  // row, none for frame 1 in the first.
  EXPECT_EQ(renderer.GetMaterial()->GetTextureOffset("_MainTex"), (platform::render::Vec2{0.25f, -0.25f}));
  anim.isSecondClipPlaying = true;
  m.loop.Step();
  EXPECT_EQ(renderer.GetMaterial()->GetTextureOffset("_MainTex"), (platform::render::Vec2{0.25f, 0}));
  // A grid without columns has no cell to show; the step has to get through without dividing by
  // zero.
  anim.colCount = 0;
  m.loop.Step();
}

}  // namespace
