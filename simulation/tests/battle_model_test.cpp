/*
 * Drives a battle model through a fixture and checks what it does with arriving events, how it
 * keeps snapshots and how it rolls back. An arriving event is filed in the log under its tick; if
 * that tick has already run, the tick becomes the rollback mark. The next Tick then restores a
 * snapshot from at or before the mark, runs the ticks since then again from the log and goes on
 * with the live one. The fixture's runner counts restores and ticks, which shows how far a
 * rollback went. Where two histories must lead to the same battle, their state bytes are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "simulation/tests/battle_model_suite.h"
#include "simulation/tests/model_fixture.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using namespace testing;
using model::events::EventKey;

// Adds up the lists of all ticks, so a tick whose list has become empty does not count.
size_t FiledEvents(const BattleModel& m) {
  size_t n = 0;
  for (const auto& [tick, list] : m.events) n += list.size();
  return n;
}

// Turns the keys into plain pairs of player and seqId, in the order the set gives them, so they
// can be compared with a literal list.
std::vector<std::pair<int32_t, int32_t>> Keys(const EventKeySet& set) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const EventKey& k : set) out.emplace_back(k.mappedPlayerId, k.seqId);
  return out;
}

struct Arrival {
  int32_t player;
  int32_t seq;
  int32_t tick;
  bool rejected;
  bool taken;  // AddBattleEvent's answer
};

// One row of the arrival table: events filed at tick 0, a number of ticks to run, further events,
// and then the expected state of the model. A mark of -1 means that no rollback is due. The field
// lost counts calls of OnLostBattleEvent, and rejectedOfLocal counts rejected events of player 1,
// the local player.
struct ModelCase {
  const char* name;
  std::vector<Arrival> atStart;  // at tick 0, before ticksFirst ticks run
  int32_t ticksFirst;
  std::vector<Arrival> arrivals;
  std::vector<std::pair<int32_t, int32_t>> missed;
  int32_t mark;
  int32_t lost;
  size_t filed;
  int32_t rejectedOfLocal;
};

constexpr bool kOk = false;
constexpr bool kRej = true;

// Snapshots every 30 ticks: after 10 ticks the only one is tick 0's.
const ModelCase kModelCases[] = {
    {"(p,3) after (p,0) puts (p,1) and (p,2) into the missed events", {}, 0,
     {{2, 0, 5, kOk, true}, {2, 3, 5, kOk, true}}, {{2, 1}, {2, 2}}, -1, 0, 2, 0},
    {"(p,1) then removes it", {}, 0,
     {{2, 0, 5, kOk, true}, {2, 3, 5, kOk, true}, {2, 1, 5, kOk, true}}, {{2, 2}}, -1, 0, 3, 0},
    {"a late event at the oldest snapshot's tick is lost", {}, 10,
     {{2, 0, 0, kOk, false}}, {}, -1, 1, 0, 0},
    {"a late event after the oldest snapshot marks its tick", {}, 10,
     {{2, 0, 1, kOk, true}}, {}, 1, 0, 1, 0},
    {"the mark only moves earlier", {}, 10,
     {{2, 0, 4, kOk, true}, {3, 0, 2, kOk, true}, {2, 1, 6, kOk, true}}, {}, 2, 0, 3, 0},
    {"an absurd seqId is refused and leaves no trace", {}, 0,
     {{2, INT32_MAX, 5, kOk, false}, {2, 0, 5, kOk, true}}, {}, -1, 0, 1, 0},
    {"a negative seqId is refused", {}, 0, {{2, -1, 5, kOk, false}}, {}, -1, 0, 0, 0},
    {"a duplicate is filed once", {}, 0,
     {{3, 0, 5, kOk, true}, {3, 0, 5, kOk, true}}, {}, -1, 0, 1, 0},
    {"a rejected event older than every snapshot is lost", {{2, 0, 0, kOk, true}}, 10,
     {{2, 0, 0, kRej, false}}, {}, -1, 1, 0, 0},
    {"a rejected applied event is removed and marks its tick", {{2, 0, 3, kOk, true}}, 10,
     {{2, 0, 3, kRej, true}}, {}, 3, 0, 0, 0},
    {"a rejected future event is removed and still marks its tick", {{2, 0, 20, kOk, true}}, 10,
     {{2, 0, 20, kRej, true}}, {}, 20, 0, 0, 0},
    {"a rejected key is processed once", {{1, 0, 3, kOk, true}}, 10,
     {{1, 0, 3, kRej, true}, {1, 0, 3, kRej, true}}, {}, 3, 0, 0, 1},
    {"a rejected event never filed changes nothing but the count", {}, 10,
     {{1, 2, 3, kRej, true}}, {{1, 0}, {1, 1}}, -1, 0, 0, 1},
};

// Takes each row through a fresh model. In "the mark only moves earlier", ten ticks have run when
// the event for tick 4 sets the mark to 4; the one for tick 2 pulls it to 2, and the one for tick
// 6 leaves it there, with three events filed. A seqId that skips numbers is taken and leaves the
// skipped ones in missedEvents, even when it is the player's first: (1, 2) alone yields (1, 0) and
// (1, 1).
TEST_F(BattleModelTest, EventArrivals) {
  for (const ModelCase& c : kModelCases) {
    SCOPED_TRACE(c.name);
    ModelFixture f;
    int32_t lost = 0;
    f.model->OnLostBattleEvent = [&](const model::events::BattleEvent&) { ++lost; };
    for (const Arrival& a : c.atStart) {
      ASSERT_EQ(f.model->AddBattleEvent(Turn(a.player, a.seq, a.tick, model::Direction::N, a.rejected)),
                a.taken);
    }
    f.Tick(c.ticksFirst);
    for (const Arrival& a : c.arrivals) {
      EXPECT_EQ(f.model->AddBattleEvent(Turn(a.player, a.seq, a.tick, model::Direction::N, a.rejected)),
                a.taken)
          << a.player << "," << a.seq;
    }
    EXPECT_EQ(Keys(f.model->missedEvents), c.missed);
    EXPECT_EQ(f.model->minRevertEventTickNum, c.mark);
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(FiledEvents(*f.model), c.filed);
    EXPECT_EQ(f.model->numberOfRejectedEvents, c.rejectedOfLocal);
  }
}

TEST_F(BattleModelTest, TheMissedEventGapIsBounded) {
  ModelFixture f;
  ASSERT_TRUE(f.model->AddBattleEvent(Turn(2, 0, 5)));
  const int32_t widest = BattleModel::kMaxMissedEventGap;
  // After seqId 0, seqId widest + 2 would leave widest + 1 numbers missing, one too many. The
  // refusal must leave no trace: were the last received id moved on, later events would be
  // measured from the wrong place.
  EXPECT_FALSE(f.model->AddBattleEvent(Turn(2, widest + 2, 5)));
  EXPECT_TRUE(f.model->missedEvents.empty());
  EXPECT_EQ(f.model->lastReceivedEventIds.at(2), 0);
  // Here exactly the ids 1 to widest are missing, which is the largest gap allowed.
  EXPECT_TRUE(f.model->AddBattleEvent(Turn(2, widest + 1, 5)));
  EXPECT_EQ(f.model->missedEvents.size(), static_cast<size_t>(widest));
  EXPECT_EQ(f.model->lastReceivedEventIds.at(2), widest + 1);
  // The bound counts from the player's last seqId, so a steady stream passes.
  EXPECT_TRUE(f.model->AddBattleEvent(Turn(2, 2 * widest + 2, 5)));
  // A missed key arriving later is still taken and closes its gap.
  EXPECT_TRUE(f.model->AddBattleEvent(Turn(2, 1, 5)));
  EXPECT_EQ(f.model->missedEvents.count(EventKey(2, 1)), 0u);
  const size_t missed = f.model->missedEvents.size();
  // Called directly, without the checks of AddBattleEvent in front, the lookup still has to refuse
  // an id far out of range or below zero and not fill the set with missing keys.
  f.model->UpdateMissEventLookup(EventKey(2, INT32_MAX));
  f.model->UpdateMissEventLookup(EventKey(2, -3));
  EXPECT_EQ(f.model->missedEvents.size(), missed);
}

TEST_F(BattleModelTest, RejoinEventsAreFiledWithoutRollbackOrLag) {
  ModelFixture f;
  f.Tick(10);
  std::vector<int32_t> recordedAt;
  f.model->OnReceivedBattleEvent = [&](int32_t tick, const model::events::BattleEvent&) {
    recordedAt.push_back(tick);
  };
  // Ten ticks have run, so an ordinary late event would set the mark and count as lag. Events from
  // before a rejoin do neither, but duplicates, rejections and gaps are still handled: the second
  // (2, 0) is not filed again, and the rejected (1, 3) raises the count and leaves three missed
  // keys.
  EXPECT_TRUE(f.model->AddBattleEventBeforeRejoin(Turn(2, 0, 0)));
  EXPECT_TRUE(f.model->AddBattleEventBeforeRejoin(Turn(1, 3, 2, model::Direction::N, kRej)));
  EXPECT_TRUE(f.model->AddBattleEventBeforeRejoin(Turn(2, 0, 0)));
  EXPECT_FALSE(f.model->AddBattleEventBeforeRejoin(Turn(2, -4, 0)));
  // The callback ran for both arrivals of (2, 0), the duplicate included, but not for the rejected
  // event or the refused one. It was given tick 0 and not the current tick 10.
  EXPECT_EQ(recordedAt, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(FiledEvents(*f.model), 1u);
  EXPECT_EQ(f.model->minRevertEventTickNum, -1);
  EXPECT_EQ(f.model->numberOfRejectedEvents, 1);
  EXPECT_EQ(Keys(f.model->missedEvents), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {1, 1}, {1, 2}}));
  EXPECT_TRUE(f.model->opponentsPlayerLagHistogram.Buckets().empty());
}

TEST_F(BattleModelTest, LocalEventsAreFiledOnceAndTheirEchoIsADuplicate) {
  ModelFixture f;
  EXPECT_EQ(f.model->NextEventSeqId(), 0);
  f.model->AddLocalBattleEvent(Turn(1, 0, 3));
  f.model->AddLocalBattleEvent(Turn(1, 0, 3));
  // The server's echo is accepted, so the answer is true, yet the log still holds one event for
  // the key. A caller cannot tell from the answer whether the event was filed.
  EXPECT_TRUE(f.model->AddBattleEvent(Turn(1, 0, 3)));
  EXPECT_EQ(FiledEvents(*f.model), 1u);
  EXPECT_EQ(f.model->localEventKeys.count(EventKey(1, 0)), 1u);
  // The echo of a later own event opens the gap before it.
  EXPECT_TRUE(f.model->AddBattleEvent(Turn(1, 2, 4)));
  EXPECT_EQ(Keys(f.model->missedEvents), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
}

// The battle client sends its own events again in the objects the model did
// not keep: FileBattleEvent may move only what the log keeps.
TEST_F(BattleModelTest, FilingMovesFromAnEventOnlyWhenTheLogKeepsIt) {
  struct Filing {
    const char* name;
    BattleEventPtr event;
    bool taken;
    bool kept;
  };
  ModelFixture f;
  f.model->AddLocalBattleEvent(Turn(1, 0, 3));
  ASSERT_TRUE(f.model->AddBattleEvent(Turn(2, 0, 4)));
  f.Tick(10);
  // The rows build on each other and on the setup, so their order matters. The duplicate needs the
  // new event before it, and the rejected echo takes away the local event (1, 0) that the row
  // before has just met in the log.
  Filing filings[] = {
      {"a new event", Turn(2, 1, 12), true, true},
      {"a duplicate", Turn(2, 1, 12), true, false},
      {"the echo of a local event", Turn(1, 0, 3), true, false},
      {"a rejected echo of a local event", Turn(1, 0, 3, model::Direction::N, kRej), true, false},
      {"a negative seqId", Turn(3, -1, 12), false, false},
      {"an event older than every snapshot", Turn(3, 0, 0), false, false},
  };
  for (Filing& c : filings) {
    SCOPED_TRACE(c.name);
    const BattleEventPtr before = c.event;
    EXPECT_EQ(f.model->FileBattleEvent(c.event), c.taken);
    // A kept event has been moved into the log and leaves the caller's pointer empty. In the other
    // cases, whether the answer was true or false, the caller must still hold the event.
    if (c.kept) {
      EXPECT_FALSE(c.event);
    } else {
      EXPECT_EQ(c.event, before);
    }
  }
  EXPECT_EQ(FiledEvents(*f.model), 2u);  // (2,0) and (2,1); the local one was taken back
}

TEST_F(BattleModelTest, SequenceIdsResyncFromOwnEventsOnly) {
  ModelFixture f;
  EXPECT_EQ(f.model->GetCurrentEventSeqId(), -1);
  EXPECT_EQ(f.model->NextEventSeqId(), 0);
  // Player 2's id 40 is ignored. The local player's id 5 moves the counter, so the next one is 6;
  // the older id 2 must not turn it back, or ids already given out would be used again, so 7
  // follows.
  f.model->ResynEventSeqId(*Turn(2, 40, 0));
  f.model->ResynEventSeqId(*Turn(1, 5, 0));
  EXPECT_EQ(f.model->NextEventSeqId(), 6);
  f.model->ResynEventSeqId(*Turn(1, 2, 0));
  EXPECT_EQ(f.model->NextEventSeqId(), 7);
}

using Buckets = std::vector<std::pair<int32_t, int32_t>>;

// A lag falls into the bucket of its upper bound: lag / scaler rounded up.
TEST(LagHistogramTest, BucketsRoundUpKeepFirstCountedOrderAndTheExtremes) {
  struct Case {
    const char* name;
    int32_t scaler;
    std::vector<int32_t> lags;
    Buckets buckets;
    int32_t min, max, average;
  };
  // With a width of 100, the lags 1 and 100 fall into bucket 1, 101 into bucket 2 and 250 into
  // bucket 3. The average is taken from the upper bounds of the buckets, (2 * 100 + 200 + 300) / 4
  // = 175, while the minimum and maximum are the exact lags. A width of zero or less turns
  // counting off, and the average is then -1.
  const Case cases[] = {
      {"bounds", 100, {1, 100, 101, 250}, {{1, 2}, {2, 1}, {3, 1}}, 1, 250, 175},
      {"first counted first", 100, {250, 50, 260, 1}, {{3, 2}, {1, 2}}, 1, 260, 200},
      {"one bucket", 16, {16, 16}, {{1, 2}}, 16, 16, 16},
      {"off", 0, {500, 20}, {}, 0, 0, -1},
      {"a negative width is off too", -5, {500}, {}, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LagHistogram h(c.scaler);
    for (int32_t lag : c.lags) h.AddLag(lag);
    EXPECT_EQ(h.Buckets(), c.buckets);
    EXPECT_EQ(h.GetMinLag(), c.min);
    EXPECT_EQ(h.GetMaxLag(), c.max);
    EXPECT_EQ(h.CalculateApproximateAverageLag(), c.average);
  }
}

// Lateness is (current tick - event tick) * 16 ms, by whose event it is; a
// rejected event that had acted counts too. The histograms are no part of
// the battle: the state is the same whatever they count.
TEST_F(BattleModelTest, LateEventsCountTheirLatenessByPlayer) {
  // The first four events arrive at tick 10 and two of them are late. The last arrives at tick 14
  // and rejects the event of tick 12, which had already been applied, so it counts as (14 - 12) *
  // 16 = 32 ms.
  const auto play = [](ModelFixture& f) {
    f.Tick(10);
    ASSERT_TRUE(f.model->AddBattleEvent(Turn(1, 0, 7)));   // 3 ticks, 48 ms: bucket 5
    ASSERT_TRUE(f.model->AddBattleEvent(Turn(2, 0, 9)));   // 16 ms: bucket 2
    ASSERT_TRUE(f.model->AddBattleEvent(Turn(3, 0, 10)));  // on time
    ASSERT_TRUE(f.model->AddBattleEvent(Turn(2, 1, 12)));
    f.Tick(4);
    ASSERT_TRUE(f.model->AddBattleEvent(Turn(2, 1, 12, model::Direction::N, kRej)));  // 32 ms
    f.Tick(2);
  };
  ModelSettings off;
  off.lagHistogramScaler = 0;
  ModelFixture counted;
  ModelFixture uncounted(off);
  play(counted);
  play(uncounted);
  const LagHistogram& local = counted.model->localPlayerLagHistogram;
  const LagHistogram& opponents = counted.model->opponentsPlayerLagHistogram;
  EXPECT_EQ(local.Buckets(), (Buckets{{5, 1}}));
  EXPECT_EQ(local.GetMinLag(), 48);
  EXPECT_EQ(local.GetMaxLag(), 48);
  // The buckets are 10 ms wide here: 16 ms rounds up to bucket 2 and 32 ms to bucket 4. The
  // average of their upper bounds is (20 + 40) / 2 = 30, though the exact mean would be 24.
  EXPECT_EQ(opponents.Buckets(), (Buckets{{2, 1}, {4, 1}}));
  EXPECT_EQ(opponents.GetMinLag(), 16);
  EXPECT_EQ(opponents.GetMaxLag(), 32);
  EXPECT_EQ(opponents.CalculateApproximateAverageLag(), 30);
  EXPECT_TRUE(uncounted.model->localPlayerLagHistogram.Buckets().empty());
  EXPECT_TRUE(uncounted.model->opponentsPlayerLagHistogram.Buckets().empty());
  EXPECT_EQ(StateBytes(counted.Progress()), StateBytes(uncounted.Progress()))
      << protobuf::FirstDifference(counted.Progress(), uncounted.Progress()).value_or("");
}

// ---------------------------------------------------------------- snapshots

TEST_F(BattleModelTest, OneHundredFiftySnapshotsKeepTheNewest74ThenTake75th) {
  ModelFixture f;
  ASSERT_EQ(f.model->snapshots.size(), 1u);  // taken at construction, tick 0
  // A copy of the state is given new tick numbers by hand, so the list can be filled without
  // running a single tick.
  BattleOngoingTO p = f.Progress();
  for (int32_t tick = 1; tick < 150; ++tick) {
    p.tickNum = tick;
    f.model->CreateSnapshot(p);
  }
  ASSERT_EQ(f.model->snapshots.size(), 150u);
  // The list is full at 150, so this snapshot first clears out the older half. Ticks 76 to 149
  // stay, which are 74, and tick 150 becomes the 75th. The next one is simply appended, as there
  // is room again.
  p.tickNum = 150;
  f.model->CreateSnapshot(p);
  ASSERT_EQ(f.model->snapshots.size(), 75u);
  EXPECT_EQ(f.model->snapshots.front().tickNum, 76);
  EXPECT_EQ(f.model->snapshots[73].tickNum, 149);
  EXPECT_EQ(f.model->snapshots.back().tickNum, 150);
  p.tickNum = 151;
  f.model->CreateSnapshot(p);
  EXPECT_EQ(f.model->snapshots.size(), 76u);
}

// Snapshots written over evicted ones equal what they copy, whether the draw
// log outgrew the evicted one's storage or shrank below it (a restored state).
// Logs that grow share their draws; one that rewrites earlier draws must not
// change what the older snapshots hold.
TEST_F(BattleModelTest, SnapshotsCopiedOverEvictedOnesMatchTheirSource) {
  struct Row {
    const char* name;
    int32_t (*draws)(int32_t tick);
    int32_t (*value)(int32_t tick, int32_t draw);
  };
  // Each tick's log has 40 draws more than the last, except at tick 20, where it falls from 760 to
  // 3 before growing to 840. The rows differ in whether a draw keeps its value from tick to tick,
  // which decides whether older snapshots can share it.
  const Row rows[] = {
      {"each log rewritten", [](int32_t t) { return t == 20 ? 3 : t * 40; },
       [](int32_t t, int32_t) { return t; }},
      {"one growing log, cut back at tick 20", [](int32_t t) { return t == 20 ? 3 : t * 40; },
       [](int32_t, int32_t i) { return i; }},
      {"one growing log, rewritten after draw 50 at tick 9", [](int32_t t) { return t * 40; },
       [](int32_t t, int32_t i) { return t >= 9 && i >= 50 ? -i : i; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A capacity of four with a snapshot for each tick makes evictions start after a few rounds,
    // so storage is reused many times within the 24 ticks.
    ModelFixture f({4, 1});
    BattleOngoingTO p = f.Progress();
    std::map<int32_t, BattleOngoingTO> taken{{p.tickNum, p}};  // taken at construction
    for (int32_t tick = 1; tick <= 24; ++tick) {
      p.tickNum = tick;
      const int32_t draws = r.draws(tick);
      p.randomCalls.resize(static_cast<size_t>(draws));
      for (int32_t i = 0; i < draws; ++i) {
        p.randomCalls[static_cast<size_t>(i)] = {i, true, r.value(tick, i), i};
      }
      const BattleOngoingTO before = p;
      // Taking a snapshot must leave its source as it was, because the battle goes on from that
      // state.
      f.model->CreateSnapshot(p);
      ASSERT_EQ(p, before) << "tick " << tick;
      taken[tick] = p;
      // All the snapshots still kept are checked after each new one, not just the newest, since a
      // write into shared or reused storage would show up in an older one. They are read through
      // SnapshotState, which gives the complete state of a snapshot.
      for (size_t i = 0; i < f.model->snapshots.size(); ++i) {
        const BattleOngoingTO kept = f.model->SnapshotState(i);
        ASSERT_EQ(kept, taken.at(kept.tickNum)) << "tick " << tick << ", snapshot " << i;
      }
    }
    const BattleOngoingTO restored = f.model->RevertSnapshotTo(22);
    EXPECT_EQ(restored, taken.at(22));
    EXPECT_EQ(restored.randomCalls.size(), static_cast<size_t>(r.draws(22)));
  }
}

TEST_F(BattleModelTest, SnapshotLimitsFallBackBelowOne) {
  struct Row {
    int32_t capacity, batch, wantCapacity, wantBatch;
  };
  // A capacity or batch below one falls back to the defaults of 150 and 30, while one itself is
  // still a valid setting. The counter has to take over the corrected batch and not the value
  // passed in.
  for (const Row& r : {Row{0, -5, 150, 30}, Row{1, 1, 1, 1}, Row{12, 7, 12, 7}}) {
    ModelFixture f({r.capacity, r.batch});
    EXPECT_EQ(f.model->snapshotCacheCapacity, r.wantCapacity);
    EXPECT_EQ(f.model->snapshotBatchSize, r.wantBatch);
    EXPECT_EQ(f.model->snapshotCounter.threshold, r.wantBatch);
  }
  // A capacity of one keeps only the newest.
  ModelFixture one({1, 1});
  one.Tick(5);
  ASSERT_EQ(one.model->snapshots.size(), 1u);
  // Five ticks have brought the battle to tick 5, and the newest snapshot is the state the fifth
  // tick started from.
  EXPECT_EQ(one.model->snapshots.front().tickNum, 4);
}

TEST_F(BattleModelTest, TicksTakeASnapshotEveryBatch) {
  ModelFixture f({0, 10});
  f.Tick(35);
  std::vector<int32_t> ticks;
  for (const BattleOngoingTO& s : f.model->snapshots) ticks.push_back(s.tickNum);
  EXPECT_EQ(ticks, (std::vector<int32_t>{0, 10, 20, 30}));
  // Independent copies: the live state moved on.
  EXPECT_NE(StateBytes(f.model->snapshots.back()), StateBytes(f.Progress()));
}

TEST_F(BattleModelTest, RevertTakesTheNewestAtOrBeforeTheMarkAndEverythingNewer) {
  ModelFixture f({0, 10});
  f.Tick(35);
  BattleOngoingTO at20 = f.model->SnapshotState(2);
  // Of the snapshots at 0, 10, 20 and 30, the one at 20 is the newest not after 27. It is given
  // out and leaves the list, and the one at 30 is dropped because it belongs to the history being
  // replaced. The counter is set back along with the state.
  BattleOngoingTO restored = f.model->RevertSnapshotTo(27);
  EXPECT_EQ(StateBytes(restored), StateBytes(at20)) << protobuf::FirstDifference(restored, at20).value_or("");
  std::vector<int32_t> left;
  for (const BattleOngoingTO& s : f.model->snapshots) left.push_back(s.tickNum);
  EXPECT_EQ(left, (std::vector<int32_t>{0, 10}));
  EXPECT_EQ(f.model->snapshotCounter.count, 19);
  // Emptied, the list keeps a copy of the snapshot it gave out.
  BattleOngoingTO first = f.model->RevertSnapshotTo(0);
  EXPECT_EQ(first.tickNum, 0);
  ASSERT_EQ(f.model->snapshots.size(), 1u);
  EXPECT_EQ(f.model->snapshots.front().tickNum, 0);
  EXPECT_THROW(f.model->RevertSnapshotTo(-1), BattleModelError);
}

TEST_F(BattleModelTest, ARollbackReplaysOnAPrivateQueueAndAsksForAResync) {
  ModelFixture f;
  f.Tick(20);
  // Clears what the first twenty ticks queued, so that the count below covers the rolling back
  // tick alone.
  f.model->actionEvents.Clear();
  ASSERT_TRUE(f.model->AddBattleEvent(Turn(2, 0, 12)));
  ASSERT_TRUE(f.model->NeedToDoRevertTicks());
  f.Tick();
  EXPECT_FALSE(f.model->NeedToDoRevertTicks());
  EXPECT_EQ(f.tick.restores, 1);
  // What the runner built over the re-run's state stays valid: the object is
  // installed as it is.
  EXPECT_EQ(f.tick.restored, &f.Progress());
  EXPECT_EQ(f.tick.ticksRun, 20 + 20 + 1);  // twenty again from tick 0, then the live one
  EXPECT_EQ(f.Progress().tickNum, 21);
  // Twenty ticks were run again, yet none of their events reach the view's queue. The request to
  // resync comes first, followed by the countdown of the one live tick.
  ASSERT_EQ(f.model->actionEvents.Count(), 2u);
  EXPECT_NE(f.model->actionEvents.As<ResyncViewEvent>(0), nullptr);
  EXPECT_NE(f.model->actionEvents.As<BattleCountDownEvent>(1), nullptr);
}

TEST_F(BattleModelTest, ARollbackRunsEachBetweenTickActionAgainWhereItRan) {
  // The action changes nothing itself; the runner notes the tick after which it was run, and those
  // notes are what the test compares.
  const BetweenTicksAction tap = [](model::BattleProcessContext&) {};
  auto play = [&](ModelFixture& f, bool late) {
    if (!late) {
      EXPECT_TRUE(f.model->AddBattleEvent(Turn(2, 0, 4)));
    }
    f.Tick(7);
    f.model->ApplyBetweenTicks(f.tick, tap);  // after tick 7, inside tick 10's snapshot
    f.Tick(5);
    f.model->ApplyBetweenTicks(f.tick, tap);  // twice after tick 12
    f.model->ApplyBetweenTicks(f.tick, tap);
    if (late) {
      EXPECT_TRUE(f.model->AddBattleEvent(Turn(2, 0, 4)));
    }
    f.Tick(8);
  };
  ModelFixture straight({0, 10});
  ModelFixture late({0, 10});
  play(straight, false);
  play(late, true);
  EXPECT_EQ(straight.tick.betweenTicksRuns, (std::vector<int32_t>{7, 12, 12}));
  // The rollback restored tick 0's snapshot and passed both points again.
  EXPECT_EQ(late.tick.betweenTicksRuns, (std::vector<int32_t>{7, 12, 12, 7, 12, 12}));
  EXPECT_EQ(StateBytes(straight.Progress()), StateBytes(late.Progress()))
      << protobuf::FirstDifference(straight.Progress(), late.Progress()).value_or("");

  // Tick 10's snapshot holds the first action already: only the later ones
  // run again. Once no snapshot precedes an action, it is forgotten.
  late.tick.betweenTicksRuns.clear();
  // The mark of 14 leads back to tick 10's snapshot. The action after tick 7 is already part of
  // that state and would act twice if it ran again.
  ASSERT_TRUE(late.model->CalculateAndSetMinRevertEventTickNum(14));
  late.Tick();
  EXPECT_EQ(late.tick.betweenTicksRuns, (std::vector<int32_t>{12, 12}));
  // With room for two snapshots, thirty more ticks push out those from before ticks 7 and 12. No
  // rollback can reach the actions any more, so keeping them would just let the list grow.
  late.model->snapshotCacheCapacity = 2;
  late.Tick(30);
  EXPECT_TRUE(late.model->betweenTicksActions.empty());
}

TEST_F(BattleModelTest, WithoutTickSnapshotsTheStateIsTheSameAndARollbackStartsOver) {
  ModelFixture kept({0, 10});
  ModelFixture bare({0, 10});
  bare.model->takeTickSnapshots = false;
  for (int32_t i = 0; i < 35; ++i) {
    kept.Tick();
    bare.Tick();
    ASSERT_EQ(StateBytes(kept.Progress()), StateBytes(bare.Progress())) << "tick " << i;
  }
  ASSERT_EQ(bare.model->snapshots.size(), 1u);
  EXPECT_EQ(bare.model->snapshots.front().tickNum, 0);
  EXPECT_EQ(kept.model->snapshots.size(), 4u);

  // For an event at tick 25 the first model goes back to its snapshot of tick 20 and runs 35 - 20
  // = 15 ticks again. The second has just the starting state and repeats all 35. The result must
  // be the same, so snapshots affect the cost of a rollback and not its outcome.
  ASSERT_TRUE(kept.model->AddBattleEvent(Turn(2, 0, 25)));
  ASSERT_TRUE(bare.model->AddBattleEvent(Turn(2, 0, 25)));
  kept.Tick();
  bare.Tick();
  EXPECT_EQ(StateBytes(kept.Progress()), StateBytes(bare.Progress()))
      << protobuf::FirstDifference(kept.Progress(), bare.Progress()).value_or("");
  EXPECT_EQ(kept.tick.ticksRun, 35 + 15 + 1);  // from tick 20's snapshot
  EXPECT_EQ(bare.tick.ticksRun, 35 + 35 + 1);  // from the start
  ASSERT_EQ(bare.model->snapshots.size(), 1u);
  EXPECT_EQ(bare.model->snapshots.front().tickNum, 0);
}

TEST_F(BattleModelTest, ABlockedTickNeitherAdvancesNorSnapshots) {
  ModelFixture f({0, 5});
  f.Tick(20);
  const size_t snapshots = f.model->snapshots.size();
  // The runner now refuses tick 20. That tick is a multiple of the batch of 5, so a snapshot would
  // be due if the tick went ahead; three attempts must neither add one nor move the battle on.
  f.tick.blockFrom = 20;
  f.Tick(3);
  EXPECT_EQ(f.Progress().tickNum, 20);
  EXPECT_EQ(f.model->snapshots.size(), snapshots);
  // A re-run that meets the end early stops there and is installed.
  f.tick.blockFrom = 15;
  // The event at tick 12 calls for a re-run up to tick 20, but the runner stops at 15. The shorter
  // result replaces the live state, and the mark is cleared, so the next tick does not start the
  // same rollback again.
  ASSERT_TRUE(f.model->AddBattleEvent(Turn(3, 0, 12)));
  f.Tick();
  EXPECT_EQ(f.Progress().tickNum, 15);
  EXPECT_FALSE(f.model->NeedToDoRevertTicks());
}

// ---------------------------------------------------------------- order and determinism

TEST_F(BattleModelTest, OneTicksEventsApplyBySeqIdThenPlayerWhateverTheArrival) {
  EventList list;
  list.push_back(Turn(3, 5, 0));
  list.push_back(Turn(2, 5, 0));
  list.push_back(Turn(1, 6, 0));
  list.push_back(Turn(3, 4, 0));
  SortEventsOfTick(list);
  auto keys = [&] {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& e : list) out.emplace_back(e->eventKey->mappedPlayerId, e->eventKey->seqId);
    return out;
  };
  // The seqId decides first, so (3, 4) leads and player 1 comes last with seqId 6. The player id
  // settles the tie at seqId 5, with 2 before 3. Sorting the sorted list again must change
  // nothing.
  const std::vector<std::pair<int32_t, int32_t>> want = {{3, 4}, {2, 5}, {3, 5}, {1, 6}};
  EXPECT_EQ(keys(), want);
  SortEventsOfTick(list);
  EXPECT_EQ(keys(), want);
  // Events without a key go first, in the order they came.
  list.clear();
  list.push_back(Turn(2, 1, 0));
  // An event without a key has nothing to sort by. The tick numbers 7 and 8 serve as labels here,
  // to show that the two keep their relative order.
  list.push_back(BattleEventPtr(model::events::ChangeDirectionEvent()));
  list.back()->tickNum = 7;
  list.push_back(Turn(1, 0, 0));
  list.push_back(BattleEventPtr(model::events::ChangeDirectionEvent()));
  list.back()->tickNum = 8;
  SortEventsOfTick(list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->tickNum, 7);
  EXPECT_EQ(list[1]->tickNum, 8);
  EXPECT_EQ(list[2]->eventKey->seqId, 0);
  EXPECT_EQ(list[3]->eventKey->seqId, 1);

  // Two clients receive equal seqIds of two players in opposite orders; one
  // of them also re-simulates the tick twice.
  ModelFixture a;
  ModelFixture b;
  ASSERT_TRUE(a.model->AddBattleEvent(Turn(2, 5, 3, model::Direction::S)));
  ASSERT_TRUE(a.model->AddBattleEvent(Turn(3, 5, 3, model::Direction::W)));
  ASSERT_TRUE(b.model->AddBattleEvent(Turn(3, 5, 3, model::Direction::W)));
  ASSERT_TRUE(b.model->AddBattleEvent(Turn(2, 5, 3, model::Direction::S)));
  a.Tick(10);
  b.Tick(10);
  // Both models play two more ticks and end at tick 12, but b first goes back each time and
  // applies the tied events of tick 3 again. An order that depended on arrival or on repetition
  // would show in the bytes.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(b.model->CalculateAndSetMinRevertEventTickNum(3));
    b.Tick();
    a.Tick();
  }
  EXPECT_EQ(StateBytes(a.Progress()), StateBytes(b.Progress()))
      << protobuf::FirstDifference(a.Progress(), b.Progress()).value_or("");
}

// A tick's list grows through the pooled sizes into the heap and keeps its
// order and events, in the log and in a copy of it.
TEST_F(BattleModelTest, ALongTickListKeepsItsApplyOrderAsItGrows) {
  ModelFixture f;
  std::vector<std::pair<int32_t, int32_t>> want;
  const int32_t seqs[] = {3, 0, 6, 1, 5, 2, 4};  // each player's, out of order
  // Makes 21 events, seven seqIds for each of the players 2, 3 and 4, all for tick 5. For i = 4
  // that is player 3 with seqId 0. The expected pairs put the seqId first, so a plain sort gives
  // the order in which the events apply.
  for (int32_t i = 0; i < 21; ++i) {
    const int32_t player = 2 + i % 3;
    const int32_t seq = seqs[i / 3];
    ASSERT_TRUE(f.model->AddBattleEvent(Turn(player, seq, 5)));
    want.emplace_back(seq, player);
  }
  std::sort(want.begin(), want.end());
  // The copy is taken once the list has reached its full length, so copying is tested on the large
  // storage too. Both logs must hold one tick with the same events in the same order.
  const BattleEventLog copy = f.model->events;
  const BattleEventLog* logs[] = {&f.model->events, &copy};
  for (const BattleEventLog* log : logs) {
    ASSERT_EQ(log->size(), 1u);
    std::vector<std::pair<int32_t, int32_t>> order;
    for (const BattleEventPtr& e : log->at(5))
      order.emplace_back(e->eventKey->seqId, e->eventKey->mappedPlayerId);
    EXPECT_EQ(order, want);
  }
  EXPECT_EQ(copy, f.model->events);
}

}  // namespace
}  // namespace trelk::simulation
