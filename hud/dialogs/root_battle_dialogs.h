#pragma once

// The dialogs of a battle's moments, shown under the client's root UI: the
// match-over transition, the respawn countdown, the revive offer and the
// result, and the replay browser after a replay watched on its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hud/battle_dialogs.h"
#include "platform/engine/scene.h"

class GlobalContext;
class RootUI;

class RootBattleDialogs final : public IBattleDialogs {
 public:
  // `global` must outlive this; its root UI is looked up at every call.
  explicit RootBattleDialogs(GlobalContext& global) : global_(global) {}

  void StartMatchOver(BattleContext& context) override;
  void StartTimeUpCountDown(BattleContext& context) override;
  void ShowRespawnDialog(BattleContext& context, int64_t respawnTick, std::function<void()> close) override;
  bool IsRespawnDialogOpen() const override;
  void CloseRespawnDialog() override;
  // The popup reads its own price from the battle's configuration.
  void ShowRevivePopup(BattleContext& context, bool reviveForFree, int32_t price, std::function<void()> revive,
                       std::function<void()> cancel) override;
  bool IsResultDialogOpen(const BattleContext& context) const override;
  void ShowResultDialog(BattleContext& context, bool replayMode, const trelk::model::BattleResultTO& result,
                        const trelk::simulation::LagHistogram& lag) override;
  void ShowReplayPopup(std::optional<trelk::gameconfig::BattleModeType> mode) override;

 private:
  RootUI* Root() const;

  GlobalContext& global_;
  // The battle whose result the result dialog shows.
  platform::engine::WeakRef<BattleContext> resultFor_;
};
