/*
 * Drives one chain through a tick of the lives mode: Behave asks RunStageFrame for the running
 * stage, lets that stage set a path, then runs the shared tail. When a new stage is due,
 * PickNextStage chooses it, attacking if ShouldAttackEnemy finds a favourable target; the attack
 * stage later uses PickTrelkToAttack to decide whom to approach. Both weigh the same power scores,
 * scaled for chains on their last life. The node itself holds just the template: the stage lives
 * in the chain's NPC attributes and the path in its `pathPoints`.
 */
#include "modes/mode_bot_kill_lives.h"

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/map_levels.h"
#include "simulation/win_conditions.h"

namespace trelk::model {

using namespace modes;
using Stage = KillLivesBehaviourTO::KillLivesStages;

namespace {

// Gives -1 when there is no level, no win condition or one of another kind; ScaledScore then
// leaves every score as it is.
int32_t Lives(const BattleProcessContext& context) {
  const gameconfig::MapLevelTemplate* level = context.tickConstants->mapLevelTemplate;
  if (level == nullptr || !level->winCondition) return -1;
  const auto* rule = level->winCondition.As<simulation::wins::KillPlayerTeam>();
  return rule != nullptr ? rule->totalPlayerLives : -1;
}

}  // namespace

// The last life is the one at deaths == lives - 1. With 3 lives, 2 deaths and a percentage of 50,
// a score of 400 becomes 400 * 50 / 100 = 200. With a single life the share applies from the first
// one, at 0 deaths.
int32_t KillLivesBehaviourTO::ScaledScore(BattleProcessContext& context, const TrelkTO& x,
                                          int32_t score) const {
  const int32_t lives = Lives(context);
  if (lives > 0 && x.GetDeaths() == lives - 1) {
    return common::SafeDiv(common::WrapMul(score, template_->percentageScoreForTrelkWithOneLive),
                           100);
  }
  return score;
}

// `allyTrelks` is relative to `x`, not to the bot: for an enemy `x`, false sums the chains
// opposing it. `x` itself and dead chains are left out. No distance is tested here, so the sum
// covers whatever `scores` holds.
int32_t KillLivesBehaviourTO::TotalScoreOfTrelksNearby(BattleProcessContext& context,
                                                       const TrelkTO& x, const PowerScores& scores,
                                                       bool allyTrelks) const {
  int32_t sum = 0;
  const model::TeamTest onTeam = model::TeamTest::AsFirst(*context.progress, x.mappedPlayerId);
  for (const auto& [y, score] : scores) {
    if (y->mappedPlayerId == x.mappedPlayerId || y->IsDead()) continue;
    if (onTeam(y->mappedPlayerId) != allyTrelks) continue;
    sum = common::WrapAdd(sum, ScaledScore(context, *y, score));
  }
  return sum;
}

// One favourable candidate is enough, and a tie is not favourable: own 500 with foes 200 against v
// 400 with allies 300 gives 700 > 700, so that candidate does not justify an attack.
bool KillLivesBehaviourTO::ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context) {
  const int32_t own = ScaledScore(context, trelk, CalculateTrelkPowerScore(context, trelk));
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, score] : scores) {
    if (!isCandidate(*x)) continue;
    const int32_t v = ScaledScore(context, *x, score);
    const int32_t allies = TotalScoreOfTrelksNearby(context, *x, scores, true);
    const int32_t foes = TotalScoreOfTrelksNearby(context, *x, scores, false);
    if (common::WrapAdd(own, foes) > common::WrapAdd(v, allies)) return true;
  }
  return false;
}

TrelkTO* KillLivesBehaviourTO::PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context) {
  const int32_t own = ScaledScore(context, trelk, CalculateTrelkPowerScore(context, trelk));
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  TrelkTO* best = nullptr;
  // Starting both at the minimum, with >= on the gap, means the first candidate is accepted
  // whatever its score, so the result is null only when no candidate passes the test. There is no
  // threshold: the best target may still have a negative advantage.
  int32_t bestScore = std::numeric_limits<int32_t>::min();
  int32_t bestGap = std::numeric_limits<int32_t>::min();
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, score] : scores) {
    if (!isCandidate(*x)) continue;
    const int32_t v = ScaledScore(context, *x, score);
    const int32_t allies = TotalScoreOfTrelksNearby(context, *x, scores, true);
    const int32_t foes = TotalScoreOfTrelksNearby(context, *x, scores, false);
    const int32_t advantage =
        common::WrapAdd(common::WrapSub(common::WrapSub(own, v), allies), foes);
    // The gap uses the unscaled score. With own 500, equal sums around them and two targets both
    // worth v 400, one of raw 400 and one scaled down from 800, the gaps are 100 and -300, so the
    // first wins.
    const int32_t gap = common::WrapSub(own, score);
    if (advantage > bestScore || (advantage == bestScore && gap >= bestGap)) {
      best = x;
      bestScore = advantage;
      bestGap = gap;
    }
  }
  return best;
}

// RunAway is a candidate in any case, so there is something to pick; InitialStage is not among the
// candidates.
Stage KillLivesBehaviourTO::PickRandomStage(TrelkTO& trelk, BattleProcessContext& context) {
  return PickRandomFightStage<Stage>(context, trelk);
}

