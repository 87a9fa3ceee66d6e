#pragma once

// The in-battle dialogs recorded, for tests of the HUD without its dialogs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hud/battle_dialogs.h"
#include "platform/engine/scene.h"

// The match over goes straight to the result,
// which the given presentation shows; a revive offer is answered at once
// (cancelled when it can be, taken when free) unless told to wait.
class StandInBattleDialogs final : public IBattleDialogs {
 public:
  explicit StandInBattleDialogs(IBattlePresentation* results = nullptr) : results_(results) {}

  void StartMatchOver(BattleContext& context) override;
  void StartTimeUpCountDown(BattleContext& context) override;
  void ShowRespawnDialog(BattleContext& context, int64_t respawnTick,
                         std::function<void()> close) override;
  bool IsRespawnDialogOpen() const override { return respawnOpen; }
  void CloseRespawnDialog() override;
  void ShowRevivePopup(BattleContext& context, bool reviveForFree, int32_t price,
                       std::function<void()> revive, std::function<void()> cancel) override;
  bool IsResultDialogOpen(const BattleContext& context) const override;
  void ShowResultDialog(BattleContext& context, bool replayMode,
                        const trelk::model::BattleResultTO& result,
                        const trelk::simulation::LagHistogram& lag) override;
  void ShowReplayPopup(std::optional<trelk::gameconfig::BattleModeType> mode) override;

  // Answers the waiting revive offer; false when none waits.
  bool PressRevive();
  bool PressCancel();

  // Every call, in order.
  std::vector<std::string> calls;
  bool answerRevives = true;
  bool respawnOpen = false;
  int64_t respawnTick = 0;
  int32_t revivePrice = 0;
  std::optional<trelk::model::BattleResultTO> result;

 private:
  IBattlePresentation* results_;
  // A battle's result, while that battle lasts.
  platform::engine::WeakRef<BattleContext> resultFor_;
  std::function<void()> revive_, cancel_;
};
