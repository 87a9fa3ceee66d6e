#pragma once

// The TCP frame: a big-endian length prefix, then that many payload bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "net/transport/network_config.h"

namespace org::vazozevi::network {

// Assembles frames from the bytes a stream delivers, in whatever pieces they
// come. A length below 0 or above the cap is a receive error and stops the
// decoder before anything is allocated; the end of the stream, between frames
// or inside one, is reported as such and never as a frame. A frame is handed
// over in the decoder's own buffer, valid until the call returns.
class NetworkDecoder {
 public:
  // frameLengthSize is 1 to 4.
  NetworkDecoder(StreamReadListener& listener, int32_t frameLengthSize, int32_t maxFrameLength);

  void Feed(std::span<const uint8_t> bytes);
  // The rest of the frame being read, for a read straight into it (no copy
  // through a read buffer); empty between frames.
  std::span<uint8_t> PayloadSpace() {
    return inPayload_ ? std::span<uint8_t>(payload_.data() + have_, want_ - have_)
                      : std::span<uint8_t>{};
  }
  // `n` bytes, at most PayloadSpace().size(), were read into PayloadSpace().
  void PayloadRead(size_t n);
  void EndOfStream();
  void Fail(const std::string& error);

  bool Stopped() const { return stopped_; }
  // Bytes of an unfinished frame held so far (prefix included).
  size_t Pending() const { return inPayload_ ? prefixSize_ + have_ : have_; }
  // Bytes allocated for the frame being read, and those kept between frames.
  size_t Reserved() const { return inPayload_ ? payload_.capacity() : 0; }
  size_t Retained() const { return payload_.capacity(); }

  // Frames up to this size leave their buffer to the next one.
  static constexpr size_t kRetainedLimit = 1 << 20;

 private:
  // The payload has all its bytes.
  void Deliver();

  StreamReadListener& listener_;
  size_t prefixSize_;
  int64_t maxFrameLength_;
  std::array<uint8_t, 4> prefix_{};
  Payload payload_;
  size_t have_ = 0;  // of the prefix, or of the payload once inPayload_
  size_t want_ = 0;  // the payload's length
  bool inPayload_ = false;
  bool stopped_ = false;
};

struct NetworkEncoder {
  // The whole frame in one buffer. A payload longer than the prefix can
  // state throws std::length_error.
  static Payload Encode(std::span<const uint8_t> payload, int32_t frameLengthSize = 4);
  // The prefix of a payload of `payloadSize` bytes into `out`; returns its
  // length. Throws std::length_error as Encode does.
  static size_t EncodePrefix(std::array<uint8_t, 4>& out, size_t payloadSize,
                             int32_t frameLengthSize = 4);
  [[noreturn]] static void ThrowTooLong();
  // The same into `out`, whose allocation is reused.
  static void EncodeInto(Payload& out, std::span<const uint8_t> payload,
                         int32_t frameLengthSize = 4) {
    std::array<uint8_t, 4> prefix{};
    const size_t n = EncodePrefix(prefix, payload.size(), frameLengthSize);
    out.resize(n + payload.size());
    std::memcpy(out.data(), prefix.data(), n);
    if (!payload.empty()) std::memcpy(out.data() + n, payload.data(), payload.size());
  }
};

// Inline: for small frames the call and the checks cost as much as the copy.
inline size_t NetworkEncoder::EncodePrefix(std::array<uint8_t, 4>& out, size_t payloadSize,
                                           int32_t frameLengthSize) {
  const size_t prefix = static_cast<size_t>(std::clamp(frameLengthSize, 1, 4));
  const uint64_t limit = prefix == 4 ? 0x7fffffffu : (uint64_t{1} << (8 * prefix)) - 1;
  if (payloadSize > limit) ThrowTooLong();
  const auto bytes = NetworkUtils::intToByteArray(static_cast<int32_t>(payloadSize));
  std::memcpy(out.data(), bytes.data() + (4 - prefix), prefix);
  return prefix;
}

}  // namespace org::vazozevi::network
