/*
 * Plays one battle from its settings to its result. HeadlessBattleManager looks up the level, has
 * the factory's services create the battle state, wraps that in a BattleModel and hands it to its
 * HeadlessBattleSimulator, which ticks it to the end and asks the level's win condition for the
 * result. Manager and simulator hold the same factory by plain pointer, so it must outlive both.
 * Each battle gets a fresh model, while the tick loop and the collision world builder are made
 * once per manager and reused.
 */
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "devtools/simulation/headless_simulation.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "simulation/creation.h"
#include "simulation/repository_factory.h"
#include "simulation/tick_loop.h"
#include "simulation/view_events.h"

namespace trelk::devtools {

using simulation::BattleModel;

// ------------------------------------------------------------ simulator

std::unique_ptr<simulation::TickRunner> MakeBattleLogicService(BattleRepositoryFactory& factory) {
  return std::make_unique<simulation::BattleLogicService>(factory);
}

HeadlessBattleSimulator::HeadlessBattleSimulator(BattleRepositoryFactory& factory_,
                                                 const TickRunnerFactory& makeLogic)
    : factory(&factory_), battleLogicService(makeLogic(factory_)) {
  // The factory function has already run in the initialiser list, so a null tick loop is caught
  // here rather than at the dereference in TickBattle.
  if (!battleLogicService) throw std::invalid_argument("HeadlessBattleSimulator: no tick loop");
}

model::BattleResultTO HeadlessBattleSimulator::Simulate(BattleModel& model) {
  // The limit is inclusive: with a duration of 100 the loop still ticks when the model reports
  // tick 100 and stops at 101. A BattleEndEvent already queued on entry means that no tick runs.
  const int32_t duration = model.battle.initSettings->durationInTicks;
  // The end test reads what the previous tick queued, so the queue is
  // emptied just before each tick and never grows.
  while (duration >= model.GetCurrentTickNum() && !isBattleEnded(model)) {
    // Clearing straight after the tick instead would wipe out the BattleEndEvent that the loop's
    // test looks for. The last tick's events are still queued when the loop ends.
    CleanActionEvents(model);
    TickBattle(model);
  }
  return GetBattleResult(model);
}

void HeadlessBattleSimulator::TickBattle(BattleModel& model) {
  // Calling an empty std::function throws, hence the test. Under Simulate the hook runs after the
  // queue has been cleared.
  if (OnPreTicking) OnPreTicking(model);
  model.Tick(*battleLogicService);
}

void HeadlessBattleSimulator::CleanActionEvents(BattleModel& model) { model.actionEvents.Clear(); }

bool HeadlessBattleSimulator::isBattleEnded(BattleModel& model) {
  // The event class is final, so its type alone identifies it (and costs no
  // dynamic cast per queued event per tick).
  const simulation::ActionEventQueue& queued = model.actionEvents;
  for (size_t i = 0; i < queued.Count(); ++i) {
    const auto& event = queued.At(i);
    if (typeid(event) == typeid(simulation::BattleEndEvent)) return true;
  }
  return false;
}

model::BattleResultTO HeadlessBattleSimulator::GetBattleResult(BattleModel& model) {
  model::BattleResultTO result;
  const auto* level = model.mapLevelTemplate;
  // Without a level, a win condition or tick constants the result is returned as constructed, with
  // no exception.
  if (level != nullptr && level->winCondition && model.tickConstants) {
    level->winCondition->GetBattleResult(*model.battle.progress, *model.tickConstants, *factory,
                                         result);
  }
  return result;
}

// ------------------------------------------------------------ manager

HeadlessBattleManager::HeadlessBattleManager(BattleRepositoryFactory& factory_,
                                             const TickRunnerFactory& makeLogic)
    : factory(&factory_),
      simulator(factory_, makeLogic),
      worlds(std::make_unique<simulation::InitializerCollisionWorlds>(
          *factory_.battleInitializerHelper, *factory_.battleConfigHandler)) {}

BattleSimulationResult HeadlessBattleManager::StartBattle(HeadlessBattleManagerConfig& config) {
  std::unique_ptr<BattleModel> model = CreateBattle(config);
  // The result is a value of its own, but the death counts below are read from the model's
  // progress, so the model has to live until they are copied.
  const model::BattleResultTO battleResult = SimulateBattle(*model);
  BattleSimulationResult result;
  result.mapLevelTemplateId = config.mapLevelTemplateId;
  result.winnerIds = battleResult.winnerIds;
  result.winnerTeamId = battleResult.winnerTeamId;
  result.perPlayerResult = CalculatePlayerResults(model->battle.progress->playerProgress);
  return result;
}

std::unique_ptr<BattleModel> HeadlessBattleManager::CreateBattle(
    HeadlessBattleManagerConfig& config) {
  simulation::BattleConfigHandler& handler = *factory->battleConfigHandler;
  const gameconfig::MapLevelTemplate* level =
      handler.config ? handler.config->GetMapLevelById(config.mapLevelTemplateId) : nullptr;
  // A handler that holds no configuration ends up here too, since the lookup above then yields
  // null.
  if (level == nullptr) {
    throw simulation::BattleCreationException("Map level " + config.mapLevelTemplateId +
                                              " is not in the configuration");
  }
  model::BattleTO battle = factory->battleCreationService->CreateNewBattle(
      config.battleId, config.worldMapNodeId, config.battleSeed, config.participants, *level,
      nullptr, false);
  auto model = std::make_unique<BattleModel>(std::move(battle), handler, config.localPlayerId,
                                             *worlds, config.quadTreeDefaultCapacity);
  // Snapshots keep the tutorial's progress beside the state.
  model->tutorialService = factory->tutorialService;
  // The bots' decisions go into the state, never into the model's event
  // log, so nothing rolls a headless battle back: its ticks need no snapshots.
  model->takeTickSnapshots = false;
  return model;
}

model::BattleResultTO HeadlessBattleManager::SimulateBattle(BattleModel& model) {
  return simulator.Simulate(model);
}

std::vector<PlayerSimulationResult> HeadlessBattleManager::CalculatePlayerResults(
    const protobuf::KeyedMap<int32_t, model::BattlePlayerOngoingTO>& playerProgress) {
  std::vector<PlayerSimulationResult> out;
  out.reserve(playerProgress.size());
  // Every entry gives a row, also for a player who did not die, and the row carries the mapped
  // player id rather than the map's key.
  for (const auto& entry : playerProgress) {
    out.push_back({entry.second.mappedPlayerId, entry.second.numberOfTimesDied});
  }
  return out;
}

}  // namespace trelk::devtools
