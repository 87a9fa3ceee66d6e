// Paths for computer-controlled chains: a grid of one-tile cells over the
// playable area, cells blocked by obstacles, towers and bases (some only
// against diagonal moves), the exact start and target joined to the grid,
// and a weighted A* over cell centres in 16 directions whose neighbour order
// and queue tie-break decide the path. Only turning points are kept.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "model/battle_state.h"
#include "simulation/battle_services.h"
#include "simulation/direction_service.h"

namespace trelk::simulation {

class PathfindingService {
 public:
  virtual ~PathfindingService() = default;
  // Empties the list and fills it with the path; empty when there is none.
  virtual void RequestPath(std::vector<LongPosition>& pathPoints, BattleProcessContext& context,
                           const LongPosition& from, const LongPosition& to, int64_t boundingRadius,
                           bool haveNoCurrentPath) = 0;
  // The battle state was replaced (rollback, rejoin): whatever was derived
  // from the old one is dropped.
  virtual void OnStateRestored() {}
};

// The search's queue: the smallest priority first, the earliest enqueued
// among equals; items may repeat. A heap gives the order a linear scan of an
// insertion-ordered list would. The heap holds only the keys, each naming
// its item by the enqueue order, so it moves little.
template <class T>
class PriorityQueue {
 public:
  void Enqueue(T item, int32_t priority) {
    heap_.push_back(Key{priority, items_.size()});
    items_.push_back(std::move(item));
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  T Dequeue() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    const size_t at = heap_.back().order;
    heap_.pop_back();
    return std::move(items_[at]);
  }
  int32_t Count() const { return static_cast<int32_t>(heap_.size()); }
  void Clear() {
    heap_.clear();
    items_.clear();
  }

 private:
  struct Key {
    int32_t priority;
    size_t order;
  };
  static bool Later(const Key& a, const Key& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.order > b.order;
  }
  std::vector<Key> heap_;
  // Every item enqueued since the last Clear, by enqueue order.
  std::vector<T> items_;
};

// Values by cell centre: dense over the cells of an area, a map beyond it.
// Clearing is a generation step, so a search reuses its storage.
template <class T>
class CellMap {
 public:
  using Cell = std::pair<int64_t, int64_t>;

  // Covers the cells whose centres lie from (minX, minY) to (maxX, maxY),
  // both centres of cells; empties the map.
  void Reset(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY) {
    x0_ = minX;
    y0_ = minY;
    const int64_t nx = maxX >= minX ? (maxX - minX) / 1000 + 1 : 0;
    const int64_t ny = maxY >= minY ? (maxY - minY) / 1000 + 1 : 0;
    // Beyond a few million cells the map alone serves.
    if (nx * ny > (int64_t{1} << 22)) {
      nx_ = ny_ = 0;
    } else {
      nx_ = nx;
      ny_ = ny;
    }
    const auto n = static_cast<size_t>(nx_ * ny_);
    if (values_.size() != n) {
      values_.assign(n, T{});
      stamp_.assign(n, 0);
      gen_ = 0;
    }
    clear();
  }
  void clear() {
    outside_.clear();
    count_ = 0;
    if (++gen_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0u);
      gen_ = 1;
    }
  }
  size_t size() const { return count_; }

  const T* Find(const LongPosition& c) const { return FindAt(Index(c), c); }
  T* Find(const LongPosition& c) {
    return const_cast<T*>(static_cast<const CellMap&>(*this).Find(c));
  }
  // The entry and whether it is new; an existing entry keeps its value.
  std::pair<T*, bool> Emplace(const LongPosition& c, T value) {
    return EmplaceAt(Index(c), c, std::move(value));
  }

  // A cell's column and row from the first centre, when it lies on the
  // centres' lattice; the grid may not cover it.
  bool Coords(const LongPosition& c, int64_t& ix, int64_t& iy) const {
    const int64_t dx = c.x - x0_;
    const int64_t dy = c.y - y0_;
    if (dx % 1000 != 0 || dy % 1000 != 0) return false;
    ix = dx / 1000;
    iy = dy / 1000;
    return true;
  }
  // The dense slot at a column and row, or -1 off the grid: for the cell
  // Coords gave them for, what Find and Emplace would compute.
  int64_t IndexAt(int64_t ix, int64_t iy) const {
    if (ix < 0 || iy < 0 || ix >= nx_ || iy >= ny_) return -1;
    return iy * nx_ + ix;
  }
  // What Find and Emplace compute for the cell.
  int64_t Slot(const LongPosition& c) const { return Index(c); }
  int64_t OriginX() const { return x0_; }
  int64_t OriginY() const { return y0_; }
  // Find and Emplace with the cell's slot already known (-1 for none).
  const T* FindAt(int64_t i, const LongPosition& c) const {
    if (i >= 0)
      return stamp_[static_cast<size_t>(i)] == gen_ ? &values_[static_cast<size_t>(i)] : nullptr;
    if (outside_.empty()) return nullptr;
    auto it = outside_.find(Cell{c.x, c.y});
    return it == outside_.end() ? nullptr : &it->second;
  }
  T* FindAt(int64_t i, const LongPosition& c) {
    return const_cast<T*>(static_cast<const CellMap&>(*this).FindAt(i, c));
  }
  std::pair<T*, bool> EmplaceAt(int64_t i, const LongPosition& c, T value) {
    if (i >= 0) {
      const auto k = static_cast<size_t>(i);
      if (stamp_[k] == gen_) return {&values_[k], false};
      stamp_[k] = gen_;
      values_[k] = std::move(value);
      ++count_;
      return {&values_[k], true};
    }
    auto [it, added] = outside_.emplace(Cell{c.x, c.y}, std::move(value));
    if (added) ++count_;
    return {&it->second, added};
  }

