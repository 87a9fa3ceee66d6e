/*
 * Checks how a finished battle is scored: points from a chain's statistics, totals per player, who
 * counts as a winner, and the small records that carry the outcome. ChainWith builds the chains
 * for the score tests; CalculateScore prices a single chain and CalculateScores turns a list into
 * points keyed by player. The winner test varies only the result record against one fixed player.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/protobuf/message.h"
#include "simulation/results.h"

namespace trelk::simulation {
namespace {

using model::BattleRewardType;
using model::MVPStat;
using model::TrelkTO;

// The counts go in through IncrementMVPStat, so the score tests read whatever that call stores and
// need no knowledge of the layout.
TrelkTO ChainWith(int32_t owner, std::vector<std::pair<MVPStat, int32_t>> stats) {
  TrelkTO t;
  t.mappedPlayerId = owner;
  for (const auto& [stat, count] : stats) t.IncrementMVPStat(stat, count);
  return t;
}

TEST(MVPScore, EveryStatisticAtItsPrice) {
  gameconfig::MVPScores prices;
  prices.killNpcTrelkScore = 7;
  prices.killPlayerTrelkScore = 100;
  prices.scorePerHeroBeforeDie = 1000;  // read by nothing
  prices.scorePerEssence = 2;
  // Neither of these two large prices is part of an expected sum, so a score that picked one up
  // would be far off.
  prices.scoreForMostEssenceOnTeamAtEnd = 1000;
  prices.scorePerRemainingLifeAtEnd = 1000;
  prices.killTowerScore = 30;
  prices.killBaseScore = 500;
  // The first case is 3 * 100 + 40 * 2 = 380, so deaths cost nothing. The last is 4294968 * 500 =
  // 2147484000, just above INT32_MAX, and wraps to -2147483296.
  const struct {
    const char* name;
    std::vector<std::pair<MVPStat, int32_t>> stats;
    int32_t points;
  } cases[] = {
      {"kills, deaths and loot", {{MVPStat::PlayerKill, 3}, {MVPStat::Death, 2}, {MVPStat::Loot, 40}}, 380},
      {"no statistics", {}, 0},
      {"NPC kills", {{MVPStat::NPCKill, 4}}, 28},
      {"towers and bases", {{MVPStat::TowerKill, 2}, {MVPStat::BaseKill, 1}}, 560},
      {"a number that names no statistic", {{static_cast<MVPStat>(9), 5}}, 0},
      {"32-bit wrapping", {{MVPStat::BaseKill, 4294968}}, static_cast<int32_t>(2147484000u)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalculateScore(prices, ChainWith(1, c.stats)), c.points) << c.name;
  }
}

TEST(MVPScore, OnlyChainsThatAreNotNPCChainsArePriced) {
  gameconfig::MVPScores prices;
  prices.killPlayerTrelkScore = 10;
  model::TrelkList chains;
  chains.push_back(ChainWith(1, {{MVPStat::PlayerKill, 2}}));
  chains.push_back(ChainWith(50, {{MVPStat::PlayerKill, 5}}));
  chains.back().isNpcTrelk = true;
  chains.push_back(ChainWith(1, {{MVPStat::PlayerKill, 9}}));  // the player's mirror copy
  chains.back().isNpcTrelk = chains.back().isMirror = true;
  // Player 1 gets 2 * 10 = 20; adding the mirror's 9 kills would make 110. The NPC owner 50 gets
  // no entry at all, not even a zero.
  EXPECT_EQ(CalculateScores(prices, chains), (MVPPoints{{1, 20}}));
}

TEST(MVPScore, AnUnpricedSectionIsWrittenAsNothing) {
  // Default prices serialize to no bytes, so a section left out reads the same as one full of
  // zeros, and three kills are then worth 0.
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(gameconfig::MVPScores{}).empty());
  EXPECT_EQ(CalculateScore(gameconfig::MVPScores{}, ChainWith(1, {{MVPStat::PlayerKill, 3}})), 0);
}

TEST(BattleResult, WhoWon) {
  model::BattlePlayerInitTO player;
  player.mappedPlayerId = 4;
  player.teamId = 2;
  // The player is number 4 on team 2. The first case names team 2 as winner and still expects
  // false: an empty id list outranks the team. Once the list has entries, being named or belonging
  // to winnerTeamId is enough.
  const struct {
    const char* name;
    std::vector<int32_t> winnerIds;
    int32_t winnerTeamId;
    bool won;
  } cases[] = {
      {"an empty winner list names nobody", {}, 2, false},
      {"named", {4}, 0, true},
      {"a teammate named", {3}, 2, true},
      {"another team won", {7}, 5, false},
      {"no winner team", {7}, 0, false},
  };
  for (const auto& c : cases) {
    model::BattleResultTO result;
    result.winnerIds = c.winnerIds;
    result.winnerTeamId = c.winnerTeamId;
    EXPECT_EQ(BattleResultHelper::IsPlayerWinner(player, result), c.won) << c.name;
  }
}

TEST(BattleResult, TheSmallRecordsCarryTheirFields) {
  const auto outcome = BattleResultHelper::CreatePlayerBattleResult(3, BattleRewardType::Draw);
  EXPECT_EQ(outcome.mappedPlayerId, 3);
  EXPECT_EQ(outcome.rewardType, BattleRewardType::Draw);
  const auto rank = BattleResultHelper::CreatePlayerBattleRank(3, 2, -40, true);
  EXPECT_EQ(rank.mappedPlayerId, 3);
  EXPECT_EQ(rank.rank, 2);
  // Points may be negative and are stored as given, not clamped to 0.
  EXPECT_EQ(rank.points, -40);
  EXPECT_TRUE(rank.isMVP);
}

TEST(LootTeamTally, PlayersKeepTheOrderTheyJoinedOnce) {
  LootTeam team(3);
  // 9 and 2 are each offered twice; the repeat neither adds an entry nor moves the first one.
  for (int32_t p : {9, 2, 9, 5, 2}) team.AddPlayer(p);
  EXPECT_EQ(team.players, (std::vector<int32_t>{9, 2, 5}));
  EXPECT_EQ(team.teamId, 3);
  EXPECT_EQ(team.totalLoot, 0);
}

}  // namespace
}  // namespace trelk::simulation
