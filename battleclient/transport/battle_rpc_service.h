#pragma once

// The client side of the battle server protocol for one battle: requests as
// commands handed to the transport, replies handled by status, remote pushes
// confirmed once per frame and applied by the handler of their type.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battleclient/protocol/battle_protocol.h"
#include "battleclient/transport/battle_commands.h"
#include "battleclient/transport/connection_state.h"
#include "foundation/common/clocks.h"
#include "foundation/common/node_pool.h"
#include "platform/engine/clock.h"
#include "simulation/battle_model.h"

class BattleRpcService;
class BattleRpcServiceManager;
class MissingEventBatcher;

// What the battle client tells the screens; the client tier implements them.
class IBattleHud {
 public:
  virtual ~IBattleHud() = default;
  virtual void ShowKilledTrelk(int32_t killerMappedPlayerId, int32_t victimMappedPlayerId,
                               int64_t tick) = 0;
};
class IBattleUIService {
 public:
  virtual ~IBattleUIService() = default;
  virtual void ShowMatchOver() = 0;
};
class IBattleView {
 public:
  virtual ~IBattleView() = default;
  virtual void SetUpdating(bool updating) = 0;
  virtual bool IsUpdating() const { return true; }
};

// What the battle's services and handlers reach of the running battle. The
// session fills it; members it leaves empty are skipped.
struct BattleClientContext {
  trelk::simulation::BattleModel* battleModel = nullptr;
  // The battle clock (the server clock online, a simulated one offline).
  common::ClockTime* serverTime = nullptr;
  common::RequestTime requestTime;
  // The device's UTC clock, for response times.
  const platform::engine::IDeviceClock* deviceClock = nullptr;
  BattleRpcService* battleRpcService = nullptr;
  MissingEventBatcher* missingEventBatcher = nullptr;
  IBattleHud* battleHud = nullptr;
  IBattleUIService* battleUIService = nullptr;
  IBattleView* battleView = nullptr;
};

// ---------------------------------------------------------------- handlers

class AbstractCommandHandler {
 public:
  virtual ~AbstractCommandHandler() = default;
  void InitDependencies(BattleClientContext* context) { battleContext = context; }
  // A remote push: the sender, its request message and the server's reply.
  // Throws protobuf::InvalidMessageError when a payload does not read.
  virtual void OnCommandResponded(int32_t playerId, const std::optional<protobuf::Bytes>& rpcReq,
                                  const std::optional<protobuf::Bytes>& rpcResp) = 0;

  BattleClientContext* battleContext = nullptr;
};

class ApplyBattleEventCommandHandler final : public AbstractCommandHandler {
 public:
  std::function<void()> OnResponseStatusBad;
  // Pushed events whose key names another player than the sender, or the
  // local player, are dropped and logged.
  void OnCommandResponded(int32_t playerId, const std::optional<protobuf::Bytes>& rpcReq,
                          const std::optional<protobuf::Bytes>& rpcResp) override;
  void OnCommandResponded(int32_t playerId, std::vector<trelk::proto::BattleEventPtr>& events,
                          const std::optional<protobuf::Bytes>& rpcResp);
  void OnCommandResponded(int32_t playerId, std::vector<trelk::proto::BattleEventPtr>& events,
                          const std::vector<bool>& rejected);

 private:
  // The lists of the last push read, kept for their room (the handler lives
  // for the battle).
  std::vector<trelk::proto::BattleEventPtr> events_;
  std::vector<bool> rejected_;
};

class ConfirmTrelkKilledCommandHandler final : public AbstractCommandHandler {
 public:
  void OnCommandResponded(int32_t playerId, const std::optional<protobuf::Bytes>& rpcReq,
                          const std::optional<protobuf::Bytes>& rpcResp) override;
  void OnCommandResponded(int32_t playerId, int32_t trelkId, int32_t killedByMappedPlayerId,
                          int64_t respawnTick);
};

class EndBattleCommandHandler final : public AbstractCommandHandler {
 public:
  void OnCommandResponded(int32_t playerId, const std::optional<protobuf::Bytes>& rpcReq,
                          const std::optional<protobuf::Bytes>& rpcResp) override;
  void OnCommandResponded(bool ended);
};

class GetMissingEventCommandHandler final : public AbstractCommandHandler {
 public:
  void OnCommandResponded(int32_t playerId, const std::optional<protobuf::Bytes>& rpcReq,
                          const std::optional<protobuf::Bytes>& rpcResp) override;
  void OnCommandResponded(int32_t playerId, const std::vector<trelk::proto::EventKey>& missingKeys,
                          std::vector<trelk::proto::BattleEventPtr>& missingEvents);
  void OnFailedProcessRequest(int32_t mappedPlayerId,
                              const std::vector<trelk::proto::EventKey>& keys);
};

// ---------------------------------------------------------------- the service

// Push frames confirmed lately, by frame id, forgotten in the order they were
// added (an expiry earlier than the newest is refused, a present id too).
// Map nodes come from a pool and the order list keeps its room, so that a
// battle's steady stream of frames allocates nothing per frame.
class PushConfirmationCache {
 public:
  // Still finds entries that have expired but not yet been dropped by ExpireAt.
  bool Get(int32_t key, bool defaultValue) const;
  bool Add(int32_t key, bool value, int64_t expiry);
  // Drops every entry whose expiry is <= timestamp.
  void ExpireAt(int64_t timestamp);
  size_t Count() const { return entries_.size(); }

