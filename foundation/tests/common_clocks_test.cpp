/*
 * Pins the arithmetic of the clock helpers: calendar conversion, rounding to Unix time, 32-bit
 * wrap-around and counting. The server-time tests put a ServerTime over a manual device clock set
 * from kT0, so time moves only when a test advances it. Only the last test reads the system clock,
 * and it checks loose bounds. The stopwatch pointer is static state, so its test sets it and
 * clears it again.
 */
#include "foundation/common/clocks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace common {
namespace {

// A whole second, so converting it to Unix milliseconds and back loses nothing.
const DateTime kT0 = DateTime::FromCivil(2024, 5, 17, 10, 30, 0);

TEST(CommonClocks, DateTimeCalendar) {
  EXPECT_EQ(DateUtils::epoch, DateTime::FromCivil(1970, 1, 1));
  const DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 58, 123);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 59);
  EXPECT_EQ(t.Second(), 58);
  EXPECT_EQ(t.Millisecond(), 123);
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1), DateTime::MinValue());
}

TEST(CommonClocks, UnixConversionsTruncateTowardZero) {
  // 1970-01-01 00:00:00.0009 and 1969-12-31 23:59:59.9991.
  EXPECT_EQ(DateUtils::DateTimeToUnixMs(DateUtils::epoch.AddTicks(9000)), 0);
  // A tick is 100 ns, so this is -0.9 ms. Rounding down would give -1; truncation gives 0, and -1
  // is reached only at -10000 ticks.
  EXPECT_EQ(DateUtils::DateTimeToUnixMs(DateUtils::epoch.AddTicks(-9000)), 0);
  EXPECT_EQ(DateUtils::DateTimeToUnixMs(DateUtils::epoch.AddTicks(-10000)), -1);
  EXPECT_EQ(DateUtils::DateTimeToUnixMs(DateTime::FromCivil(2001, 9, 9, 1, 46, 40)),
            1000000000000);
  EXPECT_EQ(DateUtils::UnixMsToDateTime(1000000000000), DateTime::FromCivil(2001, 9, 9, 1, 46, 40));
  EXPECT_EQ(DateUtils::DateTimeToUnixSecs(DateUtils::epoch.AddTicks(-5'000'000)), 0);
  EXPECT_EQ(DateUtils::DateTimeToUnixSecs(DateTime::FromCivil(2001, 9, 9, 1, 46, 40, 999)),
            1000000000);
  EXPECT_EQ(DateUtils::UnixSecondsToDateTime(86400), DateTime::FromCivil(1970, 1, 2));
  EXPECT_FLOAT_EQ(DateUtils::DateTimeToUnixTimestampFloat(DateTime::FromCivil(1970, 1, 1, 0, 0, 1, 500)),
                  1.5f);
}

TEST(CommonClocks, MinutesToMillisWrapsIn32Bits) {
  // The largest count of minutes whose product with 60000 still fits a signed 32-bit integer.
  EXPECT_EQ(DateUtils::MinutesToMillis(35791), 2147460000);
  EXPECT_EQ(DateUtils::MinutesToMillis(35792), -2147447296);  // 2147520000 - 2^32
  EXPECT_EQ(DateUtils::MinutesToMillis(-1), -60000);
}

TEST(CommonClocks, ServerTimeKeepsTheFastestReply) {
  ManualDeviceClock device(kT0);
  ServerTime server(device);
  const int64_t deviceMs = DateUtils::DateTimeToUnixMs(kT0);
  EXPECT_EQ(server.GetCurrentTimeLongMs(), deviceMs);  // fresh: the device clock

  const int64_t T = deviceMs + 5000;
  server.SetCurrentTime(T, 120);
  // The offset is server time minus device time at the moment of the call. The 120 ms response
  // time only ranks the reply; it is not added to the offset.
  EXPECT_EQ(server.serverTimeMsOffset, 5000);
  device.AdvanceMs(250);
  EXPECT_EQ(server.NowMs(), T + 250);

  // A reply has to be strictly faster to replace the offset, so an equal 120 is ignored too.
  server.SetCurrentTime(T + 99999, 120);  // not faster
  server.SetCurrentTime(T + 99999, 500);  // slower
  EXPECT_EQ(server.serverTimeMsOffset, 5000);
  EXPECT_EQ(server.minResponseTime, 120);

  // The device clock now stands at deviceMs + 250, so the offset becomes -700. It may go down as
  // well as up.
  server.SetCurrentTime(deviceMs + 250 - 700, 119);
  EXPECT_EQ(server.serverTimeMsOffset, -700);
  EXPECT_EQ(server.minResponseTime, 119);
}

