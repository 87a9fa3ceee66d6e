/*
 * Answers the questions that a chain's behaviour tree asks about the current battle. A condition
 * node takes its settings from a shared template, its chain from the BehaviourContext and the
 * other chains, towers, bases and spells from context.Progress(), then replies through
 * ConditionIsMet; the three probe nodes reply through Behave with Success or Failure. Required
 * data that is absent raises BehaviourError, while having no target to look at is an ordinary
 * answer. The two boundary tests store their last overlap in the node, so their replies depend on
 * earlier calls and on their order.
 */
#include "ai/behaviour_conditions.h"

#include <map>
#include <utility>

#include "ai/behaviour_nodes.h"
#include "foundation/common/int_math.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "simulation/repository_factory.h"

// ---------------------------------------------------------------- rules
namespace trelk::model {

namespace {

using Code = BehaviourReturnCode;

// Turns an unset template into a BehaviourError instead of a null dereference. The result refers
// to the shared template itself, so it must not outlive the node's hold on it.
template <class T>
const T& Need(const ai::SharedTemplate<T>& t) {
  if (!t) throw BehaviourError("the node has no template");
  return *t;
}

// Gives a mutable chain even from a const context, because the context holds a pointer to it;
// changes made through the result reach the battle state.
TrelkTO& Trelk(const BehaviourContext& c) {
  if (c.trelk == nullptr) throw BehaviourError("the context has no chain");
  return *c.trelk;
}

// The position is optional on a chain. For the tested chain its absence is an error here, whereas
// the searches below merely skip other chains that have none.
const LongPosition& HeadOf(const TrelkTO& t) {
  if (!t.trelkPosition) throw BehaviourError("the chain has no position");
  return *t.trelkPosition;
}

// Checks the handler and its config separately, since either can be unset. battleProcessContext
// and repositoryFactory are dereferenced unchecked, so they must be set before a node that needs
// the configuration is tested.
const gameconfig::GameConfig& Config(const BehaviourContext& c) {
  const auto& handler = c.battleProcessContext->repositoryFactory->battleConfigHandler;
  if (!handler || !handler->config) throw BehaviourError("the battle has no configuration");
  return *handler->config;
}

// Both players looked up, as the state's own test does: each has one entry.
bool SameTeam(const BehaviourContext& c, int32_t a, int32_t b) {
  return c.Progress().ArePlayersOnSameTeam(a, b);
}

// An enemy chain the searches may count: another player's, alive, not an
// ally, and a player of the battle or an NPC or boss chain.
bool IsCountableEnemy(const BehaviourContext& c, const TrelkTO& self, const TrelkTO& other) {
  // The hero test here is what lets callers dereference other.hero once this function has returned
  // true.
  if (other.mappedPlayerId == self.mappedPlayerId || !other.hero) return false;
  if (SameTeam(c, other.mappedPlayerId, self.mappedPlayerId)) return false;
  return c.Progress().GetPlayerProgress(other.mappedPlayerId) != nullptr || other.isNpcTrelk ||
         other.isBossTrelk;
}

int64_t DistanceBetween(const LongPosition& a, const LongPosition& b) {
  return LongPosition::Distance(a, b);
}

}  // namespace

// A hero without stats or without combinedStats counts 0 for that part, so one with neither has a
// maximum of 0.
int32_t HeroMaxHealth(const HeroTO& hero) {
  int32_t base = hero.stats ? hero.stats->health : 0;
  int32_t combined = hero.combinedStats ? hero.combinedStats->health : 0;
  return common::WrapAdd(base, combined);
}

// Multiplies before dividing to keep whole percents: hp 300 with base 400 and combined 200 gives
// 30000 / 600 = 50. The product is 32-bit, so hp must stay at or below 21474836 for the percentage
// to be meaningful.
int32_t HeroHealthPercent(const HeroTO& hero) {
  return common::SafeDiv(common::WrapMul(hero.hp, 100), HeroMaxHealth(hero));
}

// Returns a pointer into the battle's own chain list, or null when nobody qualifies. A non-null
// result has both a hero and a position, which callers rely on without testing again.
TrelkTO* BehaviourService::GetClosestEnemyTrelk(BehaviourContext& context) const {
  TrelkTO& self = Trelk(context);
  const LongPosition& at = HeadOf(self);
  TrelkTO* best = nullptr;
  int64_t bestDistance = 0;
  for (TrelkTO& other : context.Progress().trelks) {
    // IsCountableEnemy must come first: it proves that other.hero is set before IsInvisible is
    // called on it.
    if (!IsCountableEnemy(context, self, other) || other.hero->IsInvisible()) continue;
    if (!other.trelkPosition) continue;
    int64_t d = DistanceBetween(*other.trelkPosition, at);
    // The null test lets the first candidate in whatever its distance, so the starting
    // bestDistance of 0 is never compared.
    if (best == nullptr || d < bestDistance) {
      best = &other;
      bestDistance = d;
    }
  }
  return best;
}

// Ownership is not looked at, so the chain's own towers take part too. A non-null result is alive
// at the current tick and has a position.
HeroTO* BehaviourService::GetClosestTower(BehaviourContext& context) const {
  const LongPosition& at = HeadOf(Trelk(context));
  BattleOngoingTO& progress = context.Progress();
  HeroTO* best = nullptr;
  int64_t bestDistance = 0;
  auto consider = [&](HeroTO& tower) {
    if (!tower.IsAlive(progress.tickNum) || !tower.position) return;
    int64_t d = DistanceBetween(*tower.position, at);
    if (best == nullptr || d < bestDistance) {
      best = &tower;
      bestDistance = d;
    }
  };
  // Towers go before bases, and since the comparison is strict, a tower beats a base at exactly
  // the same distance.
  for (HeroTO& t : progress.towers) consider(t);
  for (HeroTO& b : progress.bases) consider(b);
  return best;
}

// Children are tested in list order up to the first false, and an empty list is true. Order
// matters when a child is a boundary test: if an earlier child fails, that one is not called and
// its conditionAlready keeps the old value.
bool AndConditionTO::ConditionIsMet(BehaviourContext& context) {
  for (const auto& c : condition) {
    if (!c) throw BehaviourError("a child condition is missing");
    if (!c->ConditionIsMet(context)) return false;
  }
  return true;
}

// The mirror of the And node: it stops at the first true, and an empty list is false. A missing
// child raises an error only if the loop gets as far as it.
bool OrConditionTO::ConditionIsMet(BehaviourContext& context) {
  for (const auto& c : condition) {
    if (!c) throw BehaviourError("a child condition is missing");
    if (c->ConditionIsMet(context)) return true;
  }
  return false;
}

bool NotConditionTO::ConditionIsMet(BehaviourContext& context) {
  if (!condition) throw BehaviourError("the negated condition is missing");
  return !condition->ConditionIsMet(context);
}

bool BehaviourStageConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  // With stage 2 and not_ set, a chain state in stage 2 gives false and any other stage gives
  // true.
  bool equal = context.State().behaviourStage == t.stage;
  return t.not_ ? !equal : equal;
}

