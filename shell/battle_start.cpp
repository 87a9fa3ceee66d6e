/*
 * Starts battles in two stages. BattleStartRequests opens the waiting dialog and feeds it state:
 * at once for single player, after the join-lobby reply for multiplayer, and after a delay from
 * the OfflineReady coroutine. ContainerBattleSessions then runs session creation as a container
 * task, keeping the task handle and the progress listener so that creation can be stopped or
 * replaced. LobbyServicesOf gathers the pointers that the lobby code works with.
 */
#include "shell/battle_start.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "shell/game_container.h"

using trelk::game::model::BattleWaitingNotificationTO;

// Returns a raw pointer that stays owned here. The replaced listener is kept for one more round,
// because the earlier creation task was given its raw pointer and creation_ still holds that task
// when this runs. With calls A, B, C, listener A is destroyed during C while B moves to
// previousListener_.
BattleStartListener* ContainerBattleSessions::NewListener(Progress progress) {
  previousListener_ = std::move(listener_);
  listener_ = std::make_unique<BattleStartListener>(std::move(progress), texts_);
  return listener_.get();
}

void ContainerBattleSessions::CreateBattleSession(const rooms::OptText& battleId, uint32_t seed,
                                                  const rooms::ConfigInfo* configInfo,
                                                  const rooms::Participants& participants,
                                                  bool friendlyBattle, Progress progress) {
  BattleStartListener* listener = NewListener(std::move(progress));
  // Keeping the handle in creation_ is what lets StopBattleSessionCreation reach the task. A null
  // configInfo becomes a default ConfigInfo, and a missing battleId an empty string.
  creation_ = container_->StartTask(container_->CreateBattleSession(
      battleId.value_or(""), seed, configInfo ? *configInfo : rooms::ConfigInfo{},
      GameContainer::ToBattleParticipants(participants), listener, friendlyBattle));
}

void ContainerBattleSessions::CreateSinglePlayerBattleSession(
    const rooms::OptText& battleId, uint32_t seed, const rooms::Participants& participants,
    Progress progress) {
  BattleStartListener* listener = NewListener(std::move(progress));
  creation_ = container_->StartTask(container_->CreateSinglePlayerBattleSession(
      battleId.value_or(""), seed, GameContainer::ToBattleParticipants(participants), listener));
}

void ContainerBattleSessions::StartPreparedBattleSession(int64_t startTimeMs) {
  container_->StartPreparedBattleSession(startTimeMs);
}

void ContainerBattleSessions::StopBattleSessionCreation() {
  // Stop needs the live handle, so the handle is cleared only afterwards, and the unstarted
  // context is dropped last, once its creation has been told to stop.
  creation_.Stop();
  creation_ = {};
  container_->DropUnstartedBattleContext();
}

void ContainerBattleSessions::EndCurrentBattleSession(bool clearBattleCache) {
  container_->EndCurrentBattleSession(clearBattleCache);
}

void ContainerBattleSessions::ClearBattleCache() {
  container_->ClearBattleCache();
}

// The result owns nothing: context, screens and sessions must outlive it. The rpc pointer is read
// once, here, so a struct built while the context has no rpc service keeps the null.
rooms::LobbyServices LobbyServicesOf(GlobalContext& context, rooms::ILobbyScreens& screens,
                                     rooms::IBattleSessions& sessions) {
  rooms::LobbyServices s;
  s.rpc = context.GetGameRpcService();
  s.notifications = context.notificationRepository.get();
  s.client = &context;
  s.serverTime = &context.serverTime;
  s.buildConfig = &context.buildConfig;
  s.rpcConfig = &context.gameRpcServiceConfig;
  s.texts = context.localisationRepository.get();
  s.screens = &screens;
  s.sessions = &sessions;
  s.tasks = &context;
  s.analytics = &context.analyticsHelper;
  return s;
}

rooms::IWaitingForPlayersDialog& BattleStartRequests::OpenLobbyDialog(const OptText& battleSlotId,
                                                                      const OptText& worldMapNodeId,
                                                                      const OptText& mapLevelId) {
  rooms::IWaitingForPlayersDialog& dialog = screens_->OpenWaitingDialog();
  dialog.Init(rooms::WaitingDialogInit{trelk::gameconfig::MatchMakingType::ExactNumOfPlayers,
                                       battleSlotId, worldMapNodeId, mapLevelId, false, false});
  return dialog;
}

