#pragma once

#include <chrono>
#include <cstdint>

namespace platform::engine {

using Nanos = std::chrono::nanoseconds;

// Seconds as a double to the nearest nanosecond, so a manual clock stepping by
// 1/60 s lands waits on the frame a person would expect.
Nanos SecondsToNanos(double seconds);
double NanosToSeconds(Nanos n);

// Monotonic time for frame timing; never jumps when the device clock is set.
class IMonotonicClock {
 public:
  virtual ~IMonotonicClock() = default;
  virtual Nanos Now() const = 0;
};

// A calendar time; milliseconds since the Unix epoch convert both ways.
struct CivilTime {
  int32_t year = 1970;
  int32_t month = 1;  // 1..12
  int32_t day = 1;    // 1..31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

CivilTime CivilFromUnixMs(int64_t unixMs);
int64_t UnixMsFromCivil(const CivilTime& t);

// The device's wall clock: UTC, and the local zone's offset from it.
class IDeviceClock {
 public:
  virtual ~IDeviceClock() = default;
  virtual int64_t UtcNowMs() const = 0;
  // Local time minus UTC at the given instant, in seconds.
  virtual int32_t UtcOffsetSeconds(int64_t unixMs) const = 0;

  CivilTime UtcNow() const { return CivilFromUnixMs(UtcNowMs()); }
  CivilTime LocalNow() const {
    const int64_t now = UtcNowMs();
    return CivilFromUnixMs(now + int64_t{UtcOffsetSeconds(now)} * 1000);
  }
};

// steady_clock, system_clock and the process's time zone.
class SystemClock final : public IMonotonicClock, public IDeviceClock {
 public:
  Nanos Now() const override;
  int64_t UtcNowMs() const override;
  int32_t UtcOffsetSeconds(int64_t unixMs) const override;
};

// A clock that moves only when told: the monotonic time and the device time
// advance together.
class ManualClock final : public IMonotonicClock, public IDeviceClock {
 public:
  explicit ManualClock(int64_t utcStartMs = 1'700'000'000'000, int32_t utcOffsetSeconds = 0)
      : utcStartMs_(utcStartMs), offsetSeconds_(utcOffsetSeconds) {}

  void Advance(Nanos d) { now_ += d; }
  void AdvanceSeconds(double s) { now_ += SecondsToNanos(s); }
  void SetUtcMs(int64_t utcMs);
  void SetUtcOffsetSeconds(int32_t s) { offsetSeconds_ = s; }

  Nanos Now() const override { return now_; }
  int64_t UtcNowMs() const override;
  int32_t UtcOffsetSeconds(int64_t) const override { return offsetSeconds_; }

 private:
  Nanos now_{0};
  int64_t utcStartMs_;
  int32_t offsetSeconds_;
};

}  // namespace platform::engine
