#include "foundation/testing/test_messages.h"

#include "foundation/protobuf/operations.h"

// AllKinds and the families have their operations in units of their own
// (test_all_kinds_messages.cpp, test_event_messages.cpp,
// test_requirement_messages.cpp): each is a few seconds of compiling.
PB_DEFINE_MESSAGE(rt_test::Item);
PB_DEFINE_MESSAGE(rt_test::Leaf);
PB_DEFINE_MESSAGE(rt_test::Point);
PB_DEFINE_MESSAGE(rt_test::Placed);
PB_DEFINE_MESSAGE(rt_test::Node);

PB_DEFINE_MAP(int32_t, rt_test::Leaf);
PB_DEFINE_MAP(std::string, rt_test::Item);
PB_DEFINE_OWNED(rt_test::Leaf);
PB_DEFINE_OWNED(rt_test::Node);
PB_DEFINE_VECTOR(rt_test::Leaf);
PB_DEFINE_VECTOR(rt_test::Placed);
