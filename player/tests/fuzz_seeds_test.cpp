// The player reader's fuzz seeds are the fixture's full player and full
// notification. TRELK_WRITE_FUZZ_SEEDS=1 rewrites them after a fixture change.
#include <gtest/gtest.h>

#include <string>

#include "foundation/testing/fuzz_inputs.h"

#include "player/testing/player_fixture.h"

namespace {

const std::string kFolder = std::string(TRELK_SOURCE_DIR) + "/fuzz/corpus/player_reader/";

template <class M>
void CheckSeed(const std::string& name, const M& expected) {
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(expected);
  EXPECT_EQ(trelk_testing::RefreshedSeed(kFolder + name, bytes), bytes)
      << name << " is stale: rerun with TRELK_WRITE_FUZZ_SEEDS=1";
}

TEST(FuzzSeeds, AreTheFixtureStates) {
  CheckSeed("full_player", trelk::game::model::fixture::FullPlayer());
  CheckSeed("full_notification", trelk::game::model::fixture::FullNotification());
}

}  // namespace
