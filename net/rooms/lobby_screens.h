#pragma once

// What the lobby and room flows need of the screens and of the battle-session
// container: the lobby dialog, the private-room dialog, the home screen's
// pages, confirmation popups and the battle sessions. The screens and the
// container implement these; the recording ones here keep every call for
// tests and for play before those parts exist.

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
  virtual void EndCurrentBattleSession(bool clearBattleCache) = 0;
  virtual void ClearBattleCache() = 0;
};

// Records every call as a line of text; the lobby state itself is kept.
class RecordingWaitingDialog final : public IWaitingForPlayersDialog {
 public:
  void Init(const WaitingDialogInit& init) override {
    inits.push_back(init);
    calls.push_back("Init");
  }
  void UpdateWaiting(const BattleWaitingNotificationTO* state) override;
  void UpdateWaiting(LobbyValues values) override;
  void EnableUpdate() override {
    ++enableUpdates;
    calls.push_back("EnableUpdate");
  }

  std::vector<WaitingDialogInit> inits;
  // Each state handed over, as a notification (absent: lobby gone).
  std::vector<std::optional<BattleWaitingNotificationTO>> states;
  std::vector<LobbyValues> values;
  int32_t enableUpdates = 0;
  std::vector<std::string> calls;
};

class RecordingRoomDialog final : public IMatchmakingRoomDialog {
 public:
  void Init(trelk::game::proto::PrivateRoomType type, const OptText& slot, const OptText& node,
            const OptText& level) override;
  void InitRoom(const OptText& id, const OptText& leader) override;
  bool IsInRoom() const override { return roomId && !roomId->empty(); }

  trelk::game::proto::PrivateRoomType roomType = trelk::game::proto::PrivateRoomType::Friendly;
  OptText battleSlotId, worldMapNodeId, mapLevelId, roomId, leaderId;
  std::vector<std::string> calls;
};

// Root UI of tests: popups are kept open until pressed; dialogs come from the
// factories (recording dialogs by default) and are owned here.
class RecordingLobbyScreens final : public ILobbyScreens {
 public:
  struct Popup {
    std::string title;
    std::string message;
    std::function<void()> onClose;
    bool open = true;
  };

  void ShowConfirmation(std::string title, std::string message, std::function<void()> onClose) override;
  bool SwitchMainDialog(MainDialogPage page) override;
  IWaitingForPlayersDialog* GetWaitingDialog() override { return waiting_.get(); }
  IMatchmakingRoomDialog* GetRoomDialog() override { return room_.get(); }
  IWaitingForPlayersDialog& OpenWaitingDialog() override;
  IMatchmakingRoomDialog& OpenRoomDialog() override;
  void CloseDialog(const std::string& dialogId) override;
  void CloseAllDialogs() override;
  void ShowHome(const OptText& mapLevelId, bool pveMap) override;
  void SetPageChangesAllowed(bool allowed) override;

  // Presses OK on the oldest open popup; false when none is open.
  bool PressOk();
  std::vector<const Popup*> OpenPopups() const;
  RecordingWaitingDialog* RecordedWaiting() { return dynamic_cast<RecordingWaitingDialog*>(waiting_.get()); }
  RecordingRoomDialog* RecordedRoom() { return dynamic_cast<RecordingRoomDialog*>(room_.get()); }

  std::function<std::shared_ptr<IWaitingForPlayersDialog>()> makeWaitingDialog;
  std::function<std::shared_ptr<IMatchmakingRoomDialog>()> makeRoomDialog;
  bool mainDialogOpen = true;
  std::vector<MainDialogPage> pages;
  std::vector<Popup> popups;
  // "open <id>", "close <id>", "close all", "home <level>", "pages on|off".
  std::vector<std::string> calls;
  int32_t waitingDialogsOpened = 0;
  int32_t roomDialogsOpened = 0;

 private:
  std::shared_ptr<IWaitingForPlayersDialog> waiting_;
  std::shared_ptr<IMatchmakingRoomDialog> room_;
  template <class D>
  void Retire(std::shared_ptr<D>& dialog);

  std::vector<std::shared_ptr<void>> closed_;
};

class RecordingBattleSessions final : public IBattleSessions {
 public:
  struct Created {
    OptText battleId;
    uint32_t seed = 0;
    std::optional<ConfigInfo> configInfo;
    Participants participants;
    bool friendlyBattle = false;
    bool singlePlayer = false;
    // Tests report the creation's steps through it.
    Progress progress;
  };
  void CreateBattleSession(const OptText& battleId, uint32_t seed, const ConfigInfo* configInfo,
                           const Participants& participants, bool friendlyBattle, Progress progress) override;
  void CreateSinglePlayerBattleSession(const OptText& battleId, uint32_t seed, const Participants& participants,
                                       Progress progress) override;
  void StartPreparedBattleSession(int64_t startTimeMs) override { startedAt.push_back(startTimeMs); }
  void EndCurrentBattleSession(bool clearBattleCache) override { ended.push_back(clearBattleCache); }
  void ClearBattleCache() override { ++cacheClears; }

  std::vector<Created> created;
  std::vector<int64_t> startedAt;
  std::vector<bool> ended;
  int32_t cacheClears = 0;
};

}  // namespace rooms
