// The tween and animation layers under a screen's load: a frame of running
// tweens (value tweens of one to four floats on every ease, moves and
// rotations of targets, all looping so none ends), a frame of looping
// sequences, and a frame of animators playing looping clips with events.
// The binary counts its heap allocations (bench/counting_allocator.h
// replaces global new and delete), so each benchmark also reports what a
// frame allocates once everything runs.
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/main_loop.h"
#include "platform/tween/tween.h"


namespace {

using namespace platform;
using tween::Ease;
using tween::LoopType;
using tween::Vec2;
using tween::Vec3;
using tween::Vec4;

constexpr double kFrame = 1.0 / 60;

// A transform standing in for a UI element or a view.
class Transform final : public tween::ITransformTarget {
 public:
  Vec3 position;
  tween::Quaternion rotation;
  Vec3 scale{1, 1, 1};
  Vec3 LocalPosition() const override { return position; }
  void SetLocalPosition(const Vec3& p) override { position = p; }
  tween::Quaternion LocalRotation() const override { return rotation; }
  void SetLocalRotation(const tween::Quaternion& r) override { rotation = r; }
  Vec3 LocalScale() const override { return scale; }
  void SetLocalScale(const Vec3& s) override { scale = s; }
  std::weak_ptr<const void> TweenLife() const override { return life; }
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

// Counts what the timed frames allocate.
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

// n running tweens: a quarter each of 1, 2 and 4 floats and of moves or
// rotations of targets, every ease number in turn, every tenth with an id,
// looping for ever (restart, yoyo or incremental) so that none ends.
struct RunningTweens {
  engine::ManualEngine m;
  tween::TweenManager tweens{m.engine};
  std::vector<float> floats;
  std::vector<Vec2> pairs;
  std::vector<Vec4> colours;
  std::vector<std::unique_ptr<Transform>> transforms;

