// A lazy scroll list of 1,000 rows (100 high, 10 apart) in a 600-high view,
// its owner asking for more rows on every scroll change as the screens do.
// Each benchmark iteration is one frame; the binary counts its heap
// allocations (bench/counting_allocator.h).
// - Browse: the content goes back and forth over the first 2,000 units (18
//   rows) at 1,200 units a second, every row of that range already shown;
// - FingerDrag: a finger held on the list drags it up and down over rows
//   already shown, through the event system;
// - ScrollDown: the content moves down the whole list at 550 units a second
//   (one row per 0.2 s, as fast as the list shows them), so rows are made
//   and shown on the way: "made" never exceeds the rows that came into view
//   by more than one preload; every row shown stays active (the list never
//   hides what it showed), so the UI's own layout of them grows with it.
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/main_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/testing/ui_scene.h"
#include "ui/widgets/scroll_items.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;

constexpr double kFrame = 1.0 / 60;
constexpr int kRows = 1000;
constexpr int kPreload = 3;
constexpr float kView = 600;
constexpr float kRow = 110;

struct List {
  ui::testing::UiScene s;
  ui::ScrollRect* scroll = nullptr;
  ui::RectTransform* content = nullptr;
  std::unique_ptr<LazyScrollItemManager<SimpleScrollItem>> list;
  int made = 0;
  int64_t filled = 0;

  List() {
    s.m.log.SetEcho(false);
    ui::RectTransform& view = s.Add("View", nullptr, {0, 0}, {400, kView});
    view.Object().AddComponent<ui::Image>();
    view.Object().AddComponent<ui::RectMask2D>();
    scroll = &view.Object().AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    scroll->SetMovementType(ui::ScrollRect::MovementType::Unrestricted);
    content = &s.Add("Content", &view.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& group = content->Object().AddComponent<ui::VerticalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildForceExpandHeight(false);
    content->Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    list = std::make_unique<LazyScrollItemManager<SimpleScrollItem>>(
        *content, nullptr, *scroll, [this] { return Row(); }, kPreload,
        [this](SimpleScrollItem& item, int32_t i) {
          // What a screen does: fill the row from its data entry.
          item.label.Get()->SetText(i % 2 == 0 ? "even row" : "odd row");
          ++filled;
        });
    list->SetMaxNumber(kRows);
    list->AddItemsIfNeeded();
    scroll->onValueChanged.AddListener([this](ui::Vector2) { list->AddItemsIfNeeded(); });
  }
  SimpleScrollItem* Row() {
    ++made;
    ui::RectTransform& rt = ui::CreateUiObject(s.canvas.Object(), "Row");
    rt.Object().AddComponent<ui::Image>();
    rt.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(100);
    auto& item = rt.Object().AddComponent<SimpleScrollItem>();
    ui::RectTransform& text = ui::CreateUiObject(rt.Object(), "Label");
    text.Stretch();
    item.label = &text.Object().AddComponent<ui::Label>();
    return &item;
  }
  float Y() const { return content->AnchoredPosition().y; }
  // The content moved by the program, as a scroll would, then a frame.
  void Frame(float y) {
    content->SetAnchoredPosition({0, y});
    s.m.loop.Step(kFrame);
  }
  // Rows whose top has come above the view's lower edge so far.
  int CameIntoView(float deepest) const { return static_cast<int>((deepest + kView) / kRow) + 1; }
};

// The slowest frame seen, in microseconds.
class Worst {
 public:
  template <class F>
  void Frame(F&& step) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    worst_ = std::max(worst_, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  double Us() const { return worst_; }

 private:
  double worst_ = 0;
};

void Report(benchmark::State& state, const List& l, uint64_t allocs, uint64_t frames, float deepest) {
  state.counters["allocs_frame"] = frames == 0 ? 0.0 : static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["made"] = l.made;
  state.counters["shown"] = l.list->numActiveItems();
  state.counters["came_into_view"] = l.CameIntoView(deepest);
}

void BM_LazyListBrowse(benchmark::State& state) {
  List l;
  constexpr float kRange = 2000;
  constexpr float kStep = 20;
  float y = 0;
  float dir = 1;
  const auto next = [&] {
    y += dir * kStep;
    if (y >= kRange || y <= 0) dir = -dir;
    return y;
  };
  // Slowly down the range once, so that every row of it is shown, then a
  // few round trips so that every list and pool has grown.
  for (float at = 0; at <= kRange; at += 8) l.Frame(at);
  l.s.m.loop.Frames(60, kFrame);
  y = kRange;
  dir = -1;
  for (int i = 0; i < 1000; ++i) l.Frame(next());
  uint64_t allocs = 0;
  uint64_t frames = 0;
  Worst worst;
  for (auto _ : state) {
    const float at = next();
    const uint64_t before = bench::Allocations();
    worst.Frame([&] { l.Frame(at); });
    allocs += bench::Allocations() - before;
    ++frames;
  }
  Report(state, l, allocs, frames, kRange);
  state.counters["worst_frame_us"] = worst.Us();
}
BENCHMARK(BM_LazyListBrowse)->Unit(benchmark::kMicrosecond);

// Rows 4 to 12 dragged up and down by a finger held on the list, through
// the event system.
void BM_LazyListFingerDrag(benchmark::State& state) {
  List l;
  for (float at = 0; at <= 2000; at += 8) l.Frame(at);
  l.s.m.loop.Frames(60, kFrame);
  l.Frame(500);
  auto& events = l.s.ui.Events();
  const ui::Vector2 press{640, 200};
  events.PointerDown(0, press);
  float offset = 0;
  float dir = 1;
  const auto move = [&] {
    offset += dir * 20;
    if (offset >= 400 || offset <= 0) dir = -dir;
    events.PointerMove(0, press + ui::Vector2{0, offset});
    l.s.m.loop.Step(kFrame);
  };
  for (int i = 0; i < 500; ++i) move();
  uint64_t allocs = 0;
  uint64_t frames = 0;
  Worst worst;
  for (auto _ : state) {
    const uint64_t before = bench::Allocations();
    worst.Frame(move);
    allocs += bench::Allocations() - before;
    ++frames;
  }
  events.PointerUp(0, press);
  Report(state, l, allocs, frames, 2000);
  state.counters["worst_frame_us"] = worst.Us();
}
BENCHMARK(BM_LazyListFingerDrag)->Unit(benchmark::kMicrosecond);

void BM_LazyListScrollDown(benchmark::State& state) {
  List l;
  constexpr float kStep = 550.0f / 60;
  const float end = kRows * kRow - kView;
  float y = 0;
  float deepest = 0;
  uint64_t allocs = 0;
  uint64_t frames = 0;
  Worst worst;
  double late = 0;
  int lateFrames = 0;
  for (auto _ : state) {
    y += kStep;
    if (y > end) {
      // From the top again, over the rows already made.
      y = 0;
    }
    deepest = std::max(deepest, y);
    const uint64_t before = bench::Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    worst.Frame([&] { l.Frame(y); });
    if (l.list->numActiveItems() >= 900) {
      late += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      ++lateFrames;
    }
    allocs += bench::Allocations() - before;
    ++frames;
    if (l.made > l.CameIntoView(deepest) + kPreload) {
      state.SkipWithError("rows made before they came into view");
      break;
    }
  }
  Report(state, l, allocs, frames, deepest);
  state.counters["worst_frame_us"] = worst.Us();
  state.counters["frame_us_900_shown"] = lateFrames == 0 ? 0.0 : late / lateFrames;
}
// The whole list, one row every 12 frames.
BENCHMARK(BM_LazyListScrollDown)->Iterations(12500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
