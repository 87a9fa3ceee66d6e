/*
 * Converts between 100-nanosecond ticks, calendar fields and Unix times, and estimates the
 * server's clock as an offset from the device's. Ticks count from 0001-01-01 while the calendar
 * arithmetic counts days from 1970, so kEpochDays is applied when passing from one to the other.
 * ServerTime stores offsets rather than a time: each query reads the device clock afresh and adds
 * them, so a new offset takes effect at the next query. Small counters for events and elapsed time
 * close the file.
 */
#include "foundation/common/clocks.h"

#include <chrono>
#include <ctime>

#include "foundation/common/int_math.h"

namespace common {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day at the end of the year. 1970-01-01
  // becomes year 1969, day 306: era 4 and day 135080 of the era, and 4 * 146097 + 135080 - 719468
  // = 0.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

// The exact inverse of DaysFromCivil: day 0 gives era 4, year 369 of it and day 306, so mp is 10,
// which maps to January, and the year goes up by one to 1970.
constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr int64_t kEpochDays = 719162;  // 0001-01-01 to 1970-01-01

// Rounds towards negative infinity where C++ division rounds towards zero, so -1 over 10 gives -1.
// Times before an epoch then fall in the day or second that holds them. `b` must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

Civil CivilOf(int64_t ticks) {
  return CivilFromDays(FloorDiv(ticks, DateTime::TicksPerDay) - kEpochDays);
}

// Never negative, even for ticks below zero: tick -1 is the last tick of the day before.
int64_t TickOfDay(int64_t ticks) {
  return ticks - FloorDiv(ticks, DateTime::TicksPerDay) * DateTime::TicksPerDay;
}

}  // namespace

// The time fields are added without a range check, so second 60 runs into the next minute. The
// month must be 1 to 12 for the day formula to hold.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                             int second, int millisecond) {
  const int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
  return DateTime(days * TicksPerDay + hour * 36'000'000'000LL +
                  minute * 600'000'000LL + second * TicksPerSecond +
                  millisecond * TicksPerMillisecond);
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).year); }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
int DateTime::Hour() const {
  return static_cast<int>(TickOfDay(ticks_) / 36'000'000'000LL);
}
int DateTime::Minute() const {
  return static_cast<int>(TickOfDay(ticks_) / 600'000'000LL % 60);
}
int DateTime::Second() const {
  return static_cast<int>(TickOfDay(ticks_) / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
  return static_cast<int>(TickOfDay(ticks_) / TicksPerMillisecond % 1000);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  return DateTime(WrapAdd(ticks_, ticks));
}

DateTime DateTime::AddMilliseconds(int64_t ms) const {
  return AddTicks(WrapMul(ms, TicksPerMillisecond));
}

int64_t DateTime::TicksSince(DateTime earlier) const {
  return WrapSub(ticks_, earlier.ticks_);
}

const SystemDeviceClock& SystemDeviceClock::Instance() {
  static const SystemDeviceClock clock;
  return clock;
}

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

}  // namespace

DateTime SystemDeviceClock::UtcNow() const {
  // The system clock's own period differs between platforms, so it is converted to 100-nanosecond
  // ticks before being added to the epoch.
  const auto since = std::chrono::duration_cast<Ticks>(
      std::chrono::system_clock::now().time_since_epoch());
  return DateUtils::epoch.AddTicks(since.count());
}

DateTime SystemDeviceClock::LocalNow() const {
  const DateTime utc = UtcNow();
  const int64_t sinceEpoch = utc.TicksSince(DateUtils::epoch);
  // The floor keeps `subSecond` below from being negative for times before 1970.
  const std::time_t secs =
      static_cast<std::time_t>(FloorDiv(sinceEpoch, DateTime::TicksPerSecond));
  std::tm local{};
  // Falls back to UTC if the system cannot convert the time.
  if (localtime_r(&secs, &local) == nullptr) return utc;
  const int64_t subSecond = sinceEpoch - static_cast<int64_t>(secs) * DateTime::TicksPerSecond;
  // tm_year counts from 1900 and tm_mon from 0. The calendar fields hold whole seconds, so the
  // fraction is added back afterwards.
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1,
                             local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec)
      .AddTicks(subSecond);
}

