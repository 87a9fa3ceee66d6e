// The bot of the towers mode: divides its time between items, fights in the
// central band, defending its own base and attacking the enemy's towers and
// base, by the health of both bases, the intruders and the time left.
#pragma once

#include "modes/mode_bot_frame.h"

namespace trelk::gameconfig::behaviours {

// Settings that tune the towers bot. The first 31 fields come from the shared macros, and the 15
// declared here continue with numbers 32 to 46. Distances are 64-bit while ticks, scores and
// percentages are 32-bit, so keep that split when adding a setting.
class TowersBehaviourTemplate
    : public protobuf::PolyMessage<TowersBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(TowersBehaviourTemplate);
  TRELK_MODE_BOT_COMMON_MEMBERS;
  int32_t numTicksConsideredNearEndOfBattle = 0;
  int32_t minHealthForBaseToBeConsideredVunerable = 0;
  int64_t distanceToCheckAroundBasesForPotentialAttackingEnemies = 0;
  int64_t distanceForTrelksToBeConsideredAttacking = 0;
  int64_t distanceToBaseToAwardExtraScore = 0;
  int32_t extraScoreForCloseToBase = 0;
  int32_t scoreForEachAttackingTrelk = 0;
  int32_t healthPercentageDiffConsideredClose = 0;
  int32_t minPercentageAttackBaseWhenOwnBaseNotVulnerable = 0;
  int32_t bonusScoreWhenTowersDestroyedAndBaseNotVulnerable = 0;
  int64_t distanceToSearchWhenDefending = 0;
  int64_t xDistanceAroundTowerToDefend = 0;
  int64_t yDistanceAroundTowerToDefend = 0;
  int32_t ownBaseAttackDirectRatio = 0;
  int32_t enemyBaseAttackDirectRatio = 0;
  // The number, not the member name or its place in the class, identifies a field in protobuf
  // data. Renumbering an entry would make stored settings land in the wrong member; a new setting
  // needs a number that neither the two shared lists nor this one uses, such as 47.
  PB_FIELDS(TRELK_MODE_BOT_FIELDS_1_18, TRELK_MODE_BOT_FIELDS_19_31,
            PB_FIELD(32, numTicksConsideredNearEndOfBattle),
            PB_FIELD(33, minHealthForBaseToBeConsideredVunerable),
            PB_FIELD(34, distanceToCheckAroundBasesForPotentialAttackingEnemies),
            PB_FIELD(35, distanceForTrelksToBeConsideredAttacking),
            PB_FIELD(36, distanceToBaseToAwardExtraScore), PB_FIELD(37, extraScoreForCloseToBase),
            PB_FIELD(38, scoreForEachAttackingTrelk),
            PB_FIELD(39, healthPercentageDiffConsideredClose),
            PB_FIELD(40, minPercentageAttackBaseWhenOwnBaseNotVulnerable),
            PB_FIELD(41, bonusScoreWhenTowersDestroyedAndBaseNotVulnerable),
            PB_FIELD(42, distanceToSearchWhenDefending), PB_FIELD(43, xDistanceAroundTowerToDefend),
            PB_FIELD(44, yDistanceAroundTowerToDefend), PB_FIELD(45, ownBaseAttackDirectRatio),
            PB_FIELD(46, enemyBaseAttackDirectRatio))
  TRELK_FROZEN_CACHE(TowersBehaviourTemplate);
};

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

// The bot's behaviour object in a battle. Its own field list holds nothing but the template, so
// the current stage is not a member of this class; PickNextStage hands it out by name.
class TowersBehaviourTO : public protobuf::PolyMessage<TowersBehaviourTO, BehaviourTO> {
 public:
  // Each value doubles as the position of the stage's name in kStageNames, so the values must stay
  // gapless from 0.
  enum class TowerStages : int32_t {
    ItemHunt = 0,
    AttackEnemy = 1,
    AttackBase = 2,
    AttackTower = 3,
    Defend = 4,
    Hide = 5
  };
  // Must keep the order of TowerStages: AttackTower is 3, and entry 3 is "AttackTower". A stage
  // added to one list and not at the same place in the other would shift the names.
  static constexpr const char* kStageNames[] = {"ItemHunt",    "AttackEnemy", "AttackBase",
                                                "AttackTower", "Defend",      "Hide"};

  // The trailing underscore is needed because template is a C++ keyword; the field list gives the
  // member its plain name and number 100.
  ai::SharedTemplate<gameconfig::behaviours::TowersBehaviourTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  // Returns the name of a stage, whereas PickRandomStage returns the enum value, which has to go
  // through kStageNames to become a name.
  std::string PickNextStage(TrelkTO& trelk, BattleProcessContext& context);
  TowerStages PickRandomStage(TrelkTO& trelk, BattleProcessContext& context);
  TrelkTO* PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context);
  bool ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context);
  // An empty result means there is no position to offer, so the caller must test it before using
  // the value. The two finders below share this contract.
  std::optional<LongPosition> FindPositionToMoveToWhilstDefendingBase(TrelkTO& trelk,
                                                                      BattleProcessContext& context);
  std::optional<LongPosition> FindPositionToMoveToWhilstAttackingTower(
      TrelkTO& trelk, BattleProcessContext& context);
  std::optional<LongPosition> FindPositionToMoveToWhilstAttackingBase(
      TrelkTO& trelk, BattleProcessContext& context);
  bool EnemyBaseIsNearby(TrelkTO& trelk, BattleProcessContext& context);
  bool OwnBaseIsVulnerable(TrelkTO& trelk, BattleProcessContext& context);
  int32_t CalculateProbabilityShouldAttackWhenBaseVulnerable(TrelkTO& trelk,
                                                             BattleProcessContext& context);
  int32_t CalculateProbabilityShouldAttackWhenBaseNotVulnerable(TrelkTO& trelk,
                                                                BattleProcessContext& context);
  // Static, so it can't consult the template: the answer depends on the player id and the battle
  // alone.
  static bool AnyEnemyTowersDestroyed(int32_t mappedPlayerId, BattleProcessContext& context);
  // Without an own base it defends (the test has nothing to weigh).
  bool ShouldAttackEnemyBaseInEndGame(TrelkTO& trelk, BattleProcessContext& context);
  static std::optional<LongPosition> GetClosestDeadEnemyTowerPosition(
      TrelkTO& trelk, BattleProcessContext& context);
  // Needs only the trelk and the map, and changes neither.
  static bool IsInCenterHalf(const TrelkTO& trelk, const gameconfig::MapTemplate& map);
  static int32_t GetTowerPlayerId(const gameconfig::EditorPoint& point);
};

}  // namespace trelk::model

PB_EXTERN_POLY(trelk::gameconfig::behaviours::TowersBehaviourTemplate);
PB_EXTERN_POLY(trelk::model::TowersBehaviourTO);
