/*
 * Defines the message operations of AllKinds, the widest test message.
 */
#include "foundation/testing/test_messages.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(rt_test::AllKinds);
