/*
 * Plays one tick of a bot that guards its own base and goes for enemy towers and bases. Behave
 * lets the stage frame keep the current stage or ask PickNextStage for a new one, sets a path that
 * suits it, and then runs the shared tail of moves and actions. The choice weighs base health,
 * nearby enemies and time left against state-based draws, so the order of the draws is part of the
 * behaviour. Path finders return no value both when there is no goal and when a running path
 * should be kept; goOrWander tells the two apart by the path points.
 */
#include "modes/mode_bot_towers.h"

#include <algorithm>
#include <limits>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/editor_points.h"

namespace trelk::model {

using namespace modes;
using Stage = TowersBehaviourTO::TowerStages;

namespace {

bool Closer(const TrelkTO& trelk, const HeroTO& hero, int64_t r) {
  // A hero without a position is never closer, and a distance of exactly r does not count.
  return hero.position && LongPosition::Distance(HeadOf(trelk), *hero.position) < r;
}

bool EnemyNear(BattleProcessContext& context, const TrelkTO& trelk, const HeroTO& base,
               int64_t range) {
  return base.position &&
         !context.progress->GetEnemyTrelksInRange(trelk.mappedPlayerId, *base.position, range)
              .empty();
}

// The tower a bot's attack prefers; most ticks no attack is possible and it
// is not looked for.
HeroTO* ClosestEnemyTower(BattleProcessContext& context, const TrelkTO& trelk) {
  return context.progress->GetClosestEnemyTower(trelk.mappedPlayerId, HeadOf(trelk));
}

int32_t EnemyTrelksNear(BattleProcessContext& context, const TrelkTO& trelk, const HeroTO& base,
                        int64_t range) {
  if (!base.position) return 0;
  return static_cast<int32_t>(
      context.progress->GetEnemyTrelksInRange(trelk.mappedPlayerId, *base.position, range).size());
}

}  // namespace

// The strip takes the full width and the middle half of the height, borders excluded: for 6000 by
// 8000, x lies between -3000 and 3000 and y between -2000 and 2000. Without a playable area both
// sizes are 0 and no point passes.
bool TowersBehaviourTO::IsInCenterHalf(const TrelkTO& trelk, const gameconfig::MapTemplate& map) {
  const int64_t w = map.playableArea ? map.playableArea->x : 0;
  const int64_t h = map.playableArea ? map.playableArea->y : 0;
  const LongPosition& p = HeadOf(trelk);
  return -w / 2 < p.x && p.x < w / 2 && -h / 4 < p.y && p.y < h / 4;
}

int32_t TowersBehaviourTO::GetTowerPlayerId(const gameconfig::EditorPoint& point) {
  if (point.pointType != gameconfig::EditorPointType::Tower || !point.data) return -1;
  const auto* data = point.data.As<gameconfig::TowerEditorPointData>();
  return data != nullptr ? data->playerId : -1;
}

bool TowersBehaviourTO::EnemyBaseIsNearby(TrelkTO& trelk, BattleProcessContext& context) {
  HeroTO* e = context.progress->GetEnemyBase(trelk);
  return e != nullptr && Closer(trelk, *e, template_->distanceToCastSpellAgainstEnemy);
}

bool TowersBehaviourTO::OwnBaseIsVulnerable(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  HeroTO* o = context.progress->GetBaseForTrelk(trelk);
  // Both must hold: low health with no enemy around the base does not make it vulnerable.
  return o != nullptr && HealthPercentage(*o) <= t.minHealthForBaseToBeConsideredVunerable &&
         EnemyNear(context, trelk, *o, t.distanceToCheckAroundBasesForPotentialAttackingEnemies);
}

// Percent chance to attack while the own base is in danger. With the own base at 20, the enemy
// base at 60, no closeness score and two attackers worth 5 each, the sum is 20 - 60 - 10 = -50,
// and -50 / 2 + 50 = 25.
int32_t TowersBehaviourTO::CalculateProbabilityShouldAttackWhenBaseVulnerable(
    TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  HeroTO* o = context.progress->GetBaseForTrelk(trelk);
  HeroTO* e = context.progress->GetEnemyBase(trelk);
  if (o == nullptr) return 1;
  const int32_t a = e != nullptr ? HealthPercentage(*e) : 0;
  // Without an enemy base both health values are 0, so only closeness to the own base and the
  // attackers count.
  const int32_t b = e != nullptr ? HealthPercentage(*o) : 0;
  const int32_t closeE =
      e != nullptr && Closer(trelk, *e, t.distanceToBaseToAwardExtraScore) ? t.extraScoreForCloseToBase : 0;
  const int32_t closeO =
      Closer(trelk, *o, t.distanceToBaseToAwardExtraScore) ? t.extraScoreForCloseToBase : 0;
  const int32_t n = EnemyTrelksNear(context, trelk, *o, t.distanceForTrelksToBeConsideredAttacking);
  const int32_t sum = common::WrapSub(
      common::WrapSub(common::WrapSub(common::WrapAdd(b, closeE), a), closeO),
      common::WrapMul(n, t.scoreForEachAttackingTrelk));
  // Halving brings a health difference of -100 to 100 into 0 to 100. The lower bound of 1 keeps a
  // small chance to attack, since PickNextStage attacks on draws below the result.
  return std::max(std::min(common::WrapAdd(sum / 2, 50), 100), 1);
}

// Percent chance to attack while the own base is not in danger; it grows as the enemy base
// weakens. With that base at 70, a closeness score of 10, no bonus and a minimum of 25, the result
// is max(30 + 10, 25) = 40. A missing enemy base counts as health 0.
int32_t TowersBehaviourTO::CalculateProbabilityShouldAttackWhenBaseNotVulnerable(
    TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  HeroTO* e = context.progress->GetEnemyBase(trelk);
  const int32_t a = e != nullptr ? HealthPercentage(*e) : 0;
  const int32_t closeE =
      e != nullptr && Closer(trelk, *e, t.distanceToBaseToAwardExtraScore) ? t.extraScoreForCloseToBase : 0;
  const int32_t bonus = GetClosestDeadEnemyTowerPosition(trelk, context)
                            ? t.bonusScoreWhenTowersDestroyedAndBaseNotVulnerable
                            : 0;
  const int32_t p = std::min(common::WrapAdd(common::WrapAdd(100 - a, closeE), bonus), 100);
  // The minimum gets the bonus too and is not capped, so the result may pass 100; draws stop at
  // 99, so that still means attack.
  return std::max(p, common::WrapAdd(t.minPercentageAttackBaseWhenOwnBaseNotVulnerable, bonus));
}

bool TowersBehaviourTO::ShouldAttackEnemyBaseInEndGame(TrelkTO& trelk,
                                                       BattleProcessContext& context) {
  const auto& t = *template_;
  HeroTO* o = context.progress->GetBaseForTrelk(trelk);
  if (o == nullptr) return false;
  HeroTO* e = context.progress->GetEnemyBase(trelk);
  const int32_t a = e != nullptr ? HealthPercentage(*e) : 0;
  const int32_t b = e != nullptr ? HealthPercentage(*o) : 0;
  if (a < b) return true;
  // With a limit of 10, enemy 65 against own 50 means defend, while 55 against 50 leaves the
  // choice to whether an enemy is near the own base.
  if (a - b > t.healthPercentageDiffConsideredClose) return false;
  return EnemyNear(context, trelk, *o, t.distanceToCheckAroundBasesForPotentialAttackingEnemies);
}

bool TowersBehaviourTO::AnyEnemyTowersDestroyed(int32_t mappedPlayerId,
                                                BattleProcessContext& context) {
  BattleOngoingTO& p = *context.progress;
  int32_t count = 0;
  for (const HeroTO& tower : p.towers) {
    if (p.ArePlayersOnSameTeam(mappedPlayerId, tower.mappedPlayerId)) continue;
    ++count;
    if (!tower.IsAlive(p.tickNum)) return true;
  }
  // A destroyed tower may also be gone from the list, so the entries left are compared with one
  // team's share of the map's tower points: with 4 points and 2 teams, 1 enemy entry is below 2.
  const auto& points =
      context.tickConstants->mapTemplate->GetTowersOrBases(gameconfig::EditorPointType::Tower);
  return count < common::SafeDiv(static_cast<int32_t>(points.size()), p.NumberOfTeams());
}

std::optional<LongPosition> TowersBehaviourTO::GetClosestDeadEnemyTowerPosition(
    TrelkTO& trelk, BattleProcessContext& context) {
  BattleOngoingTO& p = *context.progress;
  std::optional<LongPosition> best;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  // Walks the map's points, not the tower list, so a tower without an entry counts as destroyed
  // and its place is still known.
  for (const gameconfig::EditorPoint& point :
       context.tickConstants->mapTemplate->GetTowersOrBases(gameconfig::EditorPointType::Tower)) {
    if (!point.position) continue;
    HeroTO* tower = p.GetTowerFromEditorPoint(point);
    if (tower != nullptr && tower->IsAlive(p.tickNum)) continue;
    if (p.ArePlayersOnSameTeam(trelk.mappedPlayerId, GetTowerPlayerId(point))) continue;
    const int64_t d = LongPosition::Distance(HeadOf(trelk), *point.position);
    if (d < bestDistance) {
      bestDistance = d;
      best = *point.position;
    }
  }
  return best;
}

bool TowersBehaviourTO::ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context) {
  const int32_t own = CalculateTrelkPowerScore(context, trelk);
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, v] : scores) {
    if (!isCandidate(*x) || !IsInCenterHalf(*x, map)) continue;
    // Both sums are taken from the candidate's side, so the bot's own score joins the candidate's
    // foes. With own 50, foes 30, candidate 60 and its allies 15, 80 > 75 returns true.
    const int32_t allies = modes::TotalScoreOfTrelksNearby(context, *x, scores, true);
    const int32_t foes = modes::TotalScoreOfTrelksNearby(context, *x, scores, false);
    if (common::WrapAdd(own, foes) > common::WrapAdd(v, allies)) return true;
  }
  return false;
}

