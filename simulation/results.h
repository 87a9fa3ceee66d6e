// The end of a battle in points: a chain's statistics priced by the MVP
// section of the configuration, the two small result records, and a team's
// tally of the loot its chains carry.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "model/players.h"
#include "model/results.h"
#include "model/trelk.h"

namespace trelk::simulation {

// Owner (mappedPlayerId) to MVP points.
using MVPPoints = std::map<int32_t, int32_t>;

// Every statistic priced, in 32-bit wrapping arithmetic; Death earns nothing.
int32_t CalculateScore(const gameconfig::MVPScores& scores, const model::TrelkTO& trelk);

// One entry per owner of a chain that is not an NPC chain (mirror copies are
// NPC chains, so they are left out); a later chain of the same owner replaces
// an earlier one.
MVPPoints CalculateScores(const gameconfig::MVPScores& scores,
                          const model::TrelkList& trelks);

class BattleResultHelper {
 public:
  static model::BattlePlayerResultTO CreatePlayerBattleResult(int32_t mappedPlayerId,
                                                              model::BattleRewardType rewardType);
  static model::BattlePlayerRankTO CreatePlayerBattleRank(int32_t mappedPlayerId, int32_t rank,
                                                          int32_t points, bool isMVP);
  // A result that names no winner ids names nobody, whatever its winner team.
  static bool IsPlayerWinner(const model::BattlePlayerInitTO& player,
                             const model::BattleResultTO& result);
};

// Players keep the order in which they joined, each once.
class LootTeam {
 public:
  explicit LootTeam(int32_t teamId_) : teamId(teamId_) {}

  void AddPlayer(int32_t mappedPlayerId);

  int32_t teamId = 0;
  int32_t totalLoot = 0;
  std::vector<int32_t> players;
};

}  // namespace trelk::simulation
