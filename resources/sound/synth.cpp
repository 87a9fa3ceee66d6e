/*
 * Synthesises sound as float samples and packs them into WAV bytes. Silence creates a buffer of
 * fixed length, AddTone mixes tones into it, Normalise sets the final level and EncodeWav turns
 * the result into 16-bit PCM. Mixing may push samples beyond 1.0, which is harmless until
 * encoding, where they are clipped; hence Normalise belongs between the two.
 */
#include "resources/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace trelk::sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// Past this many frames a length no longer rounds to an integer safely (and
// is far beyond any sound of the game).
constexpr double kMaxFrames = 1u << 31;

// Numerical Recipes' LCG: the same sequence on every platform.
struct Lcg {
  uint32_t state;
  float Next() {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
    state = state * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, which a float holds exactly and which are the more random ones in
    // such a generator. The result runs from -1 up to just below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

// Takes exactly four characters; the terminating zero is not written.
void Put8(std::vector<uint8_t>& out, const char* four) {
  out.insert(out.end(), four, four + 4);
}
// Low byte first, as WAV requires: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace

// Samples are interleaved by channel. The length is rounded to whole frames: 0.06 s at 22050 Hz
// gives 1323.
Pcm Silence(double seconds, int rate, int channels) {
  if (!std::isfinite(seconds) || seconds < 0 || seconds * rate > kMaxFrames) {
    throw std::invalid_argument("sound length " + std::to_string(seconds) + " s");
  }
  if (rate <= 0) throw std::invalid_argument("sample rate " + std::to_string(rate));
  if (channels != 1 && channels != 2) {
    throw std::invalid_argument(std::to_string(channels) + " channels");
  }
  Pcm pcm;
  pcm.rate = rate;
  pcm.channels = channels;
  pcm.samples.assign(
      static_cast<size_t>(std::lround(seconds * rate)) * static_cast<size_t>(channels), 0.0f);
  return pcm;
}

double NoteHz(int midiNote) {
  // Note 69 is 440 Hz and every 12 semitones double the pitch, so 81 is 880 Hz.
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Adds to what the buffer already holds and never lengthens it. All checks run before the first
// sample is touched, so a throw leaves the buffer as it was.
void AddTone(Pcm& pcm, double at, const Tone& tone, bool wrap) {
  // A pitch of 0 would make the sweep's ratio infinite and every sample NaN.
  if (!(std::isfinite(tone.hz) && tone.hz > 0) || !std::isfinite(tone.endHz) || tone.endHz < 0) {
    throw std::invalid_argument("tone pitch " + std::to_string(tone.hz) + " Hz to " +
                                std::to_string(tone.endHz) + " Hz");
  }
  if (!std::isfinite(tone.seconds) || !std::isfinite(at) ||
      std::abs(tone.seconds * pcm.rate) > kMaxFrames || std::abs(at * pcm.rate) > kMaxFrames) {
    throw std::invalid_argument("tone time " + std::to_string(at) + " s for " +
                                std::to_string(tone.seconds) + " s");
  }
  const size_t frames = pcm.Frames();
  // An empty buffer must leave here, since the wrap below divides by the frame count.
  if (frames == 0 || tone.seconds <= 0) return;
  const auto length = static_cast<size_t>(std::lround(tone.seconds * pcm.rate));
  // A negative start is moved to 0, which delays the tone instead of cutting its beginning.
  const auto start = static_cast<size_t>(std::max(0L, std::lround(at * pcm.rate)));
  const auto channels = static_cast<size_t>(pcm.channels);
  // An end pitch of 0 stands for no sweep.
  const double ratio = tone.endHz > 0 ? tone.endHz / tone.hz : 1.0;
  // At least one frame, so that the rise below never divides by 0.
  const double attack = std::max(1.0, tone.attack * pcm.rate);
  // Equal-power pan; a mono buffer takes the middle.
  const double angle = (std::clamp(tone.pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
  // The factor of sqrt 2 makes a centred tone 1.0 on both sides, as loud per channel as in mono;
  // fully left gives about 1.41 and 0.
  const float left = channels == 2 ? static_cast<float>(std::cos(angle) * std::numbers::sqrt2) : 1;
  const float right = channels == 2 ? static_cast<float>(std::sin(angle) * std::numbers::sqrt2) : 1;

  Lcg noise{tone.seed};
  float held = noise.Next();
  float filtered = 0;
  double phase = 0;
  for (size_t i = 0; i < length; ++i) {
    size_t frame = start + i;
    if (frame >= frames) {
      if (!wrap) break;
      // The remainder also copes with tones longer than the buffer, which go round several times.
      // With 100 frames, frame 105 lands on 5.
      frame %= frames;
    }
    const double t = static_cast<double>(i) / static_cast<double>(length);
    double hz = tone.hz * (ratio == 1.0 ? 1.0 : std::pow(ratio, t));
    if (tone.vibratoDepth > 0) {
      hz *= 1 +
            tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * static_cast<double>(i) / pcm.rate);
    }
    // The phase is summed up step by step, so a changing pitch bends the wave without a jump.
    phase += hz / pcm.rate;
    // Must be read before the next line removes the whole cycles; noise draws its next value on
    // it.
    const bool wrapped = phase >= 1;
    phase -= std::floor(phase);

    float v = 0;
    switch (tone.wave) {
      case Wave::Sine:
        v = static_cast<float>(std::sin(kTau * phase));
        break;
      case Wave::Square:
        v = phase < tone.duty ? 0.8f : -0.8f;
        break;
      case Wave::Triangle:
        // Phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
        v = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        break;
      case Wave::Saw:
        v = static_cast<float>(2 * phase - 1) * 0.8f;
        break;
      case Wave::Noise:
        if (wrapped) held = noise.Next();
        // A simple low-pass filter: brightness 1 passes the held value unchanged, smaller values
        // lag behind it.
        filtered += static_cast<float>(tone.brightness) * (held - filtered);
        v = filtered;
        break;
    }
    // Counting from i + 1 keeps the first frame from being silent.
    const double rise = std::min(1.0, static_cast<double>(i + 1) / attack);
    // t stays below 1, so the base is above 0; a release of 0 gives a constant level.
    const double fall = std::pow(1 - t, tone.release);
    const float s = v * tone.gain * static_cast<float>(rise * fall);
    float* out = &pcm.samples[frame * channels];
    out[0] += s * left;
    if (channels == 2) out[1] += s * right;
  }
}

void Normalise(Pcm& pcm, float peak) {
  float loudest = 0;
  for (float s : pcm.samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays silent, and the division below is spared a zero.
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  // One factor for all samples raises quiet mixes as well as lowering loud ones, and keeps the
  // balance of the parts.
  for (float& s : pcm.samples) s *= scale;
}

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
  if (pcm.rate <= 0 || (pcm.channels != 1 && pcm.channels != 2) ||
      pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0) {
    throw std::invalid_argument("no WAV file holds " + std::to_string(pcm.samples.size()) +
                                " samples of " + std::to_string(pcm.channels) + " channels at " +
                                std::to_string(pcm.rate) + " Hz");
  }
  // The RIFF size field counts 36 header bytes besides the samples.
  if (pcm.samples.size() > (std::numeric_limits<uint32_t>::max() - 36) / 2) {
    throw std::invalid_argument("too many samples for a WAV file: " +
                                std::to_string(pcm.samples.size()));
  }
  const auto channels = static_cast<uint32_t>(pcm.channels);
  const auto rate = static_cast<uint32_t>(pcm.rate);
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> out;
  // In size_t: the 32-bit sum could wrap for the largest files.
  out.reserve(size_t{44} + dataBytes);
  Put8(out, "RIFF");
  // The file's size without its first 8 bytes: 44 of header plus the data, less 8.
  Put32(out, 36 + dataBytes);
  Put8(out, "WAVE");
  Put8(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second, then below it bytes per frame: mono at 22050 Hz gives 44100 and 2.
  Put32(out, rate * channels * 2);
  Put16(out, channels * 2);
  Put16(out, 16);
  Put8(out, "data");
  Put32(out, dataBytes);
  for (float s : pcm.samples) {
    // Clamping lets NaN through, and rounding it to an integer has no defined result.
    if (std::isnan(s)) s = 0;
    // Scaling by 32767 on both sides keeps the wave symmetric, so -32768 is not used; 0.7 becomes
    // 22937.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
    Put16(out, static_cast<uint16_t>(v));
  }
  return out;
}

}  // namespace trelk::sound
