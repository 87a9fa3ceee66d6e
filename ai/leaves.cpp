/*
 * Runs the acting leaves of the behaviour trees: a Behave call takes the chain, the battle's
 * progress and its services from the context, acts once and answers Success or Failure. The small
 * accessors at the top turn a missing template, chain, position or service into a BehaviourError,
 * so the rules below can use plain references. Most movement rules choose a target from the
 * progress, reduce it to a point and hand that to PathTo, while turns and spells mostly go through
 * the ReActor. Leaves influence one another through the chain itself: a path laid by one is seen
 * by the next in pathPoints, and isStopped is set and cleared by different leaves. The
 * registration at the end ties each template to its node by a common number.
 */
#include "ai/leaves.h"

#include <limits>
#include <map>
#include <utility>

#include "ai/npc_tools.h"
#include "foundation/common/int_math.h"
#include "gameconfig/spell_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/attacks.h"
#include "simulation/collision_handlers.h"
#include "simulation/collision_world.h"
#include "simulation/repository_factory.h"
#include "simulation/target_helper.h"
#include "simulation/trelk_service.h"
#include "simulation/view_events.h"

// ---------------------------------------------------------------- rules
namespace trelk::model {

namespace {

using Code = BehaviourReturnCode;
using simulation::BattleTrelkService;

// The tile kind MoveToHealingArea looks for (its registered number).
constexpr int32_t kHealingTileType = 101;
// How far a crashed chain backs away.
constexpr int32_t kBackAwayDistance = 1500;
constexpr int64_t kPatrolFront = 1500;
// Measured to both sides of the point in front of the tower, so the two patrol ends lie 6000
// apart.
constexpr int64_t kPatrolSide = 3000;
constexpr int64_t kFlightInset = 250;
constexpr int64_t kProbeHalfSide = 250;
// Inclusive limit: at a Distance of 499 the target point is shifted, at 500 it stays on the
// enemy's head.
constexpr int64_t kEnemyShiftRange = 499;
// Lower bound for both sides of the simulated player's search box: a spell 2000 wide searches
// 6000, one 8000 wide keeps its 8000.
constexpr int64_t kMinSpellSearchSide = 6000;

// Some rules call this and drop the result: they read no setting at that point, but still refuse
// to run without a template.
template <class T>
const T& Need(const ai::SharedTemplate<T>& t) {
  if (!t) throw BehaviourError("the node has no template");
  return *t;
}

// The context is const here but the chain is not: the context holds a pointer, so rules may change
// the chain through the returned reference.
TrelkTO& Chain(const BehaviourContext& c) {
  if (c.trelk == nullptr) throw BehaviourError("the context has no chain");
  return *c.trelk;
}

// Returns a reference to the chain's own position, not a copy. A rule that wants to shift the
// point must copy it first, or it would move the chain's head.
const LongPosition& HeadOf(const TrelkTO& t) {
  if (!t.trelkPosition) throw BehaviourError("the chain has no position");
  return *t.trelkPosition;
}

// Precondition for the rules that use it: the context carries a process context with its
// repository factory set. The accessors below start from here and test the single service they
// need.
simulation::BattleRepositoryFactory& Services(const BehaviourContext& c) {
  return *c.battleProcessContext->repositoryFactory;
}

const gameconfig::GameConfig& Config(const BehaviourContext& c) {
  const auto& handler = Services(c).battleConfigHandler;
  if (!handler || !handler->config) throw BehaviourError("the battle has no configuration");
  return *handler->config;
}

// The factory holds the service under a more general type, while path updates and the leader's
// direction box need BattleTrelkService. The cast yields null both for an absent service and for
// one of another kind, so a single test covers the two cases.
BattleTrelkService& TrelkRules(const BehaviourContext& c) {
  auto* rules = dynamic_cast<BattleTrelkService*>(Services(c).trelkService.get());
  if (rules == nullptr) throw BehaviourError("the battle has no chain rules");
  return *rules;
}

const simulation::DirectionService& Directions(const BehaviourContext& c) {
  if (!Services(c).directionService) throw BehaviourError("the battle has no compass");
  return *Services(c).directionService;
}

// The map hangs off the tick constants, so both links are tested before the reference is handed
// out.
const gameconfig::MapTemplate& Map(const BehaviourContext& c) {
  const auto* constants = c.battleProcessContext->tickConstants;
  if (constants == nullptr || constants->mapTemplate == nullptr) {
    throw BehaviourError("the battle has no map");
  }
  return *constants->mapTemplate;
}

// The static world comes from the tick constants, unlike the other collision repositories, which
// the rules take from the process context directly.
simulation::CollisionRepository& StaticWorld(const BehaviourContext& c) {
  const auto* constants = c.battleProcessContext->tickConstants;
  if (constants == nullptr || constants->staticCollisionRepository == nullptr) {
    throw BehaviourError("the battle has no static collision world");
  }
  return *constants->staticCollisionRepository;
}

// Both players looked up, as the state's own test does: each has one entry.
bool SameTeam(const BehaviourContext& c, int32_t a, int32_t b) {
  return c.Progress().ArePlayersOnSameTeam(a, b);
}

// A caller that uses the result as an index must bound it itself, as MoveAway does with its
// modulo, since nothing here settles whether max can be drawn.
int32_t Draw(const BehaviourContext& c, int32_t min, int32_t max) {
  return Services(c).randomNumberGenerator->GetInRangeUsingProgressPseudoRandom(c.Progress(), min,
                                                                                 max, 0);
}

// The answer tells whether a path was laid. Most rules turn false into Failure; backing away,
// fleeing and wandering drop it and report Success.
bool PathTo(const BehaviourContext& c, TrelkTO& trelk, const LongPosition& target) {
  return TrelkRules(c).UpdateCurrentTrelkPath(*c.battleProcessContext, trelk, target);
}

// A player's chain, or an NPC or boss chain: one that may be fought.
bool IsFightable(const BehaviourContext& c, const TrelkTO& other) {
  return c.Progress().GetPlayerProgress(other.mappedPlayerId) != nullptr || other.isNpcTrelk ||
         other.isBossTrelk;
}

// Moves along the four axes only; other directions leave the point.
LongPosition& ShiftAlongAxis(LongPosition& p, Direction d, int64_t distance) {
  // North raises y and east raises x: (100, 200) moved north by 1500 becomes (100, 1700). The
  // argument itself is changed and returned, so callers pass a local copy. A negative distance
  // moves the opposite way.
  switch (d) {
    case Direction::E: p.x = common::WrapAdd(p.x, distance); break;
    case Direction::W: p.x = common::WrapSub(p.x, distance); break;
    case Direction::N: p.y = common::WrapAdd(p.y, distance); break;
    case Direction::S: p.y = common::WrapSub(p.y, distance); break;
    default: break;
  }
  return p;
}

}  // namespace

// ---- steering

Code IdleActionTO::Behave(BehaviourContext&, ReActor&) { return Code::Success; }

// The direction is fixed by the template and the outcome of adding the turning point is not looked
// at, so the leaf succeeds once chain and template are there.
Code TurnToActionTO::Behave(BehaviourContext& context, ReActor&) {
  const auto& t = Need(template_);
  Services(context).trelkService->AddTurningPoint(&Chain(context), t.direction);
  return Code::Success;
}

LongPosition& TurnWhenHeroCollisionActionTO::FindPositionInDirection(LongPosition& position,
                                                                    Direction direction,
                                                                    int32_t distance) {
  return ShiftAlongAxis(position, direction, distance);
}

Code TurnWhenHeroCollisionActionTO::Behave(BehaviourContext& context, ReActor&) {
  // Without a collision the leaf fails, which lets the tree go on to something else.
  if (!context.isCollidedHero) return Code::Failure;
  // The flag is used up here, so one collision causes one retreat; a second visit with no new
  // collision fails.
  context.isCollidedHero = false;
  TrelkTO& trelk = Chain(context);
  // The path in hand is dropped before the retreat is laid, since it belongs to the course that
  // led to the collision.
  BattleTrelkService::AbortCurrentPath(trelk);
  LongPosition target = HeadOf(trelk);
  // With the head at (0, 0) and west as the opposite direction, the target is (-1500, 0). If the
  // opposite is not one of the four axes, the target stays on the head.
  FindPositionInDirection(target, Directions(context).GetOppositeDirectionFromCurrent(trelk.facing),
                          kBackAwayDistance);
  PathTo(context, trelk, target);
  return Code::Success;
}

bool WalkRandomlyAndAttackTO::IsDirectionAvailable(Direction direction,
                                                   BehaviourContext& context) const {
  simulation::BattleRepositoryFactory& services = Services(context);
  // The box covers the leader's way in the given direction. No box means there is nothing to test,
  // which counts as free.
  std::optional<BoundingBoxTO> box =
      TrelkRules(context).GetTrelkLeaderDirectionBoundingBox(Chain(context), direction, 0);
  if (!box) return true;
  BattleProcessContext& process = *context.battleProcessContext;
  // Three collision worlds are asked in turn and the first hit settles the answer. Each has its
  // own predicate; the one for the non-movable world leaves items out, so an item in the way does
  // not make the chain turn.
  if (process.attackBlockingCollisionRepository->FindFirstCollision(
          *box, *services.firstNGCollidablePredicate) != nullptr) {
    return false;
  }
  if (process.nonMovableCollisionRepository->FindFirstCollision(
          *box, *services.firstNonItemNGCollidablePredicate) != nullptr) {
    return false;
  }
  return StaticWorld(context).FindFirstCollision(*box, *services.firstCollidablePredicate) ==
         nullptr;
}

Direction WalkRandomlyAndAttackTO::GetAvailableDirectionToTurn(BehaviourContext& context) const {
  const simulation::DirectionService& compass = Directions(context);
  // Starting from a random direction keeps the chain from favouring the same side whenever several
  // ways are open.
  Direction d =
      compass.GetRandomDirectionFromCurrent(Chain(context).facing, *context.battleProcessContext);
  // Up to sixteen directions are tested, going clockwise. If none is free, the one reached after
  // the sixteenth turn comes back untested, so the caller gets a direction even when the chain is
  // hemmed in.
  for (int32_t step = 0; step < 16; ++step) {
    if (IsDirectionAvailable(d, context)) return d;
    d = compass.GetClockwiseDirectionFromCurrent(d);
  }
  return d;
}

Code WalkRandomlyAndAttackTO::Behave(BehaviourContext& context, ReActor& reactor) {
  const auto& t = Need(template_);
  TrelkTO& trelk = Chain(context);
  // Lifts a halt left by the stationary leaf; otherwise the chain would turn but stay marked as
  // stopped.
  trelk.isStopped = false;
  const int32_t tick = context.Progress().tickNum;
  // Zero stands for "not started": the first visit sets the current tick, so the interval counts
  // from there and not from the start of the battle.
  if (lastChangeDirectionTick == 0) lastChangeDirectionTick = tick;
  // With the last change at tick 100 and an interval of 20, the turn falls on tick 120 exactly; a
  // blocked way ahead brings it on sooner.
  if (tick == common::WrapAdd(lastChangeDirectionTick, t.intervalToChangeDiraction) ||
      !IsDirectionAvailable(trelk.facing, context)) {
    // A turn forced by an obstacle restarts the interval too, so the chain keeps its new course
    // for a full interval if the way stays free.
    lastChangeDirectionTick = tick;
    reactor.ChangeDirection(trelk, GetAvailableDirectionToTurn(context));
  }
  // Runs whether or not the chain turned, and after the turn. Its outcome does not change the
  // leaf's answer.
  ai::NPCAttackService().IfEnemyInRangeAttack(*context.battleProcessContext, trelk);
  return Code::Success;
}

Code StationaryActionTO::Behave(BehaviourContext& context, ReActor&) {
  TrelkTO& trelk = Chain(context);
  // The event is queued on the change from moving to stopped, not on each visit, so a chain that
  // keeps standing produces no further events.
  if (trelk.isStopped) return Code::Success;
  trelk.isStopped = true;
  context.battleProcessContext->actionEvents->Enqueue<simulation::TriggerTrelkMovementEvent>(
      trelk.trelkId, false);
  return Code::Success;
}

// ---- targets and evasion

LongPosition AttackEnemyTowerActionTO::GetPositionInFrontOfTower(const HeroTO& tower) {
  if (!tower.position) throw BehaviourError("the tower has no position");
  // The tower's position is copied because the shift changes its argument. A tower facing off the
  // four axes gives its own position as the front point.
  LongPosition front = *tower.position;
  return ShiftAlongAxis(front, tower.direction, kPatrolFront);
}

LongPosition AttackEnemyTowerActionTO::GetTargetPosition(const LongPosition& initialPosition,
                                                         Direction perpendicularDirection,
                                                         int64_t distance) {
  LongPosition p = initialPosition;
  // Despite its name, the direction is the one the tower faces; the shift runs at right angles to
  // it. East or west moves y, north or south moves x, and the sign of the distance picks the side.
  switch (perpendicularDirection) {
    case Direction::E:
    case Direction::W: p.y = common::WrapAdd(p.y, distance); break;
    case Direction::S:
    case Direction::N: p.x = common::WrapAdd(p.x, distance); break;
    default: break;
  }
  return p;
}

Code AttackEnemyTowerActionTO::Behave(BehaviourContext& context, ReActor&) {
  TrelkTO& trelk = Chain(context);
  const LongPosition& head = HeadOf(trelk);
  HeroTO* tower = context.Progress().GetClosestEnemyTower(trelk.mappedPlayerId, head);
  if (tower == nullptr) return Code::Failure;
  trelk.isStopped = false;
  // For a tower at (0, 0) facing east, the front point is (1500, 0), the right end (1500, 3000)
  // and the left end (1500, -3000).
  const LongPosition front = GetPositionInFrontOfTower(*tower);
  const LongPosition right = GetTargetPosition(front, tower->direction, kPatrolSide);
  const LongPosition left = GetTargetPosition(front, tower->direction, -kPatrolSide);
  // A path that already ends on one of the two points is left alone. Without this test the farther
  // end would be chosen afresh on each visit, and the chain would turn round once it passed the
  // middle.
  if (!trelk.pathPoints.empty()) {
    const LongPosition& last = trelk.pathPoints.back();
    if ((last.x == right.x && last.y == right.y) || (last.x == left.x && last.y == left.y)) {
      return Code::Success;
    }
  }
  const int64_t a = LongPosition::Distance(head, right);
  const int64_t b = LongPosition::Distance(head, left);
  // The farther end is chosen, which makes the chain patrol: once it stands on the right end, a is
  // 0 and the left end is next. Equal distances go to the right end.
  const LongPosition target = a < b ? left : right;
  return PathTo(context, trelk, target) ? Code::Success : Code::Failure;
}

TrelkTO* AttackEnemyWithMostEssenceActionTO::FindTargetTrelk(BehaviourContext& context) {
  const TrelkTO& self = Chain(context);
  TrelkTO* best = nullptr;
  // Starting at zero with a strict comparison means a chain without loot is not a target. Of two
  // with the same loot, the earlier in the list wins.
  int32_t most = 0;
  for (TrelkTO& other : context.Progress().trelks) {
    // The test goes by player, so it leaves out the chain itself and others under the same player.
    // The hero must be there because the next test asks it for invisibility.
    if (other.mappedPlayerId == self.mappedPlayerId || !other.hero) continue;
    if (other.hero->IsInvisible() || SameTeam(context, other.mappedPlayerId, self.mappedPlayerId)) {
      continue;
    }
    if (!IsFightable(context, other)) continue;
    if (other.lootCollected > most) {
      best = &other;
      most = other.lootCollected;
    }
  }
  return best;
}

Code AttackEnemyWithMostEssenceActionTO::Behave(BehaviourContext& context, ReActor&) {
  TrelkTO* target = FindTargetTrelk(context);
  if (target == nullptr) return Code::Failure;
  return PathTo(context, Chain(context), HeadOf(*target)) ? Code::Success : Code::Failure;
}

// Picks the nearest enemy chain within the template's distance. Unlike the search for the most
// loot, it does not pass over invisible heroes.
TrelkTO* AvoidEnemyActionTO::GetTrelkToAvoid(BehaviourContext& context) const {
  const auto& t = Need(template_);
  const TrelkTO& self = Chain(context);
  const LongPosition& head = HeadOf(self);
  TrelkTO* best = nullptr;
  int64_t bestDistance = 0;
  for (TrelkTO& other : context.Progress().trelks) {
    if (other.mappedPlayerId == self.mappedPlayerId || !other.hero || !other.trelkPosition) continue;
    if (SameTeam(context, other.mappedPlayerId, self.mappedPlayerId)) continue;
    if (!IsFightable(context, other)) continue;
    const int64_t m = LongPosition::Distance(*other.trelkPosition, head);
    // The limit is inclusive: with a distance of 2000, an enemy at exactly 2000 is still avoided.
    if (m > t.distanceToEnemy) continue;
    // The null test lets the first candidate in whatever its distance, so the zero in bestDistance
    // is not mistaken for a real one.
    if (best == nullptr || m < bestDistance) {
      best = &other;
      bestDistance = m;
    }
  }
  return best;
}

Code AvoidEnemyActionTO::Behave(BehaviourContext& context, ReActor&) {
  TrelkTO* enemy = GetTrelkToAvoid(context);
  if (enemy == nullptr) return Code::Failure;
  TrelkTO& trelk = Chain(context);
  // A chain that already has a path keeps it, whichever leaf laid it. Otherwise a new random point
  // would be drawn on each visit and the chain would waver.
  if (!trelk.pathPoints.empty()) return Code::Success;
  const LongPosition head = HeadOf(trelk);
  // This is the side the enemy is on. The bounds below cut that side off at the head, so the drawn
  // point does not lie nearer the enemy along that axis; off the four axes nothing is cut.
  const Direction d = Directions(context).GetDirection(head, HeadOf(*enemy));
  const LongPosition area = Map(context).playableArea ? *Map(context).playableArea
                                                      : LongPosition(0, 0);
  const int64_t w = area.x;
  const int64_t h = area.y;
  // The map is centred on the origin, so its edges lie at plus and minus half its size. With a
  // width of 20000, a head at x 3000 and the enemy to the west, x is drawn between 3000 and 9750;
  // with the enemy to the north, between -9750 and 9750.
  const int64_t minX = d == Direction::W ? head.x : common::WrapSub(kFlightInset, w / 2);
  const int64_t minY = d == Direction::S ? head.y : common::WrapSub(kFlightInset, h / 2);
  int64_t maxX = d == Direction::E ? head.x : common::WrapSub(w / 2, kFlightInset);
  // Near the edge the inset would turn the range round. With a head at x 9800 and the enemy to the
  // west, 9750 lies below 9800, so the limit moves out to the edge at 10000.
  if (maxX <= minX) maxX = w / 2;
  int64_t maxY = d == Direction::N ? head.y : common::WrapSub(h / 2, kFlightInset);
  if (maxY <= minY) maxY = h / 2;
  const int32_t x = Draw(context, static_cast<int32_t>(minX), static_cast<int32_t>(maxX));
  const int32_t y = Draw(context, static_cast<int32_t>(minY), static_cast<int32_t>(maxY));
  // Success here means an enemy was near and the leaf dealt with it, even if no path could be
  // laid.
  PathTo(context, trelk, LongPosition(x, y));
  return Code::Success;
}

Code DashActionTO::Behave(BehaviourContext& context, ReActor& reactor) {
  const auto& t = Need(template_);
  // An unset spell is not looked up; it ends like one the configuration does not yield, in
  // Failure.
  const gameconfig::SpellTemplate* spell =
      t.spellTemplateId ? Config(context).GetSpellTemplate(t.spellTemplateId) : nullptr;
  if (spell == nullptr) return Code::Failure;
  const TrelkTO& trelk = Chain(context);
  // The spell's cooldown is not tested here, so Success says that the cast was requested, not that
  // it took effect.
  reactor.UseTrelkSpell(trelk.mappedPlayerId, spell->id, trelk.trelkId, context.Progress().tickNum);
  return Code::Success;
}

Code PlayerSimulatorActionTO::Behave(BehaviourContext& context, ReActor& reactor) {
  TrelkTO& trelk = Chain(context);
  if (!trelk.hero) return Code::Success;
  // Turns at random on each visit, without testing whether the way is free as the random walk
  // does.
  reactor.ChangeDirection(
      trelk, Directions(context).GetRandomDirectionFromCurrent(trelk.facing,
                                                               *context.battleProcessContext));
  HeroTO& hero = *trelk.hero;
  const gameconfig::SpellTemplate* spell =
      hero.spellTemplateId ? Config(context).GetSpellTemplate(hero.spellTemplateId) : nullptr;
  // A hero without a known spell has nothing to cast; it still turns.
  if (spell == nullptr || !hero.position) return Code::Success;
  const BoundingBoxTO box(*hero.position,
                          std::max<int64_t>(spell->affectAreaWidth, kMinSpellSearchSide),
                          std::max<int64_t>(spell->affectAreaHeight, kMinSpellSearchSide));
  // The buffer lives in the node so its capacity is reused between visits. The pointers in it
  // belong to the collision world and are dropped again before the return.
  std::vector<common::NGQuadTreeItem*>& found = scratch.get();
  context.battleProcessContext->heroesCollisionRepository->FindCollisions(box, found);
  const int32_t tick = context.Progress().tickNum;
  for (common::NGQuadTreeItem* item : found) {
    auto* collidable = simulation::CollidableAs<simulation::HeroNGCollidable>(item);
    if (collidable == nullptr || collidable->GetHeroTO() == nullptr) continue;
    const HeroTO& other = *collidable->GetHeroTO();
    // Heroes of the same player or team do not trigger a cast, and the search goes on past them.
    if (other.mappedPlayerId == trelk.mappedPlayerId ||
        SameTeam(context, other.mappedPlayerId, trelk.mappedPlayerId)) {
      continue;
    }
    // A hero whose next spell is due at tick 50 may cast from tick 50 on.
    if (tick >= hero.nextSpellAvailableTick) {
      reactor.UseSpell(trelk.mappedPlayerId, spell->id, hero.heroId, tick, std::nullopt);
    }
    // One enemy is enough. The break also applies while the spell is not ready, because the tick
    // is the same for the remaining finds.
    break;
  }
  found.clear();
  return Code::Success;
}

// ---- path finding

Code FindPathToClosestItemActionTO::Behave(BehaviourContext& context, ReActor&) {
  TrelkTO& trelk = Chain(context);
  const LongPosition& head = HeadOf(trelk);
  std::vector<std::pair<std::string, LongPosition>> collected;
  // First pass: the closest item for each entry whose condition holds. The second pass below
  // compares these finds with one another.
  for (const ConditionalItemTO& entry : conditionalItems) {
    if (!entry.Counts(context)) continue;
    const items::ItemTO* item = context.Progress().GetClosestItem(entry.itemTemplate, head);
    if (item == nullptr || !item->position) continue;
    const std::string key = entry.itemTemplate.value_or("");
    for (const auto& [k, p] : collected) {
      // Just the entries that count and have an item on the map reach this test. The same template
      // may thus be listed twice under conditions that do not hold together; if both hold and an
      // item is found, the visit ends in an error.
      if (k == key) throw BehaviourError("an item template is listed twice");
    }
    collected.emplace_back(key, *item->position);
  }
  if (collected.empty()) return Code::Failure;
  const LongPosition* best = nullptr;
  int64_t bestDistance = 0;
  // The best position is kept as a pointer into the collected list, which must not grow from here
  // on. Of equal distances, the earlier entry wins.
  for (const auto& [key, p] : collected) {
    const int64_t d = LongPosition::Distance(p, head);
    if (best == nullptr || d < bestDistance) {
      best = &p;
      bestDistance = d;
    }
  }
  return PathTo(context, trelk, *best) ? Code::Success : Code::Failure;
}

TrelkTO* FindPathToEnemyActionTO::FindTargetTrelk(BehaviourContext& context) const {
  const TrelkTO& self = Chain(context);
  const LongPosition& head = HeadOf(self);
  TrelkTO* best = nullptr;
  int64_t bestDistance = 0;
  TrelkTO* fallback = nullptr;
  for (TrelkTO& other : context.Progress().trelks) {
    if (other.mappedPlayerId == self.mappedPlayerId || !other.hero) continue;
    if (other.hero->combinedStats && other.hero->combinedStats->isInvisible) continue;
    if (SameTeam(context, other.mappedPlayerId, self.mappedPlayerId)) continue;
    if (!IsFightable(context, other)) {
      // A chain that is neither a player's, an NPC's nor a boss's is a last resort. The last such
      // chain in the list stays, whatever its distance, and it is used if no fightable one
      // qualifies.
      fallback = &other;
      continue;
    }
    if (!other.trelkPosition) continue;
    const int64_t d = LongPosition::Distance(*other.trelkPosition, head);
    if (best == nullptr || d < bestDistance) {
      best = &other;
      bestDistance = d;
    }
  }
  return best != nullptr ? best : fallback;
}

LongPosition FindPathToEnemyActionTO::GetTargetPosition(BehaviourContext& context,
                                                        const TrelkTO& target) const {
  const auto& t = Need(template_);
  const TrelkTO& self = Chain(context);
  LongPosition point = HeadOf(target);
  // Far off, the chain heads straight for the enemy. Close by, the point is moved along its own
  // hero's facing so that it carries on past the enemy: with the enemy at (1000, 0), a Distance of
  // 300, east and a setting of 400, the target is (1400, 0).
  if (LongPosition::Distance(HeadOf(self), point) > kEnemyShiftRange) return point;
  const Direction facing = self.hero ? self.hero->direction : Direction::E;
  return ShiftAlongAxis(point, facing, t.distanceToEnemy);
}

Code FindPathToEnemyActionTO::Behave(BehaviourContext& context, ReActor&) {
  // Checked before the search, so a missing template is reported even when there is no enemy.
  Need(template_);
  TrelkTO* target = FindTargetTrelk(context);
  if (target == nullptr) return Code::Failure;
  const LongPosition point = GetTargetPosition(context, *target);
  return PathTo(context, Chain(context), point) ? Code::Success : Code::Failure;
}

Code FindPathToItemActionTO::Behave(BehaviourContext& context, ReActor&) {
  const auto& t = Need(template_);
  TrelkTO& trelk = Chain(context);
  const items::ItemTO* item = context.Progress().GetClosestItem(t.itemTemplateId, HeadOf(trelk));
  // An item without a position counts as no item, and no path is asked for.
  if (item == nullptr || !item->position) return Code::Failure;
  return PathTo(context, trelk, *item->position) ? Code::Success : Code::Failure;
}

Code FindRandomPathActionTO::Behave(BehaviourContext& context, ReActor&) {
  Need(template_);
  TrelkTO& trelk = Chain(context);
  // A new point is drawn once the previous path is used up, so the chain finishes one walk before
  // it starts another.
  if (!trelk.pathPoints.empty()) return Code::Success;
  const LongPosition area = Map(context).playableArea ? *Map(context).playableArea
                                                      : LongPosition(0, 0);
  // 250 inside the low edges and none inside the high ones, as configured maps expect.
  const int32_t w = static_cast<int32_t>(area.x);
  const int32_t h = static_cast<int32_t>(area.y);
  // Subtracting the rounded half from the full size gives the high side the odd unit: a width of
  // 20001 makes the range -9750 to 10001.
  const int32_t x = Draw(context, common::WrapSub(250, w / 2), common::WrapSub(w, w / 2));
  const int32_t y = Draw(context, common::WrapSub(250, h / 2), common::WrapSub(h, h / 2));
  PathTo(context, trelk, LongPosition(x, y));
  return Code::Success;
}

Code FreeSpaceCheckerActionTO::Behave(BehaviourContext& context, ReActor&) {
  const auto& t = Need(template_);
  const BoundingBoxTO box(HeadOf(Chain(context)), t.direction, static_cast<int64_t>(t.distance),
                          1000);
  // The static world alone is asked, so heroes and other things held in the process's own
  // repositories do not make the space count as taken.
  return StaticWorld(context).FindCollisions(box).empty() ? Code::Success : Code::Failure;
}

// ---- movement

Code MobaActionTO::Behave(BehaviourContext& context, ReActor&) {
  TrelkTO& trelk = Chain(context);
  BattleOngoingTO& progress = context.Progress();
  bool halt = false;
  std::vector<common::NGQuadTreeItem*>& found = scratch.get();
  found.clear();
  const auto& areas = Services(context).attackingAreaService;
  std::optional<BoundingBoxTO> box;
  // Without a hero, an area service or an attacking area there is nothing to search, halt stays
  // false and the chain moves on.
  if (trelk.hero && areas) box = areas->GenerateAttackingAreas(*trelk.hero);
  if (box) context.battleProcessContext->heroesCollisionRepository->FindCollisions(*box, found);
  for (common::NGQuadTreeItem* item : found) {
    auto* collidable = simulation::CollidableAs<simulation::TowerNGCollidable>(item);
    if (collidable == nullptr) continue;
    // The collidable supplies an id, and the current tower record is looked up among the bases and
    // towers, since player and hit points are read from there.
    const HeroTO* tower = simulation::TrelkService::GetTowerById(collidable->GetHeroId(),
                                                                progress.bases, progress.towers);
    // A tower below 1 hit point no longer holds the chain, so it moves on once the tower has
    // fallen.
    if (tower == nullptr || tower->mappedPlayerId == trelk.mappedPlayerId || tower->hp < 1) continue;
    if (SameTeam(context, trelk.mappedPlayerId, tower->mappedPlayerId)) continue;
    halt = true;
    break;
  }
  found.clear();
  // Called on each visit with the current answer, so a chain halted at a tower is set moving again
  // as soon as no standing enemy tower is in reach.
  BattleTrelkService::ToggleLeaderMovement(&trelk, !halt);
  return Code::Success;
}

Code MoveAwayActionTO::Behave(BehaviourContext& context, ReActor&) {
  const auto& t = Need(template_);
  TrelkTO& trelk = Chain(context);
  simulation::BattleRepositoryFactory& services = Services(context);
  BattleProcessContext& process = *context.battleProcessContext;
  BattleOngoingTO& progress = context.Progress();
  std::vector<Direction> candidates = ai::NPCMovementService::AllDirections();
  // Starting from the current facing strikes that direction off in the first round, so the chain
  // does not try to go straight on.
  Direction last = trelk.facing;
  for (;;) {
    auto it = std::find(candidates.begin(), candidates.end(), last);
    // The direction tried last is removed before the next draw. That is what ends the loop: the
    // list shrinks until a path is laid or nothing is left.
    if (it != candidates.end()) candidates.erase(it);
    if (candidates.empty()) return Code::Failure;
    const int32_t pick = Draw(context, 0, static_cast<int32_t>(candidates.size()));
    // The modulo keeps the index in range even if the upper bound itself is drawn: of 7
    // candidates, a draw of 7 takes number 0.
    last = candidates[static_cast<size_t>(pick) % candidates.size()];
    // Taken afresh from the head each round, so the shifts of rejected directions do not add up.
    LongPosition point = HeadOf(trelk);
    ShiftAlongAxis(point, last, t.distance);
    const BoundingBoxTO probe(point, kProbeHalfSide);
    const bool blocked =
        process.attackBlockingCollisionRepository->FindFirstCollision(
            probe, *services.firstNGCollidablePredicate) != nullptr ||
        process.nonMovableCollisionRepository->FindFirstCollision(
            probe, *services.firstNonItemNGCollidablePredicate) != nullptr ||
        StaticWorld(context).FindFirstCollision(probe, *services.firstCollidablePredicate) !=
            nullptr;
    if (blocked) continue;
    // The point must pass this test against the towers and against the bases; failing either sends
    // the search on to the next direction.
    if (!simulation::TargetHelper::CheckIfTowerIsReachable(process, probe, progress.towers) ||
        !simulation::TargetHelper::CheckIfTowerIsReachable(process, probe, progress.bases)) {
      continue;
    }
    // If no path can be laid, the loop tries another direction, so Success here means that the
    // chain has a path.
    if (PathTo(context, trelk, point)) return Code::Success;
  }
}

Code MoveToHealingAreaActionTO::Behave(BehaviourContext& context, ReActor&) {
  const auto& t = Need(template_);
  TrelkTO& trelk = Chain(context);
  const LongPosition& head = HeadOf(trelk);
  std::optional<LongPosition> best;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (const auto& tile : context.Progress().activeTiles) {
    if (!tile || tile->GetInheritanceType() != kHealingTileType || !tile->bound) continue;
    const LongPosition centre = tile->bound->GetIntPositionCenter();
    const int64_t d = LongPosition::Distance(centre, head);
    // The lower bound is exclusive: with a minimum of 500, a tile at 500 is passed over and one at
    // 501 counts. This keeps the chain from heading for a tile it is already at.
    if (d > t.minDistance && d < bestDistance) {
      best = centre;
      bestDistance = d;
    }
  }
  if (!best) return Code::Failure;
  return PathTo(context, trelk, *best) ? Code::Success : Code::Failure;
}

}  // namespace trelk::model

