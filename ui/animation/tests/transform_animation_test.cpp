/*
 * Plays key clips through components that look them up by name, and checks what reaches the
 * target's position, scale or opacity. Clips come as shared assets, which the component copies, or
 * as values in the component's own list. A Play made before the first frame may have to wait for
 * it, so many tests step one frame before they look. The last test drives several animations and a
 * sprite animation through one player. Lengths are checked in frames, 60 to the second.
 */
#include "ui/animation/transform_animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/testing/ui_scene.h"
#include "platform/world/transform.h"
#include "ui/animation/tests/animation_test_support.h"
#include "ui/animation/ui_random.h"

namespace {

using namespace anim_test;

// Two keys on x are enough to tell clips apart: the first key's value shows which clip has just
// started.
std::shared_ptr<KeyAnimationClip> Asset(std::string name, float from, float to, float seconds = 1,
                                        WrapMode mode = WrapMode::Once) {
  auto clip = std::make_shared<KeyAnimationClip>();
  clip->name = std::move(name);
  clip->wrapMode = static_cast<int32_t>(mode);
  clip->positionAnimation.keys = Xs({{0, from}, {seconds, to}});
  return clip;
}

// The component sits on a different object from the target, so either can be switched off alone.
// The clips start at 0 and 100, and an untouched target is also at 0.
struct AnimScene {
  platform::engine::ManualEngine m;
  platform::engine::GameObject& target = m.engine.CreateObject("target");
  platform::world::Transform& transform = platform::world::Transform::Of(target);
  SimpleTransformAnimation& anim =
      m.engine.CreateObject("anim").AddComponent<SimpleTransformAnimation>();

