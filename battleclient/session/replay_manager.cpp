/*
 * Plays a recorded battle again on a simulated clock. StartBattleWorld checks the recording and
 * sets up the context, clock and configuration; OnStartBattleResponded then builds the model, the
 * services and the simulator, optionally runs ahead to a given tick, and starts Tick_Routine. From
 * there time drives everything: Update moves the clock by each frame, and the simulator runs the
 * ticks that have become due. Pausing and single steps work through the clock as well, not by
 * calling the model.
 */
#include "battleclient/session/replay_manager.h"

#include <stdexcept>
#include <utility>

#include "battleclient/transport/battle_transport.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "platform/engine/engine.h"
#include "simulation/init_helpers.h"
#include "simulation/random_number_generator.h"
#include "simulation/view_events.h"

namespace sim = trelk::simulation;

void BattleReplayManager::InitDependencies(BattleGlobalContext& global_) { global = &global_; }

platform::engine::Task<> BattleReplayManager::StartBattleWorld(trelk::model::BattleRecordingTO recording_,
                                                               bool withReverting_, bool postBattleReplay,
                                                               int32_t tickToNum) {
  if (!global) throw std::invalid_argument("replay manager without its dependencies");
  // Checked before anything is assigned, so a recording refused here leaves the manager as it was.
  if (!recording_.battleTO || !recording_.battleTO->initSettings || !recording_.gameConfig) {
    throw std::invalid_argument("the recording holds no battle");
  }
  recording = std::move(recording_);
  originalRecordingBackup = recording;
  withReverting = withReverting_;
  isPostBattleReplay = postBattleReplay;
  const trelk::model::BattlePlayerInitTO* player =
      sim::BattleInitializerHelper::GetInitPlayer(recording.playerId, recording.battleTO->initSettings->players);
  if (!player) throw std::invalid_argument("the recorded player is not in the battle");
  spectatingMappedPlayerId = player->mappedPlayerId;

  localPlayer.playerId = recording.playerId;
  auto& contextObject = GetEngine().CreateObject("BattleContext");
  BattleContext& ctx = contextObject.AddComponent<BattleContext>();
  ctx.SetupBindings(global);
  ctx.userProfile = &localPlayer;
  battleContext = &ctx;
  contextObject.SetParent(&Object());
  ctx.BindBattleSession(this);
  clockTime = std::make_unique<common::SimulatedTime>();
  // Begins at server time; from then on Update, MoveOneTick and ReplayToTick move it.
  clockTime->time = global->serverTime->NowMs();
  ctx.BindServerTime(clockTime.get());
  // The battle runs under the configuration it was recorded with. It has to be in the handler
  // before OnStartBattleResponded builds the model, which takes that handler.
  ctx.battleRepositoryFactory->battleConfigHandler->SetConfig(
      std::make_shared<trelk::gameconfig::GameConfig>(*recording.gameConfig));
  if (global->presentation) battleWorld = &global->presentation->AddBattleWorld(Object(), ctx, *this, BattleWorldKind::Replay);
  if (recording.battleResult) recording.battleTO->progress->result = *recording.battleResult;
  co_await OnStartBattleResponded(tickToNum);
}

platform::engine::Task<> BattleReplayManager::OnStartBattleResponded(int32_t tickToNum) {
  BattleContext& ctx = *battleContext;
  // The replay is itself recorded afresh: the start data is copied over from the old recording,
  // and events are added as the model accepts them.
  battleRecordingRepository = std::make_unique<BattleRecordingRepository>();
  battleRecordingRepository->RecordLocalPlayer(recording.playerId);
  battleModel = std::make_unique<sim::BattleModel>(*recording.battleTO, *ctx.battleRepositoryFactory->battleConfigHandler,
                                                   localPlayer.playerId, *ctx.collisionWorlds,
                                                   global->buildConfig.quadTreeDefaultCapacity);
  sim::BattleModel& model = *battleModel;
  model.tutorialService = ctx.battleRepositoryFactory->tutorialService;
  ctx.BindBattleModel(&model);
  battleRecordingRepository->RecordInitBattle(*recording.battleTO);
  battleRecordingRepository->RecordGameConfig(*recording.gameConfig);
  battleRecordingRepository->RecordBattleResult(recording.battleResult ? recording.battleResult.get() : nullptr);
  battleRecordingRepository->RecordBattlePlayerDetails(recording.playerLevel, recording.playerExprPoints);
  BattleRecordingRepository* repo = battleRecordingRepository.get();
  model.OnReceivedBattleEvent = [repo](int32_t tick, const trelk::model::events::BattleEvent& e) {
    repo->RecordEvent(tick, e);
  };
  // Without reverting, the model gets the whole event list now; with it, FeedRecordedEvents adds
  // each tick's events just before that tick runs.
  if (!withReverting) {
    for (const trelk::model::BattleRecordedEvent& e : recording.events) {
      if (e.battleEvent) model.AddBattleEvent(e.battleEvent);
    }
  }
  rpcServiceManager = &Object().AddComponent<BattleRpcServiceOfflineManager>(clockTime.get());
  battleRpcService = std::make_unique<BattleRpcService>(ctx, rpcServiceManager, global->buildConfig.battle,
                                                        *global->ticketService);
  ctx.BindBattleRpcService(battleRpcService.get());
  // Comes after the model is bound, since the constructor already looks for the batch period in
  // the context's model.
  battleEventBatcher = std::make_unique<BattleEventBatcher>(battleRpcService.get(), &ctx);
  battleEventBatcher->sendingFailureAction = [] {
    common::MWLogger::ErrorCh("replay", 10011, "Don't expect sending failure in replay");
  };
  ctx.BindBattleEventBatcher(battleEventBatcher.get());
  missingEventBatcher = std::make_unique<MissingEventBatcher>(battleRpcService.get());
  ctx.BindMissingEventBatcher(missingEventBatcher.get());
  if (battleWorld) co_await battleWorld->StartBattle(model);
  battleSimulator = std::make_unique<BattleSimulator>(clockTime.get(), *ctx.battleRepositoryFactory,
                                                      battleEventBatcher.get(), missingEventBatcher.get());
  if (withReverting) battleSimulator->OnPreTicking = [this](sim::BattleModel& m) { FeedRecordedEvents(m); };
  if (onSimulatorCreated) onSimulatorCreated(*battleSimulator);
  // Replaces the recorded start, which would make a large number of ticks due at once. Read only
  // after the awaited StartBattle, during which the clock may have moved on.
  model.battle.initSettings->startTime = clockTime->time;
  model.battleStage = sim::BattleStage::BattleStarted;
  if (global->presentation) {
    battleHud = global->presentation->ShowBattleHud(ctx);
    ctx.BindBattleHud(battleHud);
    if (battleHud) {
      battleHud->OnOneTickClickedEvent = [this] { MoveOneTick(); };
      const int32_t target = model.battle.initSettings->durationInTicks;
      battleHud->Init(target, true, [this, target] {
        if (battleModel) battleModel->actionEvents.Enqueue<sim::BattleEndEvent>(target);
      });
      battleHud->ShowAfterFlagCheck();
    }
  }
  // Seeded before ReplayToTick can run a tick, so random draws start from the recorded seed.
  ctx.battleRepositoryFactory->randomNumberGenerator->Seed(static_cast<uint32_t>(model.battle.progress->randomSeed));
  // Running ahead comes before Tick_Routine starts, so the two never drive the model at the same
  // time. The replay then waits, paused, at the requested tick.
  if (tickToNum > 0) {
    ReplayToTick(tickToNum);
    PauseReplay();
  }
  if (battleWorld) battleWorld->StartUpdate();
  ctx.StartTask(battleSimulator->Tick_Routine(model));
}

