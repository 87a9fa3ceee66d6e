#pragma once

// gzip (RFC 1952) of byte arrays.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace common {

class CompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Compression {
 public:
  // A reasonable cap for built-in resources and recordings.
  static constexpr size_t kDefaultMaxOutput = size_t{64} << 20;

  // The bytes of a gzip stream (concatenated members are joined). Output
  // beyond maxOutputSize, and corrupt, truncated or empty input, raise
  // CompressionError; nothing beyond the cap is ever allocated.
  static std::vector<uint8_t> Decompress(std::span<const uint8_t> gzip, size_t maxOutputSize);
  static std::vector<uint8_t> Compress(std::span<const uint8_t> raw);
};

}  // namespace common
