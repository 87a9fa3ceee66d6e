/*
 * Defines the ongoing battle state's value operations, apart from its reading and writing.
 */
#include "model/battle_state.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE_VALUE(trelk::model::BattleOngoingTO);
