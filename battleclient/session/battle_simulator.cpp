/*
 * Advances a battle model tick by tick until it ends. Tick_Routine waits for the start time, then
 * each frame turns the clock into a tick number; TickToTime, TickToTickNum and TickNumOfTimes
 * narrow that down to a count of ticks to run. Outgoing events get a chance to leave after each
 * tick, while missed events are requested once per call, after its ticks.
 */
#include "battleclient/session/battle_simulator.h"

#include <vector>

#include "battleclient/session/event_batchers.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/win_conditions.h"
#include "simulation/view_events.h"

namespace sim = trelk::simulation;
using platform::engine::NextFrame;
using platform::engine::WaitSeconds;

// A 0.0167 s frame at multiplier 1 gives 16.7, cut to 16; a multiplier of 0 gives 0, so the clock
// stands still.
int32_t SimulatedFrameMs(double frameSeconds, int32_t multiplier) {
  const float ms = static_cast<float>(frameSeconds) * static_cast<float>(multiplier) * 1000.0f;
  return static_cast<int32_t>(ms);
}

trelk::model::BattleResultTO BattleResultOf(sim::BattleModel& model, BattleRepositoryFactory& factory) {
  trelk::model::BattleResultTO result;
  const trelk::gameconfig::MapLevelTemplate* level = model.mapLevelTemplate;
  // Without a level, win condition or tick constants the result stays as default-constructed.
  if (level && level->winCondition && model.tickConstants) {
    level->winCondition->GetBattleResult(*model.battle.progress, *model.tickConstants, factory, result);
  }
  return result;
}

BattleSimulator::BattleSimulator(common::ClockTime* clockTime_, BattleRepositoryFactory& factory,
                                 BattleEventBatcher* battleEventBatcher_,
                                 MissingEventBatcher* missingEventBatcher_)
    : clockTime(clockTime_),
      battleLogicService(std::make_unique<sim::BattleLogicService>(factory)),
      battleEventBatcher(battleEventBatcher_),
      missingEventBatcher(missingEventBatcher_) {}

int32_t BattleSimulator::TickIntervalOf(const sim::BattleModel& model) {
  const int32_t interval = model.tickConstants ? model.tickConstants->tickIntervalMs : 0;
  // Also keeps the divisor in TickToTime above zero.
  return interval > 0 ? interval : kDefaultTickIntervalMs;
}

platform::engine::Task<> BattleSimulator::Tick_Routine(sim::BattleModel& model) {
  const int64_t startTime = model.battle.initSettings->startTime;
  const int32_t expectedTicks = model.battle.initSettings->durationInTicks;
  const int64_t waitMs = startTime - clockTime->GetCurrentTimeLongMs();
  if (waitMs > 0) {
    co_await WaitSeconds(static_cast<double>(waitMs) / 1000.0);
  } else {
    co_await NextFrame();
  }
  while (expectedTicks >= model.GetCurrentTickNum() && !model.IsEnded()) {
    if (model.battleStage == sim::BattleStage::Paused) {
      co_await WaitSeconds(kPausedRecheckSeconds);
    } else {
      TickToTime(clockTime->GetCurrentTimeLongMs(), model);
      co_await NextFrame();
    }
  }
  // The ticks have run out but the battle has not ended: the end event is queued again every 0.2 s
  // until the model reports the end.
  while (!model.IsEnded()) {
    model.actionEvents.Enqueue<sim::BattleEndEvent>(model.GetCurrentTickNum());
    co_await WaitSeconds(kEndEventRepeatSeconds);
  }
}

void BattleSimulator::TickToTime(int64_t timeToTickTo, sim::BattleModel& model) {
  // Whole intervals only: 50 ms after the start at 16 ms a tick is tick 3. After a stall the gap
  // covers several ticks, which all run in this one call.
  const int64_t due = (timeToTickTo - model.battle.initSettings->startTime) / TickIntervalOf(model);
  TickToTickNum(static_cast<int32_t>(due), model);
}

void BattleSimulator::TickToTickNum(int32_t tickToNum, sim::BattleModel& model) {
  // A target at or behind the current tick gives a count of zero or less, and the loop runs
  // nothing.
  TickNumOfTimes(tickToNum - model.GetCurrentTickNum(), model);
}

void BattleSimulator::TickNumOfTimes(int32_t numOfTicks, sim::BattleModel& model) {
  sim::TickRunner& runner = tickRunner ? *tickRunner : *battleLogicService;
  for (int32_t i = 0; i < numOfTicks; ++i) {
    // Before the tick, so that events the hook adds are in the model when it runs.
    if (OnPreTicking) OnPreTicking(model);
    model.Tick(runner);
    if (battleEventBatcher && battleEventBatcher->HasQueuedEvents()) {
      battleEventBatcher->Send(model.localMappedPlayerId);
    }
  }
  if (missingEventBatcher && !model.missedEvents.empty()) {
    std::vector<trelk::proto::EventKey> keys(model.missedEvents.begin(), model.missedEvents.end());
    missingEventBatcher->RetrieveMissingEvent(model.localMappedPlayerId, keys);
  }
}
