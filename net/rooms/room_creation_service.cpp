/*
 * Sends the private room requests and turns their replies into dialog calls, popups and battle
 * connection changes. Create and join first pass the deck check and the in-room check; poll and
 * start share one command that differs in a flag. A poll or start reply is sorted by kick, then
 * reject code, and an accepted one goes on to the same lobby state handling that pushed
 * notifications use. That handling writes the connection before it calls a handler, because the
 * handlers' owner may read it at once.
 */
#include "net/rooms/room_creation_service.h"

#include <utility>

#include "gameconfig/game_config.h"

namespace rooms {

using trelk::game::proto::JoinPrivateRoomRejectCode;
using trelk::game::proto::PrivateRoomType;

bool RoomCreationService::RefusedForDeck() {
  UserProfile& profile = s_.client->GetLocalPlayer();
  // Without a synced player there is no deck to judge, so the request is let through.
  if (!profile.player) return false;
  const trelk::gameconfig::GameConfig* config = s_.client->GetGameConfig();
  const int32_t maxHeroes = config && config->root && config->root->battleConfig
                                ? config->root->battleConfig->maxNumberHeroesPerDeck
                                : 0;
  if (!profile.player->IsCurrentPlayerDeckNotFilled(maxHeroes)) return false;
  // The popup's button may be pressed after this service has gone, so it captures the screens
  // pointer and not `this`.
  ILobbyScreens* screens = s_.screens;
  screens->ShowConfirmation("", s_.Text(kDeckEmptyKey), [screens] { screens->SwitchMainDialog(MainDialogPage::Deck); });
  return true;
}

bool RoomCreationService::IsInRoom() const {
  const IMatchmakingRoomDialog* dialog = s_.screens->GetRoomDialog();
  return dialog != nullptr && dialog->IsInRoom();
}

void RoomCreationService::CreatePrivateRoom(const OptText& worldMapNodeId, const OptText& /*battleSlotId*/,
                                            const OptText& mapLevelId, PrivateRoomType roomType) {
  if (RefusedForDeck()) return;
  if (auto* connection = BattleConnectionOf(s_.client->GetLocalPlayer())) {
    connection->selectedMapLevelTemplateId = mapLevelId;
    connection->selectedWorldMapNodeId = worldMapNodeId;
  }
  s_.screens->SwitchMainDialog(MainDialogPage::Main);
  // A player already in a room is taken to the main page and no second room is requested.
  if (IsInRoom()) return;
  // The dialog opens before the backend answers, without a room id. The reply supplies the id
  // through InitRoom.
  s_.screens->OpenRoomDialog().Init(roomType, std::nullopt, worldMapNodeId, mapLevelId);
  auto command = std::make_shared<CreatePrivateRoomCommand>(roomType, worldMapNodeId, mapLevelId);
  const LobbyServices s = s_;
  command->OnResponded = [s](const trelk::game::proto::RespCreatePrivateRoom& reply) {
    // Looked up again when the reply arrives, since the dialog may have been closed meanwhile. The
    // creator is passed as the leader.
    if (IMatchmakingRoomDialog* dialog = s.screens->GetRoomDialog()) {
      dialog->InitRoom(reply.roomId, LocalPlayerId(s.client->GetLocalPlayer()));
    }
  };
  s_.rpc->ExecuteCmd(command, false);
}

void RoomCreationService::JoinPrivateRoom(const OptText& roomId) {
  if (RefusedForDeck()) return;
  if (IsInRoom()) {
    s_.screens->SwitchMainDialog(MainDialogPage::Main);
    return;
  }
  auto command = std::make_shared<JoinPrivateRoomCommand>(roomId);
  // The reply handler keeps its own copy of the service pointers and builds a fresh
  // RoomCreationService from it, as this one may be gone by then.
  const LobbyServices s = s_;
  command->OnResponded = [s](const trelk::game::proto::RespJoinPrivateRoom& reply) {
    RoomCreationService(s).OnJoinPrivateRoomResponded(reply);
  };
  s_.rpc->ExecuteCmd(command, false);
}

void RoomCreationService::OnJoinPrivateRoomResponded(const trelk::game::proto::RespJoinPrivateRoom& reply) {
  if (reply.rejectCode != JoinPrivateRoomRejectCode::NotRejected) {
    // The message key comes from the code's name: a value named KickedOut gives
    // JoinPrivateRoomRejectCode_KickedOut_enum.
    s_.screens->ShowConfirmation(s_.Text(kJoinFailureTitleKey),
                                 s_.Text(EnumKey("JoinPrivateRoomRejectCode", reply.rejectCode)), {});
    return;
  }
  s_.screens->SwitchMainDialog(MainDialogPage::Main);
  const auto* room = reply.privateRoomTO.get();
  const trelk::gameconfig::GameConfig* config = s_.client->GetGameConfig();
  // A reply without a room, or with a node the configuration lacks, ends on the main page with the
  // connection's selection untouched.
  if (room == nullptr || config == nullptr || config->GetWorldMapNodeById(room->worldMapNodeId) == nullptr) return;
  if (auto* connection = BattleConnectionOf(s_.client->GetLocalPlayer())) {
    connection->selectedMapLevelTemplateId = room->mapLevelId;
    connection->selectedWorldMapNodeId = room->worldMapNodeId;
  }
  IMatchmakingRoomDialog& dialog = s_.screens->OpenRoomDialog();
  // Init must come before InitRoom: in RoomFlow the first turns the buttons off and the second
  // turns them on for the known room.
  dialog.Init(room->privateRoomType, room->battleSlotId, room->worldMapNodeId, room->mapLevelId);
  dialog.InitRoom(room->roomId, room->leadPlayerId);
}

void RoomCreationService::UpdatePrivateRoom(const OptText& roomId, RoomCallbacks callbacks) {
  SendUpdate(roomId, false, std::move(callbacks));
}

void RoomCreationService::StartBattleFromPrivateRoom(const OptText& roomId, RoomCallbacks callbacks) {
  SendUpdate(roomId, true, std::move(callbacks));
}

void RoomCreationService::SendUpdate(const OptText& roomId, bool startBattle, RoomCallbacks callbacks) {
  auto command = std::make_shared<UpdatePrivateRoomCommand>(roomId, startBattle);
  const LobbyServices s = s_;
  command->OnResponded = [s, callbacks = std::move(callbacks)](const trelk::game::proto::RespUpdatePrivateRoom& reply) {
    RoomCreationService(s).OnUpdateCoopRoomResponded(reply, callbacks);
  };
  s_.rpc->ExecuteCmd(command, false);
}

namespace {
// Handlers are optional, and calling an empty std::function would throw.
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

void RoomCreationService::OnUpdateCoopRoomResponded(const trelk::game::proto::RespUpdatePrivateRoom& reply,
                                                    const RoomCallbacks& callbacks) {
  const BattleWaitingNotificationTO* state = reply.notification.get();
  const auto localId = LocalPlayerId(s_.client->GetLocalPlayer());
  // The kick is checked before the reject code, so it wins whatever the code says. The test that
  // an id is present matters: two empty optionals compare equal, so without it a state that kicks
  // nobody would match a player with no id yet.
  if (state != nullptr && state->kickedPlayerId && state->kickedPlayerId == localId) {
    Call(callbacks.onKickedFromRoom);
    return;
  }
  switch (reply.rejectCode) {
    case JoinPrivateRoomRejectCode::NotRejected:
      if (state == nullptr) {
        Call(callbacks.onRoomNoLongerExists);
        return;
      }
      // The room takes in the participant list before the lobby handling below, whose handlers may
      // move the player on.
      if (callbacks.responseAction && !(callbacks.responseOwnerGone && callbacks.responseOwnerGone())) {
        callbacks.responseAction(*state);
      }
      HandleLobbyNotification(state, callbacks.onKickedFromRoom, callbacks.onBattleReady, callbacks.onLobbyJoined);
      return;
    case JoinPrivateRoomRejectCode::KickedOut:
      Call(callbacks.onKickedFromRoom);
      return;
    // Any other reject code is treated as a room that is gone.
    default:
      Call(callbacks.onRoomNoLongerExists);
      return;
  }
}

void RoomCreationService::HandleLobbyNotification(const BattleWaitingNotificationTO* state,
                                                  const std::function<void()>& onKickedFromRoom,
                                                  const std::function<void()>& onBattleReady,
                                                  const std::function<void()>& onLobbyJoined) {
  if (state == nullptr) return;
  UserProfile& profile = s_.client->GetLocalPlayer();
  // Checked here as well because RoomFlow passes notifications straight to this method, without
  // the reply handling above.
  if (state->kickedPlayerId && state->kickedPlayerId == LocalPlayerId(profile)) {
    Call(onKickedFromRoom);
    return;
  }
  // Must precede the handlers: RoomFlow::HandOver fills the waiting lobby from this connection,
  // and would otherwise pass on old host, battle id and participants.
  if (auto* connection = BattleConnectionOf(profile)) CopyLobbyState(*connection, *state, SeedCopy::WhenPositive);
  // Ready wins over joined: a state with both flags set calls onBattleReady alone. The transport
  // is pointed at the battle host before that call.
  if (state->ready) {
    PointBattleTransport(*s_.buildConfig, state->battleHost, state->battlePort);
    Call(onBattleReady);
    return;
  }
  if (state->joinedBattleLobby) Call(onLobbyJoined);
}

// The services are taken by value so that the coroutine holds its own copy across the wait; a
// reference could dangle.
platform::engine::Task<> RoomCreationService::SendBattleWaitingNotificationWithReadyFlag(LobbyServices services) {
  co_await platform::engine::WaitSeconds(kOfflineReadySeconds);
  UserProfile& profile = services.client->GetLocalPlayer();
  if (!profile.player) co_return;
  const BattleWaitingNotificationTO state =
      FindBattleDialogViewService().CreateBattleWaitingNotificationOffline(*profile.player, true);
  // Fetched after the wait, so a lobby closed within that second is simply skipped.
  if (IWaitingForPlayersDialog* dialog = services.screens->GetWaitingDialog()) {
    dialog->UpdateWaiting(&state);
    dialog->EnableUpdate();
  }
}

}  // namespace rooms
