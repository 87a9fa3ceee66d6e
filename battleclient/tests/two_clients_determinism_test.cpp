/*
 * Checks that two networked copies of one battle match a run without a network. The harness plays
 * the scripted events straight through as the reference; then each model gets its own player's
 * events directly and the other player's through a loopback server that disturbs delivery. A
 * wrapper around the tick loop records the state of both models as they advance. The comparison at
 * the end covers the records, and further checks make sure that rollback and fetching really took
 * place.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battleclient/tests/loopback_fixture.h"
#include "simulation/testing/determinism_harness.h"

namespace battleclient::testing {

// The transport by name in the test list and in failure messages; found
// beside the enumeration.
static void PrintTo(RigTransport transport, std::ostream* os) {
  *os << (transport == RigTransport::Tcp ? "Tcp" : transport == RigTransport::Udp ? "Udp" : "Offline");
}

namespace {

using trelk::proto::BattleEventPtr;
using trelk::proto::BattleRequestType;
using trelk::proto::EventKey;
namespace sim = trelk::simulation;
namespace simtest = trelk::simulation::testing;

// Forwards to the tick loop and keeps every simulated tick's state bytes and
// their hash, as the determinism harness's runs do.
class RecordingTicks final : public sim::TickRunner {
 public:
  RecordingTicks(sim::BattleLogicService& logic, simtest::RunRecord& record)
      : logic_(logic), record_(record) {}
  bool IsTickBlocked(sim::BattleModel& m, trelk::model::BattleOngoingTO& p,
                     sim::ActionEventQueue& q) override {
    return logic_.IsTickBlocked(m, p, q);
  }
  // The state is taken after the tick has run and filed under the tick number it then carries.
  // When a rollback plays a tick again, hash and bytes are replaced and only the counter grows, so
  // the record ends with the last version of each tick.
  void RunTick(sim::BattleModel& m, trelk::model::BattleOngoingTO& p,
               sim::ActionEventQueue& q) override {
    logic_.RunTick(m, p, q);
    protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(p);
    uint64_t h = 1469598103934665603ULL;  // FNV-1a, the harness's hash
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ULL;
    record_.hashes[p.tickNum] = h;
    record_.states[p.tickNum] = std::move(bytes);
    ++record_.simulations[p.tickNum];
  }
  void OnSnapshotRestored(sim::BattleModel& m, trelk::model::BattleOngoingTO& p) override {
    logic_.OnSnapshotRestored(m, p);
  }
  void OnRevertInstalled(sim::BattleModel& m) override { logic_.OnRevertInstalled(m); }
  void RunBetweenTicks(sim::BattleModel& m, trelk::model::BattleOngoingTO& p,
                       sim::ActionEventQueue& q, const sim::BetweenTicksAction& a) override {
    logic_.RunBetweenTicks(m, p, q, a);
  }

 private:
  sim::BattleLogicService& logic_;
  simtest::RunRecord& record_;
};

struct Player {
  int32_t mappedId = 0;
  std::unique_ptr<simtest::BattleRig> rig;
  ClientRig* client = nullptr;
  std::vector<BattleEventPtr> own;
  size_t next = 0;
  simtest::RunRecord record;
  int lost = 0;
};

// The local player's events are made this many ticks ahead, as input is.
constexpr int32_t kLead = 6;

class TwoClientsTest : public ::testing::TestWithParam<RigTransport> {};

// Two players' battle models, each behind its own client of the loopback
// server, which delays, reorders, duplicates and withholds the relayed
// events: both end where a straight run of the same events does, at every tick.
TEST_P(TwoClientsTest, BothModelsMatchTheStraightRunAtEveryTick) {
  simtest::ScriptBuilder b;
  b.Level("open-1")
      .Player(simtest::Participant("a", 1, {"knight"}))
      .Player(simtest::Participant("b", 2, {"archer"}))
      .Configure([](trelk::gameconfig::GameConfig& c) { c.root->battleConfig->battleTicksPerBatch = 6; })
      .Ticks(150)
      .RandomCommands(7, 3, 3, {1, 2}, {})
      .Ticks(200);
  simtest::DeterminismHarness harness(b.Build());
  const simtest::RunRecord straight = harness.Straight();

  std::map<int32_t, int32_t> lastSeq;
  // A new map entry starts at 0, so this leaves the highest seqId per player. The withholding rule
  // below uses at(), which throws for a player without events; the size check stops the test
  // before that.
  for (const BattleEventPtr& e : harness.Events()) {
    lastSeq[e->eventKey->mappedPlayerId] = std::max(lastSeq[e->eventKey->mappedPlayerId], e->eventKey->seqId);
  }
  ASSERT_EQ(lastSeq.size(), 2u);

  BattleServerScript script;
  // Delays run from 0 to 400 ms in steps of 50. For player 1, event 4 gives (28 + 3) % 9 = 4, so
  // 200 ms, and event 5 gives 38 % 9 = 2, so 100 ms: sent together, 5 falls due before 4.
  script.delayMs = [](const EventKey& k) { return int64_t{(k.seqId * 7 + k.mappedPlayerId * 3) % 9} * 50; };
  // The last event of a player is never withheld: nothing after it would
  // show it missing.
  script.drop = [lastSeq](const EventKey& k) { return k.seqId % 5 == 2 && k.seqId != lastSeq.at(k.mappedPlayerId); };
  script.duplicate = [](const EventKey& k) { return k.seqId % 4 == 1; };
  script.reorder = true;
  script.seed = 3;

  LoopbackClients net;
  net.MakeServer(script, {1, 2});
  // Sized once and not resized afterwards: the OnLostBattleEvent callbacks hold references to the
  // elements.
  std::vector<Player> players(2);
  const char* ids[] = {"a", "b"};
  for (size_t i = 0; i < players.size(); ++i) {
    Player& p = players[i];
    p.rig = std::make_unique<simtest::BattleRig>(harness.Config(), harness.Battle(), ids[i]);
    p.mappedId = p.rig->model->localMappedPlayerId;
    p.rig->model->OnLostBattleEvent = [&p](const trelk::model::events::BattleEvent&) { ++p.lost; };
    for (const BattleEventPtr& e : harness.Events()) {
      if (e->eventKey->mappedPlayerId == p.mappedId) p.own.push_back(e);
    }
    // The feeding loop stops at the first event that is not yet due, so the list must be in tick
    // order. The stable sort keeps events of one tick in the harness's order.
    std::stable_sort(p.own.begin(), p.own.end(),
                     [](const BattleEventPtr& x, const BattleEventPtr& y) { return x->tickNum < y->tickNum; });
    p.client = &net.AddClient(GetParam(), p.mappedId, p.rig->model.get());
    p.client->service->StartBattle(p.rig->model->GetCurrentEventSeqId(),
                                   [](int64_t, int64_t, std::vector<BattleEventPtr>&) {});
  }
  ASSERT_TRUE(net.Settle());

  for (int32_t tick = 0; tick < harness.Script().ticks; ++tick) {
    for (Player& p : players) {
      sim::BattleModel& model = *p.rig->model;
      // An event for tick 20 is handed over once the model stands at tick 14. It goes both to the
      // local model and to the batcher, which carries it towards the other player.
      while (p.next < p.own.size() && p.own[p.next]->tickNum - model.GetCurrentTickNum() <= kLead) {
        model.AddLocalBattleEvent(p.own[p.next]);
        p.client->batcher->BatchEvent(p.own[p.next]);
        ++p.next;
      }
      RecordingTicks runner(*p.rig->logic, p.record);
      model.Tick(runner);
      if (p.client->batcher->HasQueuedEvents()) p.client->batcher->Send(p.mappedId);
      if (!model.missedEvents.empty()) p.client->missing->RetrieveMissingEvent(p.mappedId, model.missedEvents);
    }
    net.Frame();
    net.server->Pump();
    ASSERT_TRUE(net.Settle()) << "tick " << tick;
  }

  int64_t fetched = 0;
  for (Player& p : players) {
    // RunTick fills in only the per-tick part of the record, so the final tick and the result are
    // added before comparing. An empty string from Compare means no difference.
    p.record.finalTick = p.rig->model->GetCurrentTickNum();
    p.record.result = protobuf::MessageWriter::ToBytes(p.rig->Result());
    EXPECT_EQ(simtest::DeterminismHarness::Compare(straight, p.record), "") << "player " << p.mappedId;
    EXPECT_EQ(p.lost, 0);
    // No rejoin may happen and each model must have rolled back: the match has to come from
    // replaying late events, not from rejoining or from events that all came in time.
    EXPECT_EQ(p.client->rejoins, 0);
    EXPECT_GT(p.rig->logic->reverseTicks, 0) << "late events rolled the model back";
    EXPECT_TRUE(p.rig->model->missedEvents.empty());
    fetched += static_cast<int64_t>(net.server->Requests(p.mappedId, BattleRequestType::GetEvent).size());
  }
  EXPECT_GT(fetched, 0) << "withheld events were fetched";
  EXPECT_EQ(net.server->PendingPushes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Transports, TwoClientsTest,
                         ::testing::Values(RigTransport::Tcp, RigTransport::Udp),
                         [](const ::testing::TestParamInfo<RigTransport>& p) {
                           // Only two transports are listed, so whatever is not Tcp is named Udp.
                           // A third would need its own name, since GoogleTest requires unique
                           // ones.
                           return p.param == RigTransport::Tcp ? std::string("Tcp")
                                                               : std::string("Udp");
                         });

}  // namespace
}  // namespace battleclient::testing
