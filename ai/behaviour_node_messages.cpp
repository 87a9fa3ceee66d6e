// The composite nodes', the conditional action's and its items' message operations, kept apart
// from the rules: defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_nodes.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::SelectionBehaviourTO);
PB_DEFINE_POLY(trelk::model::SequencialUntilFailureBehaviourTO);
PB_DEFINE_POLY(trelk::model::SequencialAlwaysBehaviourTO);
PB_DEFINE_POLY(trelk::model::RandomSelectorBehaviourTO);
PB_DEFINE_POLY(trelk::model::ConditionalActionTO);
PB_DEFINE_MESSAGE(trelk::model::ConditionalItemTO);
