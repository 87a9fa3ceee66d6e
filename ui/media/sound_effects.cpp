/*
 * Plays a random clip from a list through the audio service and keeps the source's mute in step
 * with the player's effects switch. Init fills the list, silences the source and, if asked, starts
 * a task that repeats the mute check; PlaySound then picks and plays. Settings are fetched through
 * a callback at each use, so a changed record is noticed.
 */
#include "ui/media/sound_effects.h"

#include <algorithm>

#include "foundation/common/random_helpers.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"

using trelk::game::model::PlayerSettingsTO;

// The player is captured by reference and must outlive the returned callback.
PlayerSettingsSource SettingsOf(const UserProfile& player) {
  return [&player]() -> const PlayerSettingsTO* { return player.Settings(); };
}

// Five clips give a last of 3 and picks from 0 to 3; two clips give 0 each time. The -1 for an
// empty list must not be used as an index; PlaySound returns before that.
int32_t PickSoundIndex(common::PRNG& random, size_t count) {
  if (count == 0) return -1;
  if (count == 1) return 0;
  // Drawn below count - 1, so the last clip of a longer list never plays.
  const auto last = static_cast<int32_t>(count - 2);
  // A source that rounds up to its bound must not pick the excluded clip.
  return std::clamp(random.GetInRange(0, last + 1), 0, last);
}

SoundEffectController::SoundEffectController() = default;
SoundEffectController::~SoundEffectController() = default;

void SoundEffectController::SetRandom(std::shared_ptr<common::PRNG> random) {
  random_ = std::move(random);
}

const PlayerSettingsTO* SoundEffectController::Settings() const {
  return playerSettings_ ? playerSettings_() : nullptr;
}

void SoundEffectController::Init(AudioService& audioService, PlayerSettingsSource playerSettings) {
  audioService_ = &audioService;
  playerSettings_ = std::move(playerSettings);
  // Clips already in the list win over the names, so a second Init does not add them twice. Names
  // without a clip are skipped.
  if (audioClipsToPlay.empty()) {
    for (const std::string& name : audioClipNames) {
      if (AudioClipRef clip = audioService.Clips().GetAudioClip(name)) audioClipsToPlay.push_back(std::move(clip));
    }
  }
  UpdateAudioState();
  if (audioSource != nullptr) {
    audioSource->playOnAwake = false;
    audioSource->Stop();
  }
  // Without this a second Init would leave two update loops running.
  StopAllTasks();
  updateRoutine_ = {};
  if (constantUpdate) updateRoutine_ = StartTask(UpdateRoutine());
}

platform::engine::Task<> SoundEffectController::UpdateRoutine() {
  for (;;) {
    UpdateAudioState();
    co_await platform::engine::WaitSeconds(updateInterval);
  }
}

void SoundEffectController::UpdateAudioState() {
  const PlayerSettingsTO* settings = Settings();
  // Without settings the mute stays as it was.
  if (settings != nullptr && audioSource != nullptr)
    audioSource->SetMute(!settings->soundEffectsOn);
}

double SoundEffectController::PlaySound(bool playOneShot) {
  if (audioClipsToPlay.empty()) return 0;
  if (!random_) random_ = std::make_shared<common::SystemRandomGenerator>();
  const int32_t index = PickSoundIndex(*random_, audioClipsToPlay.size());
  const AudioClipRef& clip = audioClipsToPlay[static_cast<size_t>(index)];
  if (audioService_ != nullptr && audioSource != nullptr) {
    audioService_->PlaySoundEffect(clip, *audioSource, Settings(), playOneShot);
  }
  // The length is returned even when effects are off and nothing was played.
  return clip ? clip->Length() : 0;
}
