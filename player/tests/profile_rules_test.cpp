// The profile, world-map node and battle-slot rules and the champion icons.
#include "player/profile_rules.h"

#include <gtest/gtest.h>

#include "gameconfig/testing/fixture_builder.h"

namespace {

using trelk::game::model::BattleSlotTO;
using trelk::game::model::Currency;
using trelk::game::model::LeaderboardChampion;
using trelk::game::model::PlayerCoreTO;
using trelk::game::model::PlayerHeroesTO;
using trelk::game::model::PlayerHeroTO;
using trelk::game::model::PlayerProfileTO;
using trelk::game::model::ResultType;
using trelk::gameconfig::BattleModeType;
using trelk::gameconfig::BattleSlotTemplate;
using trelk::gameconfig::MapLevelTemplate;
using trelk::gameconfig::WorldMapNode;
namespace fx = trelk::gameconfig::fixtures;

// Unix milliseconds of a UTC time.
int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  // Subtracting the epoch's ticks first makes the count start at the epoch, and the division then
  // turns ticks into milliseconds. The default arguments give midnight, so At(2027, 1, 2) is the
  // very start of 2 January.
  const common::DateTime t = common::DateTime::FromCivil(year, month, day, hour, minute, second, ms);
  return (t.Ticks() - common::DateUtils::epoch.Ticks()) / common::DateTime::TicksPerMillisecond;
}

// Holds the state the rules read: a silver-league player, an empty wallet, no nodes and a
// simulated clock. The rules get these as arguments, so a test can edit a member between two calls
// and the next call sees the change. GoogleTest builds a new fixture for each test, so no edit
// leaks into another one.
class ProfileRules : public ::testing::Test {
 protected:
  // Silver has one league below it and one above, so both outcomes of a league comparison can be
  // reached from the same profile.
  ProfileRules() : core(notifier), players(core, profiles) {
    leagues.Add("bronze", fx::League("bronze", 0));
    leagues.Add("silver", fx::League("silver", 200));
    leagues.Add("gold", fx::League("gold", 400));
    profile.currentLeague = "silver";
  }
  // Stores a node with no dates, weekdays, cost or league set here and returns the stored element,
  // not the local one. Callers rely on that: they set fields through the reference and the rules
  // then read them from the collection.
  WorldMapNode& Node(const std::string& id) {
    WorldMapNode node;
    node.id = id;
    node.mapLevelTemplateId = "level-1";
    nodes.Set(id, node);
    return *nodes.Find(id);
  }
  // Sets the clock on each call, so a test has to pass the time it means and can't inherit one
  // from an earlier check. Code that calls the services directly must set clock.time itself.
  WorldMapNodeAvailable State(const std::string& id, int64_t now, bool checkLeague = true) {
    clock.time = now;
    return players.GetWorldMapNodeAvailabilityState(id, clock, profile, wallet, nodes, leagues,
                                                    checkLeague);
  }

  // Members are constructed in declaration order. The notifier goes into core, and core and
  // profiles go into players, so these four must stay in this order.
  GameEventNotifier notifier;
  PlayerCoreService core;
  PlayerProfileService profiles;
  PlayerService players;
  common::SimulatedTime clock;
  PlayerProfileTO profile;
  PlayerCoreTO wallet;
  PlayerService::Nodes nodes;
  PlayerService::Leagues leagues;
};

