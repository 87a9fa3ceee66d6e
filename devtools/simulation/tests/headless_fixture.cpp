#include "devtools/simulation/tests/headless_fixture.h"

#include <memory>

#include "simulation/testing/battle_fixture.h"

namespace trelk::devtools::fixtures {

EndAtTick::EndAtTick(int32_t endTick_, std::vector<uint32_t>* seeds_)
    : endTick(endTick_), seeds(seeds_) {}

void EndAtTick::RunTick(simulation::BattleModel&, model::BattleOngoingTO& progress,
                        simulation::ActionEventQueue& viewEvents) {
  if (progress.tickNum == 0 && seeds != nullptr) seeds->push_back(static_cast<uint32_t>(progress.randomSeed));
  progress.tickNum += 1;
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

Headless::Headless(int32_t endTick)
    : factory(localisation, 8),
      simulation(factory, Config(), [this](BattleRepositoryFactory&) {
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
