#include "foundation/testing/test_messages.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_MESSAGE(rt_test::Item);
PB_DEFINE_MESSAGE(rt_test::Leaf);
PB_DEFINE_MESSAGE(rt_test::Point);
PB_DEFINE_MESSAGE(rt_test::Placed);
PB_DEFINE_MESSAGE(rt_test::AllKinds);
PB_DEFINE_MESSAGE(rt_test::Node);
PB_DEFINE_FAMILY(rt_test::BattleEvent);
PB_DEFINE_POLY(rt_test::ChangeDirectionEvent);
PB_DEFINE_POLY(rt_test::ToggleTrelkMovementEvent);
PB_DEFINE_POLY(rt_test::ReviveTrelkEvent);
PB_DEFINE_MESSAGE(rt_test::BattleRecordedEvent);
PB_DEFINE_FAMILY(rt_test::Requirement);
PB_DEFINE_POLY(rt_test::NotRequirement);
PB_DEFINE_POLY(rt_test::OrRequirement);
PB_DEFINE_POLY(rt_test::PlayerLevelGateRequirement);
PB_DEFINE_FAMILY(rt_test::Reward);
PB_DEFINE_POLY(rt_test::CurrencyReward);
PB_DEFINE_POLY(rt_test::GatchaReward);
PB_DEFINE_MESSAGE(rt_test::RequirementHolder);

PB_DEFINE_MAP(int32_t, rt_test::Leaf);
PB_DEFINE_MAP(std::string, ::protobuf::Poly<rt_test::Requirement>);
PB_DEFINE_MAP(std::string, rt_test::Item);
PB_DEFINE_OWNED(rt_test::Leaf);
PB_DEFINE_OWNED(rt_test::Node);
PB_DEFINE_VECTOR(rt_test::Leaf);
PB_DEFINE_VECTOR(rt_test::Placed);
