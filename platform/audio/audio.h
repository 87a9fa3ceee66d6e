#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace platform::audio {

// Sound read from a WAV file, played through SDL2_mixer.
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Path() const { return path_; }
  // Seconds of sound, as the mixer holds it.
  double LengthSeconds() const { return length_; }

 private:
  friend class AudioDevice;
  AudioClip(std::string path, Mix_Chunk* chunk);
  std::string path_;
  Mix_Chunk* chunk_;
  double length_ = 0;
  friend class AudioSource;
};

// One play, as tests read it back.
struct PlayRecord {
  std::string path;
  bool loop = false;
  float volume = 1;  // what reached the mixer: 0 when muted
  bool oneShot = false;
};

// The audio output: SDL's audio device with the mixer on it, the clips read
// so far (once per path) and a record of every play. One per process.
class AudioDevice {
 public:
  static constexpr int kChannels = 32;
  // The mixer sums its channels and clips what passes full scale: each is
  // scaled so that three effects at the built-in sounds' peak (0.7 of full
  // scale) meeting at once still stay below it.
  static constexpr float kMixHeadroom = 0.45f;

  // On SDL's audio driver of that name, or on SDL's own choice when empty
  // (which SDL_AUDIODRIVER steers). Throws std::runtime_error with SDL's
  // reason when no device opens.
  explicit AudioDevice(std::string_view driver = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The clip at path, read once; throws std::runtime_error naming the path
  // when it cannot be read.
  std::shared_ptr<const AudioClip> Clip(const std::string& path);
  // A clip decoded from a WAV file's bytes, named `name` (its Path() and its
  // plays' record). Not kept: each call decodes anew. Throws
  // std::runtime_error naming it when the bytes are not a sound.
  std::shared_ptr<const AudioClip> ClipFromBytes(const std::string& name,
                                                 const std::vector<uint8_t>& bytes);
  const std::vector<PlayRecord>& Played() const { return played_; }
  // The name of the driver the device opened on ("pulseaudio", "dummy").
  std::string Driver() const;

 private:
  friend class AudioSource;
  int Play(const AudioClip& clip, bool loop, float volume, bool oneShot);

  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::vector<PlayRecord> played_;
};

// A sound source: a clip played on a channel of its own, with its loop,
// volume and mute flags; one-shots play beside it on free channels.
class AudioSource {
 public:
  explicit AudioSource(AudioDevice& device) : device_(device) {}
  ~AudioSource() { Stop(); }
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& GetClip() const { return clip_; }
  bool loop = false;
  void SetVolume(float v);
  float Volume() const { return volume_; }
  void SetMute(bool m);
  bool Mute() const { return mute_; }

  // Plays the clip from its start (stopping what this source played); does
  // nothing without a clip.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Plays a clip once at volume x scale; Stop does not cut it.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);

 private:
  float Effective(float scale) const;

  AudioDevice& device_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  int channel_ = -1;
};

}  // namespace platform::audio