  AnimScene() {
    anim.targetTransform = &target;
    anim.defaultClipName = "idle";
    anim.animationClips = {Asset("idle", 0, 10), Asset("appear", 100, 200)};
  }
  float X() const { return transform.LocalPosition().x; }
  void Frames(int n) { m.loop.Frames(n); }
};

// A request made before the first frame is stored and carried out in that frame. Automatic play
// takes precedence over it, and Stop withdraws it. In the automatic case x = 0 rules out "appear",
// which would have put the target at 100.
TEST(SimpleTransformAnimation, ARequestBeforeTheFirstFrameWaitsForIt) {
  AnimScene s;
  s.anim.Play("appear");
  EXPECT_FALSE(s.anim.IsPlaying());
  EXPECT_EQ(s.X(), 0);
  s.Frames(1);
  EXPECT_EQ(s.anim.CurrentClipName(), "appear");
  EXPECT_TRUE(s.anim.IsPlaying());
  EXPECT_EQ(s.X(), 100);

  AnimScene automatic;
  automatic.anim.playAutomatically = true;
  automatic.anim.Play("appear");
  automatic.Frames(1);
  EXPECT_EQ(automatic.anim.CurrentClipName(), "idle") << "the request is dropped";
  EXPECT_EQ(automatic.X(), 0);

  AnimScene stopped;
  stopped.anim.Play("appear");
  stopped.anim.Stop();
  stopped.Frames(1);
  EXPECT_FALSE(stopped.anim.IsPlaying());

  // A name too long to live inside the string object: the request is read
  // before it is cleared.
  AnimScene longName;
  longName.anim.animationClips.push_back(Asset("TheAlliancePanelAppearsSlowly", 300, 400));
  longName.anim.Play("TheAlliancePanelAppearsSlowly");
  longName.Frames(1);
  EXPECT_EQ(longName.anim.CurrentClipName(), "TheAlliancePanelAppearsSlowly");
  EXPECT_EQ(longName.X(), 300);
}

// Play on a running clip leaves its time alone, which the unchanged x and the further movement
// show together. Stop rewinds a clip that is still running but does not touch one that has ended.
// After a Stop, Play starts from the first key again.
TEST(SimpleTransformAnimation, PlayingAPlayingClipDoesNotRestartIt) {
  AnimScene s;
  s.Frames(1);
  s.anim.Play("idle");
  s.Frames(30);
  const float x = s.X();
  s.anim.Play("idle");
  EXPECT_EQ(s.X(), x);
  s.Frames(1);
  EXPECT_GT(s.X(), x);
  s.anim.Stop();
  EXPECT_EQ(s.X(), 0) << "stop shows the first keys";
  s.anim.Play("idle");
  EXPECT_TRUE(s.anim.IsPlaying());
  s.Frames(61);
  EXPECT_EQ(s.X(), 10);
  EXPECT_FALSE(s.anim.IsPlaying());
  s.anim.Stop();
  EXPECT_EQ(s.X(), 10) << "a finished clip is left as it ended";
}

// The clips drive different properties, position and scale, so they can overlap without
// overwriting each other. The nameless clip in the list must not upset the lookup of the others.
// "idle" gets 10 + 10 + 45 = 65 frames in all, enough for its one second although "pulse" was
// stopped meanwhile.
TEST(SimpleTransformAnimation, ASecondClipRunsBesideTheFirst) {
  AnimScene s;
  s.anim.animationClips.push_back(std::make_shared<KeyAnimationClip>());
  auto scale = std::make_shared<KeyAnimationClip>();
  scale->name = "pulse";
  scale->scaleAnimation.keys = {V3(0, 1, 1, 1), V3(1, 2, 2, 2)};
  s.anim.animationClips.push_back(scale);
  s.Frames(1);
  s.anim.Play("idle");
  s.Frames(10);
  s.anim.Play("pulse");
  EXPECT_EQ(s.anim.CurrentClipName(), "pulse");
  s.Frames(10);
  EXPECT_TRUE(s.anim.GetClip("idle")->IsPlaying());
  s.anim.Stop();
  EXPECT_FALSE(s.anim.IsPlaying());
  EXPECT_EQ(s.transform.LocalScale().x, 1);
  EXPECT_TRUE(s.anim.GetClip("idle")->IsPlaying()) << "only the current clip stops";
  s.Frames(45);
  EXPECT_EQ(s.X(), 10);
}

TEST(SimpleTransformAnimation, AutomaticPlayStartsAtItsStartPoint) {
  AnimScene half;
  half.anim.playAutomatically = true;
  half.anim.startTime = 0.5f;
  half.Frames(1);
  EXPECT_NEAR(half.anim.CurrentClip()->NormalizedTime(), 0.5, 1e-6);
  // Half of the one second clip is left, 30 frames, with one to spare.
  half.Frames(31);
  EXPECT_EQ(half.X(), 10);
  EXPECT_FALSE(half.anim.IsPlaying());

  // The generator is shared by the whole program. Seeding it again makes the component's draw
  // repeat `drawn`, provided nothing else draws in between.
  UiRandom::Seed(7);
  const float drawn = UiRandom::Value();
  UiRandom::Seed(7);
  AnimScene random;
  random.anim.playAutomatically = true;
  random.anim.startAtRandomTime = true;
  random.Frames(1);
  EXPECT_NEAR(random.anim.CurrentClip()->NormalizedTime(), drawn, 1e-6);
}

TEST(SimpleTransformAnimation, EnablingAgainReplaysTheAutomaticClip) {
  AnimScene s;
  s.anim.playAutomatically = true;
  // Seventy frames outlast the one second clip, so x has reached 10 and must jump back to 0 when
  // the component is enabled again.
  s.Frames(70);
  EXPECT_FALSE(s.anim.IsPlaying());
  s.anim.SetEnabled(false);
  s.anim.SetEnabled(true);
  EXPECT_TRUE(s.anim.IsPlaying());
  EXPECT_EQ(s.X(), 0);
}

TEST(SimpleTransformAnimation, NothingPlaysOnAnInactiveTargetOrWithoutTheClip) {
  AnimScene s;
  s.Frames(1);
  s.target.SetActive(false);
  s.anim.Play("idle");
  EXPECT_FALSE(s.anim.IsPlaying());
  s.target.SetActive(true);
  s.anim.Play("nothing");
  s.anim.Play("");
  EXPECT_FALSE(s.anim.IsPlaying());
  // Refused requests leave no trace: the current name stays empty.
  EXPECT_EQ(s.anim.CurrentClipName(), "");
}

TEST(SimpleTransformAnimation, ClipsByNameAndByIndex) {
  AnimScene s;
  s.anim.animationClips = {Asset("idle", 0, 1, 2)};
  EXPECT_NE(s.anim.GetClip("idle"), nullptr);
  // Lookup by name gives the component's private copy, while lookup by index gives the entry of
  // the list itself. State changed on one is not to be expected on the other.
  EXPECT_NE(s.anim.GetClip("idle"), s.anim.GetClipByIndex(0)) << "the copy, not the asset";
  EXPECT_EQ(s.anim.GetClipByIndex(1), nullptr);
  EXPECT_EQ(s.anim.GetClipByIndex(-1), nullptr);
  EXPECT_FLOAT_EQ(s.anim.GetDefaultClipDuration(), 2);
  s.anim.defaultClipName = "missing";
  EXPECT_EQ(s.anim.GetDefaultClipDuration(), 0);
}

// The factor multiplies the clip's own speed, not the result of the last play, so three plays give
// 2, 2, 2 and not 2, 4, 8. Once a caller sets the clip to 3, the next play gives 3 * 2 = 6.
TEST(SimpleTransformAnimation, TheSpeedFactorAppliesOncePerPlay) {
  AnimScene s;
  s.anim.SetSpeed(2);
  s.Frames(1);
  for (int play = 0; play < 3; ++play) {
    s.anim.Play("idle");
    EXPECT_FLOAT_EQ(s.anim.GetClip("idle")->Speed(), 2) << "play " << play;
    s.Frames(31);
    EXPECT_FALSE(s.anim.IsPlaying()) << "play " << play;
  }
  // A speed set on the clip by a caller is the clip's own from then on.
  s.anim.GetClip("idle")->SetSpeed(3);
  s.anim.Play("idle");
  EXPECT_FLOAT_EQ(s.anim.GetClip("idle")->Speed(), 6);
}

struct RectScene {
  platform::ui::testing::UiScene scene;
  platform::ui::RectTransform& element = scene.Add("element", nullptr, {0, 0}, {50, 50});
  UIRectAnimationComponent& anim = element.Object().AddComponent<UIRectAnimationComponent>();

