/*
 * Prices a finished battle's statistics into points, fills the small result and rank records, and
 * decides who won. CalculateScores runs CalculateScore on each chain that is not an NPC's and keys
 * the sum by owner. Nothing here keeps state except LootTeam's player list.
 */
#include "simulation/results.h"

#include <algorithm>

#include "foundation/common/int_math.h"

namespace trelk::simulation {

using model::BattleRewardType;

int32_t CalculateScore(const gameconfig::MVPScores& scores, const model::TrelkTO& trelk) {
  int32_t points = 0;
  for (const auto& [stat, entry] : trelk.statsMVP) {
    const int32_t price = scores.PriceOfStat(static_cast<int32_t>(stat));
    // Counts of 3 at price 10 and 2 at price 25 give 30 + 50 = 80.
    points = common::WrapAdd(points, common::WrapMul(entry.count, price));
  }
  return points;
}

MVPPoints CalculateScores(const gameconfig::MVPScores& scores,
                          const model::TrelkList& trelks) {
  MVPPoints points;
  for (const model::TrelkTO& t : trelks) {
    if (!t.isNpcTrelk) points[t.mappedPlayerId] = CalculateScore(scores, t);
  }
  return points;
}

model::BattlePlayerResultTO BattleResultHelper::CreatePlayerBattleResult(
    int32_t mappedPlayerId, BattleRewardType rewardType) {
  model::BattlePlayerResultTO r;
  r.mappedPlayerId = mappedPlayerId;
  r.rewardType = rewardType;
  return r;
}

model::BattlePlayerRankTO BattleResultHelper::CreatePlayerBattleRank(int32_t mappedPlayerId,
                                                                     int32_t rank, int32_t points,
                                                                     bool isMVP) {
  model::BattlePlayerRankTO r;
  r.mappedPlayerId = mappedPlayerId;
  r.rank = rank;
  r.points = points;
  r.isMVP = isMVP;
  return r;
}

bool BattleResultHelper::IsPlayerWinner(const model::BattlePlayerInitTO& player,
                                        const model::BattleResultTO& result) {
  if (result.winnerIds.empty()) return false;
  const auto& ids = result.winnerIds;
  if (std::find(ids.begin(), ids.end(), player.mappedPlayerId) != ids.end()) return true;
  // Team 0 means no winning team; without the first test a result with no team would make winners
  // of all players whose teamId is 0.
  return result.winnerTeamId != 0 && result.winnerTeamId == player.teamId;
}

void LootTeam::AddPlayer(int32_t mappedPlayerId) {
  // A linear search rather than a set, because the joining order has to survive.
  if (std::find(players.begin(), players.end(), mappedPlayerId) == players.end()) {
    players.push_back(mappedPlayerId);
  }
}

}  // namespace trelk::simulation
