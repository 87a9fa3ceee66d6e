// The two bots of the zombies mode: the player-like bot (defends its base
// while it has one, else attacks the enemy's) and the zombies' own brain.
#pragma once

#include "modes/mode_bot_frame.h"

namespace trelk::gameconfig::behaviours {

// Settings of the player-like bot. ZombiesBehaviourTO reads some of them directly and hands the
// whole template to shared helpers such as TailOf, GapOf and DefendBasePosition, so a member that
// looks idle in the bot's own code may still be needed there.
class ZombiesBehaviourTemplate
    : public protobuf::PolyMessage<ZombiesBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(ZombiesBehaviourTemplate);
  int32_t chanceToStopOnSpell = 0;
  int32_t minSpellStopDuration = 0;
  int32_t maxSpellStopDuration = 0;
  int32_t chanceToStopOnAttack = 0;
  int32_t minAttackStopDuration = 0;
  int32_t maxAttackStopDuration = 0;
  // Works together with minDistanceToPathEnd: both are passed to the path-change test that guards
  // most new walks.
  int32_t minTicksBetweenChangePath = 0;
  int64_t minDistanceToPathEnd = 0;
  int64_t gapToEnemyMelee = 0;
  int64_t gapToEnemyRange = 0;
  std::optional<std::string> dashSpellTemplateId;
  int64_t minDistanceToDash = 0;
  std::vector<std::string> priorityItems;
  int32_t minTicksBetweenStageChanges = 0;
  // Compared with a draw at the start of PickNextStage; at 0 a draw of 0 or more never leads to a
  // random stage.
  int32_t percentageChanceToChooseWrongStage = 0;
  int64_t distanceAroundTrelksToConsiderForTeamScores = 0;
  // Used for the search in the CollectItems stage and also passed to the search for a hiding
  // place.
  std::vector<std::string> itemsToCollectWhenRunning;
  // Serves twice in the Hide stage: as the search distance for a place and as the distance in the
  // path-change test.
  int64_t distanceToSearchWhenHiding = 0;
  std::vector<std::string> itemsToCollectEnRoute;
  int64_t enRouteItemsDistance = 0;
  // In the AttackBase stage the enemy base must be closer than this for the flag given to
  // TailActions to be true.
  int64_t distanceToCastSpellAgainstEnemy = 0;
  int32_t healthPercentageToCastHealSpell = 0;
  int32_t chanceToCastSpellIncorrectly = 0;
  int32_t ticksBetweenPotentialSpellMisfires = 0;
  int32_t numTicksConsideredNearEndOfBattle = 0;
  // An inclusive percentage: the base counts as weak at exactly this health. Weakness alone does
  // not start a defence, since an enemy must also be within the distance below.
  int32_t minHealthForBaseToBeConsideredVunerable = 0;
  int64_t distanceToCheckAroundBasesForPotentialAttackingEnemies = 0;
  int64_t distanceToSearchWhenDefending = 0;
  int64_t xDistanceAroundTowerToDefend = 0;
  int64_t yDistanceAroundTowerToDefend = 0;
  // A floor, not a fixed chance: the bot uses 100 minus the enemy base's health percentage when
  // that is larger.
  int32_t minPercentageAttackBase = 0;
  int32_t percentageIncreaseForAdditionalHeroesInTrelk = 0;
  int64_t distanceToSearchForEnemyTrelks = 0;
  // Decides only whether Hide can be chosen. Where the bot then goes depends on
  // distanceToSearchWhenHiding, so the two need to be tuned together.
  int64_t distanceToSearchForHidingPoint = 0;
  int32_t probabilityShouldHideOverItemCollecting = 0;
  // Numbers run from 1 to 35 in declaration order. They identify the fields in protobuf data, so a
  // new setting should take 36 and existing numbers must stay put.
  PB_FIELDS(PB_FIELD(1, chanceToStopOnSpell), PB_FIELD(2, minSpellStopDuration),
            PB_FIELD(3, maxSpellStopDuration), PB_FIELD(4, chanceToStopOnAttack),
            PB_FIELD(5, minAttackStopDuration), PB_FIELD(6, maxAttackStopDuration),
            PB_FIELD(7, minTicksBetweenChangePath), PB_FIELD(8, minDistanceToPathEnd),
            PB_FIELD(9, gapToEnemyMelee), PB_FIELD(10, gapToEnemyRange),
            PB_FIELD(11, dashSpellTemplateId), PB_FIELD(12, minDistanceToDash),
            PB_FIELD(13, priorityItems), PB_FIELD(14, minTicksBetweenStageChanges),
            PB_FIELD(15, percentageChanceToChooseWrongStage),
            PB_FIELD(16, distanceAroundTrelksToConsiderForTeamScores),
            PB_FIELD(17, itemsToCollectWhenRunning), PB_FIELD(18, distanceToSearchWhenHiding),
            PB_FIELD(19, itemsToCollectEnRoute), PB_FIELD(20, enRouteItemsDistance),
            PB_FIELD(21, distanceToCastSpellAgainstEnemy),
            PB_FIELD(22, healthPercentageToCastHealSpell),
            PB_FIELD(23, chanceToCastSpellIncorrectly),
            PB_FIELD(24, ticksBetweenPotentialSpellMisfires),
            PB_FIELD(25, numTicksConsideredNearEndOfBattle),
            PB_FIELD(26, minHealthForBaseToBeConsideredVunerable),
            PB_FIELD(27, distanceToCheckAroundBasesForPotentialAttackingEnemies),
            PB_FIELD(28, distanceToSearchWhenDefending), PB_FIELD(29, xDistanceAroundTowerToDefend),
            PB_FIELD(30, yDistanceAroundTowerToDefend), PB_FIELD(31, minPercentageAttackBase),
            PB_FIELD(32, percentageIncreaseForAdditionalHeroesInTrelk),
            PB_FIELD(33, distanceToSearchForEnemyTrelks),
            PB_FIELD(34, distanceToSearchForHidingPoint),
            PB_FIELD(35, probabilityShouldHideOverItemCollecting))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(ZombiesBehaviourTemplate);
};

