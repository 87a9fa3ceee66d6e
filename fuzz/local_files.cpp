// The files the client reads back from its data folder, each written with
// arbitrary bytes and loaded by its real loader: the first byte picks the
// file (credential store, preferences, mock player, configuration cache
// index, build configuration), the rest is its content; in an index,
// "@CACHE@" stands for the cache folder. A loader refuses the file or reads
// it; a refused file is set aside and the store starts empty; a store that
// loaded keeps what is written to it next; nothing escapes.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/mock/mock_player_file.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/credentials/credential_store.h"
#include "platform/engine/engine_log.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "shell/services/build_config.h"
#include "wiring/client_types.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::span<const uint8_t>;

// Ends the process by abort, which the fuzzer reports as a crash on the current input. Since it
// doesn't return, callers may dereference or leave a switch case right after it without a guard or
// a break.
[[noreturn]] void Broken(const std::string& why) {
  std::fprintf(stderr, "local file: %s\n", why.c_str());
  std::abort();
}

// One folder per process, removed at exit; each input starts it empty.
const fs::path& DataFolder() {
  // Never destroyed: the exit handler still needs it.
  static const fs::path* folder = [] {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a mutable string;
    // afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "trelk-fuzz-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Broken("no temporary folder");
    // Registered once the folder exists. By exit the static is set, so calling DataFolder() again
    // just returns the path, and the error_code overload reports a failed removal without
    // throwing. An abort skips exit handlers, so the folder of a failing input stays on disk.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(DataFolder(), ec);
    });
    return new fs::path(pattern);
  }();
  return *folder;
}

// Removes the entries and keeps the folder itself. A ".corrupt" file left by an earlier input
// would otherwise satisfy the set-aside checks below.
void EmptyFolder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(DataFolder(), ec)) fs::remove_all(entry.path(), ec);
}

