// A whole battle over the real tick loop: three minutes (11,250 ticks of
// 16 ms) of six chains with scripted turns, snapshots as the model takes
// them; the same three minutes with all six chains computer-controlled (NPC
// trees and simulated players, the A* planner counted); four chains of each
// mode bot; and one rollback that re-simulates 30 ticks. The binary counts
// its heap allocations (bench/counting_allocator.h replaces global new and
// delete), so each benchmark also reports what a tick allocates.
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "ai/testing/npc_battle.h"
#include "foundation/common/fnv.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/spell_templates.h"
#include "modes/testing/mode_bot_battles.h"
#include "simulation/testing/determinism_harness.h"
#include "spells/projectile_spells.h"
#include "wiring/client_types.h"


namespace {

using namespace trelk::simulation;
using namespace trelk::simulation::testing;

constexpr int32_t kBattleTicks = 11250;

// The fixture's heroes have no automatic attack, which the attack rule
// reports; each gets one hit on its target, as the content's melee heroes
// fire.
void GiveAutomaticAttacks(trelk::gameconfig::GameConfig& c) {
  namespace sp = trelk::gameconfig::spells;
  sp::AccurateProjectilesSpellTemplate strike;
  strike.id = "strike";
  strike.projectileTemplateId = "arrow";
  strike.castingType = sp::SpellCastType::AttackWithoutAim;
  strike.targetType = sp::SpellTargetType::SINGLE;
  strike.affectAreaWidth = strike.affectAreaHeight = 1500;
  strike.castAreaWidth = strike.castAreaHeight = 1500;
  strike.rank = 1;
  c.autoAttackSpells.Add("strike", strike);
  for (auto* heroes : {&c.heroes, &c.npcs}) {
    for (auto& entry : *heroes) {
      if (!entry.second.autoAttackSpellId) entry.second.autoAttackSpellId = "strike";
    }
  }
}

BattleScript Armed(BattleScript script) {
  script.configure.push_back(GiveAutomaticAttacks);
  return script;
}

BattleScript SixChains() {
  trelk::gameconfig::MapTemplate map = OpenMap("bench", 3);
  map.battleDurationInTicks = kBattleTicks + 100;
  ScriptBuilder b;
  b.Seed(11).Map(std::move(map)).Ticks(kBattleTicks);
  for (int32_t p = 0; p < 6; ++p) {
    b.Player(Participant("p" + std::to_string(p), p < 3 ? 1 : 2, {"knight", "archer", "healer"}));
  }
  b.RandomTurns(5, 1, 6, {1, 2, 3, 4, 5, 6});
  return Armed(b.Build());
}

struct Battle {
  explicit Battle(DeterminismHarness& h)
      : rig(h.Config(), h.Battle(), h.Script().participants.front().playerId, h.Script().hooks,
            h.Script().factory) {
    for (const BattleEventPtr& e : h.Events()) rig.model->AddBattleEvent(e);
  }
  BattleRig rig;
};

// Allocations per tick once the battle is under way (from tick 300 on):
// ticks that take a snapshot apart from the rest.
class TickAllocations {
 public:
  static constexpr int32_t kUnderWay = 300;

  void Tick(BattleRig& rig) {
    const int32_t tick = rig.model->GetCurrentTickNum();
    const size_t snapshots = rig.model->snapshots.size();
    const int32_t newest = snapshots == 0 ? -1 : rig.model->snapshots.back().tickNum;
    const uint64_t before = bench::Allocations();
    rig.Tick();
    const uint64_t n = bench::Allocations() - before;
    if (tick < kUnderWay) return;
    const bool snapshot = rig.model->snapshots.size() != snapshots ||
                          (snapshots != 0 && rig.model->snapshots.back().tickNum != newest);
    if (snapshot) {
      ++snapshotTicks_;
      snapshotAllocations_ += n;
      return;
    }
    ++ordinary_[std::min<uint64_t>(n, ordinary_.size() - 1)];
    ++ordinaryTicks_;
    ordinaryAllocations_ += n;
  }

  void Report(benchmark::State& state) const {
    state.counters["allocs_tick"] = Mean(ordinaryAllocations_, ordinaryTicks_);
    state.counters["allocs_tick_median"] = static_cast<double>(Median());
    state.counters["allocs_snapshot_tick"] = Mean(snapshotAllocations_, snapshotTicks_);
  }

 private:
  static double Mean(uint64_t total, uint64_t count) {
    return count == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(count);
  }
  size_t Median() const {
    uint64_t seen = 0;
    for (size_t i = 0; i < ordinary_.size(); ++i) {
      seen += ordinary_[i];
      if (2 * seen >= ordinaryTicks_) return i;
    }
    return ordinary_.size() - 1;
  }

