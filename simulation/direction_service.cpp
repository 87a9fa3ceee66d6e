/*
 * Turns the sixteen compass directions into displacements and neighbours, and turns displacements
 * back into directions, with y growing towards N. The lookups and moves read one constant table,
 * so its row order must match the numbers of the direction enum. Arithmetic is integer and goes
 * through the wrapping helpers, with square roots replaced by fixed ratios. The helper functions
 * for moving points share the same table and step code as the service, whose enroute_ buffer is
 * the one piece of state changed between calls.
 */
#include "simulation/direction_service.h"

#include <array>

#include "foundation/common/int_math.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

namespace {

using model::Direction;
using D = Direction;

// x and y give only signs and proportions, since their length differs by kind: 1000 on an axis,
// about 1414 on a diagonal and about 2236 on the 2:1 directions. The two turns are one 22.5 degree
// step each, so they must agree with neighbours in kRing.
struct DirectionRow {
  int64_t x;
  int64_t y;
  D opposite;
  D clockwise;
  D counterClockwise;
};

// Indexed by the direction's number.
constexpr std::array<DirectionRow, 16> kRows = {{
    {1000, 0, D::W, D::ESE, D::ENE},        // E
    {0, -1000, D::N, D::SSW, D::SSE},       // S
    {-1000, 0, D::E, D::WNW, D::WSW},       // W
    {0, 1000, D::S, D::NNE, D::NNW},        // N
    {1000, 1000, D::SW, D::ENE, D::NNE},    // NE
    {-1000, 1000, D::SE, D::NNW, D::WNW},   // NW
    {1000, -1000, D::NW, D::SSE, D::ESE},   // SE
    {-1000, -1000, D::NE, D::WSW, D::SSW},  // SW
    {1000, 2000, D::SSW, D::NE, D::N},      // NNE
    {2000, 1000, D::WSW, D::E, D::NE},      // ENE
    {2000, -1000, D::WNW, D::SE, D::E},     // ESE
    {1000, -2000, D::NNW, D::S, D::SE},     // SSE
    {-1000, -2000, D::NNE, D::SW, D::S},    // SSW
    {-2000, -1000, D::ENE, D::W, D::SW},    // WSW
    {-2000, 1000, D::ESE, D::NW, D::W},     // WNW
    {-1000, 2000, D::SSE, D::N, D::NW},     // NNW
}};

// Clockwise from E.
constexpr std::array<D, 16> kRing = {D::E,  D::ESE, D::SE, D::SSE, D::S,  D::SSW, D::SW, D::WSW,
                                     D::W,  D::WNW, D::NW, D::NNW, D::N,  D::NNE, D::NE, D::ENE};

// A number outside 0 to 15 gives null, and callers choose their own fallback for it.
const DirectionRow* RowOf(D d) {
  const auto n = static_cast<int32_t>(d);
  return n >= 0 && n < 16 ? &kRows[static_cast<size_t>(n)] : nullptr;
}

int64_t Sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The step of `amount` along a unit step: the axis amount on axis
// directions, amount x 1000 / 1414 on diagonals, and c = amount x 1000 / 2236
// and 2c on the minor and major axes of the 2:1 directions.
void Step(const DirectionRow& row, int64_t amount, int64_t& dx, int64_t& dy) {
  // The row's place in kRows is its direction number, so the reference must point into the table;
  // a copied row would give a meaningless index.
  const auto n = static_cast<int32_t>(&row - kRows.data());
  if (n < 4) {
    dx = Sign(row.x) * amount;
    dy = Sign(row.y) * amount;
  } else if (n < 8) {
    const int64_t a = common::SafeDiv(common::WrapMul(amount, int64_t{1000}), int64_t{1414});
    dx = Sign(row.x) * a;
    dy = Sign(row.y) * a;
  } else {
    // The vector (1, 2) has length of about 2.236, so an amount of 2236 along NNE gives c = 1000
    // and a step of (1000, 2000), keeping the travelled length close to the amount.
    const int64_t c = common::SafeDiv(common::WrapMul(amount, int64_t{1000}), int64_t{2236});
    dx = Sign(row.x) * (row.x == 2000 || row.x == -2000 ? common::WrapMul(c, int64_t{2}) : c);
    dy = Sign(row.y) * (row.y == 2000 || row.y == -2000 ? common::WrapMul(c, int64_t{2}) : c);
  }
}

}  // namespace

// Returns the raw table vector, whose length depends on the direction. GetPositionInDirection is
// the one that covers a requested distance.
LongPosition DirectionService::ConvertDirectionToPosition(Direction direction) const {
  const DirectionRow* row = RowOf(direction);
  return row != nullptr ? LongPosition(row->x, row->y) : LongPosition(0, 0);
}

