/*
 * Defines the protobuf operations of behaviours, their conditions and states, and the tutorial
 * state machine.
 */
#include "model/families.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::model::BehaviourTO);
PB_DEFINE_FAMILY(trelk::model::BehaviourConditionTO);
PB_DEFINE_MESSAGE(trelk::model::BehaviourStateTO);
PB_DEFINE_MESSAGE(trelk::model::tutorial::TutorialStateMachine);

PB_DEFINE_OWNED(trelk::model::BehaviourStateTO);
PB_DEFINE_OWNED(trelk::model::tutorial::TutorialStateMachine);