bool TrelkDizzyConditionTO::ConditionIsMet(BehaviourContext& context) {
  // The chain's stop flag, not its separate dizzy flag.
  return Need(template_).isDizzy == Trelk(context).isStopped;
}

// The comparison is strict: with a limit of 30, a hero at 29 percent is low and one at 30 is not.
// A chain without a hero is not low.
bool HeroHasLowHealthConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  const TrelkTO& trelk = Trelk(context);
  if (!trelk.hero) return false;
  return HeroHealthPercent(*trelk.hero) < t.healthPercentage;
}

// The score is the health percentage, scaled down for summons: a summon at 80 percent with a ratio
// of 4 scores 20. A ratio of 0 gives a summon the score 0.
int32_t IsClosestEnemyWeakerConditionTO::CalculateHeroFightScore(const HeroTO& hero) const {
  int32_t score = HeroHealthPercent(hero);
  if (hero.isSummon) score = common::SafeDiv(score, Need(template_).minionValueRatioComparedToHero);
  return score;
}

bool IsClosestEnemyWeakerConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  const TrelkTO& self = Trelk(context);
  TrelkTO* enemy = BehaviourService().GetClosestEnemyTrelk(context);
  // Having no enemy is answered before the chain's own hero is required, so a chain without a hero
  // raises an error only when there is someone to compare with.
  if (enemy == nullptr) return false;
  if (!self.hero) throw BehaviourError("the chain has no hero");
  int32_t own = CalculateHeroFightScore(*self.hero);
  int32_t theirs = CalculateHeroFightScore(*enemy->hero);
  // The enemy may score at most the given share of the own score. Own 80 with
  // weakerScorePercentage 75 gives a limit of 60, so an enemy at 60 is weaker and one at 61 is
  // not.
  return theirs <= common::SafeDiv(common::WrapMul(own, t.weakerScorePercentage), 100);
}

