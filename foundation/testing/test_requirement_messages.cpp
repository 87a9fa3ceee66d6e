/*
 * Defines the operations of the Requirement and Reward families with their derived types, then
 * those of RequirementHolder and of the polymorphic map inside it.
 */
#include "foundation/testing/test_messages.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(rt_test::Requirement);
PB_DEFINE_POLY(rt_test::NotRequirement);
PB_DEFINE_POLY(rt_test::OrRequirement);
PB_DEFINE_POLY(rt_test::PlayerLevelGateRequirement);
PB_DEFINE_FAMILY(rt_test::Reward);
PB_DEFINE_POLY(rt_test::CurrencyReward);
PB_DEFINE_POLY(rt_test::GatchaReward);
PB_DEFINE_MESSAGE(rt_test::RequirementHolder);

PB_DEFINE_MAP(std::string, ::protobuf::Poly<rt_test::Requirement>);