 private:
  using Entries = std::map<int32_t, bool, std::less<int32_t>,
                           common::PooledNodeAllocator<std::pair<const int32_t, bool>>>;
  Entries entries_;
  // Ids with their expiry in the order added, from head_ on.
  std::vector<std::pair<int32_t, int64_t>> order_;
  size_t head_ = 0;
};

class BattleRpcService {
 public:
  using CommandHandlerFactory = std::function<std::unique_ptr<AbstractCommandHandler>()>;
  using OnStartBattleResponded = std::function<void(int64_t serverTimestamp, int64_t responseTime,
                                                    std::vector<trelk::proto::BattleEventPtr>&)>;
  static constexpr int64_t kConfirmationExpiryMs = 3000;

  BattleRpcService(BattleClientContext& battleContext, BattleRpcServiceManager* rpcService,
                   const BattleBuildConfig& buildConfig,
                   net::rpc::TrelkTicketService& ticketService);

  void StartBattle(int32_t currentEventSeqId, OnStartBattleResponded responded);
  void BattlePoll();
  // `onFailure` runs when the request fails without a reply (an RPC error);
  // shared, as the sender's one action serves every batch.
  void ApplyBattleEvents(int32_t playerId, std::vector<trelk::proto::BattleEventPtr> events,
                         std::shared_ptr<const std::function<void()>> onFailure = nullptr);
  // The list of an earlier batch, for the next one: it still holds the events
  // that batch's reply did not file, whose objects the sender may use again.
  std::vector<trelk::proto::BattleEventPtr> TakeSpareBatch() { return std::move(spareBatch_); }
  void GetMissingEvent(int32_t mappedPlayerId, const std::vector<trelk::proto::EventKey>& keys);
  void GetMissingEventInBatch(int32_t mappedPlayerId, std::vector<trelk::proto::EventKey> keys);
  void ConfirmTrelkKilled(int64_t tickNum, int32_t playerId, int32_t trelkId,
                          int32_t killedByMappedPlayerId);
  void EndBattle(int32_t currentTick);
  void TerminateBattle();
  void RequestPingStats(BattlePingStats& stats, int64_t requestTime);

  void OnRpcResponded(int32_t responseId, const trelk::proto::BattleRpcResponse& response);
  void ServerPushAcknowledge(int32_t fromPlayerId, int32_t responseId);
  void PrepareCommand(AbstractBattleCommand& command);
  template <class H>
  H& PrepareCommandHandler(H& handler) {
    handler.InitDependencies(&battleContext_);
    return handler;
  }
  void OnNetworkIssue(int32_t /*errorCode*/, const std::string& /*errorMessage*/) {}
  void OnLagCalculationHandling(int64_t latency) {
    if (OnLagCalculated) OnLagCalculated(latency);
  }
  void RejectionHandling(trelk::proto::BattleRequestResultStatus status,
                         const trelk::model::BattleOngoingTO& battle);
  void LeaveBattleHandling() {
    if (OnLeaveBattle) OnLeaveBattle();
  }
  bool UpdateModificationSeqId(int64_t id) const {
    return modificationSeqId != -1 && modificationSeqId < id;
  }

  std::function<void(int64_t)> OnLagCalculated;
  std::function<void()> OnLeaveBattle;
  std::function<void()> OnRejoinBattle;
  std::function<void(const trelk::model::BattleOngoingTO&)> OnSyncBattleTO;
  std::function<void()> OnResponseStatusBad;

  std::map<trelk::proto::BattleRequestType, CommandHandlerFactory> commandHandlers;
  const int64_t modificationSeqId = -1;
  PushConfirmationCache comfirmations;
  BattleTrafficStats traffic;
  // Times a start was refused as not ready in a row; past the cap it leaves.
  static constexpr int32_t kMaxStartRetriesAfterError = 3;

  BattleRpcServiceManager* Transport() const { return rpcService_; }

 private:
  // A callback that does nothing once the service is gone: commands may
  // outlive it in their transport.
  template <class F>
  auto Guarded(F f) const {
    return [alive = std::weak_ptr<const int>(life_), f = std::move(f)](auto&&... args) {
      if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
  }

  bool TransportUsable() const;
  // An event-batch command no transport holds, prepared once: batches go out
  // in a few commands used again, with their callbacks and buffers.
  std::shared_ptr<ApplyBattleEventCommand> IdleApplyCommand();
  void Send(std::shared_ptr<AbstractBattleCommand> command);
  void StartBattleAttempt(int32_t currentEventSeqId, OnStartBattleResponded responded,
                          int32_t errorsSoFar);
  int64_t DeviceNowMs() const;

  BattleClientContext& battleContext_;
  // Made by the factories once per type, on the first push of that type.
  std::map<trelk::proto::BattleRequestType, std::unique_ptr<AbstractCommandHandler>> handlers_;
  // Sent again for the next frame once the transport has let go of it.
  std::shared_ptr<ConfirmRemotePushCommand> confirmCommand_;
  // Every heartbeat's: the transport sends it at once, and its request
  // buffers serve the next.
  BattlePollCommand pollCommand_;
  static constexpr size_t kMaxKeptApplyCommands = 4;
  std::vector<std::shared_ptr<ApplyBattleEventCommand>> applyCommands_;
  std::vector<trelk::proto::BattleEventPtr> spareBatch_;
  // Reads the replies to event batches; keeps its lists' room.
  ApplyBattleEventCommandHandler applyReplyHandler_;
  BattleRpcServiceManager* rpcService_;
  const BattleBuildConfig& buildConfig_;
  net::rpc::TrelkTicketService& ticketService_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
