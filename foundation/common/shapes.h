#pragma once

// Integer shapes of the battle plane and their intersection tests.
//
// The boundary rules and the segment-rectangle formula are those the battle
// has always used; obstacle hits depend on them, so they are kept as they are.

#include <algorithm>
#include <cstdint>

#include "foundation/common/int_math.h"

namespace common {

class Rectangle;
class Circle;
class Line;

enum class ShapeKind { Rectangle, Circle, Line, Other };

class Shape {
 public:
  Shape() = default;
  Shape(int64_t x_, int64_t y_) : x(x_), y(y_) {}
  virtual ~Shape() = default;

  // False for null and for shapes of other kinds.
  virtual bool Intersects(const Shape* other) const = 0;
  // The axis-aligned bounding box.
  virtual int64_t minX() const = 0;
  virtual int64_t minY() const = 0;
  virtual int64_t width() const = 0;
  virtual int64_t height() const = 0;

  // A tag, not a virtual call: hot queries tell the kinds apart by it.
  ShapeKind Kind() const { return kind_; }

  int64_t x = 0;
  int64_t y = 0;

 protected:
  Shape(ShapeKind kind, int64_t x_, int64_t y_) : x(x_), y(y_), kind_(kind) {}
  Shape(const Shape&) = default;
  Shape& operator=(const Shape&) = default;

 private:
  ShapeKind kind_ = ShapeKind::Other;
};

class Rectangle final : public Shape {
 public:
  Rectangle() : Shape(ShapeKind::Rectangle, 0, 0) {}
  Rectangle(int64_t x_, int64_t y_, int64_t width_, int64_t height_)
      : Shape(ShapeKind::Rectangle, x_, y_), myWidth(width_), myHeight(height_) {}
  Rectangle(const Rectangle&) = default;
  Rectangle& operator=(const Rectangle&) = default;

  bool Intersects(const Shape* other) const override;
  // Strict: a shared edge or corner is no intersection.
  bool Intersects(const Rectangle& other) const;
  bool Intersects(const Circle& other) const;
  bool Intersects(const Line& other) const;

  int64_t minX() const override { return x; }
  int64_t minY() const override { return y; }
  int64_t width() const override { return myWidth; }
  int64_t height() const override { return myHeight; }
  int64_t maxX() const { return WrapAdd(x, myWidth); }
  int64_t maxY() const { return WrapAdd(y, myHeight); }

  int64_t myWidth = 0;
  int64_t myHeight = 0;

 private:
  bool IntersectsOther(const Shape* other) const;
};

class Circle final : public Shape {
 public:
  Circle() : Shape(ShapeKind::Circle, 0, 0) {}
  Circle(int64_t x_, int64_t y_, int64_t radius_)
      : Shape(ShapeKind::Circle, x_, y_), radius(radius_) {}
  Circle(const Circle&) = default;
  Circle& operator=(const Circle&) = default;

  bool Intersects(const Shape* other) const override;
  bool Intersects(const Rectangle& other) const;
  bool Intersects(const Circle& other) const;
  // Tests the whole line through the segment; touching counts.
  bool Intersects(const Line& other) const;

  int64_t minX() const override { return WrapSub(x, width() / 2); }
  int64_t minY() const override { return WrapSub(y, height() / 2); }
  int64_t width() const override { return WrapMul(radius, int64_t{2}); }
  int64_t height() const override { return WrapMul(radius, int64_t{2}); }

  static int64_t Dot(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

  int64_t radius = 0;

 private:
  bool IntersectsOther(const Shape* other) const;
};

class Line final : public Shape {
 public:
  static constexpr int64_t slopeInflation = 1000;

  Line(int64_t x_, int64_t y_, int64_t x2_, int64_t y2_);
  Line(const Line&) = default;
  Line& operator=(const Line&) = default;

  bool Intersects(const Shape* other) const override;
  bool Intersects(const Rectangle& other) const;
  bool Intersects(const Circle& other) const;
  // Exact segment intersection, ends included.
  bool Intersects(const Line& other) const;

  int64_t minX() const override;
  int64_t minY() const override;
  int64_t width() const override;
  int64_t height() const override;

  static int64_t Dot(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

  int64_t x2;
  int64_t y2;
  // Run over rise times 1000; 0 for horizontal and vertical segments alike.
  int64_t slope;
  int64_t dirLineX;
  int64_t dirLineY;
  int64_t a;
};

// The pair tests, one per pair of kinds.
inline bool RectangleIntersectsRectangle(const Rectangle& a, const Rectangle& b) {
  return a.minX() < b.maxX() && a.maxX() > b.minX() && a.minY() < b.maxY() && a.maxY() > b.minY();
}
// Inline: the quad trees' visits test every candidate with these.
inline bool RectangleIntersectsCircle(const Rectangle& r, const Circle& c) {
  const int64_t cx = std::max(r.minX(), std::min(c.x, r.maxX()));
  const int64_t cy = std::max(r.minY(), std::min(c.y, r.maxY()));
  const int64_t dx = WrapSub(c.x, cx);
  const int64_t dy = WrapSub(c.y, cy);
  return WrapAdd(WrapMul(dx, dx), WrapMul(dy, dy)) < WrapMul(c.radius, c.radius);
}
inline bool CircleIntersectsCircle(const Circle& a, const Circle& b) {
  const int64_t dx = WrapSub(a.x, b.x);
  const int64_t dy = WrapSub(a.y, b.y);
  const int64_t r = WrapAdd(a.radius, b.radius);
  return WrapAdd(WrapMul(dx, dx), WrapMul(dy, dy)) < WrapMul(r, r);
}
bool CircleIntersectsLine(const Circle& c, const Line& l);
bool LineIntersectsRectangle(const Line& l, const Rectangle& r);
bool LineIntersectsLine(const Line& a, const Line& b);

// The bounding box of a shape, without a virtual call for the battle's own
// kinds.
struct ShapeBox {
  int64_t minX;
  int64_t minY;
  int64_t width;
  int64_t height;
};
inline ShapeBox BoxOf(const Shape& shape) {
  switch (shape.Kind()) {
    case ShapeKind::Rectangle: {
      const auto& r = static_cast<const Rectangle&>(shape);
      return {r.x, r.y, r.myWidth, r.myHeight};
    }
    case ShapeKind::Circle: {
      const auto& c = static_cast<const Circle&>(shape);
      return {c.Circle::minX(), c.Circle::minY(), c.Circle::width(), c.Circle::height()};
    }
    default:
      return {shape.minX(), shape.minY(), shape.width(), shape.height()};
  }
}

inline bool Rectangle::Intersects(const Shape* other) const {
  if (other != nullptr) {
    if (other->Kind() == ShapeKind::Rectangle) {
      return RectangleIntersectsRectangle(*this, static_cast<const Rectangle&>(*other));
    }
    if (other->Kind() == ShapeKind::Circle) {
      return RectangleIntersectsCircle(*this, static_cast<const Circle&>(*other));
    }
  }
  return IntersectsOther(other);
}

inline bool Circle::Intersects(const Shape* other) const {
  if (other != nullptr) {
    if (other->Kind() == ShapeKind::Rectangle) {
      return RectangleIntersectsCircle(static_cast<const Rectangle&>(*other), *this);
    }
    if (other->Kind() == ShapeKind::Circle) {
      return CircleIntersectsCircle(*this, static_cast<const Circle&>(*other));
    }
  }
  return IntersectsOther(other);
}

}  // namespace common
