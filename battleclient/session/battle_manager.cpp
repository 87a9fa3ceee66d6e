/*
 * Carries one battle session from its start data to its teardown. StartBattleManager wires the
 * transport, then the model and world are built, pings measure the server clock, and a ready
 * request goes out; a rejoin skips that request. StartPreparedBattle fixes the start time and asks
 * for the start, and OnStartBattleResponded creates the simulator and launches the tick and
 * heartbeat loops. Online, these steps are chained by callbacks, so the flags left, rejoinStarted
 * and modelSetUpStarted keep late or repeated calls from running a step twice. Connection failures
 * lead to RejoinBattleExecutor, which ends this session and has the container build another.
 */
#include "battleclient/session/battle_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "battleclient/transport/battle_transport.h"
#include "foundation/common/logger.h"
#include "simulation/random_number_generator.h"
#include "simulation/view_events.h"

namespace sim = trelk::simulation;
using Steps = BattleStartListener::BattleStartSteps;
using platform::engine::NextFrame;
using platform::engine::WaitSeconds;
using platform::engine::WaitUntil;
using trelk::proto::BattleEventPtr;

// With serverMs 5000 and nowMs 3500 the result is 1.5; equal or past times give 0. Only the
// difference is converted to float, because full millisecond timestamps would lose precision in
// one.
float SecondsUntil(int64_t serverMs, int64_t nowMs) {
  return serverMs > nowMs ? static_cast<float>(serverMs - nowMs) / 1000.f : 0.f;
}

namespace {

std::string TranslateWith(const BattleGlobalContext& global, const char* key) {
  return global.localisation ? global.localisation->GetTranslation(std::string(key))
                             : std::string(LocalisationRepository::kInvalidText);
}

// Takes the global context and no session, because popup buttons call it when the session may
// already be gone.
void BackToLobby(BattleGlobalContext* global) {
  if (global->container) global->container->EndCurrentBattleSession(true);
  if (global->presentation) global->presentation->ShowMainDialog(true);
}

}  // namespace

// Without a presentation nothing happens, and the return to the lobby is skipped too. The button
// captures the context's address, which stays valid because the context outlives the battles.
void ShowRejoinFailed(BattleGlobalContext& global) {
  if (!global.presentation) return;
  BattleGlobalContext* g = &global;
  global.presentation->ShowNativePopup(TranslateWith(global, "Failed_RejoinBattleTitle"),
                                       TranslateWith(global, "Failed_RejoinBattleMessage"),
                                       TranslateWith(global, "OK_Default"), [g] { BackToLobby(g); });
}

void BattleManager::InitDependencies(BattleGlobalContext& global_) { global = &global_; }

std::string BattleManager::Translate(const char* key) const { return TranslateWith(*global, key); }

int64_t BattleManager::NowMs() const { return global->serverTime->NowMs(); }

void BattleManager::Report(Steps step) {
  if (startListener) startListener->OnNextStep(step);
}

// With no screen to show the popup on, `done` runs at once, so whatever should follow the popup
// still happens.
void BattleManager::ShowPopup(const char* title, const char* message, std::function<void()> done) {
  if (!global->presentation) {
    if (done) done();
    return;
  }
  global->presentation->ShowNativePopup(Translate(title), Translate(message), Translate("OK_Default"),
                                        std::move(done));
}

// Null until OnInitBattleModel has made the repository. The pointer refers into this session's
// repository, so it must not be kept beyond the session.
const trelk::model::BattleRecordingTO* BattleManager::GetBattleRecording() {
  return battleRecordingRepository ? &battleRecordingRepository->battleRecording : nullptr;
}

