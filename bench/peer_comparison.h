// Runs benchmarks named Ours_<Op> and Peer_<Op> and prints, after the usual
// table, how many times faster ours is than the peer for each operation.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/console_output.h"

class PeerRatioReporter : public benchmark::ConsoleReporter {
 public:
  // `subject` heads the ratios ("message size: 123 bytes"); asked for only
  // after the runs, so that listing the benchmarks builds no fixture.
  PeerRatioReporter(std::function<std::string()> subject, std::vector<std::string> ops)
      : ConsoleReporter(ConsoleOutputOptions()), subject_(std::move(subject)) {
    for (std::string& op : ops) pairs_.push_back({op, "Ours_" + op, "Peer_" + op});
  }
  // A ratio between two benchmarks of other names: {label, ours, peer}.
  struct Pair {
    std::string label, ours, peer;
  };
  PeerRatioReporter(std::function<std::string()> subject, std::vector<Pair> pairs)
      : ConsoleReporter(ConsoleOutputOptions()),
        subject_(std::move(subject)),
        pairs_(std::move(pairs)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%s\n", subject_().c_str());
    for (const Pair& pair : pairs_) {
      // With repetitions the medians are compared.
      auto ours = times_.find(pair.ours + "_median");
      auto peer = times_.find(pair.peer + "_median");
      if (ours == times_.end() || peer == times_.end()) {
        ours = times_.find(pair.ours);
        peer = times_.find(pair.peer);
      }
      if (ours == times_.end() || peer == times_.end() || ours->second <= 0) continue;
      std::printf("%-12s ours is %.2fx as fast as the peer\n", pair.label.c_str(),
                  peer->second / ours->second);
    }
  }

 private:
  std::function<std::string()> subject_;
  std::vector<Pair> pairs_;
  std::map<std::string, double> times_;
};

// This machine's timings drift between runs: medians of repetitions run in
// random interleaving keep a burst from landing on one side only. Flags given
// on the command line come later and win.
inline int RunPeerComparison(int argc, char** argv, PeerRatioReporter& reporter) {
  std::vector<char*> args{argv[0]};
  std::string reps = "--benchmark_repetitions=9";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {reps.data(), interleave.data(), aggregates.data()});
  args.insert(args.end(), argv + 1, argv + argc);
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
