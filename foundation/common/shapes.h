#pragma once

// Integer shapes of the battle plane and their intersection tests.
//
// The boundary rules and the segment-rectangle formula are those the battle
// has always used; obstacle hits depend on them, so they are kept as they are.

#include <cstdint>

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

  virtual ShapeKind Kind() const { return ShapeKind::Other; }

  int64_t x = 0;
  int64_t y = 0;

 protected:
  Shape(const Shape&) = default;
  Shape& operator=(const Shape&) = default;
};

class Rectangle final : public Shape {
 public:
  Rectangle() = default;
  Rectangle(int64_t x_, int64_t y_, int64_t width_, int64_t height_)
      : Shape(x_, y_), myWidth(width_), myHeight(height_) {}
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
  int64_t maxX() const;
  int64_t maxY() const;
  ShapeKind Kind() const override { return ShapeKind::Rectangle; }

  int64_t myWidth = 0;
  int64_t myHeight = 0;
};

class Circle final : public Shape {
 public:
  Circle() = default;
  Circle(int64_t x_, int64_t y_, int64_t radius_) : Shape(x_, y_), radius(radius_) {}
  Circle(const Circle&) = default;
  Circle& operator=(const Circle&) = default;

  bool Intersects(const Shape* other) const override;
  bool Intersects(const Rectangle& other) const;
  bool Intersects(const Circle& other) const;
  // Tests the whole line through the segment; touching counts.
  bool Intersects(const Line& other) const;

  int64_t minX() const override;
  int64_t minY() const override;
  int64_t width() const override;
  int64_t height() const override;
  ShapeKind Kind() const override { return ShapeKind::Circle; }

  static int64_t Dot(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

  int64_t radius = 0;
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
  ShapeKind Kind() const override { return ShapeKind::Line; }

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
bool RectangleIntersectsRectangle(const Rectangle& a, const Rectangle& b);
bool RectangleIntersectsCircle(const Rectangle& r, const Circle& c);
bool CircleIntersectsCircle(const Circle& a, const Circle& b);
bool CircleIntersectsLine(const Circle& c, const Line& l);
bool LineIntersectsRectangle(const Line& l, const Rectangle& r);
bool LineIntersectsLine(const Line& a, const Line& b);

}  // namespace common
