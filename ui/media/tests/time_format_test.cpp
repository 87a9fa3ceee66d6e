/*
 * Checks the texts made from time spans, end times and dates, along with the string helpers
 * beneath them. Words supplies short fixed translations, so expected strings can be written out in
 * full, and a SimulatedTime stands in where a function reads a clock. Most rows sit at a boundary
 * between two units or at the ends of the int64_t range, where a changed comparison or an overflow
 * would show.
 */
#include "ui/media/time_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ui/media/tests/media_test_support.h"

namespace {

using media_test::Words;

// Takes fractions of a day: 365.5 gives 365 days and 12 hours.
TimeSpan Days(double d) {
  return TimeSpan(static_cast<int64_t>(d * TimeSpan::TicksPerDay));
}

// One row: the span, the two flags in the order FormatTimeSpanText takes them, and the expected
// text.
struct SpanCase {
  TimeSpan span;
  bool shortText;
  bool alwaysSeconds;
  const char* text;
};

// Exactly 365 days is still months, 365 / 30 = 12, and the year starts just above that. Smaller
// units are dropped, not rounded: 45 days is 1 month and 800 days is 2 years. Minus two days has
// zero hours, minutes and seconds, which gives "0 sec".
TEST(TimeFormatTest, SpanTextsPickTheLargestFittingUnit) {
  const SpanCase cases[] = {
      {TimeSpan::FromSeconds(45), false, false, "45 sec"},
      {TimeSpan::FromParts(0, 0, 5, 30), false, false, "5 mins"},
      {TimeSpan::FromParts(0, 0, 5, 30), false, true, "5 mins 30 sec"},
      {TimeSpan::FromParts(0, 0, 1, 0), false, false, "1 min"},
      {TimeSpan::FromParts(0, 1, 0, 0), false, false, "1 hour"},
      {TimeSpan::FromParts(0, 1, 1, 0), false, false, "1 hour 1 min"},
      {TimeSpan::FromParts(0, 2, 5, 0), false, true, "2 hours 5 mins"},
      {TimeSpan::FromParts(3, 0, 0, 0), false, false, "3 days"},
      {TimeSpan::FromParts(3, 0, 0, 0), true, false, "3 ds"},
      {TimeSpan::FromParts(1, 4, 0, 0), false, false, "1 day 4 hours"},
      {TimeSpan::FromParts(1, 1, 0, 0), true, false, "1 d 1 hour"},
      {TimeSpan::FromParts(30, 23, 0, 0), false, false, "30 days 23 hours"},
      {Days(31), false, false, "1 month"},
      {Days(45), false, false, "1 month"},
      {Days(60), false, false, "2 months"},
      {Days(365), false, false, "12 months"},
      {Days(365.5), false, false, "1 year"},
      {Days(400), false, false, "1 year"},
      {Days(800), false, false, "2 years"},
      {TimeSpan(), false, false, "0 sec"},
      {TimeSpan::FromSeconds(-5), false, false, "-5 sec"},
      {TimeSpan::FromParts(-2, 0, 0, 0), false, false, "0 sec"},
  };
  const Words words;
  for (const SpanCase& c : cases) {
    EXPECT_EQ(TimeFormatHelper::FormatTimeSpanText(c.span, words, c.shortText, c.alwaysSeconds),
              c.text)
        << "ticks " << c.span.Ticks();
  }
}

// Two hours select the plural key, which was erased, so the repository's placeholder takes the
// word's place.
TEST(TimeFormatTest, AMissingWordKeepsTheNumbers) {
  Words words;
  words.words.erase("TimeFormatHours");
  EXPECT_EQ(
      TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromParts(0, 2, 0, 0), words, false, false),
      "2 Invalid Text");
}

