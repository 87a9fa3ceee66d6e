#pragma once

// Date-times, the device clocks, the server clock and small counters.

#include <compare>
#include <cstdint>

namespace common {

// A calendar time in 100-ns ticks since 0001-01-01 00:00:00. Differences are
// plain differences of calendar time; no time zone is attached.
class DateTime {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}

  static constexpr DateTime MinValue() { return DateTime(0); }
  // Proleptic Gregorian calendar; fields are not range-checked.
  static DateTime FromCivil(int year, int month, int day, int hour = 0,
                            int minute = 0, int second = 0,
                            int millisecond = 0);

  constexpr int64_t Ticks() const { return ticks_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(int64_t ms) const;
  // Ticks from `earlier` to this.
  int64_t TicksSince(DateTime earlier) const;

  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  int64_t ticks_ = 0;
};

// The device's clocks. Tests install a manual one to control time.
class IDeviceClock {
 public:
  virtual ~IDeviceClock() = default;
  virtual DateTime UtcNow() const = 0;
  virtual DateTime LocalNow() const = 0;
};

// The operating system's clocks.
class SystemDeviceClock final : public IDeviceClock {
 public:
  static const SystemDeviceClock& Instance();
  DateTime UtcNow() const override;
  DateTime LocalNow() const override;
};

// A clock that moves only when told; local time is UTC plus a fixed offset.
class ManualDeviceClock final : public IDeviceClock {
 public:
  explicit ManualDeviceClock(DateTime utc = DateTime(), int64_t localOffsetMs = 0)
      : utc_(utc), localOffsetMs_(localOffsetMs) {}

  DateTime UtcNow() const override { return utc_; }
  DateTime LocalNow() const override { return utc_.AddMilliseconds(localOffsetMs_); }

  void SetUtc(DateTime utc) { utc_ = utc; }
  void AdvanceMs(int64_t ms) { utc_ = utc_.AddMilliseconds(ms); }
  void SetLocalOffsetMs(int64_t ms) { localOffsetMs_ = ms; }

 private:
  DateTime utc_;
  int64_t localOffsetMs_;
};

class DateUtils {
 public:
  static constexpr DateTime epoch = DateTime(621'355'968'000'000'000);

  // Goes through a double, as the battle clock always has: far from the epoch
  // the last millisecond can round up.
  static int64_t DateTimeToUnixMs(DateTime t);
  static DateTime UnixMsToDateTime(int64_t ms);
  static int32_t DateTimeToUnixSecs(DateTime t);
  static DateTime UnixSecondsToDateTime(int64_t seconds);
  static float DateTimeToUnixTimestampFloat(DateTime t);
  // Multiplied in 32 bits, then widened.
  static int64_t MinutesToMillis(int32_t minutes);
};

class ClockTime {
 public:
  virtual ~ClockTime() = default;
  virtual int64_t GetCurrentTimeLongMs() = 0;
};

// The server clock: the device UTC clock shifted by the offset measured from
// the fastest reply so far.
class ServerTime : public ClockTime {
 public:
  explicit ServerTime(const IDeviceClock& deviceClock = SystemDeviceClock::Instance())
      : deviceClock_(&deviceClock) {}

  void SetCurrentTime(int64_t serverUnixUtcTime, int64_t newMinResponseTime);
  DateTime GetCurrentTime() const;
  int64_t GetCurrentTimeLongMs() override;
  DateTime Now() const { return GetCurrentTime(); }
  int64_t NowMs() const;

  DateTime LocalToServerTime(DateTime t) const;
  DateTime ServerToLocalTime(DateTime t) const;
  DateTime ServerToLocalTime(int64_t serverUnixMs) const;
  void AddDebugMinutes(int32_t minutes);

  int64_t serverTimeMsOffset = 0;
  int64_t minResponseTime = INT64_MAX;
  int32_t debugOffsetMs = 0;

 private:
  int64_t TotalOffsetMs() const;

  const IDeviceClock* deviceClock_;
};

// A clock set from outside (single-player battles and replays).
class SimulatedTime : public ClockTime {
 public:
  SimulatedTime() = default;
  int64_t GetCurrentTimeLongMs() override { return time; }

  int64_t time = 0;
};

// One timestamp shared by the battle commands of a battle context.
class RequestTime {
 public:
  RequestTime() = default;
  int64_t timestamp = 0;
};

// A threshold counter.
class Counter {
 public:
  explicit Counter(int32_t threshold_) : threshold(threshold_) {}

  void Increase();
  void SetCount(int32_t count_) { count = count_; }
  int32_t GetCount() const { return count; }
  bool Peek() const { return count >= threshold; }
  bool ResetAtThreshold();

  int32_t threshold;
  int32_t count = 0;
};

// A stopwatch over date-times.
class LapsedTimeCounter {
 public:
  LapsedTimeCounter() = default;
  explicit LapsedTimeCounter(DateTime start) : startTime(start) {}

  void StartAt(DateTime start) { startTime = start; }
  // Whole milliseconds from the start, truncated toward zero.
  int64_t CountLapsedTime(DateTime end) const;

  DateTime startTime = DateTime::MinValue();
};

class ITimeCounter {
 public:
  virtual ~ITimeCounter() = default;
  virtual void Start() = 0;
  virtual int64_t Stop() = 0;
};

// A process-wide stopwatch over an exchangeable implementation.
class TimeCounter {
 public:
  static void Start();
  static int64_t Stop();

  // Not owned; none is installed by default.
  static inline ITimeCounter* counter = nullptr;
};

}  // namespace common
