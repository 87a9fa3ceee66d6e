/*
 * Counts down to end times on the server clock and measures spans on the device clock. The public
 * timer routines share one loop, Countdown, and differ only in the label form they pass. It reads
 * the clock anew every frame, so no timing error adds up. ShowRemainingTime checks its actions and
 * hands over to RemainingTime, which waits up to a second between reports.
 */
#include "ui/media/time_service.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"

namespace {

constexpr platform::ui::Color kRed{1, 0, 0, 1};
// Whole seconds shown are capped far beyond any countdown; it keeps the
// conversion of an absurd end time defined.
constexpr double kMaxShownSeconds = 1e12;

}  // namespace

float TimeService::GetTimeUntilSeconds(int64_t endTime) const {
  const int64_t left = MillisUntil(endTime, serverTime_.GetCurrentTimeLongMs());
  return std::max(0.0f, static_cast<float>(left) / 1000.0f);
}

platform::engine::Task<> TimeService::Timer_Routine(int64_t endTime,
                                                    std::function<void()> action) const {
  return Countdown(endTime, {}, LabelForm::None, std::move(action));
}

platform::engine::Task<> TimeService::Timer_Routine(int64_t endTime, platform::ui::Label* label,
                                                    std::function<void()> action) const {
  return Countdown(endTime, label, LabelForm::MinutesSeconds, std::move(action));
}

platform::engine::Task<> TimeService::TimerSeconds_Routine(int64_t endTime,
                                                           platform::ui::Label* label,
                                                           std::function<void()> action) const {
  return Countdown(endTime, label, LabelForm::Seconds, std::move(action));
}

// The label is held weakly and looked up again each frame, so a label destroyed during the wait
// ends only the writing; the count goes on and the action still runs.
platform::engine::Task<> TimeService::Countdown(
    int64_t endTime, platform::engine::WeakRef<platform::ui::Label> label, LabelForm form,
    std::function<void()> action) const {
  for (;;) {
    const auto left = static_cast<double>(MillisUntil(endTime, serverTime_.GetCurrentTimeLongMs()));
    platform::ui::Label* text = label.Get();
    if (form != LabelForm::None && text != nullptr) {
      // A time already past shows as 0:00, not as negative seconds.
      const auto s =
          static_cast<int64_t>(std::clamp(std::ceil(left / 1000), 0.0, kMaxShownSeconds));
      // Part seconds were rounded up, so zero shows only at the end: 90,500 ms left gives 91,
      // shown as 1:31, or as 31 in the seconds form.
      const int64_t minutes = s / 60;
      const int64_t seconds = s % 60;
      if (form == LabelForm::Seconds) {
        text->SetText(std::to_string(seconds));
      } else {
        text->SetText(std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") +
                      std::to_string(seconds));
        if (minutes <= 0 && seconds <= 30) text->SetColor(kRed);
      }
    }
    // Tested after the label is written, so 0:00 is already set when the action runs. An end
    // already past runs it on the first pass.
    if (left <= 0) {
      if (action) action();
      co_return;
    }
    co_await platform::engine::NextFrame();
  }
}

platform::engine::Task<> TimeService::ShowRemainingTime(common::DateTime endTime,
                                                        std::function<void(TimeSpan)> update,
                                                        std::function<void()> reachedZero) const {
  // This is a plain function, not a coroutine, so the exception reaches the caller at the call
  // itself.
  if (!update || !reachedZero) {
    throw std::invalid_argument("ShowRemainingTime needs both an update and a reached-zero action");
  }
  return RemainingTime(endTime, std::move(update), std::move(reachedZero));
}

platform::engine::Task<> TimeService::RemainingTime(common::DateTime endTime,
                                                    std::function<void(TimeSpan)> update,
                                                    std::function<void()> reachedZero) const {
  for (;;) {
    const TimeSpan remaining = TimeSpan::Between(serverTime_.GetCurrentTime(), endTime);
    // No update is sent for zero or less; showing the final state is up to reachedZero.
    if (remaining.Ticks() <= 0) {
      reachedZero();
      co_return;
    }
    update(remaining);
    // With 2.25 minutes left the wait is 0.25 s, with 1.9 it is 0.9 s; from one minute down it is
    // a full second.
    const auto minutes = static_cast<float>(remaining.TotalMinutes());
    // The fraction of the minute count, taken as seconds.
    const double wait = minutes > 1 ? minutes - std::floor(minutes) : 1.0;
    // Whole minutes wait one frame, not none: the clock must move on.
    if (wait <= 0) {
      co_await platform::engine::NextFrame();
    } else {
      co_await platform::engine::WaitSeconds(wait);
    }
  }
}

// ---------------------------------------------------------------- stopwatch

void SystemTimeCounter::Start() {
  startTime = common::DateUtils::DateTimeToUnixMs(clock_.UtcNow());
}

// Needs Start first: with startTime still 0 the result is the whole Unix time. It changes nothing,
// so it can be called again for a later reading. A device clock set back in between can make the
// result negative.
int64_t SystemTimeCounter::Stop() {
  return common::DateUtils::DateTimeToUnixMs(clock_.UtcNow()) - startTime;
}