TEST(TimeFormatTest, ClockAndCountdownTexts) {
  const Words words;
  EXPECT_EQ(TimeFormatHelper::FormatTimeSpanAsClock(TimeSpan::FromParts(0, 2, 5, 0), words),
            "2:05");
  // Hours are counted over the whole span: one day and six hours make 30.
  EXPECT_EQ(TimeFormatHelper::FormatTimeSpanAsClock(TimeSpan::FromParts(1, 6, 0, 0), words),
            "30:00");
  EXPECT_EQ(TimeFormatHelper::FormatTimeSpanAsClock(TimeSpan::FromSeconds(59), words), "59 sec");

  common::SimulatedTime clock;
  clock.time = 1'700'000'000'000;
  // Just over a day ahead, to show that the countdown text leaves the day out.
  const int64_t end =
      clock.time + TimeSpan::FromParts(1, 2, 3, 4).Ticks() / TimeSpan::TicksPerMillisecond;
  EXPECT_EQ(TimeFormatHelper::ConvertTimeToCountDownFormat(end, clock), "02:03:04");
  EXPECT_EQ(TimeFormatHelper::FormatTimeSpanText(clock.time + 90'000, clock, words, false, true),
            "1 min 30 sec");
}

TEST(TimeFormatTest, AgesUpTo25SecondsAreJustNow) {
  const Words words;
  const int64_t now = 1'700'000'000'000;
  EXPECT_EQ(TimeFormatHelper::TimeAgo(now - 25'000, now, words), "just now");
  // A start in the future has a negative age and counts as just now.
  EXPECT_EQ(TimeFormatHelper::TimeAgo(now + 60'000, now, words), "just now");
  EXPECT_EQ(TimeFormatHelper::TimeAgo(now - 26'000, now, words), "26 sec ago");
  EXPECT_EQ(TimeFormatHelper::TimeAgo(now - 3 * 86'400'000LL - 5'000, now, words), "3 days ago");
}

TEST(TimeFormatTest, ExtremeTimesFromDataStayDefined) {
  const Words words;
  common::SimulatedTime clock;
  clock.time = -1'000;
  // The difference saturates instead of overflowing.
  EXPECT_EQ(MillisUntil(INT64_MAX, -1'000), INT64_MAX);
  EXPECT_EQ(MillisUntil(INT64_MIN, 1'000), INT64_MIN);
  // The expected years come from the longest possible TimeSpan, so turning milliseconds into ticks
  // must saturate as well.
  EXPECT_EQ(TimeFormatHelper::FormatTimeSpanText(INT64_MAX, clock, words, false, false),
            std::to_string(TimeSpan(INT64_MAX).Days() / 365) + " years");
  EXPECT_FALSE(TimeFormatHelper::ConvertTimeToCountDownFormat(INT64_MIN, clock).empty());
  EXPECT_EQ(
      TimeFormatHelper::TimeAgo(INT64_MIN, INT64_MAX, words),
      TimeFormatHelper::FormatTimeSpanText(TimeSpan(INT64_MAX), words, false, false) + " ago");
}

TEST(TimeFormatTest, FormattingHelpers) {
  // The lone brace at the end is ordinary text, and arguments may be repeated or used out of
  // order.
  EXPECT_EQ(TimeFormatHelper::Format("{1}-{0}-{0}{", {"a", "b"}), "b-a-a{");
  // An index without an argument stays as written.
  EXPECT_EQ(TimeFormatHelper::Format("{2}", {"a"}), "{2}");
  EXPECT_EQ(TimeFormatHelper::D2(5), "05");
  EXPECT_EQ(TimeFormatHelper::D2(123), "123");
  EXPECT_EQ(TimeFormatHelper::D2(-5), "-05");
  EXPECT_EQ(TimeFormatHelper::D2(INT64_MIN), "-9223372036854775808");
}

TEST(TimeFormatTest, DatesAreTheUtcDayInTheDevicePattern) {
  EXPECT_EQ(TimeFormatHelper::ShowDate(0, "M/d/yyyy"), "1/1/1970");
  // 2023-11-14 22:13:20 UTC.
  EXPECT_EQ(TimeFormatHelper::ShowDate(1'700'000'000'000, "dd.MM.yyyy"), "14.11.2023");
  // One millisecond before 1970 belongs to the previous day, so the division into days must round
  // down and not toward zero.
  EXPECT_EQ(TimeFormatHelper::ShowDate(-1, "yyyy/MM/dd"), "1969/12/31");
}

}  // namespace
