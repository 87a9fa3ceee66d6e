/*
 * Checks the A* path service, from the blocked-cell map it builds to the waypoints it returns,
 * plus the queue and cell table it relies on. Tests put obstacles, map points or towers into a
 * BattleFixture, then either call Request for a whole path or call SetUp and read single cells
 * with Blocked. The map of blocked cells is kept within a tick and carried over between ticks, so
 * the last two tests compare a long-lived service with a fresh one on the same state. Cells are
 * 1000 wide, with centres at 500, 1500 and so on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using testing::BattleFixture;
using Path = std::vector<LongPosition>;
using DT = DirectionType;

// Changes the battle state alone; the attackBlocking collision world gets nothing. An obstacle
// added after the tick's map was built has no effect until the map is built again.
void AddDestructible(BattleFixture& f, int32_t id, LongPosition at) {
  model::ObstacleTO o;
  o.id = id;
  o.position = at;
  f.progress.destructableObstacles.push_back(o);
}

void AddMapPoint(BattleFixture& f, gameconfig::EditorPoint point) {
  // The key is read before the point is moved into the list. Indexing creates the list on first
  // use, which is why its type is set again on every call.
  const std::string key = gameconfig::EditorPointTypeKey(point.pointType);
  gameconfig::EditorPointList& list = f.map.elements[key];
  list.pointType = key;
  list.editorPoints.push_back(std::move(point));
}

Path Request(BattleFixture& f, LongPosition from, LongPosition to, int64_t radius = 400) {
  Path path;
  f.factory.pathfindingService->RequestPath(path, f.Context(), from, to, radius, true);
  return path;
}

// An unchecked downcast: it holds as long as the factory builds an AStarPathFindingService. It
// gives the tests access to the map behind the interface.
AStarPathFindingService& Service(BattleFixture& f) {
  return static_cast<AStarPathFindingService&>(*f.factory.pathfindingService);
}

std::string Show(const Path& p) {
  std::string s;
  for (const LongPosition& q : p) s += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
  return s;
}

// Waypoints on a straight line are dropped: five steps east or seven steps south both come back as
// two points.
TEST(PathFinding, AStraightPathOnAnOpenMapKeepsOnlyItsEnds) {
  BattleFixture f;
  EXPECT_EQ(Request(f, {500, 500}, {5500, 500}), (Path{{500, 500}, {5500, 500}}));
  EXPECT_EQ(Request(f, {500, 500}, {500, -6500}), (Path{{500, 500}, {500, -6500}}));
}

// ENE is the step (2000, 1000), so an offset of 3000 by 1000 takes one ENE step and one E step, in
// either order.
TEST(PathFinding, TheFirstNeighbourIsTheDirectionToTheTarget) {
  BattleFixture f;
  // ENE then E costs what E then ENE costs; ENE is tried first and wins.
  EXPECT_EQ(Request(f, {500, 500}, {3500, 1500}),
            (Path{{500, 500}, {2500, 1500}, {3500, 1500}}));
}

TEST(PathFinding, EqualDetoursGoClockwiseByTheQueuesFirstInFirstOut) {
  BattleFixture f;
  // One blocked cell straight ahead; going round it east or west costs the
  // same, and the clockwise neighbours are queued first.
  AddDestructible(f, 1, {500, 2500});
  const Path path = Request(f, {500, 500}, {500, 4500});
  ASSERT_GE(path.size(), 3u) << Show(path);
  EXPECT_EQ(path.front(), LongPosition(500, 500));
  EXPECT_EQ(path.back(), LongPosition(500, 4500));
  // The ends lie at x = 500 themselves, so just the points between them must be east of the
  // obstacle. The mirrored detour would pass x = -500.
  for (size_t i = 1; i + 1 < path.size(); ++i) EXPECT_GT(path[i].x, 500) << Show(path);
  EXPECT_EQ(path, (Path{{500, 500}, {1500, 1500}, {1500, 2500}, {500, 4500}})) << Show(path);
}

TEST(PathFinding, GoesAroundAWallAndNeverThroughABlockedCell) {
  BattleFixture f;
  // A wall of obstacle points from y = -2500 to 3500 at x = 3500.
  for (int64_t y = -2500; y <= 3500; y += 1000) {
    AddMapPoint(f, testing::ObstaclePoint(3500, y));
  }
  const Path path = Request(f, {500, 500}, {6500, 500});
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front(), LongPosition(500, 500));
  EXPECT_EQ(path.back(), LongPosition(6500, 500));
  AStarPathFindingService& s = Service(f);
  // Walk every leg cell by cell: no leg enters a cell closed to it.
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const model::Direction d = s.directionService.GetDirection(path[i], path[i + 1]);
    const LongPosition step = AStarPathFindingService::DirectionVector(d);
    // Stops on equality alone, so a leg has to be a whole number of steps in its direction.
    for (LongPosition p = path[i]; p != path[i + 1]; p = p + step) {
      const LongPosition n = p + step;
      const auto mark = s.Blocked(n);
      // All closes a cell to every move; the other two marks depend on the direction of the leg
      // and are checked against it below.
      EXPECT_NE(mark, DT::All) << Show(path);
      if (mark == DT::Diagonal) {
        EXPECT_FALSE(DirectionService::IsDiagonal(d)) << Show(path);
      }
      if (mark == DT::SteepDiagonal) {
        EXPECT_FALSE(DirectionService::IsSteepDiagonal(d));
      }
      // Ends the walk when a step misses the waypoint and runs on in x past the map's edge.
      ASSERT_LT(std::abs(n.x), 10000);
    }
  }
}

TEST(PathFinding, AnEnclosedTargetHasNoPath) {
  BattleFixture f;
  int32_t id = 1;
  for (int64_t dx = -1000; dx <= 1000; dx += 1000) {
    for (int64_t dy = -1000; dy <= 1000; dy += 1000) {
      // Closes the eight cells around the target and leaves the target's own cell without an
      // obstacle, so it is the ring that defeats the search.
      if (dx != 0 || dy != 0) AddDestructible(f, id++, {5500 + dx, 5500 + dy});
    }
  }
  EXPECT_TRUE(Request(f, {-8500, -8500}, {5500, 5500}).empty());
}

TEST(PathFinding, RequestsThatGetNoPath) {
  BattleFixture f;
  AddDestructible(f, 1, {-5500, -5500});
  // Added to the collision world and not to the state, so this case tests the distance rule and
  // not the cell map. With a reach of 475 the edge lies at y = 7475, and the target at 7700 is 225
  // away.
  f.attackBlocking.Add<DestructibleObstacleNGCollidable>(2, LongPosition(7000, 7000), 475);
  f.AddTower(50, 2, {-7000, 7000});
  struct Case {
    const char* name;
    LongPosition to;
  } cases[] = {
      {"closer than a tile", {1300, 1200}},
      {"within a tile on both axes", {900, 900}},
      {"target cell refuses every move", {-5500, -5500}},
      {"within 250 of an obstacle", {7000, 7700}},
      {"inside a tower's square", {-7000, 7400}},
  };
  for (const Case& c : cases) {
    // Starts with a stale point: a refused request must clear the caller's path, not just leave it
    // alone.
    Path path{{1, 1}};
    f.factory.pathfindingService->RequestPath(path, f.Context(), {500, 500}, c.to, 400, false);
    EXPECT_TRUE(path.empty()) << c.name;
  }
}

// Marks depend on how far the obstacle sits from its cell's centre. At (800, 600) the offset of
// 300 closes the eastern neighbour outright, while the offset of 100 leaves the northern one
// merely Diagonal.
TEST(PathFinding, BlockedCellsAroundObstaclesTowersAndBases) {
  struct Case {
    const char* name;
    LongPosition obstacle;
    std::vector<std::pair<LongPosition, DT>> marks;
    // The exact number of marked cells, or 0 to skip that check. The 9 is the obstacle's cell with
    // its eight neighbours; the 4 means that the closed square has no partial marks around it.
    size_t count;
  } cases[] = {
      {"at a cell centre",
       {500, 500},
       {{{500, 500}, DT::All},
        {{1500, 500}, DT::Diagonal},
        {{500, -500}, DT::Diagonal},
        {{1500, 1500}, DT::SteepDiagonal},
        {{-500, -500}, DT::SteepDiagonal}},
       9},
      {"300 east and 100 north",
       {800, 600},
       {{{500, 500}, DT::All},
        {{1500, 500}, DT::All},
        {{500, 1500}, DT::Diagonal},
        {{2500, 500}, DT::Diagonal},
        {{1500, 1500}, DT::Diagonal},
        {{2500, 1500}, DT::SteepDiagonal}},
       0},
      {"300 east and 300 north",
       {800, 800},
       {{{500, 500}, DT::All}, {{1500, 500}, DT::All}, {{500, 1500}, DT::All},
        {{1500, 1500}, DT::All}},
       4},
  };
  for (const Case& c : cases) {
    BattleFixture f;
    AddDestructible(f, 1, c.obstacle);
    AStarPathFindingService& s = Service(f);
    // Builds the map without requesting a path; Blocked reads what this call left behind.
    s.SetUp(f.Context());
    for (const auto& [cell, type] : c.marks) EXPECT_EQ(s.Blocked(cell), type) << c.name;
    if (c.count != 0) {
      EXPECT_EQ(s.blockedPositions.size(), c.count) << c.name;
    }
  }

  BattleFixture f;
  gameconfig::EditorPoint base;
  // A base closes three cells in a column, y from -500 to 1500, and marks the cells above and
  // beside them as Diagonal.
  base.position = LongPosition(-4500, 500);
  base.pointType = gameconfig::EditorPointType::Base;
  AddMapPoint(f, base);
  AStarPathFindingService& s = Service(f);
  s.SetUp(f.Context());
  for (int64_t y : {-500, 500, 1500}) EXPECT_EQ(s.Blocked({-4500, y}), DT::All) << y;
  EXPECT_EQ(s.Blocked({-4500, 2500}), DT::Diagonal);
  EXPECT_EQ(s.Blocked({-3500, 500}), DT::Diagonal);
}

// Works like division that truncates toward zero, mirrored for negatives: 999 stays in the cell at
// 500 and 1000 opens the next, while -1 is in the cell at -500 and -1000 already in the one at
// -1500. Zero counts as positive.
TEST(PathFinding, CellsOfPositionsBelongToTheSideFartherFromZero) {
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 500}, {999, 500}, {1000, 1500}, {-1, -500}, {-200, -500}, {-1000, -1500}, {-1500, -1500}};
  for (const auto& [v, cell] : cases) {
    EXPECT_EQ(AStarPathFindingService::GetTilePosition({v, v}), LongPosition(cell, cell)) << v;
  }
}

// The smaller number leaves first. Arrival order among equals is part of the contract, because it
// decides which of two equally long detours a path takes.
TEST(PathFinding, TheQueueTakesTheEarliestOfEqualPriorities) {
  PriorityQueue<int> q;
  q.Enqueue(1, 5);
  q.Enqueue(2, 3);
  q.Enqueue(3, 5);
  q.Enqueue(4, 3);
  q.Enqueue(5, 3);
  std::vector<int> order;
  while (q.Count() > 0) order.push_back(q.Dequeue());
  EXPECT_EQ(order, (std::vector<int>{2, 4, 5, 1, 3}));
}

// Priorities of either sign and at both ends of the range, dequeues between
// enqueues, and a cleared queue that starts its first-in-first-out afresh.
TEST(PathFinding, TheQueueOrdersByPriorityThenArrivalWhateverTheValues) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Op {
    int item;  // 0: dequeue, -1: clear
    int32_t priority;
  };
  // Items 1, 3 and 6 are still queued at the clear and must not come out later. The extreme
  // priorities would break a comparison by subtraction, which overflows. For a dequeue or a clear
  // the priority is ignored.
  const Op ops[] = {
      {1, 0},     {2, -1}, {3, kMax}, {4, kMin}, {0, 0}, {5, -1}, {6, 1},    {0, 0},
      {0, 0},     {7, -1}, {8, kMin}, {0, 0},    {0, 0}, {-1, 0}, {9, kMax}, {10, 5},
      {11, kMax}, {12, 5}, {0, 0},    {0, 0},    {0, 0}, {0, 0},
  };
  PriorityQueue<int> q;
  std::vector<int> order;
  for (const Op& op : ops) {
    if (op.item > 0) {
      q.Enqueue(op.item, op.priority);
    } else if (op.item == 0) {
      order.push_back(q.Dequeue());
    } else {
      q.Clear();
    }
  }
  EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 8, 7, 10, 12, 9, 11}));
  EXPECT_EQ(q.Count(), 0);
}

TEST(PathFinding, ACellsColumnAndRowGiveTheSlotItsPositionGives) {
  // Centres from (-2500, -1500) to (2500, 1500): 6 by 4 cells.
  CellMap<int> m;
  m.Reset(-2500, -1500, 2500, 1500);
  const LongPosition cells[] = {
      {-2500, -1500}, {2500, 1500}, {-2500, 1500}, {2500, -1500}, {500, 500},  // on the grid
      {-3500, -1500}, {3500, 1500}, {500, 2500},   {500, -2500},               // beside it
      {-2000, -1500}, {500, 501},   {-2501, 500},                              // off the lattice
  };
  int value = 0;
  for (const LongPosition& c : cells) {
    int64_t ix = -1;
    int64_t iy = -1;
    // True also for lattice points outside the grid: (-3500, -1500) gives column -1 and (3500,
    // 1500) column 6. For a cell inside, (500, 500) gives column 3 and row 2.
    const bool onLattice = m.Coords(c, ix, iy);
    EXPECT_EQ(onLattice, (c.x + 2500) % 1000 == 0 && (c.y + 1500) % 1000 == 0) << Show({c});
    const int64_t slot = m.Slot(c);
    if (onLattice) {
      EXPECT_EQ(m.IndexAt(ix, iy), slot) << Show({c});
    }
    // Outside or off the lattice the slot is negative, yet the entry made with it below must still
    // be stored and found.
    EXPECT_EQ(slot >= 0, onLattice && ix >= 0 && ix < 6 && iy >= 0 && iy < 4) << Show({c});
    // Entries made through the slot are the ones a lookup by position finds.
    EXPECT_TRUE(m.EmplaceAt(slot, c, ++value).second) << Show({c});
    ASSERT_NE(m.Find(c), nullptr) << Show({c});
    EXPECT_EQ(*m.Find(c), value) << Show({c});
    // A second insert at a known position is refused and keeps the first value, so the size at the
    // end equals the number of cells.
    EXPECT_FALSE(m.Emplace(c, -1).second) << Show({c});
  }
  EXPECT_EQ(m.size(), std::size(cells));
}

TEST(PathFinding, TheMapIsBuiltOncePerTickAndDroppedWhenTheStateIsRestored) {
  BattleFixture f;
  f.progress.tickNum = 10;
  const model::BattleOngoingTO earlier = f.progress;  // no wall on this timeline
  // The y value doubles as an id, which is enough to keep the five obstacles distinct.
  for (int64_t y = -1500; y <= 2500; y += 1000) AddDestructible(f, static_cast<int32_t>(y), {3500, y});
  const Path withWall = Request(f, {500, 500}, {6500, 500});

  // Later in the same tick the wall falls: the tick's map still holds it.
  for (model::ObstacleTO& o : f.progress.destructableObstacles) o.isDestroyed = true;
  EXPECT_EQ(Request(f, {500, 500}, {6500, 500}), withWall);

  // A rollback re-runs tick 10 on the earlier state.
  f.progress = earlier;
  // The tick number is 10 again, so by tick alone the old map would look current and the wall
  // would survive the rollback. This call drops it.
  f.factory.OnStateRestored();
  const Path again = Request(f, {500, 500}, {6500, 500});

  BattleFixture fresh;
  fresh.progress = earlier;
  const Path expected = Request(fresh, {500, 500}, {6500, 500});
  EXPECT_EQ(again, expected);
  EXPECT_EQ(expected, (Path{{500, 500}, {6500, 500}}));
  // Proves that the wall changed the path at all; without that the comparisons above would pass
  // for nothing.
  EXPECT_NE(withWall, expected);
}

TEST(PathFinding, AMapKeptFromAnEarlierTickIsTheOneItsStateBuilds) {
  BattleFixture f;
  for (int64_t y = -1500; y <= 2500; y += 1000)
    AddDestructible(f, static_cast<int32_t>(y), {3500, y});
  auto& obstacles = f.progress.destructableObstacles;
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  // The changes add up from step to step. Indexes follow the order of insertion: 2 is the obstacle
  // at y = 500 and 4 the last one, at y = 2500.
  const Step steps[] = {
      {"the wall stands", [] {}},
      {"nothing changed", [] {}},
      {"one obstacle falls", [&] { obstacles[2].isDestroyed = true; }},
      {"it stands again", [&] { obstacles[2].isDestroyed = false; }},
      {"one moves off the grid line", [&] { obstacles[0].position = LongPosition(3700, -1300); }},
      {"the last one falls", [&] { obstacles[4].isDestroyed = true; }},
      {"the map gains a point", [&] { AddMapPoint(f, testing::ObstaclePoint(-2500, 500, 2000)); }},
      {"every obstacle falls",
       [&] {
         for (model::ObstacleTO& o : obstacles) o.isDestroyed = true;
       }},
  };
  int32_t tick = 0;
  for (const Step& step : steps) {
    step.change();
    // A new tick makes SetUp look at the state again; within one tick it would keep the map it
    // has.
    f.progress.tickNum = ++tick;
    AStarPathFindingService& kept = Service(f);
    kept.SetUp(f.Context());
    BattleFixture fresh(f.map);
    fresh.progress = f.progress;
    AStarPathFindingService& built = Service(fresh);
    built.SetUp(fresh.Context());
    // The size also catches stray marks beyond the 20 by 20 cells compared below.
    EXPECT_EQ(kept.blockedPositions.size(), built.blockedPositions.size()) << step.name;
    for (int64_t x = -9500; x <= 9500; x += 1000) {
      for (int64_t y = -9500; y <= 9500; y += 1000) {
        ASSERT_EQ(kept.Blocked({x, y}), built.Blocked({x, y}))
            << step.name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace trelk::simulation
