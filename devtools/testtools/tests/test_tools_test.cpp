/*
 * Runs the developer tools against a made-up client scene and checks what they deliver or show.
 * ToolSetup supplies the leagues and the one map level, and the fixture adds a bronze player and
 * listeners that copy incoming notifications into `received`. The notification cases call a tool
 * and look at `received` straight afterwards, with no scene step between, so they rely on delivery
 * being synchronous. The frame counter, bubble and placed-tool cases do step the scene, because
 * their work happens in Start, Update or a task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "devtools/testtools/test_tools.h"
#include "gameconfig/game_config.h"
#include "net/backend/repositories.h"
#include "player/player_state.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace model = trelk::game::model;
using devtools::FPSDisplay;
using devtools::LeaderboardSeasonEndTest;
using devtools::LeagueChangeNotificationTest;
using model::NotificationTO;
using model::NotificationType;

// The leagues go in as silver, bronze, gold, which is neither trophy nor alphabetical order.
// Finding silver at index 1 of a tool's sorted list therefore shows that it sorts by required
// trophies.
dialogs_testing::DialogSceneSetup ToolSetup() {
  dialogs_testing::DialogSceneSetup setup;
  auto& config = setup.config;
  const auto league = [&](const char* id, int32_t trophies, const char* gacha,
                          std::vector<std::pair<int32_t, const char*>> tiers) {
    trelk::gameconfig::LeagueTemplate l;
    l.id = id;
    l.requiredTrophies = trophies;
    l.gachaForInitialAchievement = gacha;
    // A tier's minPosition acts as the last place it covers: with tiers 3 and 10, place 2 falls in
    // the first, place 4 in the second and place 11 in neither.
    for (const auto& [minPosition, tierGacha] : tiers) {
      auto& tier = l.leaderboardRewards.emplace_back();
      tier.minPosition = minPosition;
      tier.gachaId = tierGacha;
    }
    config.leagues.Add(id, l);
  };
  league("silver", 400, "silverChest", {{3, "silverTop3"}, {10, "silverTop10"}});
  league("bronze", 0, "bronzeChest", {});
  league("gold", 1000, "goldChest", {{1, "goldFirst"}});
  trelk::gameconfig::MapLevelTemplate level;
  level.levelId = "arena-1";
  level.rewardsForPvPWin = {model::Currency("Coins", 30), model::Currency("Keys", 2)};
  config.mapLevels.Add("arena-1", level);
  return setup;
}

class TestToolsTest : public ::testing::Test {
 protected:
  // The player starts in the lowest league with 50 trophies, so a move up must change the score.
  // The three deck heroes account for three of the five currencies in the battle case.
  TestToolsTest() {
    model::PlayerTO& p = scene.player.player.GetOrCreate();
    model::PlayerProfileTO& profile = p.profile.GetOrCreate();
    profile.currentLeague = "bronze";
    profile.totalTrophyScore = 50;
    model::HeroDeck deck;
    deck.heroes = {"knight", "archer", "mage"};
    profile.decks.Set(0, deck);
    // The league tool sends each change under the same id, so a recorded notification is removed
    // before the next one arrives under that id.
    for (NotificationType type : {NotificationType::LeagueChange, NotificationType::LeaderboardRewards,
                                  NotificationType::BattleRewards}) {
      scene.context->notificationRepository->AddReceiveListener(
          type, [this](const NotificationTO& n) {
            received.push_back(n);
            // As the listeners do once the player has seen it.
            scene.context->notificationRepository->RemoveNotification(n.notificationId.value_or(""));
          });
    }
  }
  // The shared league tool is held in a static pointer that would outlast this test. This body
  // runs before the `scene` member is destroyed, so the engine is still there to find the tool's
  // object and step once more.
  ~TestToolsTest() override {
    if (auto* tool = scene.M().engine.FindObject(LeagueChangeNotificationTest::kObjectName)) tool->Destroy();
    scene.Step();
  }

  // Dereferences both the player and the profile, which the fixture's constructor has filled in.
  model::PlayerProfileTO& Profile() { return *scene.player.player->profile; }

  dialogs_testing::DialogScene scene{ToolSetup()};
  // In order of delivery. A push_back may move the elements, so a reference into this vector must
  // not be used after the next delivery.
  std::vector<NotificationTO> received;
};

// Starts from bronze: up gives silver, then down from bronze gives nothing, a jump to the last
// league gives gold, and up from gold gives nothing.
TEST_F(TestToolsTest, TheLeagueToolMovesUpAndDownAsTheBackendWouldAndKeepsTheClock) {
  const int64_t before = scene.context->serverTime.NowMs();
  LeagueChangeNotificationTest& tool = LeagueChangeNotificationTest::Instance(scene.M().engine);
  EXPECT_EQ(&LeagueChangeNotificationTest::Instance(scene.M().engine), &tool) << "one shared tool";
  tool.InitDependencies(*scene.context);
  ASSERT_EQ(tool.sortedLeagues.size(), 3u);
  EXPECT_EQ(tool.sortedLeagues[1]->id, "silver");

  tool.IncreaseLeague();
  ASSERT_EQ(received.size(), 1u);
  // Valid until the next notification is recorded; its last use comes before GoToLastLeague.
  const NotificationTO& up = received[0];
  EXPECT_EQ(up.notificationType, NotificationType::LeagueChange);
  EXPECT_EQ(up.notificationId, "leagueChangeId1");
  ASSERT_TRUE(up.leagueChangeNotificationTO);
  EXPECT_EQ(up.leagueChangeNotificationTO->newLeagueId, "silver");
  EXPECT_TRUE(up.leagueChangeNotificationTO->firstTime);
  EXPECT_EQ(up.leagueChangeNotificationTO->gachaId, "silverChest");
  // The score is raised from 50 to silver's required 400, so it agrees with the new league.
  EXPECT_EQ(Profile().totalTrophyScore, 400);
  EXPECT_LT(std::llabs(scene.context->serverTime.NowMs() - before), 60'000) << "the made-up reply keeps the clock";

  // Nothing moves the player's league here but the listeners: below the
  // lowest league there is nowhere to go.
  Profile().currentLeague = "bronze";
  tool.DecreaseLeague();
  EXPECT_EQ(received.size(), 1u);
  // Goes from bronze straight to gold, passing over silver, with one notification and not one per
  // league.
  tool.GoToLastLeague();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].notificationId, "leagueChangeId1") << "every change has the same id";
  EXPECT_EQ(received[1].leagueChangeNotificationTO->newLeagueId, "gold");
  EXPECT_EQ(Profile().totalTrophyScore, 1000);
  Profile().currentLeague = "gold";
  tool.IncreaseLeague();
  EXPECT_EQ(received.size(), 2u) << "nothing above the top league";
}

// `leagueNumber` indexes the sorted list, so 0 is bronze, 1 silver and 2 gold.
TEST_F(TestToolsTest, ASeasonEndCarriesTheMedalOfThePlaceAndTheFirstTierThatHoldsIt) {
  auto& tool = scene.M().engine.CreateObject("Season").AddComponent<LeaderboardSeasonEndTest>();
  tool.InitDependencies(*scene.context);
  // Medal and chest are decided separately: silver's place 4 has a chest but no medal, while
  // bronze's first place has a medal but no chest, as bronze has no tiers. Place 11 in silver gets
  // neither, yet the notification is still made.
  struct Case {
    int32_t league, position;
    std::optional<model::LeaderboardChampion> icon;
    std::optional<std::string> gacha;
  } cases[] = {
      {1, 1, model::LeaderboardChampion::LastLeagueSeasonFirst, "silverTop3"},
      {1, 2, model::LeaderboardChampion::LastLeagueSeasonSecond, "silverTop3"},
      {1, 4, std::nullopt, "silverTop10"},
      {1, 11, std::nullopt, std::nullopt},
      {0, 1, model::LeaderboardChampion::LastLeagueSeasonFirst, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.league) + " at " + std::to_string(c.position));
    tool.leagueNumber = c.league;
    tool.finishPosition = c.position;
    const auto n = tool.CreateLeaderboardRewardsNotification("season");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->notificationType, NotificationType::LeaderboardRewards);
    const auto& rewards = *n->leaderboardRewardsNotificationTO;
    EXPECT_EQ(rewards.position, c.position);
    EXPECT_EQ(rewards.gachaId, c.gacha);
    ASSERT_EQ(static_cast<bool>(rewards.iconInfo), c.icon.has_value());
    if (c.icon) {
      EXPECT_EQ(rewards.iconInfo->icon, *c.icon);
      // The medal runs out five minutes after the server's present time; the five seconds of slack
      // cover the time between making and checking it.
      EXPECT_NEAR(static_cast<double>(rewards.iconInfo->expiryTime - scene.context->serverTime.NowMs()), 300'000.0,
                  5'000.0);
    }
  }
  // With three leagues the last valid index is 2, so 3 is the first one out of range.
  tool.leagueNumber = 3;
  EXPECT_FALSE(tool.CreateLeaderboardRewardsNotification("season"));
  tool.SendNotification();
  EXPECT_TRUE(received.empty()) << "a league outside the list sends nothing";
  tool.leagueNumber = 2;
  tool.finishPosition = 1;
  tool.SendNotification();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].leaderboardRewardsNotificationTO->gachaId, "goldFirst");
}

// A loss is used for the full check because it receives the level's win rewards too; the trophy
// change is what sets it apart from a win.
TEST_F(TestToolsTest, ABattleResultPaysTheLevelsWinRewardsAndAPieceOfEachDeckHero) {
  BattleContext battle;
  auto& tool = scene.M().engine.CreateObject("Result").AddComponent<devtools::BattleResultTest>();
  tool.random.seed(7);
  tool.InitDependencies(battle, *scene.context);
  tool.mapLevelTemplateId = "arena-1";
  tool.TestPVPLoss();
  ASSERT_EQ(received.size(), 1u);
  // Must not be used after TestPVPWin, whose delivery can move the elements of `received`.
  const auto& rewards = *received[0].battleRewardsNotificationTO;
  EXPECT_EQ(rewards.trophyChange, -8);
  EXPECT_EQ(rewards.mapLevelTemplateId, "arena-1");
  // Two currencies from the level, then one hero piece for each of the three deck heroes, in deck
  // order.
  ASSERT_EQ(rewards.rewardedCurrencies.size(), 5u);
  EXPECT_EQ(rewards.rewardedCurrencies[0].currencyTemplateId, "Coins");
  EXPECT_EQ(rewards.rewardedCurrencies[1].currencyTemplateId, "Keys");
  const char* heroes[] = {"HeroPieceknight", "HeroPiecearcher", "HeroPiecemage"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rewards.rewardedCurrencies[2 + i].currencyTemplateId, heroes[i]);
    EXPECT_GE(rewards.rewardedCurrencies[2 + i].amount, 1);
    EXPECT_LE(rewards.rewardedCurrencies[2 + i].amount, 2);
  }
  // Integer division drops the part minute: an expiry 30 minutes ahead, read a few milliseconds
  // later, counts as 29. The upper bound admits anything short of 150 minutes.
  const int64_t minutes = (received[0].expirationDate - scene.context->serverTime.NowMs()) / 60'000;
  EXPECT_GE(minutes, 29);
  EXPECT_LE(minutes, 149);
  tool.TestPVPWin();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].battleRewardsNotificationTO->trophyChange, 8);

  tool.mapLevelTemplateId = "nowhere";
  tool.TestPVPDraw();
  EXPECT_EQ(received.size(), 2u) << "an unknown level sends nothing";
}

// The colours pin the scale: 15 fps lies halfway from red to yellow, and 120 fps stays at the
// green that 60 fps already reaches.
TEST_F(TestToolsTest, TheCounterSettlesOnTheFrameRateInItsColour) {
  struct Case {
    double fps;
    const char* text;
    platform::ui::Color color;
  } cases[] = {
      {30, "33.3 ms (30 fps)", {1, 1, 0, 1}},
      {60, "16.7 ms (60 fps)", {0, 1, 0, 1}},
      {120, "8.3 ms (120 fps)", {0, 1, 0, 1}},
      {15, "66.7 ms (15 fps)", {1, 0.5f, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FPSDisplay& fps = devtools::MakeFpsDisplay(*scene.dialogs);
    fps.Init(true);
    // The shown time is smoothed, so 400 equal frames let the starting value fade before the text
    // is compared exactly.
    scene.Step(400, 1.0 / c.fps);
    EXPECT_EQ(fps.fpsText->PlainText(), c.text);
    const platform::ui::Color shown = fps.fpsText->GetColor();
    EXPECT_NEAR(shown.r, c.color.r, 0.01);
    EXPECT_NEAR(shown.g, c.color.g, 0.01);
    EXPECT_NEAR(shown.b, c.color.b, 0.01);
    // Removing the counter and stepping once clears it before the next pass makes another under
    // the same parent.
    fps.Init(false);
    scene.Step();
  }
  EXPECT_EQ(scene.M().engine.FindObject("FPSDisplay"), nullptr) << "hidden counters are gone";
}

// No bubble is assigned, so this covers the counting and the order of speakers, not the display.
TEST_F(TestToolsTest, TheBubbleTesterNumbersItsMessagesAndCyclesTheSpeakers) {
  auto& tester = scene.M().engine.CreateObject("Bubble").AddComponent<devtools::MessageBubbleTester>();
  scene.Step();
  EXPECT_EQ(scene.M().engine.GetTime().TargetFrameRate(), 30);
  std::vector<size_t> speakers;
  for (int i = 0; i < 4; ++i) {
    // Read before the click, since the click's task moves the index on to the next speaker.
    speakers.push_back(tester.heroIndex);
    tester.OnClick();
    scene.Step(3);
  }
  EXPECT_EQ(tester.numMessages, 4);
  EXPECT_EQ(speakers, (std::vector<size_t>{0, 1, 2, 0}));
  EXPECT_EQ(tester.GenerateMessage(), "Message 5");
}

TEST_F(TestToolsTest, AResolutionChangerTakesItselfOut) {
  scene.M().engine.CreateObject("Resolution").AddComponent<devtools::ResolutionChanger>();
  scene.Step();
  EXPECT_EQ(scene.M().engine.FindObject("Resolution"), nullptr);
}

}  // namespace

namespace {

// `first` is made beforehand so that there is a shared tool to displace. The placed one has no
// leagues until the scene steps and it finds the context; once it is destroyed, Instance goes back
// to `first`, which was never removed.
TEST_F(TestToolsTest, ALeagueToolPlacedInASceneWaitsForTheContextAndBecomesTheSharedOne) {
  LeagueChangeNotificationTest& first = LeagueChangeNotificationTest::Instance(scene.M().engine);
  auto& placed = scene.M().engine.CreateObject("Placed").AddComponent<LeagueChangeNotificationTest>();
  EXPECT_TRUE(placed.sortedLeagues.empty());
  scene.Step(2);
  EXPECT_EQ(placed.sortedLeagues.size(), 3u);
  EXPECT_EQ(&LeagueChangeNotificationTest::Instance(scene.M().engine), &placed);
  EXPECT_NE(&first, &placed);
  placed.Object().Destroy();
  scene.Step();
  EXPECT_EQ(&LeagueChangeNotificationTest::Instance(scene.M().engine), &first) << "an existing tool, not a new one";
}

}  // namespace
