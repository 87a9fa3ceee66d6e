#pragma once

// The texts of time spans, clocks, ages and dates the screens show,
// localised by label key.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/common/clocks.h"

// A signed span of 100-ns ticks. Components (days, hours, minutes, seconds)
// are truncated toward zero, so a negative span has negative components.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = common::DateTime::TicksPerMillisecond;
  static constexpr int64_t TicksPerSecond = common::DateTime::TicksPerSecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Saturated at the longest span the ticks hold: the times come from data.
  static constexpr TimeSpan FromMilliseconds(int64_t ms) {
    return TimeSpan(Clamp(ms, kMaxTicks / TicksPerMillisecond) * TicksPerMillisecond);
  }
  static constexpr TimeSpan FromSeconds(int64_t s) {
    return TimeSpan(Clamp(s, kMaxTicks / TicksPerSecond) * TicksPerSecond);
  }
  static constexpr TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                                      int64_t ms = 0) {
    return TimeSpan(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                    seconds * TicksPerSecond + ms * TicksPerMillisecond);
  }
  // later - earlier.
  static TimeSpan Between(common::DateTime earlier, common::DateTime later) {
    return TimeSpan(later.TicksSince(earlier));
  }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
  constexpr int32_t Hours() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  static constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
  static constexpr int64_t Clamp(int64_t v, int64_t bound) {
    return v > bound ? bound : v < -bound ? -bound : v;
  }

  int64_t ticks_ = 0;
};

class LocalisationRepository;

// end - now in milliseconds, saturated: server times come from data.
int64_t MillisUntil(int64_t endMs, int64_t nowMs);

class TimeFormatHelper {
 public:
  // "{0} {1}"-style texts of a span: years above 365 days, months above 30,
  // days, hours and minutes, seconds under a minute (with `alwaysShowSeconds`
  // also behind the minutes).
  static std::string FormatTimeSpanText(TimeSpan span, const LocalisationRepository& texts,
                                        bool useShortTxt, bool alwaysShowSeconds);
  // Of end - the clock's now.
  static std::string FormatTimeSpanText(int64_t endTimeMs, common::ClockTime& clock,
                                        const LocalisationRepository& texts, bool useShortTxt,
                                        bool alwaysShowSeconds);
  static std::string FormatTimeSpanTextMinutes(int32_t minutes,
                                               const LocalisationRepository& texts);
  static std::string GetDaysLabel(const LocalisationRepository& texts, int32_t days, bool shortTxt);
  // "H:MM" in whole hours from one minute up, else the seconds text.
  static std::string FormatTimeSpanAsClock(TimeSpan span, const LocalisationRepository& texts);
  // "HH:MM:SS" of end - now; whole days are not shown.
  static std::string ConvertTimeToCountDownFormat(int64_t endTimeMs, common::ClockTime& clock);
  // The just-now text up to 25 s, else the "ago" format around the age.
  static std::string TimeAgo(int64_t startTimeMs, int64_t serverNowMs,
                             const LocalisationRepository& texts);
  // The UTC calendar date of the instant in the device's short date pattern
  // ("M/d/yyyy" and the like, as the UI system's screen gives it).
  static std::string ShowDate(int64_t unixMs, const std::string& shortDatePattern);

  // "{0}"-style formatting: each "{i}" is replaced by the i-th argument.
  static std::string Format(std::string_view format, std::initializer_list<std::string> args);
  // A whole number as at least two digits ("D2": 5 -> "05", -5 -> "-05").
  static std::string D2(int64_t value);
};