// Each row combines a start, an end, a preparation window and weekdays with a moment in time, and
// expects one state. No row sets a league or a cost, so only the calendar decides.
TEST_F(ProfileRules, NodeAvailabilityByLeagueDatesWeekdaysPreparationAndCost) {
  // 2027-01-01 is a Friday.
  struct Case {
    const char* what;
    std::optional<std::string> startTime, endTime;
    int32_t prepareTimeMS;
    std::vector<int32_t> days;
    int64_t now;
    WorldMapNodeAvailable state;
  };
  // The window is compared with the time left until the start. At 23:00 the next midnight is
  // 3,600,000 ms away, inside 7,200,000, so the node is in preparation; at 21:00 it is 10,800,000
  // ms away and the node has not yet started.
  const int32_t hours2 = 7'200'000, hours3 = 10'800'000;
  // Dates are read day first with two digits for day and month: "02/01/2027" opens on 2 January,
  // and "1/1/2027" is an error. Both limits are inclusive and mean midnight at the beginning of
  // the day, so an end date of today is over one millisecond later. With weekdays the window runs
  // to the next allowed day: Friday 22:00 is 2 h before Saturday and within 3 h, while 20:00 is 4
  // h before it.
  const Case cases[] = {
      {"start tomorrow, 1 h left, 2 h window", "02/01/2027", {}, hours2, {}, At(2027, 1, 1, 23),
       WorldMapNodeAvailable::InPreparation},
      {"start tomorrow, no window", "02/01/2027", {}, 0, {}, At(2027, 1, 1, 23),
       WorldMapNodeAvailable::NotYetStarted},
      {"start tomorrow, 3 h left, 2 h window", "02/01/2027", {}, hours2, {}, At(2027, 1, 1, 21),
       WorldMapNodeAvailable::NotYetStarted},
      {"exactly at the start", "02/01/2027", {}, hours2, {}, At(2027, 1, 2),
       WorldMapNodeAvailable::Available},
      {"end today at midnight", {}, "01/01/2027", 0, {}, At(2027, 1, 1), WorldMapNodeAvailable::Available},
      {"end today, a millisecond on", {}, "01/01/2027", 0, {}, At(2027, 1, 1, 0, 0, 0, 1),
       WorldMapNodeAvailable::Ended},
      {"Saturday only, Friday 22:00, 3 h window", {}, {}, hours3, {6}, At(2027, 1, 1, 22),
       WorldMapNodeAvailable::InPreparation},
      {"Saturday only, Friday 20:00, 3 h window", {}, {}, hours3, {6}, At(2027, 1, 1, 20),
       WorldMapNodeAvailable::NotYetStarted},
      {"Saturday only, Friday, no window", {}, {}, 0, {6}, At(2027, 1, 1, 23),
       WorldMapNodeAvailable::NotYetStarted},
      {"Friday and Sunday, on Friday", {}, {}, 0, {5, 7}, At(2027, 1, 1, 12),
       WorldMapNodeAvailable::Available},
      {"Sunday counts as 7", {}, {}, 0, {7}, At(2027, 1, 3, 12), WorldMapNodeAvailable::Available},
      // A start date that has passed skips the weekday test.
      {"started, not today's weekday", "01/12/2026", {}, 0, {1}, At(2027, 1, 1, 12),
       WorldMapNodeAvailable::Available},
      {"an unreadable date", "1/1/2027", {}, 0, {}, At(2027, 1, 1), WorldMapNodeAvailable::Error},
      {"an unreadable end", {}, "yesterday", 0, {}, At(2027, 1, 1), WorldMapNodeAvailable::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The four fields the rows vary are all assigned below, including the empty ones, so no limit
    // from the previous row can remain in force.
    WorldMapNode& node = Node("n");
    node.startTime = c.startTime;
    node.endTime = c.endTime;
    node.prepareTimeMS = c.prepareTimeMS;
    node.availableDaysOfWeek = c.days;
    EXPECT_EQ(State("n", c.now), c.state);
  }
  // An id with no node gives an error state instead of a crash or a plain "not started".
  EXPECT_EQ(State("unknown", 0), WorldMapNodeAvailable::Error);
}

// Adds one obstacle at a time to a node without dates, so each state can be traced to the line
// just before it.
TEST_F(ProfileRules, NodeLeagueAndCost) {
  WorldMapNode& node = Node("n");
  node.requiredLeague = "gold";
  EXPECT_EQ(State("n", 0), WorldMapNodeAvailable::LockedByLeague);
  // Passing false for checkLeague skips the league test alone; the node still requires gold here.
  EXPECT_EQ(State("n", 0, false), WorldMapNodeAvailable::Available);
  node.requiredLeague = "bronze";  // silver is higher
  EXPECT_EQ(State("n", 0), WorldMapNodeAvailable::Available);
  node.cost = {Currency("Tickets", 1)};
  // The wallet has no Tickets entry at all, which counts as too little. Below, a balance of
  // exactly 1 covers the cost of 1.
  EXPECT_EQ(State("n", 0), WorldMapNodeAvailable::InsufficientFunds);
  wallet.currencies.Set("Tickets", Currency("Tickets", 1));
  EXPECT_EQ(State("n", 0), WorldMapNodeAvailable::Available);
}

// Covers three layers: whether a slot is unlocked, which time-limited node it shows, and whether
// it can be played. The steps share and keep changing the same templates and profile, so their
// order matters.
TEST_F(ProfileRules, BattleSlots) {
  PlayerService::SlotTemplates slots;
  // Creates the template and the player's held slot under the same id. The held slot always starts
  // on "open", so calling this twice produces two slots that claim one node.
  const auto slot = [&](const std::string& id, int32_t order) {
    BattleSlotTemplate t = fx::FullBattleSlot(id);
    t.requiredLeague.reset();
    t.requiredNumUnlockedHeroes = 1;
    t.sortOrder = order;
    // Order matters: the lookup further down returns the first usable entry, so "poor" is found
    // before "open".
    t.timeLimitedWorldMapNodes = {"ended", "poor", "open"};
    slots.Set(id, t);
    BattleSlotTO held;
    held.battleSlotId = id;
    held.worldMapNodeId = "open";
    profile.battleSlots.Set(id, held);
  };
  // The services are called directly from here on, without State, so the clock has to be set by
  // hand. Any time after the year 2000 makes "ended" expired.
  clock.time = At(2027, 1, 1, 12);
  slot("first", 1);
  slot("second", 2);
  // One unlocked hero exactly meets the requirement of 1 set in the lambda and falls short of the
  // 2 set later.
  PlayerHeroesTO heroes;
  PlayerHeroTO knight;
  knight.heroTemplateId = "knight";
  heroes.unlockedHeroes.Add("knight", knight);
  Node("open");
  Node("ended").endTime = "01/01/2000";
  Node("poor").cost = {Currency("Premium", 1)};
  PlayerService::MapLevels levels;
  levels.Add("level-1", fx::SmallMapLevel("level-1"));
  // The profile holds no map tokens, so a requirement left here could lock the level and hide the
  // slot and node rules being checked.
  levels.Find("level-1")->requiredMapTokens.clear();

  // The lower-sorted slot keeps the node.
  EXPECT_EQ(profiles.IsBattleSlotUnlocked(heroes, "first", slots, profile, leagues),
            BattleSlotAvailable::Available);
  EXPECT_EQ(profiles.IsBattleSlotUnlocked(heroes, "second", slots, profile, leagues),
            BattleSlotAvailable::DuplicateWorldMapNode);
  EXPECT_EQ(profiles.IsBattleSlotUnlocked(heroes, "none", slots, profile, leagues),
            BattleSlotAvailable::Error);
  EXPECT_EQ(profiles.IsBattleSlotUnlocked(heroes, std::nullopt, slots, profile, leagues),
            BattleSlotAvailable::Error);
  // Two heroes are now needed and one is owned.
  slots.Find("first")->requiredNumUnlockedHeroes = 2;
  EXPECT_EQ(profiles.IsBattleSlotUnlocked(heroes, "first", slots, profile, leagues),
            BattleSlotAvailable::LockedByHeroes);
  // The hero requirement of 2 is still unmet at this point, so this also fixes the precedence: a
  // league lock is reported before a hero lock.
  slots.Find("first")->requiredLeague = "gold";
  EXPECT_EQ(profiles.IsBattleSlotUnlocked(heroes, "first", slots, profile, leagues),
            BattleSlotAvailable::LockedByLeague);
  // Lifts both locks so that the first slot can be played again below.
  slots.Find("first")->requiredLeague.reset();
  slots.Find("first")->requiredNumUnlockedHeroes = 0;

  EXPECT_TRUE(players.CanPlayBattleSlot(clock, *profile.battleSlots.Find("first"), heroes, profile,
                                        wallet, slots, nodes, leagues, levels));
  // The second slot still shares "open" with the first, and a duplicate node blocks play.
  EXPECT_FALSE(players.CanPlayBattleSlot(clock, *profile.battleSlots.Find("second"), heroes, profile,
                                         wallet, slots, nodes, leagues, levels));
  // An unaffordable node is shown as the time-limited one but cannot be played.
  EXPECT_EQ(players.GetTimeLimitedWorldMapNode(*slots.Find("first"), clock, profile, wallet, nodes,
                                               leagues),
            "poor");
  // Moves the slot to a node that costs 1 Premium while the wallet is empty.
  profile.battleSlots.Find("first")->worldMapNodeId = "poor";
  EXPECT_FALSE(players.CanPlayBattleSlot(clock, *profile.battleSlots.Find("first"), heroes, profile,
                                         wallet, slots, nodes, leagues, levels));
  // When no listed node qualifies the result is empty, with no fallback to the node the slot
  // holds.
  slots.Find("first")->timeLimitedWorldMapNodes = {"ended"};
  EXPECT_EQ(players.GetTimeLimitedWorldMapNode(*slots.Find("first"), clock, profile, wallet, nodes,
                                               leagues),
            std::nullopt);
}

TEST_F(ProfileRules, ProgressLevelsAndLeagues) {
  profile.totalTrophyScore = 20;
  // 20 - 30 would be -10, but the total stops at 0. The next update therefore starts from 0 and
  // gives 30, not 20.
  profiles.UpdateBattleModeProgress(profile, BattleModeType::PvELevel, -30, ResultType::Lose);
  EXPECT_EQ(profile.totalTrophyScore, 0);
  // The first update creates the entry for the mode, and the second reuses it, which is why the
  // count stays at 1.
  ASSERT_NE(profile.battleModeProgress.Find(BattleModeType::PvELevel), nullptr);
  profiles.UpdateBattleModeProgress(profile, BattleModeType::PvELevel, 30, ResultType::WinMVP);
  EXPECT_EQ(profile.totalTrophyScore, 30);
  EXPECT_EQ(profile.battleModeProgress.Count(), 1);
  EXPECT_EQ(profile.winStats.Find(ResultType::WinMVP)->amount, 1);
  // An MVP win is counted twice, under WinMVP and under Win, so the Win figure includes it.
  EXPECT_EQ(profile.winStats.Find(ResultType::Win)->amount, 1);
  EXPECT_EQ(profile.winStats.Find(ResultType::Lose)->amount, 1);
  EXPECT_EQ(profile.winStats.Find(ResultType::Win)->resultType, ResultType::Win);

  MapLevelTemplate level;
  profile.mapTokens = {"a", "e1", "e2", "h1"};
  struct Tokens {
    std::vector<std::string> required;
    bool unlocked;
  };
  // A list with just a blank token means no requirement, but a blank next to a real token is not
  // ignored: {"a", " "} stays locked although "a" is held.
  const Tokens tokens[] = {{{}, true}, {{" "}, true}, {{"a", " "}, false}, {{"a"}, true}, {{"a", "b"}, false}};
  for (const Tokens& t : tokens) {
    level.requiredMapTokens = t.required;
    EXPECT_EQ(profiles.IsMapLevelUnlocked(profile, &level), t.unlocked);
  }
  EXPECT_FALSE(profiles.IsMapLevelUnlocked(profile, nullptr));
  EXPECT_FALSE(profiles.IsMapLevelCompleted(profile, ""));

  WorldMapNode node;
  node.easyMapLevels = {"e1", "e2"};
  node.hardMapLevels = {"h1"};
  // Both easy levels and the only hard level are held, giving 2. An empty hell list does not count
  // as completed, or the result would be higher. Once "h2" is required and missing, the result
  // drops to 1.
  EXPECT_EQ(profiles.GetHighestCompletedDifficulty(node, profile), 2);  // no hell levels
  node.hardMapLevels = {"h1", "h2"};
  EXPECT_EQ(profiles.GetHighestCompletedDifficulty(node, profile), 1);

  EXPECT_TRUE(profiles.IsLeagueHigher("gold", "silver", leagues));
  EXPECT_FALSE(profiles.IsLeagueHigher("silver", "gold", leagues));
  // The comparison is strict, and an unknown or absent league on either side gives false.
  EXPECT_FALSE(profiles.IsLeagueHigher("gold", "gold", leagues));
  EXPECT_FALSE(profiles.IsLeagueHigher("gold", "none", leagues));
  EXPECT_FALSE(profiles.IsLeagueHigher(std::nullopt, "gold", leagues));

  profile.playerName = "Ann";
  profile.playerProfileIconId = "icon";
  profile.level = 7;
  const auto info = profiles.CreatePlayerInfoTO(profile, "p-1");
  EXPECT_EQ(info.playerId, "p-1");
  EXPECT_EQ(info.name, "Ann");
  EXPECT_EQ(info.portrait, "icon");
  // The 30 comes from the trophy updates at the top of this test.
  EXPECT_EQ(info.trophyCount, 30);
  EXPECT_EQ(info.level, 7);
  EXPECT_FALSE(info.nameSeqId.has_value());
}

// A repeated win raises the total in pastIcons from 1 to 2, while the current icon takes the new
// expiry time and shows a count of 0. Read totals from pastIcons, not from iconInfo.
TEST_F(ProfileRules, SpecialIcons) {
  PlayerAdditionalInfoService service;
  trelk::game::model::PlayerAdditionalInfoTO info;
  trelk::game::model::SpecialIconInfo icon;
  icon.icon = LeaderboardChampion::HallOfFameFirst;
  icon.expiryTime = 5;
  service.AddSpecialIcon(info, &icon);
  EXPECT_EQ(info.iconInfo->timesWon, 1);
  EXPECT_EQ(info.pastIcons.Find(LeaderboardChampion::HallOfFameFirst)->timesWon, 1);
  icon.expiryTime = 9;
  service.AddSpecialIcon(info, &icon);
  EXPECT_EQ(info.iconInfo->timesWon, 0);
  EXPECT_EQ(info.iconInfo->expiryTime, 9);
  EXPECT_EQ(info.pastIcons.Find(LeaderboardChampion::HallOfFameFirst)->timesWon, 2);
  // A null icon leaves the current one in place.
  service.AddSpecialIcon(info, nullptr);
  EXPECT_EQ(info.iconInfo->expiryTime, 9);
}

}  // namespace
