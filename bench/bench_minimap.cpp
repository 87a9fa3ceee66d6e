// The minimap of the largest built-in map (goal: at most 5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "devtools/minimap/minimap_creator.h"
#include "gameconfig/game_config.h"
#include "resources/art/minimap_art.h"
#include "resources/content/content.h"

namespace {

// Finds the map with the greatest width times height in the built-in config, then times only the
// creation of its minimap texture.
void BM_MinimapOfLargestMap(benchmark::State& state) {
  const trelk::gameconfig::GameConfig config = trelk::content::BuildGameConfig();
  const trelk::gameconfig::MapTemplate* largest = nullptr;
  for (const auto& [id, map] : config.maps) {
    // The strict comparison keeps the first of equally large maps; the pointer refers into config,
    // which must outlive the loop.
    if (!largest || map.width * map.height > largest->width * largest->height) largest = &map;
  }
  if (!largest) {
    state.SkipWithError("no built-in map");
    return;
  }
  // Called ahead of the loop so that any first-use cost stays untimed.
  trelk::art::MinimapAtlas();
  for (auto _ : state) {
    auto texture = trelk::devtools::MinimapCreator::CreateMinimapTexture(*largest);
    benchmark::DoNotOptimize(texture.Data());
  }
  // A tile is 1000 units a side: 60000 by 40000 gives 60 * 40 = 2400.
  state.counters["tiles"] = static_cast<double>(largest->width / 1000 * (largest->height / 1000));
  state.SetLabel(largest->id.value_or(""));
}
BENCHMARK(BM_MinimapOfLargestMap)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
