#include "modes/mode_bot_tools.h"

#include <algorithm>
#include <limits>

#include "foundation/common/int_math.h"
#include "gameconfig/battle_settings.h"
#include "gameconfig/bot_settings.h"
#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/spell_templates.h"
#include "simulation/attacks.h"
#include "simulation/hero_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"
#include "simulation/target_helper.h"
#include "simulation/trelk_service.h"

namespace trelk::modes {

using model::Direction;
using simulation::BattleHeroService;
using simulation::DirectionService;

namespace {

simulation::BattleTrelkService* Trelks(BattleProcessContext& context) {
  return dynamic_cast<simulation::BattleTrelkService*>(
      context.repositoryFactory->trelkService.get());
}

const gameconfig::GameConfig& Config(BattleProcessContext& context) {
  return *context.GetBattleConfigHandler().config;
}

std::vector<Direction> AllDirections() {
  std::vector<Direction> all;
  for (int32_t d = 0; d < 16; ++d) all.push_back(static_cast<Direction>(d));
  return all;
}

bool Contains(const std::vector<Direction>& list, Direction d) {
  return std::find(list.begin(), list.end(), d) != list.end();
}

void Remove(std::vector<Direction>& list, Direction d) {
  list.erase(std::remove(list.begin(), list.end(), d), list.end());
}

void Attack(BattleProcessContext& context, TrelkTO& trelk, model::HeroTO& target) {
  auto* approaches = context.repositoryFactory->attackApproachService.get();
  if (approaches == nullptr) return;
  simulation::AttackApproach* approach = approaches->GetAttackApproach(*trelk.hero);
  if (approach != nullptr) approach->ApplyAttack(*trelk.hero, context, &target, &trelk, nullptr);
}

// A random point of the bounds on the side of the head that a direction
// points to (the whole span on an axis the direction does not move along).
LongPosition RandomPointInDirection(BattleProcessContext& context, const LongPosition& head,
                                    Direction d, const Area& bounds) {
  const LongPosition step = DirectionService().ConvertDirectionToPosition(d);
  LongPosition bl = bounds.bottomLeft;
  LongPosition tr = bounds.topRight;
  if (step.x > 0) bl.x = std::clamp(head.x, bl.x, tr.x);
  if (step.x < 0) tr.x = std::clamp(head.x, bl.x, tr.x);
  if (step.y > 0) bl.y = std::clamp(head.y, bl.y, tr.y);
  if (step.y < 0) tr.y = std::clamp(head.y, bl.y, tr.y);
  return GetRandomLocation(context, tr, bl);
}

}  // namespace

int32_t Draw(BattleProcessContext& context, int32_t min, int32_t max, int32_t extra) {
  return context.repositoryFactory->randomNumberGenerator->GetInRangeUsingProgressPseudoRandom(
      *context.progress, min, max, extra);
}

Area PlayableArea(const BattleProcessContext& context) {
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  const int64_t w = map.playableArea ? map.playableArea->x : 0;
  const int64_t h = map.playableArea ? map.playableArea->y : 0;
  return {LongPosition(-w / 2, -h / 2), LongPosition(w / 2, h / 2)};
}

int32_t Tick(const BattleProcessContext& context) { return context.progress->tickNum; }

const LongPosition& HeadOf(const TrelkTO& trelk) {
  static const LongPosition origin;
  return trelk.trelkPosition ? *trelk.trelkPosition : origin;
}

bool SameTeam(const BattleProcessContext& context, int32_t a, int32_t b) {
  return simulation::BattleModelHelper::ArePlayersOnSameTeam(context.progress->teams, a, b);
}

LongPosition GetRandomLocation(BattleProcessContext& context, const LongPosition& topRight,
                               const LongPosition& bottomLeft) {
  const auto lo = [](int64_t v) { return static_cast<int32_t>(v); };
  const int32_t x = Draw(context, lo(bottomLeft.x) + 250, lo(topRight.x) - 250, 0);
  const int32_t y = Draw(context, lo(bottomLeft.y) + 250, lo(topRight.y) - 250, x % 1000);
  return LongPosition(x, y);
}

bool CollidingWithObstacle(BattleProcessContext& context, const TrelkTO& trelk) {
  simulation::BattleTrelkService* trelks = Trelks(context);
  return trelks != nullptr && trelk.trelkPosition && trelks->CollidingWithObstacle(trelk, context);
}

bool CanChangePath(BattleProcessContext& context, const TrelkTO& trelk, int32_t minTicks,
                   int64_t acceptableDistance) {
  if (trelk.pathPoints.empty()) return true;
  if (Tick(context) < common::WrapAdd(trelk.lastChangePathPointsTick, minTicks)) {
    return CollidingWithObstacle(context, trelk);
  }
  return LongPosition::Distance(trelk.pathPoints.back(), HeadOf(trelk)) > acceptableDistance;
}

void MoveToPosition(BattleProcessContext& context, TrelkTO& trelk, const LongPosition& position) {
  simulation::BattleTrelkService* trelks = Trelks(context);
  if (trelks != nullptr && trelk.trelkPosition) {
    trelks->UpdateCurrentTrelkPath(context, trelk, position);
  }
}

void AttemptMoveToPosition(BattleProcessContext& context, TrelkTO& trelk,
                           const LongPosition& position, int32_t minTicks,
                           int64_t acceptableDistance) {
  if (CanChangePath(context, trelk, minTicks, acceptableDistance)) {
    MoveToPosition(context, trelk, position);
  }
}

LongPosition GetPositionNearPositionToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                             const LongPosition& target, int64_t distance) {
  const DirectionService dirs;
  const Direction first = dirs.GetDirection(target, HeadOf(mover));
  std::vector<Direction> order{first};
  Direction cw = first;
  Direction ccw = first;
  for (int i = 0; i < 3; ++i) {
    cw = dirs.GetClockwiseDirectionFromCurrent(cw);
    ccw = dirs.GetCounterClockwiseDirectionFromCurrent(ccw);
    order.push_back(cw);
    order.push_back(ccw);
  }
  order.push_back(dirs.GetOppositeDirectionFromCurrent(first));
  std::vector<LongPosition> points;
  for (Direction d : order) points.push_back(dirs.GetPositionInDirection(target, d, distance));
  simulation::TargetHelper* helper = context.repositoryFactory->targetHelper.get();
  for (const LongPosition& p : points) {
    if (helper != nullptr && helper->AttackIsNotBlocked(p, target, context)) return p;
  }
  for (const LongPosition& p : points) {
    if (simulation::TargetHelper::PositionIsNotBlocked(p, context)) return p;
  }
  return points.front();
}

