/*
 * Plays effects through the player's switch and shares one looping counting sound between dialogs
 * and popups. A single owner is registered at a time, with a count of its running count-ups; the
 * sound ends when that count reaches zero, when the owner goes away or when another owner takes
 * over. A dialog's end is noticed by a task that looks each frame, a popup's by its close action.
 */
#include "ui/media/audio_service.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "player/records/player_records.h"
#include "ui/media/sound_source.h"

using trelk::game::model::PlayerSettingsTO;

namespace {

bool EffectsOn(const PlayerSettingsTO* settings) {
  return settings != nullptr && settings->soundEffectsOn;
}

bool Alive(const platform::engine::WeakRef<platform::engine::GameObject>& object) {
  platform::engine::GameObject* o = object.Get();
  return o != nullptr && !o->IsDestroyed();
}

}  // namespace

AudioService::AudioService(AudioClipPool& audioClipPool, platform::engine::Component& taskHost)
    : audioClipPool_(audioClipPool),
      taskHost_(&taskHost),
      engine_(taskHost.GetEngine()),
      self_(std::make_shared<AudioService*>(this)) {}

// Popup close actions hold a weak reference to self_ and test the pointer in it, so it is cleared
// first. The watch task uses this object's members and must not outlive it.
AudioService::~AudioService() {
  *self_ = nullptr;
  numberSoundTask_.Stop();
}

SoundSource& AudioService::numberAudioSource() {
  // The source is a scene object that can be destroyed apart from the service; a new one is then
  // made.
  if (SoundSource* source = numberAudioSource_.Get(); source != nullptr && !source->IsDestroyed()) {
    return *source;
  }
  SoundSource& source = engine_.CreateObject("NumberSoundPlayer").AddComponent<SoundSource>();
  source.SetLoop(true);
  numberAudioSource_ = &source;
  return source;
}

void AudioService::PlaySoundEffect(const AudioClipRef& clip, SoundSource& source,
                                   const PlayerSettingsTO* settings, bool playOneShot) {
  if (!EffectsOn(settings)) return;
  if (playOneShot) {
    source.PlayOneShot(clip, 1);
    return;
  }
  if (!source.Object().ActiveInHierarchy()) return;
  source.SetClip(clip);
  source.SetVolume(1);
  source.Play();
}

void AudioService::PlaySoundEffect(const std::string& clipName, SoundSource& source,
                                   const PlayerSettingsTO* settings, bool playOneShot) {
  // Tested before the lookup too, so no clip is loaded while effects are off.
  if (!EffectsOn(settings)) return;
  PlaySoundEffect(audioClipPool_.GetAudioClip(clipName, false), source, settings, playOneShot);
}

// Three calls by one owner give a count of 3 and one start of the sound. With effects off the
// owner is still registered and counted, only silently.
bool AudioService::TakeNumberSound(const PlayerSettingsTO* settings,
                                   platform::engine::GameObject& owner, std::string id) {
  if (registeredDialogObj_.Get() == &owner && registeredDialogId_) {
    ++numberSoundCount_;
    return false;
  }
  // The old watch must end before the new owner is registered, or it would go on watching the new
  // one.
  numberSoundTask_.Stop();
  numberSoundTask_ = {};
  registeredDialogObj_ = &owner;
  registeredDialogId_ = std::move(id);
  numberSoundCount_ = 1;
  SoundSource& source = numberAudioSource();
  source.SetLoop(true);
  PlaySoundEffect(NumberAnimatingSoundEffect, source, settings, false);
  return true;
}

void AudioService::PlayNumberChangeSound(const PlayerSettingsTO* settings,
                                         INumberSoundDialog* dialog) {
  if (dialog == nullptr) return;
  if (!TakeNumberSound(settings, dialog->DialogObject(), dialog->GetDialogID())) return;
  if (platform::engine::Component* host = taskHost_.Get();
      host != nullptr && !host->IsDestroyed()) {
    numberSoundTask_ = host->StartTask(WatchDialogClose());
  }
}

void AudioService::PlayNumberChangeSound(const PlayerSettingsTO* settings,
                                         INumberSoundPopup* popup) {
  if (popup == nullptr) return;
  const std::string id = popup->GetPopupID();
  if (!TakeNumberSound(settings, popup->PopupObject(), id)) return;
  popup->AddCloseAction([self = std::weak_ptr<AudioService*>(self_), id] {
    std::shared_ptr<AudioService*> service = self.lock();
    if (!service || *service == nullptr) return;
    // By the time this popup closes another owner may hold the sound, which must then play on.
    if ((*service)->registeredDialogId_ == id) (*service)->StopAllNumberChangeSounds();
  });
}

platform::engine::Task<> AudioService::WatchDialogClose() {
  const std::optional<std::string> watched = registeredDialogId_;
  while (Alive(registeredDialogObj_) && numberSoundCount_ > 0) {
    co_await platform::engine::NextFrame();
  }
  // When the count ran out through StopNumberChangeSound the id is already reset and differs from
  // the watched one, so the sound finishes its pass instead of being cut off here.
  if (registeredDialogId_ == watched) StopAllNumberChangeSounds();
  numberSoundTask_ = {};
}

void AudioService::StopNumberChangeSound(const std::string& ownerId) {
  // With no owner registered the empty optional equals no id, so late calls do nothing.
  if (registeredDialogId_ != ownerId) return;
  numberSoundCount_ = std::max(numberSoundCount_ - 1, 0);
  if (numberSoundCount_ > 0) return;
  // From a count of 2 the first call leaves 1 and the loop running; the second gets here and only
  // ends the looping, without a Stop.
  numberAudioSource().SetLoop(false);
  registeredDialogObj_ = {};
  registeredDialogId_.reset();
}

void AudioService::StopAllNumberChangeSounds() {
  numberSoundCount_ = 0;
  SoundSource& source = numberAudioSource();
  source.SetLoop(false);
  source.Stop();
  registeredDialogObj_ = {};
  registeredDialogId_.reset();
}