// ---------------------------------------------------------------- registry
namespace trelk::ai {

// Template and node share a number but belong to two families, BehaviourTemplate and BehaviourTO.
// A new leaf needs a line here with a number not yet taken in either.
void RegisterLeaves(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::behaviours;
  using namespace model;
  using gameconfig::BehaviourTemplate;
// Expands to two complete statements, which is why the uses below carry no semicolon and cannot
// stand as the body of an unbraced branch.
#define TRELK_REGISTER_LEAF(T, N, number)        \
  r.Register<T, BehaviourTemplate>(number); \
  r.Register<N, BehaviourTO>(number);
  TRELK_REGISTER_LEAF(Idle, IdleActionTO, 108)
  TRELK_REGISTER_LEAF(FreeSpaceChecker, FreeSpaceCheckerActionTO, 109)
  TRELK_REGISTER_LEAF(TurnTo, TurnToActionTO, 110)
  TRELK_REGISTER_LEAF(WalkRandomly, WalkRandomlyAndAttackTO, 116)
  TRELK_REGISTER_LEAF(MobaNpcActionTemplate, MobaActionTO, 126)
  TRELK_REGISTER_LEAF(PlayerSimulatorActionTemplate, PlayerSimulatorActionTO, 127)
  TRELK_REGISTER_LEAF(FindPathToEnemyActionTemplate, FindPathToEnemyActionTO, 128)
  TRELK_REGISTER_LEAF(FindPathToItemActionTemplate, FindPathToItemActionTO, 132)
  TRELK_REGISTER_LEAF(TurnWhenHeroCollisionActionTemplate, TurnWhenHeroCollisionActionTO, 134)
  TRELK_REGISTER_LEAF(StationaryActionTemplate, StationaryActionTO, 135)
  TRELK_REGISTER_LEAF(FindPathToClosestItemActionTemplate, FindPathToClosestItemActionTO, 137)
  TRELK_REGISTER_LEAF(FindRandomPathActionTemplate, FindRandomPathActionTO, 138)
  TRELK_REGISTER_LEAF(MoveAwayActionTemplate, MoveAwayActionTO, 140)
  TRELK_REGISTER_LEAF(AttackEnemyTowerActionTemplate, AttackEnemyTowerActionTO, 145)
  TRELK_REGISTER_LEAF(MoveToHealingAreaActionTemplate, MoveToHealingAreaActionTO, 146)
  TRELK_REGISTER_LEAF(AvoidEnemyActionTemplate, AvoidEnemyActionTO, 147)
  TRELK_REGISTER_LEAF(AttackEnemyWithMostEssenceActionTemplate, AttackEnemyWithMostEssenceActionTO,
                      148)
  TRELK_REGISTER_LEAF(DashActionTemplate, DashActionTO, 149)
#undef TRELK_REGISTER_LEAF
}

}  // namespace trelk::ai

