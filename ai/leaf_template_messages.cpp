// The leaf templates' message operations, kept apart from the rules: defining a message's
// operations costs more compile memory than a rule.
#include "ai/leaves.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::Idle);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FreeSpaceChecker);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::TurnTo);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::WalkRandomly);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::MobaNpcActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::PlayerSimulatorActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::TurnWhenHeroCollisionActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::StationaryActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindRandomPathActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::AttackEnemyTowerActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindPathToEnemyActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindPathToItemActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindPathToClosestItemActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::MoveAwayActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::MoveToHealingAreaActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::AvoidEnemyActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::AttackEnemyWithMostEssenceActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::DashActionTemplate);
