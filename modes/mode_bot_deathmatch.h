// The bot of the deathmatch mode: attacks on an even match, else hides or
// runs; every power score counts unscaled.
#pragma once

#include "modes/mode_bot_frame.h"

namespace trelk::gameconfig::behaviours {

// No field 20: one in the input is skipped like any unknown field.
class DeathmatchBehaviourTemplate
    : public protobuf::PolyMessage<DeathmatchBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(DeathmatchBehaviourTemplate);
  TRELK_MODE_BOT_COMMON_MEMBERS;
  PB_FIELDS(TRELK_MODE_BOT_FIELDS_1_18, TRELK_MODE_BOT_FIELDS_LIVES_TAIL)
  TRELK_FROZEN_CACHE(DeathmatchBehaviourTemplate);
};

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

class DeathmatchBehaviourTO : public protobuf::PolyMessage<DeathmatchBehaviourTO, BehaviourTO> {
 public:
  enum class DeathmatchStages : int32_t { AttackEnemy = 0, RunAway = 1, Hide = 2 };
  static constexpr const char* kStageNames[] = {"AttackEnemy", "RunAway", "Hide"};

  ai::SharedTemplate<gameconfig::behaviours::DeathmatchBehaviourTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  std::string PickNextStage(TrelkTO& trelk, BattleProcessContext& context);
  DeathmatchStages PickRandomStage(TrelkTO& trelk, BattleProcessContext& context);
  bool ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context);
  TrelkTO* PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context);
};

}  // namespace trelk::model

PB_EXTERN_POLY(trelk::gameconfig::behaviours::DeathmatchBehaviourTemplate);
PB_EXTERN_POLY(trelk::model::DeathmatchBehaviourTO);
