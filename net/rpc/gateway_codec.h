#pragma once

// Building the gateway envelope of a request and reading the one of a reply.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "net/rpc/gateway_messages.h"
#include "net/rpc/rpc_messages.h"

namespace net::rpc {

// gzip with a cap on what it unpacks. Errors (corrupt or truncated input,
// output over the cap) throw common::CompressionError.
struct Compression {
  static constexpr size_t kDefaultMaxOutput = size_t{8} << 20;
  static protobuf::Bytes Decompress(std::span<const uint8_t> gzip,
                                    size_t maxOutput = kDefaultMaxOutput);
  static protobuf::Bytes Compress(std::span<const uint8_t> raw);
};

// The serialised ReqGatewayMessage around a stamped request.
protobuf::Bytes CreateGatewayRequest(const std::string& service,
                                     const sharedlibs::rpc::RpcRequest& request,
                                     const std::optional<std::string>& ticket,
                                     const std::optional<std::string>& userId);

// What a reply envelope asks of the RPC client.
struct GatewayReply {
  enum class Kind { Deliver, Maintenance, Redirect, ForcedUpgrade };
  Kind kind = Kind::Deliver;
  std::optional<sharedlibs::rpc::RpcResponse> response;  // Deliver with a payload
  protobuf::Owned<gateway::proto::VersionInfoTO> newversion;
  std::string redirectHost;
  int32_t redirectPort = 0;
};

// Throws protobuf::InvalidMessageError (no header, unreadable envelope or
// response) or common::CompressionError.
GatewayReply ReadGatewayReply(std::span<const uint8_t> payload,
                              size_t maxUnpacked = Compression::kDefaultMaxOutput);

sharedlibs::rpc::RpcResponse ReadRpcResponse(std::span<const uint8_t> payload);

}  // namespace net::rpc
