// The path finding and movement leaves' message operations, kept apart from the rules and the
// other leaves': defining a message's operations costs more compile time than a rule.
#include "ai/leaves.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::FindPathToClosestItemActionTO);
PB_DEFINE_POLY(trelk::model::FindPathToEnemyActionTO);
PB_DEFINE_POLY(trelk::model::FindPathToItemActionTO);
PB_DEFINE_POLY(trelk::model::FindRandomPathActionTO);
PB_DEFINE_POLY(trelk::model::FreeSpaceCheckerActionTO);
PB_DEFINE_POLY(trelk::model::MobaActionTO);
PB_DEFINE_POLY(trelk::model::MoveAwayActionTO);
PB_DEFINE_POLY(trelk::model::MoveToHealingAreaActionTO);
