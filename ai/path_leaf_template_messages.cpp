// The path finding and movement leaf templates' message operations, kept apart from the rules:
// defining a message's operations costs more compile time than a rule.
#include "ai/leaves.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindPathToClosestItemActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindPathToEnemyActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindPathToItemActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FindRandomPathActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::FreeSpaceChecker);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::MobaNpcActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::MoveAwayActionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::MoveToHealingAreaActionTemplate);
