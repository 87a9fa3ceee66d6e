#pragma once

// Plays a recorded battle back by simulating it again on a simulated clock:
// at the battle speed, paused, a tick at a time, or from a chosen tick.

#include <cstdint>
#include <functional>
#include <memory>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_recording.h"
#include "battleclient/session/event_batchers.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"

class BattleReplayManager final : public platform::engine::Component, public BattleSession {
 public:
  void InitDependencies(BattleGlobalContext& global);
  // Throws std::invalid_argument when the recorded player is not among the
  // battle's players (before anything is built).
  platform::engine::Task<> StartBattleWorld(trelk::model::BattleRecordingTO recording, bool withReverting,
                                            bool postBattleReplay, int32_t tickToNum);

  void StartPreparedBattle(int64_t) override {}
  void LeaveBattle(bool clearBattleCache) override;
  void EndBattle(int32_t endTick) override;
  // The recording as it was given.
  const trelk::model::BattleRecordingTO* GetBattleRecording() override { return &originalRecordingBackup; }
  BattleRecordingRepository* GetBattleRecordingRepository() override { return battleRecordingRepository.get(); }
  BattleRpcService* GetBattleRpcService() override { return battleRpcService.get(); }
  IBattleHudDialog* GetBattleHud() override { return battleHud; }
  void HideBattleHud();

  void ReplayToTick(int32_t tick);
  void PauseReplay();
  void MoveOneTick();

  std::function<void(BattleSimulator&)> onSimulatorCreated;

  BattleGlobalContext* global = nullptr;
  BattleUserProfile localPlayer;
  BattleContext* battleContext = nullptr;
  trelk::model::BattleRecordingTO recording;
  trelk::model::BattleRecordingTO originalRecordingBackup;
  std::unique_ptr<BattleRecordingRepository> battleRecordingRepository;
  std::unique_ptr<trelk::simulation::BattleModel> battleModel;
  IBattleWorld* battleWorld = nullptr;
  std::unique_ptr<BattleSimulator> battleSimulator;
  std::unique_ptr<common::SimulatedTime> clockTime;
  BattleRpcServiceManager* rpcServiceManager = nullptr;
  std::unique_ptr<BattleRpcService> battleRpcService;
  std::unique_ptr<BattleEventBatcher> battleEventBatcher;
  std::unique_ptr<MissingEventBatcher> missingEventBatcher;
  IBattleHudDialog* battleHud = nullptr;
  int32_t spectatingMappedPlayerId = 0;
  bool isPostBattleReplay = false;
  bool withReverting = true;
  bool left = false;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  platform::engine::Task<> OnStartBattleResponded(int32_t tickToNum);
  void FeedRecordedEvents(trelk::simulation::BattleModel& model);
};
