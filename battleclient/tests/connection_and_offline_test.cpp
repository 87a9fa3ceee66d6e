/*
 * Checks parts of the battle client that need no battle server: the lag and ping figures, the
 * listeners that act when updated, the offline transport, and the recording of a battle with its
 * upload. The offline tests share a fixture whose rig runs on a hand-stepped loop, so a test steps
 * a frame before it looks for a reply; two of them skip the loop and put a prepared command
 * straight to the offline manager. The upload tests fill a repository, run the upload as an engine
 * task and read the posted bytes back for comparison with what was recorded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battleclient/session/battle_recording.h"
#include "battleclient/tests/log_capture.h"
#include "battleclient/testing/battle_client_rig.h"
#include "battleclient/transport/battle_transport.h"
#include "platform/engine/engine.h"
#include "platform/testing/loopback_http_server.h"
#include "simulation/battle_events.h"
#include "simulation/battle_model.h"

namespace battleclient::testing {
namespace {

using trelk::proto::BattleEventPtr;
using trelk::proto::BattleRequestResultStatus;
using trelk::proto::BattleRpcResponse;
using trelk::proto::EventKey;

// With a width of 100 a lag goes into the bucket named by its upper bound: 1 and 100 into 100, 101
// into 200, 250 into 300. Minimum and maximum keep the raw lags. The average is worked out from
// the bucket keys, (2*100 + 200 + 300) / 4 = 175, where the lags themselves would give 113.
TEST(LagHistogramTest, BucketsRoundUpAndReportInFirstCountedOrder) {
  using trelk::simulation::LagHistogram;
  LagHistogram h(100);
  for (int32_t lag : {1, 100, 101, 250}) h.AddLag(lag);
  const trelk::game::proto::LagHistogramTO to = trelk::game::proto::PopulateTO(h);
  ASSERT_EQ(to.intervals.size(), 3u);
  EXPECT_EQ(to.intervals[0].key, 100);
  EXPECT_EQ(to.intervals[0].count, 2);
  EXPECT_EQ(to.intervals[1].key, 200);
  EXPECT_EQ(to.intervals[2].key, 300);
  EXPECT_EQ(to.min, 1);
  EXPECT_EQ(to.max, 250);
  EXPECT_EQ(h.CalculateApproximateAverageLag(), 175);

  // A width of 0 turns counting off: the lag of 500 leaves no trace, and the average answers -1
  // for want of data.
  LagHistogram off(0);
  off.AddLag(500);
  EXPECT_EQ(off.GetMinLag(), 0);
  EXPECT_EQ(off.GetMaxLag(), 0);
  EXPECT_EQ(off.CalculateApproximateAverageLag(), -1);
}

// The answer tells whether a time beat the fastest so far. The second 40 only ties and gets false,
// yet all four times are stored. With no reply at all the minimum is the kNoAnswer marker, which a
// reader must check for before using it as a time.
TEST(BattlePingStatsTest, OnlyANewMinimumCounts) {
  BattlePingStats stats(4);
  std::vector<bool> answers;
  for (int64_t t : {50, 40, 40, 60}) answers.push_back(stats.OnReceivedResponse(t));
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(stats.PopulateTO().minResponseTime, 40);
  EXPECT_EQ(stats.PopulateTO().responseTimes.size(), 4u);
  const auto none = BattlePingStats(20).PopulateTO();
  EXPECT_EQ(none.minResponseTime, trelk::game::proto::BattlePingStatsTO::kNoAnswer);
  EXPECT_TRUE(none.responseTimes.empty());
}

TEST(StateListenerTest, TheLatestReportWinsAndIsActedOnOnce) {
  RpcStateUpdateListener listener;
  int ready = 0;
  int rejoin = 0;
  listener.serviceReady = [&] { ++ready; };
  listener.rejoinBattleExecutor = [&] { ++rejoin; };
  // The second report replaces the first before any update has run, so serviceReady is not called
  // for it. Update uses the report up, and a fresh one is needed to make it act again.
  listener.SetRpcConnected();
  listener.SetRejoinBattleState();
  listener.Update();
  listener.Update();
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(rejoin, 1);
  listener.SetRpcConnected();
  listener.Update();
  EXPECT_EQ(ready, 1);

  NetSignalUpdateListener signals;
  std::vector<net::rpc::NetworkIssueSignalType> shown;
  signals.ShowSignal = [&](net::rpc::NetworkIssueSignalType t) { shown.push_back(t); };
  // This listener is fed through its public field, and an update clears the signal too: two
  // updates show it once.
  signals.signalType = net::rpc::NetworkIssueSignalType::Reconnecting;
  signals.Update();
  signals.Update();
  EXPECT_EQ(shown, (std::vector<net::rpc::NetworkIssueSignalType>{
                       net::rpc::NetworkIssueSignalType::Reconnecting}));
}

// ---------------------------------------------------------------- offline

class OfflineTest : public ::testing::Test {
 protected:
  OfflineTest() : rig_(engine_, clock_, Options(), nullptr) {
    // Five seconds of offset set the server clock apart from the local one, so a test can tell
    // which of the two a reply carried.
    rig_.serverTime.serverTimeMsOffset = 5000;
  }
  static ClientRigOptions Options() {
    ClientRigOptions o;
    o.transport = RigTransport::Offline;
    return o;
  }
  void Frame() { engine_.loop.Step(1.0 / 60); }

  // The rig is built from the clock and the engine. Members are constructed in declaration order,
  // so both must stay above rig_.
  RigClock clock_;
  platform::engine::ManualEngine engine_;
  ClientRig rig_;
};

TEST_F(OfflineTest, AKillIsConfirmedAtOnce) {
  // The cast holds because Options picks the offline transport. Calling OfflineResponse directly
  // gives the reply without stepping the loop.
  auto& offline = static_cast<BattleRpcServiceOfflineManager&>(*rig_.manager);
  ConfirmTrelkKilledCommand kill(300, 7, 1);
  rig_.service->PrepareCommand(kill);
  const BattleRpcResponse reply = offline.OfflineResponse(kill);
  EXPECT_EQ(reply.status, BattleRequestResultStatus::OK);
  trelk::proto::RespConfirmTrelkKilled confirmed;
  protobuf::MessageReader::MergeFrom(confirmed, *reply.respPayload);
  EXPECT_EQ(confirmed.trelkId, 7);
}

TEST_F(OfflineTest, MissingEventsComeBackRejectedInOrderAndEachIsLogged) {
  LogCapture logs;
  auto& offline = static_cast<BattleRpcServiceOfflineManager&>(*rig_.manager);
  // Players 2, 3 and 2 in turn show that the reply keeps the order asked for and does not group by
  // player. An event that is not found is answered by a rejected placeholder, so the reply still
  // has one entry per key.
  GetMissingEventCommand get({EventKey(2, 5), EventKey(3, 1), EventKey(2, 6)});
  rig_.service->PrepareCommand(get);
  const BattleRpcResponse reply = offline.OfflineResponse(get);
  trelk::proto::RespGetMissingEvent found;
  protobuf::MessageReader::MergeFrom(found, *reply.respPayload);
  ASSERT_EQ(found.battleEvent.size(), 3u);
  EXPECT_EQ(*found.battleEvent[1]->eventKey, EventKey(3, 1));
  for (const BattleEventPtr& e : found.battleEvent) {
    EXPECT_TRUE(e->rejected);
    EXPECT_TRUE(e.IsExactly<trelk::model::events::UnknownBattleEvent>());
  }
  EXPECT_EQ(logs.Count("replay: event 1 from player 3 is missing in battle recording"), 1u);
  EXPECT_EQ(logs.Count("is missing in battle recording"), 3u);
}

TEST_F(OfflineTest, RepliesCarryTheBattleClockSoAPingLeavesTheServerClockAlone) {
  int64_t serverTime = -1;
  rig_.service->StartBattle(-1, [&](int64_t t, int64_t, std::vector<BattleEventPtr>& missing) {
    serverTime = t;
    EXPECT_TRUE(missing.empty());
  });
  Frame();
  EXPECT_EQ(serverTime, clock_.UtcNowMs() + 5000);
  // The statistics start empty, so this first reply counts as a new minimum, which is the case
  // where a ping may set the server clock.
  BattlePingStats stats(1);
  rig_.service->RequestPingStats(stats, clock_.UtcNowMs());
  Frame();
  ASSERT_EQ(stats.responseTimes.size(), 1u);
  // The reply's time is the clock's own: setting from it changes nothing,
  // where a time of 0 would have put the clock at 1970.
  EXPECT_EQ(rig_.serverTime.NowMs(), clock_.UtcNowMs() + 5000);
  EXPECT_TRUE(rig_.manager->IsOffline());
}

TEST_F(OfflineTest, AnEndRequestEndsTheBattleAndAPollSendsNothing) {
  struct Ui final : IBattleUIService {
    void ShowMatchOver() override { ++shown; }
    int shown = 0;
  } ui;
  rig_.context.battleUIService = &ui;
  rig_.service->EndBattle(10);
  Frame();
  EXPECT_EQ(ui.shown, 0);  // no model: nothing notes the screen
  rig_.service->BattlePoll();
  // One EndBattle call accounts for both commands: the terminate command follows from the answer
  // to the end request.
  EXPECT_EQ(rig_.Prepared(), 2);  // end and terminate; the poll went nowhere
}

// ---------------------------------------------------------------- recording

TEST(RecordingTest, GroupBySizeCutsConsecutiveRuns) {
  struct Case {
    size_t items, size;
    std::vector<size_t> groups;
  };
  // A size of 0 is treated as 1, so three items give three groups, and an empty list gives none.
  // The expected value runs on across groups, which also catches a lost, repeated or reordered
  // item.
  for (const Case& c : std::vector<Case>{{12, 5, {5, 5, 2}}, {10, 5, {5, 5}}, {0, 5, {}}, {3, 0, {1, 1, 1}}}) {
    std::vector<int> list(c.items);
    for (size_t i = 0; i < c.items; ++i) list[i] = static_cast<int>(i);
    std::vector<size_t> sizes;
    int expected = 0;
    for (const auto& g : CollectionUtil::GroupBySize(list, c.size)) {
      sizes.push_back(g.size());
      for (int v : g) EXPECT_EQ(v, expected++);
    }
    EXPECT_EQ(sizes, c.groups) << c.items << " by " << c.size;
  }
}

TEST(RecordingTest, EventsAreRecordedAtTheirArrivalTickTwiceIfTwiceAndQueriedSo) {
  BattleRecordingRepository repository;
  trelk::model::events::ChangeDirectionEvent turn;
  turn.tickNum = 4;
  turn.eventKey = EventKey(2, 0);
  // Recording files an event under the tick passed in, 9, not under its own tickNum of 4, and does
  // not merge duplicates.
  repository.RecordEvent(9, turn);
  repository.RecordEvent(9, turn);
  trelk::model::events::ReviveTrelkEvent revive;
  revive.tickNum = 30;
  repository.RecordEvent(12, revive);
  const auto& events = repository.battleRecording.events;
  EXPECT_EQ(RecordingHelper::GetEventsAt(events, 9).size(), 2u);
  EXPECT_TRUE(RecordingHelper::GetEventsAt(events, 4).empty());
  // The revive query goes by the event's tickNum, 30, although it arrived at tick 12. The tick
  // asked about is included: 30 finds the event and 31 does not.
  EXPECT_TRUE(RecordingHelper::AreThereReviveEventsAfterTick(events, 30));
  EXPECT_FALSE(RecordingHelper::AreThereReviveEventsAfterTick(events, 31));
  repository.RecordBattleResult(nullptr);
  EXPECT_FALSE(repository.battleRecording.battleResult);
}

TEST(RecordingTest, TheUploadIsTheGzippedRecordingAndItsReadIsCapped) {
  // Keeps the posted body and returns a request that stays open until the test finishes it, so the
  // test decides when the upload task can go on.
  struct Client final : IRecordingUploadClient {
    platform::http::HttpRequestPtr PostBytes(std::string url, protobuf::Bytes body,
                                             std::string) override {
      posted = std::move(body);
      request = std::make_shared<platform::http::HttpRequest>(std::move(url));
      return request;
    }
    protobuf::Bytes posted;
    platform::http::HttpRequestPtr request;
  } client;
  BattleRecordingRepository repository;
  repository.RecordLocalPlayer("a");
  repository.RecordBattlePlayerDetails(3, 120);
  trelk::model::events::ChangeDirectionEvent turn;
  turn.eventKey = EventKey(1, 0);
  for (int i = 0; i < 50; ++i) repository.RecordEvent(i, turn);

  platform::engine::ManualEngine engine;
  engine.engine.FreeTasks().StartTask(repository.SendRecording("http://127.0.0.1/r", client));
  engine.loop.Step();
  ASSERT_TRUE(client.request);
  EXPECT_EQ(engine.engine.FreeTasks().RunningTaskCount(), 1u);
  client.request->Finish(500, "refused");  // the outcome is not examined
  engine.loop.Step();
  EXPECT_EQ(engine.engine.FreeTasks().RunningTaskCount(), 0u);

  EXPECT_EQ(BattleRecordingRepository::ReadRecording(client.posted), repository.battleRecording);
  // The bytes that read back at the default limit throw at 16, which is less than fifty recorded
  // events take.
  EXPECT_ANY_THROW(BattleRecordingRepository::ReadRecording(client.posted, 16));
}

TEST(RecordingTest, OverHttpTheServerReceivesTheGzipThatUnpacksToTheRecording) {
  using Server = platform::testing::LoopbackServer;
  Server server([](const Server::Request&) { return Server::Reply{Server::Action::Respond, 200, "ok"}; });
  platform::http::CurlHttpClient http;
  BattleRecordingRepository repository;
  repository.RecordLocalPlayer("p1");
  trelk::model::events::ChangeDirectionEvent turn;
  for (int i = 0; i < 200; ++i) {
    turn.eventKey = EventKey(1, i);
    repository.RecordEvent(i, turn);
  }

  platform::engine::ManualEngine engine;
  engine.engine.FreeTasks().StartTask(repository.SendRecording(server.Url("/recording"), http));
  // The transfer takes real time, so the loop is stepped until the task is gone. The deadline
  // turns a stuck upload into a failed assertion below instead of a test that hangs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine.engine.FreeTasks().RunningTaskCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    engine.loop.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(engine.engine.FreeTasks().RunningTaskCount(), 0u);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/recording");
  const std::string& body = requests[0].body;
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(body[0]), 0x1f);  // the gzip magic
  // Where char is signed, this byte would compare as -117 without the cast.
  EXPECT_EQ(static_cast<uint8_t>(body[1]), 0x8b);
  const std::vector<uint8_t> bytes(body.begin(), body.end());
  EXPECT_EQ(BattleRecordingRepository::ReadRecording(bytes), repository.battleRecording);
}

}  // namespace
}  // namespace battleclient::testing
