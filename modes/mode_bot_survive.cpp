/*
 * Drives one chain through a tick on a map whose free area shrinks from the edges as poison layers
 * come in. Behave works out two rectangles, the area free now and the one left once an imminent
 * layer is counted. The running stage looks for targets in the second, and each path set by the
 * stage or by the moves after it is checked against the first. Then come the en-route pickup, the
 * way out of poison and the shared tail actions. The path in `pathPoints` links these steps: an
 * empty one is the signal to wander.
 */
#include "modes/mode_bot_survive.h"

#include <limits>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

using namespace modes;
using Stage = SurviveBehaviourTO::SurviveStages;

// Each active layer moves all four sides inward by the thickness. With gap 100, 5 layers,
// thickness 300 and tick 250, two layers are active and the sides move by 600. If the next layer
// is asked for with 60 ticks of lookahead, 250 % 100 = 50 exceeds 100 - 60 = 40, so a third counts
// and they move by 900.
PoisonFreeArea SurviveBehaviourTO::GetPoisonFreeArea(const BattleProcessContext& context,
                                                     bool includePotentialNextLayer) const {
  const Area whole = PlayableArea(context);
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  const int32_t gap = map.dynamicTileActivationTickGap;
  const int32_t layers = map.dynamicTileLayers;
  const int32_t thickness = map.dynamicTileTickness;
  int32_t n = 0;
  // If any of the three settings is zero or negative there is no poison and the whole area is
  // returned; this also keeps the division by `gap` valid.
  if (gap > 0 && layers > 0 && thickness > 0) {
    const int32_t tick = Tick(context);
    n = std::min(tick / gap, layers);
    // After the last layer nothing more is added. Without a template the lookahead is 0, and the
    // remainder can't exceed `gap`, so the next layer is not counted.
    if (includePotentialNextLayer && n < layers &&
        tick % gap > gap - (template_ ? template_->ticksToCheckForIncomingPoison : 0)) {
      ++n;
    }
  }
  // If the layers cover more than half the width or height, the corners cross and IsOutsidePoison
  // is false for every point.
  const int64_t h = common::WrapMul(n, thickness);
  return {LongPosition(h + whole.bottomLeft.x, h + whole.bottomLeft.y),
          LongPosition(whole.topRight.x - h, whole.topRight.y - h)};
}

// True means free of poison. The comparisons are strict, so a point exactly on the border counts
// as poisoned.
bool SurviveBehaviourTO::IsOutsidePoison(const PoisonFreeArea& area, const LongPosition& p) {
  return area.bottomLeft.x < p.x && p.x < area.topRight.x && area.bottomLeft.y < p.y &&
         p.y < area.topRight.y;
}

// Points 0 and 1 are not tested, so a path of up to two points is kept wherever it leads. From
// point 2 on, testing the points covers the lines between them too, since a line between two
// points inside a rectangle stays inside. One bad point drops the whole path.
void SurviveBehaviourTO::CheckPathDoesNotEnterPoison(TrelkTO& trelk, const PoisonFreeArea& area) {
  for (size_t i = 2; i < trelk.pathPoints.size(); ++i) {
    if (!IsOutsidePoison(area, trelk.pathPoints[i])) {
      trelk.pathPoints.clear();
      return;
    }
  }
}

// One enemy nearer than `runFromEnemiesDistance` with at least the bot's own power is enough;
// equal power already means running.
bool SurviveBehaviourTO::ShouldRun(TrelkTO& trelk, BattleProcessContext& context) {
  const int32_t own = CalculateTrelkPowerScore(context, trelk);
  for (TrelkTO& x : context.progress->trelks) {
    if (SameTeam(context, x.mappedPlayerId, trelk.mappedPlayerId) || !x.trelkPosition) continue;
    if (LongPosition::Distance(*x.trelkPosition, HeadOf(trelk)) >=
        template_->runFromEnemiesDistance) {
      continue;
    }
    if (CalculateTrelkPowerScore(context, x) >= own) return true;
  }
  return false;
}

TrelkTO* SurviveBehaviourTO::PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context) {
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  std::vector<Scored> candidates;
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, v] : scores) {
    // No last-life scaling here, so the target value and the raw power are the same number.
    if (isCandidate(*x)) candidates.push_back({x, v, v});
  }
  return PickByAdvantage(context, CalculateTrelkPowerScore(context, trelk), scores, candidates);
}

Stage SurviveBehaviourTO::PickRandomStage(TrelkTO& trelk, BattleProcessContext& context) {
  BattleOngoingTO& p = *context.progress;
  // RunAway is there from the start, so the list is not empty. The draw picks by index, so the
  // order of the pushes decides which stage a given draw means.
  std::vector<Stage> possible{Stage::RunAway};
  if (p.GetClosestEnemyTower(trelk.mappedPlayerId, HeadOf(trelk)) != nullptr) {
    possible.push_back(Stage::AttackTowerBox);
  }
  if (p.GetClosestEnemyTrelk(trelk) != nullptr) possible.push_back(Stage::AttackEnemy);
  if (p.GetClosestInvisibleTile(HeadOf(trelk))) possible.push_back(Stage::Hide);
  return possible[PickAmong(context, possible.size(), false)];
}

