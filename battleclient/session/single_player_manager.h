/*
 * Declares a session driven in a fixed order: InitDependencies, StartBattleManager,
 * StartPreparedBattle, then LeaveBattle. What it holds by unique_ptr it owns; the global context,
 * battle context, world and HUD are borrowed raw pointers.
 */
#pragma once

// The session of a battle without a battle server (single-player maps, the
// tutorial among them): the local model on a simulated clock that moves
// with the battle speed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_recording.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"

class BattleSinglePlayerManager final : public platform::engine::Component, public BattleSession {
 public:
  // Has to come first: StartBattleManager throws std::invalid_argument while `global` is null.
  void InitDependencies(BattleGlobalContext& global);
  // Throws std::invalid_argument when the start data lacks its battle.
  platform::engine::Task<> StartBattleManager(std::shared_ptr<BattleData> data, BattleContext* context,
                                              BattleStartListener* listener);

  void StartPreparedBattle(int64_t startTime) override;
  void LeaveBattle(bool clearBattleCache) override;
  void EndBattle(int32_t endTick) override;
  const trelk::model::BattleRecordingTO* GetBattleRecording() override;
  BattleRecordingRepository* GetBattleRecordingRepository() override { return battleRecordingRepository.get(); }
  // Null by design, so callers that work with any session must test it.
  BattleRpcService* GetBattleRpcService() override { return nullptr; }
  IBattleHudDialog* GetBattleHud() override { return battleHud; }
  bool IsSinglePlayerSession() const override { return true; }
  void HideBattleHub();
  void OnPlayerNotFound(const std::string& playerId, const std::string& battleId);

  // Called in StartPreparedBattle between the simulator's creation and its first tick; set it
  // before then.
  std::function<void(BattleSimulator&)> onSimulatorCreated;

  BattleGlobalContext* global = nullptr;
  BattleContext* battleContext = nullptr;
  // Keep this above battleModel: the model's event callback holds a raw pointer to the repository,
  // and members are destroyed in reverse order.
  std::unique_ptr<BattleRecordingRepository> battleRecordingRepository;
  std::unique_ptr<trelk::simulation::BattleModel> battleModel;
  std::unique_ptr<IBattleDebugMenu> debugMenu;
  // Turns true once the ticks already due have been simulated; CreateHud waits for it.
  bool battleModelInitialized = false;
  bool tutorial = false;
  IBattleWorld* battleWorld = nullptr;
  std::unique_ptr<BattleSimulator> battleSimulator;
  std::unique_ptr<common::SimulatedTime> clockTime;
  IBattleHudDialog* battleHud = nullptr;
  // The handle of the open waiting dialog, 0 when there is none.
  int32_t waitingToStartDialog = 0;
  bool left = false;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  platform::engine::Task<> OnInitBattleModel(std::shared_ptr<BattleData> data, BattleStartListener* listener);
  platform::engine::Task<> ShowHudWhenBound();
  platform::engine::Task<> CreateHud();
};
