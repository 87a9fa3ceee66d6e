// What the headless simulator reports of its battles, and their JSON form.
// Kept apart from the battle code so that the JSON library is compiled only
// where the report is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trelk::devtools {

struct PlayerSimulationResult {
  int32_t mappedPlayerId = 0;
  int32_t numberOfTimesDied = 0;
};

struct BattleSimulationResult {
  // The level played, so that a report of several levels tells its battles apart.
  std::string mapLevelTemplateId;
  std::vector<int32_t> winnerIds;
  int32_t winnerTeamId = 0;
  std::vector<PlayerSimulationResult> perPlayerResult;
};

// One object per battle, members in declaration order, pretty-printed.
std::string WriteResultsJson(const std::vector<BattleSimulationResult>& results);

}  // namespace trelk::devtools
