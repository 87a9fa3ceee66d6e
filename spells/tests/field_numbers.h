// The field numbers a message's bytes hold, in the order written.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/protobuf/wire.h"

namespace trelk::spells::testing {

inline std::vector<uint32_t> FieldNumbers(const ::protobuf::Bytes& bytes) {
  std::vector<uint32_t> out;
  size_t at = 0;
  auto varint = [&]() {
    uint64_t v = 0;
    for (int shift = 0; at < bytes.size(); shift += 7) {
      const uint8_t b = bytes[at++];
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    return v;
  };
  while (at < bytes.size()) {
    const uint64_t tag = varint();
    out.push_back(static_cast<uint32_t>(tag >> 3));
    if ((tag & 7) == 0) {
      varint();
    } else if ((tag & 7) == 2) {
      at += static_cast<size_t>(varint());
    } else {
      break;  // no other wire type among these kinds' fields
    }
  }
  return out;
}

}  // namespace trelk::spells::testing
