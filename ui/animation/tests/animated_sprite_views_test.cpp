/*
 * Steps a manually driven engine and reads back which sprite is shown, so the timing of
 * sprite-sequence views can be checked frame by frame. Each view is configured while its object is
 * inactive, and activating the object starts playback. From then on the tests alternate between
 * stepping the loop and comparing the displayed sprite name, the running flag and the object's
 * active flag. The custom view draws through a sprite renderer and the image view through a UI
 * image. The last two tests add an audio device to show which of the two views delays its
 * switch-off while a sound plays.
 */
#include "ui/animation/animated_sprite_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/main_loop.h"
#include "platform/ui/testing/ui_scene.h"
#include "platform/world/transform.h"
#include "ui/animation/ui_random.h"
#include "ui/media/sound_source.h"

namespace {

using platform::ui::SpriteRef;

// The index is part of the name, so a test can tell from the name alone which frame is showing:
// Sprites(3) gives s0, s1 and s2.
std::vector<SpriteRef> Sprites(int n) {
  std::vector<SpriteRef> out;
  for (int i = 0; i < n; ++i) out.push_back(platform::ui::MakeSprite("s" + std::to_string(i), {4, 4}, "fx"));
  return out;
}

// A view on an object made inactive, so that its fields are set before it
// wakes, as a template's are.
struct ViewScene {
  // Members are initialised in declaration order and the ones below depend on this: the engine
  // must exist before MakeObject runs, and the object before components are added to it.
  platform::engine::ManualEngine m;
  platform::engine::GameObject& object = MakeObject();
  platform::world::SpriteRenderer& renderer = object.AddComponent<platform::world::SpriteRenderer>();
  AnimatedCustomSpritesView& view = object.AddComponent<AnimatedCustomSpritesView>();

  platform::engine::GameObject& MakeObject() {
    auto& o = m.engine.CreateObject("effect");
    o.SetActive(false);
    return o;
  }
  // A dash stands for a cleared renderer, so "no sprite" can be recorded and compared like a name.
  std::string Shown() const { return renderer.HasSprite() ? renderer.SpriteName() : "-"; }
  double Now() const { return m.engine.GetTime().GameTime(); }
  // The sprite shown after each 10 ms frame, until `seconds`.
  std::vector<std::string> Record(double seconds) {
    std::vector<std::string> out;
    // The limit is an absolute game time, not a duration: Record(0.1) followed by Record(0.2) runs
    // ten frames and then ten more. The small slack keeps a sum of 0.01 steps that lands just
    // under the limit from adding an extra frame.
    while (Now() + 1e-9 < seconds) {
      m.loop.Step(0.01);
      out.push_back(Shown());
    }
    return out;
  }
};

// With four sprites of 100 ms, s0 shows at activation and s1, s2 and s3 follow at 100, 200 and 300
// ms. The last one is still there at 400 ms (index 39) and is gone at 410 ms (index 40). Ending
// clears the sprite but leaves the object active, since disableOnEnd is not set.
TEST(AnimatedCustomSpritesView, ShowsEachSpriteForItsIntervalThenClears) {
  ViewScene s;
  s.view.intervalMS = 100;
  s.view.SetSprites(Sprites(4));
  s.object.SetActive(true);
  EXPECT_EQ(s.Shown(), "s0");
  EXPECT_TRUE(s.view.IsRunning());
  const std::vector<std::string> seen = s.Record(0.5);
  // After frame k the time is (k + 1) x 10 ms.
  EXPECT_EQ(seen[8], "s0");
  EXPECT_EQ(seen[9], "s1");
  EXPECT_EQ(seen[19], "s2");
  EXPECT_EQ(seen[29], "s3");
  EXPECT_EQ(seen[39], "s3") << "the end comes one frame and the interval after the last";
  EXPECT_EQ(seen[40], "-");
  EXPECT_FALSE(s.view.IsRunning());
  EXPECT_TRUE(s.object.ActiveSelf());
}

TEST(AnimatedCustomSpritesView, LoopsFromARandomFrame) {
  UiRandom::Seed(3);
  const int expectedStart = UiRandom::Index(5);
  // Seeding again with the same number makes the view draw the index that was just drawn above.
  // Any other draw between here and the activation would break the match.
  UiRandom::Seed(3);
  ViewScene s;
  s.view.loop = true;
  s.view.startWithRandomFrame = true;
  // The interval equals the step used below, so each step advances by exactly one sprite.
  s.view.intervalMS = 10;
  s.view.SetSprites(Sprites(5));
  s.object.SetActive(true);
  // The sprite shown on activation is entry 0, so the start frame itself is checked too. Twelve
  // steps over five sprites wrap at least twice; from a start of 2 the names run s2, s3, s4, s0
  // and so on.
  std::vector<std::string> seen{s.Shown()};
  for (int i = 0; i < 12; ++i) {
    s.m.loop.Step(0.01);
    seen.push_back(s.Shown());
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], "s" + std::to_string((expectedStart + i) % 5)) << i;
  }
  EXPECT_TRUE(s.view.IsRunning());
  s.object.SetActive(false);
  EXPECT_FALSE(s.view.IsRunning());
}

