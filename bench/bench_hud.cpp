// The battle HUD's costs in a built-in battle of nine chains (four players,
// the boss and its minions): one frame with the HUD against the same frame
// with the HUD hidden (the difference is the HUD's own per-frame work: the
// attack bar's refresh, the player area, the indicators, the frame
// statistics), the allocations a frame makes, and a tap on the attack button
// up to its battle event.
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"
#include "hud/controls/attack_buttons.h"
#include "hud/testing/hud_battle.h"
#include "simulation/battle_model.h"

namespace {

using hud_testing::HudBattle;

// A boss level: four players, the boss and its minions on the field.
constexpr const char* kLevel = "lairmossjaw";
// A lives battle of two against two, for the tap.
constexpr const char* kTapLevel = "meadow";

void Frames(benchmark::State& state, bool withHud) {
  hud_testing::HudSceneOptions options;
  options.localPlayerPlays = false;
  HudBattle battle(kLevel, options);
  hud_testing::HudScene& scene = battle.Scene();
  scene.Ticks(600);  // the fight under way, the views pooled
  if (!withHud) battle.hud->Hide();
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.battle->Tick();
    const uint64_t before = bench::Allocations();
    state.ResumeTiming();
    scene.Frames(1);
    state.PauseTiming();
    allocations += bench::Allocations() - before;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["chains"] = static_cast<double>(scene.Model().battle.progress->trelks.size());
  state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_BattleFrameWithHud(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_BattleFrameWithHud)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameHudHidden(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_BattleFrameHudHidden)->Unit(benchmark::kMicrosecond);

// A tap on the attack button through the event system, to the attack event
// the battle model holds: in the same call, no frame between.
void BM_AttackTapToEvent(benchmark::State& state) {
  HudBattle battle(kTapLevel);
  hud_testing::HudScene& scene = battle.Scene();
  scene.Ticks(30);
  platform::engine::GameObject& button = battle.hud->attackButtonsUI->attackButton.Get()->Object();
  const platform::ui::Vector2 at = scene.Driver().CenterOf(button);
  int64_t taps = 0;
  const int32_t firstSeq = scene.Model().eventSeqId;
  for (auto _ : state) {
    scene.Driver().Tap(at);
    ++taps;
  }
  state.counters["events/tap"] =
      taps > 0 ? static_cast<double>(scene.Model().eventSeqId - firstSeq) / static_cast<double>(taps) : 0;
}
BENCHMARK(BM_AttackTapToEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
