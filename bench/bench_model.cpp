// Deep copy (a rollback snapshot), write and read of a mid-battle progress
// state, side by side: a snapshot should cost no more than writing the state.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/console_output.h"
#include "model/battle_state.h"
#include "model/testing/state_fixture.h"

namespace {

using trelk::model::BattleOngoingTO;

struct Fixture {
  BattleOngoingTO state = trelk::model::fixtures::MidBattleProgress();
  protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(state);
  // The same counts with every optional record present (a behaviour tree on
  // every tower, a bounce list on every projectile): the allocation-heavy end.
  BattleOngoingTO full = [] {
    trelk::model::fixtures::ProgressShape shape;
    shape.chains = 6;
    shape.turningPointsPerChain = 5;
    shape.towers = 18;
    shape.bases = 6;
    shape.projectiles = 100;
    shape.items = 50;
    shape.tiles = 50;
    shape.draws = 2000;
    return trelk::model::fixtures::FullProgress(shape);
  }();
};
Fixture& F() {
  static Fixture f;
  return f;
}

void Model_DeepCopy(benchmark::State& s) {
  for (auto _ : s) {
    BattleOngoingTO copy = F().state;
    benchmark::DoNotOptimize(copy);
  }
}
void Model_Write(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(protobuf::MessageWriter::ToBytes(F().state));
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Model_Read(benchmark::State& s) {
  for (auto _ : s) {
    BattleOngoingTO read;
    protobuf::MessageReader::MergeFrom(read, F().bytes);
    benchmark::DoNotOptimize(read);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}

void Model_DeepCopy_AllOptional(benchmark::State& s) {
  for (auto _ : s) {
    BattleOngoingTO copy = F().full;
    benchmark::DoNotOptimize(copy);
  }
}
void Model_Write_AllOptional(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(protobuf::MessageWriter::ToBytes(F().full));
}

// Warmed up: the first iterations of a process pay for growing the heap.
BENCHMARK(Model_DeepCopy)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);
BENCHMARK(Model_Write)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);
BENCHMARK(Model_Read)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);
BENCHMARK(Model_DeepCopy_AllOptional)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);
BENCHMARK(Model_Write_AllOptional)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);

// Prints, after the usual table, the copy's cost against the write's.
class CopyVsWriteReporter : public benchmark::ConsoleReporter {
 public:
  CopyVsWriteReporter() : ConsoleReporter(ConsoleOutputOptions()) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string key = r.run_name.function_name;
      if (!r.aggregate_name.empty()) key += "_" + r.aggregate_name;
      times_[key] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nstate: %zu bytes, %zu chains, %zu projectiles, %zu items, %zu tiles, %zu draws\n",
                F().bytes.size(), F().state.trelks.size(), F().state.projectiles.size(),
                F().state.items.size(), F().state.activeTiles.size(), F().state.randomCalls.size());
    for (const char* suffix : {"", "_AllOptional"}) {
      double copy = Find(std::string("Model_DeepCopy") + suffix);
      double write = Find(std::string("Model_Write") + suffix);
      if (copy > 0 && write > 0) {
        std::printf("%-12s deep copy %.1f us, write %.1f us: the copy costs %.2fx the write (goal <= 1)\n",
                    *suffix ? suffix + 1 : "mid-battle", copy, write, copy / write);
      }
    }
  }

 private:
  double Find(const std::string& name) const {
    // With --benchmark_repetitions the medians are compared.
    auto it = times_.find(name + "_median");
    if (it == times_.end()) it = times_.find(name);
    return it == times_.end() ? -1 : it->second;
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // A warm heap, as in a running client: freed memory is kept for reuse
  // rather than handed back to the system between iterations.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
  benchmark::Initialize(&argc, argv);
  CopyVsWriteReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
