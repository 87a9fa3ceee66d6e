/*
 * Exercises a file-backed key/value store in real temporary directories, checking what is left on
 * disk as well as what the store answers. Tests plant a file or a directory, act on a store, then
 * often open a second store on the same directory, which has to get its values from the file.
 * Content that cannot be used is expected to be moved aside and replaced by an empty store; a read
 * that fails is expected to throw and leave the file as it was.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/credentials/credential_store.h"
#include "platform/engine/engine_log.h"
#include "platform/tests/test_support.h"

namespace platform {
namespace {

using credentials::CredentialStoreError;
using credentials::FileCredentialStore;
using platform::testing::TempDir;

// The mask drops the file-type bits, so a regular file with mode 0100600 compares equal to 0600.
// If stat fails, the expectation reports the path and the zeroed struct yields 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// The stream is a temporary, so the text is flushed and the file closed before chmod runs. The
// explicit chmod is needed because the mode of a newly created file depends on the umask.
void WriteRaw(const std::string& path, const std::string& text, mode_t mode) {
  { std::ofstream(path, std::ios::binary) << text; }
  ::chmod(path.c_str(), mode);
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While it lives every open fails with "too many open files", as it does for
// a process that holds its whole allowance.
class NoFreeDescriptors {
 public:
  NoFreeDescriptors() {
    // Must come before the limit drops, since the warm-up itself creates directories and files.
    WarmUpTypeChecks();
    EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &saved_), 0);
    rlimit none = saved_;
    // Lowers the soft limit and leaves the hard one alone, so the destructor may raise it again
    // without privileges.
    none.rlim_cur = 0;
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  }
  ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  // A copy would restore the limit when it died, while the first object still counted on it being
  // down.
  NoFreeDescriptors(const NoFreeDescriptors&) = delete;
  NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

 private:
  // The undefined-behaviour sanitizer checks an object's type through a pipe
  // the first time it meets it, which fails with no descriptor left: the
  // store's calls, the failing ones too, are made once beforehand.
  static void WarmUpTypeChecks() {
    // A directory of its own keeps the warm-up from touching the files of the test that is
    // running.
    TempDir scratch;
    FileCredentialStore readable(scratch.Path().string());
    readable.Set("k", "v");
    EXPECT_EQ(readable.Get("k"), "v");
    readable.Delete("k");
    // A directory under the temporary name makes the next Set fail, which exercises the throwing
    // path of a write.
    std::filesystem::create_directory(readable.FilePath() + ".tmp");
    EXPECT_THROW(readable.Set("k", "v"), CredentialStoreError);
    // The file has to go before a directory can take its name; from then on Get, Set and Delete
    // all throw.
    std::filesystem::remove(readable.FilePath());
    std::filesystem::create_directory(readable.FilePath());
    std::optional<FileCredentialStore> unreadable;
    unreadable.emplace(scratch.Path().string());
    EXPECT_THROW(unreadable->Get("k"), CredentialStoreError);
    EXPECT_THROW(unreadable->Set("k", "v"), CredentialStoreError);
    EXPECT_THROW(unreadable->Delete("k"), CredentialStoreError);
  }

  // The limits as found, written back by the destructor.
  rlimit saved_{};
};

TEST(FileCredentialStore, KeepsValuesAcrossRunsInAnOwnerOnlyFile) {
  TempDir dir;
  {
    FileCredentialStore store(dir.Path().string());
    // No file exists yet, and a missing file counts as an empty store, not as an error.
    EXPECT_FALSE(store.Get("@guestID"));
    store.Set("@guestID", "g-1");
    store.Set("@facebookID", "f-1");
    store.Set("@guestID", "g-2");
    store.Delete("@facebookID");
    // Deleting a key that was never set must not throw.
    store.Delete("@missing");
    EXPECT_EQ(ModeOf(store.FilePath()), 0600u);
  }
  FileCredentialStore again(dir.Path().string());
  EXPECT_EQ(again.Get("@guestID"), "g-2");
  EXPECT_FALSE(again.Get("@facebookID"));
  EXPECT_FALSE(std::filesystem::exists(again.FilePath() + ".tmp"));
  again.DeleteAll();
  // A new store has nothing in memory, so this shows that DeleteAll reached the disk.
  EXPECT_FALSE(FileCredentialStore(dir.Path().string()).Get("@guestID"));
}

TEST(FileCredentialStore, NarrowsAFileOthersCouldRead) {
  TempDir dir;
  const std::string path = dir / std::string(FileCredentialStore::kDefaultFileName);
  // 0644 lets group and others read; the content itself is valid, so only the mode should change.
  WriteRaw(path, R"({"@guestID":"g-1"})", 0644);
  FileCredentialStore store(dir.Path().string());
  EXPECT_EQ(store.Get("@guestID"), "g-1");
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(FileCredentialStore, SetsAsideWhatIsNoStoreAndStartsEmpty) {
  // In turn: no JSON, JSON that is not an object, a value that is not a string, a nested object,
  // and a file one byte over the size limit.
  const std::string cases[] = {"not json", "[1,2]", R"({"@guestID":5})", R"({"a":{"b":"c"}})",
                               std::string(FileCredentialStore::kMaxFileBytes + 1, ' ')};
  for (const std::string& text : cases) {
    // A new directory for each case, so a file set aside by one case cannot satisfy the check of
    // the next.
    TempDir dir;
    const std::string path = dir / std::string(FileCredentialStore::kDefaultFileName);
    WriteRaw(path, text, 0600);
    FileCredentialStore store(dir.Path().string());
    // The cut keeps a failure message short for the oversized case.
    EXPECT_FALSE(store.Get("@guestID")) << text.substr(0, 20);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt")) << text.substr(0, 20);
    EXPECT_EQ(ModeOf(path + ".corrupt"), 0600u);
    store.Set("@guestID", "g-new");
    EXPECT_EQ(FileCredentialStore(dir.Path().string()).Get("@guestID"), "g-new");
  }
}

TEST(FileCredentialStore, ASetAsideFileIsReportedWithoutWhatItHeld) {
  TempDir dir;
  const std::string path = dir / std::string(FileCredentialStore::kDefaultFileName);
  // The closing brace is missing, so the text does not parse although it holds a value that must
  // not leak into the log.
  WriteRaw(path, R"({"@guestID":"secret-token-7")", 0600);
  std::vector<std::string> warnings;
  // The address of key identifies the handler. The default log is shared and outlives this test,
  // so the handler must be removed before the warnings it captures go out of scope.
  const int key = 0;
  engine::EngineLog::Default().AddHandler(&key, [&](const engine::LogMessage& m) {
    if (m.type == engine::LogType::Warning) warnings.push_back(m.text);
  });
  EXPECT_FALSE(FileCredentialStore(dir.Path().string()).Get("@guestID"));
  engine::EngineLog::Default().RemoveHandler(&key);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(path + ".corrupt"), std::string::npos) << warnings[0];
  EXPECT_EQ(warnings[0].find("secret"), std::string::npos) << warnings[0];
}

TEST(FileCredentialStore, AReadThatFailsSetsNothingAsideKeepsTheIdsAndIsTriedAgain) {
  TempDir dir;
  const std::string path = dir / std::string(FileCredentialStore::kDefaultFileName);
  const std::string stored = R"({"@facebookID":"f-1","@guestID":"g-1"})";
  WriteRaw(path, stored, 0600);
  // Optional, so that the store can be built while no descriptor is free and still be used after
  // the limit is restored.
  std::optional<FileCredentialStore> store;
  // Looked at once descriptors are free again: a failure's message needs some.
  std::vector<std::string> reported;
  {
    NoFreeDescriptors exhausted;
    store.emplace(dir.Path().string());
    const std::function<void()> accesses[] = {[&] { store->Get("@guestID"); },
                                              [&] { store->Set("@guestID", "g-new"); },
                                              [&] { store->Delete("@facebookID"); }};
    for (const auto& access : accesses) {
      try {
        access();
        reported.emplace_back("nothing");
      } catch (const CredentialStoreError&) {
        reported.emplace_back("error");
      }
    }
  }
  // Reported, never taken for an empty store.
  EXPECT_EQ(reported, std::vector<std::string>(3, "error"));
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
  EXPECT_EQ(ReadRaw(path), stored);
  // The same object answers now, so the earlier failures were not remembered as a final state.
  EXPECT_EQ(store->Get("@guestID"), "g-1");
  EXPECT_EQ(store->Get("@facebookID"), "f-1");
  // Writing an unrelated key must carry the ids already in the file along; a store that took the
  // failed read for an empty one would lose them here.
  store->Set("@googlePlayID", "p-1");
  EXPECT_EQ(FileCredentialStore(dir.Path().string()).Get("@guestID"), "g-1");
}

TEST(FileCredentialStore, SomethingThatIsNoFileInItsPlaceIsLeftAlone) {
  TempDir dir;
  const std::string path = dir / std::string(FileCredentialStore::kDefaultFileName);
  std::filesystem::create_directory(path);
  FileCredentialStore store(dir.Path().string());
  EXPECT_THROW(store.Get("@guestID"), CredentialStoreError);
  EXPECT_THROW(store.Set("@guestID", "g-new"), CredentialStoreError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
}

TEST(FileCredentialStore, ASetAsideFileNeverReplacesAnEarlierOne) {
  TempDir dir;
  const std::string path = dir / std::string(FileCredentialStore::kDefaultFileName);
  const std::string broken[] = {"first", "second", "third"};
  for (const std::string& text : broken) {
    WriteRaw(path, text, 0600);
    EXPECT_FALSE(FileCredentialStore(dir.Path().string()).Get("@guestID")) << text;
  }
  // Get moved the last broken file away and wrote no new one in its place.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(ReadRaw(path + ".corrupt"), "first");
  EXPECT_EQ(ReadRaw(path + ".corrupt.1"), "second");
  EXPECT_EQ(ReadRaw(path + ".corrupt.2"), "third");
  EXPECT_EQ(ModeOf(path + ".corrupt.2"), 0600u);
}

TEST(FileCredentialStore, AFailedWriteKeepsTheOldValue) {
  TempDir dir;
  FileCredentialStore store(dir.Path().string());
  store.Set("@guestID", "g-1");
  // A directory where the temporary file goes makes the write fail.
  std::filesystem::create_directory(store.FilePath() + ".tmp");
  // The entry inside keeps the directory from being empty, so a plain remove cannot clear it out
  // of the way.
  std::filesystem::create_directory(store.FilePath() + ".tmp/keep");
  EXPECT_THROW(store.Set("@guestID", "g-2"), CredentialStoreError);
  // The store that failed must not answer with g-2, a value that never reached the file.
  EXPECT_EQ(store.Get("@guestID"), "g-1");
  std::filesystem::remove_all(store.FilePath() + ".tmp");
  EXPECT_EQ(FileCredentialStore(dir.Path().string()).Get("@guestID"), "g-1");
}

}  // namespace
}  // namespace platform
