#pragma once

#include <functional>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"

namespace platform::engine {

// The applications' frame loop: steps the engine with the measured frame
// time until a quit is asked for, keeping to the target frame rate.
class HeadlessLoop {
 public:
  using SleepFn = std::function<void(Nanos)>;

  // `sleep` defaults to sleeping the thread; a manual clock passes one that
  // advances itself.
  HeadlessLoop(Engine& engine, const IMonotonicClock& clock, SleepFn sleep = {});

  // A long stall (a debugger, a suspended process) counts as at most this
  // much game time, so timers do not all fire at once afterwards.
  void SetMaxFrameTime(Nanos max) { maxFrameTime_ = max; }

  // Runs until Engine::RequestQuit (then dispatches the quit) or, when
  // maxFrames >= 0, that many frames. Returns the frames run.
  int64_t Run(int64_t maxFrames = -1);

 private:
  Engine& engine_;
  const IMonotonicClock& clock_;
  SleepFn sleep_;
  Nanos maxFrameTime_ = std::chrono::milliseconds(333);
};

// Steps an engine frame by frame over a manual clock, for tests.
class SteppedLoop {
 public:
  SteppedLoop(Engine& engine, ManualClock& clock) : engine_(engine), clock_(clock) {}

  void Step(double seconds = 1.0 / 60) {
    const Nanos d = SecondsToNanos(seconds);
    clock_.Advance(d);
    engine_.Step(d);
  }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Step(seconds);
  }
  // Steps until `done` holds (checked after each frame); false if it did not
  // within maxFrames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames, double seconds = 1.0 / 60) {
    for (int i = 0; i < maxFrames; ++i) {
      Step(seconds);
      if (done()) return true;
    }
    return false;
  }

 private:
  Engine& engine_;
  ManualClock& clock_;
};

// A manual clock, its own log and an engine over them, ready to step.
struct ManualEngine {
  ManualClock clock;
  EngineLog log;
  Engine engine{clock, clock, log};
  SteppedLoop loop{engine, clock};
};

}  // namespace platform::engine
