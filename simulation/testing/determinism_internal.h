// What the determinism harness's units share.
#pragma once

#include <cstdint>

namespace trelk::simulation::testing {

// A small generator of the harness's own, so a delivery plan or a script's
// random turns are the same on every platform and do not touch the battle's
// draws.
class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  int32_t Below(int32_t n) { return n < 1 ? 0 : static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint64_t state_;
};

}  // namespace trelk::simulation::testing
