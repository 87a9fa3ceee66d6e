#include <gtest/gtest.h>

#include "battleclient/testing/envelope_feed.h"
#include "battleclient/tests/log_capture.h"
#include "foundation/testing/fuzz_inputs.h"

namespace battleclient::testing {
namespace {

// The fuzz target's seeds and hostile shapes, fed as it feeds them: each is
// refused or handled without a crash (the feed aborts on a broken invariant).
TEST(HostileEnvelopeTest, SeedsAndHostileShapesAreRefusedOrHandled) {
  LogCapture quiet;
  EnvelopeFeed feed;
  const auto inputs = trelk_testing::ReadFuzzInputs(TRELK_SOURCE_DIR, "battle_envelope");
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.path);
    feed.Feed(input.bytes);
  }
  EXPECT_GE(inputs.size(), 15u);
}

}  // namespace
}  // namespace battleclient::testing
