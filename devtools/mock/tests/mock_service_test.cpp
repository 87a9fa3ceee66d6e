// The mock service's dispatch: which requests it answers, how (payload or
// full answer), the deletion audits it remembers, when it saves, and the
// client's idle poll it sends on the engine's frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "devtools/mock/mock_player_file.h"
#include "devtools/mock/testing/mock_fixture.h"
#include "player/audits.h"

namespace {

using trelk::mock::fixture::MockHarness;

// Lists the inbox ids of a poll in their order. The poll must have been answered in full, since
// the headers are read without a check. A message without an id still takes a place, which keeps
// the count right.
std::vector<std::string> InboxIds(const PollCommand& poll) {
  std::vector<std::string> ids;
  for (const auto& n : poll.respHeaders->notifications) ids.push_back(n.notificationId.value_or(""));
  return ids;
}

// The comparison is exact and in ascending order, so a new handler needs its number added here at
// the right place.
TEST(MockService, AnswersExactlyItsRequestTable) {
  MockHarness h;
  const std::vector<int32_t> expected = {1,  4,  6,  16, 17, 20, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 38,
                                         39, 41, 42, 43, 45, 47, 48, 50, 51, 52, 53, 54, 56, 57, 58, 59, 62, 63, 64};
  EXPECT_EQ(h.service->HandledRequestTypes(), expected);
}

// Such a command gets neither an answer nor a failure, so code that waits for one of the callbacks
// goes on waiting. The request is still filled in and the player still saved.
TEST(MockService, AnUnhandledCommandIsPreparedAndSavedButNeverAnswered) {
  MockHarness h;
  h.NewPlayer();
  auto command = std::make_shared<GetBattleCommand>(std::string("ticket"));
  bool answered = false;
  bool failed = false;
  command->OnResponded = [&](const auto&) { answered = true; };
  command->OnFailed = [&](const auto&) { failed = true; };
  h.Run(command);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(command->rpcRequest.requestBody.has_value());
  EXPECT_TRUE(command->rpcRequest.rpcHeader.has_value());
  EXPECT_TRUE(MockPlayerFile(h.files).Exists());
}

TEST(MockService, ABusyFlagChangesNothing) {
  MockHarness h;
  h.NewPlayer();
  auto command = std::make_shared<GetFriendsCommand>(0, 20);
  size_t friends = 0;
  command->OnResponded = [&](const auto& infos) { friends = infos.size(); };
  // Calls the service directly in order to pass the busy flag. The count starts at 0, so an answer
  // held back by the flag would fail the check.
  h.service->ExecuteCmd(command, true);
  EXPECT_EQ(friends, 5u);
}

TEST(MockService, OnlyFullAnswersApplyReplyHeaders) {
  MockHarness h;
  h.NewPlayer();
  // Switched on before the poll, whose answer is expected to bring one global chat message.
  h.context.pulling.SetGlobalChat(true);

  auto friends = h.Run(std::make_shared<GetFriendsCommand>(0, 20));
  EXPECT_FALSE(friends->respHeaders.has_value());
  // The starting value is still there, which shows that an answer with only a payload leaves the
  // server clock alone. The poll below brings it down to 0.
  EXPECT_EQ(h.context.serverTime.minResponseTime, INT64_MAX);

  auto poll = std::make_shared<PollCommand>();
  bool polled = false;
  poll->OnResponded = [&] { polled = true; };
  h.Run(poll);
  EXPECT_TRUE(polled);
  ASSERT_TRUE(poll->respHeaders.has_value());
  // The header's time is the device's own: the server clock stays on it.
  EXPECT_EQ(h.context.serverTime.NowMs(), h.context.deviceClock.UtcNowMs());
  EXPECT_EQ(h.context.serverTime.minResponseTime, 0);
  EXPECT_EQ(h.context.notifications.notifications.size(), 20u);
  ASSERT_EQ(h.context.globalChat.size(), 1u);
  EXPECT_EQ(h.context.globalChat[0].senderId, "MW");
}

TEST(MockService, DeletedInboxMessagesStayAwayForTheServicesLife) {
  struct Case {
    const char* name;
    std::function<void(MockHarness&)> act;
    // Whether message "7" must be missing from both polls, leaving 19 of the 20 messages.
    bool sevenGone;
  };
  const std::vector<Case> cases = {
      {"a deletion audit", [](MockHarness& h) {
         h.service->QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(std::string("7")));
       }, true},
      {"a deletion audit without body", [](MockHarness& h) {
         h.service->QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(std::nullopt));
       }, false},
      {"a deletion inside a batch of audits", [](MockHarness& h) {
         // A deletion is remembered only when queued singly; the same audit inside a batch leaves
         // the inbox whole.
         h.service->QueueAuditChanges({std::make_shared<DeleteNotificationAuditChange>(std::string("7"))});
       }, false},
      {"a deletion, then a new service", [](MockHarness& h) {
         h.service->QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(std::string("7")));
         // The deletions are kept in the service object and not in the player file, so a new
         // service shows the message again.
         h.RestartService();
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MockHarness h;
    h.NewPlayer();
    c.act(h);
    EXPECT_TRUE(MockPlayerFile(h.files).Exists());
    // The second poll shows that a deletion lasts beyond the first answer after it.
    for (int poll = 0; poll < 2; ++poll) {
      auto command = h.Run(std::make_shared<PollCommand>());
      const std::vector<std::string> ids = InboxIds(*command);
      EXPECT_EQ(ids.size(), c.sevenGone ? 19u : 20u);
      EXPECT_EQ(std::find(ids.begin(), ids.end(), "7") == ids.end(), c.sevenGone);
    }
  }
}

