// Read, write, size and deep copy of a late-game player's whole state (the
// sync reply's body), ours beside the stock protocol-buffers library on the
// same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/peer_comparison.h"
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

}  // namespace

int main(int argc, char** argv) {
  PeerRatioReporter reporter(
      [] { return "player state: " + std::to_string(F().bytes.size()) + " bytes"; },
      {"Write", "Read", "Size", "Copy"});
  return RunPeerComparison(argc, argv, reporter);
}
