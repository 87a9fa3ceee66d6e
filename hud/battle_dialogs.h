#pragma once

// The dialogs the battle's UI service opens at a battle's moments: the
// match-over transition with its time-up countdown, the respawn countdown,
// the revive offer, the result and the replay list. Their screens implement
// this; the stand-in below keeps a battle's flow going without them and
// records what it was asked.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/world_map.h"
#include "model/results.h"
#include "platform/engine/scene.h"

class BattleContext;
class IBattlePresentation;
namespace trelk::simulation {
class LagHistogram;
}

class IBattleDialogs {
 public:
  virtual ~IBattleDialogs() = default;

  // "UI/BattleResult/MatchOverTransitionDialog": the match over, which leads
  // on to the battle's end and result; or the 3-2-1 time-up countdown.
  virtual void StartMatchOver(BattleContext& context) = 0;
  virtual void StartTimeUpCountDown(BattleContext& context) = 0;
  // "UI/RespawnDialog": counts down to the tick; `close` closes it.
  virtual void ShowRespawnDialog(BattleContext& context, int64_t respawnTick, std::function<void()> close) = 0;
  virtual bool IsRespawnDialogOpen() const = 0;
  virtual void CloseRespawnDialog() = 0;
  // "UI/BattleHud/RevivePvE"; either callback may be empty. `price` is what
  // the revive charges (shown unless free).
  virtual void ShowRevivePopup(BattleContext& context, bool reviveForFree, int32_t price, std::function<void()> revive,
                               std::function<void()> cancel) = 0;
  // "UI/BattleResult/NewBattleResultDialog/BattleResultDialog".
  // Whether the battle's result shows.
  virtual bool IsResultDialogOpen(const BattleContext& context) const = 0;
  virtual void ShowResultDialog(BattleContext& context, bool replayMode, const trelk::model::BattleResultTO& result,
                                const trelk::simulation::LagHistogram& lag) = 0;
  // "UI/Replay/ReplayPopup", showing the replays of a mode (all without one).
  virtual void ShowReplayPopup(std::optional<trelk::gameconfig::BattleModeType> mode) = 0;
};

// Until those screens exist: the match over goes straight to the result,
// which the given presentation shows; a revive offer is answered at once
// (cancelled when it can be, taken when free) unless told to wait.
class StandInBattleDialogs final : public IBattleDialogs {
 public:
  explicit StandInBattleDialogs(IBattlePresentation* results = nullptr) : results_(results) {}

  void StartMatchOver(BattleContext& context) override;
  void StartTimeUpCountDown(BattleContext& context) override;
  void ShowRespawnDialog(BattleContext& context, int64_t respawnTick, std::function<void()> close) override;
  bool IsRespawnDialogOpen() const override { return respawnOpen; }
  void CloseRespawnDialog() override;
  void ShowRevivePopup(BattleContext& context, bool reviveForFree, int32_t price, std::function<void()> revive,
                       std::function<void()> cancel) override;
  bool IsResultDialogOpen(const BattleContext& context) const override;
  void ShowResultDialog(BattleContext& context, bool replayMode, const trelk::model::BattleResultTO& result,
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
