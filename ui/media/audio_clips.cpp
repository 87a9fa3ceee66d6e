/*
 * Turns resource paths into sound clips and keeps the found ones by name. The pool goes to the
 * loader for names it does not hold; the loader checks the path, finds the data and turns
 * exceptions into a logged message and no clip, so callers test for null rather than catch.
 */
#include "ui/media/audio_clips.h"

#include <exception>

#include "foundation/common/logger.h"
#include "platform/audio/audio.h"
#include "platform/audio/builtin_clips.h"
#include "platform/safe_path.h"

AudioClipRef BuiltInClipLoader::Load(const std::string& path) {
  if (!platform::IsPlainRelativeName(path)) {
    common::MWLogger::Warn("sound clip path refused: ", path);
    return nullptr;
  }
  try {
    std::shared_ptr<const platform::audio::AudioClip> data = clips_.Find(path);
    if (data == nullptr) return nullptr;
    const size_t slash = path.rfind('/');
    // Named by the last path segment: "SFX/click" gives "click". The move only passes a reference
    // here, so LengthSeconds reads valid data whichever argument is evaluated first.
    return std::make_shared<const SoundClip>(slash == std::string::npos ? path : path.substr(slash + 1),
                                             data->LengthSeconds(), std::move(data));
  } catch (const std::exception& e) {
    common::MWLogger::Error(0, "sound clip " + path + ": " + e.what());
    return nullptr;
  }
}

std::vector<AudioClipRef> BuiltInClipLoader::LoadAll(const std::string& folder) {
  std::vector<AudioClipRef> out;
  // "SFX/" becomes "SFX", so the join below gives "SFX/click" with a single slash.
  std::string trimmed = folder;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  std::vector<std::string> names;
  try {
    names = clips_.Names(trimmed);
  } catch (const std::exception& e) {
    common::MWLogger::Warn("sound folder ", folder, ": ", e.what());
    return out;
  }
  for (const std::string& name : names) {
    if (AudioClipRef clip = Load(trimmed + "/" + name)) out.push_back(std::move(clip));
  }
  return out;
}

// ---------------------------------------------------------------- pool

AudioClipRef AudioClipPool::GetAudioClip(const std::string& name, bool isBattleMusic) {
  if (name.empty()) return nullptr;
  // The key has no folder, so isBattleMusic matters only on a miss.
  if (auto it = audioClips_.find(name); it != audioClips_.end()) return it->second;
  AudioClipRef clip =
      loader_.Load(std::string(isBattleMusic ? kBattleMusicFolder : kSoundEffectsFolder) + name);
  if (clip) audioClips_.emplace(name, clip);
  return clip;
}

void AudioClipPool::RefreshCache(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    for (AudioClipRef& clip : loader_.LoadAll(folder)) {
      // When two folders hold clips of the same name, the later folder's clip stays.
      if (clip) audioClips_.insert_or_assign(clip->Name(), std::move(clip));
    }
  }
}
