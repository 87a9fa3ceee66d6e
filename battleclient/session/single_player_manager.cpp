/*
 * Runs a battle on the client alone. StartBattleManager binds the context and the clock, then
 * builds the recording, the model and the world; StartPreparedBattle later creates the simulator
 * and starts the HUD coroutines. From then on Update moves the clock and the simulator's routine
 * ticks the model by it. LeaveBattle closes the HUD and destroys the object, and OnDestroy takes
 * the model and session out of the context.
 */
#include "battleclient/session/single_player_manager.h"

#include <stdexcept>
#include <utility>

#include "battleclient/session/battle_manager.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/new_player.h"
#include "modes/tutorial/tutorial_machine.h"
#include "platform/engine/engine.h"
#include "simulation/view_events.h"

namespace sim = trelk::simulation;
using Steps = BattleStartListener::BattleStartSteps;
using platform::engine::NextFrame;
using platform::engine::WaitUntil;

void BattleSinglePlayerManager::InitDependencies(BattleGlobalContext& global_) { global = &global_; }

// Null until OnInitBattleModel has made the repository. The pointer leads into that repository, so
// it is good only as long as the manager keeps it.
const trelk::model::BattleRecordingTO* BattleSinglePlayerManager::GetBattleRecording() {
  return battleRecordingRepository ? &battleRecordingRepository->battleRecording : nullptr;
}

platform::engine::Task<> BattleSinglePlayerManager::StartBattleManager(std::shared_ptr<BattleData> data,
                                                                       BattleContext* context,
                                                                       BattleStartListener* listener) {
  if (!global || !context) throw std::invalid_argument("battle manager without its dependencies");
  battleContext = context;
  context->Object().SetParent(&Object());
  context->BindBattleSession(this);
  // With no server there is nothing to send to or resend from, so the context gets explicit nulls.
  // Input code has to cope with a missing batcher, as TrelkWorldService::Dispatch does.
  context->BindBattleRpcService(nullptr);
  context->BindMissingEventBatcher(nullptr);
  context->BindBattleEventBatcher(nullptr);
  clockTime = std::make_unique<common::SimulatedTime>();
  // Server time is only the starting value. Afterwards Update adds frame time scaled by the battle
  // speed, so the two clocks part as soon as the battle is slowed or held.
  clockTime->time = global->serverTime->NowMs();
  context->BindServerTime(clockTime.get());
  if (listener) listener->OnNextStep(Steps::RpcServiceCreated);
  co_await OnInitBattleModel(std::move(data), listener);
}

