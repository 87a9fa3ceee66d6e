#include "platform/patch/bspatch.h"

#include <bzlib.h>

#include <climits>
#include <cstring>
#include <limits>
#include <string>

namespace platform::patch {

namespace {

constexpr size_t kHeaderSize = 32;
// Control entries that move neither the new nor the old position; a few are
// harmless, endless ones would let a small patch spin for ever.
constexpr int64_t kMaxIdleControls = 1024;

// The format's integer: magnitude in the low 63 bits, little end first, and
// the sign in the top bit. "Minus zero" reads as 0.
int64_t ReadOfft(const uint8_t* b) {
  uint64_t y = b[7] & 0x7f;
  for (int i = 6; i >= 0; --i) y = (y << 8) | b[i];
  const auto magnitude = static_cast<int64_t>(y);
  return (b[7] & 0x80) ? -magnitude : magnitude;
}

// Reads one bzip2 stream held in memory, exactly as many bytes as asked.
class BzStream {
 public:
  BzStream(std::span<const uint8_t> data, const char* name) : name_(name) {
    std::memset(&s_, 0, sizeof s_);
    if (BZ2_bzDecompressInit(&s_, 0, 0) != BZ_OK) throw PatchError("cannot start bzip2 decoder");
    s_.next_in = const_cast<char*>(reinterpret_cast<const char*>(data.data()));
    s_.avail_in = static_cast<unsigned>(data.size());
  }
  ~BzStream() { BZ2_bzDecompressEnd(&s_); }
  BzStream(const BzStream&) = delete;
  BzStream& operator=(const BzStream&) = delete;

  void Read(uint8_t* out, size_t n) {
    while (n > 0) {
      if (ended_) Fail("ends early");
      const unsigned chunk = static_cast<unsigned>(std::min<size_t>(n, UINT_MAX));
      s_.next_out = reinterpret_cast<char*>(out);
      s_.avail_out = chunk;
      const int rc = BZ2_bzDecompress(&s_);
      const size_t got = chunk - s_.avail_out;
      out += got;
      n -= got;
      if (rc == BZ_STREAM_END) {
        ended_ = true;
      } else if (rc != BZ_OK) {
        Fail("is corrupt (bzip2 error " + std::to_string(rc) + ")");
      } else if (got == 0 && s_.avail_in == 0) {
        Fail("is truncated");
      }
    }
  }

  // The stream must end here: a real patch holds exactly what its control
  // entries ask for, so anything else means truncation or damage (bzip2 can
  // give out a whole block before its stream's end and checksum arrive).
  void Finish() {
    while (!ended_) {
      uint8_t probe = 0;
      s_.next_out = reinterpret_cast<char*>(&probe);
      s_.avail_out = 1;
      const int rc = BZ2_bzDecompress(&s_);
      if (rc == BZ_STREAM_END && s_.avail_out == 1) {
        ended_ = true;
      } else if (rc == BZ_STREAM_END || (rc == BZ_OK && s_.avail_out == 0)) {
        Fail("holds more than the control entries use");
      } else if (rc != BZ_OK) {
        Fail("is corrupt (bzip2 error " + std::to_string(rc) + ")");
      } else if (s_.avail_in == 0) {
        Fail("is truncated");
      }
    }
    if (s_.avail_in != 0) Fail("is followed by stray bytes");
  }

 private:
  [[noreturn]] void Fail(const std::string& why) { throw PatchError(std::string("patch ") + name_ + " block " + why); }

  bz_stream s_;
  const char* name_;
  bool ended_ = false;
};

[[noreturn]] void Corrupt(const char* why) { throw PatchError(std::string("corrupt patch: ") + why); }

}  // namespace

std::vector<uint8_t> ApplyBsdiff(std::span<const uint8_t> oldBytes, std::span<const uint8_t> patch,
                                 size_t maxNewSize) {
  if (patch.size() < kHeaderSize) throw PatchError("patch too short for a bsdiff header");
  if (std::memcmp(patch.data(), "BSDIFF40", 8) != 0) throw PatchError("not a bsdiff 4.0 patch");
  const int64_t ctrlLen = ReadOfft(patch.data() + 8);
  const int64_t diffLen = ReadOfft(patch.data() + 16);
  const int64_t newSize = ReadOfft(patch.data() + 24);
  const auto body = static_cast<int64_t>(patch.size() - kHeaderSize);
  if (ctrlLen < 0 || diffLen < 0 || ctrlLen > body || diffLen > body - ctrlLen) {
    Corrupt("block lengths do not fit the patch");
  }
  if (newSize < 0) Corrupt("negative new size");
  if (static_cast<uint64_t>(newSize) > maxNewSize) {
    throw PatchError("patch declares a new size of " + std::to_string(newSize) + " bytes, above the limit of " +
                     std::to_string(maxNewSize));
  }

  const uint8_t* blocks = patch.data() + kHeaderSize;
  BzStream ctrl(std::span(blocks, static_cast<size_t>(ctrlLen)), "control");
  BzStream diff(std::span(blocks + ctrlLen, static_cast<size_t>(diffLen)), "difference");
  BzStream extra(std::span(blocks + ctrlLen + diffLen, static_cast<size_t>(body - ctrlLen - diffLen)), "extra");

  std::vector<uint8_t> out(static_cast<size_t>(newSize));
  const auto oldSize = static_cast<int64_t>(oldBytes.size());
  int64_t newPos = 0;
  int64_t oldPos = 0;
  int64_t idle = 0;
  while (newPos < newSize) {
    uint8_t raw[24];
    ctrl.Read(raw, sizeof raw);
    const int64_t addLen = ReadOfft(raw);
    const int64_t copyLen = ReadOfft(raw + 8);
    const int64_t seek = ReadOfft(raw + 16);
    if (addLen < 0 || copyLen < 0) Corrupt("negative control length");
    if (addLen > newSize - newPos) Corrupt("difference runs past the new size");
    if (addLen == 0 && copyLen == 0 && ++idle > kMaxIdleControls) Corrupt("too many empty control entries");

    // Difference bytes are added to the old bytes under them; where the
    // window leaves the old file they stand alone, as in the reference tool.
    uint8_t* dst = out.data() + newPos;
    diff.Read(dst, static_cast<size_t>(addLen));
    const int64_t from = std::max<int64_t>(oldPos, 0);
    const int64_t to = oldPos > oldSize - addLen ? oldSize : oldPos + addLen;  // no overflow: addLen <= newSize
    for (int64_t i = from; i < to; ++i) dst[i - oldPos] = static_cast<uint8_t>(dst[i - oldPos] + oldBytes[static_cast<size_t>(i)]);
    newPos += addLen;
    if (__builtin_add_overflow(oldPos, addLen, &oldPos)) Corrupt("old position out of range");

    if (copyLen > newSize - newPos) Corrupt("extra bytes run past the new size");
    extra.Read(out.data() + newPos, static_cast<size_t>(copyLen));
    newPos += copyLen;
    if (__builtin_add_overflow(oldPos, seek, &oldPos)) Corrupt("old position out of range");
  }
  ctrl.Finish();
  diff.Finish();
  extra.Finish();
  return out;
}

}  // namespace platform::patch
