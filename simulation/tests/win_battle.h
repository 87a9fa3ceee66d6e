// A battle for the battle-end rule tests, and the short forms their checks
// compare results in. Compiled once in win_battle.cpp for the files that
// hold the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulation/testing/battle_fixture.h"
#include "simulation/win_conditions.h"

namespace trelk::simulation::win_test {

// Players are their own chain ids; every player has a team-table and a
// progress entry, like a battle after its set-up.
class Battle : public testing::BattleFixture {
 public:
  Battle();

  model::TrelkTO& Player(int32_t player, int32_t team);
  model::TrelkTO& Chain(int32_t trelkId);
  // What the life cycle does before the rule hears of a death.
  void Kill(gameconfig::WinCondition& rule, int32_t trelkId);
  void TeamScore(int32_t team, int32_t score);
  int32_t TeamScoreOf(int32_t team);
  gameconfig::MVPScores& Prices();
  model::BattleResultTO Result(const gameconfig::WinCondition& rule);
  bool Ended(gameconfig::WinCondition& rule);
};

// "1W 2L 3D", in result order.
std::string Outcomes(const model::BattleResultTO& r);
// "1:380* 2:0" (player:points, * for the MVP; rank in brackets when set).
std::string Ranks(const model::BattleResultTO& r);
std::string Ids(const std::vector<int32_t>& ids);
std::string TeamScores(const model::BattleResultTO& r);

}  // namespace trelk::simulation::win_test
