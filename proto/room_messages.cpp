/*
 * Gives the nine message classes of room_messages.h their PB_DEFINE_MESSAGE lines; PrivateRoomTO
 * is named through the model namespace, the requests and replies through proto, matching where the
 * header declares them.
 */
#include "proto/room_messages.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::game::model::PrivateRoomTO);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqCreatePrivateRoom);
PB_DEFINE_MESSAGE(trelk::game::proto::RespCreatePrivateRoom);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqJoinPrivateRoom);
PB_DEFINE_MESSAGE(trelk::game::proto::RespJoinPrivateRoom);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqUpdatePrivateRoom);
PB_DEFINE_MESSAGE(trelk::game::proto::RespUpdatePrivateRoom);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqKickPlayerFromPrivateRoom);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqLeavePrivateRoom);
