// The compass of the battle: the 16 directions with their unit steps,
// neighbours and opposites, the direction of a vector, and moves along a
// direction. Integer only; every client computes the same values.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/common/long_position.h"
#include "model/battle_state.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {

class DirectionService {
 public:
  // The unit step; (0, 0) out of range.
  LongPosition ConvertDirectionToPosition(model::Direction direction) const;
  // Out of range: the value itself.
  model::Direction GetOppositeDirectionFromCurrent(model::Direction current) const;
  // Out of range: N.
  model::Direction GetClockwiseDirectionFromCurrent(model::Direction current) const;
  model::Direction GetCounterClockwiseDirectionFromCurrent(model::Direction current) const;
  // The current direction, two clockwise steps, two counter-clockwise steps;
  // valid until the next call (the service keeps the list's storage).
  const std::vector<model::Direction>& BuildEnrouteDirections(
      model::Direction currentDirection) const;

  model::Direction GetDirection(const LongPosition& from, const LongPosition& to) const;
  // E, S, W or N; ties and equal points go to the y axis (S for equal points).
  model::Direction Get4Directions(const LongPosition& from, const LongPosition& to) const;
  model::Direction GetVerticalDirection(int64_t fromY, int64_t toY) const;
  model::Direction GetHorizontalDirection(int64_t fromX, int64_t toX) const;

  static bool IsDiagonal(model::Direction direction);
  static bool IsSteepDiagonal(model::Direction direction);
  bool IsOnSameRoute(model::Direction direction1, model::Direction direction2) const;
  model::Direction GetCollideIntoDirection(const model::TrelkTO& trelk,
                                           const LongPosition& obstaclePosition) const;

  // State-based draws; each attempt advances the progress's counter.
  model::Direction GetRandomDirection(BattleProcessContext& context) const;
  model::Direction GetRandomDirectionFromCurrent(model::Direction current,
                                                 BattleProcessContext& context) const;

  // A new position dist away; out of range gives the start unchanged.
  LongPosition GetPositionInDirection(const LongPosition& startingPos, model::Direction dir,
                                      int64_t dist) const;

 private:
  mutable std::vector<model::Direction> enroute_;
};

class PointHelper {
 public:
  // In place, by a speed along the facing; out of range: no change.
  static void MovePosition(LongPosition& pos, model::Direction facing, int32_t speed);
  // The same move by |distance|; returns pos.
  static LongPosition& GetFrontDestination(model::Direction facing, LongPosition& pos,
                                           int64_t distance);
  // Skipped when the last point already has the direction.
  static void AddTurningPoint(const LongPosition& newPosition, model::Direction direction,
                              std::vector<model::TurningPoint>& existingPoints);
  static int64_t GetLongDistance(const LongPosition& fromP, const LongPosition& toP);
  static int64_t GetStraightLengthFromDiagonal(int64_t diagonalLength);
  static model::Direction OppositeDirection(model::Direction facing);
  // Queues a facing change when the direction to the aim differs from the
  // attacker's; the hero record is left as it is.
  static model::Direction FaceToTarget(BattleProcessContext& context, const model::HeroTO& attacker,
                                       const LongPosition& aimPosition,
                                       int32_t noDirectionChangeInTicks);
};

}  // namespace trelk::simulation
