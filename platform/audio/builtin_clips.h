// The built-in sounds by resource path, as the sound generator writes them:
//
//   <folder>/<name>.wav    the clip "<folder>/<name>" ("SFX/button_click")
//   <folder>/index.txt     the clip names of the folder, one a line
//
// so that a clip pool can ask for "SFX/" + name without knowing the files,
// and load a whole folder.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/resources/resources.h"

namespace platform::audio {

class BuiltInClips {
 public:
  static constexpr std::string_view kExtension = ".wav";
  static constexpr std::string_view kIndex = "index.txt";

  // Both must outlive this.
  BuiltInClips(AudioDevice& device, const resources::IResources& resources)
      : device_(device), resources_(resources) {}

  // The clip at a resource path ("SFX/button_click"), or nullptr when there
  // is none. A clip still held somewhere is handed out again rather than
  // read twice; one nobody holds is freed. Throws platform::UnsafePathError
  // for a path that is not a plain relative name, std::runtime_error naming
  // the path when its file is not a sound.
  std::shared_ptr<const AudioClip> Find(std::string_view path);
  // As Find, but a missing clip throws std::runtime_error naming the path.
  std::shared_ptr<const AudioClip> Get(std::string_view path);

  // The clip names a folder's index lists ("SFX" -> "button_click", ...), in
  // its order. Throws std::runtime_error when the folder has no index or the
  // index is malformed, platform::UnsafePathError for an unsafe folder.
  std::vector<std::string> Names(std::string_view folder) const;

 private:
  AudioDevice& device_;
  const resources::IResources& resources_;
  std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> loaded_;
};

// The index format, shared by the generator and the reader. Parse throws
// std::runtime_error naming `folder` and the line for an empty line, a name
// with "/" or one that is not a plain relative name, or a name listed twice.
std::vector<std::string> ParseClipIndex(std::string_view text, std::string_view folder);
std::string WriteClipIndex(const std::vector<std::string>& names);

}  // namespace platform::audio