platform::engine::Task<> BattleManager::StartBattleManager(std::shared_ptr<BattleData> data,
                                                           BattleContext* context,
                                                           BattleStartListener* listener) {
  // All checks come before the first member is set, so rejected start data leaves the session
  // unbound and no transport created.
  if (!global || !context) throw std::invalid_argument("battle manager without its dependencies");
  if (!data || !data->initBattle) throw std::invalid_argument("no battle data is provided");
  const bool remote = global->localPlayer.isOnline;
  // A refused registration leaves no ticket: nothing to start with.
  if (remote && (!global->ticketService || !global->ticketService->battleTicket ||
                 global->ticketService->battleTicket->empty())) {
    throw std::invalid_argument("no battle ticket is provided");
  }
  battleData = std::move(data);
  battleContext = context;
  startListener = listener;
  context->Object().SetParent(&Object());
  context->BindBattleSession(this);
  // The rejoin is given up when its start reply has not closed the dialog in
  // time; the watch ends with this session.
  if (battleData->isRejoin && global->container) {
    context->StartTask(global->container->TimeoutBattleRejoin(battleData->rejoinDialog));
  }
  InitBattleRpcService(remote);
  // An offline battle has no connection to wait for and builds its model here. Online, the
  // serviceReady callback starts the same step once the transport reports connected.
  if (!remote) co_await OnInitBattleModel();
}

// Builds the transport for the chosen mode, then the RPC service and the two batchers on top of
// it, binding each to the context. The failure callbacks of the batchers, the service and the
// state listener all end in RejoinBattleExecutor.
void BattleManager::InitBattleRpcService(bool remote) {
  BattleContext& ctx = *battleContext;
  const BattleSessionConfig& build = global->buildConfig;
  if (remote) {
    if (build.battleNetConfig.isTcp) {
      rpcServiceManager = &Object().AddComponent<BattleRpcServiceTcpManager>();
    } else {
      rpcServiceManager = &Object().AddComponent<BattleRpcServiceUdpManager>();
    }
    rpcServiceManager->Init(build.battleNetConfig, global->ticketService, global->serverTime,
                            global->deviceClock);
  } else {
    rpcServiceManager = &Object().AddComponent<BattleRpcServiceOfflineManager>(global->serverTime);
  }
  battleRpcService = std::make_unique<BattleRpcService>(ctx, rpcServiceManager, build.battle,
                                                        *global->ticketService);
  IBattlePresentation* presentation = global->presentation;
  battleRpcService->OnLeaveBattle = [this, presentation] {
    LeaveBattle(true);
    if (presentation) presentation->ShowMainDialog(true);
  };
  battleRpcService->OnRejoinBattle = [this] { RejoinBattleExecutor(false); };
  battleRpcService->OnSyncBattleTO = [this](const trelk::model::BattleOngoingTO& p) { ResyncBattle(p); };
  if (presentation) {
    battleRpcService->OnLagCalculated = [presentation](int64_t lag) { presentation->ShowLag(lag); };
    rpcServiceManager->OnLagUpdate = [presentation](int64_t lag) { presentation->ShowLag(lag); };
  }
  ctx.BindBattleRpcService(battleRpcService.get());
  battleEventBatcher = std::make_unique<BattleEventBatcher>(battleRpcService.get(), &ctx);
  battleEventBatcher->sendingFailureAction = [this] { RejoinBattleExecutor(false); };
  ctx.BindBattleEventBatcher(battleEventBatcher.get());
  missingEventBatcher = std::make_unique<MissingEventBatcher>(battleRpcService.get());
  missingEventBatcher->unreceivableAction = [this] { RejoinBattleExecutor(false); };
  ctx.BindMissingEventBatcher(missingEventBatcher.get());
  // Offline the step is reported here and the caller goes on to the model; the listeners below
  // serve only a networked battle.
  if (!remote) {
    Report(Steps::RpcServiceCreated);
    return;
  }
  rpcStateListener = std::make_shared<RpcStateUpdateListener>();
  rpcStateListener->rejoinBattleExecutor = [this] { RejoinBattleExecutor(false); };
  rpcStateListener->serviceReady = [this] {
    ++connectedReports;
    // A reconnect finds the model set up already; the battle goes on.
    if (modelSetUpStarted) return;
    // Set before the task is started, so another connected report arriving while the model is
    // still being built does not build a second one.
    modelSetUpStarted = true;
    Report(Steps::RpcServiceCreated);
    battleContext->StartTask(OnInitBattleModel());
  };
  rpcServiceManager->RegisterRpcStateUpdateListener(rpcStateListener);
  rpcServiceManager->RegisterServerPushReceiver(
      [this](int32_t id, const trelk::proto::BattleRpcResponse& r) { battleRpcService->OnRpcResponded(id, r); });
  signalListener = std::make_shared<NetSignalUpdateListener>();
  if (presentation) {
    signalListener->ShowSignal = [presentation](net::rpc::NetworkIssueSignalType s) { presentation->ShowSignal(s); };
  }
  rpcServiceManager->RegisterNetSignalUpdateListener(signalListener);
  // Comes last, so that the first connected report or server push already finds its receiver
  // registered.
  rpcServiceManager->StartService(build.rpcServiceConfig);
}

