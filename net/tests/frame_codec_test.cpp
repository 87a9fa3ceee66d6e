/*
 * Checks the length-prefixed framing from both sides: the encoder's exact bytes, and the decoder's
 * behaviour when a stream arrives in pieces, ends early or announces a bad length. Most decoder
 * tests encode known payloads, feed them to a decoder and compare what a recording sink was told.
 * Several also check the decoder's buffer counters, so memory use is part of what is tested here.
 * Decoders are built with a sink, a prefix size of four and a frame length cap.
 */
#include "net/transport/frame_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace org::vazozevi::network {
namespace {

// Records each callback, so a test can check how often it came as well as what it carried.
struct Sink : StreamReadListener {
  std::vector<Payload> frames;
  std::vector<std::string> errors;
  int ended = 0;
  void OnPayLoadReceived(const Payload& p) override { frames.push_back(p); }
  void OnReceiveEndWithError(const std::string& e) override { errors.push_back(e); }
  void OnStreamEnded() override { ++ended; }
};

Payload Bytes(std::initializer_list<int> v) {
  Payload out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

// Byte i is i * 7 + 1 modulo 256, giving 1, 8, 15 and so on. The pattern repeats only after 256
// bytes, so a shifted, lost or swapped piece shows up in a comparison.
Payload Filled(size_t n) {
  Payload p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i * 7 + 1);
  return p;
}

// A frame's rest read straight into the frame, in pieces, between bytes fed
// the usual way: each frame once and whole, the next one's bytes untouched.
TEST(NetworkDecoderTest, TheRestOfAFrameReadStraightIntoIt) {
  Sink sink;
  NetworkDecoder decoder(sink, 4, 1 << 20);
  const Payload big = Filled(10000);
  const Payload frame = NetworkEncoder::Encode(big);
  EXPECT_TRUE(decoder.PayloadSpace().empty()) << "between frames";
  // These 100 bytes are the 4-byte prefix and 96 bytes of payload, so 9904 of the 10000 remain to
  // be read.
  decoder.Feed({frame.data(), 100});
  ASSERT_EQ(decoder.PayloadSpace().size(), 10000u - 96u);
  size_t at = 100;
  // The pieces add up to exactly those 9904 bytes. The space is asked for again each time, because
  // it moves forward with every reported read.
  for (const size_t piece : {4000u, 1u, 5903u}) {
    std::span<uint8_t> space = decoder.PayloadSpace();
    ASSERT_GE(space.size(), piece);
    std::memcpy(space.data(), frame.data() + at, piece);
    decoder.PayloadRead(piece);
    at += piece;
  }
  ASSERT_EQ(at, frame.size());
  // The last PayloadRead alone completed the frame; no further Feed was needed to deliver it.
  ASSERT_EQ(sink.frames.size(), 1u);
  EXPECT_EQ(sink.frames[0], big);
  EXPECT_TRUE(decoder.PayloadSpace().empty());
  // The next frame the usual way, in the kept buffer.
  const Payload next = NetworkEncoder::Encode(Filled(7));
  decoder.Feed(next);
  ASSERT_EQ(sink.frames.size(), 2u);
  EXPECT_EQ(sink.frames[1], Filled(7));
  // Reads reported between frames or after the end count for nothing.
  decoder.PayloadRead(5);
  decoder.EndOfStream();
  decoder.PayloadRead(5);
  EXPECT_EQ(sink.frames.size(), 2u);
  EXPECT_EQ(sink.ended, 1);
}

TEST(NetworkUtilsTest, BigEndianBothWays) {
  // 300 is 1 * 256 + 44, and 44 is 0x2C.
  EXPECT_EQ(NetworkUtils::intToByteArray(300), (std::array<uint8_t, 4>{0, 0, 1, 0x2C}));
  EXPECT_EQ(NetworkUtils::byteArrayToInt(Bytes({0, 0, 1, 0x2C})), 300);
  // The four bytes are read as a signed number, which is how a prefix can come out negative.
  EXPECT_EQ(NetworkUtils::byteArrayToInt(Bytes({0xff, 0xff, 0xff, 0xff})), -1);
  EXPECT_EQ(NetworkUtils::byteArrayToInt(Bytes({0x7f, 0xff, 0xff, 0xff})), 0x7fffffff);
  // Fewer than four bytes are accepted too: 1 * 256 + 2 = 258. Short prefixes depend on this kind
  // of reading.
  EXPECT_EQ(NetworkUtils::byteArrayToInt(Bytes({1, 2})), 258);
}

TEST(NetworkEncoderTest, PrefixThenPayload) {
  const Payload frame = NetworkEncoder::Encode(Filled(300));
  ASSERT_EQ(frame.size(), 304u);
  EXPECT_EQ(Payload(frame.begin(), frame.begin() + 4), Bytes({0, 0, 1, 0x2C}));
  EXPECT_EQ(Payload(frame.begin() + 4, frame.end()), Filled(300));
  // An empty payload is still a frame, made of its prefix alone.
  EXPECT_EQ(NetworkEncoder::Encode({}), Bytes({0, 0, 0, 0}));
}

// Short prefixes, and a reused buffer of any length, give the same frame.
TEST(NetworkEncoderTest, EveryPrefixSizeAndAReusedBuffer) {
  // 255 is the largest length a one-byte prefix can hold; the other rows cover the remaining sizes
  // and an empty payload.
  const struct {
    int32_t prefixSize;
    size_t payload;
    Payload head;
  } cases[] = {{1, 255, {0xff}}, {2, 300, {1, 0x2C}}, {3, 5, {0, 0, 5}}, {4, 0, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefixSize);
    const Payload frame = NetworkEncoder::Encode(Filled(c.payload), c.prefixSize);
    EXPECT_EQ(Payload(frame.begin(), frame.begin() + c.prefixSize), c.head);
    EXPECT_EQ(Payload(frame.begin() + c.prefixSize, frame.end()), Filled(c.payload));
    // The old buffer is empty, shorter than every frame here, or longer than every one. In the
    // last case the leftover 0xEE bytes must be cut off, not left behind the frame.
    for (size_t before : {size_t{0}, size_t{2}, size_t{4000}}) {
      Payload reused(before, 0xEE);
      NetworkEncoder::EncodeInto(reused, Filled(c.payload), c.prefixSize);
      EXPECT_EQ(reused, frame) << "over " << before << " bytes";
    }
  }
  // 256 needs two bytes and 65536 needs three, so both calls must throw. The buffer has to keep
  // its old content, which means the length is checked before anything is written to it.
  Payload untouched = Filled(3);
  EXPECT_THROW(NetworkEncoder::Encode(Filled(256), 1), std::length_error);
  EXPECT_THROW(NetworkEncoder::EncodeInto(untouched, Filled(65536), 2), std::length_error);
  EXPECT_EQ(untouched, Filled(3));
}

// The same stream cut into pieces of every size yields the same frames.
TEST(NetworkDecoderTest, FramesSurviveAnySplit) {
  Payload stream;
  // Encoded, these make 9 + 4 + 304 + 5 = 322 bytes. Small pieces cut through prefixes and
  // payloads, while 4096 delivers all four frames in a single Feed.
  const std::vector<Payload> sent = {Filled(5), Payload{}, Filled(300), Filled(1)};
  for (const Payload& p : sent) {
    const Payload f = NetworkEncoder::Encode(p);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{7}, size_t{4096}}) {
    Sink sink;
    NetworkDecoder decoder(sink, 4, 1000);
    for (size_t at = 0; at < stream.size(); at += piece) {
      decoder.Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
    }
    EXPECT_EQ(sink.frames, sent) << "pieces of " << piece;
    EXPECT_EQ(decoder.Pending(), 0u);
    // With every frame complete, no memory may still be set aside for an unfinished one.
    EXPECT_EQ(decoder.Reserved(), 0u);
    EXPECT_TRUE(sink.errors.empty());
  }
}