TrelkTO* TowersBehaviourTO::PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context) {
  // Here the bot itself must stand in the central strip, whereas ShouldAttackEnemy tests the
  // enemy. With no target and no path, Behave sends the bot to a random point of that strip.
  if (!IsInCenterHalf(trelk, *context.tickConstants->mapTemplate)) return nullptr;
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  std::vector<Scored> candidates;
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, v] : scores) {
    if (isCandidate(*x)) candidates.push_back({x, v, v});
  }
  return PickByAdvantage(context, CalculateTrelkPowerScore(context, trelk), scores, candidates);
}

Stage TowersBehaviourTO::PickRandomStage(TrelkTO& trelk, BattleProcessContext& context) {
  BattleOngoingTO& p = *context.progress;
  // These three are added without a condition, so the list is never empty. The drawn index picks
  // by position, so reordering the entries changes which stage a draw gives.
  std::vector<Stage> possible{Stage::ItemHunt, Stage::Defend, Stage::AttackBase};
  if (p.GetClosestEnemyTrelk(trelk) != nullptr) possible.push_back(Stage::AttackEnemy);
  if (p.GetClosestInvisibleTile(HeadOf(trelk))) possible.push_back(Stage::Hide);
  if (p.GetClosestEnemyTower(trelk.mappedPlayerId, HeadOf(trelk)) != nullptr) {
    possible.push_back(Stage::AttackTower);
  }
  return possible[PickAmong(context, possible.size(), true)];
}

