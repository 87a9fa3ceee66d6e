/*
 * Runs one tick of a bot that fights, flees or hides by comparing power scores. Behave lets
 * RunStageFrame keep or replace the stage, steers the bot according to that stage, and ends with
 * the shared tail. The choice to attack and the choice of whom to attack are separate:
 * ShouldAttackEnemy serves the stage pick, while PickTrelkToAttack scores everybody again when a
 * path is due. The stage itself is stored on the bot as a name taken from kStageNames.
 */
#include "modes/mode_bot_deathmatch.h"

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

using namespace modes;
using Stage = DeathmatchBehaviourTO::DeathmatchStages;

// Stops at the first candidate that is good enough, so the answer does not say who it was. With
// own 40, foes 10, v 30 and allies 20, both sides come to 50 and the bot attacks. Without
// candidates the answer is false.
bool DeathmatchBehaviourTO::ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context) {
  const int32_t own = CalculateTrelkPowerScore(context, trelk);
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, v] : scores) {
    if (!isCandidate(*x)) continue;
    // Both sums are seen from x: its allies count against the bot, its foes count for the bot.
    const int32_t allies = modes::TotalScoreOfTrelksNearby(context, *x, scores, true);
    const int32_t foes = modes::TotalScoreOfTrelksNearby(context, *x, scores, false);
    // An even match is enough.
    if (common::WrapAdd(own, foes) >= common::WrapAdd(v, allies)) return true;
  }
  return false;
}

// Returns the best candidate even when the odds are against the bot, and null when there is none.
// The score goes in twice because this mode does not scale it, so between equal advantages the
// weaker target wins.
TrelkTO* DeathmatchBehaviourTO::PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context) {
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  std::vector<Scored> candidates;
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, v] : scores) {
    if (isCandidate(*x)) candidates.push_back({x, v, v});
  }
  return PickByAdvantage(context, CalculateTrelkPowerScore(context, trelk), scores, candidates);
}

Stage DeathmatchBehaviourTO::PickRandomStage(TrelkTO& trelk, BattleProcessContext& context) {
  return PickRandomFightStage<Stage>(context, trelk);
}

std::string DeathmatchBehaviourTO::PickNextStage(TrelkTO& trelk, BattleProcessContext& context) {
  // Passed as a lambda so that the scoring runs when PickFightStage asks for it. template_ must be
  // set here, which Behave has checked.
  const Stage stage = PickFightStage<Stage>(context, trelk, *template_,
                                            [&] { return ShouldAttackEnemy(trelk, context); });
  return kStageNames[static_cast<size_t>(stage)];
}

BehaviourReturnCode DeathmatchBehaviourTO::Behave(BehaviourContext& bc, ReActor& reactor) {
  // Leaves before battleProcessContext is touched; past this point that pointer must be set.
  if (!template_ || bc.trelk == nullptr) return BehaviourReturnCode::Success;
  BattleProcessContext& context = *bc.battleProcessContext;
  TrelkTO& trelk = *bc.trelk;
  const ai::ObstacleMemoScope obstacles(context);
  const auto& t = *template_;
  // Empty on a tick that switches stage: the moves below are then skipped, but the tail still
  // runs. A new bot starts in AttackEnemy, the first name.
  const std::optional<size_t> stage =
      RunStageFrame(context, trelk, kStageNames, kStageNames[0], t.initialStageLengthTicks,
                    t.minTicksBetweenStageChanges, [&] { return PickNextStage(trelk, context); });
  const Area area = PlayableArea(context);
  // Asked only by the stages that approach: it is a configuration lookup.
  const auto gap = [&] { return GapOf(context, trelk, t); };
  // Looks at the path after any move above it, so a path that was just laid or is still being
  // walked is kept.
  const auto randomWhenPathless = [&] {
    if (trelk.pathPoints.empty()) {
      MoveToPosition(context, trelk, GetRandomLocation(context, area.topRight, area.bottomLeft));
    }
  };
  if (stage) {
    // The cast relies on the enum values matching the positions in kStageNames.
    switch (static_cast<Stage>(*stage)) {
      case Stage::AttackEnemy:
        if (CanChangePath(context, trelk, t.minTicksBetweenChangePath, t.minDistanceToPathEnd)) {
          if (TrelkTO* target = PickTrelkToAttack(trelk, context)) {
            MoveToPosition(context, trelk,
                           GetPositionNearTrelkToMoveTo(context, trelk, *target, gap()));
          }
          randomWhenPathless();
        }
        break;
      case Stage::RunAway:
        if (CanChangePath(context, trelk, t.minTicksBetweenChangePath, t.minDistanceToPathEnd)) {
          // Without a place to run to, the bot stays on its present path.
          if (OptPos p = FindPositionToRunTo(context, trelk, t.distanceFromEdgeConsideredBlocking,
                                             t.distanceEnemyTrelksConsideredBlocking,
                                             t.itemsToCollectWhenRunning,
                                             t.gapToEnemyMelee + t.gapToEnemyRange / 2)) {
            MoveToPosition(context, trelk, *p);
          }
        }
        break;
      case Stage::Hide:
        if (CanChangePath(context, trelk, t.minTicksBetweenChangePath,
                          t.distanceToSearchWhenHiding)) {
          // The search distance is also the limit within which an enemy or an item counts in
          // FindHidingPosition. The random move below is tried only after a hiding position was
          // found but left the bot without a path.
          if (OptPos p = FindHidingPosition(context, trelk, t.distanceToSearchWhenHiding,
                                            t.itemsToCollectWhenRunning, gap())) {
            MoveToPosition(context, trelk, *p);
            randomWhenPathless();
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
// The caller owns the new bot. It needs its template, since Behave does nothing without one.
std::unique_ptr<protobuf::IPolyMessage> DeathmatchBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::DeathmatchBehaviourTO>(*this);
}
}  // namespace trelk::gameconfig::behaviours

PB_DEFINE_POLY(trelk::gameconfig::behaviours::DeathmatchBehaviourTemplate);
PB_DEFINE_POLY(trelk::model::DeathmatchBehaviourTO);
