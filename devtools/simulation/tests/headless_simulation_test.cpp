// Choosing a level and each player's heroes, spells and team.
#include "devtools/simulation/headless_simulation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/simulation/tests/headless_fixture.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/world_map.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::devtools {
namespace {

namespace st = simulation::testing;
using fixtures::Config;
using fixtures::EndAtTick;
using fixtures::Headless;
using fixtures::IndexOf;

// Checks the choices a developer makes before a battle: the level and hero lists, the rows a
// chosen level creates, the teams read from a map, and the values a row keeps as its drop-downs
// change. The tests call the logic directly with list indices, as the screen's listeners do, and
// no battle is played. Index 0 is "None" in the level and hero lists, so real entries start at 1.
TEST(HeadlessSimulation, OffersNoneFirstThenTheConfigurationsLevelsAndHeroes) {
  Headless h;
  ASSERT_FALSE(h.simulation.mapLevelIds.empty());
  EXPECT_EQ(h.simulation.mapLevelIds.front(), "None");
  EXPECT_EQ(h.simulation.heroTemplateIds.front(), "None");
  EXPECT_GE(IndexOf(h.simulation.mapLevelIds, "open-1"), 1);
  EXPECT_EQ(IndexOf(h.simulation.heroTemplateIds, "bunny"), 1);
}

TEST(HeadlessSimulation, MapSelectionBuildsOneRowPerPlayerAndKeepsTheLastMatchingNode) {
  Headless h;
  // The nodes are added to a configuration of this test's own, and a second simulation is built
  // over it, sharing only the factory with the fixture.
  gameconfig::GameConfig config = Config();
  gameconfig::WorldMapNode first = gameconfig::fixtures::FullWorldNode("node-a");
  // The node's own level is a different one and open-1 stands only in its hard list, so a match
  // shows that the difficulty lists are searched too.
  first.mapLevelTemplateId = "walled-1";
  first.easyMapLevels = {};
  first.hardMapLevels = {"open-1"};
  first.hellMapLevels = {};
  config.worldNodes.Add("node-a", first);
  gameconfig::WorldMapNode second = first;
  second.id = "node-b";
  config.worldNodes.Add("node-b", second);
  HeadlessSimulation s(h.factory, config, [](BattleRepositoryFactory&) {
    return std::make_unique<EndAtTick>(1, nullptr);
  });

  s.OnMapSelected(IndexOf(s.mapLevelIds, "open-1"));
  ASSERT_NE(s.lastSelectedMapLevel, nullptr);
  EXPECT_EQ(s.lastSelectedWorldMapNode, "node-a");  // the first node listing it
  ASSERT_EQ(s.playerSimulationConfigs.size(), 2u);
  EXPECT_EQ(s.playerSimulationConfigs[0].playerIdLabel, "auto-player0");
  EXPECT_EQ(s.playerSimulationConfigs[1].teamsIds, (std::vector<std::string>{"1", "2"}));

  // "None" finds no level: rows dropped, the node of the last choice stays.
  s.OnMapSelected(0);
  EXPECT_EQ(s.lastSelectedMapLevel, nullptr);
  EXPECT_TRUE(s.playerSimulationConfigs.empty());
  EXPECT_EQ(s.lastSelectedWorldMapNode, "node-a");
  s.OnMapSelected(IndexOf(s.mapLevelIds, "teleport-1"));  // listed by no node
  EXPECT_EQ(s.lastSelectedWorldMapNode, "node-a");
  // An index outside the list is treated like "None": no level and no exception.
  s.OnMapSelected(99);
  EXPECT_EQ(s.lastSelectedMapLevel, nullptr);
}

TEST(HeadlessSimulation, TeamsOfValidSpawnPointsInFirstSeenOrder) {
  gameconfig::MapTemplate map = st::OpenMap("open", 2);
  gameconfig::EditorPointList* spawns =
      map.elements.Find(gameconfig::EditorPointTypeKey(gameconfig::EditorPointType::PlayerSpawn));
  ASSERT_NE(spawns, nullptr);
  // A copy of a real spawn point with team 0 goes to the front. If team 0 counted as a team, "0"
  // would lead the result.
  gameconfig::EditorPoint bad = spawns->editorPoints.front();
  bad.data.As<gameconfig::PlayerSpawnEditorPointData>()->teamId = 0;
  spawns->editorPoints.insert(spawns->editorPoints.begin(), bad);
  EXPECT_EQ(HeadlessSimulation::GetAllTeamsInMap(map), (std::vector<std::string>{"1", "2"}));
}

TEST(HeadlessSimulation, RowSelectionsFollowTheDropDowns) {
  Headless h;
  const simulation::BattleConfigHandler& handler = *h.factory.battleConfigHandler;
  PlayerSimulationConfig row;
  row.Init("auto-player0", h.simulation.heroTemplateIds, {"1", "2"}, handler);
  const size_t n = row.selectedHeroes.size();
  EXPECT_EQ(row.selectedTeam, 1);
  // Before a hero is chosen, a slot holds "invalid" as its spell and -1 as its levels.
  EXPECT_EQ(row.selectedSpells, std::vector<std::string>(n, "invalid"));
  EXPECT_EQ(row.selectedHeroeLevels, std::vector<int32_t>(n, -1));

  row.OnHeroChanged(handler, 0, IndexOf(row.listHeroTemplateIds, "archer"));
  EXPECT_EQ(row.selectedHeroes[0], "archer");
  EXPECT_EQ(row.selectedSpells[0], "archer-spell");
  EXPECT_EQ(row.selectedHeroeLevels[0], 1);
  EXPECT_EQ(row.selectedSpellLevels[0], 1);
  EXPECT_EQ(row.heroLevelOptions[0], (std::vector<std::string>{"1", "2", "3"}));
  // The argument is a list index, not a level: index 2 of "1", "2", "3" is level 3.
  row.OnHeroLevelChanged(0, 2);
  EXPECT_EQ(row.selectedHeroeLevels[0], 3);

  // "None" clears the slot's options and keeps its values.
  row.OnHeroChanged(handler, 0, 0);
  EXPECT_EQ(row.selectedHeroes[0], "None");
  EXPECT_TRUE(row.heroLevelOptions[0].empty());
  EXPECT_EQ(row.selectedHeroeLevels[0], 3);
  EXPECT_EQ(row.selectedSpells[0], "archer-spell");

  row.OnTeamChanged(1);
  EXPECT_EQ(row.selectedTeam, 2);
  // Index 7 has no entry in the two-team list, so the earlier choice of team 2 stands.
  row.OnTeamChanged(7);  // outside the list
  EXPECT_EQ(row.selectedTeam, 2);
}

}  // namespace
}  // namespace trelk::devtools
