#pragma once

// Countdowns against the server clock and a wall-clock stopwatch.

#include <cstdint>
#include <functional>

#include "foundation/common/clocks.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "ui/media/time_format.h"

// Times are Unix milliseconds on the server clock. The tasks run on the
// object that starts them; stopped early, they never run their action.
class TimeService {
 public:
  explicit TimeService(common::ServerTime& serverTime) : serverTime_(serverTime) {}

  // Seconds left until the end, 0 once it has passed: callers wait that long.
  float GetTimeUntilSeconds(int64_t endTime) const;

  // Checks every frame, the first at once; runs the action once the end is
  // reached.
  platform::engine::Task<> Timer_Routine(int64_t endTime, std::function<void()> action) const;
  // Also writes the time left into the label every frame as "m:ss", turning
  // it red from 30 s left.
  platform::engine::Task<> Timer_Routine(int64_t endTime, platform::ui::Label* label,
                                         std::function<void()> action) const;
  // Writes only the seconds of the clock's minute.
  platform::engine::Task<> TimerSeconds_Routine(int64_t endTime, platform::ui::Label* label,
                                                std::function<void()> action) const;
  // Reports the time left until it is none, then runs `reachedZero`: each
  // second under a minute, more often above. Both actions are required
  // (std::invalid_argument).
  platform::engine::Task<> ShowRemainingTime(common::DateTime endTime,
                                             std::function<void(TimeSpan)> update,
                                             std::function<void()> reachedZero) const;

  common::ServerTime& ServerClock() const { return serverTime_; }

 private:
  enum class LabelForm { None, MinutesSeconds, Seconds };
  platform::engine::Task<> Countdown(int64_t endTime,
                                     platform::engine::WeakRef<platform::ui::Label> label,
                                     LabelForm form, std::function<void()> action) const;
  platform::engine::Task<> RemainingTime(common::DateTime endTime,
                                         std::function<void(TimeSpan)> update,
                                         std::function<void()> reachedZero) const;

  common::ServerTime& serverTime_;
};

// Milliseconds of wall-clock time between Start and Stop.
class SystemTimeCounter final : public common::ITimeCounter {
 public:
  explicit SystemTimeCounter(
      const common::IDeviceClock& clock = common::SystemDeviceClock::Instance())
      : clock_(clock) {}

  void Start() override;
  int64_t Stop() override;

  int64_t startTime = 0;

 private:
  const common::IDeviceClock& clock_;
};