  std::array<uint64_t, 256> ordinary_{};
  uint64_t ordinaryTicks_ = 0;
  uint64_t ordinaryAllocations_ = 0;
  uint64_t snapshotTicks_ = 0;
  uint64_t snapshotAllocations_ = 0;
};

void BM_WholeBattle(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  DeterminismHarness harness(SixChains());
  int64_t ticks = 0;
  size_t stateBytes = 0;
  TickAllocations counted;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(harness);
    state.ResumeTiming();
    for (int32_t i = 0; i < kBattleTicks; ++i) counted.Tick(battle->rig);
    ticks += battle->rig.model->GetCurrentTickNum();
    state.PauseTiming();
    stateBytes = protobuf::MessageWriter::ToBytes(*battle->rig.model->battle.progress).size();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks));
  state.counters["per_tick"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["final_state_bytes"] = static_cast<double>(stateBytes);
  counted.Report(state);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComputerControlledBattle(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  auto counts = std::make_shared<trelk::ai::testing::PathCounts>();
  DeterminismHarness harness(
      Armed(trelk::ai::testing::ComputerControlledScript(kBattleTicks, counts)));
  int64_t ticks = 0;
  int64_t requests = 0;
  int64_t most = 0;
  TickAllocations counted;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(harness);
    *counts = {};
    state.ResumeTiming();
    for (int32_t i = 0; i < kBattleTicks; ++i) counted.Tick(battle->rig);
    ticks += battle->rig.model->GetCurrentTickNum();
    state.PauseTiming();
    requests = counts->requests;
    most = counts->MaxInATick();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks));
  state.counters["per_tick"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["astar"] = static_cast<double>(requests);
  state.counters["astar_max_tick"] = static_cast<double>(most);
  counted.Report(state);
}
BENCHMARK(BM_ComputerControlledBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ModeBotBattle(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  const auto& mode = trelk::modes::testing::ModeBotCases().at(static_cast<size_t>(state.range(0)));
  state.SetLabel(mode.name);
  DeterminismHarness harness(Armed(trelk::modes::testing::ModeBotScript(mode, kBattleTicks)));
  int64_t ticks = 0;
  TickAllocations counted;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(harness);
    state.ResumeTiming();
    for (int32_t i = 0; i < kBattleTicks; ++i) counted.Tick(battle->rig);
    ticks += battle->rig.model->GetCurrentTickNum();
    state.PauseTiming();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks));
  state.counters["per_tick"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  counted.Report(state);
}
BENCHMARK(BM_ModeBotBattle)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Rollback30Ticks(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  DeterminismHarness harness(SixChains());
  Battle battle(harness);
  BattleModel& model = *battle.rig.model;
  // Snapshots are taken every 30 ticks, the last one at tick 3000.
  while (model.GetCurrentTickNum() < 3030) battle.rig.Tick();
  const int32_t mark = model.GetCurrentTickNum() - 30;
  const uint64_t before = bench::Allocations();
  for (auto _ : state) {
    model.CalculateAndSetMinRevertEventTickNum(mark);
    model.ReverseTick(*battle.rig.logic);
  }
  const uint64_t made = bench::Allocations() - before;
  state.counters["snapshots"] = static_cast<double>(model.snapshots.size());
  state.counters["allocs_rollback"] =
      static_cast<double>(made) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_Rollback30Ticks)->Unit(benchmark::kMicrosecond);

// Not a timing: a digest of the serialised state after every tick of each
// battle above (0 the six chains, 1 computer-controlled, 2.. the mode bots),
// so a change meant to keep every byte can be checked against the code before
// it. The digest is 48 bits, which a counter holds exactly.
void BM_StateDigest(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  const auto which = static_cast<size_t>(state.range(0));
  BattleScript script =
      which == 0   ? SixChains()
      : which == 1 ? Armed(trelk::ai::testing::ComputerControlledScript(
                         kBattleTicks, std::make_shared<trelk::ai::testing::PathCounts>()))
                   : Armed(trelk::modes::testing::ModeBotScript(
                         trelk::modes::testing::ModeBotCases().at(which - 2), kBattleTicks));
  DeterminismHarness harness(std::move(script));
  uint64_t digest = common::kFnv1aOffset;
  for (auto _ : state) {
    Battle battle(harness);
    for (int32_t i = 0; i < kBattleTicks; ++i) {
      battle.rig.Tick();
      digest = common::Fnv1a64(protobuf::MessageWriter::ToBytes(*battle.rig.model->battle.progress),
                               digest);
    }
  }
  state.counters["digest"] = static_cast<double>(digest >> 16);
}
BENCHMARK(BM_StateDigest)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
