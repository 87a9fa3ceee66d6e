/*
 * Plays one client with a battle model against a loopback server, once over TCP and once over UDP,
 * and checks what it sends, retries, confirms and refuses. The fixture builds a two-player battle,
 * joins as player 1 and starts it before a test body runs. A test may then give the server a
 * script of callbacks, which must be in place before the traffic it is to affect. After driving
 * the client or pushing frames it calls Settle, and only then reads the requests the server kept,
 * the model's events, the screens and the rig's counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battleclient/tests/log_capture.h"
#include "battleclient/tests/loopback_fixture.h"
#include "simulation/battle_events.h"
#include "simulation/testing/determinism_harness.h"

namespace battleclient::testing {

// The transport by name in the test list and in failure messages; found
// beside the enumeration.
static void PrintTo(RigTransport transport, std::ostream* os) {
  *os << (transport == RigTransport::Tcp ? "Tcp" : transport == RigTransport::Udp ? "Udp" : "Offline");
}

namespace {

using trelk::proto::BattleEventPtr;
using trelk::proto::BattleRemotePush;
using trelk::proto::BattleRequestResultStatus;
using trelk::proto::BattleRequestType;
using trelk::proto::BattleRpcResponse;
using trelk::proto::EventKey;
namespace sim = trelk::simulation;
namespace simtest = trelk::simulation::testing;

// The smallest event the tests need: player and sequence number form the key by which server
// scripts and the model tell events apart, and the tick says when it applies in the battle.
BattleEventPtr Turn(int32_t player, int32_t seq, int32_t tick) {
  trelk::model::events::ChangeDirectionEvent e;
  e.tickNum = tick;
  e.eventKey = EventKey(player, seq);
  e.direction = trelk::model::Direction::N;
  return BattleEventPtr(std::move(e));
}

// Wraps events as the server relays them from another client. The sender is named separately from
// the keys inside the events, so a test can make the two disagree.
BattleRemotePush EventsPush(int32_t from, std::vector<BattleEventPtr> events) {
  trelk::proto::ReqApplyBattleEvent req;
  req.events = std::move(events);
  BattleRemotePush push;
  push.fromPlayerId = from;
  push.reqType = BattleRequestType::AppleBattleEvent;
  push.reqPayload = protobuf::MessageWriter::ToBytes(req);
  return push;
}

// Player a is mapped to 1 and player b to 2. The batch period of 6 ticks is what the tick counts
// in the batching tests rest on, so changing it here shifts all of them.
simtest::BattleScript TwoPlayerScript() {
  simtest::ScriptBuilder b;
  b.Level("open-1")
      .Player(simtest::Participant("a", 1, {"knight"}))
      .Player(simtest::Participant("b", 2, {"archer"}))
      .Configure([](trelk::gameconfig::GameConfig& c) { c.root->battleConfig->battleTicksPerBatch = 6; });
  return b.Build();
}

// One object stands in for three interfaces and notes the calls in order, so a test can check both
// how often and in which sequence the client touched the screen.
struct RecordingScreens final : IBattleHud, IBattleUIService, IBattleView {
  void ShowKilledTrelk(int32_t killer, int32_t victim, int64_t tick) override {
    kills.push_back({killer, victim, tick});
  }
  void ShowMatchOver() override { ++matchOver; }
  void SetUpdating(bool on) override { updating.push_back(on); }
  std::vector<std::tuple<int32_t, int32_t, int64_t>> kills;
  int matchOver = 0;
  std::vector<bool> updating;
};

// One player's client with a battle model against the loopback server, over
// TCP or UDP.
class LoopbackBattleTest : public ::testing::TestWithParam<RigTransport> {
 protected:
  // The harness comes first because the rig is built from its configuration and battle. The
  // screens are attached before StartBattle so that no call is missed. A failed assertion here
  // keeps the test body from running, so tests may rely on a started battle with started_ at 1.
  void SetUp() override {
    harness_ = std::make_unique<simtest::DeterminismHarness>(TwoPlayerScript());
    rig_ = std::make_unique<simtest::BattleRig>(harness_->Config(), harness_->Battle(), "a");
    ASSERT_EQ(rig_->model->localMappedPlayerId, 1);
    net_.MakeServer(script_, {1, 2});
    BattleBuildConfig build;
    build.missingEventFetchSize = 5;
    client_ = &net_.AddClient(GetParam(), 1, rig_->model.get(), build);
    client_->context.battleHud = &screens_;
    client_->context.battleUIService = &screens_;
    client_->context.battleView = &screens_;
    client_->service->StartBattle(-1, [this](int64_t, int64_t, std::vector<BattleEventPtr>&) { ++started_; });
    ASSERT_TRUE(net_.Settle());
    ASSERT_EQ(started_, 1);
  }
  bool Udp() const { return GetParam() == RigTransport::Udp; }
  // Gives the number of events in each batch player 1 has sent since the battle began, in the
  // server's order. The list is never reset, so tests compare the whole history or its length.
  std::vector<size_t> BatchSizes() {
    std::vector<size_t> sizes;
    for (const auto& r : net_.server->Requests(1, BattleRequestType::AppleBattleEvent)) {
      trelk::proto::ReqApplyBattleEvent req;
      protobuf::MessageReader::MergeFrom(req, *r.battle.reqPayload);
      sizes.push_back(req.events.size());
    }
    return sizes;
  }
  size_t Count(BattleRequestType type) { return net_.server->Requests(1, type).size(); }
  // One tick of the model, then the batcher's check, as the tick driver does.
  void TickAndSend() {
    // A failed assertion in this helper marks the test as failed but returns only from the helper;
    // the caller carries on.
    rig_->Tick();
    if (client_->batcher->HasQueuedEvents()) client_->batcher->Send(1);
    ASSERT_TRUE(net_.Settle());
  }

  BattleServerScript script_;
  LoopbackClients net_;
  std::unique_ptr<simtest::DeterminismHarness> harness_;
  std::unique_ptr<simtest::BattleRig> rig_;
  // Points at the client that AddClient returned; the fixture does not own it.
  ClientRig* client_ = nullptr;
  RecordingScreens screens_;
  int started_ = 0;
};

TEST_P(LoopbackBattleTest, EventsLeaveInBatchesOfAtMostTenWhenDue) {
  BattleEventBatcher& batcher = *client_->batcher;
  int32_t seq = 0;
  batcher.BatchEvent(Turn(1, seq++, 6));
  batcher.Send(1);  // tick 0: the first period has not passed
  ASSERT_TRUE(net_.Settle());
  EXPECT_TRUE(BatchSizes().empty());
  TickAndSend();  // tick 1
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{1}));

  // The last batch left at tick 1, so with a period of 6 this event waits through tick 6 and
  // leaves at 7.
  batcher.BatchEvent(Turn(1, seq++, 8));
  for (int i = 0; i < 5; ++i) TickAndSend();  // ticks 2 to 6
  EXPECT_EQ(BatchSizes().size(), 1u);
  TickAndSend();  // tick 7
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{1, 1}));

  // With 25 queued, the size rule overrides the period: 10 leave at once and 10 more at tick 8.
  // The 5 left are too few for that rule and wait until 8 + 6 = 14.
  for (int i = 0; i < 25; ++i) batcher.BatchEvent(Turn(1, seq++, 20));
  batcher.Send(1);  // more than 9 queued: due at once
  ASSERT_TRUE(net_.Settle());
  TickAndSend();  // tick 8: 15 remain, still more than 9
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{1, 1, 10, 10}));
  for (int i = 0; i < 5; ++i) TickAndSend();  // ticks 9 to 13: 5 wait for the period
  EXPECT_EQ(BatchSizes().size(), 4u);
  TickAndSend();  // tick 14
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{1, 1, 10, 10, 5}));
  EXPECT_FALSE(batcher.HasQueuedEvents());
  // 1 + 1 + 25 events were numbered from 0, so the last one sent is 26.
  EXPECT_EQ(batcher.lastSentEventSeqId, seq - 1);
  EXPECT_EQ(client_->rejoins, 0);
}

// The online session makes its batcher before it binds the model: the
// batching period is the configuration's all the same.
TEST_P(LoopbackBattleTest, ABatcherMadeBeforeTheModelIsBoundBatchesByTheConfiguredPeriod) {
  // The model is unbound only while the batcher is constructed. A period read in the constructor
  // would have no configuration to come from, so it must be looked up later, once the model is
  // there. This batcher is driven by its own helper because TickAndSend works on the client's
  // batcher.
  client_->context.battleModel = nullptr;
  BattleEventBatcher batcher(client_->service.get(), &client_->context);
  client_->context.battleModel = rig_->model.get();
  const auto tickAndSend = [&] {
    rig_->Tick();
    if (batcher.HasQueuedEvents()) batcher.Send(1);
    return net_.Settle();
  };
  batcher.BatchEvent(Turn(1, 0, 6));
  ASSERT_TRUE(tickAndSend());  // tick 1
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{1}));
  EXPECT_EQ(batcher.ticksBetweenSend, 6);
  batcher.BatchEvent(Turn(1, 1, 8));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(tickAndSend());  // ticks 2 to 6
  EXPECT_EQ(BatchSizes().size(), 1u) << "the period has not passed";
  ASSERT_TRUE(tickAndSend());  // tick 7
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{1, 1}));
}

// A relayed push lost on the way is sent again until its player confirms
// it, so that even the last event of a battle arrives; the confirmation ends
// the resends.
TEST_P(LoopbackBattleTest, ALostPushIsSentAgainUntilConfirmed) {
  BattleServerScript script;
  // The first two sends of event 0 are lost and the third gets through. The script has to be set
  // before the event is sent.
  script.lostSends = [](const EventKey& k) { return k.seqId == 0 ? 2 : 0; };
  script.resendMs = 100;
  net_.server->SetScript(script);
  ClientRig& other = net_.AddClient(GetParam(), 2, nullptr);
  other.service->StartBattle(-1, [](int64_t, int64_t, std::vector<BattleEventPtr>&) {});
  ASSERT_TRUE(net_.Settle());
  client_->service->ApplyBattleEvents(1, {Turn(1, 0, 6)});
  ASSERT_TRUE(net_.Settle());
  const auto confirmations = [&] { return net_.server->Requests(2, BattleRequestType::ConfirmRemotePush).size(); };
  // Each round pumps out one send that is lost, sees that the push is still pending, then moves
  // the clock on by the 100 ms resend interval so that the next pump has something due.
  for (int sends = 0; sends < 2; ++sends) {
    net_.server->Pump();  // lost
    ASSERT_TRUE(net_.Settle());
    EXPECT_EQ(confirmations(), 0u);
    EXPECT_EQ(net_.server->PendingPushes(), 1u);
    net_.Frame(100);
  }
  net_.server->Pump();  // the third send arrives
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(confirmations(), 1u);
  EXPECT_EQ(net_.server->PendingPushes(), 0u);
  // Three sends make two resends, since the first send does not count as one.
  EXPECT_EQ(net_.server->Resent(), 2);
  net_.Frame(500);
  net_.server->Pump();
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(confirmations(), 1u) << "nothing is resent once confirmed";
}

TEST_P(LoopbackBattleTest, PushFramesAreConfirmedOncePerIdWithinTheExpiry) {
  BattleRpcResponse frame;
  // Two pushes share one frame, and the confirmation is per frame: one request carrying the
  // frame's id, though both events are filed.
  frame.remotePushes = {EventsPush(2, {Turn(2, 0, 30)}), EventsPush(2, {Turn(2, 1, 31)})};
  const int32_t id = net_.server->Push(1, frame, Udp());
  ASSERT_TRUE(net_.Settle());
  auto confirmations = [&] { return net_.server->Requests(1, BattleRequestType::ConfirmRemotePush); };
  ASSERT_EQ(confirmations().size(), 1u);
  trelk::proto::ReqConfirmRemotePush confirm;
  protobuf::MessageReader::MergeFrom(confirm, *confirmations()[0].battle.reqPayload);
  EXPECT_EQ(confirm.fromPlayerId, 2);
  EXPECT_EQ(confirm.requestId, id);
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(2, 0)), 1u);
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(2, 1)), 1u);

  net_.Frame(1000);
  net_.server->Push(1, frame, Udp(), id);  // again within 3 s: handled, not confirmed
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(confirmations().size(), 1u);
  // Together with the 1000 ms above, this puts the frame's first confirmation 4000 ms back, past
  // the 3 s expiry, so the same id is confirmed afresh.
  net_.Frame(3000);
  net_.server->Push(1, frame, Udp(), id);
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(confirmations().size(), 2u);
}

// Frames arriving together are confirmed while earlier confirmations are
// still on their way, and later ones after those are done: each confirmation
// names its own frame.
TEST_P(LoopbackBattleTest, FramesArrivingTogetherAreEachConfirmedWithTheirOwnId) {
  // Three frames are sent before anything settles, then two more one at a time, so confirmations
  // are made both while others are in flight and after they are done. A confirmation object reused
  // too early would show up as a repeated id.
  std::vector<std::pair<int32_t, int32_t>> pushed;  // sender, frame id
  int32_t seq = 0;
  auto push = [&](int32_t from) {
    BattleRpcResponse frame;
    frame.remotePushes = {EventsPush(from, {Turn(from, seq++, 30)})};
    pushed.emplace_back(from, net_.server->Push(1, frame, Udp()));
  };
  for (int i = 0; i < 3; ++i) push(2);
  ASSERT_TRUE(net_.Settle());
  for (int i = 0; i < 2; ++i) {
    push(2);
    ASSERT_TRUE(net_.Settle());
  }
  std::vector<std::pair<int32_t, int32_t>> confirmed;
  for (const auto& r : net_.server->Requests(1, BattleRequestType::ConfirmRemotePush)) {
    trelk::proto::ReqConfirmRemotePush confirm;
    protobuf::MessageReader::MergeFrom(confirm, *r.battle.reqPayload);
    confirmed.emplace_back(confirm.fromPlayerId, confirm.requestId);
  }
  // Confirmations may arrive in a different order from the pushes, so both lists are sorted.
  // Comparing them whole also catches a missing or doubled confirmation.
  std::sort(pushed.begin(), pushed.end());
  std::sort(confirmed.begin(), confirmed.end());
  EXPECT_EQ(confirmed, pushed);
}

TEST_P(LoopbackBattleTest, MissingEventsAreFetchedInGroupsAndOnceWhileAsked) {
  std::vector<EventKey> keys;
  for (int32_t s = 0; s < 12; ++s) keys.emplace_back(2, s);
  // Twelve keys at the fetch size of 5 set in SetUp make requests of 5, 5 and 2. The second call
  // finds its keys already waiting and adds none.
  client_->missing->RetrieveMissingEvent(1, keys);
  client_->missing->RetrieveMissingEvent(1, keys);  // all already asked for
  ASSERT_TRUE(net_.Settle());
  std::vector<size_t> sizes;
  for (const auto& r : net_.server->Requests(1, BattleRequestType::GetEvent)) {
    trelk::proto::ReqGetMissingEvent req;
    protobuf::MessageReader::MergeFrom(req, *r.battle.reqPayload);
    sizes.push_back(req.eventKey.size());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{5, 5, 2}));
  // An empty key list must not cost a request, so the count stays at 3.
  client_->service->GetMissingEvent(1, {});
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(Count(BattleRequestType::GetEvent), 3u);
}

TEST_P(LoopbackBattleTest, FetchedEventsAreFiledAndOmittedKeysAskedAgainUpToTheCap) {
  // The server holds player 2's events 0 and 1 (sent, never pushed) and
  // keeps event 1 back from its replies.
  BattleServerScript script;
  // Dropping every push means that a fetch is the only way these events can reach player 1's
  // model.
  script.drop = [](const EventKey&) { return true; };
  script.withhold = [](const EventKey& k) { return k.seqId == 1; };
  net_.server->SetScript(script);
  auto& other = net_.AddClient(GetParam(), 2, nullptr);
  other.service->ApplyBattleEvents(2, {Turn(2, 0, 40), Turn(2, 1, 41)});
  ASSERT_TRUE(net_.Settle());
  LogCapture logs;
  const std::vector<EventKey> keys = {EventKey(2, 0), EventKey(2, 1)};
  // Each round asks for both keys again, and the reply leaves out event 1 each time. A key may be
  // requested anew after an omission until the cap is reached; then the client gives up on it and
  // demands a single rejoin. The checks after the loop use the literal 3, so they must change
  // along with kMaxOmissionsPerKey.
  for (int round = 1; round <= MissingEventBatcher::kMaxOmissionsPerKey; ++round) {
    client_->missing->RetrieveMissingEvent(1, keys);
    ASSERT_TRUE(net_.Settle());
    EXPECT_EQ(Count(BattleRequestType::GetEvent), static_cast<size_t>(round)) << round;
  }
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(2, 0)), 1u);
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(2, 1)), 0u);
  EXPECT_EQ(logs.Count("Failed to get missing event mappedPlayerId: 2, seqId: 1"), 3u);
  EXPECT_EQ(client_->rejoins, 1);
  client_->missing->RetrieveMissingEvent(1, keys);  // given up on: not asked again
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(Count(BattleRequestType::GetEvent), 3u);
}

TEST_P(LoopbackBattleTest, PingsSetTheServerClockOnANewFastestOkReplyOnly) {
  BattlePingStats stats(4);
  // Backdating the start by responseMs gives the ping exactly that response time without waiting.
  // Each call uses a different server offset, so the client's offset shows which reply last set
  // its clock.
  const auto ping = [&](int64_t offset, int64_t responseMs) {
    net_.serverOffsetMs = offset;
    client_->service->RequestPingStats(stats, net_.clock.UtcNowMs() - responseMs);
    ASSERT_TRUE(net_.Settle());
  };
  ping(10'000, 50);
  EXPECT_EQ(client_->serverTime.serverTimeMsOffset, 10'000);
  ping(20'000, 40);
  EXPECT_EQ(client_->serverTime.serverTimeMsOffset, 20'000);
  ping(30'000, 60);  // slower: the clock stays
  EXPECT_EQ(client_->serverTime.serverTimeMsOffset, 20'000);
  BattleServerScript refusing;
  refusing.refuse = [](const ReceivedBattleRequest&) {
    return std::optional<BattleRequestResultStatus>(BattleRequestResultStatus::Error);
  };
  net_.server->SetScript(refusing);
  ping(40'000, 10);  // fastest, but refused: no server time to trust
  EXPECT_EQ(client_->serverTime.serverTimeMsOffset, 20'000);
  EXPECT_EQ(stats.responseTimes, (std::vector<int64_t>{50, 40, 60, 10}));
  // The refused ping still counts in the statistics and becomes the minimum; only the clock
  // ignores it. A later reply would therefore have to beat 10, not 40, to set the clock.
  EXPECT_EQ(stats.minResponseTime, 10);
}

TEST_P(LoopbackBattleTest, AnErrorReplyReachesEachRequestsFailurePath) {
  BattleServerScript failing;
  // Confirmations are spared; any other request gets an error at the RPC level, so there is no
  // battle reply to read.
  failing.rpcError = [](const ReceivedBattleRequest& r) {
    return r.battle.reqType != BattleRequestType::ConfirmRemotePush;
  };
  net_.server->SetScript(failing);
  LogCapture logs;

  client_->batcher->BatchEvent(Turn(1, 0, 6));
  TickAndSend();
  EXPECT_EQ(client_->rejoins, 1);
  EXPECT_EQ(logs.Count("failed to send battle events"), 1u);

  // A failed fetch must clear its keys from the waiting list. Keys left there would count as
  // already asked for, and later requests for them would be skipped.
  client_->missing->RetrieveMissingEvent(1, std::vector<EventKey>{EventKey(2, 0), EventKey(2, 1)});
  ASSERT_TRUE(net_.Settle());
  EXPECT_TRUE(client_->missing->missingEventWaitingList.empty());  // requestable again

  // The stage is set by hand to that of a battle awaiting its result. The failed end request then
  // has to undo the wait: the stage goes back to BattleStarted and the view, switched off for the
  // request, is switched on again.
  rig_->model->battleStage = sim::BattleStage::WaitingForResult;
  client_->service->EndBattle(rig_->model->GetCurrentTickNum());
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(screens_.updating, (std::vector<bool>{false, true}));
  EXPECT_EQ(rig_->model->battleStage, sim::BattleStage::BattleStarted);
  EXPECT_EQ(screens_.matchOver, 0);
  EXPECT_EQ(Count(BattleRequestType::TerminateBattle), 0u);

  int left = 0;
  client_->service->OnLeaveBattle = [&] { ++left; };
  // The start request from SetUp is already in the server's list and has to be subtracted. The
  // remaining count includes the first attempt, so kMaxStartRetriesAfterError bounds attempts in
  // total.
  const size_t startsBefore = Count(BattleRequestType::StartBattle);
  client_->service->StartBattle(0, [&](int64_t, int64_t, std::vector<BattleEventPtr>&) { ++started_; });
  // A frame is run after each settled attempt so that the next can go out. The bound of 10 ends
  // the loop if the client never gives up.
  for (int i = 0; i < 10 && left == 0; ++i) {
    ASSERT_TRUE(net_.Settle());
    net_.Frame();
  }
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Count(BattleRequestType::StartBattle) - startsBefore,
            static_cast<size_t>(BattleRpcService::kMaxStartRetriesAfterError));
  EXPECT_EQ(started_, 1);
}

TEST_P(LoopbackBattleTest, ARefusedBatchSignalsOnceAndARejoinDemandRejoins) {
  BattleServerScript script;
  // The batch size picks the answer: several events get OutOfSync, a single one
  // RejoinBattleRequired, and requests of other types are handled normally. The batch of three
  // thus raises one bad status, not one per event, and no rejoin; the single event then asks for
  // the rejoin.
  script.refuse = [](const ReceivedBattleRequest& r) -> std::optional<BattleRequestResultStatus> {
    if (r.battle.reqType != BattleRequestType::AppleBattleEvent) return std::nullopt;
    trelk::proto::ReqApplyBattleEvent req;
    protobuf::MessageReader::MergeFrom(req, *r.battle.reqPayload);
    return req.events.size() > 1 ? BattleRequestResultStatus::OutOfSync
                                 : BattleRequestResultStatus::RejoinBattleRequired;
  };
  net_.server->SetScript(script);
  client_->service->ApplyBattleEvents(1, {Turn(1, 0, 5), Turn(1, 1, 5), Turn(1, 2, 5)});
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(client_->statusBad, 1);
  EXPECT_EQ(client_->rejoins, 0);
  client_->service->ApplyBattleEvents(1, {Turn(1, 3, 5)});
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(client_->rejoins, 1);
}

TEST_P(LoopbackBattleTest, RejectedEventsComeBackOutOfTheModel) {
  BattleServerScript script;
  script.reject = [](const EventKey& k) { return k.seqId == 1; };
  net_.server->SetScript(script);
  // Each event goes to the model as well as the batcher, since a rejection can only take back what
  // was already applied locally.
  for (int32_t s = 0; s < 2; ++s) {
    BattleEventPtr e = Turn(1, s, 3);
    rig_->model->AddLocalBattleEvent(e);
    client_->batcher->BatchEvent(e);
  }
  TickAndSend();
  EXPECT_EQ(client_->statusBad, 1);
  EXPECT_EQ(rig_->model->rejectedEvents.count(EventKey(1, 1)), 1u);
  EXPECT_EQ(rig_->model->GetNumberOfRejectedEventsForPlayer(1), 1);
  // Both events were filed for tick 3. Event 1 must be gone from that list, not just noted as
  // rejected, or the model would still play it; event 0 has to stay.
  const auto* atTick = rig_->model->EventsAtTick(3);
  ASSERT_NE(atTick, nullptr);
  ASSERT_EQ(atTick->size(), 1u);
  EXPECT_EQ((*atTick)[0]->eventKey->seqId, 0);
}

// Batches answered (some events rejected) leave their event objects to the
// batcher, which copies later events into them: each batch still carries
// exactly its own events, whatever the object held before.
TEST_P(LoopbackBattleTest, LaterEventsSentInTheObjectsOfAnsweredOnesGoOutExactly) {
  BattleServerScript script;
  // Even numbers are rejected, so of the ten events 0, 2, 4, 6 and 8 come back, which gives the 5
  // rejections counted at the end.
  script.reject = [](const EventKey& k) { return k.seqId % 2 == 0; };
  net_.server->SetScript(script);
  // A filled spell sets optional fields that a bare one leaves alone. A bare spell copied into an
  // object that held a filled one must clear them, or the old fireball, hero and aim would go out
  // with it.
  auto spell = [](int32_t seq, bool filled) {
    trelk::model::events::ApplySpellEvent e;
    e.tickNum = 1000 + seq;
    e.eventKey = EventKey(1, seq);
    if (filled) {
      e.spellTemplateId = "fireball";
      e.heroId = 3;
      e.aimPosition = common::LongPosition(5, -6);
    }
    return BattleEventPtr(std::move(e));
  };
  std::vector<BattleEventPtr> sent;
  for (int32_t seq = 0; seq < 10; ++seq) {
    // Numbers 0, 3, 6 and 9 are filled, and 5 is another event type, so object reuse is tried from
    // filled to bare, from bare to filled and across types.
    sent.push_back(seq == 5 ? Turn(1, seq, 1000 + seq) : spell(seq, seq % 3 == 0));
    BattleEventPtr e = sent.back();
    client_->batcher->BatchEvent(e);  // as the world service does: a copy, the event to the model
    rig_->model->AddLocalBattleEvent(std::move(e));
    // Six ticks are one full period, so each event leaves in its own batch and is answered before
    // the next is queued.
    for (int t = 0; t < 6; ++t) TickAndSend();
  }
  const auto batches = net_.server->Requests(1, BattleRequestType::AppleBattleEvent);
  ASSERT_EQ(batches.size(), sent.size());
  // Comparing encoded bytes catches any leftover field, including one a check of selected fields
  // would pass over.
  for (size_t i = 0; i < sent.size(); ++i) {
    trelk::proto::ReqApplyBattleEvent want;
    want.events.push_back(sent[i]);
    EXPECT_EQ(*batches[i].battle.reqPayload, protobuf::MessageWriter::ToBytes(want)) << i;
  }
  EXPECT_EQ(rig_->model->GetNumberOfRejectedEventsForPlayer(1), 5);
  EXPECT_EQ(client_->rejoins, 0);
}

TEST_P(LoopbackBattleTest, PushedEventsOfAnotherPlayerThanTheSenderAreDropped) {
  LogCapture logs;
  // The push names player 2 as sender but also carries events of players 1 and 3. Events are
  // judged one by one: the sender's own is filed and the other two are dropped, with a log line
  // each.
  net_.server->Push(1, EventsPush(2, {Turn(2, 0, 30), Turn(1, 5, 30), Turn(3, 0, 30)}), Udp());
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(2, 0)), 1u);
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(1, 5)), 0u);
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(3, 0)), 0u);
  EXPECT_EQ(logs.Count("dropped a pushed battle event"), 2u);
  // Nor may a push name the local player as its sender.
  net_.server->Push(1, EventsPush(1, {Turn(1, 6, 30)}), Udp());
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(1, 6)), 0u);
}

TEST_P(LoopbackBattleTest, UnreadablePushesAreLoggedAndDroppedEmptyOnesIgnored) {
  LogCapture logs;
  BattleRemotePush broken;
  broken.fromPlayerId = 2;
  broken.reqType = BattleRequestType::AppleBattleEvent;
  broken.reqPayload = protobuf::Bytes{0x0A, 0x09, 0x01};
  BattleRpcResponse frame;
  // The unreadable push sits between two good ones. Pushes are handled in order, so the event
  // before it is filed, while the one after it is dropped with the rest of the frame.
  frame.remotePushes = {EventsPush(2, {Turn(2, 0, 30)}), broken, EventsPush(2, {Turn(2, 1, 30)})};
  net_.server->Push(1, frame, Udp());
  net_.server->Push(1, BattleRpcResponse(), Udp());  // an empty body
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(2, 0)), 1u);
  EXPECT_EQ(rig_->model->receivedEvents.count(EventKey(2, 1)), 0u);
  EXPECT_EQ(logs.Count("invalid server push."), 1u);
}

TEST_P(LoopbackBattleTest, TheHeartbeatCarriesTheBattleTicketAndItsType) {
  // Each heartbeat in full, the later ones too (they go out in one command).
  std::vector<int64_t> sentAt;
  // The clock moves 1000 ms between heartbeats, so a timestamp or ticket kept over from an earlier
  // send would not match its entry in sentAt.
  for (int i = 0; i < 3; ++i) {
    sentAt.push_back(net_.clock.UtcNowMs());
    client_->service->BattlePoll();
    ASSERT_TRUE(net_.Settle());
    net_.Frame(1000);
  }
  const auto polls = net_.server->Requests(1, BattleRequestType::Poll);
  ASSERT_EQ(polls.size(), sentAt.size());
  for (size_t i = 0; i < polls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(polls[i].battle.battleTicket, TicketOf(1));
    EXPECT_EQ(polls[i].battle.reqType, BattleRequestType::Poll);
    // A heartbeat has no payload at all, which is not the same as an empty one, and its RPC id is
    // 0.
    EXPECT_FALSE(polls[i].battle.reqPayload.has_value());
    EXPECT_EQ(polls[i].rpc.requestType, static_cast<int32_t>(BattleRequestType::Poll));
    EXPECT_EQ(polls[i].rpc.id, 0);
    EXPECT_EQ(polls[i].battle.timestamp, sentAt[i]);
  }
}

TEST_P(LoopbackBattleTest, AnEndedBattleIsTerminatedEachTimeAndShownOnce) {
  client_->service->EndBattle(100);
  ASSERT_TRUE(net_.Settle());
  // The news that the battle has ended comes a second time, now as a push, in its response
  // payload. Each arrival sends a terminate request, making 2, but the model's
  // isBattleResultDialogShown flag lets the screen appear only once.
  trelk::proto::RespEndBattle ended;
  ended.ended = true;
  BattleRemotePush push;
  push.fromPlayerId = 2;
  push.reqType = BattleRequestType::EndBattle;
  push.respPayload = protobuf::MessageWriter::ToBytes(ended);
  net_.server->Push(1, push, Udp());
  ASSERT_TRUE(net_.Settle());
  EXPECT_EQ(Count(BattleRequestType::TerminateBattle), 2u);
  EXPECT_EQ(screens_.matchOver, 1);
  EXPECT_TRUE(rig_->model->isBattleResultDialogShown);
}

TEST_P(LoopbackBattleTest, AKillIsShownFromTheReplyAndFromAPush) {
  client_->service->ConfirmTrelkKilled(300, 2, 7, 1);
  ASSERT_TRUE(net_.Settle());
  const int32_t trelk = rig_->model->GetTrelkForPlayer(2)->trelkId;
  // A pushed kill needs both payloads: the tick, 310, comes from the request part, the victim's
  // trelk and the killer from the response part. The trelk id is looked up in the model to find
  // the player shown as victim, which is why 9999 leads to nothing.
  trelk::proto::ReqConfirmTrelkKilled req;
  req.respawnTick = 310;
  trelk::proto::RespConfirmTrelkKilled resp;
  resp.trelkId = trelk;
  resp.killedByMappedPlayerId = 1;
  BattleRemotePush push;
  push.fromPlayerId = 2;
  push.reqType = BattleRequestType::ConfirmTrelkKilled;
  push.reqPayload = protobuf::MessageWriter::ToBytes(req);
  push.respPayload = protobuf::MessageWriter::ToBytes(resp);
  net_.server->Push(1, push, Udp());
  resp.trelkId = 9999;  // unknown here: ignored
  push.respPayload = protobuf::MessageWriter::ToBytes(resp);
  net_.server->Push(1, push, Udp());
  ASSERT_TRUE(net_.Settle());
  using Kill = std::tuple<int32_t, int32_t, int64_t>;
  // Each entry is killer, victim and tick: first the kill from the client's own reply at 300, then
  // the pushed one at 310.
  EXPECT_EQ(screens_.kills, (std::vector<Kill>{Kill{1, 2, 300}, Kill{1, 2, 310}}));
}

// Runs each test above once per transport. Offline is left out because these tests need a server
// to answer. The name function gives a plain suffix, as GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Transports, LoopbackBattleTest,
                         ::testing::Values(RigTransport::Tcp, RigTransport::Udp),
                         [](const ::testing::TestParamInfo<RigTransport>& p) {
                           return p.param == RigTransport::Tcp ? std::string("Tcp")
                                                               : std::string("Udp");
                         });

}  // namespace
}  // namespace battleclient::testing
