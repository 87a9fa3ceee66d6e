// Axis-aligned boxes and circles of the battle, in fixed-point map units
// (1000 to a tile). Boxes are half-open: two boxes sharing only an edge do not
// meet.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/common/shapes.h"
#include "foundation/protobuf/message.h"
#include "model/direction.h"

namespace trelk::model {

using common::LongPosition;

class BoundingBoxTO : public protobuf::Message<BoundingBoxTO> {
 public:
  // Right and top edges, kept by the geometry operations only (never written,
  // read, compared or merged). A copy or move starts them at 0, as a box read
  // from bytes has them, so a state's boxes do not depend on how it was
  // obtained; every box the rules grow is reset first.
  protobuf::Transient<int64_t> maxX;
  protobuf::Transient<int64_t> maxY;
  int64_t x = 0;
  int64_t y = 0;
  int64_t width = 0;
  int64_t height = 0;

  BoundingBoxTO() = default;
  BoundingBoxTO(int64_t minX, int64_t minY, int64_t width_, int64_t height_);
  // Shrunk by `padding` on every side.
  BoundingBoxTO(int64_t minX, int64_t minY, int64_t width_, int64_t height_, int64_t padding);
  // The square of side 2 x radius centred on `center`.
  BoundingBoxTO(const LongPosition& center, int64_t radius);
  BoundingBoxTO(int64_t centerX, int64_t centerY, int64_t radius);
  BoundingBoxTO(const LongPosition& center, int64_t width_, int64_t height_);
  // The smallest box holding both points, grown by `offset` on every side.
  BoundingBoxTO(const LongPosition& position1, const LongPosition& position2, int64_t offset);
  explicit BoundingBoxTO(const common::Rectangle& rect);
  // The strip of `distance` ahead of `start`, `diameter` across, for E, S, W
  // and N; every other direction gives the empty box at the origin.
  BoundingBoxTO(const LongPosition& start, Direction direction, int64_t distance,
                int64_t diameter);

  void SetBB(const LongPosition& center, int64_t radius);
  int64_t GetWidth() const { return width; }
  int64_t GetHeight() const { return height; }
  // Sums formed in 32 bits (wrapping), then widened.
  LongPosition GetIntPositionCenter() const;
  // In tiles; for views only.
  common::Float2 GetCenter() const;
  // Relies on maxX and maxY of both boxes.
  void Grow(const BoundingBoxTO& other);
  bool Intersects(const BoundingBoxTO& other) const;
  void Reset();
  common::Rectangle toRectangle() const;
  // What BoundingBoxTO(center, radius).toRectangle() gives, without the record.
  static common::Rectangle SquareAround(const LongPosition& center, int64_t radius) {
    return common::Rectangle(common::WrapSub(center.x, radius), common::WrapSub(center.y, radius),
                             common::WrapMul(radius, int64_t{2}),
                             common::WrapMul(radius, int64_t{2}));
  }
  void InitMaxCoordinates();
  void Offset(int64_t offset);
  std::vector<common::Float2> GetTilesInBound() const;
  std::vector<common::Float2> GetRelativeTilePositionsInBound() const;
  std::string ToString() const;

  PB_FIELDS(PB_FIELD(1, x), PB_FIELD(2, y), PB_FIELD(3, width), PB_FIELD(4, height))

 private:
  void SetMax();
};

}  // namespace trelk::model

// Held by every collidable record; snapshots copy them all.
template <>
struct protobuf::InlineOwned<trelk::model::BoundingBoxTO> : std::true_type {};

namespace trelk::model {

class BoundingCircleTO : public protobuf::Message<BoundingCircleTO> {
 public:
  protobuf::Owned<LongPosition> center;
  int64_t radius = 0;

  BoundingCircleTO() = default;
  BoundingCircleTO(const BoundingCircleTO&) = default;
  BoundingCircleTO& operator=(const BoundingCircleTO&) = default;
  BoundingCircleTO(BoundingCircleTO&&) noexcept = default;
  BoundingCircleTO& operator=(BoundingCircleTO&&) noexcept = default;
  // Owned values copy deeply, so the circle keeps its own centre.
  BoundingCircleTO(const LongPosition& center_, int64_t radius_)
      : center(center_), radius(radius_) {}

  common::Circle ToCircle() const;
  // Centre distance (approximate length) strictly below the sum of the radii.
  bool IntersectsSqrt(const BoundingCircleTO& other) const;
  // Exact squared comparison in 64 bits.
  bool IntersectsPow(const BoundingCircleTO& other) const;
  std::string ToString() const;

  PB_FIELDS(PB_FIELD(1, center), PB_FIELD(2, radius))
};

}  // namespace trelk::model