LongPosition GetPositionNearTrelkToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                          const TrelkTO& target, int64_t distance) {
  return GetPositionNearPositionToMoveTo(context, mover, HeadOf(target), distance);
}

LongPosition GetPositionNearHeroToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                         const model::HeroTO& target, int64_t distance) {
  const LongPosition at = target.position ? *target.position : LongPosition();
  return GetPositionNearPositionToMoveTo(context, mover, at, distance);
}

std::vector<Direction> AllowedRunDirections(BattleProcessContext& context, const TrelkTO& trelk,
                                            int64_t sideDistance, int64_t runFromDistance,
                                            const Area& bounds) {
  const DirectionService dirs;
  const LongPosition& head = HeadOf(trelk);
  std::vector<Direction> allowed = AllDirections();
  // The seven directions with a component toward a side that is too near.
  for (Direction d : AllDirections()) {
    const LongPosition step = dirs.ConvertDirectionToPosition(d);
    if ((step.x > 0 && bounds.topRight.x - head.x < sideDistance) ||
        (step.x < 0 && head.x - bounds.bottomLeft.x < sideDistance) ||
        (step.y > 0 && bounds.topRight.y - head.y < sideDistance) ||
        (step.y < 0 && head.y - bounds.bottomLeft.y < sideDistance)) {
      Remove(allowed, d);
    }
  }
  for (const TrelkTO& other : context.progress->trelks) {
    if (other.trelkId == trelk.trelkId || other.IsDead() || !other.trelkPosition) continue;
    if (other.mappedPlayerId == trelk.mappedPlayerId ||
        SameTeam(context, trelk.mappedPlayerId, other.mappedPlayerId)) {
      continue;
    }
    if (LongPosition::Distance(head, *other.trelkPosition) > runFromDistance) continue;
    const Direction toward = dirs.GetDirection(head, *other.trelkPosition);
    Remove(allowed, toward);
    Remove(allowed, dirs.GetClockwiseDirectionFromCurrent(toward));
    Remove(allowed, dirs.GetCounterClockwiseDirectionFromCurrent(toward));
  }
  return allowed;
}

OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap) {
  return FindPositionToRunTo(context, trelk, sideDistance, runFromDistance, items, allyGap,
                             PlayableArea(context));
}

OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap, const Area& bounds) {
  const DirectionService dirs;
  model::BattleOngoingTO& p = *context.progress;
  const LongPosition head = HeadOf(trelk);
  const std::vector<Direction> allowed =
      AllowedRunDirections(context, trelk, sideDistance, runFromDistance, bounds);
  if (!allowed.empty()) {
    if (auto* item = p.GetClosestItemInAvailableDirections(dirs, allowed, items, head);
        item != nullptr && item->position) {
      return *item->position;
    }
    if (TrelkTO* ally = p.GetClosestAllyTrelkInAvailableDirections(dirs, allowed, trelk)) {
      return GetPositionNearTrelkToMoveTo(context, trelk, *ally, allyGap);
    }
    if (!trelk.pathPoints.empty() &&
        Contains(allowed, dirs.GetDirection(head, trelk.pathPoints.back()))) {
      return std::nullopt;
    }
    const int32_t pick = Draw(context, 0, static_cast<int32_t>(allowed.size()));
    return RandomPointInDirection(context, head, allowed[static_cast<size_t>(pick)], bounds);
  }
  if (auto* item = p.GetClosestItemWithPriorities(items, head, {}); item && item->position) {
    return *item->position;
  }
  const TrelkTO* nearest = nullptr;
  int64_t best = std::numeric_limits<int64_t>::max();
  for (TrelkTO* ally : p.GetAllyTrelks(trelk)) {
    if (ally == nullptr || ally->IsDead() || !ally->trelkPosition) continue;
    const int64_t d = LongPosition::Distance(head, *ally->trelkPosition);
    if (d < best) {
      best = d;
      nearest = ally;
    }
  }
  if (nearest != nullptr) return *nearest->trelkPosition;
  if (!trelk.pathPoints.empty()) return std::nullopt;
  return GetRandomLocation(context, bounds.topRight, bounds.bottomLeft);
}

bool ShouldHide(BattleProcessContext& context, TrelkTO& trelk,
                const std::vector<std::string>& items, int64_t sideDistance,
                int64_t runFromDistance) {
  model::BattleOngoingTO& p = *context.progress;
  const LongPosition head = HeadOf(trelk);
  if (!p.GetClosestInvisibleTile(head)) return false;
  const std::vector<Direction> allowed =
      AllowedRunDirections(context, trelk, sideDistance, runFromDistance, PlayableArea(context));
  if (auto* item = p.GetClosestItemInAvailableDirections(DirectionService(), allowed, items, head);
      item != nullptr && item->position &&
      LongPosition::Distance(head, *item->position) < runFromDistance) {
    return false;
  }
  TrelkTO* enemy = p.GetClosestEnemyTrelk(trelk);
  return enemy == nullptr || !enemy->trelkPosition ||
         LongPosition::Distance(head, *enemy->trelkPosition) >= runFromDistance;
}

