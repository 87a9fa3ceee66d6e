/*
 * Defines the protobuf family operations for the win condition base.
 */
#include "gameconfig/win_conditions.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::gameconfig::wins::WinCondition);
