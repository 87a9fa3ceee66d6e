// Serialize, parse, size and deep copy of a large configuration-like message,
// ours beside the stock protocol-buffers library on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/console_output.h"
#include "foundation/testing/peer_schema.h"
#include "peer.pb.h"

namespace {

struct Fixture {
  peer_ours::Config ours;
  protobuf::Bytes bytes;
  peer::Config theirs;
  Fixture() {
    peer_ours::RegisterEffects();
    ours = peer_ours::MakeConfig(5000, 2000);
    bytes = protobuf::MessageWriter::ToBytes(ours);
    if (!theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) std::abort();
  }
};
Fixture& F() {
  static Fixture f;
  return f;
}

void Ours_Serialize(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(protobuf::MessageWriter::ToBytes(F().ours));
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_Serialize(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().theirs.SerializeAsString());
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Parse(benchmark::State& s) {
  for (auto _ : s) {
    peer_ours::Config c;
    protobuf::MessageReader::MergeFrom(c, F().bytes);
    benchmark::DoNotOptimize(c);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_Parse(benchmark::State& s) {
  for (auto _ : s) {
    peer::Config c;
    c.ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
    benchmark::DoNotOptimize(c);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().ours.CalculateSize());
}
void Peer_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().theirs.ByteSizeLong());
}
void Ours_Copy(benchmark::State& s) {
  for (auto _ : s) {
    peer_ours::Config c = F().ours;
    benchmark::DoNotOptimize(c);
  }
}
void Peer_Copy(benchmark::State& s) {
  for (auto _ : s) {
    peer::Config c(F().theirs);
    benchmark::DoNotOptimize(c);
  }
}

BENCHMARK(Ours_Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Copy)->Unit(benchmark::kMicrosecond);

// Prints, after the usual table, how many times faster ours is than the peer.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(ConsoleOutputOptions()) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nmessage size: %zu bytes\n", F().bytes.size());
    for (const char* op : {"Serialize", "Parse", "Size", "Copy"}) {
      // With --benchmark_repetitions the medians are compared.
      auto ours = times_.find(std::string("Ours_") + op + "_median");
      auto peer = times_.find(std::string("Peer_") + op + "_median");
      if (ours == times_.end() || peer == times_.end()) {
        ours = times_.find(std::string("Ours_") + op);
        peer = times_.find(std::string("Peer_") + op);
      }
      if (ours == times_.end() || peer == times_.end() || ours->second <= 0) continue;
      std::printf("%-9s ours is %.2fx as fast as the peer\n", op, peer->second / ours->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // This machine's timings drift between runs: medians of repetitions run in
  // random interleaving keep a burst from landing on one side only. Flags
  // given on the command line come later and win.
  std::vector<char*> args{argv[0]};
  std::string reps = "--benchmark_repetitions=9";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {reps.data(), interleave.data(), aggregates.data()});
  args.insert(args.end(), argv + 1, argv + argc);
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
