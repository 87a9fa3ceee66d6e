// The enemy and team conditions' message operations, kept apart from the rules and the other
// conditions': defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_conditions.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::IsClosestEnemyWeakerConditionTO);
PB_DEFINE_POLY(trelk::model::IsEnemyNearConditionTO);
PB_DEFINE_POLY(trelk::model::IsEnemyTowerNearbyConditionTO);
PB_DEFINE_POLY(trelk::model::ClosestEnemyTowerIsWeakConditionTO);
PB_DEFINE_POLY(trelk::model::OwnTeamHasWinningAmountOfEssenceConditionTO);
PB_DEFINE_POLY(trelk::model::EnemyTeamHasWinningAmountOfEssenceConditionTO);