platform::engine::Task<> BattleManager::OnInitBattleModel() {
  modelSetUpStarted = true;
  BattleContext& ctx = *battleContext;
  if (!battleData->initBattle) throw std::invalid_argument("no battle data is provided");
  // A config handler supplied with the battle data takes precedence over the one in the context's
  // factory.
  sim::BattleConfigHandler* configHandler = battleData->battleConfigHandler
                                                ? battleData->battleConfigHandler
                                                : ctx.battleRepositoryFactory->battleConfigHandler.get();
  battleRecordingRepository = std::make_unique<BattleRecordingRepository>();
  battleRecordingRepository->RecordLocalPlayer(global->localPlayer.playerId);
  trelk::model::BattleTO battle = *battleData->initBattle;
  // Recorded before saved progress is merged in below, so the recording starts from the battle's
  // initial state even on a rejoin.
  battleRecordingRepository->RecordInitBattle(battle);
  if (configHandler->config) battleRecordingRepository->RecordGameConfig(*configHandler->config);
  // Progress at tick 0 or below adds nothing and the initial state stays; progress at tick 300,
  // say, replaces it and the model resumes from there.
  if (battleData->progress && battleData->progress->tickNum > 0) battle.progress = *battleData->progress;

  battleModel = std::make_unique<sim::BattleModel>(std::move(battle), *configHandler, global->localPlayer.playerId,
                                                   *ctx.collisionWorlds, global->buildConfig.quadTreeDefaultCapacity);
  sim::BattleModel& model = *battleModel;
  model.tutorialService = ctx.battleRepositoryFactory->tutorialService;
  model.onPlayerNotFoundEvent = [this](const std::string& p, const std::string& b) { OnPlayerNotFound(p, b); };
  // The one caller that passes true for lostConnection; the transport, batcher and state listener
  // callbacks pass false.
  model.OnLostBattleEvent = [this](const trelk::model::events::BattleEvent&) { RejoinBattleExecutor(true); };
  BattleRecordingRepository* recording = battleRecordingRepository.get();
  // The raw pointer is good for the model's whole life: the repository is declared before the
  // model in the class, so it is destroyed after it.
  model.OnReceivedBattleEvent = [recording](int32_t tick, const trelk::model::events::BattleEvent& e) {
    recording->RecordEvent(tick, e);
  };
  // Works on the model's own progress, so it has to follow the merge above, and it must be done
  // before the first tick draws a random number.
  ctx.battleRepositoryFactory->randomNumberGenerator->ReseedAndReplaySorted(*model.battle.progress);
  ctx.BindBattleModel(&model);
  Report(Steps::ModelCreated);

  if (global->presentation) {
    battleWorld = &global->presentation->AddBattleWorld(Object(), ctx, *this, BattleWorldKind::Online);
    // The world is awaited before the stored events are fed in, so it has been set up on the model
    // as it stood before them.
    co_await battleWorld->StartBattle(model);
  }
  Report(Steps::WorldCreated);
  SyncMissingEvents(battleData->battleEvents);
  co_await SetServerTimeAndReady();
}

// Sorts events by the model's current tick. With the model at tick 100, an event for tick 99 takes
// the before-rejoin path, while those for 100 and 101 are added normally. Null entries are
// skipped, and the sequence id is resynced for both kinds.
void BattleManager::SyncMissingEvents(std::vector<BattleEventPtr>& events) {
  sim::BattleModel& model = *battleModel;
  for (BattleEventPtr& e : events) {
    if (!e) continue;
    if (e->tickNum < model.GetCurrentTickNum()) {
      model.AddBattleEventBeforeRejoin(e);
    } else {
      model.AddBattleEvent(e);
    }
    model.ResynEventSeqId(*e);
  }
}

