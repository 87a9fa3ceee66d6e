#pragma once

// The one music player: two sources that cross-fade when the music changes,
// following the local player's music switch every frame.

#include <cstdint>

#include "platform/engine/scene.h"
#include "ui/media/audio_clips.h"

namespace platform::tween {
class TweenManager;
}
class SoundSource;
class UserProfile;

class MusicPlayer final : public platform::engine::Component {
 public:
  // Seconds of fade per unit of volume.
  static constexpr float TimeToFadeVolume = 1.0f;

  // Set on the template.
  SoundSource* audioSource1 = nullptr;
  SoundSource* audioSource2 = nullptr;
  float volumeMultiplier = 0.3f;

  // The player whose switch is followed, and the tweens that fade (without
  // them a fade jumps to its end).
  void Init(UserProfile* localPlayer, platform::tween::TweenManager* tweens);
  // Switches the music to the clip; nothing when it already plays.
  void PlayAudio(const AudioClipRef& clip, bool loop);
  bool IsPlaying(const AudioClipRef& clip) const;

  int32_t CurrentAudioSourceIndex() const { return currentAudioSourceIndex_; }
  // audioSource1 (0) or audioSource2 (1).
  SoundSource* Source(int32_t index) const { return index == 0 ? audioSource1 : audioSource2; }

 protected:
  void Update() override;

 private:
  // Null when neither the player nor the device has a settings record yet.
  const bool* MusicSwitch() const;
  void Fade(int32_t index, float target);
  void KillFade(int32_t index);

  UserProfile* localPlayer_ = nullptr;
  platform::tween::TweenManager* tweens_ = nullptr;
  int32_t currentAudioSourceIndex_ = 0;
  bool musicEnabled_ = true;
};
