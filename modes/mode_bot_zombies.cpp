/*
 * Each call of Behave runs one step of a bot: RunStageFrame yields the current stage, with
 * PickNextStage as its callback for choosing a new one, the stage picks a place to walk to, and
 * shared helpers then do the remaining work of the tick. Stages travel both as names and as
 * indexes, so each enum must match its name table. Many decisions draw from the battle context,
 * and reordering the tests changes which draws are made. The zombies' own brain follows the same
 * path with two stages and no draw in its stage choice.
 */
#include "modes/mode_bot_zombies.h"

#include <limits>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

using namespace modes;
using Stage = ZombiesBehaviourTO::ZombieBotStages;

namespace {

// True once the given lead reaches the end of the battle. With a duration of 3600 and a lead of
// 600, tick 2999 gives 3599 and false, tick 3000 gives 3600 and true.
bool NearEndOfBattleTime(const BattleProcessContext& context, int32_t ticks) {
  return common::WrapAdd(Tick(context), ticks) >=
         context.tickConstants->battleInitSettings->durationInTicks;
}

bool EnemyNear(BattleProcessContext& context, const TrelkTO& trelk, const HeroTO& base,
               int64_t range) {
  // A base without a position counts as having no enemy near, and the dereference below relies on
  // this test.
  if (!base.position) return false;
  return !context.progress->GetEnemyTrelksInRange(trelk.mappedPlayerId, *base.position, range)
              .empty();
}

}  // namespace

bool ZombiesBehaviourTO::ShouldDefendBase(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  HeroTO* own = context.progress->GetBaseForTrelk(trelk);
  // The null test must stay first because the others dereference own. The health limit is
  // inclusive: with a limit of 50, a base at 50 percent can call for defence and one at 51 cannot.
  return own != nullptr && HealthPercentage(*own) <= t.minHealthForBaseToBeConsideredVunerable &&
         EnemyNear(context, trelk, *own, t.distanceToCheckAroundBasesForPotentialAttackingEnemies);
}

bool ZombiesBehaviourTO::ShouldHide(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  // With no invisible tile in range the answer is given before the draw below, so that draw is
  // made only when hiding is possible.
  if (context.progress->GetInvisibleTileLocationsInRange(HeadOf(trelk),
                                                         t.distanceToSearchForHidingPoint)
          .empty()) {
    return false;
  }
  return Draw(context, 0, 100) < t.probabilityShouldHideOverItemCollecting;
}

int32_t ZombiesBehaviourTO::CalculateProbabilityShouldAttackBase(TrelkTO& trelk,
                                                                 BattleProcessContext& context) {
  HeroTO* enemy = context.progress->GetEnemyBase(trelk);
  // A missing enemy base counts as 0 percent health, which makes the chance 100 or more.
  const int32_t a = enemy != nullptr ? HealthPercentage(*enemy) : 0;
  // The weaker the enemy base, the higher the chance, with the setting as a floor. At 70 percent
  // health and a floor of 40, 100 - 70 = 30 is raised to 40; at 20 percent health the result is
  // 80.
  return std::max(100 - a, template_->minPercentageAttackBase);
}

// Answers only whether some enemy in range is worth fighting, and stops at the first one.
// PickTrelkToAttack later chooses by distance alone, so the trelk attacked may be a different one.
bool ZombiesBehaviourTO::ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  const int32_t own = CalculateTrelkPowerScore(context, trelk);
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, v] : scores) {
    if (x->isNpcTrelk || !isCandidate(*x) || !x->trelkPosition) continue;
    // The range is exclusive: an enemy exactly at the set distance is skipped.
    if (LongPosition::Distance(*x->trelkPosition, HeadOf(trelk)) >= t.distanceToSearchForEnemyTrelks) {
      continue;
    }
    const int32_t allies = modes::TotalScoreOfTrelksNearby(context, *x, scores, true);
    const int32_t foes = modes::TotalScoreOfTrelksNearby(context, *x, scores, false);
    // Both totals are taken around x. The bot's score joins those opposed to x, and x's score
    // joins its allies: own 50 plus foes 20 against v 40 plus allies 25 is 70 > 65, so it attacks.
    // Equal totals do not.
    if (common::WrapAdd(own, foes) > common::WrapAdd(v, allies)) return true;
  }
  return false;
}

