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
                           const LongPosition& from, const LongPosition& to,
                           int64_t boundingRadius, bool haveNoCurrentPath) = 0;
  // The battle state was replaced (rollback, rejoin): whatever was derived
  // from the old one is dropped.
  virtual void OnStateRestored() {}
};

// The search's queue: the smallest priority first, the earliest enqueued
// among equals; items may repeat. A heap gives the order a linear scan of an
// insertion-ordered list would.
template <class T>
class PriorityQueue {
 public:
  void Enqueue(T item, int32_t priority) {
    heap_.push_back(Entry{priority, next_++, std::move(item)});
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  T Dequeue() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    T item = std::move(heap_.back().item);
    heap_.pop_back();
    return item;
  }
  int32_t Count() const { return static_cast<int32_t>(heap_.size()); }
  void Clear() {
    heap_.clear();
    next_ = 0;
  }

 private:
  struct Entry {
    int32_t priority;
    uint64_t order;
    T item;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.order > b.order;
  }
  std::vector<Entry> heap_;
  uint64_t next_ = 0;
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

  std::map<Cell, DirectionType> blockedPositions;
  int32_t tickSetUpFor = -1;
  DirectionService directionService;

 private:
  struct Bounds {
    int64_t minX, minY, maxX, maxY;
    bool Inside(const LongPosition& p) const {
      return p.x > minX && p.x < maxX && p.y > minY && p.y < maxY;
    }
  };

  void Mark(const LongPosition& cell, DirectionType type);
  void DiagonallyBlockAround(const LongPosition& c);
  void AddBlockedPosition(const LongPosition& p);
  void AddEditorPoint(const gameconfig::EditorPoint& point, bool isBase);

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
  // Per-request search state, kept to reuse its storage.
  std::map<Cell, int32_t> cost_;
  std::map<Cell, Cell> cameFrom_;
  struct Queued {
    int32_t cost;
    Cell node;
  };
  PriorityQueue<Queued> queue_;
};

}  // namespace trelk::simulation
