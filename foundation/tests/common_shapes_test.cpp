/*
 * Pins the integer geometry of rectangles, circles and lines: bounding boxes, the derived line
 * fields and the intersection result for each pairing. Most pairs go through one helper that asks
 * both shapes, so the answer must not depend on which is the receiver. Whether touching counts
 * differs by pairing, and some line results follow a fixed formula rather than exact geometry, so
 * the expected values are the rule to keep. The last tests cover null, unknown shape types and
 * coordinates at the ends of the 64-bit range.
 */
#include "foundation/common/shapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace common {
namespace {

// Checks a pair both ways and through the virtual dispatch.
void ExpectIntersects(const Shape& a, const Shape& b, bool expected, const char* what) {
  EXPECT_EQ(a.Intersects(&b), expected) << what;
  EXPECT_EQ(b.Intersects(&a), expected) << what << " (reversed)";
}

TEST(CommonShapes, BoundingBoxes) {
  // The arguments are the minimum corner followed by the size, not two corners.
  const Rectangle r(-5, 7, 10, 20);
  EXPECT_EQ(r.minX(), -5);
  EXPECT_EQ(r.minY(), 7);
  EXPECT_EQ(r.width(), 10);
  EXPECT_EQ(r.height(), 20);
  // The box runs from centre minus radius, 100 - 7 = 93 and -50 - 7 = -57, and is twice the radius
  // wide.
  const Circle c(100, -50, 7);
  EXPECT_EQ(c.width(), 14);
  EXPECT_EQ(c.height(), 14);
  EXPECT_EQ(c.minX(), 93);
  EXPECT_EQ(c.minY(), -57);
  // The end points may come in either order: x from 30 to 10 still gives minX 10 and width 20.
  const Line l(30, -10, 10, 40);
  EXPECT_EQ(l.minX(), 10);
  EXPECT_EQ(l.minY(), -10);
  EXPECT_EQ(l.width(), 20);
  EXPECT_EQ(l.height(), 50);
}

TEST(CommonShapes, LineFields) {
  const Line h(0, 0, 1000, 0);
  EXPECT_EQ(h.slope, 0);
  // The direction runs from the second point to the first, 0 - 1000, hence the minus sign.
  EXPECT_EQ(h.dirLineX, -1000);
  EXPECT_EQ(h.dirLineY, 0);
  EXPECT_EQ(h.a, 1000000);
  // The slope is the x change per y change in thousandths: 1000 * 1000 / 500 = 2000. A horizontal
  // line, whose y change is 0, gets 0 instead of a division by zero, the same value as a vertical
  // one.
  EXPECT_EQ(Line(0, 0, 1000, 500).slope, 2000);
  EXPECT_EQ(Line(0, 0, 0, 700).slope, 0);
  EXPECT_EQ(Line(0, 0, 1000, 3000).slope, 333);  // truncated
  EXPECT_EQ(Line(0, 0, -1000, 3000).slope, -333);
}

TEST(CommonShapes, RectangleBoundariesAreStrict) {
  const Rectangle base(0, 0, 1000, 1000);
  // Sharing only an edge or a corner is no hit, while an overlap of one unit is. A rectangle of
  // zero size still counts when it lies strictly inside.
  const struct {
    Rectangle other;
    bool expected;
  } cases[] = {
      {Rectangle(1000, 0, 1000, 1000), false},  // shared edge
      {Rectangle(1000, 1000, 5, 5), false},     // shared corner
      {Rectangle(-10, 0, 10, 1000), false},
      {Rectangle(0, 1000, 1000, 1), false},
      {Rectangle(999, 999, 10, 10), true},
      {Rectangle(-10, -10, 11, 11), true},
      {Rectangle(200, 200, 10, 10), true},      // inside
      {Rectangle(-1, -1, 2000, 2000), true},    // around
      {Rectangle(500, 500, 0, 0), true},        // zero size, strictly inside
  };
  for (const auto& c : cases) {
    ExpectIntersects(base, c.other, c.expected, "rectangle");
  }
}

TEST(CommonShapes, RectangleAndCircle) {
  const Rectangle r(0, 0, 1000, 1000);
  // The distance from the centre to the nearest point of the rectangle must be less than the
  // radius. Radius 0 fails even inside, as 0 < 0 is false.
  ExpectIntersects(r, Circle(1500, 500, 500), false, "touching at distance 500");
  ExpectIntersects(r, Circle(1500, 500, 501), true, "radius 501");
  ExpectIntersects(r, Circle(500, 500, 0), false, "radius 0 inside");
  ExpectIntersects(r, Circle(500, 500, 1), true, "centre inside");
  // The nearest corner is (1000, 1000), offset by 300 and 400, so the distance is exactly 500.
  ExpectIntersects(r, Circle(1300, 1400, 500), false, "corner at distance exactly 500");
  ExpectIntersects(r, Circle(1300, 1400, 501), true, "corner within");
}

TEST(CommonShapes, CircleAndCircle) {
  ExpectIntersects(Circle(0, 0, 1000), Circle(2000, 0, 1000), false, "touching");
  ExpectIntersects(Circle(0, 0, 1001), Circle(2000, 0, 1001), true, "overlapping");
  // Both the distance and the sum of the radii are 0, and the comparison is strict.
  ExpectIntersects(Circle(0, 0, 0), Circle(0, 0, 0), false, "two points");
}

TEST(CommonShapes, CircleAndSegmentTestTheWholeLine) {
  const Line l(0, 0, 0, 1000);
  // The segment ends at y = 1000, but the circle at y = 5000 still hits, since the line is treated
  // as endless.
  ExpectIntersects(Circle(0, 5000, 10), l, true, "beyond the end, on the line");
  // Touching counts here, unlike circle against circle or rectangle.
  ExpectIntersects(Circle(10, 500, 10), l, true, "touching counts");
  ExpectIntersects(Circle(11, 500, 10), l, false, "beside");
  ExpectIntersects(Circle(-3000, -3000, 2999), l, false, "far away");
}

struct SegmentCase {
  int64_t x, y, x2, y2;
  bool expected;
  const char* what;
};

TEST(CommonShapes, SegmentAndRectangleKeepTheBattleFormula) {
  const Rectangle r(0, 0, 1000, 1000);
  // These rows record the formula's results, not exact geometry: the horizontal segment at y = 500
  // crosses the square yet expects false. In the last row the slope is 1500 * 1000 / 1500 = 1000,
  // and with x = -1000 that makes d = 0.
  const SegmentCase cases[] = {
      {-500, -500, 1500, 1500, true, "diagonal: ya = 499"},
      {-500, 500, 1500, 500, false, "horizontal through the middle: every step fails"},
      {500, -500, 500, 1500, false, "vertical through the middle: every step fails"},
      {5000, 500, -5000, 500, true, "step 6 gives xb = 100"},
      {-900, -100, -10, 2000, false, "wholly left of x = 0"},
      {0, 200, 0, 800, false, "on the left edge: rejected at step 1"},
      {200, 1000, 800, 1500, false, "above: rejected at step 1"},
      {-1000, 600, 500, 2100, false, "d = 0 with minX = 0"},
  };
  for (const auto& c : cases) {
    ExpectIntersects(Line(c.x, c.y, c.x2, c.y2), r, c.expected, c.what);
  }
  // d = x + slope = 0 and the rectangle spans x = 0.
  // d = x + slope = 0 and the rectangle spans x = 0: a hit, although the
  // segment passes beside it.
  ExpectIntersects(Line(-1000, -500, 0, 500), Rectangle(-10, -10, 20, 20), true, "d = 0 spanning 0");
}

TEST(CommonShapes, SegmentAndSegment) {
  ExpectIntersects(Line(0, 0, 10, 10), Line(0, 10, 10, 0), true, "crossing");
  // Here both segments end where they are drawn, and a shared end point counts as a hit.
  ExpectIntersects(Line(0, 0, 10, 0), Line(10, 0, 20, 5), true, "sharing an end");
  ExpectIntersects(Line(0, 0, 10, 0), Line(5, 0, 20, 0), true, "collinear overlap");
  ExpectIntersects(Line(0, 0, 10, 0), Line(11, 0, 20, 0), false, "collinear apart");
  ExpectIntersects(Line(0, 0, 10, 10), Line(0, 1, 10, 11), false, "parallel");
  // The second segment lies on x + y = 20, which meets the first at (10, 10), one step past its
  // end at (11, 9).
  ExpectIntersects(Line(0, 0, 10, 10), Line(20, 0, 11, 9), false, "would cross if extended");
}

// A type the three shapes don't know. Its box overlaps theirs, so a false result comes from the
// type and not from the position.
class OtherShape : public Shape {
 public:
  bool Intersects(const Shape*) const override { return false; }
  int64_t minX() const override { return 0; }
  int64_t minY() const override { return 0; }
  int64_t width() const override { return 10; }
  int64_t height() const override { return 10; }
};

TEST(CommonShapes, NullAndUnknownShapesNeverIntersect) {
  const Rectangle r(0, 0, 10, 10);
  const Circle c(0, 0, 10);
  const Line l(0, 0, 10, 10);
  const OtherShape other;
  // The casts give the list elements one common pointer type, which the loop needs to deduce the
  // list.
  for (const Shape* s : {static_cast<const Shape*>(&r), static_cast<const Shape*>(&c),
                         static_cast<const Shape*>(&l)}) {
    EXPECT_FALSE(s->Intersects(nullptr));
    EXPECT_FALSE(s->Intersects(&other));
  }
}

TEST(CommonShapes, ExtremeCoordinatesWrapWithoutTrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // The results are discarded, as the test passes by running to the end. Differences such as kMin
  // - kMax don't fit in int64_t, and plain signed overflow would be undefined behaviour.
  const Rectangle huge(kMin, kMin, kMax, kMax);
  const Circle c(kMax, kMin, kMax);
  const Line l(kMin, kMax, kMax, kMin);
  (void)huge.Intersects(&c);
  (void)huge.Intersects(&l);
  (void)c.Intersects(&l);
  (void)l.Intersects(&l);
  (void)Line(kMin, 0, kMax, -1).slope;
}

}  // namespace
}  // namespace common