Direction DirectionService::GetOppositeDirectionFromCurrent(Direction current) const {
  const DirectionRow* row = RowOf(current);
  return row != nullptr ? row->opposite : current;
}

Direction DirectionService::GetClockwiseDirectionFromCurrent(Direction current) const {
  const DirectionRow* row = RowOf(current);
  return row != nullptr ? row->clockwise : D::N;
}

Direction DirectionService::GetCounterClockwiseDirectionFromCurrent(Direction current) const {
  const DirectionRow* row = RowOf(current);
  return row != nullptr ? row->counterClockwise : D::N;
}

// The order is the current direction, one and two steps clockwise, then one and two steps
// counterclockwise: N gives N, NNE, NE, NNW, NW. The result refers to enroute_, so the next call
// on this service overwrites it; copy it to keep it.
const std::vector<Direction>& DirectionService::BuildEnrouteDirections(
    Direction currentDirection) const {
  const Direction cw = GetClockwiseDirectionFromCurrent(currentDirection);
  const Direction ccw = GetCounterClockwiseDirectionFromCurrent(currentDirection);
  enroute_.assign({currentDirection, cw, GetClockwiseDirectionFromCurrent(cw), ccw,
                   GetCounterClockwiseDirectionFromCurrent(ccw)});
  return enroute_;
}

Direction DirectionService::GetDirection(const LongPosition& from, const LongPosition& to) const {
  const int64_t dx = common::WrapSub(to.x, from.x);
  const int64_t dy = common::WrapSub(to.y, from.y);
  const int64_t a = common::WrapAbs(dy);
  const int64_t b = common::WrapAbs(dx);
  auto mul = [](int64_t k, int64_t v) { return common::WrapMul(k, v); };
  // The ratios are the tangents of 78.75 and 56.25 degrees, which cut the circle into sixteen
  // equal sectors centred on the compass angles. A difference of (100, 200) fails both axis tests,
  // then 200000 >= 149700 selects NNE. Equal points pass this first test as 0 >= 0 and give N. A
  // zero dx or dy returns from the axis tests, so the sign checks below them see nonzero values.
  if (mul(1000, a) >= mul(5027, b)) return dy < 0 ? D::S : D::N;
  if (mul(5027, a) <= mul(1000, b)) return dx < 0 ? D::W : D::E;
  if (mul(1000, a) >= mul(1497, b)) {
    if (dx < 0) return dy < 0 ? D::SSW : D::NNW;
    return dy < 0 ? D::SSE : D::NNE;
  }
  if (mul(1497, a) >= mul(1000, b)) {
    if (dx < 0) return dy < 0 ? D::SW : D::NW;
    return dy < 0 ? D::SE : D::NE;
  }
  if (dx < 0) return dy < 0 ? D::WSW : D::WNW;
  return dy < 0 ? D::ESE : D::ENE;
}

Direction DirectionService::Get4Directions(const LongPosition& from, const LongPosition& to) const {
  const int64_t adx = common::WrapAbs(common::WrapSub(to.x, from.x));
  const int64_t ady = common::WrapAbs(common::WrapSub(to.y, from.y));
  // A tie between the axes goes to the vertical one, and equal points give S, unlike GetDirection,
  // which gives N.
  if (adx > ady) return from.x < to.x ? D::E : D::W;
  return from.y < to.y ? D::N : D::S;
}

Direction DirectionService::GetVerticalDirection(int64_t fromY, int64_t toY) const {
  return fromY < toY ? D::N : D::S;
}

Direction DirectionService::GetHorizontalDirection(int64_t fromX, int64_t toX) const {
  return fromX < toX ? D::E : D::W;
}

// Numbers 0 to 3 are the axis directions; the 2:1 directions and out-of-range values also count as
// diagonal here.
bool DirectionService::IsDiagonal(Direction direction) {
  const auto n = static_cast<int32_t>(direction);
  return n < 0 || n > 3;
}

// Covers all eight 2:1 directions, the flat ones such as ENE as well as NNE.
bool DirectionService::IsSteepDiagonal(Direction direction) {
  const auto n = static_cast<int32_t>(direction);
  return n >= 8 && n <= 15;
}

// True when direction2 has a component towards the axis direction1: E matches NNE but not N. A
// direction1 off the axes gives false, even when both are equal.
bool DirectionService::IsOnSameRoute(Direction direction1, Direction direction2) const {
  const DirectionRow* row = RowOf(direction2);
  if (row == nullptr) return false;
  switch (direction1) {
    case D::E: return row->x > 0;
    case D::S: return row->y < 0;
    case D::W: return row->x < 0;
    case D::N: return row->y > 0;
    default: return false;
  }
}

