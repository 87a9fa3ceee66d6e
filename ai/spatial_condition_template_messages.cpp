// The path and overlap condition templates' and the probe templates' message operations, kept
// apart from the rules: defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_conditions.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::CurrentPathFinalLocationIsNotNearbyConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::ShouldDashConditionTemplate);
PB_DEFINE_POLY(
    trelk::gameconfig::behaviours::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate);
PB_DEFINE_POLY(
    trelk::gameconfig::behaviours::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::IsCollidableNear);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::IsCurrentDirectionFree);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::IsTargetReached);
