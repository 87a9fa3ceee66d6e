// World-map node schedules on the server clock, and the battle slots.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/common/clocks.h"
#include "foundation/testing/hex.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/world_map.h"

namespace trelk::gameconfig {
namespace {

using common::DateTime;

// A Monday, so that weekday w is `Monday + (w - 1)` days.
const DateTime kMonday = DateTime::FromCivil(2024, 1, 1);

// The weekday can serve as the day of the month because 1 January 2024 is a Monday: Day(6) is
// Saturday the 6th. This holds for weekdays 1 to 7.
DateTime Day(int32_t weekday, int hour = 0, int minute = 0) {
  return DateTime::FromCivil(2024, 1, weekday, hour, minute);
}

WorldMapNode Days(std::vector<int32_t> days) {
  WorldMapNode n;
  n.availableDaysOfWeek = std::move(days);
  return n;
}

// The division drops any part of a day, so a result that is a few hours off could still look
// right. Tests that care about midnight check the ticks as well.
int64_t DaysBetween(DateTime from, DateTime to) {
  return to.TicksSince(from) / DateTime::TicksPerDay;
}

TEST(WorldMapSchedule, WeekdaysAreNumberedFromMonday) {
  EXPECT_EQ(ScheduleDates::Weekday(kMonday), 1);
  EXPECT_EQ(ScheduleDates::Weekday(Day(7, 23, 59)), 7);
  EXPECT_EQ(ScheduleDates::Weekday(DateTime::FromCivil(2018, 12, 25)), 2);
}

// A named date wins over the weekday rules: the result is the same for all seven values of today,
// and the 15:00 of the question does not carry over into it.
TEST(WorldMapSchedule, FixedDatesAreMidnightOfTheNamedDay) {
  WorldMapNode n;
  n.startTime = "25/12/2018";
  n.endTime = "01/03/2020";
  for (int32_t today = 1; today <= 7; ++today) {
    EXPECT_EQ(n.GetStartTimeAt(Day(today, 15)), DateTime::FromCivil(2018, 12, 25));
    EXPECT_EQ(n.GetEndTimeAt(Day(today, 15)), DateTime::FromCivil(2020, 3, 1));
  }
  // 29 February exists only in leap years.
  EXPECT_EQ(ScheduleDates::ParseDate("29/02/2020"), DateTime::FromCivil(2020, 2, 29));
}

TEST(WorldMapSchedule, MalformedDatesFail) {
  // The form is strict: two digits for day and month, four for the year, slashes between and
  // nothing after. 29/02/2019 has the right form but names a day that does not exist, and that
  // fails too.
  for (const char* bad : {"2018-12-25", "25/12/18", "5/12/2018", "32/01/2020", "29/02/2019",
                          "00/01/2020", "01/13/2020", "aa/bb/cccc", "25/12/2018 "}) {
    SCOPED_TRACE(bad);
    WorldMapNode n;
    n.startTime = bad;
    EXPECT_THROW(n.GetStartTimeAt(kMonday), ScheduleFormatError);
    n.endTime = bad;
    EXPECT_THROW(n.GetEndTimeAt(kMonday), ScheduleFormatError);
  }
}

TEST(WorldMapSchedule, EmptyAndAbsentDatesUseTheWeekdays) {
  WorldMapNode absent;
  WorldMapNode empty;
  empty.startTime = "";
  empty.endTime = "";
  DateTime now = Day(3, 10, 30);
  for (const WorldMapNode* n : {&absent, &empty}) {
    // With neither dates nor weekdays, both ends fall on midnight of the current day, so the node
    // has no open span: at 10:30 start and end are both 00:00.
    EXPECT_EQ(n->GetStartTimeAt(now), Day(3));
    EXPECT_EQ(n->GetEndTimeAt(now), Day(3));
  }
}

TEST(WorldMapSchedule, WeekdayTable) {
  struct Row {
    std::vector<int32_t> days;
    int32_t today;
    int64_t startDaysAhead;
    int64_t endDaysAhead;
  };
  // The start is the next listed day after today, even if today is listed: with {1, 3} on
  // Wednesday the 3rd it is Monday the 8th, 5 days on. Only when no other day is listed does it
  // stay on today. The end counts listed days in a row from today: {6, 7, 1} on Sunday counts
  // Sunday and Monday and stops at Tuesday, which gives 2. If today is not listed the count is 0.
  const Row rows[] = {
      {{3}, 3, 0, 1},        // open today, closes tomorrow
      {{6}, 5, 1, 0},        // opens tomorrow, today is not listed
      {{5, 6}, 4, 1, 0},
      {{6, 5}, 4, 1, 0},     // list order plays no part
      {{1, 3}, 3, 5, 1},     // next Monday
      {{6, 7, 1}, 7, 1, 2},  // Monday follows Sunday when closing
      {{2}, 7, 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.days) + " today " + std::to_string(r.today));
    WorldMapNode n = Days(r.days);
    DateTime now = Day(r.today, 13, 7);
    EXPECT_EQ(DaysBetween(Day(r.today), n.GetStartTimeAt(now)), r.startDaysAhead);
    // DaysBetween would hide a leftover time of day, so this makes sure the 13:07 of the question
    // was cut off.
    EXPECT_EQ(n.GetStartTimeAt(now).Ticks() % DateTime::TicksPerDay, 0);
    EXPECT_EQ(DaysBetween(Day(r.today), n.GetEndTimeAt(now)), r.endDaysAhead);
  }
}

// With every day listed, the run of open days has no gap to end it, so the count stops after one
// full week. The start is still tomorrow, not today.
TEST(WorldMapSchedule, AllSevenDaysCloseOneWeekAhead) {
  WorldMapNode n = Days({1, 2, 3, 4, 5, 6, 7});
  for (int32_t today = 1; today <= 7; ++today) {
    SCOPED_TRACE(today);
    EXPECT_EQ(DaysBetween(Day(today), n.GetEndTimeAt(Day(today, 9))), 7);
    EXPECT_EQ(DaysBetween(Day(today), n.GetStartTimeAt(Day(today, 9))), 1);
  }
}

TEST(WorldMapSchedule, TimesUntilOpenAndCloseOnTheServerClock) {
  // Server time 22:30 on a Tuesday: the device is one hour behind the server.
  common::ManualDeviceClock device(Day(2, 21, 30));
  common::ServerTime server(device);
  // The offset is added to the device time: 3,600,000 ms are one hour, which turns 21:30 into
  // 22:30.
  server.serverTimeMsOffset = 3600000;
  ASSERT_EQ(server.GetCurrentTime(), Day(2, 22, 30));

  WorldMapNode n = Days({3});
  EXPECT_EQ(n.GetStartTime(server), Day(3));
  EXPECT_EQ(n.GetTimeUntilOpenMS(server), 90 * 60000);  // 5,400,000 ms
  // The server time follows the device clock, so this moves it to 1 ms past midnight on Wednesday.
  // The node is then open, with a full day less that 1 ms until it closes.
  device.AdvanceMs(90 * 60000 + 1);
  EXPECT_EQ(n.GetTimeUntilOpenMS(server), -1);  // opened 00:00 today: negative
  EXPECT_EQ(n.GetTimeUntilCloseMS(server), 24 * 3600000 - 1);

  WorldMapNode fixed;
  fixed.startTime = "01/01/2024";
  EXPECT_LT(fixed.GetTimeUntilOpenMS(server), 0);  // passed
}

TEST(WorldMapSchedule, BattleModeNames) {
  BattleModeType m{};
  EXPECT_TRUE(TryParseBattleModeType("EssenceMine", m));
  EXPECT_EQ(static_cast<int32_t>(m), 5);
  // Names are matched with their case, so a lower-case first letter is not accepted.
  EXPECT_FALSE(TryParseBattleModeType("essenceMine", m));
  EXPECT_EQ(BattleModeTypeName(BattleModeType::KillZombies), "KillZombies");
  // A number that names no mode gives an empty name instead of failing.
  EXPECT_TRUE(BattleModeTypeName(static_cast<BattleModeType>(2)).empty());
}

TEST(BattleSlots, EmptyListEntriesAreWritten) {
  BattleSlotTemplate s;
  s.rotationWorldMapNodes = {""};
  // 1A is the tag of field 3 with a length, and 00 is that length. The entry has to be written,
  // since skipping it would shorten the list on reading.
  EXPECT_EQ(testing_hex::ToHex(protobuf::MessageWriter::ToBytes(s)), "1A 00");
}

TEST(WorldMapNodes, CopyAndMergeFollowTheMessageRules) {
  WorldMapNode a = fixtures::FullWorldNode("a");
  WorldMapNode copy = a;
  copy.rewardsForExpiry[0].amount = 1;
  EXPECT_EQ(a.rewardsForExpiry[0].amount, 50);  // deep copy

  WorldMapNode other;
  other.availableDaysOfWeek = {2};
  // Lists are appended to, while single values are replaced even by an absent or default one.
  // Merging a mostly empty node therefore erases the id and sets sortingOrder to 0; it is not a
  // way to patch one field.
  a.MergeFrom(other);
  EXPECT_EQ(a.availableDaysOfWeek, (std::vector<int32_t>{6, 7, 1, 2}));
  EXPECT_FALSE(a.id.has_value());  // strings are overwritten, absent too
  EXPECT_EQ(a.sortingOrder, 0);
}

}  // namespace
}  // namespace trelk::gameconfig