// Three sprites of 20 ms are over well before 0.2 s, so each scene is read after its end. The
// flags choose what remains: the first sprite, the last sprite, or an object switched off.
TEST(AnimatedCustomSpritesView, EndsWithTheFirstOrLastFrameOrSwitchedOff) {
  ViewScene first;
  first.view.firstFrameStay = true;
  first.view.intervalMS = 20;
  first.view.SetSprites(Sprites(3));
  first.object.SetActive(true);
  first.Record(0.2);
  EXPECT_EQ(first.Shown(), "s0");

  ViewScene last;
  last.view.lastFrameStay = true;
  last.view.intervalMS = 20;
  last.view.SetSprites(Sprites(3));
  last.object.SetActive(true);
  last.Record(0.2);
  EXPECT_EQ(last.Shown(), "s2");

  ViewScene off;
  off.view.disableOnEnd = true;
  off.view.intervalMS = 20;
  off.view.SetSprites(Sprites(3));
  off.object.SetActive(true);
  off.Record(0.2);
  EXPECT_FALSE(off.object.ActiveSelf());
  EXPECT_FALSE(off.view.IsRunning());
}

TEST(AnimatedCustomSpritesView, PulsesAlongItsScaleCurve) {
  ViewScene s;
  s.view.scalaAnimationEnabled = true;
  // The curve is read by the sprite's place between first and last. For three sprites the places
  // are 0, 0.5 and 1, which give scales of 1, 1.5 and 2.
  s.view.scaleAnimation = platform::render::AnimationCurve::Linear(0, 1, 1, 2);
  s.view.intervalMS = 100;
  s.view.SetSprites(Sprites(3));
  s.object.SetActive(true);
  auto& t = platform::world::Transform::Of(s.object);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
  s.Record(0.1);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f);
  s.Record(0.2);
  EXPECT_FLOAT_EQ(t.LocalScale().z, 2);
}

// One sprite, no interval, looping: a defined scale and a frame per pass.
TEST(AnimatedCustomSpritesView, ASingleSpriteWithoutIntervalStillAdvances) {
  // One sprite leaves no distance between first and last index to divide by, so the scale has to
  // be the curve's starting value, 1. A NaN would fail the float comparison as well. The loop must
  // also give up control once per pass, or stepping the frames would not return.
  ViewScene s;
  s.view.loop = true;
  s.view.scalaAnimationEnabled = true;
  s.view.scaleAnimation = platform::render::AnimationCurve::Linear(0, 1, 1, 3);
  s.view.SetSprites(Sprites(1));
  s.object.SetActive(true);
  s.m.loop.Frames(5);
  EXPECT_EQ(s.Shown(), "s0");
  EXPECT_FLOAT_EQ(platform::world::Transform::Of(s.object).LocalScale().x, 1);
  EXPECT_TRUE(s.view.IsRunning());
}

// A list that was never set and a list set to empty behave differently. Without a list no run
// begins, so disableOnEnd has nothing to act on and the object stays active. An empty list begins
// a run that ends inside SetActive, which switches the object off before any frame is stepped.
TEST(AnimatedCustomSpritesView, WithoutSpritesNothingStartsAndAnEmptyListEndsAtOnce) {
  ViewScene none;
  none.view.disableOnEnd = true;
  none.object.SetActive(true);
  EXPECT_FALSE(none.view.IsRunning());
  none.m.loop.Frames(3);
  EXPECT_TRUE(none.object.ActiveSelf());

  ViewScene empty;
  empty.view.disableOnEnd = true;
  empty.view.SetSprites({});
  empty.object.SetActive(true);
  EXPECT_FALSE(empty.object.ActiveSelf());
  EXPECT_FALSE(empty.renderer.HasSprite());
}

TEST(AnimatedCustomSpritesView, NewSpritesWaitForTheNextStart) {
  ViewScene s;
  s.view.intervalMS = 100;
  s.view.SetSprites(Sprites(2));
  s.object.SetActive(true);
  // The run in progress keeps the list it started with, so s1 still appears at 100 ms. The
  // replacement is picked up by StartAnimation, which shows its first sprite immediately, without
  // waiting for a frame.
  s.view.SetSprites({platform::ui::MakeSprite("other", {1, 1}, "fx")});
  s.Record(0.1);
  EXPECT_EQ(s.Shown(), "s1");
  s.view.StartAnimation();
  EXPECT_EQ(s.Shown(), "other");
  s.view.StopAnimation();
  EXPECT_FALSE(s.view.IsRunning());
}

