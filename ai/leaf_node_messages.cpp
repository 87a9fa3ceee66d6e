// The steering leaves' message operations, kept apart from the rules and the other leaves':
// defining a message's operations costs more compile time than a rule.
#include "ai/leaves.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::IdleActionTO);
PB_DEFINE_POLY(trelk::model::TurnToActionTO);
PB_DEFINE_POLY(trelk::model::TurnWhenHeroCollisionActionTO);
PB_DEFINE_POLY(trelk::model::WalkRandomlyAndAttackTO);
PB_DEFINE_POLY(trelk::model::StationaryActionTO);
