// The composite and decorator nodes' message operations, kept apart from the rules: defining a
// message's operations costs more compile memory than a rule.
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
PB_DEFINE_POLY(trelk::model::SelectionBehaviourTO);
PB_DEFINE_POLY(trelk::model::SequencialUntilFailureBehaviourTO);
PB_DEFINE_POLY(trelk::model::SequencialAlwaysBehaviourTO);
PB_DEFINE_POLY(trelk::model::RandomSelectorBehaviourTO);
PB_DEFINE_POLY(trelk::model::InverterBehaviourTO);
PB_DEFINE_POLY(trelk::model::DelayBehaviourTO);
PB_DEFINE_POLY(trelk::model::RandomBehaviourTO);
PB_DEFINE_POLY(trelk::model::TimerBehaviourTO);
PB_DEFINE_POLY(trelk::model::ConditionalActionTO);
PB_DEFINE_MESSAGE(trelk::model::ConditionalItemTO);