TEST(CommonClocks, ServerToLocalInvertsLocalToServer) {
  ManualDeviceClock device(kT0.AddTicks(1234));  // sub-millisecond part
  ServerTime server(device);
  server.SetCurrentTime(DateUtils::DateTimeToUnixMs(kT0) + 3'600'000, 10);
  server.AddDebugMinutes(2);
  EXPECT_EQ(server.debugOffsetMs, 120000);
  // The millisecond reading drops the 1234 extra ticks, so undoing both offsets lands on kT0
  // exactly. Now(), checked below, keeps those ticks.
  const DateTime local = server.ServerToLocalTime(server.GetCurrentTimeLongMs());
  EXPECT_EQ(local, kT0);  // to the millisecond
  EXPECT_EQ(server.ServerToLocalTime(server.LocalToServerTime(kT0)), kT0);
  EXPECT_EQ(server.Now(), device.UtcNow().AddMilliseconds(3'600'000 + 120'000));
}

TEST(CommonClocks, AddDebugMinutesWrapsIn32Bits) {
  ManualDeviceClock device(kT0);
  ServerTime server(device);
  server.AddDebugMinutes(35791);
  // Each product fits by itself; here it is the running sum that wraps: 2147460000 + 60000 - 2^32.
  server.AddDebugMinutes(1);
  EXPECT_EQ(server.debugOffsetMs, -2147447296);
}

TEST(CommonClocks, SimulatedAndRequestTime) {
  SimulatedTime sim;
  EXPECT_EQ(sim.GetCurrentTimeLongMs(), 0);
  sim.time = 42;
  // Read through the base class, to check that the call reaches the override.
  ClockTime& clock = sim;
  EXPECT_EQ(clock.GetCurrentTimeLongMs(), 42);
  EXPECT_EQ(RequestTime().timestamp, 0);
}

TEST(CommonClocks, CounterIsDueAtItsThreshold) {
  Counter counter(30);
  for (int i = 0; i < 29; ++i) counter.Increase();
  EXPECT_FALSE(counter.Peek());
  // A reset that is refused must leave the count alone, as the next line checks.
  EXPECT_FALSE(counter.ResetAtThreshold());
  EXPECT_EQ(counter.GetCount(), 29);
  counter.Increase();
  EXPECT_TRUE(counter.Peek());
  EXPECT_TRUE(counter.ResetAtThreshold());
  EXPECT_EQ(counter.GetCount(), 0);

  // A new counter starts at 0, which already reaches a threshold of zero or less.
  for (int32_t threshold : {0, -5}) {
    Counter due(threshold);
    EXPECT_TRUE(due.Peek());
    EXPECT_TRUE(due.ResetAtThreshold());
  }
  Counter wrapping(1);
  wrapping.SetCount(INT32_MAX);
  // Signed overflow is undefined in C++, so the increment has to wrap by other means than a plain
  // ++.
  wrapping.Increase();
  EXPECT_EQ(wrapping.GetCount(), INT32_MIN);
}

TEST(CommonClocks, LapsedTimeCounterTruncates) {
  LapsedTimeCounter counter(kT0);
  EXPECT_EQ(counter.CountLapsedTime(kT0.AddTicks(19'999)), 1);
  // -1.9999 ms counts as -1, not -2: the result is cut toward zero on both sides of the start.
  EXPECT_EQ(counter.CountLapsedTime(kT0.AddTicks(-19'999)), -1);
  counter.StartAt(kT0.AddMilliseconds(-5));
  EXPECT_EQ(counter.CountLapsedTime(kT0), 5);
  EXPECT_EQ(LapsedTimeCounter().startTime, DateTime::MinValue());
}

class FixedStopwatch : public ITimeCounter {
 public:
  void Start() override { ++starts; }
  int64_t Stop() override { return 77; }
  int starts = 0;
};

TEST(CommonClocks, TimeCounterUsesTheInstalledStopwatch) {
  // Without a stopwatch, Start does nothing and Stop returns 0.
  TimeCounter::counter = nullptr;
  TimeCounter::Start();
  EXPECT_EQ(TimeCounter::Stop(), 0);
  FixedStopwatch watch;
  TimeCounter::counter = &watch;
  TimeCounter::Start();
  EXPECT_EQ(watch.starts, 1);
  EXPECT_EQ(TimeCounter::Stop(), 77);
  // `watch` is a local, so the static pointer must be cleared before it goes out of scope.
  TimeCounter::counter = nullptr;
}

TEST(CommonClocks, SystemClockIsNearNow) {
  const auto& clock = SystemDeviceClock::Instance();
  const DateTime utc = clock.UtcNow();
  EXPECT_GT(utc.Year(), 2000);
  // Local time is within a day of UTC.
  const int64_t diff = clock.LocalNow().TicksSince(utc);
  EXPECT_LT(diff < 0 ? -diff : diff, DateTime::TicksPerDay);
}

}  // namespace
}  // namespace common
