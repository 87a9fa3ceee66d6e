#pragma once

// A private room as its dialog drives it: the room kept alive by polling,
// its members listed, the leader's kick and start, leaving, the kicked and
// gone endings, and the hand-over to the lobby dialog when the room's battle
// lobby is joined or ready. The dialog's scene object carries it, and the
// dialog draws what it decides: the columns of cards, the buttons, the labels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/world_map.h"
#include "net/rooms/room_creation_service.h"
#include "platform/engine/scene.h"

namespace rooms {

class RoomFlow;

// One card of a column as the room decides it.
struct RoomSeat {
  // None: the card waits for a player.
  std::optional<BattleParticipantTO> player;
  // The ally column's first card: the leader's place.
  bool leaderSlot = false;
  bool ready = false;
  // The battle has started: the card offers no kick any more.
  bool started = false;
  bool IsEmpty() const { return !player || !player->playerId || player->playerId->empty(); }
  bool Shows(const std::string& playerId) const { return !IsEmpty() && *player->playerId == playerId; }
};

// What draws a room; told again after every change of the room's set-up,
// members or buttons.
class IRoomView {
 public:
  virtual ~IRoomView() = default;
  virtual void ShowRoom(const RoomFlow& room) = 0;
};

class RoomFlow final : public platform::engine::Component, public IMatchmakingRoomDialog {
 public:
  enum class Ending : int32_t { None = 0, Left = 1, Kicked = 2, Gone = 3, HandedOver = 4 };

  // The label keys the room's view shows.
  static constexpr const char* kFriendlyKey = "Friendly_MatchmakingRoomDialog";
  static constexpr const char* kRankedKey = "Ranked_MatchmakingRoomDialog";
  static constexpr const char* kRoomCodeLabelKey = "RoomCodeLabel_MatchmakingRoomDialog";
  static constexpr const char* kStartKey = "StartBattle_MatchmakingLobbyDialog";
  static constexpr const char* kStartWithBotsKey = "StartBattleWithBots_MatchmakingLobbyDialog";
  static constexpr const char* kQuitKey = "Quit";
  // The home screen's message while the room holds its pages.
  static constexpr const char* kCannotChangePageKey = "CannotChangePage_MatchmakingRoomDialog";
  static constexpr const char* kKickedKey = "KickedMsg_MatchmakingLobbyDialog";

  explicit RoomFlow(const LobbyServices& services);

  void Init(trelk::game::proto::PrivateRoomType roomType, const OptText& battleSlotId, const OptText& worldMapNodeId,
            const OptText& mapLevelId) override;
  void InitRoom(const OptText& roomId, const OptText& leaderId) override;
  bool IsInRoom() const override { return roomId && !roomId->empty(); }

  void StartBattle();
  void Leave();
  void OnKickPlayerClicked(const std::string& playerId);
  bool LocalPlayerIsLeader() const;
  std::optional<std::string> LocalPlayerId() const;

  // The view is told while its owner lives; replies that come after it has
  // gone tell nobody.
  void SetView(platform::engine::Component& owner, IRoomView& view);

  // The room's level, node and map in the current configuration; null when
  // unknown.
  const trelk::gameconfig::MapLevelTemplate* MapLevel() const;
  const trelk::gameconfig::WorldMapNode* WorldMapNode() const;
  const trelk::gameconfig::MapTemplate* Map() const;
  bool IsCoopMap() const;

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

  // Init has run.
  bool setUp = false;
  // The columns: the leader's team and, for a friendly room on a map that
  // is not co-op, the opposing one. Their lengths come from the map's teams.
  bool showsOpposingColumn = false;
  std::vector<RoomSeat> allySeats;
  std::vector<RoomSeat> opposingSeats;
  // The buttons: start for the leader of a known room, quit while the room
  // may be left.
  std::string startLabelKey = kStartKey;
  bool startShown = false;
  bool startInteractive = false;
  bool quitShown = true;
  bool quitInteractive = false;

 protected:
  void Update() override;
  void OnDestroy() override;
  // A room is not kept for a player who quits the app.
  void OnApplicationQuit() override { Leave(); }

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
  void MakeSeats();
  void DisableButtons();
  void Tell();
  void MarkAllReady();

  LobbyServices s_;
  RoomCreationService service_;
  platform::engine::WeakRef<platform::engine::Component> viewOwner_;
  IRoomView* view_ = nullptr;
};

}  // namespace rooms