// Settings of the zombies' own brain. Its field numbers are independent of the bot's: number 1 is
// minTicksBetweenChangePath here and chanceToStopOnSpell there, so data for one can't be read as
// the other.
class ZombiesNPCBehaviourTemplate
    : public protobuf::PolyMessage<ZombiesNPCBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(ZombiesNPCBehaviourTemplate);
  int32_t minTicksBetweenChangePath = 0;
  int64_t minDistanceToPathEnd = 0;
  int32_t minDelayBetweenHeroActionTicks = 0;
  int64_t gapToEnemyMelee = 0;
  int64_t gapToEnemyRange = 0;
  int32_t minTicksBetweenStageChanges = 0;
  // An exclusive limit: with 4000, an enemy 3999 away is close and one at 4000 is not.
  int64_t distanceEnemyConsideredClose = 0;
  // Up to and including this distance the base takes precedence over a close enemy.
  int64_t distanceBaseConsideredClose = 0;
  PB_FIELDS(PB_FIELD(1, minTicksBetweenChangePath), PB_FIELD(2, minDistanceToPathEnd),
            PB_FIELD(3, minDelayBetweenHeroActionTicks), PB_FIELD(4, gapToEnemyMelee),
            PB_FIELD(5, gapToEnemyRange), PB_FIELD(6, minTicksBetweenStageChanges),
            PB_FIELD(7, distanceEnemyConsideredClose), PB_FIELD(8, distanceBaseConsideredClose))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(ZombiesNPCBehaviourTemplate);
};

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

// The player-like bot. The current stage is kept in the trelk's attributes and not here, so the
// template is the only field this class adds.
class ZombiesBehaviourTO : public protobuf::PolyMessage<ZombiesBehaviourTO, BehaviourTO> {
 public:
  // Behave casts the index from RunStageFrame straight to this enum, so the values must equal the
  // positions in kStageNames.
  enum class ZombieBotStages : int32_t {
    AttackEnemy = 0,
    AttackBase = 1,
    DefendBase = 2,
    Hide = 3,
    CollectItems = 4
  };
  // The names are also compared as text: Behave looks for "AttackBase" in the trelk's attributes,
  // so a renamed entry needs the same change there.
  static constexpr const char* kStageNames[] = {"AttackEnemy", "AttackBase", "DefendBase", "Hide",
                                                "CollectItems"};

  ai::SharedTemplate<gameconfig::behaviours::ZombiesBehaviourTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  std::string PickNextStage(TrelkTO& trelk, BattleProcessContext& context);
  // isDefendingTrelk selects the choices: with true, DefendBase and Hide may be offered, with
  // false, AttackBase. CollectItems and AttackEnemy don't depend on it.
  ZombieBotStages PickRandomStage(TrelkTO& trelk, BattleProcessContext& context,
                                  bool isDefendingTrelk);
  bool ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context);
  // Returns null when no candidate has a position, and Behave then falls back to a random walk.
  TrelkTO* PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context);
  bool ShouldDefendBase(TrelkTO& trelk, BattleProcessContext& context);
  bool ShouldHide(TrelkTO& trelk, BattleProcessContext& context);
  // Returns the larger of the floor and 100 minus the enemy base's health, and it is compared with
  // a draw from 0 to 100.
  int32_t CalculateProbabilityShouldAttackBase(TrelkTO& trelk, BattleProcessContext& context);
  std::optional<LongPosition> FindPositionToMoveToWhilstDefendingBase(TrelkTO& trelk,
                                                                      BattleProcessContext& context);
  // Also empty while the trelk still has a path, so an empty result does not prove that there is
  // no enemy base.
  std::optional<LongPosition> FindPositionToMoveToWhilstAttackingBase(TrelkTO& trelk,
                                                                      BattleProcessContext& context);
};

// The zombies' brain. Unlike the player-like bot it has no stage for items, hiding or defence, and
// its stage choice is fixed by distances alone.
class ZombiesNPCBehaviourTO : public protobuf::PolyMessage<ZombiesNPCBehaviourTO, BehaviourTO> {
 public:
  // Behave tests the index against a literal 0 for AttackEnemy, and PickNextStage uses literal
  // positions too, so changing this order means changing both.
  enum class ZombieStages : int32_t { AttackEnemy = 0, AttackBase = 1 };
  static constexpr const char* kStageNames[] = {"AttackEnemy", "AttackBase"};

  ai::SharedTemplate<gameconfig::behaviours::ZombiesNPCBehaviourTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  std::string PickNextStage(TrelkTO& trelk, BattleProcessContext& context);
  // True when an enemy is close and the base is either absent or not close.
  bool ShouldAttackEnemy(TrelkTO& trelk, BattleProcessContext& context);
  std::optional<LongPosition> FindPositionToMoveToWhilstAttackingBase(TrelkTO& trelk,
                                                                      BattleProcessContext& context);
};

}  // namespace trelk::model

PB_EXTERN_POLY(trelk::gameconfig::behaviours::ZombiesBehaviourTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::ZombiesNPCBehaviourTemplate);
PB_EXTERN_POLY(trelk::model::ZombiesBehaviourTO);
PB_EXTERN_POLY(trelk::model::ZombiesNPCBehaviourTO);
