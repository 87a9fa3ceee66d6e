#include "ui/media/audio_clips.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>

#include "foundation/common/logger.h"
#include "platform/audio/audio.h"
#include "platform/safe_path.h"

namespace {

// The header and the chunks before the sound come well within this.
constexpr size_t kHeaderBytes = 64 * 1024;

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

bool Tag(std::span<const uint8_t> b, size_t at, const char (&tag)[5]) {
  return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

double WavLengthSeconds(std::span<const uint8_t> bytes, uint64_t fileSize) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return 0;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16 || body + 16 > bytes.size()) return 0;
      byteRate = U32(bytes, body + 8);
    } else if (Tag(bytes, at, "data")) {
      if (byteRate == 0) return 0;
      // A header may claim more than the file holds.
      const uint64_t held = fileSize > body ? fileSize - body : 0;
      return static_cast<double>(std::min<uint64_t>(size, held)) / byteRate;
    }
    // Chunks are padded to an even length.
    const uint64_t next = static_cast<uint64_t>(body) + size + (size & 1u);
    if (next > bytes.size()) break;
    at = static_cast<size_t>(next);
  }
  return 0;
}

AudioClipRef WavClipLoader::LoadFile(const std::filesystem::path& file, std::string name) {
  try {
    std::error_code ec;
    const uint64_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return nullptr;
    std::vector<uint8_t> header(static_cast<size_t>(std::min<uint64_t>(fileSize, kHeaderBytes)));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    std::shared_ptr<const platform::audio::AudioClip> data = device_.Clip(file.string());
    return std::make_shared<const SoundClip>(std::move(name), WavLengthSeconds(header, fileSize),
                                             std::move(data));
  } catch (const std::exception& e) {
    common::MWLogger::Error(0, std::string("sound clip ") + name + ": " + e.what());
    return nullptr;
  }
}

AudioClipRef WavClipLoader::Load(const std::string& path) {
  if (!platform::IsPlainRelativeName(path)) {
    common::MWLogger::Warn("sound clip path refused: ", path);
    return nullptr;
  }
  std::filesystem::path file = root_ / (path + ".wav");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  const size_t slash = path.rfind('/');
  return LoadFile(file, slash == std::string::npos ? path : path.substr(slash + 1));
}

std::vector<AudioClipRef> WavClipLoader::LoadAll(const std::string& folder) {
  std::vector<AudioClipRef> out;
  if (!platform::IsPlainRelativeName(folder)) {
    common::MWLogger::Warn("sound folder refused: ", folder);
    return out;
  }
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(root_ / folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() == ".wav" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // The directory's own order differs between machines.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (AudioClipRef clip = LoadFile(file, file.stem().string())) out.push_back(std::move(clip));
  }
  return out;
}

// ---------------------------------------------------------------- pool

AudioClipRef AudioClipPool::GetAudioClip(const std::string& name, bool isBattleMusic) {
  if (name.empty()) return nullptr;
  if (auto it = audioClips_.find(name); it != audioClips_.end()) return it->second;
  AudioClipRef clip =
      loader_.Load(std::string(isBattleMusic ? kBattleMusicFolder : kSoundEffectsFolder) + name);
  if (clip) audioClips_.emplace(name, clip);
  return clip;
}

void AudioClipPool::RefreshCache(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    for (AudioClipRef& clip : loader_.LoadAll(folder)) {
      if (clip) audioClips_.insert_or_assign(clip->Name(), std::move(clip));
    }
  }
}