  RectScene() {
    anim.targetTransform = &element;
    anim.defaultClipName = "show";
    anim.animationClips.resize(2);
    anim.animationClips[0].name = "show";
    anim.animationClips[0].positionAnimation.keys = {V3(0, 0), V3(1, 30)};
    anim.animationClips[1].name = "hide";
    anim.animationClips[1].scaleAnimation.keys = {V3(0, 1, 1, 1), V3(0.5f, 0, 0, 0)};
  }
};

TEST(UIRectAnimationComponent, PlaysInlineClipsByName) {
  RectScene s;
  // Play with a name works at once here, but Play without one waits for the first frame. "hide"
  // then keeps running beside "show", which is why the scale reaches 0 while x reaches 30.
  s.anim.Play("hide");
  EXPECT_TRUE(s.anim.IsPlaying()) << "by name from creation on";
  s.anim.Play();
  EXPECT_EQ(s.anim.CurrentClipName(), "hide");
  s.scene.m.loop.Frames(1);
  EXPECT_EQ(s.anim.CurrentClipName(), "show") << "the default clip, at the first frame";
  EXPECT_TRUE(s.anim.IsPlaying());
  EXPECT_FLOAT_EQ(s.anim.GetDefaultClipDuration(), 1);
  ASSERT_NE(s.anim.GetClip("hide"), nullptr);
  EXPECT_FLOAT_EQ(s.anim.GetClip("hide")->Length(), 0.5f);
  s.scene.m.loop.Frames(60);
  EXPECT_EQ(s.element.AnchoredPosition().x, 30);
  EXPECT_EQ(s.element.LocalScale().x, 0);
  s.anim.Play("show");
  s.scene.m.loop.Frames(5);
  s.anim.GoToLastFrame();
  EXPECT_EQ(s.element.AnchoredPosition().x, 30);
  EXPECT_FALSE(s.anim.IsPlaying());
}

TEST(UIRectAnimationComponent, ReplacedClipListsAreTakenUp) {
  RectScene s;
  s.anim.Play("show");
  s.scene.m.loop.Frames(5);
  // Growing from 2 to 40 reallocates the vector, so pointers to the old clips would dangle. The
  // component has to notice the change, report that nothing plays and find "show" again in the new
  // storage.
  s.anim.animationClips.resize(40);  // moves the clips
  EXPECT_FALSE(s.anim.IsPlaying());
  s.anim.Play("show");
  EXPECT_TRUE(s.anim.IsPlaying());
  EXPECT_EQ(s.element.AnchoredPosition().x, 0);
}

TEST(UIRectOpacityAnimationComponent, FadesThroughItsCanvasGroup) {
  platform::ui::testing::UiScene scene;
  auto& element = scene.Add("element", nullptr, {0, 0}, {50, 50});
  auto& group = element.Object().AddComponent<platform::ui::CanvasGroup>();
  auto& anim = element.Object().AddComponent<UIRectOpacityAnimationComponent>();
  anim.targetTransform = &element;
  anim.playAutomatically = true;
  anim.defaultClipName = "fade";
  anim.opacityAnimationClips.resize(1);
  anim.opacityAnimationClips[0].name = "fade";
  // The clip fades the group it points to itself; the component's target serves the movement
  // tracks.
  anim.opacityAnimationClips[0].canvasGroup = &group;
  anim.opacityAnimationClips[0].opacityAnimation.keys = {F(0, 1), F(0.5f, 0)};
  scene.m.loop.Frames(1);
  EXPECT_TRUE(anim.IsPlaying());
  scene.m.loop.Frames(31);
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(anim.IsPlaying());
}

}  // namespace

