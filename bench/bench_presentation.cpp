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
#include "items/tile_kinds.h"
#include "presentation/views/effects.h"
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

// The battle's show at its busiest: fifty projectiles, twenty effects and
// forty cells of tall grass on top of the fight, all on screen around the
// camera.
struct Load {
  int projectiles = 0;
  int effects = 0;
  int tileCells = 0;
};

void AddLoad(BattleScene& s, const Load& load) {
  BattleView& view = *s.world->battleView();
  VFXService& vfx = *s.world->Kit()->vfx;
  // Around what the camera looks at.
  const platform::world::Vec3 c = platform::world::Transform::Of(s.camera->Object()).Position();
  auto& projectiles = s.model->battle.progress->projectiles;
  projectiles.reserve(projectiles.size() + static_cast<size_t>(load.projectiles));
  const char* const shots[] = {"arrow", "bolt", "hail", "knife", "shell"};
  for (int i = 0; i < load.projectiles; ++i) {
    trelk::model::ProjectileTO p;
    p.projectileId = 80000 + i;
    p.templateId = shots[i % 5];
    p.mappedPlayerId = s.model->localMappedPlayerId + (i % 2);
    p.position = common::LongPosition(static_cast<int64_t>((c.x - 9 + static_cast<float>(i % 10) * 2) * 1000),
                                      static_cast<int64_t>((c.y - 4 + static_cast<float>(i / 10) * 2) * 1000));
    p.direction = common::LongPosition(1000, 0);
    projectiles.push_back(p);
    s.world->battleViewService->CreateProjectileView(view, projectiles.back(), true, false);
  }
  const char* const kinds[] = {"vfx_blast", "vfx_meteor", "HeroHealEffect", "freeze-vfx", "EssenceSpawned",
                               "vfx_miasma_poison", "power-up", "vfx_pick", "tower-hit-effect", "DeployEffect"};
  for (int i = 0; i < load.effects; ++i) {
    const platform::world::Vec3 at{c.x + static_cast<float>(i % 5) * 2 - 4, c.y + static_cast<float>(i / 5) * 2 - 3, 0};
    vfx.CreateEffect(std::string(VFXService::VFX_PATH) + kinds[i % 10], at, nullptr, &view.vfxParent, 3600 * 1000, {},
                     {}, {}, {}, i % 2 == 0 ? ViewPlayerRelation::Enemy : ViewPlayerRelation::SameTeam);
  }
  // Tall grass in blocks of ten cells.
  for (int i = 0; i * 10 < load.tileCells; ++i) {
    trelk::model::tiles::InvisibleTileTO tile;
    tile.id = 90000 + i;
    tile.templateId = "tallgrass";
    tile.bound = trelk::model::BoundingBoxTO(static_cast<int64_t>(c.x * 1000) - 8000 + i * 5500,
                                             static_cast<int64_t>(c.y * 1000) - 1000, 5000, 2000);
    tile.isValid = true;
    s.world->battleViewService->CreateTileView(tile, view, *s.model);
  }
}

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

// The frame with the busy load: the added cost is the difference from the
// plain frame above. No ticks, so the load stays as it was put down.
void BM_PresentationFrameBusy(benchmark::State& state) {
  BattleScene s(kLevel);
  s.Build();
  s.Ticks(600);
  AddLoad(s, {50, 20, 40});
  s.Frames(30);  // warm: pooled, measured, animations settled
  int64_t frames = 0;
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    s.Frames(1);
    counting = false;
    ++frames;
  }
  state.counters["effects"] = static_cast<double>(s.world->Kit()->vfx->LiveCount());
  state.counters["projectiles"] = static_cast<double>(s.world->battleView()->projectileViews.size());
  state.counters["tiles"] = static_cast<double>(s.world->battleView()->tileViews.size());
  state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations.load()) / frames : 0;
}
BENCHMARK(BM_PresentationFrameBusy)->Unit(benchmark::kMicrosecond);

void BM_PresentationFrameStill(benchmark::State& state) {
  BattleScene s(kLevel);
  s.Build();
  s.Ticks(600);
  s.Frames(30);
  for (auto _ : state) s.Frames(1);
}
BENCHMARK(BM_PresentationFrameStill)->Unit(benchmark::kMicrosecond);

// The built-in battle drawn at 1280 x 720 from the built-in art.
struct DrawnScene {
  DrawnScene() {
    trelk::art::RegisterBuiltInSheets(sheets, files);
    frame.AddPass([this](platform::render::DrawList& list) { pass.DrawAll(list, 1280, 720); });
    scene.Build();
    scene.Ticks(600);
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

void BM_DrawBattleFrame(benchmark::State& state) {
  DrawnScene d;
  for (auto _ : state) {
    state.PauseTiming();
    d.scene.TickAndFrame();
    d.frame.Invalidate();
    state.ResumeTiming();
    d.frame.Render();
  }
  state.counters["items"] = static_cast<double>(d.frame.LastList().Size());
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMillisecond);

// Drawing the same frame with and without the busy load.
void DrawStill(benchmark::State& state, Load load) {
  DrawnScene d;
  AddLoad(d.scene, load);
  d.scene.Frames(8);
  for (auto _ : state) {
    state.PauseTiming();
    d.scene.Frames(1);
    d.frame.Invalidate();
    state.ResumeTiming();
    d.frame.Render();
  }
  state.counters["items"] = static_cast<double>(d.frame.LastList().Size());
}
void BM_DrawStillFrame(benchmark::State& state) { DrawStill(state, {}); }
// Arguments: projectiles, effects, tile cells.
void BM_DrawBusyFrame(benchmark::State& state) {
  DrawStill(state, {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2))});
}
BENCHMARK(BM_DrawStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBusyFrame)->Args({50, 20, 40})->Args({50, 0, 0})->Args({0, 20, 0})->Args({0, 0, 40})->Unit(benchmark::kMillisecond);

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
