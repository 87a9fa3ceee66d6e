// The target and evasion leaves' message operations, kept apart from the rules and the other
// leaves': defining a message's operations costs more compile time than a rule.
#include "ai/leaves.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::AttackEnemyTowerActionTO);
PB_DEFINE_POLY(trelk::model::AttackEnemyWithMostEssenceActionTO);
PB_DEFINE_POLY(trelk::model::AvoidEnemyActionTO);
PB_DEFINE_POLY(trelk::model::DashActionTO);
PB_DEFINE_POLY(trelk::model::PlayerSimulatorActionTO);
