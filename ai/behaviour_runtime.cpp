#include "ai/behaviour_runtime.h"

#include <algorithm>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"


namespace trelk::ai {

using model::BehaviourReturnCode;

void PrepareBotHero(model::BattleProcessContext& context, const model::TrelkTO& trelk,
                    model::HeroTO& hero) {
  if (hero.behaviourState) return;
  const auto* constants = context.tickConstants;
  if (constants == nullptr || constants->mapTemplate == nullptr) return;
  const gameconfig::MapTemplate& map = *constants->mapTemplate;
  const auto& handler = context.repositoryFactory->battleConfigHandler;
  if (!handler || !handler->config) return;

  std::optional<std::string> name = map.npcBehaviourForMissingPlayer;
  if (const model::BattleInitTO* init = constants->battleInitSettings) {
    const model::BattlePlayerInitTO* player = init->GetPlayer(trelk.mappedPlayerId);
    std::vector<int32_t> beginners = init->GetBeginnerTeamIds();
    bool onBeginnerTeam = player != nullptr && std::find(beginners.begin(), beginners.end(),
                                                         player->teamId) != beginners.end();
    if (player != nullptr && !beginners.empty() && !onBeginnerTeam &&
        map.npcBehaviourForBeginnerPlayer && !map.npcBehaviourForBeginnerPlayer->empty()) {
      name = map.npcBehaviourForBeginnerPlayer;
    }
  }
  if (!name) return;
  const gameconfig::PredefinedBehaviourTemplate* predefined =
      handler->config->GetPredefinedBehaviourTemplate(*name);
  // An undefined name, or a tree that cannot be built, leaves the hero
  // without a state; its chain then reports the missing behaviour.
  if (predefined == nullptr || !predefined->behaviourTemplate) return;
  std::unique_ptr<protobuf::IPolyMessage> built;
  try {
    built = predefined->behaviourTemplate->CreateBehaviourTO();
  } catch (const std::exception&) {
    return;
  }
  auto* root = dynamic_cast<model::BehaviourTO*>(built.get());
  model::BehaviourStateTO state;
  if (root != nullptr) {
    built.release();
    state.behaviour.reset(std::unique_ptr<model::BehaviourTO>(root));
  } else {
    state.behaviour = protobuf::Poly<model::BehaviourTO>::Make<model::UnknownBehaviourTO>();
  }
  state.nextSimulationTick = 0;
  state.simulationTicksBehaveInterval = map.playerNpcTicksBehaveInterval;
  hero.behaviourState = std::move(state);
}

std::optional<BehaviourReturnCode> BehaveNpcTrelk(model::BattleProcessContext& context,
                                                  model::TrelkTO& trelk, model::ReActor& reactor) {
  if (!trelk.hero) return std::nullopt;
  model::HeroTO& hero = *trelk.hero;
  // A bot's tree is built on its first run.
  if (!hero.behaviourState) PrepareBotHero(context, trelk, hero);
  model::BehaviourContext behaviourContext(context, trelk, common::LongPosition(0, 0), hero);
  if (!hero.behaviourState || !hero.behaviourState->behaviour) {
    common::MWLogger::ErrorCh("code", 1, "behaviour is missing");
    return std::nullopt;
  }
  BehaviourReturnCode code;
  try {
    code = hero.behaviourState->behaviour->Behave(behaviourContext, reactor);
  } catch (const std::exception&) {
    code = BehaviourReturnCode::Failure;
  }
  behaviourContext.WriteBack();
  return code;
}

}  // namespace trelk::ai
