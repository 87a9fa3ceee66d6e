// Read, write, size and deep copy of a large generated game configuration:
// every collection holds hundreds of templates.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"

namespace {

using trelk::gameconfig::GameConfig;

// Built on the first call and kept for the rest of the process. The benchmarks share this one
// const object and fetch it before their loops, so generating it is not timed.
const GameConfig& LargeConfig() {
  static const GameConfig config = trelk::gameconfig::fixtures::FullGameConfig(300);
  return config;
}

// The serialised form of LargeConfig, made once: the read benchmark's input, and the byte count
// behind the write and clone rates.
const protobuf::Bytes& LargeBytes() {
  static const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(LargeConfig());
  return bytes;
}

void BM_GameConfigWrite(benchmark::State& state) {
  const GameConfig& c = LargeConfig();
  for (auto _ : state) {
    protobuf::Bytes b = protobuf::MessageWriter::ToBytes(c);
    benchmark::DoNotOptimize(b.data());
  }
  // One pass's bytes times the passes gives the throughput. LargeBytes is asked for only after the
  // loop, so its own serialisation stays out of the timing.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(LargeBytes().size()));
  state.counters["fileBytes"] = static_cast<double>(LargeBytes().size());
}
BENCHMARK(BM_GameConfigWrite)->Unit(benchmark::kMillisecond);

void BM_GameConfigRead(benchmark::State& state) {
  const protobuf::Bytes& bytes = LargeBytes();
  for (auto _ : state) {
    // A new message each pass, because merging into a filled one would add to its collections. Its
    // destruction is timed too.
    GameConfig c;
    protobuf::MessageReader::MergeFrom(c, bytes);
    benchmark::DoNotOptimize(c.leagues.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_GameConfigRead)->Unit(benchmark::kMillisecond);

void BM_GameConfigSize(benchmark::State& state) {
  const GameConfig& c = LargeConfig();
  for (auto _ : state) benchmark::DoNotOptimize(c.CalculateSize());
}
BENCHMARK(BM_GameConfigSize)->Unit(benchmark::kMillisecond);

void BM_GameConfigClone(benchmark::State& state) {
  const GameConfig& c = LargeConfig();
  for (auto _ : state) {
    GameConfig copy = c.Clone();
    benchmark::DoNotOptimize(copy.maps.size());
  }
  // Cloning produces no serialised bytes; the serialised size is used so that its rate compares
  // with reading and writing.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(LargeBytes().size()));
}
BENCHMARK(BM_GameConfigClone)->Unit(benchmark::kMillisecond);

void BM_GameConfigEquals(benchmark::State& state) {
  const GameConfig& c = LargeConfig();
  // Cloned before the loop, so only the comparison is timed. The two are equal, so no difference
  // ends it early.
  GameConfig copy = c.Clone();
  for (auto _ : state) benchmark::DoNotOptimize(copy == c);
}
BENCHMARK(BM_GameConfigEquals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