std::string KillLivesBehaviourTO::PickNextStage(TrelkTO& trelk, BattleProcessContext& context) {
  const Stage stage = PickFightStage<Stage>(context, trelk, *template_,
                                            [&] { return ShouldAttackEnemy(trelk, context); });
  // The enum value is the index into `kStageNames`, so the two must keep the same order.
  return kStageNames[static_cast<size_t>(stage)];
}

std::optional<LongPosition> KillLivesBehaviourTO::FindPositionToMoveToWhilstHiding(
    TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  return FindHidingPosition(context, trelk, t.distanceToSearchWhenHiding,
                            t.itemsToCollectWhenRunning, GapOf(context, trelk, t));
}

BehaviourReturnCode KillLivesBehaviourTO::Behave(BehaviourContext& bc, ReActor& reactor) {
  // The stage methods dereference `template_` unchecked, so this test has to come before any of
  // them.
  if (!template_ || bc.trelk == nullptr) return BehaviourReturnCode::Success;
  BattleProcessContext& context = *bc.battleProcessContext;
  TrelkTO& trelk = *bc.trelk;
  // Named so that it lasts until Behave returns; an unnamed temporary would end at once.
  const ai::ObstacleMemoScope obstacles(context);
  const auto& t = *template_;
  // The lambda is only borrowed by StagePicker, which is enough because it lives until this call
  // ends. An empty result means the tick went into a stage change: the switch is skipped, but the
  // tail still runs.
  const std::optional<size_t> stage =
      RunStageFrame(context, trelk, kStageNames, kStageNames[0], t.initialStageLengthTicks,
                    t.minTicksBetweenStageChanges, [&] { return PickNextStage(trelk, context); });
  const Area area = PlayableArea(context);
  // Asked only by the stages that approach: it is a configuration lookup.
  const auto gap = [&] { return GapOf(context, trelk, t); };
  if (stage) {
    switch (static_cast<Stage>(*stage)) {
      case Stage::InitialStage: {
        auto* item = context.progress->GetClosestItemWithPriorities(
            t.initialItemsToCollect, HeadOf(trelk), t.iniitalPriorityItems);
        // A listed item is tried on each tick of this stage, with the path-change limits passed
        // along. The random walk starts only without a path, so it is not redirected every tick.
        if (item != nullptr && item->position) {
          AttemptMoveToPosition(context, trelk, *item->position, t.minTicksBetweenChangePath,
                                t.minDistanceToPathEnd);
        } else if (trelk.pathPoints.empty()) {
          AttemptMoveToPosition(context, trelk,
                                GetRandomLocation(context, area.topRight, area.bottomLeft),
                                t.minTicksBetweenChangePath, t.minDistanceToPathEnd);
        }
        break;
      }
      case Stage::AttackEnemy:
        // Asking first saves the target search and the random draw when the path may not change.
        if (CanChangePath(context, trelk, t.minTicksBetweenChangePath, t.minDistanceToPathEnd)) {
          if (TrelkTO* target = PickTrelkToAttack(trelk, context)) {
            MoveToPosition(context, trelk,
                           GetPositionNearTrelkToMoveTo(context, trelk, *target, gap()));
          } else if (trelk.pathPoints.empty()) {
            MoveToPosition(context, trelk, GetRandomLocation(context, area.topRight, area.bottomLeft));
          }
        }
        break;
      case Stage::RunAway:
        if (CanChangePath(context, trelk, t.minTicksBetweenChangePath, t.minDistanceToPathEnd)) {
          // Only the ranged gap is halved: 300 for melee and 1000 for range give 800. Without a
          // position the present path is kept.
          if (OptPos p = FindPositionToRunTo(context, trelk, t.distanceFromEdgeConsideredBlocking,
                                             t.distanceEnemyTrelksConsideredBlocking,
                                             t.itemsToCollectWhenRunning,
                                             t.gapToEnemyMelee + t.gapToEnemyRange / 2)) {
            MoveToPosition(context, trelk, *p);
          }
        }
        break;
      case Stage::Hide:
        // Hiding passes its search distance as the path-end limit, in place of
        // `minDistanceToPathEnd`.
        if (CanChangePath(context, trelk, t.minTicksBetweenChangePath,
                          t.distanceToSearchWhenHiding)) {
          if (OptPos p = FindPositionToMoveToWhilstHiding(trelk, context)) {
            MoveToPosition(context, trelk, *p);
          }
        }
        break;
    }
  }
  RunTail(context, reactor, trelk, t);
  return BehaviourReturnCode::Success;
}

}  // namespace trelk::model

namespace trelk::gameconfig::behaviours {
std::unique_ptr<protobuf::IPolyMessage> KillLivesBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::KillLivesBehaviourTO>(*this);
}
}  // namespace trelk::gameconfig::behaviours

PB_DEFINE_POLY(trelk::gameconfig::behaviours::KillLivesBehaviourTemplate);
PB_DEFINE_POLY(trelk::model::KillLivesBehaviourTO);
