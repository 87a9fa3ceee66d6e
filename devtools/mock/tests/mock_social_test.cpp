// The mock's poll, chat, alliance, friends and player look-up answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/mock/testing/mock_fixture.h"

namespace {

using namespace trelk::game::model;
namespace tp = trelk::game::proto;
using trelk::mock::fixture::MockHarness;

// In milliseconds, the unit of UtcNowMs, so it can be added to a clock reading directly.
constexpr int64_t kMinute = 60'000;

// Keeps the feed's order, so a test can compare positions as well as membership. A notification
// without an id yields an empty string instead of being skipped, which keeps the list as long as
// the feed. respHeaders is dereferenced unchecked, so the poll must have been answered first.
std::vector<std::string> FeedIds(const PollCommand& poll) {
  std::vector<std::string> ids;
  for (const auto& n : poll.respHeaders->allianceNotifications) ids.push_back(n.notificationId.value_or(""));
  return ids;
}

// Runs the same poll on a fresh harness with and without the global chat pulled. Inbox and feed
// must meet the same checks both times; only the chat may differ.
TEST(MockPoll, TheInboxFeedAndChatOfAPoll) {
  for (const bool pullChat : {false, true}) {
    SCOPED_TRACE(pullChat ? "pulling global chat" : "not pulling global chat");
    MockHarness h;
    h.NewPlayer();
    h.context.pulling.SetGlobalChat(pullChat);
    // The exact time comparisons below hold only if the poll is answered at this same clock
    // reading.
    const int64_t now = h.context.deviceClock.UtcNowMs();
    auto poll = h.Run(std::make_shared<PollCommand>());
    const auto& inbox = poll->respHeaders->notifications;
    // Stops the test on a wrong size, because the loop indexes 20 entries without checking.
    ASSERT_EQ(inbox.size(), 20u);
    for (int32_t j = 0; j < 20; ++j) {
      const NotificationTO& n = inbox[static_cast<size_t>(j)];
      EXPECT_EQ(n.notificationType, NotificationType::Message);
      EXPECT_EQ(n.notificationId, std::to_string(j));
      EXPECT_EQ(n.messageNotificationTO->message->senderId, "MW" + std::to_string(j));
      EXPECT_EQ(n.messageNotificationTO->message->text, "Example content");
      // The inbox runs backwards in steps of ten seconds: entry 0 is sent now, entry 19 at now -
      // 190'000.
      EXPECT_EQ(n.messageNotificationTO->message->timeOfSending, now - j * 10'000);
      // The expiry is only held to a range, 30 to 149 minutes after the poll, so no entry is tied
      // to an exact minute.
      EXPECT_GE(n.expirationDate, now + 30 * kMinute);
      EXPECT_LE(n.expirationDate, now + 149 * kMinute);
    }
    const auto& feed = poll->respHeaders->allianceNotifications;
    // 50 alternating entries, then one join, one room request and one replay make 53. The fixed
    // indexes 50 to 52 below rely on that order.
    ASSERT_EQ(feed.size(), 53u);
    for (int32_t i = 0; i < 50; ++i) {
      const AllianceNotificationTO& n = feed[static_cast<size_t>(i)];
      EXPECT_EQ(n.notificationId, "id" + std::to_string(i));
      // Unlike the inbox, the feed runs forwards: entry 49 is stamped 49 seconds after the clock
      // reading.
      EXPECT_EQ(n.timeSent, now + i * 1000);
      // Even entries are departures and odd ones messages: entry 0 has OldUser0 leaving, entry 1
      // is a line from Morwen.
      if (i % 2 == 0) {
        EXPECT_EQ(n.notificationType, AllianceNotificationType::LeaveAlliance);
        EXPECT_EQ(n.leaveAllianceMessageNotificationTO->playerId, "OldUser" + std::to_string(i));
      } else {
        EXPECT_EQ(n.notificationType, AllianceNotificationType::MessageAlliance);
        EXPECT_EQ(n.messageAllianceNotificationTO->message->senderId, "Morwen");
        EXPECT_EQ(n.messageAllianceNotificationTO->message->timeOfSending, n.timeSent);
      }
    }
    EXPECT_EQ(feed[50].notificationId, "id100");
    EXPECT_EQ(feed[50].joinAllianceMessageNotificationTO->playerId, "NewUser");
    const auto& room = *feed[51].privateBattleRequestAllianceNotificationTO;
    EXPECT_EQ(feed[51].notificationId, "idA200");
    EXPECT_EQ(room.playerName, "Dummy player");
    EXPECT_EQ(room.worldMapNodeId, "zen-temple");
    EXPECT_EQ(room.mapLevelId, "easy-zen-temple-boss");
    EXPECT_EQ(room.maxPlayers, 4);
    EXPECT_TRUE(room.isOpen);
    EXPECT_EQ(feed[52].notificationId, "idA201");
    const auto& replay = *feed[52].allianceReplayNotificationTO->replayInfo;
    EXPECT_EQ(replay.replayId, "replayInfoidA201");
    EXPECT_GT(replay.battleEndTime, now);  // number 0 ends in the future

    // The chat line is looked for in the client's context, not in the poll's headers, and it may
    // arrive only when pulling was on as the poll ran.
    ASSERT_EQ(h.context.globalChat.size(), pullChat ? 1u : 0u);
    if (pullChat) {
      EXPECT_EQ(h.context.globalChat[0].text, "Example content");
      // The line's age is not fixed: from the poll's own time to 44 seconds before it will do.
      EXPECT_LE(h.context.globalChat[0].timeOfSending, now);
      EXPECT_GE(h.context.globalChat[0].timeOfSending, now - 44'000);
    }
  }
}

// Sent lines must be kept between polls rather than handed out once: two polls in a row give the
// same 55 ids. Restarting the service forgets them, which leaves the 53 generated entries.
TEST(MockPoll, SentAllianceMessagesJoinTheFeedOfLaterPolls) {
  MockHarness h;
  h.NewPlayer("me");
  const int64_t now = h.context.deviceClock.UtcNowMs();
  // Holds one pair for each reply, so a missing, doubled or reordered answer fails the comparison
  // as well as a wrong value does.
  std::vector<std::pair<int64_t, std::optional<std::string>>> answers;
  for (const char* text : {"hello", "again"}) {
    auto send = std::make_shared<SendAllianceMessageCommand>(std::string(text));
    send->OnResponded = [&](int64_t time, const std::optional<std::string>& id) { answers.emplace_back(time, id); };
    h.Run(send);
  }
  // The first line is stamped 200 seconds past the clock and the second one second later, while
  // their ids count up from idLocal0. Both times lie beyond the 50 alternating entries, which end
  // at now + 49'000.
  const std::vector<std::pair<int64_t, std::optional<std::string>>> expected = {
      {now + 200'000, "idLocal0"}, {now + 201'000, "idLocal1"}};
  EXPECT_EQ(answers, expected);
  for (int poll = 0; poll < 2; ++poll) {
    auto command = h.Run(std::make_shared<PollCommand>());
    const std::vector<std::string> ids = FeedIds(*command);
    ASSERT_EQ(ids.size(), 55u);
    // The sent lines slot in between the join entry and the room request, not at the end. Two
    // lines therefore move idA200 from position 51 to 53 and idA201 from 52 to 54.
    EXPECT_EQ(std::vector<std::string>(ids.begin() + 50, ids.end()),
              (std::vector<std::string>{"id100", "idLocal0", "idLocal1", "idA200", "idA201"}));
    // Index 52 is the second sent line, as idLocal0 takes 51. Its sender is the id given to
    // NewPlayer.
    const auto& mine = command->respHeaders->allianceNotifications[52];
    EXPECT_EQ(mine.messageAllianceNotificationTO->message->senderId, "me");
    EXPECT_EQ(mine.messageAllianceNotificationTO->message->text, "again");
  }
  h.RestartService();
  EXPECT_EQ(FeedIds(*h.Run(std::make_shared<PollCommand>())).size(), 53u);
}

// 300 sent lines, 53 generated feed entries and 20 inbox entries would come to 373 notifications.
// The reply has to be cut until both lists together meet the client's own header limit exactly.
TEST(MockPoll, ALongChatStillLeavesAPollTheClientReads) {
  MockHarness h;
  h.NewPlayer("me");
  for (int i = 0; i < 300; ++i) h.Run(std::make_shared<SendAllianceMessageCommand>("line " + std::to_string(i)));
  // Kept to show that the poll's reply reached the client's server time: the value must have
  // changed after the run.
  const int64_t minBefore = h.context.serverTime.minResponseTime;
  auto poll = h.Run(std::make_shared<PollCommand>());
  ASSERT_TRUE(poll->respHeaders.has_value());
  EXPECT_NE(h.context.serverTime.minResponseTime, minBefore);
  const auto& feed = poll->respHeaders->allianceNotifications;
  // Inbox and feed count against one limit, so their sizes are added before the comparison.
  EXPECT_EQ(poll->respHeaders->notifications.size() + feed.size(), ReplyHeaderLimits{}.maxNotifications);
  // The newest lines are the ones kept, still before the room request.
  EXPECT_EQ(feed[feed.size() - 3].notificationId, "idLocal299");
  // These indexes count from the end, because the cut decides how many lines come before them. One
  // replay entry still follows the room request.
  EXPECT_EQ(feed[feed.size() - 2].notificationId, "idA200");
}

// The id asked for does not choose the alliance: a request for someone-elses is answered with the
// player's own mockAlliance. The flag decides between 27 generated members and none.
TEST(MockAlliances, TheOwnAllianceWithAndWithoutGeneratedMembers) {
  MockHarness h;
  h.NewPlayer();
  tp::RespGetAlliance withMembers;
  auto get = std::make_shared<GetAllianceCommand>(std::string("someone-elses"), true, 5);
  get->OnResponded = [&](const tp::RespGetAlliance& r) { withMembers = r; };
  h.Run(get);
  EXPECT_EQ(withMembers.alliance->id, "mockAlliance");
  const auto& members = withMembers.alliance->membersInfo->members;
  ASSERT_EQ(members.size(), 27u);
  for (size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(members[i].memberId, "Member" + std::to_string(i));
    // Index 0 is the owner, 1 to 24 are members, and the last two, 25 and 26, are lords.
    const AllianceRole role = i == 0 ? AllianceRole::Owner : i <= 24 ? AllianceRole::Member : AllianceRole::Lord;
    EXPECT_EQ(members[i].allianceRole, role);
    EXPECT_GE(members[i].trophyCount, 20);
    EXPECT_LE(members[i].trophyCount, 499);
  }
  // The answer is also written to the player, so the request without members further down has to
  // empty this same list again.
  EXPECT_EQ(h.Player().playerAlliance->membersInfo->members.size(), 27u);

  tp::RespGetAlliance without;
  auto bare = std::make_shared<GetAllianceCommand>(std::string("mockAlliance"), false, 5);
  bare->OnResponded = [&](const tp::RespGetAlliance& r) { without = r; };
  h.Run(bare);
  EXPECT_TRUE(without.alliance->membersInfo->members.empty());
  EXPECT_TRUE(h.Player().playerAlliance->membersInfo->members.empty());

  // With no alliance on the player there is nothing to answer from, and the std::logic_error must
  // come out through Run rather than turn into an empty reply.
  h.Player().playerAlliance.reset();
  EXPECT_THROW(h.Run(std::make_shared<GetAllianceCommand>(std::string("x"), false, 5)), std::logic_error);
}

// The steps build on one another: the create sets the player's alliance id, the update edits the
// alliance stored on the player, and the join then changes the id. Moving a step changes what the
// later checks compare.
TEST(MockAlliances, CreateUpdateJoinAndTheMemberEditsAllSucceed) {
  MockHarness h;
  h.NewPlayer();
  // Cleared first, so that the id checked after the create can only have come from it.
  h.Player().coreInfo->allianceId.reset();
  tp::RespCreateAlliance created;
  auto create = std::make_shared<CreateAllianceCommand>(std::string("Mine"), std::string("desc"), std::string("EU"),
                                                        AllianceType::Private, std::string("badge"), 30,
                                                        Currencies{}, Currencies{});
  create->OnResponded = [&](const tp::RespCreateAlliance& r) { created = r; };
  h.Run(create);
  EXPECT_EQ(created.status, tp::CreateAllianceStatus::Success);
  // The id is the same mockAlliance the generated alliance carries, while the name and type are
  // taken from the request.
  EXPECT_EQ(created.alliance->id, "mockAlliance");
  EXPECT_EQ(created.alliance->coreInfo->name, "Mine");
  EXPECT_EQ(created.alliance->coreInfo->leader, "mock");
  EXPECT_EQ(created.alliance->coreInfo->allianceType, AllianceType::Private);
  EXPECT_EQ(h.Player().coreInfo->allianceId, "mockAlliance");

  tp::RespUpdateAlliance updated;
  auto update = std::make_shared<UpdateAllianceCommand>(std::string("Renamed"), std::string("text"), std::string("US"),
                                                        AllianceType::Open, std::string("crest"), 77);
  update->OnResponded = [&](const tp::RespUpdateAlliance& r) { updated = r; };
  h.Run(update);
  EXPECT_EQ(updated.status, tp::UpdateAllianceStatus::Success);
  // Bound after the run, so it reads the stored alliance as the update left it.
  const AllianceCoreTO& core = *h.Player().playerAlliance->coreInfo;
  EXPECT_EQ(core.name, "Renamed");
  EXPECT_EQ(core.location, "US");
  EXPECT_EQ(core.badgeId, "crest");
  EXPECT_EQ(core.requiredTrophies, 77);
  // Compares the whole alliances, so the reply and the player's stored one must also agree in
  // fields not listed above.
  EXPECT_EQ(*updated.alliance, *h.Player().playerAlliance);

  tp::RespJoinAlliance joined;
  auto join = std::make_shared<JoinAllianceCommand>(std::string("other"));
  join->OnResponded = [&](const tp::RespJoinAlliance& r) { joined = r; };
  h.Run(join);
  EXPECT_EQ(joined.respStatus, tp::JoinAllianceRespStatus::NoError);
  // A join answers with the id it was asked for, unlike GetAllianceCommand.
  EXPECT_EQ(joined.alliance->id, "other");
  EXPECT_EQ(h.Player().coreInfo->allianceId, "other");

  // Five commands follow and each may add one. The leave adds the result of its status comparison,
  // 0 or 1, so it counts only with NoError; the other four count whatever reply arrives.
  int answered = 0;
  auto leave = std::make_shared<LeaveAllianceCommand>(std::string("other"));
  leave->OnResponded = [&](const tp::RespLeaveAlliance& r) { answered += r.status == tp::EditAllianceMemberRespStatus::NoError; };
  h.Run(leave);
  auto remove = std::make_shared<RemoveAllianceMemberCommand>(std::string("m"));
  remove->OnResponded = [&](const auto&) { ++answered; };
  h.Run(remove);
  auto promote = std::make_shared<PromoteAllianceMemberCommand>(std::string("m"));
  promote->OnResponded = [&](const auto&) { ++answered; };
  h.Run(promote);
  auto demote = std::make_shared<DemoteAllianceMemberCommand>(std::string("m"));
  demote->OnResponded = [&](const auto&) { ++answered; };
  h.Run(demote);
  auto transfer = std::make_shared<TransferAllianceOwnerCommand>(std::string("m"));
  transfer->OnResponded = [&](const auto&) { ++answered; };
  h.Run(transfer);
  EXPECT_EQ(answered, 5);
}

// Trophies rise by 10 for each alliance and the member count follows from them: times 4.25,
// rounded down, modulo 50, but at least 1. Alliance 3 has 30 trophies, which gives 127.5, then
// 127, then 27 members.
TEST(MockAlliances, GeneratedAllianceListsCountTheirMembersFromTheirTrophies) {
  MockHarness h;
  h.NewPlayer();
  std::vector<AllianceSearchInfo> found;
  auto search = std::make_shared<SearchAlliancesCommand>(std::string("any"), 0, 50, 0, std::nullopt);
  search->OnResponded = [&](const std::vector<AllianceSearchInfo>& r) { found = r; };
  h.Run(search);
  // floor(0, 42.5, 85, 127.5, 170, 212.5) modulo 50, at least 1.
  const std::vector<int32_t> members = {1, 42, 35, 27, 20, 12};
  ASSERT_EQ(found.size(), members.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].id, std::to_string(i));
    EXPECT_EQ(found[i].name, "Alliance name " + std::to_string(i + 1));
    EXPECT_EQ(found[i].totalTrophies, static_cast<int32_t>(10 * i));
    EXPECT_EQ(found[i].numberOfMembers, members[i]);
  }
  tp::RespGetAlliancesLeaderBoard board;
  auto top = std::make_shared<GetAlliancesLeaderboardCommand>();
  top->OnResponded = [&](const auto& r) { board = r; };
  h.Run(top);
  EXPECT_EQ(board.alliances.size(), 10u);
  // The same rule at index 9: 9 * 42.5 = 382.5 is cut to 382, which leaves 32 members.
  EXPECT_EQ(board.alliances[9].numberOfMembers, 382 % 50);
}

// The player's own global line stays in the chat: the send's reply brings
// it back with the reply's time (the key the chat view gives its row), and
// every later poll of the global chat carries it again.
TEST(MockChat, AGlobalLineThePlayerSentComesBackWithItsReplyAndLaterPolls) {
  MockHarness h;
  h.NewPlayer();
  h.context.pulling.SetGlobalChat(true);
  // Zero means that no reply has come; the assertion after the run rules it out before the time is
  // used.
  int64_t sentAt = 0;
  auto send = std::make_shared<SendGlobalChatMessageCommand>(std::string("hello all"));
  send->OnResponded = [&](int64_t t) { sentAt = t; };
  h.Run(send);
  ASSERT_NE(sentAt, 0);
  // Filters by sender, because pulling the chat also brings a generated line from someone else. It
  // reads the context on each call, so it sees the chat as the latest clear or poll left it.
  const auto own = [&h] {
    std::vector<ChatMessageTO> lines;
    for (const auto& l : h.context.globalChat) {
      if (l.senderId == h.Player().playerId) lines.push_back(l);
    }
    return lines;
  };
  ASSERT_EQ(own().size(), 1u);
  EXPECT_EQ(own()[0].text, "hello all");
  EXPECT_EQ(own()[0].timeOfSending, sentAt);

  // Emptied so that the line found next must come from the poll and not from the send's reply.
  h.context.globalChat.clear();
  h.Run(std::make_shared<PollCommand>());
  ASSERT_EQ(own().size(), 1u);
  // The id is the sender followed by the sending time. The poll must therefore repeat the original
  // time, or the same line would come back under a different id.
  EXPECT_EQ(own()[0].GetId(), *h.Player().playerId + std::to_string(sentAt));

  // Nothing of it reaches a player who does not pull the global chat.
  h.context.globalChat.clear();
  // Pulling goes off before both the send and the poll. An empty chat at the end then shows that
  // neither brought back the new line or the earlier one.
  h.context.pulling.SetGlobalChat(false);
  h.Run(std::make_shared<SendGlobalChatMessageCommand>(std::string("quiet")));
  h.Run(std::make_shared<PollCommand>());
  EXPECT_TRUE(h.context.globalChat.empty());
}

TEST(MockPlayers, CardsDetailsFriendsAndChatTimes) {
  MockHarness h;
  h.NewPlayer();
  std::vector<std::string> ids;
  // Ten ids reach past the eight that get a listed name, so the last two show the fallback,
  // mockName8 and mockName9.
  for (int i = 0; i < 10; ++i) ids.push_back("p" + std::to_string(i));
  std::vector<PlayerInfoTO> cards;
  auto infos = std::make_shared<GetPlayerInfosCommand>(ids);
  infos->OnResponded = [&](const std::vector<PlayerInfoTO>& r, const std::vector<std::string>& invalid) {
    cards = r;
    // The invalid ids are checked here because they are not kept. If the callback never ran, cards
    // would stay empty and the size assertion after the run would fail.
    EXPECT_TRUE(invalid.empty());
  };
  h.Run(infos);
  ASSERT_EQ(cards.size(), 10u);
  const auto& names = MockGameRpcService::GetMockPlayerNames();
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(cards[i].playerId, ids[i]);
    EXPECT_EQ(cards[i].name, i < 8 ? names[i] : "mockName" + std::to_string(i));
    EXPECT_LE(cards[i].level, 98);
    EXPECT_LE(cards[i].trophyCount, 499);
    EXPECT_EQ(cards[i].portrait, "");
  }

