/*
 * Checks the synthesiser on buffers of at most a tenth of a second, except where a refused
 * argument is the point. Tones are added to silent buffers and compared as floats, while the
 * encoder's output is read back as 16-bit samples. Lengths written as n / 22050 are counts of
 * frames at the default rate.
 */
#include "resources/sound/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace trelk::sound {
namespace {

// Skips the 44-byte header, so sample 3 is at byte 50; the caller checks the file's size first.
int16_t SampleAt(const std::vector<uint8_t>& wav, size_t i) {
  int16_t v = 0;
  std::memcpy(&v, wav.data() + 44 + 2 * i, 2);
  return v;
}

// Without an attack the tone is at full strength from its start. At 1000 Hz a cycle takes about 22
// frames.
Tone Beep(double seconds) {
  Tone t;
  t.hz = 1000;
  t.seconds = seconds;
  t.attack = 0;
  return t;
}

TEST(Synth, ATonePastTheEndWrapsToTheStartOnlyWhenAsked) {
  // 100 frames; the tone starts at frame 80 and lasts 40 frames.
  Pcm wrapped = Silence(100.0 / 22050);
  Pcm cut = wrapped;
  AddTone(wrapped, 80.0 / 22050, Beep(40.0 / 22050), true);
  AddTone(cut, 80.0 / 22050, Beep(40.0 / 22050), false);
  ASSERT_EQ(wrapped.Frames(), 100u);
  float headWrapped = 0, headCut = 0;
  // Frames 80 to 99 hold the tone's first half, and the other 20 land here. Magnitudes are summed
  // because the two halves of a wave would cancel.
  for (size_t i = 0; i < 20; ++i) {
    headWrapped += std::abs(wrapped.samples[i]);
    headCut += std::abs(cut.samples[i]);
  }
  EXPECT_GT(headWrapped, 0.5f);
  EXPECT_EQ(headCut, 0.0f);
  EXPECT_FLOAT_EQ(wrapped.samples[90], cut.samples[90]);
  for (size_t i = 20; i < 80; ++i) EXPECT_EQ(wrapped.samples[i], 0.0f) << i;
}

TEST(Synth, SamplesAreWrittenClippedAndNaNAsSilence) {
  Pcm pcm = Silence(4.0 / 22050);
  pcm.samples = {2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f};
  const std::vector<uint8_t> wav = EncodeWav(pcm);
  ASSERT_EQ(wav.size(), 44u + 8);
  EXPECT_EQ(SampleAt(wav, 0), 32767);
  EXPECT_EQ(SampleAt(wav, 1), -32767);
  EXPECT_EQ(SampleAt(wav, 2), 0);
  // 0.5 * 32767 is 16383.5, so this also pins rounding rather than truncation.
  EXPECT_EQ(SampleAt(wav, 3), 16384);
}

TEST(Synth, NoiseIsTheSameForTheSameSeed) {
  Tone hiss;
  hiss.wave = Wave::Noise;
  hiss.hz = 11025;
  hiss.seconds = 0.01;
  Pcm a = Silence(0.01), b = Silence(0.01), c = Silence(0.01);
  AddTone(a, 0, hiss);
  AddTone(b, 0, hiss);
  hiss.seed = 2;
  AddTone(c, 0, hiss);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
}

TEST(Synth, BuffersAndTonesNoFileCanHoldAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(Silence(-1), std::invalid_argument);
  EXPECT_THROW(Silence(nan), std::invalid_argument);
  EXPECT_THROW(Silence(1e30), std::invalid_argument);
  EXPECT_THROW(Silence(1, 0), std::invalid_argument);
  EXPECT_THROW(Silence(1, 22050, 3), std::invalid_argument);

  Pcm pcm = Silence(0.1);
  for (double hz : {0.0, -5.0, nan, std::numeric_limits<double>::infinity()}) {
    Tone t = Beep(0.05);
    t.hz = hz;
    EXPECT_THROW(AddTone(pcm, 0, t), std::invalid_argument) << hz;
  }
  Tone down = Beep(0.05);
  // Zero would mean no sweep, so a negative value is used.
  down.endHz = -1;
  EXPECT_THROW(AddTone(pcm, 0, down), std::invalid_argument);
  EXPECT_THROW(AddTone(pcm, nan, Beep(0.05)), std::invalid_argument);
  EXPECT_THROW(AddTone(pcm, 0, Beep(1e30)), std::invalid_argument);

  Pcm partial = Silence(0.01, 22050, 2);
  // Leaves an odd number of samples in a stereo buffer, hence half a frame.
  partial.samples.pop_back();
  EXPECT_THROW(EncodeWav(partial), std::invalid_argument);
  Pcm noChannels;
  noChannels.channels = 0;
  EXPECT_THROW(EncodeWav(noChannels), std::invalid_argument);
}

}  // namespace
}  // namespace trelk::sound
