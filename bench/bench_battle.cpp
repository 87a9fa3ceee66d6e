// A whole battle over the real tick loop: three minutes (11,250 ticks of
// 16 ms) of six chains with scripted turns, snapshots as the model takes
// them; the same three minutes with all six chains computer-controlled (NPC
// trees and simulated players, the A* planner counted); four chains of each
// mode bot; and one rollback that re-simulates 30 ticks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ai/testing/npc_battle.h"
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

void BM_WholeBattle(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  DeterminismHarness harness(SixChains());
  int64_t ticks = 0;
  size_t stateBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(harness);
    state.ResumeTiming();
    for (int32_t i = 0; i < kBattleTicks; ++i) battle->rig.Tick();
    ticks += battle->rig.model->GetCurrentTickNum();
    state.PauseTiming();
    stateBytes = protobuf::MessageWriter::ToBytes(*battle->rig.model->battle.progress).size();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks));
  state.counters["per_tick"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate |
                                                         benchmark::Counter::kInvert);
  state.counters["final_state_bytes"] = static_cast<double>(stateBytes);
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
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(harness);
    *counts = {};
    state.ResumeTiming();
    for (int32_t i = 0; i < kBattleTicks; ++i) battle->rig.Tick();
    ticks += battle->rig.model->GetCurrentTickNum();
    state.PauseTiming();
    requests = counts->requests;
    most = counts->MaxInATick();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks));
  state.counters["per_tick"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate |
                                                         benchmark::Counter::kInvert);
  state.counters["astar"] = static_cast<double>(requests);
  state.counters["astar_max_tick"] = static_cast<double>(most);
}
BENCHMARK(BM_ComputerControlledBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ModeBotBattle(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  const auto& mode = trelk::modes::testing::ModeBotCases().at(static_cast<size_t>(state.range(0)));
  state.SetLabel(mode.name);
  DeterminismHarness harness(Armed(trelk::modes::testing::ModeBotScript(mode, kBattleTicks)));
  int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(harness);
    state.ResumeTiming();
    for (int32_t i = 0; i < kBattleTicks; ++i) battle->rig.Tick();
    ticks += battle->rig.model->GetCurrentTickNum();
    state.PauseTiming();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks));
  state.counters["per_tick"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate |
                                                         benchmark::Counter::kInvert);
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
  for (auto _ : state) {
    model.CalculateAndSetMinRevertEventTickNum(mark);
    model.ReverseTick(*battle.rig.logic);
  }
  state.counters["snapshots"] = static_cast<double>(model.snapshots.size());
}
BENCHMARK(BM_Rollback30Ticks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
