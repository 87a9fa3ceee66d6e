/*
 * Builds, combines and tests the boxes and circles of the battle. A box is defined by its corner
 * and size; the constructors that fill one also derive the cached edges maxX and maxY, through
 * SetMax or SetBB. Growing a box works on those cached edges and then recomputes the size from
 * them. Coordinate sums go mostly through the wrapping helpers, so an overflow wraps around
 * instead of being undefined behaviour. The circle tests take a missing centre as the origin.
 */
#include "model/shapes_to.h"

#include <limits>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;

BoundingBoxTO::BoundingBoxTO(int64_t minX, int64_t minY, int64_t width_, int64_t height_)
    : x(minX), y(minY), width(width_), height(height_) {
  SetMax();
}

// The corner moves in by the padding and the size loses it twice: a box at 0, 0 of 1000 x 800 with
// padding 100 becomes 100, 100 of 800 x 600. A padding above half the size gives a negative size,
// as nothing clamps it.
BoundingBoxTO::BoundingBoxTO(int64_t minX, int64_t minY, int64_t width_, int64_t height_,
                             int64_t padding)
    : x(WrapAdd(minX, padding)),
      y(WrapAdd(minY, padding)),
      width(WrapSub(width_, WrapMul(padding, int64_t{2}))),
      height(WrapSub(height_, WrapMul(padding, int64_t{2}))) {
  SetMax();
}

BoundingBoxTO::BoundingBoxTO(const LongPosition& center, int64_t radius) { SetBB(center, radius); }

BoundingBoxTO::BoundingBoxTO(int64_t centerX, int64_t centerY, int64_t radius) {
  SetBB(LongPosition(centerX, centerY), radius);
}

// Halving truncates, so an odd width puts the extra unit on the high side: width 5 around 10 runs
// from 8 to 13.
BoundingBoxTO::BoundingBoxTO(const LongPosition& center, int64_t width_, int64_t height_)
    : x(WrapSub(center.x, width_ / 2)),
      y(WrapSub(center.y, height_ / 2)),
      width(width_),
      height(height_) {
  SetMax();
}

// The points may come in either order. For (3, 10) and (8, 4) with offset 2 the corner is (1, 2)
// and the size 9 x 10.
BoundingBoxTO::BoundingBoxTO(const LongPosition& position1, const LongPosition& position2,
                             int64_t offset) {
  int64_t minX = std::min(position1.x, position2.x);
  int64_t minY = std::min(position1.y, position2.y);
  int64_t dx = WrapSub(std::max(position1.x, position2.x), minX);
  int64_t dy = WrapSub(std::max(position1.y, position2.y), minY);
  x = WrapSub(minX, offset);
  y = WrapSub(minY, offset);
  width = WrapAdd(dx, WrapMul(offset, int64_t{2}));
  height = WrapAdd(dy, WrapMul(offset, int64_t{2}));
  SetMax();
}

BoundingBoxTO::BoundingBoxTO(const common::Rectangle& rect)
    : x(rect.minX()), y(rect.minY()), width(rect.width()), height(rect.height()) {
  SetMax();
}

// North is towards larger y. From the origin with distance 3000 and diameter 1000, N covers y 0 to
// 3000 and S covers y -3000 to 0, both with x from -500 to 500.
BoundingBoxTO::BoundingBoxTO(const LongPosition& start, Direction direction, int64_t distance,
                             int64_t diameter) {
  int64_t half = diameter / 2;
  switch (direction) {
    case Direction::E:
      x = start.x;
      y = WrapSub(start.y, half);
      width = distance;
      height = diameter;
      break;
    case Direction::S:
      x = WrapSub(start.x, half);
      y = WrapSub(start.y, distance);
      width = diameter;
      height = distance;
      break;
    case Direction::W:
      x = WrapSub(start.x, distance);
      y = WrapSub(start.y, half);
      width = distance;
      height = diameter;
      break;
    case Direction::N:
      x = WrapSub(start.x, half);
      y = start.y;
      width = diameter;
      height = distance;
      break;
    default:
      return;  // no area settled for the diagonal directions: all six stay 0
  }
  SetMax();
}

// Must follow any direct change of corner or size before the box takes part in Grow, since the
// cached edges do not update themselves.
void BoundingBoxTO::SetMax() {
  maxX = WrapAdd(x, width);
  maxY = WrapAdd(y, height);
}

// Takes the edges straight from the centre, which equals corner plus size even when the sums wrap,
// so SetMax is not needed.
void BoundingBoxTO::SetBB(const LongPosition& center, int64_t radius) {
  x = WrapSub(center.x, radius);
  y = WrapSub(center.y, radius);
  width = WrapMul(radius, int64_t{2});
  height = width;
  maxX = WrapAdd(center.x, radius);
  maxY = WrapAdd(center.y, radius);
}

// Corner and size are cut to 32 bits before the halving, so the result matches a 64-bit
// calculation only while they and their sum fit in int32_t.
LongPosition BoundingBoxTO::GetIntPositionCenter() const {
  int32_t cx = WrapAdd(static_cast<int32_t>(x), static_cast<int32_t>(width) / 2);
  int32_t cy = WrapAdd(static_cast<int32_t>(y), static_cast<int32_t>(height) / 2);
  return LongPosition(cx, cy);
}

