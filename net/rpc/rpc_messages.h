/*
 * Declares the protobuf messages that carry one call, its batched audit changes and its answer. A
 * response is matched to its request by id and requestType together, and the bodies are opaque
 * bytes that the command itself interprets. The PB_FIELD numbers are the wire identity of the
 * fields and must stay as they are.
 */
#pragma once

// The RPC envelope of every call and reply, over TCP and UDP alike.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"

namespace sharedlibs::rpc {

class AuditChangeRequest : public protobuf::Message<AuditChangeRequest> {
 public:
  // Position of the change within its request, counted from 0 whenever the list is rebuilt.
  int32_t id = 0;
  std::optional<protobuf::Bytes> header;
  int32_t auditType = 0;
  std::optional<protobuf::Bytes> body;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, header), PB_FIELD(3, auditType), PB_FIELD(4, body))
};

class RpcRequest : public protobuf::Message<RpcRequest> {
 public:
  // Stamped anew at each send of the current request, resends included, so it names one send and
  // not the command.
  int32_t id = 0;
  std::optional<std::string> clientVersion;
  int64_t timestamp = 0;
  std::optional<protobuf::Bytes> rpcHeader;
  std::vector<AuditChangeRequest> auditChanges;
  std::optional<std::string> authenticationTicket;
  int32_t requestType = 0;
  std::optional<protobuf::Bytes> requestBody;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, clientVersion), PB_FIELD(3, timestamp),
            PB_FIELD(4, rpcHeader), PB_FIELD(6, auditChanges), PB_FIELD(7, authenticationTicket),
            PB_FIELD(8, requestType), PB_FIELD(9, requestBody))
};

class RpcError : public protobuf::Message<RpcError> {
 public:
  int32_t code = 0;
  std::optional<std::string> message;
  bool retry = false;
  bool reload = false;

  PB_FIELDS(PB_FIELD(1, code), PB_FIELD(2, message), PB_FIELD(3, retry), PB_FIELD(4, reload))
};

class RpcResponse : public protobuf::Message<RpcResponse> {
 public:
  int32_t id = 0;
  bool serverPush = false;
  int64_t serverTime = 0;
  // Its mere presence, whatever the code, routes a matched response to ReceivedError and not to
  // ReceivedResponseBody.
  protobuf::Owned<RpcError> error;
  std::optional<protobuf::Bytes> rpcHeader;
  int32_t requestType = 0;
  std::optional<protobuf::Bytes> responseBody;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, serverPush), PB_FIELD(3, serverTime), PB_FIELD(4, error),
            PB_FIELD(5, rpcHeader), PB_FIELD(8, requestType), PB_FIELD(9, responseBody))
};

class RpcResponseHeader : public protobuf::Message<RpcResponseHeader> {
 public:
  std::optional<std::string> name;
  std::optional<std::string> value;

  PB_FIELDS(PB_FIELD(1, name), PB_FIELD(2, value))
};

}  // namespace sharedlibs::rpc
