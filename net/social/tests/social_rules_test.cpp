/*
 * Drives the social logic and the friends and alliance screens against a recording service, and
 * checks both the request bytes they send and what the replies do to the local player. Except for
 * the plain friend-row sorting, a test builds a Rules, makes a call, reads the recorded command,
 * then hands back a reply or a failure and looks at the profile, the wallet or the recorded UI.
 * Nothing a reply causes can be seen before AnswerWith or Fail has run, so the order of these
 * steps matters. Table tests build a fresh Rules for each case, which is why index 0 means that
 * case's first command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/social/social_logic.h"
#include "net/social/social_screens.h"
#include "net/social/testing/recording_social_ui.h"
#include "net/social/testing/social_fixture.h"

namespace {

using protobuf::Bytes;
using social_testing::RecordingRpcService;
using social_testing::SocialConfig;
using trelk::game::model::AllianceRole;
using trelk::game::model::AllianceTO;
using trelk::game::model::Currency;
using trelk::game::model::PlayerInfoTO;
using trelk::game::model::PlayerTO;

// Gives the bare characters, with neither tag nor length. Expected bodies put those in front by
// hand: {0x0a, 0x02} and then "hi" is field 1, length-delimited, two bytes long. Changing a text
// means changing its length byte too.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Coins stay at 40 in these tests, so a payment that touched the wrong currency would show. The
// expected wallets further down list Coins before Premium, the order they are added in here. No
// alliance id is set, so the player starts outside any alliance.
PlayerTO LocalPlayer(int32_t premium) {
  PlayerTO p;
  p.playerId = "me";
  auto& core = p.coreInfo.GetOrCreate();
  core.currencies.Add("Coins", Currency("Coins", 40));
  core.currencies.Add("Premium", Currency("Premium", premium));
  p.profile.GetOrCreate().playerName = "Me";
  return p;
}

// The id is written both on the alliance and in its core info, so a check on the player's alliance
// id holds whichever of the two the logic copies.
AllianceTO Alliance(const std::string& id, trelk::game::model::AllianceType type = trelk::game::model::AllianceType::Open) {
  AllianceTO a;
  a.id = id;
  auto& core = a.coreInfo.GetOrCreate();
  core.id = id;
  core.name = "The " + id;
  core.allianceType = type;
  return a;
}

PlayerInfoTO Card(const std::string& id, int32_t trophies = 0, int64_t lastPoll = 0) {
  PlayerInfoTO info;
  info.playerId = id;
  info.trophyCount = trophies;
  info.lastPollTime = lastPoll;
  return info;
}

// Member order matters: client keeps a pointer to config, and logic is built from client and rpc,
// so logic must come last. Members are built in declaration order, whatever the initializer list
// says. With withConfig false the client gets a null configuration, while the config member still
// exists.
struct Rules {
  explicit Rules(int32_t friendsPageSize = 3, bool withConfig = true)
      : config(SocialConfig(friendsPageSize)), client(withConfig ? &config : nullptr), logic(client, rpc) {
    client.profile.SetPlayer(LocalPlayer(600));
  }
  UserProfile& Profile() { return client.profile; }
  // Dereferences the player without a check, so it must not be called once a test has reset the
  // player.
  trelk::game::model::PlayerCoreTO& Core() { return *client.profile.player->coreInfo; }

  trelk::gameconfig::GameConfig config;
  OfflineClientContext client;
  RecordingRpcService rpc;
  SocialLogicHandler logic;
};

TEST(SocialRulesTest, ChatGoesToTheGlobalRoomOrToTheRoomItNames) {
  struct Case {
    std::string room;
    int32_t type;
    Bytes body;
  };
  // The global room sends the text alone as type 41. Any other room is type 42 and adds its name
  // as field 2 (tag 0x12): "room-7" has six characters, hence 0x06, and "@Global" has seven, hence
  // 0x07.
  const std::vector<Case> cases = {
      {"@global", 41, Cat({{0x0a, 0x02}, Text("hi")})},
      {"room-7", 42, Cat({{0x0a, 0x02}, Text("hi"), {0x12, 0x06}, Text("room-7")})},
      // Only the exact id names the global chat.
      {"@Global", 42, Cat({{0x0a, 0x02}, Text("hi"), {0x12, 0x07}, Text("@Global")})},
  };
  for (const Case& c : cases) {
    Rules r;
    // Left empty until the callback runs, so a callback that never came differs from one that
    // brought 0.
    std::optional<int64_t> time;
    r.logic.SendChat(c.room, "hi", [&](int64_t t) { time = t; });
    // An assertion that stops the test, since the lines below index the first command.
    ASSERT_EQ(r.rpc.commands.size(), 1u) << c.room;
    EXPECT_EQ(r.rpc.commands[0]->RpcType(), c.type) << c.room;
    EXPECT_EQ(r.rpc.BodyOf(0), c.body) << c.room;
    EXPECT_FALSE(r.rpc.discardIfBusyFlags[0]);
    // The same reply type answers both command types; its sending time is what the caller's
    // callback receives.
    tproto::RespSendGlobalChatMessage reply;
    reply.timeOfSending = 1234;
    ASSERT_TRUE(r.rpc.AnswerWith(reply));
    EXPECT_EQ(time, 1234) << c.room;
  }
}

TEST(SocialRulesTest, FriendsPagesNeedAPositivePageSize) {
  struct Case {
    const char* name;
    int32_t pageSize;
    bool withConfig;
    std::optional<Bytes> body;  // none: nothing is sent
  };
  // The body for start 6 and page size 3 is two varint fields: 0x08 0x06 is field 1 with 6, and
  // 0x10 0x03 is field 2 with 3. Without a usable page size the call is refused before anything
  // reaches the service.
  const std::vector<Case> cases = {
      {"configured page", 3, true, Bytes{0x08, 0x06, 0x10, 0x03}},
      {"no configuration", 3, false, std::nullopt},
      {"page size 0", 0, true, std::nullopt},
      {"negative page size", -4, true, std::nullopt},
  };
  for (const Case& c : cases) {
    Rules r(c.pageSize, c.withConfig);
    bool called = false;
    EXPECT_EQ(r.logic.GetFriends(6, [&](const SocialLogicHandler::Infos&) { called = true; }), c.body.has_value())
        << c.name;
    // The listing is held to the same rule as the single page, but reports a refusal with a null
    // pointer instead of false. It runs second, so command 0 is still the GetFriends request.
    EXPECT_EQ(r.logic.ListFriends({}, {}) != nullptr, c.body.has_value()) << c.name;
    if (!c.body) {
      EXPECT_TRUE(r.rpc.commands.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(r.rpc.BodyOf(0), c.body) << c.name;
    r.rpc.AnswerWith(tproto::RespGetFriendsInfo{});
    EXPECT_TRUE(called) << c.name;
  }
}

// Ids and trophies both follow the running index, so pages made with a growing start never repeat
// a friend: Page(0, 3) gives f0 to f2 and Page(3, 3) gives f3 to f5. Repeated ids would throw off
// the totals.
tproto::RespGetFriendsInfo Page(int from, int n) {
  tproto::RespGetFriendsInfo page;
  for (int i = from; i < from + n; ++i) page.friendsInfo.push_back(Card("f" + std::to_string(i), i));
  return page;
}

TEST(SocialRulesTest, FriendsListingStopsOnAShortOrEmptyPage) {
  struct Case {
    const char* name;
    std::vector<int> pages;          // cards in each reply, in order
    std::vector<int32_t> starts;     // startIndex of each request sent
    size_t total;
  };
  // With a page size of 3, replies of 3, 3 and 1 cards lead to requests at 0, 3 and 6 and a total
  // of 7. A last page that happens to be full costs one more request, because only the empty
  // answer shows that the list is over.
  const std::vector<Case> cases = {
      {"one short page", {2}, {0}, 2},
      {"an empty first page", {0}, {0}, 0},
      {"exactly one full page asks once more", {3, 0}, {0, 3}, 3},
      {"full, full, short", {3, 3, 1}, {0, 3, 6}, 7},
      // A reply larger than the page is no full page: the listing ends.
      {"an oversized page ends it", {5}, {0}, 5},
  };
  for (const Case& c : cases) {
    Rules r(3);
    RecordingSocialUi ui;
    common::SimulatedTime now;
    auto list = FriendsList::Create(r.logic, ui, now);
    ASSERT_TRUE(list->Fetch()) << c.name;
    EXPECT_FALSE(list->Fetch()) << c.name;  // one listing at a time
    int sent = 0;
    for (int n : c.pages) {
      // Each reply in the table needs a request waiting for it; a listing that ended too early
      // stops here.
      ASSERT_NE(r.rpc.Waiting(), nullptr) << c.name;
      r.rpc.AnswerWith(Page(sent, n));
      sent += n;
    }
    EXPECT_EQ(r.rpc.Waiting(), nullptr) << c.name << ": asked again";
    std::vector<int32_t> starts;
    for (const auto& command : r.rpc.commands) {
      // The cast is unchecked and holds because this test sends nothing but friends requests. The
      // starts also show that the refused second Fetch sent no request of its own.
      starts.push_back(static_cast<GetFriendsCommand&>(*command).request.startIndex);
      EXPECT_EQ(static_cast<GetFriendsCommand&>(*command).request.numOfFriends, 3) << c.name;
    }
    EXPECT_EQ(starts, c.starts) << c.name;
    EXPECT_EQ(list->Cards().size(), c.total) << c.name;
    EXPECT_EQ(ui.friends.size(), c.total) << c.name;
    // Listed friends also land in the profile's card cache, not just on the screen.
    EXPECT_EQ(r.Profile().playerInfos.size(), c.total) << c.name;
    EXPECT_FALSE(list->Fetching()) << c.name;
  }
}

TEST(SocialRulesTest, FriendsAreSortedByTrophiesAndMarkedOnlineByTheirLastPoll) {
  trelk::gameconfig::FriendsConfig config;
  // The setting is in minutes while poll times are in milliseconds, so 5 becomes 300000. With now
  // at 10000000, "edge" polled at 9700000, exactly five minutes ago, and counts as offline;
  // "recent" polled one millisecond later and is online.
  config.minsSinceLastPollConsideredOnline = 5;
  const int64_t now = 10'000'000;
  const auto rows = FriendRows({Card("never", 10, 0), Card("edge", 30, now - 5 * 60000),
                                Card("recent", 30, now - 5 * 60000 + 1), Card("top", 90, now)},
                               &config, now);
  std::vector<std::string> order;
  std::vector<bool> online;
  for (const auto& row : rows) {
    order.push_back(*row.info.playerId);
    online.push_back(row.online);
  }
  // Equal trophies keep the received order.
  EXPECT_EQ(order, (std::vector<std::string>{"top", "edge", "recent", "never"}));
  // Flags follow the sorted rows, not the input: top, edge, recent, never.
  EXPECT_EQ(online, (std::vector<bool>{true, false, true, false}));
  // Without a configuration there is no limit to compare with, so even a friend who polled this
  // very moment is shown offline.
  EXPECT_FALSE(FriendRows({Card("x", 1, now)}, nullptr, now)[0].online);
}

TEST(SocialRulesTest, TheFriendsListIsFetchedAgainOnlyAfterTheConfiguredPause) {
  Rules r(3);
  RecordingSocialUi ui;
  common::SimulatedTime now;
  now.time = 1'000'000;
  auto list = FriendsList::Create(r.logic, ui, now);
  ASSERT_TRUE(list->FetchIfDue());
  r.rpc.AnswerWith(Page(0, 1));
  // The pause must be exceeded, not just reached: after exactly 60000 ms the fetch is still
  // refused, and one millisecond more lets it through.
  now.time += 60'000;
  EXPECT_FALSE(list->FetchIfDue());
  now.time += 1;
  EXPECT_TRUE(list->FetchIfDue());
  r.rpc.AnswerWith(Page(5, 2));
  // The list starts again from the first friend.
  EXPECT_EQ(static_cast<GetFriendsCommand&>(*r.rpc.commands.back()).request.startIndex, 0);
  // Two cards, not three: the new listing replaces the earlier f0 instead of adding to it.
  EXPECT_EQ(list->Cards().size(), 2u);
}

TEST(SocialRulesTest, PlayerCardsFillTheCacheWithoutReplacingHeldCards) {
  Rules r;
  r.Profile().CachePlayerInfos({Card("a", 5)});
  // Sets up by hand the state of a look-up under way. The reply must settle all three ids, whether
  // held already, newly received or reported invalid, and clear the flag as well.
  r.Profile().missingPlayerInfos = {"a", "b", "gone"};
  r.Profile().gettingMissingPlayerIds = true;
  r.logic.UpdatePlayerInfoCache({"a", "b", "gone"});
  // A list of texts is sent as field 1 repeated, with a tag and a length for each id. The held "a"
  // is asked for as well: the request sends the ids as given.
  EXPECT_EQ(r.rpc.BodyOf(0), Cat({{0x0a, 0x01}, Text("a"), {0x0a, 0x01}, Text("b"), {0x0a, 0x04}, Text("gone")}));
  tproto::RespGetPlayerInfos reply;
  reply.playerInfos = {Card("a", 99), Card("b", 7)};
  reply.invalidPlayerIds = {"gone"};
  r.rpc.AnswerWith(reply);
  // The reply says 99 for "a", but the held card with 5 trophies wins.
  EXPECT_EQ(r.Profile().playerInfos.at("a").trophyCount, 5);
  EXPECT_EQ(r.Profile().playerInfos.at("b").trophyCount, 7);
  EXPECT_TRUE(r.Profile().missingPlayerInfos.empty());
  EXPECT_FALSE(r.Profile().gettingMissingPlayerIds);

  // A single look-up sends a list of one and leaves the cache alone.
  std::vector<std::string> invalid;
  r.logic.GetPlayerInfo("c", [&](const SocialLogicHandler::Infos&, const std::vector<std::string>& bad) { invalid = bad; });
  EXPECT_EQ(r.rpc.BodyOf(1), Cat({{0x0a, 0x01}, Text("c")}));
  tproto::RespGetPlayerInfos none;
  none.invalidPlayerIds = {"c"};
  r.rpc.AnswerWith(none);
  EXPECT_EQ(invalid, (std::vector<std::string>{"c"}));
  EXPECT_FALSE(r.Profile().playerInfos.contains("c"));
}

TEST(SocialRulesTest, CreatingAnAlliancePaysFirstAndSendsTheWalletBeforeAndAfter) {
  struct Case {
    const char* name;
    int32_t premium;
    int32_t after;
  };
  // A player short of premium pays nothing; the backend answers.
  const std::vector<Case> cases = {{"can pay", 600, 100}, {"exactly the price", 500, 0}, {"short", 100, 100}};
  for (const Case& c : cases) {
    Rules r;
    r.Core().currencies.Find("Premium")->amount = c.premium;
    SocialLogicHandler::AllianceFields fields;
    fields.name = "Wolves";
    fields.description = "";
    ASSERT_TRUE(r.logic.CreateAlliance(fields, r.Profile(), {})) << c.name;
    // Checked before any reply is given, so the payment is made on sending and not on success.
    EXPECT_EQ(r.Core().currencies.Find("Premium")->amount, c.after) << c.name;
    auto& sent = static_cast<CreateAllianceCommand&>(*r.rpc.commands[0]).request;
    const Currencies before = {Currency("Coins", 40), Currency("Premium", c.premium)};
    const Currencies after = {Currency("Coins", 40), Currency("Premium", c.after)};
    EXPECT_EQ(sent.currenciesBefore, before) << c.name;
    EXPECT_EQ(sent.currenciesAfter, after) << c.name;
    // No badge, an entry bar of 0 and the Open type leave fields 3 to 6 out.
    tproto::ReqCreateAlliance expected;
    expected.name = "Wolves";
    expected.description = "";
    expected.currenciesBefore = before;
    expected.currenciesAfter = after;
    // Comparing whole bodies also catches a field sent by mistake, which the two wallet checks
    // above would miss.
    EXPECT_EQ(r.rpc.BodyOf(0), protobuf::MessageWriter::ToBytes(expected)) << c.name;
  }
  // Before the player's state is known nothing is paid or sent.
  Rules none;
  none.Profile().player.reset();
  EXPECT_FALSE(none.logic.CreateAlliance({}, none.Profile(), {}));
  EXPECT_TRUE(none.rpc.commands.empty());
}

TEST(SocialRulesTest, AnAllianceNotMadeGivesThePriceBack) {
  struct Case {
    const char* name;
    int32_t premium;
    std::optional<tproto::CreateAllianceStatus> status;  // none: the request failed
    int32_t after;
  };
  // A refusal and a failed request both return the 500, so 600 goes to 100 and back to 600. The
  // player with 100 paid nothing and must get nothing back: a blind refund would leave 600.
  const std::vector<Case> cases = {
      {"made", 600, tproto::CreateAllianceStatus::Success, 100},
      {"refused", 600, tproto::CreateAllianceStatus::InvalidName, 600},
      {"short of premium", 100, tproto::CreateAllianceStatus::NoEnoughPremium, 100},
      {"request failed", 600, std::nullopt, 600},
  };
  for (const Case& c : cases) {
    Rules r;
    r.Core().currencies.Find("Premium")->amount = c.premium;
    SocialLogicHandler::AllianceFields fields;
    fields.name = "Wolves";
    ASSERT_TRUE(r.logic.CreateAlliance(fields, r.Profile(), {})) << c.name;
    if (c.status) {
      tproto::RespCreateAlliance reply;
      reply.status = *c.status;
      // The alliance is attached to refused replies too, so the status alone has to decide about
      // the refund.
      reply.alliance = Alliance("al-1");
      r.rpc.AnswerWith(reply);
    } else {
      r.rpc.Fail();
    }
    EXPECT_EQ(r.Core().currencies.Find("Premium")->amount, c.after) << c.name;
  }
}

TEST(SocialRulesTest, ACreatedOrEditedAllianceBecomesThePlayersOnlyOnSuccess) {
  struct Case {
    const char* name;
    tproto::CreateAllianceStatus status;
    bool withAlliance;
    bool joined;
  };
  // The unnamed status 7 comes with an alliance, which shows that anything but Success is a
  // refusal even when the reply looks filled.
  const std::vector<Case> cases = {
      {"success", tproto::CreateAllianceStatus::Success, true, true},
      {"not enough premium", tproto::CreateAllianceStatus::NoEnoughPremium, false, false},
      {"an unnamed status", static_cast<tproto::CreateAllianceStatus>(7), true, false},
  };
  for (const Case& c : cases) {
    Rules r;
    int calls = 0;
    r.logic.CreateAlliance({}, r.Profile(), [&](const tproto::RespCreateAlliance&) { ++calls; });
    tproto::RespCreateAlliance reply;
    reply.status = c.status;
    if (c.withAlliance) reply.alliance = Alliance("al-1");
    r.rpc.AnswerWith(reply);
    // The caller hears about a refusal as well, and exactly once.
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(r.Core().allianceId, c.joined ? std::optional<std::string>("al-1") : std::nullopt) << c.name;
    // Creating makes the player Owner; otherwise the role stays at Member, its default for a new
    // player.
    EXPECT_EQ(r.Core().allianceRole, c.joined ? AllianceRole::Owner : AllianceRole::Member) << c.name;
    EXPECT_EQ(static_cast<bool>(r.Profile().player->playerAlliance), c.joined) << c.name;
  }

  Rules r;
  // A rank other than the default, to show that an edit keeps it, unlike creating, which sets
  // Owner.
  r.Core().allianceRole = AllianceRole::Lord;
  r.logic.UpdateAlliance({}, r.Profile(), {});
  // The request names no alliance.
  EXPECT_EQ(r.rpc.BodyOf(0), Bytes{});
  // The status is left at its default, which the logic takes as success.
  tproto::RespUpdateAlliance updated;
  updated.alliance = Alliance("al-2");
  r.rpc.AnswerWith(updated);
  EXPECT_EQ(r.Core().allianceId, "al-2");
  EXPECT_EQ(r.Core().allianceRole, AllianceRole::Lord);
  r.logic.UpdateAlliance({}, r.Profile(), {});
  tproto::RespUpdateAlliance refused;
  refused.status = tproto::UpdateAllianceStatus::InvalidName;
  // A refused edit that still carries an alliance must not move the player from al-2 to al-3.
  refused.alliance = Alliance("al-3");
  r.rpc.AnswerWith(refused);
  EXPECT_EQ(r.Core().allianceId, "al-2");
}

TEST(SocialRulesTest, JoiningChangesThePlayerOnlyWithoutError) {
  struct Case {
    const char* name;
    tproto::JoinAllianceRespStatus status;
    bool joined;
    std::string notice;  // what the alliance screen tells on failure
  };
  // The notice key is made of the enum's name, the value's name and "_enum". A value without a
  // name puts its number there instead, so status 9 still yields a key.
  const std::vector<Case> cases = {
      {"no error", tproto::JoinAllianceRespStatus::NoError, true, ""},
      {"alliance full", tproto::JoinAllianceRespStatus::AllianceFull, false,
       "JoinAllianceRespStatus_AllianceFull_enum"},
      {"private", tproto::JoinAllianceRespStatus::AllianceIsPrivate, false,
       "JoinAllianceRespStatus_AllianceIsPrivate_enum"},
      {"an unnamed status", static_cast<tproto::JoinAllianceRespStatus>(9), false, "JoinAllianceRespStatus_9_enum"},
  };
  for (const Case& c : cases) {
    Rules r;
    r.Core().allianceRole = AllianceRole::Lord;  // a stale rank from before
    RecordingSocialUi ui;
    auto screen = AllianceScreen::Create(r.logic, ui);
    screen->Join("al-1");
    // The button goes off as soon as the request is sent, which keeps a second press from joining
    // twice; the failure branch below expects it back on.
    EXPECT_FALSE(ui.buttons.at("join")) << c.name;
    EXPECT_EQ(r.rpc.BodyOf(0), Cat({{0x0a, 0x04}, Text("al-1")})) << c.name;
    tproto::RespJoinAlliance reply;
    reply.respStatus = c.status;
    reply.alliance = Alliance("al-1");
    r.rpc.AnswerWith(reply);
    EXPECT_EQ(r.Core().allianceId, c.joined ? std::optional<std::string>("al-1") : std::nullopt) << c.name;
    // Joining resets the old Lord rank to Member, while a refused join leaves even that stale rank
    // alone.
    EXPECT_EQ(r.Core().allianceRole, c.joined ? AllianceRole::Member : AllianceRole::Lord) << c.name;
    EXPECT_EQ(static_cast<bool>(r.Profile().player->playerAlliance), c.joined) << c.name;
    if (c.joined) {
      EXPECT_TRUE(ui.notices.empty()) << c.name;
    } else {
      EXPECT_EQ(ui.notices, std::vector<std::string>{c.notice}) << c.name;
      EXPECT_TRUE(ui.buttons.at("join")) << c.name;
    }
  }
}

TEST(SocialRulesTest, LeavingClearsTheAllianceTheRankAndTheFeed) {
  struct Case {
    const char* name;
    tproto::EditAllianceMemberRespStatus status;
    bool withRecord;
    bool left;
    std::vector<std::string> analytics;
  };
  // The event needs the alliance type from the player's record, and leaving clears that record, so
  // the type has to be read first. A refused leave logs nothing and changes nothing.
  const std::vector<Case> cases = {
      {"a lord leaves", tproto::EditAllianceMemberRespStatus::NoError, true, true,
       {"LogLeaveAlliance al-1 1"}},
      // No alliance record to read the type from: no event, no fault.
      {"no alliance record", tproto::EditAllianceMemberRespStatus::NoError, false, true, {}},
      {"refused", tproto::EditAllianceMemberRespStatus::InvalidRank, true, false, {}},
  };
  for (const Case& c : cases) {
    Rules r;
    // This reference is used again after the reply, so it relies on leaving to edit the player in
    // place rather than replace it.
    auto& core = r.Core();
    core.allianceId = "al-1";
    core.allianceRole = AllianceRole::Lord;
    core.pendingJoinAllianceNotificationId = "pj";
    if (c.withRecord) r.Profile().player->playerAlliance = Alliance("al-1", trelk::game::model::AllianceType::Private);
    UserProfile::AllianceFeedEntry entry;
    entry.notificationId = "n1";
    r.Profile().AddAllianceNotification(entry);
    RecordingSocialUi ui;
    auto screen = AllianceScreen::Create(r.logic, ui);
    screen->Leave("al-1");
    tproto::RespLeaveAlliance reply;
    reply.status = c.status;
    r.rpc.AnswerWith(reply);
    EXPECT_EQ(r.client.analytics.calls, c.analytics) << c.name;
    EXPECT_EQ(core.allianceId.has_value(), !c.left) << c.name;
    EXPECT_EQ(core.pendingJoinAllianceNotificationId.has_value(), !c.left) << c.name;
    EXPECT_EQ(core.allianceRole, c.left ? AllianceRole::Member : AllianceRole::Lord) << c.name;
    // Only says something when the player left; a refused leave passes whatever the record holds.
    EXPECT_FALSE(c.left && r.Profile().player->playerAlliance) << c.name;
    EXPECT_EQ(r.Profile().GetAllianceNotifications().empty(), c.left) << c.name;
    if (!c.left) {
      // Leaving reports the bare status name, not a longer key like the one joining uses.
      EXPECT_EQ(ui.notices, std::vector<std::string>{"InvalidRank"}) << c.name;
    }
  }
}

TEST(SocialRulesTest, FetchingAnAllianceWaitsItsConfiguredTimeAndShowsWhatCame) {
  Rules r;
  RecordingSocialUi ui;
  auto screen = AllianceScreen::Create(r.logic, ui);
  screen->Open("al-9");
  // Both values are read before the reply, while the command is known to be waiting. The wait of 7
  // comes from the fixture's configuration; without one the command reports -1, as the end of this
  // test shows.
  auto& get = static_cast<GetAllianceCommand&>(*r.rpc.commands[0]);
  EXPECT_EQ(get.WaitTime(), 7);
  EXPECT_TRUE(get.IsGetWithMemebers());
  tproto::RespGetAlliance gone;
  // The reply brings a status and no alliance, and the screen then shows its empty state.
  gone.respStatus = tproto::GetAllianceRespStatus::PlayerNoLongerBelongsToAlliance;
  r.rpc.AnswerWith(gone);
  EXPECT_EQ(ui.calls.back(), "alliance empty");

  Rules bare(3, false);
  bare.logic.GetAlliance("al-9", true, {});
  EXPECT_EQ(bare.rpc.commands[0]->WaitTime(), -1);
}

TEST(SocialRulesTest, NotificationAuditsTravelWithTheNextCommand) {
  Rules r;
  r.logic.ProcessMessageNotification("m-1");
  r.logic.DeleteNotification("d-2");
  // Both calls queue an audit in call order and send no command of their own. Processing is type 6
  // and deleting type 5; the body of each is just the notification id as field 1, three bytes long
  // here.
  ASSERT_EQ(r.rpc.audits.size(), 2u);
  EXPECT_EQ(r.rpc.audits[0]->AuditType(), 6);
  EXPECT_EQ(r.rpc.audits[0]->GetRequestBody(), Cat({{0x0a, 0x03}, Text("m-1")}));
  EXPECT_EQ(r.rpc.audits[1]->AuditType(), 5);
  EXPECT_EQ(r.rpc.audits[1]->GetRequestBody(), Cat({{0x0a, 0x03}, Text("d-2")}));
  EXPECT_TRUE(r.rpc.commands.empty());
}

}  // namespace
