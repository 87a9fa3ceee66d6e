/*
 * Feeds the same bytes to the localisation repository as a stored file and as a download, and
 * compares the outcome with a plain protobuf read of those bytes. Each check builds its own
 * in-memory files, empty resources and scripted HTTP client, so no input can affect the next. A
 * mismatch aborts, which a fuzzer sees as a crash.
 */
#include "shell/services/testing/translation_feed.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "platform/engine/main_loop.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/scripted_http_client.h"
#include "shell/services/localisation.h"

namespace shell_testing {

namespace {

using trelk::i18n::Language;
using trelk::i18n::TranslationConfiguration;

// Files in memory: a fuzz run must not touch the disk per input.
class MemoryFiles final : public platform::storage::IFileSystem {
 public:
  // Public so that the checks can plant a file and later see everything that was written.
  std::map<std::string, std::vector<uint8_t>> files;

  const std::string& PersistentDataPath() const override { return root_; }
  bool FileExists(const std::string& path) const override { return files.contains(path); }
  // Directories exist only as parts of the map's keys, so each one counts as present and creating
  // one does nothing.
  bool DirectoryExists(const std::string&) const override { return true; }
  std::vector<uint8_t> ReadBytes(const std::string& path) const override {
    const auto it = files.find(path);
    if (it == files.end()) throw platform::storage::FileError("no file " + path);
    return it->second;
  }
  std::string ReadText(const std::string& path) const override {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
  }
  void WriteBytes(const std::string& path, std::span<const uint8_t> bytes) override {
    files[path].assign(bytes.begin(), bytes.end());
  }
  void WriteText(const std::string& path, std::string_view text) override {
    files[path].assign(text.begin(), text.end());
  }
  void CreateDirectories(const std::string&) override {}
  void DeleteDirectory(const std::string&) override {}
  void DeleteFile(const std::string& path) override { files.erase(path); }
  void AppendLine(const std::string& path, std::string_view line) override {
    auto& f = files[path];
    f.insert(f.end(), line.begin(), line.end());
    f.push_back('\n');
  }

 private:
  std::string root_ = "/data/";
};

// With no bundled translation to fall back on, a repository that refuses its input is left with a
// default TranslationConfiguration, which the checks compare against.
class NoResources final : public platform::resources::IResources {
 public:
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view) const override { return std::nullopt; }
  std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
  bool Exists(std::string_view) const override { return false; }
};

// The yardstick for both checks. A message that fails halfway is dropped whole, so partly merged
// fields never count as a result.
std::optional<TranslationConfiguration> TryRead(std::span<const uint8_t> bytes) {
  TranslationConfiguration t;
  try {
    protobuf::MessageReader::MergeFrom(t, bytes);
  } catch (const protobuf::InvalidMessageError&) {
    return std::nullopt;
  }
  return t;
}

const std::string kDir = "/data/loc/";
// Names the stored file and is also the language an accepted download must carry.
constexpr Language kAsked = Language::French;

void AsStoredFile(std::span<const uint8_t> bytes) {
  MemoryFiles files;
  const std::string path = kDir + common::NameOf(kAsked) + ".bytes";
  // Planted before the repository is built, so the file is there however early it is read.
  files.files[path].assign(bytes.begin(), bytes.end());
  NoResources resources;
  platform::testing::ScriptedHttpClient http;
  ClientLocalisationRepository repo({resources, files, http}, kAsked, kDir);
  const std::optional<TranslationConfiguration> read = TryRead(bytes);
  // Unreadable bytes must give the default translation, readable ones exactly what they decode to.
  if (!(repo.Translation() == read.value_or(TranslationConfiguration()))) std::abort();
  // Reading never rewrites or drops the file, readable or not.
  if (files.files.size() != 1 || !std::ranges::equal(files.files.at(path), bytes)) std::abort();
}

void AsDownload(std::span<const uint8_t> bytes) {
  MemoryFiles files;
  NoResources resources;
  platform::testing::ScriptedHttpClient http;
  platform::engine::ManualEngine m;
  ClientLocalisationRepository repo({resources, files, http}, kAsked, kDir);
  trelk::game::proto::ConfigInfo info;
  info.version = "7";
  info.urlToDownload = "https://cdn.test/loc";
  // The first frame lets the task get as far as its request, and there must be exactly one before
  // it can be answered.
  m.engine.FreeTasks().StartTask(repo.OnNewLocalisationReceived(info));
  m.loop.Frames(1);
  if (http.sent.size() != 1) std::abort();
  http.Finish(0, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // Accepted or refused, the task must have ended and the updating flag be cleared; otherwise a
  // bad download would leave the repository stuck in its update.
  m.loop.Frames(2);
  if (m.engine.FreeTasks().RunningTaskCount() != 0 || repo.IsTranslationVersionUpdating()) std::abort();

  const std::string path = kDir + common::NameOf(kAsked) + ".bytes";
  // The repository started with no file and no resource, so a translation that still equals the
  // default means that the download was not taken.
  if (repo.Translation() == TranslationConfiguration()) {
    if (!files.files.empty()) std::abort();  // refused: nothing stored
    return;
  }
  // An accepted download must match the plain read, name a version that is not empty and be in the
  // language asked for.
  const std::optional<TranslationConfiguration> read = TryRead(bytes);
  const TranslationConfiguration& used = repo.Translation();
  if (!read || !(used == *read) || !used.version || used.version->empty() || used.language != kAsked ||
      repo.GetLanguage() != kAsked) {
    std::abort();
  }
  if (files.files.size() != 1 || !files.files.contains(path)) std::abort();
  // Compares decoded messages and not bytes, since the same message may be encoded in more than
  // one way.
  const std::optional<TranslationConfiguration> stored = TryRead(files.files.at(path));
  if (!stored || !(*stored == used)) std::abort();
}

}  // namespace

void TranslationFeed::Feed(std::span<const uint8_t> bytes) {
  AsStoredFile(bytes);
  AsDownload(bytes);
}

}  // namespace shell_testing