TEST(NetworkDecoderTest, EndOfStreamIsNeverAFrame) {
  struct Case {
    const char* name;
    Payload before;
  };
  const Payload whole = NetworkEncoder::Encode(Filled(10));
  // The last case holds the prefix and 4 of the 10 payload bytes; such a partial frame must never
  // reach the sink.
  const std::vector<Case> cases = {
      {"between frames", whole},
      {"inside the prefix", Bytes({0, 0})},
      {"inside the payload", Payload(whole.begin(), whole.begin() + 8)},
  };
  for (const Case& c : cases) {
    Sink sink;
    NetworkDecoder decoder(sink, 4, 1000);
    decoder.Feed(c.before);
    decoder.EndOfStream();
    // The second call must not report the end again.
    decoder.EndOfStream();
    EXPECT_EQ(sink.ended, 1) << c.name;
    for (const Payload& f : sink.frames) EXPECT_EQ(f, Filled(10)) << c.name;
    EXPECT_TRUE(decoder.Stopped());
    // Input after the end is ignored. The first case already has its one frame, so accepting this
    // one would make two.
    decoder.Feed(whole);
    EXPECT_LE(sink.frames.size(), 1u) << c.name;
  }
}

TEST(NetworkDecoderTest, BadLengthsStopBeforeAllocating) {
  // In order: the most negative length, -1, 1001 (one above the cap of 1000) and the largest
  // positive length.
  for (const Payload& prefix : {Bytes({0x80, 0, 0, 0}), Bytes({0xff, 0xff, 0xff, 0xff}),
                                Bytes({0, 0, 0x03, 0xe9}), Bytes({0x7f, 0xff, 0xff, 0xff})}) {
    Sink sink;
    NetworkDecoder decoder(sink, 4, 1000);
    Payload stream = prefix;
    // A valid frame follows the bad prefix. It must not come out, since after a bad length the
    // decoder cannot know where the next frame starts.
    const Payload next = NetworkEncoder::Encode(Filled(3));
    stream.insert(stream.end(), next.begin(), next.end());
    decoder.Feed(stream);
    EXPECT_EQ(sink.errors.size(), 1u);
    EXPECT_TRUE(sink.frames.empty());
    EXPECT_EQ(decoder.Reserved(), 0u);
    EXPECT_TRUE(decoder.Stopped());
    decoder.EndOfStream();
    // The error was the final report, so a later end of stream adds none.
    EXPECT_EQ(sink.ended, 0);
  }
  Sink sink;
  NetworkDecoder decoder(sink, 4, 1000);
  decoder.Feed(NetworkEncoder::Encode(Filled(1000)));
  EXPECT_EQ(sink.frames.size(), 1u) << "the cap itself is allowed";
}

// The buffer a frame was read into serves the next one, unless it is large:
// one big frame does not keep its memory for the connection's life.
TEST(NetworkDecoderTest, OnlyModestBuffersAreKeptBetweenFrames) {
  // One byte over the limit, the smallest size whose buffer must be given up. It also serves as
  // the frame cap below, so the frame itself is accepted.
  const size_t big = NetworkDecoder::kRetainedLimit + 1;
  for (size_t size : {size_t{300}, big}) {
    Sink sink;
    NetworkDecoder decoder(sink, 4, static_cast<int32_t>(big));
    decoder.Feed(NetworkEncoder::Encode(Filled(size)));
    // The second frame shows that decoding still works after the first buffer was either kept or
    // released.
    decoder.Feed(NetworkEncoder::Encode(Filled(size)));
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[1], Filled(size));
    EXPECT_EQ(decoder.Reserved(), 0u);
    if (size == big) {
      EXPECT_EQ(decoder.Retained(), 0u);
    } else {
      // At least, not exactly: the kept buffer may be larger than the frame it held.
      EXPECT_GE(decoder.Retained(), size);
    }
  }
}

}  // namespace
}  // namespace org::vazozevi::network