int64_t DateUtils::DateTimeToUnixMs(DateTime t) {
  const double ms = static_cast<double>(t.TicksSince(epoch)) /
                    static_cast<double>(DateTime::TicksPerMillisecond);
  return TruncateToInt<int64_t>(ms);
}

DateTime DateUtils::UnixMsToDateTime(int64_t ms) { return epoch.AddMilliseconds(ms); }

int32_t DateUtils::DateTimeToUnixSecs(DateTime t) {
  const double secs = static_cast<double>(t.TicksSince(epoch)) /
                      static_cast<double>(DateTime::TicksPerSecond);
  return TruncateToInt<int32_t>(secs);
}

DateTime DateUtils::UnixSecondsToDateTime(int64_t seconds) {
  return epoch.AddTicks(WrapMul(seconds, DateTime::TicksPerSecond));
}

float DateUtils::DateTimeToUnixTimestampFloat(DateTime t) {
  return static_cast<float>(static_cast<double>(t.TicksSince(epoch)) /
                            static_cast<double>(DateTime::TicksPerSecond));
}

int64_t DateUtils::MinutesToMillis(int32_t minutes) {
  return WrapMul(minutes, int32_t{60000});
}

void ServerTime::SetCurrentTime(int64_t serverUnixUtcTime, int64_t newMinResponseTime) {
  // A shorter round trip leaves less doubt about when the server read its clock, so the offset
  // from the quickest reply is kept. After a reply of 80, one of 120 or another of 80 is ignored,
  // and one of 50 replaces it.
  if (newMinResponseTime >= minResponseTime) return;
  minResponseTime = newMinResponseTime;
  serverTimeMsOffset = WrapSub(
      serverUnixUtcTime, DateUtils::DateTimeToUnixMs(deviceClock_->UtcNow()));
}

// The debug shift is kept apart from the measured offset, so a new server sample does not wipe it
// out.
int64_t ServerTime::TotalOffsetMs() const {
  return WrapAdd(serverTimeMsOffset, debugOffsetMs);
}

DateTime ServerTime::LocalToServerTime(DateTime t) const {
  return t.AddMilliseconds(TotalOffsetMs());
}

DateTime ServerTime::GetCurrentTime() const {
  return LocalToServerTime(deviceClock_->UtcNow());
}

int64_t ServerTime::GetCurrentTimeLongMs() { return NowMs(); }

int64_t ServerTime::NowMs() const {
  return DateUtils::DateTimeToUnixMs(GetCurrentTime());
}

// Undoes LocalToServerTime as long as neither offset has changed in between.
DateTime ServerTime::ServerToLocalTime(DateTime t) const {
  return t.AddMilliseconds(WrapNeg(TotalOffsetMs()));
}

DateTime ServerTime::ServerToLocalTime(int64_t serverUnixMs) const {
  return ServerToLocalTime(DateUtils::UnixMsToDateTime(serverUnixMs));
}

void ServerTime::AddDebugMinutes(int32_t minutes) {
  debugOffsetMs = WrapAdd(debugOffsetMs, WrapMul(minutes, int32_t{60000}));
}

void Counter::Increase() { count = WrapAdd(count, 1); }

// Starts again from zero and drops any surplus: with a threshold of 3, a count of 5 becomes 0, not
// 2. Below the threshold the count is left alone.
bool Counter::ResetAtThreshold() {
  if (count < threshold) return false;
  count = 0;
  return true;
}

// Whole milliseconds, with the remainder cut off; negative if `end` is a millisecond or more
// before the start.
int64_t LapsedTimeCounter::CountLapsedTime(DateTime end) const {
  return end.TicksSince(startTime) / DateTime::TicksPerMillisecond;
}

// Without a counter, Start does nothing and Stop reports 0, so callers need not check for one.
void TimeCounter::Start() {
  if (counter != nullptr) counter->Start();
}

int64_t TimeCounter::Stop() { return counter != nullptr ? counter->Stop() : 0; }

}  // namespace common
