// Every way of running a battle over the real tick loop, compared tick by
// tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "simulation/testing/determinism_harness.h"
#include "simulation/tests/tick_loop_suite.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using namespace testing;
using model::BattleTO;
using model::Direction;

void ExpectSame(const RunRecord& a, const RunRecord& b, const char* what) {
  const std::string diff = DeterminismHarness::Compare(a, b);
  EXPECT_TRUE(diff.empty()) << what << ": " << diff;
}

class DeterminismTest : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

// Turns, power-ups, stops and casts of two players, with recorded draws
// (item spawn points) in the state, run every way over three seeds.
TEST_P(DeterminismTest, EveryWayOfRunningABattleGivesTheSameStateAtEveryTick) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScriptBuilder b;
    b.Seed(seed).Level(GetParam()).Ticks(420);
    b.ItemSpawns(25, {LongPosition(-3000, 2000), LongPosition(0, -2000), LongPosition(3000, 4000)});
    // The drawn point is the one in use, so the state shows every draw.
    b.Hooks([](TickHooks& hooks) {
      hooks.spawnItemAt = [](BattleProcessContext& context, const gameconfig::EditorPoint& point) {
        auto& points = context.GetProgress().itemSpawnPoints;
        for (auto& [name, state] : points) state.isUsed = false;
        model::ItemSpawnPointStateTO used;
        used.spawnPointName = point.name;
        used.isUsed = true;
        points.Set(point.name.value_or(""), used);
      };
    });
    b.Player(Participant("a", 1, {"knight", "archer"}))
        .Player(Participant("b", 2, {"bunny", "healer"}));
    b.RandomTurns(seed * 7, 3, 3, {1, 2});
    for (int32_t tick = 20; tick < 420; tick += 50) {
      b.PowerUp(tick, 1, 1).PowerUp(tick + 1, 2, 2).CastSpell(tick + 2, 1);
      b.ToggleMovement(tick + 5, 2).ToggleMovement(tick + 9, 2);
    }
    DeterminismHarness h(b.Build());
    const RunRecord straight = h.Straight();
    ASSERT_EQ(straight.finalTick, 420);
    ASSERT_EQ(straight.rollbacks, 0);
    model::BattleOngoingTO last;
    protobuf::MessageReader::MergeFrom(last, straight.states.rbegin()->second);
    EXPECT_GT(last.randomCalls.size(), 10u);

    const RunRecord late = h.Late({seed, 12, 5});
    EXPECT_GT(late.rollbacks, 100);
    ExpectSame(straight, late, "late");

    const RunRecord sync = h.SyncTest(7);
    EXPECT_GT(sync.rollbacks, 100);
    ExpectSame(straight, sync, "synctest");

    const RunRecord replayed = h.Replayed(*straight.recording);
    EXPECT_EQ(replayed.rollbacks, 0);
    ExpectSame(straight, replayed, "replayed");
  }
}

INSTANTIATE_TEST_SUITE_P(FixtureMaps, DeterminismTest,
                         ::testing::Values("open-1", "walled-1", "teleport-1"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           return name.substr(0, name.find('-'));
                         });

// ---------------------------------------------------------------- the harness

// The harness itself: a run that differs is found, at its tick.
TEST_F(TickLoopTest, TheHarnessNamesTheFirstTickThatDiffers) {
  ScriptBuilder b;
  b.Level("open-1").Ticks(40);
  b.Player(Participant("a", 1, {"knight"})).Player(Participant("b", 2, {"archer"}));
  b.Turn(10, 1, Direction::N);
  DeterminismHarness h(b.Build());
  const RunRecord straight = h.Straight();
  ScriptBuilder other = b;
  other.Turn(20, 2, Direction::S);
  const RunRecord changed = DeterminismHarness(other.Build()).Straight();
  const std::string diff = DeterminismHarness::Compare(straight, changed);
  EXPECT_EQ(diff.rfind("tick 21: ", 0), 0u) << diff;
}

