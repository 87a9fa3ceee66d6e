#pragma once

// The base of every backend command: it fills the request header and applies
// the reply header (server time, player parts, notifications, configuration
// and localisation news, chat lines) before the command reads its body.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/protobuf/message.h"
#include "net/backend/backend_context.h"
#include "net/backend/backend_messages.h"
#include "net/rpc/rpc_commands.h"

// Bounds on one reply header's lists (notifications, chat lines, refused
// changes): entries beyond a count, or beyond the bytes all kept entries may
// take, are left out; the rest of the header is applied.
struct ReplyHeaderLimits {
  size_t maxHeaderBytes = size_t{2} << 20;
  size_t maxNotifications = 256;
  size_t maxChatLines = 512;
  size_t maxUnappliedChanges = 256;
};

// Error codes of replies the client makes up itself.
inline constexpr int32_t kLocalErrorNoConnection = -1;
inline constexpr int32_t kLocalErrorMalformedReply = -2;

class BackEndServiceCommand : public net::rpc::IRpcWithAuditsCommand {
 public:
  using RpcResponse = net::rpc::RpcResponse;
  using ConfigInfo = trelk::game::proto::ConfigInfo;

  BackEndServiceCommand() = default;
  BackEndServiceCommand(const BackEndServiceCommand&) = delete;
  BackEndServiceCommand& operator=(const BackEndServiceCommand&) = delete;

  void InitDependencies(BackendContext& context) { context_ = &context; }
  void PrepareRpcRequest() override;
  void ReceivedError(const RpcResponse& response) override;
  void ReceivedResponseBody(const RpcResponse& response) override;
  net::rpc::RpcRequest& GetRpcRequest() override { return rpcRequest; }
  int64_t WaitTime() const override { return -1; }
  int64_t GetLag() const { return respEndTime - reqStartTime; }
  std::vector<std::string> TranslateUnappliedChanges(const std::vector<std::string>& names) const;

  // Reads a reply header, leaving out list entries beyond the limits;
  // nullopt (and a warning) when it is malformed.
  static std::optional<trelk::game::proto::RespHeaders> ReadHeader(const protobuf::Bytes& bytes,
                                                                    const ReplyHeaderLimits& limits);
  // The header's player parts and refused changes, as for a reply (also on
  // error replies). False when the player was refused.
  bool ApplyPlayerParts(trelk::game::proto::RespHeaders& headers);

  // The service's handlers, set on every execution.
  std::function<void(const RpcResponse&)> OnRequestFailure;
  std::function<void(int64_t)> OnLagCalculated;
  std::function<void(const ConfigInfo&, std::function<void()>)> OnConfigInfoReceived;
  std::function<void(const ConfigInfo&)> OnLocalisationInfoReceived;
  // The caller's failure callback: an error reply without reload, after the
  // service's own handling, and a command the service had to give up.
  std::function<void(const RpcResponse&)> OnFailed;

  net::rpc::RpcRequest rpcRequest;
  int64_t reqStartTime = 0;
  int64_t respEndTime = 0;
  // The last reply header read, its player parts and chat lines moved out.
  std::optional<trelk::game::proto::RespHeaders> respHeaders;
  ReplyHeaderLimits headerLimits;
  // Replies (answers or errors) this command received.
  int32_t replies = 0;
  // The last reply's header brought the player's balances (the backend's,
  // with this request's own effect in them).
  bool replyHeldPlayerCore = false;

 protected:
  // The reply body; absent when the reply had none.
  virtual void ReceivedResponseBodyPayload(const std::optional<protobuf::Bytes>& body) = 0;
  BackendContext* Context() const { return context_; }

 private:
  void ApplyHeader(trelk::game::proto::RespHeaders& headers);
  BackendContext* context_ = nullptr;
};

class GameServiceCommand : public BackEndServiceCommand {
 public:
  std::string ServiceName() const override { return "gameservice"; }
};

class IdentityServiceCommand : public BackEndServiceCommand {
 public:
  std::string ServiceName() const override { return "identityservice"; }
};

// A request or reply that has no message.
struct NoMessage {};

// The common shape: one request message, its type number, one callback with
// the parsed reply. `Callback` is the reply's own for commands whose caller
// gets plain values (they override Deliver).
template <class Req, class Resp, trelk::game::proto::GameRequestType Type,
          class Callback = std::function<void(const Resp&)>>
class GameCommand : public GameServiceCommand {
 public:
  int32_t RpcType() const override { return static_cast<int32_t>(Type); }
  void PrepareRpcRequest() override {
    GameServiceCommand::PrepareRpcRequest();
    if constexpr (std::is_same_v<Req, NoMessage>) {
      rpcRequest.requestBody.reset();
    } else {
      rpcRequest.requestBody = protobuf::MessageWriter::ToBytes(request);
    }
  }

  Req request;
  Callback OnResponded;

 protected:
  void ReceivedResponseBodyPayload(const std::optional<protobuf::Bytes>& body) override {
    if constexpr (std::is_same_v<Resp, NoMessage>) {
      if constexpr (std::is_invocable_v<Callback>) {
        if (OnResponded) OnResponded();
      }
    } else {
      Resp reply;
      if (body) protobuf::MessageReader::MergeFrom(reply, *body);
      Deliver(reply);
    }
  }
  virtual void Deliver(const Resp& reply) {
    if constexpr (std::is_invocable_v<Callback, const Resp&>) {
      if (OnResponded) OnResponded(reply);
    }
  }
};

class PollCommand final
    : public GameCommand<NoMessage, NoMessage, trelk::game::proto::GameRequestType::Poll,
                         std::function<void()>> {};
