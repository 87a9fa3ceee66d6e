#pragma once

// Sound sources as scene components, and the scene's sound output they play
// on.

#include <memory>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "ui/media/audio_clips.h"

namespace platform::audio {
class AudioDevice;
class AudioSource;
}  // namespace platform::audio

// The audio device of a scene: every source in its engine plays on it. One
// per scene; without one, sources are silent. The device must outlive the
// engine's sources.
class AudioOutput final : public platform::engine::Component {
 public:
  explicit AudioOutput(platform::audio::AudioDevice& device) : device_(device) {}
  platform::audio::AudioDevice& Device() const { return device_; }

 private:
  platform::audio::AudioDevice& device_;
};

// A clip played on a scene object, with its loop, volume and mute settings;
// one-shots play beside it. Disabling it stops it.
class SoundSource final : public platform::engine::Component {
 public:
  SoundSource();
  ~SoundSource() override;

  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
  const AudioClipRef& Clip() const { return clip_; }
  bool Loop() const { return loop_; }
  // Turned off while the clip loops, the clip ends with its current pass.
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  // 0..1, clamped.
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  // Plays the clip when enabled (as set on a template).
  bool playOnAwake = false;

  // The clip from its start, stopping what this source played.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Once, at volume × scale, over whatever the source plays.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::audio::AudioSource* Output();
  platform::engine::Task<> EndPass(double at);

  AudioClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  std::unique_ptr<platform::audio::AudioSource> source_;
  // Real time at which the clip last started.
  double startedAt_ = 0;
  platform::engine::TaskHandle passEnd_;
};
