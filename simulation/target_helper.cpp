/*
 * Answers which enemy to pick and whether an attack or a position is blocked, from the collision
 * worlds and the progress in the context. The random searches take the first item the shared enemy
 * predicate accepts. Both closest searches run one scan, which filters by team and visibility,
 * keeps the nearest hero and, on request, asks the block test about each nearer one. Box and
 * circle queries write into the scratch lists of the helper, so their contents last only until the
 * next query that uses the same list.
 */
#include "simulation/target_helper.h"

#include <algorithm>
#include <array>
#include <limits>

#include "foundation/common/int_math.h"
#include "simulation/collision_handlers.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

namespace {

// An absent position counts as the origin, so distances and boxes can be computed without a null
// test at each use.
LongPosition PositionOr0(const protobuf::Owned<LongPosition>& p) {
  return p ? *p : LongPosition::Zero();
}

}  // namespace

TargetHelper::TargetHelper() {
  // Room is taken up front so that ordinary queries need not allocate; it is no limit, since a
  // vector grows past it.
  tempCandidates.reserve(kScratchCapacity);
  tempCollisions.reserve(kScratchCapacity);
  tempCollidables.reserve(kScratchCapacity);
}

model::HeroTO* TargetHelper::FindRandomEnemyInCircle(BattleProcessContext& context,
                                                     int32_t mappedPlayerId,
                                                     const LongPosition& position,
                                                     int64_t radius) {
  FirstEnemyHeroPredicate& predicate = *context.repositoryFactory->firstEnemyHeroPredicate;
  // The predicate is one object shared through the factory. Without the reset it would still judge
  // by the player and context of the search before.
  predicate.Reset(mappedPlayerId, &context);
  common::NGQuadTreeItem* item = context.heroesCollisionRepository->FindFirstCollision(
      model::BoundingCircleTO(position, radius), predicate);
  // Null comes from two places, no item found or an item that stands for no hero, and both end as
  // no target.
  model::HeroTO* hero = item != nullptr ? HeroOfTarget(item, context) : nullptr;
  return hero != nullptr && !hero->IsInvisible() ? hero : nullptr;
}

model::HeroTO* TargetHelper::FindRandomEnemyInBox(BattleProcessContext& context,
                                                  int32_t mappedPlayerId,
                                                  const LongPosition& position,
                                                  int64_t affectAreaWidth,
                                                  int64_t affectAreaHeight) {
  // The same shared predicate as in the circle search, so it needs its own reset here.
  FirstEnemyHeroPredicate& predicate = *context.repositoryFactory->firstEnemyHeroPredicate;
  predicate.Reset(mappedPlayerId, &context);
  common::NGQuadTreeItem* item = context.heroesCollisionRepository->FindFirstCollision(
      model::BoundingBoxTO(position, affectAreaWidth, affectAreaHeight), predicate);
  model::HeroTO* hero = item != nullptr ? HeroOfTarget(item, context) : nullptr;
  return hero != nullptr && !hero->IsInvisible() ? hero : nullptr;
}

model::HeroTO* TargetHelper::FindClosestVisibleEnemy(BattleProcessContext& context,
                                                     int32_t mappedPlayerId,
                                                     const LongPosition& position,
                                                     int64_t radius) {
  // With false the scan skips the block test, so an enemy behind an obstacle can be returned.
  return FindClosest(context, mappedPlayerId, position, radius, false);
}

model::HeroTO* TargetHelper::FindClosestVisibleNonBlockedEnemy(BattleProcessContext& context,
                                                               int32_t mappedPlayerId,
                                                               const LongPosition& position,
                                                               int64_t radius) {
  return FindClosest(context, mappedPlayerId, position, radius, true);
}

