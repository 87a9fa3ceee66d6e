// The steering, target and evasion leaf templates' message operations, kept apart from the rules:
// defining a message's operations costs more compile time than a rule.
#include "ai/leaves.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::Idle);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::TurnTo);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::TurnWhenHeroCollisionActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::WalkRandomly);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::StationaryActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::AttackEnemyTowerActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::AttackEnemyWithMostEssenceActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::AvoidEnemyActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::DashActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::PlayerSimulatorActionTemplate);