  tp::RespGetPlayerDetails details;
  auto detail = std::make_shared<GetPlayerDetailsCommand>(std::string("other"));
  detail->OnResponded = [&](const auto& r) { details = r; };
  h.Run(detail);
  ASSERT_EQ(details.playerDetails.size(), 1u);
  EXPECT_EQ(details.playerDetails[0].playerId, "other");
  EXPECT_TRUE(details.playerDetails[0].heroes->GetUnlockedHeroByTemplateId("ranger"));

  std::vector<PlayerInfoTO> friends;
  auto getFriends = std::make_shared<GetFriendsCommand>(0, 50);
  getFriends->OnResponded = [&](const std::vector<PlayerInfoTO>& r) { friends = r; };
  h.Run(getFriends);
  ASSERT_EQ(friends.size(), 5u);
  // Names count from 1 and sequence ids from 0, so index 2 is friend3 with id 2.
  EXPECT_EQ(friends[2].name, "friend3");
  EXPECT_EQ(friends[2].nameSeqId, "2");
  EXPECT_EQ(friends[2].trophyCount, 420);
  // The last friend breaks the numbering with a 26-letter name.
  EXPECT_EQ(friends[4].name, "qwertyuiopasdfghjklzxcvbnm");

  // Both chat sends answer with the clock's own time, unlike alliance messages, which are stamped
  // 200 seconds ahead.
  const int64_t now = h.context.deviceClock.UtcNowMs();
  int64_t global = 0;
  int64_t battle = 0;
  auto sendGlobal = std::make_shared<SendGlobalChatMessageCommand>(std::string("hi"));
  sendGlobal->OnResponded = [&](int64_t t) { global = t; };
  h.Run(sendGlobal);
  auto sendBattle = std::make_shared<SendBattleChatMessageCommand>(std::string("room"), std::string("hi"));
  sendBattle->OnResponded = [&](int64_t t) { battle = t; };
  h.Run(sendBattle);
  EXPECT_EQ(global, now);
  EXPECT_EQ(battle, now);
}

}  // namespace