std::string SurviveBehaviourTO::PickNextStage(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  Stage stage;
  if (Draw(context, 0, 100) < t.percentageChanceToChooseWrongStage) {
    stage = PickRandomStage(trelk, context);
  } else if (ShouldRun(trelk, context)) {
    // A strong enemy close by outranks every other aim, towers included.
    stage = Stage::RunAway;
  } else if (context.progress->GetClosestEnemyTower(trelk.mappedPlayerId, HeadOf(trelk)) != nullptr) {
    stage = Stage::AttackTowerBox;
  } else if (StrongerThanEnemies(context, trelk, t.percentageScoreForOwnTrelk)) {
    // Reached only when no enemy tower was found, so outside the random pick towers come before
    // enemy chains.
    stage = Stage::AttackEnemy;
  } else if (modes::ShouldHide(context, trelk, t.itemsToCollectWhenRunning,
                               t.distanceAroundTrelksToConsiderForTeamScores,
                               t.runFromEnemiesDistance)) {
    stage = Stage::Hide;
  } else {
    stage = Stage::RunAway;
  }
  return kStageNames[static_cast<size_t>(stage)];
}

// Returns a pointer into `progress->towers`, or null when no living enemy tower stands inside
// `area`. On equal distances the earlier tower in the list is kept.
HeroTO* SurviveBehaviourTO::GetClosestEnemyTowerNotInPoison(BattleProcessContext& context,
                                                            int32_t mappedPlayerId,
                                                            const LongPosition& position,
                                                            const PoisonFreeArea& area) {
  HeroTO* best = nullptr;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (HeroTO& tower : context.progress->towers) {
    if (tower.hp <= 0 || !tower.position) continue;
    if (context.progress->ArePlayersOnSameTeam(mappedPlayerId, tower.mappedPlayerId)) continue;
    if (!IsOutsidePoison(area, *tower.position)) continue;
    const int64_t d = LongPosition::Distance(position, *tower.position);
    if (d < bestDistance) {
      best = &tower;
      bestDistance = d;
    }
  }
  return best;
}

std::optional<LongPosition> SurviveBehaviourTO::FindPositionToMoveToWhilstAttackingTower(
    TrelkTO& trelk, BattleProcessContext& context, const PoisonFreeArea& area) {
  const auto& t = *template_;
  const LongPosition head = HeadOf(trelk);
  auto* item = context.progress->GetClosestItemWithPriorities(t.itemsToCollectEnRoute, head,
                                                              t.itemsToCollectEnRoute);
  // A near item is returned even when a path exists. It is not tested for poison here;
  // takeOrWander does that in Behave.
  if (item != nullptr && item->position &&
      LongPosition::Distance(head, *item->position) < t.enRouteItemsDistance) {
    return *item->position;
  }
  HeroTO* tower = GetClosestEnemyTowerNotInPoison(context, trelk.mappedPlayerId, head, area);
  // A tower is approached only without a path, so a walk already under way is not aimed anew. The
  // empty result then makes takeOrWander leave that path alone.
  if (tower == nullptr || !trelk.pathPoints.empty()) return std::nullopt;
  // Stands 500 further off than the gap to enemy chains: a gap of 1500 becomes 2000. The point can
  // lie in poison even though the tower does not, which is another reason for the caller's check.
  return GetPositionNearHeroToMoveTo(context, trelk, *tower, GapOf(context, trelk, t) + 500);
}

