/*
 * Renders sound clips from code instead of recorded audio. Small helpers build and adjust a Tone,
 * and the mixers (Effect, Arpeggio, RenderSong) start from a silent buffer of fixed length, add
 * the tones at their times and scale the sum to a set peak. That order matters: the buffer's
 * length decides where tones are cut or wrapped, and scaling must see the finished mix.
 * BuiltInSounds ties each render function to a folder and a name, and a clip is computed when its
 * function is called.
 */
#include "resources/sound/catalogue.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace trelk::sound {

namespace {

// Peaks are fractions of full scale, applied by Normalise to a finished mix. Music is held lower
// than effects, so an effect's peak stands above the loop playing under it.
constexpr float kEffectPeak = 0.7f;
constexpr float kMusicPeak = 0.55f;

// The base that the other helpers build on; fields not set here keep Tone's defaults.
Tone Blip(Wave wave, double hz, double seconds, float gain = 0.5f) {
  Tone t;
  t.wave = wave;
  t.hz = hz;
  t.seconds = seconds;
  t.gain = gain;
  return t;
}

// AddTone moves the pitch by equal ratios, not equal steps in Hz: 1400 to 700 passes about 990
// halfway. A `to` of 0 means no sweep at all.
Tone Sweep(Wave wave, double from, double to, double seconds, float gain = 0.5f) {
  Tone t = Blip(wave, from, seconds, gain);
  t.endHz = to;
  return t;
}

// Noise whose sample-and-hold rate sweeps from `from` to `to` Hz.
Tone Hiss(double from, double to, double seconds, double brightness, uint32_t seed,
          float gain = 0.5f) {
  // For noise the pitch is how often a new random value is drawn, and brightness is how far the
  // output moves towards that value per sample: 1 follows it at once, 0.05 smooths it to a dull
  // rumble. The fixed seed makes every render draw the same values.
  Tone t = Sweep(Wave::Noise, from, to, seconds, gain);
  t.brightness = brightness;
  t.seed = seed;
  return t;
}

// The rise time in seconds. The tone is taken and returned by value, so these helpers nest freely
// and never alter a tone held elsewhere.
Tone Attack(Tone t, double attack) {
  t.attack = attack;
  return t;
}

// An exponent, not a time: the level falls as (1 - t)^release over the whole tone. Halfway
// through, 2 leaves a quarter of the level and 3 an eighth, so higher values sound more plucked.
Tone Release(Tone t, double release) {
  t.release = release;
  return t;
}

// The share of each cycle a square wave spends high. The other waves ignore it, so Arpeggio can
// apply it whatever its wave.
Tone Duty(Tone t, double duty) {
  t.duty = duty;
  return t;
}

// A tone and its start, in seconds from the beginning of the clip.
struct Placed {
  double at;
  Tone tone;
};

// The parts' gains matter only relative to each other, because the sum is scaled to the peak
// afterwards; a lone part comes out equally loud at any gain above 0. A part that runs past
// `seconds` is cut off, as nothing wraps here.
Pcm Effect(double seconds, std::initializer_list<Placed> parts) {
  Pcm pcm = Silence(seconds);
  for (const Placed& p : parts) AddTone(pcm, p.at, p.tone);
  Normalise(pcm, kEffectPeak);
  return pcm;
}

// Notes one after another, each `step` seconds after the last.
Pcm Arpeggio(std::initializer_list<int> notes, double step, double last, Wave wave,
             double duty = 0.5) {
  // The last note starts after size - 1 steps and rings for `last`: five notes at 0.05 with 0.35
  // make 0.55 s. There must be at least one note, since the unsigned size - 1 would wrap round on
  // an empty list.
  Pcm pcm = Silence(step * static_cast<double>(notes.size() - 1) + last);
  double at = 0;
  size_t i = 0;
  for (int n : notes) {
    // The count is raised before the comparison, so it equals the size exactly on the last note.
    const bool final = ++i == notes.size();
    // Notes before the last sound for one and a half steps, overlapping the next by half a step so
    // that the run has no gaps.
    AddTone(pcm, at, Duty(Blip(wave, NoteHz(n), final ? last : step * 1.5), duty));
    // A faint sine one octave up brightens each note.
    AddTone(pcm, at, Release(Blip(Wave::Sine, NoteHz(n + 12), final ? last : step, 0.2f), 2));
    at += step;
  }
  Normalise(pcm, kEffectPeak);
  return pcm;
}

// --- Interface sounds ---

Pcm ButtonClick() {
  // The 15 ms burst of noise gives the attack its snap, while the falling square carries the
  // pitch.
  return Effect(0.06, {{0, Release(Sweep(Wave::Square, 1400, 700, 0.04, 0.4f), 3)},
                       {0, Release(Hiss(11025, 11025, 0.015, 1, 7, 0.3f), 2)}});
}
Pcm ButtonBack() {
  return Effect(0.08, {{0, Release(Sweep(Wave::Square, 900, 450, 0.06, 0.4f), 3)}});
}
Pcm Toggle() {
  // The second pitch is 3/2 of the first, a fifth up, and starts 0.01 s after the first has ended.
  return Effect(0.12, {{0, Release(Duty(Blip(Wave::Square, 880, 0.04), 0.25), 2)},
                       {0.05, Release(Duty(Blip(Wave::Square, 1320, 0.06), 0.25), 2)}});
}
Pcm Pop() {
  return Effect(0.12, {{0, Release(Sweep(Wave::Sine, 300, 1300, 0.09, 0.8f), 1.5)}});
}
Pcm Whoosh() {
  // The attacks take about half of the 0.38 s, so the noise swells and fades instead of striking.
  return Effect(0.4, {{0, Attack(Hiss(1500, 5000, 0.38, 0.12, 3, 0.8f), 0.18)},
                      {0, Attack(Hiss(400, 900, 0.38, 0.05, 5, 0.5f), 0.2)}});
}
Pcm PopupOpen() {
  // The rising chirp enters at 0.12, before the noise ends at 0.18, so the two run together.
  return Effect(0.25, {{0, Attack(Hiss(2000, 6000, 0.18, 0.15, 11, 0.5f), 0.1)},
                       {0.12, Release(Sweep(Wave::Sine, 500, 1100, 0.1, 0.7f), 2)}});
}
Pcm PopupClose() {
  // The counterpart of PopupOpen: both sweeps fall instead of rising, and they start together.
  return Effect(0.22, {{0, Release(Hiss(6000, 1500, 0.2, 0.15, 13, 0.5f), 2)},
                       {0, Release(Sweep(Wave::Sine, 900, 400, 0.1, 0.6f), 2)}});
}
Pcm Error() {
  // The second buzz is 3/4 of the first pitch, a fourth down, after a gap of 0.04 s.
  return Effect(0.3, {{0, Duty(Blip(Wave::Square, 196, 0.1, 0.5f), 0.5)},
                      {0.14, Duty(Blip(Wave::Square, 147, 0.15, 0.5f), 0.5)}});
}
Pcm Notification() {
  // The second note is five semitones up, with a softer triangle an octave below it. It ends at
  // 0.45, exactly the clip's length, so a longer note needs a longer clip.
  return Effect(0.45, {{0, Release(Blip(Wave::Sine, NoteHz(88), 0.2), 2)},
                       {0.1, Release(Blip(Wave::Sine, NoteHz(93), 0.35), 2)},
                       {0.1, Release(Blip(Wave::Triangle, NoteHz(81), 0.3, 0.3f), 2)}});
}
Pcm Coin() {
  // The short first note ends just as the second begins, five semitones higher.
  return Effect(0.35,
                {{0, Duty(Blip(Wave::Square, NoteHz(83), 0.06, 0.4f), 0.25)},
                 {0.06, Release(Duty(Blip(Wave::Square, NoteHz(88), 0.28, 0.4f), 0.25), 1.2)}});
}
Pcm CurrencyAward() {
  return Arpeggio({76, 79, 83, 88, 91}, 0.05, 0.35, Wave::Square, 0.25);
}
// One tick per pass: the sound loops for as long as a number counts.
Pcm NumberCountUp() {
  // The clip's length sets the tick rate: 0.07 s gives about 14 ticks a second when looped. The
  // tones last at most 0.03 s, and the silence after them separates the ticks.
  Pcm pcm = Silence(0.07);
  AddTone(pcm, 0, Release(Duty(Blip(Wave::Square, 1760, 0.03, 0.4f), 0.25), 2), true);
  AddTone(pcm, 0, Release(Blip(Wave::Sine, 3520, 0.02, 0.2f), 2), true);
  // Ends at a peak of 0.42, below the single effects, as this one repeats without pause.
  Normalise(pcm, kEffectPeak * 0.6f);
  return pcm;
}
Pcm LevelUp() {
  return Arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.07, 0.5, Wave::Square, 0.5);
}
Pcm Upgrade() {
  return Arpeggio({67, 71, 74, 79}, 0.06, 0.4, Wave::Triangle);
}
Pcm RewardSmall() {
  return Arpeggio({79, 84, 88}, 0.06, 0.3, Wave::Square, 0.25);
}
Pcm RewardLarge() {
  // The arpeggio comes back already scaled to the peak, so the gain of the noise added next counts
  // against a finished mix.
  Pcm pcm = Arpeggio({72, 76, 79, 84, 88, 91, 96}, 0.06, 0.7, Wave::Square, 0.25);
  // Starts at 0.36, six steps of 0.06 in, together with the final note.
  AddTone(pcm, 0.36, Release(Hiss(8000, 11025, 0.6, 0.6, 17, 0.15f), 2));
  // Scaled again because the added noise can lift the mix over the peak.
  Normalise(pcm, kEffectPeak);
  return pcm;
}
Pcm ChestOpen() {
  // A thud, then a saw that climbs from 0.1 to 0.6, then a major chord (84, 88, 91) with bright
  // noise at 0.55. The chord enters before the saw is over, so the rise leads into it without a
  // hole.
  return Effect(1.1, {{0, Release(Hiss(300, 200, 0.15, 0.3, 19, 0.7f), 2)},
                      {0.1, Attack(Sweep(Wave::Saw, 200, 800, 0.5, 0.3f), 0.4)},
                      {0.55, Release(Blip(Wave::Triangle, NoteHz(84), 0.5), 1.5)},
                      {0.55, Release(Blip(Wave::Triangle, NoteHz(88), 0.5), 1.5)},
                      {0.55, Release(Blip(Wave::Triangle, NoteHz(91), 0.5), 1.5)},
                      {0.55, Release(Hiss(9000, 11025, 0.5, 0.7, 23, 0.2f), 2)}});
}
Pcm HeroAdded() {
  // The two chime notes, a fifth apart, enter at the moment the rising sweep ends.
  return Effect(0.4, {{0, Release(Sweep(Wave::Square, 220, 440, 0.12, 0.4f), 1.5)},
                      {0.12, Release(Blip(Wave::Triangle, NoteHz(76), 0.25), 2)},
                      {0.12, Release(Blip(Wave::Triangle, NoteHz(83), 0.25), 2)}});
}
Pcm CountdownTick() {
  // Note 81 is also the lower voice of CountdownGo, whose main note lies one octave higher;
  // changing one pitch alone breaks that match.
  return Effect(0.15, {{0, Release(Blip(Wave::Square, NoteHz(81), 0.12, 0.5f), 2)}});
}
Pcm CountdownGo() {
  return Effect(0.5, {{0, Release(Blip(Wave::Square, NoteHz(93), 0.45, 0.5f), 1.2)},
                      {0, Release(Blip(Wave::Triangle, NoteHz(81), 0.45, 0.4f), 1.2)}});
}

