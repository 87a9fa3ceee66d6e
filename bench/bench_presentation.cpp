// The battle presentation's costs on a built-in battle played by bots: one
// frame of the views (moves, bars, numbers, the queued view events, the
// camera and the views' own animations), drawing a 1280 x 720 battle frame,
// and bringing every view back after a rollback. The frame counts the
// allocations it makes once the views are pooled.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/present/frame.h"
#include "platform/render/cairo_backend.h"
#include "platform/resources/resources.h"
#include "platform/world/world_pass.h"
#include "presentation/world/testing/battle_scene.h"
#include "resources/art/loader/builtin_sheets.h"
#include "simulation/battle_model.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using presentation::testing::BattleScene;

// A boss level: four players, the boss and its minions on the field.
constexpr const char* kLevel = "lairmossjaw";

void BM_PresentationFrame(benchmark::State& state) {
  BattleScene s(kLevel);
  s.Build();
  s.Ticks(600);  // views made and pooled, the fight under way
  int64_t frames = 0;
  allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Tick();
    counting = true;
    state.ResumeTiming();
    s.Frames(1);
    state.PauseTiming();
    counting = false;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["chains"] = static_cast<double>(s.model->battle.progress->trelks.size());
  state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations.load()) / frames : 0;
}
BENCHMARK(BM_PresentationFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawBattleFrame(benchmark::State& state) {
  platform::resources::DirectoryResources files(TRELK_CONTENT_DIR);
  platform::render::SheetRegistry sheets;
  trelk::art::RegisterBuiltInSheets(sheets, files);
  platform::render::PangoText text;
  presentation::testing::SceneOptions options;
  options.resources = &files;
  options.sheets = &sheets;
  BattleScene s(kLevel, options);
  platform::present::FrameRenderer frame(s.engine.engine, 1280, 720, sheets, text);
  platform::world::WorldPass pass(s.engine.engine);
  frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, 1280, 720); });
  s.Build();
  s.Ticks(600);
  for (auto _ : state) {
    state.PauseTiming();
    s.TickAndFrame();
    frame.Invalidate();
    state.ResumeTiming();
    frame.Render();
  }
  state.counters["items"] = static_cast<double>(frame.LastList().Size());
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMillisecond);

void BM_RollbackResync(benchmark::State& state) {
  BattleScene s(kLevel);
  s.Build();
  s.Ticks(600);
  BattleViewService& service = *s.world->battleViewService;
  for (auto _ : state) service.ResyncInLightweight(*s.model, *s.world->battleView());
  state.counters["chains"] = static_cast<double>(s.model->battle.progress->trelks.size());
}
BENCHMARK(BM_RollbackResync)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
