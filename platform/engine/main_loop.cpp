/*
 * Steps the engine on measured time and sleeps off the rest of each period when a target rate is
 * set.
 */
#include "platform/engine/main_loop.h"

#include <algorithm>
#include <thread>

namespace platform::engine {

HeadlessLoop::HeadlessLoop(Engine& engine, const IMonotonicClock& clock, SleepFn sleep)
    : engine_(engine), clock_(clock), sleep_(std::move(sleep)) {
  if (!sleep_) sleep_ = [](Nanos d) { std::this_thread::sleep_for(d); };
}

int64_t HeadlessLoop::Run(int64_t maxFrames) {
  int64_t frames = 0;
  Nanos last = clock_.Now();
  while (!engine_.QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    const Nanos frameStart = clock_.Now();
    // With the default cap, a stall of 2 s steps the engine by 333 ms.
    const Nanos dt = std::clamp(frameStart - last, Nanos{0}, maxFrameTime_);
    last = frameStart;
    engine_.Step(dt);
    ++frames;
    const int32_t fps = engine_.GetTime().TargetFrameRate();
    if (fps > 0) {
      const Nanos period = std::chrono::duration_cast<Nanos>(std::chrono::seconds(1)) / fps;
      // At 50 fps the period is 20 ms: a 5 ms step leaves 15 ms to sleep, a 25 ms step none.
      const Nanos left = frameStart + period - clock_.Now();
      if (left.count() > 0) sleep_(left);
    }
  }
  if (engine_.QuitRequested()) engine_.DispatchQuit();
  return frames;
}

}  // namespace platform::engine
