/*
 * Expands PB_DEFINE_MESSAGE once for each of the fourteen request and reply classes in the
 * alliance header, at global scope and so with full names. The header itself does not include
 * operations.h; a message class added there needs its own line here.
 */
#include "proto/alliance_messages.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::game::proto::ReqCreateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespCreateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqUpdateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespUpdateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqChangeAllianceIcon);
PB_DEFINE_MESSAGE(trelk::game::proto::RespChangeAllianceIcon);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqSearchAlliances);
PB_DEFINE_MESSAGE(trelk::game::proto::RespSearchAlliances);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqJoinAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespJoinAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqLeaveAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespLeaveAlliance);
