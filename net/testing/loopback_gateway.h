#pragma once

// The loopback server speaking the gateway envelope: each request frame is
// read as a ReqGatewayMessage around an RpcRequest and handed to the script,
// which answers through the session with the frames made below (any status,
// gzip bodies, errors, pushes), or stays silent, or closes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/rpc/gateway_messages.h"
#include "net/rpc/rpc_messages.h"
#include "net/testing/loopback_server.h"

namespace net::testing {

struct GatewayRequest {
  int session = 0;
  gateway::proto::GatewayRequestHeader header;
  sharedlibs::rpc::RpcRequest request;
};

class LoopbackGateway {
 public:
  using Script = std::function<void(LoopbackSession&, const GatewayRequest&)>;

  explicit LoopbackGateway(Script script, std::optional<ServerIdentity> identity = std::nullopt);

  LoopbackServer& Server() { return server_; }
  int32_t Port() const { return server_.Port(); }
  void SetScript(Script script);
  // Every request read, in order; frames that were no gateway request are counted apart.
  std::vector<GatewayRequest> Requests();
  int Unreadable();
  bool WaitForRequests(size_t n, std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

 private:
  std::mutex mutex_;
  Script script_;
  std::vector<GatewayRequest> requests_;
  int unreadable_ = 0;
  LoopbackServer server_;
};

// A reply to the request: same id and request type, with the body.
sharedlibs::rpc::RpcResponse AnswerTo(const sharedlibs::rpc::RpcRequest& request,
                                      const std::string& body);

struct GatewayFrameOptions {
  gateway::proto::GatewayStatus status = gateway::proto::GatewayStatus::GW_OK;
  bool gzip = false;
  std::optional<gateway::proto::VersionInfoTO> newversion;
  std::optional<std::string> redirectHost;
  int32_t redirectPort = 0;
  bool withPayload = true;
};
Payload GatewayFrame(const sharedlibs::rpc::RpcResponse& response,
                     const GatewayFrameOptions& options = {});

}  // namespace net::testing
