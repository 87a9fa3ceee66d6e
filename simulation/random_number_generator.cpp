/*
 * Draws battle numbers in two ways. Seeded draws go through the twister, and the recording
 * variants first append the call to the progress log, so re-seeding and replaying that log brings
 * the twister back to the same point. State-based draws leave the twister alone and advance a
 * counter kept in the progress instead.
 */
#include "simulation/random_number_generator.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace trelk::simulation {

// A negative seed keeps its bits: -1 becomes 4294967295.
RandomNumberGenerator::RandomNumberGenerator(int32_t seed) { Seed(static_cast<uint32_t>(seed)); }

int32_t RandomNumberGenerator::GetInRange(int32_t min, int32_t max) {
  return rndGenerator.Random(min, max);
}

int32_t RandomNumberGenerator::GetRandom() { return rndGenerator.Random(); }

void RandomNumberGenerator::Seed(uint32_t seed) { rndGenerator.Seed(seed); }

int32_t RandomNumberGenerator::GetInRangeWithRecord(model::BattleOngoingTO& progress, int32_t min,
                                                    int32_t max) {
  // The id is the log size before the append, so the first call gets 0 and the ids run on without
  // gaps.
  progress.randomCalls.emplace_back(static_cast<int32_t>(progress.randomCalls.size()), true, min,
                                    max);
  const int32_t result = GetInRange(min, max);
  // An unset observer must be skipped, since calling an empty std::function throws.
  if (drawObserver) drawObserver(DrawKind::Recorded, min, max, result);
  return result;
}

int32_t RandomNumberGenerator::GetRandomWithRecord(model::BattleOngoingTO& progress) {
  progress.randomCalls.emplace_back(static_cast<int32_t>(progress.randomCalls.size()), false, 0,
                                    0);
  return GetRandom();
}

int32_t RandomNumberGenerator::GetProgressRandomVariable(const model::BattleOngoingTO& progress) {
  int32_t sum = 0;
  for (const model::TrelkTO& t : progress.trelks) {
    // A chain without a position adds nothing; heads at x 1999 and 2500 give 999 + 500 = 1499.
    if (t.trelkPosition) sum = common::AddPositionRemainder(sum, t.trelkPosition->x);
  }
  return sum;
}

int32_t RandomNumberGenerator::GetInRangeUsingProgressPseudoRandom(
    model::BattleOngoingTO& progress, int32_t min, int32_t max,
    int32_t additionalPseudoRandValue) {
  const int32_t v = common::ProgressPseudoRandomValue(progress.pseudoRandomCalls, progress.tickNum,
                                                      additionalPseudoRandValue,
                                                      GetProgressRandomVariable(progress));
  // Raised after the value is computed and for empty ranges too, so the next draw of the same tick
  // starts from a different count.
  progress.pseudoRandomCalls = common::WrapAdd(progress.pseudoRandomCalls, 1);
  // An empty range gives its start: min + |v| could lie anywhere. A falling
  // range keeps the formula, which stays within its width above min.
  const int32_t result = max == min ? min : common::PseudoRandomInRange(v, min, max);
  if (drawObserver) drawObserver(DrawKind::StateBased, min, max, result);
  return result;
}

std::optional<size_t> RandomNumberGenerator::GetPseudoRandomIndex(model::BattleOngoingTO& progress,
                                                                  size_t count,
                                                                  int32_t additionalPseudoRandValue) {
  const auto n = static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
  // Drawn before the empty check so that an empty list still advances the counter. For 3 entries
  // the range is [0, 3), so the result is 0, 1 or 2.
  const int32_t v = GetInRangeUsingProgressPseudoRandom(progress, 0, n, additionalPseudoRandValue);
  if (count == 0) return std::nullopt;
  return static_cast<size_t>(v);
}

void RandomNumberGenerator::ReseedAndReplay(const model::BattleOngoingTO& progress) {
  Seed(static_cast<uint32_t>(progress.randomSeed));
  for (const model::RandomCallTO& call : progress.randomCalls) (void)GetInRange(call.min, call.max);
}

void RandomNumberGenerator::ReseedAndReplaySorted(const model::BattleOngoingTO& progress) {
  Seed(static_cast<uint32_t>(progress.randomSeed));
  std::vector<const model::RandomCallTO*> calls;
  calls.reserve(progress.randomCalls.size());
  for (const model::RandomCallTO& call : progress.randomCalls) calls.push_back(&call);
  // Sorts pointers, so the log in the state keeps its own order; records with equal ids stay in
  // list order.
  std::stable_sort(calls.begin(), calls.end(),
                   [](const model::RandomCallTO* a, const model::RandomCallTO* b) {
                     return a->seqId < b->seqId;
                   });
  // Replays through the unrecorded draws. The recording ones would append to the log and could
  // leave these pointers dangling.
  for (const model::RandomCallTO* call : calls) {
    if (call->inRange) {
      (void)GetInRange(call->min, call->max);
    } else {
      (void)GetRandom();
    }
  }
}

}  // namespace trelk::simulation