platform::engine::Task<> BattleSinglePlayerManager::OnInitBattleModel(std::shared_ptr<BattleData> data,
                                                                      BattleStartListener* listener) {
  if (!data || !data->initBattle) throw std::invalid_argument("no battle data is provided");
  BattleContext& ctx = *battleContext;
  // A config handler that comes with the battle data wins over the factory's own.
  sim::BattleConfigHandler* configHandler =
      data->battleConfigHandler ? data->battleConfigHandler : ctx.battleRepositoryFactory->battleConfigHandler.get();
  battleRecordingRepository = std::make_unique<BattleRecordingRepository>();
  battleRecordingRepository->RecordLocalPlayer(global->localPlayer.playerId);
  trelk::model::BattleTO battle = *data->initBattle;
  // Recorded before the saved progress and the tutorial setup go into `battle`, so the recording
  // is given the battle as it was at the start.
  battleRecordingRepository->RecordInitBattle(battle);
  if (configHandler->config) battleRecordingRepository->RecordGameConfig(*configHandler->config);
  // Progress at tick 0 is ignored, and the battle keeps the progress that came with initBattle.
  if (data->progress && data->progress->tickNum > 0) battle.progress = *data->progress;

  const trelk::gameconfig::MapLevelTemplate* level =
      configHandler->config ? configHandler->config->GetMapLevelById(battle.initSettings->mapLevelTemplateId) : nullptr;
  tutorial = level && level->HasTutorial();
  // A battle resumed at tick 120 with its tutorial state keeps that state. At tick 0, or when the
  // state is missing, the tutorial is set up from the level's first stage.
  if (tutorial && (!battle.progress->tutorialSM || battle.progress->tickNum == 0)) {
    trelk::modes::TutorialService::InitializeTutorial(battle, level->tutorialConfig->initStage);
  }
  battleModel = std::make_unique<sim::BattleModel>(std::move(battle), *configHandler, global->localPlayer.playerId,
                                                   *ctx.collisionWorlds, global->buildConfig.quadTreeDefaultCapacity);
  sim::BattleModel& model = *battleModel;
  model.tutorialService = ctx.battleRepositoryFactory->tutorialService;
  model.onPlayerNotFoundEvent = [this](const std::string& p, const std::string& b) { OnPlayerNotFound(p, b); };
  // The callback holds the repository rather than `this`; the repository is declared before the
  // model and so outlives it on destruction.
  BattleRecordingRepository* recording = battleRecordingRepository.get();
  model.OnReceivedBattleEvent = [recording](int32_t tick, const trelk::model::events::BattleEvent& e) {
    recording->RecordEvent(tick, e);
  };
  // Seeded from the battle's own progress before StartPreparedBattle simulates the first tick, so
  // that the random numbers follow the battle's seed.
  ctx.battleRepositoryFactory->randomNumberGenerator->Seed(static_cast<uint32_t>(model.battle.progress->randomSeed));
  ctx.BindBattleModel(&model);
  if (listener) listener->OnNextStep(Steps::ModelCreated);
  // The tutorial is held here until CreateHud has bound the tutorial HUD and unpauses it.
  if (tutorial) ctx.battleTimeMultiplier.Pause();
  // Without a presentation no world is made and battleWorld stays null; the model can still be
  // simulated.
  if (global->presentation) {
    battleWorld = &global->presentation->AddBattleWorld(
        Object(), ctx, *this, tutorial ? BattleWorldKind::Tutorial : BattleWorldKind::Online);
    co_await battleWorld->StartBattle(model);
  }
  if (listener) {
    listener->OnNextStep(Steps::WorldCreated);
    // No ready command goes out in this session; the step is reported so that the listener sees it
    // as in its list.
    listener->OnNextStep(Steps::ReadyCommandSent);
  }
  // Seconds to milliseconds: a battlePrepareSecs of 3 announces a start 3000 ms after the current
  // clock. Without a map template the start is announced for the current time.
  const int32_t prepareMs = (model.mapTemplate ? model.mapTemplate->battlePrepareSecs : 0) * 1000;
  if (global->container) global->container->SendBattleStartNotification(clockTime->time + prepareMs);
}

void BattleSinglePlayerManager::StartPreparedBattle(int64_t startTime) {
  // The simulator doubles as the started flag, so a second call does nothing. Calls before the
  // model exists or after LeaveBattle are ignored too.
  if (!battleModel || left || battleSimulator) return;
  BattleContext& ctx = *battleContext;
  sim::BattleModel& model = *battleModel;
  // LeaveBattle switches silent mode off again.
  if (global->backend) global->backend->SetSilentMode(true);
  model.battle.initSettings->startTime = startTime;
  IBattlePresentation* presentation = global->presentation;
  if (tutorial) {
    ctx.StartTask(ShowHudWhenBound());
  } else if (presentation) {
    // The callback starts the battle stage and only then lets the HUD appear. It sets the handle
    // back to 0, so OnDestroy won't close the dialog a second time; until then OnDestroy closes it
    // if it is still open.
    waitingToStartDialog = presentation->ShowWaitingDialog(ctx, model, [this, presentation] {
      battleModel->battleStage = sim::BattleStage::BattleStarted;
      if (presentation->IsDialogOpen(waitingToStartDialog)) presentation->CloseDialog(waitingToStartDialog);
      waitingToStartDialog = 0;
      battleContext->StartTask(ShowHudWhenBound());
    });
  }
  if (presentation) presentation->MoveCameraToTarget(SecondsUntil(startTime, clockTime->time));
  // Started early on purpose of order: CreateHud waits for battleModelInitialized, which is set
  // below once the first ticks have run.
  ctx.StartTask(CreateHud());
  battleSimulator = std::make_unique<BattleSimulator>(clockTime.get(), *ctx.battleRepositoryFactory, nullptr, nullptr);
  if (onSimulatorCreated) onSimulatorCreated(*battleSimulator);
  // Ticks already due are simulated in one go, and the action events left in the model are dropped
  // before the world starts updating, so the view does not begin with a burst of old effects.
  battleSimulator->TickToTime(clockTime->time, model);
  model.actionEvents.Clear();
  if (battleWorld) battleWorld->StartUpdate();
  battleModelInitialized = true;
  ctx.StartTask(battleSimulator->Tick_Routine(model));
  if (global->makeDebugMenu && !debugMenu) debugMenu = global->makeDebugMenu(ctx);
}

