/*
 * Finds sounds among the built-in resources by name, decodes them on the audio device and shares a
 * decoded clip for as long as someone holds it. Names are checked before they become part of a
 * resource name. A folder's clips are listed in an index of one name per line, which
 * ParseClipIndex reads strictly and WriteClipIndex produces.
 */
#include "platform/audio/builtin_clips.h"

#include <set>
#include <stdexcept>

#include "platform/safe_path.h"

namespace platform::audio {

namespace {

constexpr size_t kMaxName = 256;

}  // namespace

std::shared_ptr<const AudioClip> BuiltInClips::Find(std::string_view path) {
  RequirePlainRelativeName(path, "sound path");
  if (auto it = loaded_.find(path); it != loaded_.end()) {
    // The cache does not keep clips alive. Once the last holder lets go, lock() gives null and the
    // sound is decoded again.
    if (auto clip = it->second.lock()) return clip;
  }
  std::string file(path);
  file += kExtension;
  auto bytes = resources_.LoadBytes(file);
  if (!bytes) return nullptr;
  auto clip = device_.ClipFromBytes(std::string(path), *bytes);
  // Has to overwrite: a plain insert would leave the expired entry in place, and each later call
  // would decode anew.
  loaded_.insert_or_assign(std::string(path), clip);
  return clip;
}

std::shared_ptr<const AudioClip> BuiltInClips::Get(std::string_view path) {
  auto clip = Find(path);
  if (!clip) throw std::runtime_error("no built-in sound " + std::string(path));
  return clip;
}

std::vector<std::string> BuiltInClips::Names(std::string_view folder) const {
  RequirePlainRelativeName(folder, "sound folder");
  const std::string file = std::string(folder) + "/" + std::string(kIndex);
  auto text = resources_.LoadText(file);
  if (!text) throw std::runtime_error("no sound index " + file);
  return ParseClipIndex(*text, folder);
}

std::vector<std::string> ParseClipIndex(std::string_view text, std::string_view folder) {
  std::vector<std::string> names;
  std::set<std::string_view> seen;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view name = text.substr(start, end - start);
    start = end + 1;
    ++number;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("sound index of " + std::string(folder) + ": line " +
                               std::to_string(number) + ": " + why);
    };
    if (name.empty()) fail("empty line");
    if (name.size() > kMaxName) fail("name longer than " + std::to_string(kMaxName));
    if (name.find('/') != std::string_view::npos || !IsPlainRelativeName(name)) {
      fail("\"" + std::string(name) + "\" is not a clip name");
    }
    if (!seen.insert(name).second) fail(std::string(name) + " listed twice");
    names.emplace_back(name);
  }
  return names;
}

std::string WriteClipIndex(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + "\n";
  return out;
}

}  // namespace platform::audio
