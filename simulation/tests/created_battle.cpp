/*
 * Sets up a repository factory over the fixture configuration and creates a battle between two
 * participants from it, with a fixed seed.
 */
#include "simulation/tests/created_battle.h"

#include <vector>

#include "simulation/testing/battle_fixture.h"
#include "wiring/client_types.h"

namespace trelk::simulation {

CreatedBattle::CreatedBattle() : factory(localisation, 8) {
  wiring::RegisterClientTypes();
  factory.battleConfigHandler->SetConfig(testing::FixtureConfig());
}

CreatedBattle::~CreatedBattle() = default;

model::BattleTO CreatedBattle::Create() {
  std::vector<BattleParticipantTO> players{testing::Participant("a", 1, {"knight", "archer"}),
                                           testing::Participant("b", 2, {"bunny"})};
  // The level is dereferenced in the call below, so the configuration set by the constructor must
  // hold this id.
  const gameconfig::MapLevelTemplate* level =
      factory.battleConfigHandler->config->mapLevels.Find("walled-1");
  return factory.battleCreationService->CreateNewBattle("battle", "node", 7, players, *level,
                                                        nullptr, false);
}

}  // namespace trelk::simulation