TEST(MockService, ANestedCommandIsSavedBeforeTheOuterOne) {
  MockHarness h;
  h.NewPlayer();
  int saves = 0;
  // Counts only replacements of the player file, so writes to other files do not disturb the
  // numbers.
  h.files.SetBeforeReplaceHookForTesting([&](const std::string&, const std::string& target) {
    if (target == MockPlayerFile(h.files).Path()) ++saves;
  });
  // The starting value of -1 tells a callback that did not run from one that ran before any save.
  int savesWhenInnerReturned = -1;
  auto outer = std::make_shared<GetFriendsCommand>(0, 20);
  outer->OnResponded = [&](const auto&) {
    // The inner command runs to its end, its save included, while the outer one is still in its
    // callback. The outer one saves after that, which makes two.
    h.Run(std::make_shared<GetFriendsCommand>(0, 20));
    savesWhenInnerReturned = saves;
  };
  h.Run(outer);
  EXPECT_EQ(savesWhenInnerReturned, 1);
  EXPECT_EQ(saves, 2);
}

TEST(MockService, WithoutAPlayerAnExistingFileStaysAsItWas) {
  MockHarness h;
  h.NewPlayer("first");
  // This command creates the file; building a player alone writes none.
  h.Run(std::make_shared<GetFriendsCommand>(0, 20));
  const auto before = h.files.ReadBytes(MockPlayerFile(h.files).Path());
  // From here on there is nothing to save. Neither a command nor an audit may then overwrite the
  // file or empty it.
  h.context.client.profile.player.reset();
  h.Run(std::make_shared<CreatePrivateRoomCommand>(trelk::game::proto::PrivateRoomType::Friendly, std::nullopt,
                                                   std::nullopt));
  h.service->QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(std::string("1")));
  EXPECT_EQ(h.files.ReadBytes(MockPlayerFile(h.files).Path()), before);
}

// The exception leaves Run before the save is reached, so a failed command cannot put a
// half-changed player on disk.
TEST(MockService, AFailingHandlerLeavesWithoutSaving) {
  MockHarness h;
  h.NewPlayer();
  auto gacha = std::make_shared<PlayGatchaCommand>(std::string("no-such-gacha"), std::nullopt, std::nullopt);
  EXPECT_THROW(h.Run(gacha), std::invalid_argument);
  EXPECT_FALSE(MockPlayerFile(h.files).Exists());
}

// The idle poll runs on the engine's frames and is timed on the server clock,
// which moves with the device clock here: frames of 100 ms, both moved.
constexpr int64_t kFrameMs = 100;

// The server times, from the idle start, of the polls answered in `ms`.
std::vector<int64_t> PollsWhileIdle(MockHarness& h, int64_t ms) {
  const int64_t start = h.context.serverTime.NowMs();
  std::vector<int64_t> at;
  for (int64_t passed = 0; passed < ms; passed += kFrameMs) {
    // The counter is read before the frame and compared after it, so two polls in one frame would
    // be recorded as two equal times.
    const int32_t before = h.service->pollsAnswered;
    // The clock moves before the frame runs, so the frame already sees the new time and the
    // recorded times are multiples of 100.
    h.context.deviceClock.AdvanceMs(kFrameMs);
    h.engine.loop.Step(static_cast<double>(kFrameMs) / 1000);
    for (int32_t i = before; i < h.service->pollsAnswered; ++i) at.push_back(h.context.serverTime.NowMs() - start);
  }
  return at;
}

