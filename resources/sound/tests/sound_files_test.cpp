// The sounds the build wrote: every one the catalogue names, as a WAV file
// that the mixer reads, audible, unclipped and free of clicks; every name the
// game and its content look up is among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "items/item_kinds.h"
#include "platform/audio/builtin_clips.h"
#include "platform/resources/resources.h"
#include "platform/safe_path.h"
#include "resources/content/content.h"
#include "resources/sound/catalogue.h"
#include "spells/roll_spell.h"
#include "spells/swing_and_shot_spells.h"

namespace trelk::sound {
namespace {

namespace fs = std::filesystem;
using gameconfig::GameConfigConstants;
using platform::audio::BuiltInClips;

constexpr double kFullScale = 32767;

// A file that cannot be opened gives an empty vector rather than an exception, so the caller has
// to test for empty.
std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian whatever the host's byte order: the loop starts at the highest byte, so the lowest
// one is shifted in last. The bytes 22 56 00 00 (hex) give 0x5622, which is 22050. Nothing checks
// the range, so the caller must know that `at + bytes` lies within the file.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

// The samples of a mono 16-bit PCM file, after checking every header field
// against the file's size; empty (with a failure) otherwise.
std::vector<int16_t> ReadMonoPcm(const std::vector<uint8_t>& b, const std::string& what) {
  // The size is tested first, so the comparisons and the header reads below stay inside the file.
  // The data chunk is expected straight after a 16-byte format chunk (12 + 24 + 8 = 44 bytes); a
  // file with another chunk between them fails here.
  const bool header = b.size() >= 44 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
                      std::memcmp(b.data() + 8, "WAVEfmt ", 8) == 0 &&
                      std::memcmp(b.data() + 36, "data", 4) == 0;
  if (!header) {
    ADD_FAILURE() << what << ": not a RIFF/WAVE file with a format and a data chunk";
    return {};
  }
  // The RIFF size leaves out its own eight bytes of tag and length. Mismatches from here to the
  // bit depth are recorded without stopping, so one run shows every wrong field.
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << what;
  EXPECT_EQ(Le(b, 16, 4), 16u) << what;
  EXPECT_EQ(Le(b, 20, 2), 1u) << what << ": PCM";
  EXPECT_EQ(Le(b, 22, 2), 1u) << what << ": mono";
  EXPECT_EQ(Le(b, 24, 4), 22050u) << what;
  EXPECT_EQ(Le(b, 28, 4), 44100u) << what << ": byte rate";
  EXPECT_EQ(Le(b, 32, 2), 2u) << what << ": block align";
  EXPECT_EQ(Le(b, 34, 2), 16u) << what << ": bits";
  const uint32_t bytes = Le(b, 40, 4);
  // The copy below relies on this: a data size larger than what follows the header would read past
  // the end of the file, and an odd one would leave half a sample.
  if (bytes != b.size() - 44 || bytes % 2 != 0) {
    ADD_FAILURE() << what << ": data size " << bytes << " in a file of " << b.size();
    return {};
  }
  std::vector<int16_t> s(bytes / 2);
  std::memcpy(s.data(), b.data() + 44, bytes);
  return s;
}

// The resource path has no extension, and the same path without one is what `clips.Get` takes
// further down.
fs::path FileOf(const BuiltInSound& sound) {
  return fs::path(TRELK_CONTENT_DIR) /
         (sound.ResourcePath() + std::string(BuiltInClips::kExtension));
}

// Folder and name must both match, so a music track does not satisfy a search for an effect of the
// same name.
bool Has(std::string_view folder, std::string_view name) {
  const auto& all = BuiltInSounds();
  return std::any_of(all.begin(), all.end(),
                     [&](const BuiltInSound& s) { return s.folder == folder && s.name == name; });
}

TEST(BuiltInSounds, NamesAreUniqueClipNamesInTheTwoFolders) {
  std::set<std::string> paths;
  for (const BuiltInSound& s : BuiltInSounds()) {
    EXPECT_TRUE(s.folder == kSoundEffectsFolder || s.folder == kBattleMusicFolder) << s.folder;
    // The separate test for a slash keeps a name from reaching into a subfolder.
    EXPECT_TRUE(platform::IsPlainRelativeName(s.name) && s.name.find('/') == std::string_view::npos)
        << s.name;
    EXPECT_NE(s.name, "index") << "the folder index has that name";
    // `insert` reports false for a path already in the set. The key is the whole path, so the same
    // name may stand once in each folder.
    EXPECT_TRUE(paths.insert(s.ResourcePath()).second) << s.ResourcePath() << " twice";
    EXPECT_NE(s.render, nullptr) << s.ResourcePath();
  }
}

TEST(BuiltInSounds, EachFileIsTheCurrentRenderAsAValidAudibleWav) {
  for (const BuiltInSound& sound : BuiltInSounds()) {
    const std::string what = sound.ResourcePath();
    const std::vector<uint8_t> file = ReadFile(FileOf(sound));
    // Ends the whole test at the first missing file, while the expectations below let the
    // remaining sounds be checked.
    ASSERT_FALSE(file.empty()) << what << ": no file " << FileOf(sound);
    // The build writes the same bytes every time, and the file is not stale.
    EXPECT_TRUE(file == EncodeWav(sound.render())) << what << " differs from a fresh render";

    const std::vector<int16_t> s = ReadMonoPcm(file, what);
    // `front` and `back` below need at least one sample.
    if (s.empty()) continue;
    const double seconds = static_cast<double>(s.size()) / 22050;
    const bool music = sound.folder == kBattleMusicFolder;
    EXPECT_GE(seconds, 0.05) << what;
    EXPECT_LE(seconds, music ? 16.0 : 2.5) << what;

    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GE(peak, 0.3 * kFullScale) << what << ": too quiet";
    EXPECT_LE(peak, 0.9 * kFullScale) << what << ": at the edge of clipping";

    const int first = s.front(), last = s.back();
    // A loop may begin at any level, as only the jump from last to first is heard: 5000 -> 5600 is
    // a step of 600 and passes, though either value would fail as the edge of a one-shot.
    if (sound.loops) {
      // The end runs on into the start: no step at the seam.
      EXPECT_LE(std::abs(last - first), 0.03 * kFullScale)
          << what << ": seam " << last << " -> " << first;
    } else {
      // A one-shot rises from silence and has faded out by its end: no note cut off.
      EXPECT_LE(std::abs(first), 0.01 * kFullScale) << what << " starts with a click";
      EXPECT_LE(std::abs(last), 0.01 * kFullScale) << what << " is cut off";
    }
  }
}

TEST(BuiltInSounds, EverySoundTheGameAndItsContentNameIsThere) {
  // The client's own fixed names.
  for (std::string_view name :
       {GameConfigConstants::UNFREEZE_SFX, GameConfigConstants::CurrencyAwardSFX,
        GameConfigConstants::DefaultCollectItemAudio, std::string_view("number-count-up")}) {
    EXPECT_TRUE(Has(kSoundEffectsFolder, name)) << name;
  }
  // The game's path constants end in a slash and the catalogue's folder names do not, so it is
  // added before comparing.
  EXPECT_EQ(std::string(kSoundEffectsFolder) + "/", GameConfigConstants::SoundEffectsPath);
  EXPECT_EQ(std::string(kBattleMusicFolder) + "/", GameConfigConstants::BattleMusicPath);
  for (const BuiltInSound& s : BuiltInSounds()) {
    if (s.name == "number-count-up") {
      EXPECT_TRUE(s.loops) << "the counting sound loops while a number counts";
    }
  }

  // The names the built-in configuration carries.
  const gameconfig::GameConfig c = content::BuildGameConfig();
  std::vector<std::string> missing;
  // An item or spell without a name passes; one that is set must be in the catalogue. Misses are
  // collected rather than reported singly, so the final check lists them together with their
  // owners.
  auto effect = [&](const std::string& where, const std::optional<std::string>& name) {
    if (name && !Has(kSoundEffectsFolder, *name)) missing.push_back(where + ": SFX/" + *name);
  };
  for (const auto& [id, item] : c.items) {
    effect("item " + id, item->audioClipName);
    // The cast gives null for every other kind of item, so the extra field is read from bombs
    // alone; the two spell casts below work likewise.
    if (auto* bomb =
            dynamic_cast<const gameconfig::items::BombermanBombItemTemplate*>(item.get())) {
      effect("bomb " + id, bomb->audioPlayerAsset);
    }
  }
  for (const auto* spells : {&c.spells, &c.autoAttackSpells}) {
    for (const auto& [id, spell] : *spells) {
      effect("spell " + id + " aim", spell->aimAudioClipName);
      for (const std::string& n : spell->audioClipNames) effect("spell " + id, n);
      namespace sp = gameconfig::spells;
      if (auto* g = dynamic_cast<const sp::GatlingShotSpellTemplate*>(spell.get())) {
        for (const std::string& n : g->impactAudioClipNames) effect("spell " + id + " impact", n);
      }
      if (auto* r = dynamic_cast<const sp::RollAndBounceSpellTemplate*>(spell.get())) {
        effect("spell " + id + " end", r->endSoundEffect);
      }
    }
  }
  // Counted so that the music check cannot pass merely because no map was looked at.
  int maps = 0;
  for (const auto& [id, map] : c.maps) {
    if (!map.audio || map.audio->empty()) continue;
    ++maps;
    if (!Has(kBattleMusicFolder, *map.audio))
      missing.push_back("map " + id + ": BattleMusic/" + *map.audio);
  }
  EXPECT_GT(maps, 0) << "no map names its music";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

class BuiltInSoundsByPath : public ::testing::Test {
 protected:
  // Runs once before the first fixture is built, so the variable is set before any `device` member
  // exists. SDL's dummy driver lets the tests run on a machine without sound hardware.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  platform::audio::AudioDevice device;
  platform::resources::DirectoryResources resources{TRELK_CONTENT_DIR};
  // Built from the two members above, so it must stay declared after them; it is also destroyed
  // before them.
  BuiltInClips clips{device, resources};
};

TEST_F(BuiltInSoundsByPath, EverySoundLoadsByItsPathAndPlays) {
  for (const BuiltInSound& s : BuiltInSounds()) {
    EXPECT_NO_THROW(clips.Get(s.ResourcePath())) << s.ResourcePath();
  }
  platform::audio::AudioSource music(device);
  music.SetClip(clips.Get("BattleMusic/battle_theme"));
  music.loop = true;
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.PlayOneShot(clips.Get("SFX/button_click"));
  // Stops here on any other count, since both entries are indexed below.
  ASSERT_EQ(device.Played().size(), 2u);
  EXPECT_EQ(device.Played()[0].path, "BattleMusic/battle_theme");
  EXPECT_TRUE(device.Played()[0].loop);
  EXPECT_EQ(device.Played()[1].path, "SFX/button_click");
  EXPECT_TRUE(device.Played()[1].oneShot);
}

TEST_F(BuiltInSoundsByPath, EachFolderIndexListsItsSoundsInCatalogueOrder) {
  for (std::string_view folder : {kSoundEffectsFolder, kBattleMusicFolder}) {
    std::vector<std::string> expected;
    for (const BuiltInSound& s : BuiltInSounds()) {
      if (s.folder == folder) expected.emplace_back(s.name);
    }
    // Comparing whole vectors makes the order count as well as the names.
    EXPECT_EQ(clips.Names(folder), expected) << folder;
  }
}

TEST_F(BuiltInSoundsByPath, UnknownAndUnsafePathsAreRefused) {
  EXPECT_EQ(clips.Find("SFX/no_such_sound"), nullptr);
  EXPECT_EQ(clips.Find("BattleMusic/button_click"), nullptr);  // the folder is part of the path
  // Caught by hand because the message is checked too: it has to name the path that was asked for.
  try {
    clips.Get("SFX/no_such_sound");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("SFX/no_such_sound"), std::string::npos) << e.what();
  }
  // A step up inside the path, a step up at its start that leads back to a real folder, and an
  // absolute path. Each must raise the path error itself; the plain runtime error of an unknown
  // name would not do.
  for (const char* path : {"SFX/../config", "../resources/SFX/button_click", "/SFX/button_click"}) {
    EXPECT_THROW(clips.Get(path), platform::UnsafePathError) << path;
  }
}

}  // namespace
}  // namespace trelk::sound
