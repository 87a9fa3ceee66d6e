#include <gtest/gtest.h>

#include "foundation/testing/fuzz_inputs.h"
#include "shell/services/testing/log_recorder.h"
#include "shell/services/testing/translation_feed.h"

namespace {

// The fuzz target's seeds and hostile shapes, fed as it feeds them: each is
// refused or taken whole without a crash (the feed aborts on a broken invariant).
TEST(TranslationFeedTest, SeedsAndHostileShapesAreRefusedOrTakenWhole) {
  shell_testing::LogRecorder quiet;
  shell_testing::TranslationFeed feed;
  const auto inputs = trelk_testing::ReadFuzzInputs(TRELK_SOURCE_DIR, "translation_reader");
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.path);
    feed.Feed(input.bytes);
  }
  EXPECT_GE(inputs.size(), 10u);
}

}  // namespace
