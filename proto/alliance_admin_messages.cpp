/*
 * Provides the out-of-line part of the alliance administration messages, one definition line for
 * each class of the header and in the header's order, request before reply.
 */
#include "proto/alliance_admin_messages.h"

#include "foundation/protobuf/operations.h"

// The names are written in full because these lines stand outside the namespace. A class added to
// the header gets its line in this list as well.
PB_DEFINE_MESSAGE(trelk::game::proto::ReqRemoveAllianceMember);
PB_DEFINE_MESSAGE(trelk::game::proto::RespRemoveAllianceMember);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqPromoteAllianceMember);
PB_DEFINE_MESSAGE(trelk::game::proto::RespPromoteAllianceMember);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqDemoteAllianceMember);
PB_DEFINE_MESSAGE(trelk::game::proto::RespDemoteAllianceMember);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqTransferAllianceOwnership);
PB_DEFINE_MESSAGE(trelk::game::proto::RespTransferAllianceOwnership);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqRequestJoinPrivateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespRequestJoinPrivateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqCancelRequestJoinPrivateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespCancelRequestJoinPrivateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqAcceptRequestJoinPrivateAlliance);
PB_DEFINE_MESSAGE(trelk::game::proto::RespAcceptRequestJoinPrivateAlliance);
