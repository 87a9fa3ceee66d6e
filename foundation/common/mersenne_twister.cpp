/*
 * Produces the battle's deterministic random stream. Random counts left down and tempers
 * successive values of nextRand; when left drops below zero, Reload twists the whole state and
 * starts a new block. All progress lives in state, nextRand and left, so a snapshot needs all
 * three.
 */
#include "foundation/common/mersenne_twister.h"

#include "foundation/common/int_math.h"

namespace common {

namespace {

constexpr uint32_t HighestBit(uint32_t u) { return u & 0x80000000u; }
constexpr uint32_t LowestBits(uint32_t u) { return u & 0x7FFFFFFFu; }
constexpr uint32_t MixBits(uint32_t u, uint32_t v) { return HighestBit(u) | LowestBits(v); }

constexpr uint32_t Temper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace

void MersenneTwister::Seed(uint32_t seed) {
  left = 0;
  // Forces an odd start, so seeds 4 and 5 give the same stream.
  uint32_t x = seed | 1u;
  state[0] = x;
  for (size_t i = 1; i < static_cast<size_t>(N); ++i) {
    x *= 69069u;
    state[i] = x;
  }
}

int32_t MersenneTwister::Reload(int32_t significantBits) {
  // Seed leaves left at 0, which the draw makes -1; a never-seeded generator arrives with -2 and
  // gets the default seed.
  if (left < -1) Seed(4357u);
  left = N - 1;
  // Must be read before the twist overwrites word 1.
  nextRand = state[1];
  constexpr size_t n = N;
  for (size_t k = 0; k < n; ++k) {
    const uint32_t next = state[(k + 1) % n];
    state[k] = state[(k + M) % n] ^ (MixBits(state[k], next) >> 1) ^ ((next & 1u) != 0 ? K : 0u);
  }
  return static_cast<int32_t>(Temper(state[0]) >> (32 - significantBits));
}

int32_t MersenneTwister::Random() {
  left = WrapSub(left, 1);
  if (left < 0) return Reload(NUMBER_SIGNIFICANT_BITS_SIGNED_INTEGER);
  const uint32_t y = nextRand;
  nextRand = y + 1u;
  return static_cast<int32_t>(Temper(y) >> 1);
}

int32_t MersenneTwister::Random(int32_t min, int32_t max) {
  if (max <= min) return 0;
  // The difference wraps in 32 bits; the draw is never negative, so the
  // remainder stays below the magnitude and the result in [min, max).
  return WrapAdd(min, SafeRem(Random(), WrapSub(max, min)));
}

}  // namespace common
