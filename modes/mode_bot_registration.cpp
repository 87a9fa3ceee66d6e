/*
 * Enters each mode bot in the registry twice, as a template under BehaviourTemplate and as a node
 * under BehaviourTO.
 */
#include "modes/mode_bot_registration.h"

#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"

namespace trelk::modes {

void RegisterModeBots(protobuf::TrelkPolyRegistry& r) {
  using gameconfig::BehaviourTemplate;
  using model::BehaviourTO;
  namespace bt = gameconfig::behaviours;
  // A template and its node share one number under different bases, as KillLives does with 150, so
  // the two lists must be changed together. Within a base each number from 150 to 156 is used
  // once.
  r.Register<bt::KillLivesBehaviourTemplate, BehaviourTemplate>(150);
  r.Register<bt::AurexHuntBehaviourTemplate, BehaviourTemplate>(151);
  r.Register<bt::TowersBehaviourTemplate, BehaviourTemplate>(152);
  r.Register<bt::ZombiesBehaviourTemplate, BehaviourTemplate>(153);
  r.Register<bt::ZombiesNPCBehaviourTemplate, BehaviourTemplate>(154);
  r.Register<bt::SurviveBehaviourTemplate, BehaviourTemplate>(155);
  r.Register<bt::DeathmatchBehaviourTemplate, BehaviourTemplate>(156);
  // The nodes follow the templates' order; the zombies mode has two pairs, 153 and 154.
  r.Register<model::KillLivesBehaviourTO, BehaviourTO>(150);
  r.Register<model::AurexHuntBehaviourTO, BehaviourTO>(151);
  r.Register<model::TowersBehaviourTO, BehaviourTO>(152);
  r.Register<model::ZombiesBehaviourTO, BehaviourTO>(153);
  r.Register<model::ZombiesNPCBehaviourTO, BehaviourTO>(154);
  r.Register<model::SurviveBehaviourTO, BehaviourTO>(155);
  r.Register<model::DeathmatchBehaviourTO, BehaviourTO>(156);
}

}  // namespace trelk::modes
