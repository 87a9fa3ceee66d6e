// Start-up of the client's global context on the offline platform services,
// with the built-in configuration and English translation, up to the end of
// the asset caching that fills the login bar.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "shell/global_context.h"

namespace {

// The generated resources first, then the bench's own build configuration.
class TwoFolders final : public platform::resources::IResources {
 public:
  // The order of the arguments matters: a name present in both folders is taken from the first.
  TwoFolders(std::filesystem::path first, std::filesystem::path second)
      : first_(std::move(first)), second_(std::move(second)) {}
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override {
    auto b = first_.LoadBytes(name);
    // The test is on the optional and not on its content, so a resource that is found but empty
    // still hides the one in the second folder.
    return b ? b : second_.LoadBytes(name);
  }
  std::optional<std::string> LoadText(std::string_view name) const override {
    auto t = first_.LoadText(name);
    return t ? t : second_.LoadText(name);
  }
  bool Exists(std::string_view name) const override {
    return first_.Exists(name) || second_.Exists(name);
  }

 private:
  platform::resources::DirectoryResources first_;
  platform::resources::DirectoryResources second_;
};

// Keeps just the latest value reported, which the benchmark compares with 1 to tell that the
// caching ran to its end.
class NoProgress final : public ILoadingProgress {
 public:
  void UpdateLoadingProgress(float p) override { last = p; }
  float last = 0;
};

// A temporary directory that lives as long as this object, with the build configuration under
// resources and an empty data folder for the file system.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trelk-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so the pattern must be a
    // writable string, and path may be taken from it only after the call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    std::filesystem::create_directories(path / "resources");
    std::filesystem::create_directories(path / "data");
    // The unnamed stream is closed at the end of this statement, so the configuration is complete
    // on disk before anything reads it.
    std::ofstream(path / "resources" / "envBuildConfig.json")
        << R"({"envName": "bench", "devMode": true, "gameNetConfig": {"host": "127.0.0.1"}})";
  }
  ~Folder() {
    std::error_code ec;
    // The overload taking an error code is used because a destructor must not throw; a failed
    // removal is ignored.
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// The folder is declared first and so removed last, after the objects that use its paths. Files,
// HTTP client and services are shared by the iterations, while the engine, preferences and context
// are made anew in each. Whatever one iteration writes to the data folder is still there for the
// next, so later ones need not start from an empty folder.
void BM_GlobalContextStartUp(benchmark::State& state) {
  Folder folder;
  TwoFolders resources(TRELK_CONTENT_DIR, folder.path / "resources");
  platform::storage::LocalFileSystem files((folder.path / "data").string());
  platform::testing::ScriptedHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices services;
  common::ManualDeviceClock clock;
  for (auto _ : state) {
    platform::engine::ManualEngine m;
    m.log.SetEcho(false);
    platform::storage::FilePreferences prefs(files);
    GlobalContext& context = GameContext::Create<GlobalContext>(
        m.engine, "", nullptr, {},
        GlobalContextServices{resources, files, prefs, http, patcher, services.Services(), clock});
    UserProfile profile;
    context.BindLocalPlayer(profile);
    NoProgress progress;
    // Nothing else drives this engine, so the loop is stepped by hand until the task ends; the
    // steps are part of the measured time.
    auto caching = context.StartTask(context.CacheAssets(&progress));
    while (caching.IsRunning()) m.loop.Step();
    benchmark::DoNotOptimize(context.GetGameConfig());
    // Guards the timing against a start-up that stopped early: progress must be exactly 1, the
    // configuration present and a known key translated to its English text. Any miss ends the
    // benchmark with an error.
    if (progress.last != 1.0f || context.GetGameConfig() == nullptr ||
        context.localisationRepository->GetTranslation("OK_Default") != "OK") {
      state.SkipWithError("start-up did not complete");
      break;
    }
  }
}
BENCHMARK(BM_GlobalContextStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
