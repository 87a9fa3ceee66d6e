// Puts the game modes and the behaviour trees into a battle's services: the
// simulation reaches them only through its factory slots. Every factory runs
// it once the client's types are registered.
#pragma once

#include "simulation/repository_factory.h"

namespace trelk::wiring {

void InstallGameModes(BattleRepositoryFactory& factory);

}  // namespace trelk::wiring
