#pragma once

// A component that plays one of its clips, picked at random, on its own
// source, muted while the player has sound effects off.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "ui/media/audio_clips.h"

namespace common {
class PRNG;
}
namespace trelk::game::model {
class PlayerSettingsTO;
}
class AudioService;
class SoundSource;
class UserProfile;

// Where the sound switches are read, each time they are needed: the player
// state is replaced whole on a sync, so a kept record would go stale.
using PlayerSettingsSource = std::function<const trelk::game::model::PlayerSettingsTO*()>;
// The local player's settings record (before the sync, the ones last known
// on the device), or null while there are none.
PlayerSettingsSource SettingsOf(const UserProfile& player);

// The index of a clip of a list of `count`: one of the first count - 1 alike
// (the last of two or more is never picked), -1 for an empty list, 0 for one
// clip without a draw.
int32_t PickSoundIndex(common::PRNG& random, size_t count);

class SoundEffectController final : public platform::engine::Component {
 public:
  static constexpr double updateInterval = 0.1;

  SoundEffectController();
  ~SoundEffectController() override;

  // Set on the template.
  SoundSource* audioSource = nullptr;
  std::vector<AudioClipRef> audioClipsToPlay;
  // Or the clips' names in the sound-effect folder, looked up at Init while
  // no clip is given (a template has no clip pool to take them from).
  std::vector<std::string> audioClipNames;
  // Applies the mute switch every updateInterval as well.
  bool constantUpdate = false;
  // The draw of PlaySound; the platform's general source unless replaced.
  void SetRandom(std::shared_ptr<common::PRNG> random);

  // Stops the source and the component's tasks, applies the mute switch and
  // keeps applying it with constantUpdate.
  void Init(AudioService& audioService, PlayerSettingsSource playerSettings);
  // Mutes the source exactly when the settings have sound effects off.
  void UpdateAudioState();
  // Plays a random clip of the list; its length in seconds (also when
  // effects are off: callers wait that long), 0 without clips.
  double PlaySound(bool playOneShot);

 private:
  platform::engine::Task<> UpdateRoutine();
  const trelk::game::model::PlayerSettingsTO* Settings() const;

  AudioService* audioService_ = nullptr;
  PlayerSettingsSource playerSettings_;
  std::shared_ptr<common::PRNG> random_;
  platform::engine::TaskHandle updateRoutine_;
};
