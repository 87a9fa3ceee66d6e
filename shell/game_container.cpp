/*
 * Builds and ends the battles of the run, and owns the object that carries the backend connection.
 * A new or rejoined battle first gets a context with a configuration of its own, then its battle
 * data; a new online battle is registered with the backend before its session is made, and
 * CreateSession then adds the manager and waits for its start. Replays take a shorter way without
 * a context. There is one current session, and a new one ends the one before. Where a start gives
 * up, the reason is left in lastError. Replies can come after the container or the context has
 * gone, so the callbacks that use them check weak references first.
 */
#include "shell/game_container.h"

#include <exception>
#include <utility>

#include "battleclient/session/battle_manager.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/session/single_player_manager.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/battle_config_handler.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/root_config.h"
#include "net/backend/game_commands.h"
#include "net/backend/repositories.h"
#include "player/audits.h"
#include "simulation/creation.h"

namespace gp = trelk::game::proto;
namespace gc = trelk::gameconfig;
namespace sim = trelk::simulation;
using platform::engine::Component;
using platform::engine::NextFrame;
using platform::engine::Task;
using platform::engine::WaitSeconds;
using platform::engine::WeakRef;
using Steps = BattleStartListener::BattleStartSteps;

namespace {

// Null when the configuration, its root or the battle settings are missing; callers then count
// with zero seconds.
const gc::BattleConfig* BattleSettingsOf(const gc::GameConfig* config) {
  return config && config->root && config->root->battleConfig ? config->root->battleConfig.get()
                                                              : nullptr;
}

// A session's start runs on the session itself, so that leaving it while it
// starts ends the start too; what stops it is kept for the container.
Task<> RunStart(Task<> start, std::weak_ptr<const void> containerAlive, std::string* error,
                WeakRef<BattleContext> context) {
  // The exception is turned into text here because the waiting side only polls whether the task
  // runs and then reads lastError; it would not see the exception itself.
  std::string why;
  try {
    co_await std::move(start);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (why.empty()) co_return;
  common::MWLogger::Warn("the battle session did not start: ", why);
  // The error text is a field of the container, so it may be written only while the container
  // lives; the start itself can outlast it.
  if (!containerAlive.expired()) *error = why;
  // A context the session never took in would be left behind.
  if (BattleContext* c = context.Get(); c && c->Object().Parent() == nullptr) c->Object().Destroy();
}

}  // namespace

// The battle globals are shared and can live on, so the pointers to this container and its backend
// are withdrawn, but only where they are still its own. The globals are reachable here because the
// dependencies, with their keep-alive share, are destroyed after this body.
GameContainer::~GameContainer() {
  if (deps_.battle && deps_.battle->container == this) deps_.battle->container = nullptr;
  if (deps_.battle && battleBackend_ && deps_.battle->backend == battleBackend_.get())
    deps_.battle->backend = nullptr;
}

// The lobby and the simulation have participant types of their own, so the values are carried over
// field by field; a field added to both needs a line here.
GameContainer::Participants GameContainer::ToBattleParticipants(
    const std::vector<trelk::game::model::BattleParticipantTO>& lobby) {
  Participants out;
  out.reserve(lobby.size());
  for (const auto& p : lobby) {
    sim::BattleParticipantTO& q = out.emplace_back();
    q.playerId = p.playerId;
    q.teamId = p.teamId;
    q.trophiesForWin = p.trophiesForWin;
    q.trophiesForDraw = p.trophiesForDraw;
    q.trophiesForLose = p.trophiesForLose;
    q.trophyCount = p.trophyCount;
    q.heroes = p.heroes;
    // A participant without player info keeps the default-made info of the simulation type.
    if (p.playerInfo) {
      q.playerInfo.level = p.playerInfo->level;
      q.playerInfo.playerId = p.playerInfo->playerId;
      q.playerInfo.name = p.playerInfo->name;
      q.playerInfo.portrait = p.playerInfo->portrait;
      q.playerInfo.trophyCount = p.playerInfo->trophyCount;
    }
    q.isBot = p.isBot;
    q.damageReceivedPercentage = p.damageReceivedPercentage;
  }
  return out;
}

void GameContainer::InitDependencies(GameContainerDependencies dependencies) {
  deps_ = std::move(dependencies);
  if (!deps_.battle) return;
  deps_.battle->container = this;
  // A backend that is already set is kept. The one made here asks for the service at each use
  // instead of holding it, so it follows StartGameNet when that replaces the service.
  if (!deps_.battle->backend) {
    battleBackend_ = std::make_unique<GameRpcBattleBackend>([this] { return GetGameRpcService(); });
    deps_.battle->backend = battleBackend_.get();
  }
}

// The session pointer alone does not tell whether its component is still there, so it is handed
// out only while the component reference holds.
BattleSession* GameContainer::GetCurrentBattleSession() const {
  return sessionComponent_ ? session_ : nullptr;
}

// A getter from the dependencies decides alone: when it gives null, the container's own network
// object is not tried.
GameRpcService* GameContainer::GetGameRpcService() const {
  if (deps_.gameRpcService) return deps_.gameRpcService();
  return gameNet_ ? gameNet_->GetComponent<BackendRpcService>() : nullptr;
}

std::string GameContainer::Text(const char* key) const {
  const LocalisationRepository* l = deps_.battle ? deps_.battle->localisation : nullptr;
  return l ? l->GetTranslation(std::string(key))
           : std::string(LocalisationRepository::kInvalidText);
}

BackendRpcService& GameContainer::StartGameNet() {
  // One network object at a time: the earlier one is destroyed before its successor is made.
  if (gameNet_) gameNet_->Destroy();
  gameNet_ = &GetEngine().CreateObject("GameNet", &Object());
  auto& service = gameNet_->AddComponent<BackendRpcService>();
  if (deps_.backendContext) service.InitDependencies(*deps_.backendContext);
  // Bound after its dependencies are set, so that nobody who looks the service up finds it half
  // made.
  if (deps_.bindGameRpcService) deps_.bindGameRpcService(&service);
  return service;
}

// The session ends while the service is still bound, and the binding goes before the object does,
// so that no later lookup finds a service on its way out. A second call finds no session and no
// network object and changes nothing.
void GameContainer::ShutdownGame() {
  EndCurrentBattleSession(false);
  if (deps_.bindGameRpcService) deps_.bindGameRpcService(nullptr);
  if (!gameNet_) return;
  if (auto* service = gameNet_->GetComponent<BackendRpcService>()) service->UnbindGlobalContext();
  gameNet_->Destroy();
  gameNet_ = nullptr;
}

void GameContainer::RefreshBattleGlobals() {
  if (!deps_.battle) return;
  // The player logs in after the container is made, and the login and the
  // lobby name the battle server: each battle sees them as they are now.
  if (deps_.localPlayer) {
    deps_.battle->localPlayer.playerId = deps_.localPlayer->playerId;
    deps_.battle->localPlayer.isOnline = deps_.localPlayer->isOnline;
  }
  if (deps_.readBattleSettings) deps_.readBattleSettings(deps_.battle->buildConfig);
}

// The context is made without a parent, and that is its mark: while it has none, no session has
// taken it in, and whoever gives up the start has to destroy it. Fail, RunStart and
// DropUnstartedBattleContext all go by this.
BattleContext& GameContainer::CreateBattleContext() {
  RefreshBattleGlobals();
  auto& object = GetEngine().CreateObject("BattleContext");
  BattleContext& context = object.AddComponent<BattleContext>();
  context.SetupBindings(deps_.battle);
  newestContext_ = WeakRef<BattleContext>(&context);
  return context;
}

// A context with a parent belongs to a session and is left alone; the reference is forgotten in
// either case.
void GameContainer::DropUnstartedBattleContext() {
  if (BattleContext* c = newestContext_.Get(); c && c->Object().Parent() == nullptr) c->Object().Destroy();
  newestContext_ = WeakRef<BattleContext>();
}

// The context may be destroyed when this returns, so callers must leave at once and not touch it
// again.
void GameContainer::Fail(BattleContext& context, std::string why) {
  common::MWLogger::Warn("no battle: ", why);
  lastError = std::move(why);
  // Nothing else holds the context of a battle that was never built.
  if (context.Object().Parent() == nullptr) context.Object().Destroy();
}

// Looks the level up in the battle's own configuration, not the game's, so it gives null until the
// handler has one. Null also stands for no player, no battle connection, no selection or an
// unknown id.
const gc::MapLevelTemplate* GameContainer::SelectedLevel(const BattleContext& context) const {
  const auto& config = context.battleRepositoryFactory->battleConfigHandler->config;
  if (!config || !deps_.localPlayer || !deps_.localPlayer->player) return nullptr;
  const auto& connection = deps_.localPlayer->player->battleConnection;
  if (!connection || !connection->selectedMapLevelTemplateId) return nullptr;
  return config->GetMapLevelById(*connection->selectedMapLevelTemplateId);
}

// Unlike a missing level, a missing node does not stop a battle: it is passed on as an empty
// string.
std::string GameContainer::SelectedNode() const {
  if (!deps_.localPlayer || !deps_.localPlayer->player) return {};
  const auto& connection = deps_.localPlayer->player->battleConnection;
  return connection ? connection->selectedWorldMapNodeId.value_or("") : std::string();
}

// Compares the game's version with the one the battle names and then copies, updates and copies,
// or downloads. The result tells whether the battle has a configuration; the caller must drop the
// battle on false.
Task<bool> GameContainer::PrepareBattleConfig(ConfigInfo configInfo,
                                              sim::BattleConfigHandler& handler) {
  gc::GameConfigHandler* game = deps_.gameConfigHandler;
  // Without the game's handler there is no version to compare with, so no source can be chosen.
  if (!game) co_return false;
  // Downloads go through a handler of their own: the battle's configuration
  // is kept nowhere else.
  std::unique_ptr<gc::BattleConfigHandler> loader =
      deps_.http && deps_.patcher
          ? std::make_unique<gc::BattleConfigHandler>(*deps_.http, *deps_.patcher)
          : std::make_unique<gc::BattleConfigHandler>();
  bool ready = false;
  switch (gc::BattleConfigHandler::ChooseSource(game->GetVersion(),
                                                gc::ContentVersion(configInfo.version))) {
    // The battle gets a copy, so that a later update of the game's configuration does not reach
    // into a running battle.
    case gc::BattleConfigSource::CopyGameConfig:
      ready = loader->UseCopyOf(game->config.get(), configInfo);
      break;
    case gc::BattleConfigSource::UpdateGameConfigThenCopy:
      // The update has to finish before the copy, or the battle would be given the old
      // configuration.
      co_await game->OnNewConfigReceived(configInfo);
      ready = loader->UseCopyOf(game->config.get(), configInfo);
      break;
    case gc::BattleConfigSource::DownloadForBattle:
      ready = co_await loader->DownloadBattleConfig(configInfo);
      break;
  }
  if (ready) handler.SetConfig(loader->config);
  co_return ready;
}

// The arguments are taken by value because the coroutine goes on after the caller's own have gone;
// the listener is a plain pointer and must outlive the start. Online this task ends once the
// registration is sent, and the session is made from the reply, so its end does not mean that the
// battle runs.
Task<> GameContainer::CreateBattleSession(std::string battleId, uint32_t seed,
                                          ConfigInfo configInfo, Participants participants,
                                          BattleStartListener* listener, bool isFriendlyBattle) {
  lastError.clear();
  BattleContext& created = CreateBattleContext();
  // The context can be destroyed while the configuration is on its way, so it is looked at through
  // this reference after the wait.
  WeakRef<BattleContext> contextRef(&created);
  sim::BattleConfigHandler& handler = *created.battleRepositoryFactory->battleConfigHandler;
  const bool online = deps_.localPlayer && deps_.localPlayer->isOnline;
  if (online) {
    const bool ready = co_await PrepareBattleConfig(configInfo, handler);
    // With the context gone there is nothing left to fail or clean up, so the start ends without
    // an error text.
    if (!contextRef) co_return;
    // A battle is never built on a configuration of another version.
    if (!ready) {
      Fail(created,
           "the battle's configuration " + configInfo.version.value_or("?") + " could not be had");
      co_return;
    }
  } else if (deps_.gameConfigHandler && deps_.gameConfigHandler->config) {
    // Offline no version is compared: the battle runs on a full clone of what the game has.
    handler.SetConfig(std::make_shared<gc::GameConfig>(deps_.gameConfigHandler->config->Clone()));
  } else {
    Fail(created, "no game configuration");
    co_return;
  }
  BattleContext& context = created;
  if (listener) listener->OnNextStep(Steps::ConfigReady);
  // Can be asked only now that the handler has its configuration.
  const gc::MapLevelTemplate* level = SelectedLevel(context);
  if (!level) {
    Fail(context, "the selected map level is not in the battle's configuration");
    co_return;
  }
  // Stays empty when the creation throws, so one check below covers the failure and the reason is
  // reported from there.
  std::optional<trelk::model::BattleTO> battle;
  std::string why;
  try {
    battle = context.battleRepositoryFactory->battleCreationService->CreateNewBattle(
        battleId, SelectedNode(), seed, participants, *level, &configInfo, isFriendlyBattle);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!battle) {
    Fail(context, "the battle could not be created: " + why);
    co_return;
  }
  // The battle is copied here because the original is moved into the registration command further
  // down. The data also points at the handler, which belongs to the context.
  auto data = std::make_shared<BattleData>(
      *battle, std::nullopt, std::vector<trelk::proto::BattleEventPtr>{}, &handler, nullptr);
  if (listener) listener->OnNextStep(Steps::DataCreated);
  // Offline there is no one to register with, so the session follows directly.
  if (!online) {
    co_await OnBattleCreated(std::move(data), &context, listener);
    co_return;
  }
  GameRpcService* service = GetGameRpcService();
  if (!service) {
    Fail(context, "no backend session to register the battle with");
    co_return;
  }
  auto command = std::make_shared<CreateBattleCommand>(std::move(battle));
  const std::weak_ptr<const void> alive = LifeToken();
  // The callback shares ownership of the data, which keeps it alive until the reply, but refers
  // weakly to the container and the context: a reply that comes after either has gone is ignored.
  command->OnResponded = [this, alive, data, contextRef,
                          listener](const gp::RespCreateBattle& reply) {
    BattleContext* ctx = contextRef.Get();
    if (alive.expired() || !ctx) return;
    // The ticket is stored by now; without one the backend refused the battle.
    if (!reply.battleTicket || reply.battleTicket->empty()) {
      Fail(*ctx, "the backend gave the battle no ticket");
      return;
    }
    // The callback is no coroutine and cannot wait for the session, so the rest runs as a task of
    // the container.
    StartTask(OnBattleCreated(data, ctx, listener));
  };
  command->OnFailed = [this, alive, contextRef](const net::rpc::RpcResponse&) {
    BattleContext* ctx = contextRef.Get();
    if (alive.expired() || !ctx) return;
    Fail(*ctx, "the battle's registration failed");
  };
  // False asks the service not to discard the command when it is busy; a lost registration would
  // leave the context waiting for a session.
  service->ExecuteCmd(std::move(command), false);
}

// The shorter way of a single-player battle: no version check, no registration, whether online or
// not. Nothing is awaited between making the context and handing it on, so a plain reference is
// enough here.
Task<> GameContainer::CreateSinglePlayerBattleSession(std::string battleId, uint32_t seed,
                                                      Participants participants,
                                                      BattleStartListener* listener) {
  lastError.clear();
  BattleContext& context = CreateBattleContext();
  sim::BattleConfigHandler& handler = *context.battleRepositoryFactory->battleConfigHandler;
  if (!deps_.gameConfigHandler || !deps_.gameConfigHandler->config) {
    Fail(context, "no game configuration");
    co_return;
  }
  handler.SetConfig(std::make_shared<gc::GameConfig>(deps_.gameConfigHandler->config->Clone()));
  if (listener) listener->OnNextStep(Steps::ConfigReady);
  const gc::MapLevelTemplate* level = SelectedLevel(context);
  if (!level) {
    Fail(context, "the selected map level is not in the configuration");
    co_return;
  }
  std::optional<trelk::model::BattleTO> battle;
  std::string why;
  try {
    // There is no configuration info to name, and the battle is passed as a friendly one.
    battle = context.battleRepositoryFactory->battleCreationService->CreateNewBattle(
        battleId, SelectedNode(), seed, participants, *level, nullptr, true);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!battle) {
    Fail(context, "the battle could not be created: " + why);
    co_return;
  }
  // Moved rather than copied, since no registration command needs the battle as well.
  auto data =
      std::make_shared<BattleData>(std::move(*battle), std::nullopt,
                                   std::vector<trelk::proto::BattleEventPtr>{}, &handler, nullptr);
  if (listener) listener->OnNextStep(Steps::DataCreated);
  co_await OnSinglePlayerBattleCreated(std::move(data), &context, listener);
}

// Shared by both kinds of battle, which differ in the manager. The task ends when the session has
// started, failed or gone, and an empty lastError then means that it runs.
template <class Manager>
Task<> GameContainer::CreateSession(std::shared_ptr<BattleData> data, BattleContext* context,
                                    BattleStartListener* listener) {
  // The earlier session goes first, without a return to the lobby, because another one takes its
  // place.
  EndCurrentBattleSession(false);
  auto& sessionObject = GetEngine().CreateObject("BattleSession", &Object());
  Manager& manager = sessionObject.template AddComponent<Manager>();
  const WeakRef<Manager> self(&manager);
  // Set before the start, so that the session can already be found, and left, while it is
  // starting.
  sessionComponent_ = &manager;
  session_ = &manager;
  if (deps_.battle) manager.InitDependencies(*deps_.battle);
  // The hook sees the manager with its dependencies set but before its start.
  if (onSessionCreated) onSessionCreated(manager);
  lastError.clear();
  // The start is a task of the manager, so destroying the session ends it as well; the container
  // only looks once a frame whether it still runs.
  const platform::engine::TaskHandle start =
      manager.StartTask(RunStart(manager.StartBattleManager(std::move(data), context, listener),
                                 LifeToken(), &lastError, context));
  while (start.IsRunning()) co_await NextFrame();
  // Left or replaced while it started: nothing more is done for it.
  if (lastError.empty() && (!self || GetCurrentBattleSession() != self.Get())) {
    // An earlier reason is kept. Without this text OnBattleCreated would take the start for a
    // success and announce a battle that has gone.
    lastError = "the session left while it started";
  }
}

Task<> GameContainer::OnBattleCreated(std::shared_ptr<BattleData> data, BattleContext* context,
                                      BattleStartListener* listener) {
  co_await CreateSession<BattleManager>(std::move(data), context, listener);
  if (!lastError.empty() || !deps_.localPlayer || deps_.localPlayer->isOnline) co_return;
  // No server announces the start: the warm-up is counted here.
  const gc::BattleConfig* settings =
      BattleSettingsOf(deps_.gameConfigHandler ? deps_.gameConfigHandler->config.get() : nullptr);
  // Widened before the multiplication, so a large number of seconds cannot overflow 32 bits. A
  // warm-up of 5 gives 5000 ms; at a server time of 1,000,000 the battle starts at 1,005,000.
  // Without settings the start time is now.
  const int64_t warmUpMs =
      settings ? static_cast<int64_t>(settings->battleWarmUpTimeSeconds) * 1000 : 0;
  const int64_t now =
      deps_.battle && deps_.battle->serverTime ? deps_.battle->serverTime->NowMs() : 0;
  SendBattleStartNotification(now + warmUpMs);
}

Task<> GameContainer::OnSinglePlayerBattleCreated(std::shared_ptr<BattleData> data,
                                                  BattleContext* context,
                                                  BattleStartListener* listener) {
  // No start is announced from here, unlike in OnBattleCreated.
  co_await CreateSession<BattleSinglePlayerManager>(std::move(data), context, listener);
}

// Sent through the notification repository, so the listeners get the offline start the way they
// get other notifications; without a repository it is dropped.
void GameContainer::SendBattleStartNotification(int64_t startTime) {
  if (!deps_.notificationRepository) return;
  trelk::game::model::NotificationTO notification;
  notification.notificationType = trelk::game::model::NotificationType::BattleStarted;
  notification.battleStartNotificationTO.GetOrCreate().startTime = startTime;
  deps_.notificationRepository->OnCallNotificationListner(notification);
}

void GameContainer::StartPreparedBattleSession(int64_t startTime) {
  // A start time that comes when no session is there is dropped.
  if (BattleSession* session = GetCurrentBattleSession()) session->StartPreparedBattle(startTime);
}

// Finds the rejoin dialog itself and adds a time limit around the caller's callback; the request
// is made by the other overload.
void GameContainer::RejoinBattleSession(const std::optional<std::string>& battleTicket,
                                        StatusCallback done, bool lostConnection) {
  std::shared_ptr<IRejoinDialog> dialog = deps_.ui ? deps_.ui->FindRejoinDialog() : nullptr;
  const std::weak_ptr<const void> alive = LifeToken();
  // The shell watches the dialog it was asked from until the battle is back.
  RejoinBattleSession(
      battleTicket,
      [this, alive, dialog, done = std::move(done)](gp::GetBattleRespStatus status) {
        // The limit runs only when the backend still has the battle; for other answers the caller
        // alone decides what happens to the dialog.
        if (!alive.expired() && status == gp::GetBattleRespStatus::BattleStarted && dialog) {
          StartTask(TimeoutBattleRejoin(dialog));
        }
        if (done) done(status);
      },
      lostConnection, dialog);
}

void GameContainer::RejoinBattleSession(const std::optional<std::string>& battleTicket,
                                        RejoinDone done, bool lostConnection,
                                        std::shared_ptr<IRejoinDialog> dialog) {
  if (lostConnection && dialog) dialog->ShowLostConnection();
  GameRpcService* service = GetGameRpcService();
  // Without an answer the caller would wait with its dialog open for ever.
  auto once = std::make_shared<RejoinDone>(std::move(done));
  // The copies of this function share one callback, which the first call takes out. A second
  // report, say a failure after an answer, finds it empty and does nothing.
  auto report = [once](gp::GetBattleRespStatus status) {
    if (auto f = std::exchange(*once, nullptr)) f(status);
  };
  if (!service) {
    report(gp::GetBattleRespStatus::FailedToGetBattle);
    return;
  }
  auto command = std::make_shared<GetBattleCommand>(battleTicket);
  const std::weak_ptr<const void> alive = LifeToken();
  command->OnResponded = [this, alive, dialog, report](const gp::RespGetBattle& reply) {
    if (alive.expired()) return;
    // Other answers are passed on as they are, and nothing is rebuilt.
    if (reply.status != gp::GetBattleRespStatus::BattleStarted) {
      report(reply.status);
      return;
    }
    StartTask(OnBattleReloading(reply, dialog));
    // Tells that the backend has the battle, not that it is rebuilt: the rebuild has only been
    // started and may still wait for its configuration or fail.
    report(gp::GetBattleRespStatus::BattleStarted);
  };
  // Uses nothing of the container, so it needs no life check.
  command->OnFailed = [report](const net::rpc::RpcResponse&) {
    report(gp::GetBattleRespStatus::FailedToGetBattle);
  };
  service->ExecuteCmd(std::move(command), false);
}

// Takes the reply by value because the caller's reference ends with its callback. The battle comes
// with its state from the backend, so it is not registered again and goes straight to a session.
Task<> GameContainer::OnBattleReloading(gp::RespGetBattle reply,
                                        std::shared_ptr<IRejoinDialog> dialog) {
  if (!dialog && deps_.ui) dialog = deps_.ui->FindRejoinDialog();
  // Checked before a context is made, so there is nothing to destroy on this way out.
  if (!dialog || !dialog->IsOpen()) {
    lastError = "no rejoin dialog is open";
    common::MWLogger::Warn("battle rebuild without its rejoin dialog: nothing rebuilt");
    co_return;
  }
  if (!reply.initialBattle || !reply.initialBattle->initSettings) {
    // Set directly and not through Fail, which needs a context to clean up.
    lastError = "the backend's battle has no initial state";
    dialog->Close();
    if (deps_.battle) ShowRejoinFailed(*deps_.battle);
    co_return;
  }
  BattleContext& context = CreateBattleContext();
  WeakRef<BattleContext> contextRef(&context);
  // Stays empty when the backend's battle names no configuration.
  ConfigInfo info;
  if (reply.initialBattle->initSettings->battleConfigInfo)
    info = *reply.initialBattle->initSettings->battleConfigInfo;
  const bool ready =
      co_await PrepareBattleConfig(info, *context.battleRepositoryFactory->battleConfigHandler);
  if (!contextRef) co_return;
  if (!ready) {
    Fail(context, "the rejoined battle's configuration could not be had");
    // The dialog may have been closed during the wait for the configuration.
    if (dialog->IsOpen()) dialog->Close();
    if (deps_.battle) ShowRejoinFailed(*deps_.battle);
    co_return;
  }
  // Without progress this stays empty, just as for a new battle.
  std::optional<trelk::model::BattleOngoingTO> progress;
  if (reply.progress) progress = *reply.progress;
  auto data = std::make_shared<BattleData>(
      *reply.initialBattle, std::move(progress), std::move(reply.receivedEvents),
      context.battleRepositoryFactory->battleConfigHandler.get(), dialog);
  // No one listens to the steps of a rejoin. On success the dialog is not closed here; it went
  // into the battle data.
  co_await OnBattleCreated(std::move(data), &context, nullptr);
}

// Gives the rebuilt battle a limited time to close the dialog, and otherwise leaves it and returns
// to the main dialog.
Task<> GameContainer::TimeoutBattleRejoin(std::shared_ptr<IRejoinDialog> dialog) {
  if (deps_.ui) deps_.ui->StopAllNumberChangeSounds();
  const gc::BattleConfig* settings =
      BattleSettingsOf(deps_.gameConfigHandler ? deps_.gameConfigHandler->config.get() : nullptr);
  const int32_t limit = settings ? settings->rejoinTimeoutSeconds : 0;
  int32_t seconds = 0;
  // Looks once a second: with a limit of 30 it gives up after 30 waits, and a dialog closed in
  // between ends the loop early. Without settings the limit is 0 and the rejoin is given up at
  // once.
  while (dialog && dialog->IsOpen() && seconds < limit) {
    ++seconds;
    co_await WaitSeconds(1.0);
  }
  // Tells the two ways out of the loop apart: a closed dialog needs no more watching, an open one
  // has run out of time.
  if (!dialog || !dialog->IsOpen()) co_return;
  LeaveBattleSession();
  if (deps_.ui) {
    deps_.ui->ShowMainDialog(true);
    deps_.ui->CloseRejoinDialog();
  }
  // Asked again, because the UI's own call above may already have closed this dialog.
  if (dialog->IsOpen()) dialog->Close();
  UserProfile* player = deps_.localPlayer;
  const std::weak_ptr<const void> alive = LifeToken();
  // One step for two ways: the confirmation is given it to run, and without a UI it runs straight
  // away.
  auto clear = [this, alive, player] {
    if (player) player->ClearLastBattleData();
    if (alive.expired()) return;
    if (GameRpcService* service = GetGameRpcService()) {
      service->QueueAuditChange(std::make_shared<LeaveBattleAuditChange>());
    }
  };
  if (deps_.ui) {
    deps_.ui->ShowOkConfirmation(Text("Timeout_RejoinBattleTitle"),
                                 Text("Timeout_RejoinBattleMessage"), std::move(clear));
  } else {
    clear();
  }
}

// The session is told to go back to the lobby, but it stays the current one until its component
// has gone; EndCurrentBattleSession forgets it at once.
void GameContainer::LeaveBattleSession() {
  if (BattleSession* session = GetCurrentBattleSession()) session->LeaveBattle(true);
}

void GameContainer::EndCurrentBattleSession(bool backToLobby) {
  BattleSession* session = GetCurrentBattleSession();
  // Forgotten before it is told to leave, so that a call back into the container during the
  // leaving finds no session and cannot end it twice.
  sessionComponent_ = {};
  session_ = nullptr;
  if (session) session->LeaveBattle(backToLobby);
}

void GameContainer::StartBattleReplay(trelk::model::BattleRecordingTO recording, bool reverting,
                                      bool postBattleReplay, int32_t tickToJumpTo,
                                      std::shared_ptr<IReplayLoadingDialog> loadingDialog) {
  // Ended here and not in the routine, which adds its own session without looking for an earlier
  // one.
  EndCurrentBattleSession(false);
  // Other dialogs are closed only when the caller brought a loading dialog to keep.
  if (loadingDialog && deps_.ui) deps_.ui->CloseAllDialogsExcept(loadingDialog.get());
  StartTask(StartBattleReplay_Routine(std::move(recording), reverting, postBattleReplay,
                                      tickToJumpTo, std::move(loadingDialog)));
}

Task<> GameContainer::StartBattleReplay_Routine(
    trelk::model::BattleRecordingTO recording, bool reverting, bool postBattleReplay,
    int32_t tickToJumpTo, std::shared_ptr<IReplayLoadingDialog> loadingDialog) {
  // No battle context is made for a replay, so the refresh that comes with one has to be done
  // here.
  RefreshBattleGlobals();
  auto& sessionObject = GetEngine().CreateObject("BattleSession", &Object());
  BattleReplayManager& manager = sessionObject.AddComponent<BattleReplayManager>();
  sessionComponent_ = &manager;
  session_ = &manager;
  if (deps_.battle) manager.InitDependencies(*deps_.battle);
  if (onSessionCreated) onSessionCreated(manager);
  // Without a UI this stays null, and the replay starts without a loading dialog.
  if (!loadingDialog) loadingDialog = ShowLoadingDialog();
  lastError.clear();
  // Runs on the manager like a battle's start, so leaving the replay ends it. The null context
  // means that there is nothing to destroy when it fails.
  const platform::engine::TaskHandle start = manager.StartTask(RunStart(
      manager.StartBattleWorld(std::move(recording), reverting, postBattleReplay, tickToJumpTo),
      LifeToken(), &lastError, nullptr));
  while (start.IsRunning()) co_await NextFrame();
  // Closed after a failed start too; the reason is then in lastError.
  if (loadingDialog && loadingDialog->IsOpen()) loadingDialog->Close();
}

std::shared_ptr<IReplayLoadingDialog> GameContainer::ShowLoadingDialog() {
  return deps_.ui ? deps_.ui->ShowLoadingDialog() : nullptr;
}

void GameContainer::ClearBattleCache() {
  if (deps_.prepareSpritesheetsForLobbyOnly) deps_.prepareSpritesheetsForLobbyOnly();
  if (deps_.ui) {
    // The pools are cleared before unused assets are released, since what pooled objects still
    // hold would count as used.
    deps_.ui->ClearBattlePools();
    deps_.ui->ReleaseUnusedAssets();
  }
}
