// The path and overlap conditions' and the probes' message operations, kept apart from the rules
// and the other conditions': defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_conditions.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::CurrentPathFinalLocationIsNotNearbyConditionTO);
PB_DEFINE_POLY(trelk::model::ShouldDashConditionTO);
PB_DEFINE_POLY(trelk::model::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO);
PB_DEFINE_POLY(trelk::model::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO);
PB_DEFINE_POLY(trelk::model::IsCollidableNearTO);
PB_DEFINE_POLY(trelk::model::IsCurrentDirectionFreeTO);
PB_DEFINE_POLY(trelk::model::IsTargetReachedTO);
