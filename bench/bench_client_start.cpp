// The client from a cold start to the home screen on the offline backend:
// the start-up's frames on the simulated clock, the developer login as
// "mock" through its dialog, and the home screen's first frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/client/session/client_script.h"
#include "wiring/client_types.h"

namespace {

void BM_ColdStartToHomeScreen(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("bench_client_start_" + std::to_string(::getpid()));
  int64_t run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new install every time: no saved player, no preferences.
    const std::string data = (base / std::to_string(run++)).string();
    std::ostringstream out, err;
    state.ResumeTiming();
    const int code = trelk::client::ClientMain({"--data", data, "--skip-tutorial", "login-mock"},
                                               TRELK_CONTENT_DIR, out, err);
    if (code != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out);
  }
  std::filesystem::remove_all(base);
}
BENCHMARK(BM_ColdStartToHomeScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
