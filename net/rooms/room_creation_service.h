#pragma once

// The client side of private rooms: create, join, poll and start a room,
// and apply the room's lobby states to the player's battle connection. The
// service keeps no state of its own: each screen makes one over the global
// services, and every reply handler works on those services only, so a
// reply may arrive after the screen that asked has gone.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/backend/game_commands.h"
#include "net/rooms/find_battle_dialog_view_service.h"
#include "net/rooms/lobby_state.h"
#include "platform/engine/task.h"

namespace rooms {

// The handlers a room screen hands to a poll or a start.
struct RoomCallbacks {
  std::function<void()> onKickedFromRoom;
  std::function<void()> onRoomNoLongerExists;
  // The room's current lobby state, unless its owner is gone.
  std::function<void(const BattleWaitingNotificationTO&)> responseAction;
  std::function<bool()> responseOwnerGone;
  std::function<void()> onBattleReady;
  std::function<void()> onLobbyJoined;
};

class RoomCreationService {
 public:
  // The popup keys.
  static constexpr const char* kDeckEmptyKey = "BattleDeck_Empty";
  static constexpr const char* kJoinFailureTitleKey = "JoinLobby_FailureTitle";
  static constexpr double kOfflineReadySeconds = 1.0;

  explicit RoomCreationService(const LobbyServices& services) : s_(services) {}

  // `battleSlotId` is accepted and not used.
  void CreatePrivateRoom(const OptText& worldMapNodeId, const OptText& battleSlotId, const OptText& mapLevelId,
                         trelk::game::proto::PrivateRoomType roomType);
  void JoinPrivateRoom(const OptText& roomId);
  void UpdatePrivateRoom(const OptText& roomId, RoomCallbacks callbacks);
  void StartBattleFromPrivateRoom(const OptText& roomId, RoomCallbacks callbacks);
  // An absent state changes nothing. A state that names the local player as
  // kicked calls only `onKickedFromRoom`: nothing of the room's battle is
  // kept for a player who is no longer in it. A joined lobby calls
  // `onLobbyJoined` only.
  void HandleLobbyNotification(const BattleWaitingNotificationTO* state, const std::function<void()>& onKickedFromRoom,
                               const std::function<void()>& onBattleReady,
                               const std::function<void()>& onLobbyJoined);
  bool IsInRoom() const;

  void OnJoinPrivateRoomResponded(const trelk::game::proto::RespJoinPrivateRoom& reply);
  // Each handler is called at most once per reply: a kicked player is only
  // kicked, and a room that is gone is reported once.
  void OnUpdateCoopRoomResponded(const trelk::game::proto::RespUpdatePrivateRoom& reply,
                                 const RoomCallbacks& callbacks);

  // Offline: a ready lobby state for the open lobby dialog after 1 s. The
  // room starts it when it hands over to a waiting lobby, not each joined
  // state: the poll's reply and the start's may both carry one, and every
  // ready state fed would create a battle. It uses the long-lived services
  // only, so it may outlive this service.
  static platform::engine::Task<> SendBattleWaitingNotificationWithReadyFlag(LobbyServices services);

 private:
  // The deck check of create and join: true (and the popup) when the deck
  // is not filled.
  bool RefusedForDeck();
  void SendUpdate(const OptText& roomId, bool startBattle, RoomCallbacks callbacks);

  LobbyServices s_;
};

}  // namespace rooms
