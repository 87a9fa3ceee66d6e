#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform::patch {

class PatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Largest new file a patch may declare; a configuration is a few MB.
inline constexpr size_t kDefaultMaxNewSize = size_t{128} << 20;

// Applies a bsdiff 4.0 patch: the 8 bytes "BSDIFF40", the control and
// difference block lengths and the new size (each 8 bytes, sign and
// magnitude, little end first), then three bzip2 streams (control,
// difference, extra). Every length and control value is checked: a patch
// that is corrupt, truncated or does not fit `oldBytes` throws PatchError and
// never reads or writes outside the buffers.
std::vector<uint8_t> ApplyBsdiff(std::span<const uint8_t> oldBytes, std::span<const uint8_t> patch,
                                 size_t maxNewSize = kDefaultMaxNewSize);

class IPatchApplier {
 public:
  virtual ~IPatchApplier() = default;
  virtual std::vector<uint8_t> Apply(std::span<const uint8_t> oldBytes, std::span<const uint8_t> patch) const = 0;
};

class BsdiffPatchApplier final : public IPatchApplier {
 public:
  explicit BsdiffPatchApplier(size_t maxNewSize = kDefaultMaxNewSize) : maxNewSize_(maxNewSize) {}
  std::vector<uint8_t> Apply(std::span<const uint8_t> oldBytes, std::span<const uint8_t> patch) const override {
    return ApplyBsdiff(oldBytes, patch, maxNewSize_);
  }

 private:
  size_t maxNewSize_;
};

}  // namespace platform::patch
