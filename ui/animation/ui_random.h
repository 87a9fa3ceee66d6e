#pragma once

// The randomness of the UI's looks: random start frames and start points of
// animations. It has nothing to do with the battle's random numbers.

#include <cstdint>

class UiRandom {
 public:
  // Uniform in 0 .. 1.
  static float Value();
  // Uniform in 0 .. n - 1; 0 when n is 1 or less.
  static int32_t Index(int32_t n);
  // Makes the draws repeatable (tests).
  static void Seed(uint32_t seed);
};
