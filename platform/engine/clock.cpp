/*
 * Converts between seconds, nanoseconds, Unix milliseconds and calendar dates, and implements the
 * system and manual clocks on top. Calendar conversion splits an instant into whole days and a
 * time of day, always rounding down so that times before 1970 work too.
 */
#include "platform/engine/clock.h"

#include <cmath>
#include <ctime>

namespace platform::engine {

// Rounds to nearest, so 1/60 s becomes 16,666,667 ns. Values too large for int64, infinities
// included, are clamped first, since llround has no defined result for them.
Nanos SecondsToNanos(double seconds) {
  if (!(seconds == seconds)) return Nanos{0};  // NaN
  constexpr double kMax = 9.2e9;               // ~292 years, inside int64 ns
  if (seconds > kMax) seconds = kMax;
  if (seconds < -kMax) seconds = -kMax;
  return Nanos{std::llround(seconds * 1e9)};
}

double NanosToSeconds(Nanos n) { return static_cast<double>(n.count()) / 1e9; }

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (the well-known era/day-of-era decomposition).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years start in March here, which puts the leap day last. 1970-01-01 counts as year 1969, day
  // 306, and comes out as day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
}

// Plain division rounds toward zero: -1 ms would land on day 0, where this gives day -1 and
// 23:59:59.999.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

CivilTime CivilFromUnixMs(int64_t unixMs) {
  const int64_t days = FloorDiv(unixMs, 86'400'000);
  const int64_t msOfDay = unixMs - days * 86'400'000;
  int64_t y = 0, m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  CivilTime t;
  t.year = static_cast<int32_t>(y);
  t.month = static_cast<int32_t>(m);
  t.day = static_cast<int32_t>(d);
  t.hour = static_cast<int32_t>(msOfDay / 3'600'000);
  t.minute = static_cast<int32_t>(msOfDay / 60'000 % 60);
  t.second = static_cast<int32_t>(msOfDay / 1000 % 60);
  t.millisecond = static_cast<int32_t>(msOfDay % 1000);
  return t;
}

// Fields are not range-checked but simply added up, so hour 24 means midnight of the next day.
int64_t UnixMsFromCivil(const CivilTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86'400'000 + int64_t{t.hour} * 3'600'000 +
         int64_t{t.minute} * 60'000 + int64_t{t.second} * 1000 + t.millisecond;
}

Nanos SystemClock::Now() const {
  return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

int64_t SystemClock::UtcNowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int32_t SystemClock::UtcOffsetSeconds(int64_t unixMs) const {
  const std::time_t secs = static_cast<std::time_t>(FloorDiv(unixMs, 1000));
  std::tm local{};
  // A time the system cannot convert is treated as UTC.
  if (localtime_r(&secs, &local) == nullptr) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

void ManualClock::SetUtcMs(int64_t utcMs) {
  // Subtracts the time already advanced, which UtcNowMs adds back: 5 s in, setting 100,000 stores
  // 95,000. Monotonic time does not move.
  utcStartMs_ = utcMs - std::chrono::duration_cast<std::chrono::milliseconds>(now_).count();
}

int64_t ManualClock::UtcNowMs() const {
  return utcStartMs_ + std::chrono::duration_cast<std::chrono::milliseconds>(now_).count();
}

}  // namespace platform::engine
