/*
 * Runs one tick of an NPC's behaviour tree and gives bot heroes their state before the first one.
 * BehaveNpcTrelk prepares the hero, builds the per-run context around it, calls Behave on the root
 * and then writes the context back.
 */
#include "ai/behaviour_runtime.h"

#include <algorithm>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/npc_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"


namespace trelk::ai {

using model::BehaviourReturnCode;

void PrepareBotHero(model::BattleProcessContext& context, const model::TrelkTO& trelk,
                    model::HeroTO& hero) {
  simulation::PrepareBotHeroForContext(context, trelk, hero);
}

std::optional<BehaviourReturnCode> BehaveNpcTrelk(model::BattleProcessContext& context,
                                                  model::TrelkTO& trelk, model::ReActor& reactor) {
  if (!trelk.hero) return std::nullopt;
  model::HeroTO& hero = *trelk.hero;
  // A bot's tree is built on its first run.
  if (!hero.behaviourState) PrepareBotHero(context, trelk, hero);
  model::BehaviourContext behaviourContext(context, trelk, common::LongPosition(0, 0), hero);
  // Checked again because PrepareBotHero can leave the hero without a state or the state without a
  // root. This return skips WriteBack.
  if (!hero.behaviourState || !hero.behaviourState->behaviour) {
    common::MWLogger::ErrorCh("code", 1, "behaviour is missing");
    return std::nullopt;
  }
  BehaviourReturnCode code;
  try {
    code = hero.behaviourState->behaviour->Behave(behaviourContext, reactor);
  } catch (const std::exception&) {
    // Caught here so that control still reaches WriteBack after an error.
    code = BehaviourReturnCode::Failure;
  }
  behaviourContext.WriteBack();
  return code;
}

}  // namespace trelk::ai