namespace {

TEST(TransformAnimationPlayer, PlaysAnimationsAndSpritesTogether) {
  AnimScene s;
  auto& other = s.m.engine.CreateObject("other");
  auto& otherTransform = platform::world::Transform::Of(other);
  auto& second = s.m.engine.CreateObject("anim2").AddComponent<SimpleTransformAnimation>();
  second.targetTransform = &other;
  second.defaultClipName = "idle";
  second.animationClips = {Asset("idle", 0, 4)};

  auto& spriteObject = s.m.engine.CreateObject("sprite");
  auto& renderer = spriteObject.AddComponent<platform::world::SpriteRenderer>();
  auto& sprites = spriteObject.AddComponent<SpriteAnimation>();
  sprites.spriteRenderer = &renderer;
  sprites.playAutomatically = false;
  sprites.defaultClipName = "idle";
  SpriteAnimationClip blink;
  blink.name = "appear";
  blink.wrapMode = static_cast<int32_t>(WrapMode::Once);
  blink.sprites = {platform::ui::MakeSprite("a", {1, 1}, "s"), platform::ui::MakeSprite("b", {1, 1}, "s")};
  SpriteAnimationClip idle = blink;
  idle.name = "idle";
  sprites.clips = {blink, idle};

  auto& player = s.m.engine.CreateObject("player").AddComponent<TransformAnimationPlayer>();
  // The lists contain empty references on purpose, which the player must pass over.
  player.animations = {&s.anim, {}, &second};
  player.spriteAnimations = {{}, &sprites};
  player.playAutomatically = true;
  player.useSpeedOverride = true;
  player.speedOverride = 2;
  s.Frames(1);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_TRUE(s.anim.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_TRUE(sprites.IsPlaying("idle"));
  // The override reaches the sprite clip as well as the key clips. At speed 2 the one second clips
  // need 30 frames.
  EXPECT_FLOAT_EQ(sprites.GetClip("idle")->Speed(), 2);
  s.Frames(31);
  EXPECT_EQ(s.X(), 10) << "at twice the speed";
  EXPECT_EQ(otherTransform.LocalPosition().x, 4);
  EXPECT_FALSE(player.IsPlaying());

  // By name: only the animations that have the clip.
  player.Play("appear");
  EXPECT_TRUE(s.anim.IsPlaying());
  EXPECT_EQ(s.anim.CurrentClipName(), "appear");
  EXPECT_FALSE(second.IsPlaying());
  EXPECT_TRUE(sprites.IsPlaying("appear"));
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  // Stop reaches each part in its own way: the key animation returns to its first key at 100, and
  // the sprite animation clears its renderer.
  EXPECT_EQ(s.X(), 100);
  EXPECT_FALSE(renderer.HasSprite());
}

}  // namespace