// Looks once a frame, because the HUD is made by the separate CreateHud coroutine and either of
// the two may get there first.
platform::engine::Task<> BattleSinglePlayerManager::ShowHudWhenBound() {
  for (;;) {
    if (battleContext->boundHud) {
      battleContext->boundHud->ShowAfterFlagCheck();
      co_return;
    }
    co_await NextFrame();
  }
}

platform::engine::Task<> BattleSinglePlayerManager::CreateHud() {
  co_await WaitUntil([this] { return battleModelInitialized; });
  IBattlePresentation* presentation = global->presentation;
  if (!presentation) co_return;
  BattleContext& ctx = *battleContext;
  battleHud = presentation->ShowBattleHud(ctx);
  ctx.BindBattleHud(battleHud);
  if (battleHud) {
    battleHud->Init(battleModel->battle.initSettings->durationInTicks, false, [] {});
    // Stays hidden until ShowHudWhenBound shows it, which in a battle with a waiting dialog starts
    // only from that dialog's callback.
    battleHud->Hide();
  }
  if (tutorial) {
    ITutorialBattleHud* tutorialHud = presentation->ShowTutorialBattleHud(ctx);
    ctx.BindTutorialBattleHud(tutorialHud);
    if (battleHud) battleHud->tutorialBattleHud = tutorialHud;
    // Comes last, so that the tutorial starts moving only after its HUD is bound.
    ctx.battleTimeMultiplier.Unpause();
  }
}

void BattleSinglePlayerManager::Update() {
  // The component can be updated before StartBattleManager has made the clock and set the context.
  if (!clockTime || !battleContext) return;
  clockTime->time += SimulatedFrameMs(GetEngine().GetTime().FrameTime(),
                                      battleContext->battleTimeMultiplier.GetTimeMultiplier());
}

void BattleSinglePlayerManager::EndBattle(int32_t) {
  if (!battleModel || battleModel->isBattleResultDialogShown) return;
  // Set before the UI is called, so repeated or nested calls show the match end once. The end tick
  // plays no part here.
  battleModel->isBattleResultDialogShown = true;
  if (battleContext->battleUIService) battleContext->battleUIService->ShowMatchOver();
}

void BattleSinglePlayerManager::HideBattleHub() {
  if (battleHud) battleHud->Hide();
}

void BattleSinglePlayerManager::OnPlayerNotFound(const std::string&, const std::string&) {
  // The popup's button may be pressed after this manager is gone, so the lambdas hold the global
  // context and not `this`.
  BattleGlobalContext* g = global;
  if (!g->presentation) return;
  auto text = [g](const char* key) {
    return g->localisation ? g->localisation->GetTranslation(std::string(key))
                           : std::string(LocalisationRepository::kInvalidText);
  };
  g->presentation->ShowNativePopup(text("PlayerMissing_Title"), text("PlayerMissing_Message"), text("OK_Default"),
                                   [g] {
                                     if (g->container) g->container->EndCurrentBattleSession(true);
                                     if (g->presentation) g->presentation->ShowMainDialog(true);
                                   });
}

void BattleSinglePlayerManager::LeaveBattle(bool clearBattleCache) {
  // Leaving twice would close the HUD and destroy the object again.
  if (left) return;
  left = true;
  // Its entries leave the console with the battle.
  debugMenu.reset();
  if (battleHud) battleHud->Close();
  if (global->backend) global->backend->SetSilentMode(false);
  Object().Destroy();
  if (clearBattleCache && global->container) global->container->ClearBattleCache();
}

// Every pointer is tested because the object may be destroyed before the battle was started or
// prepared. The simulator is closed first, while its model still exists; then the context lets go
// of the model and session, which would otherwise dangle.
void BattleSinglePlayerManager::OnDestroy() {
  if (waitingToStartDialog != 0 && global && global->presentation &&
      global->presentation->IsDialogOpen(waitingToStartDialog)) {
    global->presentation->CloseDialog(waitingToStartDialog);
  }
  if (battleSimulator) battleSimulator->Close();
  if (battleContext) {
    battleContext->BindBattleModel(nullptr);
    battleContext->BindBattleSession(nullptr);
  }
}
