/*
 * Drives the game's RPC service against a scripted backend over a real connection and checks what
 * went over the wire, what reached the commands and what the player saw. A test scripts replies
 * for a request type, queues audit changes, executes commands, then pumps frames until a condition
 * holds; the recorded requests and the UI log are compared at the end. The network side runs on
 * its own thread while replies are handed over in frames, so several tests wait without pumping to
 * hold the loop at a chosen moment. The thread running through them is the audit ledger: an audit
 * queued before a command must end up in an answered request exactly once, through resends,
 * prompts, restarts and refused headers. Prompts, reload notices, polling and gateway verdicts are
 * covered around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/rpc/gateway_codec.h"
#include "net/testing/wait.h"

namespace {

using net::backend_testing::AuditNames;
using net::backend_testing::BackendFixture;
using net::backend_testing::RecordedRequest;
using net::backend_testing::ScriptedReply;
using net::backend_testing::TestAuditChange;
using trelk::game::model::ChatMessageTO;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using trelk::game::model::PlayerTO;
using trelk::game::proto::ConfigInfo;
using trelk::game::proto::RespHeaders;

// Gives the audits made here type 7, which the first test finds again as auditType in the sent
// request; the name tells one audit from another.
std::shared_ptr<TestAuditChange> Audit(const std::string& name) { return std::make_shared<TestAuditChange>(7, name); }

NotificationTO Notification(const std::string& id, NotificationType type = NotificationType::Message) {
  NotificationTO n;
  n.notificationId = id;
  n.notificationType = type;
  return n;
}

// Without an id the player part names nobody. The hostile header test passes "player-2" here to
// make the part belong to someone other than the local "player-1".
PlayerTO PlayerWithName(const std::string& name, std::optional<std::string> id = std::nullopt) {
  PlayerTO p;
  p.playerId = std::move(id);
  p.profile.emplace().playerName = name;
  return p;
}

ConfigInfo Info(const std::string& version) {
  ConfigInfo i;
  i.version = version;
  i.urlToDownload = "https://cdn/" + version;
  return i;
}

// Each audit name over the requests the backend answered.
std::map<std::string, int> AnsweredAudits(const std::vector<RecordedRequest>& requests) {
  // A name carried by two answered requests counts 2, and one seen just in unanswered requests has
  // no entry. Comparing the whole map with {{"a", 1}} therefore catches a lost audit, a doubled
  // one and an unexpected one in a single check.
  std::map<std::string, int> counts;
  for (const RecordedRequest& r : requests) {
    // A request sent three times without a reply is recorded three times with the same audits;
    // skipping those records keeps resends from looking like duplicates.
    if (!r.answered) continue;
    for (const std::string& name : AuditNames(r.request)) ++counts[name];
  }
  return counts;
}

// The position is nonzero so that a test can tell a delivered body from its own variable, which
// starts at 0.
tproto::RespGetLeagueLeaderboard Page() {
  tproto::RespGetLeagueLeaderboard page;
  page.playerPosition = 4;
  return page;
}

// Each test starts with a connected client. Tests that change a setting the client reads when it
// is made must call StartAndConnect again, since the one made here already has the old value.
class BackendServiceTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the bodies can use f.service
  // without checking the connection again.
  void SetUp() override { ASSERT_TRUE(f.StartAndConnect()); }
  std::shared_ptr<PollCommand> Poll() { return std::make_shared<PollCommand>(); }

  BackendFixture f;
};

// Three audits are queued through both entry points, single and list, and must come out in one
// request in queue order. The second command then shows that the queue was emptied by the first.
TEST_F(BackendServiceTest, QueuedAuditsRideWithTheNextCommandOnceWithTheRequestHeader) {
  f.service->QueueAuditChange(Audit("a0"));
  f.service->QueueAuditChanges({Audit("a1"), Audit("a2")});
  // These values are set after connecting and before the command runs, so they show up in the
  // request just if the header is put together when the command is sent.
  f.context.language = 4;
  f.context.pulling.SetChatRoomId("@global");
  f.context.tickets.ticket = "ticket-9";
  auto join = std::make_shared<JoinLobbyCommand>("slot-3");
  ASSERT_TRUE(f.Run(join));
  EXPECT_TRUE(f.service->auditChanges.empty());
  ASSERT_TRUE(f.Run(Poll()));

  const auto requests = f.backend.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto& first = requests[0].request;
  EXPECT_EQ(first.requestType, 4);
  EXPECT_EQ(first.clientVersion, "1.2.3");
  EXPECT_EQ(first.authenticationTicket, "ticket-9");
  ASSERT_EQ(first.auditChanges.size(), 3u);
  // The ids number the audits inside the request from 0 in queue order: a0 gets 0, a1 gets 1, a2
  // gets 2.
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(first.auditChanges[i].id, i);
    EXPECT_EQ(first.auditChanges[i].auditType, 7);
  }
  EXPECT_EQ(AuditNames(first), (std::vector<std::string>{"a0", "a1", "a2"}));
  // gameConfigVersion "57", language 4, pulling flags (1, 2, 10 set), device id.
  const protobuf::Bytes header{0x12, 0x02, '5', '7', 0x18, 0x04, 0x22, 0x06, 0x08, 0x01, 0x10, 0x01, 0x50, 0x01,
                               0x2a, 0x08, 'd',  'e',  'v',  'i',  'c',  'e',  '-',  '1'};
  // Comparing raw bytes pins the field order and shows that nothing else is written, which a
  // decoded comparison would not.
  EXPECT_EQ(first.rpcHeader, header);
  EXPECT_TRUE(requests[1].request.auditChanges.empty());
  // A poll has no body of its own. The optional must stay empty, which is different from holding
  // an empty body.
  EXPECT_FALSE(requests[1].request.requestBody.has_value());
}

TEST_F(BackendServiceTest, ReplyHeaderPartsApplyInOrderAndTheInvalidVersionErrorStopsEverything) {
  // A finished configuration update reloads, which would race the second
  // request; this scenario is about the header order and the 40010 error.
  f.completeConfigUpdates = false;
  // The header fills the player, both notification lists, both version infos and the chat at once,
  // so one reply shows the order in which the parts are applied.
  RespHeaders headers;
  headers.player = PlayerWithName("Ada");
  headers.notifications = {Notification("n1"), Notification("n2")};
  trelk::game::model::AllianceNotificationTO feed;
  feed.notificationId = "f1";
  feed.timeSent = 3;
  feed.notificationType = trelk::game::model::AllianceNotificationType::MessageAlliance;
  headers.allianceNotifications = {feed};
  headers.gameConfigInfo = Info("58");
  headers.localisationInfo = Info("loc-3");
  ChatMessageTO line;
  line.text = "hi";
  headers.newGlobalChatMessages = {line};
  ScriptedReply reply = ScriptedReply::Answer();
  reply.headers = headers;
  f.backend.Script(GameRequestType::GetHallOfFame, {reply});
  // The listener looks at the profile at the moment it is called. Had the notifications been
  // applied first, the event text would lack "after player" and the list compared below would
  // differ.
  f.context.notifications.AddReceiveListener(NotificationType::Message, [&](const NotificationTO& n) {
    const auto& player = f.context.client.profile.player;
    // The player part is already in place when the notifications arrive.
    const bool applied = player && player->profile && player->profile->playerName == "Ada";
    f.context.events.push_back(std::string(applied ? "notification after player " : "notification ") +
                               *n.notificationId);
  });
  f.context.notifications.AddReceiveListener(
      trelk::game::model::AllianceNotificationType::MessageAlliance,
      [&](const trelk::game::model::AllianceNotificationTO& n) { f.context.events.push_back("feed " + *n.notificationId); });
  auto hall = std::make_shared<GetHallOfFameCommand>();
  bool responded = false;
  hall->OnResponded = [&](const tproto::RespGetHallOfFame&) {
    // Pushing into the same event list as the header parts proves that the command's own callback
    // runs after the whole header.
    f.context.events.push_back("body");
    responded = true;
  };
  ASSERT_TRUE(f.Run(hall));
  f.Frame();
  EXPECT_TRUE(responded);
  EXPECT_EQ(f.context.events,
            (std::vector<std::string>{"notification after player n1", "notification after player n2", "feed f1", "config",
                                      "localisation", "chat", "body"}));
  // The player part was built without an id, and applying it must not wipe the one the profile
  // already has.
  EXPECT_EQ(f.context.client.profile.playerId, "player-1");
  EXPECT_GT(f.context.serverTime.minResponseTime, -1);

  // The invalid-version error: its header is not applied, the client goes
  // and only the store popup is left.
  f.context.events.clear();
  // The reload flag is false here, so what follows comes from the code 40010 and not from the
  // reload path that ErrorRepliesTest covers.
  ScriptedReply invalid = ScriptedReply::Error(40010, "old client", false);
  RespHeaders other;
  // Eve and n3 are markers: if this header were applied, the player name would change or a
  // notification event would appear in the cleared list.
  other.player = PlayerWithName("Eve");
  other.notifications = {Notification("n3")};
  invalid.headers = other;
  f.backend.Script(GameRequestType::GetHallOfFame, {invalid});
  auto again = std::make_shared<GetHallOfFameCommand>();
  bool failed = false;
  again->OnFailed = [&](const net::rpc::RpcResponse&) { failed = true; };
  // Run still succeeds although neither callback of the command is called: the service handles
  // this error alone and the caller is not told.
  ASSERT_TRUE(f.Run(again));
  f.Frames(2);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(f.context.events.empty());
  EXPECT_EQ(f.context.client.profile.player->profile->playerName, "Ada");
  // The client is gone, yet the service does not count as stopped (checked at the end). Errors
  // that lead to a reload do set that flag.
  EXPECT_EQ(f.service->GetRpcService(), nullptr);
  EXPECT_EQ(f.context.ui.closedDialogs, std::vector<std::string>{"LoginDialog"});
  const auto* popup = f.context.ui.Last();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->spec.title, "[InvalidClientVersion_Title]");
  // Button 0 of the popup opens the store page of the build.
  f.context.ui.Press(popup->id, 0);
  EXPECT_EQ(f.context.ui.openedUrls, std::vector<std::string>{f.context.build.storePageUrl});
  EXPECT_FALSE(f.service->stopped);
}

// The reply carries neither a header nor a server time stamp. The body must still be delivered,
// and the clock must keep its starting state.
TEST_F(BackendServiceTest, AReplyWithoutHeaderReachesTheCommandAndLeavesTheClockAlone) {
  ScriptedReply bare = ScriptedReply::AnswerWith(Page());
  bare.stampServerTime = false;
  f.backend.Script(GameRequestType::GetLeagueLeaderboard, {bare});
  auto board = std::make_shared<GetLeagueLeaderboardCommand>(0, 10);
  int32_t position = 0;
  board->OnResponded = [&](const tproto::RespGetLeagueLeaderboard& r) { position = r.playerPosition; };
  ASSERT_TRUE(f.Run(board));
  EXPECT_EQ(position, 4);
  // INT64_MAX is the value from before any stamped reply, so equality here means the server time
  // is still unknown.
  EXPECT_EQ(f.context.serverTime.minResponseTime, INT64_MAX);
  EXPECT_FALSE(board->respHeaders.has_value());
  // Without a known server time no poll is due.
  f.service->SwitchOffSilentMode();
  // A minute is far beyond the 5 s after which a poll goes out once the server time is known. The
  // single recorded request is the leaderboard command.
  f.context.deviceClock.AdvanceMs(60000);
  f.Frames(3);
  EXPECT_EQ(f.backend.Requests().size(), 1u);
}

// Checks both sides of the boundary: exactly 5000 ms of inactivity sends nothing, 5001 ms sends a
// poll. The build's value of 1 second would have sent it much earlier.
TEST_F(BackendServiceTest, APollGoesOutAfterMoreThanTheFlushDelayWithoutActivity) {
  // The delay is the client-wide default, whatever the build gives its client.
  f.context.build.rpcServiceConfig.FlushAuditDelaySeconds = 1;
  ASSERT_TRUE(f.Run(Poll()));  // the server time becomes known
  // Polls are held back in silent mode, so it has to be switched off before the delay can be
  // observed.
  f.service->SwitchOffSilentMode();
  const size_t before = f.backend.Requests().size();
  const int64_t start = f.service->lastCmdActiveTime;
  // Moves the clock to an absolute distance from the last activity, not by a step. If the server
  // time already reads start + 20, moveTo(5000) advances the device clock by 4980 ms, so time
  // spent earlier in the test does not shift the boundary.
  auto moveTo = [&](int64_t elapsed) {
    f.context.deviceClock.AdvanceMs(start + elapsed - f.context.serverTime.NowMs());
    f.engine.loop.Step(0);
  };
  // The network thread may take a poll's answer before the next look, which
  // ends it as outgoing: a new send counts too.
  const int32_t sent = f.service->GetRpcService()->SequenceId();
  // Either sign is enough: a request still outgoing, or a sequence number that moved because one
  // was sent and has ended already.
  auto polled = [&] {
    const net::rpc::RpcService* rpc = f.service->GetRpcService();
    return rpc->HasOutgoingRequest() || rpc->SequenceId() != sent;
  };
  moveTo(5000);
  EXPECT_FALSE(polled());
  moveTo(5001);
  EXPECT_TRUE(polled());
  // The send is seen in the client first; the backend records it a little later on its own side,
  // hence the wait before reading the requests.
  ASSERT_TRUE(f.backend.WaitForRequests(before + 1));
  EXPECT_EQ(f.backend.Requests().back().request.requestType, 1);

  // Silent mode sends none.
  ASSERT_TRUE(f.PumpUntil([&] { return !f.service->GetRpcService()->HasOutgoingRequest(); }));
  f.service->SwitchOnSilentMode();
  // The count is taken after the poll ended, so the comparison below covers just the silent
  // minute.
  const size_t afterPoll = f.backend.Requests().size();
  f.context.deviceClock.AdvanceMs(60000);
  f.Frames(3);
  EXPECT_FALSE(f.service->GetRpcService()->HasOutgoingRequest());
  EXPECT_EQ(f.backend.Requests().size(), afterPoll);
}

// The silent first reply keeps the request slot taken. The update is executed with true as second
// argument, which lets it be dropped when the slot is busy, where the other commands wait their
// turn.
TEST_F(BackendServiceTest, ABusyPollIsDroppedAndKeepsTheQueuedAudits) {
  f.backend.Script(GameRequestType::GetHallOfFame, {ScriptedReply::Silence(), ScriptedReply::Answer()});
  auto hall = std::make_shared<GetHallOfFameCommand>();
  f.service->ExecuteCmd(hall, false);
  // Waiting until the backend has the first request makes sure the slot is really busy when the
  // update is tried.
  ASSERT_TRUE(f.backend.WaitForRequests(1));
  f.service->QueueAuditChange(Audit("late"));
  auto update = std::make_shared<UpdateLobbyCommand>("b1");
  f.service->ExecuteCmd(update, true);
  // The order matters inside the service: a command that took the queue before finding the slot
  // busy would carry "late" away with it when dropped.
  EXPECT_EQ(f.service->auditChanges.size(), 1u);
  EXPECT_TRUE(update->audits.empty());
  // The first send stays unanswered, so this completes through the resend, which takes the second
  // scripted reply.
  ASSERT_TRUE(f.PumpUntil([&] { return hall->replies == 1; }));
  ASSERT_TRUE(f.Run(Poll()));
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), (std::map<std::string, int>{{"late", 1}}));
  EXPECT_TRUE(f.backend.RequestsOfType(7).empty());
}

TEST_F(BackendServiceTest, CommandsWaitingForTheNetworkShareOnePromptAndRunOnceEachInOrder) {
  f.context.reachable = false;
  f.service->QueueAuditChange(Audit("x"));
  auto first = std::make_shared<GetHallOfFameCommand>();
  auto second = std::make_shared<GetLeagueLeaderboardCommand>(0, 20);
  f.service->ExecuteCmd(first, false);
  f.service->ExecuteCmd(second, false);
  // The same command is executed twice on purpose. Three calls leave two waiting entries, because
  // a command already waiting is not added again.
  f.service->ExecuteCmd(first, false);
  auto open = f.context.ui.Open();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->spec.title, "[ErrorTitle_NoInternetConnection]");
  EXPECT_EQ(open[0]->spec.message, "[Error_NoInternetConnection]");
  ASSERT_EQ(open[0]->spec.buttons.size(), 1u);
  EXPECT_EQ(open[0]->spec.buttons[0].label, "[Reconnect]");
  EXPECT_EQ(f.service->cmdsToRunOnReconnect.size(), 2u);

  // Still offline: the prompt comes back, nothing is sent.
  f.context.ui.Press(open[0]->id, 0);
  open = f.context.ui.Open();
  ASSERT_EQ(open.size(), 1u);
  f.Frames(3);
  EXPECT_TRUE(f.backend.Requests().empty());

  f.context.reachable = true;
  f.context.ui.Press(open[0]->id, 0);
  // Both replies have to arrive, since the two commands share one request slot and go out one
  // after the other.
  ASSERT_TRUE(f.PumpUntil([&] { return first->replies == 1 && second->replies == 1; }));
  // Extra frames give a wrongly repeated command time to reach the backend before the requests are
  // counted.
  f.Frames(30);
  const auto requests = f.backend.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].request.requestType, 17);
  EXPECT_EQ(requests[1].request.requestType, 63);
  // The audit was queued before both commands, so it rides with the one executed first, even
  // though it went out much later.
  EXPECT_EQ(AuditNames(requests[0].request), std::vector<std::string>{"x"});
  EXPECT_TRUE(f.service->cmdsToRunOnReconnect.empty());
  EXPECT_FALSE(f.service->reconnecting);
}

// Follows a command through its resends into the waiting list, then lets the player close the
// prompt. The audits it took must stay with it the whole way.
TEST_F(BackendServiceTest, AnUnansweredCommandWaitsBehindThePromptWithItsAudits) {
  // One scripted Silence is enough for the send and both resends: the last entry of a script is
  // used again for later requests.
  f.backend.Script(GameRequestType::GetHallOfFame, {ScriptedReply::Silence()});
  f.service->QueueAuditChanges({Audit("a"), Audit("b")});
  auto hall = std::make_shared<GetHallOfFameCommand>();
  f.service->ExecuteCmd(hall, false);
  // One send and two resends, each after its 3 s wait.
  ASSERT_TRUE(f.PumpUntil([&] { return f.service->reconnecting; }, 2000));
  // Three requests with 3 s of waiting after each mean the prompt comes after about 9 s of game
  // time.
  EXPECT_EQ(f.backend.Requests().size(), 3u);
  ASSERT_EQ(f.service->cmdsToRunOnReconnect.size(), 1u);
  EXPECT_EQ(f.service->cmdsToRunOnReconnect[0].command, hall);

  // Queued while the prompt is open, after the command had already taken a and b. All three must
  // still be answered once.
  f.service->QueueAuditChange(Audit("c"));
  f.backend.Script(GameRequestType::GetHallOfFame, {ScriptedReply::Answer()});
  const auto open = f.context.ui.Open();
  ASSERT_EQ(open.size(), 1u);
  // The prompt is dismissed, not answered with its button. Closing it must start the retry too, or
  // the command would wait with no prompt left to release it.
  f.context.ui.Dismiss(open[0]->id);
  ASSERT_TRUE(f.PumpUntil([&] { return hall->replies == 1; }));
  // a and b also travelled in the three unanswered requests; those do not count, which is why they
  // stand at 1 and not at 4.
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
}

// What each command got, by name.
struct Outcomes {
  // A name gets an entry when its callback first runs, so bodies.size() == 3 means that three
  // different commands were answered, not that one was answered three times.
  std::map<std::string, int> bodies;
  std::map<std::string, int> failures;
  // Installs both callbacks and returns the same command, so it can be wrapped around the argument
  // of ExecuteCmd. The callbacks hold a pointer to this object: it must stay in place and outlive
  // any reply to the command.
  template <class C>
  std::shared_ptr<C> Watch(std::shared_ptr<C> command, const std::string& name) {
    // The generic parameter lets one lambda serve commands whose response types differ.
    command->OnResponded = [this, name](const auto&) { ++bodies[name]; };
    command->OnFailed = [this, name](const net::rpc::RpcResponse&) { ++failures[name]; };
    return command;
  }
};

// With from set, leading requests are left out; a from beyond the end gives an empty list.
std::vector<int32_t> Types(const std::vector<RecordedRequest>& requests, size_t from = 0) {
  std::vector<int32_t> types;
  for (size_t i = from; i < requests.size(); ++i) types.push_back(requests[i].request.requestType);
  return types;
}

// The reply is read on the network thread and the stream ends behind it:
// the frames after it find the client disconnected and hand nothing over.
// However the session goes on (the prompt's retry, a new login), the
// command is answered once and never sent again.
enum class AfterTheLoss { Retry, Restart };
// gtest finds this by argument type and prints the name of the parameter in failure messages in
// place of its bytes.
void PrintTo(AfterTheLoss a, std::ostream* os) { *os << (a == AfterTheLoss::Retry ? "Retry" : "Restart"); }

class ReplyReadWhileDisconnectedTest : public BackendServiceTest, public ::testing::WithParamInterface<AfterTheLoss> {};

// The second scripted answer is bait: it would be used if the command went out again, and the
// counts of bodies, replies and requests at the end would then show it.
TEST_P(ReplyReadWhileDisconnectedTest, AnswersItsCommandOnceAndIsNotSentAgain) {
  // Set before a second start, so that the new client is made with it. With automatic reconnecting
  // the lost stream would come back before the prompt or the restart under test.
  f.context.build.gameNetConfig.autoReconnecting = false;
  ASSERT_TRUE(f.StartAndConnect());
  ScriptedReply last = ScriptedReply::Answer();
  last.closeAfterReply = true;
  f.backend.Script(GameRequestType::GetHallOfFame, {last, ScriptedReply::Answer()});
  f.service->QueueAuditChanges({Audit("a1"), Audit("a2")});
  Outcomes outcomes;
  auto hall = outcomes.Watch(std::make_shared<GetHallOfFameCommand>(), "hall");
  f.service->ExecuteCmd(hall, false);
  // The pointer is used in the wait below, before anything restarts the service and replaces the
  // client.
  net::rpc::RpcService* rpc = f.service->GetRpcService();
  // This wait runs no frames. The network thread gets the reply and then loses the stream while
  // the main loop stands still, so neither has been handled when the next frame comes.
  ASSERT_TRUE(net::testing::WaitUntil(
      [&] { return rpc->Status() == net::rpc::RpcRequestStatus::Responded && !rpc->IsConnected(); }));

  if (GetParam() == AfterTheLoss::Retry) {
    // The lost connection opens the prompt; the reply still waits in the client.
    ASSERT_TRUE(f.PumpUntil([&] { return !f.context.ui.Open().empty(); }));
    // The command is not listed for the retry: its reply has arrived, and listing it would send it
    // a second time.
    EXPECT_TRUE(f.service->cmdsToRunOnReconnect.empty());
    // The count is read before the button is pressed, so that the connection made by the retry is
    // recognised as a new one.
    const int ready = f.ready.load();
    f.context.ui.Press(f.context.ui.Open()[0]->id, 0);
    // Without reconnecting on its own, a send before the stream is ready
    // would be a loss again.
    ASSERT_TRUE(f.PumpUntil([&] { return f.ready.load() > ready; }));
  } else {
    // A new login replaces the client that holds the unread reply. The command must get that reply
    // all the same.
    ASSERT_TRUE(f.StartAndConnect());
  }
  // A poll behind it: anything sent again would go first.
  ASSERT_TRUE(f.Run(Poll()));
  EXPECT_EQ(outcomes.bodies, (std::map<std::string, int>{{"hall", 1}}));
  EXPECT_TRUE(outcomes.failures.empty());
  // Checks the command's own counter as well, which would also rise for a reply that reached the
  // command without a body callback.
  EXPECT_EQ(hall->replies, 1);
  EXPECT_EQ(f.backend.RequestsOfType(17).size(), 1u);
  // The audits left with the answered request. Finding them again in the poll's request would mean
  // the service had taken the reply for lost.
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), (std::map<std::string, int>{{"a1", 1}, {"a2", 1}}));
  EXPECT_TRUE(f.service->auditChanges.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, ReplyReadWhileDisconnectedTest,
                         ::testing::Values(AfterTheLoss::Retry, AfterTheLoss::Restart),
                         [](const auto& p) { return p.param == AfterTheLoss::Retry ? "Retry" : "Restart"; });

// B pauses between its looks when A's reply frees the slot; C, executed in
// that pause, goes after B all the same, and so do the audits queued before
// each.
TEST_F(BackendServiceTest, CommandsAndTheirAuditsReachTheBackendInTheOrderTheyWereExecuted) {
  Outcomes outcomes;
  f.service->QueueAuditChange(Audit("a"));
  f.service->ExecuteCmd(outcomes.Watch(std::make_shared<GetHallOfFameCommand>(), "A"), false);
  f.service->QueueAuditChange(Audit("b"));
  f.service->ExecuteCmd(outcomes.Watch(std::make_shared<GetLeagueLeaderboardCommand>(0, 5), "B"), false);
  // The client is reached directly because the moment of interest is when its slot becomes free,
  // not when a reply is delivered.
  net::rpc::RpcService* rpc = f.service->GetRpcService();
  // Again no frames run, so A's slot is free while B has not had its next look. C is executed in
  // exactly that gap and could overtake B if it simply took a free slot.
  ASSERT_TRUE(net::testing::WaitUntil([&] { return !rpc->HasOutgoingRequest(); }));
  f.service->QueueAuditChange(Audit("c"));
  f.service->ExecuteCmd(outcomes.Watch(std::make_shared<GetFriendsCommand>(20, 10), "C"), false);
  ASSERT_TRUE(f.PumpUntil([&] { return outcomes.bodies.size() == 3; }));

  const auto requests = f.backend.Requests();
  EXPECT_EQ(Types(requests), (std::vector<int32_t>{17, 63, 64}));
  ASSERT_EQ(requests.size(), 3u);
  // Each command takes the audits queued up to its own execution. Collected at send time instead,
  // "b" and "c" could both have gone with B.
  EXPECT_EQ(AuditNames(requests[0].request), std::vector<std::string>{"a"});
  EXPECT_EQ(AuditNames(requests[1].request), std::vector<std::string>{"b"});
  EXPECT_EQ(AuditNames(requests[2].request), std::vector<std::string>{"c"});
  EXPECT_TRUE(outcomes.failures.empty());
}

// The poll finds the network gone and opens the prompt; commands executed
// meanwhile wait behind it. The retry sends each as it was executed: the
// poll may be dropped when busy, the others never are.
TEST_F(BackendServiceTest, ARetryAfterAPromptThePollOpenedSendsEveryWaitingCommand) {
  ASSERT_TRUE(f.Run(Poll()));  // the server time becomes known
  f.service->SwitchOffSilentMode();
  f.context.reachable = false;
  // 6000 ms is past the 5 s delay, so the next frame makes a poll due while the network is gone.
  f.context.deviceClock.AdvanceMs(6000);
  f.Frame();
  const auto open = f.context.ui.Open();
  ASSERT_EQ(open.size(), 1u);
  ASSERT_EQ(f.service->cmdsToRunOnReconnect.size(), 1u);
  // The poll itself waits in the list, with request type 1, ahead of the commands that follow.
  EXPECT_EQ(f.service->cmdsToRunOnReconnect[0].command->RpcType(), 1);

  Outcomes outcomes;
  f.service->QueueAuditChange(Audit("x"));
  auto hall = outcomes.Watch(std::make_shared<GetHallOfFameCommand>(), "hall");
  auto board = outcomes.Watch(std::make_shared<GetLeagueLeaderboardCommand>(0, 20), "board");
  f.service->ExecuteCmd(hall, false);
  f.service->ExecuteCmd(board, false);
  // Commands executed while the prompt is open join the list behind it and open no second prompt.
  EXPECT_EQ(f.context.ui.Open().size(), 1u);

  f.context.reachable = true;
  f.context.ui.Press(open[0]->id, 0);
  ASSERT_TRUE(f.PumpUntil([&] { return outcomes.bodies.size() == 2; }));
  EXPECT_EQ(outcomes.bodies, (std::map<std::string, int>{{"board", 1}, {"hall", 1}}));
  EXPECT_TRUE(outcomes.failures.empty());
  // After the first poll: the waiting poll, then the two in their order.
  const auto requests = f.backend.Requests();
  std::vector<int32_t> answered;
  // Starts at 1 to leave out the poll that made the server time known.
  for (size_t i = 1; i < requests.size(); ++i) {
    // Neighbours of the same type are merged, since another poll may fall due meanwhile: answered
    // types 1, 1, 17, 63 are read as 1, 17, 63. The order between different types is still
    // checked.
    if (requests[i].answered && (answered.empty() || answered.back() != requests[i].request.requestType)) {
      answered.push_back(requests[i].request.requestType);
    }
  }
  EXPECT_EQ(answered, (std::vector<int32_t>{1, 17, 63}));
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), (std::map<std::string, int>{{"x", 1}}));
  EXPECT_TRUE(f.service->cmdsToRunOnReconnect.empty());
}

// Other commands here are sent again after 3 s. This one must wait about 10 s, so three of the
// usual periods pass without a second request.
TEST_F(BackendServiceTest, GetAllianceWaitsItsOwnTimeBeforeSendingAgain) {
  f.backend.Script(GameRequestType::GetAlliance, {ScriptedReply::Silence(), ScriptedReply::Answer()});
  auto get = std::make_shared<GetAllianceCommand>("al-1", true, 10);
  f.service->ExecuteCmd(get, false);
  ASSERT_TRUE(f.backend.WaitForRequests(1));
  // 9.9 s of game time: still waiting.
  for (int i = 0; i < 990; ++i) f.Frame();
  EXPECT_EQ(f.backend.Requests().size(), 1u);
  ASSERT_TRUE(f.PumpUntil([&] { return get->replies == 1; }));
  EXPECT_EQ(f.backend.Requests().size(), 2u);
}

// One row of the error table: what the backend sends, and what the player should read. The value
// of shown also chooses the branch of the test.
struct ErrorCase {
  const char* name;
  int32_t code;
  std::optional<std::string> message;
  bool reload;
  std::optional<std::string> shown;  // the reload notice; none: no reload

  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class ErrorRepliesTest : public BackendServiceTest, public ::testing::WithParamInterface<ErrorCase> {};

// An error either goes to the caller or reloads the game, not both. Without a reload OnFailed runs
// once and the client stays; with one the caller hears nothing, because the session it belongs to
// has ended.
TEST_P(ErrorRepliesTest, AreHandledByTheServiceThenTheCaller) {
  const ErrorCase& c = GetParam();
  f.backend.Script(GameRequestType::BuyRevive, {ScriptedReply::Error(c.code, c.message, c.reload)});
  auto revive = std::make_shared<BuyReviveCommand>(5, Currencies{}, Currencies{});
  int failures = 0;
  bool responded = false;
  revive->OnFailed = [&](const net::rpc::RpcResponse& r) {
    ++failures;
    EXPECT_EQ(r.error->code, c.code);
  };
  revive->OnResponded = [&](const tproto::RespBuyRevive&) { responded = true; };
  ASSERT_TRUE(f.Run(revive));
  f.Frames(2);
  EXPECT_FALSE(responded);
  if (!c.shown) {
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(f.service->stopped);
    EXPECT_NE(f.service->GetRpcService(), nullptr);
    return;
  }
  // The caller is left out on purpose of the check: a command's failure handling must not run on
  // top of a game that is being torn down.
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(f.service->stopped);
  EXPECT_EQ(f.service->GetRpcService(), nullptr);
  // The type of the request whose reply caused the reload is remembered, here 53 for the revive
  // command.
  EXPECT_EQ(f.service->gameReloadCausedByRequest, 53);
  const auto* notice = f.context.ui.Last();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->kind, OfflineBackendUi::Kind::Native);
  EXPECT_EQ(notice->spec.title, "[Title_ReloadGame]");
  EXPECT_EQ(notice->spec.message, *c.shown);
  // The notice is shown once however many frames pass.
  f.Frames(5);
  // Counts everything shown since the start and not just what is open, so a notice that was closed
  // and shown again would be noticed.
  EXPECT_EQ(f.context.ui.shown.size(), 1u);
  f.context.ui.Press(notice->id, 0);
  EXPECT_EQ(f.reloadHost.loginDialogs, std::vector<bool>{false});
}

// The four rows cover the choice of text. Without the reload flag there is no notice; 40013 has a
// text of its own that wins over the server's; otherwise the server's message is shown as it is;
// and an empty message falls back to a prefix followed by the code, so code 7 gives
// "[Error_ReloadPrefix]7".
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorRepliesTest,
    ::testing::Values(ErrorCase{"NoReload", 500, "busy", false, std::nullopt},
                      ErrorCase{"DeviceLoggedOut", 40013, "server text", true, "[Error_DeviceLoggedOut]"},
                      ErrorCase{"ServerMessage", 12, "go again", true, "go again"},
                      ErrorCase{"ReloadPrefix", 7, "", true, "[Error_ReloadPrefix]7"}),
    [](const auto& p) { return std::string(p.param.name); });

// The error itself asks for no reload. The new configuration version in its header is what stops
// the service, so the header of an ordinary error is applied, unlike that of error 40010.
TEST_F(BackendServiceTest, AnErrorHeaderWithAConfigurationSwitchReloadsAfterTheUpdate) {
  ScriptedReply error = ScriptedReply::Error(3, "stale", false);
  RespHeaders headers;
  headers.gameConfigInfo = Info("60");
  error.headers = headers;
  f.backend.Script(GameRequestType::GetHallOfFame, {error});
  ASSERT_TRUE(f.Run(std::make_shared<GetHallOfFameCommand>()));
  ASSERT_EQ(f.configInfos.size(), 1u);
  EXPECT_EQ(f.configInfos[0].version, "60");
  EXPECT_TRUE(f.service->stopped);
  EXPECT_TRUE(f.service->requireToCloseAllPopups);
  // Reloaded without a message: quietly, through the login sequence.
  f.Frame();
  EXPECT_EQ(f.reloadHost.playerReloads, 1);
}

// Pairs a gateway frame with the dialog it should lead to. An empty title stands for the redirect,
// which reloads without asking.
struct VerdictCase {
  const char* name;
  net::testing::GatewayFrameOptions frame;
  std::string dialogTitle;  // empty: no dialog

  friend void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }
};

class GatewayVerdictsTest : public BackendServiceTest, public ::testing::WithParamInterface<VerdictCase> {};

// These replies come from the gateway in front of the game and not from the service, so the
// command gets no body. The test waits for the service to stop, then lets the reloader act.
TEST_P(GatewayVerdictsTest, AreRecordedAndHandedToTheReloaderOnTheNextFrame) {
  const VerdictCase& c = GetParam();
  f.backend.Script(GameRequestType::GetHallOfFame, {ScriptedReply::Verdict(c.frame)});
  f.service->ExecuteCmd(std::make_shared<GetHallOfFameCommand>(), false);
  ASSERT_TRUE(f.PumpUntil([&] { return f.service->stopped; }));
  f.Frames(3);
  // For a redirect the new host and port must already be in the build's settings, since the reload
  // that follows connects with them.
  if (c.dialogTitle.empty()) {
    EXPECT_TRUE(f.context.ui.shown.empty());
    EXPECT_EQ(f.reloadHost.playerReloads, 1);
    EXPECT_EQ(f.context.build.gameNetConfig.host, "127.0.0.1");
    EXPECT_EQ(f.context.build.gameNetConfig.port, 4321);
    return;
  }
  const auto* dialog = f.context.ui.Last();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->kind, OfflineBackendUi::Kind::Native);
  EXPECT_EQ(dialog->spec.title, c.dialogTitle);
  EXPECT_EQ(f.context.ui.shown.size(), 1u);
  // Answered, the maintenance notice logs in again; a restarted session can
  // be stopped and noticed again.
  f.context.ui.Press(dialog->id, 0);
  f.Frames(3);
  // Still a single dialog after the button: the old verdict must not be handled a second time.
  EXPECT_EQ(f.context.ui.shown.size(), 1u);
  // The player id from the ended session is cleared, so the next login does not start from it.
  EXPECT_FALSE(f.context.client.profile.playerId.has_value());
}

// Fills in the extra data that goes with a status; the others need just the status itself.
net::testing::GatewayFrameOptions Status(gateway::proto::GatewayStatus status) {
  net::testing::GatewayFrameOptions o;
  o.status = status;
  if (status == gateway::proto::GatewayStatus::GW_FORCED_UPGRADE_REQUIRED) {
    gateway::proto::VersionInfoTO v;
    v.latestVersion = "9.9";
    v.androidUpgradeUrl = "https://store/upgrade";
    v.forcedUpgrade = true;
    o.newversion = v;
  }
  // The same host and port are expected in the build's settings by the redirect branch of the test
  // above.
  if (status == gateway::proto::GatewayStatus::GW_REDIRECT) {
    o.redirectHost = "127.0.0.1";
    o.redirectPort = 4321;
  }
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, GatewayVerdictsTest,
    ::testing::Values(VerdictCase{"Maintenance", Status(gateway::proto::GatewayStatus::GW_UNDER_MAINTENANCE),
                                  "[Title_MaintenanceDialog]"},
                      VerdictCase{"ForcedUpgrade", Status(gateway::proto::GatewayStatus::GW_FORCED_UPGRADE_REQUIRED),
                                  "[Title_ForceUpgradeDialog]"},
                      VerdictCase{"Redirect", Status(gateway::proto::GatewayStatus::GW_REDIRECT), ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Executed without a client, a command cannot wait for a slot. It puts its audits back and fails
// with the local error code, and the next session picks them up.
TEST_F(BackendServiceTest, WithoutAClientACommandGivesItsAuditsBackAndFails) {
  f.service->Close();
  f.service->QueueAuditChanges({Audit("k1"), Audit("k2")});
  auto hall = std::make_shared<GetHallOfFameCommand>();
  // k0 is placed on the command directly, as if taken from the queue earlier. It is older than k1
  // and k2, so it has to go back in front of them.
  hall->audits.push_back(Audit("k0"));
  int failures = 0;
  hall->OnFailed = [&](const net::rpc::RpcResponse& r) {
    ++failures;
    EXPECT_EQ(r.error->code, kLocalErrorNoConnection);
  };
  f.service->ExecuteCmd(hall, false);
  EXPECT_TRUE(hall->audits.empty());
  ASSERT_EQ(f.service->auditChanges.size(), 3u);
  // The failure is looked for after a frame, so callers should not rely on OnFailed having run
  // when ExecuteCmd returns.
  f.Frame();
  EXPECT_EQ(failures, 1);
  ASSERT_TRUE(f.StartAndConnect());
  ASSERT_TRUE(f.Run(Poll()));
  // The order proves where the audits were put back: appended at the end, k0 would come last.
  EXPECT_EQ(AuditNames(f.backend.Requests().back().request), (std::vector<std::string>{"k0", "k1", "k2"}));
}

// Destroying is deferred to the frame, as the still empty unbound list right after Destroy shows.
// The client must be closed with it, or it would go on reconnecting for a service that no longer
// exists.
TEST_F(BackendServiceTest, DestroyingItsObjectUnbindsTheServiceAndClosesTheClient) {
  // Kept for comparing the address alone; the object behind it is gone after the next frame.
  const GameRpcService* service = f.service;
  const int sessions = f.backend.Sessions();
  f.gameNet->Destroy();
  EXPECT_TRUE(f.context.unboundServices.empty());
  f.Frame();
  // Cleared so that nothing in the fixture reaches the destroyed service through it.
  f.service = nullptr;
  EXPECT_EQ(f.context.unboundServices, (std::vector<const GameRpcService*>{service}));
  // The closed client does not come back on its own.
  f.Frames(20);
  EXPECT_EQ(f.backend.Sessions(), sessions);
}

TEST_F(BackendServiceTest, StartServiceReplacesAClientThatIsStillReconnecting) {
  // The old client's address is used below for comparison and not dereferenced after the restart.
  net::rpc::RpcService* old = f.service->GetRpcService();
  // The backend goes: the client keeps reconnecting on its own.
  f.backend.Gateway().Server().CloseAll();
  // A few frames let the client notice the loss and begin reconnecting, which is the state the
  // restart has to cope with.
  f.Frames(5);
  ASSERT_TRUE(f.StartAndConnect());
  EXPECT_NE(f.service->GetRpcService(), old);
  // Counted after the new client connected, so one more session later on could come from the old
  // client still at work.
  const int sessions = f.backend.Sessions();
  f.Frames(50);
  // The old client neither reconnects nor reports anything any more.
  EXPECT_EQ(f.backend.Sessions(), sessions);
  EXPECT_FALSE(f.service->reconnecting);
  ASSERT_TRUE(f.Run(Poll()));
}

// A forced disconnect at each phase of a request: every audit reaches an
// answered request exactly once.
enum class Phase { CloseBeforeReply, SilenceThenAnswer, AnswerThenClose, NetworkGoneInFlight, ErrorReply, Restart };

// Serves both the failure messages and the test name suffixes. The return after the switch is for
// a value outside the enumeration.
const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::CloseBeforeReply:
      return "CloseBeforeReply";
    case Phase::SilenceThenAnswer:
      return "SilenceThenAnswer";
    case Phase::AnswerThenClose:
      return "AnswerThenClose";
    case Phase::NetworkGoneInFlight:
      return "NetworkGoneInFlight";
    case Phase::ErrorReply:
      return "ErrorReply";
    case Phase::Restart:
      return "Restart";
  }
  return "Unknown";
}

void PrintTo(Phase phase, std::ostream* os) { *os << PhaseName(phase); }

class AuditsExactlyOnceTest : public BackendServiceTest, public ::testing::WithParamInterface<Phase> {};

// Each phase breaks the first request at a different point while a second command with its own
// audits waits behind it. The closing check is the same for all: five audits, each answered once,
// nothing left in the queue.
TEST_P(AuditsExactlyOnceTest, AcrossAForcedDisconnect) {
  const Phase phase = GetParam();
  ScriptedReply first;
  // Silence keeps the first request in flight for the three phases that need it there: a plain
  // resend, a vanished network and a restart.
  switch (phase) {
    case Phase::CloseBeforeReply: first = ScriptedReply::Close(); break;
    case Phase::SilenceThenAnswer:
    case Phase::NetworkGoneInFlight:
    case Phase::Restart: first = ScriptedReply::Silence(); break;
    case Phase::AnswerThenClose:
      first = ScriptedReply::Answer();
      first.closeAfterReply = true;
      break;
    case Phase::ErrorReply: first = ScriptedReply::Error(9, "no", false); break;
  }
  // The trailing answer serves the resend. In the phases where the first reply settles the request
  // it should stay unused.
  f.backend.Script(GameRequestType::GetHallOfFame, {first, ScriptedReply::Answer()});
  f.service->QueueAuditChanges({Audit("a1"), Audit("a2"), Audit("a3")});
  auto cmd = std::make_shared<GetHallOfFameCommand>();
  f.service->ExecuteCmd(cmd, false);
  // The request has to be at the backend before the b audits are queued, so that they cannot slip
  // into it.
  ASSERT_TRUE(f.backend.WaitForRequests(1));
  f.service->QueueAuditChanges({Audit("b1"), Audit("b2")});
  auto next = std::make_shared<GetLeagueLeaderboardCommand>(0, 5);
  f.service->ExecuteCmd(next, false);

  if (phase == Phase::NetworkGoneInFlight) {
    f.context.reachable = false;
    // The disconnect is noticed when something is executed while offline. The poll is what opens
    // the prompt here, and pressing its button once the network is back releases what waits.
    f.service->ExecuteCmd(Poll(), false);
    f.Frames(3);
    f.context.reachable = true;
    const auto open = f.context.ui.Open();
    ASSERT_EQ(open.size(), 1u);
    f.context.ui.Press(open[0]->id, 0);
  }
  if (phase == Phase::Restart) {
    f.Frames(2);
    ASSERT_TRUE(f.StartAndConnect());
    // The second command is executed again after the restart, so it may be answered more than
    // once. The wait below therefore asks for at least one reply and not exactly one.
    f.service->ExecuteCmd(next, false);
  }
  // The client pointer is checked first because the service has none after a close or a reload.
  // The wait asks for quiet on all sides: no request out, no prompt pending, the second command
  // answered.
  ASSERT_TRUE(f.PumpUntil([&] {
    return f.service->GetRpcService() && !f.service->GetRpcService()->HasOutgoingRequest() &&
           f.service->reconnecting == false && next->replies >= 1;
  }, 3000));
  // Whatever is still queued goes with one more command.
  ASSERT_TRUE(f.Run(Poll()));
  const std::map<std::string, int> expected{{"a1", 1}, {"a2", 1}, {"a3", 1}, {"b1", 1}, {"b2", 1}};
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), expected);
  EXPECT_TRUE(f.service->auditChanges.empty());
}

INSTANTIATE_TEST_SUITE_P(Phases, AuditsExactlyOnceTest,
                         ::testing::Values(Phase::CloseBeforeReply, Phase::SilenceThenAnswer, Phase::AnswerThenClose,
                                           Phase::NetworkGoneInFlight, Phase::ErrorReply, Phase::Restart),
                         [](const ::testing::TestParamInfo<Phase>& p) { return std::string(PhaseName(p.param)); });

// Two bad headers in a row: one carries the state of another player, the other is raw bytes set in
// place of an encoded header. Neither may keep the body from its command or send the audits a
// second time.
TEST_F(BackendServiceTest, HostileHeadersAreRefusedWholeAndLoseNoQueuedAudit) {
  // Gives the local profile an id to compare with, so that "player-2" in the header is
  // recognisably a different player.
  f.context.client.profile.player.emplace() = PlayerWithName("Me", "player-1");
  RespHeaders stranger;
  stranger.player = PlayerWithName("Mallory", "player-2");
  // Refused changes belong to the refused player part. If they were acted on, the out-of-sync
  // popup would open, and the check for an empty UI would fail.
  stranger.unappliedChanges = {"LevelUpHero"};
  stranger.notifications = {Notification("s1")};
  ScriptedReply strangerReply = ScriptedReply::Answer();
  strangerReply.headers = stranger;
  ScriptedReply garbage = ScriptedReply::Answer();
  garbage.rawHeader = protobuf::Bytes{0x12, 0xff, 0xff, 0xff, 0xff, 0x0f, 0x01};
  f.backend.Script(GameRequestType::GetHallOfFame, {strangerReply, garbage});
  std::vector<std::string> delivered;
  f.context.notifications.AddReceiveListener(NotificationType::Message,
                                             [&](const NotificationTO& n) { delivered.push_back(*n.notificationId); });
  // One round for each scripted reply: h0 goes with the other player's header, h1 with the raw
  // bytes.
  for (int i = 0; i < 2; ++i) {
    f.service->QueueAuditChange(Audit("h" + std::to_string(i)));
    auto hall = std::make_shared<GetHallOfFameCommand>();
    bool body = false;
    hall->OnResponded = [&](const tproto::RespGetHallOfFame&) { body = true; };
    ASSERT_TRUE(f.Run(hall));
    EXPECT_TRUE(body) << i;
  }
  // Refusal leaves the old state in place; the profile is neither renamed nor emptied.
  EXPECT_EQ(f.context.client.profile.player->profile->playerName, "Me");
  // Another player's state is refused; the notifications beside it are ours.
  EXPECT_EQ(delivered, std::vector<std::string>{"s1"});
  EXPECT_TRUE(f.context.ui.shown.empty());
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), (std::map<std::string, int>{{"h0", 1}, {"h1", 1}}));
}

// Both lists go over their limits, 300 notifications against 256 and 600 chat lines against 512.
// The surplus 44 and 88 entries are dropped and the rest of the header still counts.
TEST_F(BackendServiceTest, ACrowdedHeaderLosesOnlyTheEntriesOverTheCaps) {
  RespHeaders flood;
  flood.player = PlayerWithName("Ada");
  for (int i = 0; i < 300; ++i) flood.notifications.push_back(Notification("f" + std::to_string(i)));
  for (int i = 0; i < 600; ++i) {
    ChatMessageTO line;
    line.text = "l" + std::to_string(i);
    flood.newGlobalChatMessages.push_back(line);
  }
  ScriptedReply floodReply = ScriptedReply::Answer();
  floodReply.headers = flood;
  f.backend.Script(GameRequestType::GetHallOfFame, {floodReply});
  std::vector<std::string> delivered;
  f.context.notifications.AddReceiveListener(NotificationType::Message,
                                             [&](const NotificationTO& n) { delivered.push_back(*n.notificationId); });
  auto hall = std::make_shared<GetHallOfFameCommand>();
  bool body = false;
  hall->OnResponded = [&](const tproto::RespGetHallOfFame&) { body = true; };
  // Confirms the clock is still unset, so the change found afterwards must come from this reply.
  ASSERT_EQ(f.context.serverTime.minResponseTime, INT64_MAX);
  ASSERT_TRUE(f.Run(hall));
  EXPECT_TRUE(body);
  // The clock and the player part count; the first entries of each list do.
  EXPECT_NE(f.context.serverTime.minResponseTime, INT64_MAX);
  ASSERT_TRUE(f.context.client.profile.player && f.context.client.profile.player->profile);
  EXPECT_EQ(f.context.client.profile.player->profile->playerName, "Ada");
  ASSERT_EQ(delivered.size(), 256u);
  EXPECT_EQ(delivered.front(), "f0");
  // Together with the first entry "f0", the last one "f255" shows that the front of the list is
  // kept and the tail cut, and that the order is unchanged.
  EXPECT_EQ(delivered.back(), "f255");
  ASSERT_EQ(f.context.globalChat.size(), 512u);
  EXPECT_EQ(f.context.globalChat.back().text, "l511");
}

TEST_F(BackendServiceTest, AGzipBombIsRefusedAndTheCommandIsAnsweredByItsResend) {
  // 64 << 10 is 65536 bytes, while the reply below unpacks to 4 << 20, or 4194304 bytes: 64 times
  // the limit.
  f.context.build.rpcServiceConfig.maxUnpackedReplyBytes = 64 << 10;
  ASSERT_TRUE(f.StartAndConnect());  // the cap is read when the client is made
  ScriptedReply bomb = ScriptedReply::Answer(protobuf::Bytes(size_t{4} << 20, 0));
  // Zeros compress very well, so the frame is small on the wire and just the limit on the unpacked
  // size can stop it.
  bomb.frame.gzip = true;
  bomb.undeliverable = true;
  f.backend.Script(GameRequestType::GetHallOfFame, {bomb, ScriptedReply::Answer()});
  f.service->QueueAuditChange(Audit("g"));
  auto hall = std::make_shared<GetHallOfFameCommand>();
  ASSERT_TRUE(f.Run(hall));
  EXPECT_EQ(hall->replies, 1);
  // The refused reply is treated like no reply: the command is sent again and the second scripted
  // answer completes it. The audit travels in both requests but counts once.
  EXPECT_EQ(f.backend.Requests().size(), 2u);
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), (std::map<std::string, int>{{"g", 1}}));
}

// Names of refused changes are translated before they are shown, and one without a translation is
// left out, so the player sees no raw key.
TEST_F(BackendServiceTest, RefusedChangesShowTheOutOfSyncPopupWithTranslatedNames) {
  f.context.texts["OutOfSync_MessageFormat"] = "Undone: {0}";
  f.context.texts["OutOfSync_ChangesPrefix_LevelUpHero"] = "hero level";
  f.context.texts["OutOfSync_ChangesPrefix_SaveDeck"] = "deck";
  f.context.untranslated.insert("OutOfSync_ChangesPrefix_Unknown");
  RespHeaders headers;
  headers.player = PlayerWithName("Ada");
  // The unknown name stands in the middle to show that skipping it leaves no empty place or double
  // comma: the three names become "hero level, deck".
  headers.unappliedChanges = {"LevelUpHero", "Unknown", "SaveDeck"};
  ScriptedReply reply = ScriptedReply::Answer();
  reply.headers = headers;
  f.backend.Script(GameRequestType::GetHallOfFame, {reply});
  ASSERT_TRUE(f.Run(std::make_shared<GetHallOfFameCommand>()));
  const auto* popup = f.context.ui.Last();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->spec.title, "[OutOfSync_Title]");
  EXPECT_EQ(popup->spec.message, "Undone: hero level, deck");
}

// The list of pauses also limits the sends: one at the start and one after each pause. Two pauses
// allow three sends, and four allow five.
TEST_F(BackendServiceTest, VerifyingAResultBacksOffAndReportsAnUnconfirmedResultAsPending) {
  tproto::RespVerifyBattleResult waiting;
  waiting.status = tproto::VerifyBattleResultStatus::WaitingForFinalBattleSave;
  tproto::RespVerifyBattleResult ok;
  ok.battleTicket = "t";
  // The third reply is the last chance with two pauses, so a verifier that gave up one send too
  // early would report pending here.
  f.backend.Script(GameRequestType::VerifyBattleResult,
                   {ScriptedReply::AnswerWith(waiting), ScriptedReply::AnswerWith(waiting), ScriptedReply::AnswerWith(ok)});
  std::optional<BattleResultVerdict> verdict;
  f.service->QueueAuditChange(Audit("before-check"));
  auto verifier = BattleResultVerifier::Start(
      *f.service, f.engine.engine.FreeTasks(),
      std::make_shared<VerifyBattleResultCommand>("t", std::nullopt, std::nullopt, "lvl"),
      [&](const tproto::RespVerifyBattleResult&, BattleResultVerdict v) { verdict = v; }, {1.0, 2.0});
  ASSERT_TRUE(f.backend.WaitForRequests(1));
  // The second send waits a second after the first waiting reply.
  ASSERT_TRUE(f.PumpUntil([&] { return f.backend.Requests().size() == 2; }));
  ASSERT_TRUE(f.PumpUntil([&] { return verdict.has_value(); }));
  EXPECT_EQ(*verdict, BattleResultVerdict::Verified);
  // Two waiting replies and the confirming one make three sends of the same command object.
  EXPECT_EQ(verifier->Sends(), 3);
  // Sent again, the command carries its audits only the first time.
  EXPECT_EQ(AuditNames(f.backend.Requests()[0].request), std::vector<std::string>{"before-check"});
  EXPECT_EQ(AnsweredAudits(f.backend.Requests()), (std::map<std::string, int>{{"before-check", 1}}));

  // Never confirmed: pending after the last pause.
  f.backend.Script(GameRequestType::VerifyBattleResult, {ScriptedReply::AnswerWith(waiting)});
  // Without the reset the wait below would end at once on the verdict of the first part.
  verdict.reset();
  const size_t before = f.backend.Requests().size();
  auto stubborn = BattleResultVerifier::Start(
      *f.service, f.engine.engine.FreeTasks(),
      std::make_shared<VerifyBattleResultCommand>("t", std::nullopt, std::nullopt, "lvl"),
      [&](const tproto::RespVerifyBattleResult&, BattleResultVerdict v) { verdict = v; }, {0.5, 0.5, 0.5, 0.5});
  ASSERT_TRUE(f.PumpUntil([&] { return verdict.has_value(); }));
  EXPECT_EQ(*verdict, BattleResultVerdict::Pending);
  // The first send and one after each of the four pauses of 0.5 s. The count at the backend agrees
  // with the verifier's own, so none of them was a hidden resend.
  EXPECT_EQ(f.backend.Requests().size() - before, 5u);
  EXPECT_EQ(stubborn->Sends(), 5);
}

}  // namespace
