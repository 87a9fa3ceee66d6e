/*
 * Gives a battle factory its own tutorial service, made anew on each call, and a tick hook that
 * forwards NPC behaviour to the behaviour runtime.
 */
#include "wiring/battle_modes.h"

#include <memory>

#include "ai/behaviour_runtime.h"
#include "modes/tutorial/tutorial_machine.h"

namespace trelk::wiring {

void InstallGameModes(BattleRepositoryFactory& factory) {
  factory.tutorialService = std::make_shared<modes::TutorialService>();
  factory.tickHooks.behaveNpc = [](model::BattleProcessContext& context, model::TrelkTO& trelk,
                                   model::ReActor& reactor) {
    ai::BehaveNpcTrelk(context, trelk, reactor);
  };
}

}  // namespace trelk::wiring
