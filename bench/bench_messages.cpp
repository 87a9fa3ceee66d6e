// Serialize, parse, size and deep copy of a large configuration-like message,
// ours beside the stock protocol-buffers library on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/peer_comparison.h"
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

}  // namespace

int main(int argc, char** argv) {
  PeerRatioReporter reporter(
      [] { return "message size: " + std::to_string(F().bytes.size()) + " bytes"; },
      {"Serialize", "Parse", "Size", "Copy"});
  return RunPeerComparison(argc, argv, reporter);
}
