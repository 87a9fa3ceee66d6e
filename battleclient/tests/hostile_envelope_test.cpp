#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "battleclient/testing/envelope_feed.h"
#include "battleclient/tests/log_capture.h"

namespace battleclient::testing {
namespace {

// The fuzz target's seeds and hostile shapes, fed as it feeds them: each is
// refused or handled without a crash (the feed aborts on a broken invariant).
TEST(HostileEnvelopeTest, SeedsAndHostileShapesAreRefusedOrHandled) {
  LogCapture quiet;
  EnvelopeFeed feed;
  size_t fed = 0;
  for (const char* folder : {"/fuzz/corpus/battle_envelope", "/fuzz/regress/battle_envelope"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TRELK_SOURCE_DIR) + folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().string());
      feed.Feed(bytes);
      ++fed;
    }
  }
  EXPECT_GE(fed, 15u);
}

}  // namespace
}  // namespace battleclient::testing
