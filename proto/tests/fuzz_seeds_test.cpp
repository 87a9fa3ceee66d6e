// The meta reply reader's fuzz seeds are the fixture's messages that carry
// battle events. TRELK_WRITE_FUZZ_SEEDS=1 rewrites them after a fixture change.
#include <gtest/gtest.h>

#include <string>

#include "foundation/testing/fuzz_inputs.h"

#include "proto/testing/meta_fixture.h"
#include "wiring/client_types.h"

namespace {

const std::string kFolder = std::string(TRELK_SOURCE_DIR) + "/fuzz/corpus/meta_reply_reader/";

template <class M>
void CheckSeed(const std::string& name, const M& expected) {
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(expected);
  EXPECT_EQ(trelk_testing::RefreshedSeed(kFolder + name, bytes), bytes)
      << name << " is stale: rerun with TRELK_WRITE_FUZZ_SEEDS=1";
}

TEST(MetaFuzzSeeds, AreTheFixtureMessages) {
  trelk::wiring::RegisterClientTypes();
  namespace mp = trelk::game::proto;
  const mp::fixture::Everything all = mp::fixture::Filled();
  CheckSeed("get_battle", std::get<mp::RespGetBattle>(all));
  CheckSeed("verify_single_player", std::get<mp::ReqVerifySinglePlayerBattleResult>(all));
  CheckSeed("alliance_feed_entry", std::get<trelk::game::model::AllianceNotificationTO>(all));
}

}  // namespace