Direction DirectionService::GetCollideIntoDirection(const model::TrelkTO& trelk,
                                                    const LongPosition& obstaclePosition) const {
  // An axis facing is kept whatever the obstacle's place; other facings are reduced to the axis
  // with the larger offset to the obstacle.
  if (!IsDiagonal(trelk.facing)) return trelk.facing;
  return Get4Directions(trelk.trelkPosition ? *trelk.trelkPosition : LongPosition::Zero(),
                        obstaclePosition);
}

Direction DirectionService::GetRandomDirection(BattleProcessContext& context) const {
  const int32_t v = context.repositoryFactory->randomNumberGenerator->GetInRangeUsingProgressPseudoRandom(
      context.GetProgress(), 0, 16, 0);
  // The draw counts clockwise round kRing, not by enum number, so 4 means S rather than NE.
  return kRing[static_cast<size_t>(v)];
}

// Redraws until the result differs, so the number of draws taken varies, and the generator must be
// able to yield a new value at unchanged progress.
Direction DirectionService::GetRandomDirectionFromCurrent(Direction current,
                                                          BattleProcessContext& context) const {
  Direction d = GetRandomDirection(context);
  while (d == current) d = GetRandomDirection(context);
  return d;
}

LongPosition DirectionService::GetPositionInDirection(const LongPosition& startingPos,
                                                      Direction dir, int64_t dist) const {
  const DirectionRow* row = RowOf(dir);
  if (row == nullptr) return startingPos;
  int64_t dx = 0;
  int64_t dy = 0;
  Step(*row, dist, dx, dy);
  return {common::WrapAdd(startingPos.x, dx), common::WrapAdd(startingPos.y, dy)};
}

// A negative speed moves backwards along the facing.
void PointHelper::MovePosition(LongPosition& pos, Direction facing, int32_t speed) {
  const DirectionRow* row = RowOf(facing);
  if (row == nullptr) return;
  int64_t dx = 0;
  int64_t dy = 0;
  Step(*row, speed, dx, dy);
  pos.x = common::WrapAdd(pos.x, dx);
  pos.y = common::WrapAdd(pos.y, dy);
}

LongPosition& PointHelper::GetFrontDestination(Direction facing, LongPosition& pos,
                                               int64_t distance) {
  const DirectionRow* row = RowOf(facing);
  if (row == nullptr) return pos;
  int64_t dx = 0;
  int64_t dy = 0;
  // The absolute value keeps the point in front even for a negative distance. The caller's pos
  // itself is changed and returned.
  Step(*row, common::WrapAbs(distance), dx, dy);
  pos.x = common::WrapAdd(pos.x, dx);
  pos.y = common::WrapAdd(pos.y, dy);
  return pos;
}

void PointHelper::AddTurningPoint(const LongPosition& newPosition, Direction direction,
                                  std::vector<model::TurningPoint>& existingPoints) {
  // Only the last point is compared, so a run of one direction keeps its first position, while N,
  // E, N keeps three points.
  if (!existingPoints.empty() && existingPoints.back().direction == direction) return;
  model::TurningPoint p;
  p.position = newPosition;
  p.direction = direction;
  p.turnType = model::TurningPointType::Normal;
  existingPoints.push_back(std::move(p));
}

int64_t PointHelper::GetLongDistance(const LongPosition& fromP, const LongPosition& toP) {
  return (toP - fromP).Magnitude();
}

// Gives one leg of a 45 degree diagonal, with the same ratio as Step: 2828 gives 2000.
int64_t PointHelper::GetStraightLengthFromDiagonal(int64_t diagonalLength) {
  return common::SafeDiv(common::WrapMul(diagonalLength, int64_t{1000}), int64_t{1414});
}

Direction PointHelper::OppositeDirection(Direction facing) {
  return DirectionService().GetOppositeDirectionFromCurrent(facing);
}

// The attacker is not modified; a change of direction is announced through the queued event and
// the return value. Without a position the current direction is returned and nothing is queued.
Direction PointHelper::FaceToTarget(BattleProcessContext& context, const model::HeroTO& attacker,
                                    const LongPosition& aimPosition,
                                    int32_t noDirectionChangeInTicks) {
  if (!attacker.position) return attacker.direction;
  const Direction d = DirectionService().GetDirection(*attacker.position, aimPosition);
  if (d != attacker.direction) {
    context.actionEvents->Enqueue<ChangeHero3DViewFacingEvent>(attacker.heroId, d,
                                                               noDirectionChangeInTicks);
  }
  return d;
}

}  // namespace trelk::simulation
