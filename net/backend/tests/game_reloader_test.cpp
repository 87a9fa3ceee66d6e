/*
 * Runs a GameReloader against an offline context and a host that records its calls, and checks
 * what each way into a reload shows, logs, clears and asks of the host. A test starts one of these
 * ways and then, where a dialog came up, answers it by pressing a button or dismissing it, because
 * the reload or the store page follows only on that answer. Context, host and reloader are fresh
 * for each test, so the counts start at zero, while within one test they add up.
 */
#include <gtest/gtest.h>

#include "net/backend/game_reloader.h"
#include "net/backend/testing/scripted_backend.h"

namespace {

using net::backend_testing::OfflineBackendContext;

class GameReloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A filled player makes CacheCleared() start out false, so a true result later shows that the
    // reloader really emptied the profile.
    context.client.profile.player.emplace();
    // Only this text is given a value, with {0} standing for the version: "3.1" turns it into "Get
    // 3.1 now". The other texts are expected back as their key in brackets.
    context.texts["Message_ForceUpgradeDialog"] = "Get {0} now";
    version.latestVersion = "3.1";
    version.androidUpgradeUrl = "https://store/app";
  }
  // Dereferences the last dialog, so call it only once something has been shown.
  const OfflineBackendUi::Shown& Last() { return *context.ui.Last(); }
  bool CacheCleared() { return !context.client.profile.player && !context.client.profile.playerId; }

  OfflineBackendContext context;
  RecordingReloadHost host;
  // Must stay below context and host: members are constructed in the order of declaration, and the
  // reloader is built from both.
  GameReloader reloader{context, host};
  gateway::proto::VersionInfoTO version;
};

TEST_F(GameReloaderTest, MaintenanceShowsOneNoticeUntilItIsAnswered) {
  reloader.UnderMaintenance();
  // The first notice is still unanswered, so this call may add neither a second dialog nor a
  // second closing of the open ones.
  reloader.UnderMaintenance();
  ASSERT_EQ(context.ui.shown.size(), 1u);
  EXPECT_EQ(context.ui.closeAllCalls, 1);
  EXPECT_TRUE(CacheCleared());
  EXPECT_EQ(Last().spec.title, "[Title_MaintenanceDialog]");
  EXPECT_EQ(Last().spec.message, "[Message_MaintenanceDialog]");
  EXPECT_EQ(Last().spec.buttons[0].label, "[OK_MaintenanceDialog]");
  context.ui.Press(Last().id, 0);
  EXPECT_EQ(host.playerReloads, 1);
  EXPECT_TRUE(context.playerOnline);
  reloader.UnderMaintenance();
  EXPECT_EQ(context.ui.shown.size(), 2u);
  // Dismissing counts as an answer just like the button, so the reload count goes from 1 to 2.
  context.ui.Dismiss(Last().id);
  EXPECT_EQ(host.playerReloads, 2);
}

TEST_F(GameReloaderTest, AForcedUpgradeOnlyOpensTheStore) {
  reloader.ForceUpgrade(version);
  EXPECT_TRUE(CacheCleared());
  EXPECT_EQ(Last().spec.title, "[Title_ForceUpgradeDialog]");
  EXPECT_EQ(Last().spec.message, "Get 3.1 now");
  context.ui.Dismiss(Last().id);
  EXPECT_EQ(context.ui.openedUrls, std::vector<std::string>{"https://store/app"});
  EXPECT_EQ(host.playerReloads, 0);
}

TEST_F(GameReloaderTest, TheOptionalUpgradeCanBeDeclined) {
  reloader.NewVersionPopup(version);
  ASSERT_EQ(Last().spec.buttons.size(), 2u);
  EXPECT_EQ(Last().spec.buttons[1].label, "[Cancel_ForceUpgradeDialog]");
  // Button 1 declines: no store page, and the profile stays as it was. Button 0, further down,
  // opens the store and reloads the player as well, unlike the forced upgrade, which never
  // reloads.
  context.ui.Press(Last().id, 1);
  EXPECT_TRUE(context.ui.openedUrls.empty());
  EXPECT_FALSE(CacheCleared());
  EXPECT_EQ(context.ui.closeAllCalls, 0);
  reloader.NewVersionPopup(version);
  context.ui.Press(Last().id, 0);
  EXPECT_EQ(context.ui.openedUrls.size(), 1u);
  EXPECT_EQ(host.playerReloads, 1);
}

TEST_F(GameReloaderTest, AReloadWithAMessageShowsItOnceAndLogsItInProduction) {
  context.build.production = true;
  reloader.ReloadGame("Server says hi", true, 53);
  // Dropped, because the first reload still waits for its answer: one dialog and one log entry,
  // both with the first message.
  reloader.ReloadGame("second", true, 53);
  ASSERT_EQ(context.ui.shown.size(), 1u);
  EXPECT_EQ(Last().spec.title, "[Title_ReloadGame]");
  EXPECT_EQ(Last().spec.message, "Server says hi");
  // The reason 53 has a name and is logged by it; 150, used below, has none.
  EXPECT_EQ(host.remoteLogs, std::vector<std::string>{"RELOAD BuyRevive: Server says hi"});
  context.ui.Press(Last().id, 0);
  EXPECT_EQ(host.battleSessionsEnded, 1);
  // The host receives the opposite of the second argument here: true gave false, and the last
  // reload below passes false and gives true.
  EXPECT_EQ(host.loginDialogs, std::vector<bool>{false});
  EXPECT_FALSE(reloader.reloading);

  // A number without a name is logged as the number; a developer build logs nothing.
  reloader.ReloadGame("x", false, 150);
  EXPECT_EQ(host.remoteLogs.back(), "RELOAD 150: x");
  context.ui.Press(Last().id, 0);
  context.build.production = false;
  context.build.devMode = true;
  reloader.ReloadGame("y", false, 3);
  EXPECT_EQ(host.remoteLogs.size(), 2u);
  context.ui.Press(Last().id, 0);
  EXPECT_EQ(host.loginDialogs.back(), true);
}

TEST_F(GameReloaderTest, AReloadWithoutMessageLogsInAgainAtOnce) {
  context.build.production = true;
  // Without a message there is nothing to answer, so the reload runs inside this call, and even a
  // production build logs nothing.
  reloader.ReloadGame(std::nullopt, true, 3);
  EXPECT_TRUE(context.ui.shown.empty());
  EXPECT_TRUE(host.remoteLogs.empty());
  EXPECT_EQ(context.ui.closeAllCalls, 1);
  EXPECT_EQ(host.playerReloads, 1);
  EXPECT_FALSE(reloader.reloading);
  reloader.TriggerReloadGame(false);
  // Still 1: TriggerReloadGame by itself reloads the player but closes no dialogs.
  EXPECT_EQ(context.ui.closeAllCalls, 1);
  EXPECT_EQ(host.playerReloads, 2);
}

TEST_F(GameReloaderTest, ADeveloperBuildOfTheMockUserStaysOffline) {
  context.build.devMode = true;
  host.userName = "mock";
  reloader.ReloadGame(std::nullopt, false, 0);
  EXPECT_EQ(host.mockLogins, std::vector<std::string>{"mock"});
  EXPECT_FALSE(context.playerOnline);
  EXPECT_EQ(host.playerReloads, 0);
  // The user name is still "mock"; switching off devMode alone is enough to bring back the online
  // reload.
  context.build.devMode = false;
  reloader.ReloadGame(std::nullopt, false, 0);
  EXPECT_EQ(host.playerReloads, 1);
  EXPECT_TRUE(context.playerOnline);
}

}  // namespace
