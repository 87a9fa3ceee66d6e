/*
 * Serializes the login request into the RPC body and passes the reply's ticket and guest id to the
 * callback.
 */
#include "net/backend/login_commands.h"

void LoginCommand::PrepareRpcRequest() {
  IdentityServiceCommand::PrepareRpcRequest();
  rpcRequest.requestBody = protobuf::MessageWriter::ToBytes(request);
}

void LoginCommand::ReceivedResponseBodyPayload(const std::optional<protobuf::Bytes>& body) {
  trelk::game::proto::RespLogin reply;
  // Without a body the callback still runs, with the fields of a default reply.
  if (body) protobuf::MessageReader::MergeFrom(reply, *body);
  if (OnLoggedIn) OnLoggedIn(reply.ticket, reply.guestUUID);
}
