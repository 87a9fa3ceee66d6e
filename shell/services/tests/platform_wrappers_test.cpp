/*
 * Drives the wrappers around ads, native dialogs, social login, game services, attribution and
 * local notifications against OfflinePlatformServices. The fake services record what they were
 * asked to do and let a test play the platform's part, such as rewarding or closing a video.
 * Components live on one game object of the manual engine, while the popup and notification
 * helpers are static and must be bound to the services first. The recurring concern is how often a
 * caller's action runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/services/localisation.h"
#include "shell/services/platform_wrappers.h"
#include "shell/services/testing/log_recorder.h"

namespace {

// Sets up a ready ad component for each test, with labels for its messages. The other wrappers are
// added by the tests that use them.
class WrappersTest : public ::testing::Test {
 protected:
  WrappersTest() {
    // The helpers keep static pointers, so binding comes before anything can show a dialog or
    // schedule a notification. The members are already built when the constructor body runs, which
    // makes their addresses valid here.
    NativePopupHelper::Bind(&services.nativeDialogs);
    LocalNotificationHelper::Bind(&services.localNotifications, &services.device);
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"VideoAdError_Title", "Video"},
             {"VideoAdError_NoAd", "No video"},
             {"VideoAdError_Error", "Video failed"},
             {"OK_Default", "OK"},
             {"T", "Title"},
             {"M", "Message"}}) {
      loc.AddMockTranslation(k, v);
    }
    ads.AwakeInitDependencies(loc);
    ads.InitWithUser("player-1");
  }
  ~WrappersTest() override {
    // Unbinds before the members are destroyed; otherwise the static helpers would keep pointers
    // into a fixture that no longer exists, and the next test could reach them.
    NativePopupHelper::Bind(nullptr);
    LocalNotificationHelper::Bind(nullptr, nullptr);
  }

  platform::testing::TempDir dir;
  platform::resources::DirectoryResources resources{dir.Path()};
  platform::storage::LocalFileSystem files{dir.Path().string()};
  platform::testing::ScriptedHttpClient http;
  shell_testing::LogRecorder log;
  ClientLocalisationRepository loc{{resources, files, http}, trelk::i18n::Language::ENGLISH, ""};
  // Declared before the engine so that it is destroyed after it. The components refer to these
  // services and must not outlive them.
  platform::services::OfflinePlatformServices services;
  platform::engine::ManualEngine m;
  platform::engine::GameObject& object = m.engine.CreateObject("GlobalContext");
  // A reference to a component on `object`, which the engine created; the fixture does not own
  // either of them separately.
  IronSourceComponent& ads = object.AddComponent<IronSourceComponent>(services.rewardedVideos);
  int watched = 0;
  int cancelled = 0;
  // Returns a callback that counts its runs through `this`, so it must not be called after the
  // fixture has gone.
  IronSourceComponent::Action Watched() {
    return [this] { ++watched; };
  }
  IronSourceComponent::Action Cancelled() {
    return [this] { ++cancelled; };
  }
};

TEST_F(WrappersTest, InitWithUserSetsUpTheAdService) {
  EXPECT_TRUE(services.rewardedVideos.clientSideCallbacks);
  EXPECT_EQ(services.rewardedVideos.userId, "player-1");
  EXPECT_EQ(services.rewardedVideos.appKey, "0f1e2d3c");
}

// The reward alone is not the end; the test closes the video before it expects the action. After
// that the kept actions are spent: a second Close does not run the watched action again, and
// CancelVideoWatch finds nothing to cancel.
TEST_F(WrappersTest, ARewardedAndClosedVideoRunsTheWatchedActionOnce) {
  ads.ShowVideo(Watched(), Cancelled());
  EXPECT_EQ(services.rewardedVideos.shows, 1);
  services.rewardedVideos.Reward();
  services.rewardedVideos.Close();
  services.rewardedVideos.Close();
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(cancelled, 0);
  ads.CancelVideoWatch();
  EXPECT_EQ(cancelled, 0);
}

TEST_F(WrappersTest, AVideoClosedWithoutTheRewardGrantsNothingAndCancelsOnce) {
  ads.ShowVideo(Watched(), Cancelled());
  services.rewardedVideos.Close();
  // A reward that comes after the close is too late: the close has already settled the video as
  // cancelled, and neither this nor the calls below may run another action.
  services.rewardedVideos.Reward();
  services.rewardedVideos.Close();
  ads.CancelVideoWatch();
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(cancelled, 1);
}

// The cancel action and the message follow different rules. Two failures show two dialogs, yet the
// action runs once, because the first failure uses it up.
TEST_F(WrappersTest, FailuresRunTheCancelActionOnceAndShowTheTranslatedMessage) {
  ads.ShowVideo(Watched(), Cancelled());
  services.rewardedVideos.FailToShow("no fill");
  services.rewardedVideos.FailToShow("no fill");
  ads.CancelVideoWatch();
  services.rewardedVideos.Close();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(watched, 0);
  ASSERT_EQ(services.nativeDialogs.shown.size(), 2u);
  EXPECT_EQ(services.nativeDialogs.shown[0].title, "Video");
  EXPECT_EQ(services.nativeDialogs.shown[0].message, "Video failed");
  EXPECT_EQ(services.nativeDialogs.shown[0].buttons.at(0).label, "OK");
}

// With no video ready, ShowVideo cancels before it returns and does not call the service's show.
// The reward and close sent afterwards must find no action left from this attempt.
TEST_F(WrappersTest, WithoutAnAvailableVideoTheCancelRunsAtOnceAndNoVideoShows) {
  services.rewardedVideos.available = false;
  ads.ShowVideo(Watched(), Cancelled());
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(services.rewardedVideos.shows, 0);
  ASSERT_EQ(services.nativeDialogs.shown.size(), 1u);
  EXPECT_EQ(services.nativeDialogs.shown[0].message, "No video");
  services.rewardedVideos.Reward();
  services.rewardedVideos.Close();
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(cancelled, 1);
}

TEST_F(WrappersTest, ANewShowVideoReplacesTheKeptActions) {
  int first = 0;
  // Both actions of the first call raise the same counter, so 0 at the end shows that they were
  // dropped without running, the cancel one included.
  ads.ShowVideo([&] { ++first; }, [&] { ++first; });
  ads.ShowVideo(Watched(), Cancelled());
  services.rewardedVideos.Reward();
  services.rewardedVideos.Close();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(watched, 1);
}

TEST_F(WrappersTest, NativePopupMessagesCombineTheKeyAndTheRawText) {
  struct Case {
    std::optional<std::string_view> key;
    std::optional<std::string> raw;
    const char* shown;
  };
  // The key is translated and the raw text is used as given; when both are present they are joined
  // by one space, as in "Message raw". With neither, the dialog still appears, with an empty
  // message.
  const Case cases[] = {{std::nullopt, "raw", "raw"},
                        {"M", "raw", "Message raw"},
                        {"M", std::nullopt, "Message"},
                        {std::nullopt, std::nullopt, ""}};
  for (const Case& c : cases) {
    int pressed = 0;
    ads.ShowNativePopup("T", c.key, c.raw, [&] { ++pressed; });
    const auto& d = services.nativeDialogs.shown.back();
    EXPECT_EQ(d.title, "Title");
    EXPECT_EQ(d.message, c.shown);
    services.nativeDialogs.Press(0);
    // Dismissing the dialog runs the same action as pressing its button, so doing both gives 2. An
    // action passed to ShowNativePopup must therefore cope with being run more than once.
    services.nativeDialogs.Dismiss();
    EXPECT_EQ(pressed, 2);
    // The helper's number keeps step with the dialogs shown in this test: 1 after the first row
    // and 4 after the last.
    EXPECT_EQ(NativePopupHelper::popup, static_cast<int32_t>(services.nativeDialogs.shown.size()));
  }
}

TEST_F(WrappersTest, FacebookAsksForTheThreePermissionsAndRunsTheActionEvenOnFailure) {
  auto& fb = object.AddComponent<FacebookComponent>(services.socialLogin);
  fb.AwakeInit();
  EXPECT_EQ(services.socialLogin.initCalls, 1);
  EXPECT_EQ(services.socialLogin.activations, 1);
  // A second AwakeInit skips the initialisation, which is already done, but still reports an
  // activation; hence one count stays at 1 while the other rises to 2.
  fb.AwakeInit();
  EXPECT_EQ(services.socialLogin.initCalls, 1);
  EXPECT_EQ(services.socialLogin.activations, 2);
  services.socialLogin.loginSucceeds = false;
  int ran = 0;
  // The action runs although the login fails, so it only means that the attempt is over. Callers
  // have to ask IsLoggedIn for the outcome.
  fb.FBLogin([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(services.socialLogin.IsLoggedIn());
  ASSERT_EQ(services.socialLogin.requestedPermissions.size(), 1u);
  EXPECT_EQ(services.socialLogin.requestedPermissions[0],
            (std::vector<std::string>{"public_profile", "email", "user_friends"}));
  // Pausing adds no activation and resuming adds one. The pause reaches the component through the
  // engine, without a direct call from the test.
  m.engine.SetApplicationPaused(true);
  EXPECT_EQ(services.socialLogin.activations, 2);
  m.engine.SetApplicationPaused(false);
  EXPECT_EQ(services.socialLogin.activations, 3);
}

TEST_F(WrappersTest, TheSocialLoginGivesItsTokenOnlyWhileLoggedIn) {
  auto& fb = object.AddComponent<FacebookComponent>(services.socialLogin);
  EXPECT_FALSE(fb.IsLoggedIn());
  EXPECT_EQ(fb.AccessToken(), "");
  // An empty callback is accepted, so a login can be started without waiting for its end.
  fb.FBLogin({});
  EXPECT_TRUE(fb.IsLoggedIn());
  EXPECT_EQ(fb.AccessToken(), "fb-token");
  EXPECT_EQ(fb.UserId(), "fb-user");
  fb.FBLogout();
  EXPECT_FALSE(fb.IsLoggedIn());
  EXPECT_EQ(fb.AccessToken(), "");
  EXPECT_EQ(fb.UserId(), "");
  EXPECT_EQ(services.socialLogin.logOuts, 1);
}

TEST_F(WrappersTest, AnAppRequestGivesItsRecipientsAndNoneWhenItFails) {
  auto& fb = object.AddComponent<FacebookComponent>(services.socialLogin);
  std::vector<std::vector<std::string>> answers;
  // Runs for the refused request too, with an empty list. A caller therefore hears back either way
  // and recognises failure by the missing recipients.
  const auto keep = [&](const std::vector<std::string>& to) { answers.push_back(to); };
  platform::services::SocialAppRequest request;
  request.message = "Come and play";
  // Logged out, the network refuses it.
  fb.FBAppRequest(request, keep);
  fb.FBLogin({});
  fb.FBAppRequest(request, keep);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0].empty());
  EXPECT_EQ(answers[1], services.socialLogin.appRequestRecipients);
  EXPECT_FALSE(answers[1].empty());
  // The refused request was also passed to the service and recorded, which is why the accepted one
  // sits at index 1.
  ASSERT_EQ(services.socialLogin.appRequests.size(), 2u);
  EXPECT_EQ(services.socialLogin.appRequests[1].message, "Come and play");
}

TEST_F(WrappersTest, GameServicesSignOutForgetsTheAccount) {
  auto& gp = object.AddComponent<GooglePlayComponent>(services.gameServices);
  gp.GooglePlayLogin({});
  EXPECT_EQ(gp.UserId(), "gp-user");
  gp.SignOut();
  EXPECT_EQ(gp.UserId(), "");
  EXPECT_EQ(services.gameServices.signOuts, 1);
}

TEST_F(WrappersTest, GamesServicesPassOnTheSignInResult) {
  auto& gp = object.AddComponent<GooglePlayComponent>(services.gameServices);
  gp.AwakeInit();
  EXPECT_EQ(services.gameServices.activations, 1);
  std::vector<bool> results;
  gp.GooglePlayLogin([&](bool ok) { results.push_back(ok); });
  // The second sign-in is made to fail while the account is already signed in, and the callback
  // must still receive false. Unlike the Facebook login action, this one carries the result.
  services.gameServices.signInSucceeds = false;
  gp.GooglePlayLogin([&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(WrappersTest, AttributionStartsWithTheBuildKeyAndDebugOnlyForDevelopers) {
  auto& af = object.AddComponent<AppsFlyerComponent>(services.attribution, services.device);
  af.Init(false, "player-9");
  EXPECT_EQ(services.attribution.devKey, "TrelkOfflineAttrKey000");
  EXPECT_EQ(services.attribution.customerUserId, "player-9");
  EXPECT_FALSE(services.attribution.debug);
  EXPECT_EQ(services.attribution.appId, services.device.appIdentifier);
  // The callback target is the name of the game object that holds the component, as given to
  // CreateObject in the fixture, so renaming that object changes where the answers go.
  EXPECT_EQ(services.attribution.callbackObject, "GlobalContext");
  af.Init(true, "player-9");
  EXPECT_TRUE(services.attribution.debug);
}

TEST_F(WrappersTest, ALocalNotificationIsScheduledMinutesAheadWithTheAppsLook) {
  // The delay is given in minutes and handed on in seconds: 120 * 60 = 7200. The title is not a
  // parameter; it comes from the product name of the device bound in the fixture.
  LocalNotificationHelper::ScheduleLocalNotification(120, "Free video");
  ASSERT_EQ(services.localNotifications.scheduled.size(), 1u);
  const auto& n = services.localNotifications.scheduled[0];
  EXPECT_EQ(n.delaySeconds, 7200);
  EXPECT_EQ(n.title, services.device.productName);
  EXPECT_EQ(n.body, "Free video");
  // Comparing the three channels as one tuple checks them in the order red, green, blue, so
  // swapped channels would fail as well.
  EXPECT_EQ(std::tie(n.accentRed, n.accentGreen, n.accentBlue),
            std::make_tuple(uint8_t{242}, uint8_t{55}, uint8_t{65}));
}

}  // namespace
