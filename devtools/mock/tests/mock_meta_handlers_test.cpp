// The mock's gacha, leaderboard and replay answers, over a table of seeds
// where draws are random, on a fixed clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "devtools/mock/testing/mock_fixture.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/meta_templates.h"
#include "model/recording.h"

namespace {

using namespace trelk::game::model;
namespace tp = trelk::game::proto;
using trelk::gameconfig::BattleModeType;
using trelk::gameconfig::GatchaItem;
using trelk::gameconfig::GatchaItemPool;
using trelk::gameconfig::GatchaTemplate;
using trelk::mock::fixture::MockHarness;

// Times in this file are in milliseconds, so sums of these constants compare directly with the
// server clock.
constexpr int64_t kMinute = 60'000;
constexpr int64_t kHour = 60 * kMinute;

// Runs one opening through the harness and hands back the answer. The callback fills a local by
// reference, so the answer has to arrive before Run returns; with no answer the caller gets a
// default reply. An exception from the handler passes straight through, which the checks for bad
// gachas rely on.
tp::RespPlayGatcha Open(MockHarness& h, const std::string& gacha) {
  tp::RespPlayGatcha reply;
  auto command = std::make_shared<PlayGatchaCommand>(gacha, std::nullopt, std::nullopt);
  command->OnResponded = [&](const tp::RespPlayGatcha& r) { reply = r; };
  h.Run(command);
  return reply;
}

// Checks the rules that hold for any seed inside the loop and the randomness across seeds after
// it: the set collects the orders seen, and forty seeds must show both.
TEST(MockGacha, EachPoolDrawsWithoutReplacement) {
  std::set<std::vector<std::string>> ordersOfTheFullPool;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MockHarness h(seed);
    h.NewPlayer();
    // The amount is copied out before the opening, so the last check in the loop compares with the
    // old stock and not with the live entry.
    const int32_t premium = h.Player().coreInfo->currencies.Find("Premium")->amount;
    const tp::RespPlayGatcha reply = Open(h, "chest");
    // Pool "all" gives its two currencies and its icon once each, pool
    // "some" two different currencies of its five.
    ASSERT_EQ(reply.currencies.size(), 4u);
    EXPECT_EQ(reply.icons, std::vector<std::string>{"deer"});
    // The reply lists the currencies pool by pool, so the first two belong to "all" and the last
    // two to "some". Changing the order of the pools in the configuration would break these
    // positions.
    std::vector<Currency> all(reply.currencies.begin(), reply.currencies.begin() + 2);
    std::vector<std::string> order;
    for (const Currency& c : all) order.push_back(c.currencyTemplateId.value_or(""));
    ordersOfTheFullPool.insert(order);
    // The search ignores position but compares both id and amount, because the draw may put either
    // currency first.
    EXPECT_NE(std::find(all.begin(), all.end(), Currency("Coins", 50)), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), Currency("HeroPiecemender", 4)), all.end());
    // Which two of the five come out depends on the seed, so only their being different can be
    // asserted.
    EXPECT_NE(reply.currencies[2], reply.currencies[3]);
    // The configuration prices no unlock: the mender's pieces unlock nothing.
    EXPECT_TRUE(reply.newlyUnlockedHeroes.empty());
    EXPECT_EQ(reply.freeGacha->gatchaId, "chest");
    // The clock stands still during the opening, so the end time can be checked exactly: 90
    // seconds after now.
    EXPECT_EQ(reply.freeGacha->endTimeMS, h.context.serverTime.NowMs() + 90'000);
    // The client's rules charge and grant; the mock does neither.
    EXPECT_EQ(h.Player().coreInfo->currencies.Find("Premium")->amount, premium);
  }
  // The full pool comes in either order.
  EXPECT_EQ(ordersOfTheFullPool.size(), 2u);
}