// Sends all pings in one burst, then waits a fixed time instead of waiting for every reply. With
// 20 pings and 1000 ms the wait is 1 second; if 17 replies came in, the log shows 3 missing.
platform::engine::Task<> BattleManager::SetServerTimeAndReady() {
  const BattleSessionConfig& build = global->buildConfig;
  stats = std::make_unique<BattlePingStats>(build.battlePingTimes);
  for (int32_t i = 0; i < build.battlePingTimes; ++i) {
    battleRpcService->RequestPingStats(*stats, global->deviceClock->UtcNowMs());
  }
  co_await WaitSeconds(static_cast<double>(build.battlePingDurationMS) / 1000.0);
  common::MWLogger::Debug("min response time: ", stats->minResponseTime,
                          ", server clock min: ", Clock().minResponseTime, " numOfMissing: ",
                          build.battlePingTimes - static_cast<int32_t>(stats->responseTimes.size()));
  // A rejoined battle already has its start time, so it starts directly and neither sends nor
  // reports the ready command.
  if (battleData->isRejoin) {
    StartPreparedBattle(battleModel->battle.initSettings->startTime);
    co_return;
  }
  trelk::game::proto::ReqBattleReady ready;
  ready.battleId = battleModel->battle.initSettings->battleId;
  ready.pingStats = stats->PopulateTO();
  // The reply can arrive after the session is gone, so the callbacks test this token before they
  // touch `this`.
  auto alive = std::weak_ptr<const void>(LifeToken());
  if (global->backend) {
    global->backend->SendBattleReady(ready, [this, alive](trelk::game::proto::BattleReadyRespStatus status) {
      // Acceptance needs no action here: the battle begins when StartPreparedBattle is called with
      // the start time.
      if (alive.expired() || status == trelk::game::proto::BattleReadyRespStatus::NoError) return;
      IBattlePresentation* presentation = global->presentation;
      // The token is tested again when the button is pressed, since the popup can outlast the
      // session. The presentation is captured on its own, so the main dialog still opens in that
      // case.
      ShowPopup("Error_BattleReadyTitle", "Error_BattleReadyMessage", [this, alive, presentation] {
        if (!alive.expired()) LeaveBattle(true);
        if (presentation) presentation->ShowMainDialog(true);
      });
    });
  }
  Report(Steps::ReadyCommandSent);
}

// Does nothing before the model exists or after the battle has been left. The start request goes
// out at once, even while the countdown is still running, so the reply and the countdown may
// finish in either order.
void BattleManager::StartPreparedBattle(int64_t startTime) {
  if (!battleModel || left) return;
  BattleContext& ctx = *battleContext;
  if (global->backend) global->backend->SetSilentMode(true);
  // Has to be stored before the waiting dialog opens, because the dialog counts down to the
  // model's start time.
  battleModel->battle.initSettings->startTime = startTime;
  IBattlePresentation* presentation = global->presentation;
  if (presentation) {
    battleHud = presentation->ShowBattleHud(ctx);
    // The HUD exists from here on but stays hidden until the ShowBattleHud task brings it up.
    if (battleHud) battleHud->Hide();
    ctx.BindBattleHud(battleHud);
  }
  const int64_t now = NowMs();
  // With a start time of 10000 and now at 7000, the waiting dialog opens and the camera moves for
  // 3 seconds. Once the start time has been reached there is no countdown and the camera follows
  // at once.
  if (now < startTime) {
    if (presentation) {
      waitingToStartDialog = presentation->ShowWaitingDialog(ctx, *battleModel, [this, presentation] {
        battleModel->battleStage = sim::BattleStage::BattleStarted;
        if (waitingToStartDialog != 0 && presentation->IsDialogOpen(waitingToStartDialog)) {
          presentation->CloseDialog(waitingToStartDialog);
        }
        // Zero means no dialog, so OnDestroy does not try to close it again.
        waitingToStartDialog = 0;
        battleContext->StartTask(ShowBattleHud());
      });
      presentation->MoveCameraToTarget(SecondsUntil(startTime, now));
    }
  } else if (presentation) {
    presentation->ResumeCameraFollowing();
  }
  if (!rpcServiceManager->IsOffline()) {
    battleRpcService->StartBattle(battleModel->eventSeqId,
                                  [this](int64_t ts, int64_t rt, std::vector<BattleEventPtr>& missing) {
                                    OnStartBattleResponded(ts, rt, missing);
                                  });
  } else {
    // Offline the session answers its own start request, with the current time, no response delay
    // and no missed events.
    std::vector<BattleEventPtr> none;
    OnStartBattleResponded(NowMs(), 0, none);
  }
}

