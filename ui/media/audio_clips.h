#pragma once

// Sound clips by name: what the game plays, where the clips come from, and
// the cache the screens fetch them through.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {
class AudioClip;
class BuiltInClips;
}  // namespace platform::audio

// A clip as the game sees it: its asset name, its length and the sound data
// (none for a clip that is only a name, as tests make).
class SoundClip {
 public:
  SoundClip(std::string name, double lengthSeconds,
            std::shared_ptr<const platform::audio::AudioClip> data = nullptr)
      : name_(std::move(name)), length_(lengthSeconds), data_(std::move(data)) {}

  const std::string& Name() const { return name_; }
  double Length() const { return length_; }
  const std::shared_ptr<const platform::audio::AudioClip>& Data() const { return data_; }

 private:
  std::string name_;
  double length_;
  std::shared_ptr<const platform::audio::AudioClip> data_;
};
using AudioClipRef = std::shared_ptr<const SoundClip>;

// Where clips come from, by resource path ("SFX/click").
class IAudioClipLoader {
 public:
  virtual ~IAudioClipLoader() = default;
  // Null when there is no such clip.
  virtual AudioClipRef Load(const std::string& path) = 0;
  // Every clip directly in a folder.
  virtual std::vector<AudioClipRef> LoadAll(const std::string& folder) = 0;
};

// The built-in clips: the resource "SFX/x" through the audio layer's
// built-in clips, a folder by its index. A path that is not a plain relative
// name, or a file the mixer cannot read, is logged and gives no clip.
class BuiltInClipLoader final : public IAudioClipLoader {
 public:
  explicit BuiltInClipLoader(platform::audio::BuiltInClips& clips) : clips_(clips) {}

  AudioClipRef Load(const std::string& path) override;
  std::vector<AudioClipRef> LoadAll(const std::string& folder) override;

 private:
  platform::audio::BuiltInClips& clips_;
};

class AudioClipPool {
 public:
  static constexpr const char* kSoundEffectsFolder = "SFX/";
  static constexpr const char* kBattleMusicFolder = "BattleMusic/";

  explicit AudioClipPool(IAudioClipLoader& loader) : loader_(loader) {}

  // Null for an empty name or a clip that no resource has (tried again next
  // time); a found clip is cached under its name.
  AudioClipRef GetAudioClip(const std::string& name, bool isBattleMusic = false);
  // Caches every clip of the folders under its own name, replacing others.
  void RefreshCache(const std::vector<std::string>& folders);
  void UnloadAudio(const std::string& name) { audioClips_.erase(name); }
  void Clear() { audioClips_.clear(); }
  size_t Count() const { return audioClips_.size(); }

 private:
  IAudioClipLoader& loader_;
  std::map<std::string, AudioClipRef> audioClips_;
};
