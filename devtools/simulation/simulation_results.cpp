/*
 * Copies the results into a tree of ordered JSON values, battle by battle and player by player,
 * and turns the whole tree into text once at the end.
 */
#include "devtools/simulation/simulation_results.h"

#include <utility>

#include "platform/json/json.h"

namespace trelk::devtools {

std::string WriteResultsJson(const std::vector<BattleSimulationResult>& results) {
  platform::json::OrderedJson report = platform::json::OrderedJson::array();
  for (const BattleSimulationResult& r : results) {
    platform::json::OrderedJson battle = platform::json::OrderedJson::object();
    // The ordered type keeps keys as they were inserted, so these assignments fix the key order of
    // the report.
    battle["mapLevelTemplateId"] = r.mapLevelTemplateId;
    battle["winnerIds"] = r.winnerIds;
    battle["winnerTeamId"] = r.winnerTeamId;
    // Starting from array() makes a battle without players give [] rather than null.
    platform::json::OrderedJson players = platform::json::OrderedJson::array();
    for (const PlayerSimulationResult& p : r.perPlayerResult) {
      platform::json::OrderedJson player = platform::json::OrderedJson::object();
      player["mappedPlayerId"] = p.mappedPlayerId;
      player["numberOfTimesDied"] = p.numberOfTimesDied;
      players.push_back(std::move(player));
    }
    battle["perPlayerResult"] = std::move(players);
    report.push_back(std::move(battle));
  }
  return platform::json::Write(report, true);
}

}  // namespace trelk::devtools