// The distance is never compared with the radius; the collision query alone decides who is a
// candidate. Of candidates at 700, 500 and 500 the second wins, because an equal distance does not
// replace the best so far.
model::HeroTO* TargetHelper::FindClosest(BattleProcessContext& context, int32_t mappedPlayerId,
                                         const LongPosition& position, int64_t radius,
                                         bool needOpenLine) {
  const model::BoundingCircleTO around(position, radius);
  NGCollisionRepository& heroes = *context.heroesCollisionRepository;
  model::HeroTO* best = nullptr;
  // Starting at the maximum lets the first acceptable candidate win without a special case.
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  const model::BattleOngoingTO& progress = context.GetProgress();
  // The team of each candidate's player, asked once per player: a battle has
  // a handful of them, and each of its heroes is a candidate.
  struct Known {
    int32_t player;
    bool onTeam;
  };
  // Left uninitialised on purpose of use: only the first knownCount entries are read.
  std::array<Known, 8> known;
  size_t knownCount = 0;
  const auto onTeam = [&](int32_t player) {
    for (size_t i = 0; i < knownCount; ++i) {
      if (known[i].player == player) return known[i].onTeam;
    }
    const bool same = progress.ArePlayersOnSameTeam(mappedPlayerId, player);
    // Once eight players are stored the answer is still right, but it is asked again for each
    // further candidate of a ninth player.
    if (knownCount < known.size()) known[knownCount++] = {player, same};
    return same;
  };
  // Rejects a null hero before anything reads it, and asks for recent visibility only when the
  // hero is invisible. The pass over all items and the ordered loop both use this test, so they
  // agree on who counts.
  const auto wanted = [&](model::HeroTO* hero) {
    return hero != nullptr && !onTeam(hero->mappedPlayerId) &&
           (!hero->IsInvisible() || RecentlyVisible(*hero, context));
  };
  // Most searches meet no enemy at all: a pass over the world's items, whose
  // tests have no effects, rules that out before the ordered query.
  const common::Circle circle = around.ToCircle();
  if (!heroes.AnyQueryableItem([&](common::NGQuadTreeItem* item) {
        return common::RectangleIntersectsCircle(item->bound, circle) &&
               wanted(HeroOfTarget(item, context));
      })) {
    return nullptr;
  }
  heroes.FindCollisions(around, tempCandidates);
  for (common::NGQuadTreeItem* item : tempCandidates) {
    model::HeroTO* hero = item != nullptr ? HeroOfTarget(item, context) : nullptr;
    if (!wanted(hero)) continue;
    const LongPosition at = PositionOr0(hero->position);
    const int64_t d = LongPosition::Distance(position, at);
    // The block test has no effects, so it only runs for a nearer candidate.
    if (d < bestDistance && (!needOpenLine || AttackIsNotBlocked(position, at, context))) {
      best = hero;
      bestDistance = d;
    }
  }
  // Still null when candidates exist but each one was refused or has a blocked line.
  return best;
}

// Compares three ticks of the chain with the current tick less the window. At tick 1000 with a
// window of 50 the limit is 950: a chain last seen at 951 counts, one last seen at 950 does not.
// The next attack tick is lowered by 36 first, so 987 counts and 986 does not.
bool TargetHelper::RecentlyVisible(const model::HeroTO& defender, BattleProcessContext& context) {
  const model::TrelkTO* chain = context.LookupTrelkById(defender.belongsTOTrelkId);
  // Without a chain there are no ticks to judge by, and the hero is taken as visible.
  if (chain == nullptr) return true;
  const gameconfig::RootConfig* root = context.GetBattleConfigHandler().Root();
  // Without the bots configuration the window is 0, so only ticks later than the current one pass.
  const int32_t window =
      root != nullptr && root->botsConfig ? root->botsConfig->ticksBetweenAttacksDeemedVisible : 0;
  const int32_t t = common::WrapSub(context.GetProgress().tickNum, window);
  return common::WrapSub(chain->nextAttackAvailableTick, 36) > t ||
         chain->lastBattleEngagingTick > t || chain->lastSeenAtTick > t;
}

bool TargetHelper::LocationKnown(const model::TrelkTO& trelk, BattleProcessContext& context) {
  // A chain without a hero has no known location.
  return trelk.hero && LocationKnown(*trelk.hero, context);
}

bool TargetHelper::LocationKnown(const model::HeroTO& hero, BattleProcessContext& context) {
  return !hero.IsInvisible() || RecentlyVisible(hero, context);
}

