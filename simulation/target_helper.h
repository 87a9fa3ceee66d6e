// Enemy choice and line-of-attack tests. One per battle: its scratch lists
// are reused by every query of that battle and by no other battle.
#pragma once

#include <cstdint>
#include <vector>

#include "model/battle_state.h"
#include "simulation/battle_services.h"
#include "simulation/collision_world.h"

namespace trelk::simulation {

class TargetHelper {
 public:
  static constexpr size_t kScratchCapacity = 100;
  static constexpr int64_t kPositionHalfSize = 250;

  TargetHelper();

  // The first enemy in visiting order; null when it is invisible (no further
  // one is tried).
  model::HeroTO* FindRandomEnemyInCircle(BattleProcessContext& context, int32_t mappedPlayerId,
                                         const LongPosition& position, int64_t radius);
  model::HeroTO* FindRandomEnemyInBox(BattleProcessContext& context, int32_t mappedPlayerId,
                                      const LongPosition& position, int64_t affectAreaWidth,
                                      int64_t affectAreaHeight);
  // Strictly nearer wins; invisible enemies count while recently visible.
  model::HeroTO* FindClosestVisibleEnemy(BattleProcessContext& context, int32_t mappedPlayerId,
                                         const LongPosition& position, int64_t radius);
  // The same among enemies with an open line of attack.
  model::HeroTO* FindClosestVisibleNonBlockedEnemy(BattleProcessContext& context,
                                                   int32_t mappedPlayerId,
                                                   const LongPosition& position, int64_t radius);

  static bool RecentlyVisible(const model::HeroTO& defender, BattleProcessContext& context);
  static bool LocationKnown(const model::TrelkTO& trelk, BattleProcessContext& context);
  static bool LocationKnown(const model::HeroTO& hero, BattleProcessContext& context);

  // Destructible tiles never block; static obstacles and anything else in the
  // attack-blocking world do.
  bool AttackIsNotBlocked(const LongPosition& position, const LongPosition& targetPos,
                          BattleProcessContext& context);
  static bool PositionIsNotBlocked(const LongPosition& position, BattleProcessContext& context);
  // False when the box meets the square of a listed hero (half size: its
  // template's bounding radius).
  static bool CheckIfTowerIsReachable(BattleProcessContext& context,
                                      const model::BoundingBoxTO& boundingBox,
                                      const std::vector<model::HeroTO>& towers);

  // The scan's candidates and the block test's results are separate lists,
  // so a block test never disturbs the scan that asked for it.
  std::vector<common::NGQuadTreeItem*> tempCandidates;
  std::vector<common::NGQuadTreeItem*> tempCollisions;
  std::vector<Collidable*> tempCollidables;

 private:
  model::HeroTO* FindClosest(BattleProcessContext& context, int32_t mappedPlayerId,
                             const LongPosition& position, int64_t radius, bool needOpenLine);
};

}  // namespace trelk::simulation
