/*
 * Plays generated sine tones through real AudioDevice and AudioSource objects, then checks the
 * device's own record of what was started and SDL_mixer's count of busy channels. The fixture's
 * tests run on SDL's dummy driver and need no sound hardware, while the mix test uses the disk
 * driver and inspects the samples it wrote. SDL's settings come from environment variables that
 * are read when a device opens, so they have to be set before one is constructed.
 */
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::audio {
namespace {

// A mono 16-bit PCM WAV file of a sine tone.
std::string WriteTone(const std::string& name, float seconds, float hz, int16_t amplitude = 8000) {
  const uint32_t rate = 22050;
  // 0.2 s at 22050 Hz gives 4410 samples, 8820 bytes of data.
  const auto n = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> pcm(n);
  for (uint32_t i = 0; i < n; ++i) {
    pcm[i] = static_cast<int16_t>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  auto path = (std::filesystem::path(::testing::TempDir()) / name).string();
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = n * 2;
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8 leading bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
  return path;
}

class AudioTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object exists, so the device member already opens on the dummy
  // driver.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  AudioDevice device;
};

TEST_F(AudioTest, ClipsAreReadOncePerPathAndBadFilesRefused) {
  std::string path = WriteTone("tone.wav", 0.2f, 440);
  auto a = device.Clip(path);
  // The same pointer, not just an equal clip: the second call reused the first one's.
  EXPECT_EQ(device.Clip(path), a);
  EXPECT_EQ(a->Path(), path);
  EXPECT_THROW(device.Clip(path + ".missing"), std::runtime_error);
  std::string junk = (std::filesystem::path(::testing::TempDir()) / "junk.wav").string();
  std::ofstream(junk) << "not a sound";
  EXPECT_THROW(device.Clip(junk), std::runtime_error);
}

TEST_F(AudioTest, ASourcePlaysLoopsStopsAndIsRecorded) {
  auto music = device.Clip(WriteTone("music.wav", 0.5f, 220));
  AudioSource source(device);
  source.Play();  // no clip: nothing
  EXPECT_TRUE(device.Played().empty());
  source.SetClip(music);
  source.loop = true;
  source.SetVolume(0.5f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  source.SetMute(true);
  source.Play();
  // Two records for three Play calls, as the one without a clip left none. Muting shows up as
  // volume 0 in the second record and leaves the first at 0.5.
  ASSERT_EQ(device.Played().size(), 2u);
  EXPECT_EQ(device.Played()[0].path, music->Path());
  EXPECT_TRUE(device.Played()[0].loop);
  EXPECT_FLOAT_EQ(device.Played()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(device.Played()[1].volume, 0);
}

TEST_F(AudioTest, OneShotsPlayBesideTheSourceAndOutliveItsStop) {
  auto music = device.Clip(WriteTone("loop.wav", 0.5f, 220));
  // Five seconds long, so the click cannot run out by itself before the channels are counted.
  auto click = device.Clip(WriteTone("click.wav", 5, 880));
  AudioSource source(device);
  source.SetClip(music);
  source.loop = true;
  source.SetVolume(0.8f);
  source.Play();
  source.PlayOneShot(click, 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 2);
  source.Stop();
  EXPECT_EQ(Mix_Playing(-1), 1);  // the one-shot plays on
  ASSERT_EQ(device.Played().size(), 2u);
  EXPECT_TRUE(device.Played()[1].oneShot);
  EXPECT_FALSE(device.Played()[1].loop);
  // The source's volume times the one-shot's own: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(device.Played()[1].volume, 0.4f);
}

// The window takes SDL's choice, which the environment steers; a driver
// named wins over it (the headless client's silent one), for that device
// only.
TEST(AudioDeviceDriver, ANamedDriverWinsOverTheEnvironmentsAndSDLsChoiceFollowsIt) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_THROW(AudioDevice(), std::runtime_error);
  {
    AudioDevice named("dummy");
    EXPECT_EQ(named.Driver(), "dummy");
  }
  // Fails again once the named device is gone, so naming a driver did not alter the environment.
  EXPECT_THROW(AudioDevice(), std::runtime_error);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioDevice chosen;
  EXPECT_EQ(chosen.Driver(), "dummy");
}

TEST(AudioDeviceMix, ThreeLoudEffectsAtOnceMixWithoutClipping) {
  const std::string out = (std::filesystem::path(::testing::TempDir()) / "mix.raw").string();
  // Otherwise a mix left by an earlier run could be measured in place of this one.
  std::filesystem::remove(out);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  // As loud as the built-in effects, in phase: the worst meeting of three.
  const std::string tone = WriteTone("loud.wav", 0.4f, 440, static_cast<int16_t>(0.7 * 32767));
  {
    AudioDevice device("disk");
    const auto clip = device.Clip(tone);
    AudioSource source(device);
    // Each tone peaks at 22936, so three in phase would reach 68808 if simply added, over twice
    // what 16 bits hold.
    for (int i = 0; i < 3; ++i) source.PlayOneShot(clip, 1.0f);
    // Longer than the 0.4 s tone; the closing brace then destroys the device before its file is
    // read.
    SDL_Delay(600);
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::ifstream f(out, std::ios::binary);
  std::vector<int16_t> mixed;
  int16_t v = 0;
  while (f.read(reinterpret_cast<char*>(&v), sizeof v)) mixed.push_back(v);
  ASSERT_GT(mixed.size(), 44100u / 10) << "the disk driver wrote the mix";
  int peak = 0;
  int clipped = 0;
  for (int16_t s : mixed) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (s >= 32767 || s <= -32768) ++clipped;
  }
  EXPECT_EQ(clipped, 0) << "peak " << peak;
  // Guards the other side: silence would also pass the clipping check.
  EXPECT_GT(peak, 0.5 * 32767) << "still audible";
}

}  // namespace
}  // namespace platform::audio