// Keeping only hashes, the harness still finds a difference and names its
// field, by running the two runs again up to that tick.
TEST_F(TickLoopTest, WithHashesOnlyTheHarnessStillNamesTheFieldThatDiffers) {
  ScriptBuilder b;
  b.Level("open-1").Ticks(120).KeepStates(false);
  b.ItemSpawns(10, {LongPosition(0, 0)});
  // Counts its own calls, re-simulated ones included: a rule that a rollback
  // changes, as a state kept outside the battle would (and that a rejoin,
  // with services of its own, starts again).
  b.Hooks([](TickHooks& hooks) {
    auto calls = std::make_shared<int32_t>(0);
    hooks.spawnItemAt = [calls](BattleProcessContext& context, const gameconfig::EditorPoint&) {
      model::ItemSpawnPointStateTO used;
      used.spawnPointName = "call " + std::to_string(++*calls);
      context.GetProgress().itemSpawnPoints.Set(*used.spawnPointName, used);
    };
  });
  b.Player(Participant("a", 1, {"knight"})).Player(Participant("b", 2, {"archer"}));
  DeterminismHarness h(b.Build());
  const DeterminismHarness::EveryWay runs = h.RunEveryWay({1, 12, 5}, 3);
  EXPECT_TRUE(runs.straight.states.empty());
  ASSERT_EQ(runs.differences.size(), 2u) << ::testing::PrintToString(runs.differences);
  EXPECT_EQ(runs.differences[0].rfind("synctest: tick ", 0), 0u) << runs.differences[0];
  EXPECT_EQ(runs.differences[1].rfind("rejoined: tick 31: ", 0), 0u) << runs.differences[1];
  for (const std::string& diff : runs.differences) {
    EXPECT_NE(diff.find("itemSpawnPoints"), std::string::npos) << diff;
  }
}

// ---------------------------------------------------------------- installed states

BattleTO FromBytes(const model::BattleTO& battle, const protobuf::Bytes& progress) {
  model::BattleTO b;
  b.initSettings = *battle.initSettings;
  protobuf::MessageReader::MergeFrom(b.progress.emplace(), progress);
  return b;
}

// A state installed on services that followed another history, by a sync of
// the model or as a new model over them, plays on as the straight battle:
// the generator follows the state installed, and the collision worlds are
// built over it.
TEST_F(TickLoopTest, AStateInstalledOnServicesThatRanAheadPlaysOnAsStraight) {
  constexpr int32_t kRejoinAt = 60;
  ScriptBuilder b;
  b.Seed(4).Level("open-1").Ticks(150);
  b.ItemSpawns(7, {LongPosition(-3000, 2000), LongPosition(0, -2000), LongPosition(3000, 4000)});
  b.Player(Participant("a", 1, {"knight"})).Player(Participant("b", 2, {"archer"}));
  b.RandomTurns(9, 3, 4, {1, 2});
  DeterminismHarness h(b.Build());
  const RunRecord straight = h.Straight();
  ASSERT_EQ(straight.finalTick, 150);
  const BattleTO installed = FromBytes(h.Battle(), straight.states.at(kRejoinAt));
  ASSERT_FALSE(installed.progress->randomCalls.empty());

  for (bool sync : {true, false}) {
    SCOPED_TRACE(sync ? "synced" : "a new model");
    // Without the script's events, and past the tick: other draws, other items.
    BattleRig rig(h.Config(), h.Battle(), std::string("a"));
    for (int32_t i = 0; i < kRejoinAt + 15; ++i) rig.Tick();
    if (sync) {
      rig.model->SyncTOToCache(installed);
    } else {
      rig.model = std::make_unique<BattleModel>(installed, *rig.factory.battleConfigHandler,
                                                std::string("a"), *rig.worlds, 8);
    }
    for (const BattleEventPtr& e : h.Events()) {
      if (e->tickNum < kRejoinAt) {
        rig.model->AddBattleEventBeforeRejoin(e);
      } else {
        rig.model->AddBattleEvent(e);
      }
    }
    while (rig.model->GetCurrentTickNum() < straight.finalTick) {
      rig.Tick();
      const int32_t tick = rig.model->GetCurrentTickNum();
      ASSERT_EQ(protobuf::MessageWriter::ToBytes(*rig.model->battle.progress),
                straight.states.at(tick))
          << "tick " << tick;
    }
  }
}