// --- Battle results: short stingers ---

Pcm Victory() {
  // The last note starts at 0.72 and lasts 1.0, so it ends at 1.72, inside the buffer.
  Pcm pcm = Silence(1.8);
  const std::array<int, 6> notes = {67, 72, 76, 79, 76, 84};
  // Start times, matched to the notes by index; both arrays must keep the same length.
  const std::array<double, 6> at = {0, 0.12, 0.24, 0.36, 0.6, 0.72};
  for (size_t i = 0; i < notes.size(); ++i) {
    const double len = i + 1 == notes.size() ? 1.0 : 0.2;
    AddTone(pcm, at[i], Release(Duty(Blip(Wave::Square, NoteHz(notes[i]), len, 0.4f), 0.5), 0.8));
  }
  // An open chord of root, fifth and octave sounds under the last note only.
  for (int n : {48, 55, 60})
    AddTone(pcm, 0.72, Release(Blip(Wave::Triangle, NoteHz(n), 1.0, 0.4f), 0.8));
  Normalise(pcm, kEffectPeak);
  return pcm;
}
Pcm Defeat() {
  Pcm pcm = Silence(2.0);  // the last note rings until 2.0 s
  // Each note is a semitone below the one before, 0.3 s apart.
  const std::array<int, 4> notes = {67, 66, 65, 64};
  for (size_t i = 0; i < notes.size(); ++i) {
    const double len = i + 1 == notes.size() ? 1.1 : 0.3;
    Tone t = Duty(Blip(Wave::Square, NoteHz(notes[i]), len, 0.4f), 0.5);
    t.vibratoHz = 5;
    // Only the last, long note wavers; a depth of 0 switches vibrato off in AddTone.
    t.vibratoDepth = i + 1 == notes.size() ? 0.01 : 0;
    AddTone(pcm, 0.3 * static_cast<double>(i), Release(t, 1));
  }
  // The bass note, two octaves under the last lead note, starts with it at 0.9.
  AddTone(pcm, 0.9, Release(Blip(Wave::Triangle, NoteHz(40), 0.9, 0.5f), 1));
  Normalise(pcm, kEffectPeak);
  return pcm;
}
Pcm Draw() {
  // The same note twice, then a whole tone up with a bass two octaves below it.
  return Effect(1.2, {{0, Duty(Blip(Wave::Square, NoteHz(72), 0.2, 0.4f), 0.5)},
                      {0.25, Duty(Blip(Wave::Square, NoteHz(72), 0.2, 0.4f), 0.5)},
                      {0.5, Release(Duty(Blip(Wave::Square, NoteHz(74), 0.6, 0.4f), 0.5), 1)},
                      {0.5, Release(Blip(Wave::Triangle, NoteHz(50), 0.6, 0.4f), 1)}});
}