// Tests the whole upright rectangle between the two points, not just the line. From (0, 0) to
// (300, 400) an obstacle in any corner of that 300 by 400 box blocks the attack, even far from the
// diagonal.
bool TargetHelper::AttackIsNotBlocked(const LongPosition& position, const LongPosition& targetPos,
                                      BattleProcessContext& context) {
  const int64_t w = common::WrapAbs(common::WrapSub(targetPos.x, position.x));
  const int64_t h = common::WrapAbs(common::WrapSub(targetPos.y, position.y));
  // The smaller coordinates give the corner, so the direction of the attack does not matter. An
  // attack from (100, 200) to (100, 900) would have no width; the lower bound of 1 makes it a 1 by
  // 700 box.
  const model::BoundingBoxTO box(std::min(position.x, targetPos.x),
                                 std::min(position.y, targetPos.y), std::max<int64_t>(w, 1),
                                 std::max<int64_t>(h, 1));
  // The static world is optional, and without one only the attack-blocking world is asked.
  if (CollisionRepository* staticRepo = context.tickConstants->staticCollisionRepository) {
    staticRepo->FindCollisions(box, tempCollidables);
    if (!tempCollidables.empty()) return false;
  }
  context.attackBlockingCollisionRepository->FindCollisions(box, tempCollisions);
  for (common::NGQuadTreeItem* item : tempCollisions) {
    // A null cast means the item is something other than a destructible tile, and one such item is
    // enough to block.
    if (CollidableAs<DestructibleTileNGCollidable>(item) == nullptr) return false;
  }
  return true;
}

bool TargetHelper::PositionIsNotBlocked(const LongPosition& position,
                                        BattleProcessContext& context) {
  // The half size of 250 gives a square 500 wide, so for (1000, 1000) it spans 750 to 1250 on both
  // axes.
  const model::BoundingBoxTO square(position, kPositionHalfSize);
  BattleRepositoryFactory& f = *context.repositoryFactory;
  NGCollisionRepository& blocking = *context.attackBlockingCollisionRepository;
  const common::Rectangle box = square.toRectangle();
  const auto touches = [&](common::NGQuadTreeItem* item) {
    return common::RectangleIntersectsRectangle(item->bound, box);
  };
  // The predicate passes over tiles: a few other items, none touching the
  // square, leave it nothing to find.
  if (blocking.MayMeetOtherThan(NGKind::DestructibleTile, NGCollisionRepository::kFewItems,
                                touches) &&
      blocking.FindFirstCollision(square, *f.firstNonTileNGCollidablePredicate) != nullptr) {
    return false;
  }
  if (CollisionRepository* staticRepo = context.tickConstants->staticCollisionRepository) {
    if (staticRepo->FindFirstCollision(square, *f.firstCollidablePredicate) != nullptr) return false;
  }
  model::BattleOngoingTO& progress = context.GetProgress();
  // Towers and bases are tested from the progress lists with their template radius, after both
  // worlds have found nothing.
  return CheckIfTowerIsReachable(context, square, progress.towers) &&
         CheckIfTowerIsReachable(context, square, progress.bases);
}

// True means that the box is clear of the whole list, which is why the caller joins two results
// with a logical and. The hp is not read, so each listed hero counts whatever its health.
bool TargetHelper::CheckIfTowerIsReachable(BattleProcessContext& context,
                                           const model::BoundingBoxTO& boundingBox,
                                           const std::vector<model::HeroTO>& towers) {
  const BattleConfigHandler& handler = context.GetBattleConfigHandler();
  for (const model::HeroTO& tower : towers) {
    const gameconfig::HeroTemplate* t =
        handler.config != nullptr ? handler.HeroById(tower.templateId) : nullptr;
    // An unknown template or a missing configuration leaves a radius of 0, which shrinks the
    // square to the position itself.
    const int64_t r = t != nullptr ? t->boundingRadius : 0;
    // With a tower radius of 500 and the position square of half size 250, the two overlap when
    // the centres are less than 750 apart on both axes.
    if (boundingBox.Intersects(model::BoundingBoxTO(PositionOr0(tower.position), r))) return false;
  }
  return true;
}

}  // namespace trelk::simulation
