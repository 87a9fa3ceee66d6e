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