// Makes the battle run. An existing simulator means a start reply was already handled, so a second
// one is ignored and cannot launch a second set of loops.
void BattleManager::OnStartBattleResponded(int64_t serverTimestamp, int64_t responseTime,
                                           std::vector<BattleEventPtr>& missingEvents) {
  if (!battleModel || left || battleSimulator) return;
  BattleContext& ctx = *battleContext;
  sim::BattleModel& model = *battleModel;
  // The reply's timestamp sets the clock only if no ping was answered; otherwise the time measured
  // by the pings stands.
  if (!stats || stats->responseTimes.empty()) Clock().SetCurrentTime(serverTimestamp, responseTime);
  SyncMissingEvents(missingEvents);
  battleSimulator = std::make_unique<BattleSimulator>(global->serverTime, *ctx.battleRepositoryFactory,
                                                      battleEventBatcher.get(), missingEventBatcher.get());
  if (onSimulatorCreated) onSimulatorCreated(*battleSimulator);
  const int64_t startTime = model.battle.initSettings->startTime;
  const int64_t now = NowMs();
  // Catches up when the battle is already under way: started at 10000 with now at 13000, three
  // seconds are simulated in one go. The view events this piles up are dropped for a single resync
  // event, so the views jump to the current state and do not replay the past.
  if (startTime < now) {
    battleSimulator->TickToTime(now, model);
    model.actionEvents.Clear();
    model.actionEvents.Enqueue<sim::ResyncViewEvent>();
  }
  // Closing the dialog also ends the container's time-out watch, which would otherwise give up
  // this rejoin.
  if (battleData->rejoinDialog && battleData->rejoinDialog->IsOpen()) battleData->rejoinDialog->Close();
  // The battle may have ended during the catch-up. The result is then shown straight away, and
  // neither the tick loop nor the heartbeat starts.
  if (model.IsEnded()) {
    if (battleHud && battleHud->IsShowing()) battleHud->Hide();
    if (global->presentation) global->presentation->ShowResultDialog(ctx);
    return;
  }
  // Reads the clock again, as the catch-up itself takes time. If the start is still ahead, the
  // waiting dialog's callback opens the HUD instead.
  if (startTime < NowMs() && !(battleHud && battleHud->IsShowing())) ctx.StartTask(ShowBattleHud());
  if (battleWorld) battleWorld->StartUpdate();
  // Releases ShowBattleHud, which waits for this flag.
  battleModelInitialized = true;
  ctx.StartTask(battleSimulator->Tick_Routine(model));
  // The handle is kept so that OnDestroy can stop the endless loop.
  pingRoutine = StartTask(HeartBeatTask());
  if (global->makeDebugMenu && !debugMenu) debugMenu = global->makeDebugMenu(ctx);
}

platform::engine::Task<> BattleManager::ShowBattleHud() {
  // The countdown can end before the start reply arrives; the HUD then waits here until the
  // simulator is in place.
  co_await WaitUntil([this] { return battleModelInitialized; });
  if (battleHud) {
    if (!battleHud->IsShowing()) battleHud->ShowAfterFlagCheck();
    battleHud->Init(battleModel->battle.initSettings->durationInTicks, false, nullptr);
  }
  // Hooked up only now, so a bad signal during the set-up does not reach the HUD.
  battleRpcService->OnResponseStatusBad = [this] { OnBadConnection(); };
  rpcServiceManager->RegisterOnBadSignalListener([this] { OnBadConnection(); });
}

