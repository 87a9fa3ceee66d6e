/*
 * Holds the single place where the macro-generated parts of the three header messages are defined,
 * matching the declarations in the message header.
 */
#include "net/backend/backend_messages.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::game::proto::PullingFlags);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqHeaders);
PB_DEFINE_MESSAGE(trelk::game::proto::RespHeaders);
namespace trelk::game::proto {
PB_DEFINE_SPECIAL_MEMBERS(RespHeaders);
}

PB_DEFINE_OWNED(trelk::game::proto::PullingFlags);
PB_DEFINE_OWNED(trelk::game::proto::ReqHeaders);
PB_DEFINE_OWNED(trelk::game::proto::RespHeaders);