// --- Battle effects ---

Pcm Hit() {
  // Noise makes the impact and the fast pitch drop from 300 to 90 Hz gives it body. HitHeavy uses
  // the same pair, lower and longer.
  return Effect(0.18, {{0, Release(Hiss(6000, 1500, 0.12, 0.5, 29, 0.7f), 2)},
                       {0, Release(Sweep(Wave::Square, 300, 90, 0.1, 0.5f), 2)}});
}
Pcm HitHeavy() {
  return Effect(0.35, {{0, Release(Hiss(3000, 400, 0.3, 0.3, 31, 0.8f), 1.5)},
                       {0, Release(Sweep(Wave::Sine, 160, 40, 0.3, 0.9f), 1.2)}});
}
// The variants are template parameters so that each instance is a plain function without
// arguments, as the render pointer in BuiltInSound requires.
template <uint32_t Seed, int From>
Pcm Hail() {
  // The tone drops one octave. Dividing by 2.0 keeps the half of an odd `From`.
  return Effect(0.25, {{0, Release(Hiss(9000, 3000, 0.1, 0.8, Seed, 0.5f), 3)},
                       {0, Release(Sweep(Wave::Triangle, From, From / 2.0, 0.2, 0.5f), 2)}});
}
Pcm SpellCast() {
  // The closing chime at 0.3 overlaps the end of the saw at 0.35, while the noise runs on beneath
  // both.
  return Effect(0.5, {{0, Attack(Sweep(Wave::Saw, 300, 1200, 0.35, 0.3f), 0.1)},
                      {0, Attack(Hiss(3000, 9000, 0.45, 0.3, 37, 0.35f), 0.2)},
                      {0.3, Release(Blip(Wave::Sine, 1500, 0.2, 0.3f), 2)}});
}
Pcm SpellAim() {
  // Vibrato has no helper, so it is set on a named tone. A depth of 0.03 moves 330 Hz between
  // about 320 and 340, nine times a second.
  Tone hum = Attack(Blip(Wave::Triangle, 330, 0.4, 0.4f), 0.15);
  hum.vibratoHz = 9;
  hum.vibratoDepth = 0.03;
  return Effect(0.4, {{0, hum}});
}
Pcm Heal() {
  return Arpeggio({72, 76, 79, 83, 86}, 0.05, 0.4, Wave::Sine);
}
Pcm Freeze() {
  // The noise swells in slowly while two high sines glide upwards, the second joining 0.1 s later.
  return Effect(0.7, {{0, Attack(Hiss(11025, 11025, 0.6, 0.9, 41, 0.25f), 0.2)},
                      {0, Release(Sweep(Wave::Sine, 2400, 3600, 0.6, 0.3f), 1.5)},
                      {0.1, Release(Sweep(Wave::Sine, 3200, 4400, 0.5, 0.2f), 1.5)}});
}
Pcm IceSmash() {
  // Three fixed high sines enter 0.03 s apart, each shorter and quieter than the last, so they
  // read as scattering splinters over the noise.
  return Effect(0.6, {{0, Release(Hiss(11025, 5000, 0.5, 0.9, 43, 0.8f), 2.5)},
                      {0, Release(Blip(Wave::Sine, 2637, 0.4, 0.3f), 3)},
                      {0.03, Release(Blip(Wave::Sine, 3520, 0.35, 0.25f), 3)},
                      {0.06, Release(Blip(Wave::Sine, 4186, 0.3, 0.2f), 3)}});
}
Pcm ShieldUp() {
  // Vibrato multiplies the swept pitch, so the wobble stays at 2% all through the glide. The sine
  // added below keeps exactly two octaves above the hum, since both double over the same 0.45 s.
  Tone hum = Sweep(Wave::Triangle, 220, 440, 0.45, 0.5f);
  hum.vibratoHz = 12;
  hum.vibratoDepth = 0.02;
  return Effect(
      0.5, {{0, Attack(hum, 0.08)}, {0, Attack(Sweep(Wave::Sine, 880, 1760, 0.45, 0.25f), 0.1)}});
}
Pcm Blast() {
  // The sine falls two octaves, from 120 to 30 Hz, and ends before the noise, which is left as the
  // tail.
  return Effect(0.9, {{0, Release(Hiss(4000, 300, 0.85, 0.35, 47, 0.9f), 1.8)},
                      {0, Release(Sweep(Wave::Sine, 120, 30, 0.6, 1.0f), 1.2)}});
}
Pcm TowerDestroyed() {
  // The second burst of noise at 0.25 follows the first blow like falling rubble.
  return Effect(1.3, {{0, Release(Hiss(3000, 150, 1.2, 0.25, 53, 0.9f), 1.3)},
                      {0, Release(Sweep(Wave::Sine, 90, 28, 0.9, 1.0f), 1)},
                      {0.25, Release(Hiss(1500, 300, 0.6, 0.4, 59, 0.5f), 2)}});
}
Pcm HeroDeath() {
  return Effect(0.7, {{0, Release(Sweep(Wave::Square, 660, 110, 0.6, 0.4f), 1.2)},
                      {0, Release(Hiss(2000, 500, 0.3, 0.4, 61, 0.3f), 2)}});
}
Pcm BoulderEnd() {
  // As in TowerDestroyed, a delayed second burst follows the main impact, here after 0.12 s.
  return Effect(0.6, {{0, Release(Hiss(1200, 200, 0.5, 0.2, 67, 0.9f), 1.5)},
                      {0, Release(Sweep(Wave::Sine, 110, 45, 0.4, 0.9f), 1.3)},
                      {0.12, Release(Hiss(900, 300, 0.3, 0.3, 71, 0.4f), 2)}});
}
Pcm Roll() {
  // So few new noise values a second, heavily smoothed, give a low rumble. The row is not marked
  // as looping, and the clip is not rendered to join end to start.
  return Effect(0.8, {{0, Attack(Hiss(180, 260, 0.8, 0.08, 73, 0.9f), 0.1)},
                      {0, Attack(Sweep(Wave::Triangle, 60, 80, 0.8, 0.4f), 0.1)}});
}
Pcm Shot() {
  return Effect(0.2, {{0, Release(Sweep(Wave::Square, 1200, 300, 0.15, 0.4f), 2)},
                      {0, Release(Hiss(7000, 3000, 0.06, 0.6, 79, 0.4f), 2)}});
}
Pcm Swing() {
  return Effect(0.25, {{0, Attack(Hiss(1000, 4000, 0.22, 0.2, 83, 0.8f), 0.08)}});
}

