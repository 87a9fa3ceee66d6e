#pragma once

// FNV-1a over bytes: a quick fingerprint for telling states and files apart
// in checks and benchmarks, not a defence against chosen input.

#include <cstdint>
#include <span>

namespace common {

inline constexpr uint64_t kFnv1aOffset = 14695981039346656037ull;

// Continues `hash` over `bytes`; start from kFnv1aOffset.
inline uint64_t Fnv1a64(std::span<const uint8_t> bytes, uint64_t hash = kFnv1aOffset) {
  for (const uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

}  // namespace common