bool OnSamePathAsAllyTrelk(BattleProcessContext& context, const TrelkTO& trelk) {
  const auto current = [](const TrelkTO& t) -> const LongPosition* {
    if (t.currentPathPointIdx < 0 ||
        static_cast<size_t>(t.currentPathPointIdx) >= t.pathPoints.size()) {
      return nullptr;
    }
    return &t.pathPoints[static_cast<size_t>(t.currentPathPointIdx)];
  };
  const LongPosition* own = current(trelk);
  if (own == nullptr) return false;
  for (TrelkTO* ally : context.progress->GetAllyTrelks(trelk)) {
    if (ally == nullptr || ally->IsDead()) continue;
    const LongPosition* theirs = current(*ally);
    if (theirs != nullptr && *theirs == *own) return true;
  }
  return false;
}

void DashIfAvailable(BattleProcessContext& context, TrelkTO& trelk,
                     const std::optional<std::string>& dashSpell, int64_t minDistance,
                     model::ReActor& reactor) {
  if (!dashSpell || Config(context).GetSpellTemplate(*dashSpell) == nullptr) return;
  const int32_t tick = Tick(context);
  if (tick < trelk.nextSpellAvailableTick || trelk.pathPoints.empty()) return;
  const size_t count = trelk.pathPoints.size();
  const size_t idx = static_cast<size_t>(std::max(trelk.currentPathPointIdx, 0));
  const bool approachingLast = count >= 2 && idx + 1 == count;
  const bool farPoint =
      idx < count && LongPosition::Distance(trelk.pathPoints[idx], HeadOf(trelk)) >= minDistance;
  if (approachingLast || farPoint) {
    reactor.UseTrelkSpell(trelk.mappedPlayerId, dashSpell, trelk.trelkId, tick);
  }
}

int32_t HealthPercentage(const model::HeroTO& hero) {
  return common::SafeDiv(common::WrapMul(hero.hp, 100), BattleHeroService::GetHeroMaxHealth(&hero));
}

int32_t CalculateTrelkPowerScore(BattleProcessContext& context, const TrelkTO& trelk) {
  if (!trelk.hero) return 0;
  const model::HeroTO& hero = *trelk.hero;
  const int32_t maxLevel =
      hero.templateId ? Config(context).GetMaxHeroLevel(*hero.templateId) : 0;
  return common::WrapAdd(HealthPercentage(hero), common::SafeDiv(hero.heroLevel, maxLevel));
}

PowerScores CalculateOtherTrelkPowerScores(BattleProcessContext& context, const TrelkTO& trelk) {
  PowerScores scores;
  for (TrelkTO& other : context.progress->trelks) {
    if (other.trelkId == trelk.trelkId) continue;
    scores.emplace_back(&other, CalculateTrelkPowerScore(context, other));
  }
  return scores;
}

int32_t TotalScoreOfTrelksNearby(BattleProcessContext& context, const TrelkTO& trelk,
                                 const PowerScores& scores, bool allyTrelks) {
  int32_t sum = 0;
  for (const auto& [other, score] : scores) {
    if (other->mappedPlayerId == trelk.mappedPlayerId || other->IsDead()) continue;
    if (SameTeam(context, trelk.mappedPlayerId, other->mappedPlayerId) != allyTrelks) continue;
    sum = common::WrapAdd(sum, score);
  }
  return sum;
}

bool IsCandidate(BattleProcessContext& context, const TrelkTO& self, const TrelkTO& other) {
  return !SameTeam(context, other.mappedPlayerId, self.mappedPlayerId) && !other.IsDead() &&
         simulation::TargetHelper::LocationKnown(other, context);
}

bool StrongerThanEnemies(BattleProcessContext& context, const TrelkTO& trelk, int32_t percentage) {
  const int32_t own = CalculateTrelkPowerScore(context, trelk);
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  for (const auto& [other, score] : scores) {
    if (!IsCandidate(context, trelk, *other)) continue;
    const int32_t theirs =
        common::WrapAdd(score, TotalScoreOfTrelksNearby(context, *other, scores, true));
    const int32_t ours =
        common::WrapAdd(own, TotalScoreOfTrelksNearby(context, *other, scores, false));
    if (theirs < common::SafeDiv(common::WrapMul(ours, percentage), 100)) return true;
  }
  return false;
}

