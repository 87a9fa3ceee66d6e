/*
 * Sets up small battle states for rule tests, drives a rule through them and writes its results as
 * short strings. Adding a player fills both the set-up data and the running progress, and killing,
 * scoring and result calls then work on that shared progress. Players must be added first, because
 * the chain and team look-ups are dereferenced directly.
 */
#include "simulation/tests/win_battle.h"

#include <algorithm>

#include "wiring/client_types.h"

namespace trelk::simulation::win_test {

using model::BattleResultTO;
using model::MVPStat;
using model::TrelkTO;

Battle::Battle() {
  wiring::RegisterClientTypes();
  // A test that needs another count sets it after construction, before adding its players.
  map.playerCount = 4;
}

TrelkTO& Battle::Player(int32_t player, int32_t team) {
  model::BattlePlayerInitTO init_;
  init_.mappedPlayerId = player;
  init_.teamId = team;
  init.players.push_back(init_);
  // A team is listed once, however many players join it.
  if (std::find(init.teamIds.begin(), init.teamIds.end(), team) == init.teamIds.end()) {
    init.teamIds.push_back(team);
  }
  SetTeam(player, team);
  model::BattlePlayerOngoingTO p;
  p.mappedPlayerId = player;
  p.teamId = team;
  progress.playerProgress.Set(player, p);
  // Player 2 stands at (2000, 0), so a test can tell where a chain's drops should lie.
  return AddChain(player, player, LongPosition(player * 1000, 0));
}

TrelkTO& Battle::Chain(int32_t trelkId) { return *progress.GetTrelk(trelkId); }

void Battle::Kill(gameconfig::WinCondition& rule, int32_t trelkId) {
  TrelkTO& t = Chain(trelkId);
  // The rule is called last, so it finds the hero gone and the death already counted. A mirror's
  // death leaves the player's own count alone.
  t.hero = nullptr;
  t.IncrementMVPStat(MVPStat::Death, 1);
  if (!t.isMirror) {
    if (auto* p = progress.playerProgress.Find(t.mappedPlayerId)) {
      p->numberOfTimesDied = t.GetDeaths();
    }
  }
  rule.OnTrelkKilled(Context(), t);
}

void Battle::TeamScore(int32_t team, int32_t score) {
  progress.GetTeamProgressByTeamId(team)->battleTeamScore = score;
}
int32_t Battle::TeamScoreOf(int32_t team) {
  return progress.GetTeamProgressByTeamId(team)->battleTeamScore;
}

gameconfig::MVPScores& Battle::Prices() {
  return factory.battleConfigHandler->config->root->mvpScores.emplace();
}

BattleResultTO Battle::Result(const gameconfig::WinCondition& rule) {
  BattleResultTO r;
  rule.GetBattleResult(progress, constants, factory, r);
  return r;
}
bool Battle::Ended(gameconfig::WinCondition& rule) { return rule.IsBattleEnded(Context()); }

std::string Outcomes(const BattleResultTO& r) {
  std::string s;
  for (const auto& o : r.results) {
    if (!s.empty()) s += ' ';
    // The numeric reward type indexes the letters: 0 is L, 1 is W, 2 is D. The string must keep
    // the order of the enum.
    s += std::to_string(o.mappedPlayerId) + "LWD"[static_cast<int>(o.rewardType)];
  }
  return s;
}

std::string Ranks(const BattleResultTO& r) {
  std::string s;
  for (const auto& k : r.rankings) {
    if (!s.empty()) s += ' ';
    s += std::to_string(k.mappedPlayerId) + ":" + std::to_string(k.points);
    if (k.rank != 0) s += "[" + std::to_string(k.rank) + "]";
    if (k.isMVP) s += '*';
  }
  return s;
}

std::string Ids(const std::vector<int32_t>& ids) {
  std::string s;
  // The separator goes before each id but the first: 1, 2, 5 gives "1 2 5", and an empty list
  // gives an empty string.
  for (int32_t id : ids) s += (s.empty() ? "" : " ") + std::to_string(id);
  return s;
}

std::string TeamScores(const BattleResultTO& r) {
  std::string s;
  for (const auto& [team, score] : r.teamsScore) {
    s += (s.empty() ? "" : " ") + std::to_string(team) + "=" + std::to_string(score.score);
  }
  return s;
}

}  // namespace trelk::simulation::win_test
