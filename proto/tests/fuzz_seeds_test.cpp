// The meta reply reader's fuzz seeds are the fixture's messages that carry
// battle events. TRELK_WRITE_FUZZ_SEEDS=1 rewrites them after a fixture change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "proto/testing/meta_fixture.h"
#include "wiring/client_types.h"

namespace {

const std::string kFolder = std::string(TRELK_SOURCE_DIR) + "/fuzz/corpus/meta_reply_reader/";

template <class M>
void CheckSeed(const std::string& name, const M& expected) {
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(expected);
  if (const char* write = std::getenv("TRELK_WRITE_FUZZ_SEEDS");
      write && std::string(write) == "1") {
    std::ofstream out(kFolder + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::ifstream in(kFolder + name, std::ios::binary);
  ASSERT_TRUE(in) << kFolder + name;
  const protobuf::Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(seed, bytes) << name << " is stale: rerun with TRELK_WRITE_FUZZ_SEEDS=1";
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
