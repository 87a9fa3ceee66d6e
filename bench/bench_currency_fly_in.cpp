// The currency fly-in under a screen's load: the built-in fly-in template
// keeping 30 coin pieces and more in flight (a new gain of 500 coins every
// 1.1 s, so flights overlap) beside 10 UI elements playing looping key-frame
// clips, against the same screen idle. The clips move, scale and fade their
// elements with keys 0.25 to 0.5 s apart (KeyChanges: each key starts new
// tweens, made by the tween layer) or a day apart (BetweenKeys: the timed
// frames only advance running tweens). A frame is the engine's step (updates,
// tasks, the pulls, the pieces' placing and the layout) and the draw walk.
// The binary counts its heap allocations (bench/counting_allocator.h): each
// benchmark reports what a frame allocates once everything runs, and the
// pieces in flight on average.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/counting_allocator.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_scene.h"
#include "resources/templates/templates.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/widgets/bars/currency_fly_in.h"

namespace {

namespace ui = platform::ui;
using trelk::gameconfig::CurrencyType;

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesBetweenGains = 66;

constexpr float kDay = 86400;

std::shared_ptr<GUIKeyAnimationClip> Pulse(int i, float step) {
  auto clip = std::make_shared<GUIKeyAnimationClip>();
  clip->name = "pulse";
  clip->wrapMode = static_cast<int32_t>(i % 2 == 0 ? WrapMode::Loop : WrapMode::PingPong);
  const float s = step * (1 + 0.1f * static_cast<float>(i % 5));
  clip->positionAnimation.keys = {{0, {0, 0, 0}, 1}, {s, {40, 10, 0}, 9}, {2 * s, {0, 20, 0}, 4}};
  clip->scaleAnimation.keys = {{0, {1, 1, 1}, 1}, {2 * s, {1.5f, 1.5f, 1}, 27}};
  clip->opacityAnimation.keys = {{0, 1, 1}, {s, 0.5f, 3}, {2 * s, 1, 3}};
  return clip;
}

struct Screen {
  ui::testing::UiScene scene;
  platform::engine::TemplateRegistry templates;
  ParticleCurrencyAnimator* flyIn = nullptr;
  ui::RectTransform* source = nullptr;
  ui::RectTransform* target = nullptr;
  bool busy;
  int frame = 0;
  int drawn = 0;

  Screen(bool flying, bool clips, float step) : busy(flying) {
    scene.m.log.SetEcho(false);
    trelk::templates::RegisterBuiltInTemplates(templates);
    flyIn = templates.Load(trelk::templates::kParticleCurrencyAnimatorPath)
                ->Instantiate(scene.m.engine, &scene.canvas.Object())
                .GetComponent<ParticleCurrencyAnimator>();
    source = &scene.Add("Chest", nullptr, {-200, -100}, {80, 80});
    target = &scene.Add("TopBarCoins", nullptr, {560, 320}, {48, 48});
    for (int i = 0; i < 10; ++i) {
      auto& element = scene.AddImage(
          "element" + std::to_string(i), nullptr,
          {static_cast<float>(i % 5) * 120 - 300, static_cast<float>(i / 5) * 120}, {80, 80});
      element.Object().AddComponent<ui::CanvasGroup>();
      if (!clips) continue;
      auto& anim = element.Object().AddComponent<SimpleTransformAnimation>();
      anim.targetTransform = &element.Object();
      anim.defaultClipName = "pulse";
      anim.playAutomatically = true;
      anim.animationClips = {Pulse(i, step)};
    }
    // Every pool, list and buffer has grown before timing.
    for (int i = 0; i < 600; ++i) Step();
  }
  void Step() {
    if (busy && frame % kFramesBetweenGains == 0) {
      flyIn->AddCurrency(*source, *target, CurrencyChange(CurrencyType::Coins, 1000, 1500));
    }
    ++frame;
    scene.m.loop.Step(kFrame);
    drawn = 0;
    scene.ui.Walk(walker);
  }
  int Flying() const {
    int n = 0;
    for (const auto& ref : flyIn->uiParticleSystems) {
      if (const CurrencyParticleCloud* c = ref.Get())
        n += c->particleSystem.Get()->System().ParticleCount();
    }
    return n;
  }
  std::function<void(const ui::DrawItem&)> walker = [this](const ui::DrawItem&) { ++drawn; };
};

void Run(benchmark::State& state, bool flying, bool clips, float step = 0.25f) {
  Screen screen(flying, clips, step);
  uint64_t allocations = 0, frames = 0, pieces = 0;
  for (auto _ : state) {
    const uint64_t before = bench::Allocations();
    screen.Step();
    allocations += bench::Allocations() - before;
    ++frames;
    pieces += static_cast<uint64_t>(screen.Flying());
  }
  const double n = frames == 0 ? 1.0 : static_cast<double>(frames);
  state.counters["allocs_frame"] = static_cast<double>(allocations) / n;
  state.counters["pieces_flying"] = static_cast<double>(pieces) / n;
  state.counters["clouds"] = static_cast<double>(screen.flyIn->uiParticleSystems.size());
  state.counters["drawn"] = screen.drawn;
}

void BM_ScreenIdle(benchmark::State& state) {
  Run(state, false, false);
}
BENCHMARK(BM_ScreenIdle)->Unit(benchmark::kMicrosecond);

void BM_ScreenWithFlyIn(benchmark::State& state) {
  Run(state, true, false);
}
BENCHMARK(BM_ScreenWithFlyIn)->Unit(benchmark::kMicrosecond);

void BM_ScreenWithClipsKeyChanges(benchmark::State& state) {
  Run(state, false, true);
}
BENCHMARK(BM_ScreenWithClipsKeyChanges)->Unit(benchmark::kMicrosecond);

void BM_ScreenWithFlyInAndClipsKeyChanges(benchmark::State& state) {
  Run(state, true, true);
}
BENCHMARK(BM_ScreenWithFlyInAndClipsKeyChanges)->Unit(benchmark::kMicrosecond);

void BM_ScreenWithFlyInAndClipsBetweenKeys(benchmark::State& state) {
  Run(state, true, true, kDay);
}
BENCHMARK(BM_ScreenWithFlyInAndClipsBetweenKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
