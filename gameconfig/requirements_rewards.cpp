/*
 * Supplies the generated family operations for the requirement and reward bases.
 */
#include "gameconfig/requirements_rewards.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::gameconfig::requirements::Requirement);
PB_DEFINE_FAMILY(trelk::gameconfig::rewards::Reward);
