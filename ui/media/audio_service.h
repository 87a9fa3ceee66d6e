#pragma once

// Sound effects that follow the player's switch, and the looping counting
// sound that one dialog or popup at a time holds while it counts a number up.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "ui/media/audio_clips.h"

namespace trelk::game::model {
class PlayerSettingsTO;
}
class SoundSource;

// What the counting sound needs of a dialog: the object whose end closes it,
// and its id.
class INumberSoundDialog {
 public:
  virtual ~INumberSoundDialog() = default;
  virtual platform::engine::GameObject& DialogObject() = 0;
  virtual std::string GetDialogID() const = 0;
};

// And of a popup: its object, its id, and a call when it closes.
class INumberSoundPopup {
 public:
  virtual ~INumberSoundPopup() = default;
  virtual platform::engine::GameObject& PopupObject() = 0;
  virtual std::string GetPopupID() const = 0;
  virtual void AddCloseAction(std::function<void()> action) = 0;
};

class AudioService {
 public:
  static constexpr const char* NumberAnimatingSoundEffect = "number-count-up";

  // `taskHost` (the global context's) runs the close watch and carries the
  // counting sound's object's engine.
  AudioService(AudioClipPool& audioClipPool, platform::engine::Component& taskHost);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  AudioClipPool& Clips() const { return audioClipPool_; }

  // The counting sound's looping source, on a scene object of its own
  // ("NumberSoundPlayer") made on first use.
  SoundSource& numberAudioSource();

  // Nothing unless `settings` has sound effects on. A one-shot plays over
  // the source's sound; otherwise the clip becomes the source's, at full
  // volume, when the source's object is active.
  void PlaySoundEffect(const AudioClipRef& clip, SoundSource& source,
                       const trelk::game::model::PlayerSettingsTO* settings, bool playOneShot);
  // The clip of that name from the sound-effect folder.
  void PlaySoundEffect(const std::string& clipName, SoundSource& source,
                       const trelk::game::model::PlayerSettingsTO* settings, bool playOneShot);

  // Starts the counting sound for the owner or counts one more count-up of
  // it; another owner takes the sound over and restarts it.
  void PlayNumberChangeSound(const trelk::game::model::PlayerSettingsTO* settings,
                             INumberSoundDialog* dialog);
  void PlayNumberChangeSound(const trelk::game::model::PlayerSettingsTO* settings,
                             INumberSoundPopup* popup);
  // One count-up of that owner ended; at none left the sound ends its pass.
  void StopNumberChangeSound(const std::string& ownerId);
  // Stops the sound at once and forgets its owner.
  void StopAllNumberChangeSounds();

  // Goes null once the service is gone, for holders that may outlive it.
  std::weak_ptr<AudioService*> Life() const { return self_; }

  // The owner's id while one holds the sound, and its count-ups.
  const std::optional<std::string>& RegisteredOwnerId() const { return registeredDialogId_; }
  int32_t NumberSoundCount() const { return numberSoundCount_; }

 private:
  // True when the owner is new: it is registered and the sound restarted.
  bool TakeNumberSound(const trelk::game::model::PlayerSettingsTO* settings,
                       platform::engine::GameObject& owner, std::string id);
  platform::engine::Task<> WatchDialogClose();

  AudioClipPool& audioClipPool_;
  platform::engine::WeakRef<platform::engine::Component> taskHost_;
  platform::engine::Engine& engine_;
  platform::engine::WeakRef<SoundSource> numberAudioSource_;
  platform::engine::WeakRef<platform::engine::GameObject> registeredDialogObj_;
  std::optional<std::string> registeredDialogId_;
  platform::engine::TaskHandle numberSoundTask_;
  int32_t numberSoundCount_ = 0;
  // Popups' close actions may run after this service is gone.
  std::shared_ptr<AudioService*> self_;
};
