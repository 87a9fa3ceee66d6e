/*
 * Finds walking paths with an A* search over cell centres, where marks around obstacles refuse
 * every step, diagonal steps or only steep ones. A request refreshes the marks if the tick has
 * changed, finds where each end can join the cell lattice, searches between those points and adds
 * the end pieces to the result. The search reads the marks and bounds, so SetUp must have run
 * first. Marks, reached cells, queue and input lists are members reused between requests, so two
 * requests must not overlap on one object.
 */
#include "simulation/path_finding.h"

#include <algorithm>
#include <array>

#include "foundation/common/int_math.h"
#include "simulation/target_helper.h"

namespace trelk::simulation {

namespace {

using model::Direction;
using D = Direction;

AStarPathFindingService::Cell Key(const LongPosition& p) { return {p.x, p.y}; }

int64_t Abs(int64_t v) { return common::WrapAbs(v); }

// The service's turns are a fixed table, so turns of up to 15 steps are
// worked out once; other turns take the steps one by one.
struct Turns {
  // Indexed by starting direction, then by number of steps: clockwise[n][3] is direction n turned
  // three times.
  std::array<std::array<Direction, 16>, 16> clockwise;
  std::array<std::array<Direction, 16>, 16> counterClockwise;
};

const Turns& TurnTable() {
  // A function-local static is built on first use, once even with several threads, and is only
  // read afterwards.
  static const Turns turns = [] {
    const DirectionService s;
    Turns t{};
    for (size_t n = 0; n < 16; ++n) {
      Direction cw = static_cast<Direction>(n);
      Direction ccw = cw;
      for (size_t k = 0; k < 16; ++k) {
        // Stored before turning, so step 0 is the direction itself.
        t.clockwise[n][k] = cw;
        t.counterClockwise[n][k] = ccw;
        cw = s.GetClockwiseDirectionFromCurrent(cw);
        ccw = s.GetCounterClockwiseDirectionFromCurrent(ccw);
      }
    }
    return t;
  }();
  return turns;
}

// Guards both array indexes: direction values outside 0 to 15 and turns of 16 or more steps take
// the slow way.
bool InTable(Direction d, int steps) {
  const auto n = static_cast<int32_t>(d);
  return n >= 0 && n < 16 && steps >= 0 && steps < 16;
}

Direction Clockwise(const DirectionService& s, Direction d, int steps) {
  if (InTable(d, steps)) {
    return TurnTable().clockwise[static_cast<size_t>(d)][static_cast<size_t>(steps)];
  }
  // A negative count leaves the direction unchanged, as neither the table nor the loop applies.
  for (int i = 0; i < steps; ++i) d = s.GetClockwiseDirectionFromCurrent(d);
  return d;
}

Direction CounterClockwise(const DirectionService& s, Direction d, int steps) {
  if (InTable(d, steps)) {
    return TurnTable().counterClockwise[static_cast<size_t>(d)][static_cast<size_t>(steps)];
  }
  for (int i = 0; i < steps; ++i) d = s.GetCounterClockwiseDirectionFromCurrent(d);
  return d;
}

// The neighbours a node heading toward `f` tries, in order: f, one step
// either way, two steps either way, then N, E, S and W, each once.
struct NeighbourOrder {
  // Nine is the most NeighboursOf can add: five headings and four compass points. Add itself does
  // not check for room.
  std::array<Direction, 9> dirs{};
  size_t count = 0;
  // Drops a direction already listed, so a node does not try the same neighbour twice. When the
  // heading is N, the later Add of N is ignored.
  void Add(Direction d) {
    for (size_t i = 0; i < count; ++i) {
      if (dirs[i] == d) return;
    }
    dirs[count++] = d;
  }
};

NeighbourOrder NeighboursOf(const DirectionService& s, Direction f) {
  NeighbourOrder order;
  order.Add(f);
  order.Add(Clockwise(s, f, 1));
  order.Add(CounterClockwise(s, f, 1));
  order.Add(Clockwise(s, f, 2));
  order.Add(CounterClockwise(s, f, 2));
  // The compass points let a node step sideways or back when the headings toward the goal are
  // shut.
  order.Add(D::N);
  order.Add(D::E);
  order.Add(D::S);
  order.Add(D::W);
  return order;
}

// A step in one of the 16 directions: its vector, the same in cells when
// whole, its cost, and which marks refuse it.
struct Step {
  LongPosition v;
  int64_t cellsX = 0;
  int64_t cellsY = 0;
  bool whole = false;
  int32_t cost = 0;
  bool diagonal = false;
  bool steep = false;
};

int32_t StepCost(Direction d);

Step StepOf(Direction d) {
  Step s;
  s.v = AStarPathFindingService::DirectionVector(d);
  constexpr int64_t tile = AStarPathFindingService::tileSize;
  // Whole tiles on both axes let the search add columns and rows instead of working them out from
  // positions. Otherwise cellsX and cellsY stay 0 and must not be used.
  s.whole = s.v.x % tile == 0 && s.v.y % tile == 0;
  if (s.whole) {
    s.cellsX = s.v.x / tile;
    s.cellsY = s.v.y / tile;
  }
  s.cost = StepCost(d);
  s.diagonal = DirectionService::IsDiagonal(d);
  s.steep = DirectionService::IsSteepDiagonal(d);
  return s;
}

// Worked out once, since the search needs a step for each neighbour it looks at.
const std::array<Step, 16>& StepTable() {
  static const std::array<Step, 16> table = [] {
    std::array<Step, 16> t{};
    for (size_t n = 0; n < 16; ++n) t[n] = StepOf(static_cast<Direction>(n));
    return t;
  }();
  return table;
}

const std::array<NeighbourOrder, 16>& NeighbourTable() {
  static const std::array<NeighbourOrder, 16> table = [] {
    const DirectionService s;
    std::array<NeighbourOrder, 16> t{};
    for (size_t n = 0; n < 16; ++n) t[n] = NeighboursOf(s, static_cast<Direction>(n));
    return t;
  }();
  return table;
}

// The steep test sits behind the diagonal one, so steep directions are treated as a kind of
// diagonal with a length of their own.
int32_t StepCost(Direction d) {
  if (!DirectionService::IsDiagonal(d)) return static_cast<int32_t>(AStarPathFindingService::tileSize);
  if (DirectionService::IsSteepDiagonal(d)) return AStarPathFindingService::stepDiagonalLength;
  return AStarPathFindingService::diagonalLength;
}

// Manhattan distance times a weight: an offset of 3000 by 2000 counts as 5000 before weighting.
// The sum is cut to 32 bits before the wrapping multiply.
int32_t Heuristic(const LongPosition& a, const LongPosition& b) {
  const auto manhattan = static_cast<int32_t>(common::WrapAdd(Abs(common::WrapSub(a.y, b.y)),
                                                              Abs(common::WrapSub(a.x, b.x))));
  return common::WrapMul(AStarPathFindingService::heuristicWeight, manhattan);
}

// Distance to the nearest multiple of 1000.
int64_t DistanceToGridLine(int64_t v) {
  // The sign is dropped first, so 1200, 1800 and -1200 all give 200.
  const int64_t r = Abs(common::SafeRem(v, int64_t{1000}));
  return r > 500 ? 1000 - r : r;
}

}  // namespace

LongPosition AStarPathFindingService::GetTilePosition(const LongPosition& p) {
  // Centres lie 500 past each multiple of 1000, mirrored for negative values. 1200 has remainder
  // 200 and moves by 300 to 1500; -1200 goes to -1500. A centre maps to itself, and 0 goes to 500.
  auto axis = [](int64_t v) {
    const int64_t r = Abs(common::SafeRem(v, int64_t{1000}));
    return v >= 0 ? common::WrapAdd(v, 500 - r) : common::WrapAdd(v, r - 500);
  };
  return {axis(p.x), axis(p.y)};
}

LongPosition AStarPathFindingService::DirectionVector(Direction d) {
  // Asked for every neighbour the search looks at: one service serves them all.
  static const DirectionService directions;
  return directions.ConvertDirectionToPosition(d);
}

// No value means the cell refuses no direction.
std::optional<DirectionType> AStarPathFindingService::Blocked(const LongPosition& cell) const {
  const DirectionType* mark = blockedPositions.Find(cell);
  if (mark == nullptr) return std::nullopt;
  return *mark;
}

// ---------------------------------------------------------------- the blocked-cell map

void AStarPathFindingService::Mark(const LongPosition& cell, DirectionType type) {
  // The final marks do not depend on the order of calls: Diagonal and SteepDiagonal on one cell
  // end as Diagonal either way round.
  auto [mark, added] = blockedPositions.Emplace(cell, type);
  // The stronger refusal wins: All, then Diagonal, then SteepDiagonal.
  if (!added && static_cast<int32_t>(type) < static_cast<int32_t>(*mark)) *mark = type;
}

// The four side cells refuse diagonal steps and the four corner cells only steep ones. A neighbour
// already marked All keeps that mark.
void AStarPathFindingService::DiagonallyBlockAround(const LongPosition& c) {
  Mark({c.x + tileSize, c.y}, DirectionType::Diagonal);
  Mark({c.x - tileSize, c.y}, DirectionType::Diagonal);
  Mark({c.x, c.y + tileSize}, DirectionType::Diagonal);
  Mark({c.x, c.y - tileSize}, DirectionType::Diagonal);
  Mark({c.x + tileSize, c.y + tileSize}, DirectionType::SteepDiagonal);
  Mark({c.x + tileSize, c.y - tileSize}, DirectionType::SteepDiagonal);
  Mark({c.x - tileSize, c.y - tileSize}, DirectionType::SteepDiagonal);
  Mark({c.x - tileSize, c.y + tileSize}, DirectionType::SteepDiagonal);
}

void AStarPathFindingService::AddBlockedPosition(const LongPosition& p) {
  const LongPosition c = GetTilePosition(p);
  Mark(c, DirectionType::All);
  if (p == c) {
    DiagonallyBlockAround(c);
    return;
  }
  // The offset from the centre, at most 500 on an axis, tells which neighbouring cells the
  // obstacle reaches into.
  const LongPosition d = p - c;
  constexpr int64_t q = tileSize / 4;
  std::optional<LongPosition> sideX;
  std::optional<LongPosition> sideY;
  if (d.x != 0) {
    sideX = LongPosition(d.x >= 1 ? c.x + tileSize : c.x - tileSize, c.y);
    // With a 1000-unit tile, q is 250. An obstacle at (1800, 1500) is 300 off its centre (1500,
    // 1500), so (2500, 1500) is shut fully. At (1700, 1500) the offset is 200, and that cell only
    // refuses diagonals.
    Mark(*sideX, Abs(d.x) < q ? DirectionType::Diagonal : DirectionType::All);
  }
  if (d.y != 0) {
    sideY = LongPosition(c.x, d.y >= 1 ? c.y + tileSize : c.y - tileSize);
    Mark(*sideY, Abs(d.y) < q ? DirectionType::Diagonal : DirectionType::All);
  }
  // Far off on both axes, the obstacle shuts four cells: (1800, 1900) shuts (1500, 1500), (2500,
  // 1500), (1500, 2500) and (2500, 2500). The weaker marks around them are left out in this case.
  if (Abs(d.x) >= q && Abs(d.y) >= q) {
    Mark({d.x >= 1 ? c.x + tileSize : c.x - tileSize, d.y >= 1 ? c.y + tileSize : c.y - tileSize},
         DirectionType::All);
    return;
  }
  DiagonallyBlockAround(c);
  // Each side cell touched gets its own ring of weaker marks. The rings overlap the shut cells,
  // which stay shut because Mark does not weaken a mark.
  if (sideX) DiagonallyBlockAround(*sideX);
  if (sideY) DiagonallyBlockAround(*sideY);
}

void AStarPathFindingService::AddEditorPoint(const LongPosition& p, const LongPosition& b,
                                             bool isBase) {
  if (b.x == tileSize && b.y == tileSize) {
    AddBlockedPosition(p);
    // A one-tile base also shuts the positions one tile away on either side along y. With other
    // bounds, isBase has no effect.
    if (isBase) {
      AddBlockedPosition({p.x, p.y + tileSize});
      AddBlockedPosition({p.x, p.y - tileSize});
    }
    return;
  }
  // The point is the low corner of the area, which grows toward higher x and y. With 1000-unit
  // tiles, 3000 by 2000 marks six positions. Part tiles are dropped, so 2500 counts as two.
  const int64_t nx = b.x / tileSize;
  const int64_t ny = b.y / tileSize;
  for (int64_t i = 0; i < nx; ++i) {
    for (int64_t j = 0; j < ny; ++j) AddBlockedPosition({p.x + i * tileSize, p.y + j * tileSize});
  }
}

void AStarPathFindingService::SetBounds(BattleProcessContext& context) {
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  const LongPosition area = map.playableArea ? *map.playableArea : LongPosition::Zero();
  // The area is centred on the origin: a width of 21000 gives x from -10500 to 10500. Without a
  // playable area, all four bounds are 0.
  bounds_ = Bounds{-(area.x / 2), -(area.y / 2), area.x / 2, area.y / 2};
}

void AStarPathFindingService::SetUp(BattleProcessContext& context) {
  SetBounds(context);
  // Obstacles mark at most one cell beyond the area's border cells.
  const LongPosition lo = GetTilePosition({bounds_.minX, bounds_.minY});
  const LongPosition hi = GetTilePosition({bounds_.maxX, bounds_.maxY});
  model::BattleOngoingTO& progress = context.GetProgress();
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;

  // The map is a function of what would be marked, in order; when that is
  // what the map was last built from, the map stands.
  std::vector<MarkInput>& inputs = nextInputs_;
  // Clearing keeps the storage, which spares an allocation after ticks where nothing changed.
  inputs.clear();
  // The area marks nothing, but listing it makes a change of area alone force a rebuild.
  inputs.push_back({MarkInput::kArea, lo, hi});
  // A destroyed obstacle drops out of the list. The list then differs from the last one, and the
  // rebuild removes its marks.
  for (const model::ObstacleTO& o : progress.destructableObstacles) {
    if (!o.isDestroyed && o.position) inputs.push_back({MarkInput::kPosition, *o.position, {}});
  }
  auto point = [&inputs](const gameconfig::EditorPoint& p, bool isBase) {
    if (!p.position) return;
    const LongPosition* size = p.GetBounds();
    inputs.push_back({isBase ? MarkInput::kBase : MarkInput::kPoint, *p.position,
                      size != nullptr ? *size : gameconfig::EditorPoint::OneTileBounds()});
  };
  for (const gameconfig::EditorPoint& p : map.GetObstacles()) point(p, false);
  for (const gameconfig::EditorPoint& p : map.GetTowersOrBases(gameconfig::EditorPointType::Tower)) {
    const model::HeroTO* tower = progress.GetTowerFromEditorPoint(p);
    // A tower blocks only while it is alive at this tick; the bases below are added without such a
    // test.
    if (tower != nullptr && tower->IsAlive(progress.tickNum)) point(p, false);
  }
  for (const gameconfig::EditorPoint& p : map.GetTowersOrBases(gameconfig::EditorPointType::Base)) {
    point(p, true);
  }
  if (builtFrom_ && inputs == *builtFrom_) {
    // The tick is noted even without a rebuild, so later requests of this tick skip SetUp.
    tickSetUpFor = progress.tickNum;
    return;
  }

  // The old list is forgotten before the grid is touched. If marking throws, nothing vouches for a
  // half-marked map, and the next SetUp builds it again.
  builtFrom_.reset();
  blockedPositions.Reset(lo.x - tileSize, lo.y - tileSize, hi.x + tileSize, hi.y + tileSize);
  for (const MarkInput& in : inputs) {
    switch (in.kind) {
      case MarkInput::kArea:
        break;
      case MarkInput::kPosition:
        AddBlockedPosition(in.position);
        break;
      case MarkInput::kPoint:
      case MarkInput::kBase:
        AddEditorPoint(in.position, in.bounds, in.kind == MarkInput::kBase);
        break;
    }
  }
  builtFrom_.emplace();
  // Hands the list over without copying it and leaves nextInputs_ empty.
  std::swap(*builtFrom_, nextInputs_);
  tickSetUpFor = progress.tickNum;
}

// ---------------------------------------------------------------- requests

void AStarPathFindingService::RequestPath(std::vector<LongPosition>& pathPoints,
                                          BattleProcessContext& context, const LongPosition& from,
                                          const LongPosition& to, int64_t boundingRadius,
                                          bool /*haveNoCurrentPath*/) {
  // Cleared first, so an empty list is the answer whenever a test below gives up.
  pathPoints.clear();
  // Both tests only read; the cheap one goes first, as many requests are for
  // a point under the chain.
  if (LongPosition::Distance(from, to) < tileSize) return;
  if (!TargetHelper::PositionIsNotBlocked(to, context)) return;
  // Refreshed at most once per tick here, so an obstacle destroyed after that goes on blocking
  // until a request in a later tick.
  if (context.GetProgress().tickNum != tickSetUpFor) SetUp(context);
  SetBounds(context);

  // Each end yields two points: the cell centre where it joins the lattice, and an intermediate
  // point on the way there. If either end finds no joining point, there is no path.
  const AStarAppendedPathPoints start = GetStartingPathPoints(from, to, boundingRadius);
  const AStarAppendedPathPoints end = GetEndingPathPoints(from, to, boundingRadius);
  if (!start.aStarPathJoiningPoint || !end.aStarPathJoiningPoint) return;
  std::vector<LongPosition> path = AStar(*start.aStarPathJoiningPoint, *end.aStarPathJoiningPoint);
  if (path.empty()) return;

  // The path already begins with the joining point, so the intermediate point is added only when
  // it differs.
  if (start.intermediatePoint != start.aStarPathJoiningPoint) {
    pathPoints.push_back(*start.intermediatePoint);
  }
  pathPoints.insert(pathPoints.end(), path.begin(), path.end());
  if (end.intermediatePoint != end.aStarPathJoiningPoint) pathPoints.push_back(*end.intermediatePoint);
  // The target closes the list unless one of the last two points already is the target, which
  // keeps it from appearing twice.
  if (to != *end.intermediatePoint && to != *end.aStarPathJoiningPoint) pathPoints.push_back(to);
}

AStarPathFindingService::AStarAppendedPathPoints AStarPathFindingService::GetStartingPathPoints(
    const LongPosition& from, const LongPosition& to, int64_t boundingRadius) const {
  // Ends less than a tile apart on both axes get no path: with 1000-unit tiles, an offset of (900,
  // 900) stops here.
  if (Abs(from.x - to.x) < tileSize && Abs(from.y - to.y) < tileSize) return {};
  const LongPosition cell = GetTilePosition(from);
  if (from == cell) return {from, from};
  return TryFindJoiningPointsToPath(from, to, cell, boundingRadius);
}

AStarPathFindingService::AStarAppendedPathPoints AStarPathFindingService::GetEndingPathPoints(
    const LongPosition& from, const LongPosition& to, int64_t boundingRadius) const {
  if (Abs(from.x - to.x) < tileSize && Abs(from.y - to.y) < tileSize) return {};
  const LongPosition cell = GetTilePosition(to);
  // A target in a shut cell is refused outright. The start has no such test, so a chain standing
  // in a shut cell can still look for a way out through a neighbouring one.
  if (Blocked(cell) == DirectionType::All) return {};
  if (to == cell) return {to, to};
  // The roles are swapped: the tries begin at the target and look back toward `from`, so the path
  // comes in from that side where it can.
  return TryFindJoiningPointsToPath(to, from, cell, boundingRadius);
}

AStarPathFindingService::AStarAppendedPathPoints
AStarPathFindingService::TryFindJoiningPointsToPath(const LongPosition& start,
                                                    const LongPosition& end,
                                                    const LongPosition& cell,
                                                    int64_t boundingRadius) const {
  Direction d0 = directionService.GetDirection(start, end);
  // A steep heading is turned one step on, so that the tries below, all an even number of steps
  // away, are straight or plain diagonals.
  if (DirectionService::IsSteepDiagonal(d0)) d0 = directionService.GetClockwiseDirectionFromCurrent(d0);
  // Two steps are 45 degrees, so these are eight different headings, with the wanted one and its
  // two neighbours first. A turn of 14 is not listed because it equals two steps back.
  const std::array<Direction, 8> tries = {
      d0,
      Clockwise(directionService, d0, 2),
      CounterClockwise(directionService, d0, 2),
      Clockwise(directionService, d0, 4),
      Clockwise(directionService, d0, 6),
      Clockwise(directionService, d0, 8),
      Clockwise(directionService, d0, 10),
      Clockwise(directionService, d0, 12),
  };
  for (Direction dir : tries) {
    const LongPosition v = DirectionVector(dir);
    // The cell's own centre is used if it lies ahead, otherwise the next cell along the heading.
    // From (1200, 1500), with centre (1500, 1500), a vector of (1000, 0) takes the centre and
    // (-1000, 0) takes (500, 1500).
    const bool aheadX = v.x == 0 || (v.x > 0 ? cell.x >= start.x : cell.x <= start.x);
    const bool aheadY = v.y == 0 || (v.y > 0 ? cell.y >= start.y : cell.y <= start.y);
    const LongPosition candidate = aheadX && aheadY ? cell : cell + v;
    if (!bounds_.Inside(candidate) ||
        PositionIsBlocked(candidate, dir, start, boundingRadius, candidate != cell)) {
      continue;
    }
    const LongPosition u = v / tileSize;
    int64_t dx = Abs(candidate.x - start.x);
    int64_t dy = Abs(candidate.y - start.y);
    // A diagonal leg ends once the nearer axis lines up. From (1200, 1400) to (1500, 1500) it
    // moves 100 on both axes to (1300, 1500), and the rest is straight. A straight leg moves on
    // one axis only, as the other part of u is 0.
    if (DirectionService::IsDiagonal(dir)) dx = dy = std::min(dx, dy);
    const LongPosition intermediate(start.x + dx * u.x, start.y + dy * u.y);
    if (!bounds_.Inside(intermediate)) continue;
    // The intermediate point can lie in a different cell from the candidate, so that cell's mark
    // is tested too. A mark of All passes none of these conditions, and the next heading is tried.
    const std::optional<DirectionType> mark = Blocked(GetTilePosition(intermediate));
    if (!mark || (mark == DirectionType::Diagonal && !DirectionService::IsDiagonal(dir)) ||
        (mark == DirectionType::SteepDiagonal && !DirectionService::IsSteepDiagonal(dir))) {
      return {intermediate, candidate};
    }
  }
  return {};
}

bool AStarPathFindingService::PositionIsBlocked(const LongPosition& cell, Direction dir,
                                                const LongPosition& location,
                                                int64_t boundingRadius, bool extraTest) const {
  const std::optional<DirectionType> mark = Blocked(cell);
  if (!mark) return false;
  if (mark == DirectionType::All) return true;
  // A SteepDiagonal mark does not block here, as the caller's headings are not steep.
  if (mark != DirectionType::Diagonal) return false;
  if (DirectionService::IsDiagonal(dir)) return true;
  if (!extraTest) return false;
  // Moving straight into a neighbouring cell with a Diagonal mark needs room beside the chain. At
  // x 1200 the grid line is 200 away, so a radius of 300 is refused and one of 200 passes.
  if (dir == D::N || dir == D::S) return DistanceToGridLine(location.x) < boundingRadius;
  return DistanceToGridLine(location.y) < boundingRadius;
}

// ---------------------------------------------------------------- the search

std::vector<LongPosition> AStarPathFindingService::AStar(const LongPosition& start,
                                                         const LongPosition& end) {
  const LongPosition lo = GetTilePosition({bounds_.minX, bounds_.minY});
  const LongPosition hi = GetTilePosition({bounds_.maxX, bounds_.maxY});
  // Forgets the last search; its old costs would otherwise make this one pass over cells.
  reached_.Reset(lo.x, lo.y, hi.x, hi.y);
  // The blocked-cell grid lies on the same lattice, a fixed number of cells
  // off; a node's column and row there follow from its own.
  const int64_t gapX = reached_.OriginX() - blockedPositions.OriginX();
  const int64_t gapY = reached_.OriginY() - blockedPositions.OriginY();
  const bool sameLattice = gapX % tileSize == 0 && gapY % tileSize == 0;
  // When both grids were reset for the same area, the marked one starts a tile earlier, so column
  // 0 here is column 1 there. If the lattices do not line up, the offsets go unused and slots come
  // from positions.
  const int64_t offX = sameLattice ? gapX / tileSize : 0;
  const int64_t offY = sameLattice ? gapY / tileSize : 0;

  reached_.Emplace(start, Reached{0, start});
  // An entry whose node has since been reached more cheaply is skipped: the
  // cheaper entry sorts before it and has already expanded the node at its
  // current cost, so expanding it again would change nothing.
  queue_.Clear();
  Queued first{0, Key(start), 0, 0, false};
  // Column and row travel with each queued node, so they need not be worked out again when it is
  // taken out.
  first.onGrid = reached_.Coords(start, first.ix, first.iy);
  queue_.Enqueue(first, 0);

  const Cell endKey = Key(end);
  while (queue_.Count() > 0) {
    const Queued q = queue_.Dequeue();
    // Stops when the end is taken out, not when it is first reached, so entries queued ahead of it
    // can still improve its cost. If the queue runs dry, the end may have no entry, and TracePath
    // then returns nothing.
    if (q.node == endKey) break;
    const LongPosition p(q.node.first, q.node.second);
    // A node is recorded in reached_ before it is queued, so this lookup finds an entry.
    const int32_t current =
        reached_.FindAt(q.onGrid ? reached_.IndexAt(q.ix, q.iy) : reached_.Slot(p), p)->cost;
    if (q.cost != current) continue;

    const Direction f = directionService.GetDirection(p, end);
    const auto fn = static_cast<int32_t>(f);
    const NeighbourOrder order = fn >= 0 && fn < 16 ? NeighbourTable()[static_cast<size_t>(fn)]
                                                    : NeighboursOf(directionService, f);

    const std::array<Step, 16>& steps = StepTable();
    for (size_t i = 0; i < order.count; ++i) {
      const Direction dir = order.dirs[i];
      const auto dn = static_cast<int32_t>(dir);
      // Holds a step worked out on the spot for a direction outside the table; `step` refers to
      // this or to a table entry.
      Step other;
      const Step& step =
          dn >= 0 && dn < 16 ? steps[static_cast<size_t>(dn)] : (other = StepOf(dir));
      const LongPosition n = p + step.v;
      // Must come before the column arithmetic: a node inside the bounds has a cell in the grid,
      // so the sums below stay in range.
      if (!bounds_.Inside(n)) continue;
      Queued next{0, Key(n), 0, 0, false};
      if (q.onGrid && step.whole) {
        next.ix = q.ix + step.cellsX;
        next.iy = q.iy + step.cellsY;
        next.onGrid = true;
      } else {
        next.onGrid = reached_.Coords(n, next.ix, next.iy);
      }
      const int64_t blockedSlot = next.onGrid && sameLattice
                                      ? blockedPositions.IndexAt(next.ix + offX, next.iy + offY)
                                      : blockedPositions.Slot(n);
      const DirectionType* mark = blockedPositions.FindAt(blockedSlot, n);
      // Only the cell stepped into is tested, against the kind of step: a Diagonal mark still
      // admits a straight one.
      if (mark != nullptr &&
          (*mark == DirectionType::All || (*mark == DirectionType::Diagonal && step.diagonal) ||
           (*mark == DirectionType::SteepDiagonal && step.steep))) {
        continue;
      }
      const int32_t c = common::WrapAdd(current, step.cost);
      const int64_t slot = next.onGrid ? reached_.IndexAt(next.ix, next.iy) : reached_.Slot(n);
      auto [known, added] = reached_.EmplaceAt(slot, n, Reached{c, p});
      if (!added) {
        // At equal cost the earlier predecessor stays and nothing is queued, which keeps nodes
        // from being expanded over and over.
        if (c >= known->cost) continue;
        *known = Reached{c, p};
      }
      // Stored with the entry so that the check after Dequeue can tell when a cheaper way has
      // replaced it.
      next.cost = c;
      queue_.Enqueue(next,
                     common::WrapAdd(Heuristic(n, end), common::WrapMul(currentLengthWeight, c)));
    }
  }
  return TracePath(start, end);
}

std::vector<LongPosition> AStarPathFindingService::TracePath(const LongPosition& start,
                                                             const LongPosition& end) const {
  std::vector<LongPosition> result;
  // The end was not reached; the empty list tells RequestPath to give up.
  if (reached_.Find(end) == nullptr) return result;
  std::vector<LongPosition>& chain = traceChain_;  // end back to start
  chain.clear();
  LongPosition cur = end;
  chain.push_back(cur);
  // Each step is strictly cheaper than the one before, so the walk ends at
  // the start; the bound only guards against a corrupt map.
  for (size_t guard = 0; cur != start && guard <= reached_.size(); ++guard) {
    cur = reached_.Find(cur)->from;
    chain.push_back(cur);
  }
  result.push_back(chain.front());
  // Keeps only points where the heading changes. If A, B and C lie in a line and the way turns at
  // C toward D, the result is A, C, D. Both ends are added outside the loop.
  for (size_t i = 1; i + 1 < chain.size(); ++i) {
    // Both headings run from the end back toward the start, so on a straight stretch they are
    // equal.
    const Direction toPredecessor = directionService.GetDirection(chain[i], chain[i + 1]);
    const Direction fromSuccessor = directionService.GetDirection(chain[i - 1], chain[i]);
    if (toPredecessor != fromSuccessor) result.push_back(chain[i]);
  }
  result.push_back(start);
  std::reverse(result.begin(), result.end());
  return result;
}

}  // namespace trelk::simulation
