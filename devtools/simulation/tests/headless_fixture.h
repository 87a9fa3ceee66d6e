// What the headless simulator's tests share: a tick loop that ends battles at
// a chosen tick, the fixture configuration with decks of three heroes, and a
// HeadlessSimulation over it. Defined once in headless_fixture.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/simulation/headless_simulation.h"
#include "simulation/repository_factory.h"

namespace trelk::devtools::fixtures {

// Ends every battle at a chosen tick (never when negative), and records the
// seeds it saw.
class EndAtTick final : public simulation::TickRunner {
 public:
  EndAtTick(int32_t endTick, std::vector<uint32_t>* seeds);
  void RunTick(simulation::BattleModel&, model::BattleOngoingTO& progress,
               simulation::ActionEventQueue& viewEvents) override;
  void OnSnapshotRestored(simulation::BattleModel&, model::BattleOngoingTO&) override;
  void RunBetweenTicks(simulation::BattleModel&, model::BattleOngoingTO&,
                       simulation::ActionEventQueue&,
                       const simulation::BetweenTicksAction&) override;

  int32_t endTick;
  std::vector<uint32_t>* seeds;
};

// The fixture's configuration with decks of three heroes.
gameconfig::GameConfig Config();
// The same with the levels the command line treats apart: duo-1 (two teams
// of two), boss-1 and tutorial-1.
gameconfig::GameConfig MoreLevelsConfig();
// The fixture's configuration with loners-1, whose spawn points have no team.
gameconfig::GameConfig NoTeamsConfig();

// A simulation whose battles end at `endTick`, recording their seeds.
struct Headless {
  explicit Headless(int32_t endTick = 5, const gameconfig::GameConfig& config = Config());
  ~Headless();

  int32_t endTickOfRuns = 5;
  std::vector<uint32_t> seeds;
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory;
  HeadlessSimulation simulation;
};

// The position of `id` in the list, or -1.
int32_t IndexOf(const std::vector<std::string>& list, const std::string& id);

// The open level with one hero per player and the players on teams 1 and 2.
void ChooseOpenLevel(Headless& h);

}  // namespace trelk::devtools::fixtures
