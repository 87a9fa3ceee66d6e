/*
 * Each draw advances one 64-bit state, so the answers depend on the seed and on the order of
 * calls.
 */
#include "devtools/mock/mock_random.h"

uint64_t SeededMockRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int32_t SeededMockRandom::Between(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened to 64 bits first: the full int32 range holds 2^32 values, too many for 32 bits.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(Next() % span));
}

double SeededMockRandom::Fraction() {
  // The top 53 bits as a double in [0, 1).
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}
