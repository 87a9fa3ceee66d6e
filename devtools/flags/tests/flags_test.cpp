/*
 * Checks the flag service over preferences kept in real files, and the console logger over an
 * offline console whose fields can be read directly. One fixture chains a temporary directory, a
 * file system, the preferences and the service. The other resets the logger's static switches
 * around each test and gives the logger a fixed clock and stack, which makes entries and toast
 * times exact. The last test enables objects in an engine to see the debug-only component switch
 * one off.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/flags/console_logger.h"
#include "devtools/flags/flags.h"
#include "foundation/common/logger.h"
#include "platform/engine/main_loop.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/tests/test_support.h"

namespace {

using Flag = FlagsService::Flag;
using platform::services::ConsoleLevel;

class FlagsTest : public ::testing::Test {
 protected:
  // Each member is built from the one above it, so the order must stay. Destruction runs in
  // reverse, which leaves the directory in place until the others are gone.
  platform::testing::TempDir dir;
  platform::storage::LocalFileSystem files{dir.Path().string()};
  platform::storage::FilePreferences prefs{files};
  FlagsService flags{prefs};
};

TEST_F(FlagsTest, EachFlagIsStoredAsOneOrZeroUnderItsName) {
  const std::pair<Flag, const char*> names[] = {
      {Flag::IsDebug, "IsDebug"},
      {Flag::EnableCoolDownBar, "EnableCoolDownBar"},
      {Flag::UsingOnScreenControls, "UsingOnScreenControls"},
      {Flag::ShowingTicks, "ShowingTicks"},
      {Flag::HideDamage, "HideDamage"},
      {Flag::SkipTutorial, "SkipTutorial"},
      {Flag::HideBattleHud, "HideBattleHud"},
      {Flag::ShowFPS, "ShowFPS"},
      {Flag::ShowBattleLag, "ShowBattleLag"},
      {Flag::FastMockReset, "FastMockReset"},
      {Flag::LinkAccountOnLogin, "LinkAccountOnLogin"},
  };
  for (const auto& [flag, name] : names) {
    // With no key present, the off reading below comes from the default and not from a stored 0.
    EXPECT_FALSE(prefs.HasKey(name)) << name;
    EXPECT_FALSE(flags.GetFlag(flag)) << name;
    flags.SetFlag(flag, true);
    // The fallback of -1 differs from both stored values, so a key that was not written fails the
    // check.
    EXPECT_EQ(prefs.GetInt(name, -1), 1) << name;
    EXPECT_TRUE(flags.GetFlag(flag)) << name;
    flags.SetFlag(flag, false);
    EXPECT_EQ(prefs.GetInt(name, -1), 0) << name;
    EXPECT_FALSE(flags.GetFlag(flag)) << name;
  }
  // The store survives a restart.
  flags.SetFlag(Flag::ShowFPS, true);
  // The first preferences object is still alive, so the value must already have reached the files
  // and can't be waiting for its destructor.
  platform::storage::FilePreferences again(files);
  EXPECT_TRUE(FlagsService(again).GetFlag(Flag::ShowFPS));
}

TEST_F(FlagsTest, TheDefaultCountsOnlyWhileTheKeyWasNeverWritten) {
  EXPECT_TRUE(flags.GetFlag(Flag::LinkAccountOnLogin, true));
  flags.SetFlag(Flag::LinkAccountOnLogin, false);
  // A stored 0 still counts as written, so the default of true no longer applies.
  EXPECT_FALSE(flags.GetFlag(Flag::LinkAccountOnLogin, true));
  prefs.DeleteAll();
  EXPECT_TRUE(flags.GetFlag(Flag::LinkAccountOnLogin, true));
  // Only 1 is on: some other number written by hand reads as off.
  prefs.SetInt("HideDamage", 2);
  EXPECT_FALSE(flags.GetFlag(Flag::HideDamage));
  EXPECT_FALSE(flags.GetFlag(Flag::HideDamage, true));
}

class ConsoleLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InGameConsoleLogger::ShowConsoleOnError = false;
    InGameConsoleLogger::ShowToastOnError = false;
  }
  // The switches are static and outlive the fixture; without the reset, a test that turns one on
  // would affect those run after it.
  void TearDown() override { SetUp(); }

  platform::services::OfflineInGameConsole console;
  double gameTime = 12.5;
  // The clock reads the member through this, so a test moves time by assigning gameTime.
  InGameConsoleLogger logger{console, [this] { return gameTime; }, [] { return "frame0\nframe1"; }};
};

TEST_F(ConsoleLoggerTest, SinkOperationsMapToConsoleLevelsAndChannels) {
  // Parts are joined by a space, so each entry reads "a 7".
  const common::LogPart parts[] = {common::LogPart("a"), common::LogPart(7)};
  logger.Log(parts);
  logger.Debug(parts);
  logger.Info(parts);
  logger.Warn(parts);
  logger.LogCh("NET", parts);
  logger.DebugCh("NET", parts);
  logger.InfoCh("NET", parts);
  logger.WarnCh("NET", parts);
  struct Row {
    ConsoleLevel level;
    std::optional<std::string> channel;
  };
  // Log and Debug share the console's Debug level, hence two Debug rows at the start of each group
  // of four.
  const Row rows[] = {
      {ConsoleLevel::Debug, std::nullopt}, {ConsoleLevel::Debug, std::nullopt},
      {ConsoleLevel::Info, std::nullopt},  {ConsoleLevel::Warn, std::nullopt},
      {ConsoleLevel::Debug, "NET"},        {ConsoleLevel::Debug, "NET"},
      {ConsoleLevel::Info, "NET"},         {ConsoleLevel::Warn, "NET"},
  };
  // Must end the test on a mismatch, since the loop indexes the entries by row.
  ASSERT_EQ(console.entries.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(console.entries[i].level, rows[i].level) << i;
    EXPECT_EQ(console.entries[i].channel, rows[i].channel) << i;
    EXPECT_EQ(console.entries[i].text, "a 7") << i;
  }
}

TEST_F(ConsoleLoggerTest, AnErrorIsFollowedByTheStackOnItsChannelAndTheCodeIsNotWritten) {
  const common::LogPart parts[] = {common::LogPart("broken")};
  logger.ErrorCh("GAMECONFIG", 10013, parts);
  logger.Error(10016, parts);
  // Three entries for each error: the message, the heading and the stack.
  ASSERT_EQ(console.entries.size(), 6u);
  const std::pair<ConsoleLevel, const char*> expected[] = {
      {ConsoleLevel::Error, "broken"}, {ConsoleLevel::Debug, "Stack Trace:"},
      {ConsoleLevel::Debug, "frame0\nframe1"}};
  // Index i walks the entries of the first error, logged on a channel, and i + 3 those of the
  // second, logged without one.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(console.entries[i].level, expected[i].first);
    EXPECT_EQ(console.entries[i].text, expected[i].second);
    EXPECT_EQ(console.entries[i].channel, "GAMECONFIG");
    EXPECT_EQ(console.entries[i + 3].channel, std::nullopt);
  }
  EXPECT_EQ(console.entries[3].text, "broken");
}

TEST_F(ConsoleLoggerTest, TheRealStackTraceHasFrames) {
  // Without a stack function the logger falls back on the trace captured by the engine.
  InGameConsoleLogger plain(console);
  const common::LogPart parts[] = {common::LogPart("x")};
  plain.Error(0, parts);
  ASSERT_EQ(console.entries.size(), 3u);
  EXPECT_NE(console.entries[2].text.find('\n'), std::string::npos);
}

TEST_F(ConsoleLoggerTest, InitStartsAHiddenConsoleOnceWithItsOpenGesture) {
  int visibilityCalls = 0;
  console.onVisibilityChanged = [&] { ++visibilityCalls; };
  logger.Init();
  EXPECT_TRUE(console.exists);
  EXPECT_FALSE(console.visible);
  EXPECT_EQ(console.openPluginRegistrations, 1);
  EXPECT_EQ(visibilityCalls, 1);
  // The console exists by now, so this call returns early and the start count stays at 1.
  logger.Init();
  EXPECT_EQ(console.starts, 1);
  logger.Destroy();
  EXPECT_FALSE(console.exists);
  EXPECT_TRUE(console.entries.empty());
}

TEST_F(ConsoleLoggerTest, ShowConsoleOnErrorOpensTheConsoleForTheFirstErrorOnly) {
  logger.Init();
  InGameConsoleLogger::ShowConsoleOnError = true;
  const common::LogPart parts[] = {common::LogPart("e")};
  logger.Error(0, parts);
  EXPECT_TRUE(console.visible);
  EXPECT_FALSE(InGameConsoleLogger::ShowConsoleOnError);
  // Closes the console by hand. The first error has used up the switch, so the second must leave
  // it closed.
  console.visible = false;
  logger.Error(0, parts);
  EXPECT_FALSE(console.visible);
}

TEST_F(ConsoleLoggerTest, ShowToastOnErrorKeepsTheFirstToast) {
  logger.Init();
  InGameConsoleLogger::ShowToastOnError = true;
  const common::LogPart parts[] = {common::LogPart("e")};
  logger.Warn(parts);
  EXPECT_FALSE(console.toast);
  logger.Error(0, parts);
  ASSERT_TRUE(console.toast);
  // The warning took index 0, so the error line is 1 and its stack lines follow.
  EXPECT_EQ(*console.toast, 1u);
  EXPECT_DOUBLE_EQ(console.toastExpiresAt, 21.5);
  // A new toast would point at entry 4 and expire at 14 + 9 = 23, so the unchanged values below
  // show that the first one stayed.
  gameTime = 14;
  logger.Error(0, parts);
  EXPECT_EQ(*console.toast, 1u);
  EXPECT_DOUBLE_EQ(console.toastExpiresAt, 21.5);
}

TEST(DebugModeOnlyTest, OutsideDebugBuildsTheObjectStaysInactive) {
  platform::engine::ManualEngine m;
  auto& off = m.engine.CreateObject("off");
  off.AddComponent<DebugModeOnly>(false);
  EXPECT_FALSE(off.ActiveSelf());
  // The object is inactive at this point, so this enables it afresh and the component has to
  // switch it off a second time.
  off.SetActive(true);
  EXPECT_FALSE(off.ActiveSelf());
  auto& on = m.engine.CreateObject("on");
  on.AddComponent<DebugModeOnly>(true);
  EXPECT_TRUE(on.ActiveSelf());
}

}  // namespace
