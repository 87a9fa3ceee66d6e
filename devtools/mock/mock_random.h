#pragma once

// The random source of the mock backend's generated answers. Never the
// battle's generator: nothing here reaches a battle's state.

#include <cstdint>

class MockRandom {
 public:
  virtual ~MockRandom() = default;
  // Uniform from `min` to `max`, both included; `min` when max < min.
  virtual int32_t Between(int32_t min, int32_t max) = 0;
  // Uniform in [0, 1).
  virtual double Fraction() = 0;
};

// A fixed sequence per seed on every platform (splitmix64), so tests and
// repeated sessions draw the same answers.
class SeededMockRandom final : public MockRandom {
 public:
  explicit SeededMockRandom(uint64_t seed) : state_(seed) {}
  int32_t Between(int32_t min, int32_t max) override;
  double Fraction() override;

 private:
  uint64_t Next();
  uint64_t state_;
};