void BattleReplayManager::FeedRecordedEvents(sim::BattleModel& model) {
  // Runs as OnPreTicking, so the tick number is the one the model stands at before it advances.
  for (trelk::model::BattleRecordedEvent& e : RecordingHelper::GetEventsAt(recording.events, model.GetCurrentTickNum())) {
    if (e.battleEvent) model.AddBattleEvent(e.battleEvent);
  }
}

void BattleReplayManager::ReplayToTick(int32_t tick) {
  if (!battleModel || !battleSimulator) return;
  battleSimulator->TickToTickNum(tick, *battleModel);
  // View actions piled up by the skipped ticks are dropped, and a single resync event takes their
  // place.
  battleModel->actionEvents.Clear();
  battleModel->actionEvents.Enqueue<sim::ResyncViewEvent>();
  // Brings the clock level with the model: tick 100 at 16 ms adds 1600 ms, and TickToTime then
  // finds 1600 / 16 = 100, with nothing left to run. The sum holds for a clock still standing at
  // startTime.
  clockTime->time += static_cast<int32_t>(tick * BattleSimulator::TickIntervalOf(*battleModel));
}

void BattleReplayManager::PauseReplay() {
  // The multiplier now reads 0, so Update adds nothing and no tick falls due. The battle stage is
  // left alone, so Tick_Routine still looks at the clock each frame and MoveOneTick keeps working
  // during a pause.
  battleContext->battleTimeMultiplier.Pause();
  if (battleHud) battleHud->isReplayPaused = true;
}

void BattleReplayManager::MoveOneTick() {
  if (!clockTime || !battleContext) return;
  const auto* root = battleContext->battleRepositoryFactory->battleConfigHandler->Root();
  // Adds one configured interval to the clock and runs no tick itself; Tick_Routine picks up the
  // tick that has fallen due.
  if (root && root->battleConfig) clockTime->time += root->battleConfig->battleTickIntervalMs;
}

void BattleReplayManager::Update() {
  // Both are missing until StartBattleWorld has created them.
  if (!clockTime || !battleContext) return;
  clockTime->time += SimulatedFrameMs(GetEngine().GetTime().FrameTime(),
                                      battleContext->battleTimeMultiplier.GetTimeMultiplier());
}

void BattleReplayManager::EndBattle(int32_t) {
  if (!battleModel) return;
  // Tick_Routine runs no ticks in this stage and looks again every 0.5 s.
  battleModel->battleStage = sim::BattleStage::Paused;
  EndBattleCommandHandler handler;
  handler.InitDependencies(battleContext);
  // Called directly with success, so the battle's end is handled without a request being sent.
  handler.OnCommandResponded(true);
}

void BattleReplayManager::HideBattleHud() {
  if (battleHud) battleHud->Hide();
}

void BattleReplayManager::LeaveBattle(bool clearBattleCache) {
  // Leaving a second time does nothing, so the HUD and the object are closed and destroyed once.
  if (left) return;
  left = true;
  if (battleHud) battleHud->Close();
  Object().Destroy();
  if (clearBattleCache && global->container) global->container->ClearBattleCache();
}

void BattleReplayManager::OnDestroy() {
  if (battleSimulator) battleSimulator->Close();
  if (battleContext) {
    // The context was given pointers to the model and to this session, both of which go away with
    // the manager.
    battleContext->BindBattleModel(nullptr);
    battleContext->BindBattleSession(nullptr);
  }
}
