#include "net/transport/frame_codec.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <stdexcept>

namespace org::vazozevi::network {

NetworkDecoder::NetworkDecoder(StreamReadListener& listener, int32_t frameLengthSize,
                               int32_t maxFrameLength)
    : listener_(listener),
      prefixSize_(static_cast<size_t>(std::clamp(frameLengthSize, 1, 4))),
      maxFrameLength_(std::max(maxFrameLength, 0)) {}

void NetworkDecoder::Feed(std::span<const uint8_t> bytes) {
  while (!stopped_ && !bytes.empty()) {
    // A whole frame at the front of the bytes: read it in place.
    if (!inPayload_ && have_ == 0 && bytes.size() >= prefixSize_) {
      const int32_t length = NetworkUtils::byteArrayToInt(bytes.first(prefixSize_));
      const auto n = static_cast<size_t>(length);
      if (length >= 0 && length <= maxFrameLength_ && bytes.size() - prefixSize_ >= n) {
        payload_.resize(n);
        if (n > 0) std::memcpy(payload_.data(), bytes.data() + prefixSize_, n);
        bytes = bytes.subspan(prefixSize_ + n);
        listener_.OnPayLoadReceived(payload_);
        if (payload_.capacity() > kRetainedLimit) payload_ = Payload{};
        continue;
      }
    }
    if (!inPayload_) {
      const size_t take = std::min(prefixSize_ - have_, bytes.size());
      std::memcpy(prefix_.data() + have_, bytes.data(), take);
      have_ += take;
      bytes = bytes.subspan(take);
      if (have_ < prefixSize_) return;
      const int32_t length = NetworkUtils::byteArrayToInt({prefix_.data(), prefixSize_});
      if (length < 0 || length > maxFrameLength_) {
        Fail("frame length " + std::to_string(length) + " outside 0.." +
             std::to_string(maxFrameLength_));
        return;
      }
      have_ = 0;
      want_ = static_cast<size_t>(length);
      // The buffer is reused from frame to frame; resize only grows it.
      payload_.resize(want_);
      if (want_ == 0) {
        listener_.OnPayLoadReceived(payload_);
        continue;
      }
      inPayload_ = true;
    }
    const size_t take = std::min(want_ - have_, bytes.size());
    if (take > 0) std::memcpy(payload_.data() + have_, bytes.data(), take);
    have_ += take;
    bytes = bytes.subspan(take);
    if (have_ == want_) {
      inPayload_ = false;
      have_ = 0;
      listener_.OnPayLoadReceived(payload_);
      if (payload_.capacity() > kRetainedLimit) payload_ = Payload{};
    }
  }
}

void NetworkDecoder::EndOfStream() {
  if (stopped_) return;
  stopped_ = true;
  payload_ = Payload{};
  listener_.OnStreamEnded();
}

void NetworkDecoder::Fail(const std::string& error) {
  if (stopped_) return;
  stopped_ = true;
  payload_ = Payload{};
  listener_.OnReceiveEndWithError(error);
}

Payload NetworkEncoder::Encode(std::span<const uint8_t> payload, int32_t frameLengthSize) {
  Payload out;
  EncodeInto(out, payload, frameLengthSize);
  return out;
}

size_t NetworkEncoder::EncodePrefix(std::array<uint8_t, 4>& out, size_t payloadSize,
                                   int32_t frameLengthSize) {
  const size_t prefix = static_cast<size_t>(std::clamp(frameLengthSize, 1, 4));
  const uint64_t limit = prefix == 4 ? 0x7fffffffu : (uint64_t{1} << (8 * prefix)) - 1;
  if (payloadSize > limit) throw std::length_error("payload too long for one frame");
  const auto bytes = NetworkUtils::intToByteArray(static_cast<int32_t>(payloadSize));
  std::memcpy(out.data(), bytes.data() + (4 - prefix), prefix);
  return prefix;
}

void NetworkEncoder::EncodeInto(Payload& out, std::span<const uint8_t> payload, int32_t frameLengthSize) {
  std::array<uint8_t, 4> bytes{};
  const size_t prefix = EncodePrefix(bytes, payload.size(), frameLengthSize);
  out.resize(prefix + payload.size());
  std::memcpy(out.data(), bytes.data(), prefix);
  if (!payload.empty()) std::memcpy(out.data() + prefix, payload.data(), payload.size());
}

}  // namespace org::vazozevi::network