platform::engine::Task<> BattleManager::HeartBeatTask() {
  for (;;) {
    const float interval = global->buildConfig.battleNetConfig.pollInterval;
    // Written as a negation so that zero, negative and NaN intervals all end the loop. The value
    // is read afresh on each round.
    if (!(interval > 0)) co_return;
    co_await WaitSeconds(interval);
    battleRpcService->BattlePoll();
  }
}

void BattleManager::OnBadConnection() {
  // Once an end request has been sent its time is non-zero, and bad connections are no longer
  // signalled.
  if (lastEndBattleAttempTime != 0 || !battleModel) return;
  if (battleModel->IsEnded()) return;
  if (battleContext->battleView && !battleContext->battleView->IsUpdating()) return;
  if (battleHud) battleHud->SignalBadConnection();
}

// Pauses the model and asks the server to end the battle, at most once per kEndBattleRetryMs.
// After a request at 10000, a call at 12000 is ignored and one at 12001 sends again.
void BattleManager::EndBattle(int32_t endTick) {
  if (!battleModel || left) return;
  if (NowMs() - lastEndBattleAttempTime < kEndBattleRetryMs) return;
  battleModel->battleStage = sim::BattleStage::Paused;
  battleRpcService->EndBattle(endTick);
  lastEndBattleAttempTime = NowMs();
}

void BattleManager::HideBattleHub() {
  if (battleHud) battleHud->Hide();
}

void BattleManager::OnPlayerNotFound(const std::string&, const std::string&) {
  BattleGlobalContext* g = global;
  ShowPopup("PlayerMissing_Title", "PlayerMissing_Message", [g] { BackToLobby(g); });
}

// Only the first call acts. The flag is set before the teardown, so callbacks triggered by it find
// the battle already left.
void BattleManager::LeaveBattle(bool clearBattleCache) {
  if (left) return;
  left = true;
  // Its entries leave the console with the battle.
  debugMenu.reset();
  if (battleHud) battleHud->Close();
  // Undoes the silent mode that StartPreparedBattle switched on.
  if (global->backend) global->backend->SetSilentMode(false);
  Object().Destroy();
  if (clearBattleCache && global->container) global->container->ClearBattleCache();
}

void BattleManager::RejoinBattleExecutor(bool lostConnection) {
  // Several failures may report one loss; the session is rebuilt once.
  if (rejoinStarted || left) return;
  rejoinStarted = true;
  // The old transport is closed first, before the replacement session is requested.
  if (rpcServiceManager) rpcServiceManager->Close();
  // Ending the current session can take this object with it, so from that call on only locals are
  // used: the context pointer, the dialog and a copy of the ticket.
  BattleGlobalContext* g = global;
  std::shared_ptr<IRejoinDialog> dialog = g->presentation ? g->presentation->ShowRejoinDialog() : nullptr;
  if (g->container) g->container->EndCurrentBattleSession(false);
  if (!g->container) return;
  const std::optional<std::string> ticket =
      g->ticketService ? g->ticketService->battleTicket : std::optional<std::string>();
  // Only failure is handled here: on success the new session holds the
  // dialog, and the container's watch of it, until its start reply.
  g->container->RejoinBattleSession(
      ticket,
      [g, dialog](trelk::game::proto::GetBattleRespStatus status) {
        if (status == trelk::game::proto::GetBattleRespStatus::BattleStarted) return;
        if (dialog && dialog->IsOpen()) dialog->Close();
        ShowRejoinFailed(*g);
      },
      lostConnection, dialog);
}

// Stops what still drives the session, then clears the context's pointers to the model and to this
// object before either is freed. The null checks cover a session destroyed before
// StartBattleManager had stored its arguments.
void BattleManager::OnDestroy() {
  if (battleSimulator) battleSimulator->Close();
  if (pingRoutine) pingRoutine.Stop();
  if (rpcServiceManager) rpcServiceManager->Close();
  if (waitingToStartDialog != 0 && global && global->presentation &&
      global->presentation->IsDialogOpen(waitingToStartDialog)) {
    global->presentation->CloseDialog(waitingToStartDialog);
  }
  if (battleContext) {
    battleContext->BindBattleModel(nullptr);
    battleContext->BindBattleSession(nullptr);
  }
}