BehaviourReturnCode SurviveBehaviourTO::Behave(BehaviourContext& bc, ReActor& reactor) {
  if (!template_ || bc.trelk == nullptr) return BehaviourReturnCode::Success;
  BattleProcessContext& context = *bc.battleProcessContext;
  TrelkTO& trelk = *bc.trelk;
  const ai::ObstacleMemoScope obstacles(context);
  const auto& t = *template_;
  // Goals are tested against `safe`, so the bot does not head for ground about to be lost; paths
  // are tested against `current`, so they may still cross that ground.
  const PoisonFreeArea current = GetPoisonFreeArea(context, false);
  const PoisonFreeArea safe = GetPoisonFreeArea(context, true);
  // Passes on the path-change limits; tryMove does not, so the stages call it behind `canChange`.
  // Both check the path right after setting it.
  const auto attemptMove = [&](const LongPosition& to) {
    AttemptMoveToPosition(context, trelk, to, t.minTicksBetweenChangePath, t.minDistanceToPathEnd);
    CheckPathDoesNotEnterPoison(trelk, current);
  };
  const auto tryMove = [&](const LongPosition& to) {
    MoveToPosition(context, trelk, to);
    CheckPathDoesNotEnterPoison(trelk, current);
  };
  const auto randomSafe = [&] { return GetRandomLocation(context, safe.topRight, safe.bottomLeft); };
  const auto canChange = [&](int64_t d) {
    return CanChangePath(context, trelk, t.minTicksBetweenChangePath, d);
  };
  // A found position in the safe area is taken; else a pathless bot walks
  // to a random safe point.
  const auto takeOrWander = [&](const OptPos& p, bool attemptRandom) {
    if (p && IsOutsidePoison(safe, *p)) {
      tryMove(*p);
    } else if (trelk.pathPoints.empty()) {
      if (attemptRandom) {
        attemptMove(randomSafe());
      } else {
        tryMove(randomSafe());
      }
    }
  };
  const std::optional<size_t> stage =
      RunStageFrame(context, trelk, kStageNames, kStageNames[0], t.initialStageLengthTicks,
                    t.minTicksBetweenStageChanges, [&] { return PickNextStage(trelk, context); });
  if (stage) {
    switch (static_cast<Stage>(*stage)) {
      case Stage::InitialStage: {
        auto* item = context.progress->GetClosestItemWithPriorities(
            t.initialItemsToCollect, HeadOf(trelk), t.iniitalPriorityItems);
        if (item != nullptr && item->position && IsOutsidePoison(safe, *item->position)) {
          attemptMove(*item->position);
        } else if (trelk.pathPoints.empty()) {
          attemptMove(randomSafe());
        }
        break;
      }
      case Stage::AttackEnemy:
        if (canChange(t.minDistanceToPathEnd)) {
          TrelkTO* target = PickTrelkToAttack(trelk, context);
          // It is the target's own position that is tested, not the point near it that the bot
          // will walk to.
          if (target != nullptr && target->trelkPosition &&
              IsOutsidePoison(safe, *target->trelkPosition)) {
            tryMove(GetPositionNearTrelkToMoveTo(context, trelk, *target, GapOf(context, trelk, t)));
          } else if (trelk.pathPoints.empty()) {
            tryMove(randomSafe());
          }
        }
        break;
      case Stage::RunAway:
        if (canChange(t.minDistanceToPathEnd)) {
          // The last argument confines the search to the safe area. Area takes the bottom left
          // corner first, while GetRandomLocation is given the top right one first.
          takeOrWander(FindPositionToRunTo(context, trelk, t.distanceFromEdgeConsideredBlocking,
                                           t.distanceEnemyTrelksConsideredBlocking,
                                           t.itemsToCollectWhenRunning,
                                           t.gapToEnemyMelee + t.gapToEnemyRange / 2,
                                           Area{safe.bottomLeft, safe.topRight}),
                       true);
        }
        break;
      case Stage::Hide:
        if (canChange(t.distanceToSearchWhenHiding)) {
          takeOrWander(FindHidingPosition(context, trelk, t.distanceToSearchWhenHiding,
                                          t.itemsToCollectWhenRunning, GapOf(context, trelk, t)),
                       true);
        }
        break;
      case Stage::AttackTowerBox:
        if (canChange(t.minDistanceToPathEnd)) {
          takeOrWander(FindPositionToMoveToWhilstAttackingTower(trelk, context, safe), true);
        }
        break;
    }
  }
  // Holds pointers into the template, so it must not outlive it.
  const TailSettings tail = TailOf(t);
  // The steps of RunTail are spelled out here so that the moves go through the poison check. The
  // pickup does not ask `canChange`, so it can replace the path the stage has just set.
  if (OptPos item = EnRouteItem(context, trelk, tail)) tryMove(*item);
  // Being in poison matters only without a path: a bot already walking goes on. A path cleared by
  // the poison check earlier in this tick counts as none, so the bot gets a new goal at once.
  if ((trelk.pathPoints.empty() && !IsOutsidePoison(safe, HeadOf(trelk))) ||
      OnSamePathAsAllyTrelk(context, trelk)) {
    attemptMove(randomSafe());
  }
  // Comes last, so the actions work with the path as the moves above left it.
  TailActions(context, reactor, trelk, tail, true, nullptr);
  return BehaviourReturnCode::Success;
}

}  // namespace trelk::model

namespace trelk::gameconfig::behaviours {
std::unique_ptr<protobuf::IPolyMessage> SurviveBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::SurviveBehaviourTO>(*this);
}
}  // namespace trelk::gameconfig::behaviours

PB_DEFINE_POLY(trelk::gameconfig::behaviours::SurviveBehaviourTemplate);
PB_DEFINE_POLY(trelk::model::SurviveBehaviourTO);
