#pragma once

// What the lobby and room flows need of the screens and of the battle-session
// container: the lobby dialog, the private-room dialog, the home screen's
// pages, confirmation popups and the battle sessions. The screens and the
// container implement these; recording ones for tests are in
// net/rooms/testing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/map_templates.h"
#include "player/notifications.h"
#include "player/player_parts.h"
#include "proto/room_messages.h"

namespace rooms {

using OptText = std::optional<std::string>;
using trelk::game::model::BattleParticipantTO;
using trelk::game::model::BattleWaitingNotificationTO;
using trelk::game::proto::ConfigInfo;
using Participants = std::vector<BattleParticipantTO>;

inline constexpr const char* kWaitingDialogId = "WaitingForPlayersDialog";
inline constexpr const char* kWaitingDialogResource = "UI/BattleWaitingLobby/WaitingforPlayersDialog";
inline constexpr const char* kRoomDialogId = "MatchmakingRoomDialog";
inline constexpr const char* kRoomDialogResource = "UI/MatchmakingRoom/MatchmakingRoomDialog";

// The pages of the home screen ("MainDialog") the flows switch to.
enum class MainDialogPage : int32_t { Main = 0, Deck = 1, Map = 2 };

// The lobby dialog's set-up when it opens.
struct WaitingDialogInit {
  trelk::gameconfig::MatchMakingType matchmakingType = trelk::gameconfig::MatchMakingType::ExactNumOfPlayers;
  OptText battleSlotId;
  OptText worldMapNodeId;
  OptText mapLevelId;
  bool friendlyBattle = false;
  bool fromPrivateRoom = false;
  friend bool operator==(const WaitingDialogInit&, const WaitingDialogInit&) = default;
};

// A lobby state given by value (no kicked player, bots not staggered).
struct LobbyValues {
  bool ready = false;
  OptText battleHost;
  int32_t battlePort = 0;
  OptText battleId;
  int32_t battleSeed = 0;
  protobuf::Owned<ConfigInfo> configInfo;
  Participants participants;
};

// The matchmaking lobby dialog ("WaitingForPlayersDialog").
class IWaitingForPlayersDialog {
 public:
  virtual ~IWaitingForPlayersDialog() = default;
  virtual void Init(const WaitingDialogInit& init) = 0;
  // A lobby state from the backend; absent: the lobby no longer exists.
  virtual void UpdateWaiting(const BattleWaitingNotificationTO* state) = 0;
  virtual void UpdateWaiting(LobbyValues values) = 0;
  // Polling on (and the backend session's own idle poll off).
  virtual void EnableUpdate() = 0;
};

// The private-room dialog ("MatchmakingRoomDialog").
class IMatchmakingRoomDialog {
 public:
  virtual ~IMatchmakingRoomDialog() = default;
  virtual void Init(trelk::game::proto::PrivateRoomType roomType, const OptText& battleSlotId,
                    const OptText& worldMapNodeId, const OptText& mapLevelId) = 0;
  virtual void InitRoom(const OptText& roomId, const OptText& leaderId) = 0;
  // The dialog holds a room (a non-empty room id).
  virtual bool IsInRoom() const = 0;
};

// The root UI as the flows use it. Texts are translated by the caller.
class ILobbyScreens {
 public:
  virtual ~ILobbyScreens() = default;
  // A confirmation popup with one OK; `onClose` runs on OK and on any other
  // close.
  virtual void ShowConfirmation(std::string title, std::string message, std::function<void()> onClose) = 0;
  // Switches "MainDialog" to a page; false when it is not open.
  virtual bool SwitchMainDialog(MainDialogPage page) = 0;
  // The open dialog, or null.
  virtual IWaitingForPlayersDialog* GetWaitingDialog() = 0;
  virtual IMatchmakingRoomDialog* GetRoomDialog() = 0;
  // Opens the dialog (the open one when there is one). The room dialog goes
  // under the home screen's Main page.
  virtual IWaitingForPlayersDialog& OpenWaitingDialog() = 0;
  virtual IMatchmakingRoomDialog& OpenRoomDialog() = 0;
  virtual void CloseDialog(const std::string& dialogId) = 0;
  virtual void CloseAllDialogs() = 0;
  // The home screen with its tutorial and bundle check, on the page the
  // lobby's map belongs to (the map level's menu for PvE maps).
  virtual void ShowHome(const OptText& mapLevelId, bool pveMap) = 0;
  // The home screen's page lock while a room is open.
  virtual void SetPageChangesAllowed(bool allowed) = 0;
};

// The battle-session container as the lobby uses it.
class IBattleSessions {
 public:
  // The creation's progress: a bar fraction and a loading tip (or empty).
  using Progress = std::function<void(float fraction, const std::string& tip)>;

  virtual ~IBattleSessions() = default;
  virtual void CreateBattleSession(const OptText& battleId, uint32_t seed, const ConfigInfo* configInfo,
                                   const Participants& participants, bool friendlyBattle, Progress progress) = 0;
  virtual void CreateSinglePlayerBattleSession(const OptText& battleId, uint32_t seed,
                                               const Participants& participants, Progress progress) = 0;
  virtual void StartPreparedBattleSession(int64_t startTimeMs) = 0;
  // Stops a creation still under way: no session comes of it.
  virtual void StopBattleSessionCreation() = 0;
  virtual void EndCurrentBattleSession(bool clearBattleCache) = 0;
  virtual void ClearBattleCache() = 0;
};

}  // namespace rooms
