/*
 * Places the protobuf code of the two behaviour families, the named tree and its string-keyed map
 * in one source file.
 */
#include "gameconfig/behaviour_templates.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::gameconfig::behaviours::BehaviourTemplate);
PB_DEFINE_FAMILY(trelk::gameconfig::behaviours::BehaviourConditionTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::behaviours::PredefinedBehaviourTemplate);

PB_DEFINE_MAP(std::string, trelk::gameconfig::behaviours::PredefinedBehaviourTemplate);