// No server takes part, so the dialog gets its ready state straight away. A level or node that the
// config lacks, or a missing config, only leaves that id empty in the dialog; battleId still
// carries the requested mapLevelId.
void BattleStartRequests::StartSinglePlayerBattle(
    const OptText& mapLevelId, const OptText& worldMapNodeId,
    std::vector<trelk::game::model::BattleParticipantTO> participants) {
  const trelk::gameconfig::GameConfig* config = context_->GetGameConfig();
  const auto* level = config ? config->GetMapLevelById(mapLevelId) : nullptr;
  const auto* node = config ? config->GetWorldMapNodeById(worldMapNodeId) : nullptr;
  rooms::IWaitingForPlayersDialog& dialog = OpenLobbyDialog(
      std::nullopt, node ? node->id : std::nullopt, level ? level->levelId : std::nullopt);
  rooms::LobbyValues ready;
  ready.ready = true;
  ready.battleId = mapLevelId;
  // Keeps the low 32 bits of the millisecond clock as the seed: 4294967301 gives 5, and 4294967295
  // gives -1, so a seed may be negative.
  ready.battleSeed = static_cast<int32_t>(static_cast<uint32_t>(context_->serverTime.NowMs()));
  ready.participants = std::move(participants);
  dialog.UpdateWaiting(std::move(ready));
}

void BattleStartRequests::StartMultiplayerBattle(
    const OptText& battleSlotId, const std::string& worldMapNodeId,
    const trelk::gameconfig::MapLevelTemplate& mapLevel) {
  const trelk::gameconfig::GameConfig* config = context_->GetGameConfig();
  const auto* node = config ? config->worldNodes.Find(worldMapNodeId) : nullptr;
  // Both checks throw before the dialog is opened, so a failed start leaves no waiting dialog
  // behind.
  if (node == nullptr)
    throw std::invalid_argument("multiplayer battle on unknown world-map node " + worldMapNodeId);
  GameRpcService* rpc = context_->GetGameRpcService();
  if (rpc == nullptr)
    throw std::logic_error("multiplayer battle before the backend session is bound");
  OpenLobbyDialog(battleSlotId, node->id, mapLevel.levelId);
  auto command = std::make_shared<JoinLobbyCommand>(battleSlotId);
  // The handler runs when the reply arrives, perhaps after this object is gone, so it captures a
  // copy instead of this. The context and screens behind the copy's pointers must still be alive
  // then.
  BattleStartRequests self = *this;
  command->OnResponded = [self, battleSlotId,
                          levelId = mapLevel.levelId](const tproto::RespJoinLobby& reply) mutable {
    self.OnJoinLobbyResponded(battleSlotId, levelId, reply);
  };
  rpc->ExecuteCmd(command, false);
}

void BattleStartRequests::OnJoinLobbyResponded(const OptText& /*battleSlotId*/,
                                               const OptText& /*mapLevelId*/,
                                               const tproto::RespJoinLobby& reply) {
  if (reply.status != tproto::JoinLobbyRespStatus::NoError) {
    const auto& texts = *context_->localisationRepository;
    screens_->ShowConfirmation(texts.GetTranslation(std::string("JoinLobby_FailureTitle")),
                               texts.GetTranslation(std::string("JoinLobby_FailureMessage")), {});
  } else {
    UpdateWaitingForPlayersDialog(reply.notification.get());
  }
  // Reached after a refusal as well as a success, but the task starts only for a local player who
  // exists and is offline.
  UserProfile* profile = context_->GetLocalPlayerOrNull();
  if (profile != nullptr && !profile->isOnline)
    context_->StartTask(SendBattleWaitingNotificationWithReadyFlag());
}

// Takes requests by value so that the copy lives in the coroutine frame across the wait; a
// reference could dangle by the time it resumes.
platform::engine::Task<> BattleStartRequests::OfflineReady(BattleStartRequests requests) {
  co_await platform::engine::WaitSeconds(kOfflineReadySeconds);
  // Looked up after the wait, not before, since the profile may have changed meanwhile. If the
  // profile, its player or the view service is missing, the task ends without touching the dialog.
  UserProfile* profile = requests.context_->GetLocalPlayerOrNull();
  if (profile == nullptr || !profile->player || !requests.context_->findBattleDialogViewService)
    co_return;
  const BattleWaitingNotificationTO state =
      requests.context_->findBattleDialogViewService->CreateBattleWaitingNotificationOffline(
          *profile->player, true);
  requests.UpdateWaitingForPlayersDialog(&state);
}

// Fetches the dialog anew on each call, because it may have closed while a reply or the offline
// delay was pending; the state is then dropped. The dialog receives its state before updates are
// enabled.
void BattleStartRequests::UpdateWaitingForPlayersDialog(const BattleWaitingNotificationTO* state) {
  rooms::IWaitingForPlayersDialog* dialog = screens_->GetWaitingDialog();
  if (dialog == nullptr) return;
  dialog->UpdateWaiting(state);
  dialog->EnableUpdate();
}
