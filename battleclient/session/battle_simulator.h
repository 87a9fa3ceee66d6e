#pragma once

// The tick driver: keeps the battle model in step with a clock, lets the
// outgoing batcher send after each tick and asks for missing events after
// each frame's ticks.

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/common/clocks.h"
#include "model/results.h"
#include "platform/engine/task.h"
#include "simulation/battle_model.h"
#include "simulation/tick_loop.h"

class BattleEventBatcher;
class MissingEventBatcher;

// The speed of a simulated clock and its pause; users poll it.
class BattleTimeMultiplier {
 public:
  int32_t GetTimeMultiplier() const { return paused ? 0 : timeMultiplier; }
  bool IsPaused() const { return paused; }
  void SetTimeMultiplier(int32_t multiplier) { timeMultiplier = multiplier; }
  void Pause() { paused = true; }
  void Unpause() { paused = false; }

  int32_t timeMultiplier = 1;
  bool paused = false;
};

// Milliseconds a simulated clock moves in a frame: single precision, cut
// toward zero.
int32_t SimulatedFrameMs(double frameSeconds, int32_t multiplier);

// The map level's outcome of the battle as it stands.
trelk::model::BattleResultTO BattleResultOf(trelk::simulation::BattleModel& model,
                                            BattleRepositoryFactory& factory);

class BattleSimulator {
 public:
  static constexpr int32_t kDefaultTickIntervalMs = 16;
  static constexpr double kPausedRecheckSeconds = 0.5;
  static constexpr double kEndEventRepeatSeconds = 0.2;

  BattleSimulator(common::ClockTime* clockTime, BattleRepositoryFactory& battleRepositoryFactory,
                  BattleEventBatcher* battleEventBatcher, MissingEventBatcher* missingEventBatcher);

  platform::engine::Task<> Tick_Routine(trelk::simulation::BattleModel& model);
  void TickToTime(int64_t timeToTickTo, trelk::simulation::BattleModel& model);
  void TickToTickNum(int32_t tickToNum, trelk::simulation::BattleModel& model);
  void TickNumOfTimes(int32_t numOfTicks, trelk::simulation::BattleModel& model);
  void Close() {}

  static int32_t TickIntervalOf(const trelk::simulation::BattleModel& model);

  trelk::simulation::BattleLogicService& Logic() { return *battleLogicService; }

  common::ClockTime* clockTime;
  std::unique_ptr<trelk::simulation::BattleLogicService> battleLogicService;
  BattleEventBatcher* battleEventBatcher;
  MissingEventBatcher* missingEventBatcher;
  std::function<void(trelk::simulation::BattleModel&)> OnPreTicking;
  // Runs the ticks in place of the logic service when set (a wrapper that
  // watches every simulated tick, say); it must forward to Logic().
  trelk::simulation::TickRunner* tickRunner = nullptr;
};
