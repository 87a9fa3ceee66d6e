// A three-minute battle (11250 ticks of 16 ms) whose six chains are all
// computer-controlled: three NPC chains and three simulated players.
#include <benchmark/benchmark.h>

#include "ai/testing/npc_battle.h"

namespace {

// Plays one whole battle per iteration and reports path planning's share beside the total time.
constexpr int32_t kThreeMinutes = 180 * 1000 / 16;

void BM_ComputerControlledBattleThreeMinutes(benchmark::State& state) {
  int64_t requests = 0;
  int64_t planningNanos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs a new battle, since the loop below runs it to its end; construction is
    // untimed.
    trelk::ai::testing::NpcBattle battle(kThreeMinutes);
    state.ResumeTiming();
    while (!battle.Ended()) battle.Tick();
    // Overwritten, so the counter shows the last battle's requests, whereas the nanoseconds add up
    // over all iterations.
    requests = battle.PathRequests();
    planningNanos += battle.planner.nanos;
    benchmark::DoNotOptimize(battle.rules.progress.tickNum);
  }
  state.counters["ticks"] = kThreeMinutes;
  state.counters["astar"] = static_cast<double>(requests);
  // Mean per battle: 60,000,000 ns over 3 iterations gives 20 ms.
  state.counters["astar_ms"] =
      static_cast<double>(planningNanos) / 1e6 / static_cast<double>(state.iterations());
  // Inverted rate, so time per tick: 2 battles in 4.5 s give 4.5 / 22500 = 200 us.
  state.counters["per_tick"] = benchmark::Counter(
      static_cast<double>(kThreeMinutes) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputerControlledBattleThreeMinutes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
