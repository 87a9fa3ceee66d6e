// Reading keyed maps whose keys were chosen to collide: the integer keys all
// fall into one cluster under the public hash keyed maps used before (an
// invertible mix); the string keys are short ids that differ only in their
// last characters. Each chosen set is read beside sequential keys of the
// same count; the two should cost about the same.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"

namespace {

using trelk::gameconfig::GameConfig;

constexpr size_t kKeys = 262144;

uint64_t OldIntHash(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

// Keys whose old hash lands in the lowest 1/64 of the index the map ends
// with (2 * kKeys buckets): under the old hash every insert walked one
// cluster of all the keys before it.
std::vector<int32_t> ChosenIntKeys() {
  const uint64_t buckets = 2 * kKeys;
  std::vector<int32_t> keys;
  for (uint32_t k = 0; keys.size() < kKeys; ++k) {
    uint64_t h = OldIntHash(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(k))));
    if ((h & (buckets - 1)) < buckets / 64) keys.push_back(static_cast<int32_t>(k));
  }
  return keys;
}

std::vector<std::string> SimilarIds() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::vector<std::string> ids;
  for (size_t i = 0; i < kKeys; ++i) {
    std::string s = "h";
    for (size_t v = i, j = 0; j < 5; ++j, v /= 36) s += kAlphabet[v % 36];
    ids.push_back(s);
  }
  return ids;
}

protobuf::Bytes IntKeyed(const std::vector<int32_t>& keys) {
  GameConfig c;
  for (int32_t k : keys) {
    trelk::gameconfig::PlayerLevelTemplate t;
    t.playerLevel = k;
    c.playerLevels.Add(k, t);
  }
  return protobuf::MessageWriter::ToBytes(c);
}

protobuf::Bytes StringKeyed(const std::vector<std::string>& ids) {
  GameConfig c;
  for (const std::string& id : ids) {
    trelk::gameconfig::IconTemplate icon;
    icon.name = id;
    icon.spriteName = "icon_" + id;
    c.playerIcons.Add(id, icon);
  }
  return protobuf::MessageWriter::ToBytes(c);
}

const protobuf::Bytes& Input(int which) {
  static const protobuf::Bytes sequentialInts = [] {
    std::vector<int32_t> keys(kKeys);
    for (size_t i = 0; i < kKeys; ++i) keys[i] = static_cast<int32_t>(i);
    return IntKeyed(keys);
  }();
  static const protobuf::Bytes chosenInts = IntKeyed(ChosenIntKeys());
  static const protobuf::Bytes sequentialStrings = [] {
    std::vector<std::string> ids;
    for (size_t i = 0; i < kKeys; ++i) ids.push_back(std::to_string(i));
    return StringKeyed(ids);
  }();
  static const protobuf::Bytes chosenStrings = StringKeyed(SimilarIds());
  switch (which) {
    case 0: return sequentialInts;
    case 1: return chosenInts;
    case 2: return sequentialStrings;
    default: return chosenStrings;
  }
}

void BM_ReadKeyedMap(benchmark::State& state) {
  const protobuf::Bytes& bytes = Input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GameConfig c;
    protobuf::MessageReader::MergeFrom(c, bytes);
    benchmark::DoNotOptimize(&c);
  }
  state.counters["keys"] = static_cast<double>(kKeys);
  state.counters["inputBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadKeyedMap)
    ->ArgName("seqInt0_chosenInt1_seqStr2_chosenStr3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
