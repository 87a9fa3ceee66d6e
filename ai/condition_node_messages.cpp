// The condition nodes' message operations, kept apart from the rules: defining a message's
// operations costs more compile memory than a rule.
#include "ai/behaviour_conditions.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::AndConditionTO);
PB_DEFINE_POLY(trelk::model::OrConditionTO);
PB_DEFINE_POLY(trelk::model::NotConditionTO);
PB_DEFINE_POLY(trelk::model::BehaviourStageConditionTO);
PB_DEFINE_POLY(trelk::model::TrelkDizzyConditionTO);
PB_DEFINE_POLY(trelk::model::HeroHasLowHealthConditionTO);
PB_DEFINE_POLY(trelk::model::IsClosestEnemyWeakerConditionTO);
PB_DEFINE_POLY(trelk::model::IsEnemyNearConditionTO);
PB_DEFINE_POLY(trelk::model::IsEnemyTowerNearbyConditionTO);
PB_DEFINE_POLY(trelk::model::IsTrelkSpellActiveConditionTO);
PB_DEFINE_POLY(trelk::model::ClosestEnemyTowerIsWeakConditionTO);
PB_DEFINE_POLY(trelk::model::OwnTeamHasWinningAmountOfEssenceConditionTO);
PB_DEFINE_POLY(trelk::model::EnemyTeamHasWinningAmountOfEssenceConditionTO);
PB_DEFINE_POLY(trelk::model::CurrentPathFinalLocationIsNotNearbyConditionTO);
PB_DEFINE_POLY(trelk::model::ShouldDashConditionTO);
PB_DEFINE_POLY(trelk::model::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO);
PB_DEFINE_POLY(trelk::model::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO);
PB_DEFINE_POLY(trelk::model::IsCollidableNearTO);
PB_DEFINE_POLY(trelk::model::IsCurrentDirectionFreeTO);
PB_DEFINE_POLY(trelk::model::IsTargetReachedTO);
