/*
 * Drives the countdown tasks of TimeService frame by frame with a clock moved by hand, so nothing
 * waits for real time. A Host component in a test scene runs the tasks; Step moves the device
 * clock behind the server time and then runs one frame. Tests start a task, step to a chosen time
 * left, and check the label, the reports or the number of times the action ran. SystemTimeCounter
 * is tested apart, with a clock of its own.
 */
#include "ui/media/time_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/testing/ui_scene.h"

namespace {

using platform::ui::Color;
using platform::ui::Label;

constexpr int64_t kStartMs = 1'700'000'000'000;

// Empty because it is needed just for StartTask and RunningTaskCount.
class Host final : public platform::engine::Component {};

class TimeServiceTest : public ::testing::Test {
 protected:
  // The server clock and the frame advance together, in whole milliseconds.
  void Step(int64_t ms = 20) {
    // The clock moves before the frame runs, so a task resumed in that frame already sees the new
    // time.
    device.AdvanceMs(ms);
    s.m.loop.Step(static_cast<double>(ms) / 1000);
  }
  int64_t Now() { return server.GetCurrentTimeLongMs(); }
  Label& NewLabel() {
    return s.Add("time", nullptr, {0, 0}, {200, 40}).Object().AddComponent<Label>();
  }

  platform::ui::testing::UiScene s;
  // The order of these members matters: the server time is built on the device clock, and the
  // service on the server time.
  common::ManualDeviceClock device{common::DateUtils::UnixMsToDateTime(kStartMs)};
  common::ServerTime server{device};
  TimeService time{server};
  Host& host = s.m.engine.CreateObject("host").AddComponent<Host>();
};

TEST_F(TimeServiceTest, LabelledCountdownShowsMinutesAndSecondsRoundedUp) {
  struct Case {
    int64_t leftMs;
    const char* text;
    bool red;
  };
  const Case cases[] = {
      {95'000, "1:35", false}, {30'200, "0:31", false}, {30'000, "0:30", true},
      {29'500, "0:30", true},  {5'200, "0:06", true},   {3'600'000, "60:00", false},
  };
  for (const Case& c : cases) {
    Label& label = NewLabel();
    const Color before = label.GetColor();
    // The label is checked with no Step in between, so the routine must write it as soon as it
    // starts. Red goes by the rounded seconds: 30,200 ms rounds up to 31 and keeps its colour,
    // while 30,000 ms is red. An hour shows as 60:00, without an hours part.
    auto task = host.StartTask(time.Timer_Routine(Now() + c.leftMs, &label, [] {}));
    EXPECT_EQ(label.Text(), c.text) << c.leftMs;
    const bool red = label.GetColor() == Color{1, 0, 0, 1};
    EXPECT_EQ(red, c.red) << c.leftMs;
    if (!c.red) {
      EXPECT_EQ(label.GetColor(), before);
    }
    task.Stop();
  }
}

TEST_F(TimeServiceTest, CountdownRunsItsActionOnceAtTheEndAndTurnsRedOnTheWay) {
  Label& label = NewLabel();
  int done = 0;
  host.StartTask(time.Timer_Routine(Now() + 31'000, &label, [&] { ++done; }));
  EXPECT_EQ(label.Text(), "0:31");
  EXPECT_NE(label.GetColor(), (Color{1, 0, 0, 1}));
  Step(1'000);
  EXPECT_EQ(label.Text(), "0:30");
  EXPECT_EQ(label.GetColor(), (Color{1, 0, 0, 1}));
  // 31,000 - 1,000 - 29,980 leaves 20 ms, which still rounds up to one second; the next default
  // step uses it up.
  Step(29'980);
  EXPECT_EQ(label.Text(), "0:01");
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(label.Text(), "0:00");
  EXPECT_EQ(done, 1);
  // One more frame, to show that the finished task does not run its action again.
  Step();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(host.RunningTaskCount(), 0u);
}

TEST_F(TimeServiceTest, APastEndShowsZeroAndEndsAtOnce) {
  Label& label = NewLabel();
  Label& seconds = NewLabel();
  int done = 0;
  host.StartTask(time.Timer_Routine(Now() - 5'500, &label, [&] { ++done; }));
  host.StartTask(time.TimerSeconds_Routine(Now() - 5'500, &seconds, [&] { ++done; }));
  EXPECT_EQ(label.Text(), "0:00");
  EXPECT_EQ(seconds.Text(), "0");
  EXPECT_EQ(done, 2);
}

// Shows the seconds part of the time left, not the total: 95 s is 1:35 and gives 35, and 40 s
// later 55 s are left.
TEST_F(TimeServiceTest, SecondsCountdownShowsTheClocksSeconds) {
  Label& label = NewLabel();
  auto task = host.StartTask(time.TimerSeconds_Routine(Now() + 95'000, &label, [] {}));
  EXPECT_EQ(label.Text(), "35");
  Step(40'000);
  EXPECT_EQ(label.Text(), "55");
  task.Stop();
}

TEST_F(TimeServiceTest, AStoppedCountdownNeverRunsItsActionAndAGoneLabelIsSkipped) {
  int done = 0;
  auto stopped = host.StartTask(time.Timer_Routine(Now() + 100, [&] { ++done; }));
  Label& label = NewLabel();
  // Adding 10 here and 1 in the stopped task lets the final sum tell which action ran.
  host.StartTask(time.Timer_Routine(Now() + 100, &label, [&] { done += 10; }));
  stopped.Stop();
  label.Object().Destroy();
  // Ten frames of 20 ms reach 200 ms, well past both ends at 100 ms.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(done, 10);
}

TEST_F(TimeServiceTest, TimeUntilIsTheWholeDurationLeftAndNeverNegative) {
  EXPECT_FLOAT_EQ(time.GetTimeUntilSeconds(Now() + 5'500), 5.5f);
  // 65 and not 5: the full duration counts, not its seconds part.
  EXPECT_FLOAT_EQ(time.GetTimeUntilSeconds(Now() + 65'000), 65.0f);
  EXPECT_FLOAT_EQ(time.GetTimeUntilSeconds(Now() - 3'000), 0.0f);
  EXPECT_FLOAT_EQ(time.GetTimeUntilSeconds(INT64_MIN), 0.0f);
}

TEST_F(TimeServiceTest, RemainingTimeReportsAtTheMinutesFractionAndSecondsUnderAMinute) {
  std::vector<int64_t> reports;  // milliseconds left at each report
  int zero = 0;
  const common::DateTime end = server.GetCurrentTime().AddMilliseconds(5 * 60'000 + 30'000);
  host.StartTask(time.ShowRemainingTime(
      end, [&](TimeSpan left) { reports.push_back(left.Ticks() / TimeSpan::TicksPerMillisecond); },
      [&] { ++zero; }));
  ASSERT_EQ(reports, std::vector<int64_t>{330'000});
  // 5.5 minutes left: the next report comes 0.5 s later.
  Step(480);
  EXPECT_EQ(reports.size(), 1u);
  Step(20);
  EXPECT_EQ(reports.back(), 329'500);
  // Under a minute: one report a second, then the end.
  Step(329'500 - 30'000);
  // Clears what was reported up to 30,000 ms left, so the counts below cover the last half minute.
  reports.clear();
  // 1,400 frames of 20 ms are 28 s, giving reports from 29,000 down to 2,000 ms left.
  for (int i = 0; i < 1'400; ++i) Step();
  ASSERT_EQ(reports.size(), 28u);
  EXPECT_EQ(reports.front(), 29'000);
  EXPECT_EQ(reports.back(), 2'000);
  EXPECT_EQ(zero, 0);
  while (zero == 0) Step(1'000);
  EXPECT_EQ(host.RunningTaskCount(), 0u);
}

TEST_F(TimeServiceTest, WholeMinutesLeftWaitOneFrame) {
  int reports = 0;
  host.StartTask(time.ShowRemainingTime(
      server.GetCurrentTime().AddMilliseconds(5 * 60'000), [&](TimeSpan) { ++reports; }, [] {}));
  EXPECT_EQ(reports, 1);
  // The loop is stepped directly, so the time left stays at five whole minutes. Its fraction of a
  // minute is zero, yet the second report comes a frame later and not within the first call.
  s.m.loop.Step(0.02);  // the server clock stands still
  EXPECT_EQ(reports, 2);
}

TEST_F(TimeServiceTest, RemainingTimeNeedsBothActions) {
  // The throw comes from the call itself, before a task is started, so a missing action shows up
  // at the caller.
  EXPECT_THROW((void)time.ShowRemainingTime(server.GetCurrentTime(), nullptr, [] {}),
               std::invalid_argument);
  EXPECT_THROW((void)time.ShowRemainingTime(
                   server.GetCurrentTime(), [](TimeSpan) {}, nullptr),
               std::invalid_argument);
}

TEST(SystemTimeCounterTest, CountsWallClockMilliseconds) {
  common::ManualDeviceClock clock{common::DateUtils::UnixMsToDateTime(kStartMs)};
  SystemTimeCounter counter(clock);
  counter.Start();
  EXPECT_EQ(counter.startTime, kStartMs);
  clock.AdvanceMs(1'234);
  EXPECT_EQ(counter.Stop(), 1'234);
}

}  // namespace
