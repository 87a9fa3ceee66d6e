/*
 * Builds small configurations on the simulation's own fixture and a tick loop that plays no rules:
 * it counts ticks, notes the seed and raises the end event. Headless joins them, handing its
 * simulation a runner factory whose runners write into its own seed list, so it must outlive the
 * battles it runs. A level is chosen before heroes and teams, since the player rows belong to the
 * selected level.
 */
#include "devtools/simulation/tests/headless_fixture.h"

#include <memory>

#include "gameconfig/editor_points.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/testing/fixture_maps.h"
#include "gameconfig/win_conditions.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::devtools::fixtures {

EndAtTick::EndAtTick(int32_t endTick_, std::vector<uint32_t>* seeds_)
    : endTick(endTick_), seeds(seeds_) {}

void EndAtTick::RunTick(simulation::BattleModel&, model::BattleOngoingTO& progress,
                        simulation::ActionEventQueue& viewEvents) {
  // tickNum is 0 only on the first tick, so each battle adds one seed.
  if (progress.tickNum == 0 && seeds != nullptr) seeds->push_back(static_cast<uint32_t>(progress.randomSeed));
  progress.tickNum += 1;
  // Compared after the increment: with endTick 5 the event is queued during the fifth call, which
  // began at tick 4.
  if (endTick >= 0 && progress.tickNum == endTick) {
    viewEvents.Enqueue<simulation::BattleEndEvent>(progress.tickNum);
  }
}

void EndAtTick::OnSnapshotRestored(simulation::BattleModel&, model::BattleOngoingTO&) {}

void EndAtTick::RunBetweenTicks(simulation::BattleModel&, model::BattleOngoingTO&,
                                simulation::ActionEventQueue&,
                                const simulation::BetweenTicksAction&) {}

gameconfig::GameConfig Config() {
  gameconfig::GameConfig c = *simulation::testing::FixtureConfig();
  c.root->battleConfig->maxNumberHeroesPerDeck = 3;
  return c;
}

gameconfig::GameConfig MoreLevelsConfig() {
  gameconfig::GameConfig c = Config();
  c.maps.Add("duo", simulation::testing::OpenMap("duo", 2));
  c.mapLevels.Add("duo-1", simulation::testing::LevelOf("duo-1", "duo"));
  gameconfig::MapLevelTemplate boss = simulation::testing::LevelOf("boss-1", "open");
  // boss-1 shares the open map with other levels; this win condition is what sets it apart.
  boss.winCondition = gameconfig::fixtures::WinConditionOfType(gameconfig::wins::kKillBossesType);
  c.mapLevels.Add("boss-1", boss);
  gameconfig::MapLevelTemplate tutorial = simulation::testing::LevelOf("tutorial-1", "open");
  // An empty tutorial configuration is enough, as its presence marks the level as a tutorial.
  tutorial.tutorialConfig.emplace();
  c.mapLevels.Add("tutorial-1", tutorial);
  return c;
}

gameconfig::GameConfig NoTeamsConfig() {
  gameconfig::GameConfig c = Config();
  gameconfig::MapTemplate loners = simulation::testing::OpenMap("loners");
  gameconfig::EditorPointList* spawns = loners.elements.Find(
      std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::PlayerSpawn)));
  for (gameconfig::EditorPoint& point : spawns->editorPoints) {
    // Team 0 stands for no team, so a level on this map offers none to choose. The points are
    // changed in place, before the map is added below.
    point.data.As<gameconfig::PlayerSpawnEditorPointData>()->teamId = 0;
  }
  c.maps.Add("loners", loners);
  c.mapLevels.Add("loners-1", simulation::testing::LevelOf("loners-1", "loners"));
  return c;
}

// The lambda reads endTickOfRuns when a runner is made, not here, so the value set in the body
// takes effect. It holds this, so a Headless must stay where it was built.
Headless::Headless(int32_t endTick, const gameconfig::GameConfig& config)
    : factory(localisation, 8),
      simulation(factory, config, [this](BattleRepositoryFactory&) {
        return std::make_unique<EndAtTick>(endTickOfRuns, &seeds);
      }) {
  endTickOfRuns = endTick;
}

Headless::~Headless() = default;

int32_t IndexOf(const std::vector<std::string>& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == id) return static_cast<int32_t>(i);
  }
  return -1;
}

void ChooseOpenLevel(Headless& h) {
  h.simulation.OnMapSelected(IndexOf(h.simulation.mapLevelIds, "open-1"));
  auto& rows = h.simulation.playerSimulationConfigs;
  for (size_t p = 0; p < rows.size(); ++p) {
    rows[p].OnHeroChanged(*h.factory.battleConfigHandler, 0, static_cast<int32_t>(p) + 1);
    rows[p].OnTeamChanged(static_cast<int32_t>(p));
  }
}

}  // namespace trelk::devtools::fixtures
