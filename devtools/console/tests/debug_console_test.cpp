/*
 * Presses entries of the developer menu on an offline console and checks their effects. The
 * fixture gives a scene its player, starts the console and lets the menu add its entries, so tests
 * reach an entry by its full path. Effects are read back from the shared scene: stored flags,
 * currency amounts and opened URLs. Log output is seen through a capture object that records only
 * while it is in scope, so it has to be created before the press it observes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/console/debug_console.h"
#include "devtools/flags/flags.h"
#include "foundation/common/compression.h"
#include "foundation/common/logger.h"
#include "net/login/secure_storage.h"
#include "net/testing/log_lines.h"
#include "platform/storage/files.h"
#include "player/player_state.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

using devtools::DebugConsole;
using Flag = FlagsService::Flag;

// The full menu paths in the order the console lists them. The first test compares the whole
// vector, so adding, renaming or moving a menu entry needs the same change here.
const std::vector<std::string> kLabels = {
    "ClearPrefs",
    "Logout",
    "Game/Replay",
    "Flags/Show Ticks",
    "Flags/Hide Damage",
    "Flags/Skip Tutorial",
    "Flags/Don't Skip Tutorial",
    "Flags/Show FPS Counter",
    "Flags/Hide FPS Counter",
    "Flags/Show Battle Lag",
    "Flags/Hide Battle Lag",
    "Flags/Hide Battle Hud",
    "Flags/Show Battle Hud",
    "Flags/Real Reset Time with Mock",
    "Flags/Quick Reset Time with Mock",
    "Flags/Link On Start Up",
    "Flags/Don't Link On Start Up",
    "Debug/ShowLoginId",
    "Debug/ShowPlayerId",
    "Debug/ShowConfigVersion",
    "Debug/DeleteEnvCacheConfig",
    "Debug/DeletePlayerCache",
    "Debug/League/Increase League",
    "Debug/League/Decrease League",
    "Debug/League/Go to First League",
    "Debug/TestMaintenance",
    "Debug/TestForceUpgrade",
    "Debug/TestNewVersion",
    "Debug/Test IronSource Integration",
    "Debug/Currency/Add Premium",
    "Debug/Currency/Add Coins",
};

// Every line the client logs, while it lives.
class LogCapture {
 public:
  LogCapture() : recorder_(std::make_shared<net::testing::LineRecorder>()), scope_(recorder_) {}
  // Lines are grouped by level, not kept in the order they were logged, so the result suits a
  // substring search and not a check of sequence across levels.
  std::string All() const {
    std::string all;
    for (auto level : {common::LogLevel::Log, common::LogLevel::Debug, common::LogLevel::Info, common::LogLevel::Warn,
                       common::LogLevel::Error}) {
      for (const auto& l : recorder_->Lines(level)) all += l + "\n";
    }
    return all;
  }
  std::vector<std::string> DebugLines() const { return recorder_->Lines(common::LogLevel::Debug); }

 private:
  std::shared_ptr<net::testing::LineRecorder> recorder_;
  // Must stay below the recorder: members are built in declaration order, and the scope is
  // constructed from it.
  net::testing::ScopedLog scope_;
};

class DebugConsoleTest : public ::testing::Test {
 protected:
  DebugConsoleTest() {
    auto& core = scene.player.player.GetOrCreate().coreInfo.GetOrCreate();
    // The offline coin test counts from this balance of 100.
    core.currencies.Set("Coins", trelk::game::model::Currency("Coins", 100));
    scene.player.playerId = "player-7";
    console.Start(true);
    menu.Start(*scene.context);
  }

  bool Press(const std::string& label) { return console.PressMenuItem(label); }
  bool FlagOn(Flag f) { return scene.context->flagsService.GetFlag(f); }

  dialogs_testing::DialogScene scene;
  // Refers into the scene, so it must be declared after it, and before the menu, which is
  // constructed from it.
  platform::services::OfflineInGameConsole& console = scene.Services().console;
  DebugConsole menu{console};
};

TEST_F(DebugConsoleTest, TheMenuHoldsEveryEntryInOrderAndADestroyTakesThemOut) {
  EXPECT_EQ(console.MenuLabels(), kLabels);
  EXPECT_EQ(menu.names, kLabels);
  // Spaces around a slash are dropped while those inside a name stay, so this path has three
  // parts.
  EXPECT_EQ(platform::services::SplitMenuPath("Debug / League/Increase League"),
            (std::vector<std::string>{"Debug", "League", "Increase League"}));
  menu.Destroy();
  EXPECT_TRUE(console.MenuLabels().empty());
  EXPECT_EQ(menu.names, kLabels) << "the labels are remembered";
}

TEST_F(DebugConsoleTest, FlagEntriesToggleOrSetTheStoredFlags) {
  ASSERT_TRUE(Press("Flags/Show Ticks"));
  EXPECT_TRUE(FlagOn(Flag::ShowingTicks));
  // Ticks have a single entry and no opposite one, so pressing it flips the flag: on the first
  // time, off the second.
  Press("Flags/Show Ticks");
  EXPECT_FALSE(FlagOn(Flag::ShowingTicks)) << "twice leaves it as it was";
  Press("Flags/Skip Tutorial");
  EXPECT_TRUE(FlagOn(Flag::SkipTutorial));
  Press("Flags/Don't Skip Tutorial");
  EXPECT_FALSE(FlagOn(Flag::SkipTutorial));
  // Pairs of entries that set one flag in both directions. "on" is the entry that turns the flag
  // on, whatever its label says: for HideBattleHud that is the Hide entry, and Show turns the flag
  // off.
  struct Case {
    const char* on;
    const char* off;
    Flag flag;
  } cases[] = {{"Flags/Show FPS Counter", "Flags/Hide FPS Counter", Flag::ShowFPS},
               {"Flags/Show Battle Lag", "Flags/Hide Battle Lag", Flag::ShowBattleLag},
               {"Flags/Hide Battle Hud", "Flags/Show Battle Hud", Flag::HideBattleHud},
               {"Flags/Quick Reset Time with Mock", "Flags/Real Reset Time with Mock", Flag::FastMockReset},
               {"Flags/Link On Start Up", "Flags/Don't Link On Start Up", Flag::LinkAccountOnLogin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    Press(c.on);
    EXPECT_TRUE(FlagOn(c.flag));
    Press(c.off);
    EXPECT_FALSE(FlagOn(c.flag));
  }
  // Stored: a second service over the same preferences reads them.
  Press("Flags/Hide Damage");
  EXPECT_TRUE(FlagsService(scene.context->Preferences()).GetFlag(Flag::HideDamage));
  // HideDamage was on up to here, so the off reading that follows is the work of ClearPrefs.
  Press("ClearPrefs");
  EXPECT_FALSE(FlagOn(Flag::HideDamage));
}

// A developer's console shows who is logged in; production has none.
TEST_F(DebugConsoleTest, TheIdentityEntriesLogTheIdentities) {
  scene.context->secureStorage->SetKeyValue(SecureStorage::GuestKeychainId, std::string("guest-42"));
  scene.context->secureStorage->SetKeyValue(SecureStorage::GooglePlayKeychainId, std::string("gp-9"));
  // Starts after the ids are stored, so the debug lines hold just what the two presses log.
  LogCapture log;
  Press("Debug/ShowLoginId");
  Press("Debug/ShowPlayerId");
  // The first press logs three lines and the second the bare player id. No Facebook id was stored,
  // so its line is the label with nothing after it.
  EXPECT_EQ(log.DebugLines(),
            (std::vector<std::string>{"GuestId: guest-42", "FacebookId: ", "GooglePlayId: gp-9", "player-7"}));
}

TEST_F(DebugConsoleTest, AddingCoinsOfflineRaisesTheBalanceAndOpensNoPage) {
  scene.player.isOnline = false;
  Press("Debug/Currency/Add Coins");
  // The fixture's 100 plus 500 for one press.
  EXPECT_EQ(scene.player.player->coreInfo->currencies.Find("Coins")->amount, 600);
  EXPECT_TRUE(scene.Services().device.openedUrls.empty());
}

TEST_F(DebugConsoleTest, TheAwardPageGoesOnlyWhereTheBuildSettingsSay) {
  scene.player.isOnline = true;
  Press("Debug/Currency/Add Premium");
  EXPECT_TRUE(scene.Services().device.openedUrls.empty()) << "no developer host, no page";
  scene.context->buildConfig.debugServerHost = "dev.example.invalid";
  Press("Debug/Currency/Add Premium");
  // Has to end the test on a failure, because the next check indexes the first URL.
  ASSERT_EQ(scene.Services().device.openedUrls.size(), 1u);
  EXPECT_EQ(scene.Services().device.openedUrls[0],
            "http://dev.example.invalid:8030/debug/player/award-gems?playerId=player-7&gems=500");
  // Two presses of 500 each: the first one counts too, although it opened no page.
  EXPECT_EQ(scene.player.player->coreInfo->currencies.Find("Premium")->amount, 1000) << "added locally each time";
}

TEST_F(DebugConsoleTest, AReplayFileThatIsNoRecordingIsRefusedWithAReason) {
  platform::storage::IFileSystem& files = scene.context->Files();
  const std::string path = files.DataPath(DebugConsole::kReplayFile);
  // The part before the last slash is the folder, created so that the writes below have a place to
  // go.
  files.CreateDirectories(path.substr(0, path.rfind('/')));
  // The two cases fail at different depths: four raw bytes are already refused at decompression,
  // while the five compressed ones get through it and are refused as a recording.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"not gzip", {1, 2, 3, 4}, "not a compressed recording"},
      {"gzip of garbage", common::Compression::Compress(std::vector<uint8_t>{0xff, 0xff, 0xff, 0xff, 0x0f}),
       "not a battle recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.WriteBytes(path, c.bytes);
    // A new capture for each case, so a reason logged by the earlier case can't satisfy the later
    // one.
    LogCapture log;
    Press("Game/Replay");
    EXPECT_NE(log.All().find(c.reason), std::string::npos) << log.All();
  }
  // With the file gone, the same entry must report that it is absent instead of a decoding reason.
  files.DeleteFile(path);
  LogCapture log;
  Press("Game/Replay");
  EXPECT_NE(log.All().find("no replay file"), std::string::npos) << log.All();
}

}  // namespace
