// Login, sync and social reply bodies as the client reads them: the fuzz
// target's seeds (the fixture's replies, one per request kind) and hostile
// shapes, and the rules its feed holds on a few bodies made here.
#include "net/social/testing/social_replies.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/testing/fuzz_inputs.h"
#include "player/testing/player_fixture.h"
#include "proto/login_messages.h"
#include "proto/testing/meta_fixture.h"
#include "wiring/client_types.h"

namespace {

namespace tp = trelk::game::proto;
namespace gm = trelk::game::model;
using social_testing::FeedSocialReply;
using social_testing::FeedSocialReplyInput;
using social_testing::SocialReplyKindName;
using social_testing::SocialReplyKinds;

const std::string kSeeds = std::string(TRELK_SOURCE_DIR) + "/fuzz/corpus/social_reply/";

size_t KindOf(const std::string& name) {
  for (size_t k = 0; k < SocialReplyKinds(); ++k) {
    if (name == SocialReplyKindName(k)) return k;
  }
  ADD_FAILURE() << "no kind " << name;
  return 0;
}

std::vector<uint8_t> Input(size_t kind, const protobuf::Bytes& body) {
  std::vector<uint8_t> input{static_cast<uint8_t>(kind)};
  input.insert(input.end(), body.begin(), body.end());
  return input;
}

class SocialRepliesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { trelk::wiring::RegisterClientTypes(); }
};

// One filled reply per kind, from the fixtures; a sync brings another player.
std::vector<std::pair<std::string, protobuf::Bytes>> SeedBodies() {
  const tp::fixture::Everything all = tp::fixture::Filled();
  const auto bytes = [&](const auto& m) { return protobuf::MessageWriter::ToBytes(m); };
  tp::RespLogin login;
  login.ticket = "t-1";
  login.guestUUID = "";
  tp::RespSync sync;
  sync.player = gm::fixture::FullPlayer();
  sync.player->playerId = "p-synced";
  sync.syncRespCode = tp::SyncRespCode::DuplicateLogin;
  tp::RespAttachGooglePlayLogin attached;
  attached.attachStatus = tp::AttachGooglePlayStatus::GooglePlayAccountAlreadyUsed;
  tp::RespChangePlayerName renamed;
  renamed.newSeqId = "7";
  return {
      {"login", bytes(login)},
      {"sync", bytes(sync)},
      {"attach-google-play", bytes(attached)},
      {"change-name", bytes(renamed)},
      {"friends", bytes(std::get<tp::RespGetFriendsInfo>(all))},
      {"player-info-cache", bytes(std::get<tp::RespGetPlayerInfos>(all))},
      {"player-details", bytes(std::get<tp::RespGetPlayerDetails>(all))},
      {"league-board", bytes(std::get<tp::RespGetLeagueLeaderboard>(all))},
      {"global-board", bytes(std::get<tp::RespGetGlobalBestTrophyLeaderBoard>(all))},
      {"alliance-board", bytes(std::get<tp::RespGetAlliancesLeaderBoard>(all))},
      {"hall-of-fame", bytes(std::get<tp::RespGetHallOfFame>(all))},
      {"get-alliance", bytes(std::get<tp::RespGetAlliance>(all))},
      {"search-alliances", bytes(std::get<tp::RespSearchAlliances>(all))},
      {"create-alliance", bytes(std::get<tp::RespCreateAlliance>(all))},
      {"update-alliance", bytes(std::get<tp::RespUpdateAlliance>(all))},
      {"join-alliance", bytes(std::get<tp::RespJoinAlliance>(all))},
      {"leave-alliance", bytes(std::get<tp::RespLeaveAlliance>(all))},
      {"promote-member", bytes(std::get<tp::RespPromoteAllianceMember>(all))},
      {"transfer-owner", bytes(std::get<tp::RespTransferAllianceOwnership>(all))},
      {"accept-join-request", bytes(std::get<tp::RespAcceptRequestJoinPrivateAlliance>(all))},
      {"alliance-chat", bytes(std::get<tp::RespSendAllianceMessage>(all))},
  };
}

