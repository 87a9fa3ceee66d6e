// Feeds an arbitrary byte stream, cut into reads of arbitrary sizes, to the
// frame decoder, and every frame it yields to the gateway reply reader (as
// the RPC client reads it). Lengths below 0 or above the cap stop the decoder
// without allocating; what the decoder holds never exceeds the cap; the
// reader either refuses a frame or reads it, and unpacks no more than its cap.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "foundation/common/compression.h"
#include "net/rpc/gateway_codec.h"
#include "net/transport/frame_codec.h"

namespace {

constexpr int32_t kMaxFrame = 64 * 1024;
constexpr size_t kMaxUnpacked = 256 * 1024;

// Only the first frames of an input are read as replies: thousands of empty
// frames, each refused with an exception, would only slow the run down.
constexpr int kFramesRead = 32;

struct Reader final : org::vazozevi::network::StreamReadListener {
  size_t frameBytes = 0;
  int frames = 0;
  bool stopped = false;
  void OnPayLoadReceived(const org::vazozevi::network::Payload& payload) override {
    if (stopped || payload.size() > static_cast<size_t>(kMaxFrame)) std::abort();
    frameBytes += payload.size();
    if (++frames > kFramesRead) return;
    try {
      const net::rpc::GatewayReply reply = net::rpc::ReadGatewayReply(payload, kMaxUnpacked);
      if (reply.response && reply.response->responseBody &&
          reply.response->responseBody->size() > kMaxUnpacked) {
        std::abort();
      }
    } catch (const protobuf::InvalidMessageError&) {
    } catch (const common::CompressionError&) {
    }
  }
  void OnReceiveEndWithError(const std::string&) override { stopped = true; }
  void OnStreamEnded() override { stopped = true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the read sizes (1 to 16 bytes, or all at once) and
  // whether a frame's rest is read straight into the frame, as the socket
  // reader does for large frames.
  const size_t piece = data[0] & 0x0f ? (data[0] & 0x0f) : size;
  const bool direct = (data[0] & 0x10) != 0;
  std::span<const uint8_t> stream(data + 1, size - 1);
  Reader reader;
  org::vazozevi::network::NetworkDecoder decoder(reader, 4, kMaxFrame);
  for (size_t at = 0; at < stream.size() && !decoder.Stopped();) {
    const size_t n = std::min(piece, stream.size() - at);
    const std::span<uint8_t> space = direct ? decoder.PayloadSpace() : std::span<uint8_t>{};
    if (!space.empty()) {
      const size_t k = std::min(n, space.size());
      std::memcpy(space.data(), stream.data() + at, k);
      decoder.PayloadRead(k);
      at += k;
    } else {
      decoder.Feed(stream.subspan(at, n));
      at += n;
    }
    if (decoder.Retained() > static_cast<size_t>(kMaxFrame)) std::abort();
  }
  decoder.EndOfStream();
  if (reader.frameBytes > stream.size()) std::abort();
  return 0;
}
