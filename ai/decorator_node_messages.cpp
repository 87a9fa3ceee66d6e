// The decorator nodes' message operations, kept apart from the rules and the other nodes':
// defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_nodes.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::InverterBehaviourTO);
PB_DEFINE_POLY(trelk::model::DelayBehaviourTO);
PB_DEFINE_POLY(trelk::model::RandomBehaviourTO);
PB_DEFINE_POLY(trelk::model::TimerBehaviourTO);
