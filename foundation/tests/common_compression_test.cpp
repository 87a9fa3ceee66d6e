/*
 * Checks gzip compression and decompression by round trip, against a stream made by the gzip tool,
 * and on bad input. Decompress takes the largest output size it may produce, and both an exceeded
 * cap and a damaged stream must surface as CompressionError rather than as partial output.
 */
#include "foundation/common/compression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace common {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Gives the same bytes for the same length, from a fixed seed. Unsigned arithmetic makes the
// generator's overflow well defined, and the result holds only values 0 to 6.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  uint32_t x = 12345;
  for (auto& b : v) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>((x >> 16) % 7);  // compressible, not trivial
  }
  return v;
}

TEST(CommonCompression, RoundTrip) {
  // Empty input, a single byte, both sides of 4096 and a large input.
  for (size_t n : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{300000}}) {
    const auto raw = Pattern(n);
    const auto gz = Compression::Compress(raw);
    // A gzip member has at least a 10-byte header and an 8-byte trailer.
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(gz[0], 0x1f);  // gzip magic
    EXPECT_EQ(gz[1], 0x8b);
    EXPECT_EQ(Compression::Decompress(gz, n), raw) << n;
  }
}

TEST(CommonCompression, ReadsAStandardStream) {
  // `printf 'hello\n' | gzip -n`
  const std::vector<uint8_t> gz = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
                                   0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0xe7, 0x02, 0x00, 0x20, 0x30,
                                   0x3a, 0x36, 0x06, 0x00, 0x00, 0x00};
  EXPECT_EQ(Compression::Decompress(gz, 100), Bytes("hello\n"));
  // Concatenated members read as one.
  std::vector<uint8_t> two = gz;
  two.insert(two.end(), gz.begin(), gz.end());
  EXPECT_EQ(Compression::Decompress(two, 100), Bytes("hello\nhello\n"));
}

TEST(CommonCompression, OutputCapIsAnError) {
  const auto raw = Pattern(10000);
  const auto gz = Compression::Compress(raw);
  // The cap is inclusive: exactly 10000 bytes pass and one byte less fails.
  EXPECT_EQ(Compression::Decompress(gz, 10000).size(), 10000u);
  EXPECT_THROW(Compression::Decompress(gz, 9999), CompressionError);
  EXPECT_THROW(Compression::Decompress(gz, 0), CompressionError);

  // A small bomb: 64 MiB of zeros in a few kilobytes, unpacked under 1 MiB.
  const std::vector<uint8_t> zeros(size_t{64} << 20, 0);
  const auto bomb = Compression::Compress(zeros);
  EXPECT_LT(bomb.size(), 200000u);
  try {
    Compression::Decompress(bomb, size_t{1} << 20);
    FAIL() << "no error";
  } catch (const CompressionError& e) {
    // The message is checked because damaged input throws the same type; only the text shows that
    // the cap was the cause.
    EXPECT_NE(std::string(e.what()).find("limit"), std::string::npos) << e.what();
  }
}

TEST(CommonCompression, CorruptAndTruncatedInputFail) {
  const auto gz = Compression::Compress(Pattern(5000));
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      Bytes("not gzip at all"),
      std::vector<uint8_t>(gz.begin(), gz.begin() + 10),       // header only
      std::vector<uint8_t>(gz.begin(), gz.end() - 1),          // trailer cut
      std::vector<uint8_t>(gz.begin(), gz.begin() + gz.size() / 2),
  };
  for (const auto& b : bad) {
    EXPECT_THROW(Compression::Decompress(b, 1 << 20), CompressionError) << b.size();
  }
  auto flipped = gz;
  // The trailer is four CRC bytes followed by four length bytes, so the sixth byte from the end
  // lies in the CRC.
  flipped[flipped.size() - 6] ^= 0xff;  // CRC mismatch
  EXPECT_THROW(Compression::Decompress(flipped, 1 << 20), CompressionError);
  auto trailing = gz;
  // Further gzip members are accepted after the first, but a stray byte that starts none is an
  // error.
  trailing.push_back(0x42);
  EXPECT_THROW(Compression::Decompress(trailing, 1 << 20), CompressionError);
}

}  // namespace
}  // namespace common