void RandomStopTrelk(BattleProcessContext& context, TrelkTO& trelk, int32_t chance, int32_t min,
                     int32_t max, bool delayAction) {
  model::NpcAttributes& a = Attrs(trelk);
  const int32_t tick = Tick(context);
  if (trelk.isStopped || chance < 1 || a.trelkStoppedUntilTick >= tick) return;
  if (Draw(context, 0, 100) >= chance) return;
  const int32_t length = Draw(context, min, max);
  a.trelkStoppedUntilTick = common::WrapAdd(tick, length);
  if (delayAction) a.delayedActionTick = common::WrapAdd(tick, length / 2);
}

void UpdateTrelkStop(BattleProcessContext& context, TrelkTO& trelk) {
  const model::NpcAttributes& a = Attrs(trelk);
  trelk.isStopped =
      Tick(context) < a.trelkStoppedUntilTick || (trelk.pathPoints.empty() && !trelk.isBossTrelk);
}

void UpdateCollidingWithObstacle(BattleProcessContext& context, TrelkTO& trelk) {
  if (!trelk.pathPoints.empty() && CollidingWithObstacle(context, trelk)) {
    trelk.pathPoints.clear();
  }
}

void IfEnemyInRangeAttack(BattleProcessContext& context, TrelkTO& trelk) {
  if (!trelk.hero || trelk.hero->numAvailableBullets <= 0) return;
  const int32_t tick = Tick(context);
  if (!trelk.IsAllowedToFireBullet(tick)) return;
  if (tick < Attrs(trelk).delayedActionTick) return;
  simulation::TargetHelper* helper = context.repositoryFactory->targetHelper.get();
  if (helper == nullptr) return;
  model::HeroTO* target = helper->FindClosestVisibleNonBlockedEnemy(
      context, trelk.mappedPlayerId, HeadOf(trelk),
      BattleHeroService::GetHeroAttackRange(*trelk.hero));
  if (target != nullptr) Attack(context, trelk, *target);
}

void IfEnemyInRangeAttackWithPotentialStopDelay(BattleProcessContext& context, TrelkTO& trelk,
                                                int32_t chance, int32_t min, int32_t max,
                                                model::HeroTO* preferred) {
  if (!trelk.hero || trelk.hero->numAvailableBullets <= 0) return;
  model::NpcAttributes& a = Attrs(trelk);
  const int32_t tick = Tick(context);
  if (tick < trelk.nextAttackAvailableTick || tick < a.delayedActionTick) return;
  const int64_t range = BattleHeroService::GetHeroAttackRange(*trelk.hero);
  model::HeroTO* target = nullptr;
  if (preferred != nullptr && preferred->position &&
      LongPosition::Distance(*preferred->position, HeadOf(trelk)) < range) {
    target = preferred;
  } else if (simulation::TargetHelper* helper = context.repositoryFactory->targetHelper.get()) {
    target = helper->FindClosestVisibleNonBlockedEnemy(context, trelk.mappedPlayerId,
                                                       HeadOf(trelk), range);
  }
  if (target == nullptr) return;
  if (a.delayedActionTick == 0) {
    if (chance > 0) RandomStopTrelk(context, trelk, chance, min, max, true);
    if (a.delayedActionTick == 0) Attack(context, trelk, *target);
    return;
  }
  Attack(context, trelk, *target);
  a.delayedActionTick = 0;
}

