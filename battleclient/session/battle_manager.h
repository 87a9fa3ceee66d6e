#pragma once

// The session of a battle against other players: transport, model and world,
// the clock measured by pings, the ready signal, the start, the tick loop and
// heartbeat, the end, leaving, and rejoining from the backend's copy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_recording.h"
#include "battleclient/session/event_batchers.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"

class BattleManager final : public platform::engine::Component, public BattleSession {
 public:
  static constexpr int64_t kEndBattleRetryMs = 2001;

  void InitDependencies(BattleGlobalContext& global);
  // Throws std::invalid_argument when the start data lacks its battle, or
  // an online battle has no battle ticket (its registration was refused).
  platform::engine::Task<> StartBattleManager(std::shared_ptr<BattleData> data, BattleContext* context,
                                              BattleStartListener* listener);

  void StartPreparedBattle(int64_t startTime) override;
  void LeaveBattle(bool clearBattleCache) override;
  void EndBattle(int32_t endTick) override;
  const trelk::model::BattleRecordingTO* GetBattleRecording() override;
  BattleRecordingRepository* GetBattleRecordingRepository() override { return battleRecordingRepository.get(); }
  BattleRpcService* GetBattleRpcService() override { return battleRpcService.get(); }
  IBattleHudDialog* GetBattleHud() override { return battleHud; }

  void RejoinBattleExecutor(bool lostConnection);
  void OnBadConnection();
  void OnPlayerNotFound(const std::string& playerId, const std::string& battleId);
  void ResyncBattle(const trelk::model::BattleOngoingTO&) {}
  void HideBattleHub();
  platform::engine::Task<> HeartBeatTask();
  void OnStartBattleResponded(int64_t serverTimestamp, int64_t responseTime,
                              std::vector<trelk::proto::BattleEventPtr>& missingEvents);
  void SyncMissingEvents(std::vector<trelk::proto::BattleEventPtr>& events);

  // Sees the tick driver before its first tick (diagnostics, tests).
  std::function<void(BattleSimulator&)> onSimulatorCreated;

  BattleGlobalContext* global = nullptr;
  BattleContext* battleContext = nullptr;
  BattleRpcServiceManager* rpcServiceManager = nullptr;
  std::unique_ptr<BattleRpcService> battleRpcService;
  std::unique_ptr<BattleEventBatcher> battleEventBatcher;
  std::unique_ptr<MissingEventBatcher> missingEventBatcher;
  std::shared_ptr<RpcStateUpdateListener> rpcStateListener;
  std::shared_ptr<NetSignalUpdateListener> signalListener;
  std::unique_ptr<BattleRecordingRepository> battleRecordingRepository;
  std::unique_ptr<trelk::simulation::BattleModel> battleModel;
  std::unique_ptr<IBattleDebugMenu> debugMenu;
  bool battleModelInitialized = false;
  IBattleWorld* battleWorld = nullptr;
  std::unique_ptr<BattleSimulator> battleSimulator;
  platform::engine::TaskHandle pingRoutine;
  std::unique_ptr<BattlePingStats> stats;
  std::shared_ptr<BattleData> battleData;
  BattleStartListener* startListener = nullptr;
  IBattleHudDialog* battleHud = nullptr;
  int32_t waitingToStartDialog = 0;
  int64_t lastEndBattleAttempTime = 0;
  // A TCP reconnect reports connected again: the set-up runs once.
  int32_t connectedReports = 0;
  bool modelSetUpStarted = false;
  bool rejoinStarted = false;
  bool left = false;

 protected:
  void OnDestroy() override;

 private:
  void InitBattleRpcService(bool remote);
  platform::engine::Task<> OnInitBattleModel();
  platform::engine::Task<> SetServerTimeAndReady();
  platform::engine::Task<> ShowBattleHud();
  void Report(BattleStartListener::BattleStartSteps step);
  void ShowPopup(const char* title, const char* message, std::function<void()> done);
  std::string Translate(const char* key) const;
  int64_t NowMs() const;
  common::ServerTime& Clock() const { return *global->serverTime; }
};

// Shows the failure of a rejoin and takes the player back to the lobby.
void ShowRejoinFailed(BattleGlobalContext& global);

// The seconds until a server time, as the countdowns show them: what is left,
// never below zero.
float SecondsUntil(int64_t serverMs, int64_t nowMs);