// Finds the nearest candidate in one pass, with no range limit and no look at power. Returns null
// when nobody qualifies; otherwise the pointer refers to the battle's own entry, not to a copy.
TrelkTO* ZombiesBehaviourTO::PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context) {
  TrelkTO* best = nullptr;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  const CandidateTest isCandidate(context, trelk);
  for (TrelkTO& x : context.progress->trelks) {
    if (x.isNpcTrelk || !x.trelkPosition || !isCandidate(x)) continue;
    const int64_t d = LongPosition::Distance(*x.trelkPosition, HeadOf(trelk));
    // The strict comparison keeps the earlier trelk of the list when two are equally far away.
    if (d < bestDistance) {
      best = &x;
      bestDistance = d;
    }
  }
  return best;
}

Stage ZombiesBehaviourTO::PickRandomStage(TrelkTO& trelk, BattleProcessContext& context,
                                          bool isDefendingTrelk) {
  BattleOngoingTO& p = *context.progress;
  // CollectItems is possible in every situation, so PickAmong never gets an empty list. The order
  // of the additions decides what an index means: for a bot without a base that has an enemy and
  // an enemy base, 0 is CollectItems, 1 AttackEnemy and 2 AttackBase.
  std::vector<Stage> possible{Stage::CollectItems};
  if (p.GetClosestEnemyTrelk(trelk.mappedPlayerId, HeadOf(trelk), -1) != nullptr) {
    possible.push_back(Stage::AttackEnemy);
  }
  if (isDefendingTrelk) {
    if (p.GetBaseForTrelk(trelk) != nullptr) possible.push_back(Stage::DefendBase);
    if (p.GetClosestInvisibleTile(HeadOf(trelk))) possible.push_back(Stage::Hide);
  } else if (p.GetEnemyBase(trelk) != nullptr) {
    possible.push_back(Stage::AttackBase);
  }
  return possible[PickAmong(context, possible.size(), true)];
}

std::string ZombiesBehaviourTO::PickNextStage(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  // Made before any test, so every pick spends this draw. With a setting of 10, a draw of 9 takes
  // a random possible stage and a draw of 10 goes on to the reasoning below.
  const int32_t r = Draw(context, 0, 100);
  const bool defending = context.progress->GetBaseForTrelk(trelk) != nullptr;
  Stage stage;
  if (r < t.percentageChanceToChooseWrongStage) {
    stage = PickRandomStage(trelk, context, defending);
  } else if (defending) {
    // The order is the priority: a threatened base beats a favourable fight, which beats hiding,
    // and items are what remains.
    if (ShouldDefendBase(trelk, context)) {
      stage = Stage::DefendBase;
    } else if (ShouldAttackEnemy(trelk, context)) {
      stage = Stage::AttackEnemy;
    } else if (ShouldHide(trelk, context)) {
      stage = Stage::Hide;
    } else {
      stage = Stage::CollectItems;
    }
  } else if (NearEndOfBattleTime(context, t.numTicksConsideredNearEndOfBattle)) {
    // Late in the battle neither enemies nor chances are weighed. This holds even with no enemy
    // base, in which case Behave falls back to a random walk.
    stage = Stage::AttackBase;
  } else if (ShouldAttackEnemy(trelk, context)) {
    stage = Stage::AttackEnemy;
  } else {
    const int32_t p = CalculateProbabilityShouldAttackBase(trelk, context);
    // An enemy base at 30 percent health gives p = 70 under a lower floor: a draw of 69 attacks
    // the base, 70 collects items.
    stage = Draw(context, 0, 100) < p ? Stage::AttackBase : Stage::CollectItems;
  }
  return kStageNames[static_cast<size_t>(stage)];
}

std::optional<LongPosition> ZombiesBehaviourTO::FindPositionToMoveToWhilstDefendingBase(
    TrelkTO& trelk, BattleProcessContext& context) {
  return DefendBasePosition(context, trelk, *template_);
}

std::optional<LongPosition> ZombiesBehaviourTO::FindPositionToMoveToWhilstAttackingBase(
    TrelkTO& trelk, BattleProcessContext& context) {
  HeroTO* enemy = context.progress->GetEnemyBase(trelk);
  // Offers nothing while a path is still being walked. The fallback in Behave also leaves a bot
  // with a path alone, so it finishes its walk before a new spot at the base is chosen.
  if (enemy == nullptr || !trelk.pathPoints.empty()) return std::nullopt;
  return GetPositionNearHeroToMoveTo(context, trelk, *enemy,
                                     GapOf(context, trelk, *template_) + 1000);
}

