#pragma once

// One object per request to the battle server: it fills the battle envelope
// and the RPC envelope when the transport prepares it, and hands the parsed
// reply to the callbacks the battle RPC service set.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/protocol/battle_protocol.h"
#include "foundation/common/clocks.h"
#include "net/rpc/rpc_commands.h"

// The build settings the battle client reads.
struct BattleBuildConfig {
  std::optional<std::string> clientVersion;
  // Keys per missing-event request.
  int32_t missingEventFetchSize = 5;
};

// Frames prepared for sending and replies taken, over all commands of a
// battle (diagnostics; tests wait on them).
struct BattleTrafficStats {
  int64_t prepared = 0;
  int64_t replies = 0;
};

class AbstractBattleCommand : public net::rpc::IRpcCommand {
 public:
  using BattleRpcResponse = trelk::proto::BattleRpcResponse;
  using BattleRpcRequest = trelk::proto::BattleRpcRequest;

  AbstractBattleCommand() = default;
  ~AbstractBattleCommand() override = default;

  std::function<void(int32_t errorCode, const std::string& message)> OnNetworkIssue;
  std::function<void(int32_t rpcId, const BattleRpcResponse&)> OnRpcResponded;
  std::function<void(const BattleRpcResponse&)> OnCommandResponded;
  std::function<void(int64_t ms)> OnLagCalculated;
  // The request failed without a reply to act on (an RPC error, a reply that
  // does not read): the request's own failure handling.
  std::function<void()> OnCommandFailed;

  void InitDependencies(common::ClockTime* serverTime, common::RequestTime* requestTime,
                        net::rpc::TrelkTicketService* ticketService,
                        const BattleBuildConfig* buildConfig, BattleTrafficStats* stats = nullptr);

  std::string ServiceName() const override { return "battleservice"; }
  int32_t RpcType() const override { return static_cast<int32_t>(RequestType()); }
  net::rpc::RpcRequest& GetRpcRequest() override { return rpcRequest; }
  void PrepareRpcRequest() override;
  void ReceivedError(const net::rpc::RpcResponse& response) override;
  void ReceivedResponseBody(const net::rpc::RpcResponse& response) override;
  int64_t WaitTime() const override { return -1; }

  virtual trelk::proto::BattleRequestType RequestType() const = 0;
  // Sets reqType and reqPayload.
  virtual BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) = 0;

  int64_t GetLag() const { return respEndTime - reqStartTime; }
  // The envelope of the latest preparation (tests, the offline transport).
  const BattleRpcRequest& LastBattleRequest() const { return battleRequest_; }

  int64_t reqStartTime = 0;
  int64_t respEndTime = 0;
  net::rpc::RpcRequest rpcRequest;

 protected:
  void Fail();
  BattleRpcRequest& Stamp(BattleRpcRequest& request,
                          const std::optional<protobuf::Bytes>& payload) const;
  BattleRpcRequest& Stamp(BattleRpcRequest& request, const protobuf::Bytes& payload) const;

  common::ClockTime* serverTime_ = nullptr;
  common::RequestTime* requestTime_ = nullptr;
  net::rpc::TrelkTicketService* ticketService_ = nullptr;
  const BattleBuildConfig* buildConfig_ = nullptr;
  BattleTrafficStats* stats_ = nullptr;
  BattleRpcRequest battleRequest_;
  // The last request's payload buffer, for Stamp to copy the next into.
  mutable std::optional<protobuf::Bytes> spareReqPayload_;
};

class InBattleCommand : public AbstractBattleCommand {};

class StartBattleCommand final : public AbstractBattleCommand {
 public:
  explicit StartBattleCommand(int32_t currentEventSeqId);
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::StartBattle;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
  trelk::proto::ReqStartBattle req;

 private:
  protobuf::Bytes payload_;
};

class BattlePingCommand final : public InBattleCommand {
 public:
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::Ping;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
};

class SyncBattleCommand final : public AbstractBattleCommand {
 public:
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::Sync;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
};

class ApplyBattleEventCommand final : public InBattleCommand {
 public:
  explicit ApplyBattleEventCommand(std::vector<trelk::proto::BattleEventPtr> events);
  explicit ApplyBattleEventCommand(trelk::proto::BattleEventPtr event);
  // The same command for another batch, once no transport holds it: `events`
  // are taken, and the last batch's list is left in their place, holding the
  // events its reply did not file.
  void Refill(std::vector<trelk::proto::BattleEventPtr>& events);
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::AppleBattleEvent;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
  trelk::proto::ReqApplyBattleEvent req;
  // The player whose events these are.
  int32_t playerId = 0;
  // Run by OnCommandFailed.
  std::shared_ptr<const std::function<void()>> failureAction;

 private:
  protobuf::Bytes payload_;
};

class GetMissingEventCommand final : public InBattleCommand {
 public:
  explicit GetMissingEventCommand(std::vector<trelk::proto::EventKey> keys);
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::GetEvent;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
  trelk::proto::ReqGetMissingEvent reqGetEvent;

 private:
  protobuf::Bytes payload_;
};

class BattlePollCommand final : public InBattleCommand {
 public:
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::Poll;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
};

class EndBattleCommand final : public InBattleCommand {
 public:
  explicit EndBattleCommand(int32_t currentTick);
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::EndBattle;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
  trelk::proto::ReqEndBattle endReq;

 private:
  protobuf::Bytes payload_;
};

class ConfirmTrelkKilledCommand final : public InBattleCommand {
 public:
  ConfirmTrelkKilledCommand(int64_t tickNum, int32_t trelkId, int32_t killedByMappedPlayerId);
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::ConfirmTrelkKilled;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
  trelk::proto::ReqConfirmTrelkKilled reqConfirm;

 private:
  protobuf::Bytes payload_;
};

class ConfirmRemotePushCommand final : public InBattleCommand {
 public:
  ConfirmRemotePushCommand(int32_t fromPlayerId, int32_t requestId);
  // The same command for another frame, once no transport holds it.
  void Retarget(int32_t fromPlayerId, int32_t requestId);
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::ConfirmRemotePush;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
  trelk::proto::ReqConfirmRemotePush reqConfirm;

 private:
  protobuf::Bytes payload_;
};

class TerminateBattleCommand final : public InBattleCommand {
 public:
  trelk::proto::BattleRequestType RequestType() const override {
    return trelk::proto::BattleRequestType::TerminateBattle;
  }
  BattleRpcRequest& PrepareBattleRpcRequest(BattleRpcRequest& request) override;
};
