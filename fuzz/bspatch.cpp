// Input: two bytes giving the old file's length (low byte first), the old
// file, then the patch. Any input must give a result or a PatchError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/patch/bspatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t oldLen = data[0] | (size_t{data[1]} << 8);
  if (oldLen > size - 2) return 0;
  const std::span<const uint8_t> oldBytes(data + 2, oldLen);
  const std::span<const uint8_t> patch(data + 2 + oldLen, size - 2 - oldLen);
  try {
    // A small cap keeps each run quick; the checks are the same at any cap.
    const auto out = platform::patch::ApplyBsdiff(oldBytes, patch, size_t{1} << 20);
    (void)out;
  } catch (const platform::patch::PatchError&) {
  }
  return 0;
}
