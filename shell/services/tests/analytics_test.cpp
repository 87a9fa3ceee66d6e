/*
 * Checks which events and parameters AnalyticsHelper hands to the analytics, social and
 * attribution services, and which settings DeltaDNAComponent starts analytics with. Offline
 * services record the calls, and the tests read those records. InitDependencies itself sends
 * "appLoaded" to analytics and attribution, so the event counts include it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player_services.h"
#include "shell/services/analytics.h"
#include "shell/services/testing/log_recorder.h"

namespace {

using trelk::game::model::Currency;
using trelk::game::model::PlayerTO;

// Builds a player whose values follow from the arguments: level 3 gives a trophy score of 30. It
// holds Coins and 7 Premium but no Keys, so tests can see how a missing currency is reported.
PlayerTO Player(const std::string& id, int32_t level, int32_t coins) {
  PlayerTO p;
  p.playerId = id;
  p.profile.GetOrCreate().level = level;
  p.profile->playerName = "name-" + id;
  p.profile->totalTrophyScore = level * 10;
  p.coreInfo.GetOrCreate().currencies.Add("Coins", Currency("Coins", coins));
  p.coreInfo->currencies.Add("Premium", Currency("Premium", 7));
  return p;
}

// Starts the analytics service before each test, because events sent to an idle one are dropped.
// The helper is declared after the three services it is built from, so they exist first and are
// destroyed last.
class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() { analytics.StartSdk("k", "c", "e", "u"); }
  platform::services::OfflineAnalyticsService analytics;
  platform::services::OfflineSocialLoginService social;
  platform::services::OfflineAttributionService attribution;
  AnalyticsHelper helper{analytics, social, attribution};
  UserProfile profile;
  shell_testing::LogRecorder log;

  // Needs at least one recorded event; on an empty list back() is undefined.
  const platform::services::EventParams& Last() const { return analytics.events.back().params; }
};

TEST_F(AnalyticsTest, AttributesComeInOrderWithoutTheUserIdAndFollowTheCurrentPlayer) {
  // The player is set before InitDependencies because the "appLoaded" event sent there already
  // carries the player's attributes.
  profile.SetPlayer(Player("p1", 3, 100));
  helper.InitDependencies(profile, false);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].name, "appLoaded");
  EXPECT_EQ(attribution.events.at(0).name, "appLoaded");
  // Collects the keys as they are stored, so the comparison checks their order as well as their
  // presence.
  std::vector<std::string> keys;
  for (auto it = Last().begin(); it != Last().end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"userLevel", "userScore", "userXP", "userKeysAmount",
                                            "userPremiumAmount", "userCoinsAmount", "userName"}));
  EXPECT_EQ(Last()["userCoinsAmount"], 100);
  // The player has no Keys entry, and the attribute is still sent, as 0.
  EXPECT_EQ(Last()["userKeysAmount"], 0);
  EXPECT_EQ(helper.GetPlayerAttrs()["userID"], "p1");

  // A reload and another account's login replace the cached player: the
  // next event carries the new one.
  profile.SetPlayer(Player("p2", 8, 5));
  helper.LogEventNewHero("hero-a");
  EXPECT_EQ(Last()["userLevel"], 8);
  EXPECT_EQ(Last()["userName"], "name-p2");
  EXPECT_EQ(Last()["heroID"], "hero-a");
  EXPECT_EQ(helper.GetPlayerAttrs()["userID"], "p2");
  // Without a player the attributes are empty, not those of the last one.
  profile.player.reset();
  EXPECT_TRUE(helper.GetPlayerAttrs().empty());
}

TEST_F(AnalyticsTest, EventsBeforeTheServiceStartedAreDropped) {
  // StartSdk is never called on this service, so both the "appLoaded" of InitDependencies and the
  // level-up must vanish.
  platform::services::OfflineAnalyticsService idle;
  AnalyticsHelper h(idle, social, attribution);
  h.InitDependencies(profile, false);
  h.LogPlayerLevelUp(2);
  EXPECT_TRUE(idle.events.empty());
}

TEST_F(AnalyticsTest, FacebookEventsCarryTheUserIdWhenTheServiceIsInitialised) {
  profile.SetPlayer(Player("p1", 3, 100));
  helper.InitDependencies(profile, false);
  // The last argument asks for the event to go to Facebook too, but nothing reaches that service
  // until it is initialised; the same call is then repeated with the flag set.
  helper.LogEvent("custom", helper.GetPlayerAttrs(), true);
  EXPECT_TRUE(social.appEvents.empty());
  social.initialized = true;
  helper.LogEvent("custom", helper.GetPlayerAttrs(), true);
  ASSERT_EQ(social.appEvents.size(), 1u);
  EXPECT_EQ(social.appEvents[0].params["userID"], "p1");
  EXPECT_EQ(social.appEvents[0].valueToSum, 1);
  // The same attributes went to both services: Facebook's copy keeps the user id, while the
  // analytics copy has it removed.
  EXPECT_FALSE(Last().contains("userID"));
}

TEST_F(AnalyticsTest, APurchaseReportsDollarsToFacebookAndAttributionAndCentsAsRealCurrency) {
  profile.SetPlayer(Player("p1", 3, 100));
  helper.InitDependencies(profile, true);
  social.initialized = true;
  // The price is given in cents: 499 becomes 4.99 dollars for Facebook and the text "4.99" for
  // attribution, while analytics keeps 499.
  helper.LogEventIAP("gems1", "Gem pack", 499, {Currency("Premium", 50)}, "rcpt", "tx1");
  ASSERT_EQ(social.purchases.size(), 1u);
  EXPECT_DOUBLE_EQ(social.purchases[0].amount, 4.99);
  EXPECT_EQ(social.purchases[0].currency, "USD");
  EXPECT_EQ(analytics.events.back().name, "transaction");
  EXPECT_EQ(Last()["productsSpent"]["realCurrency"]["realCurrencyAmount"], 499);
  EXPECT_EQ(Last()["productsReceived"]["virtualCurrencies"][0]["virtualCurrencyAmount"], 50);
  // The first attribution event is the "appLoaded" from InitDependencies, the second the purchase.
  ASSERT_EQ(attribution.events.size(), 2u);
  EXPECT_EQ(attribution.events[1].name, "af_purchase");
  EXPECT_EQ(attribution.events[1].values.at("af_revenue"), "4.99");
  // Outside production no attribution purchase goes out.
  AnalyticsHelper dev(analytics, social, attribution);
  dev.InitDependencies(profile, false);
  dev.LogEventIAP("gems1", "Gem pack", 499, {}, "rcpt", "tx2");
  // The third event is the second helper's own "appLoaded"; its purchase added none.
  EXPECT_EQ(attribution.events.size(), 3u);
  EXPECT_EQ(attribution.events[2].name, "appLoaded");
}

// A revive by video gives "Ads" and reports a VideoAd as spent; one paid for gives "Gems" and the
// amount, here 30.
TEST_F(AnalyticsTest, RevivesSetHowThePlayerWasRevived) {
  helper.InitDependencies(profile, false);
  EXPECT_EQ(helper.isRevivedBy, "No");
  helper.LogBattleRevive(true, 0);
  EXPECT_EQ(helper.isRevivedBy, "Ads");
  EXPECT_EQ(Last()["productsSpent"]["virtualCurrencies"][0]["virtualCurrencyName"], "VideoAd");
  helper.LogBattleRevive(false, 30);
  EXPECT_EQ(helper.isRevivedBy, "Gems");
  EXPECT_EQ(Last()["productsSpent"]["virtualCurrencies"][0]["virtualCurrencyAmount"], 30);
}

TEST_F(AnalyticsTest, PassiveTutorialTimeRoundsHalvesToEven) {
  // The date is arbitrary, as only the time elapsed since it counts.
  helper.passiveTutorialStartedTimeMS = common::DateTime::FromCivil(2026, 1, 1);
  // Exact halves go to the even second: 90.5 gives 90 but 91.5 gives 92, and -1.5 gives -2. The
  // values one millisecond either side of 90.5 show that only the exact half is treated this way.
  const std::pair<int64_t, int64_t> cases[] = {{90'500, 90}, {91'500, 92}, {90'499, 90},
                                               {90'501, 91}, {0, 0},       {-1'500, -2}};
  for (const auto& [ms, seconds] : cases) {
    EXPECT_EQ(helper.GetPassiveTutorialCompletionTimeInSecs(
                  helper.passiveTutorialStartedTimeMS.AddMilliseconds(ms)),
              seconds)
        << ms;
  }
}

TEST_F(AnalyticsTest, LevelUpsSendTheCoinsTransactionFirst) {
  helper.InitDependencies(profile, false);
  helper.LogHeroLevelUp("h1", 4, 250);
  // Stops the test before size() - 2 could wrap around on a short list.
  ASSERT_GE(analytics.events.size(), 3u);
  // The level-up event is last, so the transaction must be the one just before it.
  const auto& tx = analytics.events[analytics.events.size() - 2];
  EXPECT_EQ(tx.name, "transaction");
  EXPECT_EQ(tx.params["transactionName"], "heroLevelUp");
  EXPECT_EQ(tx.params["productsSpent"]["virtualCurrencies"][0]["virtualCurrencyType"], "GRIND");
  EXPECT_EQ(analytics.events.back().name, "heroLevelUp");
  EXPECT_EQ(Last()["coinsCost"], 250);
}

// Equal rewards are merged into one item each: 10 and 5 Coins give 15, and "i1" twice gives an
// amount of 2. Coins come first, then the icon.
TEST_F(AnalyticsTest, AGachaSumsItsRewardsAndReportsWhatWasSpent) {
  helper.InitDependencies(profile, false);
  trelk::gameconfig::GatchaTemplate gacha;
  gacha.gatchaId = "g1";
  struct Case {
    int32_t premium, keys;
    bool video;
    const char* spent;  // nullptr: nothing
  };
  // The rows show which cost wins when several are set: Premium before Keys, Keys before the
  // video. The first row sets all three and still reports only Premium.
  const Case cases[] = {{5, 3, true, "Premium"}, {0, 3, true, "Keys"}, {0, 0, true, "VideoAd"},
                        {0, 0, false, nullptr}};
  for (const Case& c : cases) {
    // The template is reused, so every row must overwrite all three cost fields.
    gacha.costPremium = c.premium;
    gacha.costKeys = c.keys;
    gacha.isCommercialReward = c.video;
    helper.LogEventOpenGacha(gacha, false, {Currency("Coins", 10), Currency("Coins", 5)},
                             {"i1", "i1"});
    EXPECT_EQ(analytics.events.back().name, "openGachaRewards");
    const auto& items = Last()["productsReceived"]["items"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["itemAmount"], 15);
    EXPECT_EQ(items[1]["itemType"], "Icon");
    EXPECT_EQ(items[1]["itemAmount"], 2);
    if (c.spent == nullptr) {
      // A free gacha reports an empty spent object, not a currency with amount 0.
      EXPECT_TRUE(Last()["productsSpent"].empty());
    } else {
      EXPECT_EQ(Last()["productsSpent"]["virtualCurrencies"][0]["virtualCurrencyName"], c.spent);
    }
  }
}

TEST_F(AnalyticsTest, ABattleStartResetsTheReviveAndNamesTheHeroesInOrder) {
  helper.InitDependencies(profile, false);
  // Sets the revive to "Ads" first, so that the "No" expected after the start proves a reset and
  // not just the initial value.
  helper.LogBattleRevive(true, 0);
  trelk::gameconfig::MapLevelTemplate level;
  level.levelId = "arena";
  trelk::gameconfig::MapTemplate map;
  map.isSinglePlayerMap = true;
  helper.LogEventBattleStart(level, map, {"h1_3", "h2_1"});
  EXPECT_EQ(helper.isRevivedBy, "No");
  EXPECT_EQ(Last()["battleType"], "single");
  EXPECT_EQ(Last()["hero1"], "h1_3");
  EXPECT_EQ(Last()["hero2"], "h2_1");
  // The level's difficulty was never set, and the parameter is left out.
  EXPECT_FALSE(Last().contains("levelDifficulty"));
}

// The parameters in their order; lags and rejected events only when above 0;
// the playtime in truncated whole seconds; the revive of this battle.
TEST_F(AnalyticsTest, ABattleEndNamesItsResultRewardsLagsAndPlaytime) {
  helper.InitDependencies(profile, false);
  // Done before the battle ends, so the report below must say "Gems".
  helper.LogBattleRevive(false, 20);
  // Left at its defaults, the map is not a single player one, which makes the battle type "pvp".
  trelk::gameconfig::MapTemplate map;
  AnalyticsHelper::BattleEndReport report;
  report.mapLevelId = "arena";
  report.result = trelk::model::BattleRewardType::Win;
  report.numOfRealPlayers = 2;
  report.totalPlayers = 6;
  report.map = &map;
  report.levelDifficulty = "";
  report.rewardCoins = 40;
  report.rewardTrophies = 12;
  report.averageLag = 35;
  // Set to 0 on purpose: a lag of 0 is left out of the event, as is the opponent's minimum, which
  // this test never sets.
  report.minLag = 0;
  report.maxLag = 90;
  report.maxOpponentLag = 120;
  report.averageFPS = 59.5;
  // 1799 ticks of 100 ms are 179.9 seconds, reported as 179; rounding would give 180.
  report.tickNumber = 1799;
  report.tickIntervalMs = 100;
  helper.LogEventBattleEnd(report);
  EXPECT_EQ(analytics.events.back().name, "battleEnded");
  const auto& p = Last();
  EXPECT_EQ(p["battleResult"], "Win");
  EXPECT_EQ(p["battleType"], "pvp");
  EXPECT_FALSE(p.contains("levelDifficulty")) << "an empty difficulty is left out";
  EXPECT_EQ(p["rewardCoins"], 40);
  // Unlike the lags, a reward that was never set is still sent, as 0.
  EXPECT_EQ(p["rewardKeys"], 0);
  EXPECT_EQ(p["approximateAverageLag"], 35);
  EXPECT_FALSE(p.contains("minLag"));
  EXPECT_EQ(p["maxOpponentLag"], 120);
  EXPECT_FALSE(p.contains("minOpponentLag"));
  EXPECT_FALSE(p.contains("numRejectedEvents"));
  EXPECT_EQ(p["playtimeDuration"], 179);
  EXPECT_EQ(p["trelkLength"], 1);
  EXPECT_EQ(p["revived"], "Gems");

  // Only the changed fields are set again; the rest of the report carries over from the first
  // event.
  report.result = trelk::model::BattleRewardType::Draw;
  report.rejectedEvents = 3;
  report.levelDifficulty = "hard";
  helper.LogEventBattleEnd(report);
  EXPECT_EQ(Last()["battleResult"], "Draw");
  EXPECT_EQ(Last()["numRejectedEvents"], 3);
  EXPECT_EQ(Last()["levelDifficulty"], "hard");
}

TEST(DeltaDNAComponentTest, TheEnvironmentKeyFollowsTheDeveloperFlag) {
  platform::services::OfflineAnalyticsService analytics;
  platform::services::OfflineDeviceInfo device;
  shell_testing::LogRecorder log;
  DeltaDNAComponent component(analytics, device);
  component.Init(true, "p1");
  EXPECT_EQ(analytics.environmentKey, DeltaDNAComponent::ENVIRONMENT_DEV_KEY);
  // The version is spelled out here, so changing the one the component sends means changing this
  // line too.
  EXPECT_EQ(analytics.clientVersion, "1.1.12.2");
  EXPECT_EQ(analytics.userId, "p1");
  EXPECT_TRUE(analytics.debugLogging);
  DeltaDNAComponent live(analytics, device);
  // The first component left debug logging on in the shared service. Clearing it here makes the
  // last check show that a live start does not turn it on.
  analytics.debugLogging = false;
  live.Init(false, "p1");
  EXPECT_EQ(analytics.environmentKey, DeltaDNAComponent::ENVIRONMENT_LIVE_KEY);
  EXPECT_FALSE(analytics.debugLogging);
}

}  // namespace