// A pick-up chime: the same shape per item, each at a pitch of its own.
template <int Note>
Pcm Pickup() {
  // From the item's note to a fifth above it, with a sine one octave over that fifth: Note 76
  // gives 76, then 83 with 95.
  return Effect(0.3,
                {{0, Duty(Blip(Wave::Square, NoteHz(Note), 0.05, 0.4f), 0.25)},
                 {0.05, Release(Duty(Blip(Wave::Square, NoteHz(Note + 7), 0.22, 0.4f), 0.25), 1.5)},
                 {0.05, Release(Blip(Wave::Sine, NoteHz(Note + 19), 0.2, 0.2f), 2)}});
}
Pcm PickupBad() {
  // Falls six semitones where Pickup rises seven, so a harmful item is heard as different from a
  // useful one.
  return Effect(0.3, {{0, Duty(Blip(Wave::Square, NoteHz(70), 0.06, 0.4f), 0.5)},
                      {0.06, Release(Duty(Blip(Wave::Square, NoteHz(64), 0.22, 0.4f), 0.5), 1.5)}});
}

// --- Music: chiptune loops ---

struct Chord {
  int root;  // MIDI note of the bass octave
  // Lowers the third by a semitone; see the tables in ChordTone.
  bool minor;
};

// The songs below fill these fields by position, so reordering them changes or breaks every song.
// A field with a default belongs at the end, where songs can leave it out.
struct Song {
  // For example 150 gives 2205 samples and 126 gives 2625, while 140 would give 2362.5 and make
  // the steps uneven.
  int bpm;  // 22050 * 15 / bpm samples per sixteenth: kept whole, so steps land on samples
  std::vector<Chord> bars;
  // In {3, -2, -2, -1} the note lasts three sixteenths and is followed by a rest. Repeating the
  // number instead of -2 strikes the note again.
  std::array<int, 16> leadA;  // chord tone (0-4) per sixteenth, -1 a rest, -2 holds the note
  std::array<int, 16> leadB;  // the odd bars' variation
  std::array<int, 16> kick;   // 1 a hit
  std::array<int, 16> snare;
  double leadDuty;
  Wave arpWave;
  bool hats = true;  // a closed hi-hat on the off-beats
};