BehaviourReturnCode ZombiesBehaviourTO::Behave(BehaviourContext& bc, ReActor& reactor) {
  // A missing template or trelk ends the step as a success, before either is dereferenced below.
  if (!template_ || bc.trelk == nullptr) return BehaviourReturnCode::Success;
  BattleProcessContext& context = *bc.battleProcessContext;
  TrelkTO& trelk = *bc.trelk;
  // Has to be a named local: an unnamed temporary would be destroyed at the end of this statement
  // instead of when Behave returns.
  const ai::ObstacleMemoScope obstacles(context);
  const auto& t = *template_;
  // An index into kStageNames. When it is empty the switch is skipped, but the shared tail below
  // still runs.
  const std::optional<size_t> stage =
      RunStageFrame(context, trelk, kStageNames, nullptr, 0, t.minTicksBetweenStageChanges,
                    [&] { return PickNextStage(trelk, context); });
  const Area area = PlayableArea(context);
  // Tests for a path before drawing a location, so it neither cuts a walk short nor wastes a draw.
  // Pass true to have the path-change limits applied to the move, false when canChange has already
  // been passed.
  const auto randomWhenPathless = [&](bool attempt) {
    if (!trelk.pathPoints.empty()) return;
    const LongPosition to = GetRandomLocation(context, area.topRight, area.bottomLeft);
    if (attempt) {
      AttemptMoveToPosition(context, trelk, to, t.minTicksBetweenChangePath, t.minDistanceToPathEnd);
    } else {
      MoveToPosition(context, trelk, to);
    }
  };
  const auto canChange = [&](int64_t d) {
    return CanChangePath(context, trelk, t.minTicksBetweenChangePath, d);
  };
  if (stage) {
    switch (static_cast<Stage>(*stage)) {
      case Stage::CollectItems: {
        auto* item = context.progress->GetClosestItemWithPriorities(
            t.itemsToCollectWhenRunning, HeadOf(trelk), t.priorityItems);
        // An item without a position is treated like no item. This stage needs no canChange
        // because AttemptMoveToPosition receives the same limits.
        if (item != nullptr && item->position) {
          AttemptMoveToPosition(context, trelk, *item->position, t.minTicksBetweenChangePath,
                                t.minDistanceToPathEnd);
        } else {
          randomWhenPathless(true);
        }
        break;
      }
      case Stage::AttackEnemy:
        if (canChange(t.minDistanceToPathEnd)) {
          if (TrelkTO* target = PickTrelkToAttack(trelk, context)) {
            MoveToPosition(context, trelk,
                           GetPositionNearTrelkToMoveTo(context, trelk, *target,
                                                        GapOf(context, trelk, t)));
          } else {
            randomWhenPathless(false);
          }
        }
        break;
      case Stage::Hide:
        // The hiding distance takes the place of minDistanceToPathEnd here. If no hiding place is
        // found the bot keeps its current path, with no random walk.
        if (canChange(t.distanceToSearchWhenHiding)) {
          if (OptPos p = FindHidingPosition(context, trelk, t.distanceToSearchWhenHiding,
                                            t.itemsToCollectWhenRunning, GapOf(context, trelk, t))) {
            MoveToPosition(context, trelk, *p);
          }
        }
        break;
      case Stage::DefendBase:
      case Stage::AttackBase:
        if (canChange(t.minDistanceToPathEnd)) {
          const OptPos p = static_cast<Stage>(*stage) == Stage::DefendBase
                               ? FindPositionToMoveToWhilstDefendingBase(trelk, context)
                               : FindPositionToMoveToWhilstAttackingBase(trelk, context);
          if (p) {
            MoveToPosition(context, trelk, *p);
          } else {
            randomWhenPathless(false);
          }
        }
        break;
    }
  }
  const TailSettings tail = TailOf(t);
  TailMoves(context, trelk, tail);
  // Read after TailMoves and from the trelk's attributes, not from the index above. An unset stage
  // counts as not attacking the base.
  const std::optional<std::string>& current = Attrs(trelk).behaviourStage;
  const bool attackingBase = current && *current == "AttackBase";
  // The base is looked for only when the answer depends on it.
  const auto baseNear = [&] {
    HeroTO* enemyBase = context.progress->GetEnemyBase(trelk);
    return enemyBase != nullptr && enemyBase->position &&
           LongPosition::Distance(*enemyBase->position, HeadOf(trelk)) <
               t.distanceToCastSpellAgainstEnemy;
  };
  // The flag is true at once in any stage but AttackBase. There the base must be strictly closer
  // than the setting: with 5000, a distance of 4999 passes and 5000 does not.
  TailActions(context, reactor, trelk, tail, !attackingBase || baseNear(), nullptr);
  return BehaviourReturnCode::Success;
}

// ---------------------------------------------------------------- the zombies' own brain

