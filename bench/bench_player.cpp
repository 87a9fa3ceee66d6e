// Read, write, size and deep copy of a late-game player's whole state (the
// sync reply's body), ours beside the stock protocol-buffers library on the
// same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/console_output.h"
#include "player.pb.h"
#include "player/testing/player_fixture.h"

namespace {

struct Fixture {
  trelk::game::model::PlayerTO ours;
  protobuf::Bytes bytes;
  peer_player::PlayerTO theirs;
  Fixture() {
    ours = trelk::game::model::fixture::LateGamePlayer();
    bytes = protobuf::MessageWriter::ToBytes(ours);
    if (!theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) std::abort();
    if (theirs.SerializeAsString() != std::string(bytes.begin(), bytes.end())) std::abort();
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void Ours_Write(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(protobuf::MessageWriter::ToBytes(F().ours));
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_Write(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().theirs.SerializeAsString());
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Read(benchmark::State& s) {
  for (auto _ : s) {
    trelk::game::model::PlayerTO p;
    protobuf::MessageReader::MergeFrom(p, F().bytes);
    benchmark::DoNotOptimize(p);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_Read(benchmark::State& s) {
  for (auto _ : s) {
    peer_player::PlayerTO p;
    p.ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
    benchmark::DoNotOptimize(p);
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
    trelk::game::model::PlayerTO p = F().ours;
    benchmark::DoNotOptimize(p);
  }
}
void Peer_Copy(benchmark::State& s) {
  for (auto _ : s) {
    peer_player::PlayerTO p(F().theirs);
    benchmark::DoNotOptimize(p);
  }
}

BENCHMARK(Ours_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Read)->Unit(benchmark::kMicrosecond);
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
    std::printf("\nplayer state: %zu bytes\n", F().bytes.size());
    for (const char* op : {"Write", "Read", "Size", "Copy"}) {
      auto ours = times_.find(std::string("Ours_") + op + "_median");
      auto peer = times_.find(std::string("Peer_") + op + "_median");
      if (ours == times_.end() || peer == times_.end()) {
        ours = times_.find(std::string("Ours_") + op);
        peer = times_.find(std::string("Peer_") + op);
      }
      if (ours == times_.end() || peer == times_.end() || ours->second <= 0) continue;
      std::printf("%-6s ours is %.2fx as fast as the peer\n", op, peer->second / ours->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Medians of repetitions run in random interleaving, as the message
  // benchmark does; flags given on the command line come later and win.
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