  explicit RunningTweens(int n) {
    floats.resize(n);
    pairs.resize(n);
    colours.resize(n);
    for (int i = 0; i < n; ++i) {
      const int ease = 1 + i % 35;
      const auto loop = static_cast<LoopType>(i % 3);
      const double seconds = 0.5 + 0.01 * (i % 50);
      tween::Tween t;
      switch (i % 4) {
        case 0:
          t = tweens.To([this, i] { return floats[i]; }, [this, i](float v) { floats[i] = v; },
                        1.0f, seconds);
          break;
        case 1:
          t = tweens.To([this, i] { return pairs[i]; }, [this, i](const Vec2& v) { pairs[i] = v; },
                        Vec2{100, 50}, seconds);
          break;
        case 2:
          t = tweens.To([this, i] { return colours[i]; },
                        [this, i](const Vec4& v) { colours[i] = v; }, Vec4{1, 0.5f, 0, 1}, seconds);
          break;
        default: {
          transforms.push_back(std::make_unique<Transform>());
          Transform& target = *transforms.back();
          t = (i / 4) % 2 == 0 ? tweens.LocalMove(target, {10, 20, 0}, seconds)
                               : tweens.LocalRotate(target, {0, 0, 270}, seconds,
                                                    tween::RotateMode::LocalAxisAdd);
          break;
        }
      }
      t.SetEase(ease).SetLoops(-1, loop);
      if (i % 10 == 0) t.SetId("tween" + std::to_string(i));
    }
    // Every tween reads its start and every pool has grown before timing.
    for (int i = 0; i < 120; ++i) m.loop.Step(kFrame);
  }
};

void BM_RunningTweensFrame(benchmark::State& state) {
  RunningTweens world(static_cast<int>(state.range(0)));
  FrameAllocations counted;
  for (auto _ : state) {
    counted.Frame([&] { world.m.loop.Step(kFrame); });
  }
  benchmark::DoNotOptimize(world.floats.data());
  counted.Report(state);
  state.counters["tweens"] = static_cast<double>(world.tweens.ActiveCount());
}
BENCHMARK(BM_RunningTweensFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// n swipe hints: a looping sequence each of a fade in, a pause, a move, a
// fade out and a callback.
void BM_LoopingSequencesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::ManualEngine m;
  tween::TweenManager tweens(m.engine);
  std::vector<float> alpha(n);
  std::vector<std::unique_ptr<Transform>> thumbs;
  int passes = 0;
  for (int i = 0; i < n; ++i) {
    thumbs.push_back(std::make_unique<Transform>());
    Transform& thumb = *thumbs.back();
    auto get = [&alpha, i] { return alpha[i]; };
    auto set = [&alpha, i](float a) { alpha[i] = a; };
    tweens.NewSequence()
        .Append(tweens.To(get, set, 1, 0.5))
        .AppendInterval(0.25)
        .Append(tweens.LocalMove(thumb, {160, 0, 0}, 1.0).SetEase(Ease::InOutSine))
        .Insert(1.5, tweens.To(get, set, 0, 0.5))
        .AppendCallback([&passes] { ++passes; })
        .SetLoops(-1);
  }
  for (int i = 0; i < 300; ++i) m.loop.Step(kFrame);
  FrameAllocations counted;
  for (auto _ : state) {
    counted.Frame([&] { m.loop.Step(kFrame); });
  }
  benchmark::DoNotOptimize(passes);
  counted.Report(state);
}
BENCHMARK(BM_LoopingSequencesFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// n hero animators: idle and run loops switched by a bool, a float speed
// parameter, and an attack trigger every so often.
void BM_AnimatorsFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  using namespace platform::animation;
  ControllerDescription d;
  d.parameters = {{.name = "moving", .type = ParameterType::Bool},
                  {.name = "attack", .type = ParameterType::Trigger},
                  {.name = "speed", .type = ParameterType::Float, .defaultFloat = 1}};
  d.states = {{.name = "idle", .length = 1, .loop = true, .events = {{0.5f, "step"}}},
              {.name = "run",
               .length = 0.5,
               .speedParameter = "speed",
               .loop = true,
               .events = {{0.25f, "step"}, {0.75f, "step"}}},
              {.name = "attack", .length = 0.4}};
  d.transitions = {
      {.to = "attack", .conditions = {{"attack", ConditionMode::If}}},
      {.from = "idle", .to = "run", .conditions = {{"moving", ConditionMode::If}}},
      {.from = "run", .to = "idle", .conditions = {{"moving", ConditionMode::IfNot}}},
      {.from = "attack", .to = "idle", .hasExitTime = true},
  };
  const auto controller = Controller::Make(std::move(d));
  engine::ManualEngine m;
  m.log.SetEcho(false);
  std::vector<Animator*> animators;
  int steps = 0;
  for (int i = 0; i < n; ++i) {
    Animator& a = m.engine.CreateObject("hero").AddComponent<Animator>();
    a.SetController(controller);
    a.SetEventHandler("step", [&steps] { ++steps; });
    animators.push_back(&a);
  }
  for (int i = 0; i < 120; ++i) m.loop.Step(kFrame);
  FrameAllocations counted;
  int64_t frame = 0;
  for (auto _ : state) {
    // Each frame a few heroes change what they do.
    for (int k = 0; k < 8; ++k) {
      Animator& a = *animators[(frame * 8 + k) % n];
      a.SetBool("moving", (frame + k) % 3 != 0);
      if (k == 0) a.SetTrigger("attack");
      a.SetFloat("speed", 1 + 0.1f * static_cast<float>(k));
    }
    ++frame;
    counted.Frame([&] { m.loop.Step(kFrame); });
  }
  benchmark::DoNotOptimize(steps);
  counted.Report(state);
}
BENCHMARK(BM_AnimatorsFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tweens that come and go: each frame 20 tweens start and 20 end, as a
// busy screen's transitions do. Allocations here are the tweens' own
// getters, setters and ids, made when they start.
void BM_TweenChurnFrame(benchmark::State& state) {
  engine::ManualEngine m;
  tween::TweenManager tweens(m.engine);
  std::vector<float> values(1000);
  int64_t frame = 0;
  auto start = [&](int64_t i) {
    float* v = &values[static_cast<size_t>(i % 1000)];
    tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5)
        .SetEase(Ease::OutCubic)
        .SetId(static_cast<int64_t>(i));
  };
  for (int64_t i = 0; i < 600; ++i) start(i);
  for (int i = 0; i < 60; ++i) m.loop.Step(kFrame);
  FrameAllocations counted;
  int64_t next = 600;
  for (auto _ : state) {
    counted.Frame([&] {
      for (int k = 0; k < 20; ++k) start(next++);
      m.loop.Step(kFrame);
    });
    ++frame;
  }
  benchmark::DoNotOptimize(values.data());
  counted.Report(state);
}
BENCHMARK(BM_TweenChurnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
