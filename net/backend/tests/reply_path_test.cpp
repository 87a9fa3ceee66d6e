// The reply path's fuzz corpora, replayed: every seed is read and every
// hostile shape refused or bounded, with the command's audits kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "net/backend/testing/reply_path.h"
#include "wiring/client_types.h"

namespace {

// A file that cannot be opened yields no bytes, which the test catches with its check for empty
// input.
protobuf::Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return protobuf::Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The low four bits of the first byte set the size of the pieces the rest is fed in: 0x23 means
// pieces of 3 bytes, and 0x20 takes the size of the whole input. The input must not be empty,
// because its first byte is read unchecked.
net::backend_testing::ReplyPathOutcome Feed(const protobuf::Bytes& input) {
  const size_t piece = input[0] & 0x0f ? (input[0] & 0x0f) : input.size();
  return net::backend_testing::FeedReplyPath(std::span<const uint8_t>(input).subspan(1), piece);
}

TEST(ReplyPathCorpusTest, SeedsAreReadAndHostileShapesKeepTheRules) {
  trelk::wiring::RegisterClientTypes();
  const std::filesystem::path root = std::filesystem::path(TRELK_SOURCE_DIR) / "fuzz";
  int files = 0;
  for (const char* folder : {"corpus", "regress"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder / "backend_reply")) {
      const protobuf::Bytes input = ReadFile(entry.path());
      ASSERT_FALSE(input.empty()) << entry.path();
      const auto outcome = Feed(input);
      EXPECT_FALSE(outcome.broken) << entry.path();
      // Only the corpus seeds have to produce a reply; the regress inputs may be refused outright,
      // as long as nothing is broken.
      if (std::string(folder) == "corpus") {
        EXPECT_GE(outcome.replies, 1) << entry.path();
      }
      ++files;
    }
  }
  // Without this floor, folders that exist but hold no files would pass with nothing replayed.
  EXPECT_GE(files, 10);
}

}  // namespace
