// The battle's debug overlay over a built-in battle drawn at 1280 x 720 from
// the built-in art: a frame with every part on beside the same frame with
// all off (the overlay should add at most 4 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
void BM_BattleFrameGizmosOff(benchmark::State& state) {
  DrawFrame(state, false);
}
void BM_BattleFrameGizmosOn(benchmark::State& state) {
  DrawFrame(state, true);
}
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

// The overlay's mesh alone drawn by the backend (with quick edges, as the
// renderer hands it, or exact), and its tessellation.
void DrawMesh(benchmark::State& state, bool quick) {
  DrawnScene d;
  const int only = static_cast<int>(state.range(0));
  d.scene.world->SetAllGizmos(only < 0);
  if (only >= 0) d.scene.world->SetGizmo(kAllGizmoDrawings[only], true);
  GizmoCanvas canvas;
  d.scene.world->OnDrawGizmos(canvas);
  const auto view = d.scene.camera->GetProjection();
  auto mesh = std::make_shared<platform::render::Mesh>();
  GizmosRenderer::Tessellate(canvas.Shapes(), view, *mesh);
  platform::render::DrawList list;
  platform::render::MeshDraw draw;
  draw.mesh = mesh;
  draw.quickEdges = quick;
  list.DrawMesh(draw);
  platform::render::CairoBackend backend(1280, 720, d.sheets, d.text);
  for (auto _ : state) backend.Draw(list);
  state.counters["triangles"] = static_cast<double>(mesh->indices.size() / 3);
}
void BM_GizmosMeshDraw(benchmark::State& state) {
  DrawMesh(state, true);
}
void BM_GizmosMeshDrawExact(benchmark::State& state) {
  DrawMesh(state, false);
}
// -1: every part; else the part of that index alone.
BENCHMARK(BM_GizmosMeshDraw)->DenseRange(-1, 12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GizmosMeshDrawExact)->Arg(-1)->Unit(benchmark::kMillisecond);
void BM_GizmosTessellate(benchmark::State& state) {
  DrawnScene d;
  d.scene.world->SetAllGizmos(true);
  GizmoCanvas canvas;
  d.scene.world->OnDrawGizmos(canvas);
  const auto view = d.scene.camera->GetProjection();
  platform::render::Mesh mesh;
  for (auto _ : state) {
    mesh.positions.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    GizmosRenderer::Tessellate(canvas.Shapes(), view, mesh);
  }
}
BENCHMARK(BM_GizmosTessellate)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
