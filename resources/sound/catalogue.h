// The built-in sounds: every clip the game and its content name, rendered by
// the synthesiser. The build writes each to <resources>/<folder>/<name>.wav,
// which the game loads as the resource "<folder>/<name>".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/sound/synth.h"

namespace trelk::sound {

inline constexpr std::string_view kSoundEffectsFolder = "SFX";
inline constexpr std::string_view kBattleMusicFolder = "BattleMusic";

struct BuiltInSound {
  std::string_view folder;
  std::string_view name;
  bool loops = false;  // rendered so that its end runs on into its start
  Pcm (*render)() = nullptr;

  std::string ResourcePath() const { return std::string(folder) + "/" + std::string(name); }
};

const std::vector<BuiltInSound>& BuiltInSounds();

}  // namespace trelk::sound
