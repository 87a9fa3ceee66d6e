// The behaviour kinds of the type table whose rules come with later
// subsystems (leaf actions, NPC tools, boss brains, mode bots). Each is
// registered under its number so that the table is complete, and keeps the
// fields it was read with as they came, writing them back unchanged; a node
// of such a kind succeeds without acting, as an unknown kind does.
#pragma once

#include <memory>

#include "ai/behaviour_runtime.h"
#include "foundation/protobuf/operations.h"
#include "foundation/protobuf/pending_kind.h"
#include "gameconfig/behaviour_templates.h"
#include "model/families.h"

#define TRELK_PENDING_TEMPLATE_CREATE \
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;

namespace trelk::gameconfig::behaviours {
#define TRELK_T(Name) TRELK_PENDING_KIND(Name, BehaviourTemplate, TRELK_PENDING_TEMPLATE_CREATE);
TRELK_T(Idle)
TRELK_T(FreeSpaceChecker)
TRELK_T(TurnTo)
TRELK_T(WalkRandomly)
TRELK_T(MobaNpcActionTemplate)
TRELK_T(PlayerSimulatorActionTemplate)
TRELK_T(FindPathToEnemyActionTemplate)
TRELK_T(FindPathToItemActionTemplate)
TRELK_T(TurnWhenHeroCollisionActionTemplate)
TRELK_T(StationaryActionTemplate)
TRELK_T(FindPathToClosestItemActionTemplate)
TRELK_T(FindRandomPathActionTemplate)
TRELK_T(MoveAwayActionTemplate)
TRELK_T(AttackEnemyTowerActionTemplate)
TRELK_T(MoveToHealingAreaActionTemplate)
TRELK_T(AvoidEnemyActionTemplate)
TRELK_T(AttackEnemyWithMostEssenceActionTemplate)
TRELK_T(DashActionTemplate)
TRELK_T(KillLivesBehaviourTemplate)
TRELK_T(AurexHuntBehaviourTemplate)
TRELK_T(TowersBehaviourTemplate)
TRELK_T(ZombiesBehaviourTemplate)
TRELK_T(ZombiesNPCBehaviourTemplate)
TRELK_T(SurviveBehaviourTemplate)
TRELK_T(DeathmatchBehaviourTemplate)
#undef TRELK_T
}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {
#define TRELK_N(Name) TRELK_PENDING_KIND(Name, BehaviourTO, );
TRELK_N(IdleActionTO)
TRELK_N(FreeSpaceCheckerActionTO)
TRELK_N(TurnToActionTO)
TRELK_N(WalkRandomlyAndAttackTO)
TRELK_N(MobaActionTO)
TRELK_N(PlayerSimulatorActionTO)
TRELK_N(FindPathToEnemyActionTO)
TRELK_N(FindPathToItemActionTO)
TRELK_N(TurnWhenHeroCollisionActionTO)
TRELK_N(StationaryActionTO)
TRELK_N(FindPathToClosestItemActionTO)
TRELK_N(FindRandomPathActionTO)
TRELK_N(MoveAwayActionTO)
TRELK_N(AttackEnemyTowerActionTO)
TRELK_N(MoveToHealingAreaActionTO)
TRELK_N(AvoidEnemyActionTO)
TRELK_N(AttackEnemyWithMostEssenceActionTO)
TRELK_N(DashActionTO)
TRELK_N(KillLivesBehaviourTO)
TRELK_N(AurexHuntBehaviourTO)
TRELK_N(TowersBehaviourTO)
TRELK_N(ZombiesBehaviourTO)
TRELK_N(ZombiesNPCBehaviourTO)
TRELK_N(SurviveBehaviourTO)
TRELK_N(DeathmatchBehaviourTO)
#undef TRELK_N
}  // namespace trelk::model

namespace trelk::ai {
void RegisterPendingBehaviours(protobuf::TrelkPolyRegistry& r);
}  // namespace trelk::ai
