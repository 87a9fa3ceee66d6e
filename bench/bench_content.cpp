// The built-in content's battles as the headless simulator plays them: each
// mode's level with a bot on every spawn point, from creation (not timed) to
// the battle's end or its three minutes (11,250 ticks of 16 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>

#include "devtools/simulation/command_line.h"
#include "devtools/simulation/headless_log.h"
#include "devtools/simulation/headless_simulation.h"
#include "foundation/common/fnv.h"
#include "foundation/protobuf/message.h"
#include "resources/content/content.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"
#include "wiring/client_types.h"

namespace {

using trelk::content::ModeLevels;

// A mode's level of the built-in content, set up as the headless run plays it.
struct ModeBattle {
  explicit ModeBattle(benchmark::State& state)
      : registered(Register()), mode(ModeLevels().at(static_cast<size_t>(state.range(0)))) {
    state.SetLabel(mode.mode);
    const auto& ids = simulation.mapLevelIds;
    simulation.OnMapSelected(
        static_cast<int32_t>(std::find(ids.begin(), ids.end(), mode.levelId) - ids.begin()));
    trelk::devtools::ApplyPlayerChoices(simulation, {});
    config = simulation.CreateSimulationConfig();
  }

  // A factory takes the rules registered when it is made: the first battle
  // of the process must not be made without the items' and modes' rules.
  static bool Register() {
    trelk::wiring::RegisterClientTypes();
    return true;
  }

  bool registered;
  const trelk::content::ModeLevel& mode;
  trelk::simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory{localisation, 100};
  trelk::devtools::HeadlessSimulation simulation{factory, trelk::content::BuildGameConfig()};
  trelk::devtools::HeadlessBattleManagerConfig config;
  trelk::devtools::HeadlessBattleManager manager{factory};
};

void BM_ContentModeBattle(benchmark::State& state) {
  ModeBattle b(state);
  auto& config = b.config;
  auto& manager = b.manager;
  int64_t ticks = 0;
  uint32_t battle = 0;
  for (auto _ : state) {
    state.PauseTiming();
    config.battleSeed = battle++ * 134u;
    std::unique_ptr<trelk::simulation::BattleModel> model = manager.CreateBattle(config);
    state.ResumeTiming();
    manager.SimulateBattle(*model);
    state.PauseTiming();
    ticks += model->GetCurrentTickNum();
    model.reset();
    state.ResumeTiming();
  }
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
  state.counters["per_tick"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ContentModeBattle)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

// Adds a battle's serialised state to the digest.
auto DigestInto(uint64_t& digest) {
  return [&digest](trelk::simulation::BattleModel& model) {
    digest = common::Fnv1a64(protobuf::MessageWriter::ToBytes(*model.battle.progress), digest);
  };
}

// The digest of the serialised state before every tick and at the end of
// each battle of `seeds`, in order, over the level of the benchmark's
// argument (48 bits, which a counter holds exactly).
void DigestBattles(benchmark::State& state, std::initializer_list<uint32_t> seeds) {
  ModeBattle b(state);
  uint64_t digest = common::kFnv1aOffset;
  const auto add = DigestInto(digest);
  b.manager.Simulator().OnPreTicking = add;
  for (auto _ : state) {
    for (const uint32_t seed : seeds) {
      b.config.battleSeed = seed;
      std::unique_ptr<trelk::simulation::BattleModel> model = b.manager.CreateBattle(b.config);
      b.manager.SimulateBattle(*model);
      add(*model);
    }
  }
  state.counters["digest"] = static_cast<double>(digest >> 16);
}

// Not a timing: checks that a change meant to keep every byte does, over
// each mode's first battle.
void BM_ContentStateDigest(benchmark::State& state) {
  DigestBattles(state, {0});
}
BENCHMARK(BM_ContentStateDigest)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// Not a timing: the same over the three battles of each level that the
// default headless run plays.
void BM_HeadlessRunDigest(benchmark::State& state) {
  DigestBattles(state, {0, 134, 268});
}
BENCHMARK(BM_HeadlessRunDigest)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The simulator's plain log lines would land inside the table; its warnings
  // and errors go to standard error.
  const trelk::devtools::ScopedLogSink logging(
      std::make_shared<trelk::devtools::HeadlessErrorLog>(
          std::cerr, trelk::devtools::HeadlessErrorLog::IsTerminal(std::cerr)));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
