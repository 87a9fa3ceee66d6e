/*
 * Drives the chat, alliance feed, leaderboard and member administration code against an offline
 * client, with requests and screen calls recorded in place of a network and a display. A test
 * builds a Views, puts data into its profile, calls the view, and answers the recorded requests by
 * hand, so the order of reply and backend copy is chosen by the test. Results are checked twice
 * where it matters: in what the view holds and in what the recording UI was told. The table tests
 * build a fresh Views for each case, so no profile, request or row carries over to the next one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/social/alliance_feed.h"
#include "net/social/chat.h"
#include "net/social/social_screens.h"
#include "net/social/testing/recording_social_ui.h"
#include "net/social/testing/social_fixture.h"
#include "platform/engine/clock.h"

namespace {

using social_testing::RecordingRpcService;
using social_testing::SocialConfig;
using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;
using trelk::game::model::AllianceRole;
using trelk::game::model::ChatMessageTO;
using trelk::game::model::PlayerInfoTO;
using trelk::game::model::PlayerTO;

// Time stands still unless a test writes to now. At the default of 1000 an echo sent by player
// "me" gets the key "me1000", which the expected rows below rely on.
class FixedClock final : public platform::engine::IDeviceClock {
 public:
  int64_t UtcNowMs() const override { return now; }
  int32_t UtcOffsetSeconds(int64_t) const override { return 0; }
  int64_t now = 1000;
};

// Members are initialised in the order of their declaration, and that order matters: client takes
// the address of config, and logic takes client and rpc, so each must come after what it uses.
struct Views {
  Views() : config(SocialConfig()), client(&config), logic(client, rpc) {
    PlayerTO p;
    p.playerId = "me";
    // The core info must exist before the tests run, because they write the alliance and the role
    // straight through player->coreInfo.
    p.coreInfo.GetOrCreate();
    client.profile.SetPlayer(std::move(p));
  }
  UserProfile& Profile() { return client.profile; }

  trelk::gameconfig::GameConfig config;
  OfflineClientContext client;
  RecordingRpcService rpc;
  SocialLogicHandler logic;
  RecordingSocialUi ui;
  FixedClock clock;
};

// Sender and time together make the row key of a chat line, so Line("a", 10, "x") appears as
// "a10". Two lines with the same sender and time would share one row.
ChatMessageTO Line(const std::string& sender, int64_t time, const std::string& text) {
  ChatMessageTO l;
  l.senderId = sender;
  l.timeOfSending = time;
  l.text = text;
  return l;
}

// The keys come out in the map's sorted order, not in the order of arrival, so expected lists must
// be sorted too.
std::vector<std::string> Keys(const std::map<std::string, ChatMessageTO>& rows) {
  std::vector<std::string> out;
  for (const auto& [k, v] : rows) out.push_back(k);
  return out;
}

// Steps: "send" the text "hello" at device time 1000; "reply" with time 5000;
// "copy": the backend's copy of the line reaches the history and the view is
// shown; "refresh": the screen's timer; "fail": the send fails.
TEST(ChatViewTest, TheOwnLineIsEchoedReKeyedAndHeldOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    // The row keys left after the last step; an empty list means that the echo is gone from both
    // the view and the screen.
    std::vector<std::string> rows;
    bool inputOn;
  };
  // The first case traced: the send shows "me1000" and locks the input, the reply at 5000 moves
  // the row to "me5000" and frees the input, and the copy has that same key, so the refresh still
  // leaves one row. Without a copy in the history, the refresh drops a row whose send has ended,
  // but keeps one still waiting for its reply.
  const std::vector<Case> cases = {
      {"reply, then the copy", {"send", "reply", "copy", "refresh"}, {"me5000"}, true},
      {"the copy, then the reply", {"send", "copy", "reply", "refresh"}, {"me5000"}, true},
      {"waiting for the reply", {"send"}, {"me1000"}, false},
      {"the timer keeps the waiting echo", {"send", "refresh"}, {"me1000"}, false},
      {"a reply whose copy never comes goes at the timer", {"send", "reply", "refresh"}, {}, true},
      {"before the timer the re-keyed echo stays", {"send", "reply"}, {"me5000"}, true},
      {"a failed send keeps the device's time and frees the input", {"send", "fail"}, {"me1000"}, true},
      {"a failed echo goes at the timer", {"send", "fail", "refresh"}, {}, true},
  };
  for (const Case& c : cases) {
    Views v;
    auto view = ChatView::Create(v.logic, v.ui, v.clock, "@global");
    for (const std::string& step : c.steps) {
      if (step == "send") {
        ASSERT_TRUE(view->Send("hello")) << c.name;
      } else if (step == "reply") {
        tproto::RespSendGlobalChatMessage reply;
        reply.timeOfSending = 5000;
        // Asserted so that a step with no effect ends the test here, instead of showing up later
        // as a puzzling difference in the rows.
        ASSERT_TRUE(v.rpc.AnswerWith(reply)) << c.name;
      } else if (step == "copy") {
        // Same sender and time as the re-keyed echo, so both resolve to "me5000". When the copy
        // comes before the reply, the echo is still at "me1000" and the later re-keying has to
        // merge into the copy's row.
        v.Profile().AddNewGlobalMessages({Line("me", 5000, "hello")});
        view->Show();
      } else if (step == "refresh") {
        view->Refresh();
      } else if (step == "fail") {
        ASSERT_TRUE(v.rpc.Fail()) << c.name;
      }
    }
    // The view's rows and the screen's rows are compared separately, so a row dropped on one side
    // without telling the other is caught.
    EXPECT_EQ(Keys(view->Rows()), c.rows) << c.name;
    EXPECT_EQ(Keys(v.ui.chatRows), c.rows) << c.name;
    EXPECT_EQ(v.ui.chatInputEnabled, c.inputOn) << c.name;
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(v.ui.faults.empty()) << c.name << ": " << v.ui.faults.front();
  }
}

TEST(ChatViewTest, OtherPlayersLinesGetRowsAndRefreshTheirRowWhenTheyChange) {
  Views v;
  auto view = ChatView::Create(v.logic, v.ui, v.clock, "room-1");
  // The view was created for a room, so its rows come from the battle messages; the views for
  // "@global" above read the global ones.
  v.Profile().AddNewBattleMessages({Line("a", 10, "x"), Line("b", 20, "y")});
  view->Show();
  view->Show();  // nothing new: no calls
  // The exact list proves two things: lines are shown in order of time, and the second Show added
  // no call.
  EXPECT_EQ(v.ui.calls, (std::vector<std::string>{"chat show a10", "chat show b20"}));
  // The room's send goes to that room.
  ASSERT_TRUE(view->Send("hi"));
  EXPECT_EQ(v.rpc.commands[0]->RpcType(), 42);
  // Only one send at a time.
  EXPECT_FALSE(view->Send("again"));
}

TEST(ChatViewTest, TheTextIsCutAndABlankTextIsNeverSent) {
  struct Case {
    const char* name;
    std::string typed;
    // No value means that Send must return false and leave neither a request nor an echo behind.
    std::optional<std::string> sent;
  };
  // One character of four bytes in UTF-8, which counts as two units in UTF-16. After 19 letters it
  // would end at unit 21, past the limit of 20, so it is dropped whole and 19 letters are sent.
  const std::string smile = "\xF0\x9F\x98\x80";
  // The order of cutting and testing for blanks matters: 20 spaces followed by "late" are cut to
  // the 20 spaces and only then found blank. Spaces around real text are kept, so nothing is
  // trimmed from what is sent.
  const std::vector<Case> cases = {
      {"as typed", "  hello  ", "  hello  "},
      {"spaces only", "    ", std::nullopt},
      {"empty", "", std::nullopt},
      {"tabs, new lines and a no-break space", "\t\n\xC2\xA0", std::nullopt},
      {"cut to 20 units", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
      {"a character that would half fit is left out", "abcdefghijklmnopqrs" + smile, "abcdefghijklmnopqrs"},
      {"blank after the cut", std::string(20, ' ') + "late", std::nullopt},
  };
  for (const Case& c : cases) {
    Views v;
    auto view = ChatView::Create(v.logic, v.ui, v.clock, "@global");
    EXPECT_EQ(view->Send(c.typed), c.sent.has_value()) << c.name;
    if (!c.sent) {
      EXPECT_TRUE(v.rpc.commands.empty()) << c.name;
      EXPECT_TRUE(v.ui.chatRows.empty()) << c.name;
      continue;
    }
    // The cast depends on the view being made for "@global"; a view for a room sends a different
    // command.
    EXPECT_EQ(static_cast<SendGlobalChatMessageCommand&>(*v.rpc.commands[0]).request.message, c.sent) << c.name;
    // The only row is the echo. It must carry the cut text, not the typed one, so that it matches
    // what the backend will return.
    const ChatMessageTO& echo = v.ui.chatRows.begin()->second;
    EXPECT_EQ(echo.text, c.sent) << c.name;
    EXPECT_EQ(echo.senderId, "me") << c.name;
    EXPECT_TRUE(echo.isRead) << c.name;
    EXPECT_FALSE(echo.roomId) << c.name;
  }
}

// Fills in the envelope only. Tests add the payload themselves, which lets them pair a type with a
// payload that does not belong to it.
AllianceNotificationTO Entry(AllianceNotificationType type, const std::string& id, int64_t time) {
  AllianceNotificationTO e;
  e.notificationType = type;
  e.notificationId = id;
  e.timeSent = time;
  return e;
}

// The entry and the chat line inside it get the same time, as they do when a reply files the
// player's own line.
AllianceNotificationTO ChatEntry(const std::string& id, int64_t time, const std::string& sender) {
  auto e = Entry(AllianceNotificationType::MessageAlliance, id, time);
  e.messageAllianceNotificationTO.GetOrCreate().message = Line(sender, time, "t");
  return e;
}

// The open flag alone decides whether the invitation is shown, so adding the same id again with
// false stands for closing it.
AllianceNotificationTO Invitation(const std::string& id, int64_t time, bool open) {
  auto e = Entry(AllianceNotificationType::PrivateBattleRequest, id, time);
  e.privateBattleRequestAllianceNotificationTO.GetOrCreate().isOpen = open;
  return e;
}

TEST(AllianceFeedViewTest, EachKindIsShownByItsOwnPredicate) {
  struct Case {
    const char* name;
    AllianceNotificationTO entry;
    std::optional<FeedElementKind> shown;
    // Kept and shown are separate matters: a heart beat or a closed invitation is accepted into
    // the feed yet gets no element, while an entry without an id is refused by the feed itself.
    bool kept = true;
  };
  auto join = Entry(AllianceNotificationType::JoinAlliance, "e", 1);
  join.joinAllianceMessageNotificationTO.GetOrCreate().playerId = "p";
  // Type and payload disagree here. The type picks the payload to look for, so a join entry that
  // carries only a leave payload shows nothing, and the same holds the other way round.
  auto joinWithLeave = Entry(AllianceNotificationType::JoinAlliance, "e", 1);
  joinWithLeave.leaveAllianceMessageNotificationTO.GetOrCreate().playerId = "p";
  auto leaveWithJoin = Entry(AllianceNotificationType::LeaveAlliance, "e", 1);
  leaveWithJoin.joinAllianceMessageNotificationTO.GetOrCreate();
  auto leave = Entry(AllianceNotificationType::LeaveAlliance, "e", 1);
  leave.leaveAllianceMessageNotificationTO.GetOrCreate();
  // The message payload exists but has no line in it, which is not enough for a chat element.
  auto emptyChat = Entry(AllianceNotificationType::MessageAlliance, "e", 1);
  emptyChat.messageAllianceNotificationTO.GetOrCreate();
  auto replay = Entry(AllianceNotificationType::AllianceReplay, "e", 1);
  replay.allianceReplayNotificationTO.GetOrCreate();
  auto chatTypedReplay = Entry(AllianceNotificationType::MessageAlliance, "e", 1);
  chatTypedReplay.allianceReplayNotificationTO.GetOrCreate();
  auto noId = ChatEntry("e", 1, "s");
  // The id names the element and links the versions of an entry, so the feed does not take an
  // entry without one.
  noId.notificationId.reset();
  const std::vector<Case> cases = {
      {"chat line", ChatEntry("e", 1, "s"), FeedElementKind::ChatLine},
      {"chat payload without its line", emptyChat, std::nullopt},
      {"join", join, FeedElementKind::JoinOrLeave},
      {"leave", leave, FeedElementKind::JoinOrLeave},
      {"join carrying only a leave payload", joinWithLeave, std::nullopt},
      {"leave carrying only a join payload", leaveWithJoin, std::nullopt},
      {"open invitation", Invitation("e", 1, true), FeedElementKind::RoomInvitation},
      {"closed invitation", Invitation("e", 1, false), std::nullopt},
      {"replay", replay, FeedElementKind::Replay},
      {"a chat type with a replay payload", chatTypedReplay, std::nullopt},
      {"heart beat", Entry(AllianceNotificationType::HeartBeat, "e", 1), std::nullopt},
      {"an unnamed type", Entry(static_cast<AllianceNotificationType>(42), "e", 1), std::nullopt},
      {"no id: never kept", noId, std::nullopt, false},
  };
  for (const Case& c : cases) {
    Views v;
    auto view = AllianceFeedView::Create(v.logic, v.ui, v.clock);
    EXPECT_EQ(AddAllianceNotification(v.Profile(), c.entry), c.kept) << c.name;
    view->Show();
    // Each case that has an id uses "e", so the expected map holds one element or none.
    std::map<std::string, FeedElementKind> expected;
    if (c.shown) expected["e"] = *c.shown;
    EXPECT_EQ(view->Elements(), expected) << c.name;
    EXPECT_EQ(v.ui.feedElements, expected) << c.name;
  }
}

TEST(AllianceFeedViewTest, TheNewestVersionOfAnIdDecidesItsOneElement) {
  Views v;
  auto view = AllianceFeedView::Create(v.logic, v.ui, v.clock);
  // The two entries have different ids and times 10 and 11, so they start as two elements shown in
  // that order.
  AddAllianceNotification(v.Profile(), Invitation("room", 10, true));
  AddAllianceNotification(v.Profile(), ChatEntry("line", 11, "s"));
  view->Show();
  // A newer version of the line refreshes its element; the invitation,
  // closed since, loses its element.
  AddAllianceNotification(v.Profile(), ChatEntry("line", 12, "s"));
  // The older, open version stays in the feed, but the one at time 13 is newer and closed, so the
  // room has to lose its element.
  AddAllianceNotification(v.Profile(), Invitation("room", 13, false));
  view->Show();
  // Two versions of "room" and two of "line" are stored. Versions add up in the feed, while the
  // screen has at most one element for an id.
  EXPECT_EQ(v.Profile().GetAllianceNotifications().size(), 4u);
  // The removal is reported before the refresh, although the closing at time 13 is newer than the
  // line at 12: elements that are gone are taken away first.
  EXPECT_EQ(v.ui.calls, (std::vector<std::string>{"feed show room room", "feed show chat line", "feed remove room",
                                                  "feed refresh chat line"}));
  // Kicked out: the feed empties and so does the screen.
  v.Profile().ClearAllianceNotifications();
  view->Show();
  EXPECT_TRUE(v.ui.feedElements.empty());
  EXPECT_TRUE(view->Elements().empty());
  EXPECT_TRUE(v.ui.faults.empty());
}

// Steps: "send" at device time 1000; "reply" with time 5000 and entry id
// "n-1"; "copy": the backend's entry under that id and time; "late": the
// backend's entry under that id with another time.
TEST(AllianceFeedViewTest, ThePlayersOwnLineIsOneEntryAndOneElement) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    // The number of entries in the profile's feed, counting each version of an id. It stays 0
    // while the echo waits, because the echo lives in the view and not in the feed.
    size_t feed;
    std::map<std::string, FeedElementKind> elements;
  };
  const std::map<std::string, FeedElementKind> one = {{"n-1", FeedElementKind::ChatLine}};
  // A reply files the line under "n-1" at 5000. A copy with the same id and time adds nothing, so
  // the feed stays at 1 in either order. A copy at 6000 differs in time, so it is stored as a
  // second version, making 2, and still shares the one element.
  const std::vector<Case> cases = {
      {"reply, then the backend's copy", {"send", "reply", "copy"}, 1, one},
      {"the backend's copy, then the reply", {"send", "copy", "reply"}, 1, one},
      {"a copy with another time is a second version", {"send", "reply", "late"}, 2, one},
      {"waiting for the reply", {"send"}, 0, {{"me1000", FeedElementKind::ChatLine}}},
      // Without the entry's id the echo cannot be filed; it goes at the next showing.
      {"a reply without the entry's id", {"send", "noid", "show"}, 0, {}},
  };
  for (const Case& c : cases) {
    Views v;
    auto view = AllianceFeedView::Create(v.logic, v.ui, v.clock);
    for (const std::string& step : c.steps) {
      if (step == "send") {
        ASSERT_TRUE(view->Send("hello")) << c.name;
      } else if (step == "reply") {
        tproto::RespSendAllianceMessage reply;
        reply.timeOfSending = 5000;
        reply.notificationId = "n-1";
        ASSERT_TRUE(v.rpc.AnswerWith(reply)) << c.name;
      } else if (step == "noid") {
        tproto::RespSendAllianceMessage reply;
        reply.timeOfSending = 5000;
        ASSERT_TRUE(v.rpc.AnswerWith(reply)) << c.name;
        // The input must come back even though this reply gave nothing to file, or the player
        // could not send again.
        EXPECT_TRUE(v.ui.chatInputEnabled) << c.name;
      } else if (step == "show") {
        view->Show();
      } else {
        // Takes both "copy" and "late": 5000 equals the reply's time and makes a duplicate, 6000
        // makes a new version.
        AddAllianceNotification(v.Profile(), ChatEntry("n-1", step == "copy" ? 5000 : 6000, "me"));
        view->Show();
      }
    }
    EXPECT_EQ(v.Profile().GetAllianceNotifications().size(), c.feed) << c.name;
    EXPECT_EQ(view->Elements(), c.elements) << c.name;
    EXPECT_EQ(v.ui.feedElements, c.elements) << c.name;
    EXPECT_TRUE(v.ui.faults.empty()) << c.name << ": " << v.ui.faults.front();
  }
  // The entry the reply files holds the sent line at the reply's time.
  Views v;
  auto view = AllianceFeedView::Create(v.logic, v.ui, v.clock);
  ASSERT_TRUE(view->Send("hello"));
  EXPECT_EQ(v.rpc.commands[0]->RpcType(), 48);
  tproto::RespSendAllianceMessage reply;
  reply.timeOfSending = 5000;
  reply.notificationId = "n-1";
  view.reset();  // the screen closed before the reply
  // With the view gone, the reply must still put the line into the profile, so the filing cannot
  // depend on the view being alive.
  v.rpc.AnswerWith(reply);
  ASSERT_EQ(v.Profile().GetAllianceNotifications().size(), 1u);
  const auto& kept = *v.Profile().GetAllianceNotifications()[0]->notification;
  // The device's time of 1000 must be replaced both in the entry and in the line within it; if
  // either kept it, the entry would not match the backend's copy.
  EXPECT_EQ(kept.timeSent, 5000);
  EXPECT_EQ(kept.messageAllianceNotificationTO->message->timeOfSending, 5000);
  EXPECT_EQ(kept.messageAllianceNotificationTO->message->text, "hello");
  EXPECT_TRUE(kept.IsMessageNotification());
}

PlayerInfoTO Ranked(const std::string& id, int32_t trophies) {
  PlayerInfoTO p;
  p.playerId = id;
  p.trophyCount = trophies;
  return p;
}

TEST(LeaderboardTest, RanksShareTiesOnBoardsAndNumberRowsInTheHallOfFame) {
  Views v;
  trelk::game::model::LeaderBoardTO board;
  // Unsorted on purpose, with a tie at 40 in which "c" comes before "b". The view has to sort by
  // trophies, highest first, and keep the given order within the tie.
  board.players = {Ranked("c", 40), Ranked("a", 50), Ranked("d", 30), Ranked("b", 40)};
  board.nextResetTime = 99;
  trelk::gameconfig::LeaderboardStorageConfig storage;
  storage.minPlayersRequiredForLeaderboardRewards = 5;
  const auto view = LeaderboardTabs::PlayerView(LeaderboardTab::League, board, 12, v.Profile(), &storage);
  std::vector<std::pair<std::string, int32_t>> rows;
  for (const auto& r : view.rows) rows.emplace_back(*r.row.playerId, r.rank);
  // Tied players share a rank and the next rank skips: 50 is first, both 40s are second, and 30 is
  // fourth, since three players stand above it.
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"c", 2}, {"b", 2}, {"d", 4}}));
  // "me" is not among the board's players, so this row is built from the profile and the position
  // 12 passed in.
  ASSERT_TRUE(view.ownRow);
  EXPECT_EQ(view.ownRow->rank, 12);
  EXPECT_EQ(view.ownRow->row.playerId, "me");
  EXPECT_FALSE(view.showRewards);  // 4 players, 5 needed
  // The minimum is inclusive: four players meet a requirement of four.
  storage.minPlayersRequiredForLeaderboardRewards = 4;
  EXPECT_TRUE(LeaderboardTabs::PlayerView(LeaderboardTab::League, board, 1, v.Profile(), &storage).showRewards);

  tproto::RespGetHallOfFame hall;
  auto& season = hall.hallsOfFame.emplace_back();
  season.storedTime = 7;
  season.leaderboard = board;
  const auto seasons = LeaderboardTabs::HallOfFame(hall);
  std::vector<int32_t> numbers;
  // The same board with the same tie, but here the rows are simply numbered, so "b" gets 3 where
  // the board above gave it 2.
  for (const auto& r : seasons.at(0).rows) numbers.push_back(r.rank);
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(LeaderboardTabs::HallOfFame({}).empty());
}

TEST(LeaderboardTest, TheOwnAllianceRowNeedsAPositivePosition) {
  struct Case {
    int32_t position;
    bool hasAlliance;
    std::optional<int32_t> ownRank;
  };
  // Zero and negative positions give no own row even with an alliance, and a good position gives
  // none without an alliance; both conditions are needed.
  const std::vector<Case> cases = {{0, true, std::nullopt}, {-1, true, std::nullopt}, {1, true, 1},
                                   {3, false, std::nullopt}};
  for (const Case& c : cases) {
    Views v;
    if (c.hasAlliance) {
      auto& alliance = v.Profile().player->playerAlliance.GetOrCreate();
      alliance.coreInfo.GetOrCreate().id = "mine";
      alliance.coreInfo->totalTrophies = 300;
      // Two empty members are enough, because the row's member count is taken from the size of
      // this list.
      alliance.membersInfo.GetOrCreate().members.resize(2);
    }
    tproto::RespGetAlliancesLeaderBoard reply;
    reply.ownAlliancePosition = c.position;
    const auto view = LeaderboardTabs::AllianceView(reply, v.Profile());
    // Asserted, not just expected, because the checks below read the rank out of the optional.
    ASSERT_EQ(view.ownRow.has_value(), c.ownRank.has_value()) << c.position;
    if (view.ownRow) {
      EXPECT_EQ(view.ownRow->rank, *c.ownRank);
      EXPECT_EQ(view.ownRow->row.id, "mine");
      EXPECT_EQ(view.ownRow->row.numberOfMembers, 2);
      EXPECT_EQ(view.ownRow->row.totalTrophies, 300);
    }
  }
  EXPECT_EQ(TimeLeftMs(1000, 400), 600);
  // The time left stops at zero: at the deadline it is 0, and 1000 minus 5000 also gives 0 instead
  // of -4000.
  EXPECT_EQ(TimeLeftMs(1000, 1000), 0);
  EXPECT_EQ(TimeLeftMs(1000, 5000), 0);
}

TEST(LeaderboardTest, EachTabFetchesOnceAndTheLeagueAsksForTheConfiguredSize) {
  Views v;
  auto tabs = LeaderboardTabs::Create(v.logic, v.ui);
  // The second call comes while the first request is still unanswered, so a request under way is
  // enough to stop another.
  tabs->ShowLeague();
  tabs->ShowLeague();
  tabs->ShowGlobalPlayers();
  tabs->ShowAlliances();
  tabs->ShowHallOfFame();
  tabs->ShowHallOfFame();
  std::vector<int32_t> types;
  for (const auto& c : v.rpc.commands) types.push_back(c->RpcType());
  // Six calls lead to four requests, in the order in which the tabs were first opened.
  EXPECT_EQ(types, (std::vector<int32_t>{63, 50, 54, 17}));
  EXPECT_EQ(v.rpc.BodyOf(0), (protobuf::Bytes{0x10, 0x32}));
  // A reply without its board shows an empty one.
  v.rpc.AnswerWith(tproto::RespGetLeagueLeaderboard{});
  ASSERT_TRUE(v.ui.playerBoard);
  EXPECT_TRUE(v.ui.playerBoard->rows.empty());
  // The player tabs share one board on the screen, so this reply replaces the league's board and
  // its tab changes with it.
  v.rpc.AnswerWith(tproto::RespGetGlobalBestTrophyLeaderBoard{});
  EXPECT_EQ(v.ui.playerBoard->tab, LeaderboardTab::GlobalPlayers);
  v.rpc.AnswerWith(tproto::RespGetAlliancesLeaderBoard{});
  v.rpc.AnswerWith(tproto::RespGetHallOfFame{});
  EXPECT_TRUE(v.ui.allianceBoard);
  // A hall of fame that arrived empty is different from one that never arrived: the value is set
  // and its list has no seasons.
  ASSERT_TRUE(v.ui.hallOfFame);
  EXPECT_TRUE(v.ui.hallOfFame->empty());
}

// The alliance id is held in two places, the core info and the player's alliance. A player in no
// alliance has no alliance object at all, which is the state a removal must lead to.
PlayerTO Member(const std::string& id, const std::optional<std::string>& alliance, AllianceRole role) {
  PlayerTO p;
  p.playerId = id;
  p.coreInfo.GetOrCreate().allianceId = alliance;
  p.coreInfo->allianceRole = role;
  if (alliance) p.playerAlliance.GetOrCreate().id = alliance;
  return p;
}

TEST(MemberAdministrationTest, TheLocalRankDecidesWhatIsOfferedOnAnotherMember) {
  struct Case {
    const char* name;
    AllianceRole local;
    PlayerTO shown;
    bool promote, demote, remove;
  };
  // An owner may promote and remove others in the same alliance, but demote only a lord, as a
  // member has no lower rank. A lord may only remove plain members. Another alliance, no alliance
  // or the player itself rules out all three.
  const std::vector<Case> cases = {
      {"owner on a member", AllianceRole::Owner, Member("p", "al", AllianceRole::Member), true, false, true},
      {"owner on a lord", AllianceRole::Owner, Member("p", "al", AllianceRole::Lord), true, true, true},
      {"lord on a member", AllianceRole::Lord, Member("p", "al", AllianceRole::Member), false, false, true},
      {"lord on a lord", AllianceRole::Lord, Member("p", "al", AllianceRole::Lord), false, false, false},
      {"member on a member", AllianceRole::Member, Member("p", "al", AllianceRole::Member), false, false, false},
      {"owner on another alliance", AllianceRole::Owner, Member("p", "other", AllianceRole::Member), false, false,
       false},
      {"owner on a player in none", AllianceRole::Owner, Member("p", std::nullopt, AllianceRole::Member), false,
       false, false},
      {"owner on itself", AllianceRole::Owner, Member("me", "al", AllianceRole::Owner), false, false, false},
  };
  for (const Case& c : cases) {
    Views v;
    v.Profile().player->coreInfo->allianceId = "al";
    v.Profile().player->coreInfo->allianceRole = c.local;
    auto admin = MemberAdministration::Create(v.logic, v.ui, c.shown);
    const MemberActions a = admin->Offered();
    EXPECT_EQ(a.promote, c.promote) << c.name;
    EXPECT_EQ(a.demote, c.demote) << c.name;
    EXPECT_EQ(a.remove, c.remove) << c.name;
    // Promote checks the same rule as the offer, so calling it when it is not offered returns
    // false.
    EXPECT_EQ(admin->Promote(), c.promote) << c.name;
    // An allowed promotion leaves a trace in one of two places: a request at once for a member, or
    // a confirmation for a lord. A refused one leaves both empty.
    EXPECT_EQ(v.rpc.commands.empty() && v.ui.confirmations.empty(), !c.promote) << c.name;
  }
}

TEST(MemberAdministrationTest, RepliesUpdateTheShownRankAndAHandOverMakesTheOwnerALord) {
  Views v;
  v.Profile().player->coreInfo->allianceId = "al";
  v.Profile().player->coreInfo->allianceRole = AllianceRole::Owner;
  auto admin = MemberAdministration::Create(v.logic, v.ui, Member("p", "al", AllianceRole::Member));
  ASSERT_TRUE(admin->Promote());
  EXPECT_EQ(v.rpc.commands.back()->RpcType(), 31);
  EXPECT_FALSE(v.ui.memberActions.enabled);
  // The owner may remove this member, so the refusal comes only from the promotion still waiting
  // for its reply.
  EXPECT_FALSE(admin->Remove());  // one request at a time
  v.rpc.AnswerWith(tproto::RespPromoteAllianceMember{});
  EXPECT_EQ(admin->Shown().coreInfo->allianceRole, AllianceRole::Lord);
  EXPECT_TRUE(v.ui.memberActions.enabled);

  // Promoting a lord hands the ownership on, once confirmed.
  ASSERT_TRUE(admin->Promote());
  // The count is still the one from the first promotion: handing over the ownership sends nothing
  // until the player confirms.
  EXPECT_EQ(v.rpc.commands.size(), 1u);
  ASSERT_TRUE(v.ui.Confirm());
  EXPECT_EQ(v.rpc.commands.back()->RpcType(), 33);
  v.rpc.AnswerWith(tproto::RespTransferAllianceOwnership{});
  EXPECT_EQ(admin->Shown().coreInfo->allianceRole, AllianceRole::Owner);
  // The hand-over changes two players: the shown one becomes the owner and the local one, in the
  // profile, drops to lord. Later offers are worked out from that new rank.
  EXPECT_EQ(v.Profile().player->coreInfo->allianceRole, AllianceRole::Lord);
  // Now a lord: nothing more to do on the owner.
  EXPECT_FALSE(admin->Offered().remove);

  // The local player is a lord by now, which still allows removing a plain member.
  auto second = MemberAdministration::Create(v.logic, v.ui, Member("q", "al", AllianceRole::Member));
  ASSERT_TRUE(second->Remove());
  tproto::RespRemoveAllianceMember busy;
  // The reply arrives but carries a refusal, so the shown member must stay in the alliance and the
  // player gets a failure notice.
  busy.status = tproto::EditAllianceMemberRespStatus::MemberBeingEdited;
  v.rpc.AnswerWith(busy);
  EXPECT_EQ(v.ui.notices.back(), "AllianceMember_ActionFailed");
  EXPECT_EQ(second->Shown().coreInfo->allianceId, "al");
  // A refused request must not block the next one, so the same removal can be tried again.
  ASSERT_TRUE(second->Remove());
  v.rpc.AnswerWith(tproto::RespRemoveAllianceMember{});
  // Both places that name the alliance have to be cleared, or the removed player would still look
  // like a member in one of them.
  EXPECT_FALSE(second->Shown().coreInfo->allianceId);
  EXPECT_FALSE(second->Shown().playerAlliance);
  EXPECT_EQ(v.ui.notices.back(), "AllianceMember_Removed");
}

}  // namespace
