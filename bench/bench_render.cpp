// The cairo backend drawing a 1280 x 720 frame of 300 items on one core: 200
// sprites (nine-sliced buttons, tinted and faded icons, filled bars) and 100
// text runs in Latin, Cyrillic, Arabic and Japanese. "Cached" draws the same
// frame again, as a screen that did not change does (no text is shaped
// anew); "Reshaped" changes every run's text each frame, so each is laid
// out afresh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/render/cairo_backend.h"
#include "platform/render/testing/sample_frame.h"

namespace {

using namespace platform::render;

constexpr int kWidth = 1280, kHeight = 720;

void BuildFrame(DrawList& list, int frame) {
  static const char* const kTexts[] = {"Play", "Привет", "مرحبا", "こんにちは", "Battle road",
                                       "Settings", "العربية", "日本語"};
  list.Clear();
  list.Fill({0, 0, kWidth, kHeight}, Color::Rgb(0x1E2430));
  auto faded = std::make_shared<Material>();
  faded->SetFloat("_Alpha", 0.7f);
  for (int i = 0; i < 200; ++i) {
    float x = static_cast<float>((i * 97) % (kWidth - 120)), y = static_cast<float>((i * 53) % (kHeight - 60));
    switch (i % 4) {
      case 0:
        list.Sprite({.sheet = "tour", .sprite = "button", .dest = {x, y, 120, 40}, .nineSlice = true});
        break;
      case 1:
        list.Sprite({.sheet = "tour", .sprite = "emblem", .dest = {x, y, 48, 48}, .tint = Color::Rgb(0x88CCFF)});
        break;
      case 2:
        list.Sprite({.sheet = "tour", .sprite = "emblem", .dest = {x, y, 64, 64}, .material = faded});
        break;
      default:
        list.Sprite({.sheet = "tour", .sprite = "button", .dest = {x, y, 100, 16},
                     .fill = FillMethod::Horizontal, .fillAmount = 0.6f});
    }
  }
  TextStyle s;
  s.color = Color::Rgb(0xFFFFFF);
  s.size = 18;
  s.wrap = false;
  for (int i = 0; i < 100; ++i) {
    float x = static_cast<float>((i * 131) % (kWidth - 160)), y = static_cast<float>((i * 71) % (kHeight - 30));
    s.rtl = i % 8 == 2 || i % 8 == 6;
    std::string text = kTexts[i % 8];
    if (frame >= 0) text += " " + std::to_string(frame * 100 + i);
    list.Text(std::move(text), {x, y, 160, 28}, s);
  }
}

void BM_FrameCached(benchmark::State& state) {
  SheetRegistry sheets;
  testing::RegisterSampleSheets(sheets);
  PangoText text;
  CairoBackend backend(kWidth, kHeight, sheets, text);
  DrawList list;
  BuildFrame(list, -1);
  backend.Draw(list);  // shapes the text once
  const int64_t shaped = text.LayoutsMade();
  for (auto _ : state) {
    backend.Draw(list);
    benchmark::DoNotOptimize(backend.Image().At(0, 0));
  }
  if (text.LayoutsMade() != shaped) state.SkipWithError("a repeated frame shaped text");
  state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_FrameCached)->Unit(benchmark::kMillisecond);

void BM_FrameReshaped(benchmark::State& state) {
  SheetRegistry sheets;
  testing::RegisterSampleSheets(sheets);
  PangoText text;
  CairoBackend backend(kWidth, kHeight, sheets, text);
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildFrame(list, frame++);
    state.ResumeTiming();
    backend.Draw(list);
    benchmark::DoNotOptimize(backend.Image().At(0, 0));
  }
}
BENCHMARK(BM_FrameReshaped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
