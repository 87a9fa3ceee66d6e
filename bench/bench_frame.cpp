// A whole 1280 x 720 frame of 300 widgets (images, labels, a scroll view):
// the UI's layout, its draw walk made into a draw list, and cairo drawing it.
// A frame in which nothing changed is listed but not drawn again.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/present/frame.h"
#include "platform/ui/testing/sample_screen.h"

namespace {

using platform::ui::testing::SampleScreen300;
namespace render = platform::render;

// The list's hero icons: 50 sprites of 48 x 48 on one sheet.
void RegisterIcons(render::SheetRegistry& sheets) {
  sheets.Register("HeroIcons", [] {
    render::SpriteSheet sheet("HeroIcons", render::Texture(480, 240));
    render::Texture& t = sheet.MutableTexture();
    for (int y = 0; y < t.Height(); ++y) {
      for (int x = 0; x < t.Width(); ++x) t.Set(x, y, 0xFF000000u | static_cast<uint32_t>(x * 7 ^ y * 13) << 4);
    }
    for (int i = 0; i < 50; ++i) {
      sheet.Add("hero" + std::to_string(i), {{static_cast<float>(i % 10 * 48), static_cast<float>(i / 10 * 48), 48, 48}, {}});
    }
    return sheet;
  });
}

struct Rig {
  SampleScreen300 scr;
  render::SheetRegistry sheets;
  render::PangoText text;
  platform::present::FrameRenderer frame{scr.s.m.engine, 1280, 720, sheets, text};
  Rig() {
    RegisterIcons(sheets);
    frame.SetBackground(render::Color::Rgb(0x203040));
    frame.Render();
  }
};

// Everything laid out again (the screen's width changes) and drawn.
void BM_FrameFullLayoutAndDraw(benchmark::State& state) {
  Rig r;
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    r.scr.s.ui.SetScreenSize(wide ? 1240 : 1280, 720);
    r.scr.s.m.loop.Step();
    r.frame.Render();
  }
  state.counters["items"] = static_cast<double>(r.frame.LastList().Size());
  state.counters["missing"] = r.frame.Stats().missing;
}
BENCHMARK(BM_FrameFullLayoutAndDraw)->Unit(benchmark::kMillisecond);

// One label's text changes: its list lays out again and the frame is drawn.
void BM_FrameOneLabelChanged(benchmark::State& state) {
  Rig r;
  int n = 0;
  for (auto _ : state) {
    r.scr.firstRowTitle->SetText((++n & 1) != 0 ? "<b>Player 0</b> (you)" : "<b>Player 0</b>");
    r.scr.s.m.loop.Step();
    r.frame.Render();
  }
}
BENCHMARK(BM_FrameOneLabelChanged)->Unit(benchmark::kMillisecond);

// Nothing changed: an engine frame, then the list is built and found equal
// to the one drawn.
void BM_FrameUnchanged(benchmark::State& state) {
  Rig r;
  for (auto _ : state) {
    r.scr.s.m.loop.Step();
    benchmark::DoNotOptimize(r.frame.Render());
  }
  state.counters["skipped"] = static_cast<double>(r.frame.FramesSkipped());
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
