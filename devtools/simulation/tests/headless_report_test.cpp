// The text summary and the JSON report of finished battles.
#include "devtools/simulation/headless_simulation.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/storage/files.h"

namespace trelk::devtools {
namespace {

// Feeds hand-made results to the static report functions and compares their whole output, so a
// changed space, key order or line end fails here. No battle is run. One test covers the text
// tally, the other the JSON text and the file it is saved to, which lives in a temporary directory
// named after the process id and removed before and after use.
TEST(HeadlessSimulation, SummaryCountsWinsInFirstWinOrderAndOnlyABattleWithoutWinnersAsADraw) {
  std::vector<BattleSimulationResult> results(5);
  // Player 2 is listed before player 4 because this battle names it first. Battle 3 then raises 4
  // to two wins without moving it, and player 1, first seen in battle 1, stays last.
  results[0].winnerIds = {2, 4};
  results[0].winnerTeamId = 2;
  results[1].winnerIds = {1};
  results[1].winnerTeamId = 0;  // a last player, no team: a win of the player
  results[2].winnerTeamId = 1;  // a team, nobody named: a win of the team
  results[3].winnerIds = {4};
  results[3].winnerTeamId = 2;
  // results[4]: neither, a draw
  EXPECT_EQ(HeadlessSimulation::GenerateResultsReport(results),
            "Results\nPlayers:\n"
            "\t\t  Player: auto-player2 won number ot times:1\n"
            "\t\t  Player: auto-player4 won number ot times:2\n"
            "\t\t  Player: auto-player1 won number ot times:1\n"
            "Teams:\n"
            "\t\t Team Id:2 won number ot times:2\n"
            "\t\t Team Id:1 won number ot times:1\n"
            "\nDraws: 1\n");
  // With no battles the headings and the draw line are still written.
  EXPECT_EQ(HeadlessSimulation::GenerateResultsReport({}),
            "Results\nPlayers:\nTeams:\n\nDraws: 0\n");
}

TEST(HeadlessSimulation, ReportWritesEveryMemberInOrderAndReplacesTheFile) {
  std::vector<BattleSimulationResult> results(1);
  results[0].mapLevelTemplateId = "open-1";
  results[0].perPlayerResult = {{1, 0}, {2, 3}};
  const std::string text = HeadlessSimulation::SerializeReport(results);
  EXPECT_EQ(text,
            "[\n"
            "  {\n"
            "    \"mapLevelTemplateId\": \"open-1\",\n"
            "    \"winnerIds\": [],\n"
            "    \"winnerTeamId\": 0,\n"
            "    \"perPlayerResult\": [\n"
            "      {\n"
            "        \"mappedPlayerId\": 1,\n"
            "        \"numberOfTimesDied\": 0\n"
            "      },\n"
            "      {\n"
            "        \"mappedPlayerId\": 2,\n"
            "        \"numberOfTimesDied\": 3\n"
            "      }\n"
            "    ]\n"
            "  }\n"
            "]");

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-report-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  // An empty report goes to the same path first. If the second save appended to it or left it
  // alone, the text read back would differ.
  HeadlessSimulation::SaveSimulationReport({}, files);
  const std::string path = HeadlessSimulation::SaveSimulationReport(results, files);
  EXPECT_EQ(path, dir.string() + "/Configs/Resources/simulationResults.json");
  EXPECT_EQ(files.ReadText(path), text);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace trelk::devtools
