/*
 * Defines the operations of the BattleEvent family, its three derived events and the message that
 * carries them.
 */
#include "foundation/testing/test_messages.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(rt_test::BattleEvent);
PB_DEFINE_POLY(rt_test::ChangeDirectionEvent);
PB_DEFINE_POLY(rt_test::ToggleTrelkMovementEvent);
PB_DEFINE_POLY(rt_test::ReviveTrelkEvent);
PB_DEFINE_MESSAGE(rt_test::BattleRecordedEvent);