// Stops at the first enemy in range, as it needs no nearest one. Unlike GetClosestEnemyTrelk it
// does not test invisibility, so an invisible hero's chain counts here.
bool IsEnemyNearConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  const TrelkTO& self = Trelk(context);
  const LongPosition& at = HeadOf(self);
  for (const TrelkTO& other : context.Progress().trelks) {
    if (!IsCountableEnemy(context, self, other) || !other.trelkPosition) continue;
    if (DistanceBetween(*other.trelkPosition, at) <= t.distance) return true;
  }
  return false;
}

bool IsEnemyTowerNearbyConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  const TrelkTO& self = Trelk(context);
  const LongPosition& at = HeadOf(self);
  const BattleOngoingTO& progress = context.Progress();
  // The position test must stay ahead of the distance, which dereferences it. The limit is
  // inclusive: a tower exactly t.distance away counts.
  auto counts = [&](const HeroTO& tower) {
    return tower.IsAlive(progress.tickNum) && tower.position &&
           tower.mappedPlayerId != self.mappedPlayerId &&
           !SameTeam(context, tower.mappedPlayerId, self.mappedPlayerId) &&
           DistanceBetween(*tower.position, at) <= t.distance;
  };
  for (const HeroTO& tower : progress.towers) {
    if (counts(tower)) return true;
  }
  for (const HeroTO& base : progress.bases) {
    if (counts(base)) return true;
  }
  return false;
}

// Matches on the caster's trelkId, so another chain of the same player does not count. Empty slots
// in activeSpells are skipped.
bool IsTrelkSpellActiveConditionTO::ConditionIsMet(BehaviourContext& context) {
  int32_t id = Trelk(context).trelkId;
  for (const auto& spell : context.Progress().activeSpells) {
    if (spell && spell->spellCasterTrelkId == id) return true;
  }
  return false;
}

// Does its own search instead of calling GetClosestTower, which would also return own and allied
// towers. Only the nearest enemy tower or base is judged; a weaker one further off does not make
// the condition true.
bool ClosestEnemyTowerIsWeakConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  const TrelkTO& self = Trelk(context);
  const LongPosition& at = HeadOf(self);
  BattleOngoingTO& progress = context.Progress();
  const HeroTO* chosen = nullptr;
  int64_t best = 0;
  // Of equally near towers the later one wins.
  auto consider = [&](const HeroTO& tower) {
    if (!tower.IsAlive(progress.tickNum) || !tower.position) return;
    if (tower.mappedPlayerId == self.mappedPlayerId) return;
    if (SameTeam(context, tower.mappedPlayerId, self.mappedPlayerId)) return;
    int64_t d = DistanceBetween(*tower.position, at);
    if (chosen == nullptr || d <= best) {
      chosen = &tower;
      best = d;
    }
  };
  for (const HeroTO& tower : progress.towers) consider(tower);
  // Bases are considered last, so with the <= above a base replaces a tower at the same distance.
  for (const HeroTO& base : progress.bases) consider(base);
  if (chosen == nullptr) return false;
  return HeroHealthPercent(*chosen) < t.healthPercentage;
}

