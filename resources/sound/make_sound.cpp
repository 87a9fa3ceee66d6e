// Writes every built-in sound as <dir>/<folder>/<name>.wav, removes WAV files
// of those folders that the catalogue no longer names, and writes each
// folder's index last.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/builtin_clips.h"
#include "resources/sound/catalogue.h"

namespace {

namespace fs = std::filesystem;
using platform::audio::BuiltInClips;

void WriteFile(const fs::path& file, const char* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  // Closed before the check, because buffered data may reach the disk only now and a full disk
  // would show up only here.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources dir>\n", argv[0]);
    // Wrong usage exits with 2, a failure while working with 1.
    return 2;
  }
  try {
    const fs::path root = argv[1];
    // Collects the names per folder, in catalogue order, for the second pass. A folder with no row
    // left in the catalogue is not visited there, so its old clips stay.
    std::map<std::string, std::vector<std::string>> folders;
    for (const trelk::sound::BuiltInSound& sound : trelk::sound::BuiltInSounds()) {
      const fs::path file = root / (sound.ResourcePath() + std::string(BuiltInClips::kExtension));
      fs::create_directories(file.parent_path());
      // The sound is computed here; an invalid length or pitch throws and ends the run before any
      // index is rewritten.
      const std::vector<uint8_t> wav = trelk::sound::EncodeWav(sound.render());
      WriteFile(file, reinterpret_cast<const char*>(wav.data()), wav.size());
      folders[std::string(sound.folder)].emplace_back(sound.name);
    }
    for (const auto& [folder, names] : folders) {
      // A clip dropped from the catalogue must not stay findable by path.
      const std::set<std::string> kept(names.begin(), names.end());
      for (const fs::directory_entry& e : fs::directory_iterator(root / folder)) {
        const fs::path& p = e.path();
        // Only regular files with the clip extension are candidates, which spares subfolders and
        // files of other types.
        if (e.is_regular_file() && p.extension() == BuiltInClips::kExtension &&
            kept.count(p.stem().string()) == 0) {
          fs::remove(p);
        }
      }
      // Written after the clean-up, so the index lists clips that this run has already put in
      // place.
      const std::string index = platform::audio::WriteClipIndex(names);
      WriteFile(root / folder / BuiltInClips::kIndex, index.data(), index.size());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
