#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "shell/services/testing/log_recorder.h"
#include "shell/services/testing/translation_feed.h"

namespace {

// The fuzz target's seeds and hostile shapes, fed as it feeds them: each is
// refused or taken whole without a crash (the feed aborts on a broken invariant).
TEST(TranslationFeedTest, SeedsAndHostileShapesAreRefusedOrTakenWhole) {
  shell_testing::LogRecorder quiet;
  shell_testing::TranslationFeed feed;
  size_t fed = 0;
  for (const char* folder : {"/fuzz/corpus/translation_reader", "/fuzz/regress/translation_reader"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TRELK_SOURCE_DIR) + folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().string());
      feed.Feed(bytes);
      ++fed;
    }
  }
  EXPECT_GE(fed, 10u);
}

}  // namespace
