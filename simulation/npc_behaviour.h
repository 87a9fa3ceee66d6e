// What one run of an NPC hero's behaviour tree works on: the tick's context,
// the chain and hero, and working copies of five fields of the hero's
// behaviour state, taken here and put back by WriteBack().
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "model/families.h"
#include "simulation/battle_services.h"

namespace trelk::gameconfig::behaviours {
class PredefinedBehaviourTemplate;
}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

// Raised by a node that meets a missing entry, object or index; caught by the
// nearest composite or decorator that handles child errors.
class BehaviourError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BehaviourContext {
 public:
  BehaviourContext(BattleProcessContext& battleProcessContext, TrelkTO& trelk,
                   LongPosition spawnCenter, HeroTO& behavingHero);

  BattleProcessContext* battleProcessContext;
  TrelkTO* trelk;
  HeroTO* behavingHero;
  LongPosition spawnCenter;
  std::optional<LongPosition> startedPosition;
  std::optional<LongPosition> targetPosition;
  std::vector<LongPosition> path;
  int32_t pathIndex = 0;
  bool isCollidedHero = false;

  // The behaving hero's state; a BehaviourError when it has none.
  BehaviourStateTO& State() const;
  BattleOngoingTO& Progress() const { return *battleProcessContext->progress; }
  // A recorded draw in [min, max) (0 without a draw when max <= min).
  int32_t DrawWithRecord(int32_t min, int32_t max) const;
  void WriteBack();
};

}  // namespace trelk::model

namespace trelk::simulation {

// The one way a hero's tree is built from a named behaviour, whoever asks
// (NPC spawns, simulated players, mirrors, minions, the tutorial). Null when
// there is nothing to build (no behaviour, no root) and when the tree cannot
// be built (a composite, decorator or conditional without its child; a
// warning names the behaviour): nothing is thrown into the tick. A root of a
// kind this build does not know becomes the node that always succeeds.
protobuf::Poly<model::BehaviourTO> BuildBehaviourTree(
    const gameconfig::behaviours::PredefinedBehaviourTemplate* predefined);

}  // namespace trelk::simulation