 private:
  int64_t Index(const LongPosition& c) const {
    const int64_t dx = c.x - x0_;
    const int64_t dy = c.y - y0_;
    if (dx < 0 || dy < 0 || dx % 1000 != 0 || dy % 1000 != 0) return -1;
    const int64_t ix = dx / 1000;
    const int64_t iy = dy / 1000;
    if (ix >= nx_ || iy >= ny_) return -1;
    return iy * nx_ + ix;
  }

  int64_t x0_ = 0;
  int64_t y0_ = 0;
  int64_t nx_ = 0;
  int64_t ny_ = 0;
  std::vector<T> values_;
  std::vector<uint32_t> stamp_;
  uint32_t gen_ = 0;
  std::map<Cell, T> outside_;
  size_t count_ = 0;
};

// What a marked cell refuses.
enum class DirectionType : int32_t { All = 0, Diagonal = 1, SteepDiagonal = 2 };

class AStarPathFindingService final : public PathfindingService {
 public:
  static constexpr int64_t tileSize = 1000;
  static constexpr int32_t diagonalLength = 1414;
  static constexpr int32_t stepDiagonalLength = 2236;
  static constexpr int32_t heuristicWeight = 3;
  static constexpr int32_t currentLengthWeight = 2;

  struct AStarAppendedPathPoints {
    std::optional<LongPosition> intermediatePoint;
    std::optional<LongPosition> aStarPathJoiningPoint;
  };

  using Cell = std::pair<int64_t, int64_t>;

  void RequestPath(std::vector<LongPosition>& pathPoints, BattleProcessContext& context,
                   const LongPosition& from, const LongPosition& to, int64_t boundingRadius,
                   bool haveNoCurrentPath) override;
  void OnStateRestored() override { tickSetUpFor = -1; }

  // The blocked-cell map for the context's tick.
  void SetUp(BattleProcessContext& context);
  static LongPosition GetTilePosition(const LongPosition& p);
  static LongPosition DirectionVector(model::Direction d);
  std::optional<DirectionType> Blocked(const LongPosition& cell) const;
  // Ends always; between them only the cells where the path turns.
  std::vector<LongPosition> TracePath(const LongPosition& start, const LongPosition& end) const;

  CellMap<DirectionType> blockedPositions;
  int32_t tickSetUpFor = -1;
  DirectionService directionService;

 private:
  struct Bounds {
    int64_t minX, minY, maxX, maxY;
    bool Inside(const LongPosition& p) const {
      return p.x > minX && p.x < maxX && p.y > minY && p.y < maxY;
    }
  };

  void SetBounds(BattleProcessContext& context);
  void Mark(const LongPosition& cell, DirectionType type);
  void DiagonallyBlockAround(const LongPosition& c);
  void AddBlockedPosition(const LongPosition& p);
  // A point at `p` that covers `bounds`.
  void AddEditorPoint(const LongPosition& p, const LongPosition& bounds, bool isBase);

  AStarAppendedPathPoints GetStartingPathPoints(const LongPosition& from, const LongPosition& to,
                                                int64_t boundingRadius) const;
  AStarAppendedPathPoints GetEndingPathPoints(const LongPosition& from, const LongPosition& to,
                                              int64_t boundingRadius) const;
  AStarAppendedPathPoints TryFindJoiningPointsToPath(const LongPosition& start,
                                                     const LongPosition& end,
                                                     const LongPosition& cell,
                                                     int64_t boundingRadius) const;
  bool PositionIsBlocked(const LongPosition& cell, model::Direction dir,
                         const LongPosition& location, int64_t boundingRadius,
                         bool extraTest) const;
  std::vector<LongPosition> AStar(const LongPosition& start, const LongPosition& end);

  Bounds bounds_{0, 0, 0, 0};
  // One thing the blocked-cell map is built from: the covered area (its
  // corner cells), a blocked position, or an editor point with its bounds.
  struct MarkInput {
    enum Kind : int32_t { kArea, kPosition, kPoint, kBase } kind;
    LongPosition position;
    LongPosition bounds;
    friend bool operator==(const MarkInput&, const MarkInput&) = default;
  };
  // What blockedPositions was built from (none once it was changed or is
  // being built), and the next set-up's list, kept for its storage.
  std::optional<std::vector<MarkInput>> builtFrom_;
  std::vector<MarkInput> nextInputs_;
  // Per-request search state, kept to reuse its storage: for each cell
  // reached, its cost and the cell it was reached from.
  struct Reached {
    int32_t cost;
    LongPosition from;
  };
  CellMap<Reached> reached_;
  // A node with its column and row in the search's grid (when `onGrid`, the
  // node lies on the grid's lattice), so its neighbours' slots need no
  // division.
  struct Queued {
    int32_t cost;
    Cell node;
    int64_t ix;
    int64_t iy;
    bool onGrid;
  };
  PriorityQueue<Queued> queue_;
  // TracePath's walk back from the end, kept for its storage.
  mutable std::vector<LongPosition> traceChain_;
};

}  // namespace trelk::simulation
