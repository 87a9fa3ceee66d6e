#include "simulation/npc_behaviour.h"

namespace trelk::model {

BehaviourContext::BehaviourContext(BattleProcessContext& context_, TrelkTO& trelk_,
                                   LongPosition spawnCentre_, HeroTO& hero_)
    : context(&context_), trelk(&trelk_), hero(&hero_), spawnCentre(std::move(spawnCentre_)) {
  if (!hero->behaviourState) return;
  const BehaviourStateTO& s = *hero->behaviourState;
  if (s.startingPosition) startingPosition = *s.startingPosition;
  if (s.targetPosition) targetPosition = *s.targetPosition;
  path = s.path;
  pathProgressIndex = s.pathProgressIndex;
  isCollidedHero = s.isCollidedHero;
}

void BehaviourContext::WriteBack() const {
  if (!hero->behaviourState) return;
  BehaviourStateTO& s = *hero->behaviourState;
  s.startingPosition = startingPosition;
  s.targetPosition = targetPosition;
  s.path = path;
  s.pathProgressIndex = pathProgressIndex;
  s.isCollidedHero = isCollidedHero;
}

}  // namespace trelk::model
