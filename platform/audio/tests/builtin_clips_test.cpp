/*
 * Runs BuiltInClips against a real folder of small WAV files, read through DirectoryResources and
 * played on SDL's dummy driver. The fixture builds a fresh folder with one clip and its index; a
 * test adds the files it needs, points the resources at a root and only then looks clips up. The
 * cases cover sharing of held clips, missing files, unsafe paths and broken sounds. The index
 * parser is also tested directly on text, without a device.
 */
#include "platform/audio/builtin_clips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/safe_path.h"

namespace platform::audio {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file of a short square tone.
std::vector<uint8_t> SquareWav(int frames) {
  std::vector<uint8_t> out;
  // Writes the low byte first, as WAV wants, whatever the host's byte order; bits above the low 16
  // are dropped, which lets u32 pass its halves through.
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  // Copies exactly four characters, leaving out the literal's terminating zero.
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const auto bytes = static_cast<uint32_t>(frames * 2);
  tag("RIFF");
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  tag("data");
  u32(bytes);
  // The sign flips every 25 frames, so a period is 50 frames, or 441 Hz at 22050 Hz.
  for (int i = 0; i < frames; ++i) u16((i / 25) % 2 == 0 ? 6000 : static_cast<uint16_t>(-6000));
  return out;
}

class BuiltInClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  void SetUp() override {
    // One folder per test name, so tests running side by side do not touch each other's files;
    // emptying it first drops what an earlier run left.
    root = fs::path(::testing::TempDir()) /
           ("builtin_clips_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "SFX");
    Write("SFX/beep.wav", SquareWav(2205));
    Write("SFX/index.txt", "beep\n");
  }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps line endings and zero bytes as given. The parent folder has to exist
    // already, and the temporary stream closes the file before Write returns.
    std::ofstream(root / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / name, std::ios::binary) << text;
  }

  fs::path root;
  AudioDevice device;
  // Only a placeholder root: the real one is computed in SetUp, after the members are built, so
  // each test using clips calls SetRoot first.
  resources::DirectoryResources res{""};
};

TEST_F(BuiltInClipsTest, AClipIsFoundByItsPathAndPlaysUnderIt) {
  res.SetRoot(root);
  BuiltInClips clips(device, res);
  auto beep = clips.Get("SFX/beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->Path(), "SFX/beep");
  EXPECT_NEAR(beep->LengthSeconds(), 0.1, 1e-3);  // 2205 frames at 22050 Hz
  EXPECT_EQ(clips.Find("SFX/beep"), beep);  // held, so not read again

  AudioSource source(device);
  source.SetClip(beep);
  source.Play();
  source.PlayOneShot(clips.Get("SFX/beep"));
  ASSERT_EQ(device.Played().size(), 2u);
  EXPECT_EQ(device.Played()[0].path, "SFX/beep");
  EXPECT_FALSE(device.Played()[0].oneShot);
  EXPECT_EQ(device.Played()[1].path, "SFX/beep");
  EXPECT_TRUE(device.Played()[1].oneShot);
}

TEST_F(BuiltInClipsTest, AMissingClipIsNoneForFindAndAnErrorNamingItForGet) {
  res.SetRoot(root);
  BuiltInClips clips(device, res);
  EXPECT_EQ(clips.Find("SFX/nothing"), nullptr);
  EXPECT_EQ(clips.Find("SFX/beep.wav"), nullptr);  // paths carry no extension
  try {
    clips.Get("SFX/nothing");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("SFX/nothing"), std::string::npos) << e.what();
  }
  // Once the file is there, the next look-up finds it.
  Write("SFX/nothing.wav", SquareWav(100));
  // A miss is not remembered, so a file that appears later needs no new BuiltInClips.
  EXPECT_NE(clips.Find("SFX/nothing"), nullptr);
}

TEST_F(BuiltInClipsTest, UnsafePathsAreRefusedBeforeAnyFileIsRead) {
  // A clip beside the resources folder that an unchecked path would reach.
  Write("SFX/escape.wav", SquareWav(100));
  // With the root two levels down, "../escape" leads to the clip just written. A look-up that
  // skipped the path check would return a sound instead of throwing.
  res.SetRoot(root / "SFX" / "inner");
  fs::create_directories(res.Root());
  BuiltInClips clips(device, res);
  for (const char* path : {"", "../escape", "/SFX/beep", "SFX/../../escape", "SFX//beep",
                           "SFX\\beep", "./SFX/beep", "SFX/be\nep"}) {
    EXPECT_THROW(clips.Find(path), UnsafePathError) << path;
    EXPECT_THROW(clips.Get(path), UnsafePathError) << path;
  }
  // No index exists at that place either, so the exception type matters: the path itself has to be
  // the reason.
  EXPECT_THROW(clips.Names("../SFX"), UnsafePathError);
}

TEST_F(BuiltInClipsTest, AFileThatIsNoSoundIsAnErrorNamingThePath) {
  // The explicit length keeps the zero bytes; built from the bare literal, the string would end
  // after five.
  Write("SFX/junk.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
  Write("SFX/empty.wav", std::string());
  std::vector<uint8_t> cut = SquareWav(2205);
  // The RIFF header takes 12 bytes and the chunk header 8, so 30 leaves 10 of the format chunk's
  // 16.
  cut.resize(30);  // the header stops inside the format chunk
  Write("SFX/cut.wav", cut);
  res.SetRoot(root);
  BuiltInClips clips(device, res);
  for (const char* path : {"SFX/junk", "SFX/empty", "SFX/cut"}) {
    try {
      clips.Find(path);
      // ADD_FAILURE, unlike FAIL, does not return, so the remaining paths are still tried.
      ADD_FAILURE() << path << " read as a sound";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST_F(BuiltInClipsTest, AFolderIndexListsItsClips) {
  // Two of these names have no WAV file here: Names reports what the index says without looking
  // for the clips.
  Write("SFX/index.txt", "beep\nnumber-count-up\nSpell_Ice_Smash\n");
  res.SetRoot(root);
  BuiltInClips clips(device, res);
  EXPECT_EQ(clips.Names("SFX"),
            (std::vector<std::string>{"beep", "number-count-up", "Spell_Ice_Smash"}));
  EXPECT_THROW(clips.Names("BattleMusic"), std::runtime_error);
  EXPECT_EQ(WriteClipIndex({"a", "b"}), "a\nb\n");
  // The newline after the last name ends that line and does not start an empty one, so written
  // text parses back to the same names.
  EXPECT_EQ(ParseClipIndex(WriteClipIndex({"a", "b"}), "SFX"),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(ParseClipIndex("", "SFX").empty());
}

TEST(ClipIndex, MalformedLinesAreRefusedWithTheirNumber) {
  struct Case {
    std::string text;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{{"a\n\nb\n", "line 2"},
                                         {"a/b\n", "line 1"},
                                         {"a\n..\n", "line 2"},
                                         {"a\nb\na\n", "line 3"},
                                         {"a\r\n", "line 1"},
                                         {"a b\nc\n" + std::string(300, 'x') + "\n", "line 3"}}) {
    try {
      ParseClipIndex(c.text, "SFX");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("SFX"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform::audio
