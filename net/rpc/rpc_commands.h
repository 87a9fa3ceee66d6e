#pragma once

// The settings of the RPC clients, the command interfaces every backend and
// battle command implements, and the ticket service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "net/rpc/gateway_codec.h"
#include "net/rpc/rpc_messages.h"

namespace net::rpc {

using sharedlibs::rpc::RpcRequest;
using sharedlibs::rpc::RpcResponse;

struct RpcServiceConfig {
  float FlushAuditDelaySeconds = 5;
  float FlushAuditsAtCount = 10;
  float RequestTaskInterval = 0.2f;
  int64_t MaxRequestWaitingSecs = 3;
  int32_t RpcMaxRetries = 2;
  bool isGatewayRequest = true;
  int32_t udpRequestIntervalMS = 10;
  int32_t udpWaitingWarningMS = 3000;
  int32_t udpTimeoutMS = 5000;
  int32_t udpContinousLoseTimeMs = 5000;
  // Not in the build configuration: the most a compressed reply may unpack to.
  int64_t maxUnpackedReplyBytes = static_cast<int64_t>(Compression::kDefaultMaxOutput);

  virtual ~RpcServiceConfig() = default;
};
struct GameRpcServiceConfig : RpcServiceConfig {};

enum class RpcRequestStatus : int32_t { NoRequest = 0, Queueing = 1, Sending = 2, Sent = 3, Responded = 4 };
enum class NetworkIssueSignalType : int32_t {
  NoIssue = 0,
  Sending = 1,
  Receiving = 2,
  Connecting = 3,
  FlushDelay = 4,
  Reconnecting = 5,
};
inline constexpr common::EnumNameTable<NetworkIssueSignalType, 6> kNetworkIssueSignalTypeNames{{
    {NetworkIssueSignalType::NoIssue, "NoIssue"},
    {NetworkIssueSignalType::Sending, "Sending"},
    {NetworkIssueSignalType::Receiving, "Receiving"},
    {NetworkIssueSignalType::Connecting, "Connecting"},
    {NetworkIssueSignalType::FlushDelay, "FlushDelay"},
    {NetworkIssueSignalType::Reconnecting, "Reconnecting"},
}};
constexpr const auto& EnumNames(NetworkIssueSignalType) { return kNetworkIssueSignalTypeNames; }

class IRpc {
 public:
  virtual ~IRpc() = default;
  virtual std::string ServiceName() const = 0;
  virtual int32_t RpcType() const = 0;
  // The command's own request, the same object for its whole life.
  virtual RpcRequest& GetRpcRequest() = 0;
  virtual void PrepareRpcRequest() = 0;
};

class IRpcCommand : public IRpc {
 public:
  virtual void ReceivedError(const RpcResponse& response) = 0;
  virtual void ReceivedResponseBody(const RpcResponse& response) = 0;
  // Below 1 stands for the service's MaxRequestWaitingSecs.
  virtual int64_t WaitTime() const = 0;
};

// A change the client already applied, reported to the server.
class IAuditChange {
 public:
  virtual ~IAuditChange() = default;
  virtual int32_t AuditType() const = 0;
  // The serialised audit message and header, when there are any.
  virtual std::optional<protobuf::Bytes> GetRequestBody() const = 0;
  virtual std::optional<protobuf::Bytes> GetHeader() const { return std::nullopt; }
};

class IRpcWithAuditsCommand : public IRpcCommand {
 public:
  // Rebuilds the request's audit list from the held changes, each once.
  void PrepareRpcRequest() override;
  const std::vector<std::shared_ptr<IAuditChange>>& GetAudits() const { return audits; }

  std::vector<std::shared_ptr<IAuditChange>> audits;
};

class AuditChangeRpcCommand final : public IRpcWithAuditsCommand {
 public:
  explicit AuditChangeRpcCommand(std::string serviceName) : serviceName_(std::move(serviceName)) {}
  std::string ServiceName() const override { return serviceName_; }
  int32_t RpcType() const override { return 0; }
  RpcRequest& GetRpcRequest() override { return request_; }
  void ReceivedError(const RpcResponse&) override {}
  void ReceivedResponseBody(const RpcResponse&) override {}
  int64_t WaitTime() const override { return -1; }

 private:
  std::string serviceName_;
  RpcRequest request_;
};

// The session ticket; read at every send. Never logged.
class AuthTicketService {
 public:
  virtual ~AuthTicketService() = default;
  bool Authorised() const { return ticket.has_value() && !ticket->empty(); }

  std::optional<std::string> ticket;
  int64_t expiryTime = 0;
  std::optional<std::string> deviceId;
  std::optional<std::string> userId;
};

class TrelkTicketService final : public AuthTicketService {
 public:
  void Reset() {
    ticket.reset();
    userId.reset();
    battleTicket.reset();
    deviceId.reset();
  }
  std::optional<std::string> battleTicket;
};

// A reply with the command that was current when it was read, and whether it
// answers that command's latest send.
struct NetworkResponse {
  RpcResponse rpcResponse;
  std::shared_ptr<IRpcCommand> requestCommand;
  bool requested = false;
  bool IsRequestedResponse() const { return requested && requestCommand != nullptr; }
};

// A request of the UDP service waiting for its reply.
struct WaitingCommand {
  int32_t reqId = 0;
  int64_t sendingTime = 0;
  std::shared_ptr<IRpcCommand> cmd;
};

}  // namespace net::rpc
