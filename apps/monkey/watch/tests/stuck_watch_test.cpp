#include "apps/monkey/watch/stuck_watch.h"

#include <gtest/gtest.h>

namespace trelk::monkey {
namespace {

constexpr int64_t kStuck = 3600;  // a minute of game frames

// Looks every 32 frames, as the monkey does, from `from` up to `to`; the
// battle's tick runs on with the frames when `battle`.
void LookUntil(StuckWatch& w, int64_t from, int64_t to, const std::string& screen, bool battle) {
  for (int64_t f = from; f <= to; f += 32) w.Look(f, screen, battle ? f / 4 : -1);
}

TEST(StuckWatchTest, AScreenThatStaysIsStuckAfterTheTimeGivenWithOrWithoutABattleBeneath) {
  for (const bool battle : {false, true}) {
    SCOPED_TRACE(battle ? "over a running battle" : "no battle");
    StuckWatch w(kStuck);
    LookUntil(w, 0, kStuck - 32, "page 2 | RevivePopup", battle);
    EXPECT_FALSE(w.Stuck(kStuck - 32));
    // Presses on the popup's buttons that change nothing are no way out.
    w.Pressed(kStuck - 16, false);
    LookUntil(w, kStuck, kStuck, "page 2 | RevivePopup", battle);
    EXPECT_TRUE(w.Stuck(kStuck));
  }
}

TEST(StuckWatchTest, ProgressIsAnotherScreenOrAPressTheBattleTakes) {
  struct Case {
    const char* what;
    bool changeScreen;
    bool pressControls;
  };
  for (const Case& c :
       {Case{"another screen", true, false}, Case{"a press on the joystick", false, true}}) {
    SCOPED_TRACE(c.what);
    StuckWatch w(kStuck);
    LookUntil(w, 0, 3000, "BattleHud", true);
    if (c.pressControls) w.Pressed(3000, true);
    LookUntil(w, 3008, 3008, c.changeScreen ? "BattleHud | ScoreboardDialog" : "BattleHud", true);
    LookUntil(w, 3040, 3000 + kStuck - 32,
              c.changeScreen ? "BattleHud | ScoreboardDialog" : "BattleHud", true);
    EXPECT_FALSE(w.Stuck(3000 + kStuck - 32));
    LookUntil(w, 3000 + kStuck + 32, 3000 + kStuck + 32,
              c.changeScreen ? "BattleHud | ScoreboardDialog" : "BattleHud", true);
    EXPECT_TRUE(w.Stuck(3000 + kStuck + 32));
  }
}

TEST(StuckWatchTest, APressOnTheBattleControlsIsNoProgressWithNoBattleRunning) {
  StuckWatch w(kStuck);
  LookUntil(w, 0, kStuck - 64, "BattleHud | BattleResultDialog", false);
  w.Pressed(kStuck - 64, true);
  LookUntil(w, kStuck - 32, kStuck, "BattleHud | BattleResultDialog", false);
  EXPECT_TRUE(w.Stuck(kStuck));
}

TEST(StuckWatchTest, TheMonkeysOwnWaitsDoNotCount) {
  StuckWatch w(kStuck);
  LookUntil(w, 0, kStuck, "page 0", false);
  EXPECT_TRUE(w.Stuck(kStuck));
  StuckWatch waiting(kStuck);
  LookUntil(waiting, 0, 1000, "page 0", false);
  waiting.Waited(1200);
  LookUntil(waiting, 1024, kStuck, "page 0", false);
  EXPECT_FALSE(waiting.Stuck(kStuck));
  EXPECT_EQ(waiting.Trying(kStuck), kStuck - 1200);
  // Another screen starts the count again, waits and all.
  waiting.Look(kStuck + 32, "page 1", -1);
  EXPECT_EQ(waiting.Trying(kStuck + 32 + kStuck - 1), kStuck - 1);
}

}  // namespace
}  // namespace trelk::monkey
