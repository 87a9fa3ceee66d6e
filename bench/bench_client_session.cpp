// The client as a person runs it: the whole default session end to end on
// the offline backend (no screenshots), with the process's peak memory after
// it; a frame of the home screen drawn at 1280 x 720; and a frame of a
// built-in battle with its HUD, drawn with its world at 1280 x 720.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "apps/client/session/client_script.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/testing/hud_battle.h"
#include "platform/present/frame.h"
#include "platform/resources/resources.h"
#include "platform/world/world_pass.h"
#include "resources/art/loader/builtin_sheets.h"
#include "simulation/battle_model.h"
#include "wiring/client_types.h"

namespace {

std::filesystem::path TempBase(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
}

double PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The six mode battles, which take most of the session's frames.
bool IsModeBattle(const std::string& step) { return step.starts_with("battle-"); }

void Session(benchmark::State& state, bool withModes) {
  trelk::wiring::RegisterClientTypes();
  const std::filesystem::path base = TempBase("bench_client_session");
  int64_t run = 0;
  long long frames = 0, simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new install every time, as the session starts with a new player.
    std::vector<std::string> args = {"--data", (base / std::to_string(run++)).string()};
    for (const std::string& step : trelk::client::DefaultScript()) {
      if (withModes || !IsModeBattle(step)) args.push_back(step);
    }
    std::ostringstream out, err;
    state.ResumeTiming();
    const int code = trelk::client::ClientMain(args, TRELK_CONTENT_DIR, out, err);
    if (code != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out);
    // "trelk_client: N steps, F frames, S s simulated, ..."
    const std::string summary = err.str();
    const size_t at = summary.rfind("trelk_client: ");
    long long steps = 0;
    if (at == std::string::npos ||
        std::sscanf(summary.c_str() + at, "trelk_client: %lld steps, %lld frames, %lld s simulated", &steps, &frames,
                    &simulated) != 3)
      frames = simulated = 0;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["simulated_s"] = static_cast<double>(simulated);
  // The whole process's peak, the benchmark's own runs included.
  state.counters["peak_MB"] = PeakMegabytes();
  std::filesystem::remove_all(base);
}
void BM_DefaultSession(benchmark::State& state) { Session(state, true); }
BENCHMARK(BM_DefaultSession)->Unit(benchmark::kMillisecond)->Iterations(3);
// The same without the mode battles.
void BM_DefaultSessionWithoutModes(benchmark::State& state) { Session(state, false); }
BENCHMARK(BM_DefaultSessionWithoutModes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The home screen's Main page after the login, its bars and page idle.
void HomeFrame(benchmark::State& state, bool force) {
  const std::filesystem::path base = TempBase("bench_client_home");
  {
    trelk::client::ClientOptions options;
    options.resourcesDir = TRELK_CONTENT_DIR;
    options.dataDir = (base / "data").string();
    options.skipTutorial = true;
    std::ostringstream out;
    trelk::client::ClientDriver client(options, out);
    client.Run("login-mock");
    for (int i = 0; i < 120; ++i) client.Frame();
    client.Draw(true);
    int64_t drawn = 0;
    for (auto _ : state) {
      client.Frame();
      drawn += client.Draw(force) ? 1 : 0;
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
  }
  std::filesystem::remove_all(base);
}
// Drawn every frame, as if something on it moved.
void BM_HomeFrameDrawn(benchmark::State& state) { HomeFrame(state, true); }
BENCHMARK(BM_HomeFrameDrawn)->Unit(benchmark::kMillisecond);
// As the client runs it: an unchanged frame is not drawn again.
void BM_HomeFrameIdle(benchmark::State& state) { HomeFrame(state, false); }
BENCHMARK(BM_HomeFrameIdle)->Unit(benchmark::kMillisecond);

struct DrawnBattle {
  explicit DrawnBattle(const char* level) : battle(level, Options(*this)) {
    frame.AddPass([this](platform::render::DrawList& list) { pass.DrawAll(list, 1280, 720); });
  }
  static hud_testing::HudSceneOptions Options(DrawnBattle& d) {
    trelk::art::RegisterBuiltInSheets(d.sheets, d.files);
    hud_testing::HudSceneOptions options;
    options.localPlayerPlays = false;  // the bots play every chain
    options.resources = &d.files;
    options.sheets = &d.sheets;
    return options;
  }
  platform::resources::DirectoryResources files{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  platform::render::PangoText text;
  hud_testing::HudBattle battle;
  platform::present::FrameRenderer frame{battle.Scene().M().engine, 1280, 720, sheets, text};
  platform::world::WorldPass pass{battle.Scene().M().engine};
};

// A tick between frames, outside the timing; the frame's update and its
// drawing, HUD included, timed.
void BM_BattleFrameWithHud(benchmark::State& state, const char* level) {
  DrawnBattle d(level);
  hud_testing::HudScene& scene = d.battle.Scene();
  for (int i = 0; i < 600 && !scene.battle->Ended(); ++i) scene.TickAndFrame();
  size_t chains = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!scene.battle->Ended()) scene.battle->Tick();
    chains = std::max(chains, scene.Model().battle.progress->trelks.size());
    state.ResumeTiming();
    scene.Frames(1);
    d.frame.Render();
  }
  state.counters["chains"] = static_cast<double>(chains);
  state.counters["items"] = static_cast<double>(d.frame.LastList().Size());
}
// Four players, the boss and its minions.
BENCHMARK_CAPTURE(BM_BattleFrameWithHud, boss, hud_testing::kCoopBossLevel)->Unit(benchmark::kMillisecond);
// Two against two with the zombies coming.
BENCHMARK_CAPTURE(BM_BattleFrameWithHud, zombies, hud_testing::kKillZombiesLevel)->Unit(benchmark::kMillisecond);
// Two against two with the towers and bases.
BENCHMARK_CAPTURE(BM_BattleFrameWithHud, towers, hud_testing::kKillTowerLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