// A hero is named when the pieces held plus the 4 + 7 = 11 drawn reach the price, the coins
// suffice and the hero is not yet owned. With 1 held, 1 + 11 = 12 meets a price of 12; with 0
// held, 11 falls one short.
TEST(MockGacha, AHeroIsNamedOnceAndOnlyWhenTheDrawPaysItsUnlock) {
  struct Case {
    const char* name;
    int32_t held;      // mender pieces before the opening
    int32_t required;  // pieces of the unlock, 0 for no unlock priced
    int32_t cost;      // coins of the unlock
    bool owned;
    // Whether the reply should list "mender" as newly unlocked.
    bool named;
  };
  // The opening draws 4 and 7 mender pieces.
  const Case cases[] = {
      {"one piece short", 0, 12, 0, false, false},
      {"held pieces make up the rest", 1, 12, 0, false, true},
      {"two entries, one name", 0, 11, 0, false, true},
      {"owned already", 100, 11, 0, true, false},
      {"no unlock priced", 100, 0, 0, false, false},
      {"too few coins", 100, 11, 1'000'000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits the configuration and the player, so it needs a harness of its own.
    MockHarness h;
    GatchaTemplate pieces;
    pieces.gatchaId = "pieces";
    GatchaItemPool pool;
    pool.poolName = "menders";
    for (int32_t amount : {4, 7}) {
      GatchaItem item;
      item.itemCurrencyTemplateId = "HeroPiecemender";
      item.amount = amount;
      pool.itemPool.push_back(item);
    }
    // Drawing as many items as the pool holds takes both entries on every seed, which keeps the
    // sum at 11 without fixing a seed.
    pool.numOfItems = 2;
    pieces.pools = {pool};
    h.config.availableGatchas.Add("pieces", pieces);
    trelk::gameconfig::HeroLevelTemplate level;
    level.heroLevelId = trelk::gameconfig::HeroLevelIdHelper::GetLevelId("mender", 1);
    h.config.heroLevels.Add(*level.heroLevelId, level);
    // A price of 0 pieces adds no entry at all: a missing "1-1" row is how the configuration says
    // that no unlock is priced.
    if (c.required > 0) {
      trelk::gameconfig::RankLevelUpMatrix unlock;
      unlock.rankLevel = "1-1";
      unlock.piecesRequired = c.required;
      unlock.cost = c.cost;
      h.config.heroRankLevelUpMatrix.Add("1-1", unlock);
    }
    // The configuration is complete before the player is built from it; the stock of pieces and
    // the owned hero are then set on the finished player.
    h.NewPlayer();
    // A case with 0 held still gets an entry, so it covers an empty stock and not a missing one.
    h.Player().coreInfo->currencies.Add("HeroPiecemender", Currency("HeroPiecemender", c.held));
    if (c.owned) {
      h.Player().heroes->unlockedHeroes.Add("mender", h.config.heroes.Find("mender")->CreateNewPlayerHero(1));
    }
    const tp::RespPlayGatcha reply = Open(h, "pieces");
    ASSERT_EQ(reply.currencies.size(), 2u);
    // The whole list is compared, so a hero named twice, once for each of the two entries, would
    // fail.
    EXPECT_EQ(reply.newlyUnlockedHeroes, c.named ? std::vector<std::string>{"mender"} : std::vector<std::string>{});
  }
}

// Two separate harnesses with equal seeds must give equal replies in full, the end time of the
// free gacha included, so their clocks have to start alike too.
TEST(MockGacha, TheSameSeedDrawsTheSameAndBadGachasFail) {
  MockHarness a(5);
  MockHarness b(5);
  a.NewPlayer();
  b.NewPlayer();
  EXPECT_EQ(Open(a, "chest"), Open(b, "chest"));
  EXPECT_THROW(Open(a, "greedy"), std::invalid_argument);  // draws 2 of 1
  EXPECT_THROW(Open(a, ""), std::invalid_argument);
}

// Both boards are asked for the same player and must agree with each other and with the table. The
// own card shows up only with more trophies than the lowest generated row, so 20 is left out and
// 21 gets in.
TEST(MockLeaderboards, TwentyRowsWithTheOwnCardAboveTwentyTrophies) {
  struct Case {
    int32_t trophies;
    bool listed;
    int32_t position;
  };
  const Case cases[] = {
      {20, false, 30},  // 20 generated rows of 20 to 210 trophies
      {21, true, 19},   // above the 20-trophy row only
      {200, true, 2},   // after the generated row of equal count
      {500, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trophies) + " trophies");
    MockHarness h;
    h.NewPlayer("me");
    // Set after the player is built and before either command runs, since the boards are computed
    // from the profile at the time of the request.
    h.Player().profile->totalTrophyScore = c.trophies;
    tp::RespGetGlobalBestTrophyLeaderBoard global;
    auto g = std::make_shared<GetGlobalBestTrophyLeaderBoardCommand>();
    g->OnResponded = [&](const auto& r) { global = r; };
    h.Run(g);
    tp::RespGetLeagueLeaderboard league;
    auto l = std::make_shared<GetLeagueLeaderboardCommand>(0, 20);
    l->OnResponded = [&](const auto& r) { league = r; };
    h.Run(l);

    // The reset lies 38 h 18 min 20 s ahead, which is 137,900,000 ms after the server's present
    // time.
    const int64_t reset = h.context.serverTime.NowMs() + 38 * kHour + 18 * kMinute + 20'000;
    // The tuples point into the two replies above, which outlive the loop. The prefix is the word
    // that starts each generated name on that board; its case matters, as the ids are rebuilt from
    // it below.
    for (const auto& [board, position, prefix] :
         {std::tuple{&*global.leaderBoard, global.playerPosition, "global"},
          std::tuple{&*league.leaderboard, league.playerPosition, "League"}}) {
      // The length stays at twenty with or without the own card, so a listed player takes the
      // place of a generated row.
      ASSERT_EQ(board->players.size(), 20u);
      EXPECT_EQ(position, c.position);
      EXPECT_EQ(board->nextResetTime, reset);
      // The comparison is strict, so rows with equal counts pass in either order; the case of 200
      // trophies has such a tie.
      EXPECT_TRUE(std::is_sorted(board->players.begin(), board->players.end(),
                                 [](const auto& x, const auto& y) { return x.trophyCount > y.trophyCount; }));
      const auto own = std::find_if(board->players.begin(), board->players.end(),
                                    [](const PlayerInfoTO& p) { return p.playerId == "me"; });
      EXPECT_EQ(own != board->players.end(), c.listed);
      // The generated rows, by their number: 20 + 10 (n - 1) trophies,
      // levels 1, 2, 2, 3, 3, ...
      for (const PlayerInfoTO& row : board->players) {
        // The own row follows none of the rules for generated rows, and its id holds no number to
        // parse.
        if (row.playerId == "me") continue;
        // The 13 is the length of " player name " with both its spaces. For "global player name 7"
        // the number starts at 6 + 13 = 19, which leaves "7".
        const int32_t n = std::stoi(row.playerId->substr(std::string(prefix).size() + 13));
        // Rebuilding the id from the parsed number catches what stoi lets through, such as
        // characters after the digits.
        EXPECT_EQ(*row.playerId, std::string(prefix) + " player name " + std::to_string(n));
        EXPECT_EQ(row.name, row.playerId);
        EXPECT_EQ(row.trophyCount, 20 + 10 * (n - 1));
        EXPECT_EQ(row.level, n / 2 + 1);
      }
    }
  }
}

