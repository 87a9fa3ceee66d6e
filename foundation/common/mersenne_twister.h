#pragma once

// The battle's seeded generator. Its state transition and seeding are those
// of MT19937 (1998 seeding), but its output is its own: each block of 624
// draws is one tempered word taken at the reload followed by 623 tempered
// values of a counter that starts at the pre-twist word 1. Rollback and
// replays rely on this exact stream.

#include <array>
#include <cstddef>
#include <cstdint>

namespace common {

class MersenneTwister {
 public:
  static constexpr int32_t N = 624;
  static constexpr int32_t M = 397;
  static constexpr uint32_t K = 0x9908B0DFu;
  static constexpr int32_t NUMBER_SIGNIFICANT_BITS_SIGNED_INTEGER = 31;

  MersenneTwister() = default;

  void Seed(uint32_t seed);
  // 0 to 2147483647.
  int32_t Random();
  // min + (draw mod (max - min)); 0 without drawing when max <= min.
  int32_t Random(int32_t min, int32_t max);

  // Word N is never written and affects nothing.
  std::array<uint32_t, N + 1> state{};
  uint32_t nextRand = 0;
  int32_t left = -1;

 private:
  int32_t Reload(int32_t significantBits);
};

}  // namespace common
