// The UI tree's layout and hit tests on a 1280 x 720 screen of 300 widgets:
// a top bar of buttons, a scrolling list of rows and a grid of icons, all
// placed by layout groups. Drawing is not part of it; the draw walk is (the
// list of what a renderer would draw).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/testing/sample_screen.h"

namespace {

using namespace platform::ui;
using platform::ui::testing::SampleScreen300;

// Everything resized: the screen's width changes, so every rectangle and
// every layout group is computed again.
void BM_UiLayoutFullFrame(benchmark::State& state) {
  SampleScreen300 scr;
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    scr.s.ui.SetScreenSize(wide ? 1240 : 1280, 720);
    scr.s.ui.UpdateLayout();
  }
  state.counters["graphics"] = scr.graphics;
}
BENCHMARK(BM_UiLayoutFullFrame);

// One label in the list changes its text: the list's layout runs again.
void BM_UiLayoutOneLabelChanged(benchmark::State& state) {
  SampleScreen300 scr;
  int n = 0;
  for (auto _ : state) {
    scr.firstRowTitle->SetText((++n & 1) != 0 ? "<b>Player 0</b> (you)" : "<b>Player 0</b>");
    scr.s.ui.UpdateLayout();
  }
}
BENCHMARK(BM_UiLayoutOneLabelChanged);

// Nothing changed: the layout update finds nothing to do.
void BM_UiLayoutUnchanged(benchmark::State& state) {
  SampleScreen300 scr;
  for (auto _ : state) {
    scr.s.ui.UpdateLayout();
    benchmark::DoNotOptimize(scr.s.ui.LayoutPending());
  }
}
BENCHMARK(BM_UiLayoutUnchanged);

// A whole engine frame with nothing changed (the engine's own walk over the
// components included).
void BM_UiEngineFrameUnchanged(benchmark::State& state) {
  SampleScreen300 scr;
  for (auto _ : state) scr.s.m.loop.Step();
}
BENCHMARK(BM_UiEngineFrameUnchanged);

// The topmost raycast target under a point over a list row, and over the grid.
void BM_UiHitTest(benchmark::State& state) {
  SampleScreen300 scr;
  const Vector2 points[2] = {{200, 560}, {1100, 500}};
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scr.s.ui.Raycast(points[(i++) & 1]));
}
BENCHMARK(BM_UiHitTest);

// A tap through the event system on a tab of the top bar.
void BM_UiTap(benchmark::State& state) {
  SampleScreen300 scr;
  const Vector2 at = scr.s.driver.CenterOf(scr.s.driver.Get("Canvas/Screen/Bar/Tab3"));
  for (auto _ : state) scr.s.ui.Events().Tap(at);
}
BENCHMARK(BM_UiTap);

// What a renderer would be handed: every visible graphic with its corners,
// colour and clip, in drawing order.
void BM_UiDrawWalk(benchmark::State& state) {
  SampleScreen300 scr;
  size_t items = 0;
  for (auto _ : state) {
    items = 0;
    scr.s.ui.Walk([&items](const DrawItem&) { ++items; });
  }
  state.counters["drawn"] = static_cast<double>(items);
}
BENCHMARK(BM_UiDrawWalk);

}  // namespace

BENCHMARK_MAIN();
