/*
 * Prepares an NPC hero's behaviour run and builds behaviour trees from templates. The context
 * copies position, path and collision fields out of the hero's state, a run works on those copies,
 * and WriteBack stores them again. Until then the state keeps the old values, and changes made
 * directly to those fields in the meantime are overwritten.
 */
#include "simulation/npc_behaviour.h"

#include <exception>
#include <memory>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/behaviour_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"

namespace trelk::model {

BehaviourContext::BehaviourContext(BattleProcessContext& battleProcessContext_, TrelkTO& trelk_,
                                   LongPosition spawnCenter_, HeroTO& behavingHero_)
    : battleProcessContext(&battleProcessContext_),
      trelk(&trelk_),
      behavingHero(&behavingHero_),
      spawnCenter(std::move(spawnCenter_)) {
  // A hero without a state is accepted here and leaves the defaults: no positions, an empty path,
  // index 0. Only State() throws for it.
  if (!behavingHero->behaviourState) return;
  const BehaviourStateTO& s = *behavingHero->behaviourState;
  if (s.startingPosition) startedPosition = *s.startingPosition;
  if (s.targetPosition) targetPosition = *s.targetPosition;
  // Most trees keep no path: an empty one needs no copy either way.
  if (!s.path.empty()) path = s.path;
  pathIndex = s.pathProgressIndex;
  isCollidedHero = s.isCollidedHero;
}

BehaviourStateTO& BehaviourContext::State() const {
  if (!behavingHero->behaviourState) throw BehaviourError("the behaving hero has no state");
  return *behavingHero->behaviourState;
}

// Draws against the battle's progress; a missing generator becomes a BehaviourError, which tree
// nodes can handle, instead of a null dereference.
int32_t BehaviourContext::DrawWithRecord(int32_t min, int32_t max) const {
  auto& generator = battleProcessContext->repositoryFactory->randomNumberGenerator;
  if (!generator) throw BehaviourError("the battle has no random number generator");
  return generator->GetInRangeWithRecord(Progress(), min, max);
}

void BehaviourContext::WriteBack() {
  if (!behavingHero->behaviourState) return;
  BehaviourStateTO& s = *behavingHero->behaviourState;
  s.targetPosition = targetPosition ? protobuf::Owned<LongPosition>(*targetPosition) : nullptr;
  s.startingPosition = startedPosition ? protobuf::Owned<LongPosition>(*startedPosition) : nullptr;
  // Skipped only when both are empty. A path cleared during the run must still be assigned, or the
  // hero would keep the old one.
  if (!path.empty() || !s.path.empty()) s.path = path;
  s.pathProgressIndex = pathIndex;
  s.isCollidedHero = isCollidedHero;
}

}  // namespace trelk::model

namespace trelk::simulation {

protobuf::Poly<model::BehaviourTO> BuildBehaviourTree(
    const gameconfig::behaviours::PredefinedBehaviourTemplate* predefined) {
  if (predefined == nullptr || !predefined->behaviourTemplate) return nullptr;
  std::unique_ptr<protobuf::IPolyMessage> built;
  try {
    built = predefined->behaviourTemplate->CreateBehaviourTO();
  } catch (const std::exception& e) {
    common::MWLogger::Warn("behaviour " + predefined->behaviourId.value_or("") +
                           " cannot be built: " + e.what());
    return nullptr;
  }
  // A null result, unlike an exception, still yields a tree, so callers can tell it from a failed
  // build.
  if (!built) return protobuf::Poly<model::BehaviourTO>::Make<model::UnknownBehaviourTO>();
  auto* root = dynamic_cast<model::BehaviourTO*>(built.get());
  if (root == nullptr) {
    common::MWLogger::Warn("behaviour " + predefined->behaviourId.value_or("") +
                           " builds no behaviour node");
    return nullptr;
  }
  // Ownership passes to the typed pointer only after the cast has succeeded; on the failure path
  // above, built still deletes the object. Without the release, two owners would delete the same
  // node.
  built.release();
  return protobuf::Poly<model::BehaviourTO>(std::unique_ptr<model::BehaviourTO>(root));
}

}  // namespace trelk::simulation