// For x 1000 and width 3000 the middle is 2500, returned as 2.5. The middle is rounded to float
// before the division in double; moving a cast could change the last digits.
common::Float2 BoundingBoxTO::GetCenter() const {
  int64_t cx = WrapAdd(x, width / 2);
  int64_t cy = WrapAdd(y, height / 2);
  return common::Float2{static_cast<float>(static_cast<float>(cx) / 1000.0),
                        static_cast<float>(static_cast<float>(cy) / 1000.0)};
}

// Both boxes need current edges: after a copy or a read they are 0, and InitMaxCoordinates
// restores them. The size comes last because it depends on the new corner and edges: 0 to 10 grown
// by 5 to 20 gives width 20.
void BoundingBoxTO::Grow(const BoundingBoxTO& other) {
  if (other.x < x) x = other.x;
  if (other.y < y) y = other.y;
  if (other.maxX.get() > maxX.get()) maxX = other.maxX.get();
  if (other.maxY.get() > maxY.get()) maxY = other.maxY.get();
  width = common::WrapAbs(WrapSub(maxX.get(), x));
  height = common::WrapAbs(WrapSub(maxY.get(), y));
}

// Recomputes the far edges from corner and size instead of using maxX and maxY, so it also works
// on boxes just copied or read.
bool BoundingBoxTO::Intersects(const BoundingBoxTO& other) const {
  return x < WrapAdd(other.x, other.width) && y < WrapAdd(other.y, other.height) &&
         other.x < WrapAdd(x, width) && other.y < WrapAdd(y, height);
}

// Turns the box inside out so that the first Grow takes over the other box's edges whole. SetMax
// must not be called here: the largest plus the smallest value wraps to -1, and that edge would
// stay too high for a box lying entirely below it.
void BoundingBoxTO::Reset() {
  x = std::numeric_limits<int64_t>::max();
  y = std::numeric_limits<int64_t>::max();
  width = std::numeric_limits<int64_t>::min();
  height = std::numeric_limits<int64_t>::min();
  maxX = std::numeric_limits<int64_t>::min();
  maxY = std::numeric_limits<int64_t>::min();
}

common::Rectangle BoundingBoxTO::toRectangle() const { return common::Rectangle(x, y, width, height); }

void BoundingBoxTO::InitMaxCoordinates() { SetMax(); }

void BoundingBoxTO::Offset(int64_t offset) {
  x = WrapSub(x, offset);
  y = WrapSub(y, offset);
  width = WrapSub(width, offset);
  height = WrapSub(height, offset);
}

// Steps by 1000 from the corner, column by column. A box at x 3000 with width 2500 gives columns
// 3, 4 and 5, as a started step counts. A height of 0 or less gives an empty list too, because the
// inner loop never runs.
std::vector<common::Float2> BoundingBoxTO::GetTilesInBound() const {
  std::vector<common::Float2> out;
  if (width <= 0) return out;
  for (int64_t cx = 0; cx < width; cx += 1000) {
    for (int64_t cy = 0; cy < height; cy += 1000) {
      out.push_back(common::Float2{static_cast<float>(WrapAdd(x, cx) / 1000),
                                   static_cast<float>(WrapAdd(y, cy) / 1000)});
    }
  }
  return out;
}

// Runs the same loops as GetTilesInBound, so the entries at equal index in both lists belong to
// the same step.
std::vector<common::Float2> BoundingBoxTO::GetRelativeTilePositionsInBound() const {
  std::vector<common::Float2> out;
  if (width <= 0) return out;
  for (int64_t cx = 0; cx < width; cx += 1000) {
    for (int64_t cy = 0; cy < height; cy += 1000) {
      out.push_back(common::Float2{static_cast<float>(cx / 1000), static_cast<float>(cy / 1000)});
    }
  }
  return out;
}

std::string BoundingBoxTO::ToString() const {
  return "x:" + std::to_string(x) + ", y:" + std::to_string(y) + " - width:" +
         std::to_string(width) + ", height:" + std::to_string(height);
}

common::Circle BoundingCircleTO::ToCircle() const {
  return center ? common::Circle(center->x, center->y, radius) : common::Circle(0, 0, radius);
}

bool BoundingCircleTO::IntersectsSqrt(const BoundingCircleTO& other) const {
  LongPosition a = center ? *center : LongPosition();
  LongPosition b = other.center ? *other.center : LongPosition();
  return LongPosition::Distance(a, b) < WrapAdd(radius, other.radius);
}

bool BoundingCircleTO::IntersectsPow(const BoundingCircleTO& other) const {
  LongPosition a = center ? *center : LongPosition();
  LongPosition b = other.center ? *other.center : LongPosition();
  // Comparing squares avoids the root: radii 3 and 4 meet at a squared distance of 48 but not at
  // 49.
  int64_t sum = WrapAdd(radius, other.radius);
  return (a - b).MagnitudeSq() < WrapMul(sum, sum);
}

// A missing centre prints as empty text here, not as the origin.
std::string BoundingCircleTO::ToString() const {
  return "center:" + (center ? center->ToString() : std::string()) +
         ", radius:" + std::to_string(radius);
}

}  // namespace trelk::model

PB_DEFINE_MESSAGE(trelk::model::BoundingBoxTO);
PB_DEFINE_MESSAGE(trelk::model::BoundingCircleTO);
