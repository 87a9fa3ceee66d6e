// A small synthesiser for the built-in sounds: tones and noise bursts with a
// pitch sweep and an envelope, mixed into a float buffer and written as a
// 16-bit PCM WAV file. Everything is deterministic: noise comes from a seeded
// generator of its own, so a build writes the same bytes every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trelk::sound {

// Interleaved samples in [-1, 1] (values outside are clipped when written).
struct Pcm {
  int rate = 22050;
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

// Throws std::invalid_argument for a negative, non-finite or absurd length, a rate
// that is not positive, or other than one or two channels.
Pcm Silence(double seconds, int rate = 22050, int channels = 1);

enum class Wave : uint8_t { Sine, Square, Triangle, Saw, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  double hz = 440;
  double endHz = 0;  // the pitch at the end, swept exponentially; 0: no sweep
  double seconds = 0.1;
  double attack = 0.005;  // seconds of linear rise
  double release = 1.5;   // the decay's exponent: 1 is linear, higher falls faster
  float gain = 0.5f;
  double duty = 0.5;  // of a square wave
  double vibratoHz = 0;
  double vibratoDepth = 0;  // as a fraction of the pitch
  // Noise: how much of each new random value goes into the output (1: white,
  // small: a dull rumble); its pitch is ignored.
  double brightness = 1;
  uint32_t seed = 1;
  float pan = 0;  // -1 left .. 1 right, for stereo buffers
};

// Adds the tone starting at `at` seconds. With `wrap` the part past the end
// continues at the buffer's start, so a looping buffer has no seam; without
// it the part past the end is dropped. Throws std::invalid_argument for a
// pitch that is not positive and finite or a non-finite or absurd time.
void AddTone(Pcm& pcm, double at, const Tone& tone, bool wrap = false);

// Scales the buffer so that its loudest sample is `peak` (silence stays).
void Normalise(Pcm& pcm, float peak);

// A 16-bit PCM RIFF/WAVE file of the buffer; a NaN sample is written as 0.
// Throws std::invalid_argument for a buffer no WAV file can hold (a bad rate
// or channel count, a partial frame, more than 4 GB of samples).
std::vector<uint8_t> EncodeWav(const Pcm& pcm);

// Equal-tempered pitch of a MIDI note number (69 is A 440 Hz).
double NoteHz(int midiNote);

}  // namespace trelk::sound