std::string TowersBehaviourTO::PickNextStage(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  const auto attack = [&] {
    return AnyEnemyTowersDestroyed(trelk.mappedPlayerId, context) ? Stage::AttackBase
                                                                   : Stage::AttackTower;
  };
  Stage stage;
  // Draws run from 0 to 99, so a chance of 10 makes draws 0 to 9 pick a random stage.
  if (Draw(context, 0, 100) < t.percentageChanceToChooseWrongStage) {
    stage = PickRandomStage(trelk, context);
  } else if (common::WrapAdd(Tick(context), t.numTicksConsideredNearEndOfBattle) >=
             context.tickConstants->battleInitSettings->durationInTicks) {
    // With a duration of 3600 ticks and 600 counted as near the end, this branch applies from tick
    // 3000 on.
    stage = ShouldAttackEnemyBaseInEndGame(trelk, context) ? Stage::AttackBase : Stage::Defend;
  } else if (OwnBaseIsVulnerable(trelk, context)) {
    const int32_t p = CalculateProbabilityShouldAttackWhenBaseVulnerable(trelk, context);
    stage = Draw(context, 0, 100) >= p ? Stage::Defend : attack();
  } else {
    const int32_t p = CalculateProbabilityShouldAttackWhenBaseNotVulnerable(trelk, context);
    if (Draw(context, 0, 100) < p) {
      stage = attack();
    } else if (ShouldAttackEnemy(trelk, context)) {
      stage = Stage::AttackEnemy;
    } else if (ShouldHide(context, trelk, t.itemsToCollectWhenRunning,
                          t.distanceFromEdgeConsideredBlocking,
                          t.distanceEnemyTrelksConsideredBlocking)) {
      stage = Stage::Hide;
    } else {
      stage = Stage::ItemHunt;
    }
  }
  // The enum value is the index, so the names must follow the order of TowerStages.
  return kStageNames[static_cast<size_t>(stage)];
}