void CastApplicableSpells(BattleProcessContext& context, model::ReActor& reactor, TrelkTO& trelk,
                          const SpellSettings& s) {
  if (!trelk.hero || !trelk.hero->spellTemplateId) return;
  model::HeroTO& hero = *trelk.hero;
  const auto* spell = Config(context).GetSpellTemplate(*hero.spellTemplateId);
  const int32_t tick = Tick(context);
  if (spell == nullptr || tick < trelk.nextAttackAvailableTick ||
      tick < hero.nextSpellAvailableTick) {
    return;
  }
  model::NpcAttributes& a = Attrs(trelk);
  const bool heal = spell->castingType == gameconfig::spells::SpellCastType::Heal;
  model::HeroTO* enemy = nullptr;
  if (!heal) {
    if (simulation::TargetHelper* helper = context.repositoryFactory->targetHelper.get()) {
      enemy = helper->FindClosestVisibleEnemy(context, trelk.mappedPlayerId, HeadOf(trelk),
                                              s.distanceAgainstEnemy);
    }
  }
  const bool wanted = heal ? HealthPercentage(hero) < s.healPercentage : enemy != nullptr;
  bool cast = false;
  if (wanted) {
    cast = Draw(context, 0, 100) >= s.misfireChance;
    a.nextPotentialSpellMisfireTick = common::WrapAdd(tick, s.ticksBetweenMisfires);
  } else if (tick >= a.nextPotentialSpellMisfireTick) {
    cast = Draw(context, 0, 100) < s.misfireChance;
    a.nextPotentialSpellMisfireTick = common::WrapAdd(tick, s.ticksBetweenMisfires);
    enemy = wanted ? enemy : nullptr;
  }
  if (!cast) return;
  int32_t castTick = tick;
  std::optional<LongPosition> aim;
  if (spell->castingType == gameconfig::spells::SpellCastType::AttackWithAim) {
    if (enemy != nullptr && enemy->position) aim = *enemy->position;
    if (Draw(context, 0, 100) < s.chanceToStop) {
      castTick = common::WrapAdd(tick, Draw(context, s.minStop, s.maxStop));
    }
  }
  reactor.UseSpell(trelk.mappedPlayerId, hero.spellTemplateId, hero.heroId, castTick, aim);
  trelk.nextAttackAvailableTick = common::WrapAdd(tick, 36);
}

void PurchasePowerUps(BattleProcessContext& context, TrelkTO& trelk, model::ReActor& reactor) {
  model::NpcAttributes& a = Attrs(trelk);
  const int32_t tick = Tick(context);
  if (tick < a.nextCheckPowerUpTick) return;
  const gameconfig::GameConfig& config = Config(context);
  const gameconfig::BotsConfig* bots =
      config.root && config.root->botsConfig ? &*config.root->botsConfig : nullptr;
  gameconfig::MaxPowerUpConfig noMax;
  const gameconfig::MaxPowerUpConfig& max =
      config.root && config.root->maxPowerUpConfig ? *config.root->maxPowerUpConfig : noMax;
  const gameconfig::PowerUpInfo current =
      trelk.powerUpStatus ? *trelk.powerUpStatus : gameconfig::PowerUpInfo();
  // Affordable, and still raising the capped stats; in the map's order.
  std::vector<const gameconfig::InBattlePowerUpTemplate*> worth;
  for (const auto& entry : config.powerUps) {
    const gameconfig::InBattlePowerUpTemplate& p = entry.second;
    if (p.cost > trelk.battleCoins) continue;
    const gameconfig::PowerUpInfo bonus = p.powerUpInfo ? *p.powerUpInfo : gameconfig::PowerUpInfo();
    if (!(gameconfig::PowerUpInfo::SumWithMax(current, bonus, max) == current)) worth.push_back(&p);
  }
  if (!worth.empty()) {
    const auto pick = static_cast<size_t>(Draw(context, 0, static_cast<int32_t>(worth.size())));
    const int32_t delay =
        bots != nullptr ? Draw(context, bots->minBuyPowerUpDelayTicks, bots->maxBuyPowerUpDelayTicks)
                        : Draw(context, 0, 0);
    reactor.BuyPowerUp(trelk.mappedPlayerId, worth[pick]->id, trelk.trelkId,
                       common::WrapAdd(tick, delay));
  }
  a.nextCheckPowerUpTick =
      common::WrapAdd(tick, bots != nullptr ? bots->ticksBetweenCheckingPowerUps : 0);
}

bool IsMelee(BattleProcessContext& context, const TrelkTO& trelk) {
  if (!trelk.hero || !trelk.hero->templateId) return false;
  const gameconfig::HeroTemplate* t = Config(context).HeroById(*trelk.hero->templateId);
  return t != nullptr && t->attackType == gameconfig::AttackType::MELEE;
}

}  // namespace trelk::modes
