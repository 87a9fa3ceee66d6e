/*
 * Cuts a byte stream into length-prefixed frames and builds such frames for sending. Feed keeps
 * its place between calls in have_, want_ and inPayload_, so a frame may arrive in pieces, and
 * PayloadRead moves the same counters on for bytes read straight into the frame. Finished frames
 * go to the listener; EndOfStream and Fail stop the decoder for good.
 */
#include "net/transport/frame_codec.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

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
      // A frame that is incomplete or has a bad length falls through to the steps below, which
      // keep the partial state or report the error. With a 4-byte prefix stating 5 and 3 payload
      // bytes here, 3 >= 5 fails.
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
    if (have_ == want_) Deliver();
  }
}

// The counters are reset before the callback, so the decoder already stands between frames while
// the listener runs.
void NetworkDecoder::Deliver() {
  inPayload_ = false;
  have_ = 0;
  listener_.OnPayLoadReceived(payload_);
  if (payload_.capacity() > kRetainedLimit) payload_ = Payload{};
}

void NetworkDecoder::PayloadRead(size_t n) {
  if (stopped_ || !inPayload_) return;
  have_ += std::min(n, want_ - have_);
  if (have_ == want_) Deliver();
}

// The first end wins: after Fail or an earlier EndOfStream this does nothing. A half-read frame is
// dropped with its buffer.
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
  std::array<uint8_t, 4> prefix{};
  // With a 2-byte prefix, 300 payload bytes give 01 2C and then the payload, 302 bytes in all.
  const size_t n = EncodePrefix(prefix, payload.size(), frameLengthSize);
  // Built by appending: a sized buffer would be zeroed first and then copied over.
  Payload out;
  out.reserve(n + payload.size());
  out.insert(out.end(), prefix.begin(), prefix.begin() + static_cast<std::ptrdiff_t>(n));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

void NetworkEncoder::ThrowTooLong() {
  throw std::length_error("payload too long for one frame");
}

}  // namespace org::vazozevi::network
