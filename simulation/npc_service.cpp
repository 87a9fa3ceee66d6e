#include "simulation/npc_service.h"

#include <memory>

#include "gameconfig/behaviour_templates.h"

namespace trelk::simulation {

void NPCService::PrepareBotTrelk(model::TrelkTO& trelk, const gameconfig::MapTemplate& map,
                                 bool isBeginnerBot) {
  if (!trelk.hero || trelk.hero->behaviourState) return;
  const bool beginner = isBeginnerBot && map.npcBehaviourForBeginnerPlayer &&
                        !map.npcBehaviourForBeginnerPlayer->empty();
  const auto& behaviourId =
      beginner ? map.npcBehaviourForBeginnerPlayer : map.npcBehaviourForMissingPlayer;
  auto& state = trelk.hero->behaviourState.emplace();
  state.nextSimulationTick = 0;
  state.simulationTicksBehaveInterval = map.playerNpcTicksBehaveInterval;
  const auto* predefined = battleConfigHandler_->config
                               ? battleConfigHandler_->config->GetPredefinedBehaviourTemplate(behaviourId)
                               : nullptr;
  if (!predefined || !predefined->behaviourTemplate) return;
  std::unique_ptr<protobuf::IPolyMessage> made = predefined->behaviourTemplate->CreateBehaviourTO();
  if (auto* behaviour = dynamic_cast<model::BehaviourTO*>(made.get())) {
    made.release();
    state.behaviour.reset(std::unique_ptr<model::BehaviourTO>(behaviour));
  }
}

}  // namespace trelk::simulation
