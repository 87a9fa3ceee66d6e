// The composite and decorator templates' message operations, kept apart from the rules and the
// nodes': defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_nodes.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::SelectionBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::SequencialUntilFailureBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::SequencialAlwaysBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::RandomSelectorBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::InverterBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::DelayBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::RandomBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::TimerBehaviour);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::ConditionalActionTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::behaviours::ConditionalItemTemplate);