// The path-finding map is made once per tick: a state installed for a tick
// whose map was made over another state must get its own.
TEST_F(TickLoopTest, AnInstalledStateGetsAPathMapOfItsOwn) {
  ScriptBuilder b;
  b.Level("open-1").Ticks(10);
  b.Player(Participant("a", 1, {"knight"})).Player(Participant("b", 2, {"archer"}));
  DeterminismHarness h(b.Build());
  model::BattleTO walled = h.Battle();
  for (int32_t y = -1500; y <= 2500; y += 1000) {
    model::ObstacleTO o;
    o.id = walled.progress->NextObstacleId();
    o.templateId = "crate";
    o.position = LongPosition(3500, y);
    walled.progress->destructableObstacles.push_back(o);
  }
  using Path = std::vector<LongPosition>;
  auto request = [](BattleRig& rig) {
    Path path;
    rig.ApplyBetweenTicks([&](BattleProcessContext& context) {
      rig.factory.pathfindingService->RequestPath(path, context, {500, 500}, {6500, 500}, 400,
                                                  true);
    });
    return path;
  };
  const Path straightOn = {{500, 500}, {6500, 500}};

  BattleRig rig(h.Config(), walled, std::string("a"));
  const Path around = request(rig);
  ASSERT_NE(around, straightOn);
  rig.model->SyncTOToCache(h.Battle());
  EXPECT_EQ(request(rig), straightOn);
  rig.model = std::make_unique<BattleModel>(walled, *rig.factory.battleConfigHandler,
                                            std::string("a"), *rig.worlds, 8);
  EXPECT_EQ(request(rig), around);
}

// A live command is made once, from the straight run's state as its tick
// begins, and every other way plays that event; the late run's recording
// holds the events at the ticks they arrived, and plays back the same.
TEST_F(TickLoopTest, LiveCommandsAreMadeOnceAndLateRecordingsReplayAsTheyArrived) {
  ScriptBuilder b;
  b.Level("walled-1").Ticks(200);
  b.Player(Participant("a", 1, {"knight"})).Player(Participant("b", 2, {"archer"}));
  auto seen = std::make_shared<std::vector<int32_t>>();
  b.LiveCommand(12, 1, [seen](const model::BattleOngoingTO& p) {
    seen->push_back(p.tickNum);
    model::events::ChangeDirectionEvent turn;
    turn.direction = Direction::N;
    return BattleEventPtr(std::move(turn));
  });
  b.RandomCommands(9, 15, 4, {1, 2}, {});
  DeterminismHarness h(b.Build());
  const DeterminismHarness::EveryWay runs = h.RunEveryWay({4, 20, 3, true, 5}, 0);
  EXPECT_EQ(runs.differences, std::vector<std::string>{});
  EXPECT_EQ(*seen, std::vector<int32_t>{12});
  const auto* turn = h.Events().front().As<model::events::ChangeDirectionEvent>();
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->direction, Direction::N);
  EXPECT_EQ(turn->tickNum, 12);

  ASSERT_TRUE(runs.late.recording && runs.lateReplayed && runs.rebuilt);
  int32_t lateOnes = 0;
  for (const model::BattleRecordedEvent& e : runs.late.recording->events) {
    EXPECT_GE(e.currentTick, e.battleEvent->tickNum);
    lateOnes += e.currentTick > e.battleEvent->tickNum ? 1 : 0;
  }
  EXPECT_GT(lateOnes, 10);
  EXPECT_GT(runs.late.recording->events.size(), h.Events().size()) << "no duplicate arrived";
  EXPECT_GT(runs.lateReplayed->rollbacks, 10);
}

}  // namespace
}  // namespace trelk::simulation
