// The battle's debug overlay over a built-in battle drawn at 1280 x 720 from
// the built-in art: a frame with every part on beside the same frame with
// all off (the overlay should add at most 4 ms).
#include <benchmark/benchmark.h>

#include "platform/present/frame.h"
#include "platform/render/cairo_backend.h"
#include "platform/resources/resources.h"
#include "platform/world/world_pass.h"
#include "presentation/world/gizmos.h"
#include "presentation/world/testing/battle_scene.h"
#include "resources/art/loader/builtin_sheets.h"
#include "simulation/battle_model.h"

namespace {

using presentation::testing::BattleScene;

// Towers, bases and a fight: the most the overlay has to draw.
constexpr const char* kLevel = "bastion";

struct DrawnScene {
  DrawnScene() {
    trelk::art::RegisterBuiltInSheets(sheets, files);
    frame.AddPass([this](platform::render::DrawList& list) { pass.DrawAll(list, 1280, 720); });
    scene.Build();
    scene.Ticks(600);
    scene.Frames(8);
  }
  static presentation::testing::SceneOptions Options(DrawnScene& d) {
    presentation::testing::SceneOptions options;
    options.resources = &d.files;
    options.sheets = &d.sheets;
    return options;
  }
  platform::resources::DirectoryResources files{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  platform::render::PangoText text;
  BattleScene scene{kLevel, Options(*this)};
  platform::present::FrameRenderer frame{scene.engine.engine, 1280, 720, sheets, text};
  platform::world::WorldPass pass{scene.engine.engine};
};

void DrawFrame(benchmark::State& state, bool gizmos) {
  DrawnScene d;
  d.scene.world->SetAllGizmos(gizmos);
  for (auto _ : state) {
    state.PauseTiming();
    d.scene.Frames(1);
    d.frame.Invalidate();
    state.ResumeTiming();
    d.frame.Render();
  }
  state.counters["items"] = static_cast<double>(d.frame.LastList().Size());
}
void BM_BattleFrameGizmosOff(benchmark::State& state) { DrawFrame(state, false); }
void BM_BattleFrameGizmosOn(benchmark::State& state) { DrawFrame(state, true); }
BENCHMARK(BM_BattleFrameGizmosOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameGizmosOn)->Unit(benchmark::kMillisecond);

// The overlay's own walk of the battle, without drawing.
void BM_GizmosCollect(benchmark::State& state) {
  DrawnScene d;
  d.scene.world->SetAllGizmos(true);
  GizmoCanvas canvas;
  for (auto _ : state) {
    canvas.Clear();
    d.scene.world->OnDrawGizmos(canvas);
    benchmark::DoNotOptimize(canvas.Shapes().data());
  }
  state.counters["shapes"] = static_cast<double>(canvas.Shapes().size());
}
BENCHMARK(BM_GizmosCollect)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
