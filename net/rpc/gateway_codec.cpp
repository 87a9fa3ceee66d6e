/*
 * Wraps an RPC request in the gateway envelope and unwraps replies into a GatewayReply. The RPC
 * message travels as serialised bytes inside the envelope, so each direction goes through two
 * layers of protobuf, with gzip between them when a reply's header says so. The status in the
 * reply header decides whether the payload is looked at at all.
 */
#include "net/rpc/gateway_codec.h"

#include "foundation/common/compression.h"
#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(gateway::proto::VersionInfoTO);
PB_DEFINE_MESSAGE(gateway::proto::GatewayRequestHeader);
PB_DEFINE_MESSAGE(gateway::proto::GatewayResponseHeader);
PB_DEFINE_MESSAGE(gateway::proto::ReqGatewayMessage);
PB_DEFINE_MESSAGE(gateway::proto::RespGatewayMessage);

namespace net::rpc {

using gateway::proto::GatewayStatus;

protobuf::Bytes Compression::Decompress(std::span<const uint8_t> gzip, size_t maxOutput) {
  return common::Compression::Decompress(gzip, maxOutput);
}

protobuf::Bytes Compression::Compress(std::span<const uint8_t> raw) {
  return common::Compression::Compress(raw);
}

// The request must already carry its final id, because it is serialised here and the same id is
// repeated in the header as decimal text: id 42 gives tokenid "42". An absent ticket or userId
// stays absent in the header.
protobuf::Bytes CreateGatewayRequest(const std::string& service,
                                     const sharedlibs::rpc::RpcRequest& request,
                                     const std::optional<std::string>& ticket,
                                     const std::optional<std::string>& userId) {
  gateway::proto::ReqGatewayMessage message;
  message.dataType = gateway::proto::GatewayRequestType::SendData;
  message.rpcPayload = protobuf::MessageWriter::ToBytes(request);
  auto& header = message.header.emplace();
  header.platform = gateway::proto::Platform::IOS;
  header.authentication = ticket;
  header.userId = userId;
  header.service = service;
  header.tokenid = std::to_string(request.id);
  header.version = "1.0.0.0";
  return protobuf::MessageWriter::ToBytes(message);
}

sharedlibs::rpc::RpcResponse ReadRpcResponse(std::span<const uint8_t> payload) {
  sharedlibs::rpc::RpcResponse response;
  protobuf::MessageReader::MergeFrom(response, payload);
  return response;
}

// Maintenance, redirect and forced upgrade return early and ignore any payload. Every other
// status, GW_ERROR included, is delivered.
GatewayReply ReadGatewayReply(std::span<const uint8_t> payload, size_t maxUnpacked) {
  gateway::proto::RespGatewayMessage message;
  protobuf::MessageReader::MergeFrom(message, payload);
  if (!message.header) throw protobuf::InvalidMessageError("gateway reply without a header");
  auto& header = *message.header;
  GatewayReply reply;
  switch (header.status) {
    case GatewayStatus::GW_UNDER_MAINTENANCE:
      reply.kind = GatewayReply::Kind::Maintenance;
      return reply;
    case GatewayStatus::GW_REDIRECT:
      reply.kind = GatewayReply::Kind::Redirect;
      reply.redirectHost = header.redirectHost.value_or("");
      reply.redirectPort = header.redirectPort;
      return reply;
    case GatewayStatus::GW_FORCED_UPGRADE_REQUIRED:
      reply.kind = GatewayReply::Kind::ForcedUpgrade;
      reply.newversion = std::move(header.newversion);
      return reply;
    default:
      break;
  }
  // Without a payload the reply is still a Deliver, with an empty response.
  if (message.rpcPayload) {
    if (header.compressed) {
      // maxUnpacked limits compressed payloads only. The unpacked bytes need a name here, as
      // ReadRpcResponse gets just a span over them.
      const protobuf::Bytes unpacked = Compression::Decompress(*message.rpcPayload, maxUnpacked);
      reply.response = ReadRpcResponse(unpacked);
    } else {
      reply.response = ReadRpcResponse(*message.rpcPayload);
    }
  }
  // An ordinary reply may also bring version information, which the caller reports next to the
  // response.
  reply.newversion = std::move(header.newversion);
  return reply;
}

}  // namespace net::rpc
