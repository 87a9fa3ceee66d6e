/*
 * Plays music on two sources in turn, so that the old clip can fade out while the new one fades
 * in. PlayAudio prepares the idle source, starts it if the switch allows, and makes it current;
 * Update then stops or restarts the current source when the switch changes. Each source has its
 * own fade id, so a new fade replaces the one running on it.
 */
#include "ui/media/music_player.h"

#include <cmath>
#include <string>

#include "platform/tween/tween.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "ui/media/sound_source.h"

namespace {

std::string FadeId(int32_t index) {
  return "MusicFade" + std::to_string(index);
}

}  // namespace

void MusicPlayer::Init(UserProfile* localPlayer, platform::tween::TweenManager* tweens) {
  localPlayer_ = localPlayer;
  tweens_ = tweens;
  // Taking over the present state keeps the first Update from seeing a change. Without settings
  // the flag stays true, so a switch found off later still stops the music.
  if (const bool* on = MusicSwitch()) musicEnabled_ = *on;
}

const bool* MusicPlayer::MusicSwitch() const {
  const trelk::game::model::PlayerSettingsTO* settings = localPlayer_ != nullptr ? localPlayer_->Settings() : nullptr;
  return settings != nullptr ? &settings->musicOn : nullptr;
}

bool MusicPlayer::IsPlaying(const AudioClipRef& clip) const {
  const SoundSource* current = Source(currentAudioSourceIndex_);
  return current != nullptr && current->IsPlaying() && current->Clip() == clip;
}

void MusicPlayer::PlayAudio(const AudioClipRef& clip, bool loop) {
  if (IsPlaying(clip)) return;
  const int32_t next = (currentAudioSourceIndex_ + 1) % 2;
  SoundSource* source = Source(next);
  if (source == nullptr) return;
  source->Stop();
  source->SetLoop(loop);
  source->SetClip(clip);
  // A player without stored settings hears the music, as one without data.
  const bool* on = MusicSwitch();
  // With the music off the clip is still set and its source made current, which lets Update start
  // it once the switch goes on.
  const bool play = localPlayer_ != nullptr && (on == nullptr || *on);
  const SoundSource* current = Source(currentAudioSourceIndex_);
  const bool crossFade = current != nullptr && current->IsPlaying();
  if (crossFade) {
    source->SetVolume(0);
  } else {
    // A fade still under way on this source would carry it off again.
    KillFade(next);
    source->SetVolume(volumeMultiplier);
  }
  if (play) source->Play();
  if (crossFade) {
    Fade(currentAudioSourceIndex_, 0);
    Fade(next, volumeMultiplier);
  }
  // Changed last, because the fade-out above needs the old index.
  currentAudioSourceIndex_ = next;
}

void MusicPlayer::KillFade(int32_t index) {
  if (tweens_ != nullptr) tweens_->Kill(FadeId(index));
}

void MusicPlayer::Fade(int32_t index, float target) {
  KillFade(index);
  SoundSource* source = Source(index);
  // The running fade is already killed here, so the volume stays at the target.
  if (source == nullptr || source->Volume() == target) return;
  auto stopWhenSilent = [source] {
    if (source->Volume() <= 0) source->Stop();
  };
  if (tweens_ == nullptr) {
    source->SetVolume(target);
    stopWhenSilent();
    return;
  }
  // Going from 0.3 to 0 takes 0.3 seconds; a fade taken over at 0.1 needs only 0.1 to reach 0.
  const double seconds = std::fabs(source->Volume() - target) * TimeToFadeVolume;
  tweens_
      ->To([source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); },
           target, seconds)
      .SetEase(platform::tween::Ease::Linear)
      .SetId(FadeId(index))
      .SetLink(source->LifeToken())
      .OnComplete(stopWhenSilent);
}

void MusicPlayer::Update() {
  const bool* on = MusicSwitch();
  if (on == nullptr) return;
  SoundSource* current = Source(currentAudioSourceIndex_);
  // Acts on a change only; musicEnabled_ holds the switch as last seen.
  if (!*on && musicEnabled_) {
    if (current != nullptr) current->Stop();
  } else if (*on && !musicEnabled_) {
    if (current != nullptr && current->Clip()) current->Play();
  }
  musicEnabled_ = *on;
}
