/*
 * Draws the UI's random floats and indices from one shared generator, seeded from the random
 * device on first use; Seed restarts its sequence repeatably.
 */
#include "ui/animation/ui_random.h"

#include <random>

namespace {

std::mt19937& Generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

}  // namespace

float UiRandom::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

int32_t UiRandom::Index(int32_t n) {
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int32_t>(0, n - 1)(Generator());
}

void UiRandom::Seed(uint32_t seed) { Generator().seed(seed); }
