/*
 * Decides whether two integer shapes meet, with one free function per pair of kinds. The overloads
 * that take a Shape pointer look at its kind tag, cast to that type and call the pair test,
 * swapping the arguments where the test wants the other order. A Line works out its slope,
 * direction and squared length once, in its constructor, and the circle and rectangle tests read
 * those fields. Moving an end afterwards does not refresh them, so build a new Line instead.
 */
#include "foundation/common/shapes.h"

#include <algorithm>

#include "foundation/common/int_math.h"

namespace common {

namespace {

int64_t Sq(int64_t v) {
  return WrapMul(v, v);
}

}  // namespace

int64_t Circle::Dot(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return WrapAdd(WrapMul(x1, x2), WrapMul(y1, y2));
}

// The slope is the x difference times slopeInflation over the y difference: (0,0) to (10,5) gives
// -10000 / -5 = 2000. Equal y values would make the divisor zero, so they take 0 instead.
Line::Line(int64_t x_, int64_t y_, int64_t x2_, int64_t y2_)
    : Shape(ShapeKind::Line, x_, y_),
      x2(x2_),
      y2(y2_),
      slope(y_ != y2_ ? SafeDiv(WrapMul(WrapSub(x_, x2_), slopeInflation), WrapSub(y_, y2_)) : 0),
      dirLineX(WrapSub(x_, x2_)),
      dirLineY(WrapSub(y_, y2_)),
      a(WrapAdd(Sq(dirLineX), Sq(dirLineY))) {}

int64_t Line::minX() const {
  return std::min(x, x2);
}
int64_t Line::minY() const {
  return std::min(y, y2);
}
int64_t Line::width() const {
  return WrapAbs(WrapSub(x, x2));
}
int64_t Line::height() const {
  return WrapAbs(WrapSub(y, y2));
}

int64_t Line::Dot(int64_t x1, int64_t y1, int64_t x2_, int64_t y2_) {
  return WrapAdd(WrapMul(x1, x2_), WrapMul(y1, y2_));
}

// Puts the line into the circle's equation and checks that the quadratic's discriminant, b*b -
// 4*a*cc, is not negative. For radius 5 at the origin and the line (-10,5) to (10,5), b is 400, a
// is 400 and cc is 100, so the result is exactly 0: a tangent, which counts.
bool CircleIntersectsLine(const Circle& c, const Line& l) {
  const int64_t px = WrapSub(l.x, c.x);
  const int64_t py = WrapSub(l.y, c.y);
  const int64_t b = WrapMul(int64_t{2}, WrapAdd(WrapMul(l.dirLineX, px), WrapMul(l.dirLineY, py)));
  const int64_t cc = WrapSub(WrapAdd(Sq(px), Sq(py)), Sq(c.radius));
  return WrapSub(Sq(b), WrapMul(WrapMul(int64_t{4}, l.a), cc)) >= 0;
}

bool LineIntersectsRectangle(const Line& l, const Rectangle& r) {
  const int64_t minX = r.minX();
  const int64_t minY = r.minY();
  const int64_t maxX = r.maxX();
  const int64_t maxY = r.maxY();
  // Both ends at or beyond the same side rule out a hit; the equality keeps a segment lying along
  // an edge from counting.
  if (l.x <= minX && l.x2 <= minX) return false;
  if (l.y <= minY && l.y2 <= minY) return false;
  if (l.x >= maxX && l.x2 >= maxX) return false;
  if (l.y >= maxY && l.y2 >= maxY) return false;

  const int64_t s = l.slope;
  const int64_t ya = WrapAdd(l.y, WrapMul(s, WrapSub(minX, l.x))) / Line::slopeInflation;
  if (minY < ya && ya < maxY) return true;
  const int64_t yb = WrapAdd(l.y, WrapMul(s, WrapSub(maxX, l.x))) / Line::slopeInflation;
  if (minY < yb && yb < maxY) return true;

  const int64_t d = WrapAdd(l.x, s);
  // d divides both xa and xb below, so zero is answered first, as if both crossings were at x = 0.
  if (d == 0) return maxX >= 1 && minX < 0;
  const int64_t xa = SafeDiv(WrapMul(WrapSub(minY, l.y), Line::slopeInflation), d);
  if (minX < xa && xa < maxX) return true;
  const int64_t xb = SafeDiv(WrapMul(WrapSub(maxY, l.y), Line::slopeInflation), d);
  return minX < xb && xb < maxX;
}

namespace {

__extension__ typedef __int128 Wide;

// Differences wrap in 64 bits (exact for any real map), so each product
// stays below 2^126 and the cross product fits 128 bits.
int Orientation(const Line& l, int64_t px, int64_t py) {
  // The sign tells on which side of l the point lies, 0 meaning on its line: for (0,0) to (10,0)
  // and the point (3,4) it is 10*4 - 0*3 = 40, so 1. The cast must come before the multiplication,
  // or the product would be formed in 64 bits.
  const Wide cross = static_cast<Wide>(WrapSub(l.x2, l.x)) * WrapSub(py, l.y) -
                     static_cast<Wide>(WrapSub(l.y2, l.y)) * WrapSub(px, l.x);
  return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// Says that a point is on the segment only if Orientation already gave 0 for it. The ends may come
// in either order, hence min and max.
bool WithinBox(const Line& l, int64_t px, int64_t py) {
  return std::min(l.x, l.x2) <= px && px <= std::max(l.x, l.x2) && std::min(l.y, l.y2) <= py &&
         py <= std::max(l.y, l.y2);
}

}  // namespace

bool LineIntersectsLine(const Line& a, const Line& b) {
  const int o1 = Orientation(a, b.x, b.y);
  const int o2 = Orientation(a, b.x2, b.y2);
  const int o3 = Orientation(b, a.x, a.y);
  const int o4 = Orientation(b, a.x2, a.y2);
  // Each segment has its ends on different sides of the other. For (0,0)-(10,10) and (0,10)-(10,0)
  // the signs are 1, -1, -1, 1.
  if (o1 != o2 && o3 != o4) return true;
  // What remains is mostly collinear: (0,0)-(4,0) and (2,0)-(6,0) give four zeros, and the box
  // check finds (2,0) on the first segment, while (6,0)-(8,0) would fail all four checks.
  if (o1 == 0 && WithinBox(a, b.x, b.y)) return true;
  if (o2 == 0 && WithinBox(a, b.x2, b.y2)) return true;
  if (o3 == 0 && WithinBox(b, a.x, a.y)) return true;
  if (o4 == 0 && WithinBox(b, a.x2, a.y2)) return true;
  return false;
}

// The inline Intersects in the header handles rectangles and circles before calling this, so from
// there only lines, null and other kinds arrive. The casts rely on the tag that each concrete
// shape sets in its constructors.
bool Rectangle::IntersectsOther(const Shape* other) const {
  if (other == nullptr) return false;
  switch (other->Kind()) {
    case ShapeKind::Rectangle:
      return RectangleIntersectsRectangle(*this, static_cast<const Rectangle&>(*other));
    case ShapeKind::Circle:
      return RectangleIntersectsCircle(*this, static_cast<const Circle&>(*other));
    case ShapeKind::Line:
      return LineIntersectsRectangle(static_cast<const Line&>(*other), *this);
    case ShapeKind::Other:
      break;
  }
  return false;
}
bool Rectangle::Intersects(const Rectangle& other) const {
  return RectangleIntersectsRectangle(*this, other);
}
bool Rectangle::Intersects(const Circle& other) const {
  return RectangleIntersectsCircle(*this, other);
}
bool Rectangle::Intersects(const Line& other) const {
  return LineIntersectsRectangle(other, *this);
}

bool Circle::IntersectsOther(const Shape* other) const {
  if (other == nullptr) return false;
  switch (other->Kind()) {
    case ShapeKind::Rectangle:
      return RectangleIntersectsCircle(static_cast<const Rectangle&>(*other), *this);
    case ShapeKind::Circle:
      return CircleIntersectsCircle(*this, static_cast<const Circle&>(*other));
    case ShapeKind::Line:
      return CircleIntersectsLine(*this, static_cast<const Line&>(*other));
    case ShapeKind::Other:
      break;
  }
  return false;
}
bool Circle::Intersects(const Rectangle& other) const {
  return RectangleIntersectsCircle(other, *this);
}
bool Circle::Intersects(const Circle& other) const {
  return CircleIntersectsCircle(*this, other);
}
bool Circle::Intersects(const Line& other) const {
  return CircleIntersectsLine(*this, other);
}

bool Line::Intersects(const Shape* other) const {
  if (other == nullptr) return false;
  switch (other->Kind()) {
    case ShapeKind::Rectangle:
      return LineIntersectsRectangle(*this, static_cast<const Rectangle&>(*other));
    case ShapeKind::Circle:
      return CircleIntersectsLine(static_cast<const Circle&>(*other), *this);
    case ShapeKind::Line:
      return LineIntersectsLine(*this, static_cast<const Line&>(*other));
    case ShapeKind::Other:
      break;
  }
  return false;
}
bool Line::Intersects(const Rectangle& other) const {
  return LineIntersectsRectangle(*this, other);
}
bool Line::Intersects(const Circle& other) const {
  return CircleIntersectsLine(other, *this);
}
bool Line::Intersects(const Line& other) const {
  return LineIntersectsLine(*this, other);
}

}  // namespace common