namespace {

// The team that leads the essence count: the first to exceed the best sum so
// far, -1 when no player chain holds any.
int32_t EssenceLeader(BehaviourContext& context) {
  BattleOngoingTO& progress = context.Progress();
  std::map<int32_t, LootTeam> tally;
  int32_t best = 0;
  int32_t leader = -1;
  for (const TrelkTO& t : progress.trelks) {
    // NPC and mirror chains are passed over before the player lookup, so they neither add loot nor
    // need a progress entry.
    if (t.isNpcTrelk || t.isMirror) continue;
    const auto* player = progress.GetPlayerProgress(t.mappedPlayerId);
    if (player == nullptr) throw BehaviourError("a chain's player has no progress");
    LootTeam& team = tally[player->teamId];
    team.teamId = player->teamId;
    team.totalLoot = common::WrapAdd(team.totalLoot, t.lootCollected);
    team.players.insert(t.mappedPlayerId);
    // The sums are compared as they grow, and a tie keeps the earlier leader. If team 1 brings 5
    // and then team 2 brings 5, team 1 still leads; a further chain of team 2 with 3 makes 8, and
    // team 2 takes over.
    if (team.totalLoot > best) {
      best = team.totalLoot;
      leader = team.teamId;
    }
  }
  return leader;
}

// Looks the team up through the chain's player, so a chain whose player has no progress entry
// raises an error instead of getting a default team.
int32_t OwnTeam(BehaviourContext& context) {
  const auto* own = context.Progress().GetPlayerProgress(Trelk(context).mappedPlayerId);
  if (own == nullptr) throw BehaviourError("the chain's player has no progress");
  return own->teamId;
}

}  // namespace

// While battleEndByPlayerTick is 0 the answer is false and the loot is not summed at all.
bool OwnTeamHasWinningAmountOfEssenceConditionTO::ConditionIsMet(BehaviourContext& context) {
  if (context.Progress().battleEndByPlayerTick == 0) return false;
  int32_t leader = EssenceLeader(context);
  return OwnTeam(context) == leader;
}

// Once battleEndByPlayerTick is set this is the exact opposite of the own-team condition; before
// that both are false.
bool EnemyTeamHasWinningAmountOfEssenceConditionTO::ConditionIsMet(BehaviourContext& context) {
  if (context.Progress().battleEndByPlayerTick == 0) return false;
  int32_t leader = EssenceLeader(context);
  return OwnTeam(context) != leader;
}

bool CurrentPathFinalLocationIsNotNearbyConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  const TrelkTO& trelk = Trelk(context);
  // A chain without a path is answered at once, without waiting for the interval below.
  if (trelk.pathPoints.empty()) return true;
  int32_t now = context.Progress().tickNum;
  // Holds the answer at false for a while after a path change. With the last change at tick 100
  // and an interval of 20, tick 119 still gives false and tick 120 goes on to the distance test.
  if (now < common::WrapAdd(trelk.lastChangePathPointsTick, tickIntervalBetweenChangingPaths)) {
    return false;
  }
  return DistanceBetween(trelk.pathPoints.back(), HeadOf(trelk)) > t.acceptableDistance;
}

// The spell tests come before the path tests, so a chain whose spell is unknown or not yet
// available gets false even if its path index is invalid.
bool ShouldDashConditionTO::ConditionIsMet(BehaviourContext& context) {
  const auto& t = Need(template_);
  const TrelkTO& trelk = Trelk(context);
  if (!t.spellTemplateId || Config(context).GetSpellTemplate(t.spellTemplateId) == nullptr) {
    return false;
  }
  if (context.Progress().tickNum < trelk.nextSpellAvailableTick) return false;
  const auto& points = trelk.pathPoints;
  int32_t idx = trelk.currentPathPointIdx;
  // Heading for the last point of a path with at least two points is enough, whatever the
  // distance. With 3 points, index 2 returns true here while index 1 goes on to the distance test.
  // A single-point path is judged by distance as well.
  if (points.size() >= 2 && idx == static_cast<int32_t>(points.size()) - 1) return true;
  // Guards the subscript below. An empty path ends here too, since no index is inside it.
  if (idx < 0 || static_cast<size_t>(idx) >= points.size()) {
    throw BehaviourError("the chain's path index is outside its path");
  }
  return DistanceBetween(HeadOf(trelk), points[static_cast<size_t>(idx)]) >
         t.minDistanceToNextPathPoint;
}

