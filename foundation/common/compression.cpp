/*
 * Packs and unpacks gzip through zlib, one 4096-byte buffer of output at a time. Both directions
 * run the same loop: hand zlib more input once it has used up the last piece, run it into an empty
 * buffer, and append what came out. Failures reported by zlib leave as CompressionError, and the
 * guard structs release zlib's state on each way out, thrown or returned.
 */
#include "foundation/common/compression.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

namespace common {

namespace {

// 15 asks for zlib's largest window, 32 KB; adding 16 selects the gzip header and trailer instead
// of zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr size_t kChunk = 4096;

// zlib counts in 32 bits; feed large inputs piecewise.
uInt Feedable(size_t remaining) {
  // With a 32-bit uInt, 5368709120 bytes go in as 4294967295 and then 1073741825.
  return static_cast<uInt>(std::min<size_t>(remaining, UINT_MAX));
}

std::string ZlibMessage(const z_stream& zs, int code) {
  if (zs.msg != nullptr) return zs.msg;
  return "zlib error " + std::to_string(code);
}

// open is set only after a successful init, so the destructor never ends a stream that was not
// started.
struct Inflater {
  z_stream zs{};
  bool open = false;
  ~Inflater() {
    if (open) inflateEnd(&zs);
  }
};

struct Deflater {
  z_stream zs{};
  bool open = false;
  ~Deflater() {
    if (open) deflateEnd(&zs);
  }
};

}  // namespace

std::vector<uint8_t> Compression::Decompress(std::span<const uint8_t> gzip, size_t maxOutputSize) {
  if (gzip.empty()) throw CompressionError("gzip: empty input");
  Inflater inf;
  const int init = inflateInit2(&inf.zs, kGzipWindowBits);
  if (init != Z_OK) throw CompressionError("gzip: " + ZlibMessage(inf.zs, init));
  inf.open = true;

  std::vector<uint8_t> out;
  std::array<uint8_t, kChunk> chunk{};
  const uint8_t* next = gzip.data();
  size_t remaining = gzip.size();
  bool ended = false;

  for (;;) {
    if (inf.zs.avail_in == 0 && remaining > 0) {
      inf.zs.next_in = const_cast<Bytef*>(next);
      inf.zs.avail_in = Feedable(remaining);
      next += inf.zs.avail_in;
      remaining -= inf.zs.avail_in;
    }
    inf.zs.next_out = chunk.data();
    inf.zs.avail_out = static_cast<uInt>(chunk.size());
    const int rc = inflate(&inf.zs, Z_NO_FLUSH);
    const size_t produced = chunk.size() - inf.zs.avail_out;
    // Checked before the insert, so out.size() never passes the cap and the subtraction cannot
    // wrap. With a cap of 5000 and 4096 bytes held, 904 more are accepted and 905 are refused.
    if (produced > maxOutputSize - out.size()) {
      throw CompressionError("gzip: output exceeds the limit of " +
                             std::to_string(maxOutputSize) + " bytes");
    }
    out.insert(out.end(), chunk.data(), chunk.data() + produced);

    if (rc == Z_STREAM_END) {
      ended = true;
      // The reset keeps the unread input, so decoding resumes at the next byte; trailing bytes
      // that form no complete member therefore fail the whole call.
      if (inf.zs.avail_in == 0 && remaining == 0) break;
      // Another member follows.
      const int reset = inflateReset(&inf.zs);
      if (reset != Z_OK) throw CompressionError("gzip: " + ZlibMessage(inf.zs, reset));
      ended = false;
      continue;
    }
    if (rc == Z_BUF_ERROR) {
      // No progress possible: the input ran out before the stream ended.
      if (inf.zs.avail_in == 0 && remaining == 0) break;
      continue;
    }
    if (rc != Z_OK) throw CompressionError("gzip: corrupt stream: " + ZlibMessage(inf.zs, rc));
  }
  if (!ended) throw CompressionError("gzip: truncated stream");
  return out;
}

std::vector<uint8_t> Compression::Compress(std::span<const uint8_t> raw) {
  Deflater def;
  const int init = deflateInit2(&def.zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                                Z_DEFAULT_STRATEGY);
  if (init != Z_OK) throw CompressionError("gzip: " + ZlibMessage(def.zs, init));
  def.open = true;

  std::vector<uint8_t> out;
  std::array<uint8_t, kChunk> chunk{};
  const uint8_t* next = raw.data();
  size_t remaining = raw.size();
  for (;;) {
    if (def.zs.avail_in == 0 && remaining > 0) {
      def.zs.next_in = const_cast<Bytef*>(next);
      def.zs.avail_in = Feedable(remaining);
      next += def.zs.avail_in;
      remaining -= def.zs.avail_in;
    }
    // Finishing starts once the last piece is handed over and repeats until Z_STREAM_END, as
    // deflate requires. Empty input finishes on the first pass and still gives a valid stream.
    const int flush = remaining == 0 ? Z_FINISH : Z_NO_FLUSH;
    def.zs.next_out = chunk.data();
    def.zs.avail_out = static_cast<uInt>(chunk.size());
    const int rc = deflate(&def.zs, flush);
    if (rc == Z_STREAM_ERROR) throw CompressionError("gzip: " + ZlibMessage(def.zs, rc));
    out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - def.zs.avail_out));
    if (rc == Z_STREAM_END) break;
  }
  return out;
}

}  // namespace common
