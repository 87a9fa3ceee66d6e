// How the determinism harness compares two runs.
#include "foundation/protobuf/message.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::simulation::testing {

using model::BattleOngoingTO;

namespace {

BattleOngoingTO Parse(const protobuf::Bytes& bytes) {
  BattleOngoingTO p;
  protobuf::MessageReader::MergeFrom(p, bytes);
  return p;
}

}  // namespace

std::optional<int32_t> DeterminismHarness::FirstDifferentTick(const RunRecord& expected,
                                                              const RunRecord& actual) {
  for (const auto& [tick, hash] : expected.hashes) {
    auto it = actual.hashes.find(tick);
    if (it != actual.hashes.end() && it->second != hash) return tick;
  }
  return std::nullopt;
}

std::string DeterminismHarness::Compare(const RunRecord& expected, const RunRecord& actual) {
  int32_t compared = 0;
  for (const auto& [tick, hash] : expected.hashes) {
    auto it = actual.hashes.find(tick);
    if (it == actual.hashes.end()) continue;
    ++compared;
    if (it->second == hash) continue;
    const std::string at = "tick " + std::to_string(tick) + ": ";
    auto kept = expected.states.find(tick);
    auto other = actual.states.find(tick);
    if (kept == expected.states.end() || other == actual.states.end()) {
      return at + "the state bytes differ";
    }
    if (kept->second == other->second) continue;  // equal bytes, colliding hash
    const std::optional<std::string> diff =
        protobuf::FirstDifference(Parse(kept->second), Parse(other->second));
    return at + diff.value_or("bytes differ, fields equal");
  }
  if (compared == 0) return "no tick in common";
  if (expected.finalTick != actual.finalTick) {
    return "final ticks " + std::to_string(expected.finalTick) + " and " +
           std::to_string(actual.finalTick);
  }
  if (expected.result != actual.result) return "the results differ";
  return {};
}

}  // namespace trelk::simulation::testing
