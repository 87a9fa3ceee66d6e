// What one tick of an NPC hero's behaviour tree works on: the tick's context,
// the chain and hero, and the working copies of the hero's behaviour state,
// which the chain rules write back after the tree has run.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/battle_services.h"

namespace trelk::model {

class BehaviourContext {
 public:
  BehaviourContext(BattleProcessContext& context_, TrelkTO& trelk_, LongPosition spawnCentre_,
                   HeroTO& hero_);

  BattleProcessContext* context;
  TrelkTO* trelk;
  HeroTO* hero;
  LongPosition spawnCentre;
  LongPosition startingPosition;
  LongPosition targetPosition;
  std::vector<LongPosition> path;
  int32_t pathProgressIndex = 0;
  bool isCollidedHero = false;

  // Back into the hero's behaviour state.
  void WriteBack() const;
};

}  // namespace trelk::model