std::optional<LongPosition> TowersBehaviourTO::FindPositionToMoveToWhilstDefendingBase(
    TrelkTO& trelk, BattleProcessContext& context) {
  return DefendBasePosition(context, trelk, *template_);
}

std::optional<LongPosition> TowersBehaviourTO::FindPositionToMoveToWhilstAttackingTower(
    TrelkTO& trelk, BattleProcessContext& context) {
  HeroTO* tower = context.progress->GetWeakestEnemyTower(trelk.mappedPlayerId, HeadOf(trelk));
  // A chain still on its way keeps its path, and no direction is drawn then.
  if (tower == nullptr || !tower->position || !trelk.pathPoints.empty()) return std::nullopt;
  const simulation::DirectionService dirs;
  const Direction d = dirs.GetRandomDirection(context);
  return dirs.GetPositionInDirection(*tower->position, d, GapOf(context, trelk, *template_) + 500);
}

std::optional<LongPosition> TowersBehaviourTO::FindPositionToMoveToWhilstAttackingBase(
    TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  HeroTO* o = context.progress->GetBaseForTrelk(trelk);
  HeroTO* e = context.progress->GetEnemyBase(trelk);
  if (o == nullptr || e == nullptr || !o->position || !e->position) return std::nullopt;
  const int64_t dO = LongPosition::Distance(HeadOf(trelk), *o->position);
  const int64_t dE = LongPosition::Distance(HeadOf(trelk), *e->position);
  const simulation::DirectionService dirs;
  const int64_t gap = GapOf(context, trelk, t);
  // Goes straight for the enemy base once it is near enough relative to the own one: with ratios 1
  // for own and 2 for enemy, distances of 9000 and 4000 give 9000 > 8000.
  if (common::WrapMul(static_cast<int64_t>(t.ownBaseAttackDirectRatio), dO) >
      common::WrapMul(static_cast<int64_t>(t.enemyBaseAttackDirectRatio), dE)) {
    if (!trelk.pathPoints.empty()) return std::nullopt;
    return dirs.GetPositionInDirection(*e->position, dirs.GetRandomDirection(context), gap + 1000);
  }
  // Otherwise the way leads through the place of the closest destroyed enemy tower. This comes
  // before the path test, so it can replace a running path.
  if (OptPos dead = GetClosestDeadEnemyTowerPosition(trelk, context)) return dead;
  if (!trelk.pathPoints.empty()) return std::nullopt;
  return dirs.GetPositionInDirection(*e->position, dirs.GetRandomDirection(context), gap + 500);
}