// The index must be 0 to 4: root, third, fifth, octave and the third above it. Root 45 in minor
// gives 45, 48, 52, 57 and 60. The rest and hold marks must be filtered out before the call.
int ChordTone(const Chord& c, int index) {
  static constexpr std::array<int, 5> kMajor = {0, 4, 7, 12, 16};
  static constexpr std::array<int, 5> kMinor = {0, 3, 7, 12, 15};
  return c.root + (c.minor ? kMinor : kMajor)[static_cast<size_t>(index)];
}

// Every note is added with wrap-around: a tail past the end sounds at the
// start, so the loop has no seam.
Pcm RenderSong(const Song& song) {
  // A sixteenth is a quarter of a beat, 60 / bpm / 4 seconds: 0.1 s at 150 bpm, so eight bars last
  // 12.8 s.
  const double step = 15.0 / song.bpm;
  Pcm pcm = Silence(step * 16 * static_cast<double>(song.bars.size()));
  for (size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord& c = song.bars[bar];
    // Bars count from 0, so the first bar plays leadA.
    const auto& lead = bar % 2 == 0 ? song.leadA : song.leadB;
    for (size_t s = 0; s < 16; ++s) {
      // Worked out from the step's number instead of summed up, so rounding errors do not build up
      // over the song.
      const double at = step * static_cast<double>(bar * 16 + s);
      if (s % 2 == 0) {  // bass on eighths, the octave on the off-beats
        // Root 45 plays 33 on steps 0, 4, 8 and 12, and 45 on steps 2, 6, 10 and 14.
        const int note = c.root - 12 + (s % 4 == 2 ? 12 : 0);
        AddTone(pcm, at, Release(Blip(Wave::Triangle, NoteHz(note), step * 1.8, 0.55f), 0.7), true);
      }
      // Runs through root, third, fifth and octave every four sixteenths, two octaves above the
      // chord's root. The duty of 0.125 is heard only in songs whose arpWave is Square.
      Tone arp = Duty(
          Blip(song.arpWave, NoteHz(ChordTone(c, static_cast<int>(s % 4)) + 24), step * 0.9, 0.12f),
          0.125);
      AddTone(pcm, at, Release(arp, 2), true);
      // Skips rests and holds. A hold that directly follows a rest, or opens a bar, therefore
      // makes no sound.
      if (lead[s] >= 0) {
        // Counts the holds after the note. The search stops at the bar line, so no lead note is
        // written across two bars.
        size_t len = 1;
        while (s + len < 16 && lead[s + len] == -2) ++len;
        Tone t = Duty(Blip(Wave::Square, NoteHz(ChordTone(c, lead[s]) + 24),
                           step * static_cast<double>(len), 0.3f),
                      song.leadDuty);
        t.vibratoHz = 6;
        // Only notes of three sixteenths or more waver.
        t.vibratoDepth = len > 2 ? 0.006 : 0;
        AddTone(pcm, at, Release(t, 0.6), true);
      }
      // The fast fall from 150 to 45 Hz is what makes a plain sine sound like a drum.
      if (song.kick[s] != 0)
        AddTone(pcm, at, Release(Sweep(Wave::Sine, 150, 45, 0.12, 0.8f), 1.5), true);
      // The seed comes from the step, so hits on steps 4 and 12 differ but each repeats alike in
      // every bar. The hi-hat below does the reverse and changes from bar to bar.
      if (song.snare[s] != 0) {
        AddTone(pcm, at,
                Release(Hiss(7000, 4000, 0.1, 0.6, 101 + static_cast<uint32_t>(s), 0.35f), 2),
                true);
      }
      if (song.hats && s % 2 == 1) {
        AddTone(pcm, at,
                Release(Hiss(11025, 11025, 0.03, 1, 211 + static_cast<uint32_t>(bar), 0.12f), 3),
                true);
      }
    }
  }
  // Must come after the last bar, as wrapped tails still add to the start of the loop until then.
  Normalise(pcm, kMusicPeak);
  return pcm;
}

