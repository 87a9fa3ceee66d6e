/*
 * Keeps the clip, loop, volume and mute settings on the component and hands them to a mixer source
 * that is made at the first play. Volume and mute set before then wait in their fields; clip and
 * loop are passed on at Play. Play, Stop and SetLoop share one pending task, which ends a clip
 * whose loop was switched off when its pass is over.
 */
#include "ui/media/sound_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

platform::audio::AudioSource* SoundSource::Output() {
  if (!source_) {
    // A failed lookup is not remembered, so a later play finds an output added in the meantime.
    AudioOutput* output = GetEngine().FindComponent<AudioOutput>();
    if (output == nullptr) return nullptr;
    source_ = std::make_unique<platform::audio::AudioSource>(output->Device());
    source_->SetVolume(volume_);
    source_->SetMute(mute_);
  }
  return source_.get();
}

void SoundSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (source_) source_->SetVolume(volume_);
}

void SoundSource::SetMute(bool mute) {
  mute_ = mute;
  if (source_) source_->SetMute(mute_);
}

void SoundSource::SetLoop(bool loop) {
  const bool wasLooping = loop_;
  loop_ = loop;
  if (loop) {
    passEnd_.Stop();
    return;
  }
  // The mixer loops a playing clip for ever: stop it where its pass ends.
  if (!wasLooping || !IsPlaying()) return;
  const double length = clip_ ? clip_->Length() : 0;
  const double now = GetEngine().GetTime().RealTimeSinceStart();
  // Without a length there is no pass to wait for, and fmod by 0 would give NaN.
  if (length <= 0) {
    Stop();
    return;
  }
  // A 0.5 s clip started 1.2 s ago is 0.2 s into its pass, so it ends 0.3 s from now.
  const double intoPass = std::fmod(std::max(now - startedAt_, 0.0), length);
  passEnd_.Stop();
  passEnd_ = StartTask(EndPass(now + (length - intoPass)));
}

platform::engine::Task<> SoundSource::EndPass(double at) {
  co_await platform::engine::WaitUntil(
      [this, at] { return GetEngine().GetTime().RealTimeSinceStart() >= at; });
  if (!loop_ && source_) source_->Stop();
}

void SoundSource::Play() {
  passEnd_.Stop();
  platform::audio::AudioSource* out = Output();
  if (out == nullptr || !clip_ || !clip_->Data()) return;
  out->SetClip(clip_->Data());
  out->loop = loop_;
  out->Play();
  startedAt_ = GetEngine().GetTime().RealTimeSinceStart();
}

void SoundSource::Stop() {
  passEnd_.Stop();
  if (source_) source_->Stop();
}

bool SoundSource::IsPlaying() const {
  // After SetClip with other data the old sound no longer counts as playing.
  return source_ && clip_ && source_->GetClip() == clip_->Data() && source_->IsPlaying();
}

void SoundSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  platform::audio::AudioSource* out = Output();
  if (out == nullptr || !clip || !clip->Data()) return;
  out->PlayOneShot(clip->Data(), volumeScale);
}

void SoundSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void SoundSource::OnDisable() {
  Stop();
}
