// Serialize, parse, size and deep copy of a large configuration-like message,
// ours beside the stock protocol-buffers library on the same bytes: into a
// fresh message, into one of its arenas, and into a message cleared and used
// again (which keeps the storage of its strings, lists and maps).
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/peer_comparison.h"
#include "foundation/testing/peer_schema.h"
#include "peer.pb.h"

namespace {

// Both sides hold the same data: our config is built and written once, and the stock message is
// parsed from those very bytes. The benchmarks only read it, so the order they run in does not
// change their input.
struct Fixture {
  peer_ours::Config ours;
  protobuf::Bytes bytes;
  peer::Config theirs;
  Fixture() {
    peer_ours::RegisterEffects();
    ours = peer_ours::MakeConfig(5000, 2000);
    bytes = protobuf::MessageWriter::ToBytes(ours);
    // Without a successful parse the stock side would be timed on partial data, so the program
    // stops instead of reporting a false ratio.
    if (!theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) std::abort();
  }
};
// Built on the first call and kept until the program ends, so all benchmarks and the report's
// heading share one set of data.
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
  // Both sides count the size of the same byte string, so their bytes per second compare directly.
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Parse(benchmark::State& s) {
  for (auto _ : s) {
    // The message is declared inside the loop, so its construction and the release of its storage
    // are timed along with the read.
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
// The arena a careful user would set up: one block taken once and handed to
// every arena, so that no parse or copy asks the heap for its blocks.
google::protobuf::ArenaOptions ArenaSetup() {
  // 64 MiB, allocated and zero-filled on the first call only. It is static because the arenas
  // merely borrow it: it must outlive each of them, and two live arenas must never share it. The
  // callers keep to that by ending one arena before the next iteration makes another.
  static std::vector<char> block(size_t{64} << 20);
  google::protobuf::ArenaOptions o;
  o.initial_block = block.data();
  o.initial_block_size = block.size();
  return o;
}

void Peer_ParseArena(benchmark::State& s) {
  for (auto _ : s) {
    google::protobuf::Arena arena(ArenaSetup());
    // The arena owns the message, so there is no delete; the storage goes when the arena does, at
    // the end of the iteration and inside the timing.
    auto* c = google::protobuf::Arena::Create<peer::Config>(&arena);
    c->ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
    benchmark::DoNotOptimize(c);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
// Each reused message is filled once before the loop, so that every timed
// read is into a message that held the same shape before.
void Ours_ParseReused(benchmark::State& s) {
  peer_ours::Config c;
  protobuf::MessageReader::MergeFrom(c, F().bytes);
  for (auto _ : s) {
    // MergeFrom adds to what the message already holds, so without the Clear the lists would grow
    // with every iteration.
    c.Clear();
    protobuf::MessageReader::MergeFrom(c, F().bytes);
    benchmark::DoNotOptimize(c);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_ParseReused(benchmark::State& s) {
  peer::Config c;
  c.ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
  for (auto _ : s) {
    // ParseFromArray also clears its target first; the explicit Clear keeps the steps the same as
    // on our side.
    c.Clear();
    c.ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
    benchmark::DoNotOptimize(c);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().ours.CalculateSize());
}
// ByteSizeLong walks the whole message on each call; the stock library stores nested sizes for a
// following write but does not use them to skip the next walk.
void Peer_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().theirs.ByteSizeLong());
}
void Ours_Copy(benchmark::State& s) {
  for (auto _ : s) {
    // A deep copy into a new message; its destruction at the end of the body is timed as well.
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

void Peer_CopyArena(benchmark::State& s) {
  for (auto _ : s) {
    google::protobuf::Arena arena(ArenaSetup());
    auto* c = google::protobuf::Arena::Create<peer::Config>(&arena);
    c->CopyFrom(F().theirs);
    benchmark::DoNotOptimize(c);
  }
}
void Ours_CopyReused(benchmark::State& s) {
  // The first copy happens before the loop, so each timed assignment meets a message that already
  // has the same shape and storage.
  peer_ours::Config c = F().ours;
  for (auto _ : s) {
    c = F().ours;
    benchmark::DoNotOptimize(c);
  }
}
void Peer_CopyReused(benchmark::State& s) {
  peer::Config c(F().theirs);
  for (auto _ : s) {
    // CopyFrom clears the target and then merges, so nothing is left from the last round and the
    // lists do not grow.
    c.CopyFrom(F().theirs);
    benchmark::DoNotOptimize(c);
  }
}

// Each benchmark is registered under its function's name, and main refers to these names as
// strings. A renamed function must be renamed in main's pairs too, and the compiler will not
// notice if it is not.
BENCHMARK(Ours_Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_ParseArena)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_ParseReused)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_ParseReused)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_CopyArena)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_CopyReused)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_CopyReused)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Each pair is a label, our benchmark and the stock one. Ours_Parse and Ours_Copy appear twice
  // because our side has no arena form: the same result is set beside the stock library's plain
  // and arena runs.
  PeerRatioReporter reporter(
      [] { return "message size: " + std::to_string(F().bytes.size()) + " bytes"; },
      std::vector<PeerRatioReporter::Pair>{
          {"Serialize", "Ours_Serialize", "Peer_Serialize"},
          {"Size", "Ours_Size", "Peer_Size"},
          {"Parse", "Ours_Parse", "Peer_Parse"},
          {"Parse/arena", "Ours_Parse", "Peer_ParseArena"},
          {"Parse/reused", "Ours_ParseReused", "Peer_ParseReused"},
          {"Copy", "Ours_Copy", "Peer_Copy"},
          {"Copy/arena", "Ours_Copy", "Peer_CopyArena"},
          {"Copy/reused", "Ours_CopyReused", "Peer_CopyReused"},
      });
  return RunPeerComparison(argc, argv, reporter);
}
