// What one run of an NPC hero's behaviour tree works on: the tick's context,
// the chain and hero, and working copies of five fields of the hero's
// behaviour state, taken here and put back by WriteBack().
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "simulation/battle_services.h"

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