constexpr std::array<int, 16> kNoHits = {};
// A hit on each of the four beats, which are steps 0, 4, 8 and 12.
constexpr std::array<int, 16> kFourOnFloor = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
// Hits on the second and fourth beats.
constexpr std::array<int, 16> kBackBeat = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};

// Battle loops: eight bars each.
Pcm BattleTheme() {
  Song s{150,
         {{45, true},
          {41, false},
          {48, false},
          {43, false},
          {45, true},
          {41, false},
          {43, false},
          {40, false}},
         {0, -1, 2, -1, 3, -2, 2, -1, 1, -1, 2, -1, 0, -2, -2, -1},
         {3, -2, 2, -1, 1, -1, 2, -1, 4, -2, -2, 3, 2, -2, 1, -1},
         {1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
         kBackBeat,
         0.25,
         Wave::Square};
  return RenderSong(s);
}
Pcm BattleSkirmish() {
  Song s{126,
         {{43, false},
          {38, false},
          {40, true},
          {36, false},
          {43, false},
          {38, false},
          {36, false},
          {38, false}},
         {0, -2, 1, -1, 2, -1, 1, -1, 3, -2, -2, -2, 2, -1, 1, -1},
         {2, -1, 2, -1, 3, -1, 4, -2, -2, -2, 3, -1, 2, -2, -2, -1},
         kFourOnFloor,
         kBackBeat,
         0.5,
         Wave::Triangle};
  return RenderSong(s);
}
Pcm BattleBoss() {
  // The lead opens with two zeros in a row, which strikes the same note twice.
  Song s{175,
         {{40, true},
          {40, true},
          {36, false},
          {38, false},
          {40, true},
          {40, true},
          {43, false},
          {42, false}},
         {0, 0, -1, 1, 2, -1, 1, 0, 3, -2, 2, -1, 1, -1, 0, -1},
         {4, -2, 3, -1, 2, -1, 3, -1, 1, -2, 0, -1, 1, 2, 3, -1},
         {1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0},
         kBackBeat,
         0.125,
         Wave::Square};
  return RenderSong(s);
}

// The menus' loops: four bars each, calmer than the battles.
Pcm LoginTheme() {
  // No kick, no snare and hats set to false: the one song without any percussion.
  Song s{98,
         {{48, false}, {45, true}, {41, false}, {43, false}},
         {2, -2, -2, -1, 3, -2, 2, -1, 1, -2, -2, -2, -1, -1, -1, -1},
         {4, -2, -2, -1, 3, -2, 2, -1, 3, -2, -2, -2, -1, -1, -1, -1},
         kNoHits,
         kNoHits,
         0.5,
         Wave::Triangle,
         false};
  return RenderSong(s);
}
Pcm MainTheme() {
  // Both lead lines share their first eight steps and part ways in the second half of the bar.
  Song s{105,
         {{43, false}, {40, true}, {36, false}, {38, false}},
         {0, -1, 2, -1, 4, -2, 3, -1, 2, -1, 1, -1, 2, -2, -2, -1},
         {0, -1, 2, -1, 4, -2, 3, -1, 4, -1, 3, -1, 1, -2, -2, -1},
         {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0},
         kBackBeat,
         0.25,
         Wave::Triangle};
  return RenderSong(s);
}
Pcm WaitingTheme() {
  // The lead notes are single sixteenths with rests between them, leaving the kick and the
  // arpeggio to carry the loop.
  Song s{126,
         {{45, true}, {45, true}, {41, false}, {40, false}},
         {0, -1, -1, -1, 1, -1, -1, -1, 0, -1, -1, -1, 2, -1, -1, -1},
         {0, -1, -1, -1, 1, -1, -1, -1, 2, -1, 1, -1, 0, -1, -1, -1},
         kFourOnFloor,
         kNoHits,
         0.125,
         Wave::Square};
  return RenderSong(s);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference may be
// kept.
const std::vector<BuiltInSound>& BuiltInSounds() {
  // Names must be unique within a folder, because each becomes a file there and a later row would
  // overwrite an earlier one. Several rows may share a render function, as "coin" and
  // "pick_battlecoin" do. Mark a row as looping only if its function adds its tones with
  // wrap-around.
  static const std::vector<BuiltInSound> sounds = {
      // Interface
      {kSoundEffectsFolder, "button_click", false, ButtonClick},
      {kSoundEffectsFolder, "button_back", false, ButtonBack},
      {kSoundEffectsFolder, "toggle", false, Toggle},
      {kSoundEffectsFolder, "pop", false, Pop},
      {kSoundEffectsFolder, "whoosh", false, Whoosh},
      {kSoundEffectsFolder, "popup_open", false, PopupOpen},
      {kSoundEffectsFolder, "popup_close", false, PopupClose},
      {kSoundEffectsFolder, "error", false, Error},
      {kSoundEffectsFolder, "notification", false, Notification},
      {kSoundEffectsFolder, "coin", false, Coin},
      {kSoundEffectsFolder, "Currency_Award_SFX", false, CurrencyAward},
      {kSoundEffectsFolder, "number-count-up", true, NumberCountUp},
      {kSoundEffectsFolder, "level_up", false, LevelUp},
      {kSoundEffectsFolder, "upgrade", false, Upgrade},
      {kSoundEffectsFolder, "reward_small", false, RewardSmall},
      {kSoundEffectsFolder, "reward_large", false, RewardLarge},
      {kSoundEffectsFolder, "chest_open", false, ChestOpen},
      {kSoundEffectsFolder, "hero_added", false, HeroAdded},
      {kSoundEffectsFolder, "countdown_tick", false, CountdownTick},
      {kSoundEffectsFolder, "countdown_go", false, CountdownGo},
      // Battle results
      {kBattleMusicFolder, "battle_victory", false, Victory},
      {kBattleMusicFolder, "battle_defeat", false, Defeat},
      {kBattleMusicFolder, "battle_draw", false, Draw},
      // Battle
      {kSoundEffectsFolder, "hit", false, Hit},
      {kSoundEffectsFolder, "hit_heavy", false, HitHeavy},
      {kSoundEffectsFolder, "shot", false, Shot},
      {kSoundEffectsFolder, "swing", false, Swing},
      {kSoundEffectsFolder, "spell_cast", false, SpellCast},
      {kSoundEffectsFolder, "spell_aim", false, SpellAim},
      {kSoundEffectsFolder, "heal", false, Heal},
      {kSoundEffectsFolder, "freeze", false, Freeze},
      {kSoundEffectsFolder, "Spell_Ice_Smash", false, IceSmash},
      {kSoundEffectsFolder, "shield_up", false, ShieldUp},
      {kSoundEffectsFolder, "blast", false, Blast},
      {kSoundEffectsFolder, "tower_destroyed", false, TowerDestroyed},
      {kSoundEffectsFolder, "hero_death", false, HeroDeath},
      {kSoundEffectsFolder, "roll", false, Roll},
      {kSoundEffectsFolder, "boulder_end", false, BoulderEnd},
      {kSoundEffectsFolder, "hail_hit_1", false, Hail<89, 1800>},
      {kSoundEffectsFolder, "hail_hit_2", false, Hail<97, 1500>},
      // Item pick-ups
      {kSoundEffectsFolder, "DefaultCollectItem_04", false, Pickup<76>},
      {kSoundEffectsFolder, "pick_battlecoin", false, Coin},
      {kSoundEffectsFolder, "pick_coinLootItem", false, Pickup<81>},
      {kSoundEffectsFolder, "pick_heartfruit", false, Heal},
      {kSoundEffectsFolder, "pick_hourglass", false, Pickup<74>},
      {kSoundEffectsFolder, "pick_shield", false, ShieldUp},
      {kSoundEffectsFolder, "pick_mysterybox", false, Pickup<79>},
      {kSoundEffectsFolder, "pick_frostorb", false, PickupBad},
      {kSoundEffectsFolder, "pick_powderkeg", false, PickupBad},
      {kSoundEffectsFolder, "pick_waymark", false, Pickup<84>},
      // Music: the maps' battle loops, and the login, home and waiting-room
      // dialogs' loops (the clip pool reads music from this one folder)
      {kBattleMusicFolder, "battle_theme", true, BattleTheme},
      {kBattleMusicFolder, "battle_skirmish", true, BattleSkirmish},
      {kBattleMusicFolder, "battle_boss", true, BattleBoss},
      {kBattleMusicFolder, "login_theme", true, LoginTheme},
      {kBattleMusicFolder, "main_theme", true, MainTheme},
      {kBattleMusicFolder, "waiting_theme", true, WaitingTheme},
  };
  return sounds;
}

}  // namespace trelk::sound