// The halls run from newest to oldest: the first is stored now, the second one hour ago and the
// third two hours ago.
TEST(MockLeaderboards, ThreeHallsOfFameAnHourApart) {
  MockHarness h;
  h.NewPlayer();
  tp::RespGetHallOfFame halls;
  auto command = std::make_shared<GetHallOfFameCommand>();
  command->OnResponded = [&](const auto& r) { halls = r; };
  h.Run(command);
  ASSERT_EQ(halls.hallsOfFame.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The cast keeps the subtraction signed; the index itself is unsigned.
    EXPECT_EQ(halls.hallsOfFame[i].storedTime, h.context.serverTime.NowMs() - static_cast<int64_t>(i) * kHour);
    ASSERT_EQ(halls.hallsOfFame[i].leaderboard->players.size(), 3u);
    EXPECT_EQ(halls.hallsOfFame[i].leaderboard->players[1].playerId, "hall player name 2");
  }
}

// Calls the generator directly, without a command, and checks over twenty seeds what must hold
// however the names, icons, heroes and winner are drawn.
TEST(MockReplays, GeneratedReplaysHaveWholeTeamsAndOneMvpPerTeam) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MockHarness h(seed);
    h.NewPlayer("me");
    const auto replay = h.service->CreateMockReplay("r", 2, BattleModeType::Lives);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->playerId, "me");
    EXPECT_EQ(replay->worldMapNodeId, "arena-node");
    EXPECT_EQ(replay->mapLevelTemplateId, "arena-1");
    // The pairs are player number and team: players 1 and 2 form team 1, players 3 and 4 team 2.
    // The replay must list them in this order.
    const std::vector<std::pair<int32_t, int32_t>> seats = {{1, 1}, {2, 1}, {3, 2}, {4, 2}};
    ASSERT_EQ(replay->players.size(), seats.size());
    const auto& names = MockGameRpcService::GetMockPlayerNames();
    for (size_t i = 0; i < seats.size(); ++i) {
      const auto& p = replay->players[i];
      EXPECT_EQ(p.mappedPlayerId, seats[i].first);
      EXPECT_EQ(p.teamId, seats[i].second);
      EXPECT_EQ(p.id, "Mock player " + std::to_string(seats[i].first));
      // A name that is not in the list leaves the search at the end, whose distance is the size of
      // the list, so the next check refuses it as well.
      const auto name = std::find(names.begin(), names.end(), p.playerName);
      EXPECT_LT(name - names.begin(), 7);  // the last name is never drawn
      EXPECT_NE(p.playerProfileIconId, "icon-c");
      ASSERT_GE(p.initDeckHeros.size(), 1u);
      ASSERT_LE(p.initDeckHeros.size(), 3u);
      // Collects the ids to prove that no hero appears twice in a deck: a repeated one would make
      // the set smaller than the deck.
      std::set<std::string> heroes;
      for (const auto& hero : p.initDeckHeros) {
        heroes.insert(hero.heroTemplateId.value_or(""));
        EXPECT_NE(hero.heroTemplateId, "golem");
        EXPECT_EQ(hero.level, 1);
        EXPECT_EQ(hero.stars, h.config.HeroById(hero.heroTemplateId)->rank);
        // The rule goes one way: a skin is allowed on the brawler only, but a brawler without one
        // passes too.
        if (hero.skinId) {
          EXPECT_EQ(hero.heroTemplateId, "brawler");
        }
      }
      EXPECT_EQ(heroes.size(), p.initDeckHeros.size());
      EXPECT_EQ(replay->result->results[i].mappedPlayerId, seats[i].first);
      // Results and rankings run parallel to the players. The MVPs are at indexes 0 and 2, the
      // first seat of each team.
      EXPECT_EQ(replay->result->rankings[i].isMVP, i == 0 || i == 2);
    }
    EXPECT_TRUE(replay->result->isVerified);
    // The winning team changes with the seed, so either is accepted; the winner ids must then be
    // exactly the two players of that team.
    const int32_t winner = replay->result->winnerTeamId;
    ASSERT_TRUE(winner == 1 || winner == 2);
    const std::vector<int32_t> team = winner == 1 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{3, 4};
    EXPECT_EQ(replay->result->winnerIds, team);
  }
}

