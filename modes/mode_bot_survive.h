// The bot of the survival mode: keeps its targets and paths inside the
// rectangle the poison has not reached, looking ahead to the next layer.
#pragma once

#include "modes/mode_bot_frame.h"

namespace trelk::gameconfig::behaviours {

class SurviveBehaviourTemplate
    : public protobuf::PolyMessage<SurviveBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(SurviveBehaviourTemplate);
  TRELK_MODE_BOT_COMMON_MEMBERS;
  int32_t percentageScoreForOwnTrelk = 0;
  int32_t ticksToCheckForIncomingPoison = 0;
  PB_FIELDS(TRELK_MODE_BOT_FIELDS_1_18, TRELK_MODE_BOT_FIELD_19,
            PB_FIELD(20, percentageScoreForOwnTrelk), TRELK_MODE_BOT_FIELDS_LIVES_21_32,
            PB_FIELD(33, ticksToCheckForIncomingPoison))
  TRELK_FROZEN_CACHE(SurviveBehaviourTemplate);
};

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

// The rectangle believed free of poison; a plain value, never stored.
struct PoisonFreeArea {
  LongPosition bottomLeft;
  LongPosition topRight;
};

class SurviveBehaviourTO : public protobuf::PolyMessage<SurviveBehaviourTO, BehaviourTO> {
 public:
  enum class SurviveStages : int32_t {
    InitialStage = 0,
    AttackEnemy = 1,
    RunAway = 2,
    Hide = 3,
    AttackTowerBox = 4
  };
  static constexpr const char* kStageNames[] = {"InitialStage", "AttackEnemy", "RunAway", "Hide",
                                                "AttackTowerBox"};

  ai::SharedTemplate<gameconfig::behaviours::SurviveBehaviourTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  PoisonFreeArea GetPoisonFreeArea(const BattleProcessContext& context,
                                   bool includePotentialNextLayer) const;
  // Strictly inside: a point on the border counts as poisoned.
  static bool IsOutsidePoison(const PoisonFreeArea& area, const LongPosition& position);
  // Drops the whole path when a point from the third on lies in the poison.
  static void CheckPathDoesNotEnterPoison(TrelkTO& trelk, const PoisonFreeArea& area);
  std::string PickNextStage(TrelkTO& trelk, BattleProcessContext& context);
  SurviveStages PickRandomStage(TrelkTO& trelk, BattleProcessContext& context);
  bool ShouldRun(TrelkTO& trelk, BattleProcessContext& context);
  TrelkTO* PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context);
  std::optional<LongPosition> FindPositionToMoveToWhilstAttackingTower(
      TrelkTO& trelk, BattleProcessContext& context, const PoisonFreeArea& area);
  static HeroTO* GetClosestEnemyTowerNotInPoison(BattleProcessContext& context,
                                                 int32_t mappedPlayerId,
                                                 const LongPosition& position,
                                                 const PoisonFreeArea& area);
};

}  // namespace trelk::model

PB_EXTERN_POLY(trelk::gameconfig::behaviours::SurviveBehaviourTemplate);
PB_EXTERN_POLY(trelk::model::SurviveBehaviourTO);
