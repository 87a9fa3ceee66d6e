/*
 * Turns time spans, end times and Unix milliseconds into player-facing text. Functions given an
 * end time first get the time left through MillisUntil, which saturates, and then work on a
 * TimeSpan like the rest. Unit words come from the LocalisationRepository by key, and Format puts
 * numbers and words together. No state is kept between calls; the clock and the translations are
 * passed in by the caller.
 */
#include "ui/media/time_format.h"

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/ui/canvas.h"
#include "simulation/battle_services.h"

namespace {

std::string Num(int64_t v) {
  return std::to_string(v);
}

// Whatever the repository gives for an unknown key goes into the text as it is.
std::string Tr(const LocalisationRepository& texts, const char* key) {
  return texts.GetTranslation(std::optional<std::string>(key));
}

// Negative once the end has passed.
TimeSpan Until(int64_t endTimeMs, common::ClockTime& clock) {
  return TimeSpan::FromMilliseconds(MillisUntil(endTimeMs, clock.GetCurrentTimeLongMs()));
}

}  // namespace

int64_t MillisUntil(int64_t endMs, int64_t nowMs) {
  int64_t out = 0;
  if (!__builtin_sub_overflow(endMs, nowMs, &out)) return out;
  // A subtraction overflows when the operands have opposite signs, so the sign of nowMs tells the
  // direction: a negative now means the result was too large, otherwise it was too small.
  return nowMs < 0 ? INT64_MAX : INT64_MIN;
}

std::string TimeFormatHelper::Format(std::string_view format,
                                     std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    // The test on i + 2 comes first and keeps both later reads inside the string. An index is a
    // single digit, so "{10}" is copied as plain text.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
        format[i + 1] <= '9') {
      const auto index = static_cast<size_t>(format[i + 1] - '0');
      if (index < values.size()) {
        // The argument goes straight to the output and is not scanned again, so braces inside it
        // stay as they are.
        out += values[index];
        // Together with the loop's own increment this passes the three characters of the
        // placeholder.
        i += 2;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

std::string TimeFormatHelper::D2(int64_t value) {
  // Negated as unsigned because INT64_MIN has no positive counterpart in int64_t; here it gives
  // 9223372036854775808.
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  // Padding comes before the sign, so -5 becomes "-05".
  if (digits.size() < 2) digits.insert(0, "0");
  return value < 0 ? "-" + digits : digits;
}

std::string TimeFormatHelper::FormatTimeSpanTextMinutes(int32_t minutes,
                                                        const LocalisationRepository& texts) {
  return Format("{0} {1}",
                {Num(minutes), Tr(texts, minutes == 1 ? "TimeFormatMinute" : "TimeFormatMinutes")});
}

std::string TimeFormatHelper::GetDaysLabel(const LocalisationRepository& texts, int32_t days,
                                           bool shortTxt) {
  if (days == 1) return Tr(texts, shortTxt ? "TimeFormatDay_Short" : "TimeFormatDay");
  return Tr(texts, shortTxt ? "TimeFormatDays_Short" : "TimeFormatDays");
}

std::string TimeFormatHelper::FormatTimeSpanText(TimeSpan span, const LocalisationRepository& texts,
                                                 bool useShortTxt, bool alwaysShowSeconds) {
  const int32_t days = span.Days(), hours = span.Hours(), minutes = span.Minutes(),
                seconds = span.Seconds();
  const double totalDays = span.TotalDays();
  const std::string hourWord = Tr(texts, hours == 1 ? "TimeFormatHour" : "TimeFormatHours");
  // Compares the fractional total, so 365 days and one hour is already a year, while exactly 365
  // days falls through to months.
  if (totalDays > 365) {
    const auto years = static_cast<int64_t>(std::floor(totalDays)) / 365;
    return Format("{0} {1}",
                  {Num(years), Tr(texts, years == 1 ? "TimeFormatYear" : "TimeFormatYears")});
  }
  if (days > 30) {
    const auto months = static_cast<int64_t>(std::floor(totalDays)) / 30;
    return Format("{0} {1}",
                  {Num(months), Tr(texts, months == 1 ? "TimeFormatMonth" : "TimeFormatMonths")});
  }
  // Negative spans come here too. They fail both the hours and the minutes tests and end as
  // seconds: -5 s gives "-5 sec".
  if (days < 1) {
    if (hours > 0) {
      std::string text = Format("{0} {1}", {Num(hours), hourWord});
      if (minutes >= 1) text += " " + FormatTimeSpanTextMinutes(minutes, texts);
      return text;
    }
    if (minutes < 1) return Format("{0} {1}", {Num(seconds), Tr(texts, "TimeFormatSeconds")});
    std::string text = FormatTimeSpanTextMinutes(minutes, texts);
    // Reached below one hour, so the flag has no effect on longer spans: 2 hours 5 minutes
    // returned above without seconds.
    if (alwaysShowSeconds) {
      text = Format("{0} {1} {2}", {text, Num(seconds), Tr(texts, "TimeFormatSeconds")});
    }
    return text;
  }
  // From here days is 1 to 30, and minutes and seconds are left out.
  const std::string dayWord = GetDaysLabel(texts, days, useShortTxt);
  if (hours < 1) return Format("{0} {1}", {Num(days), dayWord});
  return Format("{0} {1} {2} {3}", {Num(days), dayWord, Num(hours), hourWord});
}

std::string TimeFormatHelper::FormatTimeSpanText(int64_t endTimeMs, common::ClockTime& clock,
                                                 const LocalisationRepository& texts,
                                                 bool useShortTxt, bool alwaysShowSeconds) {
  return FormatTimeSpanText(Until(endTimeMs, clock), texts, useShortTxt, alwaysShowSeconds);
}

std::string TimeFormatHelper::FormatTimeSpanAsClock(TimeSpan span,
                                                    const LocalisationRepository& texts) {
  // Uses the total, so an exact number of hours, whose minutes part is zero, still takes the clock
  // form.
  if (span.TotalMinutes() >= 1) {
    const auto hours = static_cast<int64_t>(std::floor(span.TotalHours()));
    return Format("{0}:{1}", {Num(hours), D2(span.Minutes())});
  }
  return Format("{0} {1}", {Num(span.Seconds()), Tr(texts, "TimeFormatSeconds")});
}

std::string TimeFormatHelper::ConvertTimeToCountDownFormat(int64_t endTimeMs,
                                                           common::ClockTime& clock) {
  const TimeSpan left = Until(endTimeMs, clock);
  // Hours() is the part within a day, so 1 day 02:03:04 gives "02:03:04".
  return D2(left.Hours()) + ":" + D2(left.Minutes()) + ":" + D2(left.Seconds());
}

std::string TimeFormatHelper::TimeAgo(int64_t startTimeMs, int64_t serverNowMs,
                                      const LocalisationRepository& texts) {
  // The arguments are swapped on purpose: now minus start is the age, with the same saturation.
  const TimeSpan age = TimeSpan::FromMilliseconds(MillisUntil(serverNowMs, startTimeMs));
  if (age <= TimeSpan::FromSeconds(25)) return Tr(texts, "TimeFormatJustNow");
  // The translation is itself the pattern: with "{0} ago", an age of 26 s gives "26 sec ago".
  return Format(Tr(texts, "TimeFormatAgo"), {FormatTimeSpanText(age, texts, false, false)});
}

std::string TimeFormatHelper::ShowDate(int64_t unixMs, const std::string& shortDatePattern) {
  const platform::engine::CivilTime t = platform::engine::CivilFromUnixMs(unixMs);
  return platform::ui::FormatShortDate(shortDatePattern, t.year, t.month, t.day);
}
