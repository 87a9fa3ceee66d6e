#include "net/rooms/room_flow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "net/backend/game_commands.h"

namespace rooms {

using platform::engine::WeakRef;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;

RoomFlow::RoomFlow(const LobbyServices& services) : s_(services), service_(services) { RegisterHandlers(); }

void RoomFlow::RegisterHandlers() {
  using Handler = FlowHandler<RoomFlow>;
  s_.notifications->AddReceiveListener(NotificationType::BattleLobby,
                                       Handler{this, &RoomFlow::OnReceivedLobbyNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleReady,
                                       Handler{this, &RoomFlow::OnReceivedBattleReadyNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleCancelled,
                                       Handler{this, &RoomFlow::OnReceivedBattleCancelledNotification});
  s_.notifications->AddReceiveListener(NotificationType::BattleStarted,
                                       Handler{this, &RoomFlow::OnReceivedBattleStartNotification});
}

void RoomFlow::RemoveHandlers() {
  for (NotificationType type : kLobbyNotificationTypes) RemoveOwnHandler(*s_.notifications, this, type);
}

void RoomFlow::OnReceivedLobbyNotification(const NotificationTO& n) {
  NoteBattleId(n.battleWaitingNotificationTO.get());
  const WeakRef<RoomFlow> me(this);
  service_.HandleLobbyNotification(
      n.battleWaitingNotificationTO.get(),
      [me] {
        if (RoomFlow* f = me.Get()) f->OnKickedFromRoom();
      },
      [me] {
        if (RoomFlow* f = me.Get()) f->OnBattleReady();
      },
      [me] {
        if (RoomFlow* f = me.Get()) f->OnLobbyJoined();
      });
  AcknowledgeNotification(*s_.rpc, n);
}

void RoomFlow::OnReceivedBattleReadyNotification(const NotificationTO& n) { AcknowledgeNotification(*s_.rpc, n); }

void RoomFlow::OnReceivedBattleCancelledNotification(const NotificationTO& n) {
  if (n.battleCancelledNotificationTO && battleId && n.battleCancelledNotificationTO->battleId == battleId) Leave();
}

void RoomFlow::OnReceivedBattleStartNotification(const NotificationTO&) { HandOver(true); }

void RoomFlow::OnDestroy() { RemoveHandlers(); }

void RoomFlow::Init(trelk::game::proto::PrivateRoomType type, const OptText& slot, const OptText& node,
                    const OptText& level) {
  s_.screens->SetPageChangesAllowed(false);
  roomType = type;
  battleSlotId = slot;
  worldMapNodeId = node;
  mapLevelId = level;
  isFriendlyBattle = type == trelk::game::proto::PrivateRoomType::Friendly;
}

void RoomFlow::InitRoom(const OptText& id, const OptText& leader) {
  leaderPlayerId = leader;
  roomId = id;
  enabledUpdate = true;
}

bool RoomFlow::LocalPlayerIsLeader() const {
  return leaderPlayerId && leaderPlayerId == LocalPlayerId(s_.client->GetLocalPlayer());
}

RoomCallbacks RoomFlow::Callbacks() {
  const WeakRef<RoomFlow> me(this);
  RoomCallbacks c;
  c.onKickedFromRoom = [me] {
    if (RoomFlow* f = me.Get()) f->OnKickedFromRoom();
  };
  c.onRoomNoLongerExists = [me] {
    if (RoomFlow* f = me.Get()) f->OnRoomNoLongerExists();
  };
  c.responseAction = [me](const BattleWaitingNotificationTO& state) {
    if (RoomFlow* f = me.Get()) f->UpdateWaitingList(state);
  };
  c.responseOwnerGone = [me] { return me.Get() == nullptr || me.Get()->IsDestroyed(); };
  c.onBattleReady = [me] {
    if (RoomFlow* f = me.Get()) f->OnBattleReady();
  };
  c.onLobbyJoined = [me] {
    if (RoomFlow* f = me.Get()) f->OnLobbyJoined();
  };
  return c;
}

void RoomFlow::Update() {
  if (!enabledUpdate || !ServerTimeKnown(*s_.serverTime)) return;
  const int64_t now = s_.serverTime->NowMs();
  if (static_cast<float>(now - lastLobbyUpdate) > s_.rpcConfig->FlushAuditDelaySeconds * 1000.0f) {
    service_.UpdatePrivateRoom(roomId, Callbacks());
    lastLobbyUpdate = now;
  }
}

void RoomFlow::NoteBattleId(const BattleWaitingNotificationTO* state) {
  if (state && state->battleId) battleId = state->battleId;
}

void RoomFlow::UpdateWaitingList(const BattleWaitingNotificationTO& state) {
  NoteBattleId(&state);
  members.clear();
  for (const auto& p : state.participants) {
    if (p.playerId && p.playerId == leaderPlayerId) members.push_back(*p.playerId);
  }
  for (const auto& p : state.participants) {
    if (p.playerId && p.playerId != leaderPlayerId) members.push_back(*p.playerId);
  }
}

void RoomFlow::StartBattle() {
  if (!LocalPlayerIsLeader() || started) return;
  started = true;
  RemoveHandlers();
  service_.StartBattleFromPrivateRoom(roomId, Callbacks());
}

void RoomFlow::OnKickPlayerClicked(const std::string& playerId) {
  if (!LocalPlayerIsLeader() || started || playerId == leaderPlayerId) return;
  auto it = std::find(members.begin(), members.end(), playerId);
  if (it == members.end()) return;
  members.erase(it);
  s_.rpc->ExecuteCmd(std::make_shared<KickMemberFromPrivateRoomCommand>(roomId, playerId), false);
}

void RoomFlow::Leave() {
  if (ending != Ending::None) return;
  ending = Ending::Left;
  enabledUpdate = false;
  s_.rpc->ExecuteCmd(std::make_shared<LeavePrivateRoomCommand>(leaderPlayerId, roomId), false);
  Return();
}

void RoomFlow::OnRoomNoLongerExists() {
  if (ending != Ending::None && ending != Ending::Kicked) return;
  if (ending == Ending::None) ending = Ending::Gone;
  StopAllTasks();
  s_.sessions->EndCurrentBattleSession(true);
  enabledUpdate = false;
  Return();
}

void RoomFlow::OnKickedFromRoom() {
  if (ending != Ending::None) return;
  ending = Ending::Kicked;
  StopAllTasks();
  enabledUpdate = false;
  const WeakRef<RoomFlow> me(this);
  s_.screens->ShowConfirmation("", s_.Text("KickedMsg_MatchmakingLobbyDialog"), [me] {
    if (RoomFlow* f = me.Get()) f->OnRoomNoLongerExists();
  });
}

void RoomFlow::Return() {
  RemoveHandlers();
  s_.screens->SetPageChangesAllowed(true);
  s_.screens->CloseDialog(kRoomDialogId);
}

void RoomFlow::HandOver(bool ready) {
  if (ending != Ending::None) return;
  ending = Ending::HandedOver;
  enabledUpdate = false;
  RemoveHandlers();
  // Copied first: closing the dialogs ends this flow.
  const LobbyServices s = s_;
  const WaitingDialogInit init{trelk::gameconfig::MatchMakingType::ExactNumOfPlayers,
                               battleSlotId,
                               worldMapNodeId,
                               mapLevelId,
                               isFriendlyBattle,
                               true};
  s.screens->SetPageChangesAllowed(true);
  s.screens->CloseAllDialogs();
  LobbyValues values;
  values.ready = ready;
  if (const auto* c = BattleConnectionOf(s.client->GetLocalPlayer())) {
    values.battleHost = c->battleHost;
    values.battlePort = c->battlePort;
    values.battleId = c->lastBattleId;
    values.battleSeed = c->battleSeed;
    values.configInfo = c->lastBattleConfigInfo;
    values.participants = c->lastBattleParticipants;
  }
  IWaitingForPlayersDialog& lobby = s.screens->OpenWaitingDialog();
  lobby.Init(init);
  lobby.UpdateWaiting(std::move(values));
  lobby.EnableUpdate();
  // Once per hand-over, however many joined states arrive.
  if (!ready && !s.client->GetLocalPlayer().isOnline) {
    s.tasks->StartTask(RoomCreationService::SendBattleWaitingNotificationWithReadyFlag(s));
  }
}

}  // namespace rooms
