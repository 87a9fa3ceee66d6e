/*
 * Checks relative name validation, resource lookup, whole-file storage, the preferences store on
 * top of it, and JSON reading and writing. A restart is played by building a new object on the
 * directory an earlier one wrote to. An interrupted write is played by a hook that throws once the
 * new content is on disk but before it replaces the old file. Tests that write files do so in a
 * TempDir of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/engine_log.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"
#include "platform/safe_path.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/tests/test_support.h"

namespace platform {
namespace {

using platform::testing::TempDir;
using storage::FileError;
using storage::FilePreferences;
using storage::LocalFileSystem;
using Bytes = std::vector<uint8_t>;

// Shared by the name check and the resource lookup. Even "a..b", which climbs nowhere, is refused,
// as are a trailing slash and a leading "./", so one file cannot be reached under several
// spellings of these kinds.
const char* const kUnsafe[] = {"../secret", "a/../../b", "..", "a..b", "/etc/passwd", "a\\b", "\\\\server\\x",
                               "",          "a//b",      "a/", "./a",  "a/./b",       "a\nb"};

TEST(SafePath, RefusesAnythingButPlainRelativeNames) {
  for (const char* name : kUnsafe) {
    EXPECT_FALSE(IsPlainRelativeName(name)) << name;
    EXPECT_THROW(RequirePlainRelativeName(name), UnsafePathError) << name;
  }
  for (const char* name : {"config", "UI/LoginDialog", "localisation-en", "57v-config.bytes", "World/Heroes/x_1"}) {
    EXPECT_TRUE(IsPlainRelativeName(name)) << name;
  }
  // Caught by hand because the message is checked too: the second argument must stand before the
  // quoted name. FAIL covers the case where nothing is thrown.
  try {
    RequirePlainRelativeName("../x", "map id");
    FAIL();
  } catch (const UnsafePathError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("map id \"../x\""));
  }
}

TEST(Resources, LoadByPathWithOrWithoutExtension) {
  resources::DirectoryResources res(std::filesystem::path(TRELK_SOURCE_DIR) / "platform/tests/data/resources");
  EXPECT_EQ(res.LoadText("greeting"), "hello\n");
  EXPECT_EQ(res.LoadBytes("nested/blob"), (Bytes{0, 1, 2, 0xff}));
  EXPECT_EQ(res.LoadText("exact.name"), "exact");
  EXPECT_EQ(json::Parse(*res.LoadText("envBuildConfig"))["envName"], "test");
  EXPECT_FALSE(res.LoadBytes("missing").has_value());
  EXPECT_FALSE(res.Exists("nested"));  // a directory is not a resource
  // An unsafe name throws, while a name that is merely missing gives an empty optional.
  for (const char* name : kUnsafe) EXPECT_THROW(res.LoadBytes(name), UnsafePathError) << name;

  TempDir other;
  testing::WriteFile(other.Path() / "greeting.bytes", {'x'});
  // The same name now resolves to "greeting.bytes" in the new root, so nothing found under the old
  // root may be remembered.
  res.SetRoot(other.Path());
  EXPECT_EQ(res.LoadText("greeting"), "x");
}

TEST(Files, WholeFilesDirectoriesAndLinesSurviveARestart) {
  TempDir dir;
  // The trailing slash lets file names be appended directly to this string.
  const std::string sub = dir / "env/cache/";
  {
    LocalFileSystem files(dir.Path().string());
    files.CreateDirectories(sub);
    files.CreateDirectories(sub);  // existing is fine
    EXPECT_TRUE(files.DirectoryExists(sub));
    files.WriteBytes(sub + "57v-config.bytes", Bytes{1, 2, 3});
    // Shorter than the first write on purpose: overwriting in place would leave the old third byte
    // behind.
    files.WriteBytes(sub + "57v-config.bytes", Bytes{4, 5});  // replaced whole
    files.WriteText(files.DataPath("index.json"), "{}");
    files.AppendLine(dir / "log.txt", "first");
    files.AppendLine(dir / "log.txt", "second");
  }
  LocalFileSystem files(dir.Path().string());
  EXPECT_TRUE(files.FileExists(sub + "57v-config.bytes"));
  EXPECT_FALSE(files.FileExists(sub));
  EXPECT_EQ(files.ReadBytes(sub + "57v-config.bytes"), (Bytes{4, 5}));
  EXPECT_EQ(files.ReadText(dir / "index.json"), "{}");
  EXPECT_EQ(files.ReadText(dir / "log.txt"), "first\nsecond\n");
  // Only the files written are there: no temporaries left behind.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(sub)) ++entries;
  EXPECT_EQ(entries, 1u);

  // The directory still holds the cache and its file, so deletion has to be recursive. A second
  // deletion throws, unlike creating a directory twice.
  files.DeleteDirectory(dir / "env");
  EXPECT_FALSE(files.DirectoryExists(dir / "env"));
  EXPECT_THROW(files.DeleteDirectory(dir / "env"), FileError);
  EXPECT_THROW(files.ReadBytes(dir / "missing"), FileError);
  // Writing does not create missing parent directories.
  EXPECT_THROW(files.WriteBytes(dir / "no/such/dir/file", Bytes{1}), FileError);
  EXPECT_THROW(files.DataPath("../outside"), UnsafePathError);
}

TEST(Files, AWriteInterruptedBeforeItsRenameLeavesTheOldContent) {
  TempDir dir;
  const std::string path = dir / "57v-config.bytes";
  {
    LocalFileSystem files(dir.Path().string());
    // Old and new content differ in both length and letter, so a partial or mixed file could not
    // pass as either.
    files.WriteBytes(path, Bytes(1000, 'o'));
    std::string seenTemp;
    files.SetBeforeReplaceHookForTesting([&](const std::string& temp, const std::string&) {
      // The new content is complete on disk, just not in place yet.
      seenTemp = temp;
      EXPECT_EQ(testing::ReadFile(temp), Bytes(10, 'n'));
      throw std::runtime_error("power lost");
    });
    EXPECT_THROW(files.WriteBytes(path, Bytes(10, 'n')), std::runtime_error);
    // With an empty seenTemp this would pass by itself; the exception expected above is what shows
    // that the hook ran. The failed write has to remove its own temporary.
    EXPECT_FALSE(std::filesystem::exists(seenTemp));
  }
  LocalFileSystem restarted(dir.Path().string());
  EXPECT_EQ(restarted.ReadBytes(path), Bytes(1000, 'o'));
}

// googletest builds a new fixture for each test, so files and log handlers do not carry over. The
// log is a member because stores take it by pointer and must not outlive it. Echo is off since
// some tests provoke warnings.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override { log.SetEcho(false); }
  TempDir dir;
  engine::EngineLog log;
};

TEST_F(Preferences, KeepIntegersAndStringsAcrossARestart) {
  {
    LocalFileSystem files(dir / "data");  // made on first save
    FilePreferences prefs(files, FilePreferences::kDefaultFileName, &log);
    // Save is not called here: each change has to reach the file through the setter itself.
    prefs.SetString("@guestID", "guest-1");
    prefs.SetInt("LastPlayedSlot", 3);
    prefs.SetInt("debugFlag", -7);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    prefs.SetInt("retyped", 1);
    // A key has one value of one type, so the string replaces the integer stored under the same
    // name.
    prefs.SetString("retyped", "now text");
  }
  LocalFileSystem files(dir / "data");
  FilePreferences prefs(files, FilePreferences::kDefaultFileName, &log);
  EXPECT_EQ(prefs.GetString("@guestID"), "guest-1");
  EXPECT_EQ(prefs.GetInt("LastPlayedSlot"), 3);
  EXPECT_EQ(prefs.GetInt("debugFlag", 0), -7);
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetString("retyped"), "now text");
  // The other type, or a missing key, gives the default.
  EXPECT_EQ(prefs.GetInt("retyped", 42), 42);
  EXPECT_EQ(prefs.GetString("LastPlayedSlot", "none"), "none");
  EXPECT_EQ(prefs.GetInt("missing", 5), 5);

  prefs.DeleteAll();
  // Opened while the first store still exists, which shows that DeleteAll writes at once and does
  // not wait for destruction.
  FilePreferences again(files, FilePreferences::kDefaultFileName, &log);
  EXPECT_FALSE(again.HasKey("@guestID"));
}

TEST_F(Preferences, AnInterruptedSaveKeepsWhatWasSavedBefore) {
  LocalFileSystem files(dir.Path().string());
  {
    FilePreferences prefs(files, FilePreferences::kDefaultFileName, &log);
    prefs.SetInt("coins", 10);
    files.SetBeforeReplaceHookForTesting([](const std::string&, const std::string&) {
      throw storage::FileError("disk gone");
    });
    prefs.SetInt("coins", 20);  // logged, kept in memory
    EXPECT_EQ(prefs.GetInt("coins"), 20);
    // An explicit Save reports the failure by throwing, whereas SetInt above swallows the same
    // error.
    EXPECT_THROW(prefs.Save(), FileError);
    // Removed while prefs is still alive: a save in its destructor would now succeed and store 20,
    // so reading 10 below also shows that destruction writes nothing.
    files.SetBeforeReplaceHookForTesting({});
  }
  FilePreferences restarted(files, FilePreferences::kDefaultFileName, &log);
  EXPECT_EQ(restarted.GetInt("coins"), 10);
}

TEST_F(Preferences, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
  LocalFileSystem files(dir.Path().string());
  files.WriteText(dir / "preferences.json", "{\"coins\": 1");
  std::vector<engine::LogMessage> seen;
  // The handler refers to a local, so nothing may be logged through it after the test body ends.
  // prefs is declared later and is therefore gone before seen is.
  log.AddHandler(this, [&](const engine::LogMessage& m) { seen.push_back(m); });
  FilePreferences prefs(files, FilePreferences::kDefaultFileName, &log);
  EXPECT_FALSE(prefs.HasKey("coins"));
  EXPECT_EQ(files.ReadText(dir / "preferences.json.corrupt"), "{\"coins\": 1");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, engine::LogType::Warning);
  // After setting the bad file aside the store must work normally, and the next store must read
  // what it saved.
  prefs.SetInt("coins", 2);
  EXPECT_EQ(FilePreferences(files, FilePreferences::kDefaultFileName, &log).GetInt("coins"), 2);
}

TEST_F(Preferences, ASecondCorruptFileKeepsTheCopyOfTheFirst) {
  LocalFileSystem files(dir.Path().string());
  std::vector<std::string> warnings;
  log.AddHandler(this, [&](const engine::LogMessage& m) { warnings.push_back(m.text); });
  for (const char* text : {"{\"coins\": 1", "[2", "3}"}) {
    files.WriteText(dir / "preferences.json", text);
    // The file is read in the constructor, so a temporary store is enough to have each broken text
    // set aside.
    EXPECT_FALSE(FilePreferences(files, FilePreferences::kDefaultFileName, &log).HasKey("coins"));
  }
  EXPECT_EQ(files.ReadText(dir / "preferences.json.corrupt"), "{\"coins\": 1");
  // The first copy keeps the bare ".corrupt" name and later ones take the next free number, so no
  // earlier copy is overwritten.
  EXPECT_EQ(files.ReadText(dir / "preferences.json.corrupt.1"), "[2");
  EXPECT_EQ(files.ReadText(dir / "preferences.json.corrupt.2"), "3}");
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[2].find("preferences.json.corrupt.2"), std::string::npos) << warnings[2];
}

TEST(Json, ReadsWritesAndRefusesBadInput) {
  const json::Json v = json::Parse(R"({"57": "/data/57v-config.bytes", "n": [1, 2.5, true, null]})");
  EXPECT_EQ(v["57"], "/data/57v-config.bytes");
  EXPECT_EQ(json::Parse(json::Write(v)), v);
  // The plain type sorts its keys, so "b" before "a" comes out reversed; the ordered type keeps
  // them as read.
  EXPECT_EQ(json::Write(json::Parse(R"({"b":1,"a":2})")), R"({"a":2,"b":1})");
  EXPECT_EQ(json::Write(json::ParseOrdered(R"({"b":1,"a":2})")), R"({"b":1,"a":2})");
  EXPECT_EQ(json::Write(json::OrderedJson{{"k", 1}}, true), "{\n  \"k\": 1\n}");
  // Invalid UTF-8 is written with a replacement character, not thrown.
  EXPECT_EQ(json::Write(json::Json(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");

  // The last entry is a complete object followed by more text: a valid beginning is not enough.
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} x"}) {
    EXPECT_THROW(json::Parse(bad), json::JsonError) << bad;
  }
  // Balanced, so only its depth can be at fault. It must end in a JsonError and not exhaust the
  // stack.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  EXPECT_THROW(json::Parse(deep), json::JsonError);
  // Brackets inside strings do not count.
  EXPECT_NO_THROW(json::Parse("[\"" + std::string(1000, '[') + "\"]"));
}

TEST(Json, AnOrderedObjectOfTooManyMembersIsRefusedBeforeParsing) {
  // An ordered object finds its members one by one: 20,000 of them took
  // seconds to read. The plain parser has no such limit.
  auto object = [](size_t members) {
    std::string text = "{";
    for (size_t i = 0; i < members; ++i) {
      // Each member holds three colons, one inside a string and one in a nested object, but adds
      // only one member to the outer object. A plain count of colons would reach the limit at a
      // third of the size.
      text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"a:b\":[1,{}]}";
    }
    return text + "}";
  };
  // The limit is inclusive: exactly this many members are read, one more is refused.
  EXPECT_NO_THROW(json::ParseOrdered(object(json::kMaxOrderedMembers)));
  EXPECT_THROW(json::ParseOrdered(object(json::kMaxOrderedMembers + 1)), json::JsonError);
  EXPECT_NO_THROW(json::Parse(object(20'000)));
  // Colons in strings and members of nested objects count for their own object.
  EXPECT_NO_THROW(json::ParseOrdered("[" + object(1000) + "," + object(1000) + "]"));
}

}  // namespace
}  // namespace platform