// Replaces the whole file. The parent folder must exist already; a failed open also sets the
// stream's fail state, so the check after the write covers it.
void WriteFile(const fs::path& path, Bytes bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("cannot write " + path.string());
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::engine::EngineLog& QuietLog() {
  static platform::engine::EngineLog* log = [] {
    auto* l = new platform::engine::EngineLog();
    l->SetEcho(false);
    return l;
  }();
  return *log;
}

// Opens two stores in turn on one folder: the first meets the input and writes a probe, the second
// must see the probe and the same ticket. The inner scope destroys the first before the second
// opens.
void CredentialStore(Bytes content) {
  const std::string folder = DataFolder().string();
  const fs::path file = DataFolder() / std::string(platform::credentials::FileCredentialStore::kDefaultFileName);
  WriteFile(file, content);
  ::chmod(file.c_str(), 0600);
  std::optional<std::string> before;
  {
    platform::credentials::FileCredentialStore store(folder);
    // Sampled straight after construction and before Set, because storing a value may create the
    // file anew and hide that it was refused.
    const bool setAside = !fs::exists(file);
    if (setAside && !fs::exists(file.string() + ".corrupt")) Broken("a refused credential file is gone");
    if (setAside && store.Get("ticket")) Broken("a refused credential file left a value");
    before = store.Get("ticket");
    store.Set("fuzz-probe", "kept");
  }
  platform::credentials::FileCredentialStore again(folder);
  if (again.Get("fuzz-probe") != std::optional<std::string>("kept")) Broken("a stored credential is lost");
  // Compares optionals, so a ticket absent at first must still be absent, not come back as an
  // empty string.
  if (again.Get("ticket") != before) Broken("a credential changed on rewriting");
}

void Preferences(Bytes content) {
  platform::storage::LocalFileSystem files(DataFolder().string());
  const fs::path file = DataFolder() / std::string(platform::storage::FilePreferences::kDefaultFileName);
  WriteFile(file, content);
  std::string name;
  int32_t level = 0;
  {
    platform::storage::FilePreferences prefs(files, platform::storage::FilePreferences::kDefaultFileName,
                                             &QuietLog());
    if (!fs::exists(file) && !fs::exists(file.string() + ".corrupt")) {
      Broken("refused preferences are gone");
    }
    name = prefs.GetString("PlayerName");
    // The fallback -7 is passed on both loads, so a missing level compares equal to itself, while
    // one that appears or vanishes on rewriting shows up unless its value is -7.
    level = prefs.GetInt("Level", -7);
    prefs.SetInt("fuzz-probe", 7);
  }
  platform::storage::FilePreferences again(files, platform::storage::FilePreferences::kDefaultFileName,
                                           &QuietLog());
  if (again.GetInt("fuzz-probe") != 7) Broken("a stored preference is lost");
  if (again.GetString("PlayerName") != name || again.GetInt("Level", -7) != level) {
    Broken("a preference changed on rewriting");
  }
}

void MockPlayer(Bytes content) {
  platform::storage::LocalFileSystem files(DataFolder().string());
  MockPlayerFile file(files);
  WriteFile(file.Path(), content);
  const MockPlayerLoad load = file.Load(1700000000000);
  switch (load.status) {
    case MockPlayerLoad::Status::Missing:
      // Broken doesn't return, so this case can't run on into the next.
      Broken("a written mock player file reads as missing");
    case MockPlayerLoad::Status::Refused:
      if (file.Exists()) Broken("a refused mock player file stays in place");
      // Byte for byte: the file kept aside must be the input itself, not a cleaned or shortened
      // form.
      if (ReadFile(load.keptAsidePath) != std::vector<uint8_t>(content.begin(), content.end())) {
        Broken("a refused mock player file is not kept aside whole");
      }
      // A refused file leaves no player to save, so the round trip below is skipped.
      return;
    case MockPlayerLoad::Status::Loaded:
      break;
  }
  if (!load.player || !load.player->playerId) Broken("a loaded mock player has no id");
  file.Save(*load.player);
  const MockPlayerLoad again = file.Load(1700000000001);
  // The read budget is a multiple of the input's size: padding that merges
  // away lets a file read whose shorter rewritten form is over budget.
  if (again.status == MockPlayerLoad::Status::Refused &&
      again.problem.find("would allocate more than its input allows") != std::string::npos &&
      ReadFile(again.keptAsidePath).size() < content.size()) {
    // All three conditions are needed. A refusal for another reason, or a rewritten file at least
    // as long as the input, goes on to the check below and aborts.
    return;
  }
  if (again.status != MockPlayerLoad::Status::Loaded || !(again.player == load.player)) {
    Broken("a saved mock player reads back otherwise");
  }
}

// The built-in configuration, version 58.
class BuiltIn final : public platform::resources::IResources {
 public:
  BuiltIn() {
    trelk::gameconfig::GameConfig config;
    config.root.GetOrCreate().version = "58";
    bytes_ = protobuf::MessageWriter::ToBytes(config);
  }
  // Answers to a single resource name; any other is reported as absent. Exists asks this method,
  // so the two can't disagree.
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override {
    if (name == trelk::gameconfig::GameConfigHandler::BuiltInConfigResource) return bytes_;
    return std::nullopt;
  }
  std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
  bool Exists(std::string_view name) const override { return LoadBytes(name).has_value(); }

 private:
  std::vector<uint8_t> bytes_;
};

// Lays out the cache folder first, then constructs the handler over it and checks at once which
// configuration it chose. No HTTP reply is scripted here.
void ConfigIndex(Bytes content) {
  using trelk::gameconfig::GameConfigHandler;
  static const BuiltIn resources;
  static const platform::patch::BsdiffPatchApplier patcher;
  platform::storage::LocalFileSystem files(DataFolder().string());
  platform::testing::ScriptedHttpClient http;
  // The trailing slash matters: file names are appended directly, and "@CACHE@60v-config.bytes" in
  // an index has to become the full path of the cached file.
  const std::string cache = (DataFolder() / "config").string() + "/";
  fs::create_directories(cache);
  // A cached version 60 an index may name.
  trelk::gameconfig::GameConfig cached;
  cached.root.GetOrCreate().version = "60";
  const std::vector<uint8_t> cachedBytes = protobuf::MessageWriter::ToBytes(cached);
  WriteFile(cache + "60v-config.bytes", cachedBytes);
  // An index names its files by full path; "@CACHE@" stands for the folder's.
  std::string index(content.begin(), content.end());
  // The search resumes after the inserted path, so replaced text isn't scanned again and the loop
  // ends. The 7 below is the length of "@CACHE@".
  for (size_t at = index.find("@CACHE@"); at != std::string::npos; at = index.find("@CACHE@", at + cache.size())) {
    index.replace(at, 7, cache);
  }
  WriteFile(cache + "configVersions.json",
            Bytes(reinterpret_cast<const uint8_t*>(index.data()), index.size()));
  GameConfigHandler handler(GameConfigHandler::Services{resources, files, http, patcher}, cache);
  if (!handler.config || !handler.config->root) Broken("no configuration in force");
  const int32_t version = handler.GetVersion().num;
  // 58 comes from the built-in resource and 60 from the cached file; nothing else set up here
  // supplies a version.
  if (version != 58 && version != 60) Broken("a configuration of another version in force");
  // With 60 in force, an index that listed, say, 59 and 60 must have shrunk to one entry.
  if (version == 60 && handler.ConfigVersions().size() != 1) Broken("the index kept other versions");
}

// Works on the text alone, without the data folder. Exceptions other than BuildConfigError pass
// through to the entry point, which aborts.
void BuildConfig(Bytes content) {
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  try {
    const EnvBuildConfig config = EnvBuildConfig::Parse(text);
    (void)config.IsProduction();
  } catch (const BuildConfigError&) {
  }
}

}  // namespace

// libFuzzer calls this once before the first input, so the types are registered before any loader
// or BuiltIn uses them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  common::MWLogger::Init(common::LoggerList{});  // refusals are logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is nothing to choose by, and size - 1 below would wrap round.
  if (size == 0) return 0;
  const Bytes content(data + 1, size - 1);
  EmptyFolder();
  try {
    // The remainder maps each byte value to one of the five loaders: 7 gives 2, the mock player,
    // and 255 gives 0, the credential store.
    switch (data[0] % 5) {
      case 0:
        CredentialStore(content);
        break;
      case 1:
        Preferences(content);
        break;
      case 2:
        MockPlayer(content);
        break;
      case 3:
        ConfigIndex(content);
        break;
      case 4:
        BuildConfig(content);
        break;
    }
  } catch (const std::exception& e) {
    // Each loader's expected refusals are handled before this point, so an exception here breaks
    // the rule; its text is printed before the abort.
    Broken(std::string("an exception escaped: ") + e.what());
  }
  return 0;
}
