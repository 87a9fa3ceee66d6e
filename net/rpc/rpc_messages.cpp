/*
 * Applies PB_DEFINE_MESSAGE once to each of the five message classes of the RPC envelope.
 */
#include "net/rpc/rpc_messages.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(sharedlibs::rpc::AuditChangeRequest);
PB_DEFINE_MESSAGE(sharedlibs::rpc::RpcRequest);
PB_DEFINE_MESSAGE(sharedlibs::rpc::RpcError);
PB_DEFINE_MESSAGE(sharedlibs::rpc::RpcResponse);
PB_DEFINE_MESSAGE(sharedlibs::rpc::RpcResponseHeader);
