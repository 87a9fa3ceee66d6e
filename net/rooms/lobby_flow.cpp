/*
 * Drives one lobby from its first state to the battle start or the return home, as a state machine
 * over stage. States arrive by notification, join reply or direct call and pass through
 * UpdateWaiting into the Waiting coroutine, which counts players and, on a ready state, calls
 * CreateBattle; the start notification then runs BattleStart. Init has to come before the first
 * state, since the map flags it derives choose the session type, the count label and the way home.
 * Coroutines and callbacks can outlive the dialog, so they hold a WeakRef or copies of the
 * services.
 */
#include "net/rooms/lobby_flow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "platform/engine/engine.h"

namespace rooms {

using platform::engine::Task;
using platform::engine::WeakRef;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using trelk::gameconfig::MatchMakingType;

namespace {
LobbyValues ValuesOf(const BattleWaitingNotificationTO& state) {
  return LobbyValues{state.ready,    state.battleHost, state.battlePort,  state.battleId,
                     state.battleSeed, state.configInfo, state.participants};
}
}  // namespace

platform::engine::TaskHandle LobbyTasks::Start(Task<> task) {
  // Drops the handles of finished tasks first, so the list does not grow with each bar step and
  // lobby state.
  std::erase_if(handles_, [](const platform::engine::TaskHandle& h) { return !h.IsRunning(); });
  platform::engine::TaskHandle handle = host_->StartTask(std::move(task));
  handles_.push_back(handle);
  return handle;
}

void LobbyTasks::StopAll() {
  // Stopping may end a task that is running this very call.
  std::vector<platform::engine::TaskHandle> handles;
  handles.swap(handles_);
  for (const auto& h : handles) h.Stop();
}

LobbyFlow::LobbyFlow(const LobbyServices& services)
    : s_(services), tasks_(std::make_shared<LobbyTasks>(*services.tasks)) {
  RegisterHandlers();
}

void LobbyFlow::BindView(platform::engine::Component& owner, ILobbyView& view) {
  viewOwner_ = &owner;
  view_ = &view;
}

void LobbyFlow::RegisterHandlers() {
  using Handler = FlowHandler<LobbyFlow>;
  // Clears each lobby type before adding this flow's handler, so that a listener left by an
  // earlier lobby does not handle the notification as well.
  for (NotificationType type : kLobbyNotificationTypes) s_.notifications->RemoveReceiveListener(type);
  s_.notifications->AddReceiveListener(NotificationType::BattleLobby,
                                       Handler{this, &LobbyFlow::OnReceivedLobbyNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleReady,
                                       Handler{this, &LobbyFlow::OnReceivedBattleReadyNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleCancelled,
                                       Handler{this, &LobbyFlow::OnReceivedBattleCancelledNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleStarted,
                                       Handler{this, &LobbyFlow::OnReceivedBattleStartNotification});
}

void LobbyFlow::RemoveHandlers() {
  for (NotificationType type : kLobbyNotificationTypes) RemoveOwnHandler(*s_.notifications, this, type);
}

void LobbyFlow::OnDestroy() { RemoveHandlers(); }

void LobbyFlow::Init(const WaitingDialogInit& value) {
  init = value;
  matchMakingStartTimeMs_ = s_.serverTime->NowMs();
  // A level or map that cannot be found leaves both map flags false and the capacity 0: the lobby
  // then runs as a multiplayer one, and mapKnown_ keeps its waiting time out of the analytics.
  const trelk::gameconfig::GameConfig* config = s_.client->GetGameConfig();
  const auto* level = config ? config->GetMapLevelById(init.mapLevelId) : nullptr;
  const auto* map = level && config ? config->MapById(level->mapId) : nullptr;
  singlePlayerMap_ = map && map->isSinglePlayerMap;
  coopMap_ = map && map->IsCoopMap();
  mapPlayerCount_ = map ? map->playerCount : 0;
  mapKnown_ = map != nullptr;
  loadingBarValue = 0;
  if (ILobbyView* v = View()) v->OnLobbyInit(singlePlayerMap_);
  if (singlePlayerMap_) {
    // Only the local start notification reaches a single-player lobby.
    for (NotificationType type : {NotificationType::BattleLobby, NotificationType::BattleReady,
                                  NotificationType::BattleCancelled}) {
      RemoveOwnHandler(*s_.notifications, this, type);
    }
  } else {
    ShowPlayerCount(1);
  }
}

void LobbyFlow::EnableUpdate() {
  // The state handed over first may have ended the lobby already.
  if (ended_) return;
  s_.rpc->SwitchOnSilentMode();
  enabledUpdate = true;
}

void LobbyFlow::Update() {
  if (!enabledUpdate || !ServerTimeKnown(*s_.serverTime)) return;
  const int64_t now = s_.serverTime->NowMs();
  // Strictly more than the delay must pass: with 2 seconds, a refresh at 10000 ms is followed by
  // one at 12001 ms at the earliest. The first refresh is measured from 0, not from the moment
  // polling was enabled.
  if (static_cast<float>(now - lastLobbyUpdate) > s_.rpcConfig->FlushAuditDelaySeconds * 1000.0f) {
    s_.rpc->ExecuteCmd(std::make_shared<UpdateLobbyCommand>(battleId), true);
    lastLobbyUpdate = now;
  }
}

void LobbyFlow::UpdateWaiting(const BattleWaitingNotificationTO* state) {
  if (state == nullptr) {
    OnRoomNoLongerExists();
    return;
  }
  if (auto* connection = BattleConnectionOf(s_.client->GetLocalPlayer())) {
    CopyLobbyState(*connection, *state, SeedCopy::Always);
  }
  tasks_->Start(Waiting(ValuesOf(*state), state->kickedPlayerId, true));
}

void LobbyFlow::UpdateWaiting(LobbyValues values) {
  tasks_->Start(Waiting(std::move(values), std::nullopt, false));
}

Task<> LobbyFlow::Waiting(LobbyValues values, OptText kickedPlayerId, bool staggerBots) {
  const WeakRef<LobbyFlow> self(this);
  // The first test matters: with no kicked player and no local id, two empty optionals would
  // compare equal and the player would be sent home.
  if (kickedPlayerId && kickedPlayerId == LocalPlayerId(s_.client->GetLocalPlayer())) {
    s_.rpc->SwitchOffSilentMode();
    enabledUpdate = false;
    ended_ = true;
    // Going home waits for the popup to close; until then ended_ keeps EnableUpdate from turning
    // polling back on.
    s_.screens->ShowConfirmation("", s_.Text("KickedMsg_MatchmakingLobbyDialog"), [self] {
      if (LobbyFlow* flow = self.Get()) flow->OnRoomNoLongerExists();
    });
    co_return;
  }
  // A state without an id keeps the earlier one, which the refresh and the cancellation check rely
  // on.
  if (values.battleId) battleId = values.battleId;
  co_await CountPlayers(values.participants, staggerBots);
  // Counting may have waited seconds for bots. The flow is tested first because stage is its
  // member; a lobby closed meanwhile must not create a battle.
  if (!self.Get() || stage == Stage::Closed) co_return;
  if (values.ready) {
    PointBattleTransport(*s_.buildConfig, values.battleHost, values.battlePort);
    CreateBattle(values);
  }
}

// Counts the humans at once, then adds the bots one by one. The participants are taken by value
// because the bots vector points into them across the waits, when the caller's list could be gone.
Task<> LobbyFlow::CountPlayers(Participants participants, bool staggerBots) {
  const WeakRef<LobbyFlow> self(this);
  const auto localId = LocalPlayerId(s_.client->GetLocalPlayer());
  int32_t localTeam = 0;
  for (const auto& p : participants) {
    if (p.playerId && p.playerId == localId) localTeam = p.teamId;
  }
  int32_t local = 0;
  int32_t enemy = 0;
  std::vector<const BattleParticipantTO*> bots;
  for (const auto& p : participants) {
    if (p.isBot) {
      bots.push_back(&p);
    } else {
      ++(p.teamId == localTeam ? local : enemy);
    }
  }
  const trelk::gameconfig::GameConfig* config = s_.client->GetGameConfig();
  // Read once: the configuration may be replaced while the bots are waited for.
  const auto* botsConfig = config && config->root ? config->root->botsConfig.get() : nullptr;
  int32_t wait = botsConfig ? botsConfig->secondsToWaitBeforeAddingSecondBot : kDefaultBotWaitSeconds;
  const int32_t laterWait = botsConfig ? botsConfig->secondsToWaitBeforeAddingThirdBot : kDefaultBotWaitSeconds;
  for (size_t i = 0; i < bots.size(); ++i) {
    ++(bots[i]->teamId == localTeam ? local : enemy);
    ShowPlayerCount(local + enemy);
    // With three staggered bots the first gap lasts the second-bot time and the next the third-bot
    // time, which any later gap uses too; none follows the last bot. Unstaggered bots are counted
    // without a pause.
    if (i + 1 < bots.size() && staggerBots) {
      co_await platform::engine::WaitSeconds(wait);
      if (!self.Get()) co_return;
      wait = laterWait;
    }
  }
  // Needed for a lobby without bots. With bots it repeats the last count, so one human and one bot
  // on a two-player map add 2 and 2 to shownCounts.
  ShowPlayerCount(local + enemy);
}

void LobbyFlow::ShowPlayerCount(int32_t total) {
  if (singlePlayerMap_) return;
  const int32_t shown = std::min(total, mapPlayerCount_);
  shownCounts.push_back(shown);
  if (ILobbyView* v = View()) v->ShowPlayerCount(shown, mapPlayerCount_);
}

void LobbyFlow::SetBar(float value) {
  loadingBarValue = value;
  if (ILobbyView* v = View()) v->SetLoadingBar(value);
}

void LobbyFlow::StopBar() {
  bar_.Stop();
  bar_ = {};
}

void LobbyFlow::StartIncrementLoadingBarTask(float target, const std::string& text) {
  // Two animations would both write loadingBarValue, so the old one ends first; the new one goes
  // on from the value reached.
  StopBar();
  bar_ = tasks_->Start(AnimateBar(WeakRef<LobbyFlow>(this), &GetEngine(), target, LOADING_BAR_INCREASE_SECONDS));
  if (!text.empty()) {
    if (ILobbyView* v = View()) v->ShowTip(text);
  }
}

Task<> LobbyFlow::AnimateBar(WeakRef<LobbyFlow> self, platform::engine::Engine* engine, float target,
                             double seconds) {
  double t = 0;
  while (t < seconds) {
    co_await platform::engine::NextFrame();
    t += engine->GetTime().FrameTime();
    LobbyFlow* flow = self.Get();
    if (flow == nullptr) continue;
    const float fraction = static_cast<float>(std::clamp(t / seconds, 0.0, 1.0));
    // Read afresh each frame, so a step covers a share of the gap that remains: from 0 to 1 with
    // fractions 0.25, 0.5, 0.75 and 1, the bar stands at 0.25, 0.625, about 0.91 and 1. The final
    // frame sets the target itself, free of rounding.
    const float from = flow->loadingBarValue;
    flow->SetBar(fraction >= 1.0f ? target : from + (target - from) * fraction);
  }
}

void LobbyFlow::CreateBattle(const LobbyValues& values) {
  // One battle per lobby: a ready state repeated (a notification and a
  // reply, or the offline one fed twice) creates no second session. A
  // cancellation sets the lobby waiting again.
  if (stage != Stage::Waiting) return;
  stage = Stage::Ready;
  SetBar(0);
  if (ILobbyView* v = View()) v->ShowLoadingBar(true);
  const auto seed = static_cast<uint32_t>(values.battleSeed);
  const WeakRef<LobbyFlow> self(this);
  // Progress may be reported after the dialog is gone; the weak reference makes such a call do
  // nothing.
  IBattleSessions::Progress progress = [self](float target, const std::string& tip) {
    if (LobbyFlow* flow = self.Get()) flow->StartIncrementLoadingBarTask(target, tip);
  };
  if (singlePlayerMap_) {
    s_.sessions->CreateSinglePlayerBattleSession(battleId, seed, values.participants, std::move(progress));
  } else {
    s_.sessions->CreateBattleSession(battleId, seed, values.configInfo.get(), values.participants,
                                     init.friendlyBattle, std::move(progress));
  }
}

void LobbyFlow::OnReceivedLobbyNotification(const NotificationTO& n) {
  UpdateWaiting(n.battleWaitingNotificationTO.get());
  AcknowledgeNotification(*s_.rpc, n);
}

void LobbyFlow::OnReceivedBattleReadyNotification(const NotificationTO& n) { AcknowledgeNotification(*s_.rpc, n); }

void LobbyFlow::OnReceivedBattleCancelledNotification(const NotificationTO& n) {
  // A cancellation that names another battle must not end the present session, so it is ignored.
  if (!n.battleCancelledNotificationTO || n.battleCancelledNotificationTO->battleId != battleId) return;
  s_.rpc->SwitchOffSilentMode();
  enabledUpdate = false;
  s_.sessions->EndCurrentBattleSession(true);
  stage = Stage::Waiting;
  StopBar();
  SetBar(0);
  if (ILobbyView* v = View()) v->ShowLoadingBar(false);
  if (coopMap_) {
    EndCurrentSessionAndReturn("BattleCancelled_Title", "BattleCancelled_Message");
    return;
  }
  if (init.fromPrivateRoom) {
    EndCurrentSessionAndReturn("BattleCancelled_Title", "BattleCancelledMsg_MatchmakingRoomDialog");
    return;
  }
  // Neither co-op nor from a private room: the player joins again with the same slot. The reply's
  // state takes the same path as a notification's, so a reply without one closes the lobby.
  auto command = std::make_shared<JoinLobbyCommand>(init.battleSlotId);
  const WeakRef<LobbyFlow> self(this);
  command->OnResponded = [self](const tproto::RespJoinLobby& reply) {
    LobbyFlow* flow = self.Get();
    if (flow == nullptr) return;
    if (reply.status == tproto::JoinLobbyRespStatus::NoError) {
      flow->UpdateWaiting(reply.notification.get());
    } else {
      flow->EndCurrentSessionAndReturn("JoinLobby_FailureTitle", "JoinLobby_FailureMessage");
    }
  };
  s_.rpc->ExecuteCmd(command, false);
}

void LobbyFlow::OnReceivedBattleStartNotification(const NotificationTO& n) {
  if (!n.battleStartNotificationTO) return;
  // Paid at the start and not at creation, so a lobby cancelled or left before then costs nothing
  // locally.
  ConsumeEntryCosts(*s_.client, n.battleStartNotificationTO->costs);
  stage = Stage::Started;
  enabledUpdate = false;
  if (s_.analytics != nullptr && mapKnown_ && !singlePlayerMap_) {
    s_.analytics->LogEventMatchMakingTime(init.matchmakingType == MatchMakingType::MaxNumOfPlayers ? "coop" : "pvp",
                                          GetMatchMakingWaitingTimeSecs());
  }
  StopBar();
  tasks_->Start(BattleStart(s_, WeakRef<LobbyFlow>(this), &GetEngine(),
                            n.battleStartNotificationTO->startTime));
}

// The session starts even when the dialog is closed meanwhile.
Task<> LobbyFlow::BattleStart(LobbyServices s, WeakRef<LobbyFlow> self,
                              platform::engine::Engine* engine, int64_t startTime) {
  co_await AnimateBar(self, engine, 1.0f, kBattleStartBarSeconds);
  s.sessions->StartPreparedBattleSession(startTime);
  s.screens->CloseDialog(kWaitingDialogId);
}

double LobbyFlow::GetMatchMakingWaitingTimeSecs() const {
  // nearbyint follows the current rounding mode, by default half to even: 2500 ms gives 2 and 3500
  // ms gives 4.
  return std::nearbyint(static_cast<double>(s_.serverTime->NowMs() - matchMakingStartTimeMs_) / 1000.0);
}

void LobbyFlow::Leave() {
  s_.client->GetLocalPlayer().ClearLastBattleData();
  s_.rpc->ExecuteCmd(std::make_shared<LeaveLobbyCommand>(), false);
  // A battle being made for this lobby would otherwise start over the home
  // screen.
  if (stage == Stage::Ready || stage == Stage::Started) {
    s_.sessions->StopBattleSessionCreation();
    s_.sessions->EndCurrentBattleSession(true);
  }
  // Out of the lobby the session's own idle poll is wanted again.
  s_.rpc->SwitchOffSilentMode();
  enabledUpdate = false;
  stage = Stage::Closed;
  ended_ = true;
  ReturnToMainDialog(s_, *tasks_, HomeRoute());
}

// Reached by an absent state and by closing the kicked popup. Unlike Leave, it sends no
// LeaveLobbyCommand and ends the current session whatever the stage.
void LobbyFlow::OnRoomNoLongerExists() {
  ended_ = true;
  StopAllTasks();
  s_.sessions->EndCurrentBattleSession(true);
  enabledUpdate = false;
  s_.rpc->SwitchOffSilentMode();
  stage = Stage::Closed;
  ReturnToMainDialog(s_, *tasks_, HomeRoute());
}

void LobbyFlow::EndCurrentSessionAndReturn(const std::string& titleKey, const std::string& messageKey) {
  // The popup may close after the flow is destroyed, so its callback captures these copies and not
  // this. The shared pointer keeps the task list alive for the StopAll on the way home.
  const LobbyServices s = s_;
  const Home home = HomeRoute();
  const std::shared_ptr<LobbyTasks> tasks = tasks_;
  s_.screens->ShowConfirmation(s_.Text(titleKey), s_.Text(messageKey), [s, home, tasks] {
    s.sessions->EndCurrentBattleSession(true);
    ReturnToMainDialog(s, *tasks, home);
  });
}

LobbyFlow::Home LobbyFlow::HomeRoute() const { return Home{init.mapLevelId, coopMap_ || singlePlayerMap_}; }

// The tasks stop before the screens change, so a BattleStart still animating its bar does not
// start a session over the home screen.
void LobbyFlow::ReturnToMainDialog(const LobbyServices& s, LobbyTasks& tasks, const Home& home) {
  s.sessions->ClearBattleCache();
  // The global context's other tasks (texts, log posts, a rejoin's time-out)
  // are not the lobby's to end.
  tasks.StopAll();
  s.screens->CloseDialog(kWaitingDialogId);
  s.screens->ShowHome(home.mapLevelId, home.pveMap);
}

}  // namespace rooms
