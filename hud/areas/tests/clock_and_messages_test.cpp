// The battle clock as the areas run it, and the base's shared messages.
#include <gtest/gtest.h>

#include "hud/areas/area_paths.h"
#include "hud/areas/fight_areas.h"
#include "hud/areas/objective_areas.h"
#include "hud/areas/tests/area_test_support.h"

namespace {

using area_testing::AreaScene;

struct ClockScene : AreaScene<CoopBossModePlayerUIArea> {
  ClockScene() : AreaScene(hud_testing::kCoopBossLevel, area_paths::kCoopBoss) {
    target = InitSettings().durationInTicks;
    area->Init(target, false, [this] { ++callbacks; });
  }
  // The clock's text and whether it is red, one frame after the tick is set.
  void At(int32_t ticksLeft) {
    Progress().tickNum = target - ticksLeft;
    scene.Frames(1);
  }
  bool FinalFrameShown() const { return area->finalCountdown->Object().ActiveSelf(); }

  int32_t target = 0;
  int callbacks = 0;
};

// 1876 ticks of 16 ms are 30.016 s: rounded up, still 31 white seconds; 1875
// are 30 s exactly, red, and the frame turns to its last-seconds look once.
TEST(AreaClock, TurnsRedWithThirtySecondsLeftAndWarnsOnce) {
  ClockScene s;
  ASSERT_EQ(s.Model().tickConstants->tickIntervalMs, 16);
  s.At(1876);
  EXPECT_EQ(s.area->timeText->Text(), "0:31");
  EXPECT_EQ(s.area->timeText->GetColor(), platform::ui::Color::White());
  EXPECT_FALSE(s.FinalFrameShown());
  EXPECT_TRUE(s.area->normalCountdown->Object().ActiveSelf());

  s.At(1875);
  EXPECT_EQ(s.area->timeText->Text(), "0:30");
  EXPECT_EQ(s.area->timeText->GetColor(), (platform::ui::Color{1, 0, 0, 1}));
  EXPECT_TRUE(s.FinalFrameShown());
  EXPECT_FALSE(s.area->normalCountdown->Object().ActiveSelf());

  // The hook ran once: turned back by hand, the frame stays so.
  s.area->finalCountdown->Object().SetActive(false);
  s.At(600);
  s.At(1);
  EXPECT_FALSE(s.FinalFrameShown());
  EXPECT_EQ(s.callbacks, 0);
}

// A clock that jumps to the end shows "0:00", warns and ends in one frame.
TEST(AreaClock, JumpToTheEndWarnsAndEndsInOneFrame) {
  ClockScene s;
  s.At(5000);
  EXPECT_FALSE(s.FinalFrameShown());
  s.At(0);
  EXPECT_EQ(s.area->timeText->Text(), "0:00");
  EXPECT_TRUE(s.FinalFrameShown());
  EXPECT_EQ(s.callbacks, 1);
  s.At(-10);
  EXPECT_EQ(s.callbacks, 1);
}

// The last-minute and boost messages due in the same frame come 1.6 s
// apart, each once.
TEST(AreaMessages, LastMinuteThenBoostOneAndAHalfSecondsLater) {
  AreaScene<KillPlayerModePlayerUIArea> s(hud_testing::kKillPlayerLevel, area_paths::kKillPlayer);
  const auto& map = *s.Model().mapTemplate;
  ASSERT_GT(map.numberLastTicksBoost, 0);
  s.Progress().tickNum = map.battleDurationInTicks - std::min(map.numberLastTicksBoost, 3000);
  ASSERT_TRUE(s.Model().IsLastMinute());
  ASSERT_TRUE(s.Model().IsInBoostPeriod());
  ASSERT_NE(s.Tr("Last_Minute"), s.Tr("SpellCountdownReduced"));

  s.area->UpdatePlayerUI();
  EXPECT_EQ(s.Message(), s.Tr("Last_Minute"));
  EXPECT_EQ(s.MessageColor(), platform::ui::Color::White());
  for (int i = 0; i < 15; ++i) {
    s.scene.dialogs.Step(1, 0.1);
    s.area->UpdatePlayerUI();
  }
  EXPECT_EQ(s.Message(), s.Tr("Last_Minute"));  // 1.5 s: not yet
  s.scene.dialogs.Step(1, 0.1);
  s.scene.dialogs.Step(1, 0.01);
  EXPECT_EQ(s.Message(), s.Tr("SpellCountdownReduced"));
  EXPECT_TRUE(s.area->lastMinPassed());
  EXPECT_TRUE(s.area->boostReminderShowed());

  s.ClearMessage();
  s.area->UpdatePlayerUI();
  s.scene.dialogs.Step(30, 0.1);
  EXPECT_EQ(s.Message(), "");
}

}  // namespace
