/*
 * Works out the rules for one chain and its leader hero: how it moves, turns, follows a computed
 * path, bounces off obstacles, dies and comes back. A turn appends to the chain's turning points,
 * and UpdateHeroesPosition later measures back from the head along those points to place the
 * leader. Speed comes from a boost cache that TickTrelkEffects must refresh first. Path requests
 * share one scratch buffer, and obstacle tests share a memo that is used between its begin and end
 * calls. TryKillingTrelk leads into KillTrelk, which sets the tick for RespawnDeadTrelk, and
 * changes the view must show go out as queued events.
 */
#include "simulation/trelk_service.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/spell_templates.h"
#include "gameconfig/win_conditions.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/effect_services.h"
#include "simulation/hero_service.h"
#include "simulation/init_helpers.h"
#include "simulation/item_creation.h"
#include "simulation/npc_behaviour.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"

namespace trelk::simulation {

using common::SafeDiv;
using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;
using model::Direction;
using model::HeroTO;
using model::TrelkTO;
using model::TurningPoint;
using model::TurningPointType;

// Keeps bare pointers to the services passed in and owns none of them, so they must outlive this
// object.
BattleTrelkService::BattleTrelkService(BattleConfigHandler& battleConfigHandler,
                                       BattleInitSettingsHelper& battleInitSettingsHelper,
                                       BattleHeroService& heroService,
                                       BattleModelHelper& battleModelHelper,
                                       DirectionService& directionService,
                                       PathfindingService& pathfindingService)
    : battleConfigHandler_(&battleConfigHandler),
      battleInitSettingsHelper_(&battleInitSettingsHelper),
      heroService_(&heroService),
      battleModelHelper_(&battleModelHelper),
      directionService_(&directionService),
      pathfindingService_(&pathfindingService) {
  // RequestPathForTrelk copies out of this buffer instead of moving from it, so the reserved
  // storage serves again on the next request.
  tempPathPoints.reserve(100);
}

// Null when the configuration has no root or the root has no battle settings. Callers must handle
// that: CollideDizzyTrelk gives up, while AddNpcHeroToNpcTrelk and AddRespawnInvincibilityToTrelk
// count with 0 ticks.
const gameconfig::BattleConfig* BattleTrelkService::BattleSettings() const {
  const auto* root = battleConfigHandler_->Root();
  return root && root->battleConfig ? root->battleConfig.get() : nullptr;
}

namespace {

// An absent position reads as a default LongPosition, so callers can calculate without testing for
// null first.
LongPosition PositionOf(const protobuf::Owned<LongPosition>& p) { return p ? *p : LongPosition(); }

}  // namespace

// ---------------------------------------------------------------- movement and turning

void BattleTrelkService::AddTurningPoint(TrelkTO* trelk, Direction direction) {
  // A chain without a leader cannot turn, because the turn is recorded at the leader's position.
  if (!trelk || !trelk->hero) return;
  trelk->facing = direction;
  const LongPosition at = PositionOf(trelk->hero->position);
  PointHelper::AddTurningPoint(at, direction, trelk->turningPoints);
  // The head is put back on the leader, so the next stretch of the route is measured from the very
  // place where the turn was recorded.
  trelk->trelkPosition = at;
}

// Renews the start of the route, not its end: the oldest turning point gives way to one at the
// leader's present position and direction. Facing and head stay as they are. On an empty list
// nothing is removed and the new point becomes the only one.
void BattleTrelkService::AddTurningPoint(TrelkTO* trelk) {
  if (!trelk || !trelk->hero) return;
  if (!trelk->turningPoints.empty()) trelk->turningPoints.erase(trelk->turningPoints.begin());
  TurningPoint p;
  p.position = PositionOf(trelk->hero->position);
  p.direction = trelk->hero->direction;
  p.turnType = TurningPointType::Normal;
  trelk->turningPoints.insert(trelk->turningPoints.begin(), std::move(p));
}

void BattleTrelkService::TurnOppositeDirection(BattleProcessContext&, TrelkTO& trelk) {
  TurnOppositeDirection(trelk);
}

// The turn is relative to the chain's facing, not to the leader's direction, and is recorded like
// any other turn.
void BattleTrelkService::TurnOppositeDirection(TrelkTO& trelk) {
  AddTurningPoint(&trelk, directionService_->GetOppositeDirectionFromCurrent(trelk.facing));
}

// Tells where the head would be after one tick's step without changing the chain, so a caller can
// test the place first. The step is GetTrelkSpeed, which is 0 for a chain that may not move at
// tickNum.
LongPosition BattleTrelkService::MoveHeadCopy(const TrelkTO& trelk, int32_t tickNum) const {
  LongPosition moved = PositionOf(trelk.trelkPosition);
  PointHelper::MovePosition(moved, trelk.facing, GetTrelkSpeed(trelk, tickNum));
  return moved;
}

// The first hero is pinned to the head. The others close up by one step per call but stop at 1000
// from the head: a distance of 1200 at speed 300 gives 1000, not 900. UpdateHeroesPosition passes
// just the leader, so the loop has nothing to do there.
void BattleTrelkService::UpdateHeroDistanceToHead(std::span<HeroTO* const> heroes,
                                                  int32_t speed) {
  if (heroes.empty()) return;
  heroes[0]->distanceToTrelkHead = 0;
  for (size_t i = 1; i < heroes.size(); ++i) {
    heroes[i]->distanceToTrelkHead = std::max(1000, WrapSub(heroes[i]->distanceToTrelkHead, speed));
  }
}

// Walks the route backwards from the head, newest turning point first, adding up its length in
// acc. A hero belongs in the first stretch whose far end lies farther from the head than the
// hero's own distance. Points older than that stretch are then dropped, which keeps the list from
// growing.
void BattleTrelkService::UpdateHeroesPosition(TrelkTO& trelk, int32_t tickNum) {
  if (!trelk.hero) return;
  HeroTO* const chainHeroes[] = {trelk.hero.get()};
  const std::span<HeroTO* const> heroes(chainHeroes);
  UpdateHeroDistanceToHead(heroes, GetTrelkSpeed(trelk, tickNum));
  LongPosition prev = PositionOf(trelk.trelkPosition);
  int64_t acc = 0;
  bool instant = false;
  size_t k = 0;
  auto& points = trelk.turningPoints;
  for (size_t n = points.size(); n-- > 0;) {
    const TurningPoint& tp = points[n];
    const LongPosition tpPos = PositionOf(tp.position);
    const int64_t seg = PointHelper::GetLongDistance(prev, tpPos);
    // The jump between a teleporter's exit and its entrance adds no length, so distances continue
    // as if both were one place.
    if (tp.turnType != TurningPointType::Teleporter) acc = WrapAdd(acc, seg);
    // Set before the placing below, so a hero between the head and an exit also moves at once
    // instead of gliding across the map. It stays set for the older stretches.
    if (tp.turnType == TurningPointType::TeleporterExit) instant = true;
    // The strict comparison also protects the division: a stretch of length 0 leaves acc unchanged
    // and places nobody, so seg is above 0 when a hero is placed.
    while (k < heroes.size() && heroes[k]->distanceToTrelkHead < acc) {
      HeroTO& h = *heroes[k];
      // The hero's place as thousandths of the way from the turning point towards prev. With seg
      // and acc both 400, a hero at distance 100 gets 300 * 1000 / 400 = 750, and the leader at
      // distance 0 gets 1000, which is the head itself.
      const int64_t t = SafeDiv(WrapMul(WrapSub(acc, int64_t{h.distanceToTrelkHead}), int64_t{1000}), seg);
      h.position = LongPosition::Lerp(tpPos, prev, t);
      h.moveMode = instant ? model::HeroMoveMode::Instant : model::HeroMoveMode::Lerp;
      // ReverseMoveHeroes marks the points it keeps as Reverse. Their stored direction no longer
      // counts, so the hero takes the chain's present facing.
      h.direction = tp.turnType == TurningPointType::Reverse ? trelk.facing : tp.direction;
      ++k;
      if (k == heroes.size()) {
        // The points before this one lie behind the last hero.
        points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
        // Point n stays in the list as the far end of the last hero's stretch. The erase has
        // invalidated tp, so the walk must end here.
        return;
      }
    }
    prev = tpPos;
  }
  // Heroes left over have a distance that reaches past the whole recorded route. They wait on its
  // oldest point and keep their direction; without turning points they keep their position too.
  for (; k < heroes.size(); ++k) {
    if (points.empty()) break;
    heroes[k]->position = PositionOf(points.front().position);
    heroes[k]->moveMode = instant ? model::HeroMoveMode::Instant : model::HeroMoveMode::Lerp;
  }
}

// Pushes the leader back along the route it came by, newest turning point first, and rebuilds the
// list from the points still needed. For a distance of 500 with the newest point 300 behind, the
// leader is set on that point with 200 left; if the next point is 800 further back, it goes 200 *
// 1000 / 800 = 250 thousandths of the way there.
void BattleTrelkService::ReverseMoveHeroes(TrelkTO& trelk, int64_t distance) {
  if (!trelk.hero || trelk.turningPoints.empty()) return;
  HeroTO& hero = *trelk.hero;
  std::optional<int64_t> remaining;
  std::vector<TurningPoint> kept;
  auto& points = trelk.turningPoints;
  const size_t count = points.size();
  for (size_t i = count; i-- > 0;) {
    TurningPoint& tp = points[i];
    // The push ends at a teleporter, so the leader is not sent back through one, and at a point
    // whose direction is not the one the leader is heading in.
    if (tp.turnType == TurningPointType::Teleporter ||
        tp.turnType == TurningPointType::TeleporterExit || hero.direction != tp.direction) {
      break;
    }
    const int64_t d = remaining ? *remaining : distance;
    const LongPosition tpPos = PositionOf(tp.position);
    const int64_t a = PointHelper::GetLongDistance(PositionOf(hero.position), tpPos);
    bool moved;
    if (a < 1 || a < d) {
      hero.position = tpPos;
      // Past this point the leader heads as the older stretch did. Without this the direction test
      // at the top of the loop would end the push at the first corner.
      if (i > 0) hero.direction = points[i - 1].direction;
      remaining = WrapSub(d, a);
      moved = false;
    } else {
      hero.position =
          LongPosition::Lerp(PositionOf(hero.position), tpPos, SafeDiv(WrapMul(d, int64_t{1000}), a));
      moved = true;
    }
    // Points the leader was pushed past are dropped, except when the route has just one: that one
    // is kept so the list does not end up empty.
    if (!kept.empty() || moved || count == 1) {
      tp.turnType = TurningPointType::Reverse;
      kept.insert(kept.begin(), tp);
    }
  }
  trelk.turningPoints = std::move(kept);
  // The head and the facing follow the leader. Otherwise UpdateHeroesPosition would measure from
  // the old head and pull the leader forward again.
  trelk.trelkPosition = PositionOf(hero.position);
  trelk.facing = hero.direction;
}

// Sets the stop flag in the leader's own stats, creating them when absent, and leaves the chain's
// isStopped alone. The flag has the opposite sense of shouldMove.
void BattleTrelkService::ToggleLeaderMovement(TrelkTO* trelk, bool shouldMove) {
  if (!trelk || !trelk->hero) return;
  if (!trelk->hero->combinedStats) trelk->hero->combinedStats.emplace();
  trelk->hero->combinedStats->isStopped = !shouldMove;
}

// ---------------------------------------------------------------- speed and effects

int32_t BattleTrelkService::GetTrelkSpeed(const TrelkTO& trelk, int32_t tickNum) const {
  // Being unable to move is the one case that gives 0. Otherwise the boost is added and the result
  // held at 1 or more, so a slowdown cannot halt or reverse the chain: a raw speed of 200 with a
  // boost of -300 gives 1.
  if (!trelk.IsTrelkMovable(tickNum)) return 0;
  return std::max(WrapAdd(GetTrelkRawSpeed(trelk), trelk.speedBoostReadonlyCache), 1);
}

// The speed before boosts. The leader's own speed is worked out from the chain's, which stands
// alone when there is no leader.
int32_t BattleTrelkService::GetTrelkRawSpeed(const TrelkTO& trelk) const {
  return trelk.hero ? BattleHeroService::GetHeroSpeed(*trelk.hero, trelk.speed) : trelk.speed;
}

// GetTrelkSpeed reads just this cached sum, so effects added or ended since the last call do not
// show in the speed until this runs again. A chain without a speed entry gets 0, which also clears
// an old boost.
void BattleTrelkService::TickTrelkEffects(TrelkTO& trelk, int32_t currentTick) {
  auto* entry = trelk.appliedEffects.Find(model::effects::EffectType::SpeedEffect);
  trelk.speedBoostReadonlyCache = entry ? entry->GetAndUpdateSpeedBoost(currentTick) : 0;
}

// Effects are collected in one entry per effect type, made on first use. The new boost counts once
// TickTrelkEffects has run.
void BattleTrelkService::AddSpeedBoostEffect(TrelkTO& trelk, int32_t boostAmount, int32_t endTick,
                                             const std::optional<std::string>& uniqueId) {
  using model::effects::EffectType;
  auto* entry = trelk.appliedEffects.Find(EffectType::SpeedEffect);
  if (!entry) {
    model::effects::StatsEffects effects;
    effects.effectType = EffectType::SpeedEffect;
    entry = &trelk.appliedEffects.Set(EffectType::SpeedEffect, std::move(effects));
  }
  // An effect whose id the entry already holds is left as it is: neither its amount nor its end
  // tick is renewed. Effects without an id skip this test and add up.
  if (uniqueId && !uniqueId->empty() && entry->IsEffectExisted(uniqueId)) return;
  model::effects::StatsEffect e;
  e.effectType = EffectType::SpeedEffect;
  e.endTick = endTick;
  e.amount = boostAmount;
  e.uniqueId = uniqueId;
  entry->effect.push_back(std::move(e));
}

// Finds the effect by its end tick alone, so the caller must pass the same tick it was added with.
// Of several ending on that tick, just the first in the list is ended. It is marked with end tick
// 0 and not erased here.
void BattleTrelkService::RemoveEffect(TrelkTO& trelk, model::effects::EffectType effectType,
                                      int32_t endTick) {
  auto* entry = trelk.appliedEffects.Find(effectType);
  if (!entry) return;
  for (auto& e : entry->effect) {
    if (e.endTick == endTick) {
      e.endTick = 0;
      return;
    }
  }
}

// ---------------------------------------------------------------- computed paths

void BattleTrelkService::FollowScheduledPath(TrelkTO& trelk) {
  // A path is left waiting while a teleport is still running, and the index does not advance.
  if (trelk.teleportExpiryTick > 0 || trelk.pathPoints.empty()) return;
  for (;;) {
    // A negative index is read as 0, since the cast to an unsigned type would otherwise turn it
    // into a huge one.
    const auto idx = static_cast<size_t>(std::max(trelk.currentPathPointIdx, 0));
    if (idx >= trelk.pathPoints.size()) {
      trelk.pathPoints.clear();
      return;
    }
    const LongPosition to = trelk.pathPoints[idx];
    const LongPosition head = PositionOf(trelk.trelkPosition);
    // A point counts as reached at a distance of 249 or less; at 250 the chain still turns towards
    // it. The loop goes on after a reached point, so several close ones can be passed in one call.
    if (LongPosition::Distance(head, to) > 249) {
      AddTurningPoint(&trelk, directionService_->GetDirection(head, to));
      return;
    }
    trelk.currentPathPointIdx = WrapAdd(trelk.currentPathPointIdx, 1);
    if (idx + 1 >= trelk.pathPoints.size()) {
      // An empty path is the sign that the chain steers freely again: CollideChangeDirection
      // ignores a chain that still has path points.
      trelk.pathPoints.clear();
      return;
    }
  }
}

// Asks for a path from the head to the position and starts the chain at its first point. When none
// is found, it returns false and the chain keeps the path it had.
bool BattleTrelkService::RequestPathForTrelk(BattleProcessContext& context, TrelkTO& trelk,
                                             const LongPosition& position) {
  const gameconfig::HeroTemplate* t = GetTrelkLeaderHeroTemplate(trelk);
  // A leader whose template is missing counts as radius 0, while a chain with no leader at all is
  // given 250.
  const int64_t radius = trelk.hero ? (t ? t->boundingRadius : 0) : 250;
  pathfindingService_->RequestPath(tempPathPoints, context, PositionOf(trelk.trelkPosition),
                                   position, radius, trelk.pathPoints.empty());
  if (tempPathPoints.empty()) return false;
  trelk.pathPoints = tempPathPoints;
  trelk.currentPathPointIdx = 0;
  // Stamped on success alone, so the field tells when the path last changed and not when one was
  // last asked for.
  trelk.lastChangePathPointsTick = context.GetProgress().tickNum;
  return true;
}

// Keeps the present path when it already ends at exactly this position and nothing blocks the
// head; otherwise it asks for a new one. The obstacle test stands last because it searches the
// collision worlds, and the cheap comparisons often make it needless.
bool BattleTrelkService::UpdateCurrentTrelkPath(BattleProcessContext& context, TrelkTO& trelk,
                                                const LongPosition& position) {
  if (!trelk.pathPoints.empty() && trelk.pathPoints.back().x == position.x &&
      trelk.pathPoints.back().y == position.y && !CollidingWithObstacle(trelk, context)) {
    return true;
  }
  return RequestPathForTrelk(context, trelk, position);
}

namespace {

// Looks for an obstacle in a box reaching 250 to each side of the point. Destructible tiles in the
// attack-blocking world and items in the non-movable world do not count. A world that is absent is
// passed over, and the first hit ends the search.
bool ObstacleAround(const LongPosition& at, BattleProcessContext& context) {
  const model::BoundingBoxTO box(at, int64_t{250});
  BattleRepositoryFactory& f = *context.repositoryFactory;
  // Each predicate passes over one kind; a few others, none touching the
  // box, leave the query nothing to find.
  const common::Rectangle square = box.toRectangle();
  const auto touches = [&](common::NGQuadTreeItem* item) {
    return common::RectangleIntersectsRectangle(item->bound, square);
  };
  NGCollisionRepository* blocking = context.attackBlockingCollisionRepository;
  if (blocking &&
      blocking->MayMeetOtherThan(NGKind::DestructibleTile, NGCollisionRepository::kFewItems,
                                 touches) &&
      blocking->FindFirstCollision(box, *f.firstNonTileNGCollidablePredicate)) {
    return true;
  }
  NGCollisionRepository* nonMovable = context.nonMovableCollisionRepository;
  if (nonMovable &&
      nonMovable->MayMeetOtherThan(NGKind::Item, NGCollisionRepository::kFewItems, touches) &&
      nonMovable->FindFirstCollision(box, *f.firstNonItemNGCollidablePredicate)) {
    return true;
  }
  CollisionRepository* staticRepo = context.tickConstants->staticCollisionRepository;
  return staticRepo && staticRepo->FindFirstCollision(box, *f.firstCollidablePredicate);
}

}  // namespace

// Between BeginObstacleMemo and EndObstacleMemo the last answer is reused for the same chain,
// context and head position. The collision worlds are not part of that key, so they must not
// change in between, or a stale answer comes back. There is room for one answer: asking about
// another chain replaces it.
bool BattleTrelkService::CollidingWithObstacle(const TrelkTO& trelk,
                                               BattleProcessContext& context) const {
  const LongPosition at = PositionOf(trelk.trelkPosition);
  ObstacleMemo& m = obstacleMemo_;
  if (m.depth == 0) return ObstacleAround(at, context);
  if (m.valid && m.trelk == &trelk && m.context == &context && m.at.x == at.x && m.at.y == at.y) {
    return m.colliding;
  }
  m.colliding = ObstacleAround(at, context);
  m.valid = true;
  m.trelk = &trelk;
  m.context = &context;
  m.at = at;
  return m.colliding;
}

void BattleTrelkService::BeginObstacleMemo() {
  // Calls may nest. The outermost one clears the old answer, so nothing found before it can be
  // reused.
  if (obstacleMemo_.depth++ == 0) obstacleMemo_.valid = false;
}

void BattleTrelkService::EndObstacleMemo() {
  // An end without a begin does nothing, which keeps the depth from going below 0.
  if (obstacleMemo_.depth > 0 && --obstacleMemo_.depth == 0) obstacleMemo_.valid = false;
}

// ---------------------------------------------------------------- bounds and queries

void BattleTrelkService::UpdateTrelkBoundingBox(TrelkTO& trelk) const {
  // The empty optional means the template is not known yet and has to be looked up.
  UpdateTrelkBoundingBox(trelk, std::nullopt);
}

void BattleTrelkService::UpdateTrelkBoundingBox(
    TrelkTO& trelk, std::optional<const gameconfig::HeroTemplate*> known) const {
  // The box is reset before anything else, so a chain without a leader is left with a reset box
  // and not with its last one.
  if (!trelk.bound) trelk.bound.emplace();
  trelk.bound->Reset();
  if (!trelk.hero) return;
  const HeroTO& hero = *trelk.hero;
  // SetTrelkHero sets this link when it attaches a hero. A mismatch means a hero was put into the
  // chain some other way, and the error names both ids.
  if (hero.belongsTOTrelkId != trelk.trelkId) {
    throw TrelkHeroLinkException("hero trelk id out of sync. trelkId: " +
                                 std::to_string(trelk.trelkId) +
                                 ", heroTrelkId: " + std::to_string(hero.belongsTOTrelkId));
  }
  // An optional holding null differs from an empty one: the caller has looked and found no
  // template. The lookup is then skipped and the radius is 0.
  const gameconfig::HeroTemplate* t =
      known ? *known : battleConfigHandler_->HeroById(hero.templateId);
  // The reset box grown by the hero's square is that square, edges kept.
  const int64_t r = t ? t->boundingRadius : 0;
  const LongPosition p = PositionOf(hero.position);
  model::BoundingBoxTO& b = *trelk.bound;
  // For a leader at x 1000 with radius 250 the box runs from 750 to 1250, and the width below
  // comes out as 500.
  b.x = WrapSub(p.x, r);
  b.y = WrapSub(p.y, r);
  b.maxX = WrapAdd(p.x, r);
  b.maxY = WrapAdd(p.y, r);
  b.width = common::WrapAbs(WrapSub(b.maxX.get(), b.x));
  b.height = common::WrapAbs(WrapSub(b.maxY.get(), b.y));
}

std::optional<common::Rectangle> BattleTrelkService::GetTrelkLeaderBoundingRectangle(
    const TrelkTO& trelk) const {
  return GetTrelkLeaderBoundingRectangle(trelk, nullptr);
}

std::optional<common::Circle> BattleTrelkService::GetTrelkLeaderCollisionCircle(
    const TrelkTO& trelk) const {
  return GetTrelkLeaderCollisionCircle(trelk, nullptr);
}

// The hint saves a lookup when it fits the leader's id. A leader without a template still gets a
// result, a square of radius 0 at its position.
std::optional<common::Rectangle> BattleTrelkService::GetTrelkLeaderBoundingRectangle(
    const TrelkTO& trelk, const gameconfig::HeroTemplate* hint) const {
  if (!trelk.hero) return std::nullopt;
  const gameconfig::HeroTemplate* t = GetTrelkLeaderHeroTemplate(trelk, hint);
  return model::BoundingBoxTO::SquareAround(PositionOf(trelk.hero->position),
                                            t ? t->boundingRadius : 0);
}

std::optional<common::Circle> BattleTrelkService::GetTrelkLeaderCollisionCircle(
    const TrelkTO& trelk, const gameconfig::HeroTemplate* hint) const {
  if (!trelk.hero) return std::nullopt;
  const gameconfig::HeroTemplate* t = GetTrelkLeaderHeroTemplate(trelk, hint);
  const LongPosition p = PositionOf(trelk.hero->position);
  return common::Circle(p.x, p.y, t ? t->boundingRadius : 0);
}

// Gives the same square and circle as the two separate functions, but looks up the template once
// for both.
std::optional<BattleTrelkService::LeaderShapes> BattleTrelkService::GetTrelkLeaderShapes(
    const TrelkTO& trelk, const gameconfig::HeroTemplate* hint) const {
  if (!trelk.hero) return std::nullopt;
  const gameconfig::HeroTemplate* t = GetTrelkLeaderHeroTemplate(trelk, hint);
  const int64_t r = t ? t->boundingRadius : 0;
  const LongPosition p = PositionOf(trelk.hero->position);
  return LeaderShapes{model::BoundingBoxTO::SquareAround(p, r), common::Circle(p.x, p.y, r)};
}

// The box is centred one radius ahead of the leader and reaches radius plus buffer to each side.
// With radius 250, buffer 50 and a straight direction, it runs from 50 behind the leader to 550
// ahead.
std::optional<model::BoundingBoxTO> BattleTrelkService::GetTrelkLeaderDirectionBoundingBox(
    const TrelkTO& trelk, Direction direction, int64_t boundingRadiusBuffer) const {
  if (!trelk.hero) return std::nullopt;
  const gameconfig::HeroTemplate* t = GetTrelkLeaderHeroTemplate(trelk);
  const int64_t radius = t ? t->boundingRadius : 0;
  LongPosition p = PositionOf(trelk.hero->position);
  PointHelper::MovePosition(p, direction, static_cast<int32_t>(radius));
  return model::BoundingBoxTO(p, WrapAdd(radius, boundingRadiusBuffer));
}

// Null has two meanings here, no leader or no template for it, so callers that must tell them
// apart test trelk.hero themselves.
const gameconfig::HeroTemplate* BattleTrelkService::GetTrelkLeaderHeroTemplate(
    const TrelkTO& trelk) const {
  return trelk.hero ? battleConfigHandler_->HeroById(trelk.hero->templateId) : nullptr;
}

namespace {

// Two absent ids do not count as the same, so a missing id cannot confirm a hint.
bool SameId(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  return a.has_value() && b.has_value() && BattleConfigHandler::SameId(*a, *b);
}

}  // namespace

// A wrong or outdated hint costs a normal lookup and does not change the result. The hinted
// template itself must still exist, since its id is read.
const gameconfig::HeroTemplate* BattleTrelkService::GetTrelkLeaderHeroTemplate(
    const TrelkTO& trelk, const gameconfig::HeroTemplate* hint) const {
  if (!trelk.hero) return nullptr;
  // The answer depends on the id text alone: the hint's id, checked equal
  // to the id it was the answer for, stands for that id.
  if (hint != nullptr && SameId(hint->id, trelk.hero->templateId)) return hint;
  return battleConfigHandler_->HeroById(trelk.hero->templateId);
}

const gameconfig::HeroTemplate* BattleTrelkService::LeaderHeroTemplateHint(
    const HeroTO* hero, const gameconfig::HeroTemplate* leader) {
  // Passes the template on only if it belongs to this hero, and null otherwise, so the result can
  // serve directly as a hint.
  return hero != nullptr && leader != nullptr && SameId(leader->id, hero->templateId) ? leader
                                                                                      : nullptr;
}

// Draws a random start and takes the first fitting chain from there, wrapping at the end: with 5
// chains and a start of 3 the order is 3, 4, 0, 1, 2. Chains without a leader, on the same team or
// run by an NPC are passed over. One recorded draw is made however many are skipped, so the
// generator's sequence does not depend on which chains fit.
TrelkTO* BattleTrelkService::GetRandomTrelkFromDifferentTeam(model::BattleOngoingTO& progress,
                                                             RandomNumberGenerator& rng,
                                                             int32_t originMappedPlayerId) const {
  const auto n = static_cast<int32_t>(progress.trelks.size());
  int32_t idx = rng.GetInRangeWithRecord(progress, 0, n - 1);
  for (int32_t i = 0; i < n; ++i) {
    TrelkTO& t = progress.trelks[static_cast<size_t>((idx + i) % n)];
    if (t.hero && !BattleModelHelper::ArePlayersOnSameTeam(progress.teams, originMappedPlayerId,
                                                           t.mappedPlayerId) &&
        !t.isNpcTrelk) {
      return &t;
    }
  }
  return nullptr;
}

// Picks the player chain killed last among those still without a hero. On equal ticks the earlier
// one in the list wins. When there is none, the position is set to 0, 0 and the result is false,
// so callers must check it before using the position.
bool BattleTrelkService::GetPositionOfPlayerTrelkWithNoHeroes(model::BattleOngoingTO& progress,
                                                              LongPosition& position) {
  const TrelkTO* best = nullptr;
  for (const TrelkTO& t : progress.trelks) {
    if (!IsTrelkPlayer(t, progress) || t.hero || t.killedTick <= 0) continue;
    if (!best || t.killedTick > best->killedTick) best = &t;
  }
  position = best ? PositionOf(best->trelkPosition) : LongPosition(0, 0);
  return best != nullptr;
}

// What counts is a progress record for the chain's player id, not a flag on the chain.
bool BattleTrelkService::IsTrelkPlayer(const TrelkTO& trelk, model::BattleOngoingTO& progress) {
  return progress.GetPlayerProgress(trelk.mappedPlayerId) != nullptr;
}

bool BattleTrelkService::IsTrelkPlayerSimulator(const TrelkTO& trelk,
                                                model::BattleOngoingTO& progress) {
  const auto* p = progress.GetPlayerProgress(trelk.mappedPlayerId);
  return p && p->isSimulated;
}

bool BattleTrelkService::IsLeaderProtected(BattleProcessContext&, const TrelkTO& trelk) {
  return trelk.hero && BattleHeroService::IsHeroShielded(trelk.hero.get());
}

bool BattleTrelkService::DoesHeroHaveLowHealth(const TrelkTO& trelk,
                                               int32_t lowHealthPercentage) const {
  if (!trelk.hero) return false;
  const int32_t max = BattleHeroService::GetHeroMaxHealth(trelk.hero.get());
  // The percentage is cut to a whole number before it is compared: 299 of 1000 health is 29, which
  // is below a limit of 30, while 300 is not.
  return SafeDiv(WrapMul(trelk.hero->hp, int32_t{100}), max) < lowHealthPercentage;
}

// ---------------------------------------------------------------- collisions

void BattleTrelkService::CollideChangeDirection(BattleProcessContext& context, TrelkTO& trelk,
                                                Direction d, const model::BoundingBoxTO* box) {
  // Chains that are bosses or follow a computed path are not deflected, nor is one whose facing is
  // not on the same route as d.
  if (!directionService_->IsOnSameRoute(d, trelk.facing) || trelk.isBossTrelk ||
      !trelk.pathPoints.empty()) {
    return;
  }
  const int32_t tick = context.GetProgress().tickNum;
  const Direction f = trelk.facing;
  // While the chain may not turn yet it is not pushed back either, so repeated hits within a few
  // ticks do not drive it further and further back.
  if (trelk.CanChangeDirection(tick)) {
    ReverseMoveHeroes(trelk, CalculateDistanceToBounceBack(trelk, 100, d, box, tick));
    // ReverseMoveHeroes may have changed the facing to that of an older stretch. The choice below
    // has to start from the facing at the moment of impact.
    trelk.facing = f;
  }
  // Read after the push, which moves the head.
  const LongPosition head = PositionOf(trelk.trelkPosition);
  Direction a = f;
  switch (f) {
    case Direction::E:
    case Direction::W:
      // Heading straight, the chain slips past the end of the obstacle that is near the head. With
      // the head at y 1000, a box from 400 to 1050 ends below 1100 and gives a north diagonal; one
      // from 950 to 1600 starts above 900 and gives a south one. A box from 800 to 1200 matches
      // neither, so the direction stays and the chain stops below.
      if (box) {
        if (box->y + box->height < head.y + 100) {
          a = d == Direction::W ? Direction::NW : Direction::NE;
        } else if (box->y > head.y - 100) {
          a = d == Direction::W ? Direction::SW : Direction::SE;
        }
      }
      break;
    case Direction::S:
    case Direction::N:
      // The same test along x for a chain heading north or south, choosing between the eastern and
      // western diagonals.
      if (box) {
        if (box->x + box->width < head.x + 100) {
          a = d == Direction::N ? Direction::NE : Direction::SE;
        } else if (box->x > head.x - 100) {
          a = d == Direction::N ? Direction::NW : Direction::SW;
        }
      }
      break;
    case Direction::NE:
    case Direction::NNE:
    case Direction::ENE:
      // A diagonal heading loses the part that is blocked: facing NE and hitting on E, the chain
      // goes on N, and on any other side E. The three groups below work the same way.
      a = d == Direction::E ? Direction::N : Direction::E;
      break;
    case Direction::NW:
    case Direction::WNW:
    case Direction::NNW:
      a = d == Direction::W ? Direction::N : Direction::W;
      break;
    case Direction::SE:
    case Direction::ESE:
    case Direction::SSE:
      a = d == Direction::E ? Direction::S : Direction::E;
      break;
    case Direction::SW:
    case Direction::SSW:
    case Direction::WSW:
      a = d == Direction::W ? Direction::S : Direction::W;
      break;
  }
  if (trelk.CanChangeDirection(tick) && a != trelk.facing) {
    // Holds off the next turn, so a chain wedged between two obstacles does not flip on every
    // tick. A turn at tick 100 sets 105.
    trelk.canChangeDirectionAfter = WrapAdd(tick, 5);
    AddTurningPoint(&trelk, a);
  } else {
    // No way round was found or it is too early to turn, so the chain stands still instead of
    // pressing into the obstacle.
    trelk.isStopped = true;
  }
}

// Chooses how far a hit throws the chain back: two steps normally, or more when it faces straight
// at an obstacle and is near its edge, where it needs room to turn. At speed 200 with a buffer of
// 100 that is 400 against 100 + 200 + 252 = 552. Without a box, or on a diagonal heading, it is
// two steps.
int32_t BattleTrelkService::CalculateDistanceToBounceBack(const TrelkTO& trelk,
                                                          int32_t edgeCheckBuffer, Direction,
                                                          const model::BoundingBoxTO* box,
                                                          int32_t tickNum) const {
  const int32_t speed = GetTrelkSpeed(trelk, tickNum);
  const int32_t twice = WrapMul(2, speed);
  const int32_t nearEdge = WrapAdd(WrapAdd(edgeCheckBuffer, speed), 252);
  const LongPosition head = PositionOf(trelk.trelkPosition);
  if (!box) return twice;
  switch (trelk.facing) {
    case Direction::E:
    case Direction::W:
      return box->y + box->height < head.y + edgeCheckBuffer || box->y > head.y - edgeCheckBuffer
                 ? nearEdge
                 : twice;
    case Direction::N:
    case Direction::S:
      return box->x + box->width < head.x + edgeCheckBuffer || box->x > head.x - edgeCheckBuffer
                 ? nearEdge
                 : twice;
    default:
      return twice;
  }
}

// Handles a collision that stuns: optional damage, a push back, then dizziness and reduced speed.
// Without collision settings nothing happens at all.
void BattleTrelkService::CollideDizzyTrelk(BattleProcessContext& context, TrelkTO& trelk,
                                           bool withoutDamage) {
  const gameconfig::BattleConfig* settings = BattleSettings();
  if (!settings || !settings->trelkCollision) return;
  const gameconfig::TrelkCollisionConfig& c = *settings->trelkCollision;
  const int32_t tick = context.GetProgress().tickNum;
  if (trelk.hero && !withoutDamage && c.trelkCollisionDamagePercentage > 0) {
    // A share of the leader's full health, not of what is left: with a maximum of 2000 and 5
    // percent, each collision costs 100.
    const int32_t damage = SafeDiv(
        WrapMul(BattleHeroService::GetHeroMaxHealth(trelk.hero.get()), c.trelkCollisionDamagePercentage),
        int32_t{100});
    // The damage carries the id that stands for no attacker, so it is not charged to the other
    // chain's player.
    heroService_->DamageHero(context, trelk.hero.get(), damage, model::kNoAttackerMappedPlayerId);
    context.actionEvents->Enqueue<DamageHeroesEvent>(trelk.hero->heroId, damage, false);
  }
  // The distance grows with the present speed, so a chain that cannot move at this tick is pushed
  // back by 0.
  ReverseMoveHeroes(trelk, WrapMul(c.bounceFactor, GetTrelkSpeed(trelk, tick)));
  auto undizzy = protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::CollideDizzyActionTO>();
  undizzy.As<model::action::CollideDizzyActionTO>()->affectedTrelkId = trelk.trelkId;
  model::action::CollideDizzyActionTO::DizzyTrelk(context, trelk);
  // The action that ends the dizziness is due at the same tick as the speed reduction below, so
  // both wear off together.
  battle_model_helper::ScheduleActionInProgress(context.GetProgress(), WrapAdd(tick, c.durationInTick), std::move(undizzy));
  if (trelk.hero) {
    heroService_->ReduceSpeedDueToCollision(context, trelk.trelkId, *trelk.hero,
                                            WrapAdd(tick, c.durationInTick));
  }
}

// ---------------------------------------------------------------- life cycle

void BattleTrelkService::SetTrelkHero(TrelkTO& trelk, HeroTO hero,
                                      const gameconfig::MapTemplate* mapTemplate,
                                      int32_t currentTickNum) const {
  // A chain has room for one hero. If it has one already, the new hero is dropped without a word,
  // so callers that need to know must check the chain before or after.
  if (trelk.hero) return;
  hero.belongsTOTrelkId = trelk.trelkId;
  if (const gameconfig::SpellTemplate* spell = Config().GetSpellTemplate(hero.spellTemplateId)) {
    // The cooldown starts when the hero is attached, so a newcomer cannot cast at once. A hero
    // without a known spell keeps the tick it came with.
    hero.nextSpellAvailableTick =
        WrapAdd(currentTickNum, spell->GetActualCooldownTicks(currentTickNum, mapTemplate));
  }
  trelk.hero = std::move(hero);
}

// The returned pointer is the chain's hero after the attempt, which is the earlier one if the
// chain was not empty.
HeroTO* BattleTrelkService::CreateAndAddHeroToTrelk(const model::BattlePlayerInitHeroTO& initHero,
                                                    TrelkTO& trelk, BattleProcessContext& context) {
  model::BattleOngoingTO& progress = context.GetProgress();
  HeroTO hero = BattleHeroService::CreateHero(initHero, progress.NextHeroId(), trelk.mappedPlayerId);
  // The hero is moved away on the next line, so its id is copied first for the event.
  const int32_t heroId = hero.heroId;
  SetTrelkHero(trelk, std::move(hero), context.tickConstants->mapTemplate, progress.tickNum);
  context.actionEvents->Enqueue<NewHeroAddedEvent>(heroId, trelk.trelkId, 0, std::nullopt);
  return trelk.hero.get();
}

void BattleTrelkService::SetTrelkHero(model::BattleOngoingTO& progress,
                                      const BattleTickConstants& tickConstants,
                                      ActionEventQueue& actionEvents, TrelkTO& trelk,
                                      const model::BattlePlayerInitHeroTO& initHero) {
  // Restarts the route at the previous leader's place. Without a leader this does nothing.
  AddTurningPoint(&trelk);
  HeroTO created = BattleHeroService::CreateHero(initHero, progress.NextHeroId());
  const int32_t heroId = created.heroId;
  HeroTO* previous = trelk.hero.get();
  // Decided before the attempt to attach, while it is certain that previous is the old leader.
  const bool handOver =
      previous != nullptr && BattleHeroService::HasShield(previous, progress.tickNum);
  SetTrelkHero(trelk, std::move(created), tickConstants.mapTemplate, progress.tickNum);
  UpdateHeroesPosition(trelk, progress.tickNum);
  actionEvents.Enqueue<NewHeroAddedEvent>(heroId, trelk.trelkId, 0, std::nullopt);
  if (!handOver) return;
  // A hero is attached only to a chain without one, so a shielded previous
  // leader is still the chain's hero: the shield it hands over goes to a hero
  // that was not attached, and the leader loses its own.
  heroService_->DisableHeroShield(*previous);
  actionEvents.Enqueue<TriggerHeroShieldEvent>(previous->heroId, false);
  actionEvents.Enqueue<TriggerHeroShieldEvent>(heroId, true);
}

void BattleTrelkService::AddNpcHeroToNpcTrelk(TrelkTO& npcTrelk, model::BattleOngoingTO& progress,
                                              const gameconfig::NPCSpawnUnit& npcUnit,
                                              int32_t position,
                                              const std::optional<std::string>& behaviourId,
                                              ActionEventQueue& actionEvents) const {
  const std::string levelId = npcUnit.npcHeroLevelTemplateId.value_or("");
  // A level id that is no template id and level makes no hero, like a
  // missing template: reported, and the tick goes on.
  std::string templateId = LevelIdHelper::GetTemplateId(levelId);
  // Declared outside the try block so the report below can name it; it stays 0 when the level id
  // cannot be split.
  int32_t level = 0;
  std::optional<HeroTO> made;
  try {
    // Splitting comes before NextHeroId, so a malformed level id does not use up a hero id.
    level = LevelIdHelper::SplitLevelId(levelId).second;
    made = heroService_->CreateNpcHero(templateId, level, progress.NextHeroId(), npcUnit.skinId);
  } catch (const std::invalid_argument&) {
    made.reset();
  }
  if (!made) {
    actionEvents.Enqueue<LogEventOnLoggly>(
        "TrelkService.AddNpcHeroToNpcTrelk", "npcHeroLevelTemplateId=" + levelId +
                                                 ", npcTemplateId=" + templateId +
                                                 ", npcLevel=" + std::to_string(level));
    return;
  }
  HeroTO& hero = *made;
  const gameconfig::BattleConfig* settings = BattleSettings();
  const int32_t noCollisionTicks = settings ? settings->newNpcNoCollisionTicks : 0;
  const int32_t tickMs = settings ? settings->battleTickIntervalMs : 0;
  hero.position = PositionOf(npcTrelk.trelkPosition);
  hero.direction = npcTrelk.facing;
  hero.mappedPlayerId = npcTrelk.mappedPlayerId;
  // With 20 ticks of grace at tick 100, the new hero does not collide until tick 120. The event at
  // the end passes the same grace in milliseconds: 20 ticks of 50 ms make 1000.
  hero.noCollisionUntilTick = WrapAdd(progress.tickNum, noCollisionTicks);
  hero.behaviourState.emplace().behaviour =
      BuildBehaviourTree(Config().GetPredefinedBehaviourTemplate(behaviourId));
  hero.belongsTOTrelkId = npcTrelk.trelkId;
  const int32_t heroId = hero.heroId;
  // The hero is attached before it has its spell, so no cooldown starts and
  // the spell is ready at once (the unit's index stands in for the tick).
  SetTrelkHero(npcTrelk, std::move(hero), nullptr, position);
  // The id shows whether the new hero was attached. If the chain already had a leader, that one
  // keeps its own spell.
  if (npcTrelk.hero && npcTrelk.hero->heroId == heroId) {
    if (const gameconfig::HeroTemplate* t = Config().HeroById(templateId)) {
      if (!t->spellsTemplateId.empty()) {
        npcTrelk.hero->spellTemplateId = t->spellsTemplateId.front();
      }
    }
  }
  actionEvents.Enqueue<NewHeroAddedEvent>(heroId, npcTrelk.trelkId,
                                          WrapMul(noCollisionTicks, tickMs), std::nullopt);
}

// Returns the new minion, or null when no hero could be made or the chain already has one.
HeroTO* BattleTrelkService::AddMinionToTrelk(BattleProcessContext& context, TrelkTO& trelk,
                                             const std::optional<std::string>& heroTemplateId,
                                             int32_t level) {
  model::BattleOngoingTO& progress = context.GetProgress();
  std::optional<HeroTO> made =
      heroService_->CreateNpcHero(heroTemplateId, level, progress.NextHeroId(), std::nullopt);
  if (!made) return nullptr;
  made->position = trelk.hero ? PositionOf(trelk.hero->position) : LongPosition(0, 0);
  made->isSummon = true;
  made->mappedPlayerId = trelk.mappedPlayerId;
  made->heroLevel = level;
  const int32_t heroId = made->heroId;
  // Must be read before SetTrelkHero, after which the chain has a hero in either case.
  const bool attached = !trelk.hero;
  SetTrelkHero(trelk, std::move(*made), context.tickConstants->mapTemplate, 0);
  context.actionEvents->Enqueue<NewHeroAddedEvent>(heroId, trelk.trelkId, 0, std::nullopt);
  return attached ? trelk.hero.get() : nullptr;
}

// Does nothing while the chain has a leader. Without one, each call counts a death, so it must run
// once per death. Mirrors skip the counters and KillTrelk, and just get their killed tick.
void BattleTrelkService::TryKillingTrelk(BattleProcessContext& context, TrelkTO& trelk) {
  if (trelk.hero) return;
  if (SpellService* spells = context.repositoryFactory->spellService.get()) {
    // The chain's spells are ended first, before the death is counted and the win condition hears
    // of it.
    spells->EndKilledTrelkSpells(context, trelk);
  }
  model::BattleOngoingTO& progress = context.GetProgress();
  if (!trelk.isMirror) {
    if (trelk.isNpcTrelk) {
      progress.aliveNpcTrelks = WrapSub(progress.aliveNpcTrelks, 1);
      progress.numOfKilledNPCTrelks = WrapAdd(progress.numOfKilledNPCTrelks, 1);
    }
    if (trelk.isBossTrelk) progress.numOfKilledBosses = WrapAdd(progress.numOfKilledBosses, 1);
    KillTrelk(trelk, context);
  }
  // The first killed tick is kept. GetPositionOfPlayerTrelkWithNoHeroes compares these ticks to
  // find the latest death.
  if (trelk.killedTick < 1) trelk.killedTick = progress.tickNum;
}

void BattleTrelkService::KillTrelk(TrelkTO& trelk, BattleProcessContext& context) {
  model::BattleOngoingTO& progress = context.GetProgress();
  const int32_t tick = progress.tickNum;
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  trelk.frozenToTick = 0;
  trelk.isStopped = false;
  // Counted before the player's record is updated below, which copies the chain's total.
  // RespawnDeadTrelk later picks the next hero by this number too.
  trelk.IncrementMVPStat(model::MVPStat::Death, 1);
  if (auto* p = progress.GetPlayerProgress(trelk.mappedPlayerId); p && !trelk.isMirror) {
    p->numberOfTimesDied = trelk.GetDeaths();
  }
  if (battleInitSettingsHelper_->ShouldTrelkRespawn(context, trelk)) {
    trelk.respawnTick =
        WrapAdd(tick, trelk.isNpcTrelk ? map.npcRespawnTimeTicks : map.respawnTimeTicks);
    context.actionEvents->Enqueue<OnTrelkKilledEvent>(tick, trelk.mappedPlayerId, trelk.trelkId,
                                                      trelk.lastAttackedFromMappedPlayerId);
  } else if (!trelk.hero) {
    // A chain that does not respawn gets the battle's full length as its respawn tick, and no
    // killed event is sent for it.
    trelk.respawnTick = map.battleDurationInTicks;
  }
  // Null when the last attacker has no such player chain, and then nobody gets the kill.
  TrelkTO* killer = progress.GetUniquePlayerTrelkByPlayerId(trelk.lastAttackedFromMappedPlayerId);
  if (killer && !trelk.isMirror) {
    killer->IncrementMVPStat(trelk.isNpcTrelk ? model::MVPStat::NPCKill : model::MVPStat::PlayerKill,
                             1);
  }
  if (const auto* level = context.tickConstants->mapLevelTemplate; level && level->winCondition) {
    // Told last, so the win condition sees the death, the respawn tick and the kill already
    // entered.
    level->winCondition->OnTrelkKilled(context, trelk);
  }
}

// Clears the death marks, then places the chain and gives it a new leader. NPC chains get no
// further than the marks, and mirrors are not touched. The chain comes back stopped.
void BattleTrelkService::RespawnDeadTrelk(BattleProcessContext& context, TrelkTO& trelk) {
  if (trelk.isMirror) return;
  model::BattleOngoingTO& progress = context.GetProgress();
  const int32_t tick = progress.tickNum;
  trelk.respawnTick = 0;
  trelk.killedTick = 0;
  trelk.isStopped = true;
  if (trelk.isNpcTrelk) return;
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  const model::BattleInitTO* init = context.tickConstants->battleInitSettings;
  const model::BattlePlayerInitTO* player = init ? init->GetPlayer(trelk.mappedPlayerId) : nullptr;
  const gameconfig::EditorPoint* spawn = nullptr;
  // With random starting points a player returns to the one given at the start of the battle;
  // otherwise a spawn point is drawn anew for each respawn.
  if (map.teamsHaveRandomStartingSpawnPoints) {
    spawn = player && player->initialSpawn ? player->initialSpawn.get() : nullptr;
  } else {
    spawn = battleInitSettingsHelper_->GetRandomPlayerSpawnPoint(context, map, trelk.mappedPlayerId);
  }
  // Without a usable spawn point the chain goes to 0, 0, and it faces north when the point carries
  // no direction.
  trelk.trelkPosition = spawn && spawn->position ? *spawn->position : LongPosition(0, 0);
  const auto* spawnData =
      spawn ? spawn->data.As<gameconfig::PlayerSpawnEditorPointData>() : nullptr;
  trelk.facing = spawnData ? spawnData->direction : Direction::N;
  trelk.nextSpellAvailableTick = tick;
  // A player without deck heroes has nobody to send back: the chain stays
  // dead where it respawned instead of failing the tick.
  if (!player || player->initDeckHeros.empty()) return;
  const auto n = static_cast<int32_t>(player->initDeckHeros.size());
  // Deaths step through the deck in turn: with 3 heroes the first death brings index 1, the second
  // 2 and the third 0. Adding n keeps the index from being negative.
  const int32_t index = ((trelk.GetDeaths() % n) + n) % n;
  HeroTO* hero = CreateAndAddHeroToTrelk(player->initDeckHeros[static_cast<size_t>(index)], trelk,
                                         context);
  if (!hero) return;
  hero->position = PositionOf(trelk.trelkPosition);
  hero->direction = trelk.facing;
  // Overrides the cooldown SetTrelkHero has just started, so a respawned leader can cast at once.
  hero->nextSpellAvailableTick = tick;
  // The new hero starts from the deck's values, so power-ups the chain has gathered must be
  // applied again.
  if (trelk.powerUpStatus) BattleHeroService::ApplyTrelkPowerUpStatus(hero, *trelk.powerUpStatus);
  const gameconfig::BattleConfig* settings = BattleSettings();
  if (settings && settings->initTrelkRespawnShieldItemTemplateId) {
    if (const auto* t = Config().GetItemTemplate(settings->initTrelkRespawnShieldItemTemplateId)) {
      ProcessCreateItemContext itemContext(context);
      if (auto item = CreateSingleItem(*t, itemContext)) {
        item->templateId = settings->initTrelkRespawnShieldItemTemplateId;
        // The shield is given by running the item's own collision with the chain, as if it had
        // been picked up.
        item->HandleItemCollision(context, trelk);
      }
    }
  }
  // The points from before the death would have UpdateHeroesPosition measure from the spawn back
  // to the old route, so the route starts over with one point at the spawn.
  trelk.turningPoints.clear();
  AddTurningPoint(&trelk, trelk.facing);
  context.actionEvents->Enqueue<RespawnTrelkEvent>(trelk.mappedPlayerId);
}

// The start and its cancelling action share one end tick. Without settings the duration is 0 and
// the end is the present tick.
void BattleTrelkService::AddRespawnInvincibilityToTrelk(BattleProcessContext& context, TrelkTO& trelk,
                                                        model::BattleOngoingTO& progress) {
  const gameconfig::BattleConfig* settings = BattleSettings();
  const int32_t end =
      WrapAdd(progress.tickNum, settings ? settings->trelkRespawnInvincibleDurationTicks : 0);
  model::action::RespawnInvincibleCancelActionTO::Invincible(context, trelk, end);
  auto cancel = protobuf::Poly<model::action::ScheduledActionTO>::Make<
      model::action::RespawnInvincibleCancelActionTO>();
  cancel.As<model::action::RespawnInvincibleCancelActionTO>()->trelkId = trelk.trelkId;
  battle_model_helper::ScheduleActionInProgress(progress, end, std::move(cancel));
}

void BattleTrelkService::BehaveNpcTrelk(BattleProcessContext& context, TrelkTO& trelk,
                                        model::ReActor& reactor) {
  if (!trelk.hero) return;
  HeroTO& hero = *trelk.hero;
  model::BehaviourContext behaviourContext(context, trelk, LongPosition(0, 0), hero);
  // A leader without a behaviour tree is reported and left idle for this tick.
  if (!hero.behaviourState || !hero.behaviourState->behaviour) {
    common::MWLogger::ErrorCh("code", 1, "behaviour is missing");
    return;
  }
  try {
    hero.behaviourState->behaviour->Behave(behaviourContext, reactor);
  } catch (const std::exception&) {
    // An error escaping the root counts as its failure; the tick goes on.
  }
  // Runs after a caught exception too, so what the tree changed in the context before failing is
  // still written back.
  behaviourContext.WriteBack();
}

// Returns the amount healed, 0 without a leader. The event goes out for a real gain alone, so a
// leader at full health shows nothing.
int32_t BattleTrelkService::HealTrelkByPercentage(TrelkTO& trelk, int32_t percentage,
                                                  ActionEventQueue& actionEvents) {
  if (!trelk.hero) return 0;
  const int32_t amount = BattleHeroService::HealHeroByPercentage(*trelk.hero, percentage);
  if (amount > 0) actionEvents.Enqueue<HeroHealEvent>(-1, trelk.hero->heroId, amount, true);
  return amount;
}

void BattleTrelkService::ApplyPowerUpStatsToHeroes(TrelkTO& trelk) {
  if (!trelk.hero) return;
  // A chain without power-ups applies a default set, so the leader goes through the same
  // calculation either way.
  BattleHeroService::ApplyTrelkPowerUpStatus(trelk.hero.get(),
                                             trelk.powerUpStatus ? *trelk.powerUpStatus
                                                                 : model::PowerUpInfo());
}

}  // namespace trelk::simulation
