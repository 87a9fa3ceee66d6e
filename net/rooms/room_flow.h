#pragma once

// A private room as its dialog drives it: the room kept alive by polling,
// its members listed, the leader's kick and start, leaving, the kicked and
// gone endings, and the hand-over to the lobby dialog when the room's battle
// lobby is joined or ready. The dialog's scene object carries it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/rooms/room_creation_service.h"
#include "platform/engine/scene.h"

namespace rooms {

class RoomFlow final : public platform::engine::Component, public IMatchmakingRoomDialog {
 public:
  enum class Ending : int32_t { None = 0, Left = 1, Kicked = 2, Gone = 3, HandedOver = 4 };

  explicit RoomFlow(const LobbyServices& services);

  void Init(trelk::game::proto::PrivateRoomType roomType, const OptText& battleSlotId, const OptText& worldMapNodeId,
            const OptText& mapLevelId) override;
  void InitRoom(const OptText& roomId, const OptText& leaderId) override;
  bool IsInRoom() const override { return roomId && !roomId->empty(); }

  void StartBattle();
  void Leave();
  void OnKickPlayerClicked(const std::string& playerId);
  bool LocalPlayerIsLeader() const;

  // The callbacks of the room service.
  void UpdateWaitingList(const BattleWaitingNotificationTO& state);
  void OnBattleReady() { HandOver(true); }
  void OnLobbyJoined() { HandOver(false); }
  void OnKickedFromRoom();
  void OnRoomNoLongerExists();

  trelk::game::proto::PrivateRoomType roomType = trelk::game::proto::PrivateRoomType::Friendly;
  OptText battleSlotId, worldMapNodeId, mapLevelId, roomId, leaderPlayerId;
  // The lobby's battle id as the room's lobby states named it: a cancellation
  // of that battle leaves the room.
  OptText battleId;
  bool isFriendlyBattle = false;
  int64_t lastLobbyUpdate = 0;
  bool enabledUpdate = false;
  bool started = false;
  Ending ending = Ending::None;
  // The members as last listed, the leader first.
  std::vector<std::string> members;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void RegisterHandlers();
  void RemoveHandlers();
  void OnReceivedLobbyNotification(const trelk::game::model::NotificationTO& n);
  void OnReceivedBattleReadyNotification(const trelk::game::model::NotificationTO& n);
  void OnReceivedBattleCancelledNotification(const trelk::game::model::NotificationTO& n);
  void OnReceivedBattleStartNotification(const trelk::game::model::NotificationTO& n);
  RoomCallbacks Callbacks();
  void HandOver(bool ready);
  void Return();
  void NoteBattleId(const BattleWaitingNotificationTO* state);

  LobbyServices s_;
  RoomCreationService service_;
};

}  // namespace rooms
