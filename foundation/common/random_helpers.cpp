/*
 * Folds battle state into a repeatable draw with wrapping integer arithmetic, and separately
 * adapts a clock-seeded engine and the platform's random source to the PRNG interface.
 */
#include "foundation/common/random_helpers.h"

#include <chrono>

namespace common {

int32_t AddPositionRemainder(int32_t sum, int64_t headX) {
  // The remainder keeps the sign of headX, so -1500 adds -500.
  return WrapAdd(sum, static_cast<int32_t>(headX % 1000));
}

int32_t ProgressPseudoRandomValue(int32_t pseudoRandomCalls, int32_t tickNum, int32_t extra,
                                  int32_t remainderSum) {
  return WrapAdd(pseudoRandomCalls, WrapMul(tickNum, WrapAdd(extra, remainderSum)));
}

int32_t PseudoRandomInRange(int32_t v, int32_t min, int32_t max) {
  const uint32_t magnitude = UnsignedAbs(v);
  // Equal bounds must leave here, since the modulo below would divide by zero.
  if (max == min) return static_cast<int32_t>(static_cast<uint32_t>(min) + magnitude);
  // The divisor is the 32-bit difference, as the battle has always computed
  // it; the remainder is below its magnitude, so a rising range is never
  // left.
  const uint32_t width = UnsignedAbs(WrapSub(max, min));
  // For v = -7, min = 2, max = 5 this is 2 + 7 % 3 = 3.
  return static_cast<int32_t>(static_cast<uint32_t>(min) + magnitude % width);
}

SystemRandomGenerator::SystemRandomGenerator()
    : engine_(static_cast<std::minstd_rand::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

int32_t SystemRandomGenerator::GetInRange(int32_t min, int32_t max) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Widened before subtracting, so bounds of opposite sign cannot overflow.
  const double span = static_cast<double>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(static_cast<int64_t>(min) +
                              TruncateToInt<int64_t>(span * unit(engine_)));
}

int32_t SystemRandomGenerator::GetRandom() {
  std::uniform_int_distribution<int32_t> dist(0, 2147483646);
  return dist(engine_);
}

int32_t EngineRandomGenerator::GetRandom() {
  const double scaled = static_cast<double>(engine_->Value() * 2147483648.0f);
  // A source value of 1 scales to 2^31, one past what int32_t holds.
  if (scaled >= 2147483647.0) return 2147483647;
  return TruncateToInt<int32_t>(scaled);
}

}  // namespace common