// TRELK_WRITE_FUZZ_SEEDS=1 rewrites the seeds after a fixture change.
TEST_F(SocialRepliesTest, SeedsAreTheFixtureReplies) {
  for (const auto& [name, body] : SeedBodies()) {
    const std::vector<uint8_t> input = Input(KindOf(name), body);
    EXPECT_EQ(trelk_testing::RefreshedSeed(kSeeds + name, input), input)
        << name << " is stale: rerun with TRELK_WRITE_FUZZ_SEEDS=1";
  }
}

TEST_F(SocialRepliesTest, SeedsAreDeliveredAndHostileShapesKeepTheRules) {
  const auto inputs = trelk_testing::ReadFuzzInputs(TRELK_SOURCE_DIR, "social_reply");
  std::set<std::string> seedKinds;
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.path);
    ASSERT_FALSE(input.bytes.empty());
    const auto outcome = FeedSocialReplyInput(input.bytes);
    EXPECT_EQ(outcome.broken, std::nullopt);
    if (input.path.find("/fuzz/corpus/") != std::string::npos) {
      EXPECT_TRUE(outcome.readable);
      EXPECT_GE(outcome.delivered, 1);
      seedKinds.insert(SocialReplyKindName(input.bytes[0]));
    }
  }
  EXPECT_GE(seedKinds.size(), 20u);
  EXPECT_GE(inputs.size(), 60u);
}

// A body cut short (a text claiming more bytes than follow) fails every kind
// whole: nothing is delivered, and the command's failure is reported once.
TEST_F(SocialRepliesTest, ATruncatedBodyFailsEveryKindOnce) {
  const std::vector<uint8_t> cut{0x0a, 0x05, 'a', 'b'};
  for (size_t kind = 0; kind < SocialReplyKinds(); ++kind) {
    SCOPED_TRACE(SocialReplyKindName(kind));
    const auto outcome = FeedSocialReply(kind, std::span<const uint8_t>(cut));
    EXPECT_EQ(outcome.broken, std::nullopt);
    EXPECT_FALSE(outcome.readable);
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.delivered, 0);
  }
}

// Without a body every kind gets its empty reply, and an empty body is the
// same reply.
TEST_F(SocialRepliesTest, NoBodyAndAnEmptyBodyAreTheEmptyReply) {
  for (size_t kind = 0; kind < SocialReplyKinds(); ++kind) {
    SCOPED_TRACE(SocialReplyKindName(kind));
    for (const auto& body :
         {std::optional<std::span<const uint8_t>>(), std::optional(std::span<const uint8_t>())}) {
      const auto outcome = FeedSocialReply(kind, body);
      EXPECT_EQ(outcome.broken, std::nullopt);
      EXPECT_EQ(outcome.delivered, 1);
      EXPECT_EQ(outcome.failed, 0);
    }
  }
}

// Friends come in pages of three: a full page asks for the next (answered
// with the same bytes), a short one ends the listing, and so does a page
// that brings nobody new.
TEST_F(SocialRepliesTest, AFullFriendsPageAsksForTheNextOne) {
  const auto page = [](int32_t n) {
    tp::RespGetFriendsInfo reply;
    for (int32_t i = 0; i < n; ++i) {
      auto& info = reply.friendsInfo.emplace_back();
      info.playerId = "f" + std::to_string(i);
      info.trophyCount = 10 - i;
    }
    return protobuf::MessageWriter::ToBytes(reply);
  };
  const struct {
    int32_t friends;
    int32_t answers;
  } cases[] = {{0, 1}, {2, 1}, {3, 2}, {4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.friends);
    const protobuf::Bytes body = page(c.friends);
    const auto outcome = FeedSocialReply(KindOf("friends"), std::span<const uint8_t>(body));
    EXPECT_EQ(outcome.broken, std::nullopt);
    EXPECT_EQ(outcome.answers, c.answers);
    EXPECT_EQ(outcome.delivered, c.answers);
  }
}

}  // namespace