// A player, the server clock known (as the login leaves it) and a command
// just sent.
void ReadyToIdle(MockHarness& h) {
  h.NewPlayer();
  // Makes the server clock known; without this step no idle poll is sent, whatever time passes.
  // The command after it is the point from which the wait is counted.
  h.context.serverTime.SetCurrentTime(h.context.deviceClock.UtcNowMs(), 0);
  h.Run(std::make_shared<GetFriendsCommand>(0, 20));
}

TEST(MockService, PollsOncePerIdleDelayOnlyWhenTheClockIsKnownAndNotSilent) {
  struct Case {
    const char* name;
    std::function<void(MockHarness&)> before;
    std::vector<int64_t> polls;
  };
  // The delay is 5 s: a poll on the first frame past it, counted from the
  // last command, the previous poll included.
  const std::vector<int64_t> everyDelay = {5100, 10200, 15300, 20400};
  // With the last command at 0, the frame at 5,000 is not yet past the delay and the one at 5,100
  // is. The next poll counts from there, giving 10,200, and a fifth at 25,500 would fall outside
  // the 21 seconds. A delay of 8 s gives 8,100 and 16,200 in the same way.
  const std::vector<Case> cases = {
      {"idle", [](MockHarness&) {}, everyDelay},
      {"silent", [](MockHarness& h) { h.service->SwitchOnSilentMode(); }, {}},
      {"silent, then not", [](MockHarness& h) {
         h.service->SwitchOnSilentMode();
         h.service->SwitchOffSilentMode();
       }, everyDelay},
      {"a longer configured delay", [](MockHarness& h) { h.context.rpcConfig.FlushAuditDelaySeconds = 8; },
       {8100, 16200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MockHarness h;
    ReadyToIdle(h);
    // Applied after the last command, so the cases also show that a changed delay reaches a
    // service already running and that leaving silent mode does not restart the wait.
    c.before(h);
    EXPECT_EQ(PollsWhileIdle(h, 21'000), c.polls);
  }
}

// The server clock is left unset here, so four delays may pass without a poll and the inbox stays
// empty.
TEST(MockService, NoIdlePollBeforeTheServerClockIsKnown) {
  MockHarness h;
  h.NewPlayer();
  EXPECT_TRUE(PollsWhileIdle(h, 21'000).empty());
  EXPECT_EQ(h.context.notifications.notifications.size(), 0u);
}

TEST(MockService, TheIdlePollIsAnsweredAsTheClientsOwn) {
  MockHarness h;
  ReadyToIdle(h);
  // 5,100 ms is the shortest time that contains a poll, so exactly one answer has filled what is
  // checked below.
  ASSERT_EQ(PollsWhileIdle(h, 5'100).size(), 1u);
  // The inbox and the alliance feed came with it.
  EXPECT_EQ(h.context.notifications.notifications.size(), 20u);
  EXPECT_FALSE(h.context.notifications.allianceNotifications.empty());
}

TEST(MockService, ACommandSentRestartsTheIdleWait) {
  MockHarness h;
  ReadyToIdle(h);
  // Stops one second short of the delay, so the next command arrives while the wait is still
  // running.
  EXPECT_TRUE(PollsWhileIdle(h, 4'000).empty());
  h.Run(std::make_shared<GetFriendsCommand>(0, 20));
  // By now 9 seconds have passed since the first command. Had the second not restarted the wait, a
  // poll would have come at 5,100.
  EXPECT_TRUE(PollsWhileIdle(h, 5'000).empty());
  // The times count from the start of this call, so the poll on its single frame reads 100, which
  // is 5,100 after the last command.
  EXPECT_EQ(PollsWhileIdle(h, 100), std::vector<int64_t>{100});
  // A poll the client sends itself counts as the last command too.
  h.Run(std::make_shared<PollCommand>());
  // One idle poll and the client's own: both go through the same counter.
  EXPECT_EQ(h.service->pollsAnswered, 2);
  EXPECT_TRUE(PollsWhileIdle(h, 5'000).empty());
  EXPECT_EQ(PollsWhileIdle(h, 100), std::vector<int64_t>{100});
}

}  // namespace