BehaviourReturnCode TowersBehaviourTO::Behave(BehaviourContext& bc, ReActor& reactor) {
  if (!template_ || bc.trelk == nullptr) return BehaviourReturnCode::Success;
  BattleProcessContext& context = *bc.battleProcessContext;
  TrelkTO& trelk = *bc.trelk;
  const ai::ObstacleMemoScope obstacles(context);
  const auto& t = *template_;
  const std::optional<size_t> stage =
      RunStageFrame(context, trelk, kStageNames, kStageNames[0], t.initialStageLengthTicks,
                    t.minTicksBetweenStageChanges, [&] { return PickNextStage(trelk, context); });
  const Area area = PlayableArea(context);
  // Halving only y gives the strip that IsInCenterHalf tests, so wandering there leads to where
  // PickTrelkToAttack accepts the bot.
  const LongPosition centralTopRight(area.topRight.x, area.topRight.y / 2);
  const LongPosition centralBottomLeft(area.bottomLeft.x, area.bottomLeft.y / 2);
  const auto canChange = [&](int64_t d) {
    return CanChangePath(context, trelk, t.minTicksBetweenChangePath, d);
  };
  // An empty p with path points left lets the current path go on; only an idle chain draws a
  // random point in the whole playable area.
  const auto goOrWander = [&](const OptPos& p) {
    if (p) {
      MoveToPosition(context, trelk, *p);
    } else if (trelk.pathPoints.empty()) {
      MoveToPosition(context, trelk, GetRandomLocation(context, area.topRight, area.bottomLeft));
    }
  };
  // Without a stage no path is chosen here, but the tail below still runs.
  if (stage) {
    switch (static_cast<Stage>(*stage)) {
      case Stage::ItemHunt: {
        auto* item = context.progress->GetClosestItemWithPriorities(
            t.initialItemsToCollect, HeadOf(trelk), t.iniitalPriorityItems);
        if (item != nullptr && item->position) {
          AttemptMoveToPosition(context, trelk, *item->position, t.minTicksBetweenChangePath,
                                t.minDistanceToPathEnd);
        } else if (trelk.pathPoints.empty()) {
          // The point is drawn before the call can apply its tick and distance limits, so the draw
          // is spent even if the path is not changed.
          AttemptMoveToPosition(context, trelk,
                                GetRandomLocation(context, centralTopRight, centralBottomLeft),
                                t.minTicksBetweenChangePath, t.minDistanceToPathEnd);
        }
        break;
      }
      case Stage::AttackEnemy:
        if (canChange(t.minDistanceToPathEnd)) {
          if (TrelkTO* target = PickTrelkToAttack(trelk, context)) {
            MoveToPosition(context, trelk,
                           GetPositionNearTrelkToMoveTo(context, trelk, *target,
                                                        GapOf(context, trelk, t)));
          } else if (trelk.pathPoints.empty()) {
            MoveToPosition(context, trelk,
                           GetRandomLocation(context, centralTopRight, centralBottomLeft));
          }
        }
        break;
      case Stage::Hide:
        // Uses the search distance, not the path-end distance of the other stages. With no hiding
        // place found, the path stays as it is.
        if (canChange(t.distanceToSearchWhenHiding)) {
          if (OptPos p = FindHidingPosition(context, trelk, t.distanceToSearchWhenHiding,
                                            t.itemsToCollectWhenRunning, GapOf(context, trelk, t))) {
            MoveToPosition(context, trelk, *p);
          }
        }
        break;
      case Stage::Defend:
        if (canChange(t.minDistanceToPathEnd)) {
          goOrWander(FindPositionToMoveToWhilstDefendingBase(trelk, context));
        }
        break;
      case Stage::AttackTower:
        if (canChange(t.minDistanceToPathEnd)) {
          goOrWander(FindPositionToMoveToWhilstAttackingTower(trelk, context));
        }
        break;
      case Stage::AttackBase:
        if (canChange(t.minDistanceToPathEnd)) {
          goOrWander(FindPositionToMoveToWhilstAttackingBase(trelk, context));
        }
        break;
    }
  }
  const TailSettings tail = TailOf(t);
  TailMoves(context, trelk, tail);
  // Read back from the chain and not from the local stage, which may be empty on this tick. The
  // literal compared below must match the entry in kStageNames.
  const std::optional<std::string>& current = Attrs(trelk).behaviourStage;
  const bool attackingBase = current && *current == "AttackBase";
  TailActions(context, reactor, trelk, tail, !attackingBase || EnemyBaseIsNearby(trelk, context),
              &ClosestEnemyTower);
  return BehaviourReturnCode::Success;
}

}  // namespace trelk::model

namespace trelk::gameconfig::behaviours {
std::unique_ptr<protobuf::IPolyMessage> TowersBehaviourTemplate::CreateBehaviourTO() const {
  // Behave does nothing without a template, so the new behaviour is given this one here; the
  // caller owns the result.
  return ai::WithTemplate<model::TowersBehaviourTO>(*this);
}
}  // namespace trelk::gameconfig::behaviours

PB_DEFINE_POLY(trelk::model::TowersBehaviourTO);
