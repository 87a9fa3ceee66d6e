// The command-line front end of the headless simulator.
#include "devtools/simulation/command_line.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "devtools/simulation/headless_simulation.h"
#include "devtools/simulation/tests/headless_fixture.h"
#include "platform/storage/files.h"

namespace trelk::devtools {
namespace {

using fixtures::Headless;

TEST(HeadlessCommandLine, ParsesOptionsAndPlayerChoices) {
  // A player is a comma-separated list of heroes, each written hero:level:spell:spellLevel, with
  // an optional @team at the end that counts for the whole player. Here archer has level 2 and its
  // spell level 3, and the player, not just bunny, is on team 2.
  const HeadlessRunOptions o = ParseHeadlessArguments(
      {"--level", "open-1", "--level", "walled-1", "--battles", "5", "--player",
       "archer:2:archer-spell:3,bunny@2", "--data-dir", "/tmp/x"});
  EXPECT_EQ(o.levels, (std::vector<std::string>{"open-1", "walled-1"}));
  EXPECT_EQ(o.battles, 5);
  EXPECT_EQ(o.dataDirectory, "/tmp/x");
  ASSERT_EQ(o.players.size(), 1u);
  EXPECT_EQ(o.players[0].team, 2);
  ASSERT_EQ(o.players[0].heroes.size(), 2u);
  EXPECT_EQ(o.players[0].heroes[0].heroId, "archer");
  EXPECT_EQ(o.players[0].heroes[0].level, 2);
  EXPECT_EQ(o.players[0].heroes[0].spellId, "archer-spell");
  EXPECT_EQ(o.players[0].heroes[0].spellLevel, 3);
  EXPECT_EQ(o.players[0].heroes[1].heroId, "bunny");
  // Parts left out take defaults: level 1 and no spell.
  EXPECT_EQ(o.players[0].heroes[1].level, 1);
  EXPECT_FALSE(o.players[0].heroes[1].spellId);
}

TEST(HeadlessCommandLine, RefusesBadArguments) {
  // Covers a value that is no number, is too small, is missing or is empty, a hero without an id,
  // four heroes for one player, and an unknown option. Parsing has no configuration at hand, so
  // ids that do not exist are not refused here but when the choices are applied.
  const std::vector<std::vector<std::string>> bad = {
      {"--battles", "many"}, {"--battles", "0"},   {"--battles"},
      {"--player", "archer:x"}, {"--player", "archer@two"}, {"--player", ":1"},
      {"--player", "a,b,c,d"},  {"--frobnicate"},           {"--data-dir", ""},
  };
  for (const auto& args : bad) {
    EXPECT_THROW(ParseHeadlessArguments(args), UsageError) << args.front();
  }
}

TEST(HeadlessCommandLine, ANumberTooLargeIsOutOfRangeNotAnythingElse) {
  const std::vector<std::vector<std::string>> cases = {
      {"--battles", "99999999999"},
      {"--battles", "-99999999999"},
      {"--player", "archer:99999999999"},
      {"--player", "archer@99999999999"},
  };
  for (const auto& args : cases) {
    // Only UsageError is caught, so another exception, such as one from the number conversion,
    // would escape and fail the test. The message is checked as well, since a number too large
    // must not be reported as text that is no number.
    try {
      ParseHeadlessArguments(args);
      ADD_FAILURE() << args.back() << " was taken";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
  }
}

TEST(HeadlessCommandLine, TheHelpNamesTheShortFormItTakes) {
  EXPECT_TRUE(ParseHeadlessArguments({"-h"}).help);
  EXPECT_NE(HeadlessUsage().find("-h, --help"), std::string::npos) << HeadlessUsage();
}

std::vector<int32_t> Teams(const HeadlessSimulation& simulation) {
  std::vector<int32_t> teams;
  for (const PlayerSimulationConfig& row : simulation.playerSimulationConfigs) {
    teams.push_back(row.selectedTeam);
  }
  return teams;
}

TEST(HeadlessCommandLine, ChosenTeamsAreKeptAndTheOtherPlayersFillTheSpawnPointsLeft) {
  struct Case {
    std::vector<std::string> players;
    std::vector<int32_t> teams;
  };
  // duo-1 has two spawn points for each of two teams, so every outcome holds each team twice. In
  // the last case healer and knight claim both places of team 1, which leaves team 2 for archer
  // and bunny although they come first: stated teams are placed before open ones.
  const std::vector<Case> cases = {
      {{}, {1, 2, 1, 2}},
      {{"archer@2"}, {2, 2, 1, 1}},
      {{"archer", "bunny@1"}, {1, 1, 2, 2}},
      {{"archer@2", "bunny@2"}, {2, 2, 1, 1}},
      {{"archer", "bunny", "healer@1", "knight@1"}, {2, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--level", "duo-1", "--battles", "1"};
    for (const std::string& p : c.players) args.insert(args.end(), {"--player", p});
    const HeadlessRunOptions options = ParseHeadlessArguments(args);
    Headless h(5, fixtures::MoreLevelsConfig());
    // The level must be selected first, because the choices are applied to the player rows of the
    // current level; the --level argument is only parsed here and selects nothing by itself.
    h.simulation.OnMapSelected(fixtures::IndexOf(h.simulation.mapLevelIds, "duo-1"));
    ApplyPlayerChoices(h.simulation, options.players);
    EXPECT_EQ(Teams(h.simulation), c.teams) << args.back();
    // Creation finds a spawn point for everyone.
    HeadlessBattleManagerConfig config = h.simulation.CreateSimulationConfig();
    EXPECT_EQ(h.simulation.RunSimulations(config, 1).size(), 1u) << args.back();
  }
}

TEST(HeadlessCommandLine, AnUnknownLevelHeroOrTeamFailsBeforeAnyBattleAndWritesNoReport) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-cli-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  // All of these parse, and are refused only against the configuration. The last two ask for too
  // many places: three players on open-1, which has two, and three on team 2 of duo-1, which has
  // two spawn points per team.
  const std::vector<std::vector<std::string>> bad = {
      {"--level", "nowhere"},
      {"--level", "open-1", "--player", "dragon"},
      {"--level", "open-1", "--player", "archer:9"},
      {"--level", "open-1", "--player", "archer:1:no-spell"},
      {"--level", "open-1", "--player", "archer@7"},
      {"--level", "open-1", "--player", "archer", "--player", "bunny", "--player", "healer"},
      {"--level", "duo-1", "--player", "archer@2", "--player", "bunny@2", "--player", "healer@2"},
  };
  for (const auto& args : bad) {
    // A new Headless for each case keeps its seeds apart, so an empty list speaks for this case
    // alone.
    Headless h(5, fixtures::MoreLevelsConfig());
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(ParseHeadlessArguments(args), h.simulation, files, out, err), 2)
        << args.back();
    EXPECT_NE(err.str().find("trelk_headless: "), std::string::npos) << err.str();
    EXPECT_TRUE(h.seeds.empty());
  }
  // The report lies under Configs, so without that folder none was written by any of the cases.
  EXPECT_FALSE(std::filesystem::exists(dir / "Configs"));
  std::filesystem::remove_all(dir);
}

TEST(HeadlessCommandLine, ATeamOnALevelWithoutTeamsIsRefused) {
  Headless h(5, fixtures::NoTeamsConfig());
  h.simulation.OnMapSelected(fixtures::IndexOf(h.simulation.mapLevelIds, "loners-1"));
  ASSERT_TRUE(h.simulation.playerSimulationConfigs.front().teamsIds.empty());
  try {
    // The team is valid as syntax, so parsing takes it; applying it fails because the level's rows
    // offer no teams.
    ApplyPlayerChoices(h.simulation, {ParsePlayerChoice("archer@1")});
    ADD_FAILURE() << "the team was taken";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), "level loners-1 has no teams");
  }
  // The same simulation still takes a player without a team, so only the team was the obstacle.
  EXPECT_NO_THROW(ApplyPlayerChoices(h.simulation, {ParsePlayerChoice("archer")}));
}

TEST(HeadlessCommandLine, WithoutALevelTheModesLevelsPlayNotTheTutorialsOrBosses) {
  Headless h(5, fixtures::MoreLevelsConfig());
  // tutorial-1 and boss-1 are in this configuration too, and the exact list shows that both are
  // left out and in which order the rest play.
  EXPECT_EQ(DefaultLevels(h.simulation),
            (std::vector<std::string>{"open-1", "walled-1", "teleport-1", "duo-1"}));
}

TEST(HeadlessCommandLine, ListsLevelsAndHeroes) {
  Headless h;
  std::ostringstream out, err;
  // Listing has to succeed with a data folder that does not exist, as it writes no report.
  platform::storage::LocalFileSystem files("/nonexistent");
  EXPECT_EQ(RunHeadless(ParseHeadlessArguments({"--list"}), h.simulation, files, out, err), 0);
  EXPECT_NE(out.str().find("Map levels:\n  open-1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  archer (spells: archer-spell)\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace trelk::devtools
