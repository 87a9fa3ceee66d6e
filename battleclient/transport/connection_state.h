#pragma once

// How the battle client learns how its connection is doing: listeners that
// carry a fact from the network threads to the main thread, the ping burst's
// statistics and the settings of the battle connection (the lateness of
// battle events is the battle model's LagHistogram).

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "net/rpc/rpc_commands.h"
#include "net/transport/network_config.h"
#include "proto/battle_messages.h"

class StateUpdateListener {
 public:
  virtual ~StateUpdateListener() = default;
  // Once per frame, on the main thread.
  virtual void Update() = 0;
};

enum class RpcState : int32_t { Normal = 0, LeaveBattle = 1, Connected = 2 };

class RpcStateUpdateListener final : public StateUpdateListener {
 public:
  std::function<void()> serviceReady;
  std::function<void()> rejoinBattleExecutor;

  // Any thread; a report replaces one not yet read.
  void SetRpcConnected() { rpcState.store(RpcState::Connected); }
  void SetRejoinBattleState() { rpcState.store(RpcState::LeaveBattle); }
  void Update() override;

  std::atomic<RpcState> rpcState{RpcState::Normal};
};

class NetSignalUpdateListener final : public StateUpdateListener {
 public:
  std::function<void(net::rpc::NetworkIssueSignalType)> ShowSignal;
  void Update() override;

  std::atomic<net::rpc::NetworkIssueSignalType> signalType{
      net::rpc::NetworkIssueSignalType::NoIssue};
};

class BattlePingStats {
 public:
  explicit BattlePingStats(int32_t numOfRequests_);
  // True when the time is a new minimum (the caller then sets the clock).
  bool OnReceivedResponse(int64_t responseTime);
  trelk::game::proto::BattlePingStatsTO PopulateTO() const;

  int32_t numOfRequests;
  int64_t minResponseTime = std::numeric_limits<int64_t>::max();
  std::vector<int64_t> responseTimes;
};