TEST(AnimatedImageUI, DrawsIntoItsImage) {
  platform::ui::testing::UiScene scene;
  auto& image = scene.AddImage("flash", nullptr, {0, 0}, {10, 10});
  image.Object().SetActive(false);
  auto& view = image.Object().AddComponent<AnimatedImageUI>();
  view.intervalMS = 50;
  view.disableOnEnd = true;
  view.sprites = Sprites(2);
  image.Object().SetActive(true);
  EXPECT_EQ(image.GetSprite()->name, "s0");
  // Four frames of a sixtieth are about 67 ms, which is past the first 50 ms interval but short of
  // the second. Ten more go well beyond the end.
  scene.m.loop.Frames(4);
  EXPECT_EQ(image.GetSprite()->name, "s1");
  scene.m.loop.Frames(10);
  EXPECT_EQ(image.GetSprite(), nullptr);
  EXPECT_FALSE(image.Object().ActiveSelf());
}

// A mono 16-bit WAV of a short tone.
std::vector<uint8_t> Tone() {
  const uint32_t rate = 22050;
  // A tenth of a second is 2205 samples, matching the 0.1 length the tests give to SoundClip.
  const uint32_t n = rate / 10;
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v, int bytes) {
    // WAV fields are little-endian, so the lowest byte goes first: 22050 (0x5622) in four bytes
    // becomes 22 56 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
  text("RIFF");
  // The RIFF size leaves out its own 8-byte header. It counts 4 bytes for WAVE, 24 for the format
  // chunk and 8 for the data header, 36 in all, plus two bytes per sample: 36 + 4410 = 4446.
  put(36 + n * 2, 4);
  text("WAVE");
  text("fmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  text("data");
  put(n * 2, 4);
  for (uint32_t i = 0; i < n; ++i) {
    // Going through int16_t first keeps the two's complement bits of negative samples; converting
    // a negative floating-point value straight to an unsigned type is undefined.
    put(static_cast<uint16_t>(static_cast<int16_t>(4000 * std::sin(i * 0.1))), 2);
  }
  return out;
}

class ViewSoundTest : public ::testing::Test {
 protected:
  // This runs before the first fixture object is built, so the variable is already set when the
  // device member is constructed and no sound hardware is needed.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // Declared before the scene so that it is constructed first and destroyed last, because the
  // output component inside the scene's engine is given a reference to it.
  platform::audio::AudioDevice device;
  ViewScene s;
  AudioOutput& output = s.m.engine.CreateObject("Audio").AddComponent<AudioOutput>(device);
};

TEST_F(ViewSoundTest, SwitchesOffOnlyOnceItsSoundHasEnded) {
  auto& sound = s.object.AddComponent<SoundSource>();
  sound.SetClip(std::make_shared<SoundClip>("hit", 0.1, device.ClipFromBytes("hit", Tone())));
  // The clip lasts 0.1 s and would finish during the 0.2 s recorded below. Looping keeps it
  // playing until Stop, so the moment it ends is under the test's control.
  sound.SetLoop(true);
  s.view.disableOnEnd = true;
  s.view.intervalMS = 20;
  s.view.SetSprites(Sprites(2));
  s.object.SetActive(true);
  sound.Play();
  ASSERT_TRUE(sound.IsPlaying());
  s.Record(0.2);
  EXPECT_EQ(s.Shown(), "-") << "cleared first";
  EXPECT_TRUE(s.object.ActiveSelf()) << "while the sound plays";
  // While it waits for the sound the view still counts as running, although its sprite is already
  // cleared. One step after Stop is enough for it to switch off.
  EXPECT_TRUE(s.view.IsRunning());
  sound.Stop();
  s.m.loop.Step(0.01);
  EXPECT_FALSE(s.object.ActiveSelf());
  EXPECT_FALSE(s.view.IsRunning());
}

// The counterpart of the test above: the sound loops and is not stopped, yet five frames (about 83
// ms) suffice for a single 20 ms sprite to end and the object to go inactive.
TEST_F(ViewSoundTest, AnImageViewNeverWaitsForSound) {
  platform::ui::testing::UiScene scene;
  auto& image = scene.AddImage("flash", nullptr, {0, 0}, {10, 10});
  image.Object().SetActive(false);
  auto& sound = image.Object().AddComponent<SoundSource>();
  scene.m.engine.CreateObject("Audio").AddComponent<AudioOutput>(device);
  sound.SetClip(std::make_shared<SoundClip>("hit", 0.1, device.ClipFromBytes("hit", Tone())));
  sound.SetLoop(true);
  auto& view = image.Object().AddComponent<AnimatedImageUI>();
  view.disableOnEnd = true;
  view.intervalMS = 20;
  view.sprites = Sprites(1);
  image.Object().SetActive(true);
  sound.Play();
  scene.m.loop.Frames(5);
  EXPECT_FALSE(image.Object().ActiveSelf());
}

}  // namespace