bool ZombiesNPCBehaviourTO::ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  TrelkTO* enemy = context.progress->GetClosestEnemyTrelk(trelk.mappedPlayerId, HeadOf(trelk), -1);
  if (enemy == nullptr || !enemy->trelkPosition) return false;
  if (LongPosition::Distance(*enemy->trelkPosition, HeadOf(trelk)) >= t.distanceEnemyConsideredClose) {
    return false;
  }
  HeroTO* base = context.progress->GetEnemyBase(trelk);
  if (base == nullptr || !base->position) return true;
  // A zombie close to the base prefers the base even with an enemy at hand. With a base limit of
  // 3000, a near enemy is attacked when the base is 3001 away and ignored at 3000.
  return LongPosition::Distance(*base->position, HeadOf(trelk)) > t.distanceBaseConsideredClose;
}

std::string ZombiesNPCBehaviourTO::PickNextStage(TrelkTO& trelk, BattleProcessContext& context) {
  return ShouldAttackEnemy(trelk, context) ? kStageNames[0] : kStageNames[1];
}

std::optional<LongPosition> ZombiesNPCBehaviourTO::FindPositionToMoveToWhilstAttackingBase(
    TrelkTO& trelk, BattleProcessContext& context) {
  HeroTO* base = context.progress->GetEnemyBase(trelk);
  if (base == nullptr || !base->position || !trelk.pathPoints.empty()) return std::nullopt;
  const simulation::DirectionService dirs;
  const Direction d = dirs.GetRandomDirection(context);
  // Each new path aims at a random side of the base, 1000 beyond the usual gap: a gap of 500 gives
  // 1500.
  return dirs.GetPositionInDirection(*base->position, d, GapOf(context, trelk, *template_) + 1000);
}

BehaviourReturnCode ZombiesNPCBehaviourTO::Behave(BehaviourContext& bc, ReActor& /*reactor*/) {
  if (!template_ || bc.trelk == nullptr) return BehaviourReturnCode::Success;
  BattleProcessContext& context = *bc.battleProcessContext;
  TrelkTO& trelk = *bc.trelk;
  const ai::ObstacleMemoScope obstacles(context);
  const auto& t = *template_;
  const std::optional<size_t> stage =
      RunStageFrame(context, trelk, kStageNames, nullptr, 0, t.minTicksBetweenStageChanges,
                    [&] { return PickNextStage(trelk, context); });
  // One limit covers both stages, so no target is searched for until the path may change.
  if (stage && CanChangePath(context, trelk, t.minTicksBetweenChangePath, t.minDistanceToPathEnd)) {
    OptPos to;
    if (*stage == 0) {
      TrelkTO* target =
          context.progress->GetClosestEnemyTrelk(trelk.mappedPlayerId, HeadOf(trelk), -1);
      if (target != nullptr) {
        to = GetPositionNearTrelkToMoveTo(context, trelk, *target, GapOf(context, trelk, t));
      }
    } else {
      to = FindPositionToMoveToWhilstAttackingBase(trelk, context);
    }
    // Empty when the enemy is gone or the base finder declined. A zombie that still has a path
    // then keeps it, and one without a path wanders.
    if (to) {
      MoveToPosition(context, trelk, *to);
    } else if (trelk.pathPoints.empty()) {
      const Area area = PlayableArea(context);
      MoveToPosition(context, trelk, GetRandomLocation(context, area.topRight, area.bottomLeft));
    }
  }
  // These run on every call that passes the first guard, whatever the stage and whether or not the
  // path changed.
  const modes::NpcTools& tools = modes::Tools();
  tools.attacks.IfEnemyInRangeAttack(context, trelk);
  tools.stops.UpdateTrelkStop(trelk, *context.progress);
  tools.stops.UpdateCollidingWithObstacle(trelk, context);
  return BehaviourReturnCode::Success;
}

}  // namespace trelk::model

namespace trelk::gameconfig::behaviours {
// Ties the new behaviour to this template and gives the caller ownership. Behave does nothing on
// an object whose template is unset.
std::unique_ptr<protobuf::IPolyMessage> ZombiesBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::ZombiesBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> ZombiesNPCBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::ZombiesNPCBehaviourTO>(*this);
}
}  // namespace trelk::gameconfig::behaviours

PB_DEFINE_POLY(trelk::gameconfig::behaviours::ZombiesNPCBehaviourTemplate);
PB_DEFINE_POLY(trelk::model::ZombiesBehaviourTO);
PB_DEFINE_POLY(trelk::model::ZombiesNPCBehaviourTO);
