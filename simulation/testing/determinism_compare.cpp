// How the determinism harness compares two runs.
#include <sstream>
#include <string>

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

// "line N: <a> | <b>" for the first line the two texts differ in.
std::string FirstDifferentLine(const std::string& a, const std::string& b) {
  std::istringstream first(a);
  std::istringstream second(b);
  std::string x;
  std::string y;
  for (int32_t n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(first, x));
    const bool moreB = static_cast<bool>(std::getline(second, y));
    if (!moreA && !moreB) return "the texts are the same";
    if (!moreA) x = "(end)";
    if (!moreB) y = "(end)";
    if (x != y) return "line " + std::to_string(n) + ": " + x + " | " + y;
  }
}

}  // namespace

std::optional<int32_t> DeterminismHarness::FirstDifferentTick(const RunRecord& expected,
                                                              const RunRecord& actual) {
  // Goes by the hashes alone and skips ticks that one run lacks, so nullopt can also mean that no
  // tick was shared.
  for (const auto& [tick, hash] : expected.hashes) {
    auto it = actual.hashes.find(tick);
    if (it != actual.hashes.end() && it->second != hash) return tick;
  }
  return std::nullopt;
}

// An empty string means agreement, and RunCommandScript relies on that. States come first, since a
// differing state names the tick where the runs part, which a differing end does not.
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
    // Without the bytes of both runs the tick is all that can be named. RunCommandScript therefore
    // runs again with KeepStates(true) after a difference.
    if (kept == expected.states.end() || other == actual.states.end()) {
      return at + "the state bytes differ";
    }
    if (kept->second == other->second) continue;  // equal bytes, colliding hash
    const BattleOngoingTO a = Parse(kept->second);
    const BattleOngoingTO b = Parse(other->second);
    if (std::optional<std::string> diff = protobuf::FirstDifference(a, b)) return at + *diff;
    return at + "bytes differ, fields equal (entries in another order?): " +
           FirstDifferentLine(protobuf::ToText(a), protobuf::ToText(b));
  }
  // Without this check, runs with no shared tick could pass as equal on their final tick and
  // result alone.
  if (compared == 0) return "no tick in common";
  if (expected.finalTick != actual.finalTick) {
    return "final ticks " + std::to_string(expected.finalTick) + " and " +
           std::to_string(actual.finalTick);
  }
  if (expected.result != actual.result) return "the results differ";
  return {};
}

}  // namespace trelk::simulation::testing
