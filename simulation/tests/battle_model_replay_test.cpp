// The battle model under late, reordered, duplicated and rolled-back events.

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

struct ScriptedEvent {
  int32_t player;
  int32_t seq;
  int32_t tick;
  model::Direction direction;
};

// Commands of three players, each every few ticks; none in tick 0, which no
// snapshot precedes, and a quiet stretch in which late arrivals catch up.
std::vector<ScriptedEvent> Script(int32_t seed, int32_t ticks) {
  RandomNumberGenerator r(seed);
  std::vector<ScriptedEvent> out;
  for (int32_t player = 1; player <= 3; ++player) {
    int32_t seq = 0;
    for (int32_t tick = r.GetInRange(1, 4); tick < ticks; tick += r.GetInRange(1, 6)) {
      const auto direction = static_cast<model::Direction>(r.GetInRange(0, 16));
      if (tick < 120 || tick >= 180) out.push_back({player, seq++, tick, direction});
    }
  }
  return out;
}

void ShuffleWith(std::vector<ScriptedEvent>& list, RandomNumberGenerator& r) {
  for (size_t i = list.size(); i > 1; --i) {
    std::swap(list[i - 1], list[static_cast<size_t>(r.GetInRange(0, static_cast<int32_t>(i)))]);
  }
}

BattleEventPtr Make(const ScriptedEvent& e) { return Turn(e.player, e.seq, e.tick, e.direction); }

TEST_F(BattleModelTest, LateReorderedDuplicatedAndForcedRollbacksGiveTheStraightBytes) {
  constexpr int32_t kTicks = 300;
  constexpr int32_t kMaxDelay = 40;  // well inside the snapshot window
  constexpr int32_t kRunTicks = kTicks + 2 * kMaxDelay;
  for (int32_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    const std::vector<ScriptedEvent> script = Script(seed, kTicks);

    // Straight: every event in time for its tick.
    ModelFixture straight;
    std::vector<protobuf::Bytes> expected;
    for (int32_t tick = 0; tick < kRunTicks; ++tick) {
      for (const ScriptedEvent& e : script) {
        if (e.tick == tick) {
          ASSERT_TRUE(straight.model->AddBattleEvent(Make(e)));
        }
      }
      expected.push_back(StateBytes(straight.Progress()));
      straight.Tick();
    }
    expected.push_back(StateBytes(straight.Progress()));
    EXPECT_EQ(straight.tick.restores, 0);

    // Late by up to kMaxDelay ticks, shuffled within each delivery tick, a
    // fifth of them twice.
    RandomNumberGenerator r(seed * 7919);
    std::map<int32_t, std::vector<ScriptedEvent>> deliveries;
    for (const ScriptedEvent& e : script) {
      deliveries[e.tick + r.GetInRange(0, kMaxDelay)].push_back(e);
      if (r.GetInRange(0, 5) == 0) deliveries[e.tick + r.GetInRange(0, kMaxDelay)].push_back(e);
    }
    for (auto& [tick, list] : deliveries) ShuffleWith(list, r);
    ModelFixture late;
    int32_t compared = 0;
    for (int32_t tick = 0; tick < kRunTicks; ++tick) {
      for (const ScriptedEvent& e : deliveries[tick]) ASSERT_TRUE(late.model->AddBattleEvent(Make(e)));
      // Once nothing older than this tick is still on its way, the live state
      // must be the straight one.
      bool settled = true;
      for (auto it = deliveries.upper_bound(tick); it != deliveries.end() && settled; ++it) {
        for (const ScriptedEvent& e : it->second) settled = settled && e.tick > tick;
      }
      late.Tick();
      if (settled) {
        ++compared;
        ASSERT_EQ(StateBytes(late.Progress()), expected[static_cast<size_t>(tick) + 1])
            << "tick " << tick << ": " << protobuf::FirstDifference(late.Progress(), straight.Progress()).value_or("");
      }
    }
    EXPECT_GT(late.tick.restores, 100);
    EXPECT_GT(compared, 30);
    EXPECT_EQ(StateBytes(late.Progress()), expected.back());

    // A rollback of fixed depth before every tick, with on-time events.
    ModelFixture forced;
    for (int32_t tick = 0; tick < kRunTicks; ++tick) {
      for (const ScriptedEvent& e : script) {
        if (e.tick == tick) {
          ASSERT_TRUE(forced.model->AddBattleEvent(Make(e)));
        }
      }
      if (tick >= 8) {
        ASSERT_TRUE(forced.model->CalculateAndSetMinRevertEventTickNum(tick - 7));
      }
      forced.Tick();
      ASSERT_EQ(StateBytes(forced.Progress()), expected[static_cast<size_t>(tick) + 1]) << "tick " << tick;
    }
    EXPECT_EQ(forced.tick.restores, kRunTicks - 8);
  }
}

}  // namespace
}  // namespace trelk::simulation
