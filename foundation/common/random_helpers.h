#pragma once

// The random interface PRNG with its non-battle sources, and the helpers that
// draw from the battle's generator: shuffle, pick and weighted selection.

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "foundation/common/errors.h"
#include "foundation/common/int_math.h"

namespace common {

class PRNG {
 public:
  virtual ~PRNG() = default;
  // From min (inclusive) to max (exclusive).
  virtual int32_t GetInRange(int32_t min, int32_t max) = 0;
  // Non-negative.
  virtual int32_t GetRandom() = 0;
  virtual void Seed(uint32_t seed) = 0;
};

// The battle's random generator bound to the battle state being ticked. The
// simulation implements it over its RandomNumberGenerator and the progress of
// the tick.
class IBattleStateRandom {
 public:
  virtual ~IBattleStateRandom() = default;
  // A twister draw in [min, max), logged in the battle state for replay.
  virtual int32_t GetInRangeWithRecord(int32_t min, int32_t max) = 0;
  // A draw that depends only on the battle state; advances its
  // pseudo-random call counter and leaves the twister alone.
  virtual int32_t GetInRangeUsingProgressPseudoRandom(int32_t min, int32_t max,
                                                      int32_t extra) = 0;
};

// Building blocks of the state-based draw, in wrapping 32-bit arithmetic:
// v = pseudoRandomCalls + tickNum x (extra + sum of (head x rem 1000)).
int32_t AddPositionRemainder(int32_t sum, int64_t headX);
int32_t ProgressPseudoRandomValue(int32_t pseudoRandomCalls, int32_t tickNum, int32_t extra,
                                  int32_t remainderSum);
// min + (|v| rem (max - min)), or min + |v| when max == min. |v| is taken
// unsigned, so the smallest v stays in range too.
int32_t PseudoRandomInRange(int32_t v, int32_t min, int32_t max);

// The platform's general-purpose source, seeded from the time. Not for the
// battle.
class SystemRandomGenerator final : public PRNG {
 public:
  SystemRandomGenerator();
  int32_t GetInRange(int32_t min, int32_t max) override;
  int32_t GetRandom() override;
  void Seed(uint32_t) override {}

 private:
  std::minstd_rand engine_;
};

// The engine's global random source, implemented by the platform layer.
class IEngineRandom {
 public:
  virtual ~IEngineRandom() = default;
  // From min (inclusive) to max (exclusive).
  virtual int32_t RangeInt(int32_t min, int32_t max) = 0;
  // Uniform in [0, 1].
  virtual float Value() = 0;
};

class EngineRandomGenerator final : public PRNG {
 public:
  explicit EngineRandomGenerator(IEngineRandom& engine) : engine_(&engine) {}
  int32_t GetInRange(int32_t min, int32_t max) override { return engine_->RangeInt(min, max); }
  // value x 2^31, truncated and saturated at INT32_MAX.
  int32_t GetRandom() override;
  void Seed(uint32_t) override {}

 private:
  IEngineRandom* engine_;
};

class RandomHelper {
 public:
  // The same order on every client for the same battle state; draws
  // list.size() - 1 state-based values and never touches the twister.
  template <class T>
  static void Shuffle(IBattleStateRandom& rand, std::vector<T>& list) {
    for (auto n = static_cast<int32_t>(list.size()); n >= 2; --n) {
      const int32_t j = rand.GetInRangeUsingProgressPseudoRandom(0, n, 0);
      using std::swap;
      swap(list.at(static_cast<size_t>(j)), list.at(static_cast<size_t>(n - 1)));
    }
  }
};

class RandomPicker {
 public:
  // The picked index, or -1 (with valueForMissing) for an empty list. Lists of
  // two or more make one logged draw.
  template <class T>
  static int32_t RandomPick(const std::vector<T>& ts, IBattleStateRandom& rand,
                            const T& valueForMissing, T& pickedT) {
    if (ts.empty()) {
      pickedT = valueForMissing;
      return -1;
    }
    if (ts.size() == 1) {
      pickedT = ts[0];
      return 0;
    }
    const int32_t index = rand.GetInRangeWithRecord(0, static_cast<int32_t>(ts.size()));
    pickedT = ts.at(static_cast<size_t>(index));
    return index;
  }
};

template <class T>
class WeightBasedSelection {
 public:
  struct Entry {
    int32_t weight;
    T item;
  };

  explicit WeightBasedSelection(PRNG& generator) : randomGenerator(&generator) {}

  void AddItem(int32_t weight, T item) {
    TotalWeight = WrapAdd(TotalWeight, weight);
    items.push_back(Entry{weight, std::move(item)});
  }

  const T& Select() const {
    const int32_t r = randomGenerator->GetInRange(0, TotalWeight);
    int32_t sum = 0;
    for (const Entry& e : items) {
      sum = WrapAdd(sum, e.weight);
      if (r < sum) return e.item;
    }
    throw InvalidOperationError("Cannot find any element suitable in the weighted selection!");
  }

  std::vector<Entry> items;
  PRNG* randomGenerator;
  int32_t TotalWeight = 0;
};

}  // namespace common
