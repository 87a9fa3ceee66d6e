// The bot of the lives mode: collects first, then attacks, runs or hides,
// weighing each chain's power by whether it is on its last life.
#pragma once

#include "modes/mode_bot_frame.h"

namespace trelk::gameconfig::behaviours {

// The template's own field takes number 20, between the shared fields 19 and 21 to 32, so the
// numbers run from 1 to 32 without a gap. They identify the fields in encoded data, so an existing
// number must keep its meaning.
class KillLivesBehaviourTemplate
    : public protobuf::PolyMessage<KillLivesBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(KillLivesBehaviourTemplate);
  TRELK_MODE_BOT_COMMON_MEMBERS;
  // In percent: 100 leaves the score unchanged, while the default of 0 makes a chain on its last
  // life count for nothing.
  int32_t percentageScoreForTrelkWithOneLive = 0;
  PB_FIELDS(TRELK_MODE_BOT_FIELDS_1_18, TRELK_MODE_BOT_FIELD_19,
            PB_FIELD(20, percentageScoreForTrelkWithOneLive), TRELK_MODE_BOT_FIELDS_LIVES_21_32)
  TRELK_FROZEN_CACHE(KillLivesBehaviourTemplate);
};

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

class KillLivesBehaviourTO : public protobuf::PolyMessage<KillLivesBehaviourTO, BehaviourTO> {
 public:
  // The values index `kStageNames` and must stay consecutive from 0. The stage is stored by name,
  // so renaming an entry also affects chains that already carry the old name.
  enum class KillLivesStages : int32_t { InitialStage = 0, AttackEnemy = 1, RunAway = 2, Hide = 3 };
  static constexpr const char* kStageNames[] = {"InitialStage", "AttackEnemy", "RunAway", "Hide"};

  // Behave checks this before use; a direct caller of the stage methods must make sure it is set.
  ai::SharedTemplate<gameconfig::behaviours::KillLivesBehaviourTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  std::string PickNextStage(TrelkTO& trelk, BattleProcessContext& context);
  KillLivesStages PickRandomStage(TrelkTO& trelk, BattleProcessContext& context);
  bool ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context);
  TrelkTO* PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context);
  std::optional<LongPosition> FindPositionToMoveToWhilstHiding(TrelkTO& trelk,
                                                               BattleProcessContext& context);
  // The scaled score: on its last life a chain counts the template's share.
  int32_t ScaledScore(BattleProcessContext& context, const TrelkTO& x, int32_t score) const;
  int32_t TotalScoreOfTrelksNearby(BattleProcessContext& context, const TrelkTO& x,
                                   const modes::PowerScores& scores, bool allyTrelks) const;
};

}  // namespace trelk::model

PB_EXTERN_POLY(trelk::gameconfig::behaviours::KillLivesBehaviourTemplate);
PB_EXTERN_POLY(trelk::model::KillLivesBehaviourTO);