bool TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO::ConditionIsMet(
    BehaviourContext& context) {
  const auto& t = Need(template_);
  TrelkTO* enemy = BehaviourService().GetClosestEnemyTrelk(context);
  if (enemy == nullptr) {
    // Forgetting the overlap when there is no enemy makes the next one count as new.
    conditionAlready = false;
    return false;
  }
  const TrelkTO& self = Trelk(context);
  if (!self.hero || !self.hero->position) throw BehaviourError("the chain has no leading hero");
  const auto* heroTemplate = Config(context).HeroById(self.hero->templateId);
  if (heroTemplate == nullptr) throw BehaviourError("the hero's template is missing");
  // The extra radius widens the box around the own leading hero, and the enemy's side is its
  // stored bound, taken as it is. The cast makes the 32-bit setting 64-bit before the addition.
  BoundingBoxTO box(*self.hero->position,
                    common::WrapAdd(heroTemplate->boundingRadius,
                                    static_cast<int64_t>(t.additionalRadiusForLeaderBoundary)));
  bool overlap = enemy->bound && box.Intersects(*enemy->bound);
  // True only on the change from apart to overlapping: overlaps of no, yes, yes, no, yes give
  // false, true, false, false, true. The result must be formed before conditionAlready is
  // overwritten. The flag belongs to the node and not to one enemy, so passing straight from one
  // overlapped enemy to another gives no new true.
  bool result = overlap && !conditionAlready;
  conditionAlready = overlap;
  return result;
}

bool TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO::ConditionIsMet(
    BehaviourContext& context) {
  const auto& t = Need(template_);
  HeroTO* tower = BehaviourService().GetClosestTower(context);
  if (tower == nullptr) {
    conditionAlready = false;
    return false;
  }
  const TrelkTO& self = Trelk(context);
  if (!self.hero || !self.hero->position) throw BehaviourError("the chain has no leading hero");
  const gameconfig::GameConfig& config = Config(context);
  const auto* towerTemplate = config.HeroById(tower->templateId);
  const auto* heroTemplate = config.HeroById(self.hero->templateId);
  if (towerTemplate == nullptr || heroTemplate == nullptr) {
    throw BehaviourError("a hero template is missing");
  }
  // Here the extra radius widens the tower's box, while the own hero keeps its plain
  // boundingRadius. GetClosestTower guarantees the position dereferenced here.
  BoundingBoxTO towerBox(*tower->position,
                         common::WrapAdd(towerTemplate->boundingRadius,
                                         static_cast<int64_t>(t.additionalRadiusForTowerBoundary)));
  BoundingBoxTO ownBox(*self.hero->position, heroTemplate->boundingRadius);
  bool overlap = ownBox.Intersects(towerBox);
  bool result = overlap && !conditionAlready;
  conditionAlready = overlap;
  return result;
}

Code IsCollidableNearTO::Behave(BehaviourContext& context, ReActor&) {
  const auto& t = Need(template_);
  const auto* constants = context.battleProcessContext->tickConstants;
  if (constants == nullptr || constants->staticCollisionRepository == nullptr) {
    throw BehaviourError("the battle has no static collision world");
  }
  BoundingBoxTO box(HeadOf(Trelk(context)), static_cast<int64_t>(t.radius));
  // Finding something is the Success case here, the reverse of IsCurrentDirectionFreeTO below.
  return constants->staticCollisionRepository->FindCollisions(box).empty() ? Code::Failure
                                                                           : Code::Success;
}

Code IsCurrentDirectionFreeTO::Behave(BehaviourContext& context, ReActor&) {
  const auto& t = Need(template_);
  const auto* constants = context.battleProcessContext->tickConstants;
  if (constants == nullptr || constants->staticCollisionRepository == nullptr) {
    throw BehaviourError("the battle has no static collision world");
  }
  const TrelkTO& trelk = Trelk(context);
  // The box is built from the head and the facing, with the template's distance; the last argument
  // is fixed here and cannot be configured.
  BoundingBoxTO box(HeadOf(trelk), trelk.facing, static_cast<int64_t>(t.distance), 1000);
  return constants->staticCollisionRepository->FindCollisions(box).empty() ? Code::Success
                                                                           : Code::Failure;
}

Code IsTargetReachedTO::Behave(BehaviourContext& context, ReActor&) {
  // Without a started or a target position there is nothing left to reach, so the node reports
  // Success rather than an error.
  if (!context.startedPosition || !context.targetPosition) return Code::Success;
  LongPosition d = *context.targetPosition - HeadOf(Trelk(context));
  // Compares squares and so needs no root: an offset of 22 along one axis gives 484 and succeeds,
  // 23 gives 529 and fails.
  return d.MagnitudeSq() <= minSqDistanceToTarget ? Code::Success : Code::Failure;
}

}  // namespace trelk::model

