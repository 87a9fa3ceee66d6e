// Key-frame clips under a screen's load: n objects, each with a transform
// animation looping a clip that moves, scales and turns (or, on UI
// elements, moves, scales and fades) it. A clip samples nothing per frame:
// its tracks are chains of tweens, one per key interval. The binary counts
// its heap allocations (bench/counting_allocator.h), so each benchmark
// reports what a frame allocates once everything runs:
// - BetweenKeys: keys a day apart, so the timed frames only advance the
//   running tweens;
// - WithKeyChanges: keys every 0.25 to 0.5 s, so tracks keep moving on to
//   their next key (a new tween each time, made by the tween layer).
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_scene.h"
#include "platform/world/transform.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kDay = 86400;

class FrameAllocations {
 public:
  template <class F>
  void Frame(F&& step) {
    const uint64_t before = bench::Allocations();
    step();
    total_ += bench::Allocations() - before;
    ++frames_;
  }
  void Report(benchmark::State& state) const {
    state.counters["allocs_frame"] =
        frames_ == 0 ? 0.0 : static_cast<double>(total_) / static_cast<double>(frames_);
  }

 private:
  uint64_t total_ = 0;
  uint64_t frames_ = 0;
};

// Loop or ping-pong; position over three keys, scale over two, turn (world)
// or opacity (UI) over three; `step` seconds between keys, a little
// different for each object.
template <class Clip>
std::shared_ptr<Clip> MakeClip(float step, int i) {
  auto clip = std::make_shared<Clip>();
  clip->name = "pulse";
  clip->wrapMode = static_cast<int32_t>(i % 2 == 0 ? WrapMode::Loop : WrapMode::PingPong);
  const float s = step * (1 + 0.1f * static_cast<float>(i % 5));
  clip->positionAnimation.keys = {{0, {0, 0, 0}, 1}, {s, {40, 10, 0}, 9}, {2 * s, {0, 20, 0}, 4}};
  clip->scaleAnimation.keys = {{0, {1, 1, 1}, 1}, {2 * s, {1.5f, 1.5f, 1}, 27}};
  if constexpr (std::is_same_v<Clip, GUIKeyAnimationClip>) {
    clip->opacityAnimation.keys = {{0, 1, 1}, {s, 0.5f, 3}, {2 * s, 1, 3}};
  } else {
    clip->rotationAnimation.keys = {{0, {0, 0, 0}, 1}, {s, {0, 0, 90}, 3}, {2 * s, {0, 0, 0}, 3}};
  }
  return clip;
}

void Animate(SimpleTransformAnimation& anim, platform::engine::GameObject& target,
             std::shared_ptr<KeyAnimationClip> clip) {
  anim.targetTransform = &target;
  anim.defaultClipName = "pulse";
  anim.playAutomatically = true;
  anim.animationClips = {std::move(clip)};
}

struct WorldClips {
  platform::engine::ManualEngine m;
  std::vector<SimpleTransformAnimation*> animations;

  WorldClips(int n, float step) {
    m.log.SetEcho(false);
    for (int i = 0; i < n; ++i) {
      auto& o = m.engine.CreateObject("view" + std::to_string(i));
      platform::world::Transform::Of(o);
      auto& anim = o.AddComponent<SimpleTransformAnimation>();
      Animate(anim, o, MakeClip<KeyAnimationClip>(step, i));
      animations.push_back(&anim);
    }
    // Every clip runs and every pool has grown before timing.
    for (int i = 0; i < 240; ++i) m.loop.Step(kFrame);
  }
  void Step() { m.loop.Step(kFrame); }
};

struct UiClips {
  platform::ui::testing::UiScene scene;
  std::vector<SimpleTransformAnimation*> animations;

  UiClips(int n, float step) {
    scene.m.log.SetEcho(false);
    for (int i = 0; i < n; ++i) {
      auto& element = scene.Add("element" + std::to_string(i), nullptr,
                                {static_cast<float>(i % 10) * 100, 0}, {80, 80});
      element.Object().AddComponent<platform::ui::CanvasGroup>();
      auto& anim = element.Object().AddComponent<SimpleTransformAnimation>();
      Animate(anim, element.Object(), MakeClip<GUIKeyAnimationClip>(step, i));
      animations.push_back(&anim);
    }
    for (int i = 0; i < 240; ++i) scene.m.loop.Step(kFrame);
  }
  void Step() { scene.m.loop.Step(kFrame); }
};

template <class World>
void Run(benchmark::State& state, float step) {
  World world(static_cast<int>(state.range(0)), step);
  FrameAllocations counted;
  for (auto _ : state) {
    counted.Frame([&] { world.Step(); });
  }
  int playing = 0;
  for (SimpleTransformAnimation* a : world.animations) playing += a->IsPlaying() ? 1 : 0;
  counted.Report(state);
  state.counters["clips_playing"] = playing;
}

void BM_KeyFrameClipsBetweenKeys(benchmark::State& state) { Run<WorldClips>(state, kDay); }
BENCHMARK(BM_KeyFrameClipsBetweenKeys)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_KeyFrameClipsWithKeyChanges(benchmark::State& state) { Run<WorldClips>(state, 0.25f); }
BENCHMARK(BM_KeyFrameClipsWithKeyChanges)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// On UI elements the UI system's layout also runs: what it allocates for the
// moved elements counts here.
void BM_UiKeyFrameClipsBetweenKeys(benchmark::State& state) { Run<UiClips>(state, kDay); }
BENCHMARK(BM_UiKeyFrameClipsBetweenKeys)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_UiKeyFrameClipsWithKeyChanges(benchmark::State& state) { Run<UiClips>(state, 0.25f); }
BENCHMARK(BM_UiKeyFrameClipsWithKeyChanges)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
