// The leaf nodes' message operations, kept apart from the rules: defining a message's operations
// costs more compile memory than a rule.
#include "ai/leaves.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::IdleActionTO);
PB_DEFINE_POLY(trelk::model::FreeSpaceCheckerActionTO);
PB_DEFINE_POLY(trelk::model::TurnToActionTO);
PB_DEFINE_POLY(trelk::model::WalkRandomlyAndAttackTO);
PB_DEFINE_POLY(trelk::model::MobaActionTO);
PB_DEFINE_POLY(trelk::model::PlayerSimulatorActionTO);
PB_DEFINE_POLY(trelk::model::FindPathToEnemyActionTO);
PB_DEFINE_POLY(trelk::model::FindPathToItemActionTO);
PB_DEFINE_POLY(trelk::model::TurnWhenHeroCollisionActionTO);
PB_DEFINE_POLY(trelk::model::StationaryActionTO);
PB_DEFINE_POLY(trelk::model::FindPathToClosestItemActionTO);
PB_DEFINE_POLY(trelk::model::FindRandomPathActionTO);
PB_DEFINE_POLY(trelk::model::MoveAwayActionTO);
PB_DEFINE_POLY(trelk::model::AttackEnemyTowerActionTO);
PB_DEFINE_POLY(trelk::model::MoveToHealingAreaActionTO);
PB_DEFINE_POLY(trelk::model::AvoidEnemyActionTO);
PB_DEFINE_POLY(trelk::model::AttackEnemyWithMostEssenceActionTO);
PB_DEFINE_POLY(trelk::model::DashActionTO);
