// Puts the game modes into a battle's services: the simulation reaches the
// tutorial only through its factory slot.
#pragma once

#include "simulation/repository_factory.h"

namespace trelk::wiring {

void InstallGameModes(BattleRepositoryFactory& factory);

}  // namespace trelk::wiring
