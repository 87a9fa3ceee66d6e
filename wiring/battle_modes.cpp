#include "wiring/battle_modes.h"

#include <memory>

#include "modes/tutorial/tutorial_machine.h"

namespace trelk::wiring {

void InstallGameModes(BattleRepositoryFactory& factory) {
  factory.tutorialService = std::make_shared<modes::TutorialService>();
}

}  // namespace trelk::wiring
