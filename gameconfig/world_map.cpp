/*
 * Works out when a world map node opens and closes, and defines the protobuf operations of the
 * world map messages. A fixed date string takes precedence; without one, the day is derived from
 * the node's list of weekdays and the given time. The methods taking a ServerTime read the clock
 * and pass it to the At methods, which hold the rules and depend on nothing but the node and their
 * argument.
 */
#include "gameconfig/world_map.h"
#include "foundation/protobuf/operations.h"

#include <algorithm>
#include <array>
#include <utility>

namespace trelk::gameconfig {

namespace {

// An absent string and an empty one both mean that no fixed date is set.
bool IsEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }

bool Lists(const std::vector<int32_t>& days, int32_t day) {
  return std::find(days.begin(), days.end(), day) != days.end();
}

// 00:00 of the day `days` after the day of `now`.
common::DateTime DaysAfter(common::DateTime now, int32_t days) {
  // Days are added to midnight, so the time of day in `now` does not carry over.
  return ScheduleDates::Date(now).AddTicks(int64_t{days} * common::DateTime::TicksPerDay);
}

int64_t MsBetween(common::DateTime from, common::DateTime to) {
  return to.TicksSince(from) / common::DateTime::TicksPerMillisecond;
}

}  // namespace

common::DateTime ScheduleDates::ParseDate(std::string_view text) {
  auto fail = [&]() -> ScheduleFormatError {
    return ScheduleFormatError("String '" + std::string(text) +
                               "' was not recognized as a valid DateTime.");
  };
  // Length and separators are checked first, so the fixed offsets read below are in range.
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') throw fail();
  auto digits = [&](size_t pos, size_t count) {
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
      if (text[i] < '0' || text[i] > '9') throw fail();
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  int day = digits(0, 2);
  int month = digits(3, 2);
  int year = digits(6, 4);
  if (year < 1 || month < 1 || month > 12 || day < 1) throw fail();
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // February gets its 29th day in leap years alone: 29/02/2000 passes, while 29/02/1900 throws
  // because 1900 divides by 100 but not by 400.
  int maxDay = kDays[static_cast<size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
  if (day > maxDay) throw fail();
  return common::DateTime::FromCivil(year, month, day);
}

int32_t ScheduleDates::Weekday(common::DateTime t) {
  // Day 0 of the calendar (1 January of year 1) was a Monday.
  int64_t days = t.Ticks() / common::DateTime::TicksPerDay;
  // Example: day 8 of the calendar gives 8 % 7 + 1 = 2, a Tuesday.
  return static_cast<int32_t>(days % 7) + 1;
}

common::DateTime ScheduleDates::Date(common::DateTime t) {
  return common::DateTime(t.Ticks() - t.Ticks() % common::DateTime::TicksPerDay);
}

common::DateTime WorldMapNode::GetStartTimeAt(common::DateTime now) const {
  if (!IsEmpty(startTime)) return ScheduleDates::ParseDate(*startTime);
  int32_t today = ScheduleDates::Weekday(now);
  // With no list, or with today as the sole listed day, the node counts as opened at today's
  // midnight.
  if (availableDaysOfWeek.empty() ||
      (availableDaysOfWeek.size() == 1 && availableDaysOfWeek[0] == today)) {
    return ScheduleDates::Date(now);
  }
  // The smallest listed day after today, else the smallest listed day.
  std::optional<int32_t> next;
  int32_t smallest = availableDaysOfWeek[0];
  for (int32_t day : availableDaysOfWeek) {
    smallest = std::min(smallest, day);
    if (day > today && (!next || day < *next)) next = day;
  }
  int32_t opening = next ? *next : smallest;
  // Both cases give 1 to 7 days. On a Wednesday (3) with {1, 5} the opening is 5 - 3 = 2 days on;
  // on a Saturday (6) with {1, 3} it wraps to 1 + 7 - 6 = 2 days on.
  return DaysAfter(now, opening > today ? opening - today : opening + 7 - today);
}

common::DateTime WorldMapNode::GetEndTimeAt(common::DateTime now) const {
  if (!IsEmpty(endTime)) return ScheduleDates::ParseDate(*endTime);
  int32_t today = ScheduleDates::Weekday(now);
  // An unlisted day, which includes any day under an empty list, yields today's midnight, so the
  // closing is not in the future.
  if (!Lists(availableDaysOfWeek, today)) return ScheduleDates::Date(now);
  // The first day after today, Monday following Sunday, that is not listed.
  int32_t closing = today;
  // Six steps visit each other weekday once. If all seven are listed, `closing` stays today and
  // the result below is seven days on.
  for (int32_t step = 1; step <= 6; ++step) {
    int32_t day = (today - 1 + step) % 7 + 1;
    if (!Lists(availableDaysOfWeek, day)) {
      closing = day;
      break;
    }
  }
  // Example: on a Friday (5) with {5, 6, 7} the first unlisted day is 1, so the closing is 1 + 7 -
  // 5 = 3 days on.
  return DaysAfter(now, closing > today ? closing - today : closing + 7 - today);
}

common::DateTime WorldMapNode::GetStartTime(const common::ServerTime& serverTime) const {
  return GetStartTimeAt(serverTime.GetCurrentTime());
}

common::DateTime WorldMapNode::GetEndTime(const common::ServerTime& serverTime) const {
  return GetEndTimeAt(serverTime.GetCurrentTime());
}

int64_t WorldMapNode::GetTimeUntilOpenMS(const common::ServerTime& serverTime) const {
  common::DateTime start = GetStartTime(serverTime);
  return MsBetween(serverTime.GetCurrentTime(), start);
}

int64_t WorldMapNode::GetTimeUntilCloseMS(const common::ServerTime& serverTime) const {
  common::DateTime end = GetEndTime(serverTime);
  return MsBetween(serverTime.GetCurrentTime(), end);
}

}  // namespace trelk::gameconfig

PB_DEFINE_MESSAGE(trelk::gameconfig::WorldMapNode);
PB_DEFINE_MESSAGE(trelk::gameconfig::BattleSlotTemplate);

PB_DEFINE_MAP(std::string, trelk::gameconfig::BattleSlotTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::WorldMapNode);
PB_DEFINE_VECTOR(trelk::gameconfig::WorldMapNode);