TEST(MockReplays, EndTimesAndListsByNumber) {
  MockHarness h;
  h.NewPlayer();
  const int64_t now = h.context.serverTime.NowMs();
  // Pairs of replay number and age in milliseconds; a negative age means a battle that ends in the
  // future. Numbers 0, 1 and 4 fit (k - 1) * 30 min + 11 s: for 4 that is 90 min 11 s. Number 5
  // leaves this pattern and lies 60 hours back.
  const std::pair<int32_t, int64_t> ages[] = {
      {0, -(29 * kMinute + 49'000)}, {1, 11'000}, {4, kHour + 30 * kMinute + 11'000}, {5, 60 * kHour + 11'000}};
  for (const auto& [k, age] : ages) {
    EXPECT_EQ(now - h.service->CreateMockReplay("r", k, BattleModeType::Lives)->battleEndTime, age) << k;
  }
  // No replay is made for Coop here, so both the single call and the list for that mode come back
  // empty.
  EXPECT_FALSE(h.service->CreateMockReplay("r", 1, BattleModeType::Coop));
  EXPECT_TRUE(h.service->GetMockPlayerReplays(1, BattleModeType::Lives).empty());
  EXPECT_TRUE(h.service->GetMockPlayerReplays(10, BattleModeType::Coop).empty());
  // The length of the list can differ from one request to the next, so the request is repeated and
  // the numbering checked for each length that comes.
  for (int i = 0; i < 10; ++i) {
    tp::RespListRecentAllPlayersReplays list;
    auto command = std::make_shared<ListRecentAllPlayersReplaysCommand>(10, BattleModeType::Lives);
    command->OnResponded = [&](const auto& r) { list = r; };
    h.Run(command);
    ASSERT_LE(list.replayInfos.size(), 9u);
    for (size_t j = 0; j < list.replayInfos.size(); ++j) {
      // The ids count down to 1: a list of three reads "3", "2", "1". An empty list passes with
      // nothing to check.
      EXPECT_EQ(list.replayInfos[j].replayId, std::to_string(list.replayInfos.size() - j));
    }
  }
}

TEST(MockReplays, TheSavedRecordingIsTheOneTheReplayHandlerReturns) {
  MockHarness h;
  h.NewPlayer();
  // Asks for a replay with a fresh reply each time, so a recording found later cannot be left over
  // from the first call, which must find none.
  auto get = [&] {
    tp::RespGetReplay reply;
    auto command = std::make_shared<GetReplayCommand>(std::string("any"), std::string("me"));
    command->OnResponded = [&](const tp::RespGetReplay& r) { reply = r; };
    h.Run(command);
    return reply;
  };
  EXPECT_FALSE(get().recording);
  trelk::model::BattleRecordingTO recording;
  // Both nested parts are optional and have to be created, outer first, before the field inside
  // can be set.
  recording.battleTO.emplace().initSettings.emplace().mapLevelTemplateId = "arena-1";
  recording.playerId = "me";
  auto record = std::make_shared<RecordBattleCommand>(recording);
  bool recordAnswered = false;
  record->OnResponded = [&] { recordAnswered = true; };
  h.Run(record);
  // Recording gets no answer even though the file is written, so a caller cannot wait for
  // OnResponded to learn that it is done.
  EXPECT_FALSE(recordAnswered);
  EXPECT_TRUE(h.files.FileExists(h.files.DataPath("replay.bytes")));
  // Compared with the recording as the command holds it after the run, which is what the handler
  // was given to store.
  EXPECT_EQ(get().recording, record->request.recording);
}

}  // namespace
