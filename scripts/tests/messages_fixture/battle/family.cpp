/*
 * Holds the PB_DEFINE_POLY for MoveEvent that pairs with PB_EXTERN_POLY in the header.
 */
#include "battle/family.h"

#include "runtime/operations.h"

PB_DEFINE_POLY(demo::battle::MoveEvent);
